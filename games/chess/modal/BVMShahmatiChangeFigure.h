#pragma once
// BVMShahmatiChangeFigure: the promotion prompt's choice, the part of the prompt that does not
// draw: the move it completes, which colour's pieces it offers, how long it waits, and the
// answer. The prompt view shows its four buttons and countdown and calls choose() or onTimer();
// the first answer sends the move through the own seat and later ones do nothing, so a button
// pressed as the time runs out never sends a second record. The seat is held weakly: a prompt
// left over after the seat is gone answers nothing. Main thread only.

#include <cstdint>
#include <memory>

namespace BV::Game::Shahmati {
class BVMShahmatiPlaceMy;
}

namespace BV::Game::Shahmati::Modal {

class BVMShahmatiChangeFigure {
public:
    // The longest the prompt waits, in seconds.
    static constexpr double periodMax = 60.0;

    BVMShahmatiChangeFigure(const std::shared_ptr<BVMShahmatiPlaceMy>& seat, int32_t from, int32_t to,
                            int32_t pathId);

    // The colour whose four pieces are offered: 2 black, any other colour white.
    bool showsBlack() const { return m_color == 2; }
    // The seconds the prompt runs: the seat's remaining total time, at most a minute.
    double period() const { return m_period; }
    // The code of the piece of that type (5 queen, 4 rook, 3 bishop, 2 knight) in my colour.
    int32_t code(int32_t type) const;
    // Sends the move with that piece; false (logged) for another type or a second answer.
    bool choose(int32_t type);
    // The time ran out: the queen.
    bool onTimer();
    bool answered() const { return m_answered; }
    // The own seat whose move this completes, or none once it is gone.
    std::shared_ptr<BVMShahmatiPlaceMy> seat() const { return m_seat.lock(); }

    int32_t m_pathId = 0;
    int32_t m_from = 0;
    int32_t m_to = 0;

private:
    std::weak_ptr<BVMShahmatiPlaceMy> m_seat;
    int32_t m_color = 1;
    double m_period = 0.0;
    bool m_answered = false;
};

} // namespace BV::Game::Shahmati::Modal
