// The match-3 rating record and the thresholds that open the bets.

#include "core/BVData.h"
#include "game/match3/engine/BVMMatch3Rating.h"

#include <gtest/gtest.h>

namespace BV::Test::Match3 {
namespace {

using Game::Match3::BVMMatch3Rating;

// Checks a rating record built by default and one filled by parse from an XML node. A new record
// starts with proc values of 1 and five skills. Parsing then resets each absent number to 0 but
// leaves the skills alone unless the node has them. The last test ties the parsed best rating to
// the bet thresholds.
TEST(Match3Rating, ThresholdsAndStartValues)
{
    BVMMatch3Rating rating;
    const int32_t want[9] = {0, 20000, 30000, 40000, 50000, 55000, 60000, 65000, 70000};
    for (int32_t id = 1; id <= 9; ++id)
        EXPECT_EQ(rating.ratingBet(id), want[id - 1]) << id;
    // Ids count from 1 to 9; the ids just outside that range yield 0 and are not an error.
    EXPECT_EQ(rating.ratingBet(0), 0);
    EXPECT_EQ(rating.ratingBet(10), 0);
    // The factor is the float 0.3 widened to double, so the product is about 30000.0012 and not
    // exactly 30000.
    EXPECT_DOUBLE_EQ(rating.skill(1), 0.30000001192092896 * 100000);
    EXPECT_EQ(rating.skill(5), 0);
    EXPECT_EQ(rating.skill(6), 0) << "an id without a skill";
    EXPECT_EQ(rating.proc10(), 1);
    EXPECT_EQ(rating.statSkilling(), "game:0 proc_10:1 proc_100:1");
}

TEST(Match3Rating, ParseOverwritesEveryFieldAndTheSkillsOnlyWhenGiven)
{
    struct Case {
        const char* node;
        double rating, ratingMax, proc10;
        int32_t games, skills;
        double skill2;
    };
    for (const Case& c : std::initializer_list<Case>{
             {"<rating rating=\"1500\"/>", 1500, 0, 0, 0, 5, 0},
             {"<rating rating=\"1.5\" rating_max=\"30000\" games=\"12\" proc_10=\"0.25\" skills=\"1.5,2,3\"/>", 1.5,
              30000, 0.25, 12, 3, 2},
             {"<rating skills=\"1,x\"/>", 0, 0, 0, 0, 2, 0},
         }) {
        BVMMatch3Rating rating;
        rating.parse(*Common::BVData::bvDataFromString(c.node));
        EXPECT_EQ(rating.rating(), c.rating) << c.node;
        EXPECT_EQ(rating.ratingMax(), c.ratingMax) << c.node;
        EXPECT_EQ(rating.ratingMaxPrev(), 0) << c.node;
        EXPECT_EQ(rating.proc10(), c.proc10) << c.node;
        EXPECT_EQ(rating.proc100(), 0) << c.node;
        EXPECT_EQ(rating.games(), c.games) << c.node;
        EXPECT_EQ(rating.skillCount(), c.skills) << c.node;
        EXPECT_EQ(rating.skill(2), c.skill2) << c.node;
    }
}

TEST(Match3Rating, TheBestRatingOpensTheBetsUpToItsThreshold)
{
    BVMMatch3Rating rating;
    rating.parse(*Common::BVData::bvDataFromString("<rating rating_max=\"30000\" rating_max_prev=\"19999.5\"/>"));
    // The threshold itself counts: a best of 30000 opens id 3, while id 4 needs 40000. The current
    // rating is 0 here, so only the best can have opened them.
    for (int32_t id = 1; id <= 9; ++id)
        EXPECT_EQ(rating.betOpen(id), id <= 3) << id;
    EXPECT_EQ(rating.statRating(), "rating:0 r_max:30000 r_max_prev:19999.5");
}

} // namespace
} // namespace BV::Test::Match3
