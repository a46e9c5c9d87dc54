// The data tree's reader kept from document to document: whatever came before (a refused
// document, a large one, a read inside a handler of another thread) changes nothing after.
#include "core/BVData.h"
#include "core/BVRuntime.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

using namespace BV::Common;

namespace {

struct DataReaderReuse : ::testing::Test {
    BVRuntime runtime;
    BVRuntime::Scope scope{runtime};

    // A document of about `bytes` bytes: many children with attributes and text.
    static std::string big(size_t bytes)
    {
        std::string s = "<big>";
        for (int32_t i = 0; s.size() < bytes; ++i)
            s += "<item id=\"" + std::to_string(i) + "\" path=\"/table/dice/5/turn_offer\">text " + std::to_string(i) +
                 "</item>";
        return s + "</big>";
    }
};

TEST_F(DataReaderReuse, EachDocumentReadsAsIfItWereTheFirst)
{
    const std::string good = R"(<pack len="1" seq="2"><cmd id="3" path="/p"><places><place id="1"/><place id="2"/></places></cmd></pack>)";
    const std::string large = big(size_t(3) << 20);
    struct Case {
        std::string text;
        bool ok;
    };
    const std::vector<Case> before = {
        {"<a><b></a>", false},       // refused midway, elements left open
        {"<a x=\"1\" x=\"2\"/>", false},
        {large, true},               // larger than what the thread's reader keeps
        {"", false},
        {"<deep>" + std::string(300, ' ') + "</deep>", true},
        {"<a>&unknown;</a>", false},
    };
    const std::string expected = BVData::bvDataFromString(good)->toString();
    for (const auto& c : before) {
        auto d = BVData::bvDataFromString(c.text);
        EXPECT_EQ(d != nullptr, c.ok) << c.text.substr(0, 40);
        auto after = BVData::bvDataFromString(good);
        ASSERT_TRUE(after) << c.text.substr(0, 40);
        EXPECT_EQ(after->toString(), expected);
        EXPECT_EQ(after->node("cmd.places")->nodeCount(), 2);
    }
    auto back = BVData::bvDataFromString(large);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->toString(), BVData::bvDataFromString(large)->toString());
    EXPECT_EQ(back->node("item")->attrStr("path"), "/table/dice/5/turn_offer");
}

TEST_F(DataReaderReuse, TreesOutliveTheReadAndTheThreadThatReadThem)
{
    std::vector<BVDataPtr> kept;
    std::thread reader([&] {
        for (int32_t i = 0; i < 200; ++i)
            kept.push_back(BVData::bvDataFromString("<n i=\"" + std::to_string(i) + "\"><c/><c/><c/></n>"));
    });
    reader.join();
    ASSERT_EQ(kept.size(), 200u);
    for (int32_t i = 0; i < 200; ++i) {
        ASSERT_TRUE(kept[i]);
        EXPECT_EQ(kept[i]->attrInt("i"), i);
        EXPECT_EQ(kept[i]->nodeCount(), 3);
    }
    kept.clear(); // dropped on another thread than the one that made them
    EXPECT_TRUE(BVData::bvDataFromString("<ok/>"));
}

} // namespace
