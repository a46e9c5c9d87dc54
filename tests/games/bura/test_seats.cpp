// Bura between real seats: two to four complete clients, each with its own BVABura, joined by
// the relay. Seeded bots play their own entries of the available list; after every record all
// seats hold the same snapshot, the deck keeps its 36 cards, and the end votes pass everywhere.
#include "games/bura/BVABura.h"
#include "tests/seats/BVSeatsHarness.h"

#include "tests/games/bura/BVBuraFixture.h"
#include "tests/seats/BVSeatCardViews.h"

#include <climits>
#include <cstdint>
#include <functional>
#include <random>
#include <regex>

namespace BV::Test::Bura {
namespace {

// The controller of a seat, keeping what the test compares: every snapshot it stored and the
// outcome of every vote.
class SeatBura : public BVABura {
public:
    std::vector<std::string> snapshots;
    std::vector<std::string> passed, failed;
    // Every record this seat applied and its stored state before it.
    std::vector<std::string> records, before;
    // The first record after a load that found this seat in step (the test clears it when the
    // seat comes back).
    size_t inStepFrom = SIZE_MAX;
    bool inStep() const { return records.size() >= inStepFrom; }
    void saveRecoverData(const BV::Common::BVDataPtr& snapshot) override
    {
        snapshots.push_back(snapshot->toString());
        BVABura::saveRecoverData(snapshot);
    }

protected:
    BV::Game::BVMGameContextPtr onReceive(const BV::Game::BVErrorPtr& error, const BV::Common::BVDataPtr& data) override
    {
        if (data && bura()) {
            records.push_back(data->toString());
            before.push_back(bura()->buildRecoverData()->toString());
        }
        return BVABura::onReceive(error, data);
    }
    void onLoadRecoverData(const BV::Game::BVErrorPtr& error, const BV::Common::BVDataPtr& data) override
    {
        BVABura::onLoadRecoverData(error, data);
        if (m_recovered && inStepFrom == SIZE_MAX)
            inStepFrom = records.size();
    }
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

// The table as far as a stored state carries it: the trick piles, the cards shown in the
// round and the counters that are only written are not in it (the round's points are).
BVBuraTable asStored(BVBuraTable t)
{
    for (auto& seat : t.m_seats) {
        seat.trick.clear();
        seat.used.clear();
    }
    t.m_turn = 0;
    t.m_deckcount = 0;
    return t;
}

std::string withoutLength(const std::string& snapshot)
{
    return std::regex_replace(snapshot, std::regex(" length=\"[0-9]+\""), "");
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

    // The game is played to its end: every round dealt, played out and closed by a vote that
    // passes everywhere; `inFirstRound` runs once the first round is dealt.
    void playOut(const std::function<void()>& inFirstRound = {})
    {
        int rounds = 0;
        for (;;) {
            ASSERT_LT(++rounds, 12) << "a game ends";
            // The deal: one shuffle reaches every seat.
            ASSERT_TRUE(playUntil([](SeatBura& g) { return g.m_state != 0; })) << "round " << rounds << seatLogs();
            if (rounds == 1 && inFirstRound) {
                inFirstRound();
                if (::testing::Test::HasFatalFailure())
                    return;
            }
            // The round is played out and its end vote (or the game's) passes at every seat.
            const size_t votesBefore = game(0)->passed.size();
            ASSERT_TRUE(playUntil([&](SeatBura& g) { return g.passed.size() > votesBefore; }))
                << "round " << rounds << seatLogs();
            for (size_t i = 0; i < h.seats.size(); ++i) {
                EXPECT_TRUE(game(i)->failed.empty()) << "seat " << i + 1;
                EXPECT_EQ(game(i)->passed, game(0)->passed) << "seat " << i + 1;
            }
            if (game(0)->passed.back() == "game_end")
                break;
            ASSERT_EQ(game(0)->passed.back(), "round_end");
            ASSERT_TRUE(playUntil([](SeatBura& g) { return g.m_state == 0; })) << seatLogs();
            beginRound();
        }
        const auto& t = game(0)->bura()->table();
        EXPECT_TRUE(t.isGameEnd());
        int32_t pot = 0;
        for (size_t i = 0; i < h.seats.size(); ++i) {
            EXPECT_EQ(game(i)->m_state, 5) << "seat " << i + 1;
            if (i == rejoined)
                EXPECT_EQ(asStored(game(i)->bura()->table()), asStored(t)) << "seat " << i + 1;
            else
                EXPECT_EQ(game(i)->bura()->table(), t) << "seat " << i + 1;
            pot += t.winForSeat(static_cast<int32_t>(i), game(i)->bura()->m_bet);
        }
        EXPECT_GT(pot, 0) << "the winners share the pot";
    }

    void SetUp() override
    {
        for (size_t i = 0; i < static_cast<size_t>(GetParam().seats); ++i)
            bots.push_back(Bot{std::mt19937(GetParam().seed * 31 + static_cast<uint32_t>(i)), {}, false});
    }

    std::vector<size_t> from;
    size_t rejoined = SIZE_MAX;

    // Every seat's stored snapshots agree as far as each has come; every dealt table holds
    // the whole deck once. Once a seat has come back (`from` set), the seats are compared
    // record by record instead: `from[i]` is where seat i's records meet seat 1's from
    // `from[0]` on, and before every record each seat holds the same state.
    void checkSeats()
    {
        const auto& first = game(0)->snapshots;
        for (size_t i = 1; i < h.seats.size() && from.empty(); ++i) {
            const auto& mine = game(i)->snapshots;
            for (size_t k = 0; k < std::min(first.size(), mine.size()); ++k)
                ASSERT_EQ(mine[k], first[k]) << "seat " << i + 1 << ", snapshot " << k;
        }
        for (size_t i = 1; i < h.seats.size() && !from.empty(); ++i) {
            const auto &mine = *game(i), &theirs = *game(0);
            for (size_t k = from[i], j = from[0]; k < mine.records.size() && j < theirs.records.size(); ++k, ++j) {
                ASSERT_EQ(mine.records[k], theirs.records[j]) << "seat " << i + 1 << ", record " << k;
                // A seat that came back and is not yet in step may hold an older stored state
                // for a while: it loads again on every newer one until its own agrees.
                if (i == rejoined && k < mine.inStepFrom)
                    continue;
                ASSERT_EQ(withoutLength(mine.before[k]), withoutLength(theirs.before[j]))
                    << "seat " << i + 1 << " before " << mine.records[k];
            }
        }
        for (size_t i = 0; i < h.seats.size(); ++i) {
            // A seat away has no table of its own.
            if (!game(i)->bura())
                continue;
            ASSERT_TRUE(cardsInOneCollection(*game(i)->bura())) << "seat " << i + 1;
            ASSERT_EQ(drawnOutOfStep(i), "") << "seat " << i + 1;
            const int32_t state = game(i)->m_state;
            if (state == 2 || state == 4 || state == 5) {
                if (i != rejoined) {
                    ASSERT_EQ(everyCard(game(i)->bura()->table()), sortedDeck()) << "seat " << i + 1;
                } else {
                    // Without its trick piles, a seat that came back holds the cards in play once each.
                    const auto cards = everyCard(asStored(game(i)->bura()->table()));
                    const auto deck = sortedDeck();
                    ASSERT_TRUE(std::adjacent_find(cards.begin(), cards.end()) == cards.end() &&
                                std::includes(deck.begin(), deck.end(), cards.begin(), cards.end()))
                        << "seat " << i + 1 << ": " << list(cards);
                }
            }
            // Only the clock of the seat to move runs.
            if (state == 2 && (i != rejoined || game(i)->inStep()))
                h.seats[i]->with([&] {
                    auto g = game(i);
                    for (const auto& seat : g->m_model->m_places)
                        ASSERT_EQ(g->gameIsTimerRunningForPlace(seat->m_place), seat->id() == g->bura()->next())
                            << "seat " << i + 1 << ", clock of place " << seat->id();
                });
        }
    }

    // The seat's card views, attached as the collections appear: every card the model holds
    // is drawn once, in the view of its collection.
    std::string drawnOutOfStep(size_t i)
    {
        return h.seats[i]->with([&] {
            auto m = game(i)->bura();
            if (views.size() <= i)
                views.resize(h.seats.size());
            if (!views[i])
                views[i] = std::make_unique<BVSeatCardViews>();
            std::vector<std::shared_ptr<BV::Game::Cards::Card::BVMCardCollection>> lines{m->m_field, m->m_turner};
            std::vector<std::shared_ptr<BV::Game::Cards::Card::BVMCardTrash>> piles{m->m_trash};
            for (int32_t p = 0; p < m->placeCount(); ++p)
                if (auto* seat = m->seatAt(p)) {
                    lines.push_back(seat->m_hand);
                    piles.push_back(seat->m_trick);
                }
            views[i]->attach(m->m_deck, piles, m->m_trump, lines);
            views[i]->frame();
            return views[i]->check(m->m_deck, piles, lines);
        });
    }
    std::vector<std::unique_ptr<BVSeatCardViews>> views;
    void TearDown() override
    {
        for (size_t i = 0; i < views.size() && i < h.seats.size(); ++i)
            h.seats[i]->with([&] { views[i].reset(); });
    }

    // Steps all clients (but `absent`), the bots playing, until the condition holds on every
    // seat (but `absent`).
    bool playUntil(const std::function<bool(SeatBura&)>& pred, int maxRounds = 4000, size_t absent = SIZE_MAX)
    {
        auto all = [&] {
            for (size_t i = 0; i < h.seats.size(); ++i)
                if (i != absent && !pred(*game(i)))
                    return false;
            return true;
        };
        for (int r = 0; r < maxRounds; ++r) {
            if (all())
                return true;
            for (size_t i = 0; i < h.seats.size(); ++i)
                if (i != absent)
                    h.seats[i]->with([&] { bots[i].act(*game(i)); });
            if (absent == SIZE_MAX)
                h.stepExcept({});
            else
                h.stepExcept({absent});
            checkSeats();
            if (::testing::Test::HasFatalFailure())
                return false;
        }
        return all();
    }

    // The end of every seat's log, for the message of a failed step.
    std::string seatLogs()
    {
        std::string out;
        for (size_t i = 0; i < h.seats.size(); ++i)
            h.seats[i]->with([&] {
                const auto log = BV::Common::BVCommon::logHistory();
                out += "\n---- seat " + std::to_string(i + 1) + "\n" + log.substr(log.size() > 6000 ? log.size() - 6000 : 0);
            });
        return out;
    }
};

TEST_P(BuraSeats, BotsPlayAWholeGameAndEverySeatAgrees)
{
    ASSERT_TRUE(h.allSeatedAndRunning());
    playOut();
}

// The last seat drops in the first round while the others play on as far as they can without
// it, and comes back: it takes the stored state from the table's context, asks the others for
// the clocks, and once a load finds it in step it stores what every other seat stores, to the
// same end of the game.
TEST_P(BuraSeats, ASeatThatDropsMidRoundComesBackInStepAndTheGamePlaysOut)
{
    ASSERT_TRUE(h.allSeatedAndRunning());
    const size_t back = h.seats.size() - 1;
    playOut([&] {
        ASSERT_TRUE(playUntil([](SeatBura& g) { return g.snapshots.size() >= 3; })) << seatLogs();
        const size_t heard = game(back)->records.size();
        size_t stayed = 0;
        ASSERT_TRUE(h.rejoin(back, [&] {
            const size_t before = game(0)->snapshots.size();
            // Not into a vote: the seat away could not answer it.
            playUntil([&](SeatBura& g) {
                return g.snapshots.size() >= before + 2 || h.relay([](BVGameRelay& r) { return r.voteOpen(); });
            }, 200, back);
            ASSERT_TRUE(h.quiet({back}));
            stayed = game(0)->records.size();
        }));
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        // Back with the stored state of the context, but not in step until a load proves it.
        EXPECT_FALSE(game(back)->m_recovered);
        game(back)->inStepFrom = SIZE_MAX;
        from.assign(h.seats.size(), stayed);
        from[back] = heard;
        rejoined = back;
        // It asked for the clocks: every other seat answered, and it holds what they hold.
        ASSERT_TRUE(h.quiet());
        EXPECT_EQ(game(back)->m_state, 2);
        EXPECT_EQ(asStored(game(back)->bura()->table()), asStored(game(0)->bura()->table()));
        EXPECT_EQ(everyCard(game(0)->bura()->table()), sortedDeck());
        EXPECT_FALSE(game(back)->m_recovered);
        // The next move: the others store the state after it, and the seat that came back loads
        // it (it is behind a later "/save") and is in step.
        const size_t moved = game(0)->records.size();
        for (int r = 0; r < 200 && game(0)->records.size() == moved; ++r) {
            const int32_t next = game(0)->bura()->table().m_next;
            h.seats[static_cast<size_t>(next)]->with([&] { bots[static_cast<size_t>(next)].act(*game(static_cast<size_t>(next))); });
            h.stepExcept({});
        }
        ASSERT_TRUE(h.quiet());
        EXPECT_TRUE(game(back)->m_recovered);
        EXPECT_EQ(asStored(game(back)->bura()->table()), asStored(game(0)->bura()->table()));
        for (const auto& seat : game(0)->m_model->m_places)
            EXPECT_EQ(h.seats[back]->with([&] {
                          return game(back)->gameIsTimerRunningForPlace(game(back)->m_model->placeById(seat->id())->m_place);
                      }),
                      h.seats[0]->with([&] { return game(0)->gameIsTimerRunningForPlace(seat->m_place); }))
                << "clock of place " << seat->id();
    });
    if (HasFatalFailure())
        return;
    EXPECT_TRUE(game(back)->m_recovered);
    EXPECT_NE(game(back)->inStepFrom, SIZE_MAX);
}

INSTANTIATE_TEST_SUITE_P(Bura, BuraSeats,
                         ::testing::Values(Params{2, "bura", 3}, Params{3, "bura", 5}, Params{4, "bkozel2", 7},
                                           Params{2, "bkozel2", 9}),
                         [](const auto& info) {
                             return std::string(info.param.handle) + "_" + std::to_string(info.param.seats) + "seats";
                         });

} // namespace
} // namespace BV::Test::Bura
