// The betting layout (the shipped one and its lookups), the state words and the table options
// with their wire form.
#include "core/BVData.h"
#include "core/BVRuntime.h"
#include "games/roulette/BVMRoulette.h"
#include "games/roulette/BVMRouletteConvention.h"
#include "games/roulette/BVMRouletteDescription.h"
#include "platform/files/BVResourceDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

namespace BV::Test::Roulette {
namespace {

using BV::Common::BVData;
using namespace BV::Game::Roulette;

// Member order matters here: the scope is built from the runtime, and the description is created
// after both and destroyed before them. A test using this fixture starts with the shipped layout
// already loaded into `desc`.
struct ShippedLayout : ::testing::Test {
    Common::BVRuntime runtime;
    Common::BVRuntime::Scope scope{runtime};
    BVMRouletteDescription desc;
    void SetUp() override
    {
        // The resource directory has to be set before the load below, which asks for the layout by
        // its resource name. The path leads into the source tree, so the shipped file itself is
        // tested and not a copy made for the test.
        runtime.setResources(std::make_shared<Platform::BVResourceDir>(std::filesystem::path(BV_SOURCE_DIR) / "resources"));
        // A fatal failure in SetUp keeps the test body from running, so no test works on a layout
        // that did not load.
        ASSERT_TRUE(desc.init(BVData::bvDataFromResource("xml/roulette/roulette_europe_model")));
    }
};

TEST_F(ShippedLayout, MeetsWhatTheTableReliesOn)
{
    // A straight-up position for every number, id number + 1.
    for (int32_t n = 0; n <= 36; ++n) {
        auto* p = desc.position(n + 1);
        ASSERT_TRUE(p) << n;
        // Exactly one cell is required, so a split that also holds the number would not do:
        // position 1 covers just 0 and position 37 just 36.
        EXPECT_EQ(p->m_cells, std::vector<int32_t>{n}) << n;
        EXPECT_EQ(desc.positionIdForNumber(n), n + 1);
    }
    // The colour and parity tests of a number depend on positions found by such codes; with no
    // "red" position, for instance, isNumberRed answers false for a red number too.
    for (const char* code : {"red", "black", "even", "odd"}) {
        EXPECT_TRUE(desc.positionByCode(code)) << code;
    }
    // Zero is neither colour nor parity; the colours split the numbers.
    EXPECT_FALSE(desc.isNumberRed(0) || desc.isNumberBlack(0) || desc.isNumberEven(0) || desc.isNumberOdd(0));
    for (int32_t n = 1; n <= 36; ++n) {
        // Two booleans that differ mean exactly one is true, so no number from 1 to 36 is both
        // colours or neither.
        EXPECT_NE(desc.isNumberRed(n), desc.isNumberBlack(n)) << n;
        EXPECT_EQ(desc.isNumberEven(n), n % 2 == 0) << n;
    }
    // Every position pays a whole multiple of its stake and has sane limits.
    for (const auto& [id, p] : desc.m_positions) {
        // Fatal on purpose: the next check divides by the cell count, and an empty list would
        // divide by zero.
        ASSERT_FALSE(p.m_cells.empty()) << id;
        // Two cells or twelve leave no remainder of 36; a position of five would leave 1 and fail.
        EXPECT_EQ(36 % static_cast<int32_t>(p.m_cells.size()), 0) << id;
        EXPECT_GE(p.m_min, 1) << id;
        EXPECT_GE(p.m_max, p.m_min) << id;
        for (int32_t c : p.m_cells) {
            EXPECT_TRUE(c >= 0 && c <= 36) << id;
        }
    }
    // Coins: ids 1, 2, ... in order, prices rising, the cheapest dividing every price; coin 3
    // (preselected) exists.
    ASSERT_GE(desc.coinCount(), 3);
    // The list index starts at 0 and the ids at 1. Since coin() looks up by list position, ids
    // that run in list order make an id and a position name the same coin.
    for (int32_t i = 0; i < desc.coinCount(); ++i) {
        EXPECT_EQ(desc.coinList()[i].m_id, i + 1);
        EXPECT_EQ(desc.coinList()[i].m_price % desc.coinList()[0].m_price, 0);
        if (i > 0) {
            EXPECT_GT(desc.coinList()[i].m_price, desc.coinList()[i - 1].m_price);
        }
    }
}

TEST(RouletteLayout, LookupsAndBadLayouts)
{
    Common::BVRuntime runtime;
    Common::BVRuntime::Scope scope{runtime};
    BVMRouletteDescription desc;
    // The ids are out of order on purpose, and the coins' ids 9, 8, 7 differ from their places 1,
    // 2, 3, so a lookup that mixes up id and place gives a visibly wrong answer.
    ASSERT_TRUE(desc.init(BVData::bvDataFromString(
        "<r><positions><p code=\"split\" id=\"40\" cells=\"7,8\"/><p code=\"z\" id=\"2\" cells=\"\"/>"
        "<p code=\"seven\" id=\"9\" cells=\"7\"/></positions>"
        "<coins><c id=\"9\" price=\"1\"/><c id=\"8\" price=\"5\"/><c id=\"7\" price=\"25\"/></coins></r>")));
    EXPECT_EQ(desc.positionIdForNumber(7), 9); // the split also holds 7 but is not a straight-up
    // In the shipped layout 1 is also the straight-up of zero, so the result alone does not tell a
    // caller that nothing was found.
    EXPECT_EQ(desc.positionIdForNumber(8), 1); // none: 1
    EXPECT_EQ(desc.position(2)->m_cells, std::vector<int32_t>{0}); // empty cells: zero
    // The ids keep the order of the layout's elements; sorted they would be 2, 9, 40.
    EXPECT_EQ(desc.positionIds(), (std::vector<int32_t>{40, 2, 9}));
    ASSERT_TRUE(desc.coin(3));
    EXPECT_EQ(desc.coin(3)->m_price, 25); // by list position, not by its id
    // Places count from 1, so with three coins 0 and 4 are the nearest misses on either side, and
    // both give null.
    EXPECT_FALSE(desc.coin(0));
    EXPECT_FALSE(desc.coin(4));
    EXPECT_FALSE(desc.position(77));
    EXPECT_FALSE(desc.isNumberRed(3)); // no "red" position: false, no crash

    // In turn: no coins, no positions, a position id used twice, a position code used twice. The
    // last two are otherwise complete, so the duplicate alone causes the refusal.
    for (const char* bad : {"<r><positions/></r>", "<r><coins><c id=\"1\" price=\"1\"/></coins></r>",
                            "<r><positions><p id=\"1\" code=\"a\"/><p id=\"1\" code=\"b\"/></positions>"
                            "<coins><c id=\"1\" price=\"1\"/></coins></r>",
                            "<r><positions><p id=\"1\" code=\"a\"/><p id=\"2\" code=\"a\"/></positions>"
                            "<coins><c id=\"1\" price=\"1\"/></coins></r>"}) {
        // A new description for each layout, so that nothing left from the previous one can decide
        // the result.
        BVMRouletteDescription d;
        EXPECT_FALSE(d.init(BVData::bvDataFromString(bad))) << bad;
        EXPECT_FALSE(d.isValid()) << bad;
    }
    BVMRouletteDescription none;
    EXPECT_FALSE(none.init(nullptr));
}

TEST(RouletteState, WireWords)
{
    struct Case {
        // Optional, because a missing word and an empty one are separate inputs, though both give
        // the None state.
        std::optional<std::string> word;
        BVMRoulette::BVRouletteState want;
    };
    // The match is exact and minds the case: "Bet_start" is not "bet_start" and falls to None.
    for (const auto& [word, want] : std::initializer_list<Case>{{"spin_start", BVMRoulette::BVRouletteStateSpinStart},
                                                               {"bet_stop", BVMRoulette::BVRouletteStateBetStop},
                                                               {"spin_stop", BVMRoulette::BVRouletteStateSpinStop},
                                                               {"bet_start", BVMRoulette::BVRouletteStateBetStart},
                                                               {"Bet_start", BVMRoulette::BVRouletteStateNone},
                                                               {"", BVMRoulette::BVRouletteStateNone},
                                                               {std::nullopt, BVMRoulette::BVRouletteStateNone}})
        EXPECT_EQ(BVMRoulette::stateFromString(word), want) << word.value_or("(none)");
}

TEST(RouletteActions, TestsAndDetach)
{
    BVMRoulette m;
    m.m_actions = "add,del_all,spin";
    EXPECT_TRUE(m.isActionDel(false)); // inside "del_all"
    // With this flag set, the argument decides: true takes the flag into account and refuses the
    // add, false looks at the action list alone.
    m.m_isStakesMadeOrShowWin = true;
    EXPECT_TRUE(m.isActionAdd(false));
    EXPECT_FALSE(m.isActionAdd(true));

    struct Case {
        const char* actions;
        bool add; // detach "add", else "del"
        const char* want;
    };
    // Detaching removes the word and the comma after it, not the one before, so "del,add" without
    // "add" keeps its trailing comma. It takes whole entries only: "del_all" survives the
    // detaching of "del", although isActionDel finds "del" inside it.
    for (auto [actions, add, want] : std::initializer_list<Case>{{"del,add", true, "del,"},
                                                                 {"add,del", true, "del"},
                                                                 {"add,del_all,spin", true, "del_all,spin"},
                                                                 {"add,del,spin", false, "add,spin"},
                                                                 {"del_all", false, "del_all"},
                                                                 {"add", true, ""},
                                                                 {"", true, ""}}) {
        m.m_actions = actions;
        add ? m.actionAddDetach() : m.actionDelDetach();
        EXPECT_EQ(m.m_actions, want) << actions << (add ? " -add" : " -del");
    }
}

TEST(RouletteConvention, LoadsTheStakeFromTheChipPriceAndSavesInWireOrder)
{
    Common::BVRuntime runtime;
    Common::BVRuntime::Scope scope{runtime};
    Convention::BVMRouletteConvention c("roulette_europe");
    // The chip count, stake and seat count contradict the other attributes on purpose, to show
    // which one wins.
    ASSERT_TRUE(c.loadConvention(BVData::bvDataFromString(
        "<convention places=\"4\" chcn=\"3\" chpr=\"1000\" bet=\"7000\" oneplay=\"1\" hidebet=\"1\" timebet=\"90\"/>")));
    // The stake is the chip price, neither the 7000 given as the bet nor 3 chips of 1000.
    EXPECT_EQ(c.m_bet, 1000);
    EXPECT_EQ(c.m_chipCount, 1);
    // The one-player option overrides the four places of the element.
    EXPECT_EQ(c.m_placeCount, 1);
    EXPECT_EQ(c.m_hideBet, 1);
    EXPECT_EQ(c.m_timeBet, 90);
    // Comparing the whole text pins the attribute order as well as the values. Places goes out as
    // 4 even though the loaded seat count is 1, and attributes absent from the input are written
    // too.
    EXPECT_EQ(c.saveConvention(true)->toString(),
              "<convention places=\"4\" chcn=\"1\" chpr=\"1000\" bet=\"1000\" turntime=\"0\" roundtime=\"0\" "
              "observe=\"1\" swapsides=\"1\" insurance=\"0\" team_size=\"1\" oneplay=\"1\" hidebet=\"1\" "
              "timebet=\"90\"/>");
    // The defaults also drop the one-player option loaded above, which brings the seat count back
    // from 1 to 4.
    c.useDefault();
    EXPECT_EQ(c.m_placeCount, 4);
    EXPECT_EQ(c.m_bet, 500);
    EXPECT_EQ(c.m_timeBet, 30);
    // Setting the stake moves the chip price with it, so the two stay equal as they are after a
    // load.
    c.setBets(250000);
    EXPECT_EQ(c.m_bet, 250000);
    EXPECT_EQ(c.m_chipPrice, 250000);
}

} // namespace
} // namespace BV::Test::Roulette
