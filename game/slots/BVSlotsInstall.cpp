#include "game/slots/BVSlotsInstall.h"

#include "game/slots/BVASlotTemplate.h"
#include "game/slots/BVVSlotTemplate.h"
#include "game/slots/BVWSlotKitMachine.h"
#include "ui/templates/BVVPrefabStorage.h"

namespace BV::Game::Slots {

BVGameEntry gameEntry()
{
    BVGameEntry e;
    e.handles = {"slots_paradise", "slots_m3xmas"};
    e.registerControllers = [] { BVASlotTemplate::registerController(); };
    e.describe = [](const std::string&, Views::BVGame& d) {
        d.m_gameAdapterName = BVASlotTemplate::kClassName;
        d.GameView = BVVSlotTemplate::registerTemplate(BVVSlotTemplate::templateName,
                                                       BVWSlotKitMachine::registerTemplate());
        d.GameConventionView = Convention::BVVSlotTemplateConvention::registerTemplate();
    };
    return e;
}

} // namespace BV::Game::Slots
