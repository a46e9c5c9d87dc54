// The server-family machine controller on the kit scene and the manual clock: the spin cycle,
// autoplay and free spins, the bet and line controls with the balance, the hand-over to bonus,
// gamble and match-3 games, the context resume and the enlargement rule.
#include "tests/game/slots/server/BVSlotMachineFixture.h"

#include "game/slots/bonus/BVSlotGameMarkers.h"

namespace BV::Test::SlotServer {
namespace {

using Game::Slots::BVMSlotBonusOrGambleResult;
using Game::Slots::slotBox;
using Game::Slots::slotUnbox;
using State = Game::Slots::BVVSlotState::State;

// Adds nothing to the base fixture and just gives the suite its name. Tests that walk through
// several cases build a SlotMachineClient for each case and leave the fixture's own slot alone, so
// the turns and heard events of one case cannot leak into the next.
struct ServerMachine : SlotMachineFixture {};

// Filters names down to those in keep, in the order of names and with repeats left in: {a, x, b,
// a} against {b, a} gives {a, b, a}. Comparing the result checks order and count while unrelated
// events pass unnoticed. To show that an event was not sent, list it in keep and leave it out of
// the expected list.
std::vector<std::string> only(const std::vector<std::string>& names, const std::vector<std::string>& keep)
{
    std::vector<std::string> out;
    for (const auto& n : names)
        if (std::find(keep.begin(), keep.end(), n) != keep.end())
            out.push_back(n);
    return out;
}

TEST_F(ServerMachine, PaidSpinRunsInOrder)
{
    open();
    offer("bet");
    EXPECT_TRUE(enabled(slot->m_btnSpin));
    // 3 is the coin's number in the machine's row, not its price, and it comes back as the 3 in
    // the turn's coins attribute.
    slot->m_modelSlot->coinCurrentSet(3);
    slot->spin();
    ASSERT_EQ(turns.size(), 1u);
    EXPECT_EQ(turns[0]->toString(), "<turn place=\"1\" action=\"bet\" coins=\"3,1:10\"/>");
    EXPECT_EQ(state->m_state, State::Spin);
    EXPECT_FALSE(enabled(slot->m_btnBetPlus));
    // A second press while spinning does nothing.
    slot->spin();
    EXPECT_EQ(turns.size(), 1u);
    // The result is in before any time passes, so from here the minimum spin time alone holds the
    // reels. It lies between 1.0 s and 2.1 s, which is why other tests run 2.1 s before they stop
    // the reels.
    result(0);
    run(1.0);
    EXPECT_TRUE(heardAny(BVES::eSpinBetMinus));
    // eSpinWinPlus comes for a win of 0 too, and both balance events come while the reels still
    // turn.
    EXPECT_TRUE(heardAny(BVES::eSpinWinPlus));
    EXPECT_EQ(state->m_state, State::Spin) << "the minimum spin time holds the reels";
    run(1.1);
    EXPECT_EQ(state->m_state, State::Stopping);
    // The balance shows the bet taken off while the spin runs.
    EXPECT_EQ(slot->m_txtBalance->text(), "950");
    // The reels' stop reports move the state on from Stopping: to WinNone after a loss, to
    // AnimActive after a win.
    reelsStop();
    // The turn leaves before eSpinStart, and eSpinStop comes after the lose or win event.
    // eSpinStopWin is in the filter though not expected, so a loss that also reported a win would
    // fail here.
    EXPECT_EQ(only(heardNames(), {"turn bet", BVES::eSpinStart, BVES::eSpin, BVES::eSpinResultWait, BVES::eStopping,
                                  BVES::eSpinStopLose, BVES::eSpinStopWin, BVES::eSpinStop}),
              (std::vector<std::string>{"turn bet", BVES::eSpinStart, BVES::eSpin, BVES::eSpinResultWait,
                                        BVES::eStopping, BVES::eSpinStopLose, BVES::eSpinStop}));
    EXPECT_EQ(state->m_state, State::WinNone);
    // Idle again after the stop: the four plus and minus buttons come back together.
    for (const auto& b : {slot->m_btnBetPlus, slot->m_btnBetMinus, slot->m_btnLinesPlus, slot->m_btnLinesMinus}) {
        EXPECT_TRUE(enabled(b));
    }
    EXPECT_TRUE(enabled(slot->m_btnSpin));

    // Without the clear, the eSpinStopLose and eSpinStop of the first spin would stand at the head
    // of the second filtered list.
    rec->heard.clear();
    slot->spin();
    result(30);
    run(2.1);
    reelsStop();
    EXPECT_EQ(only(heardNames(), {BVES::eSpinStopLose, BVES::eSpinStopWin, BVES::eSpinStop}),
              (std::vector<std::string>{BVES::eSpinStopWin, BVES::eSpinStop}));
    EXPECT_EQ(state->m_state, State::AnimActive);
}

// Pressing stop without a result does two things at once: it sends eSpinResultWait and drops the
// timer that would have sent it later. The reels cannot halt yet, so the stop is remembered until
// the result arrives, and it takes hold on the following frame, not while the reply is being
// handled.
TEST_F(ServerMachine, StopBeforeTheResultStopsOneFrameAfterIt)
{
    open();
    offer("bet");
    slot->spin();
    run(0.3);
    slot->stop();
    EXPECT_FALSE(enabled(slot->m_btnStop));
    EXPECT_EQ(rec->count(BVES::eSpinResultWait), 1);
    EXPECT_TRUE(std::find(sounds->played.begin(), sounds->played.end(), "fade") != sounds->played.end());
    // With the 0.3 s already spent this makes 3.3 s, well past the minimum spin time, so the
    // missing result alone keeps the state at Spin.
    run(3.0);
    EXPECT_EQ(state->m_state, State::Spin) << "no result, the reels keep rolling";
    EXPECT_EQ(rec->count(BVES::eSpinResultWait), 1) << "the stop cancelled the timed wait";
    result(0);
    EXPECT_EQ(state->m_state, State::Spin);
    probe.step(1, 10);
    EXPECT_EQ(state->m_state, State::Stopping);
}

// A press counts as long somewhere between 0.4 s and 0.6 s. The chain then hangs on eAnimPassive:
// each round goes result, reel stop, new offer, eAnimPassive, and the last of these releases the
// next turn, at once after a loss and with a pause after a win.
TEST_F(ServerMachine, LongPressStartsAutoplayAndAutoplayChains)
{
    open();
    offer("bet");
    slot->onSpinPointerDown();
    run(0.4);
    // The release has to cancel the timer. Otherwise 0.4 s and the next 0.5 s would add up to a
    // long press with no finger on the button.
    slot->onSpinPointerUp();
    run(0.5);
    EXPECT_TRUE(turns.empty());
    EXPECT_FALSE(BVWSlot::isAutoplay());

    slot->onSpinPointerDown();
    run(0.6);
    EXPECT_TRUE(BVWSlot::isAutoplay());
    ASSERT_EQ(turns.size(), 1u);
    EXPECT_TRUE(slot->m_btnAuto->node()->activeSelf());
    // No release was sent for the second press, so a timer that repeats while the button is held
    // would show up here as a second turn.
    run(0.5);
    EXPECT_EQ(turns.size(), 1u) << "one spin per long press";

    // A losing spin: the next one starts at once after the presentation.
    result(0);
    run(2.0);
    reelsStop();
    offer("bet");
    server->eventSend(BVES::eAnimPassive);
    EXPECT_EQ(turns.size(), 2u);
    // A winning one: 1.5 s after it.
    result(20);
    run(2.0);
    reelsStop();
    offer("bet");
    server->eventSend(BVES::eAnimPassive);
    // The checks fall 1.4 s and 1.6 s after the presentation and so enclose the pause of 1.5 s.
    run(1.4);
    EXPECT_EQ(turns.size(), 2u);
    run(0.2);
    EXPECT_EQ(turns.size(), 3u);
    // The indicator stops it.
    slot->autoStop();
    EXPECT_FALSE(BVWSlot::isAutoplay());
    EXPECT_FALSE(slot->m_btnAuto->node()->activeSelf());
}

// The wait before the first free round depends on the machine: 3.0 s with a popup, 3.5 s for
// slots_pirates without one, none for slots_kingocean without one. The first round is the one
// whose freeround equals allround, 3 of 3; at 2 of 3 the turn goes out with eAnimPassive itself.
// eFreespinFirst is expected in all three cases, waiting or not.
TEST_F(ServerMachine, FreeSpinsWaitOnTheirFirstRound)
{
    struct Case {
        const char* handle;
        bool popup;
        double wait;
        bool firstEvent;
    };
    for (auto k : {Case{"slots_kingocean", true, 3.0, true}, Case{"slots_pirates", false, 3.5, true},
                   Case{"slots_kingocean", false, 0.0, true}}) {
        SlotMachineClient c;
        auto popup = std::make_shared<Views::BVVObject>();
        c.open(k.handle, [&](BVWSlot& s) {
            if (k.popup)
                s.m_popup = c.node("Popup")->addComponent<Views::BVVObject>();
        });
        // A paid spin comes first because a free round pending at the machine's first offer
        // follows another rule, the 0.5 s start in PendingGamesStartFromTheFirstOfferOnly.
        c.offer("bet");
        c.slot->spin();
        c.result(0);
        c.run(2.1);
        c.reelsStop();
        c.offer("round", "freeround=\"3\" allround=\"3\"");
        c.rec->heard.clear();
        c.server->eventSend(BVES::eAnimPassive);
        EXPECT_EQ(c.rec->count(BVES::eFreespinFirst), k.firstEvent ? 1 : 0) << k.handle;
        // For a wait of 3.0 the checks fall at 2.9 s and 3.1 s. For a wait of 0 no time is run, so
        // the turn must already be there.
        if (k.wait > 0) {
            c.run(k.wait - 0.1);
            EXPECT_EQ(c.turns.size(), 1u) << k.handle;
            c.run(0.2);
        }
        ASSERT_EQ(c.turns.size(), 2u) << k.handle;
        EXPECT_EQ(c.turns[1]->toString(), "<turn place=\"1\" action=\"round\"/>");
        // A later free round starts at once after its presentation.
        c.result(0);
        c.run(2.1);
        c.reelsStop();
        c.offer("round", "freeround=\"2\" allround=\"3\"");
        c.server->eventSend(BVES::eAnimPassive);
        EXPECT_EQ(c.turns.size(), 3u) << k.handle;
        // autoplayFlag() belongs to the class and outlives c, so it is put back by hand before the
        // next case opens its machine.
        BVWSlot::autoplayFlag() = false;
    }
}

// A game id beside "bet" in the first offer starts its game without a press. The same offer sent
// again must not start it a second time, so the event count stays at 1.
TEST_F(ServerMachine, PendingGamesStartFromTheFirstOfferOnly)
{
    struct Case {
        const char* actions;
        const char* event;
    };
    for (auto k : {Case{"bet,9", BVES::eBonusStart}, Case{"bet,19", BVES::eMatch3BonusStart}}) {
        SlotMachineClient c;
        c.open();
        c.offer(k.actions);
        EXPECT_EQ(c.rec->count(k.event), 1) << k.actions;
        c.offer(k.actions);
        EXPECT_EQ(c.rec->count(k.event), 1) << k.actions;
        ASSERT_FALSE(c.turns.empty());
        // "bet," is four characters long, so substr(4) leaves the game's id, 9 or 19, which must
        // be the action sent.
        EXPECT_EQ(c.turns[0]->attrStr("action"), std::string(k.actions).substr(4));
    }
    // A free round pending at the first offer starts 0.5 s later.
    SlotMachineClient c;
    c.open();
    c.offer("round", "freeround=\"2\"");
    c.run(0.4);
    EXPECT_TRUE(c.turns.empty());
    c.run(0.2);
    ASSERT_EQ(c.turns.size(), 1u);
    EXPECT_EQ(c.turns[0]->attrStr("action"), "round");
}

// A colour gamble that shows itself when its init comes.
struct ColourGambleStub : Views::BVVObject, Game::Slots::IBVVSlotGamble {
    ColourGambleStub() : BVVObject("ColourGambleStub") {}
    void onCreate() override { eventSign(BVES::eBonusOrGambleInit, &ColourGambleStub::onInit); }
    void onInit(const Common::BVEventPtr& e)
    {
        // A missing event is passed on as a null payload and not dereferenced. An id other than 2
        // leaves the stub hidden.
        if (slotUnbox<int32_t>(e ? e->m_data : nullptr) == 2)
            show();
    }
};

// A gamble needs its id in the offer and a win in the last spin, and the id then picks the game.
// Id 2 is announced with eBonusOrGambleInit ahead of its turn; id 20 opens the match-3 window and
// sends no init. Both begin with eGambleStart.
TEST_F(ServerMachine, GambleOrderAndMatch3Gamble)
{
    auto window = std::make_shared<FakeMatch3Window>();
    auto m3 = std::make_shared<FakeMatch3Model>();
    open("slots_kingocean", [&](BVWSlot& s) {
        s.m_match3 = window;
        // The factory returns the same m3 however often the machine asks, so the test can read the
        // calls made on it.
        s.m_makeMatch3Model = [m3] { return m3; };
        node("Colour", s.node())->addComponent<ColourGambleStub>();
    });
    EXPECT_EQ(window->creates, 1);
    // A losing spin with a gamble offered leaves the gamble button off.
    offer("bet");
    slot->spin();
    result(0);
    run(2.1);
    reelsStop();
    offer("bet,2");
    slot->buttonsSet();
    EXPECT_FALSE(enabled(slot->m_btnGamble));
    // "bet" stands beside "2" in this offer, so a new spin may go out with the gamble left
    // unplayed.
    slot->spin();
    result(40);
    run(2.1);
    reelsStop();
    offer("bet,2");
    slot->buttonsSet();
    EXPECT_TRUE(enabled(slot->m_btnGamble));
    // The clear also fixes the index used below: heard[0] is eGambleStart and heard[1] the init
    // event that carries the game id.
    rec->heard.clear();
    slot->gamble();
    EXPECT_EQ(only(heardNames(), {BVES::eGambleStart, BVES::eBonusOrGambleInit, "turn 2", "turn 20"}),
              (std::vector<std::string>{BVES::eGambleStart, BVES::eBonusOrGambleInit, "turn 2"}));
    EXPECT_EQ(slotUnbox<int32_t>(rec->heard[1].data), 2);
    // The stake of the first gamble is the win of the spin before it, 40 here.
    EXPECT_EQ(slot->m_modelSlot->gambleBetFirst(), 40);
    EXPECT_EQ(window->opens, 0);
    // Until the table answers the gamble its offer still holds "bet": Spin and the bet controls
    // wait, so no spin goes out for the table to refuse; the gamble's end gives them back.
    for (const auto& b : {slot->m_btnSpin, slot->m_btnBetPlus, slot->m_btnBetMinus, slot->m_btnLinesPlus,
                          slot->m_btnLinesMinus, slot->m_btnBetMax})
        EXPECT_FALSE(enabled(b)) << b->node()->name();
    // Presses the button itself instead of calling spin(), so that its disabled state has a say.
    // The record was last cleared before gamble(), so a "turn bet" from either would be seen.
    slot->m_btnSpin->m_btn->press();
    EXPECT_TRUE(only(heardNames(), {"turn bet"}).empty()) << "a spin under the gamble";
    server->eventSend(BVES::eGambleEnd, std::make_shared<BVMSlotBonusOrGambleResult>(2, 0));
    EXPECT_TRUE(enabled(slot->m_btnSpin)) << "back after the gamble";

    // "bet" with "20": the match-3 gamble window opens, no init event.
    offer("bet,20");
    rec->heard.clear();
    slot->gamble();
    EXPECT_EQ(only(heardNames(), {BVES::eGambleStart, BVES::eBonusOrGambleInit, "turn 2", "turn 20"}),
              (std::vector<std::string>{BVES::eGambleStart, "turn 20"}));
    EXPECT_EQ(window->opens, 1);
    // One window for both games is retired once.
    slot->retire(true);
    EXPECT_EQ(window->retires, 1);
    EXPECT_EQ(m3->clears, 1);
}

// The context names a game to resume. For id 19 the model gets the id in both cases, but its info
// goes in at once only if a bonus window exists; if not, it is parked in m_contextInfo. For gamble
// 2 the init event goes out without a turn, unlike a gamble begun with gamble().
TEST_F(ServerMachine, ContextResume)
{
    // Builds the path table, data, game, slot with the action as an attribute of the last; info
    // adds the bonus node with saved data below it.
    auto ctx = [](const std::string& action, bool info) {
        return BVData::bvDataFromString("<table><data><game><slot action=\"" + action + "\">" +
                                        (info ? "<bonus><info w=\"7\"/></bonus>" : "") + "</slot></game></data></table>");
    };
    struct Case {
        bool windowCreated;
        int opens, infos;
        bool parked;
    };
    for (auto k : {Case{true, 1, 1, false}, Case{false, 0, 0, true}}) {
        SlotMachineClient c;
        auto window = std::make_shared<FakeMatch3Window>();
        auto m3 = std::make_shared<FakeMatch3Model>();
        c.open("slots_kingocean", [&](BVWSlot& s) {
            s.m_match3Gamble = window;
            s.m_makeMatch3Model = [m3] { return m3; };
        });
        // A bonus window that is not made yet: the machine has only a gamble window.
        c.slot->m_match3Bonus = k.windowCreated ? window : nullptr;
        c.server->eventSend(BVGameCentralizedSlot::eventContext, ctx("19", true));
        EXPECT_EQ(m3->bonusId, 19);
        EXPECT_EQ(window->opens, k.opens);
        EXPECT_EQ(m3->infos, k.infos);
        EXPECT_EQ(m3->m_contextInfo != nullptr, k.parked);
        EXPECT_EQ(c.slot->m_contextBonusId, 19);
    }
    open();
    server->eventSend(BVGameCentralizedSlot::eventContext, ctx("2", false));
    EXPECT_EQ(only(heardNames(), {BVES::eBonusOrGambleInit, "turn 2"}), (std::vector<std::string>{BVES::eBonusOrGambleInit}));
    EXPECT_EQ(slotUnbox<int32_t>(rec->heard.back().data), 2);
    // Plain actions and a missing one resume nothing.
    rec->heard.clear();
    server->eventSend(BVGameCentralizedSlot::eventContext, ctx("bet", false));
    server->eventSend(BVGameCentralizedSlot::eventContext, BVData::bvDataFromString("<table/>"));
    EXPECT_FALSE(heardAny(BVES::eBonusOrGambleInit));
    EXPECT_FALSE(logged("context not contains game.slot.action").empty());
}

// The balance is held in hundredths and the bet in whole units, and the fraction is dropped before
// they are compared: 12345 is 123.45 and counts as 123. A bet of 124 is refused, while 123 still
// passes because equal is enough. The event carries 123, not 12345.
TEST_F(ServerMachine, BalanceAgainstTheBetInWholeUnits)
{
    struct Case {
        int64_t balance;
        int bet;
        bool refused;
    };
    for (auto k : {Case{12345, 124, true}, Case{12345, 123, false}}) {
        SlotMachineClient c;
        c.balance = 12345;
        // One group and one coin of price 1 make the total bet equal to the bet attribute.
        std::string cfg = machineText("<g id=\"1\" positions=\"1\" bet=\"" + std::to_string(k.bet) + "\"/>",
                                      "<c id=\"1\" price=\"1\"/>");
        c.open();
        // Takes the place of the configuration that open() loaded, so it must come after open()
        // and before the spin.
        ASSERT_TRUE(c.slot->m_modelSlot->init(BVData::bvDataFromString(cfg)));
        c.offer("bet");
        c.slot->spin();
        EXPECT_EQ(c.turns.empty(), k.refused) << k.bet;
        EXPECT_EQ(c.rec->count(BVES::eBalanceLessBet), k.refused ? 1 : 0) << k.bet;
        if (k.refused) {
            EXPECT_EQ(slotUnbox<int64_t>(c.rec->heard.back().data), 123);
        }
    }
}

// The total bet is the bet per line times the lines: 1 x 10 at the start, 2 x 10 after one step
// up. Plus and minus stop at the ends of their row, while the "One" buttons wrap round.
TEST_F(ServerMachine, BetAndLineButtons)
{
    open();
    offer("bet");
    auto& m = *slot->m_modelSlot;
    EXPECT_EQ(m.coinCurrent(), 1);
    slot->betCheck();
    EXPECT_FALSE(enabled(slot->m_btnBetMinus));
    EXPECT_EQ(slot->m_txtBet->text(), "10");
    slot->onBetPlus();
    EXPECT_TRUE(enabled(slot->m_btnBetMinus));
    EXPECT_EQ(slot->m_txtBet->text(), "20");
    EXPECT_EQ(slot->m_txtBetLine->text(), "2");
    // Three presses lead from coin 2 to coin 5; the other two must change nothing, neither
    // wrapping nor running past the row.
    for (int i = 0; i < 5; ++i)
        slot->onBetPlus();
    EXPECT_EQ(m.coinCurrent(), 5);
    EXPECT_FALSE(enabled(slot->m_btnBetPlus));
    // The cycling button goes back to coin 1; bet-plus comes back only with the next refresh.
    slot->onBetOne();
    EXPECT_EQ(m.coinCurrent(), 1);
    EXPECT_FALSE(enabled(slot->m_btnBetPlus));
    slot->buttonsSet();
    EXPECT_TRUE(enabled(slot->m_btnBetPlus));
    slot->onLinesMinus();
    EXPECT_EQ(m.linesCurrent(), 7);
    EXPECT_EQ(slot->m_txtLines->text(), "7");
    EXPECT_TRUE(heardAny(BVES::eLinesChange));
    // From the fourth group, 7 lines, the first press goes to the fifth and the second wraps to
    // the first.
    slot->onLinesOne();
    slot->onLinesOne();
    EXPECT_EQ(m.groupCurrent(), 1);
    // Thousands are cut and not rounded: 2500 gives 2k, not 3k.
    EXPECT_EQ(BVWSlot::coinCaption(2500), "2k");
    EXPECT_EQ(BVWSlot::coinCaption(999), "999");

    // Bet max with a balance that cannot cover it: selected, reported, no spin.
    balance = 10000; // 100 units against 20 x 10
    slot->onBetMax();
    EXPECT_EQ(m.coinCurrent(), 5);
    EXPECT_EQ(m.linesCurrent(), 10);
    EXPECT_TRUE(heardAny(BVES::eBalanceLessBet));
    // Longer than the delay that bet max leaves before its spin, so a turn that was merely late
    // would show up here.
    run(1.0);
    EXPECT_TRUE(turns.empty());
    // Now 10000 units stand against a bet of 200. The spin follows by itself, later than 0.3 s and
    // no later than 0.5 s after the press.
    balance = 1000000;
    slot->onBetMax();
    run(0.3);
    EXPECT_TRUE(turns.empty());
    run(0.2);
    EXPECT_EQ(turns.size(), 1u);
}

// A toggle's index is its coin or group number less one: coins[0] is coin 1 and groups[4] the
// fifth group, both on at the start. With coins[3] and groups[1] the bet reads 30, which is 10 per
// line on 3 lines.
TEST_F(ServerMachine, ToggleRowsChooseCoinAndGroup)
{
    std::vector<std::shared_ptr<Platform::BVToggle>> coins, groups;
    open("slots_kingocean", [&](BVWSlot& s) {
        for (int i = 0; i < 5; ++i) {
            auto n = node("Coin" + std::to_string(i), s.node());
            coins.push_back(n->addComponent<Platform::BVToggle>());
            n->addComponent<Game::Slots::BVGameToggle>();
            auto g = node("Group" + std::to_string(i), s.node());
            groups.push_back(g->addComponent<Platform::BVToggle>());
            g->addComponent<Game::Slots::BVGameToggle>();
        }
        s.m_togglesBet = coins;
        s.m_togglesLines = groups;
    });
    EXPECT_TRUE(coins[0]->isOn());
    EXPECT_TRUE(groups[4]->isOn());
    coins[3]->setIsOn(true);
    EXPECT_EQ(slot->m_modelSlot->coinCurrent(), 4);
    groups[1]->setIsOn(true);
    EXPECT_EQ(slot->m_modelSlot->linesCurrent(), 3);
    EXPECT_EQ(slot->m_txtBet->text(), "30");
}

// The first offer starts bonus 9 at once. Free rounds offered meanwhile wait for eBonusEnd, and
// their turn then goes out ahead of the popup with the win.
TEST_F(ServerMachine, BonusEndResumesFreeSpinsAndShowsTheWin)
{
    open();
    offer("bet,9");
    ASSERT_EQ(turns.size(), 1u);
    EXPECT_EQ(turns[0]->toString(), "<turn place=\"1\" action=\"9\"/>");
    offer("round", "freeround=\"5\"");
    // Cleared after the offer on purpose: had the round started on the offer itself, "turn round"
    // would be gone from the record and the check below would fail.
    rec->heard.clear();
    server->eventSend(BVES::eBonusEnd, std::make_shared<BVMSlotBonusOrGambleResult>(9, 150));
    EXPECT_EQ(only(heardNames(), {"turn round", BVES::ePopupBonusResult}),
              (std::vector<std::string>{"turn round", BVES::ePopupBonusResult}));
    // An end without its record restores the controls only.
    rec->heard.clear();
    server->eventSend(BVES::eGambleEnd);
    EXPECT_FALSE(heardAny(BVES::ePopupBonusResult));
    // A bonus start without a bonus id sends nothing.
    offer("bet");
    rec->heard.clear();
    server->eventSend(BVES::eBonusStart);
    EXPECT_TRUE(only(heardNames(), {BVES::eBonusOrGambleInit}).empty());
    EXPECT_FALSE(logged("onBonusStart bonusId = 0").empty());
}

// The first number of a stop sound is its kind: 2 for a bonus, 3 for a scatter, 1 for a free spin,
// 0 for the plain stop. The second is the count so far. Reel 5 brings neither symbol, hence "stop
// 0 0".
TEST_F(ServerMachine, ReelStopSoundsFollowBonusAndScatterCounts)
{
    open();
    offer("bet");
    slot->spin();
    // One bonus symbol (3) on reels 1 and 2, scatters (2) on reels 3 and 4.
    auto place = BVData::bvDataFromString("<place id=\"1\"><game win=\"0\" bet=\"10\"/><turn>"
                                          "<window cells=\"11:3,7:3,13:2,14:2\"/></turn></place>");
    // Sent as a raw reply and not through result(), because the cells of the window decide the
    // sounds. With five cells to a row, 11 and 7 fall on reels 1 and 2, and 13 and 14 on reels 3
    // and 4.
    server->eventSend(BVGameCentralizedSlot::eventTurnRecv, place);
    run(2.1);
    // Drops the sounds of the spin itself, so that the list holds nothing but the five stops.
    sounds->played.clear();
    reelsStop();
    // Bonus 1, bonus 2, then reel 3 adds no bonus: the scatter count (three still reachable).
    EXPECT_EQ(sounds->played, (std::vector<std::string>{"stop 2 1", "stop 2 2", "stop 3 1", "stop 3 2", "stop 0 0"}));
    // During free rounds the plain stop is the free-spin one.
    offer("round", "freeround=\"2\" allround=\"2\"");
    server->eventSend(BVES::eAnimPassive);
    result(0);
    run(2.1);
    sounds->played.clear();
    server->eventSend(BVES::eReelStop, slotBox<int32_t>(1));
    EXPECT_EQ(sounds->played, (std::vector<std::string>{"stop 1 0"}));
}

// The machine is put together by hand with a handle that has no configuration. Its controls must
// still take a press: neither the spin nor bet max sends a turn.
TEST_F(ServerMachine, AMachineWithoutItsConfigurationDoesNotSpin)
{
    auto root = node("Broken");
    auto s = root->addComponent<BVWSlot>();
    s->m_handle = "slots_nowhere";
    // An ample balance, so that lack of money cannot be what holds the spin back.
    s->m_balance = [] { return int64_t{100000}; };
    s->m_btnSpin = button(root, "Spin");
    s->m_btnStop = button(root, "Stop");
    s->m_txtBet = label(root, "Bet");
    s->initTemplate(nullptr);
    probe.step();
    EXPECT_FALSE(s->m_modelSlot->isInit());
    s->spin();
    s->onBetMax();
    // Long enough for the delayed spin of onBetMax() to show itself.
    run(1.0);
    EXPECT_TRUE(turns.empty());
    EXPECT_FALSE(logged("has no readable configuration").empty());
}

// The machine owes the old frame rate back exactly once. The fourth road shows why: exit gives
// back 60, the client then picks 45, and a retire that restored again would overwrite that choice.
TEST_F(ServerMachine, EveryRoadOutGivesBackTheClientsFrameRate)
{
    // A handheld machine runs at 30; whichever way it goes, the client's own rate comes back.
    struct Case {
        const char* road;
        bool handheld;
        std::function<void(SlotMachineClient&)> leave;
    };
    const std::vector<Case> cases{
        {"exit", true, [](SlotMachineClient& c) { c.slot->exit(); }},
        {"retired by the table", true, [](SlotMachineClient& c) { c.slot->retire(true); }},
        {"its screen destroyed", true,
         [](SlotMachineClient& c) {
             c.slot->node()->destroy();
             c.probe.step();
         }},
        {"exit, then retired", true,
         [](SlotMachineClient& c) {
             c.slot->exit();
             Platform::BVEngineTime::current()->setTargetFrameRate(45);
             c.slot->retire(true);
         }},
        {"not handheld, retired", false, [](SlotMachineClient& c) { c.slot->retire(true); }},
    };
    for (const auto& k : cases) {
        SlotMachineClient c;
        auto time = Platform::BVEngineTime::current();
        ASSERT_TRUE(time);
        // Set before open(), since this is the value the machine has to remember when it goes down
        // to 30.
        time->setTargetFrameRate(60);
        c.open("slots_kingocean", [&](BVWSlot& s) { s.m_isHandheld = [h = k.handheld] { return h; }; });
        EXPECT_EQ(time->targetFrameRate(), k.handheld ? 30 : 60) << k.road;
        // road is a const char*, so it is wrapped in std::string to compare the text and not the
        // addresses.
        k.leave(c);
        // The rate given back once is the client's again: a later retirement leaves it alone.
        EXPECT_EQ(time->targetFrameRate(), std::string(k.road) == "exit, then retired" ? 45 : 60) << k.road;
    }
}

// Enlarging needs the right handle, a narrow screen and a handheld device together. The first row
// has all three, 4/3 being about 1.33. Each other row changes one and stays at 1.0: 16/9, about
// 1.78, is too wide, then the device is not handheld, then the machine is another one.
TEST_F(ServerMachine, ParadiseEnlargesOnNarrowHandheldScreens)
{
    struct Case {
        const char* handle;
        float ratio;
        bool handheld;
        float scale;
    };
    for (auto k : {Case{"slots_paradise", 4.0f / 3.0f, true, 1.18f}, Case{"slots_paradise", 16.0f / 9.0f, true, 1.0f},
                   Case{"slots_paradise", 4.0f / 3.0f, false, 1.0f}, Case{"slots_kingocean", 4.0f / 3.0f, true, 1.0f}}) {
        SlotMachineClient c;
        c.open(k.handle, [&](BVWSlot& s) {
            s.m_screenRatio = [k] { return k.ratio; };
            s.m_isHandheld = [k] { return k.handheld; };
        });
        EXPECT_FLOAT_EQ(c.slot->node()->transform().localScale().x, k.scale) << k.handle << " " << k.ratio;
        EXPECT_FLOAT_EQ(c.slot->node()->transform().localScale().y, k.scale) << k.handle << " " << k.ratio;
    }
}

#if defined(BV_DEV_TOOLS)
// A bot spin skips the presentation: no eSpinStart and no eSpinBetMinus, while the result still
// reaches the model. The next turn is driven by the offer and not by eAnimPassive, so the test
// runs no time. The offer "bet,12" brings no further turn.
TEST_F(ServerMachine, BotModeSendsOnlyTurns)
{
    open();
    offer("bet");
    BVWSlot::botFlag() = true;
    BVWSlot::autoplayFlag() = true;
    slot->spin();
    ASSERT_EQ(turns.size(), 1u);
    EXPECT_FALSE(heardAny(BVES::eSpinStart));
    result(0);
    EXPECT_FALSE(slot->m_modelSlot->result() == nullptr);
    EXPECT_FALSE(heardAny(BVES::eSpinBetMinus));
    offer("bet");
    EXPECT_EQ(turns.size(), 2u) << "each later offer spins again at once";
    offer("bet,12");
    EXPECT_EQ(turns.size(), 2u);
    EXPECT_TRUE(heardAny(BVES::eSpinStop));
}
#else
// In this build the flag can be set, but isBotSpin() stays false. The spin runs with its usual
// events, and a second spin() is refused while the first is under way.
TEST_F(ServerMachine, WithoutDeveloperToolsTheBotFlagDoesNothing)
{
    open();
    offer("bet");
    BVWSlot::botFlag() = true;
    BVWSlot::autoplayFlag() = true;
    EXPECT_FALSE(BVWSlot::isBotSpin());
    slot->spin();
    ASSERT_EQ(turns.size(), 1u);
    EXPECT_TRUE(heardAny(BVES::eSpinStart)) << "an ordinary autoplay spin";
    slot->spin();
    EXPECT_EQ(turns.size(), 1u) << "a spin while spinning is refused";
}
#endif

} // namespace
} // namespace BV::Test::SlotServer
