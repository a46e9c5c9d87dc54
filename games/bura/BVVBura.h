#pragma once
// BVVBura: the table view of a Bura table: the common table view with the Bura rules model
// behind it. It owns the trump indicator, the stock, the trick field and the turner (the field
// that shows my selected cards where they would lie), keeps my selection and a copy of the
// model's available list, and turns taps, swipes and my seat's buttons into the model's turn,
// combination and claim steps. What may be played comes only from that list. Main thread only.

#include "game/framework/BVMGame.h"
#include "game/framework/BVMGamePlace.h"
#include "game/views/BVVGame.h"
#include "game/views/BVVGamePlace.h"
#include "games/bura/IBVVBura.h"
#include "game/cards/hands/BVVPieceTouch.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace BV::Game::Cards::Card {
class BVVCard;
class BVVCardDeck;
class BVVCardField;
class BVVCardFieldActive;
class BVVCardHandActive;
class BVVCardTrump;
} // namespace BV::Game::Cards::Card

namespace BV::Game::Bura {

class BVMBura;

class BVVBura : public BVVGame, public IBVVBura, public Cards::IBVVPieceGame {
public:
    BVVBura() : BVVGame("BVVBura") {}

    // ---- IBVVBura
    void updateBura() override;
    void comboTry() override;

    // ---- Touches on my hand and the turner
    bool onSwipe(Views::BVVObject* piece, int32_t direction) override;
    bool onClick(Views::BVVObject* piece) override;
    using BVVGame::onClick;
    using BVVGame::onSwipe;
    void onButtonRedTouch(BVVGamePlace* seat) override;
    void onButtonGreenTouch(BVVGamePlace* seat) override;

    // ---- Hooks
    void onDestroy() override;
    void onClear() override;
    void onEnterAsPlayer() override;
    void onLeaveAsWaiter() override { onDestroy(); }
    void onLeaveAsPlayer() override { onDestroy(); }
    void onLeaveAsWatcher() override { onDestroy(); }
    void onGameBegin(bool begin) override;
    void onGameEnd(const BVMGameResultPtr& result) override;
    void onLoadRecoverData(const BVDataPtr& data, bool immediate) override;

    // ---- Availability of the selection against the available list
    // The selection with that card toggled is part of some entry (an empty one always is).
    bool checkAvail(int32_t card) const;
    // The selection is exactly one entry.
    bool checkStrongAvail() const;
    // No larger entry holds the whole selection.
    bool checkAuto() const;

    void combo();
    void swipeUp(Cards::Card::BVVCard* card);
    void swipeDown(Cards::Card::BVVCard* card) { swipe(card); }
    void swipe(Cards::Card::BVVCard* card);

    std::shared_ptr<BVMBura> bura() const;
    Cards::Card::BVVCardHandActive* myHand() const;
    // My seat is the one to move.
    bool myMove() const;
    // My place id (seat index + 1), 0 when I do not sit.
    int32_t myPlace() const;

    std::weak_ptr<BVMBura> m_bura;
    std::shared_ptr<Cards::Card::BVVCardTrump> m_trump;
    std::shared_ptr<Cards::Card::BVVCardDeck> m_deck;
    std::shared_ptr<Cards::Card::BVVCardField> m_field;
    std::shared_ptr<Cards::Card::BVVCardFieldActive> m_turner;
    std::vector<int32_t> m_cards;
    std::vector<std::vector<int32_t>> m_availCards;
    std::optional<std::string> m_maxCards;
    std::vector<int32_t> m_comboCards;
    bool m_all = false;

private:
    void buildPlaces(bool begin, bool turner);
    // Every unselected card of my hand back under the hand, laid out again.
    void handBack();
    // The holder's cards lit and shown, the rest shadowed (after a recovery load).
    void emphasizeField();
    std::shared_ptr<Cards::Card::BVVCard> cardView(int32_t id) const;
};

} // namespace BV::Game::Bura
