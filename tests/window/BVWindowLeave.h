#pragma once
// The way out of a table in the window, with the mouse and the back key only: Escape (the
// device's back key) at the table, the leave question's "Yes" clicked when it asks, until the
// game screen has gone; and the checks of a person's table in the window: every piece on screen
// and reachable by a click (no seat panel or window edge over it), no seat over another.
//
// Include after BVWindowMouse.h.

#include "game/views/BVVGameVote.h"
#include "host/BVHost.h"
#include "tests/support/BVTableSpots.h"
#include "host/BVScreenShots.h"
#include "platform/window/BVWindow.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace BV::Test {

// With BV_WINDOW_SHOTS set to a folder, the window's frame as it stands, as NAME.png there (to be
// looked at); nothing otherwise.
inline void shootWindow(Platform::BVWindow& window, const std::string& name)
{
    const char* dir = std::getenv("BV_WINDOW_SHOTS");
    if (!dir || !*dir)
        return;
    window.draw(std::filesystem::path(dir) / (name + ".png"));
}

// Seats' badges of the table drawn over one another (a line for each pair), empty when none are.
inline std::string seatsOverEachOther(const Platform::BVNodePtr& top)
{
    if (!top || !top->activeInHierarchy())
        return {};
    if (top->name() != "SafeArea" || !top->find("Table/GameLayer")) {
        std::string out;
        for (const auto& c : top->children())
            out += seatsOverEachOther(c);
        return out;
    }
    std::vector<std::pair<std::string, Platform::BVRect>> badges;
    for (const auto& layout : top->children())
        if (layout->activeInHierarchy() && layout->name().rfind("Layout", 0) == 0)
            for (const auto& seat : layout->children())
                if (auto badge = firstNamed(seat, "Badge"); badge && badge->activeInHierarchy())
                    badges.push_back({seat->name(), badge->worldRect()});
    std::string out;
    for (size_t i = 0; i < badges.size(); ++i)
        for (size_t j = i + 1; j < badges.size(); ++j)
            if (TableSpots::overlap(badges[i].second, badges[j].second))
                out += badges[i].first + "'s badge " + TableSpots::text(badges[i].second) + " over " + badges[j].first +
                       "'s " + TableSpots::text(badges[j].second) + "\n";
    return out;
}

// Leaves the table once asked to: Escape, then the leave question's Yes when it shows, again
// every few seconds while the game screen stays; done once the top screen is another one.
class Leaver {
public:
    bool asked = false;     // the leave question showed
    bool answered = false;  // and its Yes took the click
    int escapes = 0;
    std::string backTo;     // the top screen after the table
    std::string failure;

    // One frame; true once the table has been left.
    bool frame(Platform::BVScene& scene, Platform::BVWindow& window, Mouse& mouse)
    {
        const std::string top = Host::BVScreenShots::topScreen();
        if (top != "BVSGame" && !top.empty()) {
            backTo = top;
            // The leave goes out with the session's next pack: the client runs on a little.
            return ++m_after > 120;
        }
        if (m_wait > 0) {
            --m_wait;
            return false;
        }
        auto vote = scene.root()->componentInChildren<Game::BVVGameVoteExit>(false);
        if (vote && shown(vote)) {
            asked = true;
            if (mouse.click(findNamed(vote->node(), "Ok"))) {
                answered = true;
                m_wait = 60;
                return false;
            }
        }
        if (escapes >= 6) {
            failure = "the table stayed after " + std::to_string(escapes) + " presses of Escape";
            return true;
        }
        pressEscape(window);
        ++escapes;
        m_wait = 90;
        return false;
    }

private:
    int m_wait = 30;
    int m_after = 0;
};

} // namespace BV::Test
