/*
 * Switches a machine's pay lines and pay table so that one gives way to the other, and reports the
 * change as an event.
 */
#include "game/slots/kit/BVSlotPayViews.h"

#include "game/slots/kit/BVES.h"

namespace BV::Game::Slots::BVSlotPayViews {

void linesShow(const std::shared_ptr<Views::BVVObject>& lines, bool on)
{
    if (!lines)
        return;
    if (on)
        lines->show();
    else
        lines->hide();
}

void tableShow(Views::BVVObject& machine, const std::shared_ptr<Views::BVVObject>& lines,
               const std::shared_ptr<Views::BVVObject>& table, bool& shown, bool on)
{
    linesShow(lines, !on);
    if (table) {
        if (on)
            table->show();
        else
            table->hide();
    }
    // Set before the event goes out, so a listener reading the flag finds the new state.
    shown = on;
    machine.eventSend(on ? BVES::ePayTableShow : BVES::ePayTableHide);
}

} // namespace BV::Game::Slots::BVSlotPayViews
