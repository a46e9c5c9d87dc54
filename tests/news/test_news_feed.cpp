/*
 * Checks feed reading and ordering on plain strings and hand-built items, without network or
 * scene. Feed text goes into BVNewsFeed::read with a base address; items with their paths come
 * out, along with what was skipped and how many were dropped. The ordering rule is tested apart,
 * through sorted and newer. Orders are compared as lists of ids, so a failure prints the ids of
 * both sides.
 */
#include "news/BVNewsFeed.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using BV::Models::BVMNews;
using BV::Modules::News::BVNewsFeed;

namespace {

const std::string kBase = "https://img.test/xml/news/51/";

std::vector<int32_t> ids(const std::vector<std::shared_ptr<BVMNews>>& items)
{
    std::vector<int32_t> out;
    for (const auto& i : items)
        out.push_back(i->id());
    return out;
}

std::shared_ptr<BVMNews> item(int32_t id, const std::string& time)
{
    auto n = std::make_shared<BVMNews>();
    n->setId(id);
    n->m_time = time;
    return n;
}

} // namespace

TEST(NewsFeed, ReadsOneItemPerIdAndSkipsWhatIsNoItem)
{
    struct Case {
        const char* what;
        std::string feed;
        std::vector<int32_t> ids;
        size_t skipped;
    };
    const std::string two = R"(<n id="1" name="A" time="2026-01-02"/>)" "\n" R"(<n id="2" name="B" time="2026-01-03"/>)";
    // Each case gives the ids read and the number of pieces skipped: for the wrapped feed these
    // are the declaration, the opening feed tag and the closing one, so 3. One line break at the
    // end counts for nothing, while two leave one skipped piece.
    const Case cases[] = {
        {"plain", two, {1, 2}, 0},
        {"a trailing line break", two + "\n", {1, 2}, 0},
        {"a declaration and a wrapping element", R"(<?xml version="1.0"?><feed>)" + two + "</feed>", {1, 2}, 3},
        {"a repeated id keeps the first", two + R"(<n id="1" name="again"/>)", {1, 2}, 1},
        {"two characters after the last element", two + "\n\n", {1, 2}, 1},
        {"not xml at all", "hello > world >", {}, 2},
        {"empty", "", {}, 0},
    };
    for (const auto& c : cases) {
        auto read = BVNewsFeed::read(c.feed, kBase);
        EXPECT_EQ(ids(read.items), c.ids) << c.what;
        EXPECT_EQ(read.skipped.size(), c.skipped) << c.what;
    }
    // The ids alone can't tell which of the two items with id 1 was kept, so the name decides.
    auto again = BVNewsFeed::read(two + R"(<n id="1" name="again"/>)", kBase);
    EXPECT_EQ(again.items[0]->m_name, "A");
}

TEST(NewsFeed, DecodesNameAndTimeAndShowsTheDateOfADateAndTime)
{
    // A plus decodes to a space and %3A to a colon; of the decoded "2026-12-24 18:30:00" the date
    // part stays.
    auto read = BVNewsFeed::read(R"(<n id="7" name="Big+news%21" time="2026-12-24%2018%3A30%3A00"/>)", kBase);
    ASSERT_EQ(read.items.size(), 1u);
    EXPECT_EQ(read.items[0]->m_name, "Big news!");
    EXPECT_EQ(read.items[0]->m_time, "2026-12-24");
    EXPECT_EQ(read.items[0]->m_path, kBase + "7.xml");
}

TEST(NewsFeed, NewestDatesComeFirstAndEmptyTimesOrderById)
{
    struct Case {
        const char* what;
        std::vector<std::shared_ptr<BVMNews>> items;
        std::vector<int32_t> want;
    };
    const Case cases[] = {
        {"the later day first", {item(1, "2026-05-01"), item(2, "2026-05-03")}, {2, 1}},
        {"the year decides before the month", {item(1, "2027-01-01"), item(2, "2026-12-31")}, {1, 2}},
        {"the same time keeps the feed order", {item(5, "2026-05-01"), item(2, "2026-05-01")}, {5, 2}},
        {"empty times: the higher id first", {item(3, ""), item(9, "")}, {9, 3}},
        {"a short time: by id", {item(3, "2026-05"), item(4, "2026-05")}, {4, 3}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ids(BVNewsFeed::sorted(c.items)), c.want) << c.what;
    // Neither of two equal dates is newer than the other: a sort needs this of its comparison, and
    // falling back to the id here would break the feed order.
    EXPECT_FALSE(BVNewsFeed::newer(*item(1, "2026-05-01"), *item(2, "2026-05-01")));
    EXPECT_FALSE(BVNewsFeed::newer(*item(2, "2026-05-01"), *item(1, "2026-05-01")));
}

// Of a feed longer than the bound only the newest items are made, in feed order.
TEST(NewsFeed, ALongFeedKeepsTheNewestItemsInFeedOrder)
{
    // With a bound of 3 the newest are 3, 5 and 1, returned as 1, 3, 5. Item 4 has the latest
    // month and day but an earlier year, so it is dropped with item 2.
    const std::string feed = R"(<n id="1" time="2026-12-03"/><n id="2" time="2026-11-30"/><n id="3" time="2026-12-24"/>)"
                             R"(<n id="4" time="2025-12-31 23:00"/><n id="5" time="2026-12-10"/>)";
    auto read = BVNewsFeed::read(feed, kBase, 3);
    EXPECT_EQ(ids(read.items), (std::vector<int32_t>{1, 3, 5}));
    EXPECT_EQ(read.dropped, 2u);
    auto all = BVNewsFeed::read(feed, kBase);
    EXPECT_EQ(all.items.size(), 5u);
    EXPECT_EQ(all.dropped, 0u);
}
