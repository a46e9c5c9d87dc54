// The Debertz table view, its dialogs and seat views in a scene: the dialog periods, the three
// forms of the bid, the round end that closes a dialog unanswered, the combination badges and
// the delayed bella of one seat that reaches no other seat.
#include "tests/game/views/BVGameViewFixture.h"
#include "tests/support/BVCardTableViews.h"

#include "games/debertz/views/BVVDebertz.h"
#include "games/debertz/views/BVVDebertzModals.h"
#include "games/debertz/views/BVVDebertzPlace.h"
#include "games/debertz/BVMDebertz.h"

#include "game/framework/BVMGameRoundResult.h"
#include "game/cards/views/BVVCard.h"
#include "game/cards/views/BVVCardSet.h"
#include "game/cards/views/BVVCardSpriteStorage.h"
#include "game/cards/views/BVVCardTrump.h"
#include "platform/files/BVResourceDir.h"

#include <gtest/gtest.h>

namespace BV::Test {
namespace {

using namespace Game::Debertz;
using Game::Debertz::Modal::BVVDebertzBet;
using Game::Debertz::Modal::BVVDebertzReplace;
namespace Card = Game::Cards::Card;

// A Debertz table of three: I (user 100) sit at seat 1 with the Debertz table view.
struct DebertzViews : BVGameViewFixture {
    // Declared before the table view, so the view is destroyed first and the model it was mounted
    // on outlives it.
    std::shared_ptr<BVMDebertz> deb = std::make_shared<BVMDebertz>();
    std::shared_ptr<BVVDebertz> table;

    DebertzViews()
    {
        // The seats are filled before the view is mounted on the model.
        seatTable<Place::BVMDebertzPlaceMy, Place::BVMDebertzPlace>(*this, *deb);
        table = mountTable<BVVDebertz>(*this, deb);
    }
    ~DebertzViews() override
    {
        // Runs in the destructor body, while the model and the view are both still alive.
        leaveTable(*this, *deb);
    }
    Place::BVMDebertzPlaceMy* my() const { return deb->seatMy(); }
    // Looks the dialog up by its class name and returns null when none is open, so the tests use
    // it both to reach a dialog and to see that it has closed.
    template <class T>
    std::shared_ptr<T> open() const
    {
        return std::dynamic_pointer_cast<T>(mgr->modalGet(T::ClassName));
    }
    // Sets the bidding state, opens one of the two forms and runs 100 ms so that the dialog is up.
    // Callers must count those 100 ms in their timing. The codes go to the three suit buttons in
    // order, and 0 leaves a button out. The returned pointer keeps the dialog object readable
    // after it has closed.
    std::shared_ptr<BVVDebertzBet> bid(bool pass, int32_t s1, int32_t s2, int32_t s3)
    {
        deb->m_state = BVMDebertz::stateTrump;
        if (pass)
            table->showBetPass(my(), s1, s2, s3);
        else
            table->showBetMake(my(), s1, s2, s3);
        run(100);
        return open<BVVDebertzBet>();
    }
    static bool active(const std::shared_ptr<Platform::BVButton>& b) { return b && b->node()->activeSelf(); }
    // A missing image gives -1, a value no real alpha has, so a comparison fails instead of
    // crashing.
    static float alpha(const std::shared_ptr<Platform::BVImageGraphic>& i) { return i ? i->color().a : -1.0f; }
};

TEST_F(DebertzViews, TheDialogLastsTheTotalTimeAtMostSixtySeconds)
{
    // game and turn are seconds, open and closed are milliseconds since the bid. 60 + 15 is 75 s,
    // cut to 60, so the dialog stands at 59.5 s and is gone at 61 s. 8 + 4 is 12 s, below the
    // limit, so it stands at 11.5 s and is gone at 13 s.
    struct Case {
        int32_t game, turn;
        int64_t open, closed;
    };
    for (auto k : {Case{60, 15, 59500, 61000}, Case{8, 4, 11500, 13000}}) {
        auto place = my()->m_place;
        place->m_gameTime = k.game;
        place->m_turnTime = k.turn;
        auto d = bid(true, 0, 2, 0);
        ASSERT_TRUE(d) << k.game;
        // bid() has already run 100 ms, so this reaches exactly k.open; the next run ends at
        // k.closed.
        run(k.open - 100);
        EXPECT_TRUE(open<BVVDebertzBet>()) << k.game;
        run(k.closed - k.open);
        EXPECT_FALSE(open<BVVDebertzBet>()) << k.game;
        EXPECT_EQ(d->m_suit, 2) << "a time-out chooses nothing more";
    }
}

TEST_F(DebertzViews, TheThreeFormsOfTheBid)
{
    // Two items: only the open card's suit, chosen, and a pass.
    auto d = bid(true, 0, 4, 0);
    ASSERT_TRUE(d);
    EXPECT_FALSE(active(d->m_buttonSuits[0]));
    EXPECT_TRUE(active(d->m_buttonSuits[1]));
    // With a single suit there is nothing to choose: the button is shown but locked, its suit is
    // chosen from the start, and the bet button closes the dialog at once.
    EXPECT_FALSE(d->m_buttonSuits[1]->interactable());
    EXPECT_FALSE(active(d->m_buttonSuits[2]));
    EXPECT_TRUE(d->m_buttonPass);
    EXPECT_EQ(d->m_suit, 4);
    d->onButtonBetTouch();
    run(100);
    EXPECT_FALSE(open<BVVDebertzBet>());

    // Three items: no pass; the bid waits for a choice.
    d = bid(false, 1, 3, 4);
    ASSERT_TRUE(d);
    EXPECT_FALSE(d->m_buttonPass);
    EXPECT_EQ(d->m_suit, 0);
    // With m_suit still 0 the bet button must do nothing, otherwise a bid without a suit would go
    // out.
    d->onButtonBetTouch();
    run(100);
    EXPECT_TRUE(open<BVVDebertzBet>()) << "no suit chosen yet";
    // Two touches in a row show that the last one wins: the first suit gets full alpha and the
    // third goes back to dimmed.
    d->onButtonSuit3Touch();
    d->onButtonSuit1Touch();
    EXPECT_EQ(d->m_suit, 1);
    EXPECT_FLOAT_EQ(alpha(d->m_imageSuits[0]), 1.0f);
    EXPECT_FLOAT_EQ(alpha(d->m_imageSuits[1]), BVVDebertzBet::kDimmed);
    EXPECT_FLOAT_EQ(alpha(d->m_imageSuits[2]), BVVDebertzBet::kDimmed);
    d->onButtonBetTouch();
    run(100);
    EXPECT_FALSE(open<BVVDebertzBet>());

    // Four items with a last code 0: two suit buttons and a pass.
    d = bid(true, 2, 3, 0);
    ASSERT_TRUE(d);
    EXPECT_TRUE(active(d->m_buttonSuits[0]));
    EXPECT_TRUE(active(d->m_buttonSuits[1]));
    EXPECT_FALSE(active(d->m_buttonSuits[2]));
    // A pass needs no suit, so the dialog closes although neither button was touched.
    d->onButtonPassTouch();
    run(100);
    EXPECT_FALSE(open<BVVDebertzBet>());
}

TEST_F(DebertzViews, ARoundEndClosesTheDialogsAndShowsTheResultLater)
{
    // Leaves the bid open while the exchange is offered, so the round end is followed by a check
    // on both dialogs.
    ASSERT_TRUE(bid(true, 0, 2, 0));
    deb->m_state = BVMDebertz::stateDrawing;
    my()->offerReplace(0.0f, 5);
    run(100);
    ASSERT_TRUE(open<BVVDebertzReplace>());
    table->modalRoundEnd(Game::BVMGameRoundResult::result());
    run(100);
    EXPECT_FALSE(open<BVVDebertzBet>());
    EXPECT_FALSE(open<BVVDebertzReplace>());
    // The offered card id is still on the seat, which shows that closing the dialog did not count
    // as a reply.
    EXPECT_EQ(my()->m_replace, 5) << "nothing was answered";
}

TEST_F(DebertzViews, BadgesShowTheCombinationsCardAndSuit)
{
    // The badge is put together by hand. Every label, sign and suit node is assigned because the
    // badge switches between them as its content changes.
    auto n = node("Badge", gamePlace, 60.0f, 30.0f);
    auto b = n->addComponent<BVVDebertzBella>();
    auto label = [&](const char* name) { return node(name, n, 20.0f, 20.0f)->addComponent<Platform::BVLabel>(); };
    b->m_left = label("Left");
    b->m_right = label("Right");
    b->m_sign2 = node("S2", n, 5.0f, 5.0f);
    b->m_sign3 = node("S3", n, 5.0f, 5.0f);
    b->m_sign4 = node("S4", n, 5.0f, 5.0f);
    b->m_suitSpade = node("Sp", n, 5.0f, 5.0f);
    b->m_suitClub = node("Cl", n, 5.0f, 5.0f);
    b->m_suitDiamond = node("Di", n, 5.0f, 5.0f);
    b->m_suitHeart = node("He", n, 5.0f, 5.0f);
    // Joins the letters of all active suit nodes, so a suit left on from the previous call shows
    // up as a second letter, and no suit gives an empty text.
    auto suit = [&] {
        std::string s;
        for (const auto& [c, name] : {std::pair{b->m_suitSpade, "S"}, {b->m_suitClub, "C"}, {b->m_suitDiamond, "D"},
                                      {b->m_suitHeart, "H"}})
            if (c->activeSelf())
                s += name;
        return s;
    };
    // Ids run through 13 cards a suit from the two to the ace, suits in the order spades, clubs,
    // diamonds, hearts. 45 is 39 + 6, the sixth heart, a seven; 13 is the last spade, the ace; 22
    // is 13 + 9, the ten of clubs.
    b->set(45);
    EXPECT_EQ(suit(), "H");
    EXPECT_EQ(b->m_right->text(), "7");
    b->set(13);
    EXPECT_EQ(suit(), "S");
    EXPECT_EQ(b->m_right->text(), "A");
    // Takes the card id as text, unlike set(), and shows one card, so the left label is hidden.
    b->makeTerz("22");
    EXPECT_TRUE(b->m_sign3->activeSelf());
    EXPECT_FALSE(b->m_left->node()->activeSelf());
    EXPECT_EQ(suit(), "C");
    EXPECT_EQ(b->m_right->text(), "10");
    // Names no card: both labels turn to question marks, and the suit left from the ten of clubs
    // has to go out.
    b->makeBerz();
    EXPECT_TRUE(b->m_sign4->activeSelf());
    EXPECT_EQ(b->m_left->text(), "?");
    EXPECT_EQ(b->m_right->text(), "?");
    EXPECT_EQ(suit(), "");
    b->makeBella();
    EXPECT_TRUE(b->m_sign2->activeSelf());
    EXPECT_EQ(b->m_left->text() + b->m_right->text(), "KQ");
}

TEST_F(DebertzViews, ADelayedBellaShowsLaterAtItsOwnSeatOnly)
{
    // The join type and my seat must be set before enterAsPlayer(), which creates the seat views
    // from them: my own kind at seat 1, the ordinary kind at 2 and 3.
    controller->m_joinType = Game::BVAGame::playerType;
    controller->m_myPlace = 1;
    table->enterAsPlayer();
    probe.step();
    // m_places is keyed by seat id, from 1 to 3 here; the size is checked before the lookups
    // below.
    ASSERT_EQ(table->m_places.size(), 3u);
    auto first = std::dynamic_pointer_cast<Place::BVVDebertzPlace>(table->m_places[2]);
    auto second = std::dynamic_pointer_cast<Place::BVVDebertzPlace>(table->m_places[3]);
    ASSERT_TRUE(first && second);
    ASSERT_TRUE(std::dynamic_pointer_cast<Place::BVVDebertzPlaceMy>(table->m_places[1]));
    auto isShown = [](const std::shared_ptr<BVVDebertzBella>& b) { return b && b->node()->activeSelf(); };
    // Both wait for a bella; only the first one's fires.
    first->declareBella(0.3f);
    // Shifts the second declaration by 200 ms. After the next run 550 ms have passed for the first
    // seat but 350 for the second, so one badge shows and the other does not. The badge therefore
    // appears somewhat later than the 0.3 s passed in.
    run(200);
    second->declareBella(0.3f);
    run(350);
    EXPECT_TRUE(isShown(first->m_bella));
    EXPECT_EQ(first->m_bella->m_splashes, 1);
    EXPECT_FALSE(isShown(second->m_bella)) << "another seat's firing does not reach it";
    run(200);
    EXPECT_TRUE(isShown(second->m_bella));
    // At once, without the animation; a sequence next to it lays out by two spots, bella first.
    first->onRoundEnd();
    first->declareBella(0.0f);
    // No run() in between: a delay of 0 has to show the badge within the call itself. The splash
    // count staying at 1 proves that the animation did not play again.
    EXPECT_TRUE(isShown(first->m_bella));
    EXPECT_EQ(first->m_bella->m_splashes, 1);
    first->declareCombo(1, 22);
    EXPECT_TRUE(isShown(first->m_terz1));
    // Index 1 is the layout for two badges; its first spot belongs to the bella, its second to the
    // sequence.
    const auto& spots = first->m_bellaPlaces[1];
    EXPECT_EQ(first->m_bella->node()->transform().anchoredPosition().x, spots[0].position.x);
    EXPECT_EQ(first->m_terz1->node()->transform().anchoredPosition().x, spots[1].position.x);
}

TEST_F(DebertzViews, TheSeatViewFinishesAnExchangeHalfASecondLater)
{
    controller->m_joinType = Game::BVAGame::playerType;
    controller->m_myPlace = 1;
    table->enterAsPlayer();
    probe.step();
    auto* seat = deb->seatById(2);
    ASSERT_TRUE(seat && seat->debertzView());
    deb->m_state = BVMDebertz::stateDrawing;
    // One known card and two face-down ones. Card 7 is not among them, so the exchange has to work
    // when the card given away cannot be seen in the hand.
    Card::BVMCardSet::set("5,0,0")->move(nullptr, seat->m_hand);
    deb->m_trumpCard->setId(18);
    seat->turnReplace(7);
    // The first half happens within the call: the open card 18 joins the hand, which grows from 3
    // to 4, and its place is left empty.
    EXPECT_EQ(deb->m_trumpCard->id(), 0);
    EXPECT_TRUE(seat->m_hand->cardFind(18));
    EXPECT_EQ(seat->m_hand->cardCount(), 4);
    // At 400 ms the hand still holds 4 cards. At 600 ms the second half is done: one card has left
    // and the open card shows 7. No card has a view here, so there is no flight to wait for.
    run(400);
    EXPECT_EQ(seat->m_hand->cardCount(), 4);
    run(200);
    EXPECT_EQ(seat->m_hand->cardCount(), 3);
    EXPECT_FALSE(seat->m_hand->cardFind(7));
    EXPECT_EQ(deb->m_trumpCard->id(), 7);
}

// With the kit's card pictures, so that every card has a view.
struct DebertzCards : DebertzViews {
    // Held by the fixture so that the sprite storage stays alive for the whole test.
    Platform::BVNodePtr storage;
    DebertzCards()
    {
        // The base constructor has already mounted the table. The resources come first, as the
        // pictures are read from them, then the storage and the card set, all before a test moves
        // a card that needs a view.
        runtime.setResources(std::make_shared<Platform::BVResourceDir>(std::string(BV_SOURCE_DIR) + "/resources"));
        storage = Card::BVVCardSpriteStorage::standard();
        Card::BVVCardSet::install();
    }
};

// The open trump card comes into the hand from its place; the card given away flies from the hand
// to that place, within 1 s (500 ms of wait and a move of 0.5 s), and the open card then shows it.
TEST_F(DebertzCards, TheGivenCardFliesToTheOpenTrumpCardWhichThenShowsIt)
{
    controller->m_joinType = Game::BVAGame::playerType;
    controller->m_myPlace = 1;
    table->enterAsPlayer();
    probe.step();
    ASSERT_TRUE(table->m_trumpCard);
    deb->m_state = BVMDebertz::stateDrawing;
    // Empties the deck before filling it, so it holds exactly 20 cards, then moves 5, 7 and 9 from
    // it to my hand.
    deb->m_deck->clean();
    deb->m_deck->fill(20);
    deb->m_deck->cardsUse("5,7,9")->move(deb->m_deck, my()->m_hand);
    deb->m_trumpCard->setId(18);
    // Long enough for the dealt cards to settle, so the later counts and positions see the
    // exchange alone.
    run(1500);
    auto hand = std::dynamic_pointer_cast<Card::BVVCardCollection>(my()->m_hand->view());
    ASSERT_TRUE(hand);
    ASSERT_EQ(hand->livePieces().size(), 3u);
    // Fetched before the exchange, because card 7 can no longer be found in the hand once it has
    // flown off.
    auto given = std::dynamic_pointer_cast<Card::BVVCard>(my()->m_hand->cardFind(7)->view());
    ASSERT_TRUE(given);
    // A copy of the position, to show at the end that the open card came back to the same place.
    const auto openAt = table->m_trumpCard->node()->worldRect();

    my()->turnReplace(7);
    auto taken = my()->m_hand->cardFind(18);
    ASSERT_TRUE(taken);
    auto takenView = std::dynamic_pointer_cast<Card::BVVCard>(taken->view());
    ASSERT_TRUE(takenView) << "the open card comes into the hand with a view of its own";
    EXPECT_EQ(hand->livePieces().size(), 4u);
    run(400);
    EXPECT_EQ(my()->m_hand->cardCount(), 4) << "the card given away waits 500 ms";
    // At 600 ms the wait is over and the card is in the air. It has left the hand, yet the open
    // card still reads 0; without views it would show 7 by now.
    run(200);
    EXPECT_EQ(my()->m_hand->cardCount(), 3);
    EXPECT_EQ(hand->livePieces().size(), 3u) << "the hand closed up at once";
    EXPECT_EQ(deb->m_trumpCard->id(), 0) << "the open card waits for the flying one";
    // A weak pointer, so that this check does not itself keep the flying node alive.
    std::weak_ptr<Platform::BVNode> flying = given->node();
    ASSERT_FALSE(given->node()->isDestroyed());
    // Brings the total to 1200 ms, past the 500 ms of wait and 500 ms of flight.
    run(600);
    EXPECT_EQ(deb->m_trumpCard->id(), 7) << "the flown card lies open now";
    EXPECT_TRUE(flying.expired() || flying.lock()->isDestroyed()) << "its flying view went";
    const auto r = table->m_trumpCard->node()->worldRect();
    EXPECT_EQ(r.x, openAt.x);
    EXPECT_EQ(r.y, openAt.y);
}

} // namespace
} // namespace BV::Test
