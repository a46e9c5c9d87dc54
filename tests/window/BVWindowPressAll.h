#pragma once
// Presses every control a pointer reaches on a screen, as a person does in the window, and notes
// what followed each press: a request the client sent, a screen or modal that opened or closed,
// or a visible change of the scene. Runs inside the host's window run (its onFrame and onLog):
// signs in, walks by mouse from the lobby to each stop, lists the stop's controls, and for each
// one comes back to the stop (Escape, or the walk again), presses it and watches. A control that
// is drawn disabled is noted as such and not pressed; input fields take typing, not presses, and
// are left out.

#include "tests/window/BVWindowFind.h"
#include "tests/window/BVWindowMouse.h"

#include "app/BVApplicationLobbyRoad.h"
#include "game/views/BVVGameVote.h"
#include "core/BVCommon.h"
#include "host/BVHost.h"
#include "host/BVScreenShots.h"
#include "platform/scene/BVControls.h"
#include "platform/device/BVUrlOpener.h"
#include "platform/scene/BVGraphics.h"
#include "platform/window/BVPointerRouter.h"
#include "social/BVSocialLink.h"
#include "ui/media/sound/ISounds.h"
#include "ui/modals/BVVModal.h"
#include "ui/modals/BVVModalManager.h"
#include "ui/navigation/BVNavigatorBase.h"
#include "ui/navigation/BVVLayout.h"
#include "ui/navigation/BVVSceneBase.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace BV::Test {

// A place to press over: reached from the lobby by clicking the nodes of `route` (scene paths,
// "@name" for the first shown node of that name, "%name" the same with the list under the
// middle of the window scrolled down by the wheel until one shows, "/a/b" for the first shown
// node whose path ends so, or "*name" for the first whose name is that or ends in "." and that,
// as a lobby cell's is) one after the other; "!name" waits until a window of that name has come
// and gone by itself, "=name" until that screen is on top.
struct PressStop {
    std::string name;               // as the table names it
    std::vector<std::string> route; // empty: the lobby itself
    bool modal = false;             // the route ends on a modal: only its controls are pressed
    // A game table, seated or watching: it changes by itself (clocks, votes, the others' moves)
    // and opens its own windows, so what it does alone is learnt over a few seconds, a press
    // counts only what differs beyond that, and the table is left by its leave question.
    bool live = false;
};

// What followed one press.
struct PressSeen {
    std::string stop, control;
    bool disabled = false, selected = false;
    bool request = false, screen = false, modal = false, address = false, change = false;
    bool sound = false; // the client's sound setting switched
    std::string detail; // the request, the screen, or the first change seen

    bool dead() const { return !disabled && !selected && !request && !screen && !modal && !address && !change && !sound; }
    std::string follows() const
    {
        if (disabled)
            return "disabled";
        if (selected)
            return "selected";
        std::string out;
        auto add = [&out](bool on, const char* what) {
            if (on)
                out += (out.empty() ? "" : "|") + std::string(what);
        };
        add(request, "request");
        add(screen, "screen");
        add(modal, "modal");
        add(address, "address");
        add(change, "change");
        add(sound, "sound");
        return out.empty() ? "nothing" : out;
    }
};

// What the client sends, heard from its log: socket packs and HTTP requests (the keep-alive
// answer left out: it goes by itself).
class SentLog {
public:
    void hear(const std::string& entry)
    {
        std::string what;
        if (auto at = entry.find("pack sent:<"); at != std::string::npos) {
            // Its commands' paths: "/lobby/pong" answers the server's keep-alive by itself.
            for (auto p = entry.find(" path=\"", at); p != std::string::npos; p = entry.find(" path=\"", p + 1)) {
                auto end = entry.find('"', p + 7);
                auto path = entry.substr(p + 7, end == std::string::npos ? 0 : end - p - 7);
                if (path != "/lobby/pong")
                    what += (what.empty() ? "" : " ") + path;
            }
        } else if (auto r = entry.find("Request: '"); r != std::string::npos && entry.find("BVHttpImage") == std::string::npos) {
            // A picture is loaded for what is shown, not for a press; the usage tracker counts by itself.
            auto end = entry.find('\'', r + 10);
            what = entry.substr(r + 10, end == std::string::npos ? 0 : end - r - 10);
            if (what.find("tracker") != std::string::npos)
                what.clear();
        }
        if (what.empty())
            return;
        std::lock_guard lock(m_lock);
        ++m_count;
        m_last = what;
    }
    int64_t count() const
    {
        std::lock_guard lock(m_lock);
        return m_count;
    }
    std::string last() const
    {
        std::lock_guard lock(m_lock);
        return m_last;
    }

private:
    mutable std::mutex m_lock;
    int64_t m_count = 0;
    std::string m_last;
};

// What a person sees of one node: its text, picture, switch, slider value, whether it takes
// presses, and where it stands (each empty where the node has none).
struct Look {
    std::string text, sprite, toggle, value, live, rect;
    bool operator==(const Look&) const = default;
    std::string str() const { return text + sprite + toggle + value + live + rect; }
    // The ways `other` differs from this look.
    std::set<std::string> aspects(const Look& other) const
    {
        std::set<std::string> out;
        if (text != other.text)
            out.insert("text");
        if (sprite != other.sprite)
            out.insert("sprite");
        if (toggle != other.toggle)
            out.insert("toggle");
        if (value != other.value)
            out.insert("value");
        if (live != other.live)
            out.insert("live");
        if (rect != other.rect)
            out.insert("rect");
        return out;
    }
};

class PressAll {
public:
    std::vector<PressStop> stops;
    std::vector<PressSeen> seen;
    std::vector<std::string> notes; // what could not be done, by stop
    std::vector<std::string> covered; // shown, enabled, and no click reaches them
    std::vector<std::string> unreached; // stops whose route could not be pressed
    SentLog sent;
    std::string failure;
    int64_t endAt = 0; // a guard: the clock time the run stops at
    std::filesystem::path shots; // not empty: the window before each press, drawn there
    int64_t seconds = 270; // the run's own guard

    void frame(Platform::BVScene& scene, Platform::BVWindow* window, Host::BVHost& host)
    {
        mouse.scene = &scene;
        mouse.window = window;
        if (!window) {
            failure = "no window";
            host.requestStop();
            return;
        }
        if (endAt == 0)
            endAt = Common::BVCommon::now() + 1000 * seconds;
        if (Common::BVCommon::now() > endAt) {
            failure = "out of time at stop " + stopName() + " (" + top() + ")";
            host.requestStop();
            return;
        }
        if (!m_road)
            m_road = std::make_unique<Modules::BVApplicationLobbyRoad>(scene, Modules::BVApplicationLobbyRoad::Goal::signIn);
        if (!m_signedIn) {
            m_road->step();
            if (m_road->arrived() && top() == "BVSLobby") {
                m_signedIn = true;
                m_phase = Phase::toLobby;
            }
            return;
        }
        if ((top().rfind("BVSLogon", 0) == 0 || top() == "BVSEnter") && m_phase != Phase::observe) {
            // Signed out (a press did it): in again, and on with the rest.
            if (!settled())
                return;
            if (modals() > 0) {
                escape(*window);
                return;
            }
            m_road = std::make_unique<Modules::BVApplicationLobbyRoad>(scene, Modules::BVApplicationLobbyRoad::Goal::signIn);
            m_signedIn = false;
            return;
        }
        if (m_stop >= stops.size()) {
            host.requestStop();
            return;
        }
        if (!settled())
            return;
        switch (m_phase) {
        case Phase::toLobby:
            if (top() == "BVSLobby" && modals() == 0) {
                ++m_walks;
                if (m_stopStart == 0)
                    m_stopStart = Common::BVCommon::now();
                m_at = 0;
                m_phase = Phase::route;
                return;
            }
            if (++m_backs > 24) { // a loaded machine drops a back key now and then
                nextStop("Escape did not bring the lobby back from " + top());
                m_backs = 0;
                return;
            }
            // A table's back key asks whether to leave: on the way out the answer is yes.
            if (leaveQuestionOk(scene))
                return;
            if (modals() > 0 && m_backs > 2 && closeModal(scene))
                return;
            escape(*window);
            return;
        case Phase::route: {
            auto& route = stops[m_stop].route;
            if (m_at < route.size() && route[m_at].rfind("=", 0) == 0) {
                // A screen the step before asked the server for: waited for, and the step
                // pressed again now and then (a screen still filling lets a click go by).
                if (top() != route[m_at].substr(1) && ++m_routeWaits < 60) {
                    if (m_routeWaits % 8 == 0 && m_at > 0)
                        if (auto before = find(scene, route[m_at - 1]); before && mouse.clickPoint(before))
                            mouse.click(before);
                    return;
                }
                m_routeWaits = 0;
                ++m_at;
                return;
            }
            if (m_at < route.size() && route[m_at].rfind("!", 0) == 0) {
                // A window the stop opens by itself and closes by itself (a first roll): waited
                // out, not pressed.
                const bool there = findNamed(scene.root(), route[m_at].substr(1)) != nullptr;
                m_waitSeen = m_waitSeen || there;
                if ((there || !m_waitSeen) && ++m_routeWaits < (m_waitSeen ? 80 : 20))
                    return;
                m_routeWaits = 0;
                m_waitSeen = false;
                ++m_at;
                return;
            }
            if (m_at < route.size()) {
                auto node = find(scene, route[m_at]);
                // What a screen loads after it opens (a room's tables) comes within a few seconds;
                // what opens over it as it comes (a table's first window) goes again.
                if ((!node || !mouse.clickPoint(node)) && ++m_routeWaits < 300) {
                    if (route[m_at].rfind("%", 0) == 0 && m_routeWaits % 20 == 0)
                        wheelDown(scene, *window);
                    // The step before took no click (a table busy dealing lets none through):
                    // once more, every few seconds.
                    if (m_routeWaits % 16 == 0 && m_at > 0)
                        if (auto before = find(scene, route[m_at - 1]); before && mouse.clickPoint(before))
                            mouse.click(before);
                    return;
                }
                m_routeWaits = 0;
                if (!node || !mouse.click(node)) {
                    // What the grid shows instead, to mend the route by.
                    std::string cells;
                    if (auto grid = findNamed(scene.root(), "GridLayOutGroup"))
                        for (auto& c : grid->children())
                            if (c->activeInHierarchy())
                                cells += " " + c->name();
                    if (!shots.empty()) { // what stood there instead, to look at
                        std::error_code ec;
                        std::filesystem::create_directories(shots, ec);
                        window->draw(shots / ("unreached-" + fileSafe(stopName()) + ".png"));
                    }
                    unreached.push_back(stopName());
                    nextStop("cannot press " + route[m_at] + " on " + top() + (cells.empty() ? "" : " (cells:" + cells + ")"));
                    return;
                }
                ++m_at;
                return;
            }
            // A window stop whose last click was let through by nobody (a table busy dealing):
            // once more.
            if (stops[m_stop].modal && modals() == 0 && m_reopens < 4) {
                ++m_reopens;
                if (auto again = find(scene, route.back()); again && mouse.click(again))
                    return;
            }
            m_reopens = 0;
            m_here = {top(), modals(), topModalPath()};
            if (!m_listed) {
                // What the stop loads as it opens has come: the scene holds still (its shown
                // nodes, texts and pictures) for a settled look, or six looks have gone.
                auto now = shownNodes(scene);
                m_still = now == m_lastLook ? m_still + 1 : 0;
                m_lastLook = std::move(now);
                if (++m_looks < 8 && (m_looks < 4 || m_still < 2))
                    return;
                m_still = 0;
                m_lastLook.clear();
            }
            m_looks = 0;
            if (!m_listed) {
                list(scene);
                m_listed = true;
                notes.push_back(stopName() + ": " + std::to_string(m_todo.size()) + " controls to press" + since());
                m_noiseFrom = signature(scene);
                m_noiseFrames = 0;
                m_noiseStart = Common::BVCommon::now();
                m_phase = Phase::noise;
                return;
            }
            if (live()) {
                // Walked to afresh: the table is a new one, with its own clocks.
                m_noiseFrom = signature(scene);
                m_noiseFrames = 0;
                m_noiseStart = Common::BVCommon::now();
                m_phase = Phase::noise;
                return;
            }
            m_phase = Phase::press;
            return;
        }
        case Phase::noise: {
            // What changes by itself on this stop (a clock, a counter, a talking room) is no
            // press's doing. A table is watched longer, frame to frame: its clocks tick once a
            // second and its seats move in turns.
            auto now = signature(scene);
            learnNoise(m_noiseFrom, now);
            ++m_noiseFrames;
            if (live()) {
                m_noiseFrom = std::move(now);
                if (m_noiseFrames < 3 || Common::BVCommon::now() - m_noiseStart < kLiveNoiseMs)
                    return;
                m_here.modals = std::max(m_here.modals, modals());
            } else if (m_noiseFrames < 3) {
                return;
            }
            m_phase = Phase::press;
            return;
        }
        case Phase::press: {
            if (!atStop()) {
                m_phase = Phase::restore;
                return;
            }
            if (m_next >= m_todo.size()) {
                nextStop("");
                return;
            }
            auto node = find(scene, m_todo[m_next].path);
            // A list's second row may be gone on a stop walked to afresh (another table's seats):
            // its first row then.
            if (!node && !m_todo[m_next].first.empty())
                node = find(scene, m_todo[m_next].first);
            PressSeen s;
            s.stop = stops[m_stop].name;
            s.control = m_todo[m_next].key;
            ++m_next;
            if (!node) {
                // An earlier press changed the page: from the stop as it opens, once more.
                if (!m_rewalked) {
                    m_rewalked = true;
                    --m_next;
                    m_phase = Phase::toLobby;
                    return;
                }
                // Walked to afresh: what the stop builds after it opens (a game window's settings)
                // may come a few seconds later on a loaded machine.
                if (m_pressWaits++ == 0)
                    m_pressWaitFrom = Common::BVCommon::now();
                if (Common::BVCommon::now() - m_pressWaitFrom < kShowWaitMs) {
                    --m_next;
                    return;
                }
                m_pressWaits = 0;
                notes.push_back(s.stop + ": " + s.control + " is not shown when the stop opens");
                m_rewalked = false;
                return;
            }
            m_rewalked = false;
            m_pressWaits = 0;
            auto sel = node->component<Platform::BVSelectable>();
            if (!sel) {
                for (auto& c : node->componentsInChildren<Platform::BVSelectable>(false))
                    if (c->node() == node)
                        sel = c;
            }
            if (sel && !sel->isInteractable()) {
                s.disabled = true;
                seen.push_back(s);
                return;
            }
            // The shown tab, drawn with its selection mark: pressing it keeps it shown.
            if (selectedTab(node)) {
                s.selected = true;
                seen.push_back(s);
                return;
            }
            m_before = signature(scene);
            m_sentBefore = sent.count();
            m_openedBefore = opened();
            m_topBefore = topId();
            m_modalsBefore = modals();
            m_topModalBefore = topModal();
            m_soundBefore = soundOn();
            if (!shots.empty()) {
                std::error_code ec;
                std::filesystem::create_directories(shots, ec);
                window->draw(shots / (std::to_string(m_shot++) + "-" + fileSafe(s.stop + "-" + s.control) + ".png"));
            }
            if (!mouse.click(node)) {
                const auto r = Platform::boundsOf(node->worldCorners());
                auto over = Platform::BVPointerRouter::hit(scene, {r.x + r.width / 2, r.y + r.height / 2});
                notes.push_back(s.stop + ": " + s.control + " takes no click now (its middle reaches " +
                                (over ? over->path() : std::string("nothing")) + ")");
                return;
            }
            away(*window);
            m_current = s;
            m_pressedPath = node->path();
            m_pressedAt = Common::BVCommon::now();
            m_watch = 0;
            m_phase = Phase::observe;
            return;
        }
        case Phase::observe: {
            if (++m_watch < (live() ? 20 : 2) && Common::BVCommon::now() - m_pressedAt < 1500)
                return;
            auto& s = m_current;
            auto tell = [&s](const std::string& what) { s.detail += (s.detail.empty() ? "" : "; ") + what; };
            if (sent.count() > m_sentBefore) {
                s.request = true;
                tell(sent.last());
            }
            if (topId() != m_topBefore) {
                s.screen = true;
                tell("to " + top());
            }
            if (opened() > m_openedBefore) {
                s.address = true;
                tell("opened an address");
            }
            if (auto now = soundOn(); now != m_soundBefore) {
                s.sound = true;
                tell(std::string("sound ") + (now ? "on" : "off"));
            }
            if (modals() != m_modalsBefore || topModal() != m_topModalBefore) {
                // One window closed and another opened in its place counts as well.
                s.modal = true;
                tell("modals " + std::to_string(m_modalsBefore) + " -> " + std::to_string(modals()) +
                     (modals() == m_modalsBefore ? " (another on top)" : ""));
            }
            const auto now = signature(scene);
            for (auto& [k, what] : differing(m_before, now))
                if (!noisy(k)) {
                    s.change = true;
                    if (!s.request && !s.screen && !s.modal)
                        tell(what);
                    break;
                }
            // Where the stop's own changes hide it, what the press made of the control's own group.
            if (!s.change)
                if (auto own = ownChange(m_before, now); !own.empty() || !(own = newPanel(m_before, now)).empty()) {
                    s.change = true;
                    if (!s.request && !s.screen && !s.modal)
                        tell("its own " + own);
                }
            seen.push_back(s);
            m_backs = 0;
            // The last control of the stop: nothing to come back for.
            if (m_next >= m_todo.size()) {
                nextStop("");
                return;
            }
            const bool walked = !stops[m_stop].route.empty();
            // What a press opened is closed again by the back key; whether the stop it leaves is
            // the one pressed on is judged once it is back.
            if (walked && (s.screen || s.modal)) {
                m_judge = true;
                m_phase = Phase::restore;
                return;
            }
            // A stop changed in place by the press opens afresh for the next one (from the lobby);
            // at a table, where a walk afresh is a new table, not when all it changed is the
            // pressed control's own group (a stepper's value, a chip's mark): the next control
            // is pressed on the table as it stands.
            if (walked && s.change && !(live() && !s.request && withinGroup(m_before, now))) {
                rewalk("changed by " + s.control);
                return;
            }
            m_phase = atStop() ? Phase::press : Phase::restore;
            return;
        }
        case Phase::restore: {
            // A window stop whose window a press closed (or replaced, and the back key closed):
            // its route's last step opens it again over the same screen.
            if (stops[m_stop].modal && !stops[m_stop].route.empty() && top() == m_here.top &&
                modals() < m_here.modals && m_reopens < 3) {
                ++m_reopens;
                if (auto again = find(scene, stops[m_stop].route.back()); again && mouse.click(again))
                    return;
            }
            if (atStop()) {
                m_reopens = 0;
                if (m_judge) {
                    // Anything left changed beyond the stop's own noise: the next press starts
                    // from the stop as it opens. What changes again by itself over a second
                    // look is noise too (a clock that started while the window was open).
                    auto now = signature(scene);
                    std::string left;
                    for (auto& [k, what] : differing(m_before, now))
                        if (!noisyNear(k)) {
                            left = what;
                            break;
                        }
                    if (!left.empty() && m_judgeLook.empty()) {
                        m_judgeLook = std::move(now);
                        m_judgeAt = Common::BVCommon::now();
                        return;
                    }
                    if (!left.empty() && Common::BVCommon::now() - m_judgeAt < kSecondLookMs)
                        return;
                    if (!left.empty()) {
                        learnNoise(m_judgeLook, now);
                        left.clear();
                        for (auto& [k, what] : differing(m_before, now))
                            if (!noisyNear(k)) {
                                left = what;
                                break;
                            }
                    }
                    m_judge = false;
                    m_judgeLook.clear();
                    if (!left.empty()) {
                        rewalk("left changed: " + left);
                        return;
                    }
                }
                m_phase = Phase::press;
                return;
            }
            if (top() == "BVSLobby" && modals() == 0) {
                m_judge = false;
                m_judgeLook.clear();
                ++m_walks;
                m_at = 0;
                m_phase = Phase::route;
                return;
            }
            if (++m_backs > 24) { // a loaded machine drops a back key now and then
                nextStop("Escape did not come back from " + top());
                m_phase = Phase::toLobby;
                return;
            }
            // A window the back key leaves alone (a message, a question) closes by its button.
            if (modals() > 0 && m_backs > 2 && closeModal(scene))
                return;
            escape(*window);
            return;
        }
        }
    }

    // Every control seen, as rows of the table ("{stop, control, follows}").
    std::string table() const
    {
        std::ostringstream out;
        for (auto& s : seen)
            out << "    {\"" << s.stop << "\", \"" << s.control << "\", \"" << s.follows() << "\"}, // " << s.detail
                << "\n";
        return out.str();
    }

    // The shown node of a route step: a scene path, or "@name".
    static Platform::BVNodePtr find(Platform::BVScene& scene, const std::string& step)
    {
        if (step.rfind("@", 0) == 0 || step.rfind("%", 0) == 0)
            return findNamed(scene.root(), step.substr(1));
        if (step.rfind("*", 0) == 0)
            return endingIn(scene.root(), step.substr(1));
        if (step.rfind("/", 0) == 0)
            return pathEndingIn(scene.root(), step);
        return byPath(scene.root(), step);
    }

    static Platform::BVNodePtr endingIn(const Platform::BVNodePtr& from, const std::string& name)
    {
        if (!from)
            return nullptr;
        for (const auto& c : from->children()) {
            if (!c->activeInHierarchy())
                continue;
            const auto& n = c->name();
            if (n == name || (n.size() > name.size() && n.compare(n.size() - name.size() - 1, std::string::npos, "." + name) == 0))
                return c;
            if (auto deeper = endingIn(c, name))
                return deeper;
        }
        return nullptr;
    }

    static Platform::BVNodePtr pathEndingIn(const Platform::BVNodePtr& from, const std::string& tail)
    {
        if (!from)
            return nullptr;
        for (const auto& c : from->children()) {
            if (!c->activeInHierarchy())
                continue;
            // '#' in the tail stands for a row's number.
            const auto p = tail.find('#') == std::string::npos ? c->path() : rowless(c->path());
            if (p.size() >= tail.size() && p.compare(p.size() - tail.size(), std::string::npos, tail) == 0)
                return c;
            if (auto deeper = pathEndingIn(c, tail))
                return deeper;
        }
        return nullptr;
    }

    static Platform::BVNodePtr byPath(const Platform::BVNodePtr& from, const std::string& path)
    {
        if (!from)
            return nullptr;
        for (const auto& c : from->children()) {
            if (!c->activeInHierarchy())
                continue;
            const auto p = c->path();
            if (p == path)
                return c;
            if (path.rfind(p + "/", 0) == 0)
                if (auto deeper = byPath(c, path))
                    return deeper;
        }
        return nullptr;
    }

    // A control's name in the table: its path below the screen (or the modal), and the bars'
    // controls as "bar/..." wherever they stand.
    static std::string keyOf(const std::string& path, const std::string& under)
    {
        for (const char* bar : {"navbarPlace", "toolbarPlace"}) {
            auto at = path.find(bar);
            if (at != std::string::npos)
                return "bar/" + path.substr(at);
        }
        if (!under.empty() && path.rfind(under + "/", 0) == 0)
            return path.substr(under.size() + 1);
        return path;
    }

private:
    enum class Phase { toLobby, route, noise, press, observe, restore };
    struct Todo {
        std::string path, key;
        bool second = false;
        std::string first; // the first row's path, where `path` is the second's
    };
    struct Where {
        std::string top;
        int32_t modals = 0;
        std::string modal; // a window stop's window
    };

public:
    // Every stop was walked to its end.
    bool finished() const { return m_stop >= stops.size(); }

private:
    std::string stopName() const { return m_stop < stops.size() ? stops[m_stop].name : std::string("(none)"); }
    static std::string top() { return Host::BVScreenShots::topScreen(); }
    static int32_t topId()
    {
        auto* nav = Views::BVNavigatorBase::navigator();
        auto* screen = nav ? nav->LastSceneInStack() : nullptr;
        return screen ? screen->uniqueId() : 0;
    }
    // The window on top, by its node: nothing where none is open.
    static const void* topModal()
    {
        auto m = Views::BVVModalManager::manager();
        auto top = m && m->modalCount() > 0 ? m->modalGet(m->modalCount() - 1) : nullptr;
        return top ? static_cast<const void*>(top->node().get()) : nullptr;
    }
    static int32_t modals()
    {
        auto m = Views::BVVModalManager::manager();
        return m ? m->modalCount() : 0;
    }
    // A table's own windows (its start vote) may close by themselves: fewer is still the stop.
    bool atStop() const
    {
        if (top() != m_here.top)
            return false;
        // A window stop: its own window on top (not a question it opened in its place).
        if (m_stop < stops.size() && stops[m_stop].modal)
            return modals() == m_here.modals && topModalPath() == m_here.modal;
        return live() ? modals() <= m_here.modals : modals() == m_here.modals;
    }
    static std::string topModalPath()
    {
        auto m = Views::BVVModalManager::manager();
        auto top = m && m->modalCount() > 0 ? m->modalGet(m->modalCount() - 1) : nullptr;
        return top && top->node() ? top->node()->path() : std::string();
    }
    // The sound setting the client's player holds: none while no player is reached.
    static std::optional<bool> soundOn()
    {
        auto link = Social::BVSocialLink::current();
        auto sounds = link ? link->sounds() : nullptr;
        return sounds ? std::optional<bool>(sounds->isOn()) : std::nullopt;
    }
    bool live() const { return m_stop < stops.size() && stops[m_stop].live; }
    static constexpr int64_t kLiveNoiseMs = 3000;

    // Changed by itself, or (at a table) beside what did: the cards of a hand come and go together.
    bool noisy(const std::string& key) const
    {
        if (m_noise.count(key))
            return true;
        if (!live())
            return false;
        auto parent = [](const std::string& k) {
            auto at = k.rfind('/');
            return at == std::string::npos ? std::string() : k.substr(0, at);
        };
        const auto mine = parent(key);
        for (auto& n : m_noise)
            if (parent(n) == mine || key.rfind(n + "/", 0) == 0)
                return true;
        return false;
    }

    // Whether the stop is still the one pressed on: at a table, what stands beside a noisy node's
    // parent goes with it too (a clock's face, its colour and its hand).
    bool noisyNear(const std::string& key) const
    {
        if (noisy(key))
            return true;
        if (!live())
            return false;
        for (auto& n : m_noise) {
            auto at = n.rfind('/');
            at = at == std::string::npos || at == 0 ? std::string::npos : n.rfind('/', at - 1);
            if (at != std::string::npos && key.rfind(n.substr(0, at + 1), 0) == 0)
                return true;
        }
        return false;
    }

    bool leaveQuestionOk(Platform::BVScene& scene)
    {
        auto q = scene.root()->componentInChildren<Game::BVVGameVoteExit>(false);
        if (!q || !q->node() || !q->node()->activeInHierarchy())
            return false;
        auto ok = findNamed(q->node(), "Ok");
        return ok && mouse.click(ok);
    }

    static std::string fileSafe(std::string s)
    {
        for (auto& c : s)
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-')
                c = '_';
        return s.size() > 100 ? s.substr(s.size() - 100) : s;
    }

    // The addresses the client has handed to the system's browser so far.
    static size_t opened()
    {
        auto r = std::dynamic_pointer_cast<Platform::BVRecordingUrlOpener>(Platform::BVUrlOpener::current());
        return r ? r->m_opened.size() : 0;
    }

    static bool selectedTab(const Platform::BVNodePtr& control)
    {
        // The chosen option of a group that keeps one on: pressing it keeps it chosen.
        if (auto t = control->component<Platform::BVToggle>(); t && t->isOn())
            if (auto g = t->group(); g && !g->allowSwitchOff)
                return true;
        // A list cell's button beside its highlight: the cell shown now.
        if (auto parent = control->parent(); parent && parent->componentsInChildren<Platform::BVSelectable>(false).size() == 1)
            for (auto& c : parent->children())
                if (c != control && c->activeInHierarchy() && c->name().find("Selection") != std::string::npos)
                    return true;
        std::vector<Platform::BVNodePtr> todo{control};
        while (!todo.empty()) {
            auto n = todo.back();
            todo.pop_back();
            if (n != control) {
                if (!n->activeInHierarchy())
                    continue;
                const auto& name = n->name();
                if (name.find("Selection") != std::string::npos || name.find("selection") != std::string::npos ||
                    name == "Selected")
                    return true;
            }
            for (auto& c : n->children())
                todo.push_back(c);
        }
        return false;
    }

    std::string since() const
    {
        return m_stopStart ? " (at " + std::to_string((Common::BVCommon::now() - m_stopStart) / 1000) + " s)" : "";
    }

    void rewalk(const std::string& why)
    {
        if (why.size() > 240)
            notes.push_back(stopName() + ": walked afresh" + since() + ", ..." + why.substr(why.size() - 240));
        else
            notes.push_back(stopName() + ": walked afresh" + since() + ", " + why);
        m_judge = false;
        m_judgeLook.clear();
        m_reopens = 0;
        m_phase = Phase::toLobby;
    }

    void nextStop(const std::string& why)
    {
        if (!why.empty())
            notes.push_back(stopName() + ": " + why);
        if (m_stopStart != 0)
            notes.push_back(stopName() + ": walked to " + std::to_string(m_walks) + " times, pressed through in " +
                            std::to_string((Common::BVCommon::now() - m_stopStart) / 1000) + " s");
        m_walks = 0;
        m_stopStart = 0;
        m_judge = false;
        m_judgeLook.clear();
        m_reopens = 0;
        ++m_stop;
        m_listed = false;
        m_todo.clear();
        m_next = 0;
        m_noise.clear();
        m_noiseHow.clear();
        m_noiseRoots.clear();
        m_rewalked = false;
        m_at = 0;
        m_backs = 0;
        m_phase = Phase::toLobby;
    }

    // The controls of the stop a click reaches, one of each name (a list's rows: the first).
    void list(Platform::BVScene& scene)
    {
        Platform::BVNodePtr under = scene.root();
        std::string base;
        if (stops[m_stop].modal) {
            auto m = Views::BVVModalManager::manager();
            auto modal = m && m->modalCount() > 0 ? m->modalGet(m->modalCount() - 1) : nullptr;
            if (modal && modal->node())
                under = modal->node();
            base = under->path();
        } else if (auto* nav = Views::BVNavigatorBase::navigator(); nav && nav->LastSceneInStack()) {
            if (auto n = nav->LastSceneInStack()->node())
                base = n->path();
        }
        std::set<std::string> keys;
        for (auto& b : under->componentsInChildren<Platform::BVSelectable>(false)) {
            if (!shown(b) || std::dynamic_pointer_cast<Platform::BVInputField>(b))
                continue;
            if (!mouse.clickPoint(b->node())) {
                if (b->isInteractable() && onScreen(scene, b->node())) {
                    const auto r = Platform::boundsOf(b->node()->worldCorners());
                    auto over = Platform::BVPointerRouter::hit(scene, {r.x + r.width / 2, r.y + r.height / 2});
                    covered.push_back(stops[m_stop].name + ": " + keyOf(b->node()->path(), base) + " under " +
                                      (over ? over->path() : std::string("nothing")));
                }
                continue;
            }
            auto path = b->node()->path();
            auto key = rowless(keyOf(path, base));
            if (key.rfind("bar/", 0) == 0 && !m_bars.insert(key).second)
                continue; // the bars' controls are pressed once a run
            if (!keys.insert(key).second) {
                // A list's second row, where it has one: the first is often the one shown already.
                for (auto& t : m_todo)
                    if (t.key == key && !t.second) {
                        t.first = t.path;
                        t.path = path;
                        t.second = true;
                    }
                continue;
            }
            m_todo.push_back({path, key});
        }
        // What is on the page first, then the tabs that change the page, then the bars that
        // leave it: fewer walks back to a fresh stop.
        // At a table, a free seat's Join and the back arrow change or leave it: pressed last.
        auto rank = [](const Todo& t) {
            const auto name = t.key.substr(t.key.rfind('/') + 1);
            if (name == "BackButton")
                return 4;
            if (name == "Join")
                return 3;
            if (t.key.rfind("bar/", 0) == 0)
                return 2;
            return name.find("Tab") != std::string::npos || name.find("tab") != std::string::npos ? 1 : 0;
        };
        std::stable_sort(m_todo.begin(), m_todo.end(), [&rank](const Todo& a, const Todo& b) { return rank(a) < rank(b); });
    }

    // A list's rows differ only by the number in their names: "Cell 3" is "Cell #".
    static std::string rowless(const std::string& key)
    {
        std::string out;
        for (size_t i = 0; i < key.size();) {
            if (std::isdigit(static_cast<unsigned char>(key[i])) && (i == 0 || !std::isalpha(static_cast<unsigned char>(key[i - 1])))) {
                while (i < key.size() && std::isdigit(static_cast<unsigned char>(key[i])))
                    ++i;
                out += '#';
                continue;
            }
            out += key[i++];
        }
        return out;
    }

    // What a person sees of the scene: the shown nodes, their texts, pictures, toggles, whether
    // their controls take presses, and where they stand.
    static std::map<std::string, Look> signature(Platform::BVScene& scene)
    {
        std::map<std::string, Look> out;
        std::map<std::string, int> count;
        std::vector<Platform::BVNodePtr> todo{scene.root()};
        while (!todo.empty()) {
            auto n = todo.back();
            todo.pop_back();
            if (!n->activeInHierarchy())
                continue;
            std::string key = n->path();
            if (int k = count[key]++; k > 0)
                key += "[" + std::to_string(k) + "]";
            Look v;
            if (auto l = n->component<Platform::BVLabel>())
                v.text = "text=" + l->text() + ";";
            if (auto i = n->component<Platform::BVImageGraphic>())
                v.sprite = "sprite=" + (i->sprite() ? i->sprite()->name : std::string()) + ";";
            if (auto t = n->component<Platform::BVToggle>())
                v.toggle = t->isOn() ? "on;" : "off;";
            if (auto s = n->component<Platform::BVSlider>())
                v.value = "value=" + std::to_string(static_cast<int>(s->value() * 100)) + ";";
            if (auto s = n->component<Platform::BVSelectable>())
                v.live = s->isInteractable() ? "live;" : "dim;";
            const auto r = Platform::boundsOf(n->worldCorners());
            v.rect = std::to_string(static_cast<int>(std::lround(r.x / 4))) + "," +
                     std::to_string(static_cast<int>(std::lround(r.y / 4))) + "," +
                     std::to_string(static_cast<int>(std::lround(r.width / 4))) + "," +
                     std::to_string(static_cast<int>(std::lround(r.height / 4)));
            out[key] = std::move(v);
            for (auto& c : n->children())
                todo.push_back(c);
        }
        return out;
    }

    static std::set<std::string> shownNodes(Platform::BVScene& scene)
    {
        std::set<std::string> out;
        for (auto& [k, v] : signature(scene))
            out.insert(k);
        return out;
    }

    // The nodes that differ, each with what changed.
    static std::vector<std::pair<std::string, std::string>> differing(const std::map<std::string, Look>& a,
                                                                     const std::map<std::string, Look>& b)
    {
        std::vector<std::pair<std::string, std::string>> out;
        for (auto& [k, v] : a) {
            auto it = b.find(k);
            if (it == b.end())
                out.push_back({k, k + " hidden"});
            else if (!(it->second == v))
                out.push_back({k, k + " " + v.str() + " -> " + it->second.str()});
        }
        for (auto& [k, v] : b)
            if (!a.count(k))
                out.push_back({k, k + " shown"});
        return out;
    }

    // The ways each node differs between two looks, "shown" for one that came or went.
    static std::map<std::string, std::set<std::string>> aspectsDiffering(const std::map<std::string, Look>& a,
                                                                        const std::map<std::string, Look>& b)
    {
        std::map<std::string, std::set<std::string>> out;
        for (auto& [k, v] : a) {
            auto it = b.find(k);
            if (it == b.end())
                out[k].insert("shown");
            else if (!(it->second == v))
                out[k] = v.aspects(it->second);
        }
        for (auto& [k, v] : b)
            if (!a.count(k))
                out[k].insert("shown");
        return out;
    }

    // What a stop changes by itself, node by node and in which ways.
    void learnNoise(const std::map<std::string, Look>& a, const std::map<std::string, Look>& b)
    {
        for (auto& [k, how] : aspectsDiffering(a, b)) {
            m_noise.insert(k);
            m_noiseHow[k].insert(how.begin(), how.end());
            // Came or went on its own, not with what holds it.
            if (how.count("shown") && a.count(parentOf(k)) && b.count(parentOf(k)))
                m_noiseRoots.insert(k);
        }
    }

    // A node the press brought up (a panel, a table of pays) beside what was there, where
    // neither it nor a row of its kind beside it was ever seen to come or go by itself (a
    // hand's cards do): what moves elsewhere at a table hides no window that opens on its own.
    std::string newPanel(const std::map<std::string, Look>& before, const std::map<std::string, Look>& now) const
    {
        std::set<std::string> rowsCame;
        for (auto& k : m_noiseRoots)
            rowsCame.insert(rowKind(k));
        for (auto& [k, v] : now)
            if (!before.count(k) && before.count(parentOf(k)) && !m_noiseRoots.count(k) && !rowsCame.count(rowKind(k)))
                return k + " (shown)";
        return {};
    }

    // A node's place and the kind of row it is: its name without numbers ("Card 7", "Card 12"
    // and a second "Card" are one kind).
    static std::string rowKind(const std::string& k)
    {
        std::string name = k.substr(k.rfind('/') + 1);
        if (auto at = name.find('['); at != std::string::npos)
            name.erase(at);
        std::erase_if(name, [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
        return parentOf(k) + "/" + name;
    }

    static std::string parentOf(const std::string& k)
    {
        auto at = k.rfind('/');
        return at == std::string::npos ? std::string() : k.substr(0, at);
    }

    // Every change beyond the stop's own noise stands in the pressed control's group.
    bool withinGroup(const std::map<std::string, Look>& before, const std::map<std::string, Look>& now) const
    {
        const auto at = m_pressedPath.rfind('/');
        if (at == std::string::npos || at == 0)
            return false;
        const std::string group = m_pressedPath.substr(0, at + 1);
        for (auto& [k, what] : differing(before, now))
            if (!noisy(k) && k.rfind(group, 0) != 0)
                return false;
        return true;
    }

    // A change the pressed control made to itself or to what stands beside it (its group's
    // nodes: a chip's mark, a stepper's value, the keys next to a key), seen in a way that node
    // was never seen to change by itself. At a table a whole panel comes and goes with the turns,
    // and that hides nothing here: a panel that only came and went was not seen to change its
    // values.
    std::string ownChange(const std::map<std::string, Look>& before, const std::map<std::string, Look>& now) const
    {
        const auto at = m_pressedPath.rfind('/');
        if (at == std::string::npos || at == 0)
            return {};
        const std::string group = m_pressedPath.substr(0, at + 1);
        for (auto& [k, how] : aspectsDiffering(before, now)) {
            if (k.rfind(group, 0) != 0)
                continue;
            auto known = m_noiseHow.find(k);
            for (auto& a : how)
                if (known == m_noiseHow.end() || !known->second.count(a))
                    return k + " (" + a + ")";
        }
        return {};
    }

    bool settled()
    {
        auto* nav = Views::BVNavigatorBase::navigator();
        auto* screen = nav ? nav->LastSceneInStack() : nullptr;
        auto m = Views::BVVModalManager::manager();
        bool busy = !screen || !nav->noAnimPlaying() || nav->touchBlocked() ||
                    (screen->layout() && screen->layout()->isWait()) || (m && m->isModalWaitShow());
        if (busy) {
            m_settled = 0;
            if (++m_busy > 1200) { // 20 s busy: note it and go on
                m_busy = 0;
                notes.push_back(stopName() + ": busy for 20 s at " + top());
                return true;
            }
            return false;
        }
        m_busy = 0;
        if (++m_settled < 30)
            return false;
        if (m_escapeAt && Common::BVCommon::now() - *m_escapeAt < 700)
            return false;
        m_settled = 0;
        return true;
    }

    void escape(Platform::BVWindow& window)
    {
        pressEscape(window);
        m_escapeAt = Common::BVCommon::now();
    }

    // The wheel turned once downwards over the middle of the window.
    static void wheelDown(Platform::BVScene& scene, Platform::BVWindow& window)
    {
        const auto r = Platform::boundsOf(scene.root()->worldCorners());
        const auto px = window.toPixels({r.x + r.width / 2, r.y + r.height / 2});
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = window.windowId();
        e.motion.x = static_cast<int>(px.x);
        e.motion.y = static_cast<int>(px.y);
        SDL_PushEvent(&e);
        SDL_Event w{};
        w.type = SDL_MOUSEWHEEL;
        w.wheel.windowID = window.windowId();
        w.wheel.y = -2;
        w.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
#if SDL_VERSION_ATLEAST(2, 26, 0)
        w.wheel.mouseX = static_cast<int>(px.x);
        w.wheel.mouseY = static_cast<int>(px.y);
#endif
        SDL_PushEvent(&w);
    }

    // The pointer leaves the window, so that no hover stays on what was pressed.
    static void away(Platform::BVWindow& window)
    {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = window.windowId();
        e.motion.x = -20;
        e.motion.y = -20;
        SDL_PushEvent(&e);
    }

    bool closeModal(Platform::BVScene& scene)
    {
        auto place = findNamed(scene.root(), "ModalPlace");
        if (!place)
            return false;
        std::vector<Platform::BVNodePtr> found;
        for (auto& b : place->componentsInChildren<Platform::BVSelectable>(false))
            if (shown(b) && b->isInteractable() && mouse.clickPoint(b->node()))
                found.push_back(b->node());
        for (const char* want : {"Close", "close", "No", "Cancel", "Ok", "OK"})
            for (auto& n : found)
                if (n->name().find(want) != std::string::npos)
                    return mouse.click(n);
        return !found.empty() && mouse.click(found.front());
    }

    Mouse mouse;
    std::unique_ptr<Modules::BVApplicationLobbyRoad> m_road;
    bool m_signedIn = false;
    Phase m_phase = Phase::toLobby;
    size_t m_stop = 0, m_at = 0, m_next = 0;
    bool m_listed = false;
    std::vector<Todo> m_todo;
    std::set<std::string> m_bars;
    std::set<std::string> m_noise;
    std::map<std::string, std::set<std::string>> m_noiseHow; // the ways each noisy node changed
    std::set<std::string> m_noiseRoots; // nodes that came or went by themselves, what held them staying
    std::map<std::string, Look> m_noiseFrom, m_before;
    int64_t m_noiseStart = 0;
    int m_noiseFrames = 0, m_watch = 0, m_settled = 0, m_busy = 0, m_backs = 0;
    Where m_here;
    PressSeen m_current;
    int64_t m_sentBefore = 0, m_pressedAt = 0;
    std::string m_pressedPath; // the pressed control's node
    size_t m_openedBefore = 0;
    bool m_rewalked = false;
    bool m_judge = false; // back from what a press opened: is the stop as it was?
    std::map<std::string, Look> m_judgeLook; // the first look of that judgement
    int64_t m_judgeAt = 0;
    static constexpr int64_t kSecondLookMs = 1500;
    int m_walks = 0;      // walks to this stop, the first one too
    int m_reopens = 0;    // a window stop's window opened again in place
    bool m_waitSeen = false; // a waited-out window of the route has shown
    int64_t m_stopStart = 0;
    int64_t m_pressWaitFrom = 0;
    static constexpr int64_t kShowWaitMs = 10000;
    int m_shot = 0, m_looks = 0, m_still = 0, m_routeWaits = 0, m_pressWaits = 0;
    std::set<std::string> m_lastLook;
    int32_t m_topBefore = 0, m_modalsBefore = 0;
    const void* m_topModalBefore = nullptr;
    std::optional<bool> m_soundBefore;
    std::optional<int64_t> m_escapeAt;
};

} // namespace BV::Test
