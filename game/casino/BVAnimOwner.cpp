/*
 * Answers for a weakly held owner, either an object or a view: whether one was stored, whether it
 * has gone since, and whether two owners are the same. Bus registrations are passed on to
 * whichever of the two is still alive.
 */
#include "game/casino/BVAnimOwner.h"

namespace BV::Game::Casino {

namespace {
template <class T>
bool wasSet(const std::weak_ptr<T>& w)
{
    // A weak pointer that never held anything orders equal to an empty one.
    return w.owner_before(std::weak_ptr<T>{}) || std::weak_ptr<T>{}.owner_before(w);
}
} // namespace

bool BVAnimOwner::holdsObject() const { return wasSet(m_object); }
bool BVAnimOwner::holdsView() const { return wasSet(m_view); }

bool BVAnimOwner::gone() const
{
    // An owner that was never set is not gone; expired() alone could not tell the two cases apart.
    if (holdsObject())
        return m_object.expired();
    if (holdsView()) {
        auto v = m_view.lock();
        // A view counts as gone once destroyed, even while something still holds a pointer to it.
        return !v || v->isDestroyed();
    }
    return false;
}

bool BVAnimOwner::eventSign(const std::string& name, const Common::BVAction& action) const
{
    if (auto o = m_object.lock())
        return o->eventSign(name, action);
    if (auto v = m_view.lock())
        return v->eventSign(name, action);
    return false;
}

bool BVAnimOwner::eventUnsign(const std::string& name, const Common::BVAction& action) const
{
    if (auto o = m_object.lock())
        return o->eventUnsign(name, action);
    if (auto v = m_view.lock())
        return v->eventUnsign(name, action);
    return false;
}

bool BVAnimOwner::same(const BVAnimOwner& o) const
{
    // Compares the ownership, not the locked pointers, so two different owners stay different
    // after both have expired, and two empty ones are equal.
    auto eq = [](const auto& a, const auto& b) { return !a.owner_before(b) && !b.owner_before(a); };
    return eq(m_object, o.m_object) && eq(m_view, o.m_view);
}

} // namespace BV::Game::Casino
