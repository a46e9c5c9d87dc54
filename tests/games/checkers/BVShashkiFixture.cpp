/*
 * Turns the live board's state into compact text: the steps still queued, the pieces by cell, and
 * the offered paths. The three methods only read, each call building its string or list afresh.
 * They reach the board through board(), which dereferences the model and its board unchecked, so
 * both must exist before a call.
 */
#include "tests/games/checkers/BVShashkiFixture.h"

#include "game/board/BVMBoardCell.h"
#include "game/board/BVMBoardMove.h"
#include "game/board/BVMShashka.h"

namespace BV::Test::Shashki {

std::vector<std::string> ShashkiTest::queue() const
{
    std::vector<std::string> out;
    const auto& steps = board().steps();
    for (size_t i = 0; i < steps.size(); ++i) {
        const auto& s = steps[i];
        // A step of neither tested type prints as a move, so a new kind of step needs its own
        // branch before the last.
        if (auto king = std::dynamic_pointer_cast<BVMShashkaKing>(s)) {
            // With a begun move 9-18 queued ahead and the piece already on 18, the backward walk
            // gives "king 9".
            auto cell = king->m_shashka && king->m_shashka->cell() ? king->m_shashka->cell() : king->m_cellFrom;
            // The crowned piece is named by the cell it stood on as the queue was made: the
            // board's timer may already have begun a move of it on a slow run.
            for (size_t j = i; j-- > 0;)
                if (steps[j]->m_begin && steps[j]->m_cellTo == cell && steps[j]->m_cellFrom)
                    cell = steps[j]->m_cellFrom;
            out.push_back("king " + (cell ? std::to_string(cell->id()) : std::string("?")));
        } else if (auto del = std::dynamic_pointer_cast<Game::Board::BVMShashkaDel>(s)) {
            out.push_back("del " + (del->m_cell ? std::to_string(del->m_cell->id()) : std::string("?")));
        } else {
            out.push_back("move " + (s->m_cellFrom ? std::to_string(s->m_cellFrom->id()) : std::string("?")) + "-" +
                          (s->m_cellTo ? std::to_string(s->m_cellTo->id()) : std::string("?")));
        }
    }
    return out;
}

std::string ShashkiTest::pieces() const
{
    std::string out;
    // Cells come in index order and empty ones are skipped, so a bare board gives an empty string.
    for (int32_t i = 0; i < board().cellCount(); ++i)
        if (auto p = board().shashka(i))
            out += (out.empty() ? "" : " ") + std::to_string(i) + ":" + std::to_string(p->color());
    return out;
}

std::string ShashkiTest::library() const
{
    std::string out;
    // A path without ends still prints, as "21>".
    for (const auto& [key, ends] : board().m_pathesLibrary) {
        std::string list;
        for (int32_t e : ends)
            list += (list.empty() ? "" : ",") + std::to_string(e);
        out += (out.empty() ? "" : " ") + key + ">" + list;
    }
    return out;
}

} // namespace BV::Test::Shashki
