// The table options of the three domino games: what each handle reads, writes and presets, and
// the lines of the information panel.
#include "tests/support/BVTestRuntime.h"

#include "core/BVData.h"
#include "games/domino/BVMDominoConvention.h"

#include <gtest/gtest.h>

#include <string>

namespace BV::Test::Domino {
namespace {

using BV::Game::Domino::Convention::BVMDominoConvention;
using BV::Common::BVData;

// A text that does not parse fails the running test through EXPECT, yet the node is still returned
// and the caller goes on with it; ASSERT can't be used in a function that returns a value.
BV::Game::BVDataPtr element(const std::string& text)
{
    auto d = BVData::bvData("convention");
    EXPECT_TRUE(d->fromString(text));
    return d;
}

// GoogleTest builds a new fixture for each test, so the runtime exists before any convention is
// constructed and none is shared between tests.
struct DominoConvention : ::testing::Test {
    BVTestRuntime rt;
};

// For the classical handle an absent attribute loads as 0 and does not keep the constructed 1:
// with only max_score="50" the drawing ends at 0.
TEST_F(DominoConvention, OnlyClassicalReadsTheScoreAndTheDrawing)
{
    struct Case {
        const char* handle;
        const char* attrs;
        int32_t maxScore, dobor;
    };
    // The osel and kozel rows carry values other than 100 and 1, so reading either attribute by
    // mistake would show.
    const Case cases[] = {
        {"domino_classical", R"(max_score="150" dobor="1")", 150, 1},
        {"domino_classical", R"(max_score="50")", 50, 0},
        {"domino_classical", "", 0, 0},
        {"domino_osel", R"(max_score="150" dobor="0")", 100, 1},
        {"domino_kozel", R"(max_score="50" dobor="0")", 100, 1},
    };
    for (const auto& c : cases) {
        BVMDominoConvention conv(c.handle);
        // The row's attributes are spliced in before the closing "/>"; the empty row leaves both
        // out.
        ASSERT_TRUE(conv.loadConvention(
            element(std::string(R"(<convention bet="10000" places="3" turntime="20" roundtime="180" )") + c.attrs + "/>")))
            << c.handle;
        EXPECT_EQ(conv.m_maxScore, c.maxScore) << c.handle << " " << c.attrs;
        EXPECT_EQ(conv.m_dobor, c.dobor) << c.handle << " " << c.attrs;
    }
}

TEST_F(DominoConvention, ConstructedWithTwoToFourSeatsAndScoreOne)
{
    BVMDominoConvention conv("domino_classical");
    EXPECT_EQ(conv.m_placesList, (std::vector<int32_t>{2, 3, 4}));
    EXPECT_EQ(conv.m_maxScore, 1);
    EXPECT_EQ(conv.m_dobor, 1);
    EXPECT_TRUE(conv.filter("places"));
    EXPECT_TRUE(conv.filter("max_score"));
    EXPECT_TRUE(conv.filter("dobor"));
    BVMDominoConvention osel("domino_osel");
    EXPECT_TRUE(osel.filter("places"));
    EXPECT_FALSE(osel.filter("max_score"));
    EXPECT_FALSE(osel.filter("dobor"));
    // Without a key the preset lifts the score from the constructed 1 to 100, while the drawing
    // stays at 1.
    conv.useDefault();
    EXPECT_EQ(conv.m_maxScore, 100);
    EXPECT_EQ(conv.m_dobor, 1);
}

TEST_F(DominoConvention, SavingWritesTheFixedAttributesAndClassicalsOwn)
{
    struct Case {
        const char* handle;
        bool own;
    };
    for (const auto& c : std::vector<Case>{{"domino_classical", true}, {"domino_kozel", false}, {"domino_osel", false}}) {
        BVMDominoConvention conv(c.handle);
        conv.useDefault();
        // Both values differ from the preset's 100 and 1, so the saved text must come from the
        // fields.
        conv.m_maxScore = 150;
        conv.m_dobor = 0;
        auto data = conv.saveConvention(false);
        ASSERT_TRUE(data) << c.handle;
        EXPECT_EQ(data->attrStr("insurance").value_or("-"), "0");
        EXPECT_EQ(data->attrStr("team_size").value_or("-"), "1");
        // The "-" stands for an absent attribute, so this demands that teams is written and empty.
        EXPECT_EQ(data->attrStr("teams").value_or("-"), "");
        EXPECT_EQ(data->isAttr("max_score"), c.own) << c.handle;
        EXPECT_EQ(data->isAttr("dobor"), c.own) << c.handle;
        if (c.own) {
            EXPECT_EQ(data->attrStr("max_score").value_or("-"), "150");
            EXPECT_EQ(data->attrStr("dobor").value_or("-"), "0");
        }
    }
}

TEST_F(DominoConvention, QuickPlayPresetsChooseTheSeats)
{
    struct Case {
        const char* key;
        int32_t seats;
    };
    // Only p2, p3 and p4 select their own number here; p5, the empty key and "high" all end at two
    // seats.
    for (const auto& c : std::vector<Case>{{"p2", 2}, {"p3", 3}, {"p4", 4}, {"p5", 2}, {"", 2}, {"high", 2}}) {
        BVMDominoConvention conv("domino_classical");
        // Set away from the preset so that the checks below see useDefault overwrite them.
        conv.m_maxScore = 50;
        conv.m_dobor = 0;
        conv.useDefault(c.key);
        EXPECT_EQ(conv.m_placeCount, c.seats) << c.key;
        // The preset narrows the seats filter to a single entry: "p3" leaves just "3".
        EXPECT_EQ(*conv.filter("places"), std::vector<std::string>{std::to_string(c.seats)}) << c.key;
        EXPECT_EQ(conv.m_maxScore, 100);
        EXPECT_EQ(conv.m_dobor, 1);
        EXPECT_EQ(*conv.filter("max_score"), std::vector<std::string>{"100"});
        EXPECT_EQ(*conv.filter("dobor"), std::vector<std::string>{"1"});
    }
    BVMDominoConvention osel("domino_osel");
    osel.useDefault("p4");
    EXPECT_EQ(osel.m_placeCount, 4);
    EXPECT_FALSE(osel.filter("max_score"));
}

TEST_F(DominoConvention, ConditionsCarryClassicalsOwnOnly)
{
    BVMDominoConvention conv("domino_classical");
    conv.useDefault();
    conv.m_bet = 50000;
    conv.m_timeGame = 180;
    conv.m_timeTurn = 50;
    auto c = conv.saveConditions();
    ASSERT_TRUE(c);
    // Times joins game time and turn time, 180 and 50 giving "180+50". The whole text is compared,
    // so attribute order counts too.
    EXPECT_EQ(c->toString(), R"(<conditions bets="50000" times="180+50" max_score="100" dobor="1"/>)");
    BVMDominoConvention kozel("domino_kozel");
    kozel.m_bet = 10000;
    kozel.m_timeGame = 60;
    kozel.m_timeTurn = 20;
    EXPECT_EQ(kozel.saveConditions()->toString(), R"(<conditions bets="10000" times="60+20"/>)");
}

TEST_F(DominoConvention, InformationLines)
{
    BVMDominoConvention conv("domino_classical");
    conv.useDefault();
    // Shown as 1K5: a hundredth of the field is 1500, and the K takes the place of the decimal
    // point in 1.5.
    conv.m_bet = 150000;
    conv.m_timeGame = 180;
    conv.m_timeTurn = 50;
    // Zero selects the dobor_off key in the last line.
    conv.m_dobor = 0;
    const auto lines = conv.displayableFields2();
    // Stops the test here on a shorter list, since the checks below index up to 3.
    ASSERT_EQ(lines.size(), 4u);
    // Without a text table the captions fall back to "qq".
    EXPECT_EQ(lines[0], "qq1K5");
    // Seconds become minutes and seconds, game time first: 180 gives 03:00 and 50 gives 00:50.
    EXPECT_EQ(lines[1], "qq03:00 / 00:50");
    EXPECT_EQ(lines[2], "qq100qq");
    // Without a fallback the key itself.
    EXPECT_EQ(lines[3], "domino.infotable.dobor_off");
    EXPECT_EQ(conv.displayableFields().size(), 2u);
}

} // namespace
} // namespace BV::Test::Domino
