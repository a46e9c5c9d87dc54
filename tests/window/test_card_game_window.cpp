// A person plays a whole Durak game and a whole Bura game in the window, with the mouse only:
// the host's own run (its window, in this process) walks to a table of the local game service,
// whose bots take the other seats; the person clicks the game's offer, flicks cards up from the
// hand (press, move up, release pushed into the window) and clicks the seat's buttons, until the
// game's result shows. Each move is one of those the table view offers; nothing here reads the
// rules beyond what the views show.

// The game views first: their types name BV::Common before the card toolkit opens
// BV::Game::Common.
#include "game/views/BVVGame.h"
#include "game/views/BVVGamePlace.h"
#include "game/views/BVVGameResult.h"
#include "game/views/BVVGameVote.h"
#include "games/bura/BVVBura.h"
#include "games/bura/BVVBuraPlace.h"
#include "games/durak/BVVDurak.h"
#include "games/durak/BVVDurakPlace.h"

#include "tests/support/BVTempDir.h"
#include "tests/window/BVChildProcess.h"
#include "tests/window/BVWindowFixture.h"

#include "host/BVHost.h"
#include "platform/scene/BVGraphics.h"
#include "platform/window/BVPointerRouter.h"

// After the views: the card toolkit opens BV::Game::Common.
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

using Platform::BVNodePtr;
using Platform::BVPointerRouter;
namespace Card = Game::Common::Card;

bool shown(const std::shared_ptr<Platform::BVComponent>& c) { return c && c->node() && c->node()->activeInHierarchy(); }

bool isUnder(const BVNodePtr& n, const BVNodePtr& root)
{
    for (auto p = n; p; p = p->parent())
        if (p == root)
            return true;
    return false;
}

BVNodePtr findNamed(const BVNodePtr& from, const std::string& name)
{
    if (!from)
        return nullptr;
    for (const auto& c : from->children()) {
        if (c->name() == name && c->activeInHierarchy())
            return c;
        if (auto deeper = findNamed(c, name))
            return deeper;
    }
    return nullptr;
}

// The card lies in its hand's row (not on its way there from the stock).
bool inHand(const Game::BVVGame& view, const std::shared_ptr<Card::BVVCard>& card)
{
    auto row = view.m_gameLayer ? view.m_gameLayer->find("Player 0 Field") : nullptr;
    if (!row || !card || !card->node())
        return false;
    const auto r = Platform::boundsOf(row->worldCorners());
    const auto c = Platform::boundsOf(card->node()->worldCorners());
    const float y = c.y + c.height / 2.0f, x = c.x + c.width / 2.0f;
    return y >= r.y - r.height && y <= r.y + 2.0f * r.height && x >= r.x - r.width && x <= r.x + 2.0f * r.width;
}

// The person's hand on the mouse: clicks at drawn elements and flicks of cards, pushed into
// SDL's queue for the window's next pump.
class Mouse {
public:
    Platform::BVScene* scene = nullptr;
    Platform::BVWindow* window = nullptr;

    // A point of `element`'s drawn rectangles that a click reaches.
    std::optional<Platform::BVVector2> clickPoint(const BVNodePtr& element) const
    {
        auto target = BVPointerRouter::handlerNode(element);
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
    bool click(const BVNodePtr& element)
    {
        auto p = element ? clickPoint(element) : std::nullopt;
        if (!p)
            return false;
        auto px = window->toPixels(*p);
        push(SDL_MOUSEMOTION, px);
        push(SDL_MOUSEBUTTONDOWN, px);
        push(SDL_MOUSEBUTTONUP, px);
        return true;
    }
    // Press on the card where the table takes the touch, move up a card's height, release.
    bool flick(const std::shared_ptr<Card::BVVCard>& card)
    {
        if (!card || !card->node())
            return false;
        const auto r = Platform::boundsOf(card->node()->worldCorners());
        std::optional<Platform::BVVector2> at;
        for (int j = 4; j > 0 && !at; --j) {
            Platform::BVVector2 p{r.x + r.width / 2.0f, r.y + r.height * static_cast<float>(j) / 5.0f};
            // The table's layer hands the touch to the table view; a seat's badge over the card
            // would not.
            auto handler = BVPointerRouter::handlerNode(BVPointerRouter::hit(*scene, p));
            if (handler && handler->name() == "GameLayer")
                at = p;
        }
        if (!at)
            return false;
        const auto from = window->toPixels(*at);
        const auto to = window->toPixels({at->x, at->y + r.height * 1.5f});
        push(SDL_MOUSEMOTION, from);
        push(SDL_MOUSEBUTTONDOWN, from);
        for (int k = 1; k <= 3; ++k)
            push(SDL_MOUSEMOTION, {from.x + (to.x - from.x) * static_cast<float>(k) / 3.0f,
                                   from.y + (to.y - from.y) * static_cast<float>(k) / 3.0f},
                 true);
        push(SDL_MOUSEBUTTONUP, to);
        return true;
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

// One move a frame at most, once the table has been still for half a second.
class Player {
public:
    Mouse mouse;
    bool finished = false;
    std::string failure;
    int flicks = 0, buttons = 0, offers = 0;
    std::function<bool(Game::BVVGame&)> move; // the game's own move, true once it acted

    void frame(Platform::BVScene& scene, Platform::BVWindow* window, Host::BVHost& host)
    {
        mouse.scene = &scene;
        mouse.window = window;
        if (!window || !failure.empty()) {
            if (failure.empty())
                failure = "no window";
            host.requestStop();
            return;
        }
        if (finished) {
            host.requestStop();
            return;
        }
        auto root = scene.root();
        if (auto result = root->componentInChildren<Game::BVVGameResult>(false); result && shown(result)) {
            finished = true;
            return;
        }
        if (m_wait > 0) {
            --m_wait;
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
            m_wait = 40;
    }

private:
    int m_wait = 0;
    int m_unclicked = 0;
};

struct TableRun {
    BVTempDir data, keys;
    Child service;
    Player player;
    bool run(const std::string& seat)
    {
        service = Child::start({BV_SERVICE_BIN, "--port", "0", "--data", data.path().string(), "--ping", "30"}, false);
        if (!service.waitFor("listening ", 30))
            return false;
        Host::BVHostOptions o;
        o.edition = "durak";
        o.dataFolder = data.path();
        o.keyFolder = keys.path();
        o.resources = std::string(BV_SOURCE_DIR) + "/resources";
        o.window = true;
        o.walk = true;
        o.seat = seat;
        o.seconds = 400; // a guard only: the result ends the run
        Host::BVHost* running = nullptr;
        o.onFrame = [this, &running](Platform::BVScene& scene, Platform::BVWindow* window) {
            player.frame(scene, window, *running);
        };
        Host::BVHost host(o);
        running = &host;
        host.run();
        service.stop();
        return true;
    }
};

TEST(CardGameWindow, APersonPlaysDurakToItsResultWithTheMouse)
{
    if (!haveDisplay())
        GTEST_SKIP() << "no display (DISPLAY unset): the window tests run under xvfb-run";
    TableRun r;
    std::string last;
    int still = 0, tries = 0;
    r.player.move = [&](Game::BVVGame& g) {
        auto* view = dynamic_cast<Game::Durak::BVVDurak*>(&g);
        auto m = view ? view->durak() : nullptr;
        auto* seat = view ? dynamic_cast<Game::Durak::BVVDurakPlaceMy*>(view->placeMy()) : nullptr;
        if (!m || !seat || !seat->m_hand)
            return false;
        const auto state = m->saveRecoverData()->toString();
        if (state != last) {
            last = state;
            still = 0;
            tries = 0;
        }
        if (++still < 30)
            return false;
        if (still % 150 == 0)
            tries = 0; // cards still moving when last tried: again
        if (still > 1800) {
            std::string avail;
            for (const auto& [card, places] : m->getAvail())
                avail += std::to_string(card) + ":" + std::to_string(places.size()) + " ";
            r.player.failure = "stuck: red " + std::to_string(shown(seat->m_buttonRed)) + " green " +
                               std::to_string(shown(seat->m_buttonGreen)) + " avail " + avail + " in " + state;
            return false;
        }
        // A card the view lets me play to its one place: flicked up (after two flicks that did
        // not take, the buttons instead).
        if (tries < 2)
            for (auto& w : seat->m_hand->pieces())
                if (auto v = w.lock(); v && v->model() && v->m_active && inHand(*view, v)) {
                    auto it = m->getAvail().find(v->model()->id());
                    if (it != m->getAvail().end() && it->second.size() == 1 && r.player.mouse.flick(v)) {
                        ++tries;
                        ++r.player.flicks;
                        return true;
                    }
                }
        for (auto& b : {seat->m_buttonGreen, seat->m_buttonRed})
            if (shown(b) && r.player.mouse.click(b->node())) {
                ++tries;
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
    std::string last;
    int still = 0, tries = 0;
    r.player.move = [&](Game::BVVGame& g) {
        auto* view = dynamic_cast<Game::Bura::BVVBura*>(&g);
        auto m = view ? view->bura() : nullptr;
        auto* seat = view ? dynamic_cast<Game::Bura::BVVBuraPlaceMy*>(view->placeMy()) : nullptr;
        if (!m || !seat || !seat->m_hand || !view->myMove())
            return false;
        auto state = m->buildRecoverData()->toString();
        for (int32_t id : view->m_cards)
            state += "," + std::to_string(id);
        if (state != last) {
            last = state;
            still = 0;
            tries = 0;
        }
        if (++still < 30)
            return false;
        if (still % 150 == 0)
            tries = 0;
        if (still > 1800) {
            std::string cards;
            for (auto& w : seat->m_hand->pieces())
                if (auto v = w.lock(); v && v->model())
                    cards += std::to_string(v->model()->id()) + (inHand(*view, v) ? "+" : "-") + " ";
            r.player.failure = "stuck at Bura: red " + std::to_string(shown(seat->m_buttonRed)) + " green " +
                               std::to_string(shown(seat->m_buttonGreen)) + " hand " + cards + " in " + state;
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
                if (auto v = w.lock(); v && v->model() && v->model()->id() == id && tries < 3 && inHand(*view, v) &&
                                       r.player.mouse.flick(v)) {
                    ++tries;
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
                              "--screenshot", shots.path().string(), "--shot-every", "2", "--seconds", "90"},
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
