#pragma once
// BVVSlotBonusBlackjack (game 30): hands of blackjack against a dealer on the machine's level
// ladder. The script deals every card and settles every hand; the bonus flies the cards from a
// shoe into the dealer's and the player's lines, shows the values, offers the buttons of the
// actions the script allows and confirms finished hands to the table. Level 7 hands over to
// the jackpot wheel (bonus 31) instead of ending. It has no entry of the machine's games and its
// steps carry "bonus_act". Main thread only.

#include "game/slots/bonus/BVVSlotBonusBase.h"

#include "game/cards/BVMCardDeck.h"
#include "game/cards/hands/BVVCardHand.h"
#include "game/cards/views/BVVCardDeck.h"

#include <array>
#include <deque>
#include <functional>
#include <optional>
#include <memory>
#include <string>
#include <vector>

namespace BV::Platform {
class BVButton;
class BVLabel;
} // namespace BV::Platform

namespace BV::Game::Cards::Card {
class BVMCardTrash;
class BVVCardTrash;
} // namespace BV::Game::Cards::Card

namespace BV::Game::Slots {

class BVVSlotBalance;
class BVVSlotLevels;

// The shoe: six 52-card decks of face-down cards, each taking the id the script sends as it is
// dealt. It counts the 312 cards and holds one face-down card per eight left (at most 39), the
// backs its view shows and the cards that fly out of it. An empty shoe is refilled (dealt cards
// never come back).
class BVMSlotBonusBlackjackDeck : public Cards::Card::BVMCardDeck {
public:
    static constexpr int32_t kLength = 312;
    static constexpr int32_t kCardsPerBack = 8;
    BVMSlotBonusBlackjackDeck() : BVMCardDeck("BVMSlotBonusBlackjackDeck") { m_nullify = true; }

    // 24, 36, 54 and 312 choose those templates; any other count the 52.
    static std::shared_ptr<BVMSlotBonusBlackjackDeck> deckBlackjack(int32_t count);
    void setDeck312();
    int32_t count() const { return m_left; }
    // The next card, given `id` (1..52, 0 face down) and still in the shoe; none for an id
    // outside 0..52.
    Cards::Card::BVMCardPtr take(int32_t id);
    // After a taken card left: backs added so that one stands for every eight cards left.
    void topUp();
    int32_t refills() const { return m_refills; }

private:
    int32_t m_left = kLength;
    int32_t m_refills = 0;
};

// A hand line of the bonus: a straight row from the kit's card line, a single card in the
// middle and two cards side by side about it.
class BVVSlotBonusBlackjackHandLine : public Cards::Card::BVVCardHandLine {
public:
    BVVSlotBonusBlackjackHandLine() : BVVCardHandLine("BVVSlotBonusBlackjackHandLine") {}
    // The line of `hand` filling `place` (whose child "card" sizes its cards), over `game`.
    static std::shared_ptr<BVVSlotBonusBlackjackHandLine> handDealer(const Platform::BVNodePtr& place,
                                                                     const std::shared_ptr<Cards::Card::BVMCardHand>& hand,
                                                                     const Platform::BVNodePtr& game,
                                                                     const Cards::BVVLayoutOptions& options);
    static std::shared_ptr<BVVSlotBonusBlackjackHandLine> handPlayer(const Platform::BVNodePtr& place,
                                                                     const std::shared_ptr<Cards::Card::BVMCardHand>& hand,
                                                                     const Platform::BVNodePtr& game,
                                                                     const Cards::BVVLayoutOptions& options)
    {
        return handDealer(place, hand, game, options);
    }
    List placeCards(const List& list) override;
    static constexpr float kDuration = 0.4f;
};

// The shoe's view: the kit's stock with 39 backs, a twenty-fifth of a card apart.
struct BVVSlotBonusBlackjackDeck {
    static std::shared_ptr<Cards::Card::BVVCardDeck> deckBlackjack(const std::shared_ptr<Cards::Card::BVMCardDeck>& deck,
                                                                   const Platform::BVNodePtr& game,
                                                                   const std::string& templateName, int32_t images);
};

class BVVSlotBonusBlackjack : public BVVSlotBonusBase, public IBVVSlotBonus {
public:
    static constexpr int32_t kId = 30;
    static constexpr std::array<const char*, 13> RANKS{"2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "A"};

    BVVSlotBonusBlackjack() : BVVSlotBonusBase("BVVSlotBonusBlackjack", kId) {}
    static std::shared_ptr<BVVSlotBonusBlackjack> build(const Platform::BVNodePtr& parent);

    // The blackjack value of `cards`: J, Q, K 10, an ace 11 or 1, a face-down card nothing.
    static int32_t handValue(const std::vector<int32_t>& cards);
    // The exit delay after a game refused or passed, by the level the ladder shows.
    static double exitDelayCalc(int32_t level);
    // The delay of the end after a settled last hand, by the ladder's level.
    static double endDelay(int32_t level);
    // The text of card `id` ("10♥"), "?" face down.
    static std::string cardText(int32_t id);

    // The ids dealt to each hand this hand, in order (the values are counted from them).
    std::vector<int32_t> m_handDealer, m_handPlayer;
    std::shared_ptr<BVMSlotBonusBlackjackDeck> m_deckM;
    std::shared_ptr<Cards::Card::BVVCardDeck> m_deckV;
    int32_t m_deckLength = BVMSlotBonusBlackjackDeck::kLength;
    std::shared_ptr<Cards::Card::BVMCardTrash> m_trashM;
    std::shared_ptr<Cards::Card::BVVCardTrash> m_trashV;
    std::shared_ptr<Cards::Card::BVMCardHand> m_handDealerM, m_handPlayerM;
    std::shared_ptr<BVVSlotBonusBlackjackHandLine> m_handDealerV, m_handPlayerV;
    std::deque<std::string> m_handDealerFly, m_handPlayerFly;
    bool m_isAddPlayerCard = false;
    std::string m_actions;
    Common::BVDataPtr m_dataLast;
    int32_t m_playerValue = 0, m_dealerValue = 0;
    int64_t m_bank = 0;
    std::string m_bonusLogId;
    bool m_isShowWin = false;
    int64_t m_prevBalance = 0;
    std::string m_winState = "empty";
    std::shared_ptr<BVVSlotLevels> m_levels;

    Platform::BVNodePtr m_lineDealer, m_linePlayer, m_panelPass;
    std::shared_ptr<Platform::BVLabel> m_textPlayer, m_textDealer, m_textInfo, m_textInfoDealer, m_textBank,
        m_textBalance;
    std::shared_ptr<BVVSlotBalance> m_animBalance;
    std::shared_ptr<Platform::BVButton> m_btnNoGame, m_btnGame, m_btnPass, m_btnStop, m_btnPlusCard, m_btnExit,
        m_btnNewGame, m_btnWin, m_btnYes, m_btnNo;

    void bonusStart();
    void onScriptStart(const Common::BVDataPtr& answer);
    void newGame(const Common::BVDataPtr& info);
    void activeButtons();
    void hideButtons();
    void showPanelPass();
    void hidePanelPass();
    void onBtnNogame();
    void onBtnGame();
    void onBtnStop();
    void onBtnPlusCard();
    void onBtnExit();
    void onBtnNewGame();
    void onBtnPass();
    void onBtnWin();
    void onScriptNewGame(const Common::BVDataPtr& answer);
    void onScriptGame(const Common::BVDataPtr& answer);
    void onScriptPluscard(const Common::BVDataPtr& answer);
    void onScriptStop(const Common::BVDataPtr& answer);
    void onScriptExit(const Common::BVDataPtr& answer);
    void onScriptNogame(const Common::BVDataPtr& answer);
    void onScriptPass(const Common::BVDataPtr& answer);
    void onScriptWin(const Common::BVDataPtr& answer);
    void flyCardToDealer();
    void flyCardToDealerEnd();
    void flyCardToPlayer();
    void flyCardToPlayerEnd();
    void valueShow();
    void valuePlayerShow();
    void valueDealerShow();
    void showWin();
    void onBonusContinue(const Common::BVEventPtr& e);
    void balanceShow();
    // The machine's balance written into the bonus's own text at once.
    void balanceWrite();
    void levelsToFirst();
    void moveToJackpotGame();
    void bonusExit() override;
    void hideGame();
    void clearGame();
    // The level the ladder shows (the machine's when it has no ladder).
    int32_t levelShown() const;
    int32_t level() const;
    bool isButtonOn(const std::shared_ptr<Platform::BVButton>& b) const;
    int64_t resultWin() const override { return m_win > 0 ? m_win / 100 : 0; }
    void sceneUpdate() override;
    float m_cardH = 80.0f;

protected:
    void onCreate() override;
    void onRetire() override;
    void open() override { bonusStart(); }

private:
    // Runs `fn` after `seconds`, beside every other pending call.
    void later(double seconds, std::function<void()> fn);
    // A card of `id` from the shoe into `hand` and its line.
    void deal(std::vector<int32_t>& hand, const std::shared_ptr<Cards::Card::BVMCardHand>& to, int32_t id);
    void buildCards();
    void relayCards();
    // The reply's info node kept as the last; its state, level and a positive win read.
    Common::BVDataPtr take(const Common::BVDataPtr& answer, const char* what, bool level = true);
    void confirmIfSameHand();
    void sendContinue();
    std::vector<int32_t> ids(const Common::BVDataPtr& info, const char* name) const;
    std::string text(const std::string& key, const std::string& english) const;
    void fit();
    int64_t m_calls = 0;
    float m_fitWidth = -1.0f, m_fitHeight = -1.0f;
    // The client's card pictures when no game loaded its own.
    Platform::BVNodePtr m_cardSprites;
};

} // namespace BV::Game::Slots
