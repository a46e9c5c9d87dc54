#pragma once
// BVVGameQuickConvention: the quick-play screen of one quick-play entry of a room. It offers a
// bet and a bet maximum (steppers), the join button and, once a minute at most, the bank when
// the balance does not cover the bet; on join it stores the game's quick file and hands the
// table on with "/game/quick/apply_quick_convention". Each game's screen derives from it, makes
// its settings model in makeModel and adds its option groups. The room screen that opened it
// owns it and retires it on that event; retiring drops the balance listener. Main thread.

#include "game/framework/BVGameTypes.h"
#include "game/views/BVVGameObject.h"
#include "model/tables/BVTableTypes.h"

#include "platform/scene/BVControls.h"
#include "platform/scene/BVGraphics.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace BV::Views {
class BVVSelectableMultiGroup;
}

namespace BV::Game {

class BVVGameQuickConvention : public BVVGameObject {
public:
    static constexpr int64_t kDialogPeriod = 60000;
    static constexpr const char* kApplyEvent = "/game/quick/apply_quick_convention";
    static constexpr const char* kBalanceEvent = "/event/session/balance/update2";

    explicit BVVGameQuickConvention(const char* className = "BVVGameQuickConvention") : BVVGameObject(className) {}

    virtual void onDestroy() {}
    virtual void onBetUpdate();
    void onBetChange();
    void onBetMaxChange();
    void goToBank();
    void onCreateTouch();
    void destroy();

    int64_t m_now = 0;
    std::vector<std::string> m_betsList, m_timesList, m_timeTurnList, m_timeGameList;
    int32_t m_betPos = 0;
    int32_t m_betMaxPos = 0;
    std::shared_ptr<Platform::BVLabel> m_gameName;
    std::shared_ptr<Platform::BVImageGraphic> m_gameIcon;
    std::shared_ptr<Platform::BVLabel> m_betTitle, m_bet, m_betMax;
    std::shared_ptr<Platform::BVButton> m_createButton;
    Models::BVMTablePtr m_table;
    BVMGameConventionPtr m_model;
    std::string m_key;

protected:
    void onCreate() override;
    void onStart() override;
    // The game's settings model for the table's handle, or none for a handle it does not know.
    virtual BVMGameConventionPtr makeModel(const std::string& handle) { return nullptr; }

    // Switches on in `group` exactly the values of the model's filter `key`; the group's change
    // handlers see m_presetting and wait for the screen to run them in its own order.
    void preset(const std::shared_ptr<Views::BVVSelectableMultiGroup>& group, const char* key);
    // The values switched on in `group`, stored as the model's filter `key` (none without a group).
    std::vector<std::string> store(const std::shared_ptr<Views::BVVSelectableMultiGroup>& group, const char* key);
    // The model's turn and game times take the entry of a two-entry time choice the "times"
    // values name (BVQuickRules::timeEntry); no value keeps them.
    void applyTimes(const std::vector<std::string>& values, bool preferQuick);
    bool m_presetting = false;

private:
    void onBalance(const Common::BVEventPtr& e);
    void showBets();
};

} // namespace BV::Game
