#pragma once
// BVVShashka: the view base of one piece. It mirrors its model (touchable while the model may
// start a path) and carries the animated move from cell to cell that the board's step queue
// asks for. A game's piece view derives from it, draws the colours and answers the step hooks.
//
// The board view owns the piece view (its node goes under the cell it stands on); the model is
// held weakly and links back weakly. The end-of-move callback runs once: when the move's
// animation ends, or when the view is destroyed before that. A tap goes to the board's shashkaTouch unless the game's
// view answers onTouch itself. Main thread only.

#include "game/board/IBVVBoard.h"
#include "game/views/BVVActiveObject.h"

#include "platform/scene/BVTemplate.h"

#include <functional>
#include <memory>

namespace BV::Game {
class BVVGame;
}

namespace BV::Game::Board {

class BVVBoard;
class BVVBoardCell;

class BVVShashka : public BVVActiveObject, public IBVVShashka {
public:
    // The easing of the animated move: in and out.
    static constexpr int32_t moveMethod = 3;

    explicit BVVShashka(const char* className = "BVVShashka");

    // A copy of the template under the board view found among the game view's children, owned
    // by the game view and registered as a touchable child of the board. Null (logged) when
    // there is no board view or the template holds no piece view. The game then sets the model.
    // `board`, when given, is the board view the piece goes under.
    static std::shared_ptr<BVVShashka> shashka(
        const Platform::BVTemplatePtr& tmpl, BVVGame* parent, std::shared_ptr<BVVBoard> board = nullptr);

    // ---- IBVVShashka
    BVMShashkaPtr model() const override { return m_model.lock(); }
    void setModel(const BVMShashkaPtr& model) override;
    void onStepBegin() override { }
    void onStepGo() override { }
    // Raises the drawing order so that the piece passes over the board, moves the view under
    // the destination cell keeping its place on screen, then animates it to (x, y).
    void performMove(std::function<void()> onMoveEnd, const IBVVBoardCellPtr& newParent, float x, float y,
        float duration, float delay) override;
    void onStepEnd() override { }
    // Touchable as the model is active (when there is one), then onFrame.
    void update() override;

    // ---- Hooks, empty here
    virtual void onFrame() { }
    virtual void onDestroy() { }

    std::shared_ptr<BVVBoard> board() const { return m_board.lock(); }
    // The view of the cell the model stands on, or none.
    std::shared_ptr<BVVBoardCell> cellView() const;
    bool isMoving() const { return static_cast<bool>(m_moveEnd); }

    // ---- Life cycle
    void onCreate() override;
    void onStart() override;
    // Detaches the model both ways, leaves the board's touchable children and removes the node.
    virtual void destroy();
    void onTouch() override;

private:
    void moveDone();

    std::weak_ptr<BVMShashka> m_model;
    std::weak_ptr<BVVBoard> m_board;
    std::function<void()> m_moveEnd;
    bool m_destroying = false;
};

} // namespace BV::Game::Board
