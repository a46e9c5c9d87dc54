#pragma once
// BVMBura: the rules model of a Bura table (the three- and four-card games). It owns the table
// value (BVBuraTable) and turns the relayed records into its steps: every seat's client applies
// the same records in the same order and so holds the same value. After each applied step it
// hands a recovery snapshot to the controller; a refused record leaves the value as it was and
// asks for the last snapshot again. The value's cards are also held as the card toolkit's
// collections (stock, trick grid, the seats' hands and won tricks) for the views: each step
// makes its card moves and plays its sound, a snapshot load rebuilds them, and a card is always
// in exactly one of them (the face-up trump waits in m_trumpPiece until it is dealt). Sounds go
// to the client's game host's player, none without one. The controller sets m_host (see
// IBVBuraHost) and clears it when it lets the model go; without a host the model applies
// records and sends nothing.
// Main thread only.

#include "game/framework/BVMGame.h"

#include "games/bura/BVBuraTable.h"
#include "games/bura/BVMBuraDeck.h"
#include "games/bura/IBVBuraHost.h"
#include "games/bura/IBVVBura.h"
#include "game/cards/BVCardOrders.h"
#include "game/cards/BVMCardField.h"
#include "game/cards/BVMCardTrash.h"
#include "game/cards/BVMCardTrump.h"

#include <memory>
#include <string>

namespace BV::Game::Bura {

class BVMBuraConvention;
class BVMBuraPlace;
struct BVBuraMove;

class BVMBura : public BV::Game::BVMGame {
public:
    BVMBura() : BVMGame("BVMBura") {}

    // ---- Operations of the own seat's view (they only send)
    void turn(const std::string& cards);
    void combo(const std::string& cards);
    void combo(const std::string& cards, int32_t code);
    void bura();

    // ---- Queries
    int32_t current() const { return m_table.m_current + 1; }
    int32_t next() const { return m_table.m_next + 1; }
    int32_t phase() const { return m_table.m_phase; }
    int32_t buraClaim() const { return m_table.m_buraClaim; }
    bool isEmpty() const { return m_table.m_empty; }
    const BVBuraAvail& getAvail() const { return m_table.m_avail; }
    bool isGameEnd() const { return m_table.isGameEnd(); }
    bool isRoundEnd() const { return m_table.isRoundEnd(); }
    bool isRoundEndBura() const { return m_table.isRoundEndBura(); }
    static int32_t pointValue(int32_t id) { return BVBuraTable::pointValue(id); }
    static int32_t buraValue(int32_t value) { return BVBuraTable::buraValue(value); }
    const BVBuraTable& table() const { return m_table; }
    int32_t myIndex() const;

    // ---- Settings (the controller copies the table options in)
    void maxScoreSet(int32_t score) { m_table.m_maxScore = score; }
    void gameTypeSet(int32_t type)
    {
        m_table.gameTypeSet(type);
        setRows();
    }
    // The doubling flag lives across games; a controller made again for the table hands it back.
    void doubleSet(bool on) { m_table.m_double = on; }
    void applyConvention(const BVMBuraConvention& convention);
    void onOptions() { m_autoend = true; }

    // ---- Snapshot
    BV::Common::BVDataPtr buildRecoverData() const;
    void saveRecoverData();

    // ---- Cards
    // true when every collection holds exactly the table value's cards in its order.
    bool cardsInStep() const;
    BVMBuraPlace* seatAt(int32_t index) const;

    // ---- Framework hooks
    bool onCreate() override;
    BVMGamePlacePtr placeNew(const BVMPlacePtr& place) override;
    void onEnterAsPlayer(const BVMGameContextPtr& context) override { syncSeats(); }
    void onEnterAsWatcher(const BVMGameContextPtr& context) override { syncSeats(); }
    void onGameBegin(bool begin) override;
    void onGameEnd(const BVMGameResultPtr& result) override;
    void onRoundEnd(const BVMGameRoundResultPtr& result) override;
    void onReceive(const BVErrorPtr& error, const BVDataPtr& data) override;
    void onLoadRecoverData(const BVErrorPtr& error, const BVDataPtr& data, bool immediate) override;
    void onShuffle(const BVErrorPtr& error, const std::string& order) override;
    int32_t onGetWinForPlace(const BVMGamePlacePtr& place) override;
    void onSendSurrenderBefore(const BVMGamePlacePtr& place) override;
    void onSendSurrenderAfter(const BVMGamePlacePtr& place) override;
    // The turn-end pause: 1200 ms on the bus after a trick or a round ends, then onTurnEnd.
    void turnEndWait();
    bool isTurnEndWaiting();
    void onTurnEnd();

    // ---- Fields
    IBVBuraHost* m_host = nullptr;
    std::weak_ptr<IBVVBura> m_buraView;
    // The hands' rank order, "6,7,8,9,J,Q,K,10,A"; the seats' hands share it.
    std::shared_ptr<const BV::Game::Cards::Card::BVCardOrders> m_orders;
    std::shared_ptr<BVMBuraDeck> m_deck;
    // Cleaned with the table, never filled.
    std::shared_ptr<BV::Game::Cards::Card::BVMCardTrash> m_trash;
    // The trick grid: a row per seat, cell row + seats × column.
    std::shared_ptr<BV::Game::Cards::Card::BVMCardField> m_field;
    // The field behind the table view's selection display.
    std::shared_ptr<BV::Game::Cards::Card::BVMCardField> m_turner;
    // The trump indicator; id 0 between rounds.
    std::shared_ptr<BV::Game::Cards::Card::BVMCardTrump> m_trump;
    // The face-up trump card while it lies under the stock; null once it joined the stock.
    BV::Game::Cards::Card::BVMCardPtr m_trumpPiece;
    int32_t m_bet = 0;
    bool m_autoend = true;
    int32_t m_backup = 0;
    int32_t m_backupState = 0;

private:
    // Seat count and who sits where, from the framework's seats.
    void syncSeats();
    // Lights, clocks and scores of the framework's seats from the table value.
    void showSeats();
    void showScores();
    void refuse(const std::string& message);
    void updateView();
    int32_t hostState() const { return m_host ? m_host->state() : m_state; }
    void setHostState(int32_t state);
    void send(const BVDataPtr& record);
    int32_t seatIndex(const BVMGamePlacePtr& place) const;
    void onTurnEndEvent(const BV::Common::BVEventPtr& event);
    // Card moves of the step the table value has just taken.
    void dealCards(const BVBuraCards& order);
    void playCards(const BVBuraTable& before, const BVBuraMove& move);
    void endTrickCards(const BVBuraTable& before);
    // Every collection from the table value at once (after a load).
    void rebuildCards();
    void cleanCards(bool immediate);
    void setRows();
    // A step whose moves left the collections off the value is logged and rebuilt.
    void checkCards();

    BVBuraTable m_table;
    // The state kept while no controller is attached (tests, a model on its own).
    int32_t m_state = 0;
};

} // namespace BV::Game::Bura
