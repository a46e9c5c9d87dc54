// The in-game menu's give-up and draw offer, and the bar's back arrow over an in-game question,
// pressed by a person in the window with the mouse only, against the local service's bots: in
// chess I give the game up from the menu and read my result; I offer a draw, the service's
// player takes it (the material is even) and the result says so; in a card game, with the bid
// window open, the bar's back arrow asks whether to leave, as the back key does, and its Ok
// leaves the table.

#include "tests/window/BVWindowMouse.h"
#include "tests/window/BVWindowLeave.h"

#include "game/board/BVMBoard.h"
#include "game/views/BVVGame.h"
#include "game/views/BVVGameMenu.h"
#include "game/views/BVVGameModal.h"
#include "game/views/BVVGameResult.h"
#include "game/views/BVVGameVote.h"
#include "games/chess/BVMShahmatiBoard.h"
#include "games/chess/views/BVVShahmati.h"
#include "games/chess/views/BVVShahmatiBoard.h"

#include <set>
#include <string>
#include <vector>

#if defined(BV_SERVICE_BIN)

namespace BV::Test {
namespace {

template <class T>
std::shared_ptr<T> shownModal(Platform::BVScene& scene)
{
    auto m = scene.root()->componentInChildren<T>(false);
    return m && shown(m) && m->isShowModal() ? m : nullptr;
}

// Each shown row of the result: its word ("Won", "Gave up", ...) and its amount ("0.90").
std::vector<std::string> resultWords(const Game::BVVGameResult& r)
{
    std::vector<std::string> out;
    for (const auto& row : r.Player)
        if (row.row && row.row->activeInHierarchy() && row.CashWin && row.GameResult)
            out.push_back(row.CashWin->text() + " " + row.GameResult->text());
    return out;
}

std::string joined(const std::vector<std::string>& words)
{
    std::string out;
    for (const auto& w : words)
        out += (out.empty() ? "" : ", ") + w;
    return out;
}

struct OfferCase {
    const char* name;
    const char* device;
    std::shared_ptr<Platform::BVButton> Game::BVVGameMenu::*entry; // the menu's entry pressed
    const char* question;                                           // the confirmation it opens
    // The result's rows then: the word and the amount of the service's record (a stake of 1.00:
    // the loser pays it, the winner takes 0.90, a draw moves nothing).
    std::multiset<std::string> words;
};

void PrintTo(const OfferCase& c, std::ostream* os) { *os << c.name; }

class ChessOfferWindow : public testing::TestWithParam<OfferCase> {};

// On my first turn: the bar's menu button, the entry, the confirmation's Ok; then the result.
TEST_P(ChessOfferWindow, TheMenuEntryEndsTheGameWithItsResult)
{
    if (!haveDisplay())
        GTEST_SKIP() << "no display (DISPLAY unset): the window tests run under xvfb-run";
    const auto& c = GetParam();
    KeptTableRun r;
    r.edition = "shahmati";
    r.device = c.device;
    if (const char* dir = std::getenv("BV_WINDOW_SHOTS"))
        r.player.shots = dir;
    r.player.shotName = std::string("offer-") + c.name;
    Leave leave;
    leave.mouse = &r.player.mouse;
    std::vector<std::string> words;
    r.player.afterResult = [&](Platform::BVScene& scene, Host::BVHost& host) {
        if (words.empty())
            if (auto result = scene.root()->componentInChildren<Game::BVVGameResult>(false))
                words = resultWords(*result);
        return leave(scene, host);
    };
    Stillness still;
    std::string steps;
    bool confirmed = false;
    int waited = 0;
    r.player.move = [&](Game::BVVGame& g) {
        auto& scene = *r.player.mouse.scene;
        auto* view = dynamic_cast<Game::Shahmati::BVVShahmati*>(&g);
        auto board = view && view->m_board ? view->m_board->model() : nullptr;
        if (confirmed) {
            if (++waited > 1200)
                r.player.failure = "no result after " + steps;
            return false;
        }
        // My turn offered, the board still.
        if (!board || board->m_pathesLibrary.empty() || still.see(steps + board->m_pathesLibrary.begin()->first) < 20)
            return false;
        if (steps.size() > 40) {
            r.player.failure = "the road goes round: " + steps;
            return false;
        }
        auto root = scene.root();
        for (auto& q : root->componentsInChildren<Game::BVVGameVote>(false))
            if (shown(q) && q->isShowModal() && q->className() == c.question) {
                if (!r.player.mouse.click(findNamed(q->node(), "Ok"))) {
                    r.player.failure = std::string(c.question) + "'s Ok takes no click";
                    return false;
                }
                steps += "ok ";
                confirmed = true;
                return true;
            }
        if (auto menu = shownModal<Game::BVVGameMenu>(scene)) {
            auto entry = (*menu).*(c.entry);
            if (!entry || !entry->isInteractable()) {
                r.player.failure = "the menu's entry is drawn disabled on my turn";
                return false;
            }
            if (!r.player.mouse.click(entry->node())) {
                r.player.failure = "the menu's entry takes no click";
                return false;
            }
            steps += "entry ";
            return true;
        }
        if (!r.player.mouse.click(findNamed(root, "InfoButton"))) {
            r.player.failure = "the bar's menu button takes no click";
            return false;
        }
        steps += "menu ";
        return true;
    };
    ASSERT_TRUE(r.run("shahmati")) << r.service.text;
    ASSERT_TRUE(r.player.failure.empty()) << r.player.failure;
    ASSERT_TRUE(r.player.finished) << "no result: " << steps;
    EXPECT_EQ(std::multiset<std::string>(words.begin(), words.end()), c.words) << joined(words);
    EXPECT_TRUE(leave.failure.empty()) << leave.failure;
    EXPECT_TRUE(r.seatFreed("/shahmati/1/1")) << r.service.text;
}

INSTANTIATE_TEST_SUITE_P(
    Chess, ChessOfferWindow,
    testing::Values(OfferCase{"GiveUp", "phone-portrait", &Game::BVVGameMenu::SurrenderButton,
                              Game::BVVGameVoteSurrender::ClassName, {"Gave up -1.00", "Won 0.90"}},
                    OfferCase{"DrawTaken", "tablet-landscape", &Game::BVVGameMenu::DrawButton,
                              Game::BVVGameVoteDraw::ClassName, {"Draw 0.00", "Draw 0.00"}}),
    [](const auto& info) { return std::string(info.param.name); });

// With the bid window open, the bar's back arrow (pressed where it is drawn) asks whether to
// leave, as the back key does over that window; the question's Ok leaves the table.
TEST(BackArrowWindow, OverTheBidWindowTheArrowDoesWhatTheBackKeyDoes)
{
    if (!haveDisplay())
        GTEST_SKIP() << "no display (DISPLAY unset): the window tests run under xvfb-run";
    KeptTableRun r;
    r.edition = "joker";
    if (const char* dir = std::getenv("BV_WINDOW_SHOTS"))
        r.player.shots = dir;
    r.player.shotName = "back-arrow-bid";
    std::string steps;
    int frames = 0, gone = 0;
    bool asked = false, left = false;
    r.player.move = [&](Game::BVVGame&) {
        auto& scene = *r.player.mouse.scene;
        auto root = scene.root();
        if (++frames > 6000) {
            r.player.failure = "no bid window to press over: " + steps;
            return false;
        }
        if (auto exit = shownModal<Game::BVVGameVoteExit>(scene)) {
            if (!asked)
                r.player.shoot(*r.player.mouse.window, "asked");
            asked = true;
            if (r.player.mouse.click(findNamed(exit->node(), "Ok"))) {
                steps += "ok ";
                left = true;
                return true;
            }
            r.player.failure = "the leave question's Ok takes no click";
            return false;
        }
        if (asked)
            return false;
        for (auto& m : root->componentsInChildren<Game::BVVGameModal>(false)) {
            if (!shown(m) || !m->isShowModal() || m->className() != "BVVJokerBet")
                continue;
            auto arrow = findNamed(root, "BackButton");
            if (!arrow) {
                r.player.failure = "no back arrow on the bar";
                return false;
            }
            if (steps.size() > 60) {
                r.player.failure = "the back arrow over the bid window does nothing: " + steps;
                return false;
            }
            // Where the arrow is drawn, whatever lies over it.
            const auto at = Platform::boundsOf(arrow->worldCorners());
            r.player.mouse.clickAt({at.x + at.width / 2.0f, at.y + at.height / 2.0f});
            steps += "arrow ";
            return true;
        }
        return false;
    };
    r.before = [&](Platform::BVScene& scene, Platform::BVWindow*) {
        if (!left)
            return;
        auto game = scene.root()->componentInChildren<Game::BVVGame>(false);
        if ((!game || !shown(game)) && ++gone > 30)
            r.player.done = true;
        if (++frames > 9000 && !r.player.done)
            r.player.failure = "the table was not left: " + steps;
    };
    r.player.settle = 60;
    ASSERT_TRUE(r.run("joker")) << r.service.text;
    ASSERT_TRUE(r.player.failure.empty()) << r.player.failure;
    EXPECT_TRUE(asked) << "the back arrow over the bid window asked nothing: " << steps;
    EXPECT_TRUE(r.player.done) << steps;
    EXPECT_TRUE(r.seatFreed("/joker/1/1")) << r.service.text;
}

} // namespace
} // namespace BV::Test

#endif
