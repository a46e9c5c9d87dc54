/*
 * Opens one table: it resolves the screen's context to a table model, turns away games that are
 * unknown or not in this build, and otherwise builds the game's window under its own node. From
 * then on the window does the work and the overrides here pass each notice on. A refused table
 * does not navigate from inside OnBVSceneCreate(); those steps go through later(), which ties them
 * to a guard object that ends with the screen.
 */
#include "game/window/BVSGame.h"

#include "core/BVEvent.h"
#include "game/window/BVGameWindowTemplates.h"
#include "game/window/BVVGameWindow.h"
#include "ui/screens/BVContextTextCode.h"
#include "session/BVLobbySessionLink.h"
#include "model/cache/BVGameHandles.h"
#include "model/tables/BVMTable.h"
#include "ui/navigation/BVNavigatorBase.h"
#include "ui/templates/BVVGameStorage.h"

namespace BV::Game {

BVSGame::~BVSGame()
{
    // Covers a screen that goes without OnBVSceneDestroy(), so no delayed step runs after it.
    if (m_guard)
        m_guard->destroy();
}

void BVSGame::later(std::function<void(Views::BVNavigatorBase&)> fn)
{
    if (!m_guard || !navigator())
        return;
    std::weak_ptr<Common::BVObject> guard = m_guard;
    Views::BVNavigatorBase* nav = navigator(); // the navigator outlives its screens
    m_guard->callbackDelay(Common::BVAction::fn([guard, nav, fn](const Common::BVEventPtr&) {
                               auto alive = guard.lock();
                               // Either sign is enough to drop the step: the guard is freed, or it
                               // is destroyed but still held somewhere.
                               if (alive && !alive->isDestroy())
                                   fn(*nav);
                           }),
                           nullptr);
}

void BVSGame::OnBVSceneCreate()
{
    BVVSceneBase::OnBVSceneCreate();
    if (!m_guard) {
        m_guard = std::make_shared<Common::BVObject>("BVSGameGuard");
        m_guard->create();
    }
    // A table model is used as it is and shared with the caller; a text is read as a location;
    // anything else leaves no table.
    m_table = std::dynamic_pointer_cast<Models::BVMTable>(context());
    if (!m_table)
        if (auto path = Views::textOf(context())) {
            m_table = std::make_shared<Models::BVMTable>(*path);
            // Only a location of exactly four parts names a table.
            if (m_table->handle().empty())
                logErr("the location '" + *path + "' names no table");
        }
    const std::string handle = m_table ? m_table->handle() : std::string();
    // No table at all would leave an empty screen without a way back: it goes as an unknown game.
    if (!m_table)
        logErr("no table to open");
    if (Models::BVGameHandles::gameId(handle) == 0) {
        logMsg("the game '" + handle + "' is not known");
        // This screen goes first and the notice is put on after it, so going back from the notice
        // does not return to a table that cannot open.
        later([](Views::BVNavigatorBase& nav) {
            nav.sceneBack(false);
            nav.gotoScene("BVSNotAvailable");
        });
        return;
    }
    if (!Views::BVVGameStorage::isIncludedGame(handle)) {
        logMsg("the game '" + handle + "' is not in this build");
        // The lobby is told of the return only when there is a session; the step back to the lobby
        // follows in either case.
        if (auto server = Modules::BVLobbySessionLink::current()) {
            auto data = Common::BVData::bvData("data");
            auto room = data->nodeAdd("room");
            room->attrAdd("currency", "all");
            room->attrAdd("type", "all");
            server->sendServer("/lobby/lobby_return", data, nullptr, Common::BVAction());
        }
        later([](Views::BVNavigatorBase& nav) { nav.scenePopTo({"BVSLobby", "BVSQuick"}); });
        return;
    }
    auto description = Views::BVVGameStorage::getGameDescription(handle);
    // A game description that brings no window of its own gets the standard one.
    auto windowTemplate = description && description->GameWindow ? description->GameWindow
                                                                   : BVGameWindowTemplates::window();
    auto n = windowTemplate ? windowTemplate->build() : nullptr;
    auto window = n ? n->component<BVVGameWindow>() : nullptr;
    // Without a window component the built tree is dropped unplaced and the screen stays without a
    // window.
    if (!window) {
        logErr("the window of '" + handle + "' holds no game window");
        return;
    }
    node()->addChild(n);
    m_gameWindow = window;
    // The window asks this screen for the context and the navigator, so the screen is set before
    // any other call.
    m_gameWindow->setScene(this);
    m_gameWindow->setGameView(description ? description->GameView : nullptr);
    m_gameWindow->setConventionView(description ? description->GameConventionView : nullptr);
    m_gameWindow->OnSceneCreate();
}

void BVSGame::OnBVSceneShowBegin()
{
    BVVSceneBase::OnBVSceneShowBegin();
    if (m_gameWindow)
        m_gameWindow->OnSceneShowBegin();
}

void BVSGame::OnBVSceneHideBegin()
{
    // The window goes first, while the base screen is still in place: it asks the navigator
    // whether this screen is leaving or stays.
    if (m_gameWindow)
        m_gameWindow->OnSceneHideBegin();
    BVVSceneBase::OnBVSceneHideBegin();
}

void BVSGame::OnBVSceneDestroy()
{
    if (m_gameWindow)
        m_gameWindow->OnSceneDestroy();
    // Dropped after its own OnSceneDestroy(), so relays that still arrive find no window.
    m_gameWindow = nullptr;
    if (m_guard)
        m_guard->destroy();
    m_guard = nullptr;
    BVVSceneBase::OnBVSceneDestroy();
}

void BVSGame::onSleepTry()
{
    if (m_gameWindow)
        m_gameWindow->onSleepTry();
}
void BVSGame::onSleep()
{
    if (m_gameWindow)
        m_gameWindow->onSleep();
}
void BVSGame::onWakeTry()
{
    if (m_gameWindow)
        m_gameWindow->onWakeTry();
}
void BVSGame::onWake()
{
    if (m_gameWindow)
        m_gameWindow->onWake();
}
void BVSGame::onDisconnectTry()
{
    if (m_gameWindow)
        m_gameWindow->onDisconnectTry();
}
void BVSGame::onDisconnect()
{
    if (m_gameWindow)
        m_gameWindow->onDisconnect();
}
void BVSGame::onReconnectTry()
{
    if (m_gameWindow)
        m_gameWindow->onReconnectTry();
}
void BVSGame::onReconnect()
{
    if (m_gameWindow)
        m_gameWindow->onReconnect();
}
void BVSGame::onNavbarBackButtonPress()
{
    if (m_gameWindow)
        m_gameWindow->prevwindow();
}
void BVSGame::onNavbarBankButtonPress()
{
    if (m_gameWindow)
        m_gameWindow->goToBank();
}
void BVSGame::onNavbarMessageButtonPress()
{
    if (m_gameWindow)
        m_gameWindow->goToMessages();
}
void BVSGame::onNavbarProfileButtonPress()
{
    if (m_gameWindow)
        m_gameWindow->goToProfile();
}
void BVSGame::onNavbarTopButtonPress()
{
    if (m_gameWindow)
        m_gameWindow->goToTop();
}
void BVSGame::onNavbarInfoButtonPress()
{
    if (m_gameWindow)
        m_gameWindow->openGameMenu();
}
void BVSGame::onHardBackButtonPress()
{
    // Unlike the bar's back button, this key does nothing in the window while it has no adapter.
    if (m_gameWindow)
        m_gameWindow->onHardBackButtonPress();
}

} // namespace BV::Game
