#pragma once
// BVMShashki: the model of one checkers table ("shashki", "poddavki", "ugolki"): the board,
// the side panel, the seats, and the count of rounds finished since the model was made or a
// player last left (0: the first round, whose board turns at once). It clears the board between
// rounds and swaps the seats' colours when the table's options ask for it. The controller fills
// it from the server's messages. Main thread only.

#include "game/framework/BVMGameSeatsOf.h"
#include "games/checkers/BVMShashkiBoard.h"
#include "games/checkers/BVMShashkiPanel.h"
#include "games/checkers/BVMShashkiPlace.h"
#include "games/checkers/BVShashkiWire.h"

#include <cstdint>
#include <memory>

namespace BV::Game::Shashki {

// What the model asks of the table view.
class IBVVShashki {
public:
    virtual ~IBVVShashki() = default;
    // The marks of the last move go: its source and landing cells show nothing.
    virtual void clearLastMove() = 0;
};

class BVMShashki : public BVMGameSeatsOf<BVShashkiSeat, BVMShashkiPlaceMy> {
public:
    BVMShashki() : BVMGameSeatsOf("BVMShashki") {}

    // The corners game: game id 39, or the table's handle "ugolki" where the table came without
    // its game id.
    bool isUgolki() const;
    std::shared_ptr<IBVVShashki> shashkiView() const;
    // The colour my seat plays, 1 (white) when I only watch.
    int32_t myColor() const;
    // The pieces of a `board` element (none: no piece) replace the board's (what does not read,
    // and a second piece on a cell, is logged and left out). A layout of more pieces than the
    // board has cells is refused with a log line and the board keeps its position: false.
    bool placeChips(const BVDataPtr& board);
    // The last move's marks go (through the view).
    void clearLastMove();

    // ---- Framework hooks
    BVMGamePlacePtr placeNew(const BVMPlacePtr& place) override;
    bool onCreate() override;
    void onContext(const BVMGameContextPtr& context) override;
    void onClear() override;
    void onRoundEnd(const BVMGameRoundResultPtr& result) override;
    void onGameEnd(const BVMGameResultPtr& result) override;
    void onPlayerLeave(const BVMGameUserPtr& user, const BVMGamePlacePtr& place) override;
    void onDestroy() override;

    std::shared_ptr<BVMShashkiBoard> m_board;
    std::shared_ptr<BVMShashkiPanel> m_panel;
    int32_t m_partiya = 0;
};

} // namespace BV::Game::Shashki
