/*
 * Plays a bonus that yields a number of free spins and then a multiplier, as a picking game or on
 * two wheels. In both, offer() acts on the actions the server allows, make() takes in the answer
 * to a select, and turn.step_bonus tells the stages apart: 1 for free spins, 2 for the multiplier.
 * In the box game the player's clicks send the selects; the wheel game sends them itself and uses
 * its buttons to spin and stop wheels. Both send "end" after a delay and finish on the next offer
 * end. A resumed game rebuilds its values from turn.history.
 */
#include "game/slots/server/games/BVVSlotBonusFreeSpins.h"

#include "core/BVCommon.h"
#include "game/slots/kit/BVASlotTemplate.h"
#include "game/slots/kit/BVSlotWidgets.h"
#include "game/slots/server/machine/BVVSlotSounds.h"
#include "game/slots/server/machine/BVWSlot.h"
#include "game/slots/server/model/BVMSlotModel.h"
#include "platform/engine/BVAnimator.h"
#include "platform/scene/BVControls.h"
#include "platform/scene/BVNode.h"
#include "platform/scene/BVScene.h"
#include "ui/style/BVVKit.h"

#include <algorithm>
#include <cmath>

namespace BV::Slot::Bonus {

namespace Kit = Views::Kit;
namespace Style = Views::Style;
using Common::BVCommon;

namespace {


// Empty text gives an empty list, so callers can test empty() or size() instead of handling one
// blank element.
std::vector<std::string> split(const std::string& text, const std::string& by)
{
    return text.empty() ? std::vector<std::string>{} : BVCommon::stringToArray(text, by);
}

void setText(const GameButton& b, const std::string& text)
{
    if (auto l = bonusButtonLabel(b))
        l->setText(text);
}

std::string textOf(const GameButton& b)
{
    auto l = bonusButtonLabel(b);
    return l ? l->text() : std::string();
}

// The button's own animator plays `state` from its start.
void playState(const GameButton& b, const std::string& state)
{
    // A button without a node or an animator simply skips the animation; its text is set
    // separately and still changes.
    if (auto n = b ? b->node() : nullptr)
        if (auto a = n->component<Platform::BVAnimator>())
            a->play(state);
}

// Picks the handle for the localization keys: a non-empty one from the template first, then the
// slot model's, then the slot's own. With neither template nor slot it is empty.
std::string handleOf(const std::shared_ptr<Game::Slots::BVASlotTemplate>& bva, const std::shared_ptr<Slots::BVWSlot>& slot)
{
    if (bva && !bva->gameHandle().empty())
        return bva->gameHandle();
    if (slot && slot->m_modelSlot)
        return slot->m_modelSlot->handle();
    return slot ? slot->m_handle : std::string();
}

} // namespace

// ---------------------------------------------------------------- the box game

BVVSlotBonusFreespinAndMulti::BVVSlotBonusFreespinAndMulti()
    : BVVSlotBonusGame("BVVSlotBonusFreespinAndMulti", Slots::BVMSlotModel::BONUS_TYPE_FREESPIN_MULTI)
{
}

std::shared_ptr<BVVSlotBonusFreespinAndMulti> BVVSlotBonusFreespinAndMulti::build(const Platform::BVNodePtr& parent)
{
    auto s = bonusScreen(parent, "BonusFreespinBoxes");
    auto g = s.root->addComponent<BVVSlotBonusFreespinAndMulti>();
    g->m_headText = s.title;
    for (int32_t k = 0; k < 3; ++k) {
        auto b = bonusButton(s.root, "Box" + std::to_string(k + 1), "", {0.2f + 0.3f * k, 0.62f}, 120.0f);
        // Placed again after bonusButton() to make the box a 120 by 120 square; the three centres
        // fall at 0.2, 0.5 and 0.8 of the width.
        Kit::place(b->node(), {0.2f + 0.3f * static_cast<float>(k), 0.64f}, {120.0f, 120.0f});
        b->node()->addComponent<Platform::BVAnimator>()->addState("anim_box", {"anim_box", 0.6f, false, {}});
        g->m_boxes.push_back(b);
    }
    auto block = s.root->addChild("MultipliersIntro");
    Kit::place(block, {0.5f, 0.28f}, {420.0f, 110.0f});
    Kit::backdrop(block, Style::surfaceRaised);
    g->m_multipliersPreviousBlockAnim = block;
    // The intro reveals the multipliers at its end.
    auto intro = block->addComponent<Platform::BVAnimator>();
    intro->addState("idle", {"idle", 0.1f, false, {}});
    // The event sits at the clip's full length of 1 s. It is what leads to multyShow(), so without
    // it the multiplier buttons would stay hidden.
    intro->addState("anim_intro_multy", {"anim_intro_multy", 1.0f, false, {{1.0f, "multyShow"}}});
    g->m_multipliersAnimators.push_back(intro);
    for (int32_t k = 0; k < 3; ++k) {
        auto b = bonusButton(s.root, "Multiplier" + std::to_string(k + 1), "", {0.2f + 0.3f * k, 0.28f}, 120.0f);
        Kit::place(b->node(), {0.2f + 0.3f * static_cast<float>(k), 0.28f}, {120.0f, 90.0f});
        b->node()->addComponent<Platform::BVAnimator>()->addState("anim_multy", {"anim_multy", 0.6f, false, {}});
        g->m_multipliers.push_back(b);
    }
    s.root->setActive(false);
    return g;
}

std::string BVVSlotBonusFreespinAndMulti::text(const std::string& suffix) const
{
    // The suffix brings its own leading dot. m_handle is filled in idle(), so texts asked for
    // earlier would miss the machine's part of the key.
    return localizable("slots." + m_handle + suffix);
}

// Positions count from 1, as in the turns sent to the server: 2 reads m_boxes[1]. A position
// outside the list gives an empty string.
std::string BVVSlotBonusFreespinAndMulti::boxText(int32_t pos) const
{
    return pos >= 1 && pos <= static_cast<int32_t>(m_boxes.size()) ? textOf(m_boxes[pos - 1]) : std::string();
}

std::string BVVSlotBonusFreespinAndMulti::multyText(int32_t pos) const
{
    return pos >= 1 && pos <= static_cast<int32_t>(m_multipliers.size()) ? textOf(m_multipliers[pos - 1])
                                                                          : std::string();
}

// idle() can run more than once, and m_bound keeps the handlers from being added again. The button
// lists must be filled before the first call, since buttons added later would get no handler.
// Handler i passes position i + 1.
void BVVSlotBonusFreespinAndMulti::bindClicks()
{
    if (m_bound)
        return;
    m_bound = true;
    auto token = this->token();
    for (size_t i = 0; i < m_boxes.size(); ++i)
        if (m_boxes[i] && m_boxes[i]->m_btn)
            m_boxes[i]->m_btn->onClick.add([token, this, i] {
                if (!token.expired())
                    selectBox(static_cast<int32_t>(i) + 1);
            });
    for (size_t i = 0; i < m_multipliers.size(); ++i)
        if (m_multipliers[i] && m_multipliers[i]->m_btn)
            m_multipliers[i]->m_btn->onClick.add([token, this, i] {
                if (!token.expired())
                    selectMulty(static_cast<int32_t>(i) + 1);
            });
    for (const auto& a : m_multipliersAnimators)
        if (a)
            a->onClipEvent.add([token, this](const std::string& f) {
                if (!token.expired() && f == "multyShow")
                    multyShow();
            });
}

void BVVSlotBonusFreespinAndMulti::idle()
{
    m_handle = handleOf(m_bvaSlot, slot());
    bindClicks();
    // Boxes come first, then multipliers, in one list, so flash() steps the lamps across both
    // groups. The first button of each group has its lamp set to begin with.
    m_buttons = m_boxes;
    m_buttons.insert(m_buttons.end(), m_multipliers.begin(), m_multipliers.end());
    bonusButtonsOff(m_buttons);
    if (!m_boxes.empty())
        bonusLamp(m_boxes.front(), true);
    if (!m_multipliers.empty())
        bonusLamp(m_multipliers.front(), true);
    m_isFeespin = false;
    hide();
}

// The repeating timer set in open() may fire while the screen is hidden; the lamps then keep their
// state.
void BVVSlotBonusFreespinAndMulti::flash()
{
    if (isShow())
        bonusLampStep(m_buttons);
}

void BVVSlotBonusFreespinAndMulti::boxesEnable(bool b) { bonusEnable(m_boxes, b); }

void BVVSlotBonusFreespinAndMulti::multipliersEnable(bool b) { bonusEnable(m_multipliers, b); }

void BVVSlotBonusFreespinAndMulti::open()
{
    if (m_multipliersPreviousBlockAnim)
        m_multipliersPreviousBlockAnim->setActive(false);
    // The lamps run while the game is open (the exit drops every timed call).
    after("flash", 0.5, [this] { flash(); }, 0, 0.5);
    if (m_headText)
        m_headText->setText(text(".bonus_boxes_head"));
    if (auto s = sounds())
        s->playBonusLoop(0.5f);
    boxesEnable(false);
    for (const auto& b : m_boxes)
        setText(b, "");
    // The multipliers stay out of sight until multyShow(), and their old texts are cleared so that
    // a previous result does not reappear.
    for (const auto& m : m_multipliers)
        if (m) {
            m->enable(false);
            m->setActive(false);
            setText(m, "");
        }
    // With both flags down, clicks on boxes and multipliers do nothing until an offer opens one of
    // the stages.
    m_isFeespin = m_isMulty = false;
    historyArm();
}

// Chooses the stage from the allowed action and the step. The two flags exclude one another, and
// an offer whose action is not "select" clears both, which blocks further picks.
void BVVSlotBonusFreespinAndMulti::offer(const BVDataPtr& bonus)
{
    m_stepBonus = bonus->attrInt("turn.step_bonus");
    m_isFeespin = m_actions == "select" && m_stepBonus == 1;
    m_isMulty = m_actions == "select" && m_stepBonus == 2;
    if (m_isFeespin) {
        boxesEnable(true);
        multipliersEnable(false);
    }
    if (m_isMulty) {
        boxesEnable(false);
        multipliersEnable(true);
        if (m_headText)
            m_headText->setText(text(".bonus_multy_head"));
        // The multipliers are enabled already but still hidden. The intro starts after 1.8 s and
        // its clip takes 1 s, so they appear about 2.8 s after the offer, once the opened box has
        // had time to be seen.
        after("introMulty", 1.8, [this] { introMulty(); });
    }
    if (m_actions == "continue")
        turnSend("continue");
    if (m_actions == "end")
        after("gameEnd", 4.5, [this] { gameEnd(); });
}

// Redraws the opened box when play resumes at the multiplier stage. At other steps it leaves the
// boxes as open() set them.
void BVVSlotBonusFreespinAndMulti::history(const BVDataPtr& bonus)
{
    if (bonus->attrInt("turn.step_bonus") != 2)
        return;
    // "picked box, ...;free spins by box, ..."
    const auto parts = split(bonus->attrStr("turn.history").value_or(""), ";");
    const auto picked = parts.empty() ? std::vector<std::string>{} : split(parts[0], ",");
    const int32_t p = picked.empty() ? 0 : BVCommon::stringToInt(picked[0]);
    const auto counts = parts.size() > 1 ? split(parts[1], ",") : std::vector<std::string>{};
    // A missing pick becomes 0 and is caught by the lower bound. The position has to fit both the
    // boxes and the counts, because it indexes each of them below.
    if (p < 1 || p > static_cast<int32_t>(m_boxes.size()) || p > static_cast<int32_t>(counts.size())) {
        logErr("free-spin bonus: resumed box " + std::to_string(p) + " is not among the " +
               std::to_string(m_boxes.size()) + " boxes or the history's counts; nothing redrawn");
        return;
    }
    // Stored before showBox(), which prints this field, and needed again for the closing headline
    // in make().
    m_winFreespins = BVCommon::stringToInt(counts[static_cast<size_t>(p - 1)]);
    showBox(p);
}

// Sends the pick but opens nothing: the box is revealed in make(), when the answer brings the
// number of free spins.
void BVVSlotBonusFreespinAndMulti::selectBox(int32_t pos)
{
    if (!isOpen() || !m_isFeespin || pos < 1 || pos > static_cast<int32_t>(m_boxes.size()) ||
        !m_boxes[pos - 1]->isEnable())
        return;
    // The boxes are disabled and the stage flag dropped before the send, so a second quick click
    // cannot send another select for the same step.
    boxesEnable(false);
    m_isFeespin = false;
    turnSend("select", {{"pos", std::to_string(pos)}});
}

// The multiplier counterpart of selectBox(), tied to the second stage; again the value appears
// only with the server's answer.
void BVVSlotBonusFreespinAndMulti::selectMulty(int32_t pos)
{
    if (!isOpen() || !m_isMulty || pos < 1 || pos > static_cast<int32_t>(m_multipliers.size()) ||
        !m_multipliers[pos - 1]->isEnable())
        return;
    multipliersEnable(false);
    m_isMulty = false;
    turnSend("select", {{"pos", std::to_string(pos)}});
}

// Serves both a fresh pick and a resumed one. It takes the number from m_winFreespins, so the
// caller has to set that field first.
void BVVSlotBonusFreespinAndMulti::showBox(int32_t pos)
{
    if (pos < 1 || pos > static_cast<int32_t>(m_boxes.size())) {
        logErr("free-spin bonus: box " + std::to_string(pos) + " is not among the " + std::to_string(m_boxes.size()) +
               " boxes");
        return;
    }
    playState(m_boxes[pos - 1], "anim_box");
    setText(m_boxes[pos - 1], std::to_string(m_winFreespins));
    if (auto s = sounds())
        s->playOneShot("bonus_attempt", false);
}

// Takes in the answer to a select; answers to "continue" and "end" carry nothing to reveal and
// leave at the first test.
void BVVSlotBonusFreespinAndMulti::make(const BVDataPtr& bonus)
{
    if (m_action != "select")
        return;
    m_stepBonus = bonus->attrInt("turn.step_bonus");
    m_pos = bonus->attrInt("turn.pos");
    if (m_stepBonus == 1) {
        m_winFreespins = bonus->attrInt("turn.win_freespins");
        showBox(m_pos);
    } else if (m_stepBonus == 2) {
        m_winMulty = bonus->attrInt("turn.win_multiplicator");
        // A bad position costs only the button's animation and text. The headline and the sound
        // below still come, since the win itself is known.
        if (m_pos < 1 || m_pos > static_cast<int32_t>(m_multipliers.size()))
            logErr("free-spin bonus: multiplier " + std::to_string(m_pos) + " is not among the " +
                   std::to_string(m_multipliers.size()) + " multipliers");
        else {
            playState(m_multipliers[m_pos - 1], "anim_multy");
            setText(m_multipliers[m_pos - 1], "x" + std::to_string(m_winMulty));
        }
        // Joins both results, for example 12 free spins and a multiplier of 3. The first number
        // comes from step 1 of this game or, after a resume, from history().
        if (m_headText)
            m_headText->setText(text(".bonus_final_head_freespins") + std::to_string(m_winFreespins) + " " +
                                text(".bonus_final_head_multiplier") + std::to_string(m_winMulty));
        if (auto s = sounds())
            s->playOneShot("bonus_attempt_win", false);
    }
}

void BVVSlotBonusFreespinAndMulti::introMulty()
{
    // The block is activated before its animator is told to play, because the animator sits on
    // that same node and open() left it inactive.
    if (m_multipliersPreviousBlockAnim)
        m_multipliersPreviousBlockAnim->setActive(true);
    for (const auto& a : m_multipliersAnimators)
        if (a)
            a->play("anim_intro_multy");
    if (auto s = sounds())
        s->playOneShot("bonus_turn", false);
}

// Called by the intro's clip event, which may come after the game has closed, hence the first
// test.
void BVVSlotBonusFreespinAndMulti::multyShow()
{
    if (!isOpen())
        return;
    for (const auto& m : m_multipliers)
        if (m) {
            m->setActive(true);
            // Follows the stage flag instead of enabling outright, so buttons shown after the
            // stage has passed cannot be clicked.
            m->enable(m_isMulty);
        }
    if (m_multipliersPreviousBlockAnim)
        m_multipliersPreviousBlockAnim->setActive(false);
}

// The finish is registered ahead of the "end" turn so that its answer finds the handler in place.
// The intro block is hidden there too, in case its clip did not get to do so.
void BVVSlotBonusFreespinAndMulti::gameEnd()
{
    onNextOfferEnd(0.0, [this] {
        if (m_multipliersPreviousBlockAnim)
            m_multipliersPreviousBlockAnim->setActive(false);
        finish(0);
    });
    turnSend("end");
}

// Stops the loop that open() started, which would otherwise play on over the machine.
void BVVSlotBonusFreespinAndMulti::leaving()
{
    if (auto s = sounds())
        s->stopBonusLoop();
}

// ---------------------------------------------------------------- the roulettes

BVVSlotBonusFreespinAndMultiOnRoulette::BVVSlotBonusFreespinAndMultiOnRoulette()
    : BVVSlotBonusFreespinAndMultiOnRoulette("BVVSlotBonusFreespinAndMultiOnRoulette",
                                             BVSlotTwinWheels::Kind::FreespinRoulette)
{
}

// The tables come from the wheel kind and serve twice: buildOn() paints the sectors from them and
// spin() looks up its targets in them, so the picture and the sector indexes agree.
BVVSlotBonusFreespinAndMultiOnRoulette::BVVSlotBonusFreespinAndMultiOnRoulette(const char* className,
                                                                               BVSlotTwinWheels::Kind kind)
    : BVVSlotBonusGame(className, Slots::BVMSlotModel::BONUS_TYPE_FREESPIN_MULTI), m_wheels(kind)
{
    m_symbols = m_wheels.outerTable();
    m_symbols_in = m_wheels.innerTable();
}

void BVVSlotBonusFreespinAndMultiOnRoulette::buildOn(const BonusScreen& s,
                                                     const std::shared_ptr<BVVSlotBonusFreespinAndMultiOnRoulette>& r)
{
    s.title->setText(r->localizable("slots.bonus.freespins", "Free spins"));
    r->m_bgBonus = s.background;
    const auto wheel = bonusTwinWheel(s.root, {0.5f, 0.56f}, r->m_symbols, r->m_symbols_in);
    r->m_reel = wheel.outer;
    r->m_reelMin = wheel.inner;
    // The label is a direct child of this plate, and fit() finds the plate as the label's parent;
    // another level between them would make it lay out the wrong node.
    auto info = s.root->addChild("Info");
    Kit::backdrop(info, Style::surface);
    auto infoText = info->addChild("Text");
    Kit::fill(infoText, Style::gap, 0.0f, Style::gap, 0.0f);
    r->m_info = Kit::label(infoText, Style::textBody, Style::text);
    r->m_btnSpin = bonusButton(s.root, "Spin", r->localizable("slots.spin", "Spin"), {0.3f, 0.08f}, 200.0f);
    r->m_btnStop = bonusButton(s.root, "Stop", r->localizable("slots.stop", "Stop"), {0.7f, 0.08f}, 200.0f);
    s.root->setActive(false);
}

std::string BVVSlotBonusFreespinAndMultiOnRoulette::text(const std::string& suffix) const
{
    // This roulette's lines live under one machine's keys whatever machine carries it.
    return localizable("slots.slots_piracyattack" + suffix);
}

// Started in open() and stopped through loopStop() in leaving(). A variant that changes one has to
// change the other, so that the stop reaches the loop that is playing.
void BVVSlotBonusFreespinAndMultiOnRoulette::loopStart()
{
    if (auto s = sounds())
        s->playDoubleLoop(0.4f);
}

void BVVSlotBonusFreespinAndMultiOnRoulette::loopStop()
{
    if (auto s = sounds())
        s->stopDoubleLoop(true);
}

void BVVSlotBonusFreespinAndMultiOnRoulette::idle()
{
    m_handle = handleOf(m_bvaSlot, slot());
    auto token = this->token();
    // Handlers are added only to an empty list, so repeated idle() calls do not double the clicks.
    if (m_btnSpin && m_btnSpin->m_btn && m_btnSpin->m_btn->onClick.size() == 0)
        m_btnSpin->m_btn->onClick.add([token, this] {
            if (!token.expired())
                clickSpin();
        });
    if (m_btnStop && m_btnStop->m_btn && m_btnStop->m_btn->onClick.size() == 0)
        m_btnStop->m_btn->onClick.add([token, this] {
            // The enabled state is tested here because clickStop() does not test it: the timer and
            // offer() call it directly as well.
            if (!token.expired() && m_btnStop->isEnable())
                clickStop();
        });
    for (const auto& b : {m_btnSpin, m_btnStop})
        if (b)
            b->enable(false);
    if (m_bgBonus)
        m_bgBonus->setActive(false);
    hide();
}

void BVVSlotBonusFreespinAndMultiOnRoulette::open()
{
    // Counts the selects sent since this opening; offer() uses it to tell a game played through
    // from a resumed one.
    m_send_step = 0;
    m_rhythm.open();
    m_valueOnReelOut = m_valueOnReelIn = 0;
    m_symbolReelIndex = m_symbolReelIndex_in = 0;
    m_isSpin = m_isSpinMin = false;
    // The wheels start from drawn positions and coast, and turnWheels() copies the angles to the
    // nodes at once, so the first picture matches the model.
    m_wheels.place(Board::draw(12), Board::draw(12));
    // The value 2 stands for free running and 1 for braking; motionStep() reads it to set the
    // rhythm of the clicks.
    speed = speed_in = 2;
    m_wheels.coast(true);
    turnWheels();
    if (m_btnSpin)
        m_btnSpin->enable(true);
    if (m_btnStop)
        m_btnStop->enable(false);
    if (m_bgBonus)
        m_bgBonus->setActive(true);
    if (m_info)
        m_info->setText("");
    fit();
    loopStart();
}

void BVVSlotBonusFreespinAndMultiOnRoulette::offer(const BVDataPtr& bonus)
{
    if (bonus->attrStr("turn.game").value_or("") == "start" && m_info)
        m_info->setText(text(".multir_press_spin"));
    m_stepBonus = bonus->attrInt("turn.step_bonus");
    // The player makes no choice here: both steps are answered at once with position 1. Two such
    // sends bring m_send_step to 2, and the wheels then wait for the Spin button.
    if (m_actions == "select" && (m_stepBonus == 1 || m_stepBonus == 2)) {
        ++m_send_step;
        turnSend("select", {{"pos", "1"}});
    }
    if (m_actions == "continue")
        turnSend("continue");
    // An "end" without two selects from this opening means that at least one pick was made
    // earlier, so the results are read from the history. For "1,1;10;3" that gives 10 free spins
    // and a multiplier of 3; missing parts count as 0.
    if (m_actions == "end" && m_send_step != 2) {
        // Resumed after both picks: "...;free spins;multiplier".
        const auto parts = split(bonus->attrStr("turn.history").value_or(""), ";");
        m_winFreespins = parts.size() > 1 ? BVCommon::stringToInt(parts[1]) : 0;
        m_winMulty = parts.size() > 2 ? BVCommon::stringToInt(parts[2]) : 0;
        // spin() has to come first, because clickStop() brakes only wheels already marked as
        // turning. The wheels then run down without the player, and motionStep() leads on to the
        // end.
        spin();
        clickStop();
    }
}

// Stores the free spins at step 1 and the multiplier at step 2. With the second value both targets
// are known, and Spin is enabled.
void BVVSlotBonusFreespinAndMultiOnRoulette::make(const BVDataPtr& bonus)
{
    if (m_action != "select")
        return;
    m_stepBonus = bonus->attrInt("turn.step_bonus");
    m_pos = bonus->attrInt("turn.pos");
    if (m_stepBonus == 1)
        m_winFreespins = bonus->attrInt("turn.win_freespins");
    else if (m_stepBonus == 2) {
        m_winMulty = bonus->attrInt("turn.win_multiplicator");
        if (m_btnSpin)
            m_btnSpin->enable(true);
    }
}

// Starts the wheels on the player's click, returning them to free running first, as an earlier
// clickStop() may have left the speed at 1.
void BVVSlotBonusFreespinAndMultiOnRoulette::clickSpin()
{
    if (!isOpen() || !m_btnSpin || !m_btnSpin->isEnable())
        return;
    speed = speed_in = 2;
    m_wheels.coast(true);
    m_btnSpin->enable(false);
    if (m_btnStop)
        m_btnStop->enable(true);
    spin();
    // Without a press on Stop the wheels brake by themselves after 10 s; clickStop() cancels this
    // timer by its name.
    after("clickStop", 10.0, [this] { clickStop(); });
}

// Copies the known wins as the wheels' targets and plans both runs. It is shared by the Spin
// button and the resumed game, so it sets both buttons itself.
void BVVSlotBonusFreespinAndMultiOnRoulette::spin()
{
    m_valueOnReelOut = m_winFreespins;
    m_valueOnReelIn = m_winMulty;
    if (m_info)
        m_info->setText(text(".multir_press_stop"));
    if (m_btnSpin)
        m_btnSpin->enable(false);
    if (m_btnStop)
        m_btnStop->enable(true);
    m_symbolReelIndex = wheelSector(m_symbols, m_valueOnReelOut);
    m_symbolReelIndex_in = wheelSector(m_symbols_in, m_valueOnReelIn);
    m_wheels.plan(m_valueOnReelOut, m_valueOnReelIn);
    m_isSpin = m_isSpinMin = true;
    spinSound();
}

void BVVSlotBonusFreespinAndMultiOnRoulette::clickStop()
{
    // Cancelled first, so that a press on Stop does not leave the 10 s timer to call this again.
    // The buttons go off even when nothing is turning.
    cancel("clickStop");
    for (const auto& b : {m_btnSpin, m_btnStop})
        if (b)
            b->enable(false);
    if (!m_isSpin && !m_isSpinMin)
        return;
    speed = speed_in = 1;
    m_wheels.brakeNow();
    m_rhythm.braking();
}

void BVVSlotBonusFreespinAndMultiOnRoulette::sceneUpdate()
{
    fit();
    if (!m_isSpin && !m_isSpinMin)
        return;
    motionStep(Game::Slots::slotFrameMs(m_frameMs, node()));
}

// Advances both wheels by one frame. They may stop on different frames, so each has its own flag,
// and stepping goes on until both are down.
void BVVSlotBonusFreespinAndMultiOnRoulette::motionStep(float dtMs)
{
    if ((!m_isSpin && !m_isSpinMin) || isRetire())
        return;
    const auto f = m_wheels.step(dtMs);
    if (f.outerStopped)
        m_isSpin = false;
    // The result text and the closing delay hang on the inner wheel, which shows the multiplier;
    // the outer wheel's stop merely clears its flag.
    if (f.innerStopped) {
        m_isSpinMin = false;
        if (m_info)
            m_info->setText(text(".multir_spin") + " " + std::to_string(m_winFreespins) + ", " +
                            text(".multir_multy") + std::to_string(m_winMulty));
        after("gameEnd", 3.0, [this] { gameEnd(); });
    }
    turnWheels();
    // Tested after the stops above, so the frame on which the last wheel halts makes no click.
    // m_clicks counts even when there is no sound object to play them.
    if (m_isSpin || m_isSpinMin) {
        if (m_rhythm.frame(speed == 1)) {
            ++m_clicks;
            if (auto s = sounds())
                s->playOneShot("roulette");
        }
    }
}

// Copies the model's angles to the nodes; the motion itself lives in m_wheels, so calling this
// again changes nothing.
void BVVSlotBonusFreespinAndMultiOnRoulette::turnWheels()
{
    if (m_reel)
        m_reel->transform().setRotation(m_wheels.outer.angleWheel);
    if (m_reelMin)
        m_reelMin->transform().setRotation(m_wheels.inner.angleWheel);
}

void BVVSlotBonusFreespinAndMultiOnRoulette::gameEnd()
{
    // Registered before "end" is sent, for the answer may come during the send. The bonus
    // background stays up until that answer.
    onNextOfferEnd(0.0, [this] {
        if (m_bgBonus)
            m_bgBonus->setActive(false);
        finish(0);
    });
    turnSend("end");
}

void BVVSlotBonusFreespinAndMultiOnRoulette::leaving() { loopStop(); }

// Runs each frame but lays out again only when m_fit reports a change. The wheels' common parent
// is what gets placed, which keeps the inner and outer wheels together.
void BVVSlotBonusFreespinAndMultiOnRoulette::fit()
{
    auto n = node();
    auto holder = m_reel ? m_reel->parent() : nullptr;
    if (!n || !holder || !m_fit.changed(n))
        return;
    std::vector<Platform::BVNodePtr> buttons;
    for (const auto& b : {m_btnSpin, m_btnStop})
        if (b && b->node())
            buttons.push_back(b->node());
    bonusWheelLayout(n, holder, m_info ? m_info->node()->parent() : nullptr, buttons);
}

// Shares the play of the base game; the wheel kind passed here selects other tables and motion,
// while the overrides below change the texts and sounds.
BVVSlotBonusFreespinAndMultiOnRouletteAsymmetrical::BVVSlotBonusFreespinAndMultiOnRouletteAsymmetrical()
    : BVVSlotBonusFreespinAndMultiOnRoulette("BVVSlotBonusFreespinAndMultiOnRouletteAsymmetrical",
                                             BVSlotTwinWheels::Kind::FreespinAsymmetrical)
{
}

// Uses the keys of the machine that carries the game, by the handle that idle() stored, in place
// of the base's fixed machine.
std::string BVVSlotBonusFreespinAndMultiOnRouletteAsymmetrical::text(const std::string& suffix) const
{
    return localizable("slots." + m_handle + suffix);
}

// Plays the bonus loop instead of the double loop, so loopStop() below is replaced along with it.
void BVVSlotBonusFreespinAndMultiOnRouletteAsymmetrical::loopStart()
{
    if (auto s = sounds())
        s->playBonusLoop(0.4f);
}

void BVVSlotBonusFreespinAndMultiOnRouletteAsymmetrical::loopStop()
{
    if (auto s = sounds())
        s->stopBonusLoop();
}

// spin() calls this last, so the loop begins as the wheels are released, both after a click and in
// a resumed game.
void BVVSlotBonusFreespinAndMultiOnRouletteAsymmetrical::spinSound()
{
    if (auto s = sounds())
        s->playBonusSuperLoop(0.4f);
}

} // namespace BV::Slot::Bonus
