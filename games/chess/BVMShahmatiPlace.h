#pragma once
// The seat models of a chess table. Both keep the colour the seat plays in the current round
// (0 none, 1 white, 2 black) and mark the side panel's running clock; BVMShahmatiPlace is the
// other player's seat (and every seat while the user watches), BVMShahmatiPlaceMy the user's
// own, which turns the user's finished move into the one `turn` record and asks for the piece
// a pawn reaching the last rank becomes. Main thread only.

#include "game/board/BVMBoardSeat.h"
#include "game/framework/BVMGamePlace.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace BV::Game::Shahmati {

class BVMShahmati;
namespace Modal {
class BVMShahmatiChangeFigure;
}

using BVShahmatiSeat = Board::BVBoardSeat;

class BVMShahmatiPlace : public Board::BVMBoardSeatOf<BVMGamePlace> {
public:
    BVMShahmatiPlace() : BVMBoardSeatOf(0, nullptr, nullptr, "BVMShahmatiPlace") {}
    BVMShahmatiPlace(int32_t id, const BVMPlacePtr& place, const BVMUserPtr& user)
        : BVMBoardSeatOf(id, place, user, "BVMShahmatiPlace")
    {
    }

    bool onCreate() override;
    void onTimerUpdate() override;
};

class BVMShahmatiPlaceMy : public Board::BVMBoardSeatOf<BVMGamePlaceMy> {
public:
    using BVMBoardSeatOf::BVMBoardSeatOf;

    bool onCreate() override;
    void onDestroy() override;
    void onTimerUpdate() override;

    // Sends the `turn` record: id, begin, end, and change when above 0.
    void doMove(int32_t from, int32_t to, int32_t pathId, int32_t change);
    // A pawn of mine reached the last rank: asks which piece it becomes (through the game
    // view's prompt), or decides at once where nobody can be asked (see the source).
    void createWindowForChangesWithPathWithId(int32_t from, int32_t to, int32_t pathId);
    // The prompt open now, or none.
    std::shared_ptr<Modal::BVMShahmatiChangeFigure> changeFigure() const { return m_changeFigure; }

    BVMShahmati* m_gameShahmati = nullptr;
    // The promotion choices of the current offer; none when no offer carried a `change` list
    // or a prompt has used it.
    std::optional<std::vector<std::string>> m_changes;

private:
    std::shared_ptr<Modal::BVMShahmatiChangeFigure> m_changeFigure;
};

} // namespace BV::Game::Shahmati
