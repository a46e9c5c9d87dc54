/*
 * Acts out a prize wheel whose winning sector comes from the script. bonusDataSet reads the prizes
 * and the number of steps, so it has to run before initBonus, which writes the sector texts,
 * resets the round and sends the start step. Each accepted press sends a spin step; its answer
 * sets the target and switches m_stateWheel to Spin, which lets sceneUpdate advance m_motion frame
 * by frame. stopped returns the state to Wait, then offers another spin or schedules the exit.
 */
#include "game/slots/bonus/BVVSlotBonusWheel.h"

#include "core/BVCommon.h"
#include "game/slots/kit/BVES.h"
#include "game/slots/kit/BVMSlotConfig.h"
#include "game/slots/script/BVMSlotModel.h"
#include "game/slots/kit/BVMSlotUtil.h"
#include "game/slots/kit/BVSlotWidgets.h"
#include "game/slots/kit/views/BVVSlotCoinJump.h"
#include "game/slots/script/BVWSlot.h"
#include "platform/engine/BVRandom.h"
#include "platform/scene/BVGraphics.h"
#include "platform/scene/BVNode.h"
#include "platform/scene/BVScene.h"
#include "ui/style/BVVKit.h"

#include <algorithm>
#include <cmath>

namespace BV::Game::Slots {

namespace Kit = Views::Kit;
namespace Style = Views::Style;

namespace {
// Source of chance for the lamps; yields 0 when no random generator is current.
int32_t draw(int32_t n)
{
    auto r = Platform::BVRandom::current();
    return r ? r->range(0, n) : 0;
}
} // namespace

std::shared_ptr<BVVSlotBonusWheel> BVVSlotBonusWheel::build(const Platform::BVNodePtr& parent)
{
    // Over the machine between its top and bottom bars.
    auto n = parent->addChild("BonusWheel");
    auto w = n->addComponent<BVVSlotBonusWheel>();
    // The background hides the whole machine, bars' bands included.
    buildFrame(*w, n, w->localizable("slots.bonus.wheel", "Wheel of prizes"));

    // The wheel in a square at the middle, its sector texts on a circle inside it.
    constexpr float size = 440.0f;
    auto holder = n->addChild("WheelHolder");
    Kit::place(holder, {0.5f, 0.53f}, {size, size});
    w->m_holder = holder;
    auto wheel = holder->addChild("Wheel");
    Kit::fill(wheel);
    Kit::image(wheel, "slot_wheel");
    w->m_weel = wheel;
    for (int32_t k = 0; k < w->m_sectorCount; ++k) {
        // Sector k rests under the pointer at the top when the wheel has turned k sectors.
        const float deg = 90.0f - static_cast<float>(k * (360 / w->m_sectorCount));
        const float rad = deg * 3.14159265f / 180.0f;
        // Each prize on a plate of its own, so it reads on any sector colour.
        auto t = wheel->addChild("Points" + std::to_string(k + 1));
        // The position is a fraction of the wheel, so the plates keep to their circle when fit()
        // resizes the holder; sector 0 lands at (0.5, 0.87).
        Kit::place(t, {0.5f + 0.37f * std::cos(rad), 0.5f + 0.37f * std::sin(rad)}, {64.0f, 30.0f});
        t->transform().setRotation(deg - 90.0f);
        Kit::backdrop(t, Style::surface);
        auto text = t->addChild("Text");
        Kit::fill(text);
        w->m_pointsText.push_back(Kit::label(text, Style::textBody, Style::text));
    }
    // Lamps between the sectors' middles, so that none sits under the pointer.
    for (int32_t k = 0; k < 12; ++k) {
        // The 15 degree shift puts lamps 2 and 3 at 75 and 105 degrees, either side of the pointer
        // at 90. Lamps and pointer hang on the holder, not the wheel, so they stay put while it
        // turns.
        const float rad = (static_cast<float>(k) * 30.0f + 15.0f) * 3.14159265f / 180.0f;
        auto lamp = holder->addChild("Lamp" + std::to_string(k + 1));
        Kit::place(lamp, {0.5f + 0.53f * std::cos(rad), 0.5f + 0.53f * std::sin(rad)}, {28.0f, 28.0f});
        w->m_lampsImage.push_back(Kit::image(lamp, w->m_lampNormal));
    }

    auto pointer = holder->addChild("Pointer");
    Kit::place(pointer, {0.5f, 1.0f}, {36.0f, 48.0f}, {0.0f, 12.0f});
    Kit::image(pointer, "slot_wheel_pointer");
    w->m_pointer = pointer;
    auto spin = n->addChild("Spin");
    Kit::place(spin, {0.5f, 0.12f}, {260.0f, Style::touchMin * 1.5f});
    w->m_btnSpin = Kit::button(spin, Kit::ButtonKind::Primary);
    auto caption = spin->addChild("Label");
    Kit::fill(caption);
    Kit::label(caption, Style::textTitle, Style::text)->setText(w->localizable("slots.spin", "Spin"));
    n->setActive(false);
    return w;
}

void BVVSlotBonusWheel::onCreate()
{
    BVVSlotBonusBase::onCreate();
    m_motion = BVSlotWheelMotion(m_sectorCount, static_cast<float>(m_pointerAngleMax));
    wheelScreen(m_pointsText, m_isFlashNow, m_btnSpin, [this] { flashLamps(); }, [this] { spin(); });
}

void BVVSlotBonusWheel::bonusDataSet()
{
    auto p = m_model ? m_model->bonusParamFromId(m_id) : nullptr;
    // Without data, or without one of the attributes, the prizes or steps set earlier stay in
    // force.
    if (!p || !p->data)
        return;
    if (p->data->isAttr("points")) {
        std::vector<double> points;
        double max = 0.0;
        const std::string text = p->data->attr("points").value_or("");
        // Splits at commas and leaves the loop only after storing the last piece: "10,20,5" is cut
        // at 2 and 5, the third search finds no comma, and the result is 10, 20, 5 with a maximum
        // of 20. The maximum starts at 0, so it is never negative.
        for (size_t from = 0;;) {
            const size_t comma = text.find(',', from);
            const double v = Common::BVCommon::stringToDouble(text.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
            points.push_back(v);
            max = std::max(max, v);
            if (comma == std::string::npos)
                break;
            from = comma + 1;
        }
        m_points = std::move(points);
        m_pointMax = max;
    }
    if (p->data->isAttr("steps"))
        m_steps = p->data->attrInt("steps");
}

void BVVSlotBonusWheel::initBonus()
{
    logWrn("initBonus");
    background(true);
    show();
    fit();
    m_reelIndex = 0;
    m_step = 0;
    m_win = 0;
    m_infoData = nullptr;
    m_stateWheel = StateWheel::Wait;
    m_motion.reset();
    rotate(m_weel, 0.0f);
    rotate(m_pointer, 0.0f);
    // Prizes are multiples of the bet: 20 at a bet of 5 is shown as 100. A plate with no matching
    // prize is left blank.
    const int32_t bet = m_model ? m_model->betCurrent() : 0;
    for (size_t i = 0; i < m_pointsText.size(); ++i)
        if (m_pointsText[i])
            m_pointsText[i]->setText(i < m_points.size() ? BVMSlotUtil::points(m_points[i] * bet, false) : "");
    // The button is made visible again because a single-step round hides it in spin(), but it
    // stays disabled while the start step is under way.
    if (m_btnSpin) {
        m_btnSpin->setInteractable(false);
        if (m_btnSpin->node())
            m_btnSpin->node()->setActive(true);
    }
    bonusStart();
}

void BVVSlotBonusWheel::bonusStart()
{
    stepSend({{"step", "start"}}, [this](const Common::BVDataPtr& a) { onScriptStart(a); });
}

void BVVSlotBonusWheel::onScriptStart(const Common::BVDataPtr& answer)
{
    wheelStarted(m_btnSpin, answer);
}

void BVVSlotBonusWheel::spin()
{
    // The state turns to Spin only when the answer arrives, so between the press and the answer it
    // is the disabled button, not this test, that holds back a second press.
    if (!isOpen() || m_stateWheel == StateWheel::Spin)
        return;
    if (m_btnSpin) {
        m_btnSpin->setInteractable(false);
        if (m_steps == 1 && m_btnSpin->node())
            m_btnSpin->node()->setActive(false);
    }
    stepSend({{"step", "spin"}}, [this](const Common::BVDataPtr& a) { onScriptSpin(a); });
}

void BVVSlotBonusWheel::onScriptSpin(const Common::BVDataPtr& answer)
{
    m_infoData = infoOf(answer);
    const int32_t last = m_reelIndex;
    int32_t index = 0;
    if (m_infoData) {
        index = m_infoData->attrInt("index");
        m_step = m_infoData->attrInt("step");
        m_steps = m_infoData->attrInt("steps");
        m_win = m_infoData->attrLong("win");
        if (m_model)
            m_model->bonusWinSet(m_win);
    } else
        index = drawBelow(m_sectorCount);
    logMsg("onScriptSpin m_reelIndex = " + std::to_string(index) + " lastIndex=" + std::to_string(last));
    m_stateWheel = StateWheel::Spin;
    // Checked before the index reaches m_reelIndex or the motion plan. A sector off the wheel
    // still goes through stopped(), so the button and the exit are handled as after a real turn,
    // only without coins.
    m_target = index >= 0 && index < m_sectorCount;
    if (!m_target) {
        // The wheel has no such sector: it stays where it rests and throws nothing.
        logErr("wheel bonus: sector " + std::to_string(index) + " is not on the wheel of " +
               std::to_string(m_sectorCount));
        stopped();
        return;
    }
    m_reelIndex = index;
    m_motion.plan(index);
    sound("wheel_loop");
}

void BVVSlotBonusWheel::fit()
{
    auto n = node();
    if (!n || !m_holder)
        return;
    // The wheel as large as the screen lets it be: under the title with the spin button below
    // it on a tall screen, beside it on a wide one.
    const auto r = n->localRect();
    // Wide means more than 1.3 times as wide as high. A 400 by 800 area is tall, so the side is
    // the smaller of 320 and 464, that is 320; the side never drops below 200.
    const bool wide = r.width > r.height * 1.3f;
    const float title = Style::textTitle * 2.0f + Style::padding * 2.0f;
    const float side = std::max(200.0f, wide ? std::min(r.height - title - Style::padding * 2.0f, r.width * 0.5f)
                                             : std::min(r.width * 0.8f, r.height * 0.58f));
    // sceneUpdate calls this every frame, so nothing is placed again unless the side moves by at
    // least half a unit or the layout flips.
    if (std::abs(side - m_fitSide) < 0.5f && wide == m_fitWide)
        return;
    m_fitSide = side;
    m_fitWide = wide;
    if (wide) {
        Kit::place(m_holder, {0.38f, 0.5f}, {side, side}, {0.0f, -title / 2.0f});
        if (m_btnSpin && m_btnSpin->node())
            Kit::place(m_btnSpin->node(), {0.84f, 0.5f}, {200.0f, Style::touchMin * 1.5f});
    } else {
        Kit::place(m_holder, {0.5f, 0.53f}, {side, side});
        if (m_btnSpin && m_btnSpin->node())
            Kit::place(m_btnSpin->node(), {0.5f, 0.12f}, {260.0f, Style::touchMin * 1.5f});
    }
}

void BVVSlotBonusWheel::sceneUpdate()
{
    fit();
    if (m_stateWheel != StateWheel::Spin)
        return;
    motionStep(slotFrameMs(m_frameMs, node()));
}

void BVVSlotBonusWheel::motionStep(float dtMs)
{
    if (m_stateWheel != StateWheel::Spin || !m_motion.isSpinning())
        return;
    const auto f = m_motion.step(dtMs);
    // The hit sound belongs to the pointer, so a wheel without one turns without it.
    if (m_pointer) {
        rotate(m_pointer, m_motion.anglePointer);
        if (f.edge)
            sound("hit");
    }
    rotate(m_weel, m_motion.angleWheel);
    if (f.stopped)
        stopped();
}

void BVVSlotBonusWheel::stopped()
{
    rotate(m_pointer, 0.0f);
    rotate(m_weel, m_motion.angleWheel);
    m_stateWheel = StateWheel::Wait;
    // Another spin is offered while steps remain: after step 1 of 3 the button returns, after step
    // 3 it stays as spin() left it.
    if (m_step < m_steps && m_btnSpin) {
        if (m_btnSpin->node())
            m_btnSpin->node()->setActive(true);
        m_btnSpin->setInteractable(true);
    }
    sound("wheel_loop_stop");
    if (m_target) {
        m_lastCoins = wheelFountainCoins(m_points, m_reelIndex, m_pointMax);
        if (m_coins) {
            m_coins->m_count = m_lastCoins;
            m_coins->startFly(1.0f);
        }
    }
    // The script ends the bonus through this state value, whatever the step count says. The test
    // has to follow the block above, since it disables a button that may just have been enabled.
    // The turn is confirmed at once, and the exit waits four seconds.
    if (m_infoData && m_infoData->attr("state").value_or("") == "spin") {
        if (m_btnSpin)
            m_btnSpin->setInteractable(false);
        if (m_model)
            m_model->sendTurnMakeAfterGame();
        sound("bonus_win");
        after("bonusExit", 4.0, [this] { bonusExit(); });
    } else
        sound("bonus_attempt");
}

void BVVSlotBonusWheel::flashLamps()
{
    // The timer goes on ticking while the bonus is hidden, so this test is what keeps the lamps
    // idle then.
    if (!isShow() || m_lampsImage.empty())
        return;
    m_isFlashNow = !m_isFlashNow;
    // The result is requested for exactly as many lamps as there are images, because the loop
    // below indexes both with i.
    const auto lit = wheelLamps(static_cast<int32_t>(m_lampsImage.size()), m_stateWheel == StateWheel::Spin,
                                m_isFlashNow, draw);
    for (size_t i = 0; i < m_lampsImage.size(); ++i)
        if (m_lampsImage[i])
            m_lampsImage[i]->setSprite(Kit::sprite(lit[i] ? m_lampFlash : m_lampNormal));
}

void BVVSlotBonusWheel::bonusExit()
{
    // The lamps keep their timer (idle while hidden) until the wheel is retired.
    hide();
    background(false);
    // Cancelled by name and not with everything else, which spares the lamps' timer; without it an
    // early exit would be followed by a second one and a second end event.
    cancel("bonusExit");
    closed();
    eventSend(BVES::eBonusEnd, std::make_shared<BVMSlotBonusOrGambleResult>(m_id, resultWin()));
}

void BVVSlotBonusWheel::rotate(const Platform::BVNodePtr& n, float degrees)
{
    if (n)
        n->transform().setRotation(degrees);
}

} // namespace BV::Game::Slots
