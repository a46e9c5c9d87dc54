/*
 * Shows the booster icons and counts of a match-3 slot machine, and plays the mascot's reactions
 * to its spins. The bar reads its counts from the match-3 model and redraws on creation, at spin
 * start and on a bet change; in between, a booster-add event animates a single icon and then
 * writes its new count. The mascot gets its machine from its context and switches between idle,
 * spin and laugh on the spin events. Both reach the machine through a weak pointer that is locked
 * at each use.
 */
#include "game/slots/server/machine/BVVSlotBoosters.h"

#include "core/BVEvent.h"
#include "game/slots/kit/BVES.h"
#include "game/slots/kit/BVSlotValue.h"
#include "game/slots/server/machine/BVWSlot.h"
#include "platform/scene/BVTween.h"

namespace BV::Slot::Slots {

using Game::Slots::BVES;
using Game::Slots::BVMSlotSpinResultComb;

namespace {
constexpr int32_t kEase = static_cast<int32_t>(Platform::BVTweenMethod::EaseInOut);
const Platform::BVColor kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const Platform::BVColor kBlack{0.0f, 0.0f, 0.0f, 1.0f};
} // namespace

// Booster kinds are numbered from 1 in the order of this array, so kind 3 is entry 2, the bomb.
// Any other number gives null. text() must keep the same order, or counts would appear under the
// wrong icons.
BVVSlotBoosters::Icon BVVSlotBoosters::icon(int32_t kind) const
{
    const std::array<Icon, 6> all{m_cellDel, m_line, m_bomb, m_lightning, m_cellAny, m_steps};
    return kind >= 1 && kind <= 6 ? all[static_cast<size_t>(kind - 1)] : nullptr;
}

BVVSlotBoosters::Text BVVSlotBoosters::text(int32_t kind) const
{
    const std::array<Text, 6> all{m_txtCellDel, m_txtLine, m_txtBomb, m_txtLightning, m_txtCellAny, m_txtSteps};
    return kind >= 1 && kind <= 6 ? all[static_cast<size_t>(kind - 1)] : nullptr;
}

std::shared_ptr<Views::BVVObject> BVVSlotBoosters::iconView(int32_t kind) const
{
    // Null when the icon is unset, has no node, or its node carries no BVVObject; callers then
    // skip the scaling.
    auto i = icon(kind);
    return i && i->node() ? i->node()->component<Views::BVVObject>() : nullptr;
}

void BVVSlotBoosters::onCreate()
{
    auto owner = m_slot.lock();
    // Without a preset machine, the nearest ancestor node that carries one is taken.
    for (auto n = node() ? node()->parent() : nullptr; n && !owner; n = n->parent())
        owner = n->component<BVWSlot>();
    m_slot = owner;
    const bool match3 = owner && (owner->m_match3 || owner->m_match3Bonus);
    m_match3Model = owner ? owner->m_modelMatch3 : nullptr;
    if (!match3 || !m_match3Model) {
        // A machine without a match-3 game has no booster bar.
        if (node())
            node()->setActive(false);
        // Returning before the event sign-ups means a hidden bar never reacts to spins or wins.
        return;
    }
    boosterSet();
    // The combination may arrive by value or as a pointer; a null pointer or any other payload is
    // ignored.
    eventSign(BVES::eBoosterAddAnim, Common::BVAction::fn([this](const Common::BVEventPtr& e) {
        auto d = e ? e->m_data : nullptr;
        if (auto v = std::dynamic_pointer_cast<Game::Slots::BVSlotValue<BVMSlotSpinResultComb>>(d))
            boosterAdd(v->m_value);
        else if (auto p = std::dynamic_pointer_cast<Game::Slots::BVSlotValue<BVMSlotSpinResultComb*>>(d); p && p->m_value)
            boosterAdd(*p->m_value);
    }));
    eventSign(BVES::eSpinStart, Common::BVAction::fn([this](const Common::BVEventPtr&) { boosterSet(); }));
    eventSign(BVES::eBetChange, Common::BVAction::fn([this](const Common::BVEventPtr&) { boosterSet(); }));
}

void BVVSlotBoosters::onRetire() { eventUnsignAll(); }

void BVVSlotBoosters::boosterSet()
{
    auto slot = m_slot.lock();
    if (!slot || !slot->m_modelSlot || !m_match3Model)
        return;
    const int32_t coin = slot->m_modelSlot->coinCurrent();
    for (int32_t k = 1; k <= 6; ++k) {
        auto i = icon(k);
        auto t = text(k);
        const int32_t n = m_match3Model->boosterCount(k);
        // A kind counts as held only if the current coin reaches its number and at least one is
        // owned. With coin 3, kind 2 with count 4 is white and shows "4", kind 3 with count 0 is
        // black with the glow material, and kind 5 is black without glow or text even if owned.
        const bool held = k <= coin && n >= 1;
        if (t)
            t->setText(held ? std::to_string(n) : std::string());
        if (!i)
            continue;
        i->setColor(held ? kWhite : kBlack);
        i->material() = k <= coin && !held ? m_glow : Material{};
        if (held)
            if (auto v = iconView(k))
                v->scaleTo(kRestScale, kRestScale);
    }
}

void BVVSlotBoosters::boosterAdd(const BVMSlotSpinResultComb& comb)
{
    BVES::Log("boosterAdd id=" + std::to_string(comb.boosterId));
    auto v = iconView(comb.boosterId);
    if (!v)
        return;
    const int32_t kind = comb.boosterId;
    const int32_t count = comb.boosters;
    // The callbacks capture a raw this, so each one checks the token before touching a member.
    auto token = this->token();
    v->context(std::make_shared<Game::Slots::BVSlotValue<BVMSlotSpinResultComb>>(comb));
    // The scale runs in a chain: down to 0.3, where the icon turns white, up to 0.8, then to the
    // rest scale, where the count is written. Each stage installs the next handler before starting
    // its tween. That assignment replaces the running callback, so only the parameter is used
    // after it, not the captures.
    v->onScaleEnd = [this, token, kind, count](Views::BVVObject* shrunk) {
        if (token.expired())
            return;
        if (auto i = icon(kind)) {
            i->material().clear();
            i->setColor(kWhite);
        }
        shrunk->onScaleEnd = [this, token, kind, count](Views::BVVObject* grown) {
            if (token.expired())
                return;
            grown->onScaleEnd = [this, token, kind, count](Views::BVVObject* settled) {
                if (!token.expired())
                    if (auto t = text(kind))
                        t->setText(std::to_string(count));
                settled->onScaleEnd = nullptr; // last: this drops the running callback
            };
            grown->scaleTo(kRestScale, kRestScale, 0.3f, 0.0f, kEase);
        };
        shrunk->scaleTo(0.8f, 0.8f, 0.3f, 0.0f, kEase);
    };
    v->scaleTo(0.3f, 0.3f, 0.3f, 0.5f, kEase);
}

// ---------------------------------------------------------------- mascots

void BVVSlotHero::onCreate()
{
    // A context of another type leaves the machine empty, and lock() then yields null.
    auto c = std::dynamic_pointer_cast<Game::Slots::BVSlotValue<std::weak_ptr<BVWSlot>>>(context());
    m_slot = c ? c->m_value : std::weak_ptr<BVWSlot>();
}

void BVVSlotHeroGhost::sceneAwake()
{
    BVVSlotHero::sceneAwake();
    // An animator that is already assigned takes precedence over the one on this node.
    if (!m_animator && node())
        m_animator = node()->component<Platform::BVAnimator>();
}

void BVVSlotHeroGhost::onCreate()
{
    BVVSlotHero::onCreate();
    auto slot = m_slot.lock();
    m_model = slot ? slot->m_modelSlot : nullptr;
    eventSign(BVES::eSpinStart, Common::BVAction::fn([this](const Common::BVEventPtr&) { playSpin(); }));
    eventSign(BVES::eSpinStop, Common::BVAction::fn([this](const Common::BVEventPtr& e) {
        m_result = e ? std::dynamic_pointer_cast<BVMSlotSpinResult>(e->m_data) : nullptr;
        const int32_t losses = m_model ? m_model->lossCount() : 0;
        // Laughs at every third loss in a row of the count (3, 6, 9, but not 4), given an action
        // bet and no autoplay. Without a model losses is 0, so the first test fails before m_model
        // is dereferenced.
        if (losses >= 3 && losses % 3 == 0 && m_model->isActionBet() && !BVWSlot::isAutoplay())
            playLaugh();
        else
            playIdle();
    }));
}

void BVVSlotHeroGhost::onRetire() { eventUnsignAll(); }

void BVVSlotHeroGhost::playIdle()
{
    if (m_animator)
        m_animator->play("idle");
    // The state number is set even without an animator: 1 idle, 2 spin, 3 laugh.
    m_id = 1;
}

void BVVSlotHeroGhost::playSpin()
{
    if (m_animator)
        m_animator->play("spin");
    m_id = 2;
}

void BVVSlotHeroGhost::playLaugh()
{
    if (auto slot = m_slot.lock(); slot && slot->m_sounds)
        slot->m_sounds->playHeroLaugh();
    if (m_animator)
        m_animator->play("laugh");
    m_id = 3;
}

} // namespace BV::Slot::Slots
