// The game server's offers and results as the server-family model reads them: the offered
// actions, free rounds, the spin result with its combinations, steps, boosters and tall symbols,
// the context resume, the bot mode and the money amounts.
#include "tests/game/slots/server/BVSlotServerFixture.h"

namespace BV::Test::SlotServer {
namespace {

using Game::Slots::BVMSlotBonusOrGambleResult;
using Game::Slots::BVMSlotSpinResultComb;
using Game::Slots::slotBox;
using Game::Slots::slotUnbox;
using Slot::Slots::BVMSlotSpinResult;

// Feeds server-shaped XML and model events to a shipped machine model, then checks the state it
// keeps and the events it announces. SetUp builds a fresh model and registers the listened events
// before each test. Everything heard piles up in `rec->heard`, so a test that counts or compares
// events more than once clears it first. Several tests depend on what was sent before: the
// previous actions, the last result or the current coin and line group decide how the next message
// is read.
struct ServerTurns : SlotServerFixture {
    BVMSlotModelPtr m;
    void SetUp() override
    {
        m = shipped();
        // Only events registered here reach `rec->heard`, so the exact name lists and the "nothing
        // heard" checks below speak for this set alone.
        for (auto e : {BVES::eSpinResult, BVES::eFreespinResult, BVES::eBonusTurnOffer, BVES::eTurnOfferEnd,
                       BVES::eBonusTurnMake, BVES::eBonusEnd, BVES::eGambleEnd, "/event/match3/booster/add",
                       BVES::ePlayReelSpin})
            rec->hear(e);
    }
};

// The answers depend on two action strings, the current one and the one before it. The same
// "bet,2" offers gamble 2 after an empty string but no gamble after "round", where it reads as the
// bet that follows free rounds.
TEST_F(ServerTurns, OfferedActions)
{
    struct Case {
        const char* prev;
        const char* now;
        // `bonus0` and `gamble0` are the answers for id 0, which stands for any bonus or any
        // gamble instead of a particular one.
        bool bet, round, bonus0, gamble0, betAfterRound, firstRound;
        int gamble, firstBonus, bonusId;
    };
    // A bonus id beside "bet" takes the bet away: "bet,9" and "bet,19" are bonuses and no bet. The
    // gamble ids 2 and 20 leave the bet open, since the player may still spin.
    const Case cases[] = {
        {"", "bet,9", false, false, true, false, false, false, 0, 9, 9},
        {"", "bet,2", true, false, false, true, false, false, 2, 0, 0},
        {"round", "bet,2", true, false, false, false, true, false, 0, 0, 0},
        {"bet", "round", false, true, false, false, false, true, 0, 0, 0},
        {"round", "round", false, true, false, false, false, false, 0, 0, 0},
        {"", "bet,20", true, false, false, true, false, false, 20, 0, 0},
        {"", "bet,19", false, false, true, false, false, false, 0, 19, 19},
        {"", "", false, false, false, false, false, false, 0, 0, 0},
    };
    for (const auto& k : cases) {
        // The first call only sets up the past: it becomes the previous string when the second one
        // arrives, and it pushes out whatever the row before left in the shared model. Swapped,
        // "bet" then "round" would no longer read as a first round.
        m->actionsSet(k.prev);
        m->actionsSet(k.now);
        std::string at = std::string(k.prev) + " -> " + k.now;
        EXPECT_EQ(m->isActionBet(), k.bet) << at;
        EXPECT_EQ(m->isActionRound(), k.round) << at;
        EXPECT_EQ(m->isActionBonus(0), k.bonus0) << at;
        EXPECT_EQ(m->isActionGamble(0), k.gamble0) << at;
        EXPECT_EQ(m->isActionBetAfterRound(), k.betAfterRound) << at;
        EXPECT_EQ(m->isActionFirstRound(), k.firstRound) << at;
        EXPECT_EQ(m->getActionGamble(), k.gamble) << at;
        EXPECT_EQ(m->getFirstBonusInActions(), k.firstBonus) << at;
        EXPECT_EQ(m->bonusIdFromActions(), k.bonusId) << at;
    }
    m->actionsSet("bet");
    m->actionsSet("bet,9");
    // A nonzero id must match the one offered: 9 is in the list, 3 is not.
    EXPECT_TRUE(m->isActionBonus(9));
    EXPECT_FALSE(m->isActionBonus(3));
    // The digit-text test: "bet,20" offers gamble 2 as well.
    m->actionsSet("bet,20");
    // A true answer for 2 therefore does not prove that id 2 was sent. `getActionGamble` gave 20
    // for this same string in the table above, so take the id from there.
    EXPECT_TRUE(m->isActionGamble(2));
    EXPECT_TRUE(m->isActionGamble(20));
    EXPECT_FALSE(m->isActionGamble(1));
}

// An offer's game node replaces the free-round counters, and an attribute it lacks falls back to
// its default.
TEST_F(ServerTurns, OfferReadsFreeRoundsAndAnnounces)
{
    struct Case {
        const char* game;
        int mult;
        // Whether the offer also announces a free-spin result. `winround="0"` alone is enough,
        // zero or not, while `freeround="2"` alone is not.
        bool freespinEvent;
    };
    // A multiplier of 0 and a missing one both read as 1, so multiplying a win by it never wipes
    // the win out.
    for (auto k : {Case{"mult=\"0\"", 1, false}, Case{"mult=\"1\"", 1, false}, Case{"freeround=\"2\"", 1, false},
                   Case{"mult=\"3\" allround=\"5\" freeround=\"4\"", 3, true}, Case{"winround=\"0\"", 1, true}}) {
        rec->heard.clear();
        offer(m, "round", k.game);
        EXPECT_EQ(m->multiplicator(), k.mult) << k.game;
        EXPECT_EQ(rec->count(BVES::eFreespinResult), k.freespinEvent ? 1 : 0) << k.game;
        // The end of the offer comes last of the recorded events, after the free-spin result when
        // there is one.
        EXPECT_EQ(rec->names().back(), BVES::eTurnOfferEnd) << k.game;
    }
    // The row before the last had set 4; the last offer has a game node without `freeround`, which
    // puts the counter back to 0.
    EXPECT_EQ(m->freeround(), 0);
    offer(m, "round", "mult=\"3\" allround=\"5\" freeround=\"4\" winround=\"70\" win=\"7\" bet=\"10\"");
    EXPECT_EQ(m->freeround(), 4);
    EXPECT_EQ(m->freeroundAll(), 5);
    EXPECT_EQ(m->freeroundWin(), 70);
    EXPECT_EQ(m->win(), 7);
    // An offer without a game node keeps the counters; a bonus node goes on with its expanding symbol.
    rec->heard.clear();
    auto place = BVData::bvDataFromString(
        "<place id=\"1\"><turn actions=\"12\"/><bonus><turn symbol_expanding=\"6\"/></bonus></place>");
    m->eventSend(BVGameCentralizedSlot::eventTurnOffer, place);
    // Compare the reset to 0 above: a missing attribute clears the counter, a missing game node
    // leaves it at 4.
    EXPECT_EQ(m->freeround(), 4);
    EXPECT_EQ(m->symbolExpanding(), 6);
    EXPECT_EQ(rec->names(), (std::vector<std::string>{BVES::eBonusTurnOffer, BVES::eTurnOfferEnd}));
    // The payloads differ: the bonus event carries just the bonus node, the closing event the
    // whole place, both as the very nodes that were sent.
    EXPECT_EQ(rec->heard[0].data, place->node("bonus"));
    EXPECT_EQ(rec->heard[1].data, place);
}

TEST_F(ServerTurns, ResultWindowAndCombinations)
{
    // The window mixes ";" and "," as separators on purpose, and the scatter (19) is sent before
    // the line win (1) so that the sorting shows.
    result(m, 15,
           window("1:4;2:4,3:4;6:0,11:9,15:2", "mult=\"2\"") +
               "<rounds><round><combinations>"
               "<c id=\"19\" position=\"11\" cells=\"15\" win=\"2\"/>"
               "<c id=\"1\" position=\"3\" cells=\"1,2,3\" bet=\"1\" win=\"25\" win_round=\"2\"/>"
               "<c id=\"99\" position=\"3\" cells=\"1\" win=\"1000\"/>"
               "</combinations></round><round><combinations><c id=\"2\" win=\"500\"/></combinations></round></rounds>"
               "<expanding win=\"8\" comb=\"4\"/>");
    ASSERT_EQ(rec->count(BVES::eSpinResult), 1);
    auto r = std::dynamic_pointer_cast<BVMSlotSpinResult>(rec->heard.back().data);
    ASSERT_TRUE(r);
    // The event hands out the same object the model keeps, not a copy.
    EXPECT_EQ(r, m->result());
    // Columns list their rows from the top; cell 1 is the bottom row of reel 1.
    EXPECT_EQ(r->reel(1), (std::vector<int32_t>{9, 0, 4}));
    // Reel 5 holds cells 15, 10 and 5, since cells on one reel lie 5 apart. Only 15 is in the
    // string; cells left out read as 0.
    EXPECT_EQ(r->reel(5), (std::vector<int32_t>{2, 0, 0}));
    EXPECT_EQ(r->symbol(3), 4);
    EXPECT_EQ(r->symbol(6), 0);
    EXPECT_EQ(r->multiplicator(), 2);
    // Line wins first, then the scatter; the unknown combination is skipped, later rounds ignored.
    ASSERT_EQ(r->combinationCount(), 2);
    EXPECT_EQ(r->combination(0)->id, 1);
    EXPECT_EQ(r->combination(1)->id, 19);
    EXPECT_TRUE(r->combination(0)->isCell(2));
    // The kept combinations plus the expanding win: 35. The 1000 of the unknown id 99 and the 500
    // of the second round stay out.
    EXPECT_EQ(r->win(), 25 + 2 + 8);
    EXPECT_EQ(r->addRound(), 2);
    EXPECT_EQ(r->winExpanding(), 8);
    EXPECT_EQ(r->combExpanding(), 4);
    // The model's own win is the amount sent for the game, 15, and is not recomputed from the 35
    // of the combinations.
    EXPECT_EQ(m->win(), 15);
}

TEST_F(ServerTurns, ResultThatDoesNotFitTheWindowIsRefused)
{
    result(m, 0, window("1:4,2:5,3:6"));
    auto shown = m->result();
    ASSERT_TRUE(shown);
    // A spin start moves the shown result to `resultPrev` and leaves no current one. That earlier
    // window is what a refused result falls back on.
    m->eventSend(BVES::eSpinStart, slotBox<std::string>("bet"));
    EXPECT_FALSE(m->result());
    EXPECT_EQ(m->resultPrev(), shown);
    // In turn: a cell past 15, a cell below 1, a symbol that is no number and a negative cell. The
    // valid "1:4" beside a bad cell does not save the message, nor does its win of 50.
    for (auto cells : {"1:4,16:5", "1:4,0:3", "1:x", "1:4,-3:2"}) {
        rec->heard.clear();
        result(m, 50, window(cells) + "<rounds><round><combinations><c id=\"1\" win=\"50\"/></combinations></round></rounds>");
        auto r = m->result();
        ASSERT_TRUE(r) << cells;
        // The reels rest on what they showed, with no win.
        EXPECT_EQ(r->reel(1), shown->reel(1)) << cells;
        EXPECT_EQ(r->combinationCount(), 0) << cells;
        EXPECT_EQ(r->win(), 0) << cells;
        // A refused window still announces its spin result exactly once.
        EXPECT_EQ(rec->count(BVES::eSpinResult), 1) << cells;
    }
}

TEST_F(ServerTurns, Match3StepsBoostersAndTallSymbols)
{
    // Combinations 2 and 3 pay nothing themselves and are tied to the two bonus entries through
    // `combinations`; combination 4 pays and names booster 3.
    auto text = machineText("<g id=\"1\" positions=\"1,2,3,4,5,6,7,8,9,10\"/>",
                            "<c id=\"1\" price=\"1\"/><c id=\"2\" price=\"2\"/><c id=\"3\" price=\"5\"/>",
                            "<k id=\"2\" pay=\"0:0\" symbols=\"3:3\" positions=\"1\"/>"
                            "<k id=\"3\" pay=\"0:0\" symbols=\"3:4\" positions=\"1\"/>"
                            "<k id=\"4\" pay=\"5:0\" symbols=\"5:3\" positions=\"1\" booster=\"3\"/>",
                            "<g id=\"19\" info=\"7,7,4,10\" combinations=\"2\"/><g id=\"19\" info=\"8,8,4,15\" combinations=\"3\"/>");
    m->clear(); // one machine listens at a time
    auto t = fromText(text);
    const std::string combos = "<rounds><round><combinations><c id=\"2\" position=\"1\" cells=\"6,7,8\"/>"
                               "<c id=\"3\" position=\"1\" cells=\"6,7,8,9\"/><c id=\"4\" position=\"1\" win=\"5\"/>"
                               "</combinations></round></rounds>";
    struct Case {
        int coin;
        int boosterEvents;
    };
    for (auto k : {Case{1, 0}, Case{2, 0}, Case{3, 1}}) {
        // The coin has to be chosen before the result is sent, because the booster is settled and
        // announced while the result is being read.
        t->coinCurrentSet(k.coin);
        rec->heard.clear();
        result(t, 5, window("") + combos);
        auto r = t->result();
        ASSERT_TRUE(r);
        EXPECT_TRUE(r->isBonusMatch3());
        // The last numbers of both bonus entries add up, 10 + 15 = 25, while `bonusParam` below
        // describes a single entry, the one with 15.
        EXPECT_EQ(r->steps(), 25);
        ASSERT_TRUE(r->bonusParam());
        EXPECT_EQ(r->bonusParam()->steps(), 15);
        // Line win first, then the two bonus combinations.
        EXPECT_EQ(r->combination(0)->id, 4);
        EXPECT_EQ(rec->count("/event/match3/booster/add"), k.boosterEvents) << k.coin;
        // With coins 1 and 2 the same combination keeps booster id 0, although the machine names
        // booster 3 for it.
        EXPECT_EQ(r->combination(0)->boosterId, k.boosterEvents ? 3 : 0);
        if (k.boosterEvents) {
            for (const auto& h : rec->heard)
                if (h.name == "/event/match3/booster/add") {
                    // The payload is a bare pointer to the result's own combination, so it is
                    // compared by address.
                    EXPECT_EQ(slotUnbox<BVMSlotSpinResultComb*>(h.data, nullptr), r->combination(0));
                }
        }
    }
    t->clear();
    m->onCreate(); // the shipped machine listens again
    // Rows 7,7,7 on reel 2 anchor a triple at cell 12; rows 4,4,6 on reel 1 a double at cell 11.
    result(m, 0, window("12:7,7:7,2:7,11:4,6:4,1:6"));
    auto r = m->result();
    EXPECT_EQ(r->m_posTriple, (std::vector<int32_t>{12}));
    EXPECT_EQ(r->m_posDouble, (std::vector<int32_t>{11}));
    EXPECT_TRUE(r->isPosTriple(12));
    EXPECT_FALSE(r->isDouble() && r->isPosDouble(12));
    // A win on a full column of two cells anchors its first cell.
    result(m, 0, window("1:4,6:5,11:6,2:4,7:5,12:6") +
                     "<rounds><round><combinations><c id=\"1\" position=\"1\" cells=\"11,6\"/>"
                     "</combinations></round></rounds>");
    EXPECT_EQ(m->result()->m_posDouble, (std::vector<int32_t>{13})) << "line 1 is no column: the reel rule only";
}

TEST_F(ServerTurns, BigWinAndBotMode)
{
    m->clear();
    // With one coin of price 1 the bet equals the number of lines, so changing the group changes
    // the bet as well.
    auto t = fromText(machineText("<g id=\"1\" positions=\"1,2,3,4\"/><g id=\"2\" positions=\"1,2,3,4,5,6,7,8,9,10\"/>",
                                  "<c id=\"1\" price=\"1\"/>",
                                  "<k id=\"2\" pay=\"0:0\" symbols=\"5:3\" positions=\"1\"/>"));
    const std::string win100 = window("1:4") + "<rounds><round><combinations><c id=\"2\" win=\"100\"/></combinations></round></rounds>";
    t->groupCurrentSet(2); // 10 lines, bet 10
    result(t, 100, win100);
    // 100 is 10 x the bet here, and that is enough at 10 lines. The multiple needed depends on the
    // line count.
    EXPECT_TRUE(t->isBigwin());
    t->groupCurrentSet(1); // 4 lines, bet 4: 100 is 25 x bet, short of 50 x
    // No new result was sent in between: the answer is worked out on each call from the current
    // group, not stored with the result.
    EXPECT_FALSE(t->isBigwin());

    bool bot = true;
    // The callback holds `bot` by reference, so flipping the variable later switches the mode
    // without setting the callback again.
    t->m_isBotSpin = [&] { return bot; };
    rec->heard.clear();
    // A copy taken before the result, to show that a bot spin leaves the loss history as it was.
    auto before = t->m_isLossList;
    result(t, 0, window("1:5") + "<bonus step=\"1\"/>");
    // The bot's result is still stored; only the announcements and the history are left out.
    EXPECT_EQ(t->result()->reel(1), (std::vector<int32_t>{0, 0, 5}));
    EXPECT_TRUE(rec->heard.empty());
    EXPECT_EQ(t->m_isLossList, before);
    bot = false;
    result(t, 0, window("1:5") + "<bonus step=\"1\"/>");
    // The same message from a player's spin announces the result first and the bonus turn after
    // it.
    EXPECT_EQ(rec->names(), (std::vector<std::string>{BVES::eSpinResult, BVES::eBonusTurnMake}));
}

TEST_F(ServerTurns, ContextRestoresTheLastWindowSilently)
{
    auto ctx = BVData::bvDataFromString(
        "<table><data><game><slot action=\"bet\"><window cells=\"1:4,11:9\" symbol_expanding=\"5\"/></slot></game></data></table>");
    // A resumed window becomes the current result and brings its expanding symbol, yet none of the
    // listened events is sent, the spin result included.
    m->eventSend(BVGameCentralizedSlot::eventContext, ctx);
    ASSERT_TRUE(m->result());
    EXPECT_EQ(m->result()->reel(1), (std::vector<int32_t>{9, 0, 4}));
    EXPECT_EQ(m->symbolExpanding(), 5);
    EXPECT_TRUE(rec->heard.empty());
    // No window: nothing changes.
    auto kept = m->result();
    m->eventSend(BVGameCentralizedSlot::eventContext, BVData::bvDataFromString("<table><data><game><slot action=\"19\"/></game></data></table>"));
    EXPECT_EQ(m->result(), kept);
}

TEST_F(ServerTurns, Match3EndsAndStopCounts)
{
    // The amount is above the 32-bit limit of 2147483647, so it must be boxed as `int64_t` and
    // stay 64 bits wide up to `win()`.
    m->eventSend(BVES::eMatch3BonusResult, slotBox<int64_t>(int64_t{5000000000}));
    m->eventSend(BVES::eMatch3GambleResult, slotBox<int64_t>(int64_t{40}));
    ASSERT_EQ(rec->count(BVES::eBonusEnd), 1);
    ASSERT_EQ(rec->count(BVES::eGambleEnd), 1);
    for (const auto& h : rec->heard) {
        auto res = std::dynamic_pointer_cast<BVMSlotBonusOrGambleResult>(h.data);
        if (h.name == BVES::eBonusEnd) {
            // The match-3 messages carry only an amount; the model adds the id itself, 19 for the
            // bonus and 20 for the gamble.
            EXPECT_EQ(res->id(), 19);
            EXPECT_EQ(res->win(), 5000000000);
        } else if (h.name == BVES::eGambleEnd) {
            EXPECT_EQ(res->id(), 20);
            EXPECT_EQ(res->win(), 40);
        }
    }
    // Bonus symbol 3 on reels 1 and 2: counted while every reel so far shows one.
    result(m, 0, window("11:3,7:3,13:2,14:2"));
    auto r = m->result();
    EXPECT_EQ(r->stopSoundBonus(1, 0), 1);
    EXPECT_EQ(r->stopSoundBonus(2, 0), 2);
    // Reel 3 has no symbol 3, which breaks the chain: the answer is 0, not the 2 reached so far.
    EXPECT_EQ(r->stopSoundBonus(3, 0), 0);
    EXPECT_EQ(r->stopSoundBonus(2, 5), 0);
    // Scatters on reels 3 and 4 of five: three can still be reached.
    EXPECT_EQ(r->stopSoundScatter(2), 0);
    // Unlike the bonus chain, scatters need not begin on reel 1: reel 3 counts the first, reel 4
    // the second, and reel 5 could bring the third.
    EXPECT_EQ(r->stopSoundScatter(3), 1);
    EXPECT_EQ(r->stopSoundScatter(4), 2);
}

TEST_F(ServerTurns, MoneyStaysInWholeUnits)
{
    // Wins and bets of a result are whole units as sent; big values clamp instead of wrapping.
    result(m, 2000000000, window("") + "<rounds><round><combinations><c id=\"1\" win=\"2000000000\"/>"
                                      "<c id=\"4\" win=\"2000000000\"/></combinations></round></rounds>");
    // One amount of 2000000000 still fits in 32 bits and is kept as sent. The two combinations add
    // up to 4000000000, which does not fit, so the result's sum stops at `INT32_MAX`.
    EXPECT_EQ(m->win(), 2000000000);
    EXPECT_EQ(m->result()->win(), INT32_MAX);
}

} // namespace
} // namespace BV::Test::SlotServer
