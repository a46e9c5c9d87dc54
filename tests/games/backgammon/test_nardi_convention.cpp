// Backgammon's table options: the wire form of either game, the bets of a mars table, the
// quick-play presets and conditions.

#include "games/backgammon/BVMNardiConvention.h"

#include "core/BVData.h"

#include <gtest/gtest.h>

namespace BV::Test::Nardi {
namespace {

using BV::Common::BVData;
using BV::Game::Nardi::Convention::BVMNardiConvention;

// Gives loadConvention a parsed node, so a test can write its table options as the wire text.
Common::BVDataPtr element(const std::string& xml)
{
    auto d = BVData::bvData("convention");
    d->fromString(xml);
    return d;
}

TEST(NardiConvention, ColourZeroReadsAndWritesAsBlack)
{
    // swapsides="yes" must read as true, just as mars="1" does, so the flag reader takes more than
    // digits.
    BVMNardiConvention c("nardid");
    ASSERT_TRUE(c.loadConvention(element(R"(<convention bet="10000" color="0" swapsides="yes" mars="1"/>)")));
    EXPECT_EQ(c.m_color, 2);
    EXPECT_TRUE(c.m_colorChange);
    EXPECT_TRUE(c.m_mars);
    // Set past the loader, which has already turned 0 into 2, so this shows that the writer maps 0
    // to 2 by itself.
    c.m_color = 0;
    EXPECT_EQ(c.saveConvention(false)->attrStr("color"), "2");
}

TEST(NardiConvention, EachGameWritesItsOwnAttributes)
{
    BVMNardiConvention longGame("nardid");
    longGame.m_mars = true;
    auto l = longGame.saveConvention(false);
    EXPECT_EQ(l->attrStr("mars"), "1");
    EXPECT_EQ(l->attrStr("insurance"), "0");
    EXPECT_EQ(l->attrStr("team_size"), "1");
    EXPECT_EQ(l->attrStr("teams"), "");
    for (const char* a : {"maxscore", "upstake", "type"})
        EXPECT_FALSE(l->isAttr(a)) << a;

    BVMNardiConvention shortGame("nardik");
    // mars="1" is put in on purpose: the short game must drop it on reading and leave the
    // attribute out on writing. On the wire type is a number, but the member is a flag, so "2"
    // reads as true and is written back as "2".
    ASSERT_TRUE(shortGame.loadConvention(element(R"(<convention bet="10000" color="1" maxscore="3" upstake="1" type="2" mars="1"/>)")));
    EXPECT_FALSE(shortGame.m_mars) << "the short game has no mars";
    EXPECT_EQ(shortGame.m_winsNumber, 3);
    EXPECT_TRUE(shortGame.m_dave);
    EXPECT_TRUE(shortGame.m_type);
    auto s = shortGame.saveConvention(false);
    EXPECT_FALSE(s->isAttr("mars"));
    EXPECT_EQ(s->attrStr("maxscore"), "3");
    EXPECT_EQ(s->attrStr("upstake"), "1");
    EXPECT_EQ(s->attrStr("type"), "2");
    // The input had no swapsides; the writer still gives it, as "0".
    EXPECT_EQ(s->attrStr("swapsides"), "0");
}

TEST(NardiConvention, AMarsTableAcceptsTheDoubledStakesToo)
{
    struct Case {
        const char* handle;
        bool mars, filter;
        int32_t bet, max;
        const char* bets;
    };
    // The bets are the list's values from bet to max, both included; a long table with mars adds
    // the double of each, unless it passes max, in ascending order and without repeats. First row:
    // 10000, 50000 and 100000 are in range, their doubles are 20000, 100000 (there already) and
    // 200000 (over max), which leaves 10000,20000,50000,100000. The last two rows add no doubles:
    // one has mars off, the other is the short game, where the flag has no effect.
    for (const auto& c : std::initializer_list<Case>{
             {"nardid", true, true, 10000, 100000, "10000,20000,50000,100000"},
             {"nardid", true, true, 100000, 100000, "100000"},
             {"nardid", true, true, 10000, 10000, "10000"},
             {"nardid", true, true, 50000, 500000, "50000,100000,200000,500000"},
             {"nardid", false, true, 10000, 100000, "10000,50000,100000"},
             {"nardik", true, true, 10000, 100000, "10000,50000,100000"}}) {
        BVMNardiConvention conv(c.handle);
        conv.m_betsList = {10000, 50000, 100000, 500000, 1000000};
        conv.m_mars = c.mars;
        conv.m_bet = c.bet;
        conv.m_betMax = c.max;
        auto saved = conv.saveConvention(c.filter);
        auto filters = saved->node("filters");
        ASSERT_TRUE(filters);
        EXPECT_EQ(filters->attrStr("bets"), c.bets) << c.handle << " " << c.bet << ".." << c.max;
    }
}

TEST(NardiConvention, PresetsSetTheirGroups)
{
    struct Case {
        const char* key;
        bool mars, swap;
        int32_t wins;
        bool dave, type;
        const char* marsFilter;
    };
    // A key outside the known ones gives plain settings and leaves the mars filter open to both
    // values, "1,0"; only the mars and nomars presets narrow it to one.
    for (const auto& c : std::initializer_list<Case>{{"mars", true, false, 1, false, false, "1"},
             {"qmars", true, false, 1, false, false, "1"},
             {"nomars", false, false, 1, false, false, "0"},
             {"dave", false, true, 7, true, false, "1,0"},
             {"qtype", false, false, 1, false, true, "1,0"},
             {"anything", false, false, 1, false, false, "1,0"}}) {
        BVMNardiConvention conv("nardik");
        // Starts from the other colour, so that the 1 expected below can only come from the
        // preset.
        conv.m_color = 2;
        conv.useDefault(c.key);
        EXPECT_EQ(conv.m_mars, c.mars) << c.key;
        EXPECT_EQ(conv.m_colorChange, c.swap) << c.key;
        EXPECT_EQ(conv.m_winsNumber, c.wins) << c.key;
        EXPECT_EQ(conv.m_dave, c.dave) << c.key;
        EXPECT_EQ(conv.m_type, c.type) << c.key;
        EXPECT_EQ(conv.m_color, 1) << c.key;
        auto* mars = conv.filter("mars");
        // filter returns a pointer, so it is checked before the loop reads through it.
        ASSERT_TRUE(mars);
        std::string joined;
        for (const auto& v : *mars)
            joined += (joined.empty() ? "" : ",") + v;
        EXPECT_EQ(joined, c.marsFilter) << c.key;
        EXPECT_EQ(*conv.filter("times"), std::vector<std::string>{"60+20"}) << c.key;
    }
    BVMNardiConvention slow("nardid");
    slow.useDefault("slow");
    EXPECT_EQ(slow.m_timeTurn, 50);
    EXPECT_EQ(slow.m_timeGame, 180);
    // An entry is the game time, then the turn time: 180 and 50 make "180+50".
    EXPECT_EQ(*slow.filter("times"), std::vector<std::string>{"180+50"});
    BVMNardiConvention dave("nardik");
    dave.useDefault("qdave");
    EXPECT_EQ(*dave.filter("maxscore"), std::vector<std::string>{"7"});
    EXPECT_EQ(*dave.filter("upstake"), std::vector<std::string>{"1"});
}

TEST(NardiConvention, TheConstructorAndDefaults)
{
    BVMNardiConvention c("nardik");
    EXPECT_TRUE(c.isShort());
    EXPECT_FALSE(c.isLong());
    EXPECT_EQ(c.m_placesList, std::vector<int32_t>{2});
    EXPECT_EQ(*c.filter("places"), std::vector<std::string>{"2"});
    EXPECT_FALSE(c.m_type);
    // Called without a key, the short game gets type on, unlike the unknown key in the presets
    // test, which leaves it off.
    c.useDefault();
    EXPECT_TRUE(c.m_type);
    EXPECT_EQ(c.m_color, 1);
    EXPECT_EQ(c.m_winsNumber, 1);
}

} // namespace
} // namespace BV::Test::Nardi
