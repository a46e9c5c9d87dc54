#include "platform/window/BVPointerRouter.h"

#include "platform/scene/BVCanvas.h"
#include "platform/scene/BVGraphics.h"
#include "platform/engine/BVTouchInput.h"

#include <cmath>
#include <vector>

namespace BV::Platform {

namespace {

std::vector<BVPointerHandler*> handlersOn(const BVNodePtr& n)
{
    std::vector<BVPointerHandler*> out;
    if (!n)
        return out;
    for (auto& c : n->components())
        if (c->isActiveAndEnabled())
            if (auto h = dynamic_cast<BVPointerHandler*>(c.get()))
                out.push_back(h);
    return out;
}

// Inside the convex quad (any winding), edges included.
bool inside(const BVCorners& c, BVVector2 p)
{
    int sign = 0;
    for (size_t i = 0; i < 4; ++i) {
        BVVector2 a = c[i], b = c[(i + 1) % 4];
        float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        int s = cross > 0.0f ? 1 : cross < 0.0f ? -1 : 0;
        if (s == 0)
            continue;
        if (sign == 0)
            sign = s;
        else if (s != sign)
            return false;
    }
    return true;
}

bool blocksRaycasts(const BVNodePtr& n)
{
    for (auto p = n; p; p = p->parent())
        if (auto g = p->component<BVCanvasGroup>())
            if (g->isActiveAndEnabled() && !g->blocksRaycasts)
                return false;
    return true;
}

std::shared_ptr<BVComponent> dragHandlerFrom(const BVNodePtr& n)
{
    for (auto p = n; p; p = p->parent())
        for (auto& c : p->components())
            if (c->isActiveAndEnabled())
                if (auto h = dynamic_cast<BVPointerHandler*>(c.get()); h && h->handlesDrag())
                    return c;
    return nullptr;
}

BVPointerHandler* asHandler(const std::shared_ptr<BVComponent>& c)
{
    return c && c->isActiveAndEnabled() ? dynamic_cast<BVPointerHandler*>(c.get()) : nullptr;
}

} // namespace

// Text that draws nothing, or that belongs to nothing a pointer acts on (a caption, a hint),
// takes no touch: a click there reaches what lies under it, as the person sees it.
bool passesTouches(const BVScene::DrawItem& item)
{
    auto* label = dynamic_cast<const BVLabel*>(item.graphic.get());
    if (!label)
        return false;
    if (label->text().empty())
        return true;
    for (auto n = item.node; n; n = n->parent())
        if (!handlersOn(n).empty())
            return false;
    return true;
}

BVNodePtr BVPointerRouter::hit(const BVScene& scene, BVVector2 p)
{
    auto items = scene.drawList();
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (!it->graphic->raycastTarget() || passesTouches(*it))
            continue;
        if (it->clipped && !(p.x >= it->clip.x && p.x <= it->clip.x + it->clip.width && p.y >= it->clip.y &&
                             p.y <= it->clip.y + it->clip.height))
            continue;
        if (inside(it->corners, p) && blocksRaycasts(it->node))
            return it->node;
    }
    return nullptr;
}

BVNodePtr BVPointerRouter::handlerNode(const BVNodePtr& n)
{
    for (auto p = n; p; p = p->parent())
        if (!handlersOn(p).empty())
            return p;
    return nullptr;
}

void BVPointerRouter::focus(const BVNodePtr& target)
{
    auto& input = m_scene.input();
    auto old = input.selected();
    auto field = target ? target->component<BVInputField>() : nullptr;
    BVNodePtr next = field && field->isInteractable() ? target : nullptr;
    if (old == next)
        return;
    // Leaving a field ends its edit, as a tap elsewhere does on a device.
    if (auto f = old ? old->component<BVInputField>() : nullptr)
        f->type("");
    input.setSelected(next);
}

void BVPointerRouter::down(BVVector2 p, BVPointerEvent::Button button)
{
    // One touch at a time: a second button while one is held presses nothing (the same
    // button again means its release was lost: the press starts anew).
    if ((isPressed() || m_dragging) && button != m_event.button)
        return;
    auto picked = hit(m_scene, p);
    auto target = handlerNode(picked);
    focus(target);
    m_event = BVPointerEvent{};
    m_event.button = button;
    m_event.position = p;
    m_event.pressPosition = p;
    m_pressed = target;
    m_dragTarget = dragHandlerFrom(picked);
    m_dragging = false;
    BVTouchInput::current()->down(0, p);
    hover(p);
    for (auto* h : handlersOn(target))
        h->onPointerDown(m_event);
}

void BVPointerRouter::hover(BVVector2 p)
{
    BVTouchInput::current()->pointerAt(p);
    auto now = handlerNode(hit(m_scene, p));
    auto before = m_hovered.lock();
    BVPointerEvent e = m_event;
    e.position = p;
    if (now != before) {
        m_hovered = now;
        for (auto* h : handlersOn(before))
            h->onPointerExit(e);
        for (auto* h : handlersOn(now))
            h->onPointerEnter(e);
    }
    for (auto* h : handlersOn(now))
        h->onPointerMove(e);
}

void BVPointerRouter::move(BVVector2 p)
{
    hover(p);
    BVTouchInput::current()->move(0, p); // only a finger that is down moves
    if (!isPressed() && m_dragTarget.expired())
        return;
    m_event.delta = {p.x - m_event.position.x, p.y - m_event.position.y};
    m_event.position = p;
    if (!m_dragging) {
        float dx = (p.x - m_event.pressPosition.x) * m_pixelsPerUnit;
        float dy = (p.y - m_event.pressPosition.y) * m_pixelsPerUnit;
        if (std::hypot(dx, dy) < static_cast<float>(m_scene.input().dragThreshold()))
            return;
        m_dragging = true;
        m_event.dragging = true;
        if (auto* h = asHandler(m_dragTarget.lock()))
            h->onBeginDrag(m_event);
        // The first drag step covers the way from the press.
        m_event.delta = {p.x - m_event.pressPosition.x, p.y - m_event.pressPosition.y};
    }
    if (auto* h = asHandler(m_dragTarget.lock()))
        h->onDrag(m_event);
}

void BVPointerRouter::up(BVVector2 p, BVPointerEvent::Button button)
{
    // Only the button that pressed releases the press.
    if ((isPressed() || m_dragging) && button != m_event.button)
        return;
    auto pressed = m_pressed.lock();
    auto dragTarget = m_dragTarget.lock();
    bool dragged = m_dragging;
    m_pressed.reset();
    m_dragTarget.reset();
    m_dragging = false;
    m_event.button = button;
    m_event.delta = {};
    m_event.position = p;
    BVTouchInput::current()->up(0, p); // a stray release (no finger down) is dropped there
    BVTouchInput::current()->pointerAt(p);
    if (dragged) {
        for (auto* h : handlersOn(handlerNode(hit(m_scene, p))))
            h->onDrop(m_event);
        if (auto* h = asHandler(dragTarget))
            h->onEndDrag(m_event);
    }
    m_event.dragging = false;
    if (!pressed)
        return;
    for (auto* h : handlersOn(pressed))
        h->onPointerUp(m_event);
    // A click is a press and release over the same node that did not turn into a drag.
    if (!dragged && pressed->activeInHierarchy() && handlerNode(hit(m_scene, p)) == pressed)
        for (auto* h : handlersOn(pressed))
            h->onPointerClick(m_event);
}

void BVPointerRouter::wheel(BVVector2 p, BVVector2 delta)
{
    if (isPressed() || m_dragging)
        return;
    auto target = dragHandlerFrom(hit(m_scene, p));
    auto* h = asHandler(target);
    if (!h)
        return;
    BVPointerEvent e;
    e.position = p;
    e.pressPosition = p;
    e.dragging = true;
    h->onBeginDrag(e);
    e.delta = delta;
    e.position = {p.x + delta.x, p.y + delta.y};
    if ((h = asHandler(target)))
        h->onDrag(e);
    e.delta = {};
    if ((h = asHandler(target)))
        h->onEndDrag(e);
}

} // namespace BV::Platform
