// The local service's classical and kozel tables on a complete client over loopback: the client signs in,
// opens the game screen at the table and sits down; the service deals, and the client plays
// as a person does: a tap on a bone its hand shows touchable at every offer (a pass goes by
// itself), the round result's continue button at every round's end, until the game result
// shows. The real table view draws it all: my dealt bones, the stock, the line growing, and
// no lock buttons. Every wait is bounded in real time, as the network works on its own thread.
#include "tests/support/BVGameCourse.h"
#include "tests/game/window/BVGameWindowFixture.h"
#include "tests/service/BVServiceDominoClassical.h"

#include "game/views/BVVGame.h"
#include "game/framework/BVMGameRoundResult.h"
#include "game/views/BVVGameResult.h"
#include "games/domino/views/BVVDomino.h"
#include "tests/games/domino/play/BVDominoTableClient.h"
#include "games/domino/BVADomino.h"
#include "games/domino/BVMDomino.h"
#include "model/tables/BVMTable.h"
#include "platform/scene/BVSceneProbe.h"
#include "ui/templates/BVVPrefabStorage.h"

#include "game/cards/hands/BVVBoneHand.h"
#include "game/cards/views/BVVBoneDeck.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace BV::Test {
namespace {

namespace Bone = Game::Cards::Bone;
using Game::Domino::BVMDomino;
using Game::Domino::BVVDomino;

// A table of the service: its rules, and the stock its deal leaves.
struct Case {
    BVServiceDominoClassical::Rules rules;
    int32_t stock;
};

struct DominoServicePlay : ::testing::TestWithParam<Case> {};

TEST_P(DominoServicePlay, ThePlayerPlaysTheDealtTableToTheGameResult)
{
    const auto& c = GetParam();
    ClassicalClient w(c.rules);
    ASSERT_TRUE(w.signIn());
    w.open(std::make_shared<Models::BVMTable>(c.rules.handle, 1, 1));
    ASSERT_TRUE(w.until([&] { return w.seated(); })) << "on top: " << w.topName();
    ASSERT_TRUE(w.until([&] {
        auto m = w.model();
        auto* my = m ? m->seatMy() : nullptr;
        return my && my->m_hand->boneCountNoGap() == 7;
    })) << "no deal reached my hand";
    // The deal left the rest in the stock, drawn beside the line.
    EXPECT_TRUE(w.until([&] {
        auto tv = w.tableView();
        return tv && tv->m_stock && tv->m_stock->pendingDraws() == 0 && w.model()->m_stock->boneCount() == c.stock;
    })) << "the stock does not hold the " << c.stock << " bones left";

    int32_t taps = 0, rounds = 0;
    std::shared_ptr<Game::BVVGameResult> result;
    BVGameCourse course("the game's result", 400, std::chrono::seconds(150));
    for (int32_t step = 0; step < 400 && !result; ++step) {
        ASSERT_TRUE(course.next());
        std::shared_ptr<Bone::BVVBone> bone;
        std::shared_ptr<Game::BVVGameRoundResult> round;
        ASSERT_TRUE(w.until([&] {
            result = w.shown<Game::BVVGameResult>();
            round = w.shown<Game::BVVGameRoundResult>();
            bone = w.touchable();
            return result || (round && round->m_offer) || bone;
        })) << "the game stopped at step " << step;
        if (result)
            break;
        if (round && round->m_offer) {
            // The round's rows in words (in the modal's own order): the winner's and the leader's,
            // the shipped texts of the table's keys.
            ++rounds;
            // Its rows are filled once it has started.
            ASSERT_TRUE(w.until([&] { return round->Player[0].RoundScore && !round->Player[0].RoundScore->text().empty(); }));
            w.client.with([&] {
                const auto& r = round->m_results;
                ASSERT_TRUE(r);
                int32_t winners = 0, leaders = 0, won = 0, leads = 0;
                for (int32_t i = 0; i < r->count(); ++i) {
                    winners += r->roundScore(i) > 0 ? 1 : 0;
                    leaders += r->gameResult(i).empty() ? 0 : 1;
                    const auto& row = round->Player[static_cast<size_t>(i)];
                    ASSERT_TRUE(row.RoundResult && row.GameResult);
                    won += row.RoundResult->text() == "Won the round" ? 1 : 0;
                    leads += row.GameResult->text() == "Leads" ? 1 : 0;
                }
                EXPECT_EQ(won, winners);
                EXPECT_EQ(leads, leaders);
            });
            // The round's continue button, as a person presses it.
            ASSERT_TRUE(w.client.with([&] {
                return round->continueButton && Platform::BVSceneProbe(w.client.scene()).press(round->continueButton->node());
            }));
            ASSERT_TRUE(w.until([&] { return !round->isShowModal(); }));
            continue;
        }
        const auto laid = w.client.with([&] { return w.model()->m_field->boneCount(); });
        w.client.with([&] { w.tableView()->onClick(bone.get()); });
        ++taps;
        // The bone went onto the line, and no lock button came with it.
        ASSERT_TRUE(w.until([&] { return w.model()->m_field->boneCount() > laid || w.touchable() != bone; }));
        EXPECT_FALSE(w.client.with([&] { return w.model()->seatMy()->m_lockShow; }));
    }
    ASSERT_TRUE(result) << "no game result on screen";
    const auto s = w.classical.state();
    EXPECT_TRUE(s.gameEnded);
    EXPECT_EQ(s.refused, 0) << "the service refused a move";
    EXPECT_GT(taps, 0);
    EXPECT_EQ(rounds + 1, s.rounds) << "every round but the last ended with the continue button";
    EXPECT_GE(*std::max_element(s.scores.begin(), s.scores.end()), s.maxScore);
    EXPECT_EQ(w.client.with([&] { return w.model()->seatMy()->m_scoreGame; }), s.scores.back());
}

// Classical: two seats, fourteen left; kozel: four seats, nothing left to draw.
INSTANTIATE_TEST_SUITE_P(Tables, DominoServicePlay,
                         ::testing::Values(Case{BVServiceDominoClassical::Rules{}, 14},
                                           Case{BVServiceDominoClassical::kozelRules(), 0}),
                         [](const auto& info) { return info.param.rules.handle; });

} // namespace
} // namespace BV::Test
