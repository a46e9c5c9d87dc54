#pragma once
// BVVSquarePiece: the view of one piece on a square board (checkers, chess): its state drawn
// from the model (the game names it), the ring (m_over) that shows while the piece may start a
// path, the marks of the last move its steps leave on the board and the move's sound. Only a
// piece with an offered move is hit; taps choose, switch and drop through the board view.
// Main thread only.

#include "game/board/views/BVVShashka.h"
#include "game/board/views/BVVSquareCell.h"

#include "platform/scene/BVTemplate.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace BV::Game::Board {

class BVVSquarePiece : public BVVShashka {
public:
    // A state and the skins it shows.
    using States = std::vector<std::pair<std::string, std::vector<std::string>>>;

    explicit BVVSquarePiece(const char* className) : BVVShashka(className) {}

    // The state the model asks for; "empty" without one.
    virtual std::string stateOf(const BVMShashka* piece) const = 0;
    // Every state with its skins ("empty" among them); found once the view wakes.
    virtual const States& states() const = 0;

    void onFrame() override;
    void onStepBegin() override;
    void onStepGo() override;
    void onStepEnd() override;
    bool hitTest(BVVPoint3 point) override;
    bool hitTestAux(BVVPoint3 point) override;
    // A piece that shows nothing takes no choice (onEmptyTouch); any other goes to the board.
    void onTouch() override;

    std::shared_ptr<Platform::BVGraphic> m_over;

protected:
    void onAwake() override;
    virtual void onEmptyTouch() {}
};

// Gives a piece template's root its size and its ring ("Over", drawn with `over`), passes
// presses on its pictures to the table's routing and adds one picture for each skin.
void dressSquarePiece(const Platform::BVNodePtr& root, const char* over, const std::vector<BVSquareSkin>& skins);

template <class T>
Platform::BVNodePtr buildSquarePieceNode(const char* name, const char* over, const std::vector<BVSquareSkin>& skins)
{
    auto root = Platform::BVNode::make(name);
    root->addComponent<T>();
    dressSquarePiece(root, over, skins);
    return root;
}

} // namespace BV::Game::Board
