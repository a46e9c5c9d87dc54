#pragma once
// The way out of a table in the window, with the mouse and the back key only: Escape (the
// device's back key) at the table, the leave question's "Yes" clicked when it asks, until the
// game screen has gone; and the checks of a person's table in the window: every piece on screen
// and reachable by a click (no seat panel or window edge over it), no seat over another, no
// piece over another seat's name or texts.
//
// Include after BVWindowMouse.h.

#include "game/cards/BVBoneViews.h"
#include "game/cards/BVCardViews.h"
#include "game/views/BVVGamePlace.h"
#include "game/views/BVVGameVote.h"
#include "host/BVHost.h"
#include "tests/support/BVTableSpots.h"
#include "host/BVScreenShots.h"
#include "platform/window/BVWindow.h"

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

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
    std::string out;
    for (const auto& area : TableSpots::areas(top)) {
        const auto badges = TableSpots::badges(area);
        for (size_t i = 0; i < badges.size(); ++i)
            for (size_t j = i + 1; j < badges.size(); ++j)
                if (TableSpots::overlap(badges[i].second, badges[j].second))
                    out += badges[i].first + "'s badge " + TableSpots::text(badges[i].second) + " over " +
                           badges[j].first + "'s " + TableSpots::text(badges[j].second) + "\n";
    }
    return out;
}

// The table's card places (the trick, the stock, the others' open hands...) drawn under 0.4 of
// their size, where their cards are too small to follow (a card under 29 units across, its rank
// under 7 high): a line for each; empty when none is.
inline std::string placesDrawnSmall(const Platform::BVNodePtr& top)
{
    std::string out;
    for (const auto& area : TableSpots::areas(top))
        for (const auto& spot : area->find("Table/GameLayer")->children())
            if (spot->activeInHierarchy() && spot->transform().localScale().y < 0.4f)
                out += spot->name() + " at " + std::to_string(spot->transform().localScale().y) + " of its size\n";
    return out;
}

// Texts of the other seats (nick, scores, clocks) with a card or bone drawn over a quarter or more
// of them, a line for each; empty when there is none. A piece drawn before the text (a fan laid
// behind its badge) does not count, nor one in flight: each call counts only the pieces that
// stood where they were at the call before (a trick flying to its pile passes over a badge).
class SeatTextsUnderPieces {
public:
    std::string operator()(const Platform::BVNodePtr& root)
    {
        if (!root)
            return {};
        struct Drawn {
            size_t at;
            Platform::BVRect rect;
            std::string path;
        };
        std::unordered_map<const Platform::BVNode*, size_t> order; // pre-order: the order of drawing
        std::vector<Drawn> pieces;                                  // what a piece's pictures cover
        std::unordered_map<const Platform::BVNode*, Platform::BVRect> now;
        std::function<void(const Platform::BVNodePtr&, bool)> walk = [&](const Platform::BVNodePtr& n, bool inPiece) {
            if (!n->activeSelf())
                return;
            const size_t at = order.size();
            order[n.get()] = at;
            inPiece = inPiece || n->component<Game::Cards::Card::IBVVCard>() || n->component<Game::Cards::Bone::IBVVBone>();
            // (A piece's soft drop shadow, or a piece half faded into a pile, covers nothing.)
            if (auto image = n->component<Platform::BVImageGraphic>();
                inPiece && image && n->name() != "Shade" && image->isActiveAndEnabled() && !image->culled() &&
                image->effectiveAlpha() >= 0.5f) {
                const auto r = Platform::boundsOf(n->worldCorners());
                now[n.get()] = r;
                if (auto was = m_last.find(n.get()); was != m_last.end() && same(was->second, r))
                    pieces.push_back({at, r, n->path()});
            }
            for (const auto& c : n->children())
                walk(c, inPiece);
        };
        walk(root, false);
        m_last = std::move(now);
        auto area = [](const Platform::BVRect& r) { return std::max(r.width, 0.0f) * std::max(r.height, 0.0f); };
        std::string out;
        for (const auto& seat : root->componentsInChildren<Game::BVVGamePlace>(false)) {
            if (!seat->node() || !seat->node()->activeInHierarchy() || seat->isMyPlace())
                continue;
            for (const auto& l : seat->node()->componentsInChildren<Platform::BVLabel>(false)) {
                if (!l->node() || !l->isActiveAndEnabled() || l->culled() || l->effectiveAlpha() <= 0.0f ||
                    l->text().empty())
                    continue;
                const auto t = Platform::boundsOf(l->node()->worldCorners());
                const size_t at = order[l->node().get()];
                for (const auto& p : pieces) {
                    const auto& r = p.rect;
                    const Platform::BVRect both{std::max(t.x, r.x), std::max(t.y, r.y),
                                                std::min(t.x + t.width, r.x + r.width) - std::max(t.x, r.x),
                                                std::min(t.y + t.height, r.y + r.height) - std::max(t.y, r.y)};
                    if (p.at > at && area(t) > 0.0f && area(both) >= 0.25f * area(t)) {
                        out += seat->node()->name() + "/" + l->node()->name() + " \"" + l->text() + "\" " +
                               TableSpots::text(t) + " under " + p.path + " " + TableSpots::text(r) + "\n";
                        break;
                    }
                }
            }
        }
        return out;
    }

private:
    // (Nodes are compared by address from one call to the next: one gone and another made there
    // in between may count once as still; a fault that stays is found all the same.)
    std::unordered_map<const Platform::BVNode*, Platform::BVRect> m_last;
    static bool same(const Platform::BVRect& a, const Platform::BVRect& b)
    {
        return std::fabs(a.x - b.x) < 0.5f && std::fabs(a.y - b.y) < 0.5f && std::fabs(a.width - b.width) < 0.5f &&
               std::fabs(a.height - b.height) < 0.5f;
    }
};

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
