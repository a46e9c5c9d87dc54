// The high-card gamble inside a machine, the server played on the bus: the dealer's card among
// the face-down ones, the pick held edge-on until the result, the loss on its own 3 s, the
// continue question after a won round, the round count, the running light over the cards.

#include "tests/game/slots/server/games/BVSlotGamesFixture.h"

#include "game/slots/kit/BVSlotWidgets.h"
#include "game/slots/server/games/BVVSlotCard.h"
#include "game/slots/server/games/BVVSlotGambleHighCard.h"
#include "platform/scene/BVControls.h"
#include "platform/scene/BVEffects.h"
#include "platform/scene/BVGraphics.h"

namespace BV::Test::SlotGames {
namespace {

using Slot::Gamble::BVVSlotGambleHighCard;

// Plays the high-card gamble through whole rounds, feeding it offers and results as the server
// would and reading back its cards, buttons, labels and sent turns. SetUp opens the game with id
// 1, so a test starts with it open and nothing dealt. A round then runs in order: pickOffer deals,
// a button press or selectCard picks, picked answers, and run moves the clock through flips and
// waits. Positions count from 1 with the dealer's card first, so position 3 is m_cards[2] and
// m_buttons[1].
struct SlotGambleHighCard : SlotGamesFixture {
    std::shared_ptr<BVVSlotGambleHighCard> g;
    void SetUp() override { openGamble(g, 1); }
    // A missing label reads as an empty string, so a comparison with real text fails the test
    // instead of dereferencing null.
    static std::string text(const std::shared_ptr<Platform::BVLabel>& l) { return l ? l->text() : ""; }
    static bool lit(const std::shared_ptr<Game::Slots::BVGameButton>& b) { return b->m_highlight->isEnabled(); }
    bool panelShown() const { return g->m_panelContinue->activeSelf(); }
    // The list puts the dealer's card first and 0 for a card still face down. An offer carries no
    // win, so the amount shown has to come from the bet.
    void pickOffer(const std::string& cards, int bet = 40)
    {
        bonusOffer("", 1, "actions=\"select\" bet=\"" + std::to_string(bet) + "\" cards=\"" + cards + "\"");
    }
    // The result names every card of the row, the dealer's included; these tests send a win of 0
    // for a lost round.
    void picked(int pos, const std::string& cards, int win)
    {
        bonusResult(1, "action=\"select\" pos=\"" + std::to_string(pos) + "\" cards=\"" + cards + "\" win=\"" +
                           std::to_string(win) + "\"");
    }
};

TEST_F(SlotGambleHighCard, TheDealersCardFacesUpAmongFourFaceDownAndTheyBecomePickable)
{
    ASSERT_EQ(g->m_cards.size(), 5u);
    ASSERT_EQ(g->m_buttons.size(), 4u);
    EXPECT_EQ(text(g->m_txtStep), "1");
    EXPECT_EQ(loopClip(), "double_loop");
    for (const auto& b : g->m_buttons)
        EXPECT_FALSE(b->isEnable());
    pickOffer("30,0,0,0,0");
    EXPECT_EQ(g->m_cards[0]->m_id, 30);
    EXPECT_FALSE(g->m_cards[0]->m_backsideImage->node()->activeSelf());
    for (size_t k = 1; k < 5; ++k) {
        EXPECT_EQ(g->m_cards[k]->m_id, 0);
        EXPECT_TRUE(g->m_cards[k]->m_backsideImage->node()->activeSelf());
        EXPECT_TRUE(g->m_buttons[k - 1]->isEnable());
    }
    EXPECT_EQ(text(g->m_txtBet), "40");
    // Twice the bet of 40, as the offer itself names no win.
    EXPECT_EQ(text(g->m_txtWin), "80");
    // A longer list than the row: the ids past its end are not shown.
    pickOffer("30,0,0,0,0,0,0");
    EXPECT_EQ(g->m_cards.size(), 5u);
}

TEST_F(SlotGambleHighCard, APickIsHeldEdgeOnUntilTheResultWhichTurnsTheOthersWithoutAHold)
{
    pickOffer("30,0,0,0,0");
    // Pressed by its button: position 3 is the second card to pick.
    g->m_buttons[1]->m_btn->press();
    ASSERT_EQ(turns.size(), 1u);
    EXPECT_EQ(turns[0]->toString(), "<turn place=\"1\" action=\"select\" pos=\"3\"/>");
    EXPECT_EQ(g->m_pos, 3);
    EXPECT_TRUE(lit(g->m_buttons[1]));
    for (const auto& b : g->m_buttons)
        EXPECT_FALSE(b->isEnable());
    // A second pick for the same offer sends nothing.
    g->m_buttons[2]->m_btn->press();
    EXPECT_EQ(turns.size(), 1u);
    // No result has come, so three seconds of clock must not turn the card: the answer ends the
    // hold, not time.
    run(3.0);
    EXPECT_TRUE(g->m_cards[2]->isHeld());
    // The lamp leaves the picked card's outline alone while nothing can be picked.
    EXPECT_TRUE(lit(g->m_buttons[1]));

    picked(3, "30,12,45,7,20", 80);
    EXPECT_FALSE(g->m_cards[2]->m_waitId);
    EXPECT_EQ(g->m_cards[2]->m_id, 45);
    // The cards that were not picked flip with their ids already known, so they have nothing to
    // wait for edge-on.
    for (size_t k : {1u, 3u, 4u}) {
        EXPECT_TRUE(g->m_cards[k]->m_flip);
        EXPECT_FALSE(g->m_cards[k]->m_waitId);
    }
    EXPECT_FALSE(g->m_cards[0]->m_flip); // the dealer's card was face up
    run(0.5);
    for (const auto& c : g->m_cards)
        EXPECT_FALSE(c->m_flip);
    EXPECT_EQ(g->m_lastWin, 80);
}

TEST_F(SlotGambleHighCard, ALostRoundEndsThreeSecondsAfterTheResultWithoutWaitingForTheOffer)
{
    pickOffer("30,0,0,0,0");
    g->selectCard(2);
    picked(2, "30,3,45,7,20", 0);
    // Both amounts are cleared at the result itself, before the three seconds run.
    EXPECT_EQ(text(g->m_txtBet), "");
    EXPECT_EQ(text(g->m_txtWin), "");
    // 2.99 s and then 0.02 s fall on either side of the 3 s wait, and no offer is sent in between,
    // so the clock alone closes the game.
    run(2.99);
    EXPECT_TRUE(g->isOpen());
    run(0.02);
    EXPECT_FALSE(g->isOpen());
    EXPECT_FALSE(g->isShow());
    auto res = lastResult(BVES::eGambleEnd);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->id(), 1);
    EXPECT_EQ(res->win(), 0);
    EXPECT_EQ(loopClip(), "slot_loop");
    EXPECT_FALSE(g->m_bgGamble->activeSelf());
}

TEST_F(SlotGambleHighCard, AWonRoundAsksAfterTwoSecondsAndLeavingReportsTheAmountWon)
{
    pickOffer("30,0,0,0,0");
    g->selectCard(4);
    picked(4, "30,3,45,50,20", 400);
    // The 400 won comes back as the bet of the next round, hence 800 as the next win.
    bonusOffer("", 1, "actions=\"deal,exit\" bet=\"400\"");
    EXPECT_EQ(text(g->m_txtBet), "400");
    EXPECT_EQ(text(g->m_txtWin), "800");
    EXPECT_TRUE(lit(g->m_buttons[2]));
    run(1.99);
    EXPECT_FALSE(panelShown());
    run(0.02);
    EXPECT_TRUE(panelShown());
    EXPECT_TRUE(g->m_btnYes->isEnable() && g->m_btnNo->isEnable());

    g->m_btnNo->m_btn->press();
    EXPECT_FALSE(panelShown());
    ASSERT_FALSE(turns.empty());
    EXPECT_EQ(turns.back()->toString(), "<turn place=\"1\" action=\"exit\"/>");
    // The answer to exit leaves the game open; it closes, and reports its 400, at the machine's
    // next offer.
    bonusResult(1, "action=\"exit\" win=\"400\"", 400);
    EXPECT_TRUE(g->isOpen());
    offer("bet", "win=\"0\" bet=\"10\"");
    EXPECT_FALSE(g->isOpen());
    ASSERT_TRUE(lastResult(BVES::eGambleEnd));
    EXPECT_EQ(lastResult(BVES::eGambleEnd)->win(), 400);
    EXPECT_TRUE(enabled(slot->m_btnSpin));
}

TEST_F(SlotGambleHighCard, ContinuingDealsAgainAndTheRoundMovesOnAtTheDeal)
{
    pickOffer("30,0,0,0,0");
    g->selectCard(5);
    picked(5, "30,3,45,50,51", 80);
    bonusOffer("", 1, "actions=\"deal,exit\" bet=\"80\"");
    run(2.0);
    g->m_btnYes->m_btn->press();
    EXPECT_EQ(turns.back()->toString(), "<turn place=\"1\" action=\"deal\"/>");
    EXPECT_FALSE(panelShown());
    // The table is cleared on the press, before the server answers; the step count waits for the
    // deal result below.
    for (const auto& c : g->m_cards)
        EXPECT_EQ(c->m_id, 0);
    for (const auto& b : g->m_buttons)
        EXPECT_FALSE(lit(b));
    EXPECT_EQ(text(g->m_txtStep), "1");
    bonusResult(1, "action=\"deal\"");
    EXPECT_EQ(text(g->m_txtStep), "2");
    pickOffer("8,0,0,0,0", 80);
    EXPECT_EQ(g->m_cards[0]->m_id, 8);
    EXPECT_TRUE(g->m_buttons[0]->isEnable());
}

TEST_F(SlotGambleHighCard, TheLightRunsOverTheCardsStillOpen)
{
    pickOffer("30,0,0,0,0");
    std::vector<int> seen;
    for (int i = 0; i < 5; ++i) {
        run(0.4);
        // -1 stands for no lamp lit; a second lit lamp in the same sample finds it already changed
        // and fails the check.
        int on = -1;
        for (size_t k = 0; k < g->m_buttons.size(); ++k)
            if (lit(g->m_buttons[k])) {
                EXPECT_EQ(on, -1) << "one lamp at a time";
                on = static_cast<int>(k);
            }
        seen.push_back(on);
    }
    // From none lit the light starts after the first card and comes round.
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 0, 1}));
}

} // namespace
} // namespace BV::Test::SlotGames
