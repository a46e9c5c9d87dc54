// Two clients at one roulette table, the table's script in place of the server: each stakes on
// its own seat and sees the other's chips; the wheel spins once both ask for it, or when the
// countdown runs out; after every message both hold the script's stakes, history and seat
// amounts.
#include "tests/seats/BVSeatsHarness.h"
#include "tests/service/BVServiceRoulette.h"
#include "tests/service/BVServiceRouletteSeats.h"

#include "core/BVData.h"
#include "core/BVEvent.h"
#include "games/roulette/BVARoulette.h"
#include "games/roulette/BVMRoulette.h"
#include "games/roulette/BVMRoulettePlace.h"
#include "platform/files/BVResourceDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

namespace BV::Test {
namespace {

using namespace Game::Roulette;
using State = BVMRoulette::BVRouletteState;

struct RouletteSeats : ::testing::Test {
    std::shared_ptr<BVServiceRouletteSeats> table;
    BVSeatsHarness h{2, "roulette_europe", [] { return std::make_shared<BVARoulette>(); },
                     [this](const std::string& path, const std::vector<int32_t>& users) {
                         std::map<int32_t, int32_t> seats;
                         for (size_t i = 0; i < users.size(); ++i)
                             seats[users[i]] = static_cast<int32_t>(i) + 1;
                         table = std::make_shared<BVServiceRouletteSeats>(path, seats, 7);
                         return table;
                     },
                     BVServiceRouletteSeats::kConvention};

    RouletteSeats()
    {
        // The table's layout resource, for every client.
        for (auto& s : h.seats)
            s->client.m_rt.runtime().setResources(
                std::make_shared<Platform::BVResourceDir>(std::filesystem::path(BV_SOURCE_DIR) / "resources"));
    }
    // Mine and the others' stake on a position, as client k sees them (in its own runtime,
    // where it knows who it is).
    int64_t mine(size_t k, int32_t pos) { return h.seats[k]->with([&] { return int64_t{model(k)->stakesMy(pos)}; }); }
    int64_t others(size_t k, int32_t pos) { return h.seats[k]->with([&] { return model(k)->stakesOther(pos); }); }
    std::shared_ptr<BVMRoulette> model(size_t k) { return h.seats[k]->as<BVARoulette>()->model(); }
    void send(size_t k, const std::string& action, const std::string& stakes = {})
    {
        auto& s = *h.seats[k];
        s.with([&] {
            auto turn = Common::BVData::bvData("turn");
            turn->attrAddInt("place", s.pid);
            turn->attrAddStr("action", action);
            if (!stakes.empty())
                turn->attrAddStr("stakes", stakes);
            s.game->eventSend(BVER::eTurnSend, turn);
            return true;
        });
    }
    // The script's clock moves on by `seconds` from its start; both clients hear what it says.
    void later(int seconds)
    {
        h.hear(table->tick(start + std::chrono::seconds(seconds)).heard);
        ASSERT_TRUE(h.quiet());
    }
    // The wheel's win display ends on every client, as its view says (no views here): the
    // stakes go.
    void winShown()
    {
        for (auto& s : h.seats)
            s->with([&] {
                s->game->eventSend(BVER::eShowWinEnd);
                return true;
            });
        ASSERT_TRUE(h.quiet());
    }
    bool betting()
    {
        return h.pumpAll([&] {
            for (size_t k = 0; k < h.seats.size(); ++k)
                if (!model(k) || model(k)->m_state != State::BVRouletteStateBetStart || !model(k)->isActionAdd(true))
                    return false;
            return true;
        });
    }
    // Every client holds the script's table: each seat's stake on every position, the seats'
    // amounts and the history.
    void agree(const std::string& when)
    {
        const auto stakes = table->stakes();
        const auto wins = table->wins();
        const auto drawn = table->drawn();
        for (size_t k = 0; k < h.seats.size(); ++k) {
            auto m = model(k);
            ASSERT_TRUE(m) << when;
            for (const auto& [pos, cells] : BVServiceRoulette::positions()) {
                auto* list = m->stakes(pos);
                ASSERT_TRUE(list) << when << " position " << pos;
                for (int32_t pid = 1; pid <= 2; ++pid) {
                    const auto seat = stakes.find(pid);
                    const auto on = seat == stakes.end() ? seat->second.end() : seat->second.find(pos);
                    const int32_t want = seat == stakes.end() || on == seat->second.end() ? 0 : on->second;
                    EXPECT_EQ((*list)[static_cast<size_t>(pid - 1)], want)
                        << when << " client " << k << " seat " << pid << " position " << pos;
                }
            }
            for (int32_t pid = 1; pid <= 2; ++pid) {
                int32_t bet = 0;
                if (auto it = stakes.find(pid); it != stakes.end())
                    for (const auto& [pos, amount] : it->second)
                        bet += amount;
                ASSERT_TRUE(m->seatAt(pid)) << when;
                EXPECT_EQ(m->seatAt(pid)->m_bet, bet) << when << " client " << k << " seat " << pid;
                EXPECT_EQ(m->seatAt(pid)->m_win, wins.count(pid) ? wins.at(pid) : 0)
                    << when << " client " << k << " seat " << pid;
            }
            std::vector<int32_t> history;
            for (auto it = drawn.rbegin(); it != drawn.rend(); ++it)
                history.push_back(*it == 0 ? 37 : *it);
            EXPECT_EQ(m->m_history, history) << when << " client " << k;
        }
    }
    BVServiceRouletteSeats::Clock::time_point start;
};

TEST_F(RouletteSeats, TwoClientsSeeEachOthersChipsAndOneWheel)
{
    ASSERT_TRUE(h.allSeated());
    ASSERT_TRUE(betting());
    ASSERT_TRUE(h.quiet());
    start = table->now();
    agree("open");

    send(0, "add", "18:2");
    ASSERT_TRUE(h.quiet());
    agree("first client's stake");
    EXPECT_EQ(mine(0, 18), 2);
    EXPECT_EQ(mine(1, 18), 0);
    EXPECT_EQ(others(1, 18), 2);

    send(1, "add", "18:1,46:3");
    ASSERT_TRUE(h.quiet());
    agree("second client's stakes");
    EXPECT_EQ(others(0, 18), 1);
    EXPECT_EQ(others(0, 46), 3);

    // Deleting takes the whole own stake off a position; the other's stays.
    send(1, "del", "18:1");
    ASSERT_TRUE(h.quiet());
    agree("second client's deletion");
    EXPECT_EQ(mine(0, 18), 2);
    EXPECT_EQ(others(0, 18), 0);

    // One asking does not spin the wheel; both do.
    send(0, "spin");
    ASSERT_TRUE(h.quiet());
    EXPECT_EQ(table->phase(), "betting");
    EXPECT_TRUE(table->drawn().empty());
    send(1, "spin");
    ASSERT_TRUE(h.quiet());
    ASSERT_EQ(table->phase(), "spinning");
    ASSERT_EQ(table->drawn().size(), 1u);
    const int32_t n = table->drawn().back();
    for (size_t k = 0; k < 2; ++k) {
        EXPECT_EQ(model(k)->m_state, State::BVRouletteStateBetStop) << k;
        EXPECT_EQ(model(k)->m_numberLastOnRoulette, n) << k;
    }
    agree("spun");

    // The wheel's pause ends: the round is paid, alike on both, and the next one opens.
    later(BVServiceRouletteSeats::kPauseSeconds);
    winShown();
    ASSERT_EQ(table->phase(), "betting");
    const auto wins = table->wins();
    for (size_t k = 0; k < 2; ++k) {
        EXPECT_EQ(model(k)->m_state, State::BVRouletteStateBetStart) << k;
        for (int32_t pid = 1; pid <= 2; ++pid) {
            EXPECT_EQ(model(k)->seatAt(pid)->m_lastWin, wins.count(pid) ? wins.at(pid) : 0) << k << " seat " << pid;
            EXPECT_EQ(model(k)->seatAt(pid)->m_lastBet, pid == 1 ? 2 : 3) << k << " seat " << pid;
        }
    }
    agree("next round");

    // Nobody asks this time: the countdown spins the wheel for both.
    send(1, "add", "1:1");
    ASSERT_TRUE(h.quiet());
    agree("a stake of the second round");
    later(BVServiceRouletteSeats::kPauseSeconds + BVServiceRouletteSeats::kTimeBet - 1);
    EXPECT_EQ(table->phase(), "betting");
    later(BVServiceRouletteSeats::kPauseSeconds + BVServiceRouletteSeats::kTimeBet);
    ASSERT_EQ(table->drawn().size(), 2u);
    for (size_t k = 0; k < 2; ++k)
        EXPECT_EQ(model(k)->m_numberLastOnRoulette, table->drawn().back()) << k;
    agree("spun by the countdown");
}

TEST_F(RouletteSeats, AMoveOutsideBettingIsRefusedAndChangesNothing)
{
    ASSERT_TRUE(h.allSeated());
    ASSERT_TRUE(betting());
    ASSERT_TRUE(h.quiet());
    send(0, "add", "5:1");
    send(0, "spin");
    send(1, "spin");
    ASSERT_TRUE(h.quiet());
    ASSERT_EQ(table->phase(), "spinning");
    agree("spinning");
    // The client holds its moves while nothing is offered; one sent past it over the socket is
    // refused, for a stake and for a deletion alike.
    for (const char* turn : {"<turn place=\"1\" action=\"add\" stakes=\"7:1\"/>", "<turn place=\"1\" action=\"del_all\"/>"}) {
        auto& seat = *h.seats[0];
        auto answer = std::make_shared<BVAnswerCounter>();
        ASSERT_TRUE(seat.with([&] {
            auto data = Common::BVData::bvDataFromString(std::string("<data>") + turn + "</data>");
            return seat.client.m_session->sendServer(seat.table->path() + "/turn_make", data, answer,
                                                     Common::BVAction::of(&BVAnswerCounter::onAnswer));
        })) << turn;
        ASSERT_TRUE(seat.client.pump([&] { return answer->m_calls > 0; })) << turn;
        EXPECT_EQ(answer->m_error, BVServiceRoulette::kErrorClosed) << turn;
    }
    ASSERT_TRUE(h.quiet());
    agree("after the refusals");
    EXPECT_EQ(table->stakes().at(1).at(5), 1);
}

} // namespace
} // namespace BV::Test
