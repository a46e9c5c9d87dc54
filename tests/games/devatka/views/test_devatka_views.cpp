// The Devatka table view in a scene: the stock and field views built on entering, the label of
// the deck in play, taps and swipes on cards that play, no round-result window, and the field
// laid out and shaded by its rules.

#include "tests/game/views/BVGameViewFixture.h"
#include "tests/support/BVCardTableViews.h"

#include "games/devatka/BVDevatkaRules.h"
#include "games/devatka/BVMDevatka.h"
#include "games/devatka/BVMDevatkaConvention.h"
#include "games/devatka/views/BVVDevatka.h"
#include "games/devatka/views/BVVDevatkaField.h"
#include "games/devatka/views/BVVDevatkaPlace.h"

#include "game/cards/hands/BVVCardHand.h"
#include "game/cards/hands/BVVHandParts.h"
#include "game/cards/views/BVVCard.h"
#include "platform/files/BVResourceDir.h"
#include "game/cards/views/BVVCardSet.h"
#include "game/cards/views/BVVCardSpriteStorage.h"
#include "game/framework/BVMGameRoundResult.h"
#include "game/framework/BVMGameUser.h"
#include "model/tables/BVMPlace.h"
#include "model/users/BVMUser.h"

#include <gtest/gtest.h>

#include <mutex>

namespace BV::Test {
namespace {

using namespace Game::Devatka;
namespace Card = Game::Cards::Card;

// A Devatka table of three: I (user 100) sit at seat 1 with the Devatka table view.
struct DevatkaViews : BVGameViewFixture {
    std::shared_ptr<BVMDevatka> dev = std::make_shared<BVMDevatka>();
    std::shared_ptr<BVVDevatka> table;
    // Held by the fixture so that the card sprites stay available for as long as its views may use
    // them.
    Platform::BVNodePtr cardStorage;

    // The deck argument is the option's code and not a card count: 0 plays with 36 cards, 1 with
    // 52 and 2 with 40.
    explicit DevatkaViews(int32_t deck = 0)
    {
        runtime.setResources(std::make_shared<Platform::BVResourceDir>(std::string(BV_SOURCE_DIR) + "/resources"));
        cardStorage = Card::BVVCardSpriteStorage::standard();
        Card::BVVCardSet::install();
        auto options = std::make_shared<Convention::BVMDevatkaConvention>("devatka");
        options->m_deck = deck;
        // The options must be in place before setup, after which the tests read the deck's size
        // from the model.
        dev->m_convention = options;
        seatTable<BVMDevatkaPlaceMy, BVMDevatkaPlace>(*this, *dev, {.turnTime = 0, .gameTime = 0});
        dev->setup();
        table = mountTable<BVVDevatka>(*this, dev, false);
    }
    ~DevatkaViews() override
    {
        // The table is left here, ahead of the members' destruction, so the view and the model are
        // both still whole.
        leaveTable(*this, *dev);
    }
    BVMDevatkaPlaceMy* my() const { return dev->seatMy(); }
    // A card of my hand with a view the table can be touched through.
    std::shared_ptr<Card::BVVCard> handCard(int32_t id)
    {
        // A card that is not in my hand, for instance one already laid, gives null.
        auto model = my()->m_hand->cardFind(id);
        if (!model)
            return nullptr;
        // A second call for the same card returns the view it already has, so repeated gestures in
        // a test act on one object.
        if (auto existing = std::dynamic_pointer_cast<Card::BVVCard>(model->view()))
            return existing;
        auto v = Card::BVVCard::card(Card::BVVCardSpriteStorage::current()->templateOf("card"), table->node(), model);
        // Tying the view to the model is what lets the next call find it again.
        model->setView(v);
        return v;
    }
    // My hand, each card with a view as a hand view would give it.
    void deal(const char* mine)
    {
        // The field is filled with one gap for each card of the deck, so every slot exists before
        // a card is laid. Gaps are left out of cardCountNoGap, which therefore starts at 0.
        dev->m_field->fill(dev->m_deckSize);
        Card::BVMCardSet::set(mine)->move(nullptr, my()->m_hand);
        for (const auto& c : my()->m_hand->pieces())
            handCard(c->id());
    }
    // The field's card view in a slot, none for an empty one.
    std::shared_ptr<Card::BVVCard> fieldView(int32_t slot) const
    {
        // The field keeps weak references, so a slot whose view is gone gives null just like an
        // empty one. The slot must not be negative; only the upper bound is checked.
        auto& cards = table->m_field->cards();
        return slot < static_cast<int32_t>(cards.size()) ? cards[static_cast<size_t>(slot)].lock() : nullptr;
    }
};

// Code 2 selects the deck of 40.
struct DevatkaViews40 : DevatkaViews {
    DevatkaViews40() : DevatkaViews(2) {}
};
// Code 1 selects the deck of 52.
struct DevatkaViews52 : DevatkaViews {
    DevatkaViews52() : DevatkaViews(1) {}
};

TEST_F(DevatkaViews, EnteringBuildsTheStockAndTheField)
{
    table->onEnterAsPlayer();
    ASSERT_TRUE(table->m_deck);
    ASSERT_TRUE(std::dynamic_pointer_cast<BVVDevatkaField>(table->m_field));
    EXPECT_EQ(table->m_devatka, dev);
    EXPECT_EQ(table->shownDeckLabel(), 36);
    // Kept to compare after the second entry, which follows without leaving the table first.
    auto field = table->m_field;
    table->onEnterAsWatcher();
    EXPECT_EQ(table->m_field, field) << "a second entry builds nothing";
    table->onLeaveAsPlayer();
    // Leaving drops both the field view and the link to the model.
    EXPECT_FALSE(table->m_field);
    EXPECT_FALSE(table->m_devatka);
    EXPECT_EQ(table->modalRoundEnd(Game::BVMGameRoundResult::result()), nullptr);
}

TEST_F(DevatkaViews40, TheDeckLabelMatchesTheDeck)
{
    table->onEnterAsPlayer();
    EXPECT_EQ(table->shownDeckLabel(), 40);
    // The three labels are found below the parent of the field's node, and just one of them may be
    // active.
    auto rect = table->m_field->node()->parent();
    ASSERT_TRUE(rect);
    EXPECT_FALSE(rect->find("Deck36")->activeSelf());
    EXPECT_TRUE(rect->find("Deck40")->activeSelf());
    EXPECT_FALSE(rect->find("Deck52")->activeSelf());
}

TEST_F(DevatkaViews52, TheDeckLabelOfFiftyTwo)
{
    table->onEnterAsPlayer();
    EXPECT_EQ(table->shownDeckLabel(), 52);
}

TEST_F(DevatkaViews, ClicksAndUpOrDownSwipesPlay)
{
    table->onEnterAsPlayer();
    deal("33,34,35,36");
    // The cases run in order on one table. The 34 goes first, and the 33 is refused for both
    // sideways swipes, stays in the hand and is then played by the downward one. The laid count
    // runs 1, 1, 1, 2, 3.
    const struct {
        int32_t card;
        int32_t direction; // 0: a click
        bool plays;
    } cases[] = {{34, 0, true},
                 {33, Game::BVVGame::BVVSwipeLeft, false},
                 {33, Game::BVVGame::BVVSwipeRight, false},
                 {33, Game::BVVGame::BVVSwipeDown, true},
                 {35, Game::BVVGame::BVVSwipeUp, true}};
    int32_t laid = 0;
    for (const auto& c : cases) {
        auto v = handCard(c.card);
        ASSERT_TRUE(v) << c.card;
        Views::BVVObject* piece = v.get();
        // The handlers' result tells whether the gesture was used, which here must match whether
        // the card was played.
        const bool used = c.direction == 0 ? table->onClick(piece) : table->onSwipe(piece, c.direction);
        EXPECT_EQ(used, c.plays) << c.card << " " << c.direction;
        laid += c.plays ? 1 : 0;
        EXPECT_EQ(dev->m_field->cardCountNoGap(), laid) << c.card << " " << c.direction;
        // A played card leaves the hand, and a refused one must still be there for the next case.
        EXPECT_EQ(my()->m_hand->cardFind(c.card) == nullptr, c.plays);
    }
}

TEST_F(DevatkaViews, TheFieldShadesAllButTheOpenEndsAndTheMiddle)
{
    table->onEnterAsPlayer();
    // The ids run upward within the suit: 31 is the six, 32 the seven, 33 the eight, 34 the nine
    // and 35 the ten.
    deal("33,34,35,32,31");
    // The 8, 9, 10 of diamonds: all open.
    for (int32_t id : {34, 33, 35})
        dev->turnWithCard(my()->m_hand->cardFind(id), 1);
    // The shading is read from the views, so the scene runs on a little after each card is laid.
    run(100);
    ASSERT_TRUE(fieldView(slotOf(33, 36)));
    for (int32_t id : {33, 34, 35})
        EXPECT_FALSE(fieldView(slotOf(id, 36))->shadowed()) << id;
    // The 7 closes the 8; the six column is always shaded.
    dev->turnWithCard(my()->m_hand->cardFind(32), 1);
    run(100);
    EXPECT_TRUE(fieldView(slotOf(33, 36))->shadowed());
    // The seven is now the low end of the row, so it stays open while the eight behind it is
    // shaded.
    EXPECT_FALSE(fieldView(slotOf(32, 36))->shadowed());
    dev->turnWithCard(my()->m_hand->cardFind(31), 1);
    run(100);
    EXPECT_TRUE(fieldView(slotOf(31, 36))->shadowed());
    EXPECT_TRUE(fieldView(slotOf(31, 36))->highlighted()) << "the last laid card is lit";
    // Only the newest card keeps the light; laying the six took it from the seven.
    EXPECT_FALSE(fieldView(slotOf(32, 36))->highlighted());
}

TEST_F(DevatkaViews, TheColumnsSpreadAcrossTheFieldArea)
{
    table->onEnterAsPlayer();
    // The two cards sit at the ends of the nine columns, 36 slots over 4 rows. turnWithCard lays
    // them on an otherwise empty field, with no nine needed first.
    deal("31,39");
    dev->turnWithCard(my()->m_hand->cardFind(31), 1); // the six: first column
    dev->turnWithCard(my()->m_hand->cardFind(39), 1); // the ace: last column
    // A longer run than for shading, because the positions are compared exactly and the cards must
    // have stopped moving.
    run(2000);
    auto six = fieldView(slotOf(31, 36));
    auto ace = fieldView(slotOf(39, 36));
    ASSERT_TRUE(six && ace);
    auto area = table->m_field->area();
    auto tmpl = table->m_field->cardTemplate();
    ASSERT_TRUE(area && tmpl);
    // The expected spots are worked out from the actual sizes of the card template and the field
    // area, so the test holds for any layout of the scene and checks that the view follows
    // layoutField.
    const auto l = layoutField(36, 4, Game::Cards::widthOf(tmpl), Game::Cards::heightOf(tmpl),
                               Game::Cards::widthOf(area), Game::Cards::heightOf(area), 1);
    EXPECT_FLOAT_EQ(six->x(), static_cast<float>(l.spots[static_cast<size_t>(slotOf(31, 36))].x));
    EXPECT_FLOAT_EQ(ace->x(), static_cast<float>(l.spots[static_cast<size_t>(slotOf(39, 36))].x));
    // Both are of one suit, and a suit keeps to one row.
    EXPECT_FLOAT_EQ(six->y(), ace->y()) << "one row";
    EXPECT_LT(six->x(), ace->x());
}

TEST_F(DevatkaViews, AFieldOfUnderOneColumnIsNotLaidOut)
{
    table->onEnterAsPlayer();
    // Counts the log entries that contain "no cards". The log's lock is held during the walk so
    // that the archive cannot change under it.
    auto count = [&] {
        auto& log = runtime.log();
        std::lock_guard guard(log.lock);
        int32_t n = 0;
        for (const auto& e : log.archive)
            n += e.find("no cards") != std::string::npos ? 1 : 0;
        return n;
    };
    // Only the difference from this count matters, so entries logged while entering the table do
    // no harm.
    const int32_t before = count();
    // Three slots over four rows make 3 / 4 = 0 whole columns, which is reported once in the log.
    // The 44 slots below make 11 columns and add no entry.
    table->m_field->placeCards(Card::BVVCardField::List(3));
    EXPECT_EQ(count(), before + 1);
    table->m_field->placeCards(Card::BVVCardField::List(44)); // laid out, not arranged
    EXPECT_EQ(count(), before + 1);
}

TEST_F(DevatkaViews, SeatViewsGiveTheHandsTheirViewsAndApplyAWaitingOffer)
{
    table->onEnterAsPlayer();
    Card::BVMCardSet::set("33,34,35")->move(nullptr, my()->m_hand);
    // Set while the hand has no view yet, the state in which an offer has to wait.
    my()->m_tmpset = my()->m_hand->cardsFind("34");
    ASSERT_TRUE(my()->m_tmpset);

    auto mine = node("Mine", table->node(), 200.0f, 150.0f)->addComponent<BVVDevatkaPlaceMy>();
    // The game and the seat's model are set before create, which builds the hand view from them
    // and gives it to the model's hand.
    mine->m_game = table.get();
    mine->setModel(dev->m_places[0]);
    mine->create();
    ASSERT_TRUE(mine->m_hand);
    // The two pointers have different static types, so both are cast to the common interface
    // before they are compared.
    EXPECT_EQ(std::dynamic_pointer_cast<Card::IBVVCardCollection>(mine->m_hand),
              std::dynamic_pointer_cast<Card::IBVVCardCollection>(my()->m_hand->view()));
    EXPECT_FALSE(my()->m_tmpset) << "the waiting offer was applied";

    auto other = node("Other", table->node(), 200.0f, 150.0f)->addComponent<BVVDevatkaPlace>();
    other->m_game = table.get();
    other->setModel(dev->m_places[1]);
    other->create();
    ASSERT_TRUE(other->m_hand);
    EXPECT_EQ(other->m_hand->node()->siblingIndex(), 0) << "the fan lies behind the seat's views";

    // Leaving as a player removes the seat's hand view, though the seat view itself remains.
    other->onLeaveAsPlayer();
    EXPECT_FALSE(other->m_hand);
}

} // namespace
} // namespace BV::Test
