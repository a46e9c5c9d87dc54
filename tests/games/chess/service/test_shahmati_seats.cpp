// Two chess clients playing each other at the local service's table, and a third watching:
// the several-seats harness with the service's table script in place of the relay. Each player
// answers its own offers with a random offered move; after every report all three show the
// service's board, and the players read the result each from its own side.

#include "tests/support/BVGameCourse.h"
#include "tests/games/chess/service/BVChessServiceClient.h"
#include "tests/seats/BVSeatsHarness.h"
#include "tests/service/BVServiceShahmati.h"

#include <gtest/gtest.h>

#include <random>

namespace BV::Test {
namespace {

using namespace Chess;

struct SeatsCase {
    const char* name;
    uint32_t seed;
    const char* convention;
};

void PrintTo(const SeatsCase& c, std::ostream* os) { *os << c.name; }

class ShahmatiSeats : public ::testing::TestWithParam<SeatsCase> {};

TEST_P(ShahmatiSeats, PlayersAndWatcherShowTheServiceBoard)
{
    const auto& c = GetParam();
    std::shared_ptr<BVServiceShahmati> script;
    std::vector<std::shared_ptr<ChessServiceWindow>> windows;
    BVSeatsHarness h(
        3, "shahmati", [] { return std::make_shared<ChessServiceClient>(); },
        [&](const std::string& path, const std::vector<int32_t>& users) {
            script = std::make_shared<BVServiceShahmati>(path, users);
            script->configure(c.seed, c.convention);
            return script;
        },
        c.convention, 1);
    ASSERT_TRUE(script);
    ASSERT_TRUE(h.allSeated());
    auto client = [&](size_t k) { return h.seats[k]->as<ChessServiceClient>(); };
    auto ended = [&] { return !client(0)->result.empty() && !client(1)->result.empty(); };
    auto offered = [&](size_t k) { return h.seats[k]->with([&] { return client(k)->offered(); }); };
    std::mt19937 random(c.seed);
    int32_t moves = 0;
    BVGameCourse course("both seats' results", 1000);
    while (!ended()) {
        ASSERT_TRUE(course.next());
        ASSERT_TRUE(h.pumpAll("an offer to a seat or both results",
                              [&] { return !offered(0).empty() || !offered(1).empty() || ended(); })) << moves;
        if (ended())
            break;
        ASSERT_TRUE(h.quiet());
        const auto s = script->state();
        if (s.gameEnded)
            continue;
        const size_t mover = offered(0).empty() ? 1 : 0;
        EXPECT_TRUE(offered(1 - mover).empty()) << "one seat is offered a move at a time";
        // The watcher's context can come after the players' offer: every seat is given until
        // the pump's guard to show the service's board before it is compared.
        h.pumpAll([&] {
            for (size_t k = 0; k < 3; ++k)
                if (h.seats[k]->with([&] {
                        return client(k)->reports != s.plies ||
                               positionText(client(k)->shown()) != positionText(s.position.board);
                    }))
                    return false;
            return true;
        });
        for (size_t k = 0; k < 3; ++k) {
            ASSERT_EQ(client(k)->reports, s.plies) << "seat " << k << ", move " << moves;
            ASSERT_EQ(positionText(client(k)->shown()), positionText(s.position.board)) << "seat " << k;
        }
        EXPECT_EQ(h.seats[mover]->with([&] { return client(mover)->myColor(); }), s.position.toMove);
        const auto list = offered(mover);
        ASSERT_FALSE(list.empty()) << moves;
        const auto [from, to] = list[std::uniform_int_distribution<size_t>(0, list.size() - 1)(random)];
        h.seats[mover]->with([&] {
            auto* board = client(mover)->board();
            board->stepNextShashka(from);
            board->stepNextCell(to);
        });
        ++moves;
    }
    ASSERT_TRUE(h.quiet());
    const auto s = script->state();
    EXPECT_TRUE(s.gameEnded);
    EXPECT_EQ(s.refused, 0);
    for (size_t k = 0; k < 3; ++k) {
        ASSERT_EQ(client(k)->boards.size(), s.boards.size()) << "seat " << k;
        for (size_t i = 0; i < s.boards.size(); ++i)
            ASSERT_EQ(positionText(client(k)->boards[i]), positionText(s.boards[i])) << "seat " << k << ", move " << i + 1;
    }
    // Seat 2 is the state's side; seat 1 reads the other result.
    EXPECT_EQ(client(1)->result, s.result);
    EXPECT_EQ(client(0)->result, s.result == "draw" ? "draw" : s.result == "win" ? "lose" : "win");
    EXPECT_EQ(h.seats[2]->with([&] { return client(2)->myColor(); }), 0) << "the watcher has no seat";
    EXPECT_TRUE(h.seats[2]->with([&] { return h.seats[2]->adapter->isWatcher(); }));
    EXPECT_EQ(moves, s.plies);
}

const SeatsCase kSeats[] = {
    {"CreatorBlack", 81, R"(<convention bet="100" places="2" turntime="5" roundtime="600" color="2" swapsides="0"/>)"},
    {"CreatorWhite", 82, R"(<convention bet="100" places="2" turntime="5" roundtime="600" color="1" swapsides="0"/>)"},
};
INSTANTIATE_TEST_SUITE_P(Service, ShahmatiSeats, ::testing::ValuesIn(kSeats),
                         [](const auto& info) { return std::string(info.param.name); });

// Between two client seats a draw offer is the other seat's question: taken, both read a draw
// (and the watcher hears it all); turned down, the offerer hears so and moves on. A give-up
// ends the game with the other seat the winner.
struct AnswerCase {
    const char* name;
    const char* answer; // "accept", "decline", or "" for a give-up of the mover
    const char* moverResult;
    const char* otherResult;
};

void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.name; }

class ShahmatiSeatsOffers : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(ShahmatiSeatsOffers, TheOtherSeatAnswers)
{
    const auto& c = GetParam();
    std::shared_ptr<BVServiceShahmati> script;
    const std::string convention = BVServiceShahmati::defaultConvention();
    BVSeatsHarness h(
        3, "shahmati", [] { return std::make_shared<ChessServiceClient>(); },
        [&](const std::string& path, const std::vector<int32_t>& users) {
            script = std::make_shared<BVServiceShahmati>(path, users);
            script->configure(81, convention);
            return script;
        },
        convention, 1);
    ASSERT_TRUE(script);
    ASSERT_TRUE(h.allSeated());
    auto client = [&](size_t k) { return h.seats[k]->as<ChessServiceClient>(); };
    auto offered = [&](size_t k) { return h.seats[k]->with([&] { return !client(k)->offered().empty(); }); };
    auto votes = [&](size_t k) { return h.seats[k]->with([&] { return client(k)->votes; }); };
    ASSERT_TRUE(h.pumpAll([&] { return offered(0) || offered(1); }));
    const size_t mover = offered(0) ? 0 : 1, other = 1 - mover;
    if (!*c.answer) {
        h.seats[mover]->with([&] { client(mover)->gameSurrender(); });
    } else {
        h.seats[mover]->with([&] { client(mover)->gameDraw(); });
        ASSERT_TRUE(h.pumpAll([&] { return !votes(other).empty(); })) << "the other seat is asked";
        EXPECT_EQ(votes(other), std::vector<std::string>{"offer"});
        h.seats[other]->with([&] {
            if (std::string(c.answer) == "accept")
                client(other)->gameVotingAccept();
            else
                client(other)->gameVotingDecline();
        });
        ASSERT_TRUE(h.pumpAll([&] { return votes(mover).size() >= 2; })) << "the offerer hears the answer";
        EXPECT_EQ(votes(mover)[0], "offer");
        EXPECT_EQ(votes(mover)[1].rfind(c.answer, 0), 0u) << votes(mover)[1];
    }
    if (!*c.moverResult) {
        // Turned down: the game runs on, my offer still open.
        ASSERT_TRUE(h.quiet());
        EXPECT_FALSE(script->state().gameEnded);
        EXPECT_TRUE(offered(mover));
        return;
    }
    auto ended = [&] { return !client(0)->result.empty() && !client(1)->result.empty(); };
    ASSERT_TRUE(h.pumpAll(ended));
    EXPECT_EQ(h.seats[mover]->with([&] { return client(mover)->result; }), c.moverResult);
    EXPECT_EQ(h.seats[other]->with([&] { return client(other)->result; }), c.otherResult);
    EXPECT_TRUE(script->state().gameEnded);
}

const AnswerCase kAnswers[] = {
    {"DrawTaken", "accept", "draw", "draw"},
    {"DrawTurnedDown", "decline", "", ""},
    {"GivenUp", "", "lose", "win"},
};
INSTANTIATE_TEST_SUITE_P(Service, ShahmatiSeatsOffers, ::testing::ValuesIn(kAnswers),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace BV::Test
