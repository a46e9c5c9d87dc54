// Two billiards clients at one table of the local service, in one process: the several-seats
// harness with the service's table script in place of the relay, each seat the real controller,
// model and seats, and its own replay of every timeline. The seat offered the shot answers as
// the views would; at every offer both seats' balls are where the service's are, and both seats
// agree with the service on the scores, the snooker breaks and the pool groups, to the result.

#include "tests/support/BVGameCourse.h"
#include "tests/games/billiards/service/BVBilliardsSeatReplay.h"
#include "tests/seats/BVSeatsHarness.h"
#include "tests/service/BVServiceBilliards.h"

#include "games/billiards/BVABilliards.h"
#include "games/billiards/BVMBilliards.h"
#include "games/billiards/BVMBilliardsPlace.h"

#include <gtest/gtest.h>

#include <random>

namespace BV::Test {
namespace {

using namespace Game::Billiards;

// Plays whole games between two seats, with the table script as the judge. Each round waits for an
// offer, compares both seats' replayed balls and model scores with a snapshot of the script's
// state, then answers for the offered seat with a cue ball placement or an aimed shot. The answer
// goes out through that seat's game object, and the results that come back feed both replays and
// bring the next offer, until the state says the game has ended.
struct PlayCase {
    const char* name;
    const char* handle;
    uint32_t seed;
};

class BilliardsPlay : public ::testing::TestWithParam<PlayCase> {};

TEST_P(BilliardsPlay, BothSeatsReplayTheSameTableToTheResult)
{
    const auto& c = GetParam();
    const bool snooker = std::string(c.handle) == "snooker";
    std::shared_ptr<BVServiceBilliards> script;
    BVSeatsHarness h(
        2, c.handle, [] { return std::make_shared<BVABilliards>(); },
        [&](const std::string& path, const std::vector<int32_t>& users) {
            // The factory keeps a second handle on the script in the outer variable, so the test
            // can read the service's own state while the harness plays against it.
            script = std::make_shared<BVServiceBilliards>(c.handle, path, users);
            script->configure(c.seed, BVServiceBilliards::defaultConvention(c.handle));
            return script;
        },
        BVServiceBilliards::defaultConvention(c.handle));
    ASSERT_TRUE(script);
    std::vector<std::shared_ptr<BVBilliardsSeatReplay>> replays;
    // Each replay is created and signed to its events inside its seat's own context, so it hears
    // that seat's bus and not the other's.
    for (auto& seat : h.seats)
        replays.push_back(seat->with([&] {
            auto r = std::make_shared<BVBilliardsSeatReplay>(c.handle);
            r->create();
            r->listen();
            return r;
        }));
    ASSERT_TRUE(h.allSeated());
    auto placeOf = [&](size_t k, int32_t uid) -> BVMBilliardsPlace* {
        auto m = h.seats[k]->as<BVABilliards>()->billiards();
        return m ? dynamic_cast<BVMBilliardsPlace*>(m->placeByUserId(uid).get()) : nullptr;
    };
    auto offered = [&](size_t k) { return replays[k]->offer != nullptr; };
    std::mt19937 random(c.seed);
    int32_t answers = 0;
    int32_t breaksSeen = 0;
    BVGameCourse course("the game's end", 2000);
    while (!script->state().gameEnded && answers < 2000) {
        ASSERT_TRUE(course.next());
        ASSERT_TRUE(h.pumpAll("an offer to a seat or the game's end",
                              [&] { return offered(0) || offered(1) || script->state().gameEnded; })) << answers;
        // The wait above ends as soon as one seat has its offer, when the other may still have
        // events to handle; both must settle before they are compared.
        ASSERT_TRUE(h.quiet());
        const auto s = script->state();
        for (size_t k = 0; k < 2; ++k) {
            ASSERT_EQ(replays[k]->differences(s.balls), "") << "seat " << k << " answer " << answers;
            for (const auto& [uid, score] : s.score) {
                auto* place = placeOf(k, uid);
                ASSERT_TRUE(place) << uid;
                EXPECT_EQ(place->m_scoreGame, score) << "seat " << k << " user " << uid;
                if (snooker && !s.gameEnded) {
                    // The break of the visit: the player at the table has the service's, the other none.
                    EXPECT_EQ(place->m_break, uid == s.toMoveUid ? s.visit : 0) << "seat " << k << " user " << uid;
                    // Counts sightings, not breaks: one break seen by both seats adds two at each
                    // offer. It proves at the end that the check above compared more than zeros.
                    breaksSeen += place->m_break > 0 ? 1 : 0;
                }
                // Groups are compared only once a side has a ball down. With group 2 and ball 12
                // pocketed, m_stripes must be exactly {12} and isStripes() true.
                if (!snooker && !s.pocketed.at(uid).empty()) {
                    EXPECT_EQ(s.group.at(uid) == 1 ? place->m_solids : place->m_stripes, s.pocketed.at(uid));
                    EXPECT_EQ(place->isSolids(), s.group.at(uid) == 1) << "seat " << k << " user " << uid;
                    EXPECT_EQ(place->isStripes(), s.group.at(uid) == 2) << "seat " << k << " user " << uid;
                }
            }
        }
        // The check below wants exactly one open offer, which a finished game does not owe.
        if (s.gameEnded)
            break;
        ASSERT_NE(offered(0), offered(1)) << "one seat is offered the shot at a time";
        const size_t mover = offered(0) ? 0 : 1;
        ASSERT_EQ(h.seats[mover]->uid, s.toMoveUid);
        h.seats[mover]->with([&] {
            auto& r = *replays[mover];
            const auto turn = r.offer;
            // Cleared before the answer is sent: a player who keeps the turn is offered again, and
            // clearing afterwards could wipe that new offer.
            r.offer = nullptr;
            BV::Test::Billiards::BilliardsTable t(c.handle);
            for (const auto& b : s.balls) {
                // Every ball is lifted first and only those on the cloth go back, so the aiming
                // table holds the service's layout and nothing of the starting rack.
                t.take(b.id);
                if (b.on)
                    t.put(b.id, b.x, b.y);
            }
            Common::BVDataPtr record;
            // Zero means a shot is due. Otherwise the number names the placement area: 1 is the D
            // in snooker and anywhere free in pool, 2 is behind the head string in pool.
            if (const int32_t inHand = turn->attrInt("cue_ball_in_hand")) {
                const auto [x, y] = BV::Test::Billiards::placementSpot(t, inHand, random);
                record = placementRecord(x, y);
            } else {
                const auto shot = BV::Test::Billiards::aimAt(t, s.targets, random);
                // The record carries a fifth of the velocity in whole numbers, so 100 goes out as
                // 20; a velocity that is not a multiple of five would lose its remainder.
                record = shotRecord(turn->attrInt("id"), shot.velocity / 5, shot.angleDegrees);
            }
            h.seats[mover]->game->eventSend(BVEB::eTurnSend, record);
        });
        ++answers;
    }
    ASSERT_TRUE(h.quiet());
    const auto s = script->state();
    EXPECT_TRUE(s.gameEnded);
    EXPECT_EQ(s.refused, 0) << "every record the seats sent was sound";
    EXPECT_EQ(replays[0]->timelines, replays[1]->timelines) << "both seats replayed the same shots";
    // Only results with a collision add a timeline, so this is compared with the shots and not
    // with answers, which counts placements too.
    EXPECT_EQ(static_cast<int32_t>(replays[0]->timelines.size()), s.shots);
    EXPECT_TRUE(replays[0]->ended && replays[1]->ended);
    if (snooker) {
        EXPECT_GT(breaksSeen, 0) << "a visit made a break in this game";
    }
}

// The names become test name suffixes, so they must be unique and hold only letters, digits or
// underscores.
const PlayCase kPlays[] = {
    {"Snooker", "snooker", 51},
    {"SnookerAgain", "snooker", 52},
    {"Pool", "pool_8", 53},
};
INSTANTIATE_TEST_SUITE_P(Service, BilliardsPlay, ::testing::ValuesIn(kPlays),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace BV::Test
