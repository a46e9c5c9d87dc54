// The game model between seats: every seat's model sends through its host, a relay hands each
// record (as text) to every model in one order, and the models' own automatic replies join
// the same queue. Bots choose among their own legal moves.

#include "games/durak/BVMDurak.h"
#include "games/durak/BVMDurakConvention.h"
#include "games/durak/BVMDurakPlace.h"

#include "core/BVClock.h"
#include "core/BVRuntime.h"
#include "game/framework/BVMGameUser.h"
#include "model/tables/BVMPlace.h"

#include <gtest/gtest.h>

#include <deque>
#include <numeric>
#include <random>
#include <set>

using namespace BV::Game::Durak;
using BV::Common::BVData;
using BV::Common::BVDataPtr;
using Convention::BVMDurakConvention;

namespace {

// One queue shared by the hosts of all seats. Records wait here as text until deliver() parses
// them, so a seat sees its own move only when it comes back in the common order.
struct Relay {
    std::deque<std::string> queue;
};

// The model's surroundings for one seat: it keeps or counts what the model asks for, so that a
// test can compare seats afterwards. It judges nothing itself; state is whatever the model last
// set.
struct Host : IBVDurakHost {
    Relay* relay = nullptr;
    int32_t state = 0;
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
        // Only the name is kept here, for checks such as the final "TimerAsk"; the full record
        // goes to the relay.
        sent.push_back(data->name());
        relay->queue.push_back(data->toString());
    }
    void gameSaveRecoverData(const BVDataPtr& data) override { saves.push_back(data); }
    void doShuffle() override { ++shuffles; }
    bool gameIsMiss() const override { return miss; }
    void gameSendMiss(int32_t) override
    {
        ++misses;
        // From here on gameIsMiss() answers true, so the model can see that its miss was already
        // sent.
        miss = true;
    }
    void gameSendGameEnd() override { ++gameEnds; }
    void gameStartTimerForPlace(int32_t place) override { running.insert(place); }
    void gameStopTimerForPlace(int32_t place) override { running.erase(place); }
    // Places whose clock runs. As a set, it is unchanged by starting a running clock or stopping
    // an idle one.
    std::set<int32_t> running;
};

// Member order matters: models are declared after hosts and relay, so they are destroyed first,
// while the raw pointers they lead to are still valid.
struct DurakModelTest : ::testing::Test {
    BV::Common::BVRuntime runtime{std::make_shared<BV::Common::BVManualClock>()};
    BV::Common::BVRuntime::Scope scope{runtime};
    Relay relay;
    std::vector<std::unique_ptr<Host>> hosts;
    std::vector<std::shared_ptr<BVMDurak>> models;

    // Builds one seat's model with its own host, which is appended to hosts. `me` is a place id
    // counted from 1; the caller decides whether the model joins the relay by adding it to models.
    std::shared_ptr<BVMDurak> makeModel(int32_t seats, const std::string& handle, int32_t me)
    {
        auto options = std::make_shared<BVMDurakConvention>(handle);
        options->useDefault();
        options->m_placeCount = seats;
        options->m_bet = 100;
        auto model = std::make_shared<BVMDurak>();
        // Set before create(), which returns false when the convention belongs to another game.
        model->m_convention = options;
        for (int32_t p = 1; p <= seats; ++p) {
            auto seat = model->placeNew(std::make_shared<BV::Models::BVMPlace>(p));
            seat->m_user = std::make_shared<BV::Game::BVMGameUser>();
            // Place ids start at 1 but positions at 0: place 1 is placeAt(0).
            model->m_places.push_back(seat);
        }
        EXPECT_TRUE(model->create());
        model->applyOptions(*options);
        auto host = std::make_unique<Host>();
        host->relay = &relay;
        host->me = me;
        // The model gets a raw pointer. Moving the unique_ptr into hosts, or the vector growing
        // later, leaves the Host itself where it is.
        model->m_host = host.get();
        hosts.push_back(std::move(host));
        return model;
    }

    void table(int32_t seats, const std::string& handle = "durak2_perevodnoy")
    {
        for (int32_t p = 1; p <= seats; ++p)
            models.push_back(makeModel(seats, handle, p));
    }

    // Runs until the queue is empty. Replies join the back, so every model has received a record
    // before any reply to it is handed out. The guard bounds models that keep answering each
    // other.
    void deliver()
    {
        for (int32_t guard = 0; !relay.queue.empty() && guard < 100000; ++guard) {
            auto record = BVData::bvDataFromString(relay.queue.front());
            relay.queue.pop_front();
            for (auto& m : models)
                m->receive(nullptr, record);
        }
    }
};

} // namespace

TEST_F(DurakModelTest, RefusesOptionsOfAnotherGame)
{
    auto model = std::make_shared<BVMDurak>();
    model->m_convention = std::make_shared<BV::Game::BVMGameConvention>("bura");
    EXPECT_FALSE(model->create());
}

TEST_F(DurakModelTest, DealsFromTheShufflerOnEverySeat)
{
    table(3);
    std::string order;
    // Gives "35,34,...,1,0": each of the 36 indices once, with no comma after the last.
    for (int32_t i = 35; i >= 0; --i)
        order += std::to_string(i) + (i ? "," : "");
    models[0]->onShuffle(nullptr, order);
    models[0]->onShuffle(nullptr, order); // a second shuffle is ignored where it arrives
    deliver();
    for (size_t i = 0; i < models.size(); ++i) {
        EXPECT_EQ(hosts[i]->state, 2);
        EXPECT_EQ(hosts[i]->saves.size(), 1u) << "one deal saved";
        EXPECT_TRUE(models[i]->table() == models[0]->table());
        for (int32_t p = 0; p < 3; ++p) {
            auto seat = std::dynamic_pointer_cast<Place::BVMDurakPlace>(models[i]->placeAt(p));
            EXPECT_EQ(seat->m_hand->cardCount(), 6);
            EXPECT_EQ(seat->m_scoreRound, 6);
        }
    }
    // Only the attacker's clock runs.
    const int32_t attacker = models[0]->current();
    for (const auto& h : hosts)
        EXPECT_EQ(h->running, std::set<int32_t>{attacker});
    // An order that is not one of the deck: the shuffler asks again.
    models[1]->onShuffle(nullptr, "0,0,1");
    // "0,0,1" repeats an index and is far too short. The count of exactly 1 also shows that this
    // seat asked for no shuffle during the good deal.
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
        // Seeded by the seat count, so each table has its own repeatable game.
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
        // The step limit ends a game that never finishes; the check for state 5 below then fails.
        while (hosts[0]->state == 2 && steps++ < 3000) {
            std::vector<std::pair<size_t, BVDurakMove>> moves;
            // Each model is asked only about its own seat, by index from 0. Several seats may have
            // moves at once, and one is drawn from them all.
            for (size_t i = 0; i < models.size(); ++i)
                for (const auto& m : models[i]->table().legalMoves(static_cast<int32_t>(i)))
                    moves.emplace_back(i, m);
            // A running game must offer somebody a move. An empty list would also make size() - 1
            // wrap around in the draw below.
            ASSERT_FALSE(moves.empty());
            const auto& [who, m] = moves[std::uniform_int_distribution<size_t>(0, moves.size() - 1)(rng)];
            // Sent, not applied directly, so the mover's model takes the same path as the others.
            hosts[who]->gameSendAll(BVDurakRecords::move(m));
            deliver();
            for (const auto& model : models)
                ASSERT_TRUE(model->table() == models[0]->table());
        }
        for (const auto& h : hosts) {
            EXPECT_EQ(h->state, 5);
            EXPECT_EQ(h->gameEnds, 1);
            if (handle == "durak2_teams") {
                EXPECT_EQ(h->misses, 0) << "a team game is settled by the finish vote only";
            }
        }
        // Every seat's claim for every seat agrees.
        for (int32_t p = 0; p < seats; ++p) {
            const int32_t win = models[0]->getWinForPlace(models[0]->placeAt(p));
            for (const auto& model : models)
                EXPECT_EQ(model->getWinForPlace(model->placeAt(p)), win);
        }
        // A late seat loads the last snapshot, reaches the same table and asks for the clocks.
        auto late = makeModel(seats, handle, 1);
        late->loadRecoverData(nullptr, hosts[0]->saves.back(), true);
        EXPECT_TRUE(late->table() == models[0]->table());
        EXPECT_EQ(hosts.back()->sent.back(), "TimerAsk");
    }
}
