/*
 * Makes objects by class name from a registry held per runtime, and lets a game create its
 * adapters through it. An adapter is returned only when its entry was registered as a controller.
 */
#include "ui/templates/BVGameFactory.h"

#include "core/BVRuntime.h"

namespace BV::Views {

BVGameFactory& BVGameFactory::current()
{
    return *Common::BVRuntime::current().slotOr<BVGameFactory>([] { return std::make_shared<BVGameFactory>(); });
}

void BVGameFactory::add(const std::string& className, Make make, bool isController)
{
    m_entries[className] = Entry{std::move(make), isController};
}

Common::BVObjectPtr BVGameFactory::make(const std::string& className, bool* isController) const
{
    auto it = m_entries.find(className);
    if (it == m_entries.end() || !it->second.make)
        return nullptr;
    // Left untouched for an unknown name, so callers start it at false.
    if (isController)
        *isController = it->second.isController;
    return it->second.make();
}

Common::BVObjectPtr BVGame::getNewGameAdapter() const
{
    bool controller = false;
    auto o = BVGameFactory::current().make(m_gameAdapterName, &controller);
    if (o)
        BVGameFactory::current().m_lastType = m_gameAdapterName;
    // An object made from an entry not marked as controller is dropped here, though its name was
    // recorded.
    return controller ? o : nullptr;
}

Common::BVObjectPtr BVGame::getNewAiAdapter() const
{
    bool controller = false;
    auto o = BVGameFactory::current().make(m_aiAdapterName, &controller);
    if (o)
        BVGameFactory::current().m_lastType = m_aiAdapterName;
    return controller ? o : nullptr;
}

} // namespace BV::Views
