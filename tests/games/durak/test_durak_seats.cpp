// Complete Durak games between several full clients joined by the relay: every seat is a
// seeded bot that plays one of its own legal moves when it has one. After every record all
// seats hold the same state, no card is lost or doubled, and the game ends with the same
// ranks, winnings and an accepted finish vote everywhere.
#include "tests/seats/BVSeatsHarness.h"

#include "game/framework/BVMGamePlace.h"
#include "games/durak/BVADurak.h"
#include "games/durak/BVDurakRecords.h"
#include "games/durak/BVMDurak.h"
#include "BVDurakCards.h"
#include "tests/seats/BVSeatCardViews.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <functional>
#include <random>
#include <regex>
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
    // The first record after a load that found this seat in step (the test clears it when the
    // seat comes back).
    size_t inStepFrom = SIZE_MAX;
    // Runs before each record is applied (the test attaches its card views there).
    std::function<void()> beforeRecord;

protected:
    Game::BVMGameContextPtr onReceive(const Game::BVErrorPtr& error, const Game::BVDataPtr& data) override
    {
        if (beforeRecord && durak())
            beforeRecord();
        if (data && durak()) {
            records.push_back(data->toString());
            before.push_back(durak()->saveRecoverData()->toString());
        }
        return BVADurak::onReceive(error, data);
    }
    void onLoadRecoverData(const Game::BVErrorPtr& error, const Game::BVDataPtr& data) override
    {
        BVADurak::onLoadRecoverData(error, data);
        if (m_recovered && inStepFrom == SIZE_MAX)
            inStepFrom = records.size();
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

// Every card of the deck exactly once among hands, stock, field, discard pile and trump. The
// stored state does not carry the discard pile: a seat that took its state from it holds every
// card in play once, and the rest are out of the game.
std::string cardsKept(const BVDurakTable& t, bool withDiscards = true)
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
    if (!withDiscards && std::adjacent_find(all.begin(), all.end()) == all.end() &&
        std::includes(deck.begin(), deck.end(), all.begin(), all.end()))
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

// Shown in the test list by its values: the bytes of the struct hold the handle's address,
// which differs from one build to the next.
void PrintTo(const Game& g, std::ostream* os)
{
    *os << g.handle << ", " << g.seats << " seats, seed " << g.seed;
}

class DurakSeats : public ::testing::TestWithParam<Game> {
protected:
    BVSeatsHarness h{GetParam().seats, GetParam().handle, [] { return std::make_shared<SeatDurak>(); },
                     GetParam().seed, convention(GetParam().seats)};
    static std::shared_ptr<SeatDurak> game(const std::unique_ptr<BVSeat>& s) { return s->as<SeatDurak>(); }
    std::string describe();
    static std::shared_ptr<BVMDurak> model(const std::unique_ptr<BVSeat>& s) { return game(s)->durak(); }

    // Each bot moves once per change of its table: a move of its own comes back before the next.
    void botsMove(std::vector<std::mt19937>& rngs, std::vector<std::string>& seen, size_t absent = SIZE_MAX)
    {
        for (size_t k = 0; k < h.seats.size(); ++k) {
            if (k == absent)
                continue;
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
    // every card. `from[k]` is where seat k's records meet seat 1's from `from[0]` on (a seat
    // that came back has missed some); empty when every seat heard them all.
    void checkInStep(size_t& checked)
    {
        auto& first = *game(h.seats.front());
        auto start = [&](size_t k) { return from.empty() ? size_t(0) : from[k]; };
        size_t common = SIZE_MAX;
        for (size_t k = 0; k < h.seats.size(); ++k)
            common = std::min(common, game(h.seats[k])->records.size() - std::min(start(k), game(h.seats[k])->records.size()));
        for (; checked < common; ++checked)
            for (size_t k = 0; k < h.seats.size(); ++k) {
                auto& s = h.seats[k];
                const size_t mine = start(k) + checked, theirs = start(0) + checked;
                ASSERT_EQ(game(s)->records[mine], first.records[theirs]) << "seat " << s->pid;
                // A seat that came back and is not yet in step may hold an older stored state
                // for a while: it loads again on every newer one until its own agrees.
                if (k == rejoined && mine < game(s)->inStepFrom)
                    continue;

                ASSERT_EQ(comparable(game(s)->before[mine], k), comparable(first.before[theirs], k))
                    << "seat " << s->pid << " before " << first.records[theirs];
            }
        for (size_t k = 0; k < h.seats.size(); ++k) {
            auto& s = h.seats[k];
            // A seat away has no table of its own.
            if (game(s)->m_state != 2 || !model(s))
                continue;
            ASSERT_EQ(cardsKept(model(s)->table(), k != rejoined), "") << "seat " << s->pid;
            ASSERT_EQ(cardsOutOfStep(*model(s)), "") << "seat " << s->pid;
            ASSERT_EQ(drawnOutOfStep(k), "") << "seat " << s->pid;
        }
    }

    // The seat's card views, attached as the collections appear: every card the model holds
    // is drawn once, in the view of its collection, and the trump card shows while the stock lasts.
    std::string drawnOutOfStep(size_t k)
    {
        auto& s = h.seats[k];
        return s->with([&] {
            auto m = model(s);
            const int trumpShows = attachViews(k);
            // A seat that came back lays stored states out (without views) until it is in step;
            // its table view lays the fields and hands out again from the models then.
            if (k == rejoined)
                views[k]->restoreLines();
            views[k]->frame();
            return views[k]->check(m->deck(), {m->trash()}, lines(*m), trumpShows);
        });
    }
    static std::vector<std::shared_ptr<BV::Game::Cards::Card::BVMCardCollection>> lines(const BVMDurak& m)
    {
        std::vector<std::shared_ptr<BV::Game::Cards::Card::BVMCardCollection>> out{m.field()};
        for (int32_t p = 0; p < m.placeCount(); ++p)
            if (auto hand = durakHand(m, p))
                out.push_back(hand);
        return out;
    }
    // Inside seat k's scope: views for its collections that have none; answers whether the
    // trump card shows (-1 out of a game).
    int attachViews(size_t k)
    {
        auto m = model(h.seats[k]);
        if (views.size() <= k)
            views.resize(h.seats.size());
        if (!views[k])
            views[k] = std::make_unique<BVSeatCardViews>();
        const auto& t = m->table();
        const bool game = t.m_gameInfo && t.m_kozyrpiece != 0;
        const int trumpShows = game ? (t.m_empty ? 0 : 1) : -1;
        views[k]->attach(m->deck(), {m->trash()}, m->trump(), lines(*m), trumpShows);
        return trumpShows;
    }
    std::vector<std::unique_ptr<BVSeatCardViews>> views;

    // The stock's length is written to the stored state and never read: a seat that loaded one
    // counts the stock without the trump card under it until the bout ends, the others with it.
    std::string comparable(const std::string& state, size_t k) const
    {
        if (k != rejoined)
            return state;
        return std::regex_replace(state, std::regex(" length=\"[0-9]+\""), "");
    }

    bool finished()
    {
        for (auto& s : h.seats)
            if (std::find(game(s)->succeeded.begin(), game(s)->succeeded.end(), "game_end") == game(s)->succeeded.end())
                return false;
        return true;
    }

    // The bots play (all but `absent`), every record checked, until `done` or the rounds run out.
    void play(const std::function<bool()>& done, size_t& checked, int rounds = 6000, size_t absent = SIZE_MAX)
    {
        for (int round = 0; round < rounds && !done(); ++round) {
            botsMove(rngs, seen, absent);
            if (absent == SIZE_MAX)
                h.stepExcept({});
            else
                h.stepExcept({absent});
            checkInStep(checked);
            if (HasFatalFailure())
                return;
        }
    }

    // The game ended everywhere with the same ranks and winnings and no failed vote.
    void checkOutcome()
    {
        auto& seats = h.seats;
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

    void SetUp() override
    {
        for (auto& s : h.seats)
            rngs.emplace_back(GetParam().seed * 31 + s->pid);
        seen.resize(h.seats.size());
        // The views stand before the first record, so that they see the deal.
        for (size_t k = 0; k < h.seats.size(); ++k) {
            game(h.seats[k])->beforeRecord = [this, k] { attachViews(k); };
        }
    }
    void TearDown() override
    {
        for (size_t k = 0; k < views.size() && k < h.seats.size(); ++k)
            h.seats[k]->with([&] { views[k].reset(); });
    }

    std::vector<std::mt19937> rngs;
    std::vector<std::string> seen;
    std::vector<size_t> from;
    size_t rejoined = SIZE_MAX;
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
    size_t checked = 0;
    bool dealt = false;
    play([&] {
        dealt = dealt || game(h.seats.front())->m_state >= 2;
        return finished();
    }, checked);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(dealt);
    checkOutcome();
}

// The last seat drops in the middle of the game while the others play on as far as they can
// without it, and comes back: it takes the stored state from the table's context (the same
// state the others hold), asks the others for the clocks, is in step after a load that
// follows a move, and from then on holds before every record the state every other seat holds, to the
// same end.
TEST_P(DurakSeats, ASeatThatDropsMidGameComesBackInStepAndTheGamePlaysOut)
{
    ASSERT_TRUE(h.allSeatedAndRunning());
    auto& seats = h.seats;
    const size_t back = seats.size() - 1;
    size_t checked = 0;
    // Well into the first bouts.
    play([&] { return game(seats.front())->m_state == 2 && game(seats.front())->records.size() >= 12; }, checked);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(game(seats.front())->m_state, 2) << describe();
    const size_t heard = game(seats[back])->records.size();
    ASSERT_TRUE(h.rejoin(back, [&] {
        const size_t before = game(seats.front())->records.size();
        play([&] { return game(seats.front())->records.size() >= before + 6; }, checked, 400, back);
    }));
    ASSERT_FALSE(HasFatalFailure());
    // Back with the stored state of the context, but not in step until a load proves it.
    EXPECT_FALSE(game(seats[back])->m_recovered);
    game(seats[back])->inStepFrom = SIZE_MAX;
    // The seats that stayed heard every packet; the one that came back, those after its context.
    from.assign(seats.size(), h.relay([&](BVGameRelay&) { return h.shared->packetsBeforeRejoin; }));
    from[back] = heard;
    rejoined = back;
    checked = 0;
    // It took the stored state and asked for the clocks: every other seat answered it, and it
    // holds what they hold.
    ASSERT_TRUE(h.quiet());
    // (Every stored state it applies asks again: the one of the context and any it loaded.)
    const auto& after = game(seats[back])->records;
    const auto since = after.begin() + static_cast<std::ptrdiff_t>(heard);
    const auto asks = std::count(since, after.end(), "<TimerAsk id=\"" + std::to_string(seats[back]->uid) + "\"/>");
    EXPECT_GE(asks, 1);
    EXPECT_EQ(std::count_if(since, after.end(), [](const std::string& r) { return r.rfind("<TimerSet", 0) == 0; }),
              asks * static_cast<std::ptrdiff_t>(seats.size() - 1));
    EXPECT_EQ(game(seats[back])->m_state, 2);
    EXPECT_EQ(comparable(model(seats[back])->saveRecoverData()->toString(), back),
              comparable(model(seats.front())->saveRecoverData()->toString(), back));
    // A move: the others store the state after it, and the seat that came back loads it (it is
    // behind a later "/save"), finds it equal to its own and is in step. A packet the seats send
    // by themselves (an automatic pass or take) can be relayed before that state is stored; the
    // seat then loads a state one packet behind (a stored state does not say which packets it
    // holds) and is in step at the load after the next move. At six seats such packets can
    // follow each other over several moves.
    for (int tries = 0; tries < 6 && !game(seats[back])->m_recovered; ++tries) {
        const size_t moved = game(seats.front())->records.size();
        for (size_t k = 0; k < seats.size() && game(seats.front())->records.size() == moved; ++k) {
            auto& s = seats[k];
            auto moves = s->with([&] { return model(s)->table().legalMoves(s->pid - 1); });
            if (moves.empty())
                continue;
            s->with([&] { game(s)->gameSendAll(Records::move(moves.front())); });
            ASSERT_TRUE(h.pumpAll([&] { return game(seats.front())->records.size() > moved; }));
        }
        ASSERT_TRUE(h.quiet());
    }
    EXPECT_TRUE(game(seats[back])->m_recovered);
    EXPECT_EQ(comparable(model(seats[back])->saveRecoverData()->toString(), back),
              comparable(model(seats.front())->saveRecoverData()->toString(), back));
    for (auto& s : seats)
        for (auto& other : seats)
            EXPECT_EQ(s->with([&] { return game(s)->gameIsTimerRunningForPlace(model(s)->placeById(other->pid)->m_place); }),
                      seats.front()->with([&] {
                          return game(seats.front())->gameIsTimerRunningForPlace(
                              model(seats.front())->placeById(other->pid)->m_place);
                      }))
                << "seat " << s->pid << ", clock of place " << other->pid;
    checkInStep(checked);
    ASSERT_FALSE(HasFatalFailure());
    play([&] { return finished(); }, checked);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(game(seats[back])->m_recovered);
    EXPECT_NE(game(seats[back])->inStepFrom, SIZE_MAX);
    checkOutcome();
}

INSTANTIATE_TEST_SUITE_P(Tables, DurakSeats,
                         ::testing::Values(Game{"durak2_perevodnoy", 2, 5}, Game{"durak2_teams_p", 4, 17},
                                           Game{"durak2_dozavala", 6, 19}),
                         [](const auto& info) {
                             return info.param.handle.substr(7) + "_" + std::to_string(info.param.seats);
                         });

} // namespace
} // namespace BV::Test
