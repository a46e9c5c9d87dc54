/*
 * Remembers, per client runtime, the shared slot asset module loaded last and hands out its
 * materials and balance template. load() records the module, and the accessors look it up again at
 * each call.
 */
#include "game/slots/kit/BVSlotCommonModule.h"

#include "core/BVRuntime.h"

namespace BV::Game::Slots {

namespace {
// The client's module loaded last, held weakly: its node owns it.
struct BVSlotCommonModuleCurrent {
    std::weak_ptr<BVSlotCommonModule> m_cm;
};

BVSlotCommonModuleCurrent& slot()
{
    return *Common::BVRuntime::current().slotOr<BVSlotCommonModuleCurrent>(
        [] { return std::make_shared<BVSlotCommonModuleCurrent>(); });
}
} // namespace

void BVSlotCommonModule::load()
{
    BVModule::load();
    slot().m_cm = std::static_pointer_cast<BVSlotCommonModule>(self());
}

// Null before the first load and again once the recorded module is destroyed; an older module that
// is still alive does not take its place.
std::shared_ptr<BVSlotCommonModule> BVSlotCommonModule::current()
{
    return slot().m_cm.lock();
}

BVSlotMaterial BVSlotCommonModule::lineMaterial()
{
    auto m = current();
    return m ? m->m_lineMaterial : BVSlotMaterial{};
}

BVSlotMaterial BVSlotCommonModule::symbolMaterial()
{
    auto m = current();
    return m ? m->m_symbolMaterial : BVSlotMaterial{};
}

Platform::BVTemplatePtr BVSlotCommonModule::animBalance()
{
    auto m = current();
    return m ? m->m_animBalance : nullptr;
}

} // namespace BV::Game::Slots
