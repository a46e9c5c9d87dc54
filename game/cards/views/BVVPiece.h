#pragma once
// BVVPiece: what a card view and a bone view share: the link to the piece model, the scene
// node of the game view that owns it (the view is destroyed through it), face-down drawing,
// the disabled overlay, the layout flags and the moves. A move only hands the view to the
// source and target collection views, which lay it out and animate it; a piece view never
// animates itself. Main thread only.

#include "game/cards/views/BVVPieceParts.h"

#include "ui/view/BVVObject.h"

#include <cstdint>
#include <memory>

namespace BV::Game::Common {

template <class K>
class BVVPiece : public Views::BVVObject, public K::IView {
public:
    using Model = typename K::Model;
    using ICollection = typename K::ICollection;
    using Collection = typename K::Collection;

    explicit BVVPiece(const char* className) : BVVObject(className) {}

    // ---- Contract
    bool disclosed() const override { return m_disclosed; }
    void setDisclosed(bool disclosed) override
    {
        m_disclosed = disclosed;
        if (!disclosed && !m_model)
            logErr("a face needs a model: the back is drawn");
        redraw(disclosed || !m_model ? 0 : m_model->id());
    }
    std::shared_ptr<Model> model() const override { return m_model; }
    void setModel(const std::shared_ptr<Model>& model) override { m_model = model; }
    Platform::BVNode* owner() const override { return m_owner.lock().get(); }
    void move(const std::shared_ptr<ICollection>& from, const std::shared_ptr<ICollection>& to,
              int32_t position) override
    {
        moveWith(from, to, position, 0.0f);
    }
    void move(const std::shared_ptr<ICollection>& from, const std::shared_ptr<ICollection>& to, int32_t position,
              float delay) override
    {
        moveWith(from, to, position, delay);
    }
    // The game object's clear: the view keeps no states or skins of its own.
    void clear() override {}
    void destroy() override { removeByOwner(); }

    // ---- Owner
    Platform::BVNodePtr ownerNode() const { return m_owner.lock(); }
    void setOwner(const Platform::BVNodePtr& node) { m_owner = node; }
    // The owner removes the view: its subscriptions go and its node is destroyed.
    void removeByOwner()
    {
        if (!ownerNode())
            return;
        eventUnsignAll();
        if (auto n = node(); n && !n->isDestroyed())
            n->destroy();
    }
    // This view as the node holds it.
    template <class T>
    std::shared_ptr<T> selfAs() const
    {
        auto n = node();
        if (!n)
            return nullptr;
        for (auto& c : n->components())
            if (c.get() == static_cast<const Platform::BVComponent*>(this))
                return std::dynamic_pointer_cast<T>(c);
        return nullptr;
    }

    // Fades the view out over `time` and then calls `end` with it; no time calls it at once
    // (the tween kit calls nothing for an animation without duration).
    void fadeOut(float time, Callback end)
    {
        onAlphaEnd = end;
        if (time > 0.0f) {
            alphaTo(0.0f, time, 0.0f);
            return;
        }
        alphaTo(0.0f, 0.0f, 0.0f);
        if (end)
            end(this);
    }

    // ---- Look
    bool shadowed() const { return m_shadowed; }
    void setShadowed(bool shadowed)
    {
        if (m_shadowed == shadowed)
            return;
        m_shadowed = shadowed;
        showPart(node(), "Disable", shadowed);
    }

    std::shared_ptr<Model> m_model;
    bool m_disclosed = true;
    bool m_shadowed = false;
    bool m_active = true;
    bool freezed = false;
    float m_animationDuration = 0.7f;

protected:
    // Draws the back (0) or the face of the model.
    virtual void redraw(int32_t id) = 0;

    // Shows `part` exactly when `on`; the glows of a kind are exclusive, and Shade shows
    // exactly when the glow being set goes off.
    void glow(bool& flag, bool on, const char* part, std::initializer_list<const char*> others)
    {
        if (flag == on)
            return;
        flag = on;
        auto n = node();
        showPart(n, part, on);
        for (const char* o : others)
            showPart(n, o, false);
        showPart(n, "Shade", !on);
    }

private:
    void moveWith(const std::shared_ptr<ICollection>& from, const std::shared_ptr<ICollection>& to, int32_t position,
                  float delay)
    {
        K::moveView(selfAs<typename K::IView>(), from, to, position, delay);
    }

    std::weak_ptr<Platform::BVNode> m_owner;
};

} // namespace BV::Game::Common
