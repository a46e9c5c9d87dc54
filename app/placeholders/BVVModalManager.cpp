/*
 * Keeps open modals in the order they were shown; lookups, hiding and the count all work on that
 * one list. Modals are shared, so a caller's pointer outlives removal from it.
 */
#include "app/placeholders/BVVModalManager.h"

namespace BV::Modules::Placeholder {

bool BVVModalManager::onCreate()
{
    logMsg("create (placeholder)");
    start(1, 10);
    return true;
}

void BVVModalManager::onDestroy()
{
    stop();
    m_modals.clear();
    m_waits = 0;
    logMsg("destroy (placeholder)");
}

std::shared_ptr<BVVModal> BVVModalManager::modalShow(const std::string& type, const Common::BVObjectPtr& context,
                                                     bool unique)
{
    // Without unique, a second modal of the same class is added beside the first.
    if (unique)
        for (auto& m : m_modals)
            if (m->type() == type)
                return m;
    auto modal = std::make_shared<BVVModal>(type);
    m_modals.push_back(modal);
    return modal;
}

int32_t BVVModalManager::modalHide(const std::string& className)
{
    // Removes every modal of that class, not just the latest, and returns how many remain open.
    std::erase_if(m_modals, [&](const std::shared_ptr<BVVModal>& m) { return m->type() == className; });
    return modalCount();
}

bool BVVModalManager::isModal(const std::string& type) const
{
    if (type == "BVVModal")
        return !m_modals.empty();
    for (auto& m : m_modals)
        if (m->type() == type)
            return true;
    return false;
}

std::shared_ptr<BVVModal> BVVModalManager::modalGet(int32_t i) const
{
    // Covers an empty list too, where even index 0 gives null.
    if (i < 0 || i >= modalCount())
        return nullptr;
    return m_modals[static_cast<size_t>(i)];
}

} // namespace BV::Modules::Placeholder
