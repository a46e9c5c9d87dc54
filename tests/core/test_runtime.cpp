#include "core/BVRuntime.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using BV::Common::BVRuntime;

namespace {

// Records its end, and writes into its runtime's log as it ends (as a network thread would).
struct Ending {
    Ending(BVRuntime& rt, std::vector<std::string>& ends, std::string name)
        : rt(rt), ends(ends), name(std::move(name))
    {
    }
    ~Ending()
    {
        std::lock_guard lock(rt.log().lock);
        rt.log().archive.push_back(name + " ends");
        ends.push_back(name);
    }
    BVRuntime& rt;
    std::vector<std::string>& ends;
    std::string name;
};
struct First : Ending {
    using Ending::Ending;
};
struct Second : Ending {
    using Ending::Ending;
};

} // namespace

TEST(RuntimeSlots, OneObjectPerTypeEndingWithTheRuntimeNewestFirst)
{
    std::vector<std::string> ends;
    {
        BVRuntime rt;
        EXPECT_EQ(rt.slot<First>(), nullptr);
        auto first = rt.slotOr<First>([&] { return std::make_shared<First>(rt, ends, "first"); });
        EXPECT_EQ(rt.slotOr<First>([&] { return std::make_shared<First>(rt, ends, "other"); }), first);
        rt.slotSet(std::make_shared<Second>(rt, ends, "second"));
        EXPECT_EQ(rt.slot<First>(), first);
        first.reset();
        EXPECT_TRUE(ends.empty());
    }
    // Both ended with the runtime, while its log still took their lines.
    EXPECT_EQ(ends, (std::vector<std::string>{"second", "first"}));
}

TEST(RuntimeSlots, SettingHandsBackThePreviousAndNoneEmpties)
{
    std::vector<std::string> ends;
    BVRuntime rt;
    rt.slotSet(std::make_shared<First>(rt, ends, "a"));
    auto previous = rt.slotSet(std::make_shared<First>(rt, ends, "b"));
    ASSERT_NE(previous, nullptr);
    EXPECT_EQ(previous->name, "a");
    previous.reset();
    EXPECT_EQ(ends, std::vector<std::string>{"a"});
    rt.slotSet<First>(nullptr);
    EXPECT_EQ(rt.slot<First>(), nullptr);
    EXPECT_EQ(ends, (std::vector<std::string>{"a", "b"}));
}
