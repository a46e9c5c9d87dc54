#pragma once
// The pay lines and the pay table as both slot families' machines show them: the line numbers
// would stand over an open table, so they give way while it is open and come back when it
// closes. Each machine keeps its own views and flag and decides when the table opens.

#include "ui/view/BVVObject.h"

#include <memory>

namespace BV::Game::Slots::BVSlotPayViews {

// Shows or hides the pay-line view, when the machine has one.
void linesShow(const std::shared_ptr<Views::BVVObject>& lines, bool on);

// Opens (`on`) or closes the pay table `table` (none: only the lines and the flag change), sets
// `shown` and sends "/event/slot/paytable/show" or "hide" from `machine`.
void tableShow(Views::BVVObject& machine, const std::shared_ptr<Views::BVVObject>& lines,
               const std::shared_ptr<Views::BVVObject>& table, bool& shown, bool on);

} // namespace BV::Game::Slots::BVSlotPayViews
