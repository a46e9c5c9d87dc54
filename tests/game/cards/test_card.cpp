/*
 * Checks single cards: how an id gives suit and value, how id lists are read, and what a move does
 * to the collections and views involved. Fake views record the calls they get, so the tests can
 * compare the source, target, slot and delay that a move passes on. A move depends on the card's
 * location, which a move sets but reading a list does not. Refusals are checked through the error
 * log together with unchanged contents.
 */
#include "BVPieceFakes.h"

#include "game/cards/BVMCard.h"
#include "game/cards/BVMCardCollection.h"
#include "game/cards/BVMCardHand.h"
#include "game/cards/BVMCardSet.h"

#include <initializer_list>

using namespace BV::Game::Cards::Card;
using BV::Test::BVFakeCardCollectionView;
using BV::Test::BVFakeCardView;

namespace {

using CardTest = BV::Test::BVPieceTest;

} // namespace

TEST_F(CardTest, IdGivesSuitAndValue)
{
    struct Case {
        int32_t id;
        BVCardSuit suit;
        int32_t value;
    };
    // Each suit takes 13 ids: (id - 1) / 13 picks the suit and (id - 1) % 13 + 2 the value. For 27
    // that is 26 / 13 = 2, the third suit, and 0 + 2 = 2. Ids 53 and 54 go on as jokers 2 and 3,
    // and 0 stands apart as face-down.
    for (auto [id, suit, value] : std::initializer_list<Case>{{0, BVCardSuitNone, 0},
                                                              {1, BVCardSuitSpades, 2},
                                                              {13, BVCardSuitSpades, 14},
                                                              {14, BVCardSuitClubs, 2},
                                                              {27, BVCardSuitDiamonds, 2},
                                                              {40, BVCardSuitHearts, 2},
                                                              {52, BVCardSuitHearts, 14},
                                                              {53, BVCardSuitJoker, 2},
                                                              {54, BVCardSuitJoker, 3}}) {
        const auto c = BVMCard::card(id);
        EXPECT_EQ(c->id(), id);
        EXPECT_EQ(c->suit(), suit) << id;
        EXPECT_EQ(c->value(), value) << id;
    }
    const auto faceDown = BVMCard::card();
    EXPECT_EQ(faceDown->suit(), BVCardSuitNone);
    EXPECT_EQ(faceDown->value(), 0);
    EXPECT_FALSE(faceDown->isGap());
    EXPECT_TRUE(BVMCard::gap()->isGap());
    EXPECT_EQ(BVMCard::gap()->id(), 0);
    // The model base's own id stays untouched.
    EXPECT_EQ(BVMCard::card(13)->index(), "");
}

TEST_F(CardTest, ViewShowsTheBackExactlyForIdZero)
{
    const auto card = BVMCard::card(13);
    auto view = std::make_shared<BVFakeCardView>();
    card->setView(view);
    card->setId(0);
    // m_disclosed is true while the back shows, so it reads opposite to what the word suggests.
    EXPECT_TRUE(view->m_disclosed);
    card->setId(27);
    EXPECT_FALSE(view->m_disclosed);
    card->clean();
    EXPECT_EQ(card->id(), 0);
    EXPECT_TRUE(view->m_disclosed);
    EXPECT_EQ(view->clears, 1);
}

TEST_F(CardTest, BareSuitKeepsIdAndValue)
{
    const auto card = BVMCard::card(13);
    // Setting the suit does not work out the id again, so afterwards the two can disagree: id 13
    // is the spade ace, yet the suit reads hearts.
    card->setSuit(BVCardSuitHearts);
    EXPECT_EQ(card->suit(), BVCardSuitHearts);
    EXPECT_EQ(card->id(), 13);
    EXPECT_EQ(card->value(), 14);
}

TEST_F(CardTest, CardsReadsEveryEntry)
{
    struct Case {
        std::optional<std::string_view> list;
        std::vector<int32_t> ids;
    };
    // A missing list gives no cards, but an empty text is one empty entry and gives one face-down
    // card. Text that is not a number also reads as 0, and 12.9 stops at the point. None of this
    // is logged as an error.
    for (const auto& [list, ids] : std::initializer_list<Case>{{std::nullopt, {}},
                                                               {"", {0}},
                                                               {"1,x,52", {1, 0, 52}},
                                                               {"1,,2", {1, 0, 2}},
                                                               {"12.9", {12}},
                                                               {"54,53", {54, 53}}}) {
        std::vector<int32_t> got;
        for (const auto& c : BVMCard::cards(list))
            got.push_back(c->id());
        EXPECT_EQ(got, ids) << list.value_or("(none)");
    }
    EXPECT_TRUE(errors().empty());
}

TEST_F(CardTest, CardsRefusesIdsOutsideTheDeck)
{
    // Ids run from 0 to 54. One outside that range empties the whole result, even after valid
    // entries, and so does a number too big for 32 bits.
    for (std::string_view list : {"1,55", "-1", "99999999999", "2,3,1000"}) {
        EXPECT_TRUE(BVMCard::cards(list).empty()) << list;
    }
    // Each refused list logs one error, however many entries it has.
    EXPECT_EQ(errors().size(), 4u);
}

TEST_F(CardTest, MoveWithoutLocationAppendsAndMovesTheViewFromNowhere)
{
    const auto card = BVMCard::card(13);
    auto view = std::make_shared<BVFakeCardView>();
    card->setView(view);
    auto target = BVMCardCollection::collection("1,2");
    auto targetView = std::make_shared<BVFakeCardCollectionView>();
    target->setView(targetView);

    card->move(target);
    EXPECT_EQ(target->toString(), "1,2,13");
    EXPECT_EQ(card->location(), target);
    ASSERT_EQ(view->moves.size(), 1u);
    EXPECT_EQ(view->moves[0].from, nullptr);
    EXPECT_EQ(view->moves[0].to, targetView);
    // The slot is the one the card was appended to, after the two already there.
    EXPECT_EQ(view->moves[0].position, 2);
    EXPECT_FALSE(view->moves[0].delayed);
}

TEST_F(CardTest, MoveTakesTheCardOutOfItsSourceAndDelaysTheSourceView)
{
    auto source = BVMCardCollection::collection();
    auto sourceView = std::make_shared<BVFakeCardCollectionView>();
    source->setView(sourceView);
    auto target = BVMCardCollection::collection();
    const auto card = BVMCard::card(5);
    auto view = std::make_shared<BVFakeCardView>();
    card->setView(view);

    // Going through a move gives the card a location, which the next call relies on to find its
    // source.
    card->move(nullptr, source);
    // The float argument is a delay, whereas the integer in the later call is a slot, so the
    // literal's type decides which form runs.
    card->move(target, 0.25f);
    EXPECT_EQ(source->cardCount(), 0);
    EXPECT_EQ(target->toString(), "5");
    ASSERT_EQ(sourceView->delays.size(), 1u);
    EXPECT_FLOAT_EQ(sourceView->delays[0], 0.25f);
    ASSERT_EQ(view->moves.size(), 2u);
    EXPECT_EQ(view->moves[1].from, sourceView);
    // The target has no view, so the card's view is told null as its destination but still gets
    // the call.
    EXPECT_EQ(view->moves[1].to, nullptr);
    EXPECT_TRUE(view->moves[1].delayed);

    // The positioned forms place the card at the slot and hand that slot to the view.
    card->move(source, 3);
    // The source was empty, so slots 0 to 2 were padded with placeholders and the card makes the
    // fourth.
    EXPECT_EQ(source->cardCount(), 4);
    EXPECT_EQ(source->cardAt(3), card);
    EXPECT_EQ(view->moves.back().position, 3);
}

TEST_F(CardTest, ReadCardHasNoLocationSoOnlyTheNamedSourceLosesIt)
{
    auto source = BVMCardCollection::collection("7");
    auto target = BVMCardCollection::collection();
    const auto card = source->cardAt(0);
    // Cards made from a list do not know their collection, so a move that names just the target
    // has nothing to remove them from.
    ASSERT_EQ(card->location(), nullptr);
    card->move(target);
    EXPECT_EQ(source->cardCount(), 1); // still listed there
    EXPECT_EQ(target->cardCount(), 1);

    auto other = BVMCardCollection::collection("8");
    // Naming the source removes the card even though its location is null.
    other->cardAt(0)->move(other, target);
    EXPECT_EQ(other->cardCount(), 0);
}

TEST_F(CardTest, MoveIntoASortingHandPassesTheSortedSlot)
{
    // The hand sorts on entry: 3 lands between 2 and 4, and the view must hear slot 1, not the
    // append slot 2, or it would animate to the wrong place.
    auto hand = BVMCardHand::hand("2,4");
    const auto card = BVMCard::card(3);
    auto view = std::make_shared<BVFakeCardView>();
    card->setView(view);
    card->move(hand);
    EXPECT_EQ(hand->toString(), "2,3,4");
    ASSERT_EQ(view->moves.size(), 1u);
    EXPECT_EQ(view->moves[0].position, 1);
}

TEST_F(CardTest, MoveToABadSlotIsLoggedAndChangesNothing)
{
    auto source = BVMCardCollection::collection();
    auto target = BVMCardCollection::collection("1");
    const auto card = BVMCard::card(9);
    card->move(source);
    // Valid slots are 0 to 255. The slot is checked before the card leaves its source, otherwise a
    // refused move would lose the card.
    for (int32_t pos : {-1, 256, 1 << 30}) {
        card->move(target, pos);
        EXPECT_EQ(source->toString(), "9") << pos;
        EXPECT_EQ(target->toString(), "1") << pos;
        EXPECT_EQ(card->location(), source) << pos;
    }
    EXPECT_EQ(errors().size(), 3u);
    // The highest valid slot: one card, 254 placeholders and the moved card make 256.
    card->move(target, 255);
    EXPECT_EQ(target->cardCount(), 256);
}

TEST_F(CardTest, InstantMoveMakesNoGroupViewWithoutAnOwner)
{
    std::shared_ptr<BV::Test::BVFakeCardSetView> made;
    // The maker keeps a second handle on each group view it builds, so a null value below means it
    // was never called.
    BVMCardSet::setViewMaker([&](const std::shared_ptr<BVMCardSet>& set, float) {
        made = std::make_shared<BV::Test::BVFakeCardSetView>();
        made->setModel(set);
        return made;
    });
    auto target = BVMCardCollection::collection();
    auto set = BVMCardSet::set();
    const auto card = BVMCard::card(1);
    auto view = std::make_shared<BVFakeCardView>();
    card->setView(view);

    // The card has a view but that view has no owner yet, so no group view is made.
    card->instantMove(nullptr, target, set);
    EXPECT_EQ(made, nullptr);
    EXPECT_TRUE(view->moves.empty());

    view->m_owner = BV::Test::fakeOwner();
    BVMCard::card(2)->instantMove(nullptr, target, set); // no view: still none
    EXPECT_EQ(made, nullptr);
    // Now the card has a view with an owner, which is what the group view needs. Source and target
    // may be the same collection.
    card->instantMove(target, target, 0, set);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(set->groupView(), made);
    EXPECT_EQ(made->m_model.lock(), set);
    // An instant move bypasses the card view's own move call.
    EXPECT_TRUE(view->moves.empty());
    // The maker is static and holds a reference to the local above, so it must be cleared before
    // that local goes away.
    BVMCardSet::setViewMaker(nullptr);
}
