/*
 * Turns events on the bus into the steps of one bonus or gamble game. The init event with this id
 * opens the game. Offers and step results for the id then refresh the stored node and action words
 * before the subclass hook runs, and turnSend carries the player's choice back. finish closes the
 * game once and clears whatever was armed during it. The component stays subscribed after that, so
 * the next init can open it again until it retires.
 */
#include "game/slots/server/games/BVVSlotGameBase.h"

#include "core/BVCommon.h"
#include "game/framework/BVGameCentralizedSlot.h"
#include "game/slots/kit/BVASlotTemplate.h"
#include "game/slots/kit/BVES.h"
#include "game/slots/kit/BVMSlotConfig.h"
#include "game/slots/script/BVMSlotModel.h"
#include "game/slots/bonus/BVSlotLampRunner.h"
#include "game/slots/kit/BVSlotValue.h"
#include "game/slots/kit/BVSlotWidgets.h"
#include "platform/scene/BVEffects.h"
#include "game/slots/server/machine/BVVSlotSounds.h"
#include "game/slots/server/machine/BVWSlot.h"
#include "platform/scene/BVNode.h"

namespace BV::Slot::Bonus {

using Game::Slots::BVES;

bool BVVSlotGameBase::listHas(const std::string& list, const std::string& name)
{
    if (list.empty() || name.empty())
        return false;
    // Whole words are compared, so "deal" is not found in "dealer,exit".
    for (const std::string& word : Common::BVCommon::stringToArray(list, ","))
        if (word == name)
            return true;
    return false;
}

void BVVSlotGameBase::onCreate()
{
    BVVTimed::onCreate();
    m_id = m_fixedId;
    m_bvaSlot = std::dynamic_pointer_cast<Game::Slots::BVASlotTemplate>(context());
    // A machine set from outside is kept. Otherwise the nearest one wins, since the search goes
    // upwards and stops at the first hit.
    if (m_slot.expired()) {
        // The machine is this node's, its parent's or its grandparent's.
        auto n = node();
        for (int32_t up = 0; n && up < 3 && m_slot.expired(); ++up, n = n->parent())
            if (auto s = n->component<Slots::BVWSlot>())
                m_slot = s;
    }
    eventSign(BVES::eBonusOrGambleInit, &BVVSlotGameBase::onGameInit);
    eventSign(BVES::eBonusTurnOffer, &BVVSlotGameBase::onBonusTurnOffer);
    eventSign(BVES::eBonusTurnMake, &BVVSlotGameBase::onBonusTurnMake);
    m_open = false;
    // idle comes last so that overrides can already use m_slot and m_bvaSlot.
    idle();
}

void BVVSlotGameBase::onRetire()
{
    eventUnsign(BVES::eBonusOrGambleInit, &BVVSlotGameBase::onGameInit);
    eventUnsign(BVES::eBonusTurnOffer, &BVVSlotGameBase::onBonusTurnOffer);
    eventUnsign(BVES::eBonusTurnMake, &BVVSlotGameBase::onBonusTurnMake);
    if (m_offerEndArmed)
        eventUnsign(BVES::eTurnOfferEnd, &BVVSlotGameBase::onOfferEnd);
    m_offerEndArmed = false;
    m_offerEndFn = nullptr;
    cancelAll();
    m_open = false;
    BVVTimed::onRetire();
}

bool BVVSlotGameBase::isMine(const BVDataPtr& bonus) const
{
    if (!bonus || isRetire())
        return false;
    // A missing or unreadable id yields no number at all, so such a node cannot pass for game 0.
    auto id = Game::Slots::slotParseInt(bonus->attrStr("id").value_or(""));
    return id && *id == m_id;
}

void BVVSlotGameBase::onGameInit(const Common::BVEventPtr& e)
{
    if (isRetire() || Game::Slots::slotUnbox<int32_t>(e ? e->m_data : nullptr) != m_id)
        return;
    m_open = true;
    // Cleared before open, because open may call historyArm for the first offer.
    m_historyArmed = false;
    show();
    open();
}

void BVVSlotGameBase::onBonusTurnOffer(const Common::BVEventPtr& e)
{
    auto bonus = e ? std::dynamic_pointer_cast<BVData>(e->m_data) : nullptr;
    if (!isMine(bonus))
        return;
    m_bonus = bonus;
    m_actions = bonus->attrStr("turn.actions").value_or("");
    offer(bonus);
    // The flag drops before history runs, so history itself may arm the following offer.
    if (m_historyArmed) {
        m_historyArmed = false;
        history(bonus);
    }
}

void BVVSlotGameBase::onBonusTurnMake(const Common::BVEventPtr& e)
{
    auto bonus = e ? std::dynamic_pointer_cast<BVData>(e->m_data) : nullptr;
    if (!isMine(bonus))
        return;
    m_action = bonus->attrStr("turn.action").value_or("");
    make(bonus);
}

void BVVSlotGameBase::turnSend(const std::string& action, const Fields& fields)
{
    auto turn = BVData::bvData("turn");
    turn->attrAdd("place", 1);
    turn->attrAdd("action", action);
    for (const auto& [name, value] : fields)
        turn->attrAdd(name, value);
    eventSend(Game::BVGameCentralizedSlot::eventTurnSend, turn);
}

void BVVSlotGameBase::onNextOfferEnd(double delay, std::function<void()> fn)
{
    m_offerEndDelay = delay;
    m_offerEndFn = std::move(fn);
    // Arming twice keeps one subscription and only swaps the delay and the function.
    if (!m_offerEndArmed)
        m_offerEndArmed = eventSign(BVES::eTurnOfferEnd, &BVVSlotGameBase::onOfferEnd);
}

void BVVSlotGameBase::onOfferEnd(const Common::BVEventPtr&)
{
    // The subscription, flag and function are all released before fn runs, so fn may arm the next
    // offer's end itself. The explicit null is needed because a moved-from std::function has no
    // defined content.
    eventUnsign(BVES::eTurnOfferEnd, &BVVSlotGameBase::onOfferEnd);
    m_offerEndArmed = false;
    auto fn = std::move(m_offerEndFn);
    m_offerEndFn = nullptr;
    if (!fn || isRetire())
        return;
    if (m_offerEndDelay <= 0.0)
        fn();
    else
        after("offerEnd", m_offerEndDelay, std::move(fn));
}

void BVVSlotGameBase::finish(int64_t win, Common::BVObjectPtr data)
{
    // Lowering m_open first makes a second finish, from a timer or from inside leaving, return
    // here, so one game sends one end record.
    if (!m_open)
        return;
    m_open = false;
    // leaving runs before cancelAll, so a delayed call it starts would be dropped with the others.
    leaving();
    cancelAll();
    if (m_offerEndArmed)
        eventUnsign(BVES::eTurnOfferEnd, &BVVSlotGameBase::onOfferEnd);
    m_offerEndArmed = false;
    m_offerEndFn = nullptr;
    m_historyArmed = false;
    // Clearing the words makes actionsHave false for a gamble that has ended. A bonus keeps its
    // last list.
    if (isGamble())
        m_actions.clear();
    hide();
    eventSend(isGamble() ? BVES::eGambleEnd : BVES::eBonusEnd,
              std::make_shared<Game::Slots::BVMSlotBonusOrGambleResult>(m_id, win, std::move(data)));
}

bool BVVSlotGameBase::isLampOn(const std::shared_ptr<Game::Slots::BVGameButton>& b)
{
    return b && b->m_highlight && b->m_highlight->isEnabled();
}

void BVVSlotGameBase::lampSet(const std::shared_ptr<Game::Slots::BVGameButton>& b, bool on)
{
    if (b && b->m_highlight)
        b->m_highlight->setEnabled(on);
}

void BVVSlotGameBase::lampStep(const Lamps& buttons) const
{
    if (!isShow() || buttons.empty())
        return;
    // The first hovered button holds the light: the other outlines go out and the run does not
    // advance in this step.
    for (size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i] && buttons[i]->isPointerEnter()) {
            for (size_t j = 0; j < buttons.size(); ++j)
                if (j != i)
                    lampSet(buttons[j], false);
            return;
        }
    // Both lists keep one entry for each button, missing ones as closed and unlit, so that the
    // index returned fits `buttons`.
    std::vector<bool> open, lit;
    for (const auto& b : buttons) {
        open.push_back(b && b->isEnable());
        lit.push_back(isLampOn(b));
    }
    const int32_t next = Game::Slots::lampRunnerNext(open, lit);
    if (next < 0) {
        // Nothing left to light: only the running lamp goes out; a disabled card's keeps.
        for (size_t i = 0; i < buttons.size(); ++i)
            if (open[i] && lit[i]) {
                lampSet(buttons[i], false);
                break;
            }
        return;
    }
    // Exactly one lamp stays on. If next is 2, button 2 is lit and the others go dark, disabled
    // ones included.
    for (size_t i = 0; i < buttons.size(); ++i)
        lampSet(buttons[i], static_cast<int32_t>(i) == next);
}

Slots::BVVSlotSounds* BVVSlotGameBase::sounds() const
{
    // A sound desk of another family gives null as well, so callers test the result.
    auto s = slot();
    return s ? dynamic_cast<Slots::BVVSlotSounds*>(s->m_sounds.get()) : nullptr;
}

} // namespace BV::Slot::Bonus
