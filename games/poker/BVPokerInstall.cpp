#include "games/poker/BVPokerInstall.h"

#include "games/poker/BVAPoker.h"

namespace BV::Game::Poker {

void installPoker()
{
    BVAPoker::registerController();
}

} // namespace BV::Game::Poker
