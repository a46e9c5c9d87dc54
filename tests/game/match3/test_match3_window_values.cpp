// What the window computes from the bet list and the servers' numbers: the default bet, the
// number texts and the round state that each client keeps for itself.

#include "core/BVData.h"
#include "game/match3/exchange/BVMatch3Bets.h"
#include "game/match3/exchange/BVMatch3Texts.h"
#include "game/match3/exchange/MState.h"
#include "tests/game/match3/BVMatch3Fixture.h"

namespace BV::Test::Match3 {
namespace {

// The value is pasted as it stands into an XML attribute and read back by the rating's own parse,
// so it must hold no quote.
BVMMatch3Rating ratingMax(const char* value)
{
    BVMMatch3Rating r;
    r.parse(*Common::BVData::bvDataFromString(std::string("<rating rating_max=\"") + value + "\"/>"));
    return r;
}

// At a balance of 1000000, a rating_max of 100000 yields 1000 but 25000 yields 200, so the rating
// caps the bet as well as the balance. With a rating_max of 0, even a balance of 100000000 stays
// at 50. A coin id of 0 leaves the choice to these two.
TEST_F(Match3Test, TheDefaultBetIsTheHighestOpenOneWithinFifteenPercent)
{
    struct Case {
        const char* ratingMax;
        int64_t balance;
        int32_t infoCoinId;
        float bet;
    };
    for (const Case& c : std::vector<Case>{
             {"100000", 1000000, 0, 1000},
             {"25000", 1000000, 0, 200},
             {"100000", 10000, 0, 50}, // the first bet even when it costs more than 15 %
             {"0", 100000000, 0, 50},
             {"100000", 100000000, 0, 50000},
             {"100000", 1000000, 3, 1000},
             {"0", 10000, 3, 1000}, // the server's coin id is taken regardless
             {"100000", 1000000, 9, 1000}, // beyond the toggles: ignored
         }) {
        BVMatch3Bets bets;
        const int32_t enabled = BVMatch3Bets::betEnabled(ratingMax(c.ratingMax), bets.count());
        const int32_t choice = bets.defaultBet(enabled, c.balance, c.infoCoinId);
        EXPECT_EQ(bets.bets(choice), c.bet) << c.ratingMax << " " << c.balance << " " << c.infoCoinId;
    }
    // Of the rows above, just the one with id 9 lies beyond the 5 bets. It expects the same 1000
    // as the first row, so an ignored id falls back to the ordinary choice.
    EXPECT_TRUE(logged("coin id 9 beyond the 5 bets; ignored"));
}

// The argument's type picks the result: moneyShort keeps a decimal for the float 1500 (1.5K) but
// cuts the integer 1500 to 1K, so the typed literals must stay. points rounds, 1234567.5 to
// 1,234,568, and shows a zero only when its second argument is true.
TEST_F(Match3Test, NumberTextsAreInvariant)
{
    struct Case {
        std::string got, want;
    };
    for (const Case& c : std::vector<Case>{
             {BVMatch3Texts::points(0), ""},
             {BVMatch3Texts::points(0, true), "0"},
             {BVMatch3Texts::points(0.4, true), "0"},
             {BVMatch3Texts::points(1234567.5), "1,234,568"},
             {BVMatch3Texts::points(999), "999"},
             {BVMatch3Texts::points(1000), "1,000"},
             {BVMatch3Texts::points(-2500), "-2,500"},
             {BVMatch3Texts::moneyShort(1500.0f), "1.5K"},
             {BVMatch3Texts::moneyShort(2500000.0f), "2.5M"},
             {BVMatch3Texts::moneyShort(999.0f), "999"},
             {BVMatch3Texts::moneyShort(int32_t{1500}), "1K"},
             {BVMatch3Texts::moneyShort(int64_t{2500000}), "2M"},
             {BVMatch3Texts::moneyShort(int64_t{999}), "999"},
             {BVMatch3Texts::ratingString(0), "0"},
             {BVMatch3Texts::ratingString(1234567), "1234 567"},
             {BVMatch3Texts::ratingString(60000.00238418579), "60 000"},
             {BVMatch3Texts::betLabel(2000), "2k"},
             {BVMatch3Texts::betLabel(50000), "50k"},
             {BVMatch3Texts::betLabel(1500), "1.5k"},
             {BVMatch3Texts::betLabel(200), "200"},
             {BVMatch3Texts::betLabel(0.5f * 100), "50"},
         }) {
        EXPECT_EQ(c.got, c.want);
    }
}

TEST_F(Match3Test, EachClientKeepsItsOwnRoundState)
{
    // Wait has to come first, because a possible turn set in another state is dropped.
    MState::waitSet();
    MState::possibleTurnSet(true);
    MState::doubleSet(true);
    {
        Common::BVRuntime other;
        // The scope makes the new runtime the current one. Declared after it, the scope ends
        // first, so the outer state is back before the inner runtime goes.
        Common::BVRuntime::Scope scope(other);
        EXPECT_TRUE(MState::isNoGame());
        EXPECT_FALSE(MState::isDouble());
        // A possible turn is taken only while waiting for the move.
        MState::possibleTurnSet(true);
        EXPECT_FALSE(MState::isPossibleTurn());
    }
    EXPECT_TRUE(MState::isWait());
    EXPECT_TRUE(MState::isPossibleTurn());
    // Leaving Wait for Swap drops the possible turn, while the double flag outlives the change.
    MState::swapSet();
    EXPECT_TRUE(MState::isSwap());
    EXPECT_FALSE(MState::isPossibleTurn());
    EXPECT_TRUE(MState::isDouble());
}

} // namespace
} // namespace BV::Test::Match3
