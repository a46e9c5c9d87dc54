#pragma once
// BVAnimOwner and BVAnimAction: how an animation step refers to others without owning them.
// An owner is an object (BVObject) or a view (BVVObject) under which the queue registers for
// a step's event; anything else is no owner. An action is an operation of a target, which is
// held weakly too: once the target is gone the action is "gone" and calls nothing.

#include "ui/view/BVVObject.h"

#include "core/BVObject.h"

#include <functional>
#include <memory>
#include <type_traits>

namespace BV::Game::Casino {

class BVAnimOwner {
public:
    BVAnimOwner() = default;
    BVAnimOwner(std::nullptr_t) {}
    template <class T>
    BVAnimOwner(const std::shared_ptr<T>& p)
    {
        if constexpr (std::is_base_of_v<Common::BVObject, T>)
            m_object = p;
        else if constexpr (std::is_base_of_v<Views::BVVObject, T>)
            m_view = p;
    }

    // An object or a view was stored.
    bool isSet() const { return holdsObject() || holdsView(); }
    // It was stored and is gone since.
    bool gone() const;
    // The bus registration under the owner (its own operation); false without an owner.
    bool eventSign(const std::string& name, const Common::BVAction& action) const;
    bool eventUnsign(const std::string& name, const Common::BVAction& action) const;
    bool same(const BVAnimOwner& o) const;

private:
    bool holdsObject() const;
    bool holdsView() const;
    std::weak_ptr<Common::BVObject> m_object;
    std::weak_ptr<Views::BVVObject> m_view;
};

template <class... A>
class BVAnimAction {
public:
    BVAnimAction() = default;
    BVAnimAction(std::nullptr_t) {}
    // An operation of `target`, which becomes the step's owner when none is given.
    template <class T>
    static BVAnimAction of(const std::shared_ptr<T>& target, void (T::*member)(A...))
    {
        BVAnimAction a;
        if (!target || !member)
            return a;
        std::weak_ptr<T> weak = target;
        a.m_fn = [weak, member](A... args) {
            if (auto t = weak.lock())
                ((*t).*member)(args...);
        };
        a.m_life = target;
        a.m_hasTarget = true;
        a.m_target = BVAnimOwner(target);
        return a;
    }
    // A callable of no object: it has no target, so it owns no wait.
    static BVAnimAction fn(std::function<void(A...)> f)
    {
        BVAnimAction a;
        a.m_fn = std::move(f);
        return a;
    }

    explicit operator bool() const { return static_cast<bool>(m_fn); }
    const BVAnimOwner& target() const { return m_target; }
    bool targetGone() const { return m_hasTarget && m_life.expired(); }
    void operator()(A... args) const
    {
        if (m_fn && !targetGone())
            m_fn(args...);
    }

private:
    std::function<void(A...)> m_fn;
    std::weak_ptr<void> m_life;
    bool m_hasTarget = false;
    BVAnimOwner m_target;
};

} // namespace BV::Game::Casino
