// The end of the line sweep and of the blast: both learn it from their clip.

#include "game/match3/views/BVVMatch3Explosion.h"
#include "game/match3/views/BVVMatch3Line.h"

#include "platform/engine/BVAnimator.h"
#include "platform/scene/BVNode.h"

namespace BV::Game::Match3 {

namespace {

template <class V>
void destroyOnClipEnd(V* view)
{
    auto n = view->node();
    auto a = n ? n->template component<Platform::BVAnimator>() : nullptr;
    if (!a)
        return;
    // The clip handler holds the view weakly, so a clip that ends after the view has gone finds
    // nothing to lock and does nothing.
    std::weak_ptr<V> weak = std::dynamic_pointer_cast<V>(n->template component<V>());
    a->onClipEnd.add([weak](const std::string&) {
        if (auto v = weak.lock())
            v->destroy();
    });
}

template <class V>
void destroyView(V* view, bool& done)
{
    if (done)
        return;
    // Set before the callback runs, so that a second destroy, even one made from inside onDestroy,
    // returns at once.
    done = true;
    if (view->onDestroy) {
        // A copy is called, so a callback that clears or replaces onDestroy does not pull away the
        // function being run.
        auto keep = view->onDestroy;
        keep(view);
    }
    if (auto n = view->node())
        n->destroy();
}

} // namespace

void BVVMatch3Line::onStart() { destroyOnClipEnd(this); }
void BVVMatch3Line::destroy() { destroyView(this, m_done); }
void BVVMatch3Explosion::onStart() { destroyOnClipEnd(this); }
void BVVMatch3Explosion::destroy() { destroyView(this, m_done); }

} // namespace BV::Game::Match3
