#pragma once
// BVMTrickSeat: what the seat models of the server-ruled trick games (Preference, Thousand,
// Joker, Debertz) share over the framework's seat: the seat's hand and trick pile (and trump
// indicator, where the game shows one), the clears of the seat's life cycle, the light of the
// seat whose move or lead it is, the hand view's card marks, and the "turn" record handed to
// the centralized controller. The game's seat classes keep their own names and fields on top.
// Main thread only.

#include "game/framework/BVMGamePlace.h"

#include "game/cards/BVMCardHand.h"
#include "game/cards/BVMCardSet.h"
#include "game/cards/BVMCardTrash.h"
#include "game/cards/BVMCardTrump.h"
#include "game/cards/IBVVCardProperties.h"

#include <memory>

namespace BV::Game {
class BVGameCentralizedBase;
}

namespace BV::Game::Cards::Card {

class BVCardOrders;

class BVMTrickSeat : public BVMGamePlace {
public:
    BVMTrickSeat(int32_t id, const BVMPlacePtr& place, const BVMUserPtr& user, const char* className);

    // ---- Piles (made by makePiles in the game's onCreate)
    std::shared_ptr<BVMCardHand> m_hand;
    std::shared_ptr<BVMCardTrick> m_trick;
    // None at a game whose seats show no trump.
    std::shared_ptr<BVMCardTrump> m_trump;

    // The user's own seat (the one that sends the user's moves).
    virtual bool isOwn() const = 0;
    // The id of the seat's user, 0 while the seat is empty.
    int32_t userId() const;
    // The hand's view, when it has one that marks its cards.
    std::shared_ptr<IBVVCardProperties> handView() const;

    // ---- Life cycle: the seat clears itself at once on destroy and on a player's entry, a
    // moment after a player leaves, and after the last cards were seen at a round or game end.
    void onDestroy() override;
    void onPlayerEnter(const BVMGameUserPtr& user) override;
    void onPlayerLeave(const BVMGameUserPtr& user) override;
    void onGameEnd() override;
    void onRoundEnd() override;

protected:
    static constexpr double kClearDelay = 1.5;
    static constexpr double kLeaveDelay = 0.1;

    // The hand (id seat × 1000 + 1; `nullify` hides the ids, `orders` sorts it when given), the
    // trick pile (seat × 1000 + 2) and, with `trump`, a trump indicator with no card.
    void makePiles(std::shared_ptr<BVMCardHand> hand, bool nullify, std::shared_ptr<const BVCardOrders> orders,
                   bool trump);
    bool roundRuns() const;
    bool gameRuns() const;
    // Blue for the seat that leads (holds the bid, took the last trick), otherwise green while
    // its place's clock runs, white when it does not.
    void lightLead(bool lead);
    // Every hand card active or inactive, none shaded.
    void handActive(bool active, float delay = 0.0f);
    // The batch's cards playable and bright, every other hand card inactive and shaded.
    void handLight(const std::shared_ptr<BVMCardSet>& cards);
    // The seat's game controller when the game is server-ruled, or none.
    BVGameCentralizedBase* controller() const;
    // Hands a "turn" record to the controller, or logs it when there is none to send it.
    void sendTurnRecord(const BVDataPtr& turn);
    // Every real card of a batch that has one lies in the collection.
    static bool holdsAll(const BVMCardCollection* collection, const std::shared_ptr<BVMCardSet>& cards);
    // A real card that lies in the collection.
    static bool holds(const BVMCardCollection* collection, const BVMCardPtr& card);
};

} // namespace BV::Game::Cards::Card
