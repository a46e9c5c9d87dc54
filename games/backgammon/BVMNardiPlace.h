#pragma once
// The seat models of backgammon: BVMNardiPlace for another user's seat, BVMNardiPlaceMy for my
// own. Both read their part of the server's data (colour, scores, first-roll die, dice) and
// mark the side panel's running clock; my seat also answers the offers that need no window
// and builds every outgoing `turn` record, which the controller hands to the adapter.
// BVMNardiContext is the snapshot of a running table. Main thread only.

#include "game/framework/BVMGameContext.h"
#include "game/framework/BVMGamePlace.h"

#include <cstdint>
#include <string>

namespace BV::Game::Nardi {

class BVMNardi;

namespace Place {

// What the game model reaches of either seat kind.
class BVNardiSeat {
public:
    virtual ~BVNardiSeat() = default;
    int32_t m_color = 0;
    int32_t m_firstDice = 0;
    int32_t m_dice1 = 0;
    int32_t m_dice2 = 0;
    // The seat view's place at the table ("MY", "DL", "DR", "UL", "UR"), set by the view.
    std::string m_alignment;

protected:
    void seatParse(BVMGamePlace& seat, const BVDataPtr& data);
    void seatClear(BVMGamePlace& seat);
    void seatReset();
};

class BVMNardiPlace : public BVMGamePlace, public BVNardiSeat {
public:
    BVMNardiPlace() : BVMGamePlace(0, nullptr, nullptr, "BVMNardiPlace") {}
    BVMNardiPlace(int32_t id, const BVMPlacePtr& place, const BVMUserPtr& user)
        : BVMGamePlace(id, place, user, "BVMNardiPlace")
    {
    }

    bool onCreate() override;
    void onDestroy() override { clear(); }
    void onSetView(const IBVVGamePlacePtr& view) override { m_view = view; }
    void onClear() override { seatClear(*this); }
    void onPlayerEnter(const BVMGameUserPtr&) override { clear(); }
    void onPlayerLeave(const BVMGameUserPtr&) override { clear(0.1); }
    void onRoundEnd() override { clear(1.5); }
    void onGameEnd() override {}
    // The light, then the panel's mark: "DL" the left side, "DR" the right.
    void onTimerUpdate() override;
    void parseData(const BVDataPtr& data) { seatParse(*this, data); }
};

class BVMNardiPlaceMy : public BVMGamePlaceMy, public BVNardiSeat {
public:
    BVMNardiPlaceMy() { m_auto = true; }
    BVMNardiPlaceMy(int32_t id, const BVMPlacePtr& place, const BVMUserPtr& user)
        : BVMGamePlaceMy(id, place, user)
    {
    }

    bool onCreate() override;
    void onDestroy() override { clear(); }
    void onSetView(const IBVVGamePlacePtr& view) override { m_view = view; }
    void onClear() override { seatClear(*this); }
    void onPlayerEnter(const BVMGameUserPtr&) override { clear(); }
    void onPlayerLeave(const BVMGameUserPtr&) override { clear(0.1); }
    void onRoundEnd() override { clear(1.5); }
    void onGameEnd() override {}
    // The light, then the panel's left mark: my clock runs.
    void onTimerUpdate() override;
    void parseData(const BVDataPtr& data) { seatParse(*this, data); }

    // ---- Offers answered without a window
    void offerDice();
    // The confirm window when the view's toggle is off; otherwise the move is committed.
    void offerNoStep();

    // ---- The `turn` records
    void turnFirstDice();
    void turnDice();
    void turnDoubledStakes(int32_t flag);
    // Board cells; the wire carries neither bar nor black's tray.
    void turnMoveFrom(int32_t from, int32_t to);
    void turnCommit();
    void turnRollback();

    bool m_auto = true;

private:
    void send(const char* attr, int32_t value);
    BVMNardi* nardi() const;
};

} // namespace Place

namespace Data {
// The table snapshot of a context reply; "data.game.board" is kept as it came.
class BVMNardiContext : public BVMGameContext {
public:
    BVMNardiContext() : BVMGameContext("BVMNardiContext") {}
    void doLoad(const BVMTablePtr& table, const BVDataPtr& data) override;

    BVDataPtr m_dataNardi;
};
} // namespace Data

} // namespace BV::Game::Nardi
