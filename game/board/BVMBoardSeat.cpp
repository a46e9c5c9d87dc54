#include "game/board/BVMBoardSeat.h"

#include "game/framework/BVMGame.h"

namespace BV::Game::Board {

void BVBoardSeat::seatClear(BVMGamePlace& seat)
{
    if (!seat.m_game || !seat.m_game->isRoundRun())
        seat.setScoreRound(0);
    if (!seat.m_game || !seat.m_game->isGameRun()) {
        seat.setScoreGame(0);
        m_color = 0;
    }
}

} // namespace BV::Game::Board
