#pragma once
// BVVDurak: the table view of a Durak table: the common table view with the Durak rules model
// behind it. It owns the stock with its counter, the discard pile, the field and the trump
// show; it marks where a touched card of mine may go, and turns a swipe, a drop or a click into
// the model's turn step; the red and green buttons of my seat become its take, pass and phase
// steps. While the defender takes, the table's cards swing. A refused turn is undone by the
// model (my hand gets its card back); the view holds no rule. Main thread only.

#include "game/framework/BVMGame.h"
#include "game/framework/BVMGamePlace.h"
#include "game/views/BVVGame.h"
#include "game/views/BVVGamePlace.h"
#include "games/durak/IBVVDurak.h"
#include "game/cards/hands/BVVPieceTouch.h"

#include "platform/scene/BVTemplate.h"

#include <memory>

namespace BV::Game::Cards::Card {
class BVVCard;
class BVVCardDeck;
class BVVCardField;
class BVVCardHandActive;
class BVVCardTrash;
class BVVCardTrump;
} // namespace BV::Game::Cards::Card

namespace BV::Platform {
class BVLabel;
}

namespace BV::Game::Durak {

class BVMDurak;

class BVVDurak : public BVVGame, public IBVVDurak, public Cards::IBVVPieceGame {
public:
    static constexpr const char* takeEvent = "takeStart";
    BVVDurak() : BVVGame("BVVDurak") {}

    // ---- IBVVDurak
    void takeStart() override;
    void updateDurak(int32_t showstart) override;
    void takeFinish() override;
    void takeAdd(int32_t card) override;

    void onButtonRedTouch(BVVGamePlace* seat) override;
    void onButtonGreenTouch(BVVGamePlace* seat) override;

    // ---- My hand's touches
    bool setAvailablePlaces(int32_t card) override;
    void restoreField() override;
    bool onSwipe(Views::BVVObject* piece, int32_t direction) override;
    bool onDrag(Views::BVVObject* piece, int32_t place, Views::BVVObject* target) override;
    bool onClick(Views::BVVObject* piece) override;
    using BVVGame::onClick;
    using BVVGame::onDrag;
    using BVVGame::onSwipe;
    using BVVGame::setAvailablePlaces;

    // ---- Hooks
    void onDestroy() override;
    void onClear() override;
    void onEnterAsPlayer() override;
    void onEnterAsWatcher() override;
    void onLeaveAsWaiter() override { onDestroy(); }
    void onLeaveAsPlayer() override { onDestroy(); }
    void onLeaveAsWatcher() override { onDestroy(); }
    void onGameBegin(bool begin) override;
    void onGameEnd(const BVMGameResultPtr& result) override;
    void onLoadRecoverData(const BVDataPtr& data, bool immediate) override;

    std::shared_ptr<BVMDurak> durak() const;
    // The stock's size as the counter shows it: the trump card under the stock counts while it lies.
    std::string stockCount() const;

    std::weak_ptr<BVMDurak> m_durak;
    std::shared_ptr<Cards::Card::BVVCardDeck> m_deck;
    std::shared_ptr<Cards::Card::BVVCardTrash> m_trash;
    std::shared_ptr<Cards::Card::BVVCardField> m_field;
    std::shared_ptr<Cards::Card::BVVCardTrump> m_trump;
    std::shared_ptr<Platform::BVLabel> m_cardCount;
    bool m_isTakesStarted = false;

    // Every frame: a selected card whose place marks lost their views gets them laid anew.
    void sceneUpdate() override;

private:
    void buildPlaces(bool recovery);
    void setCount();
    Cards::Card::BVVCardHandActive* myHand() const;
    std::shared_ptr<Cards::Card::BVVCard> ownCard(Cards::Card::BVVCard* card) const;
    void onTakeStart(const BV::Common::BVEventPtr& e);
    void swing(Views::BVVObject* card, float angle);
    void remarkSelected();
};

} // namespace BV::Game::Durak
