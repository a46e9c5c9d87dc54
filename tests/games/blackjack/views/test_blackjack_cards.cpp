// The blackjack felt's cards over a real table model and the client's own card pictures: the
// shoe's backs, the deal into the boxes and the dealer's row, the hole card turned at the
// round's end with the dealer's further cards, the boxes' shading, the reshuffle's swell.
#include "tests/game/views/BVGameViewFixture.h"
#include "tests/support/BVCardTableViews.h"

#include "core/BVEvent.h"
#include "game/cards/BVMCard.h"
#include "game/cards/BVMCardHand.h"
#include "game/cards/views/BVVCard.h"
#include "game/cards/views/BVVCardSpriteStorage.h"
#include "game/casino/BVCasinoAudio.h"
#include "platform/media/BVAudio.h"
#include "games/blackjack/BVMBlackjack.h"
#include "games/blackjack/BVMBlackjackConvention.h"
#include "games/blackjack/BVMBlackjackDeck.h"
#include "games/blackjack/BVMBlackjackPlace.h"
#include "games/blackjack/views/BVVBlackjackCards.h"
#include "games/blackjack/views/BVVBlackjackSeats.h"
#include "games/blackjack/views/BVVBlackjackTable.h"
#include "platform/files/BVResourceDir.h"

namespace BV::Test {
namespace {

using namespace Game::Blackjack;
using State = BVMBlackjack::BVBlackjackState;
namespace Card = Game::Cards::Card;

// Keeps the clock's time at which the signed event arrived. at stays -1 until then, so a test can
// tell an event that never came from one at time 0. f has to be set before the event fires, as
// on() reads the clock through it.
struct DealerShown : Common::BVObject {
    DealerShown() : BVObject("BlackjackDealerShown") {}
    BVGameViewFixture* f = nullptr;
    int64_t at = -1;
    void on(const Common::BVEventPtr&) { at = f->clock->now(); }
};

// Seats three boxes over a real model, mounts the table on it and reads the result from the views.
// A test writes the model's fields first and sends the event after, then lets the clock run so
// that flights and turns can end before the views are read.
struct BlackjackCards : BVGameViewFixture {
    Platform::BVNodePtr sprites = Card::BVVCardSpriteStorage::standard();
    std::shared_ptr<BVMBlackjack> bj = std::make_shared<BVMBlackjack>();
    std::shared_ptr<Convention::BVMBlackjackConvention> options =
        std::make_shared<Convention::BVMBlackjackConvention>("blackjack_sixdeck");
    std::shared_ptr<BVVBlackjackTable> table;

    // The runtime's resources and texts and the model's convention are in place before the table
    // is mounted on them. A text's key comes back as the text itself.
    BlackjackCards()
    {
        runtime.setResources(std::make_shared<Platform::BVResourceDir>(std::string(BV_SOURCE_DIR) + "/resources"));
        runtime.setLocalize([](const std::string& key, const std::optional<std::string>&) { return key; });
        options->setBets(500);
        bj->m_convention = options;
        seatTable<BVMBlackjackPlace, BVMBlackjackPlace>(*this, *bj, {.seats = 3, .turnTime = 0, .gameTime = 0});
        table = mountTable<BVVBlackjackTable>(*this, bj);
        bj->coinsBuild(options->m_chipCount);
    }
    ~BlackjackCards() override { leaveTable(*this, *bj); }

    BVMBlackjackPlace* seat(int32_t pid) const { return bj->seatAt(pid); }
    // The state is written before the event goes out, so a listener that reads the model finds the
    // new state. Cards and weights must be on the model before this call for the same reason.
    void changeState(State s)
    {
        bj->m_state = s;
        bj->eventSend(BVEB::eChangeState, bj);
    }
    // The ids the card views of a hand show, in the row's order (0 for a back).
    static std::vector<int32_t> shown(const std::shared_ptr<Card::BVVCardHandLine>& hand)
    {
        std::vector<int32_t> out;
        if (!hand)
            return out;
        // A view that is gone, has no node or is inactive, itself or through a parent, is skipped,
        // so the result can be shorter than the hand. A view with no model counts as a back.
        for (auto& w : hand->cards())
            if (auto v = w.lock(); v && v->node() && v->node()->activeInHierarchy())
                out.push_back(v->disclosed() || !v->model() ? 0 : v->model()->id());
        return out;
    }
    // The card views' middles lie inside the hand's row.
    static bool inRow(const std::shared_ptr<Card::BVVCardHandLine>& hand, const Platform::BVNodePtr& row)
    {
        if (!hand || !row)
            return false;
        const auto r = row->worldRect();
        // An empty hand passes, since nothing lies outside, so callers check the ids with shown()
        // first. A view that is gone fails here, where shown() would skip it.
        for (auto& w : hand->cards()) {
            auto v = w.lock();
            if (!v || !v->node())
                return false;
            const auto a = v->node()->worldRect();
            const float x = a.x + a.width / 2.0f, y = a.y + a.height / 2.0f;
            if (x < r.x || x > r.x + r.width || y < r.y || y > r.y + r.height)
                return false;
        }
        return true;
    }
    // Counts by the node's own switch, not its parents'.
    int32_t shoeShown() const
    {
        int32_t n = 0;
        for (auto& w : table->m_deck->m_cardViews)
            if (auto v = w.lock(); v && v->node() && v->node()->activeSelf())
                ++n;
        return n;
    }
    // Ids count from 1 and m_boxes from 0, so box 1 is entry 0.
    std::shared_ptr<BVVBlackjackPlace> box(int32_t pid) const { return table->m_boxes.at(static_cast<size_t>(pid - 1)); }
};

TEST_F(BlackjackCards, TheShoeShowsOneBackPerEightCardsLeft)
{
    enterAs(Game::BVAGame::playerType, 1);
    ASSERT_TRUE(table->m_deck);
    // 39 backs are a full shoe: 312 cards / 8.
    ASSERT_EQ(table->m_deck->m_cardViews.size(), 39u);
    EXPECT_EQ(shoeShown(), 39);
    // Each back a twenty-fifth of a card right of the one before.
    auto first = table->m_deck->m_cardViews[0].lock(), second = table->m_deck->m_cardViews[1].lock();
    ASSERT_TRUE(first && second);
    const float w = first->node()->worldRect().width;
    EXPECT_NEAR(second->node()->worldRect().x - first->node()->worldRect().x, w / 25.0f, 0.01f * w + 0.01f);
    // 100 / 8 is 12.5 and twelve backs remain, so a part group of eight shows no back. Called with
    // -1, deckFill draws the count just written.
    bj->m_deckCurrent = 100;
    bj->deckFill(-1);
    EXPECT_EQ(shoeShown(), 12);
}

TEST_F(BlackjackCards, TheDealFillsTheBoxesAndTheDealersRowAndTheEndTurnsTheHoleCard)
{
    enterAs(Game::BVAGame::playerType, 1);
    changeState(State::BVBlackjackStateBet);
    seat(1)->m_allBet = seat(1)->m_bet = 10;
    seat(1)->m_cards = "5,18";
    seat(1)->m_weights = "13";
    seat(2)->m_cards = "40,41";
    // The 0 stands for a card not yet known; it keeps its place in the row, and a back is shown
    // there.
    bj->m_dealerCards = "0,23";
    bj->m_dealerWeights = "10";
    changeState(State::BVBlackjackStateGame);
    run(2000);
    EXPECT_EQ(shown(box(1)->m_hand), (std::vector<int32_t>{5, 18}));
    EXPECT_EQ(shown(box(2)->m_hand), (std::vector<int32_t>{40, 41}));
    EXPECT_TRUE(shown(box(3)->m_hand).empty());
    EXPECT_EQ(shown(table->m_handDealer), (std::vector<int32_t>{0, 23})) << "the hole card face down";
    EXPECT_TRUE(inRow(box(1)->m_hand, box(1)->node()->find("Hand")));
    EXPECT_TRUE(inRow(table->m_handDealer, table->m_felt.lock()->find("DealerHand")));

    // Only the box in turn stands out.
    seat(1)->m_isTurnGame = true;
    bj->eventSend(BVEB::eTurnOfferGame, std::make_shared<BVBlackjackValue>(1));
    auto shaded = [](const std::shared_ptr<Card::BVVCardHandLine>& h) {
        std::vector<bool> out;
        for (auto& w : h->cards())
            if (auto v = w.lock())
                out.push_back(v->shadowed());
        return out;
    };
    EXPECT_EQ(shaded(box(1)->m_hand), (std::vector<bool>{false, false}));
    EXPECT_EQ(shaded(box(2)->m_hand), (std::vector<bool>{true, true}));

    // A hit's card flies from the shoe into the box's row.
    bj->onTurnMake(Common::BVData::bvDataFromString(
        "<place id=\"1\"><game all_bet=\"10\"/><turn action=\"hit\" card=\"3\"/></place>"));
    // The test does not touch m_cards this time: card 3 reaches the row through the model's
    // reading of the record, after 5 and 18.
    run(2000);
    EXPECT_EQ(shown(box(1)->m_hand), (std::vector<int32_t>{5, 18, 3}));
    EXPECT_TRUE(inRow(box(1)->m_hand, box(1)->node()->find("Hand")));

    // The end: the hole card turns, the dealer draws two more, its value shows 0.8 + 0.3 x 3 s on.
    auto dealer = std::make_shared<DealerShown>();
    dealer->f = this;
    // The listener is created before it signs for the event, and signs before the state changes,
    // or the reveal could pass unheard.
    dealer->create();
    dealer->eventSign(BVEB::eFinishShowDealerEnd, &DealerShown::on);
    seat(1)->m_isTurnGame = false;
    // The 9 takes the place of the 0 and the two new ids follow, so the row must turn its first
    // card and keep 23 where it lies.
    bj->m_dealerCards = "9,23,2,7";
    const int64_t start = clock->now();
    changeState(State::BVBlackjackStateFinish);
    run(4000);
    EXPECT_EQ(shown(table->m_handDealer), (std::vector<int32_t>{9, 23, 2, 7}));
    EXPECT_TRUE(inRow(table->m_handDealer, table->m_felt.lock()->find("DealerHand")));
    // Stops here if the event never came, since -1 minus start would give a misleading time. The
    // sum checked next is 250 + 800 + 900 = 1950 ms, well inside the 4000 ms run.
    ASSERT_GE(dealer->at, 0);
    EXPECT_NEAR(static_cast<double>(dealer->at - start), 250.0 + 800.0 + 300.0 * 3, 40.0);

    // The next round clears every row.
    changeState(State::BVBlackjackStateBet);
    run(200);
    EXPECT_TRUE(shown(table->m_handDealer).empty());
    EXPECT_TRUE(shown(box(1)->m_hand).empty());
}

TEST_F(BlackjackCards, AHoleCardSentSecondTurnsAsWellAndBadIdsDrawNothing)
{
    enterAs(Game::BVAGame::playerType, 1);
    // x is no number and 99 is no card's id; the good id before them must still be drawn.
    seat(1)->m_cards = "5,x,99";
    // The back lies second here, so the turn must work for a hole card in either place.
    bj->m_dealerCards = "23,0";
    changeState(State::BVBlackjackStateGame);
    run(2000);
    EXPECT_EQ(shown(box(1)->m_hand), (std::vector<int32_t>{5})) << "the two bad ids are logged and left out";
    EXPECT_EQ(shown(table->m_handDealer), (std::vector<int32_t>{23, 0}));
    bj->m_dealerCards = "23,8";
    changeState(State::BVBlackjackStateFinish);
    run(3000);
    EXPECT_EQ(shown(table->m_handDealer), (std::vector<int32_t>{23, 8}));
}

TEST_F(BlackjackCards, EnteringMidRoundShowsTheDealtCardsAtOnce)
{
    seat(1)->m_cards = "12,13";
    bj->m_dealerCards = "0,30";
    // The state is set without its event and before anyone enters, so the views must read the
    // round from the model on entry.
    bj->m_state = State::BVBlackjackStateGame;
    enterAs(Game::BVAGame::playerType, 1);
    // A single step leaves no time for a deal's flights; the cards have to be in place already.
    probe.step();
    EXPECT_EQ(shown(box(1)->m_hand), (std::vector<int32_t>{12, 13}));
    EXPECT_EQ(shown(table->m_handDealer), (std::vector<int32_t>{0, 30}));
}

TEST_F(BlackjackCards, AReshuffleSwellsTheShoeAndEndsItFull)
{
    enterAs(Game::BVAGame::playerType, 1);
    // A low, a full and an empty shoe: 40 cards make 5 backs, 312 make 39 and 0 make none. The
    // passes share one table.
    for (int32_t before : {40, 312, 0}) {
        bj->m_deckCurrent = before;
        bj->deckFill(-1);
        bj->eventSend(BVEB::eDeckShuffle);
        // Set so that a shoe resting at 312 would leave both at 312 and fail both checks below;
        // the count has to be seen under and over the full shoe.
        int32_t low = 312, high = 0;
        for (int i = 0; i < 100; ++i) {
            run(100);
            low = std::min(low, bj->m_deckCurrent);
            high = std::max(high, bj->m_deckCurrent);
        }
        EXPECT_EQ(bj->m_deckCurrent, 312) << before;
        EXPECT_EQ(shoeShown(), 39) << before;
        EXPECT_GT(high, 312) << "it swells past the full shoe, from " << before;
        EXPECT_LT(low, 312) << before;
    }
}

TEST_F(BlackjackCards, TheRoundPlaysItsSoundsAndTheTableMarksTheBalancesStartAndEnd)
{
    std::vector<std::string> balance;
    // Signed before the entry, because entering is what sends the first start event.
    auto listener = std::make_shared<Common::BVObject>("BlackjackBalance");
    listener->create();
    for (const char* name : {BVEB::eBalanceGameStart, BVEB::eBalanceGameEnd})
        listener->eventSign(name, Common::BVAction::fn([&balance](const Common::BVEventPtr& e) {
            balance.push_back(e->m_name);
        }));
    enterAs(Game::BVAGame::playerType, 1);
    EXPECT_EQ(balance, (std::vector<std::string>{BVEB::eBalanceGameStart}));
    // The table's own sound manager, its clips by name.
    auto audio = Game::Casino::BlackjackAudioManager::instance();
    ASSERT_TRUE(audio);
    ASSERT_EQ(audio->node(), table->node());
    // The casts succeed if the manager plays through recording sources, which keep their calls as
    // text to compare.
    auto now = std::dynamic_pointer_cast<Platform::BVRecordingAudioSource>(audio->m_audioSource);
    auto later = std::dynamic_pointer_cast<Platform::BVRecordingAudioSource>(audio->m_audioSourceWithDelay);
    ASSERT_TRUE(now && later);
    // Returns the calls since the last take and empties the record, so an unexpected sound shows
    // up in the next comparison.
    auto take = [](const std::shared_ptr<Platform::BVRecordingAudioSource>& s) {
        auto out = s->calls();
        s->clearCalls();
        return out;
    };
    seat(1)->m_cards = "5,18";
    bj->m_dealerCards = "0,23";
    changeState(State::BVBlackjackStateGame);
    run(1000);
    EXPECT_EQ(take(now), (std::vector<std::string>{"play blackjack_place_cards", "play blackjack_place_cards"}))
        << "the boxes' cards, then the dealer's";
    // The dealer draws one more: one card's sound after the reveal.
    bj->m_dealerCards = "9,23,2";
    changeState(State::BVBlackjackStateFinish);
    run(1000);
    EXPECT_EQ(take(later), (std::vector<std::string>{"playDelayed blackjack_place_card 1.1"}));
    // A lost stake flies to the dealer's tray with its sound.
    seat(1)->m_bet = seat(1)->m_allBet = 10;
    seat(1)->m_weights = "19";
    // No bet event was sent, so the pile is filled by hand: -1 makes it read the stake from its
    // seat.
    for (auto& p : table->findAll<BVVBlackjackChipStackBet>(true))
        if (p->m_placeId == 1)
            p->setValue(-1);
    bj->eventSend(BVEB::eShowWinForPlace, std::make_shared<BVBlackjackValue>(1));
    EXPECT_EQ(take(later), (std::vector<std::string>{"playDelayed blackjack_fly_dealer 0.1"}));
    changeState(State::BVBlackjackStateBet);
    // This source was last emptied after the deal, so the exact list also shows that the reveal
    // and the lost stake played nothing through it.
    EXPECT_EQ(take(now), (std::vector<std::string>{"play blackjack_clear_cards"}));
    // Leaving the seat for watching ends the table's balance and starts it again.
    balance.clear();
    table->leaveAsPlayer();
    enterAs(Game::BVAGame::watcherType, 0);
    table->leaveAsWatcher();
    EXPECT_EQ(balance, (std::vector<std::string>{BVEB::eBalanceGameEnd, BVEB::eBalanceGameStart,
                                                 BVEB::eBalanceGameEnd}));
}

TEST_F(BlackjackCards, ABoxWithoutASeatModelBuildsNoHands)
{
    auto orphan = table->node()->addChild("OrphanBox")->addComponent<BVVBlackjackPlace>();
    // The model has three seats, so id 7 finds none. The id is set before create(), where the
    // hands would be built.
    orphan->m_id = 7;
    orphan->create(bj);
    EXPECT_FALSE(orphan->m_hand);
    EXPECT_FALSE(orphan->m_handSplit);
}

} // namespace
} // namespace BV::Test
