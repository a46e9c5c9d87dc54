#pragma once
// BVGeometryCheck: what a person meets on a laid-out scene, checked without drawing it. Given a
// scene (or a subtree) and the device it stands for, it lists every place where a touch target
// lies outside the safe area, is smaller than 44×44 device pixels or is covered by another
// target; where a label's measured text does not fit its rectangle, two labels overlap, an
// image has no sprite, or text has less than 4.5:1 contrast against what it is drawn on.
//
// Visible means: active in the hierarchy and enabled, an alpha above 0 (the canvas groups'
// included), not culled, and not wholly outside the masks above it. A touch target counts
// whatever its own alpha (a transparent press area takes its press): only a canvas group faded
// out whole or letting touches through hides it. A target that sits under a
// mask is checked with the part the mask leaves (a list's row half scrolled out is not small).
// Targets are checked whether or not they are interactable at the moment (a greyed button is
// still seen and aimed at). Nested targets (a toggle on a button's cell) may overlap: the inner
// one takes the touches where it is and the outer one the rest, so only an inner target hiding
// the whole outer one is a cover; a catcher behind a dialog (tap outside to close) is therefore
// the dialog's parent, not its sibling. Read it after the scene's layout phase has run (a frame
// after the last change).

#include "platform/scene/BVGeometry.h"
#include "platform/scene/BVNode.h"

#include <cstdint>
#include <string>
#include <vector>

namespace BV::Platform {
class BVScene;
}

namespace BV::Test {

struct BVGeometryViolation {
    enum class Kind : int32_t {
        OutsideSafeArea = 0,
        TooSmall,
        Covered,
        TextDoesNotFit,
        LabelsOverlap,
        ImageWithoutSprite,
        LowContrast,
    };
    Kind kind = Kind::OutsideSafeArea;
    std::string path;   // the node's path from the checked node's top
    std::string detail; // sizes, the other node, the ratio
};

class BVGeometryCheck {
public:
    struct Device {
        // UI units × scale = device pixels; the scene root's lower-left corner is the device's.
        float scale = 1.0f;
        // In device pixels, origin lower-left.
        Platform::BVRect safeArea{0.0f, 0.0f, 1e9f, 1e9f};
    };
    static constexpr float minTargetPx = 44.0f;
    static constexpr float minContrast = 4.5f;

    explicit BVGeometryCheck(Device device) : m_device(device) {}

    // The window's clear colour: what the lowest image is drawn over.
    void setBackdrop(Platform::BVColor c) { m_backdrop = c; }

    // Every violation at or below `top`, in draw order.
    std::vector<BVGeometryViolation> check(const Platform::BVNodePtr& top) const;
    std::vector<BVGeometryViolation> check(const Platform::BVScene& scene) const;

    static const char* kindName(BVGeometryViolation::Kind kind);
    // One line a violation: "too-small Screen/Button: 30x30 px".
    static std::string describe(const std::vector<BVGeometryViolation>& violations);

    // WCAG relative luminance of an sRGB colour, and the contrast ratio of two colours (1..21).
    static float luminance(Platform::BVColor c);
    static float contrast(Platform::BVColor a, Platform::BVColor b);

private:
    Device m_device;
    Platform::BVColor m_backdrop{24.0f / 255.0f, 24.0f / 255.0f, 28.0f / 255.0f, 1.0f};
};

// The violations as lines "KIND PATH: DETAIL" (no ": DETAIL" where there is none), as both
// checkers tell them.
template <class Violation, class KindName>
std::string describeViolations(const std::vector<Violation>& violations, KindName kindName)
{
    std::string out;
    for (const auto& v : violations) {
        out += kindName(v.kind);
        out += ' ';
        out += v.path;
        if (!v.detail.empty())
            out += ": " + v.detail;
        out += '\n';
    }
    return out;
}

} // namespace BV::Test
