/*
 * Keeps the "SafeArea" child of each view inside the part of the screen that is free of cutouts.
 * Views list themselves in a shared record when they wake and leave it when destroyed. The first
 * live one watches the screen for the whole group, raises the shared change events and refits the
 * others. Each view also refits itself when its own rectangle moves. The actual placing is done in
 * fit, by setting the child's anchors as fractions of its parent.
 */
#include "ui/media/frame/BVVSafeArea.h"

#include "platform/device/BVPlatform.h"
#include "platform/device/BVScreen.h"

#include "core/BVRuntime.h"

#include "platform/scene/BVScene.h"

#include <algorithm>

namespace BV::Views {

namespace {

using Platform::BVScreenOrientation;
using Platform::BVVector2;

std::shared_ptr<Platform::BVPlatform> platform()
{
    return Platform::BVPlatform::current();
}

BVVector2 resolution(const Platform::BVScreen& s)
{
    return {static_cast<float>(s.width()), static_cast<float>(s.height())};
}

BVVector2 sizeOf(const Platform::BVRect& r)
{
    return {r.width, r.height};
}

bool sideways(BVScreenOrientation o)
{
    return o == BVScreenOrientation::LandscapeLeft || o == BVScreenOrientation::LandscapeRight;
}

// A square counts as upright.
bool sideways(BVVector2 resolution) { return resolution.y < resolution.x; }

bool differ(BVVector2 a, BVVector2 b)
{
    float dx = a.x - b.x, dy = a.y - b.y;
    // Compares squared lengths, which saves a square root: the limit is a distance of 0.00001, so
    // a change of one pixel counts.
    return dx * dx + dy * dy >= 1e-10f;
}

} // namespace

BVVSafeArea::Shared& BVVSafeArea::shared()
{
    return *Common::BVRuntime::current().slotOr<Shared>([] { return std::make_shared<Shared>(); });
}

std::shared_ptr<BVVSafeArea> BVVSafeArea::self() const
{
    auto n = node();
    if (!n)
        return nullptr;
    // Looks up the owning pointer in the node's component list, as the shared list needs one to
    // make its weak entry.
    for (auto& c : n->components())
        if (c.get() == this)
            return std::static_pointer_cast<BVVSafeArea>(c);
    return nullptr;
}

std::vector<std::shared_ptr<BVVSafeArea>> BVVSafeArea::live()
{
    std::vector<std::shared_ptr<BVVSafeArea>> out;
    // The order of waking is kept, and it matters: the first entry is the one that polls the
    // screen and supplies the canvas size.
    for (auto& w : shared().helpers)
        if (auto h = w.lock())
            out.push_back(h);
    return out;
}

BVVector2 BVVSafeArea::GetCanvasSize()
{
    auto all = live();
    auto rect = all.empty() ? nullptr : all.front()->rectTransform.lock();
    if (!rect)
        return {};
    auto r = rect->localRect();
    return {r.width, r.height};
}

BVVector2 BVVSafeArea::GetSafeAreaSize()
{
    for (auto& h : live())
        if (h->safeAreaTransform) {
            auto r = h->safeAreaTransform->localRect();
            return {r.width, r.height};
        }
    return GetCanvasSize();
}

void BVVSafeArea::sceneAwake()
{
    auto& s = shared();
    auto me = self();
    bool listed = false;
    // A view that wakes a second time must not be listed twice.
    for (auto& w : s.helpers)
        listed = listed || w.lock() == me;
    if (!listed)
        s.helpers.push_back(me);
    rectTransform = node();
    safeAreaTransform = node() ? node()->find("SafeArea") : nullptr;
    auto p = platform();
    // Only the first view to find a screen records the starting values. Later updates compare
    // against them, so an unchanged screen raises no event.
    if (!s.screenChangeVarsInitialized && p && p->screen()) {
        s.lastOrientation = p->screen()->currentOrientation();
        s.lastResolution = resolution(*p->screen());
        s.lastSafeArea = sizeOf(p->screen()->safeArea());
        // The first screen sets the orientation too: a window that starts sideways never sees
        // a change that would set it.
        s.isLandscape = p->profile().mobile ? sideways(s.lastOrientation) : sideways(s.lastResolution);
        s.screenChangeVarsInitialized = true;
    }
}

void BVVSafeArea::sceneStart()
{
    fit();
}

void BVVSafeArea::fit()
{
    auto p = platform();
    auto n = node();
    if (!safeAreaTransform || !p || !p->screen() || !n)
        return;
    auto& screen = *p->screen();
    float w = static_cast<float>(screen.width()), h = static_cast<float>(screen.height());
    if (w <= 0.0f || h <= 0.0f)
        return;
    auto area = screen.safeArea();
    // On a screen 2000 high with a safe area from 100 to 1900, the fractions are 0.05 and 0.95.
    BVVector2 lo{area.x / w, area.y / h};
    BVVector2 hi{(area.x + area.width) / w, (area.y + area.height) / h};
    // The fractions are of the screen. A view that does not cover the whole canvas (a main
    // window already inset for a cutout) takes the part of its own rectangle inside the safe
    // area, so the two insets never add up.
    auto own = n->worldRect();
    // Remembered so that sceneLayout can tell when the rectangle has moved. The early returns
    // above leave it alone, so a fit that could not run is tried again when the rectangles still
    // differ.
    m_fitted = own;
    auto* scene = n->scene();
    auto canvas = scene ? scene->rootRect() : own;
    if (own.width > 0.0f && own.height > 0.0f && canvas.width > 0.0f && canvas.height > 0.0f) {
        // Continuing the example, a view from 100 to 2000 on a canvas of 2000 gets (100 - 100) /
        // 1900 = 0 and (1900 - 100) / 1900, about 0.95. The clamp pins an edge outside the view to
        // its border.
        auto frac = [](float at, float from, float size) { return std::clamp((at - from) / size, 0.0f, 1.0f); };
        lo = {frac(canvas.x + lo.x * canvas.width, own.x, own.width),
              frac(canvas.y + lo.y * canvas.height, own.y, own.height)};
        hi = {frac(canvas.x + hi.x * canvas.width, own.x, own.width),
              frac(canvas.y + hi.y * canvas.height, own.y, own.height)};
    }
    safeAreaTransform->transform().setAnchors(lo, hi);
}

void BVVSafeArea::sceneLayout()
{
    // A resized window or a main window inset after the start moves the view's own rectangle.
    auto n = node();
    if (!n || !safeAreaTransform)
        return;
    auto r = n->worldRect();
    if (r.x != m_fitted.x || r.y != m_fitted.y || r.width != m_fitted.width || r.height != m_fitted.height)
        fit();
}

void BVVSafeArea::sceneUpdate()
{
    auto& s = shared();
    auto all = live();
    // One view does the polling, so each change raises its event once and not once per view. The
    // strong pointers in all also keep the views alive through the handlers.
    if (all.empty() || all.front().get() != this)
        return;
    auto p = platform();
    if (!p || !p->screen())
        return;
    auto& screen = *p->screen();
    if (!p->profile().mobile) {
        auto res = resolution(screen);
        if (differ(res, s.lastResolution)) {
            // The shared values are updated before the event, so handlers that read them see the
            // new state.
            s.lastResolution = res;
            s.isLandscape = sideways(res);
            s.onResolutionChange();
        }
        return;
    }
    auto o = screen.currentOrientation();
    if (o != s.lastOrientation) {
        s.lastOrientation = o;
        // On mobile the resolution is only stored along with a turn; onResolutionChange is raised
        // on the other branch alone.
        s.lastResolution = resolution(screen);
        s.isLandscape = sideways(o);
        s.onOrientationChange();
    }
    auto area = sizeOf(screen.safeArea());
    if (differ(area, s.lastSafeArea)) {
        s.lastSafeArea = area;
        for (auto& h : all)
            h->fit();
    }
}

void BVVSafeArea::sceneDestroy()
{
    auto& hs = shared().helpers;
    std::erase_if(hs, [this](const std::weak_ptr<BVVSafeArea>& w) {
        auto h = w.lock();
        // Entries that have already expired go too. If this view did the polling, the next live
        // one in the list takes over.
        return !h || h.get() == this;
    });
}

} // namespace BV::Views
