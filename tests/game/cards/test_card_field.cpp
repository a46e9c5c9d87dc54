/*
 * Checks the piles that hold cards in groups and the batch that moves several cards as one. A
 * field pads its list with gaps so that groups of m_rows cards stay whole, and finds a card by
 * group and place. A batch remembers a destination per card id, hands its cards to the target in
 * one move and lets a single group view animate them, after which it is spent. The last tests
 * cover how cleaning a pile takes down card views and when a trump indicator redraws.
 */
#include "BVPieceFakes.h"

#include "game/cards/BVMCardCollection.h"
#include "game/cards/BVMCardField.h"
#include "game/cards/BVMCardHand.h"
#include "game/cards/BVMCardSet.h"
#include "game/cards/BVMCardTrash.h"
#include "game/cards/BVMCardTrump.h"

using namespace BV::Game::Cards::Card;
using BV::Test::BVFakeCardCollectionView;
using BV::Test::BVFakeCardSetView;
using BV::Test::BVFakeCardView;

namespace {

using CardFieldTest = BV::Test::BVPieceTest;

// A gap prints as _ and a face-down card as 0, which keeps the two apart in the expected texts.
std::string shape(const std::shared_ptr<BVMCardField>& f)
{
    std::string out;
    for (const auto& c : f->cards())
        out += (out.empty() ? "" : ",") + (c->isGap() ? std::string("_") : std::to_string(c->id()));
    return out;
}

std::shared_ptr<BVMCardField> fieldOf(int32_t rows)
{
    auto f = BVMCardField::field();
    f->m_rows = rows;
    return f;
}

// A group-view maker for one test: records what it made.
struct SetViews {
    std::vector<std::shared_ptr<BVFakeCardSetView>> made;
    // The maker is shared by all sets and captures this, so the destructor has to clear it; left
    // in place it would write into a dead object when a later test makes a group view.
    SetViews()
    {
        BVMCardSet::setViewMaker([this](const std::shared_ptr<BVMCardSet>& set, float) {
            made.push_back(std::make_shared<BVFakeCardSetView>());
            made.back()->setModel(set);
            return made.back();
        });
    }
    ~SetViews() { BVMCardSet::setViewMaker(nullptr); }
};

} // namespace

TEST_F(CardFieldTest, GroupsStayWhole)
{
    auto f = fieldOf(2);
    const auto attack = BVMCard::card(5);
    f->cardAdd(attack);
    EXPECT_EQ(shape(f), "5,_");
    const auto cover = BVMCard::card(7);
    f->cardSet(cover, 1);
    EXPECT_EQ(shape(f), "5,7");
    f->cardAdd(BVMCard::card(9));
    EXPECT_EQ(shape(f), "5,7,9,_");
    EXPECT_EQ(f->rowLength(), 2);
    // Place 6 lies past the four entries, so gaps fill 4 and 5, and one more at 7 completes the
    // group. Group 3, place 0 is then index 3 * 2 + 0 = 6; group 1, place 1 is index 3, a gap, and
    // answers null.
    f->cardSet(BVMCard::card(3), 6);
    EXPECT_EQ(shape(f), "5,7,9,_,_,_,3,_");
    EXPECT_EQ(f->cardFindByRow(3, 0)->id(), 3);
    EXPECT_EQ(f->cardFindByRow(1, 1), nullptr);

    auto pair = fieldOf(2);
    pair->cardAdd(attack);
    pair->cardSet(cover, 1);
    // While the other card of the group remains, a removed card leaves a gap and its neighbour
    // keeps its place. Removing the last one drops the whole group, gap included.
    pair->cardDel(attack);
    EXPECT_EQ(shape(pair), "_,7");
    pair->cardDel(cover);
    EXPECT_EQ(pair->cardCount(), 0);
    pair->cardDel(cover); // not there: nothing
    EXPECT_EQ(pair->cardCount(), 0);
}

TEST_F(CardFieldTest, RowsBelowTwoPadNothing)
{
    for (int32_t rows : {1, 0, -3}) {
        auto f = fieldOf(rows);
        const auto c = BVMCard::card(5);
        f->cardAdd(c);
        EXPECT_EQ(shape(f), "5") << rows;
        f->cardDel(c);
        EXPECT_EQ(f->cardCount(), 0) << rows;
    }
    EXPECT_EQ(fieldOf(0)->rowLength(), 0);
}

TEST_F(CardFieldTest, FillAndRowQueries)
{
    auto f = fieldOf(2);
    auto view = std::make_shared<BVFakeCardCollectionView>();
    f->setView(view);
    f->fill(3);
    EXPECT_EQ(shape(f), "_,_,_");
    EXPECT_EQ(view->restores, 1);
    auto six = fieldOf(1);
    six->fromString("1,2,3,4,5,6");
    six->m_rows = 2;
    EXPECT_EQ(six->rowLength(), 3);
    EXPECT_EQ(six->cardFindByRow(1, 0)->id(), 3);
    // An index worked out from these in 32 bits would overflow. The lookup answers null and logs
    // an error, as it does for the negative group.
    EXPECT_EQ(six->cardFindByRow(2147483647, 2147483647), nullptr);
    EXPECT_EQ(six->cardFindByRow(-1, 0), nullptr);
    EXPECT_EQ(errors().size(), 2u);
}

TEST_F(CardFieldTest, BatchMovesEachCardToItsDestination)
{
    SetViews views;
    auto from = BVMCardCollection::collection();
    auto fromView = std::make_shared<BVFakeCardCollectionView>();
    from->setView(fromView);
    auto to = BVMCardCollection::collection("40");
    auto toView = std::make_shared<BVFakeCardCollectionView>();
    to->setView(toView);
    for (int32_t id : {1, 2, 3})
        BVMCard::card(id)->move(from);
    auto cardView = std::make_shared<BVFakeCardView>();
    cardView->m_owner = BV::Test::fakeOwner();
    from->cardAt(1)->setView(cardView);

    auto set = from->cardsFind("1,2,3");
    ASSERT_NE(set, nullptr);
    // cardsFind gave card 2 its source slot 1 as destination, and an id keeps its first
    // destination. cardDel forgets that entry, so the cardSet after it can send the card to 0.
    set->cardDel(from->cardAt(1));
    set->cardSet(from->cardAt(1), 0);
    EXPECT_EQ(set->position(set->cardFind(2)), 0);
    EXPECT_EQ(set->position(set->cardFind(1)), 0); // its slot in the source
    EXPECT_EQ(set->position(set->cardFind(3)), 2);
    set->move(to, 0.5f);

    EXPECT_EQ(to->toString(), "2,1,3");
    EXPECT_EQ(from->cardCount(), 0);
    ASSERT_EQ(views.made.size(), 1u);
    EXPECT_EQ(views.made[0]->moves, 1);
    EXPECT_TRUE(views.made[0]->delayed);
    EXPECT_EQ(views.made[0]->from, fromView);
    EXPECT_EQ(views.made[0]->to, toView);
    EXPECT_EQ(fromView->delays.back(), 0.5f);
    EXPECT_TRUE(cardView->moves.empty()); // the group view animates, not the card view
    EXPECT_EQ(set->cardCount(), 0);
    EXPECT_TRUE(set->m_destinations.empty());
    EXPECT_EQ(set->groupView(), nullptr);

    set->move(from); // spent: nothing moves
    EXPECT_EQ(to->cardCount(), 3);
}

TEST_F(CardFieldTest, BatchNamingACardTwiceMovesItOnce)
{
    auto hand = BVMCardCollection::collection("0,0");
    auto target = BVMCardHand::hand();
    // The first 27 turns one of the face-down cards into 27 and the second finds that same card,
    // so the batch lists one object twice. Just one card leaves the hand, and a face-down one
    // stays.
    auto set = hand->cardsUse("27,27");
    ASSERT_EQ(set->cardCount(), 2);
    EXPECT_EQ(set->cardAt(0), set->cardAt(1));
    set->move(hand, target);
    EXPECT_EQ(target->toString(), "27");
    EXPECT_EQ(target->cardCount(), 1);
    EXPECT_EQ(hand->toString(), "0");
}

TEST_F(CardFieldTest, BatchDestinationsAndFinds)
{
    auto set = BVMCardSet::set("1,2,0,0");
    // Destinations are keyed by id, so the two face-down cards share key 0 and four cards give
    // three entries. Cards added without a place carry -1.
    EXPECT_EQ(set->m_destinations.size(), 3u);
    EXPECT_EQ(set->m_destinations.at(0), -1);
    EXPECT_EQ(set->cardFind(2), set->cardAt(1));
    EXPECT_EQ(set->cardFind(9), nullptr);
    EXPECT_NE(set->cardsFind("1,2"), nullptr);
    EXPECT_EQ(set->cardsFind("1,9"), nullptr);
    EXPECT_EQ(set->cardsFind(std::nullopt)->cardCount(), 0);

    const auto card = BVMCard::card(5);
    set->cardSet(card, 3);
    set->cardSet(card, 4); // an id keeps its first destination
    EXPECT_EQ(set->m_destinations.at(5), 3);
    set->cardSet(BVMCard::card(6), -2);
    set->cardSet(BVMCard::card(6), 300);
    EXPECT_EQ(set->cardFind(6), nullptr);
    EXPECT_EQ(errors().size(), 3u);
    set->cardDel(card);
    EXPECT_EQ(set->m_destinations.count(5), 0u);
}

TEST_F(CardFieldTest, BatchDestroyUnlinksTheGroupView)
{
    SetViews views;
    auto from = BVMCardCollection::collection();
    const auto card = BVMCard::card(4);
    card->move(from);
    auto cardView = std::make_shared<BVFakeCardView>();
    cardView->m_owner = BV::Test::fakeOwner();
    card->setView(cardView);
    auto set = BVMCardSet::set();
    set->cardAdd(card);
    card->instantMove(from, from, set);
    ASSERT_EQ(views.made.size(), 1u);
    set->destroy();
    // The batch is still alive in set, so an empty link can only come from destroy() cutting it.
    EXPECT_EQ(views.made[0]->m_model.lock(), nullptr);
    EXPECT_EQ(set->cardCount(), 0);
    EXPECT_EQ(set->groupView(), nullptr);
}

TEST_F(CardFieldTest, CleaningAPileDestroysItsCardViews)
{
    auto trick = BVMCardTrick::trick();
    trick->fromString("1,2");
    auto view = std::make_shared<BVFakeCardCollectionView>();
    trick->setView(view);
    auto cardView = std::make_shared<BVFakeCardView>();
    // Held here so that the card outlives clean() and its link to the view can still be asked for.
    const auto card = trick->cardAt(0);
    card->setView(cardView);
    cardView->setModel(card);
    trick->clean();
    EXPECT_EQ(trick->cardCount(), 0);
    EXPECT_EQ(cardView->destroys, 1);
    EXPECT_EQ(cardView->m_model, nullptr);
    EXPECT_EQ(card->view(), nullptr);
    EXPECT_EQ(view->cleans, 1);
    EXPECT_EQ(BVMCardTrash::trash("3")->cardCount(), 1);
}

TEST_F(CardFieldTest, TrumpRedrawsTheSuitOnlyWhenShown)
{
    auto trump = BVMCardTrump::trump(13);
    auto indicator = std::make_shared<BV::Test::BVFakeTrumpView>();
    trump->setView(indicator);
    trump->setSuit(BVCardSuitHearts);
    EXPECT_EQ(indicator->suitShows, 0);
    indicator->m_showSuit = true;
    trump->setSuit(BVCardSuitClubs);
    // Id 40 is the first of the fourth block of 13, hearts, so the id overrides the clubs set just
    // before. Both calls redraw, as the indicator now shows its suit.
    trump->setId(40);
    EXPECT_EQ(indicator->suitShows, 2);
    EXPECT_EQ(trump->suit(), BVCardSuitHearts);
    EXPECT_EQ(BVMCardTrump::trump()->id(), 0);
}
