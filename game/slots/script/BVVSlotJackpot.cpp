/*
 * Counts a machine's jackpot figure up on screen and shows a won jackpot for a limited time. A
 * change event reaches onChange, which compares the model's value with the value counted so far
 * and starts two routines on the engine clock, one for the digits and one for the outline. The
 * digits run from m_jackpotCurrent towards m_jackpotNext, and setJackpot brings both level with
 * the model. A new growth stops the running routines before it starts its own. The window keeps
 * its delayed hide under a token of its own, so that it can be cancelled.
 */
#include "game/slots/script/BVVSlotJackpot.h"

#include "core/BVEvent.h"
#include "game/slots/kit/BVES.h"
#include "game/slots/script/BVMSlotModel.h"
#include "game/slots/kit/BVMSlotUtil.h"
#include "game/slots/kit/BVSlotValue.h"
#include "platform/engine/BVEngineTime.h"
#include "platform/engine/BVRandom.h"
#include "platform/scene/BVNode.h"
#include "ui/style/BVVKit.h"

#include <algorithm>

namespace BV::Game::Slots {

namespace Kit = Views::Kit;
namespace Style = Views::Style;

Platform::BVNodePtr BVVSlotJackpotField::build(const Platform::BVNodePtr& parent, const std::string& name,
                                               const std::string& type)
{
    auto n = parent->addChild(name);
    Kit::backdrop(n, Style::surface);
    auto caption = n->addChild("Caption");
    caption->transform().setAnchors({0.0f, 0.0f}, {0.4f, 1.0f});
    caption->transform().setSizeDelta({-Style::gap, 0.0f});
    Kit::label(caption, Style::textSmall, Style::textMuted, Platform::BVLabel::Alignment::MiddleRight);
    auto value = n->addChild("Value");
    value->transform().setAnchors({0.4f, 0.0f}, {1.0f, 1.0f});
    value->transform().setSizeDelta({-Style::gap, 0.0f});
    auto field = n->addComponent<BVVSlotJackpotField>();
    // onCreate picks its change event by m_type, so the type has to be set before the view is
    // created.
    field->m_type = type;
    field->m_text = Kit::label(value, Style::textBody, Style::gold, Platform::BVLabel::Alignment::MiddleLeft);
    field->m_outline = value->addComponent<Platform::BVOutline>();
    field->m_outline->effectColor = Style::text;
    field->m_outline->effectDistance = {1.0f, -1.0f};
    field->m_outline->setEnabled(false);
    return n;
}

namespace {

Platform::BVEngineTime& clock() { return *Platform::BVEngineTime::current(); }

// Ticks and step of a count-up of `change` whole points.
struct CountUp {
    int64_t ticks = 0;
    int64_t step = 0;
};

// Growth 60 gives 30 ticks of 2 and growth 300 gives 60 ticks of 5. Growth 505 gives 51 ticks of
// 10, the extra tick covering what the division drops. From 1000 up the step is only a base that
// changeJackpot raises by one each tick, so 50 ticks cover 50 * 20 + 1225 = 2225 points.
CountUp countUpFor(int64_t change)
{
    if (change <= 25)
        return {change, 1};
    if (change <= 99)
        return {change / 2, 2};
    if (change <= 499)
        return {change / 5, 5};
    if (change <= 999)
        return {change / 10 + 1, 10};
    return {50, 20};
}

// Ticks and tick length of the flash; no ticks below 24 points.
struct Flash {
    int32_t ticks = 0;
    float seconds = 0.0f;
};

// The tick counts are even, so lit and dark ticks are equal in number. Growth 150 gives 6 ticks of
// 0.25 s, 1.5 s in all; growth 400 or more gives 20 ticks of 0.15 s, 3 s in all.
Flash flashFor(int64_t change)
{
    if (change < 24)
        return {};
    if (change <= 49)
        return {2, 0.3f};
    if (change <= 99)
        return {4, 0.3f};
    if (change <= 199)
        return {6, 0.25f};
    if (change <= 299)
        return {8, 0.2f};
    if (change <= 399)
        return {10, 0.18f};
    return {20, 0.15f};
}

} // namespace

// ---------------------------------------------------------------- jackpot field

void BVVSlotJackpotField::onAwake()
{
    if (m_text)
        m_text->setText("");
}

void BVVSlotJackpotField::onCreate()
{
    BVVObject::onCreate();
    m_model = std::dynamic_pointer_cast<BVMSlotModel>(context());
    eventSign(m_type == "mega" ? BVES::eJackpotMegaChange : BVES::eJackpotLiteChange, &BVVSlotJackpotField::onChange);
    eventSign(BVES::eJackpotChangeStop, &BVVSlotJackpotField::onStop);
    eventSign(BVES::eJackpotChangeContinue, &BVVSlotJackpotField::onContinue);
    m_isStop = false;
    setJackpot();
    m_time = clock().unscaledTime();
}

void BVVSlotJackpotField::onRetire()
{
    // Count-up, flash and blink were all started under token(), so one call ends them.
    clock().stopAllRoutines(token());
    m_countUp = m_flash = m_blink = -1;
    BVVObject::onRetire();
}

int64_t BVVSlotJackpotField::modelValue() const
{
    if (!m_model)
        return 0;
    return m_type == "mega" ? m_model->jackpotMega() : m_model->jackpotLite();
}

void BVVSlotJackpotField::outline(bool on)
{
    if (m_outline)
        m_outline->setEnabled(on);
}

void BVVSlotJackpotField::setJackpot()
{
    const int64_t v = modelValue();
    if (m_text)
        m_text->setText(BVMSlotUtil::points(v, false));
    // With both values equal, a count-up that is still running finds itself past its goal at the
    // next tick and writes the model's value again.
    m_jackpotCurrent = m_jackpotNext = v;
    outline(false);
}

// Changes the text alone; m_jackpotCurrent and m_jackpotNext keep their values.
void BVVSlotJackpotField::setNextJackpot(int64_t value)
{
    if (m_text && (m_type == "lite" || m_type == "mega"))
        m_text->setText(BVMSlotUtil::points(value, false));
}

void BVVSlotJackpotField::stopRoutines()
{
    for (int64_t* id : {&m_countUp, &m_flash, &m_blink}) {
        if (*id >= 0)
            clock().stopRoutine(*id);
        *id = -1;
    }
}

void BVVSlotJackpotField::onChange(const Common::BVEventPtr& e)
{
    auto n = node();
    // A skipped event leaves m_time and m_jackpotCurrent as they were, so the next growth covers
    // the whole gap in points and in time.
    if (!n || !n->activeInHierarchy() || m_isStop)
        return;
    const int64_t change = slotUnbox<int64_t>(e ? e->m_data : nullptr);
    if (change < 0) {
        setJackpot();
        // The event counts in hundredths, so -10000 is a fall of 100 points.
        if (change < -9999) {
            if (m_blink >= 0)
                clock().stopRoutine(m_blink);
            m_blink = clock().startRoutine(token(), minusOutline());
        }
        return;
    }
    const double now = clock().unscaledTime();
    const auto dt = static_cast<float>(now - m_time);
    m_time = now;
    setNextJackpot(m_jackpotCurrent);
    m_jackpotNext = modelValue();
    // Flash and blink have to end along with the count-up, or two routines would switch the same
    // outline.
    stopRoutines();
    // Measured from the value counted so far, not taken from the event: a count stopped at 130
    // with the model now at 170 has a growth of 40.
    const int64_t growth = m_jackpotNext - m_jackpotCurrent;
    m_countUp = clock().startRoutine(token(), changeJackpot(growth, dt));
    m_flash = clock().startRoutine(token(), changeOutline(growth));
}

void BVVSlotJackpotField::onStop(const Common::BVEventPtr&) { m_isStop = true; }

void BVVSlotJackpotField::onContinue(const Common::BVEventPtr&) { m_isStop = false; }

Platform::BVRoutine BVVSlotJackpotField::changeJackpot(int64_t change, float time)
{
    if (change < 1) {
        setJackpot();
        co_return;
    }
    // Changes in quick succession still get a count of one second. Growth 50 after 10 s makes 25
    // ticks of 0.4 s.
    time = std::max(time, 1.0f);
    const auto [ticks, step] = countUpFor(change);
    const float each = time / static_cast<float>(ticks);
    for (int64_t k = 0; k < ticks; ++k) {
        // Large growths speed up by 20, 21, 22 and so on; a growth of 1000 is passed at the 30th
        // tick, with 1035.
        m_jackpotCurrent += step + (change >= 1000 ? k : 0);
        if (m_jackpotCurrent >= m_jackpotNext) {
            setJackpot();
            co_yield Platform::BVWait::frame();
        } else
            setNextJackpot(m_jackpotCurrent);
        float wait = each;
        // Small counts tick unevenly, each wait shortened by up to 30 percent.
        if (change <= 25)
            wait -= Platform::BVRandom::current()->rangeFloat(0.0f, 0.3f * each);
        co_yield Platform::BVWait::seconds(wait);
    }
    // The ticks cover 2225 points at most; a larger growth jumps the rest here.
    if (change >= 1000)
        setJackpot();
}

Platform::BVRoutine BVVSlotJackpotField::changeOutline(int64_t change)
{
    const auto [ticks, seconds] = flashFor(change);
    for (int32_t k = 0; k < ticks; ++k) {
        outline(k % 2 == 0);
        co_yield Platform::BVWait::seconds(seconds);
    }
    outline(false);
}

Platform::BVRoutine BVVSlotJackpotField::minusOutline()
{
    for (int32_t k = 0; k < 4; ++k) {
        outline(k % 2 == 0);
        co_yield Platform::BVWait::seconds(0.4);
    }
    outline(false);
}

// ---------------------------------------------------------------- jackpot window

void BVVSlotJackpotWindow::showJackpot(int64_t value, const std::string& title, float time)
{
    // The division drops the hundredths: 12345 is passed on as 123.
    if (m_txtValue)
        m_txtValue->setText(BVMSlotUtil::points(value / 100, true));
    if (m_txtTitle)
        m_txtTitle->setText(title);
    show();
    // The hide of an earlier jackpot would cut this one short.
    clock().cancelInvoke(m_calls);
    clock().invoke(m_calls, "hideWindow", time, [this] { hideWindow(); });
}

void BVVSlotJackpotWindow::hideWindow()
{
    if (isRetire() || !isShow())
        return;
    hide();
    clock().cancelInvoke(m_calls);
}

void BVVSlotJackpotWindow::onRetire()
{
    // The pending hide holds a bare this, so it is cancelled before the view goes.
    clock().cancelInvoke(m_calls);
    m_calls = std::make_shared<bool>(true);
    BVVObject::onRetire();
}

} // namespace BV::Game::Slots
