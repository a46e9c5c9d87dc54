#pragma once
// BVSvgRoot: what the scene needs of a kit picture without drawing it: the root <svg>
// element's size (UI units at scale 1) and two attributes of ours, data-border="L B R T"
// (the nine-slice border, same units) and data-tone="#RRGGBB" (the colour most of the
// picture shows under a white tint). Only the root element is parsed.

#include "platform/scene/BVGeometry.h"

#include <optional>
#include <string>
#include <string_view>

namespace BV::Platform {

struct BVSvgRoot {
    float width = 0.0f;
    float height = 0.0f;
    float border[4] = {0.0f, 0.0f, 0.0f, 0.0f}; // left, bottom, right, top
    bool hasBorder = false;
    BVColor tone{1.0f, 1.0f, 1.0f, 1.0f};
    bool hasTone = false;

    // Nothing, with the reason in `error`, when the text is not XML, its root is not <svg>, the
    // size is missing or not in plain units, or one of our attributes does not read.
    static std::optional<BVSvgRoot> read(std::string_view text, std::string* error = nullptr);
};

} // namespace BV::Platform
