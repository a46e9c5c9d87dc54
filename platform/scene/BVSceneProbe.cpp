/*
 * Reads a node's state into a plain snapshot and plays pointer, drag and typing actions on it,
 * running scene frames where time must pass. Pointer events go straight to the handlers on the
 * node rather than through the scene's input, so no hit test decides who receives them. Only
 * drag() and step() run frames; after the other actions the caller steps the scene to see effects
 * that need one.
 */
#include "platform/scene/BVSceneProbe.h"

#include "platform/scene/BVControls.h"
#include "platform/scene/BVGraphics.h"

namespace BV::Platform {

// A missing node gives the default reading with `exists` false; an inactive node is still read in
// full.
BVNodeReading BVSceneProbe::read(const std::string& path) const
{
    BVNodeReading r;
    auto n = find(path);
    if (!n)
        return r;
    r.exists = true;
    r.name = n->name();
    r.path = n->path();
    r.activeSelf = n->activeSelf();
    r.activeInHierarchy = n->activeInHierarchy();
    r.rect = n->worldRect();
    for (auto& c : n->components())
        r.components.push_back(c->typeName());
    for (auto& c : n->children())
        r.children.push_back(c->name());
    // A label wins when the node carries both.
    if (auto l = n->component<BVLabel>())
        r.text = l->text();
    else if (auto f = n->component<BVInputField>())
        r.text = f->shownText();
    if (auto i = n->component<BVImageGraphic>())
        r.sprite = i->spriteName();
    if (auto g = n->component<BVGraphic>()) {
        r.alpha = g->effectiveAlpha();
        r.culled = g->culled();
    }
    if (auto t = n->component<BVToggle>()) {
        r.hasToggle = true;
        r.isOn = t->isOn();
    }
    if (auto sl = n->component<BVSlider>()) {
        r.hasSlider = true;
        r.value = sl->value();
    }
    if (auto c = n->component<BVSelectable>())
        r.interactable = c->isInteractable();
    return r;
}

namespace {

// The list is fixed before any handler runs, so a component disabled by an earlier handler still
// gets the current event.
std::vector<BVPointerHandler*> handlersOn(const BVNodePtr& n)
{
    std::vector<BVPointerHandler*> out;
    for (auto& c : n->components())
        if (c->isActiveAndEnabled())
            if (auto h = dynamic_cast<BVPointerHandler*>(c.get()))
                out.push_back(h);
    return out;
}

BVPointerEvent eventAt(const BVNodePtr& n)
{
    BVPointerEvent e;
    BVRect r = n->worldRect();
    // Aims at the centre: a rectangle at (100, 40) sized 60 by 20 gives (130, 50).
    e.position = {r.x + r.width / 2.0f, r.y + r.height / 2.0f};
    e.pressPosition = e.position;
    return e;
}

} // namespace

bool BVSceneProbe::pointerDown(const std::string& path)
{
    return pointerDown(find(path));
}

// True means the node was active, even if no handler was there to take the event.
bool BVSceneProbe::pointerDown(const BVNodePtr& n)
{
    if (!n || !n->activeInHierarchy())
        return false;
    auto e = eventAt(n);
    for (auto* h : handlersOn(n))
        h->onPointerDown(e);
    return true;
}

bool BVSceneProbe::pointerUp(const std::string& path, bool click)
{
    return pointerUp(find(path), click);
}

bool BVSceneProbe::pointerUp(const BVNodePtr& n, bool click)
{
    if (!n || !n->activeInHierarchy())
        return false;
    auto e = eventAt(n);
    for (auto* h : handlersOn(n))
        h->onPointerUp(e);
    // A release handler may have hidden the node or switched components, so both are looked up
    // again before the click.
    if (click && n->activeInHierarchy())
        for (auto* h : handlersOn(n))
            h->onPointerClick(e);
    return true;
}

bool BVSceneProbe::press(const std::string& path)
{
    return press(find(path));
}

bool BVSceneProbe::press(const BVNodePtr& node)
{
    // If the press handlers deactivate the node, the release is refused: no click follows and the
    // result is false.
    return pointerDown(node) && pointerUp(node, true);
}

bool BVSceneProbe::drag(const std::string& path, float dx, float dy, int32_t frames, int64_t msPerFrame)
{
    auto n = find(path);
    if (!n || !n->activeInHierarchy())
        return false;
    BVPointerHandler* target = nullptr;
    // The nearest enabled drag handler takes the drag, starting at the node and going up through
    // its parents, while press and release go to the node alone.
    for (auto p = n; p && !target; p = p->parent())
        for (auto* h : handlersOn(p))
            if (h->handlesDrag()) {
                target = h;
                break;
            }
    auto e = eventAt(n);
    for (auto* h : handlersOn(n))
        h->onPointerDown(e);
    e.dragging = true;
    if (target)
        target->onBeginDrag(e);
    // Keeps the divisions below from dividing by zero and gives at least one step.
    frames = frames < 1 ? 1 : frames;
    for (int32_t i = 0; i < frames; ++i) {
        // With dx 40 and 4 frames each step moves 10; pressPosition stays at the start.
        e.delta = {dx / static_cast<float>(frames), dy / static_cast<float>(frames)};
        e.position = {e.position.x + e.delta.x, e.position.y + e.delta.y};
        if (target)
            target->onDrag(e);
        step(1, msPerFrame);
    }
    e.delta = {};
    if (target)
        target->onEndDrag(e);
    // The drag's end is sent regardless, but a node hidden by one of the frames gets no release.
    if (n->activeInHierarchy())
        for (auto* h : handlersOn(n))
            h->onPointerUp(e);
    return true;
}

bool BVSceneProbe::type(const std::string& path, const std::string& text)
{
    auto n = find(path);
    auto f = n ? n->component<BVInputField>() : nullptr;
    if (!f || !n->activeInHierarchy())
        return false;
    f->type(text);
    return true;
}

void BVSceneProbe::step(int32_t frames, int64_t msPerFrame)
{
    for (int32_t i = 0; i < frames; ++i) {
        // Time moves first, so the frame already sees it: 3 frames of 16 ms end 48 ms later.
        advance(msPerFrame);
        m_scene.frame();
    }
}

void BVSceneProbe::advance(int64_t ms)
{
    // Zero or negative times are ignored, so the clock is never turned back from here.
    if (m_clock && ms > 0)
        m_clock->advance(ms);
}

} // namespace BV::Platform
