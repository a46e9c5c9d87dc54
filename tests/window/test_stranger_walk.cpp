// A stranger's walk through the lobby in the window: once signed in, every button the lobby shows
// is clicked by the mouse in turn, what it opens is drawn as a picture, each button found there is
// clicked too, and Escape (the device's back key) brings the client back to the lobby each time.
// A look-around to be read by a person: it runs only with BV_WALK_SHOTS set to a folder (the
// pictures go there, with walk.txt telling each press, the screen it opened and the labels seen);
// BV_WALK_EDITION and BV_WALK_DEVICE pick the edition and the device profile.

#include "tests/window/BVWindowFind.h"
#include "tests/window/BVWindowMouse.h"

#include "app/BVApplicationLobbyRoad.h"
#include "core/BVCommon.h"
#include "host/BVScreenShots.h"
#include "platform/scene/BVControls.h"
#include "ui/modals/BVVModalExit.h"
#include "ui/modals/BVVModalManager.h"
#include "ui/navigation/BVNavigatorBase.h"
#include "ui/navigation/BVVLayout.h"
#include "ui/navigation/BVVSceneBase.h"

#include <cstdlib>
#include <deque>
#include <fstream>
#include <set>

#if defined(BV_SERVICE_BIN)

namespace BV::Test {
namespace {

using Platform::BVNodePtr;

// Explores the client breadth first, each walk being a list of button paths pressed in order from
// the home screen. The host calls the explorer once a frame: it signs in, takes a walk from the
// queue, presses its buttons one per settled moment, looks, and goes back home. A look draws the
// screen, logs it and queues one longer walk for each button not met before. Paths are kept
// instead of nodes and looked up again at each press. The test starts the service, sets the
// explorer's fields, and only then runs the host.
BVNodePtr byPath(const BVNodePtr& from, const std::string& path)
{
    if (!from)
        return nullptr;
    for (const auto& c : from->children()) {
        if (!c->activeInHierarchy())
            continue;
        if (c->path() == path)
            return c;
        // The added slash keeps "A/B" from being taken for a parent of "A/Bc/D".
        if (path.rfind(c->path() + "/", 0) == 0)
            if (auto deeper = byPath(c, path))
                return deeper;
    }
    return nullptr;
}

std::string fileName(std::string s)
{
    // The cast matters: isalnum is undefined for negative values, which the bytes of non-Latin
    // text can be.
    for (auto& c : s)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-')
            c = '_';
    // The end of the name is kept, as it tells the most about the button.
    if (s.size() > 120)
        s = s.substr(s.size() - 120);
    return s;
}

class Explorer {
public:
    std::filesystem::path dir;
    std::ofstream log;
    // The most presses in one walk. With 2, the look at home queues walks of one press, their
    // looks queue walks of two, and looks after two presses queue nothing.
    int maxDepth = 2;
    // Where each walk starts and ends: the lobby, or the first room of the lobby tree.
    Modules::BVApplicationLobbyRoad::Goal goal = Modules::BVApplicationLobbyRoad::Goal::signIn;
    // Must be the screen where the goal's road ends, or the walk never starts; the two are changed
    // together.
    std::string home = "BVSLobby";
    // In the clock's milliseconds. It has to be set before the run: left at 0, the walk stops on
    // the first frame after signing in.
    int64_t endAt = 0;
    std::string failure;

    // Does at most one thing a frame and returns. The sign-in and the end of the run are checked
    // before the phases, so they can cut into any of them.
    void frame(Platform::BVScene& scene, Platform::BVWindow* window, Host::BVHost& host)
    {
        mouse.scene = &scene;
        mouse.window = window;
        if (!window) {
            failure = "no window";
            host.requestStop();
            return;
        }
        if (!m_road)
            m_road = std::make_unique<Modules::BVApplicationLobbyRoad>(scene, goal);
        if (!m_signedIn) {
            m_road->step();
            if (m_road->arrived() && top() == home) {
                m_signedIn = true;
                // The empty walk presses nothing and only looks at home, which fills the queue.
                // After a later sign-in it is not added again once a walk with presses has been
                // taken.
                if (m_todo.empty() && m_current.empty())
                    m_todo.push_back({});
                m_phase = Phase::pick;
            }
            return;
        }
        // A press that signed out: in again, and on with the rest.
        if (top().rfind("BVSLogon", 0) == 0 || top() == "BVSEnter") {
            if (!settled())
                return;
            if (modals() > 0) {
                back(*window, "");
                return;
            }
            note("signed out at " + top() + ": signing in again");
            m_road = std::make_unique<Modules::BVApplicationLobbyRoad>(scene, goal);
            // The walk under way is dropped: signing in sets the phase to pick, which takes the
            // next one.
            m_signedIn = false;
            return;
        }
        // An empty queue alone is not the end, since the last walk may still be under way.
        if (Common::BVCommon::now() > endAt || (m_todo.empty() && m_phase == Phase::pick)) {
            host.requestStop();
            return;
        }
        if (!settled())
            return;
        switch (m_phase) {
        case Phase::pick: {
            if (!atLobby()) {
                back(*window, "not at the lobby before a walk");
                return;
            }
            m_current = m_todo.front();
            // Taken from the front while new walks join at the back, so shorter walks come first.
            m_todo.pop_front();
            m_at = 0;
            m_phase = Phase::press;
            return;
        }
        case Phase::press: {
            if (m_at < m_current.size()) {
                auto node = byPath(scene.root(), m_current[m_at]);
                // A button that is gone or covered ends this walk early; the note tells which
                // press failed.
                if (!node || !mouse.click(node)) {
                    note("cannot press " + m_current[m_at] + " at step " + std::to_string(m_at) + " (" + top() + ")");
                    m_phase = Phase::back;
                    return;
                }
                ++m_at;
                return;
            }
            // Three settled moments of 45 frames each, so the picture comes about 135 calm frames
            // after the last press.
            if (++m_looks < 3) // what loads on opening has come
                return;
            m_looks = 0;
            look(scene, *window);
            m_phase = Phase::back;
            m_backs = 0;
            return;
        }
        case Phase::back: {
            if (atLobby()) {
                m_phase = Phase::pick;
                return;
            }
            // With the room as home, Escape can go past it to the lobby or the category screen;
            // the road then leads in again.
            if (home != "BVSLobby" && (top() == "BVSLobby" || top() == "BVSCategory") && modals() == 0) {
                m_road = std::make_unique<Modules::BVApplicationLobbyRoad>(scene, goal);
                m_signedIn = false;
                m_phase = Phase::pick;
                return;
            }
            // The first two tries press Escape, the third to the eighth try a window's button
            // first, and the ninth gives up.
            if (++m_backs > 8) {
                note("Escape did not bring the lobby back: " + top() + " modals " + std::to_string(modals()));
                window->draw(dir / ("stuck-" + std::to_string(m_shots++) + ".png"));
                m_phase = Phase::pick;
                // Six times a new road is taken from here; the seventh empties the queue, which
                // ends the run on the next signed-in frame.
                if (++m_reroads > 6) {
                    m_todo.clear();
                    return;
                }
                m_road = std::make_unique<Modules::BVApplicationLobbyRoad>(scene, goal);
                m_signedIn = false;
                return;
            }
            // A window the back key leaves alone (a message, a question) closes by its button.
            if (modals() > 0 && m_backs > 2 && closeModal(scene))
                return;
            back(*window, "");
            return;
        }
        }
    }

private:
    // Each walk goes pick, press, back and then pick again.
    enum class Phase { pick, press, back };

    std::string top() const { return Host::BVScreenShots::topScreen(); }
    int modals() const
    {
        auto m = Views::BVVModalManager::manager();
        return m ? m->modalCount() : 0;
    }
    bool atLobby() const { return top() == home && modals() == 0; }

    // True once the client has been calm for 45 frames in a row. It starts counting afresh after
    // each true, so two actions are at least that far apart.
    bool settled()
    {
        auto* nav = Views::BVNavigatorBase::navigator();
        auto* screen = nav ? nav->LastSceneInStack() : nullptr;
        auto m = Views::BVVModalManager::manager();
        // A missing navigator leaves the screen null too, and the first test then keeps the
        // navigator from being used.
        bool busy = !screen || !nav->noAnimPlaying() || nav->touchBlocked() ||
                    (screen->layout() && screen->layout()->isWait()) || (m && m->isModalWaitShow());
        if (busy) {
            m_settled = 0;
            if (++m_busy > 1200) { // 20 s busy: note it and go on
                m_busy = 0;
                note("busy for 20 s at " + top());
                return true;
            }
            return false;
        }
        m_busy = 0;
        if (++m_settled < 45)
            return false;
        // The count is kept while this waits, so the answer turns true as soon as the 700 ms after
        // Escape have passed.
        if (m_escapeAt && Common::BVCommon::now() - *m_escapeAt < 700)
            return false;
        m_settled = 0;
        return true;
    }

    void back(Platform::BVWindow& window, const std::string& why)
    {
        if (!why.empty())
            note(why + ": " + top());
        if (atLobby())
            return;
        pressEscape(window);
        m_escapeAt = Common::BVCommon::now();
    }


    // Returns whether a click was made; on false the caller presses Escape instead.
    bool closeModal(Platform::BVScene& scene)
    {
        auto place = findNamed(scene.root(), "ModalPlace");
        if (!place)
            return false;
        std::vector<BVNodePtr> found;
        for (auto& b : place->componentsInChildren<Platform::BVSelectable>(false))
            if (shown(b) && b->isInteractable() && mouse.clickPoint(b->node()))
                found.push_back(b->node());
        // The wanted names are the outer loop, so a "Close" anywhere in the window wins over a
        // "No" found before it. Part of a name is enough, and case counts.
        for (const char* want : {"Close", "close", "No", "Cancel", "Ok", "OK"})
            for (auto& n : found)
                if (n->name().find(want) != std::string::npos) {
                    note("closed " + top() + "'s window by " + n->path());
                    return mouse.click(n);
                }
        if (found.empty())
            return false;
        note("closed " + top() + "'s window by its first button " + found.front()->path());
        return mouse.click(found.front());
    }

    // The buttons a click reaches now, by scene path.
    std::vector<std::string> buttons(Platform::BVScene& scene)
    {
        std::vector<std::string> out;
        for (auto& b : scene.root()->componentsInChildren<Platform::BVSelectable>(false))
            if (shown(b) && b->isInteractable() && mouse.clickPoint(b->node()))
                out.push_back(b->node()->path());
        return out;
    }

    // One line for each shown label: its text, node name, position and size, cut to whole units,
    // as in "[Play] Title 10,20 100x30".
    std::string labels(Platform::BVScene& scene)
    {
        std::string out;
        for (auto& l : scene.root()->componentsInChildren<Platform::BVLabel>(false))
            if (shown(l)) {
                auto r = Platform::boundsOf(l->node()->worldCorners());
                out += "    [" + l->text() + "] " + l->node()->name() + " " + std::to_string(int(r.x)) + "," +
                       std::to_string(int(r.y)) + " " + std::to_string(int(r.width)) + "x" +
                       std::to_string(int(r.height)) + "\n";
            }
        return out;
    }

    void look(Platform::BVScene& scene, Platform::BVWindow& window)
    {
        std::string name = std::to_string(m_shots++) + "-" + top();
        // Only the last part of the path: "A/B/Play" gives "Play". A path with no slash is kept
        // whole, since npos + 1 is 0.
        if (!m_current.empty())
            name += "-" + fileName(m_current.back().substr(m_current.back().rfind('/') + 1));
        window.draw(dir / (name + ".png"));
        log << "== " << name << " after:";
        for (auto& p : m_current)
            log << " " << p;
        log << "\n  top " << top() << " modals " << modals() << "\n" << labels(scene);
        auto here = buttons(scene);
        log << "  buttons:\n";
        for (auto& b : here)
            log << "    " << b << "\n";
        // The shown buttons left out of the list above, each with its reason: disabled, or what a
        // press at its middle would hit.
        for (auto& b : scene.root()->componentsInChildren<Platform::BVSelectable>(false))
            if (shown(b) && (!b->isInteractable() || !mouse.clickPoint(b->node()))) {
                auto r = Platform::boundsOf(b->node()->worldCorners());
                auto over = Platform::BVPointerRouter::hit(scene, {r.x + r.width / 2, r.y + r.height / 2});
                log << "    (" << (b->isInteractable() ? "covered by " + (over ? over->path() : std::string("nothing"))
                                                       : std::string("disabled"))
                    << ") " << b->node()->path() << "\n";
            }
        log.flush();
        if (static_cast<int>(m_current.size()) >= maxDepth)
            return;
        for (auto& b : here) {
            // Each key is queued once in the whole run, by the first walk that finds it.
            if (!m_seen.insert(key(b)).second)
                continue;
            auto next = m_current;
            next.push_back(b);
            m_todo.push_back(next);
        }
    }

    // A button's place below its screen: the bars' buttons are the same on every screen.
    static std::string key(const std::string& path)
    {
        const std::string nav = "NavigatorPlace/";
        auto at = path.find(nav);
        if (at == std::string::npos)
            return path;
        // Cuts everything up to and including the screen's name:
        // "Root/NavigatorPlace/Shop/navbarPlace/Back" gives "navbarPlace/Back", the same for every
        // screen. Buttons outside the bars keep their full path and count separately on each
        // screen.
        auto slash = path.find('/', at + nav.size());
        auto rest = slash == std::string::npos ? path : path.substr(slash + 1);
        if (rest.find("navbarPlace") != std::string::npos || rest.find("toolbarPlace") != std::string::npos)
            return rest;
        return path;
    }

    void note(const std::string& s)
    {
        log << "!! " << s << "\n";
        // Written out at once, so the log is complete up to here if the run breaks off.
        log.flush();
    }

    Mouse mouse;
    std::unique_ptr<Modules::BVApplicationLobbyRoad> m_road;
    bool m_signedIn = false;
    std::deque<std::vector<std::string>> m_todo;
    // Stays filled after the walk ends, until the next one is picked; the picture's name and the
    // log read it.
    std::vector<std::string> m_current;
    // Never cleared, so signing in again does not repeat buttons already queued.
    std::set<std::string> m_seen;
    size_t m_at = 0;
    Phase m_phase = Phase::pick;
    int m_reroads = 0, m_looks = 0, m_settled = 0, m_busy = 0, m_backs = 0, m_shots = 0;
    std::optional<int64_t> m_escapeAt;
};

TEST(StrangerWalk, EveryLobbyButtonOpensAndEscapeComesBack)
{
    const char* out = std::getenv("BV_WALK_SHOTS");
    if (!out || !*out)
        GTEST_SKIP() << "a look-around: set BV_WALK_SHOTS to a folder for its pictures";
    if (!haveDisplay())
        GTEST_SKIP() << "no display (DISPLAY unset): the window tests run under xvfb-run";
    const char* edition = std::getenv("BV_WALK_EDITION");
    const char* device = std::getenv("BV_WALK_DEVICE");
    const char* depth = std::getenv("BV_WALK_DEPTH");
    BVTempDir data, keys;
    auto service = Child::start({BV_SERVICE_BIN, "--port", "0", "--data", data.path().string(), "--ping", "30"}, false);
    ASSERT_TRUE(service.waitFor("listening ", 30)) << service.text;
    Explorer x;
    x.dir = out;
    std::filesystem::create_directories(x.dir);
    x.log.open(x.dir / "walk.txt");
    // Text that is no number gives 0, and then only the home screen is looked at.
    if (depth && *depth)
        x.maxDepth = std::atoi(depth);
    if (const char* from = std::getenv("BV_WALK_FROM"); from && std::string(from) == "room") {
        x.goal = Modules::BVApplicationLobbyRoad::Goal::room;
        x.home = "BVSRoom";
    }
    // 1500 seconds, below the host's own 1600, so the walk can end by itself first.
    x.endAt = Common::BVCommon::now() + 1000 * 1500;
    Host::BVHostOptions o;
    o.edition = edition && *edition ? edition : "durak";
    o.device = device && *device ? device : "phone-portrait";
    o.dataFolder = data.path();
    o.keyFolder = keys.path();
    o.resources = std::string(BV_SOURCE_DIR) + "/resources";
    o.trust = data.path().string() + ".ca.pem"; // the service's own CA, for its https hosts
    o.window = true;
    o.seconds = 1600;
    // The callback needs the host, but the host is made from the options that hold the callback.
    // The pointer closes the circle and must be set before run().
    Host::BVHost* running = nullptr;
    o.onFrame = [&x, &running](Platform::BVScene& scene, Platform::BVWindow* window) {
        x.frame(scene, window, *running);
    };
    Host::BVHost host(o);
    running = &host;
    host.run();
    service.stop();
    // Missed presses and screens that Escape did not leave are only noted in walk.txt; what fails
    // here is having no window.
    EXPECT_TRUE(x.failure.empty()) << x.failure;
}

} // namespace
} // namespace BV::Test

#endif
