#pragma once
// The machine's steps on its controls, each skipped for a control its template lacks.

#include "game/slots/kit/BVSlotWidgets.h"
#include "game/slots/server/machine/BVWSlot.h"
#include "platform/scene/BVGraphics.h"

#include <string>

namespace BV::Slot::Slots::SlotControls {

// The name of the delayed spin.
constexpr const char* kSpin = "spin";

inline void enable(const BVWSlot::Button& b, bool on)
{
    if (b)
        b->enable(on);
}

inline void setActive(const BVWSlot::Button& b, bool on)
{
    if (b)
        b->setActive(on);
}

inline void write(const BVWSlot::Label& l, const std::string& text)
{
    if (l)
        l->setText(text);
}

} // namespace BV::Slot::Slots::SlotControls
