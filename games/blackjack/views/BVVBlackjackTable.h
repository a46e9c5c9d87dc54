#pragma once
// BVVBlackjackTable: the blackjack table's view: the shared table view with its seats and,
// under the table, the action bar with the status panels over it (chip selectors, balance,
// info line, limits, bet timer), which it wires to the table model when the user sits down or
// watches; it retires with the view. On the felt: a box per seat id (its betting area, chip
// pile, value label and the rows of its two hands) under the dealer's row, between the shoe
// and the discard pile. It deals from the shoe, turns the dealer's hole card at the round's
// end, presents the boxes' results one by one and swells the shoe when it is reshuffled.
// Main thread only.

#include "game/views/BVVGame.h"

#include "platform/scene/BVTemplate.h"

#include <memory>
#include <vector>

namespace BV::Platform {
class BVToggle;
}
namespace BV::Game::Casino {
class CameraManager;
}
namespace BV::Game::Cards::Card {
class BVVCardDeck;
class BVVCardTrash;
class BVVCardHandLine;
} // namespace BV::Game::Cards::Card

namespace BV::Game::Blackjack {

class BVVBlackjackBalance;
class BVVBlackjackButtons;
class BVVBlackjackCoin;
class BVVBlackjackDealerInfo;
class BVVBlackjackInfo;
class BVVBlackjackMinMax;
class BVVBlackjackTimer;
class BVVBlackjackPlace;
class BVVBlackjackPlaceButton;
class BVVBlackjackPlaceInfo;

class BVVBlackjackTable : public BVVGame {
public:
    static constexpr const char* templateName = "BVVBlackjackTable";

    BVVBlackjackTable() : BVVGame("BVVBlackjackTable") {}
    static Platform::BVTemplatePtr registerTemplate();

    std::shared_ptr<BVVBlackjackButtons> m_buttons;
    std::shared_ptr<BVVBlackjackDealerInfo> m_dealerInfo;
    // The panels above the bar: the chip selectors (the removal selector last), the balance, the
    // info line, the limits and the bet timer.
    std::shared_ptr<BVVBlackjackTimer> m_timer;
    std::shared_ptr<BVVBlackjackInfo> m_info;
    std::shared_ptr<BVVBlackjackMinMax> m_minMax;
    std::shared_ptr<BVVBlackjackBalance> m_balance;
    std::vector<std::shared_ptr<BVVBlackjackCoin>> m_coins;
    // The felt's boxes by seat id (1 first).
    std::vector<std::shared_ptr<BVVBlackjackPlaceButton>> m_places;
    std::vector<std::shared_ptr<BVVBlackjackPlaceInfo>> m_infos;
    std::vector<std::shared_ptr<BVVBlackjackPlace>> m_boxes;
    std::weak_ptr<Platform::BVNode> m_felt;
    // The felt's camera sets (never switched here).
    std::shared_ptr<Casino::CameraManager> m_cameraManager;
    // The sound switch ("toggle_sound"), bound to the table's sound manager on entering.
    std::shared_ptr<Platform::BVToggle> m_toggleSound;
    // The shoe, the discard pile and the dealer's row, made on entering.
    std::shared_ptr<Cards::Card::BVVCardDeck> m_deck;
    std::shared_ptr<Cards::Card::BVVCardTrash> m_trash;
    std::shared_ptr<Cards::Card::BVVCardHandLine> m_handDealer;
    // The lower turning point of the reshuffle's swell.
    float m_minDeckSize = 0.0f;
    static constexpr int32_t kShoeImages = 39;

    // The round's end: the dealer's hole card turned, its further cards drawn, its value
    // shown, then the boxes' results one by one.
    static constexpr int64_t kRevealMs = 250;
    static constexpr int64_t kResultsMs = 1300;
    static constexpr int64_t kPerBoxMs = 1500;
    void onChangeState(const Common::BVEventPtr& e);
    void onTurnOfferGame(const Common::BVEventPtr& e);
    void onDeckShuffle(const Common::BVEventPtr& e);
    void deckFill(const Common::BVEventPtr& e);
    void getDealerCardsFromDeck(const Common::BVEventPtr& e);
    void showDealerCardsOnFinish(const Common::BVEventPtr& e);
    void deckIncrease(const Common::BVEventPtr& e);
    void deckDecrease(const Common::BVEventPtr& e);
    void deckNormalize(const Common::BVEventPtr& e);
    void onDealerShown(const Common::BVEventPtr& e);
    void showWinOnPlaces(const Common::BVEventPtr& e);
    void onShowWin(const Common::BVEventPtr& e);
    void onShowWinSplit(const Common::BVEventPtr& e);
    void onShowWinEnd(const Common::BVEventPtr& e);

protected:
    void onEnterAsPlayer() override;
    void onEnterAsWatcher() override;
    void onLeaveAsPlayer() override;
    void onLeaveAsWatcher() override;
    void onLeaveAsWaiter() override;
    void onDestroy() override;

private:
    void wire();
    void unwire();
    bool m_wired = false;
    bool m_soundBound = false;
};

} // namespace BV::Game::Blackjack
