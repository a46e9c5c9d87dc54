#pragma once
// BVMDurak: the rules model of a Durak table in the game framework. It keeps the table as a
// plain value (BVDurakTable), applies every relayed record to it in arrival order, writes the
// result to its seats, saves a snapshot after each step and answers for me automatically
// when I have no move. The controller sets m_host before the first record and clears it when
// it lets the model go; without a host nothing is sent or saved. Main thread only.
//
// The card toolkit's collections (stock, trump card, field, discard pile, the seats' hands)
// follow the table: each step moves the cards it moved, with the animation delays and sounds
// of the table, and a deal or a loaded state lays them out anew. The table stays the rules'
// only state; a collection that ever disagrees with it is logged and laid out again.

#include "game/framework/BVMGame.h"
#include "game/framework/BVMGamePlace.h"
#include "games/durak/BVDurakRecords.h"
#include "game/cards/BVMCardDeck.h"
#include "games/durak/IBVDurakHost.h"

#include <memory>
#include <optional>
#include <vector>

namespace BV::Game::Cards::Card {
class BVMCardField;
class BVMCardHand;
class BVMCardTrash;
class BVMCardTrump;
} // namespace BV::Game::Cards::Card

namespace BV::Game::Durak {

namespace Convention {
class BVMDurakConvention;
}

class BVMDurak : public BVMGame {
public:
    BVMDurak();

    // ---- Options (the controller's option step)
    void gameTypeSet(int32_t type) { m_table.gameTypeSet(type); }
    void prioritySet(bool f) { m_table.prioritySet(f); }
    void teamsSet(bool team) { m_table.teamsSet(team); }
    void addnearonlySet(bool f) { m_table.addnearonlySet(f); }
    void quickSet(bool f) { m_table.quickSet(f); }
    // All of the above from the table options.
    void applyOptions(const Convention::BVMDurakConvention& options);
    void onOptions();

    // ---- My moves (sent to every seat; applied when they come back)
    void turn(int32_t card, int32_t place);
    void take();
    void pass2();
    void pass();
    void phase();

    // ---- Queries
    int32_t current() const { return m_table.current(); }
    int32_t next() const { return m_table.next(); }
    int32_t priority() const { return m_table.priority(); }
    int32_t prepriority() const { return m_table.prepriority(); }
    int32_t getphase() const { return m_table.getphase(); }
    int32_t takes() const { return m_table.takes(); }
    bool isEmpty() const { return m_table.isEmpty(); }
    const BVDurakTable::Avail& getAvail() const { return m_table.getAvail(); }
    bool isGameEnd() const { return m_table.isGameEnd(); }
    bool hasAvailableMoves() const { return m_table.hasAvailableMoves(myPosition()); }
    const BVDurakTable& table() const { return m_table; }
    // The attacker of the last game (position), carried into a model made again for the table.
    void currentSet(int32_t position) { m_table.m_current = position; }

    // ---- Cards (what the table view draws)
    const std::shared_ptr<Cards::Card::BVMCardDeck>& deck() const { return m_deck; }
    const std::shared_ptr<Cards::Card::BVMCardField>& field() const { return m_field; }
    const std::shared_ptr<Cards::Card::BVMCardTrash>& trash() const { return m_trash; }
    const std::shared_ptr<Cards::Card::BVMCardTrump>& trump() const { return m_trump; }

    // ---- Snapshot
    BVDataPtr saveRecoverData();
    void draw() { m_table.draw(); }

    // ---- Hooks
    bool onCreate() override;
    BVMGamePlacePtr placeNew(const BVMPlacePtr& place) override;
    void onGameEnd(const BVMGameResultPtr& result) override;
    void onReceive(const BVErrorPtr& error, const BVDataPtr& data) override;
    void onLoadRecoverData(const BVErrorPtr& error, const BVDataPtr& data, bool immediate) override;
    void onShuffle(const BVErrorPtr& error, const std::string& order) override;
    int32_t onGetWinForPlace(const BVMGamePlacePtr& place) override;
    void onSendSurrenderBefore(const BVMGamePlacePtr& place) override;
    void onSendSurrenderAfter(const BVMGamePlacePtr& place) override;

    IBVDurakHost* m_host = nullptr;

private:
    int32_t myPosition() const { return m_host ? m_host->myPlaceId() - 1 : -1; }
    void send(const BVDataPtr& record);
    void save();
    // Seats into the table before a step, the table's results back into the seats after it.
    void seatsIn();
    void seatsOut();
    void autoReply(bool afterTurn, bool always);
    void blockMyButtons();
    void updateViews();
    // The collections after a step from `before` (a deal when `deal`); then checked.
    void cardsFollow(const BVDurakTable& before, bool deal);
    void cardsDraw(int32_t position, const std::vector<int32_t>& ids, std::optional<float> delay);
    // The collections laid out from the table at once, without animation.
    void cardsLayOut();
    bool cardsInStep() const;
    void trumpUpdate();
    std::shared_ptr<Cards::Card::BVMCardHand> handAt(int32_t position) const;

    BVDurakTable m_table;
    std::shared_ptr<Cards::Card::BVMCardDeck> m_deck;
    std::shared_ptr<Cards::Card::BVMCardField> m_field;
    std::shared_ptr<Cards::Card::BVMCardTrash> m_trash;
    std::shared_ptr<Cards::Card::BVMCardTrump> m_trump;
};

} // namespace BV::Game::Durak
