#pragma once
// BVVDevatka: the Devatka table view over the shared table view: the stock and the field views
// built when the user sits down or starts watching, the label of the deck in play, and a click
// or an up or down swipe on a card of the own hand played through the table model. Devatka
// shows no round-result window. Main thread only.

#include "game/framework/BVGameCentralizedBase.h"
#include "game/framework/BVMGame.h"
#include "game/framework/BVMGameContext.h"
#include "game/framework/BVMGamePlace.h"
#include "game/framework/IBVVGame.h"
#include "game/framework/IBVVGamePlace.h"
#include "game/views/BVVGame.h"
#include "game/views/BVVGamePlace.h"
#include "game/cards/hands/BVVPieceTouch.h"

#include <memory>

namespace BV::Game::Cards::Card {
class BVVCardDeck;
class BVVCardField;
}

namespace BV::Game::Devatka {

class BVMDevatka;

class BVVDevatka : public BVVGame, public Cards::IBVVPieceGame {
public:
    static constexpr const char* templateName = "BVVDevatka";
    BVVDevatka() : BVVGame("BVVDevatka") {}

    // The table view template (the shared table with the Devatka seats, stock, field and deck
    // labels), registered once with the calling client's library.
    static Platform::BVTemplatePtr registerTemplate();

    void onSetModel(const BVMGamePtr& model) override;
    void onDestroy() override;
    void onClear() override;
    void onEnterAsPlayer() override { build(); }
    void onEnterAsWatcher() override { build(); }
    void onLeaveAsWaiter() override { leave(); }
    void onLeaveAsPlayer() override { leave(); }
    void onLeaveAsWatcher() override { leave(); }
    void onGameEnd(const BVMGameResultPtr& result) override { clear(); }
    std::shared_ptr<BVVGameModal> modalRoundEnd(const BVMGameRoundResultPtr& result) override { return nullptr; }
    // The game view's gestures on game objects, and the hands' gestures on their cards.
    bool onSwipe(BVVActiveObject* object, int32_t direction) override;
    bool onClick(BVVActiveObject* object) override;
    bool onSwipe(Views::BVVObject* piece, int32_t direction) override;
    bool onClick(Views::BVVObject* piece) override;

    // The deck-size label shown, 0 for none.
    int32_t shownDeckLabel() const { return m_deckLabel; }

    std::shared_ptr<Cards::Card::BVVCardDeck> m_deck;
    std::shared_ptr<Cards::Card::BVVCardField> m_field;
    std::shared_ptr<BVMDevatka> m_devatka;

private:
    void build();
    void leave();
    bool play(Views::BVVObject* piece);
    static Views::BVVObject* pieceOf(BVVActiveObject* object);

    std::weak_ptr<BVMDevatka> m_table;
    int32_t m_deckLabel = 0;
};

} // namespace BV::Game::Devatka
