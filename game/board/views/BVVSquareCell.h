#pragma once
// BVVSquareCell: the view of one cell of a square board (checkers, chess): the views of the
// pieces on it kept in step with the model, the marks of the last move ("path") and of a legal
// destination ("none_select", "path_select"), where a piece rests in it, and the reach of a
// press. A game's cell view derives from it for its template and pictures. Main thread only.
//
// The states show the skins "skin_select" (a legal destination), "skin_path" (a mark of the
// last move) and both; "skin_path_select" is found and shown by no state.

#include "game/board/views/BVVBoardCell.h"

#include "platform/scene/BVNode.h"
#include "platform/scene/BVTemplate.h"

#include <initializer_list>

#include <memory>

namespace BV::Game::Board {

class BVVSquareCell : public BVVBoardCell {
public:
    static constexpr const char* screenEvent = "/event/application/screen";

    explicit BVVSquareCell(const char* className) : BVVBoardCell(className) {}

    void onFrame() override;
    void onPathMark() override;
    BVBoardPoint shashkaRect() override;
    // Brings the cell's pieces to the front, so that its marks never cover them.
    void stateChange(const std::string& name) override;
    bool hitTest(BVVPoint3 point) override;
    bool hitTestAux(BVVPoint3) override { return false; }
    // Throws away the piece views and makes them again from the model.
    void rebuildPieces();

    // The template the piece views are made from.
    Platform::BVTemplatePtr m_shashkaTemplate;

protected:
    void onAwake() override;
    void onStart() override;

    void syncPiecesNow() override { syncPieces(false); }

private:
    void onScreen(const Common::BVEventPtr& e);
    void syncPieces(bool always);
    void showState();
};

// A skin's child and the kit picture it is drawn with.
struct BVSquareSkin {
    const char* name;
    const char* sprite;
};
// Gives a template's root the cell's size, passes presses on its pictures to the table's
// routing, sets the piece template and adds one stretched picture for each skin.
void dressSquareCell(const Platform::BVNodePtr& root, BVVSquareCell& cell, const Platform::BVTemplatePtr& pieceTemplate,
                     std::initializer_list<BVSquareSkin> skins);

// A cell template's root with the cell view T.
template <class T>
Platform::BVNodePtr buildSquareCellNode(const char* name, const Platform::BVTemplatePtr& pieceTemplate,
                                        std::initializer_list<BVSquareSkin> skins)
{
    auto root = Platform::BVNode::make(name);
    dressSquareCell(root, *root->addComponent<T>(), pieceTemplate, skins);
    return root;
}

} // namespace BV::Game::Board
