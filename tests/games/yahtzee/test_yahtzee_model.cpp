// The Yahtzee model and seats: the categories, fresh seats, the best open score and the game end.
#include "tests/games/yahtzee/BVYahtzeeFixture.h"

#include <gtest/gtest.h>

namespace BV::Test::Yahtzee {
namespace {

TEST_F(YahtzeeTest, SeatsAreMadeForMeAndForOthersWithEveryCategoryOpen)
{
    sit(3, 2);
    ASSERT_EQ(game->yahtzee()->placeCount(), 3);
    EXPECT_TRUE(my());
    EXPECT_EQ(game->yahtzee()->placeMy()->m_place->id(), 2);
    EXPECT_TRUE(dynamic_cast<Place::BVMYahtzeePlace*>(game->yahtzee()->placeById(1).get()));
    for (int32_t id = 1; id <= 3; ++id) {
        auto* s = seat(id);
        ASSERT_TRUE(s);
        // The size check and the lookups work together: at() throws for a name that is missing,
        // and the equal size rules out extra rows.
        ASSERT_EQ(s->m_movingScore.size(), BVMYahtzee::COMBINATIONS.size());
        for (auto name : BVMYahtzee::COMBINATIONS) {
            EXPECT_EQ(s->m_movingScore.at(std::string(name)), 0);
            EXPECT_FALSE(s->m_movingState.at(std::string(name)));
        }
    }
    EXPECT_EQ(BVMYahtzee::COMBINATIONS.front(), "aces");
    EXPECT_EQ(BVMYahtzee::COMBINATIONS.back(), "chance");
}

TEST_F(YahtzeeTest, TheBestOpenScoreLeavesOutChanceAndWrittenRows)
{
    sit(2, 1);
    // Categories that a row does not name keep zero and stay open. In the last row twos is written
    // and drops out, while fullhouse and three tie at 25, which is the result.
    struct Case {
        std::map<std::string, int32_t> scores;
        std::map<std::string, bool> written;
        int32_t best;
    } cases[] = {
        {{}, {}, 0},
        {{{"chance", 30}, {"fives", 10}}, {}, 10},
        {{{"yahtzee", 50}, {"fives", 10}}, {{"yahtzee", true}}, 10},
        {{{"chance", 30}}, {}, 0},
        {{{"twos", 4}, {"fullhouse", 25}, {"three", 25}}, {{"twos", true}}, 25},
    };
    for (const auto& c : cases) {
        // Without the reset the fives 10 of the third row would still be open in the fourth, which
        // expects 0 because chance is its only score.
        my()->resetPlace();
        for (const auto& [name, score] : c.scores)
            my()->m_movingScore[name] = score;
        for (const auto& [name, flag] : c.written)
            my()->m_movingState[name] = flag;
        EXPECT_EQ(my()->scoreMax(), c.best);
    }
}

TEST_F(YahtzeeTest, AtTheGameEndEverySeatShinesAndOnlyMineTurnsBlue)
{
    sit(3, 2);
    for (const auto& s : game->yahtzee()->m_places)
        s->gameEnd();
    // The seats are checked in a second loop, after all of them have ended, so a later seat's end
    // that changed an earlier seat would show.
    for (const auto& s : game->yahtzee()->m_places) {
        EXPECT_EQ(s->m_state, Game::BVMGamePlaceStateShine);
        EXPECT_EQ(s->m_light, s->isMyPlace() ? Game::BVMGamePlaceLightBlue : Game::BVMGamePlaceLightNone);
    }
}

TEST_F(YahtzeeTest, TheMainServersContextKeepsItsGameNode)
{
    Context::BVMYahtzeeContext context(nullptr, xml(R"(<table_data><data><users/><game state="run"><x/></game></data></table_data>)"));
    ASSERT_TRUE(context.m_dataYahtzee);
    // The text is compared whole: the state attribute and the child must survive, and the sibling
    // users node must stay out.
    EXPECT_EQ(context.m_dataYahtzee->toString(), R"(<game state="run"><x/></game>)");
}

} // namespace
} // namespace BV::Test::Yahtzee
