#pragma once
// The seat models of a checkers table. Both keep the colour the seat plays (0 while unknown,
// 1 white, 2 black) and mark the side panel's running clock; BVMShashkiPlace is another user's
// seat, BVMShashkiPlaceMy the user's own, which turns a completed path into the `turn` record.
// BVMShashkiContext is the snapshot of a running table. Main thread only.

#include "game/board/BVMBoardSeat.h"
#include "game/framework/BVMGameContext.h"
#include "game/framework/BVMGamePlace.h"

#include <cstdint>
#include <string>

namespace BV::Game::Shashki {

class BVMShashki;

using BVShashkiSeat = Board::BVBoardSeat;

class BVMShashkiPlace : public Board::BVMBoardSeatOf<BVMGamePlace> {
public:
    BVMShashkiPlace() : BVMBoardSeatOf(0, nullptr, nullptr, "BVMShashkiPlace") {}
    BVMShashkiPlace(int32_t id, const BVMPlacePtr& place, const BVMUserPtr& user)
        : BVMBoardSeatOf(id, place, user, "BVMShashkiPlace")
    {
    }

    bool onCreate() override;
    void onTimerUpdate() override;
};

class BVMShashkiPlaceMy : public Board::BVMBoardSeatOf<BVMGamePlaceMy> {
public:
    using BVMBoardSeatOf::BVMBoardSeatOf;

    bool onCreate() override;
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
