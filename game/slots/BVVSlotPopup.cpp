/*
 * Turns the machine's events into one message box with a text, a fitting background and a timed
 * close. A handler writes its text through message(), may pick the background through backs() and
 * arms the close through closeAfter(); one notice also offers up to two bets on buttons. Those
 * buttons work the other way: they change the model's coin, close the box and tell the machine
 * that the bet changed. Handlers that cover the pay lines hide them, and hidePopup() brings them
 * back.
 */
#include "game/slots/BVVSlotPopup.h"

#include "game/slots/BVES.h"
#include "game/slots/BVMSlotModel.h"
#include "game/slots/BVMSlotUtil.h"
#include "game/slots/BVWSlot.h"
#include "platform/scene/BVNode.h"

namespace BV::Game::Slots {

namespace {

// The search goes on behind the inserted text, so a replacement that holds the marker itself isn't
// replaced again. The marker must not be empty: an empty one is found at every position and the
// loop wouldn't end.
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

void BVVSlotPopup::onCreate()
{
    BVVTimed::onCreate();
    auto n = node();
    if (n)
        m_text = n->componentInChildren<Platform::BVLabel>(false);
    // A machine set beforehand is kept; otherwise the nearest ancestor that carries one is taken.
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
    eventSign(BVES::eBalanceLessBet, &BVVSlotPopup::onBalanceLessBet);
    eventSign(BVES::eFreespinFirst, &BVVSlotPopup::onFreespinFirst);
    eventSign(BVES::ePopupFreespinResult, &BVVSlotPopup::onFeatureWin);
    eventSign(BVES::eSpinStart, &BVVSlotPopup::onSpinStart);
    eventSign(BVES::eNotMoneyRoridu, &BVVSlotPopup::onNotMoneyRoridu);
    eventSign(BVES::eNotEnoughForBankRoridu, &BVVSlotPopup::onNotEnoughForBankRoridu);
}

void BVVSlotPopup::onRetire()
{
    eventUnsign(BVES::eBalanceLessBet, &BVVSlotPopup::onBalanceLessBet);
    eventUnsign(BVES::eFreespinFirst, &BVVSlotPopup::onFreespinFirst);
    eventUnsign(BVES::ePopupFreespinResult, &BVVSlotPopup::onFeatureWin);
    eventUnsign(BVES::eSpinStart, &BVVSlotPopup::onSpinStart);
    eventUnsign(BVES::eNotMoneyRoridu, &BVVSlotPopup::onNotMoneyRoridu);
    eventUnsign(BVES::eNotEnoughForBankRoridu, &BVVSlotPopup::onNotEnoughForBankRoridu);
    cancelAll();
    BVVTimed::onRetire();
}

void BVVSlotPopup::linesShow(bool on)
{
    if (auto s = m_slot.lock())
        s->linesShow(on);
}

void BVVSlotPopup::betButton(const std::shared_ptr<Platform::BVButton>& b, bool on)
{
    if (b)
        activate(b->node(), on);
}

Platform::BVNodePtr BVVSlotPopup::firstButton() const
{
    auto n = node();
    auto b = n ? n->componentInChildren<Platform::BVButton>(true) : nullptr;
    return b ? b->node() : nullptr;
}

// Does nothing on a hidden or retiring box, so the spin start and a late close may both call it.
// The pending closes are cancelled so that none of them cuts short a message shown later.
void BVVSlotPopup::hidePopup()
{
    if (isRetire() || !isShow())
        return;
    linesShow(true);
    activate(m_backWin, false);
    activate(m_backLose, false);
    hide();
    cancelAll();
}

void BVVSlotPopup::message(const std::string& text)
{
    show();
    if (m_text)
        m_text->setText(text);
}

void BVVSlotPopup::backs(bool info, bool win, bool lose)
{
    activate(m_backInfo, info);
    activate(m_backWin, win);
    activate(m_backLose, lose);
}

void BVVSlotPopup::closeAfter(double seconds, bool cancelPending)
{
    if (cancelPending) {
        cancelAll();
        after("hidePopup", seconds, [this] { hidePopup(); });
    } else
        // The bank machine's money notices leave an earlier close standing.
        after("hidePopupKept", seconds, [this] { hidePopup(); });
}

void BVVSlotPopup::onBalanceLessBet(const Common::BVEventPtr&)
{
    message(localizable("slots.not_enough_money"));
    linesShow(false);
    activate(firstButton(), true);
    backs(true, false, false);
    closeAfter(10.0);
}

// With a model, 10 free games at multiplier 3 put 10 for "#freespins#" and 3 for "#multi#"; "#CR#"
// becomes a line break either way.
void BVVSlotPopup::onFreespinFirst(const Common::BVEventPtr&)
{
    std::string t = localizable("slots.freespin_in");
    if (m_model) {
        t = replaced(t, "#freespins#", std::to_string(m_model->freeroundAll()));
        t = replaced(t, "#multi#", std::to_string(m_model->multiplicator()));
    }
    message(replaced(t, "#CR#", "\n"));
    closeAfter(5.0);
}

// Without a win only the snow queen machine shows something, its losing text; elsewhere no message
// opens.
void BVVSlotPopup::onFeatureWin(const Common::BVEventPtr&)
{
    const int64_t w = m_model ? m_model->freeroundWin() : 0;
    const bool snowqueen = m_model && m_model->handle().find("slots_snowqueen") != std::string::npos;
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

void BVVSlotPopup::onSpinStart(const Common::BVEventPtr&) { hidePopup(); }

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

// The step k from the model decides the offers. For k = 3 the buttons offer steps 2 and 3; for k =
// 1 there is no lower step, so only the first button shows.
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

// Looks the step up again instead of keeping the one written on the button, by the same rule as
// the offer: k = 3 sets step 2, k = 1 sets step 1.
void BVVSlotPopup::onBtnBet1Roridu()
{
    betButton(m_btnBet1, false);
    betButton(m_btnBet2, false);
    const int32_t k = m_model ? m_model->CoinFindForBalance() : 0;
    if (m_model)
        m_model->coinCurrentSet(k >= 2 ? k - 1 : 1);
    // Closed before onBetChange, which checks the balance for the new bet and may open the box
    // again; hiding afterwards would remove that message.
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
