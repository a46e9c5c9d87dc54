#pragma once
// BVVGameWindow: the view that hosts one table under the hand-over screen (BVSGame). It owns
// the table's adapter (which owns the game controller), asks the lobby to join, quick-play,
// create or change the table, hosts the game view and the create-table screen the controller
// asks for, keeps the loading, create-table and game bars, and ends the table with the lobby
// when the user leaves. Main thread only: replies come from the session's update through a
// receiver object that dies with the window, events from the bus while the window shows.

#include "core/BVData.h"
#include "core/BVObject.h"
#include "game/framework/IBVVGameWindow.h"
#include "model/tables/BVTableTypes.h"
#include "platform/scene/BVNode.h"
#include "platform/scene/BVTemplate.h"
#include "ui/view/BVVObject.h"

#include <cstdint>
#include <memory>
#include <string>

namespace BV::Platform {
class BVLabel;
}
namespace BV::Views {
class BVNavigatorBase;
}

namespace BV::Game {

class IBVAdapter;
class BVSGame;

class BVVGameWindow : public Views::BVVObject, public IBVVGameWindow {
public:
    static constexpr const char* ClassName = "BVVGameWindow";
    static constexpr int64_t errorTableCreate = 20001;
    static constexpr int64_t errorTableJoin = 20002;
    static constexpr int64_t errorTableQuick = 101128;
    static constexpr int64_t betterTableDelay = 100;
    static constexpr const char* eventDrop = "/lobby/table_drop";
    static constexpr const char* eventBestFound = "/lobby/table_best_found";

    BVVGameWindow() : BVVObject(ClassName) {}
    ~BVVGameWindow() override;

    // The table the client hosts (the last one shown), per client.
    static Models::BVMTablePtr table();
    static void setTable(Models::BVMTablePtr table);

    // ---- IBVVGameWindow, in the window contract's order
    void setScene(BVSGame* scene);
    void setGameView(Platform::BVTemplatePtr game) { m_gameViewTemplate = std::move(game); }
    void setConventionView(Platform::BVTemplatePtr conv) { m_conventionTemplate = std::move(conv); }
    std::string windowName() const override { return className(); }
    IBVVGamePtr LoadGameView() override;
    void destroyGameView() override;
    IBVVGameConventionPtr LoadGameConvention() override;
    void SetActiveBackload(bool active) override;
    void SetActiveFrontImage(bool) override {}
    void SetFrontImage(const std::string&) {}
    void prevwindow() override;
    void goBack() override;
    void goToBank() override;
    void goToMessages() override;
    void goToProfile() override;
    void goToTop() override;
    void goToInfo() override;
    void goToTableInfo() override;
    void goToBetterTable(const BVDataPtr& conditions) override;
    void SetActiveNavbarLobby(bool) override {}
    void SetActiveToolbarLobby(bool) override {}
    void setNavBarCaption(const std::string& caption) override;
    void SetActiveConvention(bool active) override;
    void SetActiveGame(bool active) override;
    void onWakeTry() {}
    void onWake();
    void onSleepTry();
    void onSleep() {}
    void onDisconnectTry() { onSleepTry(); }
    void onDisconnect() {}
    void onReconnectTry() {}
    void onReconnect() { onWake(); }
    void OnSceneDestroy();
    void OnSceneHideBegin();
    void OnSceneShowBegin();
    void OnSceneCreate();
    void onHardBackButtonPress();
    void openGameMenu() override;

    // ---- Lobby requests and their answers
    void sendTableJoin();
    void sendTableQuickPlay();
    void sendTableCreate();
    void sendBetterTable(const BVDataPtr& conditions);
    void sendTableLeave();
    void sendLobbyReturn();
    void onTableJoin(const Common::BVEventPtr& e);
    void onTableQuickPlay(const Common::BVEventPtr& e);
    void onTableCreater(const Common::BVEventPtr& e);
    // A quick-play or create answer: the table it names is joined, or the user goes back.
    void takeNewTable(const Common::BVEventPtr& e, const char* what, int64_t error);
    void onBetterTable(const Common::BVEventPtr& e);
    void onDrop(const Common::BVEventPtr& e);

    // ---- Read access for the screen, the road and tests
    const std::shared_ptr<IBVAdapter>& adapter() const { return m_adapter; }
    const IBVVGamePtr& gameView() const { return m_gameView; }
    const Platform::BVNodePtr& gameViewObject() const { return m_gameViewGO; }
    bool isLeave() const { return m_isLeave; }

    // ---- Set by the window template
    std::string m_screenProfile = "BVSProfileMy";
    Platform::BVNodePtr m_backload, m_convention, m_game;
    Platform::BVNodePtr m_conventionPlace, m_gamePlace;
    // Per area (loading, create-table, game): where each bar goes and its templates; a bar
    // whose place or template is missing is skipped.
    struct Bars {
        Platform::BVNodePtr statusbarPlace, toolbarPlace, navbarPlace;
        Platform::BVTemplatePtr statusbarType, toolbarType, navbarType, navbarTypeAlt;
        Platform::BVNodePtr statusBar, toolBar, navBar;
    };
    Bars m_barsBackLoad, m_barsConvention, m_barsGame;
    // The loading area's text.
    std::shared_ptr<Platform::BVLabel> m_loadingLabel;

protected:
    void onStart() override;

private:
    std::shared_ptr<BVVGameWindow> self() const;
    void makeBars(Bars& bars, bool navbarFirst);
    Views::BVNavigatorBase* nav() const;
    bool send(const std::string& path, const BVDataPtr& table, void (BVVGameWindow::*reply)(const Common::BVEventPtr&));
    BVDataPtr tableNode(bool withId) const;
    // The answer's message when the reply carries no error of any kind, else none.
    static BVDataPtr goodAnswer(const Common::BVEventPtr& e);
    // Unwinds to the first of `names` on the stack and shows the error screen with `code`.
    void failTo(const std::vector<std::string>& names, int64_t code);
    void createGame();
    // Until the game's own view is in the build, the window reports the view loaded itself,
    // so the table's handshake still runs.
    void viewLoadedWithoutView();

    BVSGame* m_scene = nullptr; // the hosting screen owns this window's node
    Platform::BVTemplatePtr m_gameViewTemplate;
    Platform::BVTemplatePtr m_conventionTemplate;
    std::shared_ptr<IBVAdapter> m_adapter;
    IBVVGamePtr m_gameView;
    Platform::BVNodePtr m_gameViewGO;
    Common::BVObjectPtr m_answers;
    bool m_isLeave = false;
    bool m_started = false;
    bool m_steppedBack = false; // the window stepped back from the game screen once
};

} // namespace BV::Game
