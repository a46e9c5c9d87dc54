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
#include <string>
#include <unordered_map>

namespace BV::Game::Cards {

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

    // ---- Parts of the template by name (any letter case; the first of a name in hierarchy
    // order), read in one pass on first use: the parts of a built view do not change.
    Platform::BVNodePtr part(const std::string& name) const
    {
        if (!m_partsRead) {
            m_partsRead = true;
            if (auto n = node())
                n->visit(true, [this](const Platform::BVNode& at) {
                    m_parts.emplace(lower(at.name()),
                                    std::const_pointer_cast<Platform::BVNode>(at.shared_from_this()));
                    return true;
                });
        }
        // The names asked are the template's literals: each is lowered once.
        auto asked = m_asked.find(name);
        if (asked == m_asked.end()) {
            auto it = m_parts.find(lower(name));
            asked = m_asked.emplace(name, it == m_parts.end() ? std::weak_ptr<Platform::BVNode>() : it->second).first;
        }
        return asked->second.lock();
    }
    void show(const std::string& name, bool on) const
    {
        if (auto p = part(name))
            p->setActive(on);
    }
    bool shows(const std::string& name) const
    {
        auto p = part(name);
        return p && p->activeSelf();
    }
    std::shared_ptr<Platform::BVImageGraphic> image(const std::string& name) const
    {
        auto p = part(name);
        return p ? p->template component<Platform::BVImageGraphic>() : nullptr;
    }

    // ---- Look
    bool shadowed() const { return m_shadowed; }
    void setShadowed(bool shadowed)
    {
        if (m_shadowed == shadowed)
            return;
        m_shadowed = shadowed;
        show("Disable", shadowed);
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
        show(part, on);
        for (const char* o : others)
            show(o, false);
        show("Shade", !on);
    }

private:
    mutable std::unordered_map<std::string, std::weak_ptr<Platform::BVNode>> m_parts, m_asked;
    mutable bool m_partsRead = false;

    void moveWith(const std::shared_ptr<ICollection>& from, const std::shared_ptr<ICollection>& to, int32_t position,
                  float delay)
    {
        K::moveView(selfAs<typename K::IView>(), from, to, position, delay);
    }

    std::weak_ptr<Platform::BVNode> m_owner;
};

} // namespace BV::Game::Cards
