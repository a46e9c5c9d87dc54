/*
 * Runs the dice box of the player's own seat. onCreate picks that seat's throw button and signs up
 * for the round, turn and context events; from then on the action text of each turn offer decides
 * which controls work. sendTurnThrow sets the dice not held rolling and announces their indexes,
 * and onTurnMakeThrowMy lands the dice whose toggles are off, so the toggles have to stay as they
 * are between the two. The blinking outline and the delayed button run on named timers that other
 * steps cancel.
 */
#include "games/yahtzee/views/BVVYahtzeeBoxMy.h"

#include "core/BVCommon.h"
#include "core/BVEvent.h"
#include "game/framework/IBVGameHost.h"
#include "games/yahtzee/BVAYahtzee.h"
#include "games/yahtzee/BVMYahtzee.h"
#include "games/yahtzee/views/BVVYahtzeeAnimator.h"
#include "games/yahtzee/views/BVYahtzeeSends.h"
#include "model/tables/BVMPlace.h"
#include "platform/scene/BVControls.h"
#include "platform/scene/BVGraphics.h"
#include "ui/media/sound/ISounds.h"

namespace BV::Game::Yahtzee {

using Place::BVMYahtzeePlaceMy;

namespace {
// The colour darkened to a grey level of itself.
Platform::BVColor grey(Platform::BVColor base, float level)
{
    // Callers pass the stored template colour, not the one on screen, so repeated tints do not add
    // up. Alpha becomes 1 whatever the base has.
    return {base.r * level, base.g * level, base.b * level, 1.0f};
}

void playDice()
{
    if (auto host = IBVGameHost::current())
        if (auto sounds = host->sounds())
            sounds->playYahtzeeDices(0.73f);
}

std::string throwsText(int32_t throws)
{
    // Used for a restored context, where no throws left shows as a blank label and not as 0.
    return throws < 1 ? std::string() : std::to_string(throws);
}
} // namespace

// Gives 0 when the seat is gone or has no place. Throw buttons count from seat 1, so 0 matches
// none of them.
int32_t BVVYahtzeeBoxMy::seatId() const
{
    auto seat = placeMy();
    return seat && seat->m_place ? seat->m_place->id() : 0;
}

void BVVYahtzeeBoxMy::onCreate()
{
    m_placeMy = std::dynamic_pointer_cast<BVMYahtzeePlaceMy>(context());
    // The colours are read before the first tint further down; read after it, they would be stored
    // already darkened. The colour of die 0 stands for all five.
    if (m_back)
        m_backColour = m_back->color();
    if (m_dices[0] && m_dices[0]->node())
        if (auto image = m_dices[0]->node()->component<Platform::BVImageGraphic>())
            m_dieColour = image->color();
    const int32_t id = seatId();
    for (auto& animator : m_animators)
        if (animator)
            animator->play("random" + std::to_string(id));
    m_buttonThrow.reset();
    for (size_t i = 0; i < m_buttonThrows.size(); ++i) {
        auto& button = m_buttonThrows[i];
        if (!button || !button->node())
            continue;
        // The list counts from 0 and seats from 1, so seat 3 owns entry 2. The buttons of the
        // other seats are hidden.
        const bool mine = static_cast<int32_t>(i) == id - 1;
        button->node()->setActive(mine);
        if (mine)
            m_buttonThrow = button;
    }
    if (m_buttonThrow) {
        // The handler captures a plain this, so it tests the token first and a click that comes
        // after the token has expired does nothing.
        auto token = this->token();
        m_buttonThrow->onClick.add([token, this] {
            if (!token.expired())
                sendTurnThrow();
        });
        if (auto n = m_buttonThrow->node()) {
            // A label set beforehand is kept; otherwise one is looked up under the button.
            if (!m_textThrowCount)
                m_textThrowCount = n->componentInChildren<Platform::BVLabel>(true);
            if (auto outline = n->find("Outline"))
                m_buttonOutline = outline->component<Platform::BVImageGraphic>();
        }
    }
    if (m_buttonOutline && m_buttonOutline->node())
        m_buttonOutline->node()->setActive(false);
    // The box starts in its between-rounds look with the throw button off, and waits for a turn
    // offer to light it.
    setLabel("");
    togglesEnable(false);
    togglesShadow(true);
    backActive(false);
    throwEnable(false);
    eventSign(BVEY::eRoundBegin, &BVVYahtzeeBoxMy::onRoundBegin);
    eventSign(BVEY::eRoundEnd, &BVVYahtzeeBoxMy::onRoundEnd);
    eventSign(BVEY::eTurnOfferMy, &BVVYahtzeeBoxMy::onTurnOfferMy);
    eventSign(BVEY::eTurnMakeThrowMy, &BVVYahtzeeBoxMy::onTurnMakeThrowMy);
    eventSign(BVEY::eTurnSendCategory, &BVVYahtzeeBoxMy::onTurnSendCategory);
    eventSign(BVEY::eTurnEndMy, &BVVYahtzeeBoxMy::onTurnEndMy);
    eventSign(BVEY::eContext, &BVVYahtzeeBoxMy::onContext);
}

void BVVYahtzeeBoxMy::onRetire()
{
    // The timer callbacks capture this, so none may stay pending once the box is retired.
    cancelAll();
}

void BVVYahtzeeBoxMy::togglesEnable(bool b)
{
    for (auto& die : m_dices)
        if (die)
            die->setInteractable(b);
}

void BVVYahtzeeBoxMy::togglesShadow(bool b)
{
    for (auto& die : m_dices)
        if (die && die->node())
            if (auto image = die->node()->component<Platform::BVImageGraphic>())
                image->setColor(grey(m_dieColour, b ? shadowOn : shadowOff));
}

void BVVYahtzeeBoxMy::backActive(bool b)
{
    if (m_back)
        m_back->setColor(grey(m_backColour, b ? backOn : backOff));
}

void BVVYahtzeeBoxMy::togglesUnlock()
{
    for (auto& die : m_dices)
        if (die)
            die->setIsOn(false);
}

void BVVYahtzeeBoxMy::setLabel(const std::string& text)
{
    if (m_textThrowCount)
        m_textThrowCount->setText(text);
}

void BVVYahtzeeBoxMy::throwEnable(bool b)
{
    if (m_buttonThrow)
        m_buttonThrow->setInteractable(b);
}

void BVVYahtzeeBoxMy::onRoundBegin(const Common::BVEventPtr&)
{
    setLabel("");
    togglesEnable(false);
    togglesShadow(true);
    backActive(false);
}

void BVVYahtzeeBoxMy::onRoundEnd(const Common::BVEventPtr& e)
{
    // The button is switched off separately because onRoundBegin does not touch it.
    onRoundBegin(e);
    throwEnable(false);
}

void BVVYahtzeeBoxMy::onTurnOfferMy(const Common::BVEventPtr& e)
{
    if (auto seat = e->dataAs<BVMYahtzeePlaceMy>())
        turnOfferMy(*seat);
}

void BVVYahtzeeBoxMy::turnOfferMy(BVMYahtzeePlaceMy& seat)
{
    const std::string& actions = seat.m_actions;
    const bool canThrow = actions.find("throw") != std::string::npos;
    const bool canWrite = actions.find("category") != std::string::npos;
    // When a throw is the only move, no die can be held: the toggles are released and locked, so
    // the throw rolls all of them. An action text that fits none of the three cases leaves the box
    // as it was.
    if (actions == "throw") {
        togglesShadow(false);
        togglesEnable(false);
        backActive(true);
        togglesUnlock();
        throwEnable(true);
        setLabel(std::to_string(seat.m_throws));
        animButtonOutline();
    } else if (canThrow && canWrite) {
        // Here the toggles open for choosing, and they are not released, so dice held from the
        // throw before stay held.
        togglesShadow(false);
        togglesEnable(true);
        backActive(true);
        setLabel(std::to_string(seat.m_throws));
        // A short pause, so a double click on the dice does not throw at once.
        after("throwEnable", 0.2, [this] { throwEnable(true); });
    } else if (actions == "category") {
        togglesShadow(true);
        togglesEnable(false);
        backActive(false);
        setLabel("");
        throwEnable(false);
    }
}

void BVVYahtzeeBoxMy::sendTurnThrow()
{
    // The blink can be stopped while the outline is showing, so it is hidden here as well as
    // cancelled.
    cancel("outline");
    if (m_buttonOutline && m_buttonOutline->node())
        m_buttonOutline->node()->setActive(false);
    m_countAnim = 0;
    // A delayed enable still pending from the offer would light the button again after the next
    // line turns it off.
    cancel("throwEnable");
    throwEnable(false);
    togglesShadow(false);
    togglesEnable(false);
    // With dice 1 and 2 held, this collects 0, 3 and 4, and the table view turns that back into
    // held 1 and 2.
    std::vector<int32_t> rolled;
    const std::string loop = "loop" + std::to_string(seatId());
    for (int32_t i = 0; i < m_countDices && i < static_cast<int32_t>(m_dices.size()); ++i) {
        if (m_dices[i] && m_dices[i]->isOn())
            continue;
        rolled.push_back(i);
        if (m_animators[i])
            m_animators[i]->play(loop);
    }
    // Sent after the dice have started to roll. If the answer arrived during the send, starting
    // the roll afterwards would undo the landing.
    eventSend(BVEY::eTurnSendThrow, std::make_shared<BVYahtzeeThrowSend>(std::move(rolled)));
    playDice();
}

void BVVYahtzeeBoxMy::onTurnMakeThrowMy(const Common::BVEventPtr& e)
{
    auto seat = e->dataAs<BVMYahtzeePlaceMy>();
    if (!seat)
        return;
    // Held dice keep their face. A model value of 4 becomes the trigger "to4", and the shorter of
    // the two lists ends the loop.
    for (size_t i = 0; i < m_dices.size() && i < seat->m_dices.size(); ++i)
        if (m_dices[i] && !m_dices[i]->isOn() && m_animators[i])
            m_animators[i]->setTrigger("to" + std::to_string(seat->m_dices[i]));
    setLabel(std::to_string(seat->m_throws));
}

void BVVYahtzeeBoxMy::onTurnSendCategory(const Common::BVEventPtr&)
{
    // This follows the sending of the choice, not its confirmation, so the box dims at once.
    togglesShadow(true);
    togglesEnable(false);
    backActive(false);
    setLabel("");
    throwEnable(false);
}

void BVVYahtzeeBoxMy::onTurnEndMy(const Common::BVEventPtr& e)
{
    // A throw button still waiting to light stays off.
    cancel("throwEnable");
    onTurnSendCategory(e);
}

void BVVYahtzeeBoxMy::onContext(const Common::BVEventPtr&)
{
    auto seat = placeMy();
    if (!seat)
        return;
    setLabel(throwsText(seat->m_throws));
    // Seat 2 with a 5 gives the state "25"; the animator reads only the last digit and rests on 5,
    // without any roll.
    const std::string id = std::to_string(seatId());
    for (size_t i = 0; i < m_animators.size() && i < seat->m_dices.size(); ++i)
        if (m_animators[i])
            m_animators[i]->play(id + std::to_string(seat->m_dices[i]));
}

void BVVYahtzeeBoxMy::animButtonOutline()
{
    // Starting again from 0 gives a new offer its full ten steps, even if an earlier blink was cut
    // short.
    m_countAnim = 0;
    after("outline", 0.1, [this] { animButtonOutlineStep(); }, 0, 0.3);
}

void BVVYahtzeeBoxMy::animButtonOutlineStep()
{
    auto n = m_buttonOutline ? m_buttonOutline->node() : nullptr;
    if (n)
        n->setActive(!n->activeSelf());
    // The tenth step ends the repeating timer itself. Ten flips bring a hidden outline back to
    // hidden, and the explicit hide gives the same end if it began visible.
    if (++m_countAnim >= 10) {
        if (n)
            n->setActive(false);
        m_countAnim = 0;
        cancel("outline");
    }
}

void BVVYahtzeeBoxMy::animTest()
{
    if (!m_animators[0])
        return;
    m_animators[0]->play("loop1");
    m_animators[0]->setTrigger("to" + std::to_string(Common::BVCommon::getRnd(1, 3)));
}

} // namespace BV::Game::Yahtzee
