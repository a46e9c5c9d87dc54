#include "tests/support/BVGeometryCheck.h"

#include "platform/scene/BVCanvas.h"
#include "platform/scene/BVControls.h"
#include "platform/scene/BVGraphics.h"
#include "platform/scene/BVScene.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>

namespace BV::Test {

using Platform::BVColor;
using Platform::BVNode;
using Platform::BVRect;
using Kind = BVGeometryViolation::Kind;

namespace {

// Less than half a device pixel is rounding, not a fault.
constexpr float kSlackPx = 0.5f;

std::optional<BVRect> intersect(const BVRect& a, const BVRect& b)
{
    float x0 = std::fmax(a.x, b.x), y0 = std::fmax(a.y, b.y);
    float x1 = std::fmin(a.x + a.width, b.x + b.width), y1 = std::fmin(a.y + a.height, b.y + b.height);
    if (x1 <= x0 || y1 <= y0)
        return std::nullopt;
    return BVRect{x0, y0, x1 - x0, y1 - y0};
}

bool contains(const BVRect& outer, const BVRect& inner, float slack)
{
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
           inner.x + inner.width <= outer.x + outer.width + slack &&
           inner.y + inner.height <= outer.y + outer.height + slack;
}

bool containsPoint(const BVRect& r, float x, float y)
{
    return x >= r.x && x <= r.x + r.width && y >= r.y && y <= r.y + r.height;
}

float groupAlpha(const BVNode& n)
{
    float a = 1.0f;
    for (auto p = std::const_pointer_cast<BVNode>(n.shared_from_this()); p; p = p->parent())
        if (auto g = p->component<Platform::BVCanvasGroup>())
            a *= g->alpha();
    return a;
}

// Whether touches reach the node: no canvas group above it lets them through.
bool blocksTouches(const BVNode& n)
{
    for (auto p = std::const_pointer_cast<BVNode>(n.shared_from_this()); p; p = p->parent())
        if (auto g = p->component<Platform::BVCanvasGroup>())
            if (g->isActiveAndEnabled() && !g->blocksRaycasts)
                return false;
    return true;
}

// The masks above the node leave this part of the root; none: everything.
std::optional<BVRect> clipOf(const BVNode& n)
{
    for (auto p = n.parent(); p; p = p->parent())
        if (auto m = p->component<Platform::BVRectMask>())
            return m->clipRect();
    return std::nullopt;
}

bool isAncestor(const BVNode* maybe, const BVNode* of)
{
    for (auto p = of->parent(); p; p = p->parent())
        if (p.get() == maybe)
            return true;
    return false;
}

std::string fmt(const char* f, double a, double b = 0, double c = 0, double d = 0)
{
    char buf[160];
    std::snprintf(buf, sizeof buf, f, a, b, c, d);
    return buf;
}

// The first 40 code points of a text, for a message.
std::string head(const std::string& text)
{
    size_t points = 0, i = 0;
    for (; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && points++ == 40)
            break;
    return text.substr(0, i);
}

// What a person sees of one node, in draw order.
struct Seen {
    const BVNode* node = nullptr;
    std::string path;
    BVRect rect;    // device pixels
    BVRect visible; // the part the masks leave, device pixels
    std::shared_ptr<Platform::BVSelectable> target;
    std::shared_ptr<Platform::BVLabel> label;
    std::shared_ptr<Platform::BVImageGraphic> image;
    float alpha = 1.0f;
};

BVColor over(BVColor top, float alpha, BVColor under)
{
    return {top.r * alpha + under.r * (1.0f - alpha), top.g * alpha + under.g * (1.0f - alpha),
            top.b * alpha + under.b * (1.0f - alpha), 1.0f};
}

} // namespace

float BVGeometryCheck::luminance(BVColor c)
{
    auto lin = [](float v) {
        v = std::clamp(v, 0.0f, 1.0f);
        return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
}

float BVGeometryCheck::contrast(BVColor a, BVColor b)
{
    float la = luminance(a), lb = luminance(b);
    return (std::fmax(la, lb) + 0.05f) / (std::fmin(la, lb) + 0.05f);
}

std::vector<BVGeometryViolation> BVGeometryCheck::check(const Platform::BVScene& scene) const
{
    return check(scene.root());
}

std::vector<BVGeometryViolation> BVGeometryCheck::check(const Platform::BVNodePtr& top) const
{
    std::vector<BVGeometryViolation> out;
    if (!top)
        return out;
    const float s = m_device.scale;
    auto toDevice = [s](const BVRect& r) { return BVRect{r.x * s, r.y * s, r.width * s, r.height * s}; };

    // ---- What is visible, in draw order (depth first, later siblings on top).
    std::vector<Seen> seen;
    top->visit(false, [&](const BVNode& n) {
        auto target = n.component<Platform::BVSelectable>();
        auto label = n.component<Platform::BVLabel>();
        auto image = n.component<Platform::BVImageGraphic>();
        if (target && !target->isActiveAndEnabled())
            target = nullptr;
        if (label && (!label->isActiveAndEnabled() || label->culled() || label->effectiveAlpha() <= 0.0f))
            label = nullptr;
        if (image && (!image->isActiveAndEnabled() || image->culled() || image->effectiveAlpha() <= 0.0f))
            image = nullptr;
        if (target) {
            // A press area takes its press whatever its own alpha (a transparent area over a
            // card or a button is pressed as surely as a drawn one), so only a group faded out
            // whole, a group that lets touches through or a culled graphic hides it.
            auto g = n.component<Platform::BVGraphic>();
            if (groupAlpha(n) <= 0.0f || !blocksTouches(n) || (g && g->culled()))
                target = nullptr;
        }
        if (!target && !label && !image)
            return true;
        Seen v;
        v.node = &n;
        v.path = n.path();
        v.rect = toDevice(n.worldRect());
        v.visible = v.rect;
        if (auto clip = clipOf(n)) {
            auto part = intersect(v.rect, toDevice(*clip));
            if (!part)
                return true;
            v.visible = *part;
        }
        v.target = target;
        v.label = label && !label->text().empty() ? label : nullptr;
        v.image = image;
        v.alpha = image ? image->effectiveAlpha() : 1.0f;
        if (!v.target && !v.label && !v.image)
            return true;
        seen.push_back(std::move(v));
        return true;
    });
    // A scrim or backdrop over the whole safe area, at least half opaque and catching touches,
    // hides what was drawn before it: a person sees that layer dimmed and cannot press into it,
    // so only the layer on top is judged (a wait over a screen is not a clash with the screen).
    for (size_t i = seen.size(); i-- > 0;) {
        const Seen& v = seen[i];
        if (v.image && v.image->raycastTarget() && v.alpha >= 0.5f && contains(v.visible, m_device.safeArea, kSlackPx)) {
            seen.erase(seen.begin(), seen.begin() + static_cast<ptrdiff_t>(i));
            break;
        }
    }

    auto add = [&out](Kind k, const std::string& path, std::string detail) {
        out.push_back({k, path, std::move(detail)});
    };

    // ---- Touch targets.
    const BVRect& safe = m_device.safeArea;
    for (size_t i = 0; i < seen.size(); ++i) {
        const Seen& a = seen[i];
        if (!a.target)
            continue;
        if (!contains(safe, a.visible, kSlackPx))
            add(Kind::OutsideSafeArea, a.path,
                fmt("at %.0f,%.0f %.0fx%.0f px", a.visible.x, a.visible.y, a.visible.width, a.visible.height));
        if (a.rect.width + kSlackPx < minTargetPx || a.rect.height + kSlackPx < minTargetPx)
            add(Kind::TooSmall, a.path, fmt("%.0fx%.0f px", a.rect.width, a.rect.height));
        for (size_t j = i + 1; j < seen.size(); ++j) {
            const Seen& b = seen[j];
            if (!b.target)
                continue;
            auto both = intersect(a.visible, b.visible);
            if (!both || both->width <= kSlackPx || both->height <= kSlackPx)
                continue;
            // An inner target covers its outer one only where it hides all of it.
            if (isAncestor(a.node, b.node) && !contains(b.visible, a.visible, kSlackPx))
                continue;
            add(Kind::Covered, a.path,
                "by " + b.path + fmt(" (%.0fx%.0f px of it)", both->width, both->height));
        }
    }

    // ---- Labels.
    for (size_t i = 0; i < seen.size(); ++i) {
        const Seen& a = seen[i];
        if (!a.label)
            continue;
        // The text as laid out at the rectangle's settled size (wrapped or shrunk when the label
        // says so), in UI units like the rectangle.
        const auto& layout = a.label->textLayout();
        const BVRect local = a.node->localRect();
        if (layout.width > local.width + kSlackPx / s || layout.height > local.height + kSlackPx / s)
            add(Kind::TextDoesNotFit, a.path,
                fmt("text %.0fx%.0f in %.0fx%.0f units", layout.width, layout.height, local.width, local.height) +
                    " \"" + head(a.label->text()) + "\"");
        for (size_t j = i + 1; j < seen.size(); ++j) {
            const Seen& b = seen[j];
            if (!b.label)
                continue;
            auto both = intersect(a.visible, b.visible);
            if (both && both->width > kSlackPx && both->height > kSlackPx)
                add(Kind::LabelsOverlap, a.path, "with " + b.path + fmt(" (%.0fx%.0f px)", both->width, both->height));
        }
        // What the text is drawn on: the images below it whose rectangles hold its centre,
        // composited from the lowest opaque one (or the window's backdrop) upwards.
        const float cx = a.visible.x + a.visible.width / 2.0f, cy = a.visible.y + a.visible.height / 2.0f;
        std::vector<const Seen*> under;
        for (size_t j = i; j-- > 0;) {
            const Seen& b = seen[j];
            if (!b.image || !containsPoint(b.visible, cx, cy))
                continue;
            under.push_back(&b);
            const auto& sprite = b.image->sprite();
            if (b.alpha * (sprite ? sprite->tone.a : 1.0f) >= 1.0f)
                break;
        }
        BVColor ground = m_backdrop;
        for (auto it = under.rbegin(); it != under.rend(); ++it) {
            const Seen& b = **it;
            BVColor c = b.image->color();
            BVColor tone = b.image->sprite() ? b.image->sprite()->tone : BVColor{};
            BVColor shown{c.r * tone.r, c.g * tone.g, c.b * tone.b, 1.0f};
            ground = over(shown, b.alpha * tone.a, ground);
        }
        BVColor text = over(a.label->color(), a.label->effectiveAlpha(), ground);
        float ratio = contrast(text, ground);
        if (ratio < minContrast)
            add(Kind::LowContrast, a.path,
                fmt("%.2f:1 (text %.2f,%.2f,%.2f", ratio, text.r, text.g, text.b) +
                    fmt(" on %.2f,%.2f,%.2f)", ground.r, ground.g, ground.b) +
                    (under.empty() ? std::string(" over the backdrop") : " over " + under.front()->path));
    }

    // ---- Images.
    for (const Seen& a : seen)
        if (a.image && !a.image->sprite())
            add(Kind::ImageWithoutSprite, a.path, "");
    return out;
}

const char* BVGeometryCheck::kindName(Kind kind)
{
    switch (kind) {
    case Kind::OutsideSafeArea: return "outside-safe-area";
    case Kind::TooSmall: return "too-small";
    case Kind::Covered: return "covered";
    case Kind::TextDoesNotFit: return "text-does-not-fit";
    case Kind::LabelsOverlap: return "labels-overlap";
    case Kind::ImageWithoutSprite: return "image-without-sprite";
    case Kind::LowContrast: return "low-contrast";
    }
    return "?";
}

std::string BVGeometryCheck::describe(const std::vector<BVGeometryViolation>& violations)
{
    return describeViolations(violations, &kindName);
}

} // namespace BV::Test
