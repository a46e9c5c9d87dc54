// A person's road through the window, driven only as a person drives it: mouse clicks pushed
// into the window at the drawn elements, and the Escape key. From the logon screen through the
// lobby and the game's category into room 1, a table selected, its information page opened,
// and back to the lobby with Escape, each screen's name checked on the way. The client runs
// in this process (the host's own run, with its window) against the local game service.

#include "tests/support/BVTempDir.h"
#include "tests/window/BVChildProcess.h"
#include "tests/window/BVWindowFind.h"
#include "tests/window/BVWindowFixture.h"

#include "app/BVApplicationLobbyRoad.h"
#include "core/BVCommon.h"
#include "host/BVHost.h"
#include "host/BVScreenShots.h"
#include "lobby/rooms/BVSCategory.h"
#include "lobby/rooms/BVSRoomQuick.h"
#include "lobby/rooms/BVVQuickTableCell.h"
#include "model/tables/BVMCategory.h"
#include "platform/scene/BVGraphics.h"
#include "platform/window/BVPointerRouter.h"
#include "ui/navigation/BVNavigatorBase.h"
#include "ui/navigation/BVVLayout.h"
#include "ui/navigation/BVVSceneBase.h"
#include "ui/modals/BVVModalExit.h"
#include "ui/modals/BVVModalManager.h"

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#if defined(BV_SERVICE_BIN)

namespace BV::Test {
namespace {

using Platform::BVNodePtr;
using Platform::BVPointerRouter;

// Drives the client from the host's frames: each frame it looks at the top screen and, once
// the screen is settled (no transition, no wait, the same screen for a few frames), takes the
// next step of the road: a click or a key pushed into SDL's queue, which the window's next
// pump hands to the scene as a person's would be.
class Driver {
public:
    struct Step {
        std::string screen;                              // the screen it expects on top
        std::function<bool(Driver&)> act;                // true once it acted
        std::function<bool(Driver&)> done = nullptr;     // the sign that its act took, on the same screen
    };

    std::vector<Step> steps;
    std::vector<std::string> seen; // top screens in order, each change once
    std::string failure;           // why the road stopped short
    std::string skipped;           // what the layouts do not give yet
    bool finished = false;
    std::vector<std::string> notes;
    int32_t rowTries = 0;
    bool consented = false;
    std::string logon = "BVSLogonGooglePlay"; // the logon screen the entry screen's click opened

    void frame(Platform::BVScene& scene, Platform::BVWindow* window, Host::BVHost& host)
    {
        m_scene = &scene;
        m_window = window;
        if (!window) {
            failure = "no window";
            host.requestStop();
            return;
        }
        std::string top = Host::BVScreenShots::topScreen();
        auto* nav = Views::BVNavigatorBase::navigator();
        auto* screen = nav ? nav->LastSceneInStack() : nullptr;
        // Screens of one kind follow each other (a category in a category): told apart by id.
        if (screen && screen->uniqueId() != m_topId) {
            m_topId = screen->uniqueId();
            seen.push_back(top);
            m_settled = 0;
        }
        if (finished || !failure.empty() || !skipped.empty()) {
            host.requestStop();
            return;
        }
        bool waiting = screen && screen->layout() && screen->layout()->isWait();
        if (!screen || !nav->noAnimPlaying() || nav->touchBlocked() || waiting) {
            m_settled = 0;
            return;
        }
        // A few frames on top and idle: its opening, and what it asks for at once, has run.
        if (++m_settled < 10)
            return;
        // Escape presses closer than 500 ms on the client's clock count as one double press.
        if (m_escapeAt && Common::BVCommon::now() - *m_escapeAt < 600)
            return;
        if (m_step >= steps.size()) {
            finished = true;
            return;
        }
        Step& step = steps[m_step];
        const std::string& want = step.screen == "logon" ? logon : step.screen;
        if (top != want) {
            if (++m_wrong > 600) {
                failure = "expected " + want + " on top, " + top + " stayed there";
                return;
            }
            return;
        }
        m_wrong = 0;
        if (!m_acted) {
            m_acted = step.act(*this);
            m_settled = 0;
            if (!m_acted && ++m_tries > 600)
                failure = "nothing to act on in " + top + " (step " + std::to_string(m_step) + ")";
            if (m_acted && !step.done)
                next();
            return;
        }
        if (step.done(*this))
            next();
        else if (++m_tries > 600)
            failure = "the click in " + top + " (step " + std::to_string(m_step) + ") had no effect";
    }

    // ---- What a step can do

    BVNodePtr screenNode() const
    {
        auto* nav = Views::BVNavigatorBase::navigator();
        auto* s = nav ? nav->LastSceneInStack() : nullptr;
        return s ? s->node() : nullptr;
    }

    template <class T>
    T* topAs() const
    {
        auto* nav = Views::BVNavigatorBase::navigator();
        return nav ? dynamic_cast<T*>(nav->LastSceneInStack()) : nullptr;
    }

    // A point (scene units) where a click reaches `element`: the middle of its drawn
    // rectangles first; where another element covers the middle, the first point of a grid
    // over them that still reaches it. None when nothing of it takes a click.
    std::optional<Platform::BVVector2> clickPoint(const BVNodePtr& element)
    {
        auto target = BVPointerRouter::handlerNode(element);
        if (!target)
            return std::nullopt;
        std::vector<Platform::BVRect> rects;
        for (const auto& item : m_scene->drawList())
            if (item.graphic->raycastTarget() && isUnder(item.node, element) &&
                BVPointerRouter::handlerNode(item.node) == target)
                rects.push_back(Platform::boundsOf(item.corners));
        auto reaches = [&](Platform::BVVector2 p) {
            return BVPointerRouter::handlerNode(BVPointerRouter::hit(*m_scene, p)) == target;
        };
        for (const auto& r : rects) {
            Platform::BVVector2 middle{r.x + r.width / 2.0f, r.y + r.height / 2.0f};
            if (reaches(middle))
                return middle;
        }
        for (const auto& r : rects)
            for (int j = 1; j < 8; ++j)
                for (int i = 1; i < 8; ++i) {
                    Platform::BVVector2 p{r.x + r.width * static_cast<float>(i) / 8.0f,
                                          r.y + r.height * static_cast<float>(j) / 8.0f};
                    if (reaches(p)) {
                        notes.push_back(element->name() + ": its middle is covered, clicked beside it");
                        return p;
                    }
                }
        return std::nullopt;
    }

    // Clicks `element` (false, with a note, when no point of it takes a click).
    bool click(const BVNodePtr& element)
    {
        if (!element)
            return false;
        auto p = clickPoint(element);
        if (!p)
            return false;
        auto px = m_window->toPixels(*p);
        int x = static_cast<int>(std::lround(px.x)), y = static_cast<int>(std::lround(px.y));
        push(SDL_MOUSEMOTION, x, y);
        push(SDL_MOUSEBUTTONDOWN, x, y);
        push(SDL_MOUSEBUTTONUP, x, y);
        return true;
    }

    bool clickNamed(const std::string& name) { return click(findNamed(screenNode(), name)); }
    Platform::BVWindow* window() const { return m_window; }

    // The road needs this element and the layout gives it no point that takes a click.
    bool needs(const std::string& name) { return needs(findNamed(screenNode(), name), name); }
    bool needs(const BVNodePtr& element, const std::string& name)
    {
        if (click(element))
            return true;
        if (element && ++m_tries > 60) {
            auto r = Platform::boundsOf(element->worldCorners());
            auto over = BVPointerRouter::hit(*m_scene, {r.x + r.width / 2.0f, r.y + r.height / 2.0f});
            skipped = "the layout of " + Host::BVScreenShots::topScreen() + " gives '" + name +
                      "' no point where a click reaches it (its middle is under " +
                      (over ? over->path() : std::string("nothing that takes a touch")) + ")";
        }
        return false;
    }

    bool escape()
    {
        pressEscape(*m_window);
        m_escapeAt = Common::BVCommon::now();
        return true;
    }

    // The cell of the shown category that leads to its first room.
    bool clickCellToFirstRoom()
    {
        auto* category = topAs<Lobby::BVSCategory>();
        auto model = category ? std::dynamic_pointer_cast<Models::BVMCategory>(category->context()) : nullptr;
        auto key = model ? Modules::BVApplicationLobbyRoad::cellToFirstRoom(*model) : std::string();
        return !key.empty() && needs(key);
    }

private:
    void push(Uint32 type, int x, int y)
    {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.windowID = m_window->windowId();
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.windowID = m_window->windowId();
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = x;
            e.button.y = y;
        }
        SDL_PushEvent(&e);
    }

    void next()
    {
        ++m_step;
        m_acted = false;
        m_tries = 0;
        m_settled = 0;
    }

    Platform::BVScene* m_scene = nullptr;
    Platform::BVWindow* m_window = nullptr;
    size_t m_step = 0;
    bool m_acted = false;
    int32_t m_settled = 0;
    int32_t m_tries = 0;
    int32_t m_wrong = 0;
    int32_t m_topId = 0;
    std::optional<int64_t> m_escapeAt;
};

std::string joined(const std::vector<std::string>& v)
{
    std::ostringstream out;
    for (const auto& s : v)
        out << s << ' ';
    return out.str();
}

// The entry screen's logon button (the one a click reaches) and the logon screen's consent and
// button: the first steps of every road.
std::vector<Driver::Step> signInSteps()
{
    auto logonStep = [](Driver& r) {
        // The logon button unlocks once the user consents.
        auto button = findNamed(r.screenNode(), "logonButton");
        auto selectable = button ? button->component<Platform::BVSelectable>() : nullptr;
        if (selectable && selectable->isInteractable())
            return r.needs("logonButton");
        // The consent is clicked once; the logon button's state is the sign that it took.
        auto toggle = findNamed(r.screenNode(), "AgreeToggle");
        auto slider = toggle ? findNamed(toggle, "Slider") : nullptr;
        if (slider && !r.consented)
            r.consented = r.needs(slider, "AgreeToggle/Slider");
        return false;
    };
    return {
        {"BVSEnter",
         [](Driver& r) {
             for (const char* b : {"GooglePlayButton", "QuickButton"})
                 if (r.clickNamed(b)) {
                     r.logon = std::string(b) == "QuickButton" ? "BVSLogonQuick" : "BVSLogonGooglePlay";
                     return true;
                 }
             return r.needs("GooglePlayButton");
         }},
        {"logon", logonStep},
    };
}

// The durak edition in a window against the local service, driven by the road's steps until
// they end (or fail); the driver keeps what it saw.
void runRoad(Driver& d)
{
    BVTempDir data, keys;
    auto service = Child::start({BV_SERVICE_BIN, "--port", "0", "--data", data.path().string(), "--ping", "30"}, false);
    ASSERT_TRUE(service.waitFor("listening ", 30)) << service.text;
    Host::BVHostOptions o;
    o.edition = "durak";
    o.dataFolder = data.path();
    o.keyFolder = keys.path();
    o.resources = std::string(BV_SOURCE_DIR) + "/resources";
    o.window = true;
    o.seconds = 300; // a guard only: the road ends the run
    Host::BVHost* running = nullptr;
    o.onFrame = [&d, &running](Platform::BVScene& scene, Platform::BVWindow* window) {
        d.frame(scene, window, *running);
    };
    Host::BVHost host(o);
    running = &host;
    host.run();
    service.stop();
    for (const auto& n : d.notes)
        std::cout << "note: " << n << '\n';
}

TEST(ClickRoad, SignInReachARoomOpenATablesPageAndComeBackToTheLobbyWithMouseAndEscape)
{
    if (!haveDisplay())
        GTEST_SKIP() << "no display (DISPLAY unset): the window tests run under xvfb-run";
    Driver d;
    d.steps = signInSteps();
    d.steps.insert(d.steps.end(), {
        {"BVSLobby", [](Driver& r) { return r.clickCellToFirstRoom(); }},
        {"BVSCategory", [](Driver& r) { return r.clickCellToFirstRoom(); }},
        {"BVSCategory", [](Driver& r) { return r.clickCellToFirstRoom(); }},
        // A table row selects its table: the information panel shows it.
        {"BVSRoom",
         [](Driver& r) {
             std::vector<BVNodePtr> rows;
             std::function<void(const BVNodePtr&)> walk = [&](const BVNodePtr& n) {
                 if (n->component<Lobby::BVVQuickTableCell>() && n->activeInHierarchy())
                     rows.push_back(n);
                 for (const auto& c : n->children())
                     walk(c);
             };
             walk(r.screenNode());
             for (const auto& row : rows)
                 if (r.click(row))
                     return true;
             if (!rows.empty() && ++r.rowTries > 60)
                 r.skipped = "the layout of BVSRoom gives none of its " + std::to_string(rows.size()) +
                             " table rows a point where a click reaches it";
             return false;
         },
         [](Driver& r) {
             auto* room = r.topAs<Lobby::BVSRoomQuick>();
             return room && room->m_infoTable;
         }},
        {"BVSRoom", [](Driver& r) { return r.needs("TableInfoButton"); }},
        {"BVSTableInfo", [](Driver& r) { return r.escape(); }},
        {"BVSRoom", [](Driver& r) { return r.escape(); }},
        {"BVSCategory", [](Driver& r) { return r.escape(); }},
        {"BVSCategory", [](Driver& r) { return r.escape(); }},
        // At the root Escape asks whether to leave.
        {"BVSLobby", [](Driver& r) { return r.escape(); },
         [](Driver&) {
             auto manager = Views::BVVModalManager::manager();
             return manager && manager->isModal<Views::BVVModalExit>();
         }},
    });
    runRoad(d);
    ASSERT_TRUE(d.failure.empty()) << d.failure << "; screens: " << joined(d.seen);
    // The screens are laid out: an element with no clickable point is a fault of its layout.
    ASSERT_TRUE(d.skipped.empty()) << d.skipped << "; screens so far: " << joined(d.seen);
    ASSERT_TRUE(d.finished) << "screens: " << joined(d.seen);
    std::vector<std::string> want{"BVSAppLoad", "BVSEnter", d.logon, "BVSLobby", "BVSCategory", "BVSCategory",
                                  "BVSRoom", "BVSTableInfo", "BVSRoom", "BVSCategory", "BVSCategory", "BVSLobby"};
    EXPECT_EQ(d.seen, want);
}

// A visible label that reads `text` somewhere under `from`.
bool showsText(const BVNodePtr& from, const std::string& text)
{
    if (!from || !from->activeInHierarchy())
        return false;
    if (auto l = from->component<Platform::BVLabel>(); l && l->text() == text)
        return true;
    for (const auto& c : from->children())
        if (showsText(c, text))
            return true;
    return false;
}

TEST(ClickRoad, TheLobbysSettingsCellOpensTheOwnProfileWithItsSoundSwitch)
{
    if (!haveDisplay())
        GTEST_SKIP() << "no display (DISPLAY unset): the window tests run under xvfb-run";
    Driver d;
    d.steps = signInSteps();
    d.steps.insert(d.steps.end(), {
        {"BVSLobby",
         [](Driver& r) {
             auto* lobby = r.topAs<Lobby::BVSCategory>();
             auto model = lobby ? std::dynamic_pointer_cast<Models::BVMCategory>(lobby->context()) : nullptr;
             auto settings = model ? model->m_subcategories.find("settings") : nullptr;
             return settings && r.needs(settings->m_path);
         }},
        {"BVSProfile", [](Driver&) { return true; },
         [](Driver& r) {
             if (!showsText(r.screenNode(), "Sound"))
                 return false;
             const char* dir = std::getenv("BV_WINDOW_SHOTS"); // to be looked at
             if (dir && *dir && r.window())
                 r.window()->draw(std::filesystem::path(dir) / "settings-profile.png");
             return true;
         }},
    });
    runRoad(d);
    ASSERT_TRUE(d.failure.empty()) << d.failure << "; screens: " << joined(d.seen);
    ASSERT_TRUE(d.skipped.empty()) << d.skipped << "; screens so far: " << joined(d.seen);
    EXPECT_TRUE(d.finished) << "screens: " << joined(d.seen);
}

} // namespace
} // namespace BV::Test

#endif
