/*
 * Unlinks a retiring modal from its manager, then runs the base class's own retirement.
 */
#include "ui/modals/BVVModal.h"

#include "ui/modals/BVVModalManager.h"

namespace BV::Views {

void BVVModal::onRetire()
{
    if (auto m = m_modalManager.lock()) {
        m_modalManager.reset();
        m->modalRetired(this);
    }
    m_modalManager.reset();
    BVVObject::onRetire();
}

} // namespace BV::Views
