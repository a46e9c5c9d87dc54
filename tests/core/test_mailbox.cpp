#include "core/BVMailbox.h"
#include "tests/support/BVTestRuntime.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using namespace BV::Common;

namespace {

struct Mailbox : ::testing::Test {
    BV::Test::BVTestRuntime rt;
};

TEST_F(Mailbox, WorkFromOtherThreadsRunsOnTheMainThreadInOrderPerPoster)
{
    auto box = BVMailbox::make();
    const auto main = std::this_thread::get_id();
    std::vector<std::pair<int, int>> ran;
    bool offMain = false;
    std::vector<std::thread> posters;
    for (int t = 0; t < 4; ++t)
        posters.emplace_back([&, t] {
            for (int i = 0; i < 250; ++i)
                EXPECT_TRUE(box->post([&, t, i] {
                    offMain |= std::this_thread::get_id() != main;
                    ran.emplace_back(t, i);
                }));
        });
    for (auto& p : posters)
        p.join();
    EXPECT_TRUE(ran.empty()) << "nothing runs before the bus updates";
    rt.tick();
    ASSERT_EQ(ran.size(), 1000u);
    EXPECT_FALSE(offMain);
    std::vector<int> next(4, 0);
    for (auto [t, i] : ran)
        EXPECT_EQ(i, next[t]++) << "poster " << t;
}

TEST_F(Mailbox, ClosingDropsQueuedAndLaterWork)
{
    auto box = BVMailbox::make();
    int ran = 0;
    box->post([&] { ++ran; });
    box->post([&] { box->close(); });
    box->post([&] { ++ran; });
    rt.tick();
    EXPECT_EQ(ran, 1) << "work after the close inside a drain never runs";
    EXPECT_FALSE(box->post([&] { ++ran; }));
    rt.tick();
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(box->isOpen());
}

TEST_F(Mailbox, APostAfterTheMailboxIsGoneOrWithoutABusIsDropped)
{
    int ran = 0;
    {
        auto box = BVMailbox::make();
        box->post([&] { ++ran; });
    }
    rt.tick();
    EXPECT_EQ(ran, 0) << "the drain of a released mailbox runs nothing";

    std::shared_ptr<BVMailbox> orphan;
    std::thread([&] { orphan = BVMailbox::make(); }).join(); // no client on that thread
    EXPECT_FALSE(orphan->post([&] { ++ran; }));
    EXPECT_FALSE(orphan->isOpen());
}

TEST_F(Mailbox, WorkPostedWhileDrainingRunsOnTheNextUpdate)
{
    auto box = BVMailbox::make();
    std::vector<int> ran;
    box->post([&] {
        ran.push_back(1);
        box->post([&] { ran.push_back(2); });
    });
    rt.tick();
    EXPECT_EQ(ran, (std::vector<int>{1}));
    rt.tick();
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
}

} // namespace
