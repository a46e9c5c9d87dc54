#pragma once
// BVVYahtzee: the Yahtzee table view over the shared table view. On entering as a player or a
// watcher it creates its children from the table model: the score table, my dice box (when I
// sit) and the other seats' boxes, each named "Box" + its position from my side. It turns the
// children's two move events into the turn records sent through the controller, and keeps the
// display frame rate at 30 or more while it is shown, giving back the rate it found.
// In builds with the developer tools it also carries the developer panel. Main thread only.

#include "game/views/BVVGame.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

namespace BV::Platform {
class BVInputField;
class BVLabel;
} // namespace BV::Platform

namespace BV::Game::Yahtzee {

class BVMYahtzee;
class BVAYahtzee;
class BVVYahtzeeScoreTable;
class BVVYahtzeeBoxMy;

class BVVYahtzee : public BVVGame {
public:
    static constexpr const char* templateName = "BVVYahtzee";
    static constexpr int32_t minFrameRate = 30;
    // The panel log is cut by a quarter of its lines when it grows past this many characters.
    static constexpr size_t logLimit = 16000;

    BVVYahtzee() : BVVGame("BVVYahtzee") {}
    // The table view template, registered once with the calling client's library.
    static Platform::BVTemplatePtr registerTemplate();

    // ---- Hooks, in slot order
    void onSetModel(const BVMGamePtr& model) override;
    void onDestroy() override;
    void onShowGame() override;
    void onHideGame() override;
    void onClear() override {}
    void onContext(const BVMGameContextPtr& context) override;
    void onEnterAsCreator() override {}
    void onLeaveAsCreator() override {}
    void onEnterAsWaiter() override {}
    void onLeaveAsWaiter() override { onDestroy(); }
    void onEnterAsPlayer() override { onEnter(); }
    void onLeaveAsPlayer() override { onDestroy(); }
    void onEnterAsWatcher() override { onEnter(); }
    void onLeaveAsWatcher() override { onDestroy(); }
    void onGameBegin(bool begin) override;
    void onGameEnd(const BVMGameResultPtr& result) override { clear(); }
    void onRoundBegin(bool begin) override;
    void onTurnOffer(const BVMGamePlacePtr& place) override {}
    std::shared_ptr<BVVGameModal> modalRoundEnd(const BVMGameRoundResultPtr& result) override { return nullptr; }

    void onTurnSendThrow(const ::BV::Common::BVEventPtr& e);
    void onTurnSendCategory(const ::BV::Common::BVEventPtr& e);

    // ---- Developer panel (its actions exist only in builds with the developer tools)
    void onSocketText(const ::BV::Common::BVEventPtr& e);
    void logAdd(const std::string& text);
#if defined(BV_DEV_TOOLS)
    void _showTestPanel();
    void _testGameEnd();
    void _testContext();
    void _testSend();
    void _socketConnect();
    void _socketClose();
    void _sendGameJoin();
    void _sendTestCmd();
    void _httpSendTestCmd();
    void _sendTurnMake();
#endif

    // The "Box" + n name of the other seat's box, n from my place (1 when I do not sit).
    static std::string boxName(int32_t seatCount, int32_t id, int32_t myPlace);

    std::shared_ptr<BVMYahtzee> m_yahtzee;
    BVAYahtzee* m_lgaYahtzee = nullptr;
    std::shared_ptr<BVVYahtzeeScoreTable> m_scoreTable;
    std::shared_ptr<BVVYahtzeeBoxMy> m_boxMy;
    int32_t m_lobbyTargetFrameRate = -1;

    // Set by the template (the panel only in builds with the developer tools).
    Platform::BVNodePtr m_testPanel;
    std::shared_ptr<Platform::BVInputField> m_inputAction, m_inputTestCmd, m_inputLog;
    std::shared_ptr<Platform::BVInputField> m_inputScore1, m_inputWin1, m_drdResult1, m_drdReason1;
    std::shared_ptr<Platform::BVInputField> m_inputScore2, m_inputWin2, m_drdResult2, m_drdReason2;
    std::string m_log;
    std::deque<std::string> m_logList;

private:
    void onEnter();
    int32_t frameRate() const;
    void setFrameRate(int32_t rate);
    void restoreFrameRate();
};

} // namespace BV::Game::Yahtzee
