/*
 * Lights a row of lamps up to the current level and animates the change between levels. Level and
 * bet events end in setLevel, which picks an animator state for each usable lamp by comparing its
 * number with the old and new level. A fall to level 1 goes to animLevelToFirst instead, which
 * calls itself again through the engine clock until it arrives. The lamps know nothing of levels:
 * each frame they turn their animator's state into a colour and a size.
 */
#include "game/slots/script/BVVSlotLevels.h"

#include "core/BVEvent.h"
#include "game/slots/kit/BVES.h"
#include "game/slots/script/BVMSlotModel.h"
#include "game/slots/kit/BVSlotValue.h"
#include "game/slots/script/BVWSlot.h"
#include "platform/engine/BVEngineTime.h"
#include "platform/scene/BVNode.h"
#include "ui/style/BVVKit.h"

#include <algorithm>
#include <cmath>

namespace BV::Game::Slots {

namespace {

// Seconds before the walk's next step, by the level just reached.
double walkDelay(int32_t level)
{
    // The waits shorten on the way down: a walk from 7 to 1 waits 1.0, 0.86, 0.70, 0.57 and 0.47
    // s, 3.6 s in all.
    switch (level) {
    case 2:
        return 0.47;
    case 3:
        return 0.57;
    case 4:
        return 0.70;
    case 5:
        return 0.86;
    default:
        return 1.0;
    }
}

} // namespace

namespace Kit = Views::Kit;
namespace Style = Views::Style;

Platform::BVNodePtr BVVSlotLevels::build(const Platform::BVNodePtr& parent, const std::string& name, int32_t count)
{
    auto n = parent->addChild(name);
    auto levels = n->addComponent<BVVSlotLevels>();
    levels->m_levels = count;
    for (int32_t i = 1; i <= count; ++i) {
        auto lamp = n->addChild("Level" + std::to_string(i));
        // The lamps share the width evenly: of 7, lamp 3 spans 2/7 to 3/7.
        const float from = static_cast<float>(i - 1) / static_cast<float>(count);
        const float to = static_cast<float>(i) / static_cast<float>(count);
        lamp->transform().setAnchors({from, 0.5f}, {to, 0.5f});
        lamp->transform().setSizeDelta({-Style::gap / 2.0f, 12.0f});
        Kit::image(lamp, Style::Sprite::cell, Style::surfaceRaised)->setRaycastTarget(false);
        auto a = lamp->addComponent<Platform::BVAnimator>();
        a->addState("next", {"next", 1.0f, true, {}});
        for (const char* state : {"anim_first", "anim"})
            a->addState(state, {state, BVVSlotLevelLamp::clipSeconds, false, {}});
        for (const char* state : {"current", "prev"})
            a->addState(state, {state, 1.0f, true, {}});
        // Image and animator are on the node by now, for the lamp looks both up in sceneAwake.
        lamp->addComponent<BVVSlotLevelLamp>();
        levels->m_animators.push_back(a);
    }
    return n;
}

void BVVSlotLevelLamp::sceneAwake()
{
    auto n = node();
    m_image = n ? n->component<Platform::BVImageGraphic>() : nullptr;
    m_animator = n ? n->component<Platform::BVAnimator>() : nullptr;
}

void BVVSlotLevelLamp::sceneLateUpdate()
{
    if (!m_image || !m_animator)
        return;
    // A state not named below, "next" among them, keeps the dark colour and the normal size.
    const std::string& state = m_animator->currentState();
    Platform::BVColor c = Style::surfaceRaised;
    float scale = 1.0f;
    if (state == "current")
        c = Style::gold;
    else if (state == "prev")
        c = {Style::gold.r * 0.6f, Style::gold.g * 0.6f, Style::gold.b * 0.6f, 1.0f};
    else if (state == "anim" || state == "anim_first") {
        // From dark to lit, swelling and settling.
        const float t = std::clamp(m_animator->normalizedTime(), 0.0f, 1.0f);
        const auto& d = Style::surfaceRaised;
        c = {d.r + (Style::gold.r - d.r) * t, d.g + (Style::gold.g - d.g) * t, d.b + (Style::gold.b - d.b) * t, 1.0f};
        // At t = 0.5 the lamp is 1.25 times its size. At t = 1 it is back to normal size in full
        // gold, the look of "current", so a change to that state shows no jump.
        scale = 1.0f + 0.25f * std::sin(3.14159265f * t);
    }
    m_image->setColor(c);
    if (auto n = node())
        n->transform().setLocalScale({scale, scale});
}

void BVVSlotLevels::onCreate()
{
    BVVObject::onCreate();
    if (auto slot = m_slot.lock())
        m_model = slot->m_modelSlot;
    eventSign(BVES::eLevelAnim, &BVVSlotLevels::onLevelAnim);
    eventSign(BVES::eLevelSet, &BVVSlotLevels::onLevelFollow);
    eventSign(BVES::eBetSetFromServer, &BVVSlotLevels::onLevelFollow);
    eventSign(BVES::eBetChange, &BVVSlotLevels::onLevelFollow);
    // m_level starts at 0, so the first level shown is animated: lamp 1 with "anim_first", a
    // higher lamp with "anim".
    if (m_model)
        setLevel(m_model->levelCurrent(), true);
    BVES::Log("onCreate BVVSlotLevels");
}

void BVVSlotLevels::onRetire()
{
    // The walk's next step holds a bare this and must not run after the view has retired.
    Platform::BVEngineTime::current()->cancelInvoke(m_calls);
    m_calls = std::make_shared<bool>(true);
    BVVObject::onRetire();
}

void BVVSlotLevels::onLevelAnim(const Common::BVEventPtr& e)
{
    int32_t n = slotUnbox<int32_t>(e ? e->m_data : nullptr);
    // A number below 1 stands for the model's current level.
    if (n < 1) {
        if (!m_model)
            return;
        n = m_model->levelCurrent();
    }
    setLevel(n, true);
}

void BVVSlotLevels::onLevelFollow(const Common::BVEventPtr&)
{
    if (m_model)
        setLevel(m_model->levelCurrent(), false);
}

std::shared_ptr<Platform::BVAnimator> BVVSlotLevels::usable(int32_t i) const
{
    // Levels count from 1, the vector from 0. Callers skip a lamp that is out of range or
    // inactive, so it keeps the state it had.
    if (i < 1 || i > static_cast<int32_t>(m_animators.size()))
        return nullptr;
    const auto& a = m_animators[static_cast<size_t>(i - 1)];
    return a && a->isActiveAndEnabled() ? a : nullptr;
}

void BVVSlotLevels::setLevel(int32_t num, bool anim)
{
    const int32_t old = m_level;
    const bool moving = anim && num != old;
    // The walk uses m_level as its own position, so num is not stored here.
    if (num == 1 && old > 1 && moving) {
        animLevelToFirst();
        return;
    }
    // An animated fall to a level above 1, such as 5 to 3, also lands here and moves the light
    // without a clip.
    m_level = num;
    for (int32_t i = 1; i <= m_levels; ++i) {
        auto a = usable(i);
        if (!a)
            continue;
        // Reached when the old level was below 1, as at the first show; a fall to 1 has left for
        // the walk above.
        if (moving && m_level == 1 && i == 1)
            a->play("anim_first");
        else if (old < num && num > 1 && anim && i == m_level) {
            // On a rise from 2 to 5, lamp 5 plays this, lamps 1 to 4 "prev" and the rest "next".
            a->play("anim");
            // As the last sibling the swelling lamp is drawn over its neighbours. Its place in the
            // row comes from its anchors and m_animators keeps its order, so neither changes.
            if (auto n = a->node())
                if (auto p = n->parent())
                    n->setSiblingIndex(static_cast<int32_t>(p->children().size()) - 1);
        } else if (i == m_level)
            a->play("current");
        else if (i < m_level)
            a->play("prev");
        else
            a->play("next");
    }
}

void BVVSlotLevels::animLevelToFirst()
{
    BVES::Log("animLevelToFirst");
    // The first step is taken at once: from 3, level 2 comes now and level 1 after 0.47 s.
    m_level = std::max(m_level - 1, 1);
    for (int32_t i = 1; i <= m_levels; ++i)
        if (auto a = usable(i))
            a->play(i == m_level ? "anim_first" : i < m_level ? "prev" : "next");
    if (auto slot = m_slot.lock())
        slot->playLevel(m_level);
    // At level 1 no further step is scheduled, which ends the walk.
    if (m_level > 1)
        Platform::BVEngineTime::current()->invoke(m_calls, "animLevelToFirst", walkDelay(m_level),
                                                  [this] { animLevelToFirst(); });
}

} // namespace BV::Game::Slots
