// The roulette options as rows: an element read and written again keeps its attributes (one
// chip is the stake, four seats on the wire and one at a one-player table, no game or turn
// time), a value that is no number refuses the element and changes nothing, the file and the
// search carry no quick-play filters or conditions, and the controller answers no options for
// an element that does not read, so the table keeps its own.
#include "tests/support/BVOptionRowsCheck.h"

#include "games/roulette/BVARoulette.h"
#include "games/roulette/BVMRouletteConvention.h"

#include <gtest/gtest.h>

namespace BV::Test {
namespace {

using Common::BVData;
using Game::Roulette::BVARoulette;
using Game::Roulette::Convention::BVMRouletteConvention;
using namespace OptionRows;

Attrs saved(const char* chpr, const char* onePlay, const char* hideBet, const char* timeBet)
{
    return {{"places", "4"},      {"chcn", "1"},         {"chpr", chpr},      {"bet", chpr},
            {"turntime", "0"},    {"roundtime", "0"},    {"observe", "1"},    {"swapsides", "1"},
            {"insurance", "0"},   {"team_size", "1"},    {"oneplay", onePlay}, {"hidebet", hideBet},
            {"timebet", timeBet}};
}

TEST(RouletteOptionRows, AnElementReadAndWrittenKeepsItsAttributes)
{
    roundTrips<BVMRouletteConvention>(
        "roulette_europe",
        {
            {R"(<convention places="2" chcn="3" chpr="1000" bet="1" turntime="9" roundtime="9" observe="0" )"
             R"(oneplay="1" hidebet="1" timebet="60" swapsides="0" team_size="4"/>)",
             saved("1000", "1", "1", "60")},
            {R"(<convention chpr="500" oneplay="0" hidebet="0" timebet="120"/>)", saved("500", "0", "0", "120")},
            // An absent attribute reads as 0.
            {R"(<convention chpr="25000"/>)", saved("25000", "0", "0", "0")},
        });

    Common::BVRuntime runtime;
    Common::BVRuntime::Scope scope{runtime};
    BVMRouletteConvention c("roulette_europe");
    ASSERT_TRUE(c.loadConvention(BVData::bvDataFromString(R"(<convention places="4" chpr="500" oneplay="1"/>)")));
    EXPECT_EQ(c.m_placeCount, 1);
    ASSERT_TRUE(c.loadConvention(BVData::bvDataFromString(R"(<convention places="1" chpr="500" oneplay="0"/>)")));
    EXPECT_EQ(c.m_placeCount, 4);
}

TEST(RouletteOptionRows, AValueThatIsNoNumberRefusesTheElement)
{
    refuses<BVMRouletteConvention>("roulette_europe", {
                                                          {R"(<convention hidebet="yes"/>)", "hidebet"},
                                                          {R"(<convention chpr="500" timebet="30s"/>)", "timebet"},
                                                          {R"(<convention oneplay="x" hidebet="1"/>)", "oneplay"},
                                                          {R"(<convention chpr="5 00"/>)", "chpr"},
                                                      });
}

TEST(RouletteOptionRows, TheDefaultsWithoutFiltersOrConditions)
{
    Common::BVRuntime runtime;
    Common::BVRuntime::Scope scope{runtime};
    BVMRouletteConvention c("roulette_europe");
    c.m_onePlay = 1;
    c.m_hideBet = 1;
    c.m_timeBet = 90;
    c.useDefault();
    EXPECT_EQ(c.m_placeCount, 4);
    EXPECT_EQ(attrsOf(c.saveConvention(true)), saved("500", "0", "0", "30"));
    EXPECT_FALSE(c.saveConvention(true)->node("filters"));
    BVMRouletteConvention::setCurrentFilter(nullptr);
    auto conditions = c.saveConditions();
    ASSERT_TRUE(conditions);
    EXPECT_EQ(conditions->attrCount(), 0);
}

TEST(RouletteOptionRows, OptionsThatDoNotReadAreNoneAndTheTableKeepsItsOwn)
{
    Common::BVRuntime runtime;
    Common::BVRuntime::Scope scope{runtime};
    auto game = std::make_shared<BVARoulette>();
    EXPECT_FALSE(game->onConventionReceive(nullptr));
    EXPECT_FALSE(game->onConventionReceive(BVData::bvDataFromString(R"(<convention hidebet="x"/>)")));
    auto kept = game->onConventionReceive(BVData::bvDataFromString(R"(<convention chpr="1000"/>)"));
    ASSERT_TRUE(kept);
    ASSERT_TRUE(std::dynamic_pointer_cast<BVMRouletteConvention>(kept));
    game->m_convention = kept;
    game->onParseTableData(BVData::bvDataFromString(R"(<table><convention chpr="10k"/></table>)"));
    EXPECT_EQ(game->m_convention, kept);
    EXPECT_EQ(game->m_convention->m_bet, 1000);
}

} // namespace
} // namespace BV::Test
