// Complete Durak games between several full clients joined by the relay: every seat is a
// seeded bot that plays one of its own legal moves when it has one. After every record all
// seats hold the same state, no card is lost or doubled, and the game ends with the same
// ranks, winnings and an accepted finish vote everywhere.
// The harness first: its types name BV::Common before the card toolkit opens BV::Game::Common.
#include "tests/seats/BVSeatsHarness.h"

#include "game/framework/BVMGamePlace.h"
#include "games/durak/BVADurak.h"
#include "games/durak/BVDurakRecords.h"
#include "games/durak/BVMDurak.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace BV::Test {
namespace {

using Game::Durak::BVADurak;
using Game::Durak::BVDurakMove;
using Game::Durak::BVDurakTable;
using Game::Durak::BVMDurak;
namespace Records = Game::Durak::BVDurakRecords;

// The controller as every client runs it, with a record of what each seat saw.
class SeatDurak : public BVADurak {
public:
    // The canonical state before each record this seat applied, and the records themselves.
    std::vector<std::string> before;
    std::vector<std::string> records;
    std::vector<std::string> started, succeeded, failed;

protected:
    Game::BVMGameContextPtr onReceive(const Game::BVErrorPtr& error, const Game::BVDataPtr& data) override
    {
        if (data && durak()) {
            records.push_back(data->toString());
            before.push_back(durak()->saveRecoverData()->toString());
        }
        return BVADurak::onReceive(error, data);
    }
    void onVotingSuccessful(const std::string& subject) override
    {
        succeeded.push_back(subject);
        BVADurak::onVotingSuccessful(subject);
    }
    void onVotingStarted(const std::string& subject) override
    {
        started.push_back(subject);
        BVADurak::onVotingStarted(subject);
    }
    void onVotingFailed(const std::string& subject) override
    {
        failed.push_back(subject);
        BVADurak::onVotingFailed(subject);
    }
};

std::string convention(int seats)
{
    // Clocks long enough that no seat runs out while the bots play.
    return "<convention bet=\"100\" private=\"0\" places=\"" + std::to_string(seats) +
           "\" turntime=\"3600\" roundtime=\"36000\" deck=\"1\" rules=\"1\"/>";
}

// Every card of the deck exactly once among hands, stock, field, discard pile and trump.
std::string cardsKept(const BVDurakTable& t)
{
    std::vector<int32_t> all;
    for (const auto& s : t.m_seats)
        all.insert(all.end(), s.hand.begin(), s.hand.end());
    all.insert(all.end(), t.m_deck.begin(), t.m_deck.end());
    all.insert(all.end(), t.m_trash.begin(), t.m_trash.end());
    for (int32_t c : t.m_field)
        if (c != 0)
            all.push_back(c);
    if (t.m_kozyrpiece && std::find(all.begin(), all.end(), t.m_kozyrpiece) == all.end())
        all.push_back(t.m_kozyrpiece);
    std::sort(all.begin(), all.end());
    auto deck = t.deckTemplate();
    std::sort(deck.begin(), deck.end());
    if (all == deck)
        return {};
    std::string text;
    for (int32_t c : all)
        text += std::to_string(c) + " ";
    return "cards: " + text;
}

struct Game {
    std::string handle;
    int seats;
    uint32_t seed;
};

class DurakSeats : public ::testing::TestWithParam<Game> {
protected:
    BVSeatsHarness h{GetParam().seats, GetParam().handle, [] { return std::make_shared<SeatDurak>(); },
                     GetParam().seed, convention(GetParam().seats)};
    static std::shared_ptr<SeatDurak> game(const std::unique_ptr<BVSeat>& s) { return s->as<SeatDurak>(); }
    std::string describe();
    static std::shared_ptr<BVMDurak> model(const std::unique_ptr<BVSeat>& s) { return game(s)->durak(); }

    // Each bot moves once per change of its table: a move of its own comes back before the next.
    void botsMove(std::vector<std::mt19937>& rngs, std::vector<std::string>& seen)
    {
        for (size_t k = 0; k < h.seats.size(); ++k) {
            auto& s = h.seats[k];
            s->with([&] {
                auto m = model(s);
                if (!m || game(s)->m_state != 2)
                    return;
                auto state = m->saveRecoverData()->toString() + std::to_string(game(s)->records.size());
                if (state == seen[k])
                    return;
                auto moves = m->table().legalMoves(s->pid - 1);
                if (moves.empty())
                    return;
                seen[k] = state;
                std::uniform_int_distribution<size_t> pick(0, moves.size() - 1);
                game(s)->gameSendAll(Records::move(moves[pick(rngs[k])]));
            });
        }
    }

    // Every seat that has applied the same records as seat 1 holds the same state, and keeps
    // every card.
    void checkInStep(size_t& checked)
    {
        auto& first = *game(h.seats.front());
        size_t common = first.records.size();
        for (auto& s : h.seats)
            common = std::min(common, game(s)->records.size());
        for (; checked < common; ++checked)
            for (auto& s : h.seats) {
                ASSERT_EQ(game(s)->records[checked], first.records[checked]) << "seat " << s->pid;
                ASSERT_EQ(game(s)->before[checked], first.before[checked])
                    << "seat " << s->pid << " before " << first.records[checked];
            }
        for (auto& s : h.seats) {
            if (game(s)->m_state != 2)
                continue;
            ASSERT_EQ(cardsKept(model(s)->table()), "") << "seat " << s->pid;
        }
    }
};

// What each seat holds, for a game that did not end.
std::string DurakSeats::describe()
{
    std::string out;
    for (auto& s : h.seats) {
        const auto& t = model(s)->table();
        out += "\nseat " + std::to_string(s->pid) + " state " + std::to_string(game(s)->m_state) + " misser " +
               std::to_string(game(s)->m_misser) + " records " + std::to_string(game(s)->records.size()) + " votes";
        for (auto& v : game(s)->succeeded)
            out += " +" + v;
        for (auto& v : game(s)->failed)
            out += " -" + v;
        out += " hands";
        for (int p = 0; p < t.placeCount(); ++p)
            out += " " + std::to_string(t.m_seats[p].hand.size()) + "/" + std::to_string(t.m_seats[p].scoreGame);
        out += " legal " + std::to_string(t.legalMoves(s->pid - 1).size()) + " queued " +
               std::to_string(game(s)->m_votingsQueued.size()) + " sent " + std::to_string(game(s)->m_votingsSent.size()) +
               " subject " + game(s)->m_subject + " current " + std::to_string(t.current());
    }
    out += h.relay([](BVGameRelay& r) { return "\nvote open " + std::to_string(r.voteOpen()) + " " + r.voteSubject().value_or(""); });
    out += "\nlast " + game(h.seats.front())->records.back() + "\n" + model(h.seats.front())->saveRecoverData()->toString();
    return out;
}

TEST_P(DurakSeats, PlaysACompleteGameInStepOnEverySeat)
{
    ASSERT_TRUE(h.allSeatedAndRunning());
    auto& seats = h.seats;
    std::vector<std::mt19937> rngs;
    for (auto& s : seats)
        rngs.emplace_back(GetParam().seed * 31 + s->pid);
    std::vector<std::string> seen(seats.size());
    size_t checked = 0;
    auto finished = [&] {
        for (auto& s : seats)
            if (std::find(game(s)->succeeded.begin(), game(s)->succeeded.end(), "game_end") == game(s)->succeeded.end())
                return false;
        return true;
    };
    bool dealt = false;
    for (int round = 0; round < 6000 && !finished(); ++round) {
        botsMove(rngs, seen);
        h.stepExcept({});
        checkInStep(checked);
        if (HasFatalFailure())
            return;
        dealt = dealt || game(seats.front())->m_state >= 2;
    }
    ASSERT_TRUE(dealt);
    ASSERT_TRUE(finished()) << describe();
    h.shared->drain();
    for (auto& s : seats) {
        EXPECT_TRUE(game(s)->failed.empty()) << "seat " << s->pid;
        // Ranks and winnings as seat 1 sees them.
        EXPECT_EQ(model(s)->table().m_winners, model(seats.front())->table().m_winners) << "seat " << s->pid;
        for (auto& other : seats)
            EXPECT_EQ(s->with([&] { return model(s)->getWinForPlace(model(s)->placeById(other->pid)); }),
                      seats.front()->with([&] {
                          return model(seats.front())->getWinForPlace(model(seats.front())->placeById(other->pid));
                      }))
                << "seat " << s->pid << " on " << other->pid;
    }
}

INSTANTIATE_TEST_SUITE_P(Tables, DurakSeats,
                         ::testing::Values(Game{"durak2_perevodnoy", 2, 5}, Game{"durak2_teams_p", 4, 17},
                                           Game{"durak2_dozavala", 6, 19}),
                         [](const auto& info) {
                             return info.param.handle.substr(7) + "_" + std::to_string(info.param.seats);
                         });

} // namespace
} // namespace BV::Test
