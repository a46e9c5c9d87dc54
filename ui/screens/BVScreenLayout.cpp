/*
 * Looks up the layout with bars on every call, so one registered late still serves the screens
 * that ask after it; the plain layout is only a fallback.
 */
#include "ui/screens/BVScreenLayout.h"

#include "ui/navigation/BVVLayout.h"
#include "ui/style/BVVKit.h"

namespace BV::Views {

void BVScreenLayout::registerPlain()
{
    auto& lib = Platform::BVTemplateLibrary::current();
    // An entry already under this name is kept.
    if (lib.get(plain))
        return;
    lib.add(plain, [] {
        auto n = Platform::BVNode::make(plain);
        Kit::fill(n);
        n->addComponent<BVVLayout>();
        Kit::fill(n->addChild("mainContentPlace"));
        return n;
    });
}

Platform::BVTemplatePtr BVScreenLayout::forScreens()
{
    auto& lib = Platform::BVTemplateLibrary::current();
    if (auto bars = lib.get(withBars))
        return bars;
    registerPlain();
    return lib.get(plain);
}

} // namespace BV::Views
