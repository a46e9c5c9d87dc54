#pragma once
// BVVBoardCell: the view base of one cell. It mirrors its model (touchable while the model is a
// legal destination), keeps the views of the pieces on the cell in step with the model's list,
// and says where a piece rests inside it. A game's cell view derives from it and draws.
//
// The board view owns the cell view; the model is held weakly and links back weakly. A tap
// goes to the board's cellTouch unless the game's view answers onTouch itself. Main thread only.

#include "game/board/IBVVBoard.h"
#include "game/views/BVVActiveObject.h"

#include "platform/scene/BVTemplate.h"

#include <memory>
#include <vector>

namespace BV::Game {
class BVVGame;
}

namespace BV::Game::Board {

class BVVBoard;

class BVVBoardCell : public BVVActiveObject, public IBVVBoardCell {
public:
    explicit BVVBoardCell(const char* className = "BVVBoardCell");

    // A copy of the template under the board view, owned by the game view parent and
    // registered as a touchable child of the board. Null (logged) when the template holds no
    // cell view. The game then places it and sets the model.
    static std::shared_ptr<BVVBoardCell> cell(
        const Platform::BVTemplatePtr& tmpl, const std::shared_ptr<BVVBoard>& board, BVVGame* parent);

    // ---- IBVVBoardCell
    Platform::BVNodePtr transform() const override { return node(); }
    BVMBoardCellPtr model() const override { return m_model.lock(); }
    void setModel(const BVMBoardCellPtr& model) override;
    // Brings the piece views in step first when they wait for the frame.
    std::vector<IBVVShashkaPtr> shashkas() const override
    {
        flushPieces();
        return m_shashkas;
    }
    void setShashkas(std::vector<IBVVShashkaPtr> shashkas) override { m_shashkas = std::move(shashkas); }
    // With a model: touchable as the model is active, then onFrame.
    void update() override;
    BVBoardPoint shashkaRect() override { return {}; }
    float x() const override { return BVVActiveObject::x(); }
    float y() const override { return BVVActiveObject::y(); }

    // ---- Hooks, empty here
    virtual void onFrame() { }
    virtual void onDestroy() { }
    // The cell became, or stopped being, a mark of the last move (m_pathMark tells which).
    virtual void onPathMark() { }

    // The view of the model's top piece, or none.
    IBVVShashkaPtr shashka() const;

    // The piece views follow the model once a frame: a model that changes many times before
    // the frame is drawn (pieces put on one by one, a pack of round begins) makes them once,
    // for what it holds then. Whatever reads them before brings them in step first.
    void sceneLateUpdate() override { flushPieces(); }
    void flushPieces() const;
    std::shared_ptr<BVVBoard> board() const { return m_board.lock(); }

    // ---- Life cycle
    void onCreate() override;
    // Detaches the model both ways, leaves the board's touchable children and removes the node.
    virtual void destroy();
    void onTouch() override;

    // This cell as the last move's source (when none is marked yet), or as a landing cell.
    void setPathBegin();
    void setPathEnd();
    // Set by the board view's marks of the last move.
    void setPathMark(bool mark);
    bool m_pathMark = false;

protected:
    // The model's pieces changed: their views are brought in step at the frame (or when read).
    void piecesChanged() { m_piecesDirty = true; }
    // Brings the piece views in step with the model's pieces; the games' cells say how.
    virtual void syncPiecesNow() { }
    // Of the views a cell no longer shows, destroys those no piece is shown by.
    static void dropLeftOver(const std::vector<IBVVShashkaPtr>& views);

    std::vector<IBVVShashkaPtr> m_shashkas;

private:
    std::weak_ptr<BVMBoardCell> m_model;
    std::weak_ptr<BVVBoard> m_board;
    bool m_destroying = false;
    bool m_piecesDirty = false;
};

} // namespace BV::Game::Board
