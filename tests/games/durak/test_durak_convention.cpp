/*
 * Loads, saves and presets the Durak options and compares the results with fixed values. The
 * handle picks the variant and outranks what the data says about it, while the other numbers come
 * from the convention element or from useDefault. What saveConvention writes must load again under
 * the same handle. The fixture keeps a runtime with a manual clock in scope meanwhile.
 */
#include "games/durak/BVMDurakConvention.h"

#include "core/BVClock.h"
#include "core/BVData.h"
#include "core/BVRuntime.h"

#include <gtest/gtest.h>

#include <initializer_list>

using BV::Common::BVData;
using BV::Game::Durak::Convention::BVMDurakConvention;

namespace {

struct DurakConventionTest : ::testing::Test {
    BV::Common::BVRuntime runtime{std::make_shared<BV::Common::BVManualClock>()};
    // Declared after the runtime it refers to, so it is destroyed first.
    BV::Common::BVRuntime::Scope scope{runtime};
};

// Joins the values of one filter with a bar, so a comma in the result comes from inside a value,
// as in "0,2" for teamplay. The key must have a filter, since the result is dereferenced
// unchecked.
std::string filterText(BVMDurakConvention& c, const char* key)
{
    std::string out;
    for (const auto& v : *c.filter(key))
        out += (out.empty() ? "" : "|") + v;
    return out;
}

} // namespace

TEST_F(DurakConventionTest, HandleFixesGameTypeAndTeams)
{
    BVMDurakConvention c("durak2_teams_p");
    auto d = BVData::bvDataFromString(R"(<convention places="4" bet="100" gametype="1" teamplay="0" addnearonly="2"
        priority="1" quick="2" rules="0" deck="3"/>)");
    ASSERT_TRUE(c.loadConvention(d));
    // gametype 1 and teamplay 0 in the data lose to the handle. In the switches below 2 means on
    // and 1 off: addnearonly 2 reads true, priority 1 false.
    EXPECT_EQ(c.m_gameType, 2);
    EXPECT_TRUE(c.m_teamplay);
    EXPECT_TRUE(c.m_addnearonly);
    EXPECT_FALSE(c.m_priority);
    EXPECT_TRUE(c.m_quick);
    EXPECT_EQ(c.m_rules, 0);
    EXPECT_EQ(c.m_deck, 3);

    BVMDurakConvention other("bura");
    EXPECT_FALSE(other.loadConvention(d));
    // A Durak number that is no number changes nothing, the framework's fields included.
    auto bad = BVData::bvDataFromString(R"(<convention places="6" deck="x"/>)");
    // places 6 is well formed, yet the count stays 4, so the bad deck has to be found before
    // anything is stored.
    EXPECT_FALSE(c.loadConvention(bad));
    EXPECT_EQ(c.m_placeCount, 4);
    EXPECT_EQ(c.m_deck, 3);
}

TEST_F(DurakConventionTest, WritesTheDurakAttributes)
{
    struct Case {
        bool priority, near;
        int32_t deck;
        const char* custom;
    };
    // The custom text is the deck's card count (1 is 36, 2 is 24, 3 is 52) and a letter for the
    // switches: p for priority alone, n for near alone, c for both, none for neither.
    for (auto k : std::initializer_list<Case>{{true, false, 1, "36,p"}, {false, false, 1, "36"},
                                              {true, true, 2, "24,c"}, {false, true, 3, "52,n"}}) {
        BVMDurakConvention c("durak2_perevodnoy");
        c.useDefault();
        c.m_priority = k.priority;
        c.m_addnearonly = k.near;
        c.m_deck = k.deck;
        auto d = c.saveConvention(false);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->attrStr("custom"), k.custom);
        EXPECT_EQ(d->attrStr("priority"), k.priority ? "2" : "1");
        EXPECT_EQ(d->attrStr("addnearonly"), k.near ? "2" : "1");
        EXPECT_EQ(d->attrStr("gametype"), "2");
        EXPECT_EQ(d->attrStr("teams"), "");
        // What is written reads back.
        BVMDurakConvention back("durak2_perevodnoy");
        ASSERT_TRUE(back.loadConvention(d));
        EXPECT_EQ(back.custom(), k.custom);
    }
}

TEST_F(DurakConventionTest, QuickPresetsAndConditions)
{
    BVMDurakConvention c("durak2_perevodnoy");
    c.useDefault();
    c.useDefault("deck24");
    EXPECT_EQ(c.m_placeCount, 4);
    EXPECT_EQ(c.m_deck, 2);
    EXPECT_EQ(c.m_gameType, 2);
    EXPECT_EQ(filterText(c, "places"), "4");
    EXPECT_EQ(filterText(c, "addnearonly"), "1");
    EXPECT_EQ(filterText(c, "deck"), "2");
    EXPECT_EQ(filterText(c, "gametype"), "2");
    EXPECT_EQ(filterText(c, "teamplay"), "0,2");

    BVMDurakConvention team("durak2_teams");
    team.useDefault("p2");
    EXPECT_EQ(team.m_placeCount, 2);
    EXPECT_EQ(filterText(team, "teamplay"), "1");
    EXPECT_EQ(team.m_deck, 1);

    c.m_bet = 10000;
    c.m_timeGame = 60;
    c.m_timeTurn = 20;
    // The deck24 preset still holds here, hence deck 2; times is the game time, a plus sign and
    // the turn time.
    EXPECT_EQ(c.saveConditions()->toString(),
              R"(<conditions bets="10000" times="60+20" teamplay="0,2" addnearonly="1" gametype="2" deck="2"/>)");
}

TEST_F(DurakConventionTest, InformationLines)
{
    BVMDurakConvention c("durak2_dozavala");
    c.useDefault();
    c.m_priority = true;
    const auto fields = c.displayableFields();
    ASSERT_EQ(fields.size(), 9u);
    EXPECT_EQ(fields[1].second, "36");
    const auto lines = c.displayableFields2();
    ASSERT_EQ(lines.size(), 6u) << "four lines, then transfer and priority";
    EXPECT_NE(lines[1].find("01:00 / 00:20"), std::string::npos) << lines[1];
}
