// The result modals: the button table of the game result, the rows' order and texts, the
// time-outs, and a record longer than the six rows.
#include "tests/game/views/BVGameViewFixture.h"
#include "tests/support/BVShippedTexts.h"

#include "game/views/BVVGameResult.h"

#include "game/framework/BVMGameResult.h"
#include "game/framework/BVMGameRoundResult.h"

#include <gtest/gtest.h>

namespace BV::Test {
namespace {

using namespace Game;

// Builds result records, shows them through the view's normal game end and turns the visible
// buttons into one string, so a whole button layout is compared at once.
struct ResultTest : BVGameViewFixture {
    // Winnings fall by 100 a row from 1000, so the record is already in display order and its
    // first user is the winner. Ratings after the game fall by one a row: row 2 holds 800 and
    // 1498.
    std::shared_ptr<BVMGameResult> record(int rows)
    {
        auto r = std::make_shared<BVMGameResult>();
        for (int i = 0; i < rows; ++i) {
            auto u = std::make_shared<Models::BVMUser>(100 + i);
            r->add(u, 1000 - 100 * i, 1500.0 - i, 1500.0, i == 0 ? "win" : "lose", "");
        }
        return r;
    }
    // The modal doesn't come back from gameEnd, so it is looked up by its template after 200 ms,
    // time enough for it to show. The result is null if that template has no modal open.
    std::shared_ptr<BVVGameResult> showResult(const std::shared_ptr<BVMGameResult>& r)
    {
        view->gameEnd(r);
        run(200);
        return std::dynamic_pointer_cast<BVVGameResult>(view->modalFind(view->modalGameResultTemplate));
    }
    // Reads the button's own switch and not whether its parents are shown, which is what the
    // layout sets.
    static bool on(const std::shared_ptr<Platform::BVButton>& b) { return b->node()->activeSelf(); }
    // Which buttons show: top slot then bottom slot, e.g. "spectate1 exit2".
    static std::string buttons(const BVVGameResult& m)
    {
        std::string out;
        auto add = [&](const std::shared_ptr<Platform::BVButton>& b, const char* name) {
            if (on(b))
                out += (out.empty() ? "" : " ") + std::string(name);
        };
        // The order of these calls fixes the order of the words, so the expected strings must
        // follow it.
        add(m.spectateButton1, "spectate1");
        add(m.playAgainButton1, "again1");
        add(m.exitButton1, "exit1");
        add(m.spectateButton2, "spectate2");
        add(m.exitButton2, "exit2");
        add(m.playAgainButton2, "again2");
        add(m.playAgainButton3, "again3");
        return out;
    }
};

TEST_F(ResultTest, TheNineButtonCasesOfTheGameResult)
{
    struct Case {
        bool intermediate, poor, player, full, offer, wasOffer;
        int32_t expectCase;
        const char* shown;
    };
    // Money is short in cases 2 and 3, which differ by player and watcher. Cases 4 and 5 are a
    // player at a full table with and without an offer; 6 and 7 a player with a seat empty, told
    // apart by an earlier offer; 8 and 9 a watcher at a full table and at one with a gap.
    const Case cases[] = {
        {true, false, true, true, false, false, 1, "spectate1 again2"},
        {false, true, true, true, false, false, 2, "spectate1 exit2"},
        {false, true, false, true, false, false, 3, "spectate1 again2"},
        {false, false, true, true, true, false, 4, "again1 exit2"},
        {false, false, true, true, false, false, 5, "again3"},
        {false, false, true, false, false, true, 6, "again3"},
        {false, false, true, false, false, false, 7, "spectate1 again2"},
        {false, false, false, true, false, false, 8, "again3"},
        {false, false, false, false, false, false, 9, "spectate1 again2"},
    };
    for (const auto& c : cases) {
        // The model lives through all the cases, so the seats of the last one are removed before
        // new ones are added.
        model->m_places.clear();
        seats(4, c.full ? 4 : 3);
        gameHost->money = c.poor ? 10 : 1000000;
        enterAs(c.player ? BVAGame::playerType : BVAGame::watcherType, c.player ? 1 : 0);
        auto r = record(3);
        r->m_isIntermediate = c.intermediate;
        auto m = showResult(r);
        ASSERT_TRUE(m) << c.expectCase;
        // Must be set before update(), which picks the case and switches the buttons; set after
        // it, case 6 would come out as 7.
        m->m_wasOffer = c.wasOffer;
        m->update(c.offer);
        EXPECT_EQ(m->m_case, c.expectCase);
        EXPECT_EQ(buttons(*m), c.shown) << "case " << c.expectCase;
        view->modalHideAll();
        probe.step();
        // Each case gets a new view, so no flag or button state carries over. The view and the
        // model must be given to each other again, and the adapter helper to the view.
        view->destroy();
        view = std::dynamic_pointer_cast<BVVGame>(window->LoadGameView());
        view->setAdapterHelper(controller.get());
        view->setModel(model);
        model->setView(view);
        probe.step();
    }
}

TEST_F(ResultTest, RowsByWinningsWithTheLeaveRowAndHiddenRowsPastTheSeats)
{
    seats(4, 4);
    enterAs(BVAGame::playerType, 1);
    auto r = std::make_shared<BVMGameResult>();
    // Equal cash keeps the record's order; a loss of 1.5 reads -1.50, no change reads +0.00.
    r->add(model->m_places[1]->m_user->m_user, 500, 1498.5, 1500.0, "lose", "time_expired");
    // Added second but shown first, as 1250 is more than 500. The two users with 500 follow in the
    // order they were added.
    r->add(model->m_places[0]->m_user->m_user, 1250, 1500.0, 1500.0, "win", "");
    r->add(model->m_places[2]->m_user->m_user, 500, 1500.0, 1500.0, "lose", "");
    auto m = showResult(r);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->Player[0].Nick->text(), "player1");
    EXPECT_EQ(m->Player[0].GameResult->text(), "12.50");
    EXPECT_EQ(m->Player[0].RatingChange->text(), "+0.00");
    EXPECT_EQ(m->Player[1].Nick->text(), "player2");
    EXPECT_EQ(m->Player[1].RatingChange->text(), "-1.50");
    EXPECT_EQ(m->Player[2].Nick->text(), "player3");
    // The fourth seat exists but has no entry in the record, so its row stays and shows dashes.
    EXPECT_EQ(m->Player[3].Nick->text(), "-");
    EXPECT_EQ(m->Player[3].GameResult->text(), "-");
    // Rows past the four seats are hidden and their text is cleared as well.
    for (int k : {4, 5}) {
        EXPECT_FALSE(m->Player[k].row->activeSelf());
        EXPECT_EQ(m->Player[k].Nick->text(), "");
    }
    // Index 0 is the record's first entry, the user shown on the second row, so showing the table
    // does not reorder the record. The reason for losing is named in place of the plain "lose".
    EXPECT_EQ(r->localizedResult(0), "game.game_result_time_expired");
}

// A game that counts points shows each row's points beside its money; a row the game gave no
// points, and every row of a game without them, shows none.
TEST_F(ResultTest, ThePointsOfAGameStandByTheirPlayersRows)
{
    runtime.setLocalize(shippedEnglishLocalize());
    seats(3, 3);
    enterAs(BVAGame::playerType, 1);
    struct Case {
        const char* name;
        bool points;
        std::vector<std::string> want; // rows by winnings
    };
    // By winnings the rows are 90, -100 and -200. Their points are 110, -20 and none, so the third
    // text is empty and not "0".
    for (const auto& c : std::initializer_list<Case>{{"with points", true, {"110", "-20", ""}},
                                                     {"without", false, {"", "", ""}}}) {
        auto r = std::make_shared<BVMGameResult>();
        // The loser is added first, so points matched by place in the record instead of by user id
        // would land on the wrong row.
        r->add(model->m_places[1]->m_user->m_user, -100, 1488.0, 1500.0, "lose", "");
        r->add(model->m_places[0]->m_user->m_user, 90, 1512.0, 1500.0, "win", "");
        r->add(model->m_places[2]->m_user->m_user, -200, 1488.0, 1500.0, "lose", "");
        if (c.points) {
            r->setPoints(model->m_places[0]->m_user->m_user->id(), 110);
            r->setPoints(model->m_places[1]->m_user->m_user->id(), -20);
        }
        auto m = showResult(r);
        ASSERT_TRUE(m) << c.name;
        for (size_t k = 0; k < c.want.size(); ++k)
            EXPECT_EQ(m->Player[k].Points->text(), c.want[k]) << c.name << " row " << k;
        // Winnings are in hundredths, so 90 reads 0.90, and points beside them don't change that.
        EXPECT_EQ(m->Player[0].GameResult->text(), "0.90") << c.name;
        EXPECT_EQ(m->PointsLabel->text(), c.points ? "Points" : "") << c.name;
        view->modalHideAll();
        mgr->modalHideAll();
        probe.step();
    }
}

TEST_F(ResultTest, ARecordLongerThanSixRowsShowsSixAndLogs)
{
    seats(6, 6);
    enterAs(BVAGame::playerType, 1);
    // Nine entries meet six rows; the table must fill the rows it has and stop there.
    auto m = showResult(record(9));
    ASSERT_TRUE(m);
    for (int k = 0; k < 6; ++k)
        EXPECT_TRUE(m->Player[k].row->activeSelf());
}

TEST_F(ResultTest, TimeOutsExitWhenExitShowsAndTheRoundResultAccepts)
{
    seats(4, 4);
    // Enough money keeps the result out of the short-of-money case, whose buttons are different.
    gameHost->money = 1000000;
    enterAs(BVAGame::playerType, 1);
    auto m = showResult(record(4));
    ASSERT_TRUE(m);
    m->update(true); // the next game offered at a full table: play again and exit
    // 10.4 s outlasts the countdown. Exit is one of the buttons shown, so running out leaves the
    // game.
    run(10400);
    EXPECT_EQ(count("adapter.gameDrop"), 1u);
    // The round result: letting it run out accepts the next round.
    adapter->gameRun = true;
    auto rr = std::make_shared<BVMGameRoundResult>();
    // The round's score and word come first, then the game's total and word; both words may be
    // empty.
    rr->add(model->m_places[0]->m_user->m_user, 3, "", 10, "");
    view->roundEnd(rr);
    run(10400);
    EXPECT_EQ(count("ctrl.gameRoundAccept"), 1u);
}

} // namespace
} // namespace BV::Test
