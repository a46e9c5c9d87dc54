/*
 * Keeps a stack of screen layouts and a separate history of window templates, and moves between
 * them. A push checks the template, hides the top screen and puts the new layout above it; a back
 * step takes the top off, destroys it and reveals the one below. Animated moves add an entry to
 * m_animations, onUpdate advances it, and its ending sends the closing scene calls. Steps come
 * from update after start, or from sceneUpdate while the navigator is not running. onUpdate blocks
 * touch as long as it finds animations. One navigator at a time is registered in the runtime slot.
 */
#include "ui/navigation/BVNavigatorBase.h"

#include "core/BVCommon.h"
#include "core/BVRuntime.h"
#include "platform/scene/BVScene.h"
#include "ui/navigation/BVVLayout.h"
#include "ui/navigation/BVVSceneBase.h"
#include "ui/navigation/BVWindowBase.h"
#include "ui/templates/BVVPrefabStorage.h"

#include <algorithm>
#include <limits>

namespace BV::Views {

namespace {
// Lives in the current runtime's slots. The pointer does not own the navigator, which is why both
// destroy() and the destructor clear it.
struct BVNavigatorSlot {
    BVNavigatorBase* navigator = nullptr;
};

const char* invalidStack = "INVALID LAYOUT STACK";

std::string nameOf(const std::shared_ptr<BVVLayout>& l)
{
    auto n = l ? l->node() : nullptr;
    return n ? n->name() : std::string();
}
} // namespace

BVNavigatorBase* BVNavigatorBase::navigator()
{
    // Only looks the slot up and does not create it, so asking before any navigator has registered
    // gives null.
    auto s = Common::BVRuntime::current().slot<BVNavigatorSlot>();
    return s ? s->navigator : nullptr;
}

bool BVNavigatorBase::canInstall(const Platform::BVNodePtr& place)
{
    // The place is tested first in the message as well: with no place the log names that reason,
    // even if a navigator also exists.
    if (place && !navigator())
        return true;
    Common::BVCommon::log(std::string("BVNavigatorBase"),
                          std::string(place ? "navigator already exists" : "navigator without a screen place"),
                          std::string("red"));
    return false;
}

void BVNavigatorBase::registerSelf()
{
    // Creates the slot on first use and overwrites whatever it held; canInstall is the check that
    // keeps a second navigator out.
    auto s = Common::BVRuntime::current().slotOr<BVNavigatorSlot>([] { return std::make_shared<BVNavigatorSlot>(); });
    s->navigator = this;
}

BVNavigatorBase::~BVNavigatorBase()
{
    auto s = Common::BVRuntime::current().slot<BVNavigatorSlot>();
    // Clears the slot only while it still points here, so a navigator registered later keeps its
    // entry.
    if (s && s->navigator == this)
        s->navigator = nullptr;
}

Platform::BVTemplatePtr BVNavigatorBase::SceneNomByName(const std::string&, const Common::BVObjectPtr&, int)
{
    // The base knows no screens. A null template makes sceneTemplate log and refuse the push,
    // leaving the stack unchanged.
    return nullptr;
}

// ---- Queries

BVVSceneBase* BVNavigatorBase::LastSceneInStack() const
{
    // An empty stack is logged as an error here, while PrevSceneInStack treats a missing previous
    // screen as normal and stays silent.
    if (m_layouts.empty() || !m_layouts.back()) {
        logErr(invalidStack);
        return nullptr;
    }
    return m_layouts.back()->scene();
}

BVVSceneBase* BVNavigatorBase::PrevSceneInStack() const
{
    if (m_layouts.size() < 2)
        return nullptr;
    auto& l = m_layouts[m_layouts.size() - 2];
    return l ? l->scene() : nullptr;
}

bool BVNavigatorBase::isLastScene() const
{
    if (m_layouts.size() < 2)
        return true;
    // A screen directly above the loading screen counts as the last one, so sceneBack does not
    // return to loading. With the stack BVSAppLoad, Menu, the lowercased name below Menu contains
    // "bvsappload" and the result is true.
    return lower(nameOf(m_layouts[m_layouts.size() - 2])).find("bvsappload") != std::string::npos;
}

bool BVNavigatorBase::isLastSceneInStack(const BVVSceneBase* scene) const
{
    auto top = LastSceneInStack();
    if (!top)
        return false;
    // While the top screen is not yet created or opened, the answer is true for whichever scene
    // asks.
    return top == scene || !top->isCreated() || !top->isOpened();
}

// ---- Transitions

void BVNavigatorBase::startAnim(const std::shared_ptr<BVVLayout>& layout, BVVAnimKind kind, float length, Fin fin)
{
    // The animation becomes a component of the layout's own node, which is how animAt later finds
    // the layout from the animation. Without a node nothing starts, and no ending will be called.
    auto n = layout ? layout->node() : nullptr;
    if (!n)
        return;
    std::shared_ptr<BVVAnimBase> a;
    switch (kind) {
    case BVVAnimKind::NoAnim: a = n->addComponent<BVVAnimNoAnim>(); break;
    case BVVAnimKind::FromRightToCenter: a = n->addComponent<BVVAnimFromRightToCenter>(); break;
    case BVVAnimKind::FromCenterToRight: a = n->addComponent<BVVAnimFromCenterToRight>(); break;
    case BVVAnimKind::FromLeftToCenter: a = n->addComponent<BVVAnimFromLeftToCenter>(); break;
    case BVVAnimKind::FromCenterToLeft: a = n->addComponent<BVVAnimFromCenterToLeft>(); break;
    }
    // onUpdate divides by the length, so zero or less becomes the smallest normal positive float.
    // Progress is then 0 at time 0 and passes 1 on the first step with a positive dt.
    a->length = length > 0.0f ? length : std::numeric_limits<float>::min();
    // The callback holds a raw this, so it checks the navigator's token first and does nothing
    // once that has expired.
    auto guard = token();
    a->onAnimFin = [this, guard, fin](int i) {
        if (guard.expired())
            return;
        if (fin == Fin::Show)
            onAnimShowEnd(i);
        else if (fin == Fin::Hide)
            onAnimHideEnd(i);
        else
            onAnimHideAndDestroyEnd(i);
    };
    // Listed before it starts, so code run from bvStart already finds it in m_animations.
    m_animations.push_back(a);
    a->bvStart();
}

void BVNavigatorBase::dropAnim(const std::shared_ptr<BVVAnimBase>& anim)
{
    // Searched by pointer, because an index may have shifted since the caller read it. Pass a
    // separate copy, not a reference into m_animations: the erase would change what the reference
    // names before node() is used.
    auto it = std::find(m_animations.begin(), m_animations.end(), anim);
    if (it != m_animations.end())
        m_animations.erase(it);
    if (auto n = anim->node())
        n->removeComponent(anim);
}

void BVNavigatorBase::clearSceneFromAnim(const std::shared_ptr<BVVLayout>& layout)
{
    // Stops every transition on the layout's node so that a new one does not compete with it.
    // onAnimFin is not called from here, so callers send the scene calls they need themselves.
    auto n = layout ? layout->node() : nullptr;
    if (!n)
        return;
    // Walks backwards and checks the index again, since onBvStop may itself shrink the list.
    for (size_t i = m_animations.size(); i-- > 0;) {
        if (i >= m_animations.size())
            continue;
        auto a = m_animations[i];
        if (a->node() != n)
            continue;
        a->onBvStop();
        dropAnim(a);
    }
}

std::pair<std::shared_ptr<BVVAnimBase>, std::shared_ptr<BVVLayout>> BVNavigatorBase::animAt(int i) const
{
    // A negative or outdated index gives two nulls. The layout alone can also be null, when the
    // node is gone or carries none.
    if (i < 0 || static_cast<size_t>(i) >= m_animations.size())
        return {};
    auto a = m_animations[static_cast<size_t>(i)];
    auto n = a->node();
    return {a, n ? n->component<BVVLayout>() : nullptr};
}

std::shared_ptr<BVVLayout> BVNavigatorBase::endAnim(int i, bool shown)
{
    // Both pointers are held locally, so the animation and the layout outlast whatever the scene
    // calls below do to the list or the stack.
    auto [a, l] = animAt(i);
    if (!a)
        return nullptr;
    if (l && l->scene()) {
        if (shown)
            l->scene()->BVSceneShowEnd();
        else
            l->scene()->BVSceneHideEnd();
    }
    // Dropped after the scene call, so the transition is still listed while the screen handles its
    // end. dropAnim copes if the handler has already removed it.
    dropAnim(a);
    return l;
}

void BVNavigatorBase::onAnimShowEnd(int i)
{
    endAnim(i, true);
}

void BVNavigatorBase::onAnimHideEnd(int i)
{
    // The node is switched off only after BVSceneHideEnd, so the screen is still active while it
    // handles that call. It stays in the stack for a later back step.
    auto l = endAnim(i, false);
    if (auto n = l ? l->node() : nullptr)
        n->setActive(false);
}

void BVNavigatorBase::onAnimHideAndDestroyEnd(int i)
{
    // The order is BVSceneHideEnd, BVSceneDestroy, then the node itself, so the screen can clean
    // up while its node still exists.
    auto l = endAnim(i, false);
    if (l && l->scene())
        l->scene()->BVSceneDestroy();
    destroyView(l);
}

void BVNavigatorBase::destroyView(const std::shared_ptr<BVVLayout>& layout)
{
    if (auto n = layout ? layout->node() : nullptr)
        if (!n->isDestroyPending())
            n->destroy();
}

void BVNavigatorBase::setTouchBlock(bool on)
{
    // onUpdate calls this on each step, so the listener is told only about changes.
    if (m_touchBlocked == on)
        return;
    m_touchBlocked = on;
    if (onTouchBlock)
        onTouchBlock(on);
}

bool BVNavigatorBase::start(int64_t period, int64_t delay)
{
    logMsg("navigator start...");
    if (m_destroyed) {
        logMsg("navigator start failed");
        return false;
    }
    int64_t now = Common::BVCommon::now();
    // Times are in milliseconds. A negative period or delay counts as zero; with now at 5000 and a
    // delay of 200, update does nothing before 5200.
    m_timePeriod = std::max<int64_t>(period, 0);
    m_timeStart = now + std::max<int64_t>(delay, 0);
    // stop() marks a stopped navigator with zero, so a start time is kept at 1 or above.
    if (m_timeStart < 1)
        m_timeStart = 1;
    m_timeLastStep = now;
    m_stepped = false;
    bool ok = onNavigatorStart();
    logMsg(ok ? "navigator start ok" : "navigator start failed");
    return ok;
}

void BVNavigatorBase::stop()
{
    if (!isRun())
        return;
    // The stack is unwound while m_timeStart still holds its value; the zero comes last.
    onStop();
    m_timeStart = 0;
}

void BVNavigatorBase::update()
{
    if (!isRun())
        return;
    int64_t now = Common::BVCommon::now();
    if (now < m_timeStart)
        return;
    // With a period of 100 and a last step at 1000, a call at 1060 returns and one at 1130 steps
    // with a dt of 0.13. The first step ignores the period and has a dt of 0.
    if (m_stepped && now - m_timeLastStep < m_timePeriod)
        return;
    // Transitions move by the time since the previous step, so their speed does not depend on
    // the period or on how often the owner updates.
    float dt = m_stepped ? static_cast<float>(now - m_timeLastStep) / 1000.0f : 0.0f;
    m_timeLastStep = now;
    m_stepped = true;
    onUpdate(dt);
}

void BVNavigatorBase::destroy()
{
    if (m_destroyed)
        return;
    stop();
    // stop() returns early for a navigator that is not running, yet sceneUpdate may have driven
    // its screens. What is left of them is unwound here.
    if (!m_layouts.empty() || m_currentWindow)
        onStop();
    m_destroyed = true;
    retire(false);
    auto s = Common::BVRuntime::current().slot<BVNavigatorSlot>();
    if (s && s->navigator == this)
        s->navigator = nullptr;
    logMsg("navigator destroy ok");
    // Off its place, so a restarted application's navigator is the only one there. The caller
    // still holds this navigator, so it lives through the removal.
    if (auto n = node()) {
        auto all = n->components();
        for (auto& c : all)
            if (c.get() == this) {
                n->removeComponent(c);
                break;
            }
    }
}

void BVNavigatorBase::sceneUpdate()
{
    // A running navigator is stepped by update instead, so a transition does not advance twice in
    // one frame.
    if (isRun() || m_destroyed)
        return;
    auto n = node();
    auto s = n ? n->scene() : nullptr;
    // A delta of 16 becomes 0.016 seconds. Without a scene the dt is 0, so transitions hold their
    // place.
    onUpdate(s ? static_cast<float>(s->deltaTime()) / 1000.0f : 0.0f);
}

void BVNavigatorBase::onUpdate(float dt)
{
    // Checked before the list is advanced, so the block is released on the step after the last
    // transition ends, not in the same one.
    if (m_animations.empty()) {
        setTouchBlock(false);
        return;
    }
    setTouchBlock(true);
    // Endings remove entries and may start or clear others, so the walk goes backwards and tests
    // each index against the current size.
    for (size_t i = m_animations.size(); i-- > 0;) {
        if (i >= m_animations.size())
            continue;
        auto a = m_animations[i];
        a->curTime += dt;
        // Not clamped: with a length of 0.3 and a time of 0.28, a dt of 0.05 gives 0.33 and a
        // progress of 1.1, which onBvUpdate receives before the ending runs.
        float progress = a->curTime / a->length;
        a->onBvUpdate(progress);
        if (progress < 1.0f)
            continue;
        if (!a->onAnimFin) {
            logErr("NO OnAnimFin");
            continue;
        }
        // A copy is called, so the callable stays whole even if the ending clears or replaces the
        // animation's own.
        auto fin = a->onAnimFin;
        fin(static_cast<int>(i));
    }
}

// ---- Loading

bool BVNavigatorBase::templateHasScene(const Platform::BVTemplatePtr& tmpl) const
{
    if (!tmpl)
        return false;
    // Inspects the prototype without building a node, so a template can be refused at no cost to
    // the screens in place. It needs a scene, a scene layout component and a layout set in it.
    auto& proto = tmpl->prototype();
    auto spec = proto ? proto->component<BVVSceneLayout>() : nullptr;
    return proto && proto->component<BVVSceneBase>() && spec && spec->m_layout;
}

bool BVNavigatorBase::sceneTemplate(const Platform::BVTemplatePtr& tmpl)
{
    // The pushes call this before they touch the current screen, and it is what logs a refused
    // template.
    if (templateHasScene(tmpl))
        return true;
    logErr(invalidStack);
    return false;
}

BVVSceneBase* BVNavigatorBase::loadScene(const Platform::BVTemplatePtr& tmpl, const Common::BVObjectPtr& context)
{
    auto n = tmpl ? tmpl->build() : nullptr;
    auto s = n ? n->component<BVVSceneBase>() : nullptr;
    // The screen counts as loaded only once construct accepts it. The raw pointer returned does
    // not keep it alive; the built node holds the component.
    if (!s || !s->construct(this, tmpl->name(), context))
        return nullptr;
    return s.get();
}

// ---- Pushes

std::shared_ptr<BVVLayout> BVNavigatorBase::gotoScene(const std::string& name, const Common::BVObjectPtr& context)
{
    if (m_disableAnimations)
        return gotoSceneNoAnimInternal(SceneNomByName(name, context, 2), context);
    // The new screen slides in from the right while the old one gets a NoAnim of the same length,
    // so it stays in place and is switched off only when that time is over.
    return gotoSceneInternal(SceneNomByName(name, context, 1), BVVAnimKind::FromRightToCenter, BVVAnimKind::NoAnim,
                             AnimDuration, context);
}

std::shared_ptr<BVVLayout> BVNavigatorBase::gotoSceneDownloading()
{
    auto storage = BVVPrefabStorage::getInstance();
    // This template comes straight from the storage, not from a name. A missing storage gives
    // null, which the push refuses.
    auto tmpl = storage ? storage->sceneDownloading : nullptr;
    if (m_disableAnimations)
        return gotoSceneNoAnimInternal(tmpl, nullptr);
    return gotoSceneInternal(tmpl, BVVAnimKind::FromRightToCenter, BVVAnimKind::NoAnim, AnimDuration, nullptr);
}

std::shared_ptr<BVVLayout> BVNavigatorBase::gotoSceneNoAnim(const std::string& name,
                                                            const Common::BVObjectPtr& context)
{
    return gotoSceneNoAnimInternal(SceneNomByName(name, context, 2), context);
}

// Builds the screen and puts its layout on top; none (logged) when the template gives no screen.
BVVSceneBase* BVNavigatorBase::loadAndPush(const Platform::BVTemplatePtr& tmpl,
                                         const Common::BVObjectPtr& context)
{
    auto s = loadScene(tmpl, context);
    if (!s) {
        logErr(invalidStack);
        return nullptr;
    }
    m_layouts.push_back(s->layout());
    return s;
}

std::shared_ptr<BVVLayout> BVNavigatorBase::gotoSceneInternal(const Platform::BVTemplatePtr& tmpl,
                                                              BVVAnimKind showAnim, BVVAnimKind hideAnim,
                                                              float length, const Common::BVObjectPtr& context)
{
    // Checked before the current screen begins to hide, so a bad name leaves it shown.
    if (!sceneTemplate(tmpl))
        return nullptr;
    if (!m_layouts.empty()) {
        auto top = m_layouts.back();
        // Any transition still running on the old top is cleared first, so its node carries just
        // the hiding one.
        clearSceneFromAnim(top);
        startAnim(top, hideAnim, length, Fin::Hide);
        if (top->scene())
            top->scene()->BVSceneHideBegin();
    }
    auto s = loadAndPush(tmpl, context);
    if (!s)
        return nullptr;
    auto layout = s->layout();
    startAnim(layout, showAnim, length, Fin::Show);
    // If starting the transition has changed the top, this screen is no longer the one on show and
    // gets no BVSceneShowBegin.
    if (m_layouts.back() == layout)
        s->BVSceneShowBegin();
    return layout;
}

std::shared_ptr<BVVLayout> BVNavigatorBase::gotoSceneNoAnimInternal(const Platform::BVTemplatePtr& tmpl,
                                                                    const Common::BVObjectPtr& context)
{
    if (!sceneTemplate(tmpl))
        return nullptr;
    if (!m_layouts.empty()) {
        auto top = m_layouts.back();
        clearSceneFromAnim(top);
        // Begin and end follow each other at once, in the same order an animated push would give.
        // No ending runs later, so the node is switched off here too.
        if (auto ts = top->scene()) {
            ts->BVSceneHideBegin();
            ts->BVSceneHideEnd();
        }
        if (auto n = top->node())
            n->setActive(false);
    }
    auto s = loadAndPush(tmpl, context);
    if (!s)
        return nullptr;
    auto layout = s->layout();
    if (m_layouts.back() == layout) {
        s->BVSceneShowBegin();
        s->BVSceneShowEnd();
    }
    return layout;
}

std::shared_ptr<BVVLayout> BVNavigatorBase::gotoSceneSilentInternal(const Platform::BVTemplatePtr& tmpl,
                                                                    const Common::BVObjectPtr& context)
{
    if (!sceneTemplate(tmpl))
        return nullptr;
    // The covered screen gets no hide calls, only an inactive node, because this push is meant to
    // be followed by another change of the top.
    if (!m_layouts.empty()) {
        auto top = m_layouts.back();
        if (!top) {
            logErr(invalidStack);
            return nullptr;
        }
        clearSceneFromAnim(top);
        if (auto n = top->node())
            n->setActive(false);
    }
    // Built inactive: it is neither created nor shown until a back step reaches it.
    auto n = tmpl->build();
    if (n)
        n->setActive(false);
    auto s = n ? n->component<BVVSceneBase>() : nullptr;
    if (!s || !s->construct(this, tmpl->name(), context)) {
        logErr(invalidStack);
        return nullptr;
    }
    auto layout = s->layout();
    // The layout's own node takes over as the switch, since that is the one revealTop turns on.
    // The built node can then be active again without showing the screen.
    if (auto ln = layout->node())
        ln->setActive(false);
    n->setActive(true);
    m_layouts.push_back(layout);
    return layout;
}

// ---- Pops

std::shared_ptr<BVVLayout> BVNavigatorBase::popTop()
{
    // The bottom screen is not popped, so after a successful pop the stack still has a top and
    // callers may use back() directly.
    if (m_layouts.size() < 2) {
        logErr("scene count < 2");
        return nullptr;
    }
    auto old = m_layouts.back();
    m_layouts.pop_back();
    clearSceneFromAnim(old);
    return old;
}

std::shared_ptr<BVVLayout> BVNavigatorBase::revealTop()
{
    auto top = m_layouts.back();
    if (!top) {
        logErr(invalidStack);
        return nullptr;
    }
    // The hide ending, or a push without animation, left this node inactive. It is switched on
    // before any show call reaches the screen.
    if (auto n = top->node())
        n->setActive(true);
    clearSceneFromAnim(top);
    return top;
}

std::shared_ptr<BVVLayout> BVNavigatorBase::backSceneInternal(BVVAnimKind showAnim, BVVAnimKind hideAnim,
                                                              float length)
{
    auto old = popTop();
    if (!old)
        return nullptr;
    // The old layout is already off the stack, so its own transition finishes it: the
    // HideAndDestroy ending sends the last scene calls and destroys the node.
    startAnim(old, hideAnim, length, Fin::HideAndDestroy);
    if (old->scene())
        old->scene()->BVSceneHideBegin();
    auto top = revealTop();
    if (!top)
        return nullptr;
    startAnim(top, showAnim, length, Fin::Show);
    if (top->scene())
        top->scene()->BVSceneShowBegin();
    return top;
}

std::shared_ptr<BVVLayout> BVNavigatorBase::backSceneNoAnimInternal()
{
    auto old = popTop();
    if (!old)
        return nullptr;
    // Here the old screen is fully ended and destroyed before the one below is revealed, whereas
    // the animated version lets the two overlap.
    if (auto s = old->scene()) {
        s->BVSceneHideBegin();
        s->BVSceneHideEnd();
        s->BVSceneDestroy();
    }
    destroyView(old);
    auto top = revealTop();
    if (!top)
        return nullptr;
    if (auto s = top->scene()) {
        s->BVSceneShowBegin();
        s->BVSceneShowEnd();
    }
    return top;
}

std::shared_ptr<BVVLayout> BVNavigatorBase::backSceneSilentInternal()
{
    auto old = popTop();
    if (!old)
        return nullptr;
    // Only BVSceneDestroy is sent, and the screen below stays inactive. That suits the
    // intermediate steps of a longer pop, where passing screens should not appear.
    if (auto s = old->scene())
        s->BVSceneDestroy();
    destroyView(old);
    auto top = m_layouts.back();
    clearSceneFromAnim(top);
    return top;
}

std::shared_ptr<BVVLayout> BVNavigatorBase::sceneBack(bool noanim)
{
    // On the last screen nothing moves, and the current top, if there is one, is returned.
    if (isLastScene())
        return m_layouts.empty() ? nullptr : m_layouts.back();
    std::shared_ptr<BVVLayout> r;
    if (noanim || m_disableAnimations)
        r = backSceneNoAnimInternal();
    else
        r = backSceneInternal(BVVAnimKind::NoAnim, BVVAnimKind::FromCenterToRight, AnimDuration);
    // Screens that ask to be removed are skipped as soon as they are uncovered. With A, B, C and B
    // marked, going back from C reveals B, then drops it without animation and returns A. The
    // bottom screen stays even if marked.
    while (m_layouts.size() >= 2 && m_layouts.back() && m_layouts.back()->scene() &&
           m_layouts.back()->scene()->isNeedsRemove())
        r = backSceneNoAnimInternal();
    return r;
}

void BVNavigatorBase::scenePopTo(const std::vector<std::string>& names)
{
    std::vector<std::string> want;
    for (auto& n : names)
        want.push_back(lower(n));
    std::string target;
    bool found = false;
    // The search runs from the top down and accepts any of the names, so the nearest match wins
    // whatever the order of the list.
    for (size_t i = m_layouts.size(); i-- > 0 && !found;) {
        auto nm = nameOf(m_layouts[i]);
        if (std::find(want.begin(), want.end(), lower(nm)) != want.end()) {
            target = nm;
            found = true;
        }
    }
    if (!found)
        return;
    if (m_layouts.empty() || !m_layouts.back()) {
        logErr(invalidStack);
        return;
    }
    if (nameOf(m_layouts.back()) == target)
        return;
    // The shown screen is set aside so the ones between can go unseen. Popping A, B, C, D to A
    // keeps D aside, destroys C and B, puts D back to give A, D, and then one ordinary back step
    // slides D away over A.
    auto aside = m_layouts.back();
    m_layouts.pop_back();
    while (nameOf(m_layouts.back()) != target && m_layouts.size() >= 2)
        backSceneSilentInternal();
    m_layouts.push_back(aside);
    sceneBack(false);
}

void BVNavigatorBase::scenePopToAndPush(const std::vector<std::string>& names, const std::string& name,
                                        const Common::BVObjectPtr& context)
{
    std::string target;
    bool found = false;
    // Unlike scenePopTo, the names are tried in their given order, and the first with a match in
    // the stack decides.
    for (auto& want : names) {
        for (size_t i = m_layouts.size(); i-- > 0 && !found;)
            if (lower(nameOf(m_layouts[i])) == lower(want)) {
                target = nameOf(m_layouts[i]);
                found = true;
            }
        if (found)
            break;
    }
    if (m_layouts.size() < 2) {
        logErr(invalidStack);
        return;
    }
    // Resolved before anything is unwound, so an unknown screen leaves the stack as it was.
    auto tmpl = SceneNomByName(name, context, 3);
    if (!sceneTemplate(tmpl))
        return;
    // With A, B, C, D, target A and new screen X, D is set aside, C and B are destroyed, X is
    // added silently and D returns on top: A, X, D. The closing back step slides D out and reveals
    // X.
    auto aside = m_layouts.back();
    m_layouts.pop_back();
    if (found) {
        while (nameOf(m_layouts.back()) != target && m_layouts.size() >= 2)
            backSceneSilentInternal();
    } else {
        // With no target found, everything but the bottom screen goes.
        while (m_layouts.size() >= 2)
            backSceneSilentInternal();
    }
    gotoSceneSilentInternal(tmpl, context);
    m_layouts.push_back(aside);
    if (auto n = aside->node())
        n->setSiblingIndex(static_cast<int32_t>(n->parent() ? n->parent()->children().size() : 0));
    sceneBack(false);
}

void BVNavigatorBase::onStop()
{
    logMsg("navigator stop...");
    while (!m_layouts.empty()) {
        auto l = m_layouts.back();
        // Taken off before BVSceneDestroy, so a screen that looks at the stack from there no
        // longer finds itself on it.
        m_layouts.pop_back();
        if (l && l->scene())
            l->scene()->BVSceneDestroy();
        destroyView(l);
    }
    for (auto& a : m_animations)
        if (auto n = a->node())
            n->removeComponent(a);
    m_animations.clear();
    setTouchBlock(false);
    closeCurrentWindow();
    m_windows.clear();
    m_windowContexts.clear();
    logMsg("navigator stop ok");
}

// ---- Windows

Platform::BVTemplatePtr BVNavigatorBase::windowByName(const std::string&, const Common::BVObjectPtr&)
{
    // The base knows no windows either, and with a null template loadWindow returns none.
    return nullptr;
}

std::shared_ptr<BVWindowBase> BVNavigatorBase::loadWindow(const Platform::BVTemplatePtr& tmpl,
                                         const Common::BVObjectPtr& context)
{
    auto n = tmpl ? tmpl->build() : nullptr;
    auto w = n ? n->component<BVWindowBase>() : nullptr;
    if (!w || !w->construct(this, tmpl->name(), context))
        return nullptr;
    // Shared, unlike the result of loadScene, because m_currentWindow keeps hold of the window.
    return w;
}

void BVNavigatorBase::closeCurrentWindow()
{
    // Moved out before the calls below, so a window that calls back into the navigator while
    // closing finds no current window and is not closed twice.
    auto w = std::move(m_currentWindow);
    m_currentWindow = nullptr;
    if (!w)
        return;
    w->hideBegin();
    w->hideEnd();
    w->destroy();
    if (auto n = w->node())
        n->destroy();
}

void BVNavigatorBase::showWindow(const Common::BVObjectPtr& context)
{
    // Needs m_currentWindow to be set, which showLoaded does just before. Windows have no
    // transitions, so both show calls follow creation directly.
    m_currentWindow->create(context);
    m_currentWindow->showBegin();
    m_currentWindow->showEnd();
}

void BVNavigatorBase::showLoaded(const std::shared_ptr<BVWindowBase>& window, const Common::BVObjectPtr& context)
{
    m_currentWindow = window;
    showWindow(context);
    setTouchBlock(false);
}

void BVNavigatorBase::dropTopWindow()
{
    // The name is read from the top entry, so the context has to be erased before the pop. The
    // list must not be empty.
    m_windowContexts.erase(m_windows.back()->name());
    m_windows.pop_back();
}

void BVNavigatorBase::windowPush(const std::string& name, const Common::BVObjectPtr& context)
{
    windowPush(windowByName(name, context), context);
}

void BVNavigatorBase::windowPush(const Platform::BVTemplatePtr& tmpl, const Common::BVObjectPtr& context)
{
    setTouchBlock(true);
    closeCurrentWindow();
    auto w = loadWindow(tmpl, context);
    if (!w) {
        logErr(invalidStack); // the block is released by the next update
        return;
    }
    // The history keeps templates, not windows: only the current window exists, and going back
    // builds the earlier one anew from its template and stored context. The entry is added after a
    // successful load, so a failed push does not lengthen the history.
    m_windows.push_back(tmpl);
    if (context)
        m_windowContexts[tmpl->name()] = context;
    showLoaded(w, context);
}

void BVNavigatorBase::windowPop()
{
    // The only window in the history is not popped; closing it is left to closeCurrentWindow.
    if (m_windows.size() < 2)
        return;
    setTouchBlock(true);
    closeCurrentWindow();
    dropTopWindow();
    auto tmpl = m_windows.back();
    auto it = m_windowContexts.find(tmpl->name());
    // A window pushed without a context has no entry and is rebuilt with null.
    auto context = it != m_windowContexts.end() ? it->second : nullptr;
    if (auto w = loadWindow(tmpl, context))
        showLoaded(w, context);
    else
        logErr(invalidStack);
}

void BVNavigatorBase::windowPopTo(const std::string& name, const Common::BVObjectPtr& context)
{
    auto want = lower(name);
    auto named = [&](const Platform::BVTemplatePtr& t) { return t && lower(t->name()) == want; };
    // Checked before anything closes, so an unknown name leaves the current window open.
    if (m_windows.size() < 2 || std::none_of(m_windows.begin(), m_windows.end(), named))
        return;
    setTouchBlock(true);
    closeCurrentWindow();
    // The current entry goes before the search starts, so the target is the nearest match beneath
    // it. From A, B, C to A, C and then B are dropped and A is rebuilt.
    dropTopWindow();
    while (!m_windows.empty() && !named(m_windows.back())) {
        dropTopWindow();
    }
    if (m_windows.empty()) {
        logErr(invalidStack);
        return;
    }
    auto tmpl = m_windows.back();
    Common::BVObjectPtr ctx = context;
    // A context passed in replaces the stored one and is kept for later returns; without one, the
    // window gets the context it had before.
    if (ctx)
        m_windowContexts[tmpl->name()] = ctx;
    else if (auto it = m_windowContexts.find(tmpl->name()); it != m_windowContexts.end())
        ctx = it->second;
    if (auto w = loadWindow(tmpl, ctx))
        showLoaded(w, ctx);
    else
        logErr(invalidStack);
}

} // namespace BV::Views
