// The words of the in-game modals, with the shipped English texts, in each device profile: every
// modal the table view opens says something a person can read (no blank caption, no key, no
// placeholder, nothing cut or faint), and the game result shows the winner's and the loser's
// lines as the server's end-of-game record tells them.
#include "tests/game/views/BVGameViewFixture.h"

#include "tests/support/BVClientScale.h"
#include "tests/support/BVLabelCheck.h"
#include "tests/support/BVShippedTexts.h"
#include "tests/support/BVTempDir.h"

#include "game/views/BVVGameResult.h"

#include "game/framework/BVMGameResult.h"
#include "game/framework/BVMGameRoundResult.h"

#include "core/BVData.h"
#include "platform/device/BVPlatform.h"
#include "ui/style/BVVStyle.h"

#include <gtest/gtest.h>


namespace BV::Test {
namespace {

using namespace Game;

const std::string kLongName = "Очень длинное имя игрока ";

struct GameWords : BVGameViewFixture, ::testing::WithParamInterface<const char*> {
    BVTempDir tmp;
    Platform::BVDeviceProfile profile = *Platform::BVDeviceProfile::byName(GetParam());
    std::shared_ptr<Platform::BVPlatform> platform =
        Platform::BVPlatform::makeForTests(tmp / "data", tmp.makeDir("res"), profile);
    Platform::BVPlatform::Install install{platform};
    float scale = clientScale(profile);
    Common::BVDataPtr texts = shippedEnglishTexts();

    GameWords()
    {
        // The English texts as the client ships them: a key the file lacks gets its fallback.
        runtime.setLocalize(shippedEnglishLocalize());
        scene.setSize(static_cast<float>(profile.widthPx) / scale, static_cast<float>(profile.heightPx) / scale);
        rebuildView();
    }
    // The label check's findings; `cutToo` false leaves out text cut by the safe area or its box.
    std::string words(const Platform::BVNodePtr& at)
    {
        probe.step(2);
        BVGeometryCheck::Device d{scale, profile.safeArea};
        BVLabelCheck check(d);
        check.setBackdrop(Views::Style::background);
        return BVLabelCheck::describe(check.check(at));
    }
    static std::string text(const std::shared_ptr<Platform::BVLabel>& l) { return l ? l->text() : "(none)"; }
};

TEST_P(GameWords, EveryInGameModalSaysSomething)
{
    ASSERT_TRUE(texts);
    seats(6, 6, kLongName);
    enterAs(BVAGame::playerType, 1);
    view->m_canPerformActions = true;
    auto result = std::make_shared<BVMGameResult>();
    auto round = std::make_shared<BVMGameRoundResult>();
    int32_t k = 0;
    for (auto& s : model->m_places) {
        const bool won = k++ == 0;
        result->add(s->m_user->m_user, won ? 123456 : -24691, won ? 1512.0 : 1488.0, 1500.0, won ? "win" : "lose",
                    won ? "" : "time_expired");
        round->add(s->m_user->m_user, won ? 12 : 0, "tysacha.game.round_vyigral", 120, "tysacha.game.game_vyigryvaet");
    }
    struct Open {
        const char* name;
        std::function<void()> open;
    };
    const std::vector<Open> opens{
        {"menu", [&] { view->modalGameMenu(); }},
        {"begin", [&] { view->modalGameBegin(); }},
        {"result", [&] { view->modalGameEnd(result); }},
        {"round result",
         [&] {
             adapter->gameRun = true;
             view->modalRoundEnd(round);
         }},
        {"round",
         [&] {
             adapter->gameRun = true;
             view->modalRoundBegin();
         }},
        {"surrender", [&] { view->modalVotingSurrender(); }},
        {"draw", [&] { view->modalVotingDraw(); }},
        {"draw accept", [&] { view->modalVotingDrawAccept(); }},
        {"exit", [&] { view->modalVotingExit(); }},
    };
    for (const auto& o : opens) {
        adapter->gameRun = false;
        o.open();
        run(300);
        EXPECT_GT(mgr->modalCount(), 0) << o.name;
        EXPECT_EQ(words(modalPlace), "") << GetParam() << " " << o.name;
        view->modalHideAll();
        mgr->modalHideAll();
        probe.step();
    }
}

// The server's end-of-game record, read by the controller as a game's end is: the winner's line
// and the loser's differ as the record says, in the modal's own words.
TEST_P(GameWords, TheResultShowsTheWinnerAndTheLoserAsTheServerSays)
{
    seats(2, 2, kLongName);
    enterAs(BVAGame::playerType, 1);
    auto record = Common::BVData::bvDataFromString(
        R"(<users><user id="101"><result result="lose" reason="time_expired" cash="-1250" rate_before="1500" )"
        R"(rate_after="1488.5"/></user><user id="100"><result result="win" cash="1250" rate_before="1500" )"
        R"(rate_after="1512"/></user></users>)");
    ASSERT_TRUE(record);
    auto result = controller->onGameResultReceive(record);
    ASSERT_EQ(result->count(), 2);
    view->gameEnd(result);
    run(300);
    auto m = std::dynamic_pointer_cast<BVVGameResult>(view->modalFind(view->modalGameResultTemplate));
    ASSERT_TRUE(m);
    struct Line {
        std::string nick, word, cash, change, rating;
    };
    auto line = [&](int k) {
        const auto& r = m->Player[static_cast<size_t>(k)];
        return Line{text(r.Nick), text(r.CashWin), text(r.GameResult), text(r.RatingChange), text(r.RatingFinal)};
    };
    const Line winner = line(0), loser = line(1);
    // The winner (user 100, my seat) first: the highest winnings lead.
    EXPECT_EQ(winner.nick, kLongName + "1");
    EXPECT_EQ(winner.word, "Won");
    EXPECT_EQ(winner.cash, "12.50");
    EXPECT_EQ(winner.change, "+12.00");
    EXPECT_EQ(winner.rating, "1512.00");
    EXPECT_EQ(loser.nick, kLongName + "2");
    EXPECT_EQ(loser.word, "Out of time");
    EXPECT_EQ(loser.cash, "-12.50");
    EXPECT_EQ(loser.change, "-11.50");
    EXPECT_EQ(loser.rating, "1488.50");
    // And the modal around them has its title, headers and buttons in words.
    EXPECT_EQ(text(m->GameResultsLabel), "Game over");
    EXPECT_EQ(text(m->PlayerLabel) + "|" + text(m->WinLabel) + "|" + text(m->RatingLabel), "Player|Winnings|Rating");
    EXPECT_EQ(words(modalPlace), "") << GetParam();
}

INSTANTIATE_TEST_SUITE_P(Profiles, GameWords,
                         ::testing::Values("phone-portrait", "phone-landscape", "tablet-portrait", "tablet-landscape"));

} // namespace
} // namespace BV::Test
