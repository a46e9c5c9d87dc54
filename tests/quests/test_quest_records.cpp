/*
 * Checks the keyed container that holds a quest's records, and then the records themselves,
 * without a quest around them. The container keeps its values under keys and also in the order
 * they were added, and every removal, by key, value or position, must keep both views in step. A
 * record derives its phase from its begin and end times, and it reads and writes itself as one XML
 * node. Most of these tests need no runtime; the one that creates and destroys a record sets one
 * up.
 */
#include "quests/BVQuestDatas.h"
#include "quests/BVQuestRecords.h"
#include "tests/support/BVTestRuntime.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace BV::Common;
using namespace BV::Common::Quest;

namespace {

using Steps = BVQuestDatas<std::string, BVQuestStepPtr>;

// The record's name is separate from the key it is added under; the tests pass the key to add()
// themselves.
BVQuestStepPtr named(const std::string& name)
{
    auto s = std::make_shared<BVQuestStep>();
    s->name(name);
    return s;
}

} // namespace

TEST(QuestDatas, UniqueRefusesSecondValueUnderAKey)
{
    Steps c(32, true);
    auto a = named("a"), b = named("b");
    EXPECT_TRUE(c.add("k", a));
    EXPECT_FALSE(c.add("k", b));
    // Even the same value is refused under a key already taken, so add() is no way to replace an
    // entry. After the refusals neither the count nor the order holds a trace of b.
    EXPECT_FALSE(c.add("k", a));
    EXPECT_EQ(c.count(), 1);
    EXPECT_EQ(c.count("k"), 1);
    EXPECT_EQ(c.find("k"), a);
    EXPECT_EQ(c.get(0), a);
    EXPECT_FALSE(c.check(b));
}

TEST(QuestDatas, NotUniqueTakesAValueUnderASecondKeyOnly)
{
    Steps c(32, false);
    auto a = named("a"), b = named("b");
    EXPECT_TRUE(c.add("k", a));
    // Without uniqueness only the pair of key and value must be new: b may join a under "k", and a
    // may stand again under "j".
    EXPECT_FALSE(c.add("k", a));
    EXPECT_TRUE(c.add("k", b));
    EXPECT_TRUE(c.add("j", a));
    // Counts entries and not different values: the order is a, b, a.
    EXPECT_EQ(c.count(), 3);
    EXPECT_EQ(c.count("k"), 2);
    EXPECT_EQ(c.count("j"), 1);
    EXPECT_EQ(c.count("none"), 0);
    EXPECT_TRUE(c.check(a));
    // Only the first occurrence leaves the order: a stands at 0 and 2.
    EXPECT_EQ(c.rem(a), a);
    // The entry under "k" went and the one under "j" stayed, so the order is now b, a and check(a)
    // still holds.
    EXPECT_EQ(c.count(), 2);
    EXPECT_EQ(c.get(0), b);
    EXPECT_EQ(c.get(1), a);
    EXPECT_TRUE(c.check(a));
}

TEST(QuestDatas, PositionsOutsideTheOrderGiveNoneAndChangeNothing)
{
    Steps c(32, true);
    auto a = named("a");
    c.add("a", a);
    // With one entry only position 0 is valid. The values tried are below it, just past the end
    // and far past it.
    for (int32_t i : {-1, 1, 100}) {
        EXPECT_EQ(c.get(i), nullptr) << i;
        EXPECT_EQ(c.cut(i), nullptr) << i;
        EXPECT_FALSE(c.del(i)) << i;
        EXPECT_EQ(c.count(), 1) << i;
    }
    // A value that was never added is answered with null and removes nothing.
    EXPECT_EQ(c.rem(named("never")), nullptr);
    EXPECT_EQ(c.count(), 1);
    Steps empty(0, true);
    EXPECT_FALSE(empty.del(0));
    EXPECT_EQ(empty.pop("x"), nullptr);
}

TEST(QuestDatas, PopOfAUniqueKeyRemovesKeyAndValue)
{
    Steps c(32, true);
    auto a = named("a"), b = named("b");
    c.add("a", a);
    c.add("b", b);
    // The value leaves the order as well as the key, so b moves from position 1 to 0.
    EXPECT_EQ(c.pop("a"), a);
    EXPECT_EQ(c.find("a"), nullptr);
    EXPECT_FALSE(c.contain("a"));
    EXPECT_EQ(c.count(), 1);
    EXPECT_EQ(c.get(0), b);
}

TEST(QuestDatas, PopOfAKeyWithThreeValuesKeepsTheOtherTwo)
{
    Steps c(32, false);
    auto a = named("a"), b = named("b"), d = named("d");
    c.add("k", a);
    c.add("k", b);
    c.add("k", d);
    // pop takes the oldest value of the key. find then gives b, the next one added, and a is gone
    // from the order too, as it stood under no other key.
    EXPECT_EQ(c.pop("k"), a);
    EXPECT_TRUE(c.contain("k"));
    EXPECT_EQ(c.count("k"), 2);
    EXPECT_EQ(c.find("k"), b);
    EXPECT_EQ(c.count(), 2);
    EXPECT_FALSE(c.check(a));
}

TEST(QuestDatas, DelAtZeroDropsTheFirstKey)
{
    Steps c(32, true);
    auto a = named("a"), b = named("b");
    c.add("first", a);
    c.add("second", b);
    // Removal by position must find and drop the key as well. Then b moves up to 0, where cut
    // removes it in the same way but hands the value back.
    EXPECT_TRUE(c.del(0));
    EXPECT_EQ(c.count("first"), 0);
    EXPECT_EQ(c.get(0), b);
    EXPECT_EQ(c.cut(0), b);
    EXPECT_EQ(c.count(), 0);
    EXPECT_FALSE(c.contain("second"));
}

TEST(QuestRecord, BeginAndEndFollowThePhase)
{
    struct Case {
        const char* what;
        std::vector<std::pair<char, int64_t>> ops; // 'b' begin, 'e' end
        std::vector<bool> results;
        bool work, ended;
    };
    // A begin time of 0 means not begun, so begin(0) returns true and yet the end after it is
    // refused. An end of 5 against a begin of 10 is accepted and stored, but the record counts as
    // working because its end lies before its begin.
    const Case cases[] = {
        {"end before begin is refused", {{'e', 5}}, {false}, false, false},
        {"begin then end", {{'b', 10}, {'e', 20}}, {true, true}, false, true},
        {"second begin is refused", {{'b', 10}, {'b', 11}}, {true, false}, true, false},
        {"begin after the end is refused", {{'b', 10}, {'e', 20}, {'b', 30}}, {true, true, false}, false, true},
        {"an end below the begin stays working", {{'b', 10}, {'e', 5}}, {true, true}, true, false},
        {"begin at 0 does not begin", {{'b', 0}, {'e', 3}}, {true, false}, false, false},
    };
    for (const auto& c : cases) {
        BVQuestStep s;
        for (size_t i = 0; i < c.ops.size(); ++i) {
            bool r = c.ops[i].first == 'b' ? s.begin(c.ops[i].second) : s.end(c.ops[i].second);
            // Each call's answer is checked in turn, since a call may succeed without changing the
            // phase.
            EXPECT_EQ(r, c.results[i]) << c.what << " op " << i;
        }
        EXPECT_EQ(s.isWork(), c.work) << c.what;
        EXPECT_EQ(s.isEnd(), c.ended) << c.what;
    }
    BVQuestStep s;
    s.begin(10);
    s.end(5);
    // The early end is kept as given, not raised to the begin time.
    EXPECT_EQ(s.endTime(), 5);
}

TEST(QuestRecord, NodeFormsReadAndWrite)
{
    struct Case {
        const char* xml;
        bool ok;
        std::string written;
    };
    // Reading replaces the earlier state: in the second row the begin of 3 set below becomes 0, as
    // the node has none. A node of another tag is refused and changes nothing, so the third row
    // writes "kept" and 3 again.
    const Case stepCases[] = {
        {R"(<step name="s1" begin="7" end="9"/>)", true, R"(<step name="s1" begin="7" end="9"/>)"},
        {R"(<step name="s1" end="9"/>)", true, R"(<step name="s1" begin="0" end="9"/>)"},
        {R"(<stage name="x" begin="7" end="9"/>)", false, R"(<step name="kept" begin="3" end="0"/>)"},
    };
    for (const auto& c : stepCases) {
        BVQuestStep s;
        s.name("kept");
        s.begin(3);
        EXPECT_EQ(s.fromData(BVData::bvDataFromString(c.xml)), c.ok) << c.xml;
        EXPECT_EQ(s.toData()->toString(), c.written) << c.xml;
    }
    BVQuestStep none;
    EXPECT_FALSE(none.fromData(nullptr));

    // Without "begin" the record is not begun, whatever "end" says.
    BVQuestStage st;
    ASSERT_TRUE(st.fromData(BVData::bvDataFromString(R"(<stage name="a" end="50"/>)")));
    EXPECT_FALSE(st.isBegin());
    EXPECT_FALSE(st.isEnd());

    BVQuestPath p;
    ASSERT_TRUE(p.fromData(BVData::bvDataFromString(R"(<path name="p" begin="1" end="0" steps="a;b,c"/>)")));
    EXPECT_EQ(p.steps(), std::optional<std::string>("a;b,c"));
    EXPECT_EQ(p.toData()->toString(), R"(<path name="p" begin="1" end="0" steps="a;b,c"/>)");
    // Read into the same path, so the missing attribute must clear the former "a;b,c" to no value.
    // A path that was never read holds an empty text instead, and create() of a quest treats these
    // two differently.
    ASSERT_TRUE(p.fromData(BVData::bvDataFromString(R"(<path name="q"/>)")));
    EXPECT_FALSE(p.steps().has_value());
    EXPECT_EQ(BVQuestPath().steps(), std::optional<std::string>(""));

    BVQuestMove m;
    ASSERT_TRUE(m.fromData(BVData::bvDataFromString(R"(<move name="m" path="p" from="none" to="a"/>)")));
    EXPECT_EQ(m.path(), std::optional<std::string>("p"));
    EXPECT_EQ(m.from(), std::optional<std::string>("none"));
    EXPECT_EQ(m.to(), std::optional<std::string>("a"));
    EXPECT_EQ(m.toData()->toString(), R"(<move name="m" begin="0" end="0" path="p" from="none" to="a"/>)");
    // The refused node leaves the name "m" from the read before.
    EXPECT_FALSE(m.fromData(BVData::bvDataFromString(R"(<path name="p"/>)")));
    EXPECT_EQ(m.name(), "m");
}

TEST(QuestRecord, ContextsKeepTheFirstAndJoinTheirPath)
{
    BVQuestStep s;
    auto first = std::make_shared<BVQuestContext>("c", "");
    auto second = std::make_shared<BVQuestContext>("c", "top");
    EXPECT_TRUE(s.contextAdd("c", first));
    // A second add under the same key returns true but keeps the first context, so the result does
    // not tell whether the context was taken.
    EXPECT_TRUE(s.contextAdd("c", second));
    EXPECT_EQ(s.contextLoad("c"), first);
    // contextSave only replaces what contextAdd has put there; an unknown key is refused and not
    // created.
    EXPECT_FALSE(s.contextSave("unknown", second));
    EXPECT_EQ(s.contextLoad("unknown"), nullptr);
    EXPECT_TRUE(s.contextSave("c", second));
    EXPECT_EQ(s.contextLoad("c"), second);
    // With an empty second argument the path is the name alone; otherwise the two are joined by
    // "_", so "c" and "top" give "top_c".
    EXPECT_EQ(first->path(), "c");
    EXPECT_EQ(second->path(), "top_c");
    EXPECT_TRUE(second->build(12));
    EXPECT_TRUE(second->change(13));
    EXPECT_EQ(second->build(), 12);
    EXPECT_EQ(second->change(), 13);
}

TEST(QuestRecord, DestroyResetsTheRecord)
{
    // Declared before the record, so it is there for create() and destroy() and outlives the
    // record.
    BV::Test::BVTestRuntime rt;
    auto s = std::make_shared<BVQuestStep>();
    ASSERT_TRUE(s->create());
    s->name("s");
    s->begin(10);
    s->contextAdd("c", std::make_shared<BVQuestContext>("c", ""));
    // The name, the times and the contexts all go back to those of a new record; a begin time of 0
    // means that it counts as not begun again.
    s->destroy();
    EXPECT_EQ(s->name(), "");
    EXPECT_EQ(s->beginTime(), 0);
    EXPECT_EQ(s->contextLoad("c"), nullptr);
}
