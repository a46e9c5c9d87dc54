// The frame the server-family bonus and gamble games share, inside a machine: discovery and
// creation, opening on the game's own id, the exchange of offers, results and turn records,
// the take that waits for the next offer's end, the resume with its history, the end records
// the machine takes back, and the timed calls dropped at the exit and with the machine.

#include "tests/game/slots/server/games/BVSlotGamesFixture.h"

#include "game/slots/kit/BVVSlotState.h"

namespace BV::Test::SlotGames {
namespace {

using Slot::Bonus::BVVSlotBonusGame;
using Slot::Bonus::BVVSlotGameBase;
using Slot::Gamble::BVVSlotGambleGame;

// A game that writes down what the frame hands it and lets the test drive its tools.
template <class Base>
struct ProbeGame : Base {
    explicit ProbeGame(int32_t id) : Base("ProbeGame", id) {}
    std::vector<std::string> seen;
    int ticks = 0;
    void idle() override { seen.push_back("idle"); }
    void open() override { seen.push_back("open"); }
    void offer(const BVDataPtr& b) override { seen.push_back("offer " + b->attrStr("turn.actions").value_or("")); }
    void history(const BVDataPtr& b) override { seen.push_back("history " + b->attrStr("turn.history").value_or("")); }
    void make(const BVDataPtr&) override { seen.push_back("make " + this->m_action); }
    void leaving() override { seen.push_back("leaving"); }
    using Base::finish;
    using Base::historyArm;
    using Base::onNextOfferEnd;
    using Base::turnSend;
    void tick(double seconds) { this->after("tick", seconds, [this] { ++ticks; }); }
};
using ProbeGamble = ProbeGame<BVVSlotGambleGame>;
using ProbeBonus = ProbeGame<BVVSlotBonusGame>;

struct SlotGameContract : SlotGamesFixture {
    std::shared_ptr<ProbeBonus> bonus8, bonus9;
    std::shared_ptr<ProbeGamble> highCard, colour;

    void openWithGames(const std::string& handle = "slots_kingocean")
    {
        open(handle, [this](BVWSlot& s) {
            // A bonus first in the tree: the machine still takes the gambles first.
            bonus8 = node("Bonus8", s.node())->addComponent<ProbeBonus>(8);
            bonus9 = node("Bonus9", s.node())->addComponent<ProbeBonus>(9);
            auto games = node("Games", s.node());
            highCard = node("HighCard", games)->addComponent<ProbeGamble>(1);
            colour = node("Colour", games)->addComponent<ProbeGamble>(2);
        });
    }
    void winWithGamble(const std::string& actions = "bet,2")
    {
        offer("bet");
        slot->spin();
        result(40);
        run(2.1);
        reelsStop();
        offer(actions, "win=\"40\" bet=\"10\"");
        // What the win presentation's passive phase does.
        slot->buttonsSet();
    }
};

TEST_F(SlotGameContract, TheMachineMakesItsGamesGamblesFirstHiddenAndIdle)
{
    openWithGames();
    ASSERT_EQ(slot->m_games.size(), 4u);
    EXPECT_EQ(slot->m_games[0], highCard);
    EXPECT_EQ(slot->m_games[1], colour);
    for (const auto& g : {std::static_pointer_cast<BVVSlotGameBase>(highCard), std::static_pointer_cast<BVVSlotGameBase>(colour),
                          std::static_pointer_cast<BVVSlotGameBase>(bonus8), std::static_pointer_cast<BVVSlotGameBase>(bonus9)}) {
        EXPECT_TRUE(g->isCreate());
        EXPECT_FALSE(g->isShow());
        EXPECT_FALSE(g->isOpen());
        // The machine is found above the game, one or two levels up.
        EXPECT_EQ(g->m_slot.lock(), slot);
    }
    EXPECT_EQ(highCard->m_id, 1);
    EXPECT_EQ(highCard->seen, (std::vector<std::string>{"idle"}));
}

TEST_F(SlotGameContract, AnInitOpensOnlyTheGameWithItsIdAndOffersForOthersChangeNothing)
{
    openWithGames();
    server->eventSend(BVES::eBonusOrGambleInit, Game::Slots::slotBox<int32_t>(1));
    EXPECT_TRUE(highCard->isOpen());
    EXPECT_TRUE(highCard->isShow());
    EXPECT_EQ(highCard->seen.back(), "open");
    for (const auto& g : {std::static_pointer_cast<BVVSlotGameBase>(colour), std::static_pointer_cast<BVVSlotGameBase>(bonus8)}) {
        EXPECT_FALSE(g->isOpen());
        EXPECT_FALSE(g->isShow());
    }

    bonusOffer("", 1, "actions=\"select\" bet=\"40\"");
    ASSERT_TRUE(highCard->m_bonus);
    auto kept = highCard->m_bonus;
    // An offer and a result for id 2 while 1 is open: nothing in 1 moves.
    bonusOffer("", 2, "actions=\"deal,exit\" bet=\"80\"");
    bonusResult(2, "action=\"deal\" card=\"5\" win=\"0\"");
    EXPECT_EQ(highCard->m_bonus, kept);
    EXPECT_EQ(highCard->m_actions, "select");
    EXPECT_EQ(highCard->m_action, "");
    EXPECT_EQ(highCard->seen, (std::vector<std::string>{"idle", "open", "offer select"}));
    // The closed id-2 game keeps what it heard, but was never opened.
    EXPECT_EQ(colour->m_actions, "deal,exit");
    EXPECT_FALSE(colour->isShow());
}

TEST_F(SlotGameContract, ActionsAreWholeWords)
{
    struct Case {
        const char* list;
        const char* name;
        bool has;
    };
    for (auto k : {Case{"deal,exit", "exit", true}, Case{"deal,exit", "dea", false}, Case{"select", "select", true},
                   Case{"", "deal", false}, Case{"deal", "", false}, Case{"collect,decline", "decline", true},
                   Case{"exited", "exit", false}})
        EXPECT_EQ(BVVSlotGameBase::listHas(k.list, k.name), k.has) << k.list << " / " << k.name;
}

TEST_F(SlotGameContract, TurnRecordsKeepTheirAttributeOrder)
{
    openWithGames();
    highCard->turnSend("select", {{"pos", "3"}});
    colour->turnSend("deal", {{"type", "color"}, {"suit", "3"}});
    ASSERT_EQ(turns.size(), 2u);
    EXPECT_EQ(turns[0]->name(), "turn");
    EXPECT_EQ(turns[0]->attrName(0), "place");
    EXPECT_EQ(turns[0]->attrName(1), "action");
    EXPECT_EQ(turns[0]->attrName(2), "pos");
    EXPECT_EQ(turns[0]->attrStr("place"), "1");
    EXPECT_EQ(turns[0]->attrStr("pos"), "3");
    EXPECT_EQ(turns[1]->attrName(2), "type");
    EXPECT_EQ(turns[1]->attrName(3), "suit");
}

TEST_F(SlotGameContract, ATakeEndsOnlyAtTheFollowingOffersEndAndTheMachineComesBack)
{
    openWithGames();
    winWithGamble();
    ASSERT_TRUE(enabled(slot->m_btnGamble));
    slot->gamble();
    ASSERT_TRUE(colour->isOpen());
    EXPECT_EQ(turnText(lastTurn()), turnText(BVData::bvDataFromString("<turn place=\"1\" action=\"2\"/>")));
    EXPECT_TRUE(state->isGamble());
    EXPECT_FALSE(enabled(slot->m_btnInfo));

    bonusOffer("", 2, "actions=\"deal,exit\" bet=\"40\"");
    colour->onNextOfferEnd(0.0, [this] { colour->finish(40); });
    colour->turnSend("exit");
    // The take's own result does not end the game.
    bonusResult(2, "action=\"exit\" win=\"40\"", 80);
    EXPECT_TRUE(colour->isOpen());
    EXPECT_FALSE(heardAny(BVES::eGambleEnd));

    offer("bet", "win=\"0\" bet=\"10\"");
    EXPECT_FALSE(colour->isOpen());
    EXPECT_FALSE(colour->isShow());
    EXPECT_TRUE(colour->m_actions.empty()); // a later open starts with nothing enabled
    auto res = lastResult(BVES::eGambleEnd);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->id(), 2);
    EXPECT_EQ(res->win(), 40);
    EXPECT_FALSE(heardAny(BVES::eBonusEnd));
    // The machine is back: spin on, the popup told of the gamble's win.
    EXPECT_FALSE(state->isGamble());
    EXPECT_TRUE(enabled(slot->m_btnSpin));
    EXPECT_TRUE(enabled(slot->m_btnInfo));
    EXPECT_TRUE(heardAny(BVES::ePopupBonusResult));
    EXPECT_EQ(colour->seen.back(), "leaving");

    // A second offer end finds nothing armed.
    offer("bet");
    EXPECT_EQ(rec->count(BVES::eGambleEnd), 1);
}

TEST_F(SlotGameContract, TheOfferEndWaitRunsOnTheClockAndAnExitDropsPendingCalls)
{
    openWithGames();
    server->eventSend(BVES::eBonusOrGambleInit, Game::Slots::slotBox<int32_t>(2));
    colour->onNextOfferEnd(2.5, [this] { colour->finish(0); });
    colour->tick(10.0);
    offer("bet");
    run(2.4);
    EXPECT_TRUE(colour->isOpen());
    run(0.2);
    EXPECT_FALSE(colour->isOpen());
    ASSERT_TRUE(lastResult(BVES::eGambleEnd));
    EXPECT_EQ(lastResult(BVES::eGambleEnd)->win(), 0);
    run(10.0);
    EXPECT_EQ(colour->ticks, 0);
}

TEST_F(SlotGameContract, AResumeOpensTheGameAndItsFirstOfferRedrawsTheHistoryOnce)
{
    openWithGames();
    bonus8->seen.clear();
    server->eventSend(BVGameCentralizedSlot::eventContext,
                      BVData::bvDataFromString("<table><data><game><slot action=\"8\"/></game></data></table>"));
    EXPECT_TRUE(bonus8->isOpen());
    EXPECT_TRUE(bonus8->isShow());
    EXPECT_FALSE(bonus9->isOpen());
    bonus8->historyArm();
    bonusOffer("", 8, "actions=\"select\" history=\"3:0:150,7:0:40\"");
    bonusOffer("", 8, "actions=\"select\" history=\"3:0:150,7:0:40,1:0:5\"");
    EXPECT_EQ(bonus8->seen, (std::vector<std::string>{"open", "offer select", "history 3:0:150,7:0:40", "offer select"}));
}

TEST_F(SlotGameContract, NoGambleRightAfterTheLastFreeSpin)
{
    openWithGames();
    offer("round");
    offer("bet,2", "win=\"40\" bet=\"10\"");
    EXPECT_EQ(slot->m_modelSlot->getActionGamble(), 0);
    EXPECT_FALSE(enabled(slot->m_btnGamble));
    // Pressed anyway: no game opens and nothing asks the server for one.
    slot->gamble();
    EXPECT_FALSE(colour->isOpen());
    EXPECT_FALSE(highCard->isOpen());
    for (const auto& t : turns)
        EXPECT_NE(t->attrStr("action"), "2");
}

TEST_F(SlotGameContract, AFreeSpinBonusEndsWithWinZeroAndStillShowsTheBonusPopup)
{
    openWithGames();
    server->eventSend(BVES::eBonusOrGambleInit, Game::Slots::slotBox<int32_t>(9));
    ASSERT_TRUE(bonus9->isOpen());
    rec->heard.clear();
    bonus9->finish(0);
    auto res = lastResult(BVES::eBonusEnd);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->id(), 9);
    EXPECT_EQ(res->win(), 0);
    EXPECT_EQ(res->data(), nullptr);
    EXPECT_FALSE(heardAny(BVES::eGambleEnd));
    auto popup = std::find_if(rec->heard.begin(), rec->heard.end(), [](const Heard& h) { return h.name == BVES::ePopupBonusResult; });
    ASSERT_NE(popup, rec->heard.end());
    EXPECT_EQ(std::dynamic_pointer_cast<BVMSlotBonusOrGambleResult>(popup->data)->win(), 0);
    // A finished game does not end twice.
    bonus9->finish(0);
    EXPECT_EQ(rec->count(BVES::eBonusEnd), 1);
}

TEST_F(SlotGameContract, RetiringTheMachineDropsTheGamesCallsAndSubscriptions)
{
    openWithGames();
    server->eventSend(BVES::eBonusOrGambleInit, Game::Slots::slotBox<int32_t>(1));
    highCard->tick(1.0);
    highCard->onNextOfferEnd(0.0, [this] { highCard->finish(5); });
    slot->retire(true);
    EXPECT_TRUE(highCard->isRetire());
    run(2.0);
    offer("bet");
    bonusOffer("", 1, "actions=\"select\"");
    server->eventSend(BVES::eBonusOrGambleInit, Game::Slots::slotBox<int32_t>(1));
    EXPECT_EQ(highCard->ticks, 0);
    EXPECT_FALSE(heardAny(BVES::eGambleEnd));
    EXPECT_EQ(highCard->seen, (std::vector<std::string>{"idle", "open"}));
}

TEST_F(SlotGameContract, AGambleNoGameAnswersIsLoggedAndLeavesTheMachineIdle)
{
    openWithGames();
    winWithGamble("bet,4");
    ASSERT_TRUE(enabled(slot->m_btnGamble));
    rec->heard.clear();
    slot->gamble();
    EXPECT_FALSE(logged("gamble 4").empty());
    for (const auto& t : turns)
        EXPECT_NE(t->attrStr("action"), "4");
    // The machine took its controls back at once; no popup for a game that never ran.
    EXPECT_TRUE(enabled(slot->m_btnSpin));
    EXPECT_FALSE(heardAny(BVES::ePopupBonusResult));
    EXPECT_FALSE(state->isGamble());
}

} // namespace
} // namespace BV::Test::SlotGames
