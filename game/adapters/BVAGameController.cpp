/*
 * Passes each root call of an adapter straight on to one game, with the same arguments and on the
 * caller's stack, so the order in which the adapter calls is the order the game sees. Nothing is
 * queued, filtered or remembered between calls. The interface getters at the end work differently:
 * they ask the game object itself which optional interfaces it implements and answer null for the
 * others. A new root call therefore needs an override here, while a game gains an interface simply
 * by deriving from it.
 */
#include "game/adapters/BVAGameController.h"

#include "game/framework/BVAGame.h"
#include "game/framework/IBVGameCentralized1.h"
#include "game/framework/IBVGameDistributed1.h"
#include "game/framework/IBVGameCasinoCentralized1.h"
#include "game/framework/IBVGameExternal1.h"
#include "game/framework/IBVGameSlotCentralized1.h"

namespace BV::Game {

IBVAdapterControllerPtr BVAGameController::make(BVAGamePtr game)
{
    // The game is tested before it is moved from. Every forwarder below uses m_game without a
    // test, so a null game must become a null controller here.
    return game ? std::make_shared<BVAGameController>(std::move(game)) : nullptr;
}

void BVAGameController::rootView(const IBVVGameWindowPtr& w) { m_game->rootView(w); }
void BVAGameController::rootCreate(const std::shared_ptr<IBVAdapterCommon>& a) { m_game->rootCreate(a); }
void BVAGameController::rootSleep() { m_game->rootSleep(); }
// Only tells the game to shut down; m_game is kept, so the game object outlives this call and the
// getters below still work on it.
void BVAGameController::rootDestroy(bool down) { m_game->rootDestroy(down); }
void BVAGameController::rootShow() { m_game->rootShow(); }
void BVAGameController::rootHide() { m_game->rootHide(); }
void BVAGameController::rootHardButton() { m_game->rootHardButton(); }
void BVAGameController::rootIntention(int32_t i) { m_game->rootIntention(i); }
void BVAGameController::rootCreatorEnter(const BVMTablePtr& t) { m_game->rootCreatorEnter(t); }
void BVAGameController::rootCreatorLeave(const BVErrorPtr& e) { m_game->rootCreatorLeave(e); }
void BVAGameController::rootWaiterEnter(const BVErrorPtr& e, const BVMTablePtr& t, const BVDataPtr& d)
{
    m_game->rootWaiterEnter(e, t, d);
}
void BVAGameController::rootWaiterLeave(const BVErrorPtr& e) { m_game->rootWaiterLeave(e); }
// The error comes first and is handed on untouched, so it is the game that must look at it before
// using the table, place or data.
void BVAGameController::rootPlayerEnter(const BVErrorPtr& e, const BVMTablePtr& t, const BVMPlacePtr& p,
                                        const BVDataPtr& d)
{
    m_game->rootPlayerEnter(e, t, p, d);
}
void BVAGameController::rootPlayerLeave(const BVErrorPtr& e) { m_game->rootPlayerLeave(e); }
void BVAGameController::rootWatcherEnter(const BVErrorPtr& e, const BVMTablePtr& t, const BVDataPtr& d)
{
    m_game->rootWatcherEnter(e, t, d);
}
void BVAGameController::rootWatcherLeave(const BVErrorPtr& e) { m_game->rootWatcherLeave(e); }
void BVAGameController::rootWaiterAdd(const BVMUserPtr& u) { m_game->rootWaiterAdd(u); }
void BVAGameController::rootWaiterDel(const BVMUserPtr& u) { m_game->rootWaiterDel(u); }
void BVAGameController::rootWatcherAdd(const BVMUserPtr& u) { m_game->rootWatcherAdd(u); }
void BVAGameController::rootWatcherDel(const BVMUserPtr& u) { m_game->rootWatcherDel(u); }
// The order is a raw pointer that is passed on without being copied or owned here.
void BVAGameController::rootPlayerAddToPlace(const BVMPlacePtr& p, const BVPlaceOrder* o)
{
    m_game->rootPlayerAddToPlace(p, o);
}
void BVAGameController::rootPlayerDelFromPlace(const BVMPlacePtr& p, const BVPlaceOrder* o)
{
    m_game->rootPlayerDelFromPlace(p, o);
}
void BVAGameController::rootGameOffer(const BVErrorPtr& e) { m_game->rootGameOffer(e); }
void BVAGameController::rootGameAccept(const BVErrorPtr& e, const BVMPlacePtr& p) { m_game->rootGameAccept(e, p); }
void BVAGameController::rootGameBegin(const BVErrorPtr& e, const BVDataPtr& d) { m_game->rootGameBegin(e, d); }
void BVAGameController::rootGameEnd(const BVDataPtr& d) { m_game->rootGameEnd(d); }
void BVAGameController::rootError(const BVErrorPtr& e) { m_game->rootError(e); }
void BVAGameController::rootGameMessage(const std::string& m, const std::string& t, double delay)
{
    m_game->rootGameMessage(m, t, delay);
}

// Null when the game does not implement the interface, so callers must test the answer. The cast
// looks at the game's real type, which is why the full definitions of BVAGame and the interface
// are included above. The pointer is borrowed and must not be deleted or kept beyond the life of
// the game.
IBVGameCentralized1* BVAGameController::centralized()
{
    return dynamic_cast<IBVGameCentralized1*>(m_game.get());
}

IBVGameDistributed1* BVAGameController::distributed()
{
    return dynamic_cast<IBVGameDistributed1*>(m_game.get());
}

IBVGameCasinoCentralized1* BVAGameController::casino()
{
    return dynamic_cast<IBVGameCasinoCentralized1*>(m_game.get());
}

// The cast is repeated on each call rather than stored, and the getters do not exclude one
// another: a game deriving from two of these interfaces gets an answer from both.
IBVGameSlotCentralized1* BVAGameController::slot()
{
    return dynamic_cast<IBVGameSlotCentralized1*>(m_game.get());
}

IBVGameExternal1* BVAGameController::external()
{
    return dynamic_cast<IBVGameExternal1*>(m_game.get());
}

} // namespace BV::Game
