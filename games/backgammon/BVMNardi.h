#pragma once
// BVMNardi: the game model of backgammon, long (game id 7) and short (any other id). It owns the
// board and the side panel, reads the server's board node and snapshot, replays results on the
// board (the opponent's whole move, the take-back of my steps) and holds two queues that the
// controller feeds, so that nothing the server says shows while an animation runs.
//
// The queues: m_animate counts the animations that hold them (rolling dice, board moves of a
// replay or of my short-game step, the first-roll window). While it is 0 and a game runs,
// waiting results run first, then waiting offers, one at a time, each time looking at the
// counter again. Every raise has its lowering: the board's moves raise it once per run of
// moves and lower it when that run ends; a move run that raised nothing lowers nothing.
// Queued actions hold the model and the seats weakly. Main thread only.

#include "game/framework/BVMGamePlace.h"
#include "game/framework/BVMGameSeatsOf.h"
#include "games/backgammon/BVMNardiBoard.h"
#include "games/backgammon/BVMNardiPanel.h"
#include "games/backgammon/BVMNardiPlace.h"
#include "games/backgammon/IBVVNardi.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>

namespace BV::Game::Nardi {

using BVNardiAction = std::function<void()>;

class BVMNardi : public BVMGameSeatsOf<Place::BVNardiSeat, Place::BVMNardiPlaceMy> {
public:
    BVMNardi() : BVMGameSeatsOf("BVMNardi") {}

    bool isLong() const;
    bool isShort() const { return !isLong(); }
    std::shared_ptr<IBVVNardi> nardiView() const;
    // The colour my seat plays, 1 (white) when I only watch.
    int32_t myColor() const;

    // ---- The board node and the snapshot
    void parseBoard(const BVDataPtr& board);

    // Empties the board (checkers, paths, moves); moves dropped so give back their count.
    void cleanBoard();

    // ---- Queues and the animation counter
    void addOfferToTheQueue(BVNardiAction offer);
    void addTurnToTheQueue(BVNardiAction turn);
    int32_t animate() const { return m_animate; }
    // A value below 0 stores 0 and runs nothing.
    void setAnimate(int32_t value);
    void startRollingDice(const BV::Common::BVEventPtr& event);
    void stopRollingDice(const BV::Common::BVEventPtr& event);
    // The board's move list holds moves: the counter goes up once for them.
    void holdForMoves();
    // The board's move list ran empty: the counter goes down when those moves raised it.
    void movesEnded();
    size_t offersWaiting() const { return m_offerQueue.size(); }
    size_t turnsWaiting() const { return m_turnQueue.size(); }

    // ---- Replays (the `turn` element and the mover's seat)
    void doTurnWithSet(const BVDataPtr& turn, const BVMGamePlacePtr& seat);
    void doTurnWithRollBack(const BVDataPtr& turn, const BVMGamePlacePtr& seat);
    void doTurnWithBack(const BVDataPtr& turn, const BVMGamePlacePtr& seat);

    // ---- Framework hooks
    BVMGamePlacePtr placeNew(const BVMPlacePtr& place) override;
    bool onCreate() override;
    void onDestroy() override;
    void onClear() override;
    void onContext(const BVMGameContextPtr& context) override;
    void onRoundEnd(const BVMGameRoundResultPtr& result) override;
    void onGameEnd(const BVMGameResultPtr& result) override;
    void onPlayerLeave(const BVMGameUserPtr& user, const BVMGamePlacePtr& place) override;

    std::shared_ptr<BVMNardiBoard> m_board;
    std::shared_ptr<BVMNardiPanel> m_panel;
    int32_t m_stake = 0;
    int32_t m_partiya = 0;

private:
    // Runs waiting results, then offers, while the counter stays 0 (and, from the counter's
    // fall, while a game runs).
    void drain(bool needGame);
    // The colour of a seat of this model (0 when unknown).
    static int32_t colorOf(const BVMGamePlacePtr& seat);
    // The short game's hit on a step's destination: the checker there now goes to its bar, then
    // the mover settles on the destination again.
    void queueHit(int32_t to);
    friend class BVMNardiBoard;
    void startReverse(const char* what);

    std::deque<BVNardiAction> m_offerQueue;
    std::deque<BVNardiAction> m_turnQueue;
    int32_t m_animate = 0;
    bool m_movesHeld = false;
    bool m_draining = false;
};

} // namespace BV::Game::Nardi
