#pragma once
// BVSGame: the screen that carries one table into the game framework ("BVSGame"). Its context
// is a table model or a table location ("/handle/room/id"). It checks that this build plays the
// game, places the game's window under itself and from then on relays its life cycle, the
// session's sleep and wake notices, the bar buttons and the back key to the window; while no
// window exists the relays do nothing. Main thread only.

#include "model/tables/BVTableTypes.h"
#include "ui/navigation/BVVSceneBase.h"

#include <memory>

namespace BV::Game {

class BVVGameWindow;

class BVSGame : public Views::BVVSceneBase {
public:
    static constexpr const char* sceneName = "BVSGame";
    BVSGame() : BVVSceneBase("BVSGame") {}
    ~BVSGame() override;

    void OnBVSceneCreate() override;
    void OnBVSceneShowBegin() override;
    void OnBVSceneHideBegin() override;
    void OnBVSceneDestroy() override;
    void onSleepTry() override;
    void onSleep() override;
    void onWakeTry() override;
    void onWake() override;
    void onDisconnectTry() override;
    void onDisconnect() override;
    void onReconnectTry() override;
    void onReconnect() override;
    void onNavbarBackButtonPress() override;
    void onNavbarBankButtonPress() override;
    void onNavbarMessageButtonPress() override;
    void onNavbarProfileButtonPress() override;
    void onNavbarTopButtonPress() override;
    void onNavbarInfoButtonPress() override;
    void onHardBackButtonPress() override;

    const std::shared_ptr<BVVGameWindow>& gameWindow() const { return m_gameWindow; }
    const Models::BVMTablePtr& table() const { return m_table; }

private:
    // Runs `fn` on the navigator once the push that made this screen is through.
    void later(std::function<void(Views::BVNavigatorBase&)> fn);

    std::shared_ptr<BVVGameWindow> m_gameWindow;
    Models::BVMTablePtr m_table;
    Common::BVObjectPtr m_guard; // lives as long as this screen
};

} // namespace BV::Game
