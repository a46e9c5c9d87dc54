// The blackjack options as rows: an element read and written again keeps its attributes (two
// chips are the stake, three seats, no turn time, the one-player mode read but never sent), a
// value that is no number refuses the element and changes nothing, the file and the search
// carry no quick-play filters or conditions, and the controller answers no options for an
// element that does not read, so the table keeps its own.
#include "tests/support/BVOptionRowsCheck.h"

#include "games/blackjack/BVABlackjack.h"
#include "games/blackjack/BVMBlackjackConvention.h"

#include <gtest/gtest.h>

namespace BV::Test {
namespace {

using Common::BVData;
using Game::Blackjack::BVABlackjack;
using Game::Blackjack::Convention::BVMBlackjackConvention;
using namespace OptionRows;

Attrs saved(const char* chpr, const char* bet, const char* roundTime, const char* hideBet, const char* timeBet)
{
    return {{"places", "3"},      {"chcn", "2"},           {"chpr", chpr},       {"bet", bet},
            {"turntime", "0"},    {"roundtime", roundTime}, {"observe", "1"},     {"swapsides", "1"},
            {"insurance", "0"},   {"team_size", "1"},      {"oneplay", "0"},     {"hidebet", hideBet},
            {"timebet", timeBet}};
}

TEST(BlackjackOptionRows, AnElementReadAndWrittenKeepsItsAttributes)
{
    roundTrips<BVMBlackjackConvention>(
        "blackjack_sixdeck",
        {
            {R"(<convention places="1" chcn="5" chpr="5000" bet="1" turntime="9" roundtime="60" observe="0" )"
             R"(oneplay="1" hidebet="1" timebet="90" insurance="1"/>)",
             saved("5000", "10000", "60", "1", "90")},
            // An absent attribute reads as 0, the round time too.
            {R"(<convention chpr="1000"/>)", saved("1000", "2000", "0", "0", "0")},
            // Two chips at the largest price are held to the field's range.
            {R"(<convention chpr="2000000000" roundtime="30" timebet="30"/>)",
             saved("2000000000", "2147483647", "30", "0", "30")},
        });

    Common::BVRuntime runtime;
    Common::BVRuntime::Scope scope{runtime};
    BVMBlackjackConvention c("blackjack_sixdeck");
    ASSERT_TRUE(c.loadConvention(BVData::bvDataFromString(R"(<convention chpr="1000" oneplay="1"/>)")));
    EXPECT_EQ(c.m_onePlay, 1);
    EXPECT_EQ(c.m_placeCount, 3);
}

TEST(BlackjackOptionRows, AValueThatIsNoNumberRefusesTheElement)
{
    refuses<BVMBlackjackConvention>("blackjack_sixdeck", {
                                                             {R"(<convention hidebet="x"/>)", "hidebet"},
                                                             {R"(<convention chpr="1000" timebet=""/>)", "timebet"},
                                                             {R"(<convention roundtime="1m"/>)", "roundtime"},
                                                         });
}

TEST(BlackjackOptionRows, TheDefaultsWithoutFiltersOrConditions)
{
    Common::BVRuntime runtime;
    Common::BVRuntime::Scope scope{runtime};
    BVMBlackjackConvention c("blackjack_sixdeck");
    c.m_onePlay = 1;
    c.m_hideBet = 1;
    c.m_timeGame = 120;
    c.useDefault();
    EXPECT_EQ(c.m_onePlay, 0);
    EXPECT_EQ(attrsOf(c.saveConvention(true)), saved("1000", "2000", "30", "0", "30"));
    BVMBlackjackConvention::setCurrentFilter(nullptr);
    auto conditions = c.saveConditions();
    ASSERT_TRUE(conditions);
    EXPECT_EQ(conditions->attrCount(), 0);
}

TEST(BlackjackOptionRows, OptionsThatDoNotReadAreNoneAndTheTableKeepsItsOwn)
{
    Common::BVRuntime runtime;
    Common::BVRuntime::Scope scope{runtime};
    auto game = std::make_shared<BVABlackjack>();
    EXPECT_FALSE(game->onConventionReceive(nullptr));
    EXPECT_FALSE(game->onConventionReceive(BVData::bvDataFromString(R"(<convention timebet="half"/>)")));
    auto kept = game->onConventionReceive(BVData::bvDataFromString(R"(<convention chpr="5000"/>)"));
    ASSERT_TRUE(kept);
    ASSERT_TRUE(std::dynamic_pointer_cast<BVMBlackjackConvention>(kept));
    game->m_convention = kept;
    game->onParseTableData(BVData::bvDataFromString(R"(<table><convention hidebet="?"/></table>)"));
    EXPECT_EQ(game->m_convention, kept);
    EXPECT_EQ(game->m_convention->m_bet, 10000);
}

} // namespace
} // namespace BV::Test
