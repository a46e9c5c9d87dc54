#pragma once
// BVVGameConvention: the create-table screen the game window shows when the user creates a
// table: players, bet, times, a private switch with its password and the create button, under a
// 60-second countdown after which the window goes back. Each game's screen derives from it,
// builds its own settings model in onCreate and adds its own groups; this base owns the common
// controls and the flow. The controller that opened it owns it (create, hide, destroy) and
// outlives it; the countdown is a bus schedule dropped by stop() and on retire. Main thread.

#include "game/framework/BVGameTypes.h"
#include "game/framework/IBVVGameConvention.h"
#include "game/views/BVVGameObject.h"

#include "platform/scene/BVControls.h"
#include "platform/scene/BVGraphics.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace BV::Views {
class BVVSelectableGroup;
class BVVSwitch;
} // namespace BV::Views

namespace BV::Game {

class BVVConventionChoice;

class BVVGameConvention : public BVVGameObject, public IBVVGameConvention {
public:
    static constexpr int32_t kPeriod = 60;
    static constexpr const char* kTimerEvent = "BVVGameConventionUpdate";

    explicit BVVGameConvention(const char* className = "BVVGameConvention") : BVVGameObject(className) {}

    // ---- IBVVGameConvention
    void create(BVAGame* controller) override;
    void showConvention() override;
    void hide() override;
    void destroy() override;
    bool isShowConvention() const { return m_shows; }
    void stop();
    virtual void onTimer();
    virtual void onDestroy() {}

    // ---- Control handlers
    void onPlacesChange(bool on);
    void onBetChange(int32_t index);
    void onTimeChange(int32_t index);
    void onPrivateChange(bool on);
    void onPasswordChange(const std::string& text);
    void onPasswordEnd(const std::string& text);
    void onPasswordBegin() {}
    void onCreateTouch();

    // "1:00", "0:59", "1:30": every time this screen shows is written so.
    static std::string timeText(int32_t seconds);
    // A bet in hundredths as its label (bet / 100, plain decimal).
    static std::string betLabel(int32_t bet);

    // ---- Fields
    std::vector<std::string> m_betsList, m_timesList, m_timeTurnList, m_timeGameList;
    BVAGame* m_adapter = nullptr;
    int32_t m_period = kPeriod;
    std::shared_ptr<Platform::BVLabel> m_gameName;
    std::shared_ptr<Platform::BVImageGraphic> m_gameIcon;
    std::shared_ptr<Platform::BVLabel> m_placeCountTitle;
    std::shared_ptr<Views::BVVSelectableGroup> m_placeCountSelectable;
    std::shared_ptr<Platform::BVLabel> m_placeCountFixed;
    std::shared_ptr<Platform::BVLabel> m_betTitle;
    std::shared_ptr<BVVConventionChoice> m_betDropdown;
    std::shared_ptr<Platform::BVLabel> m_timeTitle;
    std::shared_ptr<Platform::BVLabel> m_timeGame;
    std::shared_ptr<BVVConventionChoice> m_timeGameDropdown;
    std::shared_ptr<Platform::BVLabel> m_timeTurn;
    std::shared_ptr<BVVConventionChoice> m_timeTurnDropdown;
    std::shared_ptr<Platform::BVLabel> m_timeGameFixed, m_timeTurnFixed;
    std::shared_ptr<Platform::BVLabel> m_privateLabel;
    std::shared_ptr<Views::BVVSwitch> m_changePasswordToggle;
    std::shared_ptr<Platform::BVInputField> m_passwordInputField;
    std::shared_ptr<Platform::BVButton> m_createButton;
    std::shared_ptr<Platform::BVLabel> m_createTimer;
    bool m_shows = false;
    BVMGameConventionPtr m_model;

protected:
    void onStart() override;
    void onCreate() override;
    void onRetire() override;
    // The game's settings model for the controller's handle (its saved or default settings).
    virtual BVMGameConventionPtr makeModel(const std::string& handle) { return nullptr; }
    std::string handle() const;

private:
    void onTick(const Common::BVEventPtr& e);
    void showPeriod();
    void updateCreateButton();
    std::string timerEvent() const;
};

} // namespace BV::Game
