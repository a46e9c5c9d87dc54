// A bonus left by the device's back key and the machine found again through the slots lobby, in
// the window with the mouse and Escape only: from the lobby into the slots category, the script
// machine opened by its name, a paid spin that wins the wheel; Escape out of the table while the
// wheel waits; back in the category the machine's name clicked again, whatever of the wheel the
// table kept played out, and the machine spins again (the table deals the new spin, which wins
// the wheel once more), with no turn refused on the way.

#include "tests/window/BVLobbyWalk.h"
#include "tests/window/BVWindowMouse.h"
#include "tests/window/BVWindowLeave.h"

#include "game/slots/script/BVMSlotModel.h"
#include "game/slots/script/BVWSlot.h"
#include "game/slots/bonus/BVVSlotBonusWheel.h"
#include "host/BVScreenShots.h"
#include "lobby/rooms/BVVCategoryCell.h"
#include "platform/scene/BVGraphics.h"
#include "ui/navigation/BVNavigatorBase.h"
#include "ui/navigation/BVVLayout.h"
#include "ui/navigation/BVVSceneBase.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#if defined(BV_SERVICE_BIN)

namespace BV::Test {
namespace {

using Game::Slots::BVVSlotBonusWheel;
using Game::Slots::BVWSlot;

Views::BVVSceneBase* topScene()
{
    auto* nav = Views::BVNavigatorBase::navigator();
    return nav ? nav->LastSceneInStack() : nullptr;
}

// The top screen has settled: no transition, no wait, nothing blocking touches.
bool settled()
{
    auto* nav = Views::BVNavigatorBase::navigator();
    auto* screen = topScene();
    return screen && nav->noAnimPlaying() && !nav->touchBlocked() && !(screen->layout() && screen->layout()->isWait());
}

int64_t topId()
{
    auto* screen = topScene();
    return screen ? static_cast<int64_t>(screen->uniqueId()) : -1;
}

// The top screen's cells with the captions they show.
std::vector<std::pair<std::string, std::shared_ptr<Lobby::BVVCategoryCell>>> cells()
{
    std::vector<std::pair<std::string, std::shared_ptr<Lobby::BVVCategoryCell>>> out;
    auto* screen = topScene();
    auto n = screen ? screen->node() : nullptr;
    if (!n)
        return out;
    for (auto& c : n->componentsInChildren<Lobby::BVVCategoryCell>(false))
        if (c->node() && c->node()->activeInHierarchy())
            out.emplace_back(shown(c->CaptionText) ? c->CaptionText->text() : "", c);
    return out;
}

bool on(const Platform::BVNodePtr& n) { return n && n->activeInHierarchy(); }

// A cell of a grid longer than its rectangle is brought into view as a person would: a drag
// inside the grid towards it, a part of the grid's height at a time. False once it is in view.
bool scrollTowards(Mouse& mouse, const std::shared_ptr<Lobby::BVVCategoryCell>& cell)
{
    auto grid = cell && cell->node() ? cell->node()->parent() : nullptr;
    if (!grid || mouse.clickPoint(cell->button->node()))
        return false;
    const auto area = Platform::boundsOf(grid->worldCorners());
    const auto at = Platform::boundsOf(cell->node()->worldCorners());
    const float middle = area.y + area.height / 2.0f, step = area.height * 0.4f;
    // Below the grid: the content goes up; above it: down.
    const float towards = at.y + at.height / 2.0f < middle ? step : -step;
    mouse.drag({area.x + area.width / 2.0f, middle - towards / 2.0f}, {area.x + area.width / 2.0f, middle + towards / 2.0f});
    return true;
}


struct ReturnRun {
    BVTempDir data, keys;
    Child service;
    Mouse mouse;
    Leaver leaver;
    std::string failure;
    bool done = false;
    int visits = 0;          // times the machine was opened
    bool leftInBonus = false; // Escape pressed with the wheel up
    bool spunAgain = false;   // the second visit's own paid spin was dealt

    enum class Step { lobby, category, point, machine, spin, bonus, leave, back, replay, dealt };
    Step step = Step::lobby;
    int frames = 0, still = 0, wait = 0, since = 0;
    int64_t seen = -1, categoryId = -1;

    void fail(const std::string& why)
    {
        if (failure.empty())
            failure = why + " (at step " + std::to_string(static_cast<int>(step)) + ")";
    }
    void go(Step next, int pause = 0)
    {
        step = next;
        since = frames;
        wait = pause;
    }

    void frame(Platform::BVScene& scene, Platform::BVWindow* window, Host::BVHost& host)
    {
        mouse.scene = &scene;
        mouse.window = window;
        if (!window)
            fail("no window");
        if (!failure.empty() || done || ++frames > 60 * 280) {
            if (!done)
                fail("the road took too long");
            if (window && !done)
                shootWindow(*window, "slot-bonus-return-failed");
            host.requestStop();
            return;
        }
        if (wait > 0) {
            --wait;
            return;
        }
        if (frames - since > 60 * 60) {
            fail("a step waited a minute");
            return;
        }
        if (step == Step::leave) {
            if (leaver.frame(scene, *window, mouse)) {
                if (!leaver.failure.empty())
                    fail(leaver.failure);
                leaver = Leaver{};
                go(Step::back);
            }
            return;
        }
        const std::string top = Host::BVScreenShots::topScreen();
        auto machine = top == "BVSGame" ? scene.root()->componentInChildren<BVWSlot>(false) : nullptr;
        auto wheel = machine ? machine->node()->componentInChildren<BVVSlotBonusWheel>(true) : nullptr;
        const bool ready = machine && machine->m_btnSpin && machine->m_btnSpin->isInteractable() &&
                           on(machine->m_btnSpin->node()) && machine->m_modelSlot &&
                           machine->m_modelSlot->isInfoReceived();
        const bool wheelLive = wheel && wheel->isShow() && wheel->m_btnSpin && wheel->m_btnSpin->isInteractable() &&
                               on(wheel->m_btnSpin->node());
        if (step >= Step::machine && step != Step::back) {
            switch (step) {
            case Step::machine: // the machine up: spin, or play out the wheel the table kept
                if (!machine)
                    break;
                ++visits;
                go(visits == 1 ? Step::spin : Step::replay);
                break;
            case Step::spin:
                if (ready) {
                    shootWindow(*window, "slot-bonus-return-machine");
                    if (!mouse.click(machine->m_btnSpin->node()))
                        fail("the machine's Spin takes no click");
                    go(Step::bonus, 10);
                }
                break;
            case Step::bonus: // the wheel up and waiting: out by Escape
                if (wheelLive) {
                    shootWindow(*window, "slot-bonus-return-wheel");
                    leftInBonus = true;
                    go(Step::leave, 30);
                }
                break;
            case Step::replay: // back at the machine: a kept wheel is spun to its end first
                if (wheelLive) {
                    shootWindow(*window, "slot-bonus-return-kept-wheel");
                    if (!mouse.click(wheel->m_btnSpin->node()))
                        fail("the kept wheel's Spin takes no click");
                    wait = 60;
                } else if (ready && !(wheel && wheel->isShow())) {
                    shootWindow(*window, "slot-bonus-return-again");
                    if (!mouse.click(machine->m_btnSpin->node()))
                        fail("the machine's Spin takes no click after the return");
                    go(Step::dealt, 10);
                }
                break;
            case Step::dealt: // the new spin dealt: it wins the wheel again
                if (wheelLive) {
                    shootWindow(*window, "slot-bonus-return-dealt");
                    spunAgain = true;
                    done = true;
                    host.requestStop();
                }
                break;
            default:
                break;
            }
            if (!machine && step != Step::machine && step != Step::leave)
                fail("the machine went away");
            return;
        }
        const int64_t id = topId();
        if (id != seen) {
            seen = id;
            still = 0;
        }
        if (!settled() || ++still < 20)
            return;
        switch (step) {
        case Step::lobby:
            if (top == "BVSLobby")
                click("Slots", Step::category);
            break;
        case Step::category:
            if (top != "BVSCategory")
                break;
            categoryId = id;
            click("Paradise", Step::point);
            break;
        case Step::point:
            // The machine's own point holds its room: the room's cell starts the machine.
            if (top == "BVSGame") {
                go(Step::machine);
            } else if (top == "BVSCategory" && id != categoryId) {
                auto list = cells();
                if (list.empty() || !mouse.click(list.front().second->button->node()))
                    fail("the machine's point has no room to press");
                wait = 30;
            }
            break;
        case Step::back:
            // Out of the table: Escape steps back from the machine's point to the category.
            if (top == "BVSCategory" && id == categoryId)
                go(Step::category);
            else if (top == "BVSCategory" || top == "BVSGame") {
                pressEscape(*window);
                wait = 40;
            } else
                fail("out of the bonus the client went to " + top);
            break;
        default:
            break;
        }
    }

    void click(const std::string& name, Step next)
    {
        for (const auto& [caption, cell] : cells())
            if (caption == name) {
                if (scrollTowards(mouse, cell)) {
                    wait = 20; // the next look clicks it once it is in view
                    return;
                }
                if (!mouse.click(cell->button->node()))
                    fail("the cell " + name + " takes no click");
                go(next, 30);
                return;
            }
        fail("no cell named " + name + " on " + Host::BVScreenShots::topScreen());
    }

    bool run()
    {
        service = Child::start({BV_SERVICE_BIN, "--port", "0", "--data", data.path().string(), "--ping", "30",
                                "--edition", "slots", "--slot-bonus-every", "1"},
                               false);
        if (!service.waitFor("listening ", 30))
            return false;
        auto o = serviceWindowOptions("slots", "phone-portrait", data, keys);
        o.walk = true;
        o.walkToLobby = true;
        o.seconds = 300;
        Host::BVHost* running = nullptr;
        o.onFrame = [this, &running](Platform::BVScene& scene, Platform::BVWindow* window) {
            frame(scene, window, *running);
        };
        Host::BVHost host(o);
        running = &host;
        host.run();
        return true;
    }
    ~ReturnRun() { service.stop(); }
};

TEST(SlotBonusReturnWindow, ABonusLeftByEscapeAndTheMachineFoundAgainSpinsAgain)
{
    if (!haveDisplay())
        GTEST_SKIP() << "no display (DISPLAY unset): the window tests run under xvfb-run";
    ReturnRun r;
    ASSERT_TRUE(r.run()) << "the local service did not start";
    EXPECT_EQ(r.failure, "") << r.service.text;
    EXPECT_TRUE(r.leftInBonus) << "the wheel never came up to be left";
    EXPECT_EQ(r.visits, 2) << "the machine was not opened again";
    EXPECT_TRUE(r.spunAgain) << "no spin after the return";
    r.service.waitFor([](const std::string&) { return false; }, 1); // what the service wrote meanwhile
    EXPECT_EQ(r.service.text.find("slot violation"), std::string::npos) << r.service.text;
}

} // namespace
} // namespace BV::Test

#endif
