// The game model between seats: every seat's model sends through its host, a relay hands each
// record (as text) to every model in one order, and the models' own automatic replies join
// the same queue. Bots choose among their own legal moves. After every record each model's card
// collections hold what its table holds.

#include "BVDurakCards.h"
#include "BVDurakFixture.h"
#include "tests/game/cards/BVPieceFakes.h"
#include "tests/support/BVRecordingSounds.h"

#include "games/durak/BVMDurak.h"
#include "games/durak/BVMDurakConvention.h"
#include "games/durak/BVMDurakPlace.h"
#include "games/durak/BVDurakRecords.h"

#include "core/BVClock.h"
#include "core/BVRuntime.h"
#include "game/framework/BVMGameUser.h"
#include "model/tables/BVMPlace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <numeric>
#include <random>
#include <set>

using namespace BV::Game::Durak;
using BV::Common::BVData;
using BV::Common::BVDataPtr;
using Convention::BVMDurakConvention;
using BV::Test::cardIds;
using BV::Test::cardsOutOfStep;
using BV::Test::cd;
using BV::Test::durakHand;
using BV::Test::BVRecordingSounds;
using Card = BV::Game::Cards::Card::BVMCardPtr;
constexpr auto S = BV::Test::S, C = BV::Test::C, D = BV::Test::D, H = BV::Test::H;

namespace {

// The trump indicator with what it was last told to show.
struct TrumpView : BV::Test::BVFakeTrumpView {
    // One entry per update, so comparing the whole list also checks how often the indicator was
    // refreshed.
    std::vector<bool> shown;
    void update(bool showCard) override { shown.push_back(showCard); }
};

// Recording views on the table's shared collections.
struct TableViews {
    std::shared_ptr<TrumpView> trump = std::make_shared<TrumpView>();
    std::shared_ptr<BV::Test::BVFakeCardDeckView> deck = std::make_shared<BV::Test::BVFakeCardDeckView>();
    std::shared_ptr<BV::Test::BVFakeCardCollectionView> field = std::make_shared<BV::Test::BVFakeCardCollectionView>();

    // Views record from the moment they are attached: built before a deal they see it, built after
    // one they see what follows.
    explicit TableViews(BVMDurak& model)
    {
        model.trump()->setView(trump);
        model.deck()->setView(deck);
        model.field()->setView(field);
    }
};

struct Sound {
    std::string name;
    float delay;
};

// Compares names, delays and order, then empties the recorder so that the next call sees new
// sounds alone. An empty list demands silence. A wrong count returns from this helper early,
// before the recorder is emptied.
void expectSounds(BVRecordingSounds& rec, const std::vector<Sound>& want)
{
    ASSERT_EQ(rec.played.size(), want.size()) << ::testing::PrintToString(rec.names());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(rec.played[i].name, want[i].name) << i;
        EXPECT_FLOAT_EQ(rec.played[i].delay, want[i].delay) << want[i].name;
        EXPECT_FLOAT_EQ(rec.played[i].volume, 1.0f) << want[i].name;
    }
    rec.played.clear();
}

// Two seats, 36 cards, hearts trumps under the stock: seat 0 holds the only trump and attacks.
const std::vector<std::vector<int32_t>> kHands = {{cd(H, 7), cd(S, 6), cd(S, 7), cd(C, 8), cd(D, 9), cd(C, 10)},
                                                  {cd(S, 8), cd(C, 6), cd(C, 7), cd(D, 6), cd(D, 7), cd(S, 9)}};
// With the 12 cards in the hands this one leaves 36 - 13 = 23 cards for the stock above it.
const int32_t kTrump = cd(H, 6);

// Records wait here as text in sending order; one sent while another is being handed out goes to
// the back.
struct Relay {
    std::deque<std::string> queue;
};

// Plays the controller's part for one model: it keeps the game state the model sets, and counts or
// stores the calls the model makes.
struct Host : IBVDurakHost {
    // Not owned, and used unchecked by gameSendAll, so it must be set before the model sends
    // anything.
    Relay* relay = nullptr;
    int32_t state = 0;
    // Place id counted from 1; 0 is a watcher who has no seat.
    int32_t me = 0;
    std::vector<BVDataPtr> saves;
    std::vector<std::string> sent;
    int32_t shuffles = 0, misses = 0, gameEnds = 0;
    bool miss = false;

    int32_t gameState() const override { return state; }
    void setGameState(int32_t s) override { state = s; }
    int32_t myPlaceId() const override { return me; }
    int32_t myUserId() const override { return 100 + me; }
    void gameSendAll(const BVDataPtr& data) override
    {
        sent.push_back(data->name());
        // Nothing is applied at the sender directly: its own model gets the record from the queue
        // like the others, which keeps one order for all of them.
        relay->queue.push_back(data->toString());
    }
    void gameSaveRecoverData(const BVDataPtr& data) override { saves.push_back(data); }
    void doShuffle() override { ++shuffles; }
    bool gameIsMiss() const override { return miss; }
    void gameSendMiss(int32_t) override
    {
        ++misses;
        // From here on gameIsMiss answers true, so the model can tell that this player has already
        // asked to leave.
        miss = true;
    }
    void gameSendGameEnd() override { ++gameEnds; }
    void gameStartTimerForPlace(int32_t place) override { running.insert(place); }
    void gameStopTimerForPlace(int32_t place) override { running.erase(place); }
    // Place ids whose clock runs. As a set, it is unchanged by starting a running clock or
    // stopping a stopped one.
    std::set<int32_t> running;
};

struct DurakModelTest : ::testing::Test {
    BV::Common::BVRuntime runtime{std::make_shared<BV::Common::BVManualClock>()};
    BV::Common::BVRuntime::Scope scope{runtime};
    Relay relay;
    // hosts[i] serves models[i]. The models keep raw pointers to their hosts, so hosts is declared
    // first and destroyed last, and tests that start over clear models before hosts.
    std::vector<std::unique_ptr<Host>> hosts;
    std::vector<std::shared_ptr<BVMDurak>> models;

    // Builds a seated model with its own host. The host joins hosts, but the caller decides
    // whether the model joins models and so receives the relayed records.
    std::shared_ptr<BVMDurak> makeModel(int32_t seats, const std::string& handle, int32_t me, int32_t deck = 1)
    {
        auto options = std::make_shared<BVMDurakConvention>(handle);
        options->useDefault();
        options->m_placeCount = seats;
        options->m_deck = deck;
        options->m_bet = 100;
        auto model = std::make_shared<BVMDurak>();
        model->m_convention = options;
        for (int32_t p = 1; p <= seats; ++p) {
            auto seat = model->placeNew(std::make_shared<BV::Models::BVMPlace>(p));
            seat->m_user = std::make_shared<BV::Game::BVMGameUser>();
            model->m_places.push_back(seat);
        }
        // create() refuses to run without Durak options, so the convention has to be set by now.
        EXPECT_TRUE(model->create());
        model->applyOptions(*options);
        auto host = std::make_unique<Host>();
        host->relay = &relay;
        host->me = me;
        // The host lives on the heap, so this pointer stays valid when hosts grows.
        model->m_host = host.get();
        hosts.push_back(std::move(host));
        return model;
    }

    // Model p sits at place p, so between them the models give the automatic replies of the whole
    // table.
    void table(int32_t seats, const std::string& handle = "durak2_perevodnoy")
    {
        for (int32_t p = 1; p <= seats; ++p)
            models.push_back(makeModel(seats, handle, p));
    }

    void deliver()
    {
        // Replies sent during receive lengthen the queue while it is being emptied; the guard
        // bounds a chain of replies that would not end.
        for (int32_t guard = 0; !relay.queue.empty() && guard < 100000; ++guard) {
            auto record = BVData::bvDataFromString(relay.queue.front());
            relay.queue.pop_front();
            for (auto& m : models) {
                m->receive(nullptr, record);
                // Checked per model and per record, so a failure names the record after which the
                // cards and the table parted.
                EXPECT_EQ(BV::Test::cardsOutOfStep(*m), "") << record->toString();
            }
            // Stops at the first record that fails, as later ones would repeat the same
            // difference; the rest stay queued.
            if (HasFailure())
                return;
        }
    }

    // Every step moved the cards it moved: the collections never had to be laid out again.
    void SetUp() override { runtime.log().max = 0; }
    void TearDown() override { EXPECT_FALSE(cardsLaidOutAgain()); }
    // Recognises a new layout by the text the model logs for it, so this phrase must be kept in
    // step with that message.
    bool cardsLaidOutAgain()
    {
        std::lock_guard lock(runtime.log().lock);
        for (const auto& entry : runtime.log().archive)
            if (entry.find("no longer match the table") != std::string::npos)
                return true;
        return false;
    }
};

} // namespace

TEST_F(DurakModelTest, RefusesOptionsOfAnotherGame)
{
    auto model = std::make_shared<BVMDurak>();
    model->m_convention = std::make_shared<BV::Game::BVMGameConvention>("bura");
    EXPECT_FALSE(model->create());
}

// Opened before its settings came, the model waits for them without an error, and is made
// once they have come.
TEST_F(DurakModelTest, WaitsForItsOptionsWithoutAnError)
{
    auto model = std::make_shared<BVMDurak>();
    EXPECT_FALSE(model->create());
    {
        // The inner block gives the lock back before create() is called again below, so that call
        // is free to log.
        std::lock_guard lock(runtime.log().lock);
        for (const auto& entry : runtime.log().archive)
            EXPECT_EQ(entry.find("not Durak's"), std::string::npos) << entry;
    }
    auto options = std::make_shared<BVMDurakConvention>("durak2_podkidnoy");
    options->useDefault();
    model->m_convention = options;
    EXPECT_TRUE(model->create());
}

TEST_F(DurakModelTest, DealsFromTheShufflerOnEverySeat)
{
    table(3);
    std::string order;
    // Builds "35,34,...,0": positions in the deck, not card ids. In this deck ids run from 5, the
    // six of spades, to 52, the ace of hearts.
    for (int32_t i = 35; i >= 0; --i)
        order += std::to_string(i) + (i ? "," : "");
    models[0]->onShuffle(nullptr, order);
    models[0]->onShuffle(nullptr, order); // a second shuffle is ignored where it arrives
    deliver();
    for (size_t i = 0; i < models.size(); ++i) {
        EXPECT_EQ(hosts[i]->state, 2);
        EXPECT_EQ(hosts[i]->saves.size(), 1u) << "one deal saved";
        // Compares the whole table, so hands, stock and trump must agree and not just the counts
        // below.
        EXPECT_TRUE(models[i]->table() == models[0]->table());
        for (int32_t p = 0; p < 3; ++p) {
            auto seat = std::dynamic_pointer_cast<Place::BVMDurakPlace>(models[i]->placeAt(p));
            EXPECT_EQ(seat->m_hand->cardCount(), 6);
            EXPECT_EQ(seat->m_scoreRound, 6);
        }
    }
    // Only the attacker's clock runs.
    const int32_t attacker = models[0]->current();
    // current() is a place id counted from 1, the same numbering the clocks use.
    for (const auto& h : hosts)
        EXPECT_EQ(h->running, std::set<int32_t>{attacker});
    // An order that is not one of the deck: the shuffler asks again.
    models[1]->onShuffle(nullptr, "0,0,1");
    // The repeated 0 makes the order invalid, so this host is asked to shuffle anew.
    EXPECT_EQ(hosts[1]->shuffles, 1);
}

TEST_F(DurakModelTest, SeatsPlayToTheEndWithAutomaticReplies)
{
    for (const auto& [seats, handle] : std::vector<std::pair<int32_t, std::string>>{
             {2, "durak2_podkidnoy"}, {3, "durak2_perevodnoy"}, {4, "durak2_teams"}, {5, "durak2_dozavala"}}) {
        SCOPED_TRACE(handle);
        // Models go before the hosts they point to.
        models.clear();
        hosts.clear();
        relay.queue.clear();
        table(seats, handle);
        // Seeding with the seat count repeats the same deal and choices on each run with the same
        // standard library.
        std::mt19937 rng(static_cast<uint32_t>(seats));
        std::vector<int32_t> idx(static_cast<size_t>(models[0]->table().deckSize()));
        std::iota(idx.begin(), idx.end(), 0);
        std::shuffle(idx.begin(), idx.end(), rng);
        std::string order;
        for (int32_t i : idx)
            order += (order.empty() ? "" : ",") + std::to_string(i);
        models[0]->onShuffle(nullptr, order);
        deliver();
        int32_t steps = 0;
        // State 2 is a running game. If 3000 steps do not finish it, the loop ends and the check
        // for state 5 below fails.
        while (hosts[0]->state == 2 && steps++ < 3000) {
            std::vector<std::pair<size_t, BVDurakMove>> moves;
            // Each seat's moves come from its own model, which is asked about its own position;
            // together they are all that anyone may do now.
            for (size_t i = 0; i < models.size(); ++i)
                for (const auto& m : models[i]->table().legalMoves(static_cast<int32_t>(i)))
                    moves.emplace_back(i, m);
            // A running game in which nobody can move would be stuck.
            ASSERT_FALSE(moves.empty());
            const auto& [who, m] = moves[std::uniform_int_distribution<size_t>(0, moves.size() - 1)(rng)];
            // The move goes out as a record and is not applied here; deliver then plays it, and
            // the replies it brings, on all the seats.
            hosts[who]->gameSendAll(BVDurakRecords::move(m));
            deliver();
            ASSERT_FALSE(HasFailure());
            for (const auto& model : models)
                ASSERT_TRUE(model->table() == models[0]->table());
        }
        for (const auto& h : hosts) {
            EXPECT_EQ(h->state, 5);
            // Exactly one end per seat, although the replies to the last pass reach each model
            // too.
            EXPECT_EQ(h->gameEnds, 1);
            if (handle == "durak2_teams") {
                EXPECT_EQ(h->misses, 0) << "a team game is settled by the finish vote only";
            }
        }
        // Every seat's claim for every seat agrees.
        for (int32_t p = 0; p < seats; ++p) {
            // Winnings are worked out by each client for itself, and the finish vote needs them to
            // be equal.
            const int32_t win = models[0]->getWinForPlace(models[0]->placeAt(p));
            for (const auto& model : models)
                EXPECT_EQ(model->getWinForPlace(model->placeAt(p)), win);
        }
        // A late seat loads the last snapshot, reaches the same table and asks for the clocks.
        auto late = makeModel(seats, handle, 1);
        // This model is not in models, so the snapshot is its one source. Its host was added last,
        // which is why hosts.back() below is the late seat's.
        late->loadRecoverData(nullptr, hosts[0]->saves.back(), true);
        EXPECT_TRUE(late->table() == models[0]->table());
        EXPECT_EQ(BV::Test::cardsOutOfStep(*late), "");
        EXPECT_EQ(hosts.back()->sent.back(), "TimerAsk");
    }
}

// ---- The card collections

struct DurakCardsTest : DurakModelTest {
    BVRecordingSounds::Installed rec;

    // A watcher's model (no automatic replies), so that a test plays every seat itself.
    BVMDurak& watch(int32_t seats, int32_t deck = 1)
    {
        // Place id 0 matches no seat, as seats count from 1.
        models.push_back(makeModel(seats, "durak2_podkidnoy", 0, deck));
        return *models.back();
    }
    // Sends through the first host whoever the record is about, and returns when the queue is
    // empty. watch() must have been called before.
    void play(const BVDataPtr& record)
    {
        hosts[0]->gameSendAll(record);
        deliver();
    }
    std::vector<int32_t> order(const std::vector<std::vector<int32_t>>& hands, int32_t trump) const
    {
        // The filling cards come from this table's deck, so a model has to exist first.
        return BV::Test::BVDurakTest::orderFor(models[0]->table(), hands, trump);
    }
    // Gives the card object itself, or null if the hand lacks it; comparing pointers shows that a
    // card moved instead of being replaced.
    Card inHand(int32_t position, int32_t id) const { return durakHand(*models[0], position)->cardFind(id); }
};

TEST_F(DurakCardsTest, TheDealLeavesTheTrumpOutOfTheStockAndShowsItWhileTheStockLasts)
{
    struct Case {
        int32_t seats, deck;
        size_t stock;
        bool shown;
        size_t trumpFromEnd; // the trump card's place in the order, counted from its end
    };
    // Hands take six cards each from the end of the order and the next card is the trump. Two
    // seats with 36 cards: 12 dealt, the 13th is the trump, 23 remain. Three with 52: 18, the
    // 19th, 33. Four with 24 use up the deck, so the trump is the 24th, itself dealt.
    for (const auto& c : {Case{4, 2, 0, false, 24}, Case{2, 1, 23, true, 13}, Case{3, 3, 33, true, 19}}) {
        SCOPED_TRACE(std::to_string(c.seats) + " seats");
        models.clear();
        hosts.clear();
        auto& model = watch(c.seats, c.deck);
        TableViews views(model);
        auto ids = model.table().deckTemplate();
        std::shuffle(ids.begin(), ids.end(), std::mt19937(static_cast<uint32_t>(c.seats)));
        play(BVDurakRecords::shuffle(ids));
        EXPECT_EQ(cardsOutOfStep(model), "");
        EXPECT_EQ(model.deck()->cardCount(), static_cast<int32_t>(c.stock));
        EXPECT_EQ(model.trump()->id(), ids[ids.size() - c.trumpFromEnd]);
        // The trump card is held apart, so a stock of 23 means 24 cards still to draw.
        EXPECT_EQ(model.deck()->cardFind(model.trump()->id()), nullptr);
        EXPECT_EQ(views.trump->shown, std::vector<bool>{c.shown});
        EXPECT_EQ(views.deck->shuffles, 1);
        for (int32_t p = 0; p < c.seats; ++p)
            EXPECT_EQ(durakHand(model, p)->cardCount(), 6);
        if (!c.shown) { // the whole deck was dealt: the last card dealt is the trump
            // Seats are dealt in order, so the last card falls to the last one.
            EXPECT_NE(inHand(c.seats - 1, model.trump()->id()), nullptr);
        }
        // One sound covers the whole deal, however many cards move.
        expectSounds(*rec.sounds, {{"playCardDeal", 0.0f}});
    }
}

TEST_F(DurakCardsTest, ABoutEndsIntoTheDiscardPileOrTheTakersHandAndTheHandsRefill)
{
    struct Case {
        const char* name;
        bool take;
        std::vector<Sound> sounds; // from the end of the bout on
        std::vector<float> drawDelays;
        size_t trash, takerHand;
    };
    // Beaten: both cards go to the discard pile, and the defender plays one and draws one, 6 - 1 +
    // 1 = 6. Taken: nothing is discarded and he holds 6 + 1 = 7, so he draws none and only the
    // attacker's draw is left in the delays.
    for (const auto& c : {Case{"beaten", false, {{"playCardDeal", 1.3f}}, {1.3f, 1.0f}, 2, 6},
                          Case{"taken", true, {{"playCardTake", 0.6f}, {"playCardDeal", 1.3f}}, {1.3f}, 0, 7}}) {
        SCOPED_TRACE(c.name);
        models.clear();
        hosts.clear();
        auto& model = watch(2);
        TableViews views(model);
        play(BVDurakRecords::shuffle(order(kHands, kTrump)));
        // Drops the sound of the deal, which another test checks.
        rec->played.clear();

        const Card attack = inHand(0, cd(S, 6));
        ASSERT_NE(attack, nullptr);
        play(BVDurakRecords::turn(cd(S, 6), 0, 0));
        EXPECT_EQ(model.field()->cardAt(0), attack) << "the card itself moved";
        // An attack opens a pair of slots; the 0 is the gap where its cover goes, at place 1.
        EXPECT_EQ(cardIds(*model.field()), (std::vector<int32_t>{cd(S, 6), 0}));
        expectSounds(*rec.sounds, {{"playCardPut", 0.0f}});
        const Card cover = inHand(1, cd(S, 8));
        if (c.take) {
            play(BVDurakRecords::take(1));
            // Declaring the take is silent, as the cards stay on the field until the attacker
            // passes.
            expectSounds(*rec.sounds, {});
        } else {
            play(BVDurakRecords::turn(cd(S, 8), 1, 1));
            EXPECT_EQ(model.field()->cardAt(1), cover);
            expectSounds(*rec.sounds, {{"playCardPut", 0.0f}});
        }

        // The attacker draws the stock's last card first, the defender after him.
        const Card last = model.deck()->cardLast(), beforeLast = model.deck()->cardAt(model.deck()->cardCount() - 2);
        // Forgets the draws of the deal, leaving those of the refill.
        views.deck->delays.clear();
        play(BVDurakRecords::pass(0));
        EXPECT_EQ(cardsOutOfStep(model), "");
        EXPECT_EQ(model.field()->cardCount(), 0);
        // The field is emptied in one step with the same delay, whether the cards are discarded or
        // taken.
        EXPECT_EQ(views.field->delays, std::vector<float>{1.0f});
        EXPECT_EQ(views.deck->delays, c.drawDelays);
        EXPECT_EQ(model.trash()->cardCount(), static_cast<int32_t>(c.trash));
        EXPECT_EQ(durakHand(model, 1)->cardCount(), static_cast<int32_t>(c.takerHand));
        // The same card object must turn up at its new place, in the taker's hand or in the
        // discard pile.
        EXPECT_EQ(c.take ? durakHand(model, 1)->cardFind(cd(S, 6)) : model.trash()->cardFind(cd(S, 6)), attack);
        EXPECT_EQ(inHand(0, last->id()), last);
        // After a take the defender has more than six cards, so the second card from the end stays
        // in the stock.
        EXPECT_EQ(inHand(1, beforeLast->id()) != nullptr, !c.take);
        EXPECT_TRUE(views.trump->shown.size() == 1) << "the stock lasts: the trump stays shown";
        expectSounds(*rec.sounds, c.sounds);
    }
}

// A stored state with one card left in the stock and the trump under it.
BVDataPtr lastCardSnapshot()
{
    BVDurakTable t;
    t.setTable(2, 1);
    t.gameTypeSet(1);
    EXPECT_TRUE(t.beginGame(BV::Test::BVDurakTest::orderFor(t, kHands, kTrump)));
    // Keeps the card that would be drawn next. The 22 erased ones are then in no list of the
    // table, so a loaded model counts them as discarded: 12 + 1 + 1 + 22 = 36.
    t.m_deck.erase(t.m_deck.begin(), t.m_deck.end() - 1);
    return BVDurakRecords::saveRecoverData(t);
}

TEST_F(DurakCardsTest, TheTrumpCardIsDrawnLastAndAnExhaustedStockDealsNoMore)
{
    auto& model = watch(2);
    TableViews views(model);
    model.loadRecoverData(nullptr, lastCardSnapshot(), true);
    ASSERT_EQ(model.deck()->cardCount(), 1);
    const int32_t last = model.deck()->cardLast()->id();
    // Both seats spend one card, so both must draw: the attacker gets the last stock card and the
    // defender is left with the trump.
    play(BVDurakRecords::turn(cd(S, 6), 0, 0));
    play(BVDurakRecords::turn(cd(S, 8), 1, 1));
    rec->played.clear();
    views.trump->shown.clear();
    play(BVDurakRecords::pass(0));
    EXPECT_EQ(cardsOutOfStep(model), "");
    EXPECT_NE(inHand(0, last), nullptr);
    EXPECT_NE(inHand(1, kTrump), nullptr) << "the defender draws the trump card";
    EXPECT_EQ(model.deck()->cardCount(), 0);
    // The card now lies in a hand, but the model still needs its suit, so the id remains while the
    // view is told to hide the card.
    EXPECT_EQ(model.trump()->id(), kTrump) << "the suit stays shown";
    EXPECT_EQ(views.trump->shown, std::vector<bool>{false});
    expectSounds(*rec.sounds, {{"playCardDeal", 1.3f}});

    // The defender attacks next; the take ends the bout and nobody draws.
    play(BVDurakRecords::turn(cd(C, 6), 0, 1));
    // The roles have changed: seat 0 defends and takes.
    play(BVDurakRecords::take(0));
    views.deck->delays.clear();
    play(BVDurakRecords::pass(1));
    EXPECT_EQ(cardsOutOfStep(model), "");
    EXPECT_NE(inHand(0, cd(C, 6)), nullptr);
    // Seat 1 is down to five cards and would draw if anything were left, hence neither a draw nor
    // a deal sound.
    EXPECT_TRUE(views.deck->delays.empty());
    expectSounds(*rec.sounds, {{"playCardPut", 0.0f}, {"playCardTake", 0.6f}});
}

TEST_F(DurakCardsTest, ALoadedStateLaysEveryCardOutAnew)
{
    auto midTake = [] {
        BVDurakTable t;
        t.setTable(2, 1);
        t.gameTypeSet(1);
        EXPECT_TRUE(t.beginGame(BV::Test::BVDurakTest::orderFor(t, kHands, kTrump)));
        // The table's own calls take seat ids counted from 1, unlike the records in the other
        // tests, which take positions from 0.
        EXPECT_TRUE(t.turnMake(cd(S, 6), 0, 1));
        EXPECT_TRUE(t.takeMake(2));
        return BVDurakRecords::saveRecoverData(t);
    };
    auto exhausted = [] {
        BVDurakTable t;
        t.setTable(4, 2);
        t.gameTypeSet(1);
        // Any order will do here, as four hands of six use up all 24 cards.
        auto ids = t.deckTemplate();
        EXPECT_TRUE(t.beginGame(ids));
        return BVDurakRecords::saveRecoverData(t);
    };
    struct Case {
        const char* name;
        int32_t seats, deck;
        BVDataPtr snapshot;
        std::vector<int32_t> field;
        int32_t stock, trash;
        bool shown;
    };
    // During a take the attack still lies on the field beside its gap, with nothing discarded.
    // With one card left the 22 missing cards have to appear in the discard pile.
    for (const auto& c : {Case{"during a take", 2, 1, midTake(), {cd(S, 6), 0}, 23, 0, true},
                          Case{"one card left", 2, 1, lastCardSnapshot(), {}, 1, 22, true},
                          Case{"whole deck dealt", 4, 2, exhausted(), {}, 0, 0, false}}) {
        SCOPED_TRACE(c.name);
        models.clear();
        hosts.clear();
        auto& model = watch(c.seats, c.deck);
        // Another game's cards are out first.
        auto other = model.table().deckTemplate();
        std::reverse(other.begin(), other.end());
        play(BVDurakRecords::shuffle(other));
        // Attached after the first deal, so the single shuffle and the single trump update counted
        // below belong to the load.
        TableViews views(model);
        rec->played.clear();
        model.loadRecoverData(nullptr, c.snapshot, true);
        EXPECT_EQ(cardsOutOfStep(model), "");
        EXPECT_EQ(cardIds(*model.field()), c.field);
        EXPECT_EQ(model.deck()->cardCount(), c.stock);
        EXPECT_EQ(model.trash()->cardCount(), c.trash);
        EXPECT_EQ(views.deck->shuffles, 1) << "the stock is filled as one shuffle";
        EXPECT_EQ(views.trump->shown, std::vector<bool>{c.shown});
        // Loading restores a position without playing it, so it makes no sound.
        expectSounds(*rec.sounds, {});

        // A stored state that does not load leaves every card where it lay.
        const Card held = durakHand(model, 0)->cardAt(0);
        auto broken = c.snapshot->clone();
        // Without this attribute the state is refused. Working on a clone leaves the case's own
        // snapshot whole.
        broken->attrDel("ctr");
        model.loadRecoverData(nullptr, broken, true);
        // The same object in the same slot shows that the hand was not laid out again; equal ids
        // alone would not.
        EXPECT_EQ(durakHand(model, 0)->cardAt(0), held);
        EXPECT_EQ(cardsOutOfStep(model), "");
    }
}

TEST_F(DurakCardsTest, TheGameEndClearsTheTable)
{
    auto& model = watch(2);
    TableViews views(model);
    play(BVDurakRecords::shuffle(order(kHands, kTrump)));
    play(BVDurakRecords::turn(cd(S, 6), 0, 0));
    views.trump->shown.clear();
    // The game is ended for the model and then for each seat, as the hands hang on the seats.
    model.onGameEnd(nullptr);
    for (int32_t p = 0; p < 2; ++p)
        model.placeAt(p)->onGameEnd();
    // With empty collections this passes only if the table has dropped its game as well; otherwise
    // it would still expect the 23 stock cards.
    EXPECT_EQ(cardsOutOfStep(model), "");
    EXPECT_EQ(model.field()->cardCount(), 0);
    EXPECT_EQ(model.deck()->cardCount(), 0);
    EXPECT_EQ(model.trump()->id(), 0);
    EXPECT_EQ(views.trump->shown, std::vector<bool>{false});
}
