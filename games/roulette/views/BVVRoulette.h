#pragma once
// BVVRoulette: the view of one roulette table over the shared table: the table's scene (the
// wheel with its ball, the result and the history, the betting board with its chip stacks) seen
// through the camera in use, a betting view of the whole layout or, while the wheel turns, a
// spinning view that frames the wheel; over it, unmoved, the chip selector, the repeat, clear and spin buttons, the band of the status panels (the info line,
// the balance, the bet timer and the limits with their table), and the seats around. While the table is shown the engine runs at the roulette's
// timing (time scale 3, 0.02 s steps, 30 frames a second); the values before it are remembered
// at the first take-over and given back when the table is hidden or left. Entering as a player
// or watcher creates the widgets, the bet spaces and the module's lights and routes the model's
// stake events to them.
// BVVRouletteButtons: repeat, clear and spin by their enable rules.

#include "games/roulette/BVMRoulette.h"

#include "game/views/BVVGame.h"
#include "game/views/BVVLobbyTiming.h"
#include "platform/scene/BVControls.h"
#include "platform/scene/BVGraphics.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace BV::Game::Casino {
class BVGameButton;
class CameraManager;
}

namespace BV::Platform {
class BVCamera2D;
class BVCanvasGroup;
}

namespace BV::Game::Roulette {

class BVRouletteCommonModule;
class BVVRouletteLight;
class BVVRouletteBalance;
class BVVRouletteBetSpace;
class BVVRouletteInfo;
class BVVRouletteMinMax;
class BVVRouletteMinMaxTable;
class BVVRouletteTimer;
class BVVRouletteWheel;
class BVVRouletteWinSequence;

class BVVRouletteButtons : public Views::BVVObject {
public:
    BVVRouletteButtons() : BVVObject("BVVRouletteButtons") {}

    void onCreate() override;
    void onRetire() override;
    void onTurnOfferMy(const Common::BVEventPtr& event);
    void onChangeState(const Common::BVEventPtr& event);
    void onShowWinEnd(const Common::BVEventPtr& event);
    void Spin();
    void clearAllBets();
    void repeatBets();

    std::weak_ptr<BVMRoulette> m_model;
    BVMRouletteDescriptionPtr m_desc;
    std::shared_ptr<Casino::BVGameButton> m_repeat, m_clear, m_spin;
    class BVVRoulette* m_view = nullptr;

private:
    BVMRoulettePlace* mySeat() const;
    void send(const std::string& action, const std::string& stakes = {});
};

class BVVRoulette : public BVVGame {
public:
    static constexpr const char* templateName = "BVVRoulette";
    static constexpr float kTimeScale = 3.0f;
    static constexpr float kFixedDeltaTime = 0.02f;
    static constexpr int32_t kTargetFrameRate = 30;
    // The tip's real seconds.
    static constexpr double kTipSeconds = 3.0;

    BVVRoulette() : BVVGame("BVVRoulette") {}

    static Platform::BVTemplatePtr registerTemplate();

    // ---- Hooks
    void onShowGame() override;
    void onHideGame() override;
    void onEnterAsPlayer() override { onEnter(); }
    void onEnterAsWatcher() override;
    void onLeaveAsWaiter() override { onDestroy(); }
    void onLeaveAsPlayer() override { onDestroy(); }
    void onLeaveAsWatcher() override { onDestroy(); }
    void onDestroy() override;
    void sceneUpdate() override;

    void onEnter();
    // Every other seat's chip with its stake, made once per seat view.
    void seatChips(const std::shared_ptr<BVMRoulette>& m);
    void onStakeAddMy(const Common::BVEventPtr& event);
    void onStakeAddOther(const Common::BVEventPtr& event);
    void onWheelStop(const Common::BVEventPtr& event);
    void onCoin(int32_t id);
    void onDelMode();
    // The board and the delete mode drawn disabled while they cannot act (each frame).
    void controlsAble();
    // The min / max / no-money tip for 3 real seconds.
    void showTip(const std::string& text);

    std::shared_ptr<BVMRoulette> roulette() const { return m_roulette.lock(); }
    BVVRouletteBetSpace* space(int32_t id) const;
    // The camera in use: the shown view of the set the device uses (null before the scene starts it).
    Platform::BVCamera2D* camera() const;
    // A node of the table's scene where the camera in use shows it.
    std::optional<Platform::BVVector2> screenPointOf(const Platform::BVNodePtr& n) const;
    // The size in pixels of a number cell on the screen, as the camera shows the cells 3, 5 and 6.
    float widthTableCellInScreenPixels() const;
    float heightTableCellInScreenPixels() const;
    // Where winnings go: mine, the house's tray, another seat's view (world positions).
    Platform::BVVector2 placerMyWorld() const;
    Platform::BVVector2 casinoWorld() const;
    std::optional<Platform::BVVector2> seatWorld(int32_t seatId) const;

    // ---- Engine timing
    void takeOverTiming();
    void giveBackTiming();
    BVVLobbyTiming m_lobbyTiming{BVVLobbyTiming::Keep::FrameRateAndClock};

    // ---- Template fields
    // The table's scene under its cameras, and what lets it take touches (not while the wheel
    // spins: the spinning view shows the board only in part).
    Platform::BVNodePtr m_world;
    std::shared_ptr<Platform::BVCanvasGroup> m_worldGroup;
    std::shared_ptr<Casino::CameraManager> m_cameraManager;
    std::vector<std::weak_ptr<Platform::BVLabel>> m_cutLabels;
    void cutLabels(Platform::BVCamera2D* spinning);
    Platform::BVNodePtr m_content, m_board, m_flightLayer, m_placerMy, m_casino, m_panels, m_tipNode;
    std::shared_ptr<BVVRouletteWheel> m_wheel;
    std::shared_ptr<BVVRouletteWinSequence> m_winSequence;
    std::shared_ptr<BVVRouletteButtons> m_buttons;
    std::shared_ptr<BVVRouletteInfo> m_info;
    std::shared_ptr<BVVRouletteTimer> m_timer;
    std::shared_ptr<BVVRouletteMinMax> m_minMax;
    std::shared_ptr<BVVRouletteMinMaxTable> m_minMaxTable;
    std::shared_ptr<BVVRouletteBalance> m_balance;
    std::vector<std::shared_ptr<Platform::BVButton>> m_coins; // coin id - 1
    std::vector<Platform::BVNodePtr> m_coinMarks;
    std::shared_ptr<Platform::BVButton> m_delButton;
    std::shared_ptr<Platform::BVLabel> m_delLabel;
    Platform::BVNodePtr m_delMark;
    std::shared_ptr<Platform::BVLabel> m_tip;
    std::map<int32_t, std::shared_ptr<BVVRouletteBetSpace>> m_spaces;
    // The module the table ships with, loaded on entering when none is.
    std::shared_ptr<BVRouletteCommonModule> m_commonModule;
    // The module's lights while entered: over the table, the wheel and the chip selector.
    std::shared_ptr<BVVRouletteLight> m_directionLight, m_wheelLight, m_chipSelectorLight;
    // Intensities on a desktop computer and elsewhere.
    static constexpr float kDirectionPc = 0.4f, kDirection = 0.7f, kWheel = 0.6f, kChipsPc = 0.6f, kChips = 0.8f;
    void placeLights();
    void removeLights();

    // ---- Run-time fields
    std::weak_ptr<BVMRoulette> m_roulette;
    bool m_entered = false;
    // Winning stacks of the current spin so far (the wheel resets it when a replay ends).
    int32_t m_countWinStack = 0;
    double m_tipUntil = -1.0;
};

} // namespace BV::Game::Roulette
