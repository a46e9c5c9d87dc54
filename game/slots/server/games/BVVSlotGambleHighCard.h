#pragma once
// The high-card gamble (gamble 1): the server deals the dealer's card face up beside a row of
// face-down cards; the player picks one, the server reveals them all and says whether the pick
// beat the dealer. A won step may go on with a new deal at the doubled stake or leave with the
// win; a lost one ends 3 s after its result, whether or not the next offer came. A light runs
// over the cards still open every 0.4 s. Main thread only.

#include "game/slots/server/games/BVVSlotGameBase.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace BV::Platform {
class BVLabel;
class BVNode;
} // namespace BV::Platform
namespace BV::Game::Slots {
class BVGameButton;
}
namespace BV::Slot {
class BVVSlotCard;
}

namespace BV::Slot::Gamble {

class BVVSlotGambleHighCard : public BVVSlotGambleGame {
public:
    using Button = std::shared_ptr<Game::Slots::BVGameButton>;
    using Label = std::shared_ptr<Platform::BVLabel>;

    BVVSlotGambleHighCard();

    // The gamble drawn with the kit over the machine: the dealer's card and four to pick.
    static std::shared_ptr<BVVSlotGambleHighCard> build(const std::shared_ptr<Platform::BVNode>& parent);

    // Position 1 is the dealer's card; the card at position p >= 2 carries button p - 2.
    std::vector<std::shared_ptr<BVVSlotCard>> m_cards;
    std::vector<Button> m_buttons;
    std::shared_ptr<Platform::BVNode> m_bgGamble;
    Label m_txtBet, m_txtWin, m_txtStep, m_txtInfo, m_txtContinue;
    std::shared_ptr<Platform::BVNode> m_panelContinue;
    Button m_btnYes, m_btnNo;
    int32_t m_lastWin = 0;
    int32_t m_pos = 0;
    int32_t m_step = 1;

    void initGamble();
    void selectCard(int32_t pos);
    void continueGame();
    void exitGame();

protected:
    void onCreate() override;
    void idle() override;
    void open() override { initGamble(); }
    void offer(const BVDataPtr& bonus) override;
    void make(const BVDataPtr& bonus) override;
    void leaving() override;

private:
    void btnEnable(bool on);
    void cardsShow(const std::string& cards, bool revealOthers);
    void stepShow();
    void lampsStart();
    std::shared_ptr<BVVSlotCard> card(int32_t pos) const;
    Button button(int32_t pos) const;
};

} // namespace BV::Slot::Gamble
