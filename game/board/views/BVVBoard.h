#pragma once
// BVVBoard: the view of a board: it hosts the cell views and piece views (its touchable
// children), routes the table's touches to the one under the finger, and keeps the user's
// choice that its cell and piece views share: the chosen piece and the marks of the last move.
// A game's board view derives from it, builds and places the cells, and draws.
//
// Ownership: the game view owns the board view (its node is under the game view's); the board
// view owns its cell and piece views. The model is held weakly and links back weakly; setting
// a model attaches both ways and creates the view. destroy() detaches everything and removes
// the node. m_game is a plain pointer: the game view outlives the objects on its table.
// Main thread only.
//
// Cells take their touches by bringing themselves to the front of their siblings: give each
// cell a holder of its own (or place it by anchors), never a layout group that orders them.

#include "game/board/IBVVBoard.h"
#include "game/views/BVVActiveObject.h"

#include "platform/scene/BVTemplate.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace BV::Game {
class BVVGame;
}

namespace BV::Game::Board {

class BVVBoardCell;
class BVVShashka;

class BVVBoard : public BVVActiveObject, public IBVVBoard {
public:
    explicit BVVBoard(const char* className = "BVVBoard");

    // A copy of the template under the game view, moved to the world position of the
    // placeholder templatePosition; the game then sets the model. Null (logged) when the
    // template holds no board view.
    static std::shared_ptr<BVVBoard> board(
        const Platform::BVTemplatePtr& tmpl, BVVGame* parent, const Platform::BVNodePtr& templatePosition);

    // ---- IBVVBoard
    BVMBoardPtr model() const override { return m_model.lock(); }
    void setModel(const BVMBoardPtr& model) override;
    // Runs onFrame once the cell list exists.
    void update() override;
    void setRotate(bool rotate) override { m_rotate = rotate; }
    bool rotate() const override { return m_rotate; }

    // ---- Links
    BVVGame* game() const { return m_game; }
    // Leaves the old game view's touchable objects and joins the new one's.
    void setGame(BVVGame* game);

    // ---- Hooks, empty here
    virtual void onFrame() { }
    virtual void onDestroy() { }
    virtual void showRazmetka() { }
    virtual void hideRazmetka() { }

    // ---- Life cycle
    void onCreate() override;
    void onStart() override;
    // Detaches the game view, turns the board back upright, destroys the cell views, detaches
    // the model both ways and removes the board's node.
    virtual void destroy();

    // ---- Touch routing (points in the game view's reference units)
    void touchesBegan(Platform::BVVector2 point) override;
    void touchesMoved(Platform::BVVector2 point) override;
    void touchesEnded(Platform::BVVector2 point) override;
    void touchesCancelled(Platform::BVVector2 point) override;
    using BVVActiveObject::touchesBegan;
    using BVVActiveObject::touchesCancelled;
    using BVVActiveObject::touchesEnded;
    using BVVActiveObject::touchesMoved;
    // The board itself is never the object touched: its children are.
    bool hitTest(BVVPoint3) override { return false; }
    bool hitTestAux(BVVPoint3) override { return false; }
    // The topmost registered child under the point (by the children's own hit tests, aux
    // for the second form), or none.
    std::shared_ptr<BVVActiveObject> childAt(Platform::BVVector2 point, bool aux) const;

    // ---- The user's choice (what the cell and piece views' taps do by default)
    // A tap on a piece: a chosen piece is dropped; another piece is chosen, switching from the
    // one chosen before, and every offered piece stays touchable so the user can switch again.
    void shashkaTouch(const std::shared_ptr<BVVShashka>& piece);
    // A tap on a cell: an inactive one drops the path; an active one extends it (the first
    // step of a path clears the marks of the last move).
    void cellTouch(const std::shared_ptr<BVVBoardCell>& cell);
    std::shared_ptr<BVVShashka> selectedShashka() const { return m_selectedShashka.lock(); }

    // ---- Marks of the last move: its source cell and its landing cells
    void setPathBegin(const std::shared_ptr<BVVBoardCell>& cell);
    void setPathEnd(const std::shared_ptr<BVVBoardCell>& cell);
    void clearPathMarks();
    std::shared_ptr<BVVBoardCell> pathBegin() const { return m_pathBegin.lock(); }
    std::vector<std::shared_ptr<BVVBoardCell>> pathEnd() const;

    // ---- What a game's board view builds on
    static constexpr float turnDuration = 1.0f;
    static constexpr float turnDelay = 3.0f;
    // One cell view per cell of the model, in order, made from `tmpl` and stretched over the
    // holder named holderOf(number) below the board's node; the first copy `isOwn` refuses ends
    // the making (logged), leaving the later cells without views. Whether every cell got one.
    bool buildCellViews(const Platform::BVTemplatePtr& tmpl, const std::function<std::string(int32_t)>& holderOf,
                        const std::function<bool(const std::shared_ptr<BVVBoardCell>&)>& isOwn);
    // Turns the board to stand for the black side (180 degrees) or the white one (upright): over
    // turnDuration after turnDelay when `slowly`, else at once and then onRotateEnd as the end of
    // a turn would. False when it stands so already.
    bool turnFor(bool black, bool slowly);

    // The cell view of a cell number, from m_cells; none off the list.
    std::shared_ptr<BVVBoardCell> cellView(int32_t number) const;

    // The cell views in cell order (filled by the game's board view); exists from create on.
    std::optional<std::vector<std::shared_ptr<BVVBoardCell>>> m_cells;
    bool m_rotate = false;

protected:
    std::weak_ptr<BVVBoardCell> m_pathBegin;
    std::vector<std::weak_ptr<BVVBoardCell>> m_pathEnd;
    std::weak_ptr<BVVShashka> m_selectedShashka;

private:
    std::weak_ptr<BVMBoard> m_model;
    BVVGame* m_game = nullptr;
    bool m_destroying = false;
};

} // namespace BV::Game::Board
