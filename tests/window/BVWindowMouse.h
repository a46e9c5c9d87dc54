#pragma once
// A person at a game table in the window, with the mouse only: clicks at drawn elements, flicks
// and drags of pieces (cards, bones), pushed into SDL's queue for the window's next pump; a player
// that makes one move a frame once the table is still; a run of the host's own window against the
// local game service, whose bots take the other seats.

#include "game/views/BVVGame.h"
#include "game/views/BVVGameResult.h"
#include "game/views/BVVGameVote.h"

#include "tests/support/BVTempDir.h"
#include "tests/window/BVChildProcess.h"
#include "tests/window/BVWindowFind.h"
#include "tests/window/BVWindowFixture.h"

#include "host/BVHost.h"
#include "platform/scene/BVGraphics.h"
#include "platform/window/BVPointerRouter.h"

#include <SDL.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace BV::Test {

inline bool shown(const std::shared_ptr<Platform::BVComponent>& c)
{
    return c && c->node() && c->node()->activeInHierarchy();
}

// The centre of a node's drawn rectangle lies inside the scene (not cut by the window's edge).
inline bool onScreen(const Platform::BVScene& scene, const Platform::BVNodePtr& n)
{
    if (!n)
        return false;
    const auto r = Platform::boundsOf(n->worldCorners());
    const auto s = scene.rootRect();
    const float x = r.x + r.width / 2.0f, y = r.y + r.height / 2.0f;
    return x >= s.x && y >= s.y && x <= s.x + s.width && y <= s.y + s.height;
}

class Mouse;

// A point of the piece where the press reaches the table (nothing drawn over it) and the
// table's own hit test finds this piece (not a neighbour overlapping it).
std::optional<Platform::BVVector2> piecePoint(const Mouse& mouse, const Game::BVVGame& view,
                                              const Platform::BVNodePtr& piece);

class Mouse {
public:
    Platform::BVScene* scene = nullptr;
    Platform::BVWindow* window = nullptr;

    // A point of `element`'s drawn rectangles that a click reaches (nothing drawn over it takes
    // the click instead).
    std::optional<Platform::BVVector2> clickPoint(const Platform::BVNodePtr& element) const
    {
        using Platform::BVPointerRouter;
        auto target = element ? BVPointerRouter::handlerNode(element) : nullptr;
        if (!target)
            return std::nullopt;
        for (const auto& item : scene->drawList()) {
            if (!item.graphic->raycastTarget() || !isUnder(item.node, element) ||
                BVPointerRouter::handlerNode(item.node) != target)
                continue;
            const auto r = Platform::boundsOf(item.corners);
            for (int j = 4; j > 0; --j)
                for (int i = 1; i < 8; ++i) {
                    Platform::BVVector2 p{r.x + r.width * static_cast<float>(i) / 8.0f,
                                          r.y + r.height * static_cast<float>(j) / 5.0f};
                    if (BVPointerRouter::handlerNode(BVPointerRouter::hit(*scene, p)) == target)
                        return p;
                }
        }
        return std::nullopt;
    }

    // A point of `piece`'s rectangle where the press reaches the node named `handler` (the table's
    // layer hands the touch to the table view; a seat's badge over the piece would not).
    std::optional<Platform::BVVector2> pressPoint(const Platform::BVNodePtr& piece,
                                                  const std::string& handler = "GameLayer") const
    {
        using Platform::BVPointerRouter;
        if (!piece)
            return std::nullopt;
        const auto r = Platform::boundsOf(piece->worldCorners());
        for (int j = 4; j > 0; --j)
            for (int i : {4, 3, 5, 2, 6}) {
                Platform::BVVector2 p{r.x + r.width * static_cast<float>(i) / 8.0f,
                                      r.y + r.height * static_cast<float>(j) / 5.0f};
                auto h = BVPointerRouter::handlerNode(BVPointerRouter::hit(*scene, p));
                if (h && h->name() == handler)
                    return p;
            }
        return std::nullopt;
    }

    bool click(const Platform::BVNodePtr& element)
    {
        auto p = element ? clickPoint(element) : std::nullopt;
        return p && clickAt(*p);
    }
    // A click on a piece where the table takes it (a card in the hand, a bone).
    bool clickPiece(const Platform::BVNodePtr& piece, const std::string& handler = "GameLayer")
    {
        auto p = pressPoint(piece, handler);
        return p && clickAt(*p);
    }
    // The pointer moved over `element` (no press): what a hover shows.
    bool hover(const Platform::BVNodePtr& element)
    {
        auto p = element ? clickPoint(element) : std::nullopt;
        if (p)
            push(SDL_MOUSEMOTION, window->toPixels(*p));
        return p.has_value();
    }
    bool clickAt(Platform::BVVector2 p)
    {
        const auto px = window->toPixels(p);
        push(SDL_MOUSEMOTION, px);
        push(SDL_MOUSEBUTTONDOWN, px);
        push(SDL_MOUSEBUTTONUP, px);
        return true;
    }
    // Press on the piece, move `heights` of its height up (negative: down), release.
    bool flick(const Platform::BVNodePtr& piece, float heights = 1.5f, const std::string& handler = "GameLayer")
    {
        auto at = pressPoint(piece, handler);
        if (!at)
            return false;
        const auto r = Platform::boundsOf(piece->worldCorners());
        return drag(*at, {at->x, at->y + r.height * heights});
    }
    // Press at `from`, move to `to` in steps with the button held, release there (scene units).
    bool drag(Platform::BVVector2 from, Platform::BVVector2 to)
    {
        const auto a = window->toPixels(from), b = window->toPixels(to);
        push(SDL_MOUSEMOTION, a);
        push(SDL_MOUSEBUTTONDOWN, a);
        for (int k = 1; k <= 3; ++k)
            push(SDL_MOUSEMOTION, {a.x + (b.x - a.x) * static_cast<float>(k) / 3.0f,
                                   a.y + (b.y - a.y) * static_cast<float>(k) / 3.0f},
                 true);
        push(SDL_MOUSEBUTTONUP, b);
        return true;
    }
    // A drag in two parts, for a piece whose places show only once it is held: `hold` presses at
    // `from` and moves to `to` with the button held; `release` moves on to `to` and lets go there.
    void hold(Platform::BVVector2 from, Platform::BVVector2 to)
    {
        const auto a = window->toPixels(from), b = window->toPixels(to);
        push(SDL_MOUSEMOTION, a);
        push(SDL_MOUSEBUTTONDOWN, a);
        for (int k = 1; k <= 3; ++k)
            push(SDL_MOUSEMOTION, {a.x + (b.x - a.x) * static_cast<float>(k) / 3.0f,
                                   a.y + (b.y - a.y) * static_cast<float>(k) / 3.0f},
                 true);
    }
    void release(Platform::BVVector2 to)
    {
        const auto b = window->toPixels(to);
        push(SDL_MOUSEMOTION, b, true);
        push(SDL_MOUSEBUTTONUP, b);
    }

private:
    void push(Uint32 type, Platform::BVVector2 px, bool held = false)
    {
        const int x = static_cast<int>(std::lround(px.x)), y = static_cast<int>(std::lround(px.y));
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.windowID = window->windowId();
            e.motion.x = x;
            e.motion.y = y;
            e.motion.state = held ? SDL_BUTTON_LMASK : 0;
        } else {
            e.button.windowID = window->windowId();
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = x;
            e.button.y = y;
        }
        SDL_PushEvent(&e);
    }
};

inline std::optional<Platform::BVVector2> piecePoint(const Mouse& mouse, const Game::BVVGame& view,
                                                     const Platform::BVNodePtr& piece)
{
    using Platform::BVPointerRouter;
    if (!piece)
        return std::nullopt;
    const float s = view.uiScale();
    const auto r = Platform::boundsOf(piece->worldCorners());
    for (int j = 4; j > 0; --j)
        for (int i = 1; i < 10; ++i) {
            Platform::BVVector2 p{r.x + r.width * static_cast<float>(i) / 10.0f,
                                  r.y + r.height * static_cast<float>(j) / 5.0f};
            auto h = BVPointerRouter::handlerNode(BVPointerRouter::hit(*mouse.scene, p));
            if (!h || h->name() != "GameLayer")
                continue;
            auto hit = view.hitTest({p.x / s, p.y / s});
            if (hit && hit->node() == piece)
                return p;
        }
    return std::nullopt;
}

// One move a frame at most: the game's offer (the begin and round votes) answered by its Ok, then
// the game's own `move` until the result shows; `afterResult` (the leave, say) runs on each frame
// once it has, until it says it is done.
class Player {
public:
    Mouse mouse;
    bool finished = false;
    bool done = false;
    std::string failure;
    int flicks = 0, clicks = 0, buttons = 0, offers = 0;
    std::function<bool(Game::BVVGame&)> move;                         // true once it acted
    int settle = 40; // frames skipped after a move that acted, before the next look
    std::function<bool(Platform::BVScene&, Host::BVHost&)> afterResult; // true once done

    // Where the table is shot at its result and at a failure (NAME-result.png, NAME-failed.png);
    // empty: never.
    std::filesystem::path shots;
    std::string shotName = "table";

    void frame(Platform::BVScene& scene, Platform::BVWindow* window, Host::BVHost& host)
    {
        mouse.scene = &scene;
        mouse.window = window;
        if (!window || !failure.empty() || done) {
            if (!window && failure.empty())
                failure = "no window";
            if (window && !failure.empty())
                shoot(*window, "failed");
            host.requestStop();
            return;
        }
        if (m_wait > 0) {
            --m_wait;
            return;
        }
        auto root = scene.root();
        if (!finished)
            if (auto result = root->componentInChildren<Game::BVVGameResult>(false); result && shown(result)) {
                finished = true;
                m_wait = 40; // its texts filled in before the shot
                return;
            }
        if (finished && !m_shot) {
            m_shot = true;
            shoot(*window, "result");
        }
        if (finished) {
            if (!afterResult || afterResult(scene, host))
                done = true;
            return;
        }
        for (auto vote : {std::static_pointer_cast<Platform::BVComponent>(root->componentInChildren<Game::BVVGameVoteBegin>(false)),
                          std::static_pointer_cast<Platform::BVComponent>(root->componentInChildren<Game::BVVGameVoteRound>(false))})
            if (vote && shown(vote)) {
                if (mouse.click(findNamed(vote->node(), "Ok"))) {
                    ++offers;
                    m_wait = 30;
                    return;
                }
                if (++m_unclicked > 600)
                    failure = "the offer's Ok takes no click";
            }
        auto view = root->componentInChildren<Game::BVVGame>(false);
        if (view && move && move(*view))
            m_wait = settle;
    }
    // Frames to skip before the next move (the pieces settle).
    void wait(int frames) { m_wait = frames; }
    // The next game at the table is played: its result not seen yet.
    void again()
    {
        finished = false;
        m_shot = false;
        m_wait = 0;
        m_unclicked = 0;
    }

    // The table as it stands, as NAME-WHAT.png under `shots`.
    void shoot(Platform::BVWindow& window, const std::string& what)
    {
        if (shots.empty())
            return;
        std::error_code ec;
        std::filesystem::create_directories(shots, ec);
        window.draw(shots / (shotName + "-" + what + ".png"));
    }

private:
    int m_wait = 0;
    int m_unclicked = 0;
    bool m_shot = false;
};

// Leaving the table once the game's result has shown, by the mouse: the result's button, then the
// bar's back button, then the leave question's Ok; done when no table view is left (back in the
// room). As a Player's afterResult; `failure` says what did not work.
class Leave {
public:
    Mouse* mouse = nullptr;
    std::string failure;
    std::string steps;

    bool operator()(Platform::BVScene& scene, Host::BVHost&)
    {
        if (!failure.empty())
            return true;
        ++m_frames;
        if (m_frames > 3000) {
            // m_note, set at 2900 frames, says why no back press was made
            failure = "the table was not left: " + steps;
            return true;
        }
        if (m_wait > 0) {
            --m_wait;
            return false;
        }
        auto root = scene.root();
        auto game = root->componentInChildren<Game::BVVGame>(false);
        if (!game || !shown(game)) {
            if (++m_gone > 30)
                return true;
            return false;
        }
        m_gone = 0;
        if (auto q = root->componentInChildren<Game::BVVGameVoteExit>(false); q && shown(q) && q->isShowModal()) {
            if (++m_asked > 4) {
                failure = "the leave question's Ok does not leave: " + steps;
                return true;
            }
            if (mouse->click(findNamed(q->node(), "Ok"))) {
                steps += "question-ok ";
                m_wait = 120;
            }
            return false;
        }
        if (auto r = root->componentInChildren<Game::BVVGameResult>(false); r && shown(r) && r->isShowModal()) {
            for (auto& b : r->node()->componentsInChildren<Platform::BVButton>(false))
                if (shown(b) && b->isInteractable() && mouse->click(b->node())) {
                    steps += "result-button ";
                    m_wait = 60;
                    return false;
                }
        }
        // The back button of the table's bar (else the screen bar's).
        auto node = findNamed(root, "BackButton");
        if (!node)
            node = findNamed(root, "backButton");
        if (node) {
            auto button = node->component<Platform::BVButton>();
            if (!button || !button->isInteractable()) {
                m_note = "the back button is disabled";
            } else if (!mouse->click(node)) {
                m_note = "the back button takes no click (under a panel?)";
            } else {
                if (++m_backs > 6) {
                    failure = "the back button brings no leave question: " + steps;
                    return true;
                }
                steps += "back ";
                m_wait = 60;
                return false;
            }
        }
        if (m_frames == 2900)
            steps += m_note.empty() ? "no back button " : m_note + " ";
        return false;
    }

private:
    int m_frames = 0, m_wait = 0, m_gone = 0, m_asked = 0, m_backs = 0;
    std::string m_note;
};

// Counts frames a state has stayed the same: a move waits for a still table and gives up when it
// stays the same too long.
class Stillness {
public:
    // The frames `state` has been unchanged (0 on a change).
    int see(const std::string& state)
    {
        if (state != m_last) {
            m_last = state;
            m_still = 0;
            tries = 0;
        } else {
            ++m_still;
        }
        return m_still;
    }
    int tries = 0;

private:
    std::string m_last;
    int m_still = 0;
};

#if defined(BV_SERVICE_BIN)
// The host's window run against the local service: signed in, walked to the table of `seat`
// (empty: the edition's own quick play), until the player is done or `seconds` have gone. The
// service runs on afterwards, so that what it printed about the table (the seat freed) can still
// be read.
struct KeptTableRun {
    BVTempDir data, keys;
    Child service;
    Player player;
    std::string edition = "durak";
    std::string device = "phone-portrait";
    double seconds = 400; // a guard only: the player ends the run
    std::function<void(Platform::BVScene&, Platform::BVWindow*)> before; // each frame, before the player
    std::vector<std::string> serviceOptions; // more of the local service's options
    bool trustService = true; // the service's own CA trusted for its TLS hosts
    bool run(const std::string& seat)
    {
        std::vector<std::string> argv{BV_SERVICE_BIN, "--port", "0", "--data", data.path().string(), "--ping", "30"};
        argv.insert(argv.end(), serviceOptions.begin(), serviceOptions.end());
        service = Child::start(argv, false);
        if (!service.waitFor("listening ", 30))
            return false;
        Host::BVHostOptions o;
        o.edition = edition;
        o.device = device;
        o.dataFolder = data.path();
        o.keyFolder = keys.path();
        o.resources = std::string(BV_SOURCE_DIR) + "/resources";
        o.window = true;
        o.walk = true;
        o.seat = seat;
        o.seconds = seconds;
        // The service's TLS hosts (the Yahtzee game node, the news) are signed by its own CA.
        if (trustService)
            o.trust = data.path().string() + ".ca.pem";
        Host::BVHost* running = nullptr;
        o.onFrame = [this, &running](Platform::BVScene& scene, Platform::BVWindow* window) {
            if (before)
                before(scene, window);
            player.frame(scene, window, *running);
        };
        Host::BVHost host(o);
        running = &host;
        host.run();
        return true;
    }
    // The service said it freed the client's seat at the table `path` ("/handle/room/id").
    bool seatFreed(const std::string& path) { return service.waitFor("service: " + path + " left, seat freed", 10); }
    ~KeptTableRun() { service.stop(); }
};

// A run whose service stops as soon as the host's run ends (and whose client trusts only the
// system's certificates).
struct TableRun : KeptTableRun {
    TableRun() { trustService = false; }
    bool run(const std::string& seat)
    {
        const bool ran = KeptTableRun::run(seat);
        service.stop();
        return ran;
    }
};
#endif

} // namespace BV::Test
