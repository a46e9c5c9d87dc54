// The wheel bonus over the local service on loopback: the script machine opened by its table,
// a spin dealt with three wilds on the middle line grants the wheel; the win presentation hands
// over, the wheel asks the script to start and to spin, rests on the script's sector, confirms
// the game to the table, and the table settles the bonus's win on the balance.
#include "tests/game/slots/bonus/BVSlotRoadFixture.h"

#include "game/framework/BVGameCentralizedSlot.h"
#include "game/slots/kit/BVES.h"
#include "game/slots/script/BVMSlotModel.h"
#include "game/slots/kit/BVMSlotUtil.h"
#include "game/slots/kit/BVMSlotTemplate.h"
#include "game/slots/kit/BVSlotWidgets.h"
#include "game/slots/script/BVWSlot.h"
#include "game/slots/bonus/BVVSlotBonusBlackjack.h"
#include "game/slots/bonus/BVVSlotBonusBoxes.h"
#include "game/slots/bonus/BVVSlotBonusWheel.h"
#include "game/slots/bonus/BVVSlotGambleDice.h"
#include "game/slots/bonus/triplets/BVWTriplets.h"

#include <sstream>

namespace BV::Test::SlotBonus {
namespace {

using Game::Slots::BVES;
using Game::Slots::BVVSlotBonusBoxes;
using Game::Slots::BVVSlotBonusWheel;
using Game::Slots::BVVSlotGambleDice;
using Game::Slots::BVWSlot;

// Common ground for the road tests that follow: the derived fixtures change just the constructor
// arguments, that is the machine, its windows and which bonus a paid spin brings, and the service
// is set up the same way for each.
struct SlotBonusRoad : SlotRoadFixture {
    explicit SlotBonusRoad(std::string machine = "slots_paradise", std::vector<std::string> windows = {},
                           int32_t bonusEvery = 1, int32_t bonusId = 0)
        : SlotRoadFixture(std::move(machine), "ScriptWindow")
    {
        // The service is configured here but started by serve() below, so a derived fixture has to
        // pass its choices up as constructor arguments; setting them in its own body would come
        // too late.
        BVServiceSlots::Config config;
        config.bonusEvery = bonusEvery;
        config.bonusId = bonusId;
        config.windows = std::move(windows);
        // The test is on the base's handle because the machine parameter was moved from in the
        // initialiser list. A losing window stands in when slots_paradise came without windows, so
        // the spin's own win does not mix with the bonus; another machine keeps its empty list.
        if (config.windows.empty() && handle == "slots_paradise")
            config.windows = {kLoss};
        // These events are the ones the tests can count in heard from the start. An event outside
        // this list has to be added with hear() before the action that raises it, as the dice test
        // does for eGambleEnd.
        serve(std::move(config), {BVES::eBonusOrGambleInit, BVES::eBonusEnd, BVES::eScriptInitEnd});
    }
    // Signed in at the table with the machine's script started: the machine in `m` and its game
    // `G`; none, with the failure reported, when any of it did not come.
    template <class G>
    std::shared_ptr<G> seated(std::shared_ptr<BVWSlot>& m)
    {
        // The machine is looked up only after seat() succeeded. When it did not, m is null and so
        // is the result, which is why each test asserts the result before it touches m.
        m = seat() ? machine() : nullptr;
        return m ? m->node()->componentInChildren<G>(true) : nullptr;
    }
};

// A settlement as the table writes it: "LOG BET WIN WHAT".
struct Settled {
    // Amounts stay text, so a line can be compared field by field; the tests convert them with
    // std::stoll, which throws on an empty field and so fails the test when a line came short.
    std::string log, bet, win, what;
};
Settled settledOf(const std::string& line)
{
    Settled s;
    // Extraction splits on whitespace: "7 2500 300000 bonus23" gives log 7, bet 2500, win 300000
    // and what bonus23. Fields absent from a short line stay empty.
    std::stringstream in(line);
    in >> s.log >> s.bet >> s.win >> s.what;
    return s;
}

TEST_F(SlotBonusRoad, TheWheelWonBySpinIsPlayedWithTheScriptAndSettledByTheTable)
{
    // seated() fills m as its side effect, so m has to be declared first and holds the machine
    // once the wheel is found.
    std::shared_ptr<BVWSlot> m;
    auto wheel = seated<BVVSlotBonusWheel>(m);
    ASSERT_TRUE(wheel);
    ASSERT_TRUE(m->m_modelSlot->isInit());
    // Taken before the spin, since the service's opening balance is not fixed here and the final
    // sum is checked relative to it.
    const int64_t before = service->balance();

    m->spin();
    // The second argument of pump() is a limit in frames. A hundred frames are two seconds, so
    // 6000 allow two minutes of the machine's time, and the wait ends as soon as the condition
    // holds.
    ASSERT_TRUE(pump([&] { return heard->count(BVES::eBonusOrGambleInit) == 1; }, 6000))
        << "the presentation hands over to the bonus";
    EXPECT_EQ(m->m_modelSlot->bonusId(), 23);
    ASSERT_TRUE(pump([&] { return wheel->m_btnSpin->interactable(); })) << "the start answered";
    EXPECT_TRUE(wheel->isShow());
    const auto starts = service->script()->requests("bonus");
    // Asserted rather than expected, because the next lines index the first request. A second
    // start sent while waiting would fail here too.
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].names(), "user_id,act,bonus_id,step,key,handle,log_id");
    EXPECT_EQ(starts[0].attr("step"), "start");
    EXPECT_EQ(starts[0].attr("log_id"), m->m_modelSlot->logId()) << "the bonus runs on the next open turn";

    wheel->m_btnSpin->press();
    // Both conditions must hold at the same check: the second request alone would not show that
    // the wheel is turning, and the turning alone would not show that the script was asked.
    ASSERT_TRUE(pump([&] { return service->script()->requests("bonus").size() == 2 && wheel->m_stateWheel ==
                                      BVVSlotBonusWheel::StateWheel::Spin; }));
    ASSERT_TRUE(pump([&] { return heard->count(BVES::eBonusEnd) == 1; }, 8000)) << "rested and 4 s later ended";
    const int32_t index = wheel->m_reelIndex;
    // Six sectors share the circle, 60 degrees each: index 2 rests at 120 degrees, index 5 at 300.
    EXPECT_FLOAT_EQ(wheel->m_weel->transform().rotation(), 60.0f * index);
    auto settled = service->settlements();
    ASSERT_EQ(settled.size(), 2u) << "the spin and the bonus";
    const auto bonus = settledOf(settled[1]);
    EXPECT_EQ(bonus.what, "bonus23");
    const int64_t bonusWin = std::stoll(bonus.win);
    // Multipliers of the bet by sector index. With a current bet of 250, sector 3 pays 12 * 250 *
    // 100 = 300000 in the settlement, which counts in hundredths of the unit the client's model
    // uses.
    const double prizes[] = {1, 5, 8, 12, 15, 20};
    EXPECT_EQ(bonusWin, static_cast<int64_t>(prizes[index] * m->m_modelSlot->betCurrent() * 100));
    // The last payload heard belongs to eBonusEnd, as the wait above has just seen that event. The
    // cast yields null if the payload is of another type, hence the assertion before win() is
    // read.
    auto end = std::dynamic_pointer_cast<Game::Slots::BVMSlotBonusOrGambleResult>(heard->data.back());
    ASSERT_TRUE(end);
    EXPECT_EQ(end->win(), bonusWin / 100);
    const auto spin = settledOf(settled[0]);
    // Bet, spin win and bonus win are all in the service's hundredths, so they add up without
    // conversion. The bonus adds its win but takes no bet of its own.
    EXPECT_EQ(service->balance(), before - std::stoll(spin.bet) + std::stoll(spin.win) + bonusWin);
    // The client learns its balance by message, after the service has already booked it, so
    // equality is waited for instead of checked at once.
    ASSERT_TRUE(pump([&] { return client.m_session->balance() == service->balance(); }));
    EXPECT_TRUE(pump([&] { return m->m_modelSlot->isStateScriptSpin(); })) << "spinning again";
    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(service->violations().empty()) << service->violations().front();
    EXPECT_TRUE(service->script()->violations().empty());
}

// Three bells on the top line: a plain win to gamble.
struct SlotDiceRoad : SlotBonusRoad {
    // The window lists its symbols row by row, five to a row, so 3,3,3,4,5 is the top line.
    // bonusEvery is 0 here, and the test counts on just two settlements, the spin's and the
    // gamble's.
    SlotDiceRoad() : SlotBonusRoad("slots_paradise", {"3,3,3,4,5,4,5,6,7,8,5,6,7,8,4"}, 0) {}
};

TEST_F(SlotDiceRoad, AWinIsGambledWithTheScriptAndTheTableSettlesTheStake)
{
    std::shared_ptr<BVWSlot> m;
    auto dice = seated<BVVSlotGambleDice>(m);
    ASSERT_TRUE(dice);
    // The fixture does not listen for the gamble's end, so it is added before the spin; registered
    // later, an end could pass uncounted and the waits below would run out.
    heard->hear(BVES::eGambleEnd);
    const int64_t before = service->balance();
    m->spin();
    // The button is checked for null before use, since the machine may have none; in that case the
    // wait runs out and the assertion fails instead of crashing.
    ASSERT_TRUE(pump([&] { return m->m_btnGamble && m->m_btnGamble->interactable(); }, 6000)) << "a win to gamble";
    m->m_btnGamble->press();
    ASSERT_TRUE(pump([&] { return dice->isShow(); })) << "the gamble opened";
    // at(0) throws when no gamble request was sent, which ends the test with an error instead of
    // reading past the list.
    const auto start = service->script()->requests("gamble").at(0);
    EXPECT_EQ(start.names(), "user_id,act,gamble_id,variant,key,handle,log_id");
    // Back the left hero until the gamble is lost or doubled, then take.
    for (int throws = 0; throws < 20 && heard->count(BVES::eGambleEnd) == 0; ++throws) {
        // A throw can leave the gamble ended, a hero open for another throw, the take open after a
        // win, or the window closed. The wait stops at whichever comes first, because the script's
        // dice decide it.
        ASSERT_TRUE(pump([&] {
            return heard->count(BVES::eGambleEnd) == 1 || dice->m_btnHero1->interactable() ||
                   dice->m_btnTake->interactable() || (!dice->isOpen() && !dice->isShow());
        }, 4000));
        if (heard->count(BVES::eGambleEnd) == 1)
            break;
        // Take is looked at before the hero because after a won throw both can be open. So the
        // first win is taken at once, and another throw is made only when there is nothing to
        // take.
        if (dice->m_btnTake->interactable())
            dice->m_btnTake->press();
        else if (dice->m_btnHero1->interactable())
            dice->m_btnHero1->press();
        // Waits for the press to darken the buttons, so that the next pass does not press the same
        // one again before the reply. The result is ignored: after 200 frames the loop goes on and
        // judges by the buttons.
        pump([&] { return !dice->m_btnHero1->interactable() && !dice->m_btnTake->interactable(); }, 200);
        // Dark buttons alone could also mean a reply still on its way. Together with no last win
        // and no variants left they mean the stake is gone.
        if (!dice->m_btnHero1->interactable() && !dice->m_btnTake->interactable() && dice->m_lastWin == 0 &&
            dice->m_variants.empty())
            break; // lost: the end follows
    }
    ASSERT_TRUE(pump([&] { return heard->count(BVES::eGambleEnd) == 1; }, 6000)) << "the gamble ended";
    auto settled = service->settlements();
    ASSERT_EQ(settled.size(), 2u);
    const auto spin = settledOf(settled[0]), gamble = settledOf(settled[1]);
    EXPECT_EQ(gamble.what, "gamble22");
    // The whole win of the spin is the stake, so the gamble's bet column has to repeat the spin's
    // win to the last hundredth.
    EXPECT_EQ(gamble.bet, spin.win) << "the spin's win was gambled";
    auto end = std::dynamic_pointer_cast<Game::Slots::BVMSlotBonusOrGambleResult>(heard->data.back());
    ASSERT_TRUE(end);
    EXPECT_EQ(end->id(), 22);
    EXPECT_EQ(end->win(), std::stoll(gamble.win) / 100);
    // The stake leaves the balance and the gamble's win comes back. From 100000 with bet 2500,
    // spin win 5000 and a doubled gamble: 100000 - 2500 + 5000 - 5000 + 10000 = 107500; a lost
    // gamble ends at 97500.
    EXPECT_EQ(service->balance(), before - std::stoll(spin.bet) + std::stoll(spin.win) - std::stoll(gamble.bet) + std::stoll(gamble.win));
    ASSERT_TRUE(pump([&] { return client.m_session->balance() == service->balance(); }));
    EXPECT_TRUE(service->violations().empty()) << service->violations().front();
}

struct SlotBoxesRoad : SlotBonusRoad {
    // The default losing window is tied to slots_paradise, so this machine's list of windows stays
    // empty and the spin's own win is whatever the service deals; the sums below therefore read it
    // from the settlement.
    SlotBoxesRoad() : SlotBonusRoad("slots_m3xmas") {}
};

TEST_F(SlotBoxesRoad, TheBoxesWonBySpinAreOpenedWithTheScriptAndSettledByTheTable)
{
    std::shared_ptr<BVWSlot> m;
    auto boxes = seated<BVVSlotBonusBoxes>(m);
    ASSERT_TRUE(boxes);
    const int64_t before = service->balance();

    m->spin();
    // Being shown is not enough: the first box must also be closed, which means the board is ready
    // to be pressed.
    ASSERT_TRUE(pump([&] { return boxes->isShow() && boxes->isClosed(1); }, 6000)) << "the boxes opened";
    EXPECT_EQ(m->m_modelSlot->bonusId(), 25);
    for (int32_t cell : {2, 5, 9}) {
        // Counted before the press. The start request makes it 1, so the first box has to bring
        // m_step to 1, the second to 2 and the third to 3, one step for each answered box.
        const size_t asked = service->script()->requests("bonus").size();
        // Cells are numbered from 1 towards the script and from 0 in m_boxes, so cell 5 is
        // m_boxes[4].
        boxes->m_boxes[static_cast<size_t>(cell - 1)]->press();
        ASSERT_TRUE(pump([&] { return boxes->m_step == static_cast<int32_t>(asked); })) << cell;
        EXPECT_EQ(service->script()->requests("bonus").back().attr("cell"), std::to_string(cell));
    }
    ASSERT_TRUE(pump([&] { return heard->count(BVES::eBonusEnd) == 1; }, 8000)) << "5 s after the last box";
    auto settled = service->settlements();
    ASSERT_EQ(settled.size(), 2u);
    const auto bonus = settledOf(settled[1]);
    EXPECT_EQ(bonus.what, "bonus25");
    auto end = std::dynamic_pointer_cast<Game::Slots::BVMSlotBonusOrGambleResult>(heard->data.back());
    ASSERT_TRUE(end);
    EXPECT_EQ(end->win(), std::stoll(bonus.win) / 100);
    EXPECT_GT(end->win(), 0);
    // m_winSteps sums the single boxes in hundredths, so it is compared with the settlement
    // directly, while the end event above carries the amount divided by 100.
    EXPECT_EQ(boxes->m_winSteps, std::stoll(bonus.win)) << "every box's win arrived";
    const auto spin = settledOf(settled[0]);
    EXPECT_EQ(service->balance(), before - std::stoll(spin.bet) + std::stoll(spin.win) + std::stoll(bonus.win));
    EXPECT_TRUE(service->violations().empty()) << service->violations().front();
}

// The machine's first paid spin wins the Triplets.
struct SlotTripletsRoad : SlotBonusRoad {
    // No windows are given, so the constructor puts in the losing one; the bonus comes with the
    // first spin and is number 21.
    SlotTripletsRoad() : SlotBonusRoad("slots_paradise", {}, 1, 21) {}
};

TEST_F(SlotTripletsRoad, TheBoardComesScrambledTheTripletsGoOutAndTheTableSettlesTheirScore)
{
    using Game::Slots::Triplets::BVWTriplets;
    std::shared_ptr<BVWSlot> m;
    auto t = seated<BVWTriplets>(m);
    ASSERT_TRUE(t);
    const int64_t before = service->balance();

    m->spin();
    ASSERT_TRUE(pump([&] { return t->isShow() && t->m_btnStart->isInteractable(); }, 6000)) << "the machine hands over";
    EXPECT_EQ(m->m_modelSlot->bonusId(), 21);
    t->m_btnStart->press();
    // The cells are read and pressed only after the field reports a running game, since before
    // that the script's board has not reached the client.
    ASSERT_TRUE(pump([&] { return t->m_field->m_isGame; })) << "the board arrived";
    const auto start = service->script()->requests("bonus").at(0);
    EXPECT_EQ(start.names(), "user_id,act,bonus_id,step,key,handle,log_id");
    EXPECT_EQ(start.attr("step"), "start");

    // Two triplets of the board as the client read it: the table accepts them only when they are
    // triplets of the board it sent.
    std::string moves;
    int32_t made = 0;
    for (int32_t colour = 1; colour <= 10 && made < 2; ++colour) {
        // Collects the first three cells of one colour, row by row over 18 rows of 8. All three
        // are gathered before the first press, so the search is not disturbed by what pressing
        // does to the field.
        std::vector<std::shared_ptr<Game::Slots::Triplets::BVVTripletsCell>> cells;
        for (int32_t y = 0; y < 18 && cells.size() < 3; ++y)
            for (int32_t x = 0; x < 8 && cells.size() < 3; ++x)
                if (auto c = t->m_field->cellAt(x, y); c && c->color() == colour)
                    cells.push_back(c);
        // A colour with fewer than three cells is passed over before anything is pressed, so no
        // half-chosen triplet is left to mix with the next colour.
        if (cells.size() < 3)
            continue;
        for (const auto& c : cells) {
            // Builds the text the client is expected to send: commas inside a triplet, semicolons
            // between them, as in "1:0,4:0,2:1;3:0,5:2,0:3". No comma goes before the first cell
            // or after a semicolon. The position is read before the press.
            moves += std::string(moves.empty() || moves.back() == ';' ? "" : ",") + std::to_string(c->posX()) + ":" +
                     std::to_string(c->posY());
            c->m_button->press();
        }
        moves += ';';
        ++made;
    }
    ASSERT_EQ(made, 2);
    // Drops the semicolon after the last triplet. The assertion above guarantees two triplets, so
    // the text is not empty here.
    moves.pop_back();
    const double score = t->m_game->score();
    EXPECT_GT(score, 0.0);
    // Nothing is pressed from here on: the game runs out by itself and sends its moves. The limit
    // of 3000 frames is a minute, three times what the round takes.
    ASSERT_TRUE(pump([&] { return service->script()->requests("bonus").size() == 2; }, 3000)) << "20 s later";
    const auto end = service->script()->requests("bonus").at(1);
    EXPECT_EQ(end.attr("step"), "end");
    EXPECT_EQ(end.attr("moves"), moves);
    ASSERT_TRUE(pump([&] { return heard->count(BVES::eBonusEnd) == 1; }, 3000)) << "3 s of result";
    auto settled = service->settlements();
    ASSERT_EQ(settled.size(), 2u) << "the spin and the bonus";
    const auto bonus = settledOf(settled[1]);
    EXPECT_EQ(bonus.what, "bonus21");
    // The score's fraction is cut before the scaling: 12.7 settles as 1200, not 1270. The end
    // event below carries the same 12.
    EXPECT_EQ(std::stoll(bonus.win), static_cast<int64_t>(score) * 100);
    auto result = std::dynamic_pointer_cast<Game::Slots::BVMSlotBonusOrGambleResult>(heard->data.back());
    ASSERT_TRUE(result);
    EXPECT_EQ(result->id(), 21);
    EXPECT_EQ(result->win(), static_cast<int64_t>(score));
    const auto spin = settledOf(settled[0]);
    EXPECT_EQ(service->balance(), before - std::stoll(spin.bet) + std::stoll(spin.win) + std::stoll(bonus.win));
    EXPECT_TRUE(pump([&] { return m->m_modelSlot->isStateScriptSpin(); })) << "spinning again";
    EXPECT_TRUE(service->violations().empty()) << service->violations().front();
    EXPECT_TRUE(service->script()->violations().empty());
}

// The machine's first paid spin wins the blackjack.
struct SlotBlackjackRoad : SlotBonusRoad {
    // Same set-up as the Triplets, with bonus number 30.
    SlotBlackjackRoad() : SlotBonusRoad("slots_paradise", {}, 1, 30) {}
};

TEST_F(SlotBlackjackRoad, AHandIsDealtPlayedToStandAndSettledByTheTable)
{
    using Game::Slots::BVVSlotBonusBlackjack;
    std::shared_ptr<BVWSlot> m;
    auto b = seated<BVVSlotBonusBlackjack>(m);
    ASSERT_TRUE(b);
    const int64_t before = service->balance();

    m->spin();
    ASSERT_TRUE(pump([&] { return b->isShow() && b->isButtonOn(b->m_btnGame); }, 6000)) << "the hand is dealt";
    EXPECT_EQ(m->m_modelSlot->bonusId(), 30);
    // The cards arrive after the window is up, so their number is waited for. The dealer shows a
    // single card until the player begins.
    ASSERT_TRUE(pump([&] { return b->m_handPlayer.size() == 2; }));
    EXPECT_EQ(b->m_handDealer.size(), 1u);
    const auto start = service->script()->requests("bonus").at(0);
    EXPECT_EQ(start.names(), "user_id,act,bonus_id,bonus_act,key,handle,log_id");
    EXPECT_EQ(start.attr("bonus_act"), "start");
    // Without a stake of its own, the hand shows the spin's current bet as its bank, formatted by
    // the same helper the client uses.
    EXPECT_EQ(b->m_textBank->text(), Game::Slots::BVMSlotUtil::points(m->m_modelSlot->betCurrent(), false));

    b->m_btnGame->press();
    ASSERT_TRUE(pump([&] { return b->isButtonOn(b->m_btnStop); })) << "the player's turn";
    EXPECT_EQ(b->m_handDealer.size(), 2u) << "the dealer's second card shown";
    // Standing at once keeps the test independent of the cards: no further card can end the hand
    // early, and won, lost or drawn it has to settle.
    b->m_btnStop->press();
    ASSERT_TRUE(pump([&] { return heard->count(BVES::eBonusEnd) == 1; }, 3000)) << "the hand settled";
    auto settled = service->settlements();
    ASSERT_EQ(settled.size(), 2u) << "the spin and the bonus";
    const auto bonus = settledOf(settled[1]);
    EXPECT_EQ(bonus.what, "bonus30");
    auto result = std::dynamic_pointer_cast<Game::Slots::BVMSlotBonusOrGambleResult>(heard->data.back());
    ASSERT_TRUE(result);
    EXPECT_EQ(result->id(), 30);
    // Multiplied up instead of divided down, so a settlement with odd hundredths would fail here,
    // where a division would hide the remainder.
    EXPECT_EQ(result->win() * 100, std::stoll(bonus.win));
    const auto spin = settledOf(settled[0]);
    EXPECT_EQ(service->balance(), before - std::stoll(spin.bet) + std::stoll(spin.win) + std::stoll(bonus.win));
    EXPECT_TRUE(pump([&] { return m->m_modelSlot->isStateScriptSpin(); })) << "spinning again";
    EXPECT_TRUE(service->violations().empty()) << service->violations().front();
    EXPECT_TRUE(service->script()->violations().empty());
}

// A press Spin took before the hand came over it (its release lost under the bonus) starts no
// spin, neither under the bonus nor when it ends: the machine's controls stay locked while the
// hand is open, and the next spin waits for a press.
TEST_F(SlotBlackjackRoad, APressHeldOnSpinStartsNoSpinUnderTheHandNorAfterIt)
{
    using Game::Slots::BVVSlotBonusBlackjack;
    std::shared_ptr<BVWSlot> m;
    auto b = seated<BVVSlotBonusBlackjack>(m);
    ASSERT_TRUE(b);
    m->spin();
    ASSERT_TRUE(pump([&] { return b->isShow() && b->isButtonOn(b->m_btnGame) && b->m_handPlayer.size() == 2; }, 6000))
        << "the hand is dealt";
    // The press goes down and is not released, which leaves the hold pending for the rest of the
    // test.
    m->m_spinPress->onDown();
    // Not every machine has each of these controls, so an absent one is skipped and the present
    // ones have to be locked.
    for (const auto& c : {m->m_btnSpin, m->m_btnBetPlus, m->m_btnBetMinus, m->m_btnGamble})
        if (c) {
            EXPECT_FALSE(c->interactable()) << c->node()->name() << " under the hand";
        }
    b->m_btnGame->press();
    ASSERT_TRUE(pump([&] { return b->isButtonOn(b->m_btnStop); })) << "the player's turn";
    EXPECT_FALSE(m->m_btnSpin->interactable()) << "Spin under the hand";
    b->m_btnStop->press();
    ASSERT_TRUE(pump([&] { return heard->count(BVES::eBonusEnd) == 1; }, 3000)) << "the hand settled";
    ASSERT_TRUE(pump([&] { return m->m_btnSpin->interactable(); })) << "Spin back after the hand";
    // The condition is never true, so all the frames run and the result is left unused. A spin
    // started by the held press would have time to send its request.
    pump([] { return false; }, 100); // two seconds of frames after the end
    // The one request is the spin that won the hand; a second would be the held press taking
    // effect.
    EXPECT_EQ(service->script()->requests("spin").size(), 1u) << "no spin of its own";
    EXPECT_TRUE(m->m_btnSpin->interactable());
    EXPECT_TRUE(service->violations().empty()) << service->violations().front();
    EXPECT_TRUE(service->script()->violations().empty()) << service->script()->violations().front();
}

} // namespace
} // namespace BV::Test::SlotBonus
