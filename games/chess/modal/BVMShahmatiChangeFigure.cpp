/*
 * Completes a promotion: the constructor copies the seat's colour and remaining time, and choose,
 * called directly or through onTimer, sends the stored move through the seat at most once.
 */
#include "games/chess/modal/BVMShahmatiChangeFigure.h"

#include "games/chess/BVMShahmatiPlace.h"
#include "games/chess/BVShahmatiWire.h"

#include <algorithm>

namespace BV::Game::Shahmati::Modal {

BVMShahmatiChangeFigure::BVMShahmatiChangeFigure(const std::shared_ptr<BVMShahmatiPlaceMy>& seat, int32_t from,
                                                 int32_t to, int32_t pathId)
    : m_pathId(pathId)
    , m_from(from)
    , m_to(to)
    , m_seat(seat)
{
    if (seat) {
        m_color = seat->m_color;
        // A total of 95 s gives 60 and -3 gives 0; without a seat the period stays 0.
        m_period = std::min(std::max(seat->totalTime(), 0.0), periodMax);
    }
}

int32_t BVMShahmatiChangeFigure::code(int32_t type) const
{
    return (m_color == 2 ? 2 : 1) * 10 + type;
}

bool BVMShahmatiChangeFigure::choose(int32_t type)
{
    auto seat = m_seat.lock();
    // Tested before the answer is marked, so a wrong type leaves the prompt open.
    if (type < BVShahmataKnight || type > BVShahmataQueen) {
        if (seat)
            seat->logErr("choose: a pawn does not become type " + std::to_string(type));
        return false;
    }
    if (m_answered)
        return false;
    // Set before the move goes out, so a call made from within doMove cannot send it twice.
    m_answered = true;
    if (!seat)
        return false;
    seat->doMove(m_from, m_to, m_pathId, code(type));
    return true;
}

bool BVMShahmatiChangeFigure::onTimer()
{
    return choose(BVShahmataQueen);
}

} // namespace BV::Game::Shahmati::Modal
