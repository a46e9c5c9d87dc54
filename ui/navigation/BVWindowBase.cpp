/*
 * Binds a window to its navigator once, names its node and hangs it under the navigator's scene
 * place.
 */
#include "ui/navigation/BVWindowBase.h"

#include "ui/navigation/BVNavigatorBase.h"

namespace BV::Views {

bool BVWindowBase::construct(BVNavigatorBase* navigator, const std::string& name, Common::BVObjectPtr context)
{
    if (m_navigator || !navigator)
        return false;
    logMsg("WINDOW: construct '" + name + "' " + std::to_string(uniqueId()));
    m_navigator = navigator;
    auto n = node();
    if (n)
        n->setName(name);
    BVVObject::context(std::move(context));
    // A missing node or scene place skips only the placement; construct still succeeds.
    if (auto place = navigator->scenePlace(); place && n)
        place->addChild(n);
    return true;
}

} // namespace BV::Views
