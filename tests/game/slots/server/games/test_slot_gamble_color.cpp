// The card colour gambles inside a machine, the server played on the bus: the prompt and the
// choices each offer allows, the turn records of the choices, the dealt card's picture (the
// jokers in the colour not chosen), the loss and the take with their waits after the next
// offer, the loop sounds, the stake texts and the suit look's history row.

#include "tests/game/slots/server/games/BVSlotGamesFixture.h"

#include "game/slots/kit/BVSlotWidgets.h"
#include "game/slots/server/games/BVVSlotCard.h"
#include "game/slots/server/games/BVVSlotGambleCardColor.h"
#include "platform/scene/BVControls.h"
#include "platform/scene/BVGraphics.h"

namespace BV::Test::SlotGames {
namespace {

using Slot::BVVSlotCard;
using Slot::Gamble::BVVSlotGambleCardColor;
using Slot::Gamble::BVVSlotGambleCardColorSuit;

// Shared set-up for the looks of the colour gamble. G is the look under test, opened afresh under
// id 2 before each test; the helpers play the server's side, an offer through deal() and the
// answer to a choice through dealt(). A usual round is deal, a choice, dealt, then the next deal.
template <class G>
struct ColorGamble : SlotGamesFixture {
    std::shared_ptr<G> g;
    void SetUp() override { openGamble(g, 2); }
    // A missing button reads as off and, below, a missing label as empty text, so neither is
    // dereferenced.
    static bool on(const std::shared_ptr<Game::Slots::BVGameButton>& b) { return b && b->isEnable(); }
    static std::string text(const std::shared_ptr<Platform::BVLabel>& l) { return l ? l->text() : ""; }
    // The actions decide which choices open: deal allows a colour, exit next to it allows the
    // take. The bet is the stake of the next deal.
    void deal(const std::string& actions, int64_t bet) { bonusOffer("", 2, "actions=\"" + actions + "\" bet=\"" + std::to_string(bet) + "\""); }
    // The server's answer to a deal: the card and the win so far (0: lost).
    void dealt(int card, int64_t win)
    {
        bonusResult(2, "action=\"deal\" card=\"" + std::to_string(card) + "\" win=\"" + std::to_string(win) + "\"");
    }
    // Empty when no turn was sent or the last one carries no action.
    std::string lastAction() const { return turns.empty() ? "" : turns.back()->attrStr("action").value_or(""); }
};

using SlotGambleColor = ColorGamble<BVVSlotGambleCardColor>;
using SlotGambleColorSuit = ColorGamble<BVVSlotGambleCardColorSuit>;

TEST_F(SlotGambleColor, TheFirstOfferPromptsAtOnceWithTakeOffAndLaterOnesHalfASecondLate)
{
    // Opened before the server's first offer: nothing can be chosen yet.
    EXPECT_FALSE(on(g->m_red) || on(g->m_black) || on(g->m_take));
    EXPECT_EQ(loopClip(), "double_loop");
    // Without exit among the actions there is no win to take yet, so Take stays off.
    deal("deal", 40);
    EXPECT_EQ(text(g->m_txt_info), BVVSlotGambleCardColor::kFirstPrompt);
    EXPECT_TRUE(on(g->m_red));
    EXPECT_TRUE(on(g->m_black));
    EXPECT_FALSE(on(g->m_take));

    g->onRed();
    EXPECT_FALSE(on(g->m_red) || on(g->m_black) || on(g->m_take));
    // Card 30 is a diamond, so red wins and the stake of 40 becomes 80.
    dealt(30, 80);
    deal("deal,exit", 80);
    // The two runs, 0.49 and then 0.02, bracket the half second: still closed before it, open
    // after it.
    run(0.49);
    EXPECT_FALSE(on(g->m_red) || on(g->m_take));
    run(0.02);
    EXPECT_EQ(text(g->m_txt_info), BVVSlotGambleCardColor::kTakePrompt);
    EXPECT_TRUE(on(g->m_red) && on(g->m_black) && on(g->m_take));
    // An offer without a deal enables nothing.
    g->onBlack();
    // Exit alone does not open even the take.
    deal("exit", 160);
    run(1.0);
    EXPECT_FALSE(on(g->m_red) || on(g->m_black) || on(g->m_take));
}

TEST_F(SlotGambleColor, TheChoicesSendTheirRecords)
{
    deal("deal", 40);
    g->onRed();
    ASSERT_EQ(turns.size(), 1u);
    // A colour choice is sent as one suit of that colour: 3 for red, 1 for black.
    EXPECT_EQ(turns[0]->toString(), "<turn place=\"1\" action=\"deal\" type=\"color\" suit=\"3\"/>");
    // A second press for the same offer sends nothing.
    g->m_red->m_btn->press();
    EXPECT_EQ(turns.size(), 1u);
    dealt(30, 80);
    deal("deal,exit", 80);
    // The press goes through the button itself, which stays disabled until the half second has
    // passed.
    run(0.5);
    g->m_black->m_btn->press();
    ASSERT_EQ(turns.size(), 2u);
    EXPECT_EQ(turns[1]->toString(), "<turn place=\"1\" action=\"deal\" type=\"color\" suit=\"1\"/>");
}

TEST_F(SlotGambleColor, TheDealtCardShowsItsSuitAndAJokerTheColourNotChosen)
{
    // Ids run 13 to a suit: 1 to 13 spades, 14 to 26 clubs, 27 to 39 diamonds, 40 to 52 hearts.
    // The jokers 53 and 54 have no colour, so their picture depends on the choice: diamonds after
    // black, spades after red. Id 99 is no card and shows the back.
    struct Case {
        int card;
        bool black;
        const char* picture;
    };
    for (auto k : {Case{13, true, "card_suit_spades"}, Case{14, false, "card_suit_clubs"}, Case{27, true, "card_suit_diamonds"},
                   Case{52, false, "card_suit_hearts"}, Case{53, true, "card_suit_diamonds"}, Case{54, false, "card_suit_spades"},
                   Case{53, false, "card_suit_spades"}, Case{99, true, "card_back"}}) {
        SCOPED_TRACE(k.card);
        // Each round needs a fresh offer and its half second, because the choice before it closed
        // the buttons.
        deal("deal,exit", 40);
        run(0.5);
        k.black ? g->onBlack() : g->onRed();
        // The win stays above 0 for each card, even where the colours disagree; a 0 would end the
        // gamble and stop the loop.
        dealt(k.card, 80);
        EXPECT_TRUE(g->m_card->node()->activeSelf());
        EXPECT_EQ(g->m_card->spriteName(), k.picture);
        // Two seconds after the choice the card moves into the row, newest first.
        run(2.0);
        EXPECT_FALSE(g->m_card->node()->activeSelf());
        EXPECT_EQ(g->m_history[0]->spriteName(), k.picture);
        EXPECT_EQ(g->m_triggers.back(), "anim");
    }
    EXPECT_FALSE(logged("gamble card id 99 is not a card").empty());
    // The row of five keeps the older ones behind and loses the oldest.
    EXPECT_EQ(g->m_history[1]->spriteName(), "card_suit_spades");
    // After eight rounds the row reads, newest first: 99 as the back, 53 after red and 54 as
    // spades, 53 after black as diamonds, 52 as hearts. The first three cards have dropped out.
    EXPECT_EQ(g->m_history[3]->spriteName(), "card_suit_diamonds");
    EXPECT_EQ(g->m_history[4]->spriteName(), "card_suit_hearts");
}

// A lost deal stops the gamble's loop and clears the texts at once, but closing takes two steps:
// the server's next offer has to arrive, and only then do the 2.5 s run.
TEST_F(SlotGambleColor, ALossEndsTwoAndAHalfSecondsAfterTheNextOfferWithTheBackgroundLoopBackOnlyThen)
{
    deal("deal", 40);
    g->onBlack();
    dealt(30, 0);
    // The gamble loop stops at once; the background does not come back yet.
    EXPECT_EQ(loopClip(), "");
    EXPECT_EQ(text(g->m_txt_bet), "");
    EXPECT_EQ(text(g->m_txt_info), "");
    run(5.0);
    EXPECT_TRUE(g->isOpen()); // the loss waits for the server's next offer
    offer("bet", "win=\"0\" bet=\"10\"");
    // 2.49 s and then 0.02 s more bracket the wait, which counts from the offer and not from the
    // lost card.
    run(2.49);
    EXPECT_TRUE(g->isOpen());
    EXPECT_EQ(loopClip(), "");
    run(0.02);
    EXPECT_FALSE(g->isOpen());
    EXPECT_FALSE(g->isShow());
    auto res = lastResult(BVES::eGambleEnd);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->id(), 2);
    EXPECT_EQ(res->win(), 0);
    EXPECT_EQ(loopClip(), "slot_loop");
    // Opened again, the gamble starts with nothing enabled.
    EXPECT_TRUE(g->m_actions.empty());
}

// The win reported at the end is the latest one, 160, and not the first step's 80 or the sum of
// both.
TEST_F(SlotGambleColor, ATakeAfterTwoWonStepsReportsTheSecondWinHalfASecondAfterTheNextOffer)
{
    deal("deal", 40);
    g->onRed();
    dealt(30, 80);
    deal("deal,exit", 80);
    run(0.5);
    g->onBlack();
    // Card 5 is a spade, so black wins and 80 becomes 160.
    dealt(5, 160);
    deal("deal,exit", 160);
    run(0.5);
    g->onTake();
    EXPECT_EQ(lastAction(), "exit");
    EXPECT_FALSE(on(g->m_red) || on(g->m_black) || on(g->m_take));
    bonusResult(2, "action=\"exit\" win=\"160\"", 160);
    offer("bet", "win=\"0\" bet=\"10\"");
    run(0.49);
    EXPECT_TRUE(g->isOpen());
    run(0.02);
    auto res = lastResult(BVES::eGambleEnd);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->win(), 160);
    EXPECT_EQ(loopClip(), "slot_loop");
    // Closing the gamble hands control back to the machine, so its spin button works again.
    EXPECT_TRUE(enabled(slot->m_btnSpin));
}

// The possible win is twice the stake, 150 giving 300. A stake of 0 is written as 0 in both
// places, not left empty.
TEST_F(SlotGambleColor, TheStakeAndThePossibleWin)
{
    struct Case {
        int64_t bet;
        const char *stake, *win;
    };
    for (auto k : {Case{150, "150", "300"}, Case{0, "0", "0"}}) {
        deal("deal", k.bet);
        EXPECT_EQ(text(g->m_txt_bet), k.stake);
        EXPECT_EQ(text(g->m_txt_win), k.win);
    }
}

TEST_F(SlotGambleColor, LeavingTheTableDropsTheGamblesWaits)
{
    deal("deal", 40);
    g->onRed();
    dealt(30, 0);
    // This offer starts the 2.5 s wait of the loss; retiring the slot must cancel it, or the end
    // event would be heard during the 5 s that follow.
    offer("bet");
    slot->retire(true);
    run(5.0);
    EXPECT_FALSE(heardAny(BVES::eGambleEnd));
}

using SlotGambleColorLamps = ColorGamble<Slot::Gamble::BVVSlotGambleCardColorLamps>;

// In this look the row takes the card with the result, while the plain look moves it there two
// seconds after the choice. The large lamp and the card still go out after those two seconds.
TEST_F(SlotGambleColorLamps, TheLargeLampShowsTheChoiceAndTheRowTakesTheCardAtOnce)
{
    EXPECT_FALSE(g->m_red_big->activeSelf() || g->m_black_big->activeSelf());
    EXPECT_EQ(g->m_triggers.back(), "card_color");
    deal("deal", 40);
    g->onBlack();
    EXPECT_TRUE(g->m_black_big->activeSelf());
    EXPECT_FALSE(g->m_red_big->activeSelf());
    EXPECT_EQ(turns.back()->toString(), "<turn place=\"1\" action=\"deal\" type=\"color\" suit=\"1\"/>");
    dealt(53, 80); // a joker after black shows red
    EXPECT_EQ(g->m_card->spriteName(), "card_suit_diamonds");
    EXPECT_EQ(g->m_history[0]->spriteName(), "card_suit_diamonds");
    // Places of the row not yet filled show the card back.
    EXPECT_EQ(g->m_history[1]->spriteName(), "card_back");
    run(2.0);
    EXPECT_FALSE(g->m_card->node()->activeSelf());
    EXPECT_FALSE(g->m_black_big->activeSelf());
    EXPECT_EQ(g->m_triggers.back(), "card_color");
    // The row moved once, at the result.
    EXPECT_EQ(g->m_history[1]->spriteName(), "card_back");
}

TEST_F(SlotGambleColorLamps, ALightRunsOverTheChoicesEveryThirdOfASecond)
{
    deal("deal", 40);
    g->onRed();
    dealt(30, 80);
    deal("deal,exit", 80);
    run(0.5);
    ASSERT_TRUE(on(g->m_red) && on(g->m_take) && on(g->m_black));
    // Gives the index of the first lit button, or -1 when none is lit.
    auto litAt = [&] {
        for (size_t k = 0; k < g->m_buttons.size(); ++k)
            if (g->m_buttons[k]->m_highlight->isEnabled())
                return static_cast<int>(k);
        return -1;
    };
    std::vector<int> seen;
    for (int i = 0; i < 4; ++i) {
        run(0.3);
        seen.push_back(litAt());
    }
    // Red, Take, Black in row order; from none lit the light starts after the first.
    ASSERT_EQ(seen.size(), 4u);
    // Only the steps between samples are compared, so the place where the light starts is left
    // open. The modulo covers the wrap from Black, index 2, back to Red, index 0.
    EXPECT_EQ(seen[1], (seen[0] + 1) % 3);
    EXPECT_EQ(seen[2], (seen[1] + 1) % 3);
    EXPECT_EQ(seen[3], (seen[2] + 1) % 3);
    g->onTake();
    offer("bet");
    run(0.5);
    EXPECT_FALSE(g->isOpen());
    // No result for the exit was played, so the 80 reported is the win known from the last deal.
    EXPECT_EQ(lastResult(BVES::eGambleEnd)->win(), 80);
}

// The server lists the history oldest first and the row shows it reversed: 12,40,3 becomes 3, 40,
// 12. Three places are taken, so the next choice turns the card at index 3, which waits there for
// the server's answer.
TEST_F(SlotGambleColorSuit, TheHistoryIsShownNewestFirstAndTheNextChoiceTurnsTheNextPlace)
{
    bonusOffer("", 2, "actions=\"deal\" bet=\"40\" history=\"12,40,3\"");
    ASSERT_GE(g->m_historyCards.size(), 4u);
    EXPECT_EQ(g->m_historyCards[0]->m_id, 3);
    EXPECT_EQ(g->m_historyCards[1]->m_id, 40);
    EXPECT_EQ(g->m_historyCards[2]->m_id, 12);
    EXPECT_EQ(g->m_cards_count, 3);
    EXPECT_FALSE(on(g->m_take));
    EXPECT_TRUE(on(g->m_piki) && on(g->m_chervi) && on(g->m_red));
    g->onTrefi();
    ASSERT_EQ(turns.size(), 1u);
    EXPECT_EQ(turns[0]->toString(), "<turn place=\"1\" action=\"deal\" type=\"suit\" suit=\"2\"/>");
    run(1.0);
    EXPECT_TRUE(g->m_historyCards[3]->isHeld());
    // Won: the next offer's history shows the card and releases the turn.
    dealt(20, 160);
    // The new history rewrites the whole row: 20 comes to the front and 12 moves to index 3, the
    // place that was waiting, which ends its hold.
    bonusOffer("", 2, "actions=\"deal,exit\" bet=\"160\" history=\"12,40,3,20\"");
    EXPECT_EQ(g->m_historyCards[0]->m_id, 20);
    EXPECT_EQ(g->m_historyCards[3]->m_id, 12);
    EXPECT_FALSE(g->m_historyCards[3]->isHeld());
}

TEST_F(SlotGambleColorSuit, AHistoryLongerThanTheRowShowsWhatFits)
{
    bonusOffer("", 2, "actions=\"deal\" bet=\"40\" history=\"1,2,3,4,5,6,7,8\"");
    const size_t row = g->m_historyCards.size();
    EXPECT_EQ(g->m_cards_count, static_cast<int32_t>(row));
    EXPECT_EQ(g->m_historyCards[0]->m_id, 8);
    // The oldest cards are dropped: a row of 5, for example, would show 8, 7, 6, 5, 4, and 8 - 5 +
    // 1 = 4 is its last.
    EXPECT_EQ(g->m_historyCards[row - 1]->m_id, 8 - static_cast<int>(row) + 1);
    // No place is left to turn: the choice still goes out.
    g->onRed();
    EXPECT_EQ(turns.size(), 1u);
    for (const auto& c : g->m_historyCards)
        EXPECT_FALSE(c->m_flip);
}

TEST_F(SlotGambleColorSuit, ALostCardTurnsUpAtOnceAndTheGameEndsThreeSecondsAfterTheNextOffer)
{
    struct Case {
        int card;
        int suit;
    };
    for (auto k : {Case{13, BVVSlotCard::CardSuitSpades}, Case{14, BVVSlotCard::CardSuitClubs},
                   Case{52, BVVSlotCard::CardSuitHearts}, Case{54, BVVSlotCard::CardSuitJoker}}) {
        SCOPED_TRACE(k.card);
        // The first pass uses the gamble opened by the set-up. Each later one finds it closed by
        // the loss before, so the machine must offer gamble 2 again and open it.
        if (!g->isOpen()) {
            offer("bet,2", "win=\"40\" bet=\"10\"");
            slot->gamble();
        }
        ASSERT_TRUE(g->isOpen());
        // One card of history fills index 0, so the card turned by the choice is at index 1.
        bonusOffer("", 2, "actions=\"deal\" bet=\"40\" history=\"7\"");
        g->onPiki();
        // The win of 0 alone marks the loss. No new history is needed here: the result itself puts
        // the card in its place.
        dealt(k.card, 0);
        EXPECT_EQ(g->m_historyCards[1]->m_id, k.card);
        EXPECT_EQ(g->m_historyCards[1]->m_suit, k.suit);
        EXPECT_FALSE(on(g->m_take));
        offer("bet", "win=\"0\" bet=\"10\"");
        // The wait is 3 s in this look, again counted from the offer.
        run(2.99);
        EXPECT_TRUE(g->isOpen());
        run(0.02);
        EXPECT_FALSE(g->isOpen());
        EXPECT_EQ(lastResult(BVES::eGambleEnd)->win(), 0);
        EXPECT_EQ(loopClip(), "slot_loop");
    }
}

// A take in this look has no wait: the gamble is closed as soon as the machine's offer has been
// handled, without running a frame.
TEST_F(SlotGambleColorSuit, ATakeEndsAtTheNextOffersEnd)
{
    bonusOffer("", 2, "actions=\"deal\" bet=\"40\"");
    g->onBubni();
    dealt(30, 160);
    bonusOffer("", 2, "actions=\"deal,exit\" bet=\"160\" history=\"30\"");
    run(0.5);
    EXPECT_TRUE(on(g->m_take));
    EXPECT_EQ(text(g->m_txt_info), "Choose RED, BLACK, a SUIT or TAKE WIN");
    g->onTake();
    offer("bet");
    EXPECT_FALSE(g->isOpen());
    // The 160 comes from the won deal, as no exit result was played.
    EXPECT_EQ(lastResult(BVES::eGambleEnd)->win(), 160);
}

} // namespace
} // namespace BV::Test::SlotGames
