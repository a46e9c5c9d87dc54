#pragma once
// The free-spin quest (game 14): four closed boxes hide four contents; the player opens one,
// its content offers free spins, and the player takes them or declines and opens another, three
// attempts in all. The server decides the free spins, the client which content to ask for. The
// end record (win 0, the final content as its data) waits for both the 2.5 s delay after the
// last result and the machine's offer of "bet" or "round". History entries for contents not on
// the board are logged and skipped. Main thread only.

#include "game/slots/server/games/BVSlotServerBonusKit.h"
#include "game/slots/server/games/BVVSlotGameBase.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace BV::Platform {
class BVAnimator;
class BVImageGraphic;
class BVLabel;
} // namespace BV::Platform
namespace BV::Game::Slots {
class BVGameButton;
}

namespace BV::Slot::Bonus {

class BVVSlotBonusFreespinQuest : public BVVSlotBonusGame {
public:
    using Button = std::shared_ptr<Game::Slots::BVGameButton>;
    using Label = std::shared_ptr<Platform::BVLabel>;

    BVVSlotBonusFreespinQuest();
    // Four boxes with their contents and bubbles, the counter, the invitation and the continue
    // dialog, built with the kit (hidden).
    static std::shared_ptr<BVVSlotBonusFreespinQuest> build(const Platform::BVNodePtr& parent);

    // A box's speech bubble: its caption and its number.
    struct Say {
        Platform::BVNodePtr node;
        Label caption, number;
    };

    std::vector<Button> m_boxes;
    // One picture a box; its animator has "anim1" .. "anim4" and the empty content's state.
    std::vector<std::shared_ptr<Platform::BVImageGraphic>> m_boxesContent;
    std::vector<Say> m_boxesSay;
    std::vector<Platform::BVNodePtr> m_boxesSayOutline;
    // Decline, then collect (its caption shows the free spins on offer).
    std::vector<Button> m_continue_btns;
    Platform::BVNodePtr m_continue, m_continueBg, m_bgBonus;
    Label m_roundText, m_selectText, m_DeclineText, m_collectTopText, m_collectBottText;
    int32_t m_contentEmpty = 5;

    int32_t m_attempts = 3;
    std::vector<Button> m_buttons;
    int32_t m_boxCurrent = 0, m_contentCurrent = 0, m_freespinCurrent = 0;
    std::vector<int32_t> m_girlsFree;
    std::vector<int32_t> m_historyPos;
    std::vector<std::string> m_historyFreespins;
    bool m_isGameEnd = false, m_isActionBetOrRound = false;

    void selectBox(int32_t pos);
    void onCollect();
    void onDecline();
    void animCell();
    void animScore();
    void continueDialogEnable();
    void gameEnd();
    void flash();
    // "Attempt N of 3".
    std::string attemptText(int32_t n) const;
    // The state box `pos` (1-based) plays, or "".
    std::string contentState(int32_t pos) const;

protected:
    void idle() override;
    void open() override;
    void offer(const BVDataPtr& bonus) override;
    void history(const BVDataPtr& bonus) override;
    void make(const BVDataPtr& bonus) override;
    void leaving() override;
    void onRetire() override;
    void sceneUpdate() override;
    bool scenePerFrame() const override { return true; }

private:
    void fit();
    BonusFit m_fit;
    void onTurnOffer(const Common::BVEventPtr& e);
    void gameEndAndEventSend();
    void replay(int32_t content, const std::string& freespins);
    void historyRead(const BVDataPtr& bonus);
    void continueButtons(bool on);
    void boxesEnable(bool b);
    void bindClicks();
    std::string text(const std::string& suffix) const;
    bool m_offerSigned = false;
    bool m_bound = false;
};

} // namespace BV::Slot::Bonus
