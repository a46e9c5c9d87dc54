/*
 * Carries a bonus or gamble through its life on a slot machine: it finds the machine's model,
 * waits for an init event with its own id, opens, exchanges steps with the machine's script and
 * reports the win on leaving. Bonuses and gambles share this path; isGamble picks the end event
 * and the kind of request. Callbacks handed to the script or a button carry the object's token and
 * check it before touching the object. The remaining methods build and prepare common screen
 * parts.
 */
#include "game/slots/bonus/BVVSlotBonusBase.h"

#include "core/BVEvent.h"
#include "game/slots/kit/BVASlotTemplate.h"
#include "game/slots/kit/BVES.h"
#include "game/slots/script/BVMSlotModel.h"
#include "game/slots/kit/BVSlotCommonModule.h"
#include "game/slots/kit/BVSlotValue.h"
#include "game/slots/kit/views/BVVSlotBalance.h"
#include "game/slots/script/BVWSlot.h"
#include "platform/scene/BVControls.h"
#include "platform/scene/BVGraphics.h"
#include "platform/engine/BVRandom.h"
#include "platform/scene/BVNode.h"
#include "platform/scene/BVTemplate.h"
#include "ui/style/BVVKit.h"

namespace BV::Game::Slots {

void BVVSlotBonusBase::onCreate()
{
    BVVTimed::onCreate();
    m_lgaSlot = std::dynamic_pointer_cast<BVASlotTemplate>(context());
    if (auto slot = m_slot.lock())
        m_model = slot->m_modelSlot;
    if (m_lgaSlot)
        m_handle = m_lgaSlot->gameHandle();
    else if (m_model)
        m_handle = m_model->handle();
    // Set before the events are signed, since onBonusInit compares the incoming id with it.
    m_id = m_fixedId;
    m_step = 0;
    bonusDataSet();
    eventSign(BVES::eBonusDataUpdate, &BVVSlotBonusBase::onBonusDataUpdate);
    eventSign(BVES::eBonusOrGambleInit, &BVVSlotBonusBase::onBonusInit);
    background(false);
}

void BVVSlotBonusBase::onRetire()
{
    eventUnsign(BVES::eBonusDataUpdate, &BVVSlotBonusBase::onBonusDataUpdate);
    eventUnsign(BVES::eBonusOrGambleInit, &BVVSlotBonusBase::onBonusInit);
    cancelAll();
    m_open = false;
    BVVTimed::onRetire();
}

void BVVSlotBonusBase::onBonusDataUpdate(const Common::BVEventPtr&) { bonusDataSet(); }

void BVVSlotBonusBase::onBonusInit(const Common::BVEventPtr& e)
{
    // The event's data is the id of the bonus to open, so an event for another id is ignored, as
    // is any after retirement.
    if (slotUnbox<int32_t>(e ? e->m_data : nullptr) != m_id || isRetire())
        return;
    m_open = true;
    open();
}

void BVVSlotBonusBase::bonusExit()
{
    hide();
    background(false);
    cancelAll();
    m_open = false;
    // Sent last, once the screen is hidden, the timers are cancelled and m_open is false, so
    // whatever a listener starts in response is not undone by this cleanup.
    eventSend(isGamble() ? BVES::eGambleEnd : BVES::eBonusEnd,
              std::make_shared<BVMSlotBonusOrGambleResult>(m_id, resultWin()));
}

// The return value tells only whether the request went out; the answer comes through handler,
// which may be empty.
bool BVVSlotBonusBase::stepSend(const std::vector<std::pair<std::string, std::string>>& step,
                                std::function<void(const Common::BVDataPtr& answer)> handler)
{
    if (!m_model) {
        logErr(className() + ": no machine model, step not sent");
        return false;
    }
    auto body = m_model->requestBonus(isGamble(), m_id, step);
    auto token = this->token();
    const bool sent = m_model->scriptSend(body, [token, this, handler](const Common::BVDataPtr& answer) {
        // The token is tested first because isRetire needs a live object. For a bonus gone or
        // retired the answer is dropped and handler is not called.
        if (token.expired() || isRetire())
            return;
        if (handler)
            handler(answer);
    });
    if (!sent)
        logErr(className() + ": the machine's script cannot be reached, step not sent");
    return sent;
}

void BVVSlotBonusBase::wheelStarted(const std::shared_ptr<Platform::BVButton>& spin, const Common::BVDataPtr& answer)
{
    logMsg("onScriptStart data=" + (answer ? answer->toString() : std::string("none")));
    if (!spin)
        return;
    if (spin->node())
        spin->node()->setActive(true);
    spin->setInteractable(true);
}

void BVVSlotBonusBase::sound(const std::string& name)
{
    if (auto slot = m_slot.lock())
        slot->bonusSound(name);
}

void BVVSlotBonusBase::background(bool on)
{
    if (m_bgBonus)
        m_bgBonus->setActive(on);
}

void BVVSlotBonusBase::buildBackdrop(BVVSlotBonusBase& g, const Platform::BVNodePtr& n)
{
    namespace Kit = Views::Kit;
    namespace Style = Views::Style;
    Kit::fill(n, 0.0f, Style::barHeight, 0.0f, Style::barHeight);
    auto bg = n->addChild("Background");
    // The negated values cancel the parent's bar-height ones, so the background reaches under the
    // bars as well.
    Kit::fill(bg, 0.0f, -Style::barHeight, 0.0f, -Style::barHeight);
    Kit::backdrop(bg, Style::background);
    g.m_bgBonus = bg;
}

void BVVSlotBonusBase::buildFrame(BVVSlotBonusBase& g, const Platform::BVNodePtr& n, const std::string& title)
{
    namespace Kit = Views::Kit;
    namespace Style = Views::Style;
    buildBackdrop(g, n);
    auto head = n->addChild("Title");
    Kit::topBand(head, Style::textTitle * 2.0f, Style::padding, Style::padding);
    Kit::label(head, Style::textTitle)->setText(title);
}

// Yields null if the text, its parent, the placer or a template with a balance component is
// absent; the copy joins the scene only after these checks.
std::shared_ptr<BVVSlotBalance> BVVSlotBonusBase::animBalanceOver(const std::shared_ptr<Platform::BVLabel>& text)
{
    auto n = text ? text->node() : nullptr;
    auto parent = n ? n->parent() : nullptr;
    auto placer = parent ? parent->find("balance_placer") : nullptr;
    auto tpl = BVSlotCommonModule::animBalance();
    // The placer must be a direct sibling of the text: its anchors and position are copied below
    // and mean the same only under the same parent.
    if (!placer || !tpl || placer->parent() != parent)
        return nullptr;
    auto copy = tpl->build();
    if (!copy || !copy->component<BVVSlotBalance>())
        return nullptr;
    parent->addChild(copy);
    copy->setSiblingIndex(n->siblingIndex() + 1);
    const auto& from = placer->transform();
    auto& to = copy->transform();
    to.setAnchors(from.anchorMin(), from.anchorMax());
    to.setPivot(from.pivot());
    to.setSizeDelta(from.sizeDelta());
    to.setAnchoredPosition(from.anchoredPosition());
    to.setLocalScale(from.localScale());
    auto balance = copy->component<BVVSlotBalance>();
    balance->create(std::static_pointer_cast<BVWSlotBase>(m_slot.lock()));
    balance->setTextFieldBalance(text);
    return balance;
}

int32_t BVVSlotBonusBase::drawBelow(int32_t n)
{
    // When set, m_draw replaces the engine's generator and gets n unchanged; otherwise a missing
    // generator or an n below 1 gives 0.
    if (m_draw)
        return m_draw(n);
    auto r = Platform::BVRandom::current();
    return r && n > 0 ? r->range(0, n) : 0;
}

Common::BVDataPtr BVVSlotBonusBase::infoOf(const Common::BVDataPtr& answer)
{
    return answer ? answer->node("info") : nullptr;
}

void BVVSlotBonusBase::wheelScreen(const std::vector<std::shared_ptr<Platform::BVLabel>>& texts, bool& flashNow,
                                    const std::shared_ptr<Platform::BVButton>& button, std::function<void()> flash,
                                    std::function<void()> spin)
{
    for (const auto& t : texts)
        if (t)
            t->setText("");
    flashNow = false;
    after("flashLamps", 0.5, std::move(flash), 0, 0.5);
    if (button) {
        auto token = this->token();
        // The button keeps this handler, so the token is checked before spin runs, in case the
        // bonus is already gone when a click comes.
        button->onClick.add([token, spin = std::move(spin)] {
            if (!token.expired())
                spin();
        });
    }
    hide();
}

} // namespace BV::Game::Slots
