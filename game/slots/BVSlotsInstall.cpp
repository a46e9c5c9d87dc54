#include "game/slots/BVSlotsInstall.h"

#include "game/slots/BVASlotTemplate.h"
#include "game/slots/BVVSlotTemplate.h"
#include "game/slots/BVWSlot.h"
#include "game/slots/BVWSlotElixir.h"
#include "game/slots/BVWSlotKitMachine.h"
#include "game/slots/server/machine/BVWSlot.h"
#include "ui/templates/BVVPrefabStorage.h"

namespace BV::Game::Slots {

BVGameEntry gameEntry()
{
    BVGameEntry e;
    e.handles = {"slots_paradise", "slots_m3xmas", "slots_kingocean", "slots_m3elixir"};
    e.registerControllers = [] { BVASlotTemplate::registerController(); };
    e.describe = [](const std::string& handle, Views::BVGame& d) {
        d.m_gameAdapterName = BVASlotTemplate::kClassName;
        // The lobby shows a machine by a symbol of its own reels where one ships.
        if (handle == "slots_paradise")
            d.lobbyPicture = "slot_paradise_wild";
        else if (handle == "slots_kingocean")
            d.lobbyPicture = "slot_symbol_7";
        // The script machine and the server machine where their configurations ship; the kit's
        // machine otherwise.
        if (handle == "slots_m3elixir")
            d.GameView = BVVSlotTemplate::registerTemplate("BVVSlotTemplateElixir", BVWSlotElixir::registerTemplate());
        else if (handle == "slots_paradise")
            d.GameView = BVVSlotTemplate::registerTemplate("BVVSlotTemplateScript", BVWSlot::registerTemplate());
        else if (handle == "slots_kingocean")
            d.GameView = BVVSlotTemplate::registerTemplate("BVVSlotTemplateServer",
                                                           Slot::Slots::BVWSlot::registerTemplate());
        else
            d.GameView = BVVSlotTemplate::registerTemplate(BVVSlotTemplate::templateName,
                                                           BVWSlotKitMachine::registerTemplate());
        d.GameConventionView = Convention::BVVSlotTemplateConvention::registerTemplate();
    };
    return e;
}

} // namespace BV::Game::Slots
