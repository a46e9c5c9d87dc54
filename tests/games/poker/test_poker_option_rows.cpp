// The poker options as rows: an element read and written again keeps its attributes, the
// buy-in follows the blinds, an absent attribute reads as 0, a value that is no number refuses
// the element and changes nothing, the quick-play file keeps its filters, and the controller
// answers no options for an element that does not read, so the table keeps its own.
#include "tests/support/BVOptionRowsCheck.h"

#include "games/poker/BVAPoker.h"
#include "games/poker/BVMPokerConvention.h"

#include <gtest/gtest.h>

namespace BV::Test {
namespace {

using Common::BVData;
using Game::Poker::BVAPoker;
using Game::Poker::Convention::BVMPokerConvention;
using namespace OptionRows;

// Each row pairs an element with all the attributes it must have when written again. Input and
// output differ on purpose where the value is derived or fixed.
TEST(PokerOptionRows, AnElementReadAndWrittenKeepsItsAttributes)
{
    // The buy-in is chcn times chpr: 50 x 200 = 10000 replaces the 777, and 50 x -4 = -200 shows
    // that the sign is kept. observe, swapsides and insurance are written as 1, 1 and 0 even when
    // the element says 0, 0 and 1. A leading plus is accepted and lost, so "+6" comes back as "6".
    roundTrips<BVMPokerConvention>(
        "pokers_texas",
        {
            {R"(<convention places="4" chcn="50" chpr="200" bet="777" turntime="15" roundtime="0" observe="0" )"
             R"(fee="5" ante="1" minplaces="3" typebet="1" swapsides="0" insurance="1"/>)",
             {{"places", "4"},
              {"chcn", "50"},
              {"chpr", "200"},
              {"bet", "10000"}, // the buy-in is the blinds' whatever "bet" said
              {"turntime", "15"},
              {"roundtime", "0"},
              {"observe", "1"},
              {"fee", "5"},
              {"swapsides", "1"},
              {"insurance", "0"},
              {"ante", "1"},
              {"minplaces", "3"},
              {"typebet", "1"}}},
            // Poker always read an absent attribute as 0.
            {R"(<convention chcn="50" chpr="100"/>)",
             {{"places", "0"},
              {"chcn", "50"},
              {"chpr", "100"},
              {"bet", "5000"},
              {"turntime", "0"},
              {"roundtime", "0"},
              {"observe", "1"},
              {"fee", "0"},
              {"swapsides", "1"},
              {"insurance", "0"},
              {"ante", "0"},
              {"minplaces", "0"},
              {"typebet", "0"}}},
            {R"(<convention places="+6" chcn="50" chpr="-4" fee="10" ante="2" minplaces="2" typebet="3"/>)",
             {{"places", "6"},
              {"chcn", "50"},
              {"chpr", "-4"},
              {"bet", "-200"},
              {"turntime", "0"},
              {"roundtime", "0"},
              {"observe", "1"},
              {"fee", "10"},
              {"swapsides", "1"},
              {"insurance", "0"},
              {"ante", "2"},
              {"minplaces", "2"},
              {"typebet", "3"}}},
        });
}

TEST(PokerOptionRows, AValueThatIsNoNumberRefusesTheElement)
{
    // Each row names the attribute that must cause the refusal. Trailing letters, an empty value,
    // a fraction and a double sign all count as no number, and one bad value is enough even when
    // the others read well.
    refuses<BVMPokerConvention>("pokers_texas", {
                                                    {R"(<convention typebet="x"/>)", "typebet"},
                                                    {R"(<convention chpr="200" ante="2a"/>)", "ante"},
                                                    {R"(<convention minplaces=""/>)", "minplaces"},
                                                    {R"(<convention fee="1.5" typebet="1"/>)", "fee"},
                                                    {R"(<convention typebet="+-1"/>)", "typebet"},
                                                    {R"(<convention places="six" typebet="1"/>)", "places"},
                                                });
}

TEST(PokerOptionRows, TheQuickPlayFileKeepsItsFiltersAndTheSearchHasNoTimes)
{
    // The runtime and its scope are set up before any options are made and last until the end of
    // the test.
    Common::BVRuntime runtime;
    Common::BVRuntime::Scope scope{runtime};
    BVMPokerConvention c("pokers_texas");
    // betMax and the filters node go beyond the plain options, so this checks that loading and
    // saving carries them along.
    ASSERT_TRUE(c.loadConvention(BVData::bvDataFromString(R"(<convention chcn="50" chpr="200" typebet="2" betMax="25000">)"
                                                          R"(<filters places="2,6" typebet="1,2"/></convention>)")));
    auto saved = c.saveConvention(true);
    auto filters = saved ? saved->node("filters") : nullptr;
    ASSERT_TRUE(filters);
    EXPECT_EQ(filters->attrStr("places").value_or("-"), "2,6");
    EXPECT_EQ(filters->attrStr("typebet").value_or("-"), "1,2");
    EXPECT_EQ(saved->attrStr("betMax").value_or("-"), "25000");

    // The current filter is static and shared by all conventions. Clearing it makes the conditions
    // come from this one and not from a filter set elsewhere.
    BVMPokerConvention::setCurrentFilter(nullptr);
    auto conditions = c.saveConditions();
    ASSERT_TRUE(conditions);
    // bets is the buy-in, 50 x 200 = 10000. The comparison covers the whole set, so a time or the
    // betMax among the conditions would fail it.
    EXPECT_EQ(attrsOf(conditions), (Attrs{{"bets", "10000"}, {"typebet", "2"}}));
}

TEST(PokerOptionRows, OptionsThatDoNotReadAreNoneAndTheTableKeepsItsOwn)
{
    Common::BVRuntime runtime;
    Common::BVRuntime::Scope scope{runtime};
    auto game = std::make_shared<BVAPoker>();
    // No element at all gives the same result as one that does not read: no options.
    EXPECT_FALSE(game->onConventionReceive(nullptr));
    EXPECT_FALSE(game->onConventionReceive(BVData::bvDataFromString(R"(<convention typebet="x"/>)")));
    auto kept = game->onConventionReceive(BVData::bvDataFromString(R"(<convention chcn="50" chpr="200"/>)"));
    ASSERT_TRUE(kept);
    EXPECT_TRUE(std::dynamic_pointer_cast<BVMPokerConvention>(kept));
    // The table needs valid options in place first, so that there is something to lose when the
    // bad element arrives.
    game->m_convention = kept;
    game->onParseTableData(BVData::bvDataFromString(R"(<table><convention chpr="2x0"/></table>)"));
    // Pointers are compared, so even an equal copy would fail. The buy-in of 50 x 200 = 10000 then
    // shows that the kept object was not partly overwritten by "2x0".
    EXPECT_EQ(game->m_convention, kept);
    EXPECT_EQ(game->m_convention->m_bet, 10000);
}

} // namespace
} // namespace BV::Test
