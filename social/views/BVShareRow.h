#pragma once
// BVShareRow: a row of parts at their preferred widths, or, when the row is narrower than their
// sum, each part the same share of what there is. At fixed widths the last parts ran past an
// upright window's edge, where a list that scrolls only up and down hides them for good.

#include "platform/scene/BVComponent.h"

namespace BV::Social {

class BVShareRow : public Platform::BVComponent {
public:
    BVShareRow() : BVComponent("BVShareRow") {}
    float spacing = 8.0f;
    bool lastTakesRest = false; // the last part stretches over what the others leave
    void sceneLayout() override;
};

} // namespace BV::Social
