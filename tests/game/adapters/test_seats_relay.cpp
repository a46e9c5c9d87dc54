// Several complete clients at one client-ruled table, joined by the relay that plays the
// table's server: what one seat sends, every seat receives in the same order; the fail-over
// chain and the stored state between real seats.
#include "game/framework/BVGameDistributedBase.h"
#include "game/framework/BVMGame.h"
#include "tests/seats/BVSeatsHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace BV::Test {
namespace {

using Common::BVData;

// A model that keeps every packet it applied, in order.
class LogModel : public Game::BVMGame {
public:
    LogModel() : BVMGame("LogModel") {}
    std::vector<std::string> applied;
    std::vector<std::string> loaded;
    void onLoadRecoverData(const Game::BVErrorPtr&, const Game::BVDataPtr& data, bool immediate) override
    {
        if (data && immediate)
            loaded.push_back(data->toString());
    }
    void onReceive(const Game::BVErrorPtr&, const Game::BVDataPtr& data) override
    {
        if (data)
            applied.push_back(data->toString());
    }
};

class LogGame : public Game::BVGameDistributedBase {
public:
    LogGame() : BVGameDistributedBase("LogGame") {}
    std::shared_ptr<LogModel> log() const { return std::static_pointer_cast<LogModel>(m_model); }
    // Whether this seat sends the end votes itself (else through the fail-over chain).
    bool responsible = true;
    std::vector<std::string> closed; // subjects of the votes that closed, with their result

protected:
    bool onIsResponsible() override { return responsible; }
    bool onVerifyDrawRequest(const Game::BVDataPtr&) override { return true; }
    void onVotingSuccessful(const std::string& subject) override { closed.push_back(subject + " 1"); }
    void onVotingFailed(const std::string& subject) override { closed.push_back(subject + " 0"); }
    bool onCreate() override
    {
        m_model = std::make_shared<LogModel>();
        m_model->create();
        return BVGameDistributedBase::onCreate();
    }
    Game::BVMGameContextPtr onReceive(const Game::BVErrorPtr&, const Game::BVDataPtr&) override { return nullptr; }
};

class SeatsAtTheRelay : public ::testing::TestWithParam<int> {
protected:
    BVSeatsHarness h{GetParam(), "durak2_podkidnoy", [] { return std::make_shared<LogGame>(); }};
    std::vector<std::unique_ptr<BVSeat>>& seats = h.seats;
    std::shared_ptr<BVSharedRelay>& shared = h.shared;
    bool allSeatedAndRunning() { return h.allSeatedAndRunning(); }
    bool pumpAll(const std::function<bool()>& pred) { return h.pumpAll(pred); }
    static std::shared_ptr<LogGame> game(const std::unique_ptr<BVSeat>& s) { return s->as<LogGame>(); }
};

TEST_P(SeatsAtTheRelay, EverySeatAppliesEveryPacketInTheSameOrder)
{
    ASSERT_TRUE(allSeatedAndRunning());
    // Every seat sends two packets at once; the relay orders them.
    for (int round = 0; round < 2; ++round)
        for (auto& s : seats)
            s->with([&] {
                auto packet = BVData::bvData("Add");
                packet->attrAdd("seat", s->pid);
                packet->attrAdd("round", round);
                game(s)->gameSendAll(packet);
            });
    const size_t total = 2 * seats.size();
    ASSERT_TRUE(pumpAll([&] {
        for (auto& s : seats)
            if (game(s)->log()->applied.size() < total)
                return false;
        return true;
    }));
    for (auto& s : seats) {
        EXPECT_EQ(game(s)->log()->applied, game(seats.front())->log()->applied) << "seat " << s->pid;
    }
    EXPECT_EQ(game(seats.front())->log()->applied.size(), total);
}

// The seat responsible for the game end says nothing: nobody votes in the first two seconds,
// then the chain lets the next seats send the vote, and the relay opens it for one of them.
TEST_P(SeatsAtTheRelay, WhenTheFirstSeatIsSilentTheChainLetsTheSecondSendTheGameEnd)
{
    ASSERT_TRUE(allSeatedAndRunning());
    for (auto& s : seats) {
        game(s)->responsible = false;
        s->with([&] { game(s)->gameSendGameEnd(); });
    }
    // Seat 1 is never stepped again: its client sends nothing.
    auto silentFirst = [&](int rounds) { h.stepExcept({0}, rounds); };
    silentFirst(90); // 1.8 s of the seats' clocks: nobody has acted yet
    EXPECT_TRUE(h.relay([](BVGameRelay& r) { return r.opened().empty(); }));
    // A vote may open and close (the others decline it) between two looks: read the relay's record.
    for (int i = 0; i < 2000 && h.relay([](BVGameRelay& r) { return r.opened().empty(); }); ++i)
        silentFirst(1);
    auto opened = h.relay([](BVGameRelay& r) { return r.opened(); });
    ASSERT_FALSE(opened.empty());
    EXPECT_EQ(opened.front().second, "finish");
    // Seat 2 acts first unless its request is still on its way when seat 3's turn comes.
    EXPECT_NE(opened.front().first, seats[0]->uid);
}

// A seat that fell behind (not in step) hears of the snapshot another seat stored, loads it
// from the relay and is in step again: then it stores the next one itself.
TEST_P(SeatsAtTheRelay, ASeatBehindLoadsTheStoredStateAndIsInStepAgain)
{
    ASSERT_TRUE(allSeatedAndRunning());
    auto& late = *seats.back();
    late.with([&] {
        game(seats.back())->m_recovered = false;
        game(seats.back())->gameSaveRecoverData(BVData::bvDataFromString("<RecoverData v=\"1\"/>"));
    });
    seats.front()->with([&] { game(seats.front())->gameSaveRecoverData(BVData::bvDataFromString("<RecoverData v=\"1\"/>")); });
    ASSERT_TRUE(pumpAll([&] { return late.with([&] { return game(seats.back())->m_recovered; }); }));
    EXPECT_EQ(game(seats.back())->log()->loaded, (std::vector<std::string>{"<data id=\"1\"><RecoverData v=\"1\"/></data>"}));
    {
        std::lock_guard<std::mutex> lock(shared->mutex);
        EXPECT_EQ(shared->relay->snapshotId(), 1);
    }
    late.with([&] { game(seats.back())->gameSaveRecoverData(BVData::bvDataFromString("<RecoverData v=\"2\"/>")); });
    ASSERT_TRUE(pumpAll([&] {
        std::lock_guard<std::mutex> lock(shared->mutex);
        return shared->relay->snapshotId() == 2;
    }));
    std::lock_guard<std::mutex> lock(shared->mutex);
    EXPECT_EQ(shared->relay->snapshot(), "<RecoverData v=\"2\"/>");
}

// Two seats ask for a draw at once: the relay opens the first and refuses the second with
// 9011003; every seat accepts the open one, it closes for all, and the refused seat's draw is
// sent again and closes in its turn.
TEST_P(SeatsAtTheRelay, ARefusedVoteIsSentAgainOnceTheOpenOneHasClosed)
{
    ASSERT_TRUE(allSeatedAndRunning());
    for (size_t k : {size_t(0), size_t(1)})
        seats[k]->with([&] { game(seats[k])->gameSendDraw(); });
    ASSERT_TRUE(pumpAll([&] {
        for (auto& s : seats)
            if (s->with([&] { return game(s)->closed.size(); }) < 2)
                return false;
        return true;
    }));
    for (auto& s : seats)
        EXPECT_EQ(game(s)->closed, (std::vector<std::string>{"draw 1", "draw 1"})) << "seat " << s->pid;
    for (size_t k : {size_t(0), size_t(1)})
        EXPECT_TRUE(game(seats[k])->m_votingsQueued.empty());
    std::lock_guard<std::mutex> lock(shared->mutex);
    EXPECT_FALSE(shared->relay->voteOpen());
}

INSTANTIATE_TEST_SUITE_P(Seats, SeatsAtTheRelay, ::testing::Values(2, 4, 6),
                         [](const auto& info) { return std::to_string(info.param) + "Seats"; });

// A game whose whole state is the list of packets it applied: it stores that list after every
// packet and takes it over from any stored state it loads.
class ListGame : public Game::BVGameDistributedBase {
public:
    ListGame() : BVGameDistributedBase("ListGame") {}
    std::vector<std::string> applied;
    int32_t loads = 0; // stored states loaded on request

    static Game::BVDataPtr stateOf(const std::vector<std::string>& list)
    {
        auto state = BVData::bvData("RecoverData");
        for (const auto& p : list)
            state->nodeAdd(BVData::bvDataFromString(p));
        return state;
    }

protected:
    bool onCreate() override
    {
        m_model = std::make_shared<Game::BVMGame>("ListModel");
        m_model->create();
        return BVGameDistributedBase::onCreate();
    }
    Game::BVMGameContextPtr onReceive(const Game::BVErrorPtr&, const Game::BVDataPtr& data) override
    {
        if (data) {
            applied.push_back(data->toString());
            gameSaveRecoverData(stateOf(applied));
        }
        return nullptr;
    }
    void onLoadRecoverData(const Game::BVErrorPtr&, const Game::BVDataPtr& data) override
    {
        auto state = data ? data->node("RecoverData") : nullptr;
        if (!state)
            return;
        applied.clear();
        for (int32_t i = 0; i < state->nodeCount(); ++i)
            applied.push_back(state->node(i)->toString());
        if (m_recoverID != data->attrInt("id"))
            ++loads;
    }
    bool onVerifyData(const Game::BVDataPtr& mine, const Game::BVDataPtr& stored) override
    {
        return mine->toString() == stored->toString();
    }
};

class RejoinAtTheRelay : public ::testing::TestWithParam<int> {
protected:
    BVSeatsHarness h{GetParam(), "durak2_podkidnoy", [] { return std::make_shared<ListGame>(); }};
    static std::shared_ptr<ListGame> game(const std::unique_ptr<BVSeat>& s) { return s->as<ListGame>(); }
    void send(size_t k, int n)
    {
        auto& s = h.seats[k];
        s->with([&] {
            auto packet = BVData::bvData("Add");
            packet->attrAdd("seat", s->pid);
            packet->attrAdd("n", n);
            game(s)->gameSendAll(packet);
        });
    }
    // Every seat but those in `skip` has applied `count` packets and the relay stored the state
    // after the last of them.
    bool applied(size_t count, const std::vector<size_t>& skip = {})
    {
        for (size_t k = 0; k < h.seats.size(); ++k)
            if (std::find(skip.begin(), skip.end(), k) == skip.end() && game(h.seats[k])->applied.size() < count)
                return false;
        return true;
    }
    std::string stored()
    {
        return h.relay([](BVGameRelay& r) { return r.snapshot(); });
    }
};

// The last seat drops while the first sends two packets, comes back with the stored state
// in the table's context (not yet in step: it stores nothing), and after the next packet it
// loads the newer stored state, finds it equal to its own and is in step: every seat holds
// the same packets, and its own next packet is stored like anybody's.
TEST_P(RejoinAtTheRelay, ASeatThatDroppedComesBackWithTheStoredStateAndIsInStepAfterTheNextPacket)
{
    ASSERT_TRUE(h.allSeatedAndRunning());
    const size_t back = h.seats.size() - 1;
    auto& late = h.seats[back];
    for (size_t k = 0; k < h.seats.size(); ++k)
        send(k, 0);
    const size_t first = h.seats.size();
    ASSERT_TRUE(h.pumpAll([&] { return applied(first); }));
    ASSERT_TRUE(h.rejoin(back, [&] {
        send(0, 1);
        send(0, 2);
        for (int i = 0; i < 1500 && !applied(first + 2, {back}); ++i)
            h.stepExcept({back});
        ASSERT_TRUE(applied(first + 2, {back}));
        h.shared->drain();
    }));
    const auto missed = game(h.seats.front())->applied;
    // Not before the context's stored state: everything the others applied.
    ASSERT_TRUE(h.pumpAll([&] { return game(late)->applied.size() == missed.size(); }));
    EXPECT_EQ(game(late)->applied, missed);
    EXPECT_FALSE(game(late)->m_recovered);
    EXPECT_GT(game(late)->m_recoverID, 0);
    EXPECT_EQ(stored(), ListGame::stateOf(missed)->toString());

    send(0, 3);
    ASSERT_TRUE(h.pumpAll([&] { return applied(missed.size() + 1) && game(late)->m_recovered; }));
    h.shared->drain();
    ASSERT_TRUE(h.pumpAll([&] { return game(late)->loads >= 1; }));
    for (auto& s : h.seats)
        EXPECT_EQ(game(s)->applied, game(h.seats.front())->applied) << "seat " << s->pid;
    EXPECT_EQ(stored(), ListGame::stateOf(game(h.seats.front())->applied)->toString());

    // In step again: what it stores now reaches the relay.
    late->with([&] { game(late)->gameSaveRecoverData(BVData::bvDataFromString("<RecoverData mine=\"1\"/>")); });
    EXPECT_TRUE(h.pumpAll([&] { return stored() == "<RecoverData mine=\"1\"/>"; }));
}

INSTANTIATE_TEST_SUITE_P(Seats, RejoinAtTheRelay, ::testing::Values(2, 3, 6),
                         [](const auto& info) { return std::to_string(info.param) + "Seats"; });

} // namespace
} // namespace BV::Test
