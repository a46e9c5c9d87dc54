/*
 * Checks what card containers, collections and hands do with their slots: padding, reading and
 * writing lists, finding cards, giving ids to face-down ones, setting the movable flag and
 * cleaning up. Contents are mostly compared as id text, which leaves placeholders out, so the
 * count is checked beside it where padding matters. Find and use calls return batches, and null,
 * an empty batch and a partial one mean different things. Refused input is expected to be logged
 * and to leave the old contents alone.
 */
#include "BVPieceFakes.h"

#include "game/cards/BVMCardCollection.h"
#include "game/cards/BVMCardContainer.h"
#include "game/cards/BVMCardHand.h"
#include "game/cards/BVMCardSet.h"

#include <initializer_list>

using namespace BV::Game::Cards::Card;

namespace {

using CardCollectionTest = BV::Test::BVPieceTest;

// Keeps a null batch, shown as (null), apart from an empty one, shown as an empty text; several
// cases below differ in just that.
std::string ids(const std::shared_ptr<BVMCardSet>& set)
{
    if (!set)
        return "(null)";
    std::string out;
    for (const auto& c : set->cards())
        out += (out.empty() ? "" : ",") + std::to_string(c->id());
    return out;
}

// A placeholder between two cards.
std::shared_ptr<BVMCardContainer> withGap()
{
    auto c = BVMCardContainer::container("5");
    // Slot 0 holds 5, so setting slot 2 makes slot 1 a placeholder.
    c->cardSet(BVMCard::card(9), 2);
    return c;
}

} // namespace

TEST_F(CardCollectionTest, PlaceholdersCountButAreNotListed)
{
    const auto c = withGap();
    EXPECT_EQ(c->cardCount(), 3);
    EXPECT_EQ(c->cardCountNoGap(), 2);
    // cardAt returns null for a placeholder without logging, so null alone does not mean a bad
    // index. The raw list still shows the placeholder.
    EXPECT_EQ(c->cardAt(1), nullptr);
    EXPECT_TRUE(c->cards()[1]->isGap());
    EXPECT_EQ(c->toString(), "5,9");
    EXPECT_EQ(c->cardPos(c->cards()[2]), 2);
    // The position goes by object, not by id: a new card with id 5 is not the one in slot 0.
    EXPECT_EQ(c->cardPos(BVMCard::card(5)), -1);
    EXPECT_TRUE(errors().empty());
}

TEST_F(CardCollectionTest, OutOfBoundsIndexesAreLoggedAndNull)
{
    const auto c = withGap();
    EXPECT_EQ(c->cardAt(-1), nullptr);
    EXPECT_EQ(c->cardAt(3), nullptr);
    // The index and the count follow the words directly, so -1 looks joined to them.
    EXPECT_TRUE(logged("!ERROR! cardAt index out of bounds-1 3"));
    EXPECT_TRUE(logged("!ERROR! cardAt index out of bounds3 3"));
    const auto empty = BVMCardCollection::collection();
    EXPECT_EQ(empty->cardFirst(), nullptr);
    EXPECT_TRUE(logged("!ERROR! cardFirst index out of bounds"));
    EXPECT_EQ(empty->cardLast(), nullptr);
    EXPECT_EQ(empty->cardUse(), nullptr);
    // Two bad indexes, then first, last and use on an empty collection, one error each.
    EXPECT_EQ(errors().size(), 5u);
}

TEST_F(CardCollectionTest, PositionedInsertionPadsReplacesOrRefuses)
{
    struct Case {
        const char* start;
        int32_t pos;
        int32_t count;
        const char* written;
        bool refused;
    };
    // A slot past the end pads up to it, so 5 on an empty container gives 6 entries; the slot
    // equal to the count appends, and a taken slot is replaced. Slots below 0 or above 255 are
    // refused, including the largest int, where adding one to get the new size would overflow.
    for (auto [start, pos, count, written, refused] : std::initializer_list<Case>{
             {nullptr, 5, 6, "7", false},
             {"1", 0, 1, "7", false},
             {"1,2", 2, 3, "1,2,7", false},
             {"1,2", 1, 2, "1,7", false},
             {"1,2", -1, 2, "1,2", true},
             {"1,2", 256, 2, "1,2", true},
             {"1,2", 2147483647, 2, "1,2", true},
         }) {
        // A null pointer must not reach the text argument, because building a string_view from one
        // is undefined, so the empty start has its own call.
        auto c = start ? BVMCardContainer::container(start) : BVMCardContainer::container();
        // Errors pile up across the rows, so each row compares with the number before it.
        const size_t before = errors().size();
        c->cardSet(BVMCard::card(7), pos);
        EXPECT_EQ(c->cardCount(), count) << pos;
        EXPECT_EQ(c->toString(), written) << pos;
        EXPECT_EQ(errors().size() > before, refused) << pos;
    }
    auto c = BVMCardContainer::container();
    c->cardSet(BVMCard::card(7), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(c->cards()[static_cast<size_t>(i)]->isGap());
}

TEST_F(CardCollectionTest, ListReaderTakesJunkAsFaceDownAndRefusesOutsideIds)
{
    struct Case {
        std::optional<std::string_view> list;
        const char* written;
        bool refused;
    };
    // Words and empty entries become face-down cards and a leading space is skipped, but a number
    // outside 0 to 54 refuses the list, valid entries included.
    for (const auto& [list, written, refused] : std::initializer_list<Case>{{std::nullopt, "", false},
                                                                            {"0,0,0", "0,0,0", false},
                                                                            {"3,abc,,4", "3,0,0,4", false},
                                                                            {" 7", "7", false},
                                                                            {"1,55", "", true},
                                                                            {"-3", "", true},
                                                                            {"5,100", "", true}}) {
        auto c = BVMCardContainer::container();
        EXPECT_EQ(c->fromString(list), !refused) << list.value_or("(none)");
        EXPECT_EQ(c->toString(), written) << list.value_or("(none)");
    }
}

TEST_F(CardCollectionTest, HidingCollectionTurnsEveryEnteringCardFaceDown)
{
    auto c = BVMCardCollection::collection();
    // Set before the cards come in, since ids are hidden on entry.
    c->m_nullify = true;
    c->fromString("13,27");
    c->cardSet(BVMCard::card(40), 4);
    // Three cards were written as 0. Slots 2 and 3 are padding, which adds to the count of 5 but
    // not to the text.
    EXPECT_EQ(c->toString(), "0,0,0");
    EXPECT_EQ(c->cardCount(), 5);
}

TEST_F(CardCollectionTest, Finds)
{
    auto c = BVMCardCollection::collection("0,13,27,0");
    EXPECT_EQ(c->cardFind(27), c->cardAt(2));
    // Several cards can be face-down; the first one is returned.
    EXPECT_EQ(c->cardFind(0), c->cardAt(0));
    EXPECT_EQ(c->cardFind(40), nullptr);
    struct Case {
        std::optional<std::string_view> list;
        std::string all;
        std::string any;
    };
    // cardsFind gives null as soon as one id is missing, while cardsAnyFind returns what it found,
    // possibly an empty batch, and null just for a missing list. Results follow the order of the
    // list, not of the collection. An empty text asks for id 0.
    for (const auto& [list, all, any] : std::initializer_list<Case>{{std::nullopt, "(null)", "(null)"},
                                                                    {"27,13", "27,13", "27,13"},
                                                                    {"27,40,13", "(null)", "27,13"},
                                                                    {"", "0", "0"},
                                                                    {"99", "(null)", ""}}) {
        EXPECT_EQ(ids(c->cardsFind(list)), all) << list.value_or("(none)");
        EXPECT_EQ(ids(c->cardsAnyFind(list)), any) << list.value_or("(none)");
    }
}

TEST_F(CardCollectionTest, UseGivesIdsToFaceDownCardsInOrder)
{
    struct Case {
        const char* hand;
        const char* list;
        const char* batch;
        const char* after;
    };
    // Entries take face-down cards in order, and a 0 takes one too, so in 0,27,0 the 27 lands in
    // slot 1. With no card left, the 5 in the second row is dropped. A repeated 27 finds the card
    // just given that id, and so leaves the other at 0. In 1,55 the bad id is noticed before 1 is
    // given out.
    for (auto [hand, list, batch, after] : std::initializer_list<Case>{
             {"0,0,0", "0,27,0", "0,27,0", "0,27,0"},
             {"0,0,0", "0,27,0,5", "0,27,0", "0,27,0"},
             {"0,0,0", "5,6,7", "5,6,7", "5,6,7"},
             {"13,0", "13,20", "13,20", "13,20"},
             {"0,0", "27,27", "27,27", "27,0"},
             {"0,0", "1,55", "", "0,0"},
             {"0,0", "x,3", "0,3", "0,3"},
         }) {
        auto c = BVMCardCollection::collection(hand);
        EXPECT_EQ(ids(c->cardsUse(list)), batch) << hand << " / " << list;
        EXPECT_EQ(c->toString(), after) << hand << " / " << list;
    }
    EXPECT_TRUE(logged("!ERROR! cardsUse: no card \"55\""));
}

TEST_F(CardCollectionTest, UseOfOneId)
{
    auto c = BVMCardCollection::collection("13,0");
    EXPECT_EQ(c->cardUse(13), c->cardAt(0));
    // No card has id 20, so the face-down one in slot 1 takes it and keeps it.
    EXPECT_EQ(c->cardUse(20), c->cardAt(1));
    EXPECT_EQ(c->cardAt(1)->id(), 20);
    // A valid id with no face-down card left returns null without an error; the two ids outside
    // the deck below are the ones logged.
    EXPECT_EQ(c->cardUse(30), nullptr);
    EXPECT_EQ(c->cardUse(55), nullptr);
    EXPECT_EQ(c->cardUse(-1), nullptr);
    EXPECT_EQ(errors().size(), 2u);
    EXPECT_EQ(ids(c->cardsUse()), "13,20");
    EXPECT_EQ(ids(c->cardsUseCount(1)), "13");
    // The count is capped at the cards present.
    EXPECT_EQ(ids(c->cardsUseCount(9)), "13,20");
    // Without an id the last card is taken.
    EXPECT_EQ(c->cardUse(), c->cardAt(1));
}

TEST_F(CardCollectionTest, MovableBits)
{
    auto c = BVMCardCollection::collection("1,2,3");
    // The first argument is an id, not an index: card 2 sits in slot 1.
    EXPECT_EQ(c->cardPropertyMovable(2, false, false), c->cardAt(1));
    EXPECT_FALSE(c->cardAt(1)->isMovable());
    // Repeating the call keeps the value, so it sets the flag and does not toggle it.
    c->cardPropertyMovable(2, false, false);
    EXPECT_FALSE(c->cardAt(1)->isMovable());
    EXPECT_EQ(c->cardPropertyMovable(2, true, true), c->cardAt(1));
    EXPECT_TRUE(c->cardAt(1)->isMovable());
    EXPECT_FALSE(c->cardAt(0)->isMovable());
    EXPECT_FALSE(c->cardAt(2)->isMovable());
    EXPECT_EQ(c->cardPropertyMovable(9, true, false), nullptr);

    // Every card starts out movable here, so the checks below can show which calls clear the flag.
    c->cardsPropertyMovable(true);
    // One missing id makes the call return null before it touches card 1.
    EXPECT_EQ(c->cardsPropertyMovable("1,9", false, true), nullptr);
    EXPECT_TRUE(c->cardAt(0)->isMovable()); // nothing changed
    // With the last argument true, the cards not listed get the opposite value, so card 2 loses
    // the flag it was given above.
    EXPECT_EQ(ids(c->cardsPropertyMovable("1,3", true, true)), "1,3");
    EXPECT_TRUE(c->cardAt(0)->isMovable());
    EXPECT_FALSE(c->cardAt(1)->isMovable());
    EXPECT_TRUE(c->cardAt(2)->isMovable());
}

TEST_F(CardCollectionTest, CleanUnlinksViewsThenCleansTheCollectionView)
{
    auto c = BVMCardCollection::collection("1,2");
    auto view = std::make_shared<BV::Test::BVFakeCardCollectionView>();
    c->setView(view);
    auto cardView = std::make_shared<BV::Test::BVFakeCardView>();
    const auto card = c->cardAt(0);
    card->setView(cardView);
    // Card and view point at each other, so cleaning has to break the link on both sides.
    cardView->setModel(card);

    c->clean();
    EXPECT_EQ(c->cardCount(), 0);
    EXPECT_EQ(card->view(), nullptr);
    EXPECT_EQ(cardView->m_model, nullptr);
    // The collection just lets go of the card's view; destroying it is not its job.
    EXPECT_EQ(cardView->destroys, 0);
    EXPECT_EQ(view->cleans, 1);
    // The immediate clean gets a card to remove and must reach its own view call, not the one
    // counted above.
    c->fromString("3");
    c->cleanImmediate();
    EXPECT_EQ(view->immediateCleans, 1);
    EXPECT_EQ(c->save(), "");
}

TEST_F(CardCollectionTest, ListsLongerThanAnyStockAreRefused)
{
    // Builds n entries of id 1. The first is put in before the loop so that no comma leads the
    // list.
    auto list = [](size_t n) {
        std::string s = "1";
        for (size_t i = 1; i < n; ++i)
            s += ",1";
        return s;
    };
    auto hand = BVMCardHand::hand();
    // 256 entries is the most a list may have, the same limit as for slots.
    EXPECT_TRUE(hand->fromString(list(256)));
    EXPECT_EQ(hand->cardCount(), 256);
    // The refused list leaves the 256 cards from before in place.
    EXPECT_FALSE(hand->fromString(list(257)));
    EXPECT_EQ(hand->cardCount(), 256);
    EXPECT_TRUE(BVMCard::cards(list(257)).empty());
    auto faceDown = BVMCardCollection::collection("0");
    // A refusal here gives an empty batch, not null, so the result can be used directly.
    EXPECT_EQ(faceDown->cardsUse(list(257))->cardCount(), 0);
    EXPECT_EQ(faceDown->toString(), "0");
    EXPECT_EQ(errors().size(), 3u);
}
