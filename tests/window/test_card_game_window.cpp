// A person plays a whole Durak game and a whole Bura game in the window, with the mouse only:
// the host's own run (its window, in this process) walks to a table of the local game service,
// whose bots take the other seats; the person clicks the game's offer, flicks cards up from the
// hand (press, move up, release pushed into the window) and clicks the seat's buttons, until the
// game's result shows. Each move is one of those the table view offers; nothing here reads the
// rules beyond what the views show.

#include "game/views/BVVGame.h"
#include "game/views/BVVGamePlace.h"
#include "game/views/BVVGameResult.h"
#include "game/views/BVVGameUser.h"
#include "game/views/BVVGameVote.h"
#include "game/framework/BVMGameUser.h"
#include "model/users/BVMUser.h"
#include "games/bura/BVVBura.h"
#include "games/bura/BVVBuraPlace.h"
#include "games/durak/BVVDurak.h"
#include "games/durak/BVVDurakPlace.h"

#include "tests/window/BVWindowMouse.h"
#include "tests/window/BVWindowCards.h"

#include "game/cards/hands/BVVCardHandActive.h"
#include "game/cards/views/BVVCard.h"
#include "game/cards/views/BVVPieceParts.h"
#include "games/bura/BVMBura.h"
#include "games/durak/BVMDurak.h"

#include <SDL.h>

#include <cmath>
#include <filesystem>
#include <algorithm>
#include <functional>
#include <optional>
#include <string>

#if defined(BV_SERVICE_BIN)

namespace BV::Test {
namespace {

TEST(CardGameWindow, APersonPlaysDurakToItsResultWithTheMouse)
{
    if (!haveDisplay())
        GTEST_SKIP() << "no display (DISPLAY unset): the window tests run under xvfb-run";
    TableRun r;
    Stillness s;
    r.player.move = [&](Game::BVVGame& g) {
        auto* view = dynamic_cast<Game::Durak::BVVDurak*>(&g);
        auto m = view ? view->durak() : nullptr;
        auto* seat = view ? dynamic_cast<Game::Durak::BVVDurakPlaceMy*>(view->placeMy()) : nullptr;
        if (!m || !seat || !seat->m_hand)
            return false;
        const auto state = m->saveRecoverData()->toString();
        const int still = s.see(state) + 1;
        if (still < 30)
            return false;
        if (still % 150 == 0)
            s.tries = 0; // cards still moving when last tried: again
        if (still > 1800) {
            std::string avail;
            for (const auto& [card, places] : m->getAvail())
                avail += std::to_string(card) + ":" + std::to_string(places.size()) + " ";
            r.player.failure = "stuck: " + buttonsShown(*seat) + " avail " + avail + " in " + state;
            return false;
        }
        // By my first move every seated user's details have come: each seat shows its name.
        if (r.player.flicks == 0 && r.player.buttons == 0)
            for (const auto& [pid, place] : g.m_places) {
                auto user = place && place->m_placeBase ? place->m_placeBase->m_user : nullptr;
                if (user && user->m_model && user->m_model->m_user && user->m_nick && shown(user->m_nick) &&
                    user->m_nick->text().empty()) {
                    r.player.failure = "seat " + std::to_string(pid) + " shows no name at my first move";
                    return false;
                }
            }
        // A card the view lets me play to its one place: flicked up (after two flicks that did
        // not take, the buttons instead).
        if (s.tries < 2)
            for (auto& w : seat->m_hand->pieces())
                if (flickToItsOnePlace(r.player, *view, m->getAvail(), w.lock())) {
                    ++s.tries;
                    return true;
                }
        if (clickGreenOrRed(r.player, *seat)) {
            ++s.tries;
            ++r.player.buttons;
            return true;
        }
        return false;
    };
    ASSERT_TRUE(r.run("")) << r.service.text;
    ASSERT_TRUE(r.player.failure.empty()) << r.player.failure;
    EXPECT_TRUE(r.player.finished) << "no result: " << r.player.flicks << " flicks, " << r.player.buttons << " buttons";
    EXPECT_GT(r.player.offers, 0);
    EXPECT_GT(r.player.flicks, 0);
}

TEST(CardGameWindow, APersonPlaysBuraToItsResultWithTheMouse)
{
    if (!haveDisplay())
        GTEST_SKIP() << "no display (DISPLAY unset): the window tests run under xvfb-run";
    TableRun r;
    Stillness s;
    r.player.move = [&](Game::BVVGame& g) {
        auto* view = dynamic_cast<Game::Bura::BVVBura*>(&g);
        auto m = view ? view->bura() : nullptr;
        auto* seat = view ? dynamic_cast<Game::Bura::BVVBuraPlaceMy*>(view->placeMy()) : nullptr;
        if (!m || !seat || !seat->m_hand || !view->myMove())
            return false;
        auto state = m->buildRecoverData()->toString();
        for (int32_t id : view->m_cards)
            state += "," + std::to_string(id);
        const int still = s.see(state) + 1;
        if (still < 30)
            return false;
        if (still % 150 == 0)
            s.tries = 0;
        if (still > 1800) {
            std::string cards;
            for (auto& w : seat->m_hand->pieces())
                if (auto v = w.lock(); v && v->model())
                    cards += std::to_string(v->model()->id()) + (inHand(*view, v) ? "+" : "-") + " ";
            r.player.failure = "stuck at Bura: " + buttonsShown(*seat) + " hand " + cards + " in " + state;
            return false;
        }
        if (shown(seat->m_buttonRed) && r.player.mouse.click(seat->m_buttonRed->node())) {
            ++r.player.buttons;
            return true;
        }
        // A selection that could still grow waits for the green "turn".
        if (!view->m_cards.empty() && view->checkStrongAvail() && shown(seat->m_buttonGreen) &&
            r.player.mouse.click(seat->m_buttonGreen->node())) {
            ++r.player.buttons;
            return true;
        }
        // My combination: a flick on any card shows it. Else the first play of the view's list,
        // its next card not yet selected.
        std::vector<int32_t> want;
        if (!view->m_comboCards.empty()) {
            for (auto& w : seat->m_hand->pieces())
                if (auto v = w.lock(); v && v->model())
                    want.push_back(v->model()->id());
        } else {
            for (const auto& e : view->m_availCards)
                if (e.size() < 5) {
                    want = e;
                    break;
                }
        }
        for (int32_t id : want) {
            if (std::find(view->m_cards.begin(), view->m_cards.end(), id) != view->m_cards.end())
                continue;
            for (auto& w : seat->m_hand->pieces())
                if (auto v = w.lock(); v && v->model() && v->model()->id() == id && s.tries < 3 && inHand(*view, v) &&
                                       r.player.mouse.flick(v->node())) {
                    ++s.tries;
                    ++r.player.flicks;
                    return true;
                }
            break;
        }
        return false;
    };
    ASSERT_TRUE(r.run("bura")) << r.service.text;
    ASSERT_TRUE(r.player.failure.empty()) << r.player.failure;
    EXPECT_TRUE(r.player.finished) << "no result: " << r.player.flicks << " flicks, " << r.player.buttons << " buttons";
    EXPECT_GT(r.player.offers, 0);
    EXPECT_GT(r.player.flicks, 0);
}

#if defined(BV_HOST_BIN)
// The run command's shots during a bout: a walked run with screenshots sits at the table,
// accepts the game and shoots the table every --shot-every seconds while the bout goes on.
TEST(CardGameWindow, AWalkedRunWithShotsShootsTheBoutInProgress)
{
    if (!haveDisplay())
        GTEST_SKIP() << "no display (DISPLAY unset): the window tests run under xvfb-run";
    BVTempDir data, keys, shots;
    auto service = Child::start({BV_SERVICE_BIN, "--port", "0", "--data", data.path().string(), "--ping", "30"}, false);
    ASSERT_TRUE(service.waitFor("listening ", 30)) << service.text;
    auto host = Child::start({BV_HOST_BIN, "durak", "--data", data.path().string(), "--keys", keys.path().string(),
                              "--resources", std::string(BV_SOURCE_DIR) + "/resources", "--window", "--walk",
                              "--screenshot", shots.path().string(), "--shot-every", "2", "--seconds", "90",
                              "--verbose"}, // the deal's trace below
                             true);
    const auto second = (shots.path() / "BVSGame-bout-2.png").string();
    ASSERT_TRUE(host.waitFor("screenshot " + second, 120)) << host.text;
    EXPECT_TRUE(std::filesystem::exists(second));
    // The game was accepted: its deal came before the shot.
    const auto dealt = host.text.find("rootShuffle");
    EXPECT_NE(dealt, std::string::npos) << host.text;
    EXPECT_LT(dealt, host.text.find("screenshot " + second));
    host.stop();
    service.stop();
}
#endif

} // namespace
} // namespace BV::Test

#endif
