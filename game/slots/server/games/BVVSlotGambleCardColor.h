#pragma once
// The card colour gamble (gamble 2): after a winning spin the player stakes the win and guesses
// the colour of the next card, red or black, or takes the win; the server deals the card and
// decides. BVVSlotGambleCardColor shows the dealt card's suit picture and a row of the suits
// dealt before; BVVSlotGambleCardColorLamps adds running and large lamps;
// BVVSlotGambleCardColorSuit also offers the four suits and shows real cards in
// its row, flipping the chosen place until the server's card is known. A loss ends the game
// 2.5 s (the suit look 3 s) after the following offer, a take 0.5 s (at once) after it.
// Main thread only.

#include "game/slots/server/games/BVVSlotGameBase.h"

#include "platform/scene/BVSprite.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace BV::Platform {
class BVAnimator;
class BVImageGraphic;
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

class BVVSlotGambleCardColor : public BVVSlotGambleGame {
public:
    using Button = std::shared_ptr<Game::Slots::BVGameButton>;
    using Label = std::shared_ptr<Platform::BVLabel>;
    using Image = std::shared_ptr<Platform::BVImageGraphic>;
    enum SUIT : int32_t { PIKI = 0, TREFI = 1, BUBNI = 2, CHERVI = 3, BACK = 4 };

    static constexpr const char* kFirstPrompt = "Guess the color of ace. RED or BLACK?";
    static constexpr const char* kTakePrompt = "Choose RED or BLACK or TAKE WIN";

    BVVSlotGambleCardColor();

    // The gamble drawn with the kit over the machine, hidden.
    static std::shared_ptr<BVVSlotGambleCardColor> build(const std::shared_ptr<Platform::BVNode>& parent);
    // The suit shown for card `id` when `black` was chosen: the card's own for 1..52, the
    // opposite colour's for a joker (diamonds after black, spades after red); the back for an
    // id that is no card.
    static SUIT suitShown(int32_t id, bool black);

    Button m_red, m_black, m_take;
    int64_t m_lastWin = 0;
    SUIT m_suit = BACK;
    std::vector<Platform::BVSpritePtr> m_cards; // by SUIT, BACK last
    std::vector<Image> m_history;               // newest first
    Image m_card;
    std::shared_ptr<Platform::BVAnimator> m_animator;
    Label m_txt_bet, m_txt_win, m_txt_info;
    bool m_isTurnBlack = false;
    // The animator triggers fired, in order.
    std::vector<std::string> m_triggers;

    virtual void initGamble(bool isSoundOn);
    void onRed() { onColor(false); }
    void onBlack() { onColor(true); }
    virtual void onTake();
    virtual void buttonsEnable(bool status);

protected:
    BVVSlotGambleCardColor(const char* className);
    void idle() override;
    void open() override { initGamble(true); }
    void offer(const BVDataPtr& bonus) override;
    void make(const BVDataPtr& bonus) override;
    void leaving() override;
    virtual void onColor(bool black);
    // 2 s after a choice: the dealt card moves into the row.
    virtual void nextStep();
    void trigger(const std::string& name);
    void enable(const Button& b, bool on);
    void write(const Label& l, const std::string& text);
    // The prompt and choices of an offer that allows a deal; `take` whether the win may be taken.
    virtual void prompt(bool take);
    void betShow(const BVDataPtr& bonus);
    // A step's result in m_lastWin: won, the choices off and the gamble's music going on (true);
    // lost, the losing sound, the texts emptied and the choices off.
    bool stepWon();
    void stepLost();
};

// The look with lamps: a light runs over the choice boxes every 0.3 s, a large lamp shows the
// pending colour, and the dealt card goes into the row of small suit signs at once.
class BVVSlotGambleCardColorLamps : public BVVSlotGambleCardColor {
public:
    BVVSlotGambleCardColorLamps();
    static std::shared_ptr<BVVSlotGambleCardColorLamps> build(const std::shared_ptr<Platform::BVNode>& parent);

    std::vector<Platform::BVSpritePtr> m_suits; // small signs by SUIT, BACK last
    std::vector<Button> m_buttons;              // the choice boxes that carry the lamp
    std::shared_ptr<Platform::BVNode> m_red_big, m_black_big;
    SUIT m_suit_now = BACK;

    void initGamble(bool isSoundOn) override;
    void onTake() override;

protected:
    void make(const BVDataPtr& bonus) override;
    void onColor(bool black) override;
    void nextStep() override;

private:
    void bigLamps(bool red, bool black);
};

class BVVSlotGambleCardColorSuit : public BVVSlotGambleCardColor {
public:
    BVVSlotGambleCardColorSuit();
    static std::shared_ptr<BVVSlotGambleCardColorSuit> build(const std::shared_ptr<Platform::BVNode>& parent);

    Button m_piki, m_trefi, m_bubni, m_chervi;
    std::vector<std::shared_ptr<BVVSlotCard>> m_historyCards;
    int32_t m_cards_count = 0;
    int32_t m_last_card = 0;
    Label m_txt_top1, m_txt_top2;
    std::string m_handle;

    void initGamble(bool isSoundOn) override;
    void initGamble() { initGamble(true); }
    void onPiki() { onSuit(1); }
    void onTrefi() { onSuit(2); }
    void onBubni() { onSuit(3); }
    void onChervi() { onSuit(4); }
    void onTake() override;
    void buttonsEnable(bool status) override;

protected:
    void idle() override;
    void offer(const BVDataPtr& bonus) override;
    void make(const BVDataPtr& bonus) override;
    void onColor(bool black) override;
    void nextStep() override {}
    void prompt(bool take) override;

private:
    void onSuit(int32_t suit);
    void choose(const std::string& type, int32_t suit);
    void historyShow(const std::string& history);
    std::string text(const std::string& key) const;
};

} // namespace BV::Slot::Gamble
