/*
 * Keeps the colours and scores of the seats at a two-colour table. Colours come either from a
 * round's user list, where a user's position picks the seat, or from a context looked up by place
 * id. Places that are not board seats are passed over.
 */
#include "game/board/BVMBoardSeat.h"

#include "game/framework/BVMGame.h"
#include "game/framework/BVMGameContext.h"
#include "game/framework/BVMGameUser.h"
#include "model/users/BVMUser.h"

namespace BV::Game::Board {

void BVBoardSeat::seatClear(BVMGamePlace& seat)
{
    // A seat without a game counts as idle and loses both scores and its colour.
    if (!seat.m_game || !seat.m_game->isRoundRun())
        seat.setScoreRound(0);
    if (!seat.m_game || !seat.m_game->isGameRun()) {
        seat.setScoreGame(0);
        m_color = 0;
    }
}

int32_t boardSeatUser(const BVMGamePlace* seat)
{
    return seat && seat->m_user && seat->m_user->m_user ? seat->m_user->m_user->id() : 0;
}

void boardSeatColours(const Common::BVObject& by, const BVMGame& game, const Common::BVDataPtr& users)
{
    if (!users)
        return;
    int32_t position = 0;
    for (int32_t i = 0; i < users->nodeCount(); ++i) {
        auto user = users->node(i);
        if (!user->isName("user"))
            continue;
        // The position advances for user nodes only, whatever kind of place it meets: in a list of
        // user, other, user the second user gets place 1.
        auto place = game.placeAt(position++);
        auto* seat = dynamic_cast<BVBoardSeat*>(place.get());
        if (!seat)
            continue;
        // A mismatch does not stop the assignment; the colour still goes to the seat at this
        // position.
        if (boardSeatUser(place.get()) != user->attrInt("id"))
            by.logErr("<color=red><b>onRoundBegin</b></color> invalid place order in context");
        const int32_t color = user->attrInt("game.color");
        if (color == 1 || color == 2)
            seat->m_color = color;
        else
            by.logErr("onRoundBegin: seat " + std::to_string(place->id()) + " gets colour \"" +
                   user->attrStr("game.color").value_or("none") + "\"; it keeps " + std::to_string(seat->m_color));
    }
}

void boardContextColours(const BVMGame& game, const BVMGameContext& context)
{
    for (int32_t i = 0; i < game.placeCount(); ++i) {
        auto place = game.placeAt(i);
        auto* seat = dynamic_cast<BVBoardSeat*>(place.get());
        // A null place gets the end iterator, so one test below covers both no place and no entry
        // for it.
        auto it = place ? context.m_dataUsers.find(place->id()) : context.m_dataUsers.end();
        if (seat && it != context.m_dataUsers.end() && it->second)
            seat->m_color = it->second->attrInt("game.color");
    }
}

} // namespace BV::Game::Board
