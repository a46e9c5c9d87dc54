#include "game/slots/BVSlotsInstall.h"

#include "game/slots/BVASlotTemplate.h"
#include "game/slots/BVVSlotTemplate.h"
#include "game/slots/BVWSlot.h"
#include "game/slots/BVWSlotKitMachine.h"
#include "ui/templates/BVVPrefabStorage.h"

namespace BV::Game::Slots {

BVGameEntry gameEntry()
{
    BVGameEntry e;
    e.handles = {"slots_paradise", "slots_m3xmas"};
    e.registerControllers = [] { BVASlotTemplate::registerController(); };
    e.describe = [](const std::string& handle, Views::BVGame& d) {
        d.m_gameAdapterName = BVASlotTemplate::kClassName;
        // The script machine where its configuration ships; the kit's machine otherwise.
        if (handle == "slots_paradise")
            d.GameView = BVVSlotTemplate::registerTemplate("BVVSlotTemplateScript", BVWSlot::registerTemplate());
        else
            d.GameView = BVVSlotTemplate::registerTemplate(BVVSlotTemplate::templateName,
                                                           BVWSlotKitMachine::registerTemplate());
        d.GameConventionView = Convention::BVVSlotTemplateConvention::registerTemplate();
    };
    return e;
}

} // namespace BV::Game::Slots
