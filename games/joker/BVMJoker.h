#pragma once
// BVMJoker: the model of one Joker table: the trick in play, the deck, the trump card, the
// discard pile of the ace search, the state of the deal, and the two fixed tables between the
// server's card ids (hearts, diamonds, clubs, spades; six to ace: 1..36) and the toolkit's
// standard ids. The sixes of spades (5) and clubs (18) are the jokers. It makes the seats,
// plays the ace search on the table and rebuilds a running deal from the context reply
// (BVMJokerContext keeps its "data.game.joker" element). Main thread only.

#include "game/framework/BVGameCentralizedBase.h"
#include "game/framework/BVMGame.h"
#include "game/framework/BVMGameContext.h"
#include "game/framework/BVMGamePlace.h"
#include "game/framework/IBVVGame.h"
#include "game/framework/IBVVGamePlace.h"
#include "game/framework/BVMGameSeatsOf.h"
#include "game/cards/BVMCardDeck.h"
#include "game/cards/BVMCardField.h"
#include "game/cards/BVMCardTrash.h"
#include "game/cards/BVMCardTrump.h"
#include "games/joker/BVMJokerPlace.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace BV::Game::Joker {

class IBVVJoker;

class BVMJokerContext : public BVMGameContext {
public:
    BVMJokerContext() : BVMGameContext("BVMJokerContext") {}
    BVMJokerContext(const BVMTablePtr& table, const BVDataPtr& data);
    void doLoad(const BVMTablePtr& table, const BVDataPtr& data) override;

    // "data.game.joker" of the reply, or none.
    BVDataPtr m_dataJoker;
};

class BVMJoker : public BVMGameSeatsOf<BVMJokerPlaceBase, BVMJokerPlaceMy> {
public:
    static constexpr int32_t stateNone = 0;
    static constexpr int32_t stateAce = 1;
    static constexpr int32_t stateDeal = 2;
    static constexpr int32_t stateAuction = 3;
    static constexpr int32_t stateGame = 4;

    static constexpr int32_t kFieldId = 10001;
    static constexpr int32_t kDeckId = 10002;
    static constexpr int32_t kDeckSize = 36;
    static constexpr int32_t kJokerSpades = 5;
    static constexpr int32_t kJokerClubs = 18;

    BVMJoker() : BVMGameSeatsOf("BVMJoker") {}

    // ---- Card ids. An id outside the table (0..36, 0..52) reads as 0, a face-down card.
    static int32_t cardLocalToStandard(int32_t card);
    static int32_t cardStandardToLocal(int32_t card);
    // The items of a comma list; none for the empty text.
    static std::vector<std::string_view> listItems(std::string_view text);
    static bool isJoker(int32_t standard) { return standard == kJokerSpades || standard == kJokerClubs; }
    // A comma list of server ids as standard ids; items that are not numbers read as 0 (logged).
    std::string standardList(const std::string& local) const;
    // The same, from the `from`-th item on (0-based) and for `count` items (-1: all).
    std::string standardList(const std::string& local, size_t from, int32_t count) const;

    // ---- Seats
    // Real cards on the field (placeholders do not count).
    int32_t fieldCount() const;
    // The card at a field spot, none for a spot past the field's end or a placeholder.
    BVCardPtr fieldCardAt(int32_t position) const;

    // ---- Table
    // The ace search: the turned ids of every seat, seat after seat, dealt round by round to
    // the field, then swept to the discard pile.
    void ace(const std::vector<int32_t>& aces);
    void aceEnd();
    void refreshTrump();
    IBVVJoker* jokerView() const;

    // ---- Framework hooks
    bool onCreate() override;
    void onDestroy() override;
    void onSetView(const IBVVGamePtr& view) override;
    BVMGamePlacePtr placeNew(const BVMPlacePtr& place) override;
    void onClear() override;
    void onContext(const BVMGameContextPtr& context) override;
    void onGameEnd(const BVMGameResultPtr& result) override;
    void onRoundEnd(const BVMGameRoundResultPtr& result) override;

    // ---- Fields
    std::weak_ptr<IBVVJoker> m_joker;
    std::shared_ptr<Card::BVMCardField> m_field;
    std::shared_ptr<Card::BVMCardDeck> m_deck;
    std::shared_ptr<Card::BVMCardTrump> m_trump;
    std::shared_ptr<Card::BVMCardTrash> m_trash;
    int32_t m_state = stateNone;
    bool m_needTrump = false;
    std::string m_cardSet;
    bool m_bulletEnd = false;
    // An offer to my seat that I have not answered yet, and whether the server has since moved
    // for me (a late answer is then not sent).
    bool m_myOfferOpen = false;
    bool m_movedForMe = false;

private:
    void refillDeck(int32_t count);
};

} // namespace BV::Game::Joker
