/*
 * Gives the machines' small widgets their behaviour over time. The progress marks blink in a
 * routine, while the cross-fading image and the flying score advance in sceneUpdate, each behind a
 * flag that its start call sets and its end clears. The image works on a sibling copy found by
 * name, and the score leaves its path to moveTo and adds only the rise itself.
 */
#include "game/slots/kit/BVSlotWidgets.h"

#include "platform/engine/BVEngineTime.h"
#include "platform/scene/BVEffects.h"
#include "platform/engine/BVRandom.h"
#include "platform/scene/BVNode.h"
#include "platform/scene/BVScene.h"

#include <algorithm>

namespace BV::Game::Slots {

float slotFrameMs(const std::function<float()>& frameMs, const Platform::BVNodePtr& n)
{
    if (frameMs)
        return frameMs();
    return n && n->scene() ? static_cast<float>(n->scene()->deltaTime()) : 0.0f;
}

// ---- Toggle

void BVGameToggle::sceneAwake()
{
    auto n = node();
    auto label = n ? n->componentInChildren<Platform::BVLabel>(true) : nullptr;
    auto labelShadow = label && label->node() ? label->node()->component<Platform::BVShadow>() : nullptr;
    // The shadow's state is read before the base class wakes and put back afterwards, so whatever
    // the base does to it there does not last. Clearing m_shadow takes the label's shadow out of
    // the toggle's hands.
    const bool was = labelShadow && labelShadow->isEnabled();
    Casino::BVGameToggle::sceneAwake();
    if (labelShadow) {
        m_shadow = nullptr;
        labelShadow->setEnabled(was);
    }
}

// ---- Progress marks

void BVVSlotDiscreteProgress::onCreate()
{
    BVVObject::onCreate();
    setProgress(0, 0, false);
}

void BVVSlotDiscreteProgress::onRetire()
{
    // The blink routine uses this object between its waits, so it has to end before the view
    // retires.
    Platform::BVEngineTime::current()->stopAllRoutines(token());
    BVVObject::onRetire();
}

void BVVSlotDiscreteProgress::setProgress(int32_t done, int32_t count, bool isAnim)
{
    const int32_t marks = static_cast<int32_t>(m_elements.size());
    // Both numbers are cut to the marks there are: with 5 marks, a count of 8 and 10 done show 5
    // of 5.
    const int32_t n = std::max(0, std::min(count, marks));
    done = std::max(0, std::min(done, n));
    // Going from 2 done to 4 gives 2 new marks, and blink then gets the range 2 to 4. A falling or
    // equal number gives 0 and no blink. This must be read before m_done is overwritten.
    m_plus = done > m_done ? done - m_done : 0;
    logWrn("isAnim=" + std::string(isAnim ? "True" : "False") + " done=" + std::to_string(done) +
           " plus=" + std::to_string(m_plus));
    m_count = n;
    m_done = done;
    for (int32_t i = 0; i < marks; ++i) {
        auto& mark = m_elements[static_cast<size_t>(i)];
        if (!mark)
            continue;
        if (auto node = mark->node())
            node->setActive(i < n);
        if (i < n)
            mark->setSprite(i < done ? m_spriteDone : m_spriteEmpty);
    }
    auto self = node();
    if (isAnim && m_plus > 0 && self && self->activeInHierarchy())
        Platform::BVEngineTime::current()->startRoutine(token(), blink(done - m_plus, done));
}

// Each round ends on the done picture, so the marks are left as setProgress painted them, after 6
// * 0.3 = 1.8 seconds. The size is checked at every paint because m_elements is public and may
// change during a wait.
Platform::BVRoutine BVVSlotDiscreteProgress::blink(int32_t from, int32_t to)
{
    auto paint = [this, from, to](const Platform::BVSpritePtr& sprite) {
        for (int32_t i = from; i < to && i < static_cast<int32_t>(m_elements.size()); ++i)
            if (auto& mark = m_elements[static_cast<size_t>(i)])
                mark->setSprite(sprite);
    };
    for (int32_t k = 0; k < 6; ++k) {
        paint(m_spriteEmpty);
        co_yield Platform::BVWait::seconds(0.15);
        paint(m_spriteDone);
        co_yield Platform::BVWait::seconds(0.15);
    }
}

// ---- Cross-fading image

Platform::BVNodePtr BVVSlotImage::clone() const
{
    // The copy is looked up among the siblings each time and no pointer to it is kept, so a copy
    // that has gone simply yields null.
    auto self = node();
    auto parent = self ? self->parent() : nullptr;
    if (!parent || m_cloneName.empty())
        return nullptr;
    for (const auto& c : parent->children())
        if (c->name() == m_cloneName)
            return c;
    return nullptr;
}

void BVVSlotImage::gotoSprite(const Platform::BVSpritePtr& spr, float time)
{
    auto self = node();
    auto parent = self ? self->parent() : nullptr;
    if (!parent)
        return;
    // A new picture during a fade drops the unfinished one: its copy goes and its sprite is never
    // taken over.
    if (m_isGoto)
        if (auto old = clone()) {
            old->setParent(nullptr);
            old->destroy();
        }
    m_time = time;
    // The random suffix sets the copy's name apart from its siblings', since clone finds it by
    // name alone.
    auto copy = parent->addChild(self->name() + "_" +
                                 std::to_string(Platform::BVRandom::current()->range(1, 100000000)));
    copy->transform() = self->transform();
    auto image = copy->addComponent<Platform::BVImageGraphic>();
    image->setSprite(spr);
    image->setType(type());
    // The copy starts fully transparent, and without being a raycast target it leaves the pointer
    // to what lies below.
    image->setColor({1.0f, 1.0f, 1.0f, 0.0f});
    image->setRaycastTarget(false);
    m_cloneName = copy->name();
    m_isGoto = true;
}

void BVVSlotImage::sceneUpdate()
{
    if (!m_isGoto)
        return;
    auto copy = clone();
    if (!copy)
        return;
    auto image = copy->component<Platform::BVImageGraphic>();
    if (!image)
        return;
    // With 0.5 seconds and a frame of 0.1, alpha grows by 0.2. A time of zero or less completes
    // the fade in one update.
    const float step = m_time > 0.0f ? Platform::BVEngineTime::current()->deltaTime() / m_time : 1.0f;
    Platform::BVColor c = image->color();
    c.a = std::min(1.0f, c.a + step);
    image->setColor(c);
    if (c.a < 1.0f)
        return;
    // The picture is taken over before the copy is removed, so the old one does not show again in
    // between.
    m_isGoto = false;
    setSprite(image->sprite());
    copy->setParent(nullptr);
    copy->destroy();
}

// ---- Flying score

void BVVSlotScore::onCreate()
{
    BVVObject::onCreate();
    if (m_text)
        m_text->setText("");
    // This is the home position: each flight starts from it and flyEnd returns to it.
    if (auto n = node())
        m_localPositionStart = n->transform().anchoredPosition();
}

void BVVSlotScore::setText(const std::string& txt, bool isShow)
{
    if (isShow)
        show();
    else
        hide();
    if (m_text)
        m_text->setText(txt);
}

// The label is first set back home, so a flight can begin while an earlier one is still under way.
// The handlers capture nothing and find the score through their argument, so they hold no
// reference to it.
void BVVSlotScore::fly(float duration, float delay)
{
    show();
    moveTo(m_localPositionStart.x, m_localPositionStart.y);
    m_duration = duration;
    onMoveBegin = [](Views::BVVObject* v) {
        if (auto* s = dynamic_cast<BVVSlotScore*>(v))
            s->flyBegin();
    };
    onMoveEnd = [](Platform::BVComponent* c) {
        if (auto* s = dynamic_cast<BVVSlotScore*>(c))
            s->flyEnd();
    };
    auto target = m_flyTo.lock();
    // Without a living target the label flies to 0, 0.
    moveTo(target ? target->x() : 0.0f, target ? target->y() : 0.0f, duration, delay, 1);
}

// The rise is timed from the start of the move and not from the call to fly, so a delay does not
// use up part of it.
void BVVSlotScore::flyBegin()
{
    m_isFly = true;
    m_timeBegin = Platform::BVEngineTime::current()->time();
}

void BVVSlotScore::flyEnd()
{
    m_isFly = false;
    moveTo(m_localPositionStart.x, m_localPositionStart.y);
    hide();
}

void BVVSlotScore::sceneUpdate()
{
    BVVObject::sceneUpdate();
    if (!m_isFly)
        return;
    auto textNode = m_text ? m_text->node() : nullptr;
    // A duration of zero or less counts as already over, which avoids the division and puts the
    // text back at once.
    const double t = m_duration > 0.0f ? (Platform::BVEngineTime::current()->time() - m_timeBegin) / m_duration : 2.0;
    if (t > 1.0) {
        m_isFly = false;
        if (textNode)
            textNode->transform().setAnchoredPosition({0.0f, 0.0f});
        return;
    }
    // The rise is a triangle: with m_plusY at 400 it is 100 at a quarter of the time, 200 at half
    // and 100 at three quarters.
    const float rise = static_cast<float>(t < 0.5 ? t : 1.0 - t) * m_plusY;
    if (textNode)
        textNode->transform().setAnchoredPosition({0.0f, rise});
}

void BVVSlotScoreEvent::fly()
{
    if (auto s = m_score.lock())
        s->fly(1.0f, 0.0f);
}

} // namespace BV::Game::Slots
