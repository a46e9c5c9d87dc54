#pragma once
// BVAJoker: the controller of a Joker table ("joker", two to four seats). The server decides
// everything; the standard adapter turns its round, offer, move and result commands into this
// controller's hooks, which deal the cards, copy the deal state of each offer into the model
// and hand offers and moves to the seat models. The one record it sends itself is the ace
// search's acknowledgement; it also answers the automatic steps (a trump phase without a
// choice, the rounds between deals). Main thread only.

#include "game/framework/BVGameCentralizedBase.h"
#include "game/framework/BVGameControllerOf.h"

#include <memory>

namespace BV::Game::Joker {

class BVMJoker;
namespace Convention {
class BVMJokerConvention;
}
class BVMJokerContext;
class BVMJokerPlaceBase;

class BVAJoker : public BVGameControllerOf<BVGameCentralizedBase, BVMJoker,
                                           Convention::BVMJokerConvention, BVMJokerContext> {
public:
    static constexpr const char* kClassName = "BVAJoker";

    BVAJoker() : BVGameControllerOf(kClassName) {}
    // Puts the controller in the calling client's factory table under its class name.
    static void registerController();

    std::shared_ptr<BVMJoker> joker() const { return gameModel(); }

    void onGameBegin(const BVErrorPtr& error, const BVDataPtr& data) override;
    void onRoundBeginOffer(const BVErrorPtr& error) override;
    void onRoundBegin(const BVErrorPtr& error, const BVDataPtr& data) override;
    void onRoundEnd(const BVErrorPtr& error, const BVDataPtr& data) override;
    BVMGameRoundResultPtr onRoundResultReceive(const BVDataPtr& data) override;
    // The game's result carries each player's final points.
    BVMGameResultPtr onGameResultReceive(const BVDataPtr& data) override;
    void onTurnOffer(const BVErrorPtr& error, const BVDataPtr& data, const BVMPlacePtr& place) override;
    void onTurnOffers(const BVErrorPtr&, const BVDataPtr&, const BVMPlaces&) override {}
    void onTurnMake(const BVErrorPtr& error, const BVDataPtr& data, const BVMPlacePtr& place) override;
    void onTurnMake(const BVErrorPtr&, const BVDataPtr&) override {}

    void turnOfferUserMy(const BVDataPtr& user, BVMJokerPlaceBase* seat);
    void turnOfferUser(const BVDataPtr& user, BVMJokerPlaceBase* seat);
    void turnMakeUserMy(const BVDataPtr& user, BVMJokerPlaceBase* seat) { turnMakeMover(user, seat, true); }
    void turnMakeUser(const BVDataPtr& user, BVMJokerPlaceBase* seat) { turnMakeMover(user, seat, false); }
    void turnMakeEchoMy(const BVDataPtr& user, BVMJokerPlaceBase* seat) { trickBookkeeping(user, seat); }
    void turnMakeEcho(const BVDataPtr& user, BVMJokerPlaceBase* seat) { trickBookkeeping(user, seat); }
    // Accepts the next round when none runs; nothing calls it.
    void newRound();

    // The largest bid from 0 to the hand's size that the offered list leaves out, -1 when none.
    static int32_t forbiddenBid(const std::string& bids, int32_t handSize);

private:
    void turnMakeMover(const BVDataPtr& user, BVMJokerPlaceBase* seat, bool own);
    // In trick play, once the trick is complete: the seat's tricks, and the winner takes it.
    // False when there was nothing to count.
    bool trickBookkeeping(const BVDataPtr& user, BVMJokerPlaceBase* seat);

    // The trick of the current move has been closed (its winner was reported).
    bool m_vzatka = false;
};

} // namespace BV::Game::Joker
