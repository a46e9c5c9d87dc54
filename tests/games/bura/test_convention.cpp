/*
 * Checks how BVMBuraConvention gets its settings from the handle passed to its constructor, from
 * XML attributes, from built-in defaults and from preset keys. The same object then gives them
 * back as a saved record, as filters, as display lines and as conditions. The filter set by
 * setCurrentFilter belongs to no single object, so the fixture clears it before each test.
 */
#include "tests/games/bura/BVBuraFixture.h"

using namespace BV::Test::Bura;

namespace {

struct BuraConvention : ::testing::Test {
    BV::Test::BVTestRuntime rt;
    BuraConvention() { BV::Game::BVMGameConvention::setCurrentFilter(nullptr); }
};

} // namespace

TEST_F(BuraConvention, TheVariantComesFromTheHandle)
{
    struct Case {
        const char* handle;
        bool ok;
        int32_t type;
    };
    // The XML says gametype 1 each time, yet bura ends with 2, so the handle decides and the
    // attribute does not. The durak handle is refused and keeps type 1.
    for (auto [handle, ok, type] : std::initializer_list<Case>{
             {"bura", true, 2}, {"bura_offline", true, 2}, {"bkozel2", true, 1}, {"bkozel2_offline", true, 1}, {"durak", false, 1}}) {
        BVMBuraConvention c(handle);
        EXPECT_EQ(c.loadConvention(xml(R"(<convention places="3" bet="500" gametype="1" rules="1" maxscore="6" facedown="2" winbura="2"/>)")), ok)
            << handle;
        EXPECT_EQ(c.m_gameType, type) << handle;
        if (ok) {
            EXPECT_EQ(c.m_maxScore, 6);
            EXPECT_EQ(c.m_placeCount, 3);
        }
    }
    BVMBuraConvention c("bura");
    EXPECT_FALSE(c.loadConvention(xml(R"(<convention maxscore="six"/>)")));
    EXPECT_EQ(c.m_maxScore, 1) << "a bad value changes nothing";
}

TEST_F(BuraConvention, DefaultsSaveAndPresets)
{
    BVMBuraConvention four("bkozel2");
    four.useDefault();
    EXPECT_EQ(four.m_facedown, 1);
    EXPECT_EQ(four.m_winbura, 1);
    EXPECT_EQ(four.m_maxScore, 2);
    EXPECT_EQ(four.m_rules, 0);
    BVMBuraConvention three("bura");
    three.useDefault();
    EXPECT_EQ(three.m_facedown, 2);
    EXPECT_EQ(three.m_winbura, 2);

    three.m_maxScore = 12;
    const auto saved = three.saveConvention(false);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->attrStr("custom"), "12,2,2");
    EXPECT_EQ(saved->attrStr("gametype"), "2");
    EXPECT_EQ(saved->attrStr("teams"), "");

    struct Case {
        const char* key;
        int32_t places, limit;
    };
    // The key pts12 gives 2 places and a limit of 12, while p3 gives 3 places and a limit of 2.
    // Each preset also narrows these filters to one value apiece.
    for (auto [key, places, limit] : std::initializer_list<Case>{{"pts12", 2, 12}, {"p3", 3, 2}, {"pts6", 2, 6}, {"p2", 2, 2}}) {
        BVMBuraConvention c("bura");
        c.useDefault(key);
        EXPECT_EQ(c.m_placeCount, places) << key;
        EXPECT_EQ(c.m_maxScore, limit) << key;
        EXPECT_EQ(*c.filter("places"), std::vector<std::string>{std::to_string(places)}) << key;
        EXPECT_EQ(*c.filter("maxscore"), std::vector<std::string>{std::to_string(limit)}) << key;
        EXPECT_EQ(*c.filter("facedown"), std::vector<std::string>{"2"}) << key;
    }
}

TEST_F(BuraConvention, InformationLinesAndConditions)
{
    BVMBuraConvention c("bura");
    c.useDefault();
    c.m_timeGame = 90;
    c.m_timeTurn = 20;
    const auto lines = c.displayableFields2();
    // A fatal check, since lines[4] below would read past the end of a shorter list.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[1], "bura.bura_infotable_time 01:30 / 00:20");
    EXPECT_EQ(lines[4], "bura.bura_infotable_winbura");
    const auto fields = c.displayableFields();
    ASSERT_EQ(fields.size(), 3u);
    EXPECT_EQ(fields[0].second, "bura.bura_convention_maxscore_2");
    EXPECT_EQ(fields[2].second, "bura.bura_info_yes");
    c.m_bet = 500;
    const auto cond = c.saveConditions();
    // Times are written in plain seconds here, 90+20, where the display line above shows 01:30 /
    // 00:20.
    EXPECT_EQ(cond->toString(), R"(<conditions bets="500" times="90+20" maxscore="2" facedown="2"/>)");
}
