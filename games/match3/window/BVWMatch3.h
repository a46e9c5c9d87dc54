#pragma once
// BVWMatch3: the screen of a match-3 table. It owns the engine model for the table's life,
// finds its field, progress and side views among its children, shows the bet choice, the score
// line, the steps, the rating and the balance, and runs a round's flow over the controller:
// bet choice, start, the moves, the end of the moves, the settlement and the next start.
// It talks to the controller through the bus (BVEM) and the calls of IBVAMatch3, to its field
// only through IBVVMatch3Field. Main thread only.

#include "game/match3/engine/BVMMatch3Model.h"
#include "game/match3/views/IBVVMatch3FieldHost.h"
#include "games/match3/window/BVVMatch3Timed.h"
#include "game/match3/exchange/BVMatch3Tables.h"
#include "game/match3/exchange/IBVAMatch3.h"

#include "core/BVData.h"
#include "platform/scene/BVControls.h"
#include "platform/scene/BVGraphics.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace BV::Game::Match3 {

class IBVVMatch3Field;
class IBVVMatch3Progress;
class BVVMatch3Balance;
class BVVMatch3Sounds;
class BVVMatch3Score;
class BVVMatch3Title;
class BVVMatch3ProgressWin;
class BVVMatch3PayTable;
class BVVMatch3ProgressBet;
class BVVMatch3Popup;
class BVVMatch3Rules;
class BVVMatch3Template;

class BVVMatch3Boosters;

class BVWMatch3 : public BVVMatch3Timed, public IBVVMatch3FieldHost {
public:
    static constexpr const char* kTemplate = "match3/window";
    static constexpr double kPingSeconds = 45.0;

    BVWMatch3() : BVVMatch3Timed("BVWMatch3") {}

    // The window's template: its texts, bet toggles, start and auto, the side and progress
    // views and a "Field" place for the field view.
    static Platform::BVTemplatePtr registerTemplate();

    // ---- Life cycle
    void initTemplate(BVVMatch3Template* view);
    // The same with the controller named directly (the game view's, or a test's).
    void initWith(IBVAMatch3* controller, std::weak_ptr<Common::BVObject> controllerLife);
    void onStart() override { create(); }
    void onCreate() override;
    void onRetire() override;

    // ---- Controls
    void gameStart();
    void autoStart();
    void onBtnBet(int32_t id);
    void showRules();
    void showPayTable();
    void exit();

    // ---- Queries for the views
    IBVVMatch3Field* field() const { return m_field; }
    BVMMatch3Model* model() const { return m_model.get(); }
    IBVAMatch3* lgaMatch3() const;
    float win() const { return m_model ? m_model->win() : 0.0f; }
    bool isAuto() const;
    BVVMatch3Sounds* sounds() const { return m_sounds.get(); }
    const std::string& handle() const { return m_handle; }
    bool isOneStep() const { return m_table && m_table->oneStep; }
    bool isSupportSuperGame() const { return m_table && m_table->superGame; }
    int32_t scores() const { return m_scores; }
    bool isSendStart() const { return m_isSendStart; }
    bool isBeforeStart() const { return m_isBeforeStart; }
    int32_t pointWin() const;

    // ---- IBVVMatch3FieldHost: what the field takes from its window
    BVWMatch3* match3Window() override { return this; }
    BVMMatch3Model* match3Model() override { return m_model.get(); }
    IBVAMatch3* match3Controller() override { return lgaMatch3(); }
    int32_t boosterOn() override;
    void boosterUse(int32_t id) override;
    void playSound(const std::string& name) override;

    // ---- Number texts
    static std::string points(double value, bool showNull = false);
    static std::string moneyShort(float value);
    static std::string moneyShort(int32_t value);
    static std::string moneyShort(int64_t value);
    std::string ratingString() const;

    // ---- Editor fields
    std::shared_ptr<Platform::BVButton> m_buttonStart;
    std::shared_ptr<Platform::BVToggle> m_checkAuto;
    std::shared_ptr<Platform::BVLabel> m_tfSteps, m_tfPoints, m_tfRating, m_tfPointWin, m_tfPointDoubleBet, m_tfBalance;
    std::vector<std::shared_ptr<Platform::BVToggle>> m_togglesBet;
    std::vector<std::shared_ptr<Platform::BVButton>> m_buttonsBet;

    // ---- Steps of the flow (public for the field views and the tests)
    void toggleBetChanged(int32_t i);
    void betSet(int32_t i);
    int32_t betEnabled();
    void betNextAnim();
    void firstTurnOfferStart();
    void beforeStart();
    void roundEnd();
    void serverFinishEnd();

private:
    void sign(bool on);
    void onScriptMessage(const Common::BVEventPtr& e);
    void onGameExitDelay(const Common::BVEventPtr& e);
    void onScriptInit(const Common::BVEventPtr& e);
    void onMoneyLessBet(const Common::BVEventPtr& e);
    void onFirstTurnOfferStart(const Common::BVEventPtr& e);
    void onScriptReplace(const Common::BVEventPtr& e);
    void onScriptStartEnd(const Common::BVEventPtr& e);
    void onScriptBetAdd(const Common::BVEventPtr& e);
    void onModelSwap(const Common::BVEventPtr&) {}
    void onModelTurnEnd(const Common::BVEventPtr& e);
    void onAnimCombStart(const Common::BVEventPtr& e);
    void onAnimTotalClear(const Common::BVEventPtr& e);
    void onAnimTurnEnd(const Common::BVEventPtr& e);
    void onScriptRoundEnd(const Common::BVEventPtr& e);
    void onServerFinishEnd(const Common::BVEventPtr& e);
    void onServerTurnOfferOnce(const Common::BVEventPtr& e);

    void ping();
    void balanceSend(const char* event);
    void notMoney();
    void scoreLine(std::string text);
    void winLine();
    void animBeforeStart();
    void roundSendOneStep();
    void animButtonStart();
    void betAnim(int32_t i);
    float betShown(int32_t i) const;
    void toggleOnSilently(int32_t i);
    int32_t firstToggleOn() const;
    // The board, colours and variants of a start or resume info; false (logged, the invalid-data
    // message shown) for a board that does not fit the model.
    bool readRound(const Common::BVData& info, std::optional<BVMMatch3Model::Grid>& board,
                   std::vector<int32_t>& colors, std::vector<int32_t>& variants);
    void text(const std::shared_ptr<Platform::BVLabel>& label, const std::string& value);

    IBVAMatch3* m_lga = nullptr;
    std::weak_ptr<Common::BVObject> m_lgaLife;
    std::string m_handle;
    const BVMatch3Table* m_table = nullptr;
    int32_t m_startTargetFrameRate = 25;
    std::unique_ptr<BVMMatch3Model> m_model;
    BVMMatch3Model::Grid m_boardStart;
    IBVVMatch3Field* m_field = nullptr;
    IBVVMatch3Progress* m_progress = nullptr;
    std::shared_ptr<BVVMatch3Balance> m_animBalance;
    std::shared_ptr<BVVMatch3Sounds> m_sounds;
    std::shared_ptr<BVVMatch3Score> m_score;
    std::shared_ptr<BVVMatch3Title> m_animTitle;
    std::shared_ptr<BVVMatch3ProgressWin> m_progressWin;
    std::shared_ptr<BVVMatch3PayTable> m_payTable;
    std::shared_ptr<BVVMatch3ProgressBet> m_progressBet;
    std::shared_ptr<BVVMatch3Popup> m_popup;
    std::shared_ptr<BVVMatch3Rules> m_rules;
    int32_t m_scores = 0;
    Common::BVDataPtr m_infoReplace;
    bool m_isFinishEnd = false;
    bool m_isRoundEnd = false;
    Common::BVDataPtr m_roundInfo;
    bool m_isBeforeStart = false;
    bool m_isSendStart = false;
    Common::BVDataPtr startData;
    // The window's own toggle changes (default, resume, fallback) are not the player's.
    bool m_settingToggles = false;
    bool m_togglesHooked = false;
    // A script message shown since the last init reply.
    bool m_keepPopup = false;
    bool m_blink = false;
};

} // namespace BV::Game::Match3
