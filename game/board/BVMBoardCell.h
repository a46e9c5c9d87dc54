#pragma once
// BVMBoardCell: one cell of a board; its number is the model id. It holds the pieces on it,
// bottom first (the list exists from the first add on), and refers to its board and its view
// weakly. Main thread only.

#include "game/board/BVBoardTypes.h"
#include "game/framework/BVMGameObject.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace BV::Game::Board {

class BVMBoardCell : public BVMActiveObject {
public:
    explicit BVMBoardCell(const char* className = "BVMBoardCell");
    explicit BVMBoardCell(int32_t number, const char* className = "BVMBoardCell");

    // ---- Properties
    IBVVBoardCellPtr view() const { return m_view.lock(); }
    // The old view, when it shows this cell, loses its model; the new one is not refreshed.
    void setView(const IBVVBoardCellPtr& view);
    BVMBoardPtr board() const { return m_board.lock(); }
    void setBoard(const BVMBoardPtr& board);
    bool select() const { return m_select; }
    void setSelect(bool select);
    // A legal destination of the path being built.
    bool active() const { return m_active; }
    void setActive(bool active);

    // ---- Pieces
    const std::optional<std::vector<BVMShashkaPtr>>& shashkas() const { return m_shashkas; }
    BVMShashkaPtr shashka() const;
    // The piece under the top one, or none.
    BVMShashkaPtr prevShashka() const;
    bool isShashka(const BVMShashkaPtr& piece) const;
    void addShashka(const BVMShashkaPtr& piece);
    void delShashka(const BVMShashkaPtr& piece);

    // ---- Life cycle
    // Destroys the pieces, empties the list, clears the marks and refreshes the view.
    void clean();
    // Destroys the pieces, empties the list, runs onDestroy and detaches the view.
    void destroy() override;
    void update();

private:
    std::weak_ptr<IBVVBoardCell> m_view;
    std::weak_ptr<BVMBoard> m_board;
    std::optional<std::vector<BVMShashkaPtr>> m_shashkas;
    bool m_select = false;
    bool m_active = false;
};

} // namespace BV::Game::Board
