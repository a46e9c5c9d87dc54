// The slots category as a person meets it in the window, with the mouse and the back key only:
// from the lobby into the category, every machine's cell read by its name (shown, fitting, large
// enough to press; a name cut short does not match), then each machine opened by clicking its name, seen running and left with
// Escape, back to the category for the next one. A machine the client cannot open is not listed.

#include "tests/window/BVLobbyWalk.h"
#include "tests/window/BVWindowMouse.h"
#include "tests/window/BVWindowLeave.h"

#include "game/slots/kit/BVVSlotTemplate.h"
#include "host/BVScreenShots.h"
#include "lobby/rooms/BVSCategory.h"
#include "lobby/rooms/BVVCategoryCell.h"
#include "model/tables/BVMCategory.h"
#include "platform/scene/BVGraphics.h"
#include "ui/navigation/BVNavigatorBase.h"
#include "ui/navigation/BVVLayout.h"
#include "ui/navigation/BVVSceneBase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#if defined(BV_SERVICE_BIN)

namespace BV::Test {
namespace {

// The top screen has settled: no transition, no wait, nothing blocking touches.
bool settled()
{
    auto* nav = Views::BVNavigatorBase::navigator();
    auto* screen = nav ? nav->LastSceneInStack() : nullptr;
    return screen && nav->noAnimPlaying() && !nav->touchBlocked() && !(screen->layout() && screen->layout()->isWait());
}

Platform::BVNodePtr topNode()
{
    auto* nav = Views::BVNavigatorBase::navigator();
    auto* screen = nav ? nav->LastSceneInStack() : nullptr;
    return screen ? screen->node() : nullptr;
}

int64_t topId()
{
    auto* nav = Views::BVNavigatorBase::navigator();
    auto* screen = nav ? nav->LastSceneInStack() : nullptr;
    return screen ? static_cast<int64_t>(screen->uniqueId()) : -1;
}

// The cells of the top screen with their shown captions.
std::vector<std::pair<std::string, std::shared_ptr<Lobby::BVVCategoryCell>>> cells()
{
    std::vector<std::pair<std::string, std::shared_ptr<Lobby::BVVCategoryCell>>> out;
    auto n = topNode();
    if (!n)
        return out;
    for (auto& c : n->componentsInChildren<Lobby::BVVCategoryCell>(false))
        if (c->node() && c->node()->activeInHierarchy())
            out.emplace_back(shown(c->CaptionText) && c->CaptionText->color().a > 0.0f ? c->CaptionText->text() : "",
                             c);
    return out;
}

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

struct LobbyRun {
    BVTempDir data, keys;
    Child service;
    Mouse mouse;
    Leaver leaver;
    std::string device;
    std::string failure;
    bool done = false;
    std::vector<std::string> names;  // the captions of the slots category
    std::vector<std::string> opened; // the machines' names, in the order they ran
    std::map<std::string, std::string> problems; // a cell's name and what is wrong with it

    enum class Step { lobby, category, point, game, leave, back };
    Step step = Step::lobby;
    int frames = 0, still = 0, wait = 0;
    int64_t seen = -1, categoryId = -1;
    std::string current; // the machine being opened
    bool scrolled = false; // the grid moved towards `current`: click it on the next look

    void fail(const std::string& why)
    {
        if (failure.empty())
            failure = why + " (device " + device + ")";
    }

    void frame(Platform::BVScene& scene, Platform::BVWindow* window, Host::BVHost& host)
    {
        mouse.scene = &scene;
        mouse.window = window;
        if (!window)
            fail("no window");
        if (!failure.empty() || done || ++frames > 60 * 240) {
            if (!done)
                fail("the road took too long, at step " + std::to_string(static_cast<int>(step)));
            if (window && !done)
                shootWindow(*window, "slot-lobby-" + device + "-failed");
            host.requestStop();
            return;
        }
        if (wait > 0) {
            --wait;
            return;
        }
        if (step == Step::leave) {
            if (leaver.frame(scene, *window, mouse)) {
                if (!leaver.failure.empty())
                    fail(current + ": " + leaver.failure);
                leaver = Leaver{};
                step = Step::back;
            }
            return;
        }
        const int64_t id = topId();
        if (id != seen) {
            seen = id;
            still = 0;
        }
        if (!settled() || ++still < 20)
            return;
        const std::string top = Host::BVScreenShots::topScreen();
        switch (step) {
        case Step::lobby:
            if (top == "BVSLobby")
                clickCell("Slots", Step::category);
            break;
        case Step::category:
            if (top != "BVSCategory")
                break;
            categoryId = id;
            if (names.empty())
                readCategory(*window);
            openNext();
            break;
        case Step::point:
            // A machine's own point holds its room: the room's cell starts the machine.
            if (top == "BVSGame") {
                step = Step::game;
            } else if (top == "BVSCategory" && id != categoryId) {
                auto list = cells();
                if (list.empty() || !mouse.click(list.front().second->button->node()))
                    fail(current + ": its point has no room to press");
                wait = 30;
            }
            break;
        case Step::game:
            if (top != "BVSGame")
                break;
            if (auto machine = scene.root()->componentInChildren<Game::Slots::BVWSlotBase>(false);
                machine && machine->node() && machine->node()->activeInHierarchy()) {
                opened.push_back(current);
                shootWindow(*window, "slot-lobby-" + device + "-" + current);
                step = Step::leave;
            } else if (still > 60 * 30) {
                fail(current + " opened no machine");
            }
            break;
        case Step::leave:
            break;
        case Step::back:
            // Out of the table: Escape steps back from the machine's point to the category.
            if (top == "BVSCategory" && id == categoryId)
                step = Step::category;
            else if (top == "BVSCategory" || top == "BVSGame") {
                pressEscape(*window);
                wait = 40;
            } else
                fail("after " + current + " the client went to " + top);
            break;
        }
    }

    void clickCell(const std::string& name, Step next)
    {
        for (const auto& [caption, cell] : cells())
            if (caption == name) {
                if (scrollTowards(mouse, cell)) {
                    wait = 20; // the next look clicks it once it is in view
                    scrolled = true;
                    return;
                }
                if (!mouse.click(cell->button->node()))
                    fail("the cell " + name + " takes no click");
                step = next;
                wait = 30;
                return;
            }
        fail("no cell named " + name + " on " + Host::BVScreenShots::topScreen());
    }

    void readCategory(Platform::BVWindow& window)
    {
        shootWindow(window, "slot-lobby-" + device);
        for (const auto& [caption, cell] : cells()) {
            names.push_back(caption);
            const auto r = Platform::boundsOf(cell->node()->worldCorners());
            if (caption.empty() || caption.rfind("slots_", 0) == 0)
                problems[caption] = "no name";
            else if (r.width < 44.0f || r.height < 44.0f)
                problems[caption] = "a cell of " + std::to_string(r.width) + " x " + std::to_string(r.height);
        }
    }

    void openNext()
    {
        if (std::exchange(scrolled, false) && !current.empty()) {
            clickCell(current, Step::point);
            return;
        }
        for (const auto& n : names)
            if (std::find(opened.begin(), opened.end(), n) == opened.end() && n != current) {
                current = n;
                clickCell(n, Step::point);
                return;
            }
        done = true;
    }

    bool run()
    {
        service = Child::start({BV_SERVICE_BIN, "--port", "0", "--data", data.path().string(), "--ping", "30",
                                "--edition", "slots"},
                               false);
        if (!service.waitFor("listening ", 30))
            return false;
        auto o = serviceWindowOptions("slots", device, data, keys);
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
    ~LobbyRun() { service.stop(); }
};

TEST(SlotLobbyWindow, EveryListedMachineIsNamedAndOpensByItsName)
{
    if (!haveDisplay())
        GTEST_SKIP() << "no display";
    for (const char* device : {"phone-landscape", "phone-portrait"}) {
        SCOPED_TRACE(device);
        LobbyRun r;
        r.device = device;
        ASSERT_TRUE(r.run()) << "the local service did not start";
        EXPECT_EQ(r.failure, "");
        ASSERT_FALSE(r.names.empty()) << "the slots category was never read";
        for (const auto& [name, why] : r.problems)
            ADD_FAILURE() << "the cell \"" << name << "\": " << why;
        const std::set<std::string> unique(r.names.begin(), r.names.end());
        EXPECT_EQ(unique.size(), r.names.size()) << "two cells of one name";
        // A script machine, the server machine and the match-3 machines, each by its name.
        for (const char* want : {"Paradise", "King of the Ocean", "Christmas", "Elixir"})
            EXPECT_TRUE(unique.count(want)) << want << " is not listed";
        EXPECT_FALSE(unique.count("Maya")) << "a machine this client cannot open is listed";
        EXPECT_EQ(r.opened, r.names) << "every listed machine opens";
    }
}

} // namespace
} // namespace BV::Test

#endif
