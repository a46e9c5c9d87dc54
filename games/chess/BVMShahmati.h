#pragma once
// BVMShahmati: the model of one chess table ("shahmati", game id 9): the board, the side
// panel, the two seats, and the count of rounds finished since a player last left (0: the
// first round, whose board the view turns at once). It clears the board between rounds and
// exchanges the seats' colours when the table's options ask for it. The controller fills it
// from the server's messages. It owns the board, the panel and the seats. Main thread only.
//
// BVMShahmatiContext is the snapshot of a running table ("data.game.board").

#include "game/framework/BVMGameContext.h"
#include "game/framework/BVMGamePlace.h"
#include "game/framework/BVMGameSeatsOf.h"
#include "games/chess/BVMShahmatiBoard.h"
#include "games/chess/BVMShahmatiPanel.h"
#include "games/chess/BVMShahmatiPlace.h"

#include <cstdint>
#include <memory>

namespace BV::Game::Shahmati {

namespace Modal {
class BVMShahmatiChangeFigure;
}

// What the model and the own seat ask of the table view.
class IBVVShahmati {
public:
    virtual ~IBVVShahmati() = default;
    // The two cells that mark the last move go back to showing nothing.
    virtual void clearLastMove() = 0;
    // Shows the promotion prompt for the choice after 0.01 s for the choice's period: its
    // buttons answer choose(), its time-out onTimer(). One prompt at a time.
    virtual void showChangeFigure(const std::shared_ptr<Modal::BVMShahmatiChangeFigure>& choice) = 0;
};

class BVMShahmati : public BVMGameSeatsOf<BVShahmatiSeat, BVMShahmatiPlaceMy> {
public:
    BVMShahmati() : BVMGameSeatsOf("BVMShahmati") {}

    std::shared_ptr<IBVVShahmati> shahmatiView() const;
    // The colour my seat plays; 1 (white at the bottom) when I only watch.
    int32_t myColor() const;
    // The pieces of a position (`set` of a board node; none: no piece) replace the board's;
    // entries that do not read, and a second piece on a cell, are logged and left out. A
    // position of more pieces than the board has cells is refused with a log line and the
    // board keeps its position: false.
    bool placePosition(const BVDataPtr& board);

    // ---- Framework hooks
    bool onCreate() override;
    void onDestroy() override;
    BVMGamePlacePtr placeNew(const BVMPlacePtr& place) override;
    void onClear() override;
    void onContext(const BVMGameContextPtr& context) override;
    void onPlayerLeave(const BVMGameUserPtr& user, const BVMGamePlacePtr& place) override;
    void onGameEnd(const BVMGameResultPtr& result) override;
    void onRoundEnd(const BVMGameRoundResultPtr& result) override;

    std::shared_ptr<BVMShahmatiBoard> m_board;
    std::shared_ptr<BVMShahmatiPanel> m_panel;
    int32_t m_partiya = 0;
};

namespace Context {
class BVMShahmatiContext : public BVMGameContext {
public:
    BVMShahmatiContext() : BVMGameContext("BVMShahmatiContext") {}
    void doLoad(const BVMTablePtr& table, const BVDataPtr& data) override;

    // "data.game.board" of the context message, or none.
    BVDataPtr m_dataShahmati;
};
} // namespace Context

} // namespace BV::Game::Shahmati
