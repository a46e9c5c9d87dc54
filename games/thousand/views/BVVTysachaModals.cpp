/*
 * Builds the templates of the bid, bet-change, pass and redeal dialogs and turns their buttons
 * into calls on the seat model held in m_data. The bet dialog keeps its bid and range in its
 * labels: update() fills them, the step buttons move the bid inside the range, and the answer
 * reads it back. Its two variants share one class and differ by whether m_buttonRaspisat exists.
 * An answer goes to the seat first and hideModal() comes last, so a dialog closes even when there
 * is no seat to answer for.
 */
#include "games/thousand/views/BVVTysachaModals.h"

#include "games/thousand/BVMTysacha.h"

#include "core/BVCommon.h"
#include "ui/media/frame/BVVSafeArea.h"
#include "game/views/BVVBidWindowParts.h"
#include "game/views/BVVGameModalParts.h"
#include "ui/style/BVVKit.h"

#include <cmath>
#include <functional>

namespace BV::Game::Tysacha::Modal {

namespace Kit = Views::Kit;
namespace Style = Views::Style;
using Platform::BVButton;
using Platform::BVLabel;
using Platform::BVNode;
using Platform::BVNodePtr;
using Place::BVMTysachaPlaceMy;

using namespace BV::Game::ModalParts;

namespace {
// The delay given to the seat model with every answer sent from these dialogs.
constexpr float kStepDelay = 0.01f;

// With `change` false no Raspisat button is made and m_buttonRaspisat stays null. isBetChange(),
// update() and onTimer() rely on that null to recognise the plain bid dialog.
BVNodePtr betTemplate(const char* name, bool change)
{
    auto f = frame(name);
    auto m = f.root->addComponent<BVVTysachaBet>();
    m->m_title = line(f.panel, "Title", Style::textTitle, Style::text);
    // Three buttons share the width left after two paddings and two gaps: with a content width of
    // 320, padding 10 and gap 6, each gets (320 - 20 - 12) / 3 = 96. Two buttons have one gap
    // between them, so each would get (320 - 20 - 6) / 2 = 147.
    const float third = (Style::contentWidth - 2.0f * Style::padding - 2.0f * Style::gap) / 3.0f;
    bidStepper(f, m.get());
    const float half = (Style::contentWidth - 2.0f * Style::padding - Style::gap) / 2.0f;
    auto answers = row(f.panel, "Buttons");
    const float width = change ? third : half;
    m->m_buttonPassLabel = button<BVVTysachaBet>(answers, "Pass", width, Kit::ButtonKind::Secondary, f.root,
                                                 &BVVTysachaBet::onButtonPassTouch, &m->m_buttonPass);
    if (change)
        m->m_buttonRaspisatLabel = button<BVVTysachaBet>(answers, "Raspisat", width, Kit::ButtonKind::Danger, f.root,
                                                         &BVVTysachaBet::onButtonRaspisatTouch, &m->m_buttonRaspisat);
    m->m_buttonBetLabel = button<BVVTysachaBet>(answers, "Bet", width, Kit::ButtonKind::Primary, f.root,
                                                &BVVTysachaBet::onButtonBetTouch, &m->m_buttonBet);
    m->timerLabel = line(f.panel, "Timer", Style::textSmall, Style::textMuted);
    return f.root;
}

BVNodePtr passTemplate()
{
    auto f = frame(BVVTysachaPass::ClassName);
    auto m = f.root->addComponent<BVVTysachaPass>();
    m->m_title = line(f.panel, "Title", Style::textTitle, Style::text);
    m->m_message = line(f.panel, "Message", Style::textBody, Style::textMuted, 3);
    auto r = row(f.panel, "Buttons");
    m->m_buttonPassLabel = button<BVVTysachaPass>(r, "Pass", Style::contentWidth / 2.0f, Kit::ButtonKind::Primary,
                                                  f.root, &BVVTysachaPass::onButtonPassTouch, &m->m_buttonPass);
    m->timerLabel = line(f.panel, "Timer", Style::textSmall, Style::textMuted);
    return f.root;
}

BVNodePtr redealTemplate()
{
    auto f = frame(BVVTysachaRedeal::ClassName);
    auto m = f.root->addComponent<BVVTysachaRedeal>();
    m->m_title = line(f.panel, "Title", Style::textTitle, Style::text);
    m->m_message = line(f.panel, "Message", Style::textBody, Style::textMuted, 3);
    auto r = row(f.panel, "Buttons");
    const float half = (Style::contentWidth - 2.0f * Style::padding - Style::gap) / 2.0f;
    m->m_buttonRedealLabel = button<BVVTysachaRedeal>(r, "Redeal", half, Kit::ButtonKind::Secondary, f.root,
                                                      &BVVTysachaRedeal::onPeresdatTouch, &m->m_buttonRedeal);
    // Continue is the primary button, and it is also the answer given when the time runs out.
    m->m_buttonContinueLabel = button<BVVTysachaRedeal>(r, "Continue", half, Kit::ButtonKind::Primary, f.root,
                                                        &BVVTysachaRedeal::onProdolzitTouch, &m->m_buttonContinue);
    m->timerLabel = line(f.panel, "Timer", Style::textSmall, Style::textMuted);
    return f.root;
}

// Gives null both for empty data and for data of another type, so callers test one thing. The raw
// pointer does not keep the seat alive; the handlers use it before hideModal() and do not store
// it.
BVMTysachaPlaceMy* seatOf(const BV::Common::BVObjectPtr& data)
{
    return dynamic_cast<BVMTysachaPlaceMy*>(data.get());
}
} // namespace

// ---- Templates

void BVVTysachaModalTemplates::registerAll()
{
    // The returned templates are not needed here; the calls are made for the registration.
    // Repeating them is harmless, as a name already in the library is returned as it is.
    betMake();
    betChange();
    pass();
    redeal();
}

Platform::BVTemplatePtr BVVTysachaModalTemplates::betMake()
{
    auto& lib = Platform::BVTemplateLibrary::current();
    if (auto t = lib.get(BVVTysachaBet::templateMake))
        return t;
    return lib.add(BVVTysachaBet::templateMake, [] { return betTemplate(BVVTysachaBet::templateMake, false); });
}

Platform::BVTemplatePtr BVVTysachaModalTemplates::betChange()
{
    auto& lib = Platform::BVTemplateLibrary::current();
    if (auto t = lib.get(BVVTysachaBet::templateChange))
        return t;
    // Same class and builder as betMake(); the name and the `true` flag make it the bet-change
    // variant.
    return lib.add(BVVTysachaBet::templateChange, [] { return betTemplate(BVVTysachaBet::templateChange, true); });
}

Platform::BVTemplatePtr BVVTysachaModalTemplates::pass()
{
    auto& lib = Platform::BVTemplateLibrary::current();
    if (auto t = lib.get(BVVTysachaPass::ClassName))
        return t;
    return lib.add(BVVTysachaPass::ClassName, passTemplate);
}

Platform::BVTemplatePtr BVVTysachaModalTemplates::redeal()
{
    auto& lib = Platform::BVTemplateLibrary::current();
    if (auto t = lib.get(BVVTysachaRedeal::ClassName))
        return t;
    return lib.add(BVVTysachaRedeal::ClassName, redealTemplate);
}

// ---- The bid and bet-change dialog

BVMTysachaPlaceMy* BVVTysachaBet::seat() const
{
    return seatOf(m_data);
}

int32_t BVVTysachaBet::stage() const
{
    auto* s = seat();
    // Without a seat the dialog reports stageNone.
    return s ? s->stage() : BVMTysacha::stageNone;
}

int32_t BVVTysachaBet::bet() const
{
    // The label's text is the only place the current bid is stored, so the number sent is the
    // number the user sees. Anything written to this label must therefore stay a plain number.
    return m_bet ? BV::Common::BVCommon::stringToInt(m_bet->text()) : 0;
}

int32_t BVVTysachaBet::betMin() const
{
    return m_betMin ? BV::Common::BVCommon::stringToInt(m_betMin->text()) : 0;
}

int32_t BVVTysachaBet::betMax() const
{
    return m_betMax ? BV::Common::BVCommon::stringToInt(m_betMax->text()) : 0;
}

void BVVTysachaBet::onAwake()
{
    BVVGameModal::onAwake();
    // Known already at this point, because betTemplate() creates the Raspisat button while it
    // builds the node.
    const bool change = isBetChange();
    setText(m_title, localizable(change ? "tysacha.game.bet_change_title" : "tysacha.game.bet_make_title"));
    setText(m_buttonBetLabel, localizable(change ? "tysacha.game.bet_change" : "tysacha.game.bet_make"));
    setText(m_betMinusLabel, localizable("tysacha.game.bet_min"));
    setText(m_betPlusLabel, localizable("tysacha.game.bet_max"));
    setText(m_buttonPassLabel, localizable("tysacha.game.bet_pass"));
    setText(m_buttonRaspisatLabel, localizable("tysacha.game.bet_raspisat"));
    // The scene wakes a modal when it first shows, after the table view's update.
    if (m_updated)
        return;
    // Placeholders for a dialog that has no figures yet. Written after update(), they would wipe
    // the bid and leave a range of 0 to 0.
    setText(m_betMinusStep, "-0");
    setText(m_betMin, "0");
    setText(m_betPlusStep, "+0");
    setText(m_betMax, "0");
    setText(m_bet, "0");
}

void BVVTysachaBet::showSteps(int32_t bid)
{
    // The range comes from the labels, so they must be written before this runs. With step 10 and
    // range 100 to 115, a bid of 100 enables plus alone; at 110 plus goes off, since 120 is over
    // the top, and minus comes on.
    const bool steps = m_betStep >= 1;
    enableStep(m_buttonMinus, steps && bid - m_betStep >= betMin());
    enableStep(m_buttonPlus, steps && bid + m_betStep <= betMax());
}

void BVVTysachaBet::update(int32_t betStep, int32_t lowest, int32_t highest)
{
    // Set so that an onAwake() coming later keeps the figures written below.
    m_updated = true;
    m_betStep = betStep;
    setText(m_betMinusStep, "-" + std::to_string(betStep));
    setText(m_betPlusStep, "+" + std::to_string(betStep));
    setText(m_betMin, std::to_string(lowest));
    // The bid starts at the lowest value allowed.
    setText(m_bet, std::to_string(lowest));
    setText(m_betMax, std::to_string(highest));
    // Hiding the button does not clear the pointer, so the dialog still counts as a bet change.
    // The seat is read here, so m_data must be set before update(); without it the button is
    // hidden.
    if (m_buttonRaspisat) {
        auto* s = seat();
        showButton(m_buttonRaspisat, s && s->m_mayRaspisat);
    }
    // Last, because showSteps() reads the lowest and highest bid from the labels just written.
    showSteps(lowest);
}

void BVVTysachaBet::onButtonMinusTouch()
{
    const int32_t bid = bet();
    // The same limit that showSteps() applies to the button, checked again on the touch. With step
    // 10 and lowest 100, a bid of 110 goes to 100 and a further touch changes nothing.
    if (m_betStep < 1 || bid - m_betStep < betMin())
        return;
    setText(m_bet, std::to_string(bid - m_betStep));
    showSteps(bid - m_betStep);
}

void BVVTysachaBet::onButtonPlusTouch()
{
    const int32_t bid = bet();
    if (m_betStep < 1 || bid + m_betStep > betMax())
        return;
    setText(m_bet, std::to_string(bid + m_betStep));
    showSteps(bid + m_betStep);
}

void BVVTysachaBet::onButtonBetTouch()
{
    // The seat's stage at the moment of the touch picks the call, not the template the dialog came
    // from. In a stage other than these two nothing is sent and the dialog just closes.
    if (auto* s = seat()) {
        if (stage() == BVMTysacha::stageStavka)
            s->changeBet(kStepDelay, bet(), true);
        else if (stage() == BVMTysacha::stageTorg)
            s->makeBet(kStepDelay, bet(), true);
    }
    hideModal();
}

void BVVTysachaBet::onButtonPassTouch()
{
    // In stageStavka the lowest value is sent even if the user has stepped up: with lowest 100 and
    // 150 on show, 100 goes out.
    if (auto* s = seat()) {
        // In the bet change "pass" keeps the lowest contract: it is no pass.
        if (stage() == BVMTysacha::stageStavka)
            s->changeBet(kStepDelay, betMin(), true);
        else if (stage() == BVMTysacha::stageTorg)
            s->pass(kStepDelay, true);
    }
    hideModal();
}

void BVVTysachaBet::onButtonRaspisatTouch()
{
    // Outside stageStavka this sends nothing and closes the dialog.
    if (auto* s = seat(); s && stage() == BVMTysacha::stageStavka)
        s->raspisat(kStepDelay, true, true);
    hideModal();
}

void BVVTysachaBet::onTimer()
{
    // The pointer tells the variant, whether or not the button is visible. A bet change that runs
    // out of time confirms the bid on show, steps included, while a plain bid dialog passes and
    // drops whatever was stepped to.
    if (m_buttonRaspisat && m_buttonBet)
        onButtonBetTouch();
    else if (m_buttonPass)
        onButtonPassTouch();
}

// ---- The pass dialog

void BVVTysachaPass::onAwake()
{
    BVVGameModal::onAwake();
    setText(m_title, localizable("tysacha.game.pass_title"));
    setText(m_message, localizable("tysacha.game.pass_message"));
    setText(m_buttonPassLabel, localizable("tysacha.game.pass_pass"));
}

void BVVTysachaPass::onButtonPassTouch()
{
    // The stage is not looked at here, unlike in the bet dialog. The timer ends in this method
    // too, so running out of time equals pressing the button.
    if (auto* s = seatOf(m_data))
        s->pass(kStepDelay, true);
    hideModal();
}

// ---- The redeal dialog

void BVVTysachaRedeal::onAwake()
{
    BVVGameModal::onAwake();
    setText(m_title, localizable("tysacha.game.redeal_title"));
    setText(m_message, localizable("tysacha.game.redeal_message"));
    setText(m_buttonRedealLabel, localizable("tysacha.game.redeal_redeal"));
    setText(m_buttonContinueLabel, localizable("tysacha.game.redeal_continue"));
}

void BVVTysachaRedeal::onPeresdatTouch()
{
    // The second argument is the answer: true asks for the redeal, false in onProdolzitTouch()
    // goes on with the round.
    if (auto* s = seatOf(m_data))
        s->peresdat(kStepDelay, true, true);
    hideModal();
}

void BVVTysachaRedeal::onProdolzitTouch()
{
    if (auto* s = seatOf(m_data))
        s->peresdat(kStepDelay, false, true);
    hideModal();
}

} // namespace BV::Game::Tysacha::Modal
