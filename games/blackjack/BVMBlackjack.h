#pragma once
// BVMBlackjack: the model of one blackjack table ("blackjack_sixdeck"): the round state, the
// dealer's cards and values, the shoe, last round's bets and the chips, with one seat model per
// place. The server deals, values every hand, offers the actions and keeps the balance; the
// model mirrors what it says and announces each change under the names of BVEB. Main thread only.
// BVMBlackjackContext keeps the blackjack node of the table snapshot.

#include "game/framework/BVMGame.h"
#include "game/framework/BVMGameContext.h"
#include "games/blackjack/BVBlackjackCoins.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace BV::Game::Cards::Card {
class BVMCardHand;
class BVMCardTrash;
} // namespace BV::Game::Cards::Card

class BVMBlackjackContext : public BV::Game::BVMCasinoGameContext {
public:
    BVMBlackjackContext() = default;
    BVMBlackjackContext(const BV::Game::BVMTablePtr& table, const BV::Game::BVDataPtr& data);
    void doLoad(const BV::Game::BVMTablePtr& table, const BV::Game::BVDataPtr& data) override;

    BV::Game::BVDataPtr m_dataBlackjack;
};

class BVMBlackjackPlace;

namespace BV::Game::Blackjack {

class BVMBlackjackDeck;

struct BVEB {
    static constexpr const char* eTurnSend = "/event/Blackjack/turn/send";
    static constexpr const char* ePlaceJoinSend = "/event/Blackjack/place/join/send";
    static constexpr const char* ePlaceLeaveSend = "/event/Blackjack/place/leave/send";
    static constexpr const char* ePlaceLeave = "/event/Blackjack/place/leave";
    static constexpr const char* eTurnOfferMy = "/event/Blackjack/turn/offer/my";
    static constexpr const char* eChangeState = "/event/Blackjack/change/state";
    static constexpr const char* eErrorTurn = "/event/Blackjack/error/turn";
    static constexpr const char* eBetAdd = "/event/Blackjack/bet/add";
    static constexpr const char* eBetDel = "/event/Blackjack/bet/del";
    static constexpr const char* eBetClear = "/event/Blackjack/bet/clear";
    static constexpr const char* eHit = "/event/Blackjack/hit";
    static constexpr const char* eStand = "/event/Blackjack/stand";
    static constexpr const char* eDoubleDown = "/event/Blackjack/double_down";
    static constexpr const char* eInsurance = "/event/Blackjack/insurance";
    static constexpr const char* eSplit = "/event/Blackjack/split";
    static constexpr const char* eTurnOfferGame = "/event/Blackjack/turn/offer/game";
    static constexpr const char* eTurnOfferBet = "/event/Blackjack/turn/offer/bet";
    static constexpr const char* eFinishShowDealerEnd = "/event/Blackjack/Finish/show/dealer/end";
    static constexpr const char* eShowWinForPlacesStart = "/event/Blackjack/show/win/places/start";
    static constexpr const char* eShowWinForPlace = "/event/Blackjack/show/win/place";
    static constexpr const char* eShowWinForPlaceSplit = "/event/Blackjack/show/win/place/split";
    static constexpr const char* eShowWinEnd = "/event/Blackjack/show/win/end";
    static constexpr const char* eDeckShuffle = "/event/Blackjack/deck/shuffle";
    static constexpr const char* eBalanceGameStart = "BV_EVENT_BALANCE_GAME_START";
    static constexpr const char* eBalanceGameEnd = "BV_EVENT_BALANCE_GAME_END";
    static constexpr const char* eBalanceGame = "BV_EVENT_BALANCE_GAME";
};

// A number an event carries: a seat id, an error id, the balance marker -1.
class BVBlackjackValue : public BV::Common::BVObject {
public:
    explicit BVBlackjackValue(int64_t value) : BVObject("BVBlackjackValue"), m_value(value) {}
    int64_t m_value;
};

class BVMBlackjack : public BVMGame, public BVBlackjackCoins {
public:
    enum BVBlackjackState : int32_t {
        BVBlackjackStateNone = 0,
        BVBlackjackStateBet = 1,
        BVBlackjackStateGame = 2,
        BVBlackjackStateFinish = 3,
    };
    static constexpr int32_t kSeats = 3;
    static constexpr int32_t kDealerHandId = 101;
    static constexpr int32_t kShoeId = 2;

    BVMBlackjack() : BVMGame("BVMBlackjack") {}

    // ---- Framework hooks
    bool onCreate() override;
    void onDestroy() override;
    BVMGamePlacePtr placeNew(const BVMPlacePtr& place) override;
    void onContext(const BVMGameContextPtr& context) override;
    void onEnterAsPlayer(const BVMGameContextPtr&) override {}
    void onEnterAsWatcher(const BVMGameContextPtr&) override {}
    void onPlayerLeave(const BVMGameUserPtr& user, const BVMGamePlacePtr& place) override;

    // ---- Server data
    using BVMGame::onTurnMake;
    using BVMGame::onTurnOffer;
    void onChangeState(const BVDataPtr& data);
    void onTurnOffer(const BVDataPtr& data);
    // One action of one seat: the seat's `place` node of a turn result.
    void onTurnMake(const BVDataPtr& node);

    // ---- Seats
    // The seat with that id when it is a blackjack seat; none (logged) for an id outside the table.
    BVMBlackjackPlace* seatAt(int32_t id) const;
    int64_t allBet() const;
    int64_t allWin() const;
    int32_t placeTurnGameId() const;
    bool isActionBetAdd() const;
    bool isActionBetDel() const;
    bool isActionClearBet() const;
    bool isActionDeal() const;
    bool isActionHit() const;
    bool isActionStand() const;
    bool isActionDouble() const;
    bool isActionInsurance() const;
    bool isActionSplit() const;
    bool isActionNewGame() const;

    // ---- Shoe and chips
    // A negative count stands for m_deckCurrent; the shoe then shows one card per eight.
    void deckFill(int32_t count);
    using BVBlackjackCoins::coinCurrentInCents;
    int64_t coinCurrentInCents() const;
    int32_t chipPrice() const;
    // Chip units to cents, in 64 bits.
    int64_t unitsToCents(int64_t units) const { return units * chipPrice(); }

    static BVBlackjackState stateFromString(const std::optional<std::string>& text);

    // ---- Fields
    BVBlackjackState m_state = BVBlackjackStateNone;
    BVBlackjackState m_prevState = BVBlackjackStateNone;
    int32_t m_timerSpin = 0;
    std::array<int32_t, kSeats> m_prevBets{};
    int64_t m_prevAllBets = 0;
    std::shared_ptr<BVMBlackjackDeck> m_deck;
    int32_t m_deckCurrent = 312;
    int32_t m_deckLength = 312;
    std::shared_ptr<Cards::Card::BVMCardTrash> m_trash;
    std::string m_dealerWeights;
    std::string m_dealerCards;
    int32_t m_weightBlackjack = 0;
    std::shared_ptr<Cards::Card::BVMCardHand> m_handDealer;

    // A card the server names, taken from the shoe into `hand`; made when the shoe has none.
    void cardFromShoe(int32_t id, Cards::Card::BVMCardHand& hand);
    // A stake would pass the box's limit (the largest chip): the table's message says so.
    void stakeLimitShow();

private:
    void sendValue(const char* name, int64_t value);
    // dealer_weights, dealer_cards and deck as a state message and the snapshot carry them.
    void readDealerAndDeck(const BVDataPtr& blackjack, bool refill);
    template <class F>
    bool anySeat(F test) const;
};

} // namespace BV::Game::Blackjack
