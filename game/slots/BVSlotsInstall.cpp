/*
 * Builds the slots' game entry from the machine table: rows with a positive entry number become
 * its handles, in the order of that number. Two callbacks go with them: one registers the shared
 * controller, the other fills in a game's description and picks its view by the row's family.
 * Neither captures anything, so the description looks its row up again by handle.
 */
#include "game/slots/BVSlotsInstall.h"

#include "game/slots/kit/BVASlotTemplate.h"
#include "game/slots/BVSlotMachines.h"
#include "game/slots/kit/BVVSlotTemplate.h"
#include "game/slots/script/BVWSlot.h"
#include "game/slots/script/BVWSlotElixir.h"
#include "game/slots/kit/BVWSlotKitMachine.h"
#include "game/slots/server/machine/BVWSlot.h"
#include "ui/templates/BVVPrefabStorage.h"

#include <algorithm>
#include <vector>

namespace BV::Game::Slots {

BVGameEntry gameEntry()
{
    BVGameEntry e;
    std::vector<const BVSlotMachine*> own;
    for (const auto& m : slotMachines())
        if (m.entry > 0)
            own.push_back(&m);
    // Table order is not entry order: slots_kingocean (3) stands before slots_m3xmas (2), and the
    // sort swaps them.
    std::stable_sort(own.begin(), own.end(), [](auto* a, auto* b) { return a->entry < b->entry; });
    for (const BVSlotMachine* m : own)
        e.handles.emplace_back(m->handle);
    e.registerControllers = [] { BVASlotTemplate::registerController(); };
    e.describe = [](const std::string& handle, Views::BVGame& d) {
        d.m_gameAdapterName = BVASlotTemplate::kClassName;
        // A handle with no row gets the defaults: its lobby picture stays untouched and it takes
        // the Kit view.
        const BVSlotMachine& machine = slotMachine(handle);
        if (!machine.lobbyPicture.empty())
            d.lobbyPicture = std::string(machine.lobbyPicture);
        switch (machine.family) {
        case BVSlotFamily::Elixir:
            d.GameView = BVVSlotTemplate::registerTemplate("BVVSlotTemplateElixir", BVWSlotElixir::registerTemplate());
            break;
        case BVSlotFamily::Script:
            d.GameView = BVVSlotTemplate::registerTemplate("BVVSlotTemplateScript", BVWSlot::registerTemplate());
            break;
        case BVSlotFamily::Server:
            d.GameView = BVVSlotTemplate::registerTemplate("BVVSlotTemplateServer",
                                                           Slot::Slots::BVWSlot::registerTemplate());
            break;
        case BVSlotFamily::Kit:
            d.GameView = BVVSlotTemplate::registerTemplate(BVVSlotTemplate::templateName,
                                                           BVWSlotKitMachine::registerTemplate());
            break;
        }
        d.GameConventionView = Convention::BVVSlotTemplateConvention::registerTemplate();
    };
    return e;
}

} // namespace BV::Game::Slots
