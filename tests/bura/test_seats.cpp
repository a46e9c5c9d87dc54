// Bura between real seats: two to four complete clients, each with its own BVABura, joined by
// the relay. Seeded bots play their own entries of the available list; after every record all
// seats hold the same snapshot, the deck keeps its 36 cards, and the end votes pass everywhere.
// The framework and the harness first: the card toolkit opens BV::Game::Common, which would
// shadow BV::Common in their headers.
#include "games/bura/BVABura.h"
#include "tests/seats/BVSeatsHarness.h"

#include "tests/bura/BVBuraFixture.h"

#include <iostream>
#include <random>

namespace BV::Test::Bura {
namespace {

// The controller of a seat, keeping what the test compares: every snapshot it stored and the
// outcome of every vote.
class SeatBura : public BVABura {
public:
    std::vector<std::string> snapshots;
    std::vector<std::string> passed, failed;
    void saveRecoverData(const BV::Common::BVDataPtr& snapshot) override
    {
        snapshots.push_back(snapshot->toString());
        BVABura::saveRecoverData(snapshot);
    }

protected:
    void onVotingSuccessful(const std::string& subject) override
    {
        passed.push_back(subject);
        BVABura::onVotingSuccessful(subject);
    }
    void onVotingFailed(const std::string& subject) override
    {
        failed.push_back(subject);
        BVABura::onVotingFailed(subject);
    }
};

// A seeded player of one seat: on its turn it picks one of its own entries (a play, its own
// combination, now and then a claim) and waits until the table has moved before it acts again.
struct Bot {
    std::mt19937 rng;
    BVBuraTable actedOn;
    bool acted = false;

    void act(SeatBura& game)
    {
        auto model = game.bura();
        if (!model || game.m_state != 2)
            return;
        const auto& t = model->table();
        const int32_t me = model->myIndex();
        if (t.m_next != me || (acted && t == actedOn))
            return;
        struct Option {
            int kind; // 0 play, 1 combination, 2 claim
            std::vector<int32_t> entry;
        };
        std::vector<Option> options;
        for (const auto& e : t.m_avail) {
            if (e.size() >= 5 && e[0] == me)
                options.push_back({1, e});
            else if (e.size() < 5)
                options.push_back({0, e});
        }
        if (t.m_winByBura == 2 && t.m_phase == 0 && rng() % 16 == 0)
            options.push_back({2, {}});
        if (options.empty())
            return;
        const auto& o = options[std::uniform_int_distribution<size_t>(0, options.size() - 1)(rng)];
        actedOn = t;
        acted = true;
        switch (o.kind) {
        case 0: model->turn(list(o.entry)); break;
        case 1: model->combo(list(o.entry)); break;
        default: model->bura(); break;
        }
    }
};

BVBuraCards sortedDeck()
{
    auto d = BVBuraTable::deckIds();
    std::sort(d.begin(), d.end());
    return d;
}

struct Params {
    int seats;
    const char* handle;
    uint32_t seed;
};

void PrintTo(const Params& p, std::ostream* os)
{
    *os << p.handle << ", " << p.seats << " seats, seed " << p.seed;
}

class BuraSeats : public ::testing::TestWithParam<Params> {
protected:
    BVSeatsHarness h{GetParam().seats, GetParam().handle, [] { return std::make_shared<SeatBura>(); }, GetParam().seed,
                     "<convention bet=\"100\" private=\"0\" maxscore=\"4\"/>"};
    std::vector<Bot> bots;

    // The server opens the next round as a vote of its own that it closes at once.
    void beginRound()
    {
        for (auto& s : h.seats) {
            s->table->push("/voting_request", "<server><data subject=\"round_begin\"/></server>");
            s->table->push("/voting_close", "<data result=\"1\"/>");
        }
    }

    std::shared_ptr<SeatBura> game(size_t i) { return h.seats[i]->as<SeatBura>(); }

    // Every seat's stored snapshots agree as far as each has come; every dealt table holds
    // the whole deck once.
    void checkSeats()
    {
        const auto& first = game(0)->snapshots;
        for (size_t i = 1; i < h.seats.size(); ++i) {
            const auto& mine = game(i)->snapshots;
            for (size_t k = 0; k < std::min(first.size(), mine.size()); ++k)
                ASSERT_EQ(mine[k], first[k]) << "seat " << i + 1 << ", snapshot " << k;
        }
        for (size_t i = 0; i < h.seats.size(); ++i) {
            const int32_t state = game(i)->m_state;
            if (state == 2 || state == 4 || state == 5)
                ASSERT_EQ(everyCard(game(i)->bura()->table()), sortedDeck()) << "seat " << i + 1;
            // Only the clock of the seat to move runs.
            if (state == 2)
                h.seats[i]->with([&] {
                    auto g = game(i);
                    for (const auto& seat : g->m_model->m_places)
                        ASSERT_EQ(g->gameIsTimerRunningForPlace(seat->m_place), seat->id() == g->bura()->next())
                            << "seat " << i + 1 << ", clock of place " << seat->id();
                });
        }
    }

    // Steps all clients, the bots playing, until the condition holds on every seat.
    bool playUntil(const std::function<bool(SeatBura&)>& pred, int maxRounds = 4000)
    {
        auto all = [&] {
            for (size_t i = 0; i < h.seats.size(); ++i)
                if (!pred(*game(i)))
                    return false;
            return true;
        };
        for (int r = 0; r < maxRounds; ++r) {
            if (all())
                return true;
            for (size_t i = 0; i < h.seats.size(); ++i)
                h.seats[i]->with([&] { bots[i].act(*game(i)); });
            h.stepExcept({});
            checkSeats();
            if (::testing::Test::HasFatalFailure())
                return false;
        }
        if (all())
            return true;
        for (size_t i = 0; i < h.seats.size(); ++i)
            h.seats[i]->with([&] {
                const auto log = BV::Common::BVCommon::logHistory();
                std::cerr << "---- seat " << i + 1 << "\n" << log.substr(log.size() > 6000 ? log.size() - 6000 : 0) << "\n";
            });
        return false;
    }
};

TEST_P(BuraSeats, BotsPlayAWholeGameAndEverySeatAgrees)
{
    for (size_t i = 0; i < static_cast<size_t>(GetParam().seats); ++i)
        bots.push_back(Bot{std::mt19937(GetParam().seed * 31 + static_cast<uint32_t>(i)), {}, false});
    ASSERT_TRUE(h.allSeatedAndRunning());
    int rounds = 0;
    for (;;) {
        ASSERT_LT(++rounds, 12) << "a game ends";
        // The deal: one shuffle reaches every seat.
        ASSERT_TRUE(playUntil([](SeatBura& g) { return g.m_state != 0; })) << "round " << rounds;
        // The round is played out and its end vote (or the game's) passes at every seat.
        const size_t votesBefore = game(0)->passed.size();
        ASSERT_TRUE(playUntil([&](SeatBura& g) { return g.passed.size() > votesBefore; })) << "round " << rounds;
        for (size_t i = 0; i < h.seats.size(); ++i) {
            EXPECT_TRUE(game(i)->failed.empty()) << "seat " << i + 1;
            EXPECT_EQ(game(i)->passed, game(0)->passed) << "seat " << i + 1;
        }
        if (game(0)->passed.back() == "game_end")
            break;
        ASSERT_EQ(game(0)->passed.back(), "round_end");
        ASSERT_TRUE(playUntil([](SeatBura& g) { return g.m_state == 0; }));
        beginRound();
    }
    const auto& t = game(0)->bura()->table();
    EXPECT_TRUE(t.isGameEnd());
    int32_t pot = 0;
    for (size_t i = 0; i < h.seats.size(); ++i) {
        EXPECT_EQ(game(i)->m_state, 5) << "seat " << i + 1;
        EXPECT_EQ(game(i)->bura()->table(), t) << "seat " << i + 1;
        pot += t.winForSeat(static_cast<int32_t>(i), game(i)->bura()->m_bet);
    }
    EXPECT_GT(pot, 0) << "the winners share the pot";
}

INSTANTIATE_TEST_SUITE_P(Bura, BuraSeats,
                         ::testing::Values(Params{2, "bura", 3}, Params{3, "bura", 5}, Params{4, "bkozel2", 7},
                                           Params{2, "bkozel2", 9}),
                         [](const auto& info) {
                             return std::string(info.param.handle) + "_" + std::to_string(info.param.seats) + "seats";
                         });

} // namespace
} // namespace BV::Test::Bura
