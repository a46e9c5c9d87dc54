#include "app/BVApplicationLobbyRoad.h"

#include "game/adapters/BVAGameController.h"
#include "game/adapters/BVAdapterCore.h"
#include "game/framework/BVAGame.h"
#include "game/framework/IBVVGame.h"
#include "game/window/BVSGame.h"
#include "game/window/BVVGameWindow.h"
#include "lobby/rooms/BVSCategory.h"
#include "model/tables/BVMCategory.h"
#include "model/tables/BVMRoom.h"
#include "platform/scene/BVComponent.h"
#include "platform/scene/BVNode.h"
#include "ui/navigation/BVNavigatorBase.h"
#include "ui/navigation/BVVLayout.h"
#include "ui/navigation/BVVSceneBase.h"

#include <functional>

namespace BV::Modules {

namespace {

// A screen is pressed only after it has been on top and idle for a few steps, so that its
// opening (and the answers it asks for at once) has run.
constexpr int32_t kSettleSteps = 3;

Platform::BVNodePtr findNamed(const Platform::BVNodePtr& from, const std::string& name)
{
    if (!from)
        return nullptr;
    for (const auto& c : from->children()) {
        if (c->name() == name)
            return c;
        if (auto deeper = findNamed(c, name))
            return deeper;
    }
    return nullptr;
}

std::string screenName(const Views::BVVSceneBase& scene)
{
    auto n = scene.node();
    std::string name = n ? n->name() : std::string();
    const std::string suffix = " scene";
    if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
        name.erase(name.size() - suffix.size());
    return name;
}

bool hasRoom(const Models::BVMCategory& c)
{
    for (const auto& room : c.allRooms())
        if (room && room->m_type == "room")
            return true;
    return false;
}

// The table adapter of the game screen on top, once its handshake has seated or placed the user.
std::shared_ptr<Game::BVAdapterCore> seatedAdapter(Views::BVVSceneBase* top)
{
    auto* game = dynamic_cast<Game::BVSGame*>(top);
    auto window = game ? game->gameWindow() : nullptr;
    auto adapter = window ? std::dynamic_pointer_cast<Game::BVAdapterCore>(window->adapter()) : nullptr;
    return adapter && (adapter->isPlayer() || adapter->isWatcher()) ? adapter : nullptr;
}

} // namespace

std::string BVApplicationLobbyRoad::gameReport() const
{
    auto* nav = Views::BVNavigatorBase::navigator();
    auto* top = nav ? nav->LastSceneInStack() : nullptr;
    auto adapter = seatedAdapter(top);
    if (!adapter)
        return {};
    auto window = dynamic_cast<Game::BVSGame*>(top)->gameWindow();
    if (auto view = std::dynamic_pointer_cast<Views::BVVObject>(window->gameView()))
        return view->className();
    auto bridge = std::dynamic_pointer_cast<Game::BVAGameController>(adapter->game());
    return "no game view in this build (controller " +
           (bridge && bridge->game() ? bridge->game()->className() : std::string("none")) + ")";
}

std::string BVApplicationLobbyRoad::cellToFirstRoom(const Models::BVMCategory& category)
{
    for (const auto& key : category.m_order) {
        if (auto room = category.m_rooms.find(key); room && room->m_type == "room")
            return room->path(".");
        if (auto sub = category.m_subcategories.find(key); sub && sub->m_title != "main" && hasRoom(*sub))
            return sub->m_path;
    }
    return {};
}

bool BVApplicationLobbyRoad::arrived() const
{
    auto* nav = Views::BVNavigatorBase::navigator();
    auto* top = nav ? nav->LastSceneInStack() : nullptr;
    if (!top)
        return false;
    if (m_goal == Goal::signIn)
        return dynamic_cast<Lobby::BVSCategory*>(top) != nullptr;
    if (m_goal == Goal::table)
        return seatedAdapter(top) != nullptr;
    return screenName(*top) == "BVSRoom";
}

bool BVApplicationLobbyRoad::pressOnce(const Platform::BVNodePtr& node)
{
    if (!node || node == m_pressed.lock())
        return false;
    if (m_pressing && node->activeInHierarchy())
        m_pressing(node->path());
    // The node itself, not its path: screens of one kind stacked on each other share names.
    if (!m_probe.press(node))
        return false;
    m_pressed = node;
    m_settled = 0;
    return true;
}

std::string BVApplicationLobbyRoad::step()
{
    auto* nav = Views::BVNavigatorBase::navigator();
    auto* top = nav ? nav->LastSceneInStack() : nullptr;
    if (!top || !top->node() || arrived())
        return {};
    if (top->uniqueId() != m_screen) {
        m_screen = top->uniqueId();
        m_pressed.reset();
        m_settled = 0;
        m_lookedAt.reset();
    }
    const bool waiting = top->layout() && top->layout()->isWait();
    if (!nav->noAnimPlaying() || nav->touchBlocked() || waiting) {
        m_settled = 0;
        return {};
    }
    if (++m_settled < kSettleSteps)
        return {};

    auto screen = top->node();
    auto shown = [&](const Platform::BVNodePtr& n) { return n && n->activeInHierarchy() ? n : nullptr; };
    auto named = [&](const std::string& name) { return shown(findNamed(screen, name)); };
    auto press = [&](const Platform::BVNodePtr& n) { return pressOnce(n) ? n->path() : std::string(); };

    const std::string name = screenName(*top);
    if (name == "BVSEnter") {
        for (const char* button : {"QuickButton", "GooglePlayButton"})
            if (auto n = named(button))
                return press(n);
        return {};
    }
    if (name == "BVSRotate") {
        // A tablet held upright opens the entry on the layout choice: the phone's upright
        // layout keeps the device as it is held.
        return press(named("m_buttonPhonePort"));
    }
    if (name == "BVSLogonQuick" || name == "BVSLogonGooglePlay") {
        // The logon button unlocks once the user consents; the switch is pressed once only, so
        // a switch that does not answer is not flipped back and forth.
        auto logon = named("logonButton");
        if (!logon)
            return {};
        if (m_probe.read(logon->path()).interactable)
            return press(logon);
        auto toggle = named("AgreeToggle");
        return toggle ? press(shown(toggle->find("Slider"))) : std::string();
    }
    if (name == "BVSLogonLast")
        return press(named("logonButton"));
    if (name == "BVSRoom" && m_goal == Goal::table) {
        // The first table of the list with a seat the user can take shows its play button. The
        // walk over the screen grows with the room, so a room where nothing could be pressed is
        // looked at again only once something was shown, hidden or moved in the scene.
        const uint64_t tree = Platform::BVComponent::treeGeneration();
        if (m_lookedAt && *m_lookedAt == tree)
            return {};
        ++m_searches;
        Platform::BVNodePtr play;
        screen->visit(false, [&](const Platform::BVNode& at) {
            if (!play && at.name() == "m_ButtonPlay" && at.activeInHierarchy())
                play = findNamed(at.parent(), "m_ButtonPlay");
            return !play;
        });
        auto pressed = press(play);
        if (pressed.empty())
            m_lookedAt = tree;
        return pressed;
    }
    if (auto* category = dynamic_cast<Lobby::BVSCategory*>(top); category && m_goal != Goal::signIn) {
        auto model = std::dynamic_pointer_cast<Models::BVMCategory>(category->context());
        auto key = model ? cellToFirstRoom(*model) : std::string();
        auto grid = key.empty() ? nullptr : findNamed(screen, "GridLayOutGroup");
        return press(shown(grid ? grid->find(key) : nullptr));
    }
    return {};
}

} // namespace BV::Modules
