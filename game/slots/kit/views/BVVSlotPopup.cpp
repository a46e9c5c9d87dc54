#include "game/slots/kit/views/BVVSlotPopup.h"

#include "game/slots/kit/BVES.h"
#include "game/slots/script/BVMSlotModel.h"
#include "game/slots/kit/BVMSlotUtil.h"
#include "game/slots/BVSlotMachines.h"
#include "game/slots/script/BVWSlot.h"
#include "platform/scene/BVNode.h"

namespace BV::Game::Slots {

namespace {

std::string replaced(std::string text, const std::string& what, const std::string& with)
{
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

void activate(const Platform::BVNodePtr& n, bool on)
{
    if (n)
        n->setActive(on);
}

} // namespace

// ---------------------------------------------------------------- shared

void BVVSlotPopupBase::onCreate()
{
    BVVTimed::onCreate();
    if (auto n = node())
        m_text = n->componentInChildren<Platform::BVLabel>(false);
    eventSign(BVES::eBalanceLessBet, &BVVSlotPopupBase::onBalanceLessBet);
    eventSign(BVES::eFreespinFirst, &BVVSlotPopupBase::onFreespinFirst);
    eventSign(BVES::ePopupFreespinResult, &BVVSlotPopupBase::onFeatureWin);
    eventSign(BVES::eSpinStart, &BVVSlotPopupBase::onSpinStart);
}

void BVVSlotPopupBase::onRetire()
{
    eventUnsign(BVES::eBalanceLessBet, &BVVSlotPopupBase::onBalanceLessBet);
    eventUnsign(BVES::eFreespinFirst, &BVVSlotPopupBase::onFreespinFirst);
    eventUnsign(BVES::ePopupFreespinResult, &BVVSlotPopupBase::onFeatureWin);
    eventUnsign(BVES::eSpinStart, &BVVSlotPopupBase::onSpinStart);
    cancelAll();
    BVVTimed::onRetire();
}

// ---------------------------------------------------------------- the script machines'

void BVVSlotPopup::onCreate()
{
    auto n = node();
    if (m_slot.expired())
        for (auto p = n ? n->parent() : nullptr; p; p = p->parent())
            if (auto s = p->component<BVWSlot>()) {
                m_slot = s;
                break;
            }
    for (const auto& l : {m_txtBet1, m_txtBet2})
        if (l)
            l->setText("");
    betButton(m_btnBet1, false);
    betButton(m_btnBet2, false);
    if (auto s = m_slot.lock())
        m_model = s->m_modelSlot;
    BVVSlotPopupBase::onCreate();
    eventSign(BVES::eNotMoneyRoridu, &BVVSlotPopup::onNotMoneyRoridu);
    eventSign(BVES::eNotEnoughForBankRoridu, &BVVSlotPopup::onNotEnoughForBankRoridu);
}

void BVVSlotPopup::onRetire()
{
    eventUnsign(BVES::eNotMoneyRoridu, &BVVSlotPopup::onNotMoneyRoridu);
    eventUnsign(BVES::eNotEnoughForBankRoridu, &BVVSlotPopup::onNotEnoughForBankRoridu);
    BVVSlotPopupBase::onRetire();
}

void BVVSlotPopup::linesShow(bool on)
{
    if (auto s = m_slot.lock())
        s->linesShow(on);
}

int64_t BVVSlotPopup::freeroundAll() const { return m_model ? m_model->freeroundAll() : 0; }
int64_t BVVSlotPopup::multiplicator() const { return m_model ? m_model->multiplicator() : 0; }
int64_t BVVSlotPopup::freeroundWin() const { return m_model ? m_model->freeroundWin() : 0; }
std::string BVVSlotPopup::handle() const { return m_model ? m_model->handle() : std::string(); }

void BVVSlotPopup::betButton(const std::shared_ptr<Platform::BVButton>& b, bool on)
{
    if (b)
        activate(b->node(), on);
}

Platform::BVNodePtr BVVSlotPopupBase::firstButton() const
{
    auto n = node();
    auto b = n ? n->componentInChildren<Platform::BVButton>(true) : nullptr;
    return b ? b->node() : nullptr;
}

void BVVSlotPopupBase::hidePopup()
{
    if (isRetire() || !isShow())
        return;
    linesShow(true);
    activate(m_backWin, false);
    activate(m_backLose, false);
    hide();
    cancelAll();
}

void BVVSlotPopupBase::message(const std::string& text)
{
    show();
    if (m_text)
        m_text->setText(text);
}

void BVVSlotPopupBase::backs(bool info, bool win, bool lose)
{
    activate(m_backInfo, info);
    activate(m_backWin, win);
    activate(m_backLose, lose);
}

void BVVSlotPopupBase::closeAfter(double seconds, bool cancelPending)
{
    if (cancelPending) {
        cancelAll();
        after("hidePopup", seconds, [this] { hidePopup(); });
    } else
        // The bank machine's money notices leave an earlier close standing.
        after("hidePopupKept", seconds, [this] { hidePopup(); });
}

void BVVSlotPopupBase::onBalanceLessBet(const Common::BVEventPtr&)
{
    message(localizable("slots.not_enough_money"));
    linesShow(false);
    activate(firstButton(), true);
    backs(true, false, false);
    closeAfter(10.0);
}

void BVVSlotPopupBase::onFreespinFirst(const Common::BVEventPtr&)
{
    std::string t = localizable("slots.freespin_in");
    if (hasModel()) {
        t = replaced(t, "#freespins#", std::to_string(freeroundAll()));
        t = replaced(t, "#multi#", std::to_string(multiplicator()));
    }
    message(replaced(t, "#CR#", "\n"));
    closeAfter(5.0);
}

void BVVSlotPopupBase::onFeatureWin(const Common::BVEventPtr&)
{
    const int64_t w = freeroundWin();
    const bool snowqueen = slotMachine(handle()).frozenFreeGames;
    if (w >= 1) {
        linesShow(false);
        backs(false, true, false);
        if (snowqueen)
            message("Congratulations!\nYou won in a feature\n" + BVMSlotUtil::points(w, true) + " points.");
        else
            message(replaced(replaced(localizable("slots.freespin_result"), "#win#", BVMSlotUtil::points(w, true)),
                             "#CR#", "\n"));
        closeAfter(5.0);
    } else if (snowqueen) {
        linesShow(false);
        backs(false, false, true);
        message("I'm stronger!\nSee you...");
        closeAfter(5.0);
    }
    activate(firstButton(), false);
}

void BVVSlotPopupBase::onSpinStart(const Common::BVEventPtr&) { hidePopup(); }

// ---------------------------------------------------------------- the bank machine's bets

void BVVSlotPopup::onNotMoneyRoridu(const Common::BVEventPtr&)
{
    linesShow(false);
    message(localizable("slots.slots_m3roridu.not_money_500"));
    betButton(m_btnBet1, false);
    betButton(m_btnBet2, false);
    closeAfter(4.5, false);
}

int32_t BVVSlotPopup::betOfStep(int32_t step) const
{
    const auto* c = m_model ? m_model->coin(step) : nullptr;
    return c ? c->price * m_model->linesCurrent() : 0;
}

void BVVSlotPopup::onNotEnoughForBankRoridu(const Common::BVEventPtr&)
{
    linesShow(false);
    message(localizable("slots.slots_m3roridu.not_enough_for_bank"));
    const int32_t k = m_model ? m_model->CoinFindForBalance() : 0;
    auto text = [](const std::shared_ptr<Platform::BVLabel>& l, int32_t v) {
        if (l)
            l->setText(std::to_string(v));
    };
    if (k == 1) {
        betButton(m_btnBet1, true);
        text(m_txtBet1, betOfStep(1));
        betButton(m_btnBet2, false);
    } else if (k >= 2) {
        betButton(m_btnBet1, true);
        betButton(m_btnBet2, true);
        text(m_txtBet1, betOfStep(k - 1));
        text(m_txtBet2, betOfStep(k));
    }
}

void BVVSlotPopup::onBtnBet1Roridu()
{
    betButton(m_btnBet1, false);
    betButton(m_btnBet2, false);
    const int32_t k = m_model ? m_model->CoinFindForBalance() : 0;
    if (m_model)
        m_model->coinCurrentSet(k >= 2 ? k - 1 : 1);
    hidePopup();
    if (auto s = m_slot.lock())
        s->onBetChange();
}

void BVVSlotPopup::onBtnBet2Roridu()
{
    betButton(m_btnBet1, false);
    betButton(m_btnBet2, false);
    const int32_t k = m_model ? m_model->CoinFindForBalance() : 0;
    if (m_model)
        m_model->coinCurrentSet(k);
    hidePopup();
    if (auto s = m_slot.lock())
        s->onBetChange();
}

} // namespace BV::Game::Slots
