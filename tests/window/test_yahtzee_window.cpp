// A person plays Yahtzee to its result in the window with the mouse only, phone and tablet, each
// held upright and sideways: the host's own run takes the seat at the Yahtzee table of the local
// service (its game node's other seat plays by itself); the person clicks the game's offer, the
// throw button and then a category the score table offers, until the game's result shows (the
// main server's game end after the node's last round); then leaves by Escape and the leave
// question, and the service frees the seat. My thrown dice are each at least a touch large, and
// one of them is held by a click in the first round.

#include "game/views/BVVGame.h"
#include "tests/window/BVWindowMouse.h"
#include "tests/window/BVWindowLeave.h"

#include "games/yahtzee/views/BVVYahtzee.h"
#include "games/yahtzee/views/BVVYahtzeeBoxMy.h"
#include "games/yahtzee/views/BVVYahtzeeCombination.h"

#include <string>

#if defined(BV_SERVICE_BIN)

namespace BV::Test {
namespace {

namespace Y = Game::Yahtzee;

bool pressable(const std::shared_ptr<Platform::BVButton>& b) { return b && shown(b) && b->isInteractable(); }

class YahtzeeWindow : public ::testing::TestWithParam<const char*> {};

TEST_P(YahtzeeWindow, APersonPlaysToTheResultWithTheMouseAndLeaves)
{
    if (!haveDisplay())
        GTEST_SKIP() << "no display (DISPLAY unset): the window tests run under xvfb-run";
    const std::string device = GetParam();
    KeptTableRun r;
    r.edition = "yahtzee";
    r.device = device;
    Leaver leaver;
    int throws = 0, categories = 0, unpressed = 0, idle = 0;
    bool held = false;
    constexpr int kRounds = 3; // the service's Yahtzee table: three rounds a seat
    r.player.move = [&](Game::BVVGame& g) {
        auto root = g.node();
        auto box = root ? root->componentInChildren<Y::BVVYahtzeeBoxMy>(false) : nullptr;
        if (!box)
            return false;
        // Thrown, my dice take touches: none is smaller than a touch, and a click holds one.
        if (throws > 0) {
            for (auto& die : box->m_dices) {
                if (!die || !shown(die))
                    continue;
                const auto b = Platform::boundsOf(die->node()->worldCorners());
                const float w = b.width / g.uiScale(), h = b.height / g.uiScale();
                if (w < 43.5f || h < 43.5f) {
                    r.player.failure = "a die is " + std::to_string(static_cast<int>(w)) + " by " +
                                       std::to_string(static_cast<int>(h)) + " units on " + device;
                    return false;
                }
            }
            auto& die = box->m_dices[0];
            if (!held && die && shown(die) && die->isInteractable()) {
                if (die->isOn()) {
                    held = true;
                    shootWindow(*r.player.mouse.window, "yahtzee-" + device + "-play"); // a die held
                    return false;
                }
                if (!r.player.mouse.click(die->node())) {
                    r.player.failure = "a thrown die takes no click";
                    return false;
                }
                if (++unpressed > 20)
                    r.player.failure = "a die clicked is not held";
                return true;
            }
        }
        // A category the dice would score, once thrown; else the throw.
        for (auto& c : root->componentsInChildren<Y::BVVYahtzeeCombination>(false))
            for (auto& b : c->m_buttons)
                if (throws > 0 && pressable(b)) {
                    // An offered category is as large as a touch.
                    const auto at = Platform::boundsOf(b->node()->worldCorners());
                    const float w = at.width / g.uiScale(), h = at.height / g.uiScale();
                    if (w < 43.5f || h < 43.5f) {
                        r.player.failure = "a category's button is " + std::to_string(static_cast<int>(w)) + " by " +
                                           std::to_string(static_cast<int>(h)) + " units on " + device;
                        return false;
                    }
                    if (!r.player.mouse.click(b->node())) {
                        if (++unpressed > 20)
                            r.player.failure = "an offered category takes no click";
                        return false;
                    }
                    ++categories;
                    throws = 0;
                    return true;
                }
        // Every round's category written: the result window is next, and nothing more is offered.
        if (categories >= kRounds && !pressable(box->m_buttonThrow)) {
            if (++idle > 1200)
                r.player.failure = "no result window after the last round";
            return false;
        }
        if (pressable(box->m_buttonThrow) && throws < 1) {
            if (!r.player.mouse.click(box->m_buttonThrow->node())) {
                if (++unpressed > 20)
                    r.player.failure = "the throw button takes no click";
                return false;
            }
            ++throws;
            return true;
        }
        return false;
    };
    // The walk stops in the room: its play button takes the person to a table.
    int roomFrames = 0;
    bool played = false;
    r.before = [&](Platform::BVScene& scene, Platform::BVWindow* window) {
        if (played || !window || Host::BVScreenShots::topScreen() != "BVSRoom" || ++roomFrames < 120)
            return;
        if (auto play = findNamed(scene.root(), "PlayQuickButton"); play && r.player.mouse.click(play))
            played = true;
    };
    int resultFrames = 0;
    r.player.afterResult = [&](Platform::BVScene& scene, Host::BVHost&) {
        if (++resultFrames < 40)
            return false;
        if (resultFrames == 40)
            shootWindow(*r.player.mouse.window, "yahtzee-" + device + "-result");
        return leaver.frame(scene, *r.player.mouse.window, r.player.mouse);
    };
    // From the room's play: a seat taken by --seat would have the host's own road play its turns.
    ASSERT_TRUE(r.run("")) << r.service.text;
    ASSERT_TRUE(r.player.failure.empty()) << r.player.failure;
    EXPECT_TRUE(r.player.finished) << "no result: " << categories << " categories chosen";
    EXPECT_GE(categories, kRounds);
    EXPECT_TRUE(held) << "no die was held by a click";
    EXPECT_TRUE(leaver.failure.empty()) << leaver.failure;
    EXPECT_NE(leaver.backTo, "") << "the table was not left";
    EXPECT_TRUE(r.service.waitFor("left, seat freed", 10)) << r.service.text;
}

INSTANTIATE_TEST_SUITE_P(Devices, YahtzeeWindow,
                         ::testing::Values("phone-portrait", "tablet-landscape", "phone-landscape", "tablet-portrait"),
                         [](const ::testing::TestParamInfo<const char*>& i) {
                             std::string n = i.param;
                             for (auto& ch : n)
                                 if (ch == '-')
                                     ch = '_';
                             return n;
                         });

} // namespace
} // namespace BV::Test

#endif
