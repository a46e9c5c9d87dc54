#pragma once
// How a cell or piece view takes its model: once. The same model again changes nothing; any
// other model (or none) while one is held destroys the view; the first model is held weakly,
// linked back to the view, and the view is built and refreshed so that it is touchable as its
// model from the start, not only from its first refresh. Main thread only.

#include "game/views/BVVSelf.h"

#include <memory>

namespace BV::Game::Board {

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

} // namespace BV::Game::Board
