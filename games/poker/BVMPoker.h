#pragma once
// BVMPoker: the model of one poker table: the hand's state, betting round, bank and pot, the
// table cards on the field, the deck and the discard pile, and the seats. The server decides
// every rule; the model orders the winners by the server's priority (seat order among equal
// ones, so every client draws them alike), sums the pot for display and answers a few
// questions about the options. The card order its hands sort by is its own.
// BVMPokerContext keeps the poker node of a context message. Main thread only.

#include "game/framework/BVGameCentralizedBase.h"
#include "game/framework/BVMGame.h"
#include "game/framework/BVMGameContext.h"
#include "game/framework/BVMGamePlace.h"
#include "game/framework/IBVVGame.h"
#include "game/framework/IBVVGamePlace.h"
#include "game/cards/BVCardOrders.h"
#include "game/cards/BVMCardDeck.h"
#include "game/cards/BVMCardField.h"
#include "game/cards/BVMCardTrash.h"
#include "game/framework/BVMGameSeatsOf.h"
#include "games/poker/BVMPokerPlace.h"
#include "games/poker/BVMPokerTypes.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class BVMPokerContext : public BV::Game::BVMCasinoGameContext {
public:
    BVMPokerContext() = default;
    BVMPokerContext(const BV::Game::BVMTablePtr& table, const BV::Game::BVDataPtr& data);
    void doLoad(const BV::Game::BVMTablePtr& table, const BV::Game::BVDataPtr& data) override;

    // "data.game.pokers" of the message, or none.
    BV::Game::BVDataPtr m_dataPoker;
};

namespace BV::Game::Poker {

class IBVVPoker;
namespace Convention {
class BVMPokerConvention;
}

// Orders seats by the server's winner priority: -1 lower, 0 equal, 1 higher.
struct PriorityComparer {
    int32_t compare(const Place::IBVMPokerPlace* a, const Place::IBVMPokerPlace* b) const
    {
        return a->priority() < b->priority() ? -1 : (a->priority() > b->priority() ? 1 : 0);
    }
};

// The offer words with a flag each.
class BVMPokerActions : public BVMActiveObject {
public:
    BVMPokerActions();
    bool create() override;
    void actionsReset();
    std::map<std::string, bool> m_actions;
};

class BVMPoker : public BVMGameSeatsOf<Place::BVMPokerPlaceBase, Place::BVMPokerPlaceMy> {
public:
    static constexpr int32_t kFieldId = 4;
    static constexpr int32_t kDeckId = 2;
    static constexpr int32_t kDeckSize = 52;
    static constexpr const char* eventAnimFinish = "/event/poker/anim/finish";

    BVMPoker() : BVMGameSeatsOf("BVMPoker") {}

    IBVVPoker* pokerView() const { return m_poker.lock().get(); }
    std::shared_ptr<Convention::BVMPokerConvention> convention() const;
    const std::shared_ptr<const Cards::Card::BVCardOrders>& orders() const { return m_orders; }

    // ---- Framework hooks
    bool onCreate() override;
    void onDestroy() override;
    void onSetView(const IBVVGamePtr& view) override;
    void onClear() override;
    void onContext(const BVMGameContextPtr& context) override;
    BVMGamePlacePtr placeNew(const BVMPlacePtr& place) override;
    void onPlayerLeave(const BVMGameUserPtr& user, const BVMGamePlacePtr& place) override;
    std::string ToString() const { return "BVMPoker bank=" + std::to_string(m_bank); }

    // ---- State hooks (the controller runs them before the seats')
    void onPokerGameNoGame() { clear(10.0); }
    void onPokerGameBegin() { clear(); }
    void onPokerGameShop();
    void onPokerGameFinish() {}

    // ---- Queries
    bool isPokerGameRun() const { return m_state == BVPokerStateShop || m_state == BVPokerStateReplace; }
    Place::IBVMPokerPlace* getTurnPlace() const;
    Place::IBVMPokerPlace* getButtonPlace() const;
    int32_t getIndexButtonPlace() const;
    int32_t placeOccupiedCount() const;
    int32_t placeFreeCount() const;
    int64_t betMax() const;
    int64_t pot();
    int64_t minimumBetForGameStarting() const;
    std::vector<Place::IBVMPokerPlace*> winnersByPriority();
    bool winBecauseAllFold() const;
    bool isLimitPoker() const;
    bool isPotLimitPoker() const;
    bool isNoLimitPoker() const;
    int32_t chipPrice() const;
    std::vector<Place::IBVMPokerPlace*> pokerPlaces() const;
    Place::BVMPokerAutoturner* autoturner() const;

    // ---- The betting round as the seat views show it, for my automatic actions
    void turnWithBet(int64_t bet);
    void turnWithBigBlind(int64_t bb);
    void turnNewRound();

    // Puts the table cards of a comma list on the field; ids outside 1-52 are logged and skipped.
    void tableCardsToField(const std::string& list);

    // ---- Fields
    std::weak_ptr<IBVVPoker> m_poker;
    std::shared_ptr<Cards::Card::BVMCardField> m_field;
    std::shared_ptr<Cards::Card::BVMCardDeck> m_deck;
    std::shared_ptr<Cards::Card::BVMCardTrash> m_trash;
    BVPokerState m_state = BVPokerStateNone;
    int32_t m_timerBegin = 0;
    int32_t m_timerFinish = 0;
    int32_t m_round = 0;
    int64_t m_bank = 0;
    int64_t m_pot = 0;
    std::string m_tableCards;

private:
    void emptyCards();
    std::shared_ptr<const Cards::Card::BVCardOrders> m_orders;
};

} // namespace BV::Game::Poker
