#pragma once
// What the cell and piece views share: their place among the board's touchable children, and
// their model, taken once and let go both ways. Main thread only.

#include "game/views/BVVSelf.h"

#include "platform/scene/BVNode.h"

#include <memory>

namespace BV::Game {
class BVVActiveObject;
class BVVGame;
} // namespace BV::Game

namespace BV::Game::Board {

class BVVBoard;

// The built node `n` of `view` goes under the board view; the view is owned by `parent`, holds
// the board weakly in `held` and is one of the board's touchable children.
void joinBoard(const Platform::BVNodePtr& n, const std::shared_ptr<BVVActiveObject>& view,
               std::weak_ptr<BVVBoard>& held, const std::shared_ptr<BVVBoard>& board, BVVGame* parent);
// An owned view leaves the board's touchable children (the board held, or the owner's) and its
// node goes; after that it has no owner. `keep` holds the view alive meanwhile.
void leaveBoard(BVVActiveObject& view, const std::weak_ptr<BVVBoard>& held, const std::shared_ptr<BVVActiveObject>& keep);

// A model is taken once. The same model again changes nothing; any other model (or none) while
// one is held destroys the view; the first model is held weakly, linked back to the view, and the
// view is built and refreshed so that it is touchable as its model from the start, not only from
// its first refresh.

template <class View, class Model>
void linkModel(View& view, std::weak_ptr<Model>& held, const std::shared_ptr<Model>& model)
{
    auto old = held.lock();
    if (old == model)
        return;
    if (old) {
        view.destroy();
        return;
    }
    if (!model)
        return;
    held = model;
    model->setView(selfOf(&view));
    view.create();
    view.update();
}

// The model goes both ways: its link back only while it still names this view (`self`).
template <class Model, class Face>
void unlinkModel(std::weak_ptr<Model>& held, const Face* self)
{
    if (auto model = held.lock()) {
        held.reset();
        if (model->view().get() == self)
            model->setView(nullptr);
    }
    held.reset();
}

} // namespace BV::Game::Board
