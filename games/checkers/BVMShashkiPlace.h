#pragma once
// The seat models of a checkers table. Both keep the colour the seat plays (0 while unknown,
// 1 white, 2 black) and mark the side panel's running clock; BVMShashkiPlace is another user's
// seat, BVMShashkiPlaceMy the user's own, which turns a completed path into the `turn` record.
// BVMShashkiContext is the snapshot of a running table. Main thread only.

#include "game/framework/BVMGameContext.h"
#include "game/framework/BVMGamePlace.h"

#include <cstdint>
#include <string>

namespace BV::Game::Shashki {

class BVMShashki;

// What the table model reaches of either seat kind.
class BVShashkiSeat {
public:
    virtual ~BVShashkiSeat() = default;
    int32_t m_color = 0;
    // The seat view's place at the table ("MY", "DL", "DR", "UL", "UR"), set by the view.
    std::string m_alignment;

protected:
    void seatClear(BVMGamePlace& seat);
};

class BVMShashkiPlace : public BVMGamePlace, public BVShashkiSeat {
public:
    BVMShashkiPlace() : BVMGamePlace(0, nullptr, nullptr, "BVMShashkiPlace") {}
    BVMShashkiPlace(int32_t id, const BVMPlacePtr& place, const BVMUserPtr& user)
        : BVMGamePlace(id, place, user, "BVMShashkiPlace")
    {
    }

    bool onCreate() override;
    void onDestroy() override { clear(); }
    void onSetView(const IBVVGamePlacePtr& view) override { m_view = view; }
    void onClear() override { seatClear(*this); }
    void onPlayerEnter(const BVMGameUserPtr&) override { clear(); }
    void onPlayerLeave(const BVMGameUserPtr&) override { clear(0.1); }
    void onGameEnd() override {}
    void onRoundEnd() override { clear(1.5); }
    // The light, then the panel's mark on this seat's side: "DL" the left, "DR" and "UL" the
    // right, any other place none.
    void onTimerUpdate() override;
};

class BVMShashkiPlaceMy : public BVMGamePlaceMy, public BVShashkiSeat {
public:
    BVMShashkiPlaceMy(int32_t id, const BVMPlacePtr& place, const BVMUserPtr& user)
        : BVMGamePlaceMy(id, place, user)
    {
    }

    bool onCreate() override;
    void onDestroy() override { clear(); }
    void onSetView(const IBVVGamePlacePtr& view) override { m_view = view; }
    void onClear() override { seatClear(*this); }
    void onPlayerEnter(const BVMGameUserPtr&) override { clear(); }
    void onPlayerLeave(const BVMGameUserPtr&) override { clear(0.1); }
    void onGameEnd() override {}
    void onRoundEnd() override { clear(1.5); }
    // The light, then the panel's left mark: my clock runs.
    void onTimerUpdate() override;

    // Sends the `turn` record of a completed path (a path key): the corners game names its
    // first and last cell (`begin`, `end`), the others the whole path (`set`).
    void move(const std::string& path);

    BVMShashki* m_gameShashki = nullptr;
};

namespace Context {
// The table snapshot of a context reply; "data.game.shashki" is kept as it came.
class BVMShashkiContext : public BVMGameContext {
public:
    BVMShashkiContext() : BVMGameContext("BVMShashkiContext") {}
    void doLoad(const BVMTablePtr& table, const BVDataPtr& data) override;

    BVDataPtr m_dataShashki;
};
} // namespace Context

} // namespace BV::Game::Shashki
