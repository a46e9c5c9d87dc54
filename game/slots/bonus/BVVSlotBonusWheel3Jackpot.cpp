/*
 * Runs a bonus of three nested wheels sharing one pointer, with the script deciding where they
 * stop. Opening it asks the script for the sector values and bet, fills the wheels and shows the
 * view; a press on the button asks for three stopping sectors. The reply plans all three runs,
 * starts them one after another, and the frame update advances them until the last one rests. The
 * win display then follows, and a timer ends the bonus and restores the view. Index 0 is the
 * innermost wheel in the per-wheel arrays, and m_reelIndex links the reply, the motion, the
 * highlight and the clean-up.
 */
#include "game/slots/bonus/BVVSlotBonusWheel3Jackpot.h"

#include "core/BVEvent.h"
#include "game/slots/kit/BVES.h"
#include "game/slots/script/BVMSlotModel.h"
#include "game/slots/kit/BVMSlotUtil.h"
#include "game/slots/kit/BVSlotWidgets.h"
#include "game/slots/kit/BVSlotValue.h"
#include "game/slots/kit/views/BVVSlotCoinJump.h"
#include "game/slots/script/BVWSlot.h"
#include "platform/engine/BVRandom.h"
#include "platform/scene/BVEffects.h"
#include "platform/scene/BVGraphics.h"
#include "platform/scene/BVNode.h"
#include "platform/scene/BVScene.h"
#include "platform/scene/BVTemplate.h"
#include "ui/style/BVVKit.h"

#include <algorithm>
#include <cmath>

namespace BV::Game::Slots {

namespace Kit = Views::Kit;

namespace {

constexpr Platform::BVColor kWhite{1.0f, 1.0f, 1.0f, 1.0f};

#if defined(BV_DEV_TOOLS)
// The limit of nine digits keeps the number within a 32-bit integer. An empty text or one with a
// sign fails, so "-1" is not a whole number here.
bool wholeNumber(const std::string& s)
{
    return !s.empty() && s.size() < 10 && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}
#endif

// Scales the label's own node and not its plate, so the backdrop keeps its size while the text
// grows.
void labelScale(const std::shared_ptr<Platform::BVLabel>& l, float s)
{
    if (l && l->node())
        l->node()->transform().setLocalScale({s, s});
}

void outline(const std::shared_ptr<Platform::BVLabel>& l, bool on)
{
    if (!l || !l->node())
        return;
    if (auto o = l->node()->component<Platform::BVOutline>())
        o->setEnabled(on);
}

// A sector text stands on its plate; the plate is drawn above or below its siblings.
void toFront(const std::shared_ptr<Platform::BVLabel>& l, bool front)
{
    // The plate is the label's parent, and its siblings are the wheel's other children: the
    // remaining plates and the jackpot marks. The last sibling is drawn on top, the first at the
    // bottom.
    auto plate = l && l->node() ? l->node()->parent() : nullptr;
    if (!plate || !plate->parent())
        return;
    plate->setSiblingIndex(front ? plate->parent()->childCount() - 1 : 0);
}

// Splits a comma-separated list and keeps the position of each item: one that is empty, not all
// digits or longer than nine digits becomes -1 instead of being dropped. "4,x,7" gives {4, -1, 7},
// so the 7 still belongs to the third wheel. An empty text gives an empty list.
std::vector<int32_t> indexList(const std::string& text)
{
    std::vector<int32_t> out;
    size_t at = 0;
    // The test is <= so that a trailing comma still yields its last, empty item: "4," gives {4,
    // -1}. After the final item `at` is size + 1, which ends the loop.
    while (!text.empty() && at <= text.size()) {
        const size_t comma = std::min(text.find(',', at), text.size());
        const std::string item = text.substr(at, comma - at);
        int32_t v = -1;
        if (!item.empty() && item.size() < 10 &&
            std::all_of(item.begin(), item.end(), [](char c) { return c >= '0' && c <= '9'; }))
            v = std::stoi(item);
        out.push_back(v);
        at = comma + 1;
    }
    return out;
}

constexpr float kPi = 3.14159265f;
// Each wheel's share of the holder: outer, middle, inner rings.
constexpr std::array<float, 3> kWheelSize{0.56f, 0.78f, 1.0f};
// The sector texts' ring on each wheel, as a share of the wheel's side: each in the band its
// smaller wheel leaves free.
constexpr std::array<float, 3> kTextRing{0.3f, 0.385f, 0.46f};

// Sector k of n sits under the pointer when its wheel has turned k sectors.
Platform::BVVector2 sectorPoint(int32_t k, int32_t n, float ring)
{
    // Sector 0 is at the top and the following ones go clockwise, in shares of the wheel's side.
    // For k = 3 of n = 12 with ring 0.46 the angle is 90 - 90 = 0, which gives {0.96, 0.5}, the
    // right-hand edge. The lower bound of 1 avoids a division by zero.
    const float deg = 90.0f - static_cast<float>(k) * 360.0f / static_cast<float>(std::max(n, 1));
    const float rad = deg * kPi / 180.0f;
    return {0.5f + ring * std::cos(rad), 0.5f + ring * std::sin(rad)};
}

// The jackpot marker: a gold mark on the sector at the pointer.
Platform::BVTemplatePtr marker()
{
    // The template is registered once under its name and found there by later calls, so the three
    // wheels share one.
    auto& lib = Platform::BVTemplateLibrary::current();
    if (auto t = lib.get("BVSlotWheel3Marker"))
        return t;
    return lib.add("BVSlotWheel3Marker", [] {
        auto m = Platform::BVNode::make("JackpotMarker");
        Kit::fill(m);
        auto dot = m->addChild("Dot");
        // The mark sits near the top of a node that fills the wheel. Turning that whole node
        // therefore carries the mark round the rim, which is how fillWheels puts it on a sector.
        Kit::place(dot, {0.5f, 0.9f}, {16.0f, 10.0f});
        Kit::backdrop(dot, Views::Style::gold);
        auto a = m->addComponent<Platform::BVAnimator>();
        a->addState("idle", {"idle", 1.0f, false, {}});
        a->addState("win", {"win", 1.0f, true, {}});
        return m;
    });
}

} // namespace

// Builds the hidden view. `sectors` sets only how many text plates each wheel gets; the real
// sector count arrives with the script's values, and fillWheels then moves the plates and blanks
// those left over.
std::shared_ptr<BVVSlotBonusWheel3Jackpot> BVVSlotBonusWheel3Jackpot::build(const Platform::BVNodePtr& parent,
                                                                              int32_t sectors)
{
    namespace Style = Views::Style;
    auto n = parent->addChild("BonusWheel3Jackpot");
    auto w = n->addComponent<BVVSlotBonusWheel3Jackpot>();
    buildFrame(*w, n, w->localizable("slots.slots_m3elixir.wheel3_title", "Level jackpot"));

    auto holder = n->addChild("WheelHolder");
    Kit::place(holder, {0.5f, 0.5f}, {420.0f, 420.0f});
    w->m_holder = holder;
    for (int32_t i = 2; i >= 0; --i) {
        // Outer first, so the smaller wheels lie on top.
        auto wheel = holder->addChild(i == 0 ? "WheelIn" : i == 1 ? "WheelMiddle" : "WheelOut");
        const float f = kWheelSize[static_cast<size_t>(i)];
        // Anchors centred on the holder make the wheel scale with it: a share of 0.56 spans 0.22
        // to 0.78. With a zero size delta, fit() needs to resize only the holder.
        wheel->transform().setAnchors({0.5f - f / 2.0f, 0.5f - f / 2.0f}, {0.5f + f / 2.0f, 0.5f + f / 2.0f});
        wheel->transform().setSizeDelta({0.0f, 0.0f});
        Kit::image(wheel, "slot_wheel");
        w->m_wheel[static_cast<size_t>(i)] = wheel;
        for (int32_t k = 0; k < sectors; ++k) {
            auto t = wheel->addChild("Sector" + std::to_string(k + 1));
            // The ring is a share of this wheel's side, not the holder's. On the middle wheel
            // 0.385 * 0.78 is about 0.30 of the holder, between the inner wheel's rim at 0.28 and
            // its own at 0.39.
            Kit::place(t, sectorPoint(k, sectors, kTextRing[static_cast<size_t>(i)]), {i == 0 ? 30.0f : 28.0f, 16.0f});
            Kit::backdrop(t, Style::surface);
            auto text = t->addChild("Text");
            Kit::fill(text);
            auto l = Kit::label(text, Style::textSmall, Style::text);
            l->setOverflow(Platform::BVLabel::Overflow::Shrink);
            l->setMinFontSize(Style::textMin);
            // The outline is added switched off; winShow turns it on for a jackpot sector and
            // bonusExit turns it off again.
            text->addComponent<Platform::BVOutline>()->setEnabled(false);
            w->m_texts[static_cast<size_t>(i)].push_back(l);
            w->m_textColor[static_cast<size_t>(i)] = l->color();
        }
        // The jackpot marker: a gold ring on the sector at the pointer.
        w->m_jackpots[static_cast<size_t>(i)] = marker();
    }
    for (int32_t k = 0; k < 12; ++k) {
        // The half-step of 15 degrees puts lamps at 75 and 105 degrees, so none lies under the
        // pointer at 90. The radius of 0.53 places them just outside the outer wheel's rim at 0.5.
        const float rad = (static_cast<float>(k) * 30.0f + 15.0f) * kPi / 180.0f;
        auto lamp = holder->addChild("Lamp" + std::to_string(k + 1));
        Kit::place(lamp, {0.5f + 0.53f * std::cos(rad), 0.5f + 0.53f * std::sin(rad)}, {24.0f, 24.0f});
        w->m_lampsImage.push_back(Kit::image(lamp, w->m_lampNormal));
    }
    auto pointer = holder->addChild("Pointer");
    Kit::place(pointer, {0.5f, 1.0f}, {36.0f, 48.0f}, {0.0f, 12.0f});
    Kit::image(pointer, "slot_wheel_pointer");
    w->m_pointer = pointer;

    auto win = n->addChild("Win");
    Kit::place(win, {0.5f, 0.82f}, {260.0f, Style::touchMin});
    Kit::backdrop(win, Style::surface);
    w->m_winAnimator = win->addComponent<Platform::BVAnimator>();
    w->m_winAnimator->addState("idle", {"idle", 1.0f, false, {}});
    w->m_winAnimator->addState("win", {"win", 1.0f, false, {}});
    w->m_winAnimator->addState("win_jackpot", {"win_jackpot", 1.0f, false, {}});
    auto wt = win->addChild("Text");
    Kit::fill(wt);
    w->m_txtWin = Kit::label(wt, Style::textTitle, Style::gold);
    w->m_winObject = win;
    win->setActive(false);

    auto spin = n->addChild("Spin");
    Kit::place(spin, {0.5f, 0.08f}, {240.0f, Style::touchMin * 1.5f});
    w->m_btnSpin = Kit::button(spin, Kit::ButtonKind::Primary);
    auto caption = spin->addChild("Label");
    Kit::fill(caption);
    Kit::label(caption, Style::textTitle, Style::text)->setText(w->localizable("slots.spin", "Spin"));
    // The callback holds a weak reference because the view owns the button and the button owns the
    // callback; a strong one would form a cycle and keep the view alive.
    std::weak_ptr<BVVSlotBonusWheel3Jackpot> weak = w;
    w->m_btnSpin->onClick.add([weak] {
        if (auto g = weak.lock())
            g->spin();
    });
    n->setActive(false);
    return w;
}

// Lays the view out for its current size, with one arrangement for wide and one for tall. It runs
// every frame, so it must return early while the size is unchanged.
void BVVSlotBonusWheel3Jackpot::fit()
{
    namespace Style = Views::Style;
    auto n = node();
    if (!n || !m_holder)
        return;
    const auto r = n->localRect();
    // Changes under half a unit on both sides count as no change. The remembered size is updated
    // only when a new layout is made, so slow drift still adds up to one.
    if (std::abs(r.width - m_fitWidth) < 0.5f && std::abs(r.height - m_fitHeight) < 0.5f)
        return;
    m_fitWidth = r.width;
    m_fitHeight = r.height;
    auto head = n->find("Title"), spin = m_btnSpin ? m_btnSpin->node() : nullptr;
    const float button = Style::touchMin * 1.5f;
    if (r.width > r.height * 1.3f) {
        // Wide: the wheels over the whole height at the left, the title, win and button in a
        // column at the right. The lamps and the pointer reach past the rim.
        const float column = std::min(280.0f, r.width * 0.36f);
        // The column takes 36% of the width but at most 280: 252 at a width of 700, 280 at 800.
        // The wheels get what remains after three paddings.
        const float band = r.width - column - Style::padding * 3.0f;
        // The lamp centres form a circle 1.06 sides across, so the free space is divided by 1.12
        // after a fixed allowance. The minimum of 160 applies even where the space is smaller.
        const float side = std::max(160.0f, std::min(r.height - Style::padding * 2.0f - 48.0f, band - 40.0f) / 1.12f);
        // The holder is centred in its band and lowered by 12, which leaves headroom for the
        // pointer above the rim.
        Kit::place(m_holder, {0.0f, 0.5f}, {side, side}, {Style::padding + (band - side) / 2.0f, -12.0f});
        // In the calls below, x + column / 2 comes to -padding, the gap kept from the right edge.
        const float x = -(Style::padding + column / 2.0f);
        if (head)
            Kit::place(head, {1.0f, 1.0f}, {column, Style::textTitle * 2.0f}, {x + column / 2.0f, -Style::padding});
        if (m_winObject)
            Kit::place(m_winObject, {1.0f, 0.5f}, {column, Style::touchMin}, {x + column / 2.0f, 0.0f});
        if (spin)
            Kit::place(spin, {1.0f, 0.0f}, {column, button}, {x + column / 2.0f, Style::padding});
        return;
    }
    // Tall: between the title and the win above and the button below.
    const float top = Style::padding + Style::textTitle * 2.0f + Style::touchMin + Style::padding * 2.0f;
    // Height reserved for the button with its margins. Together with `top` it bounds the strip in
    // which the holder is sized and centred.
    const float bottom = Style::padding + button + Style::padding * 2.0f;
    const float side =
        std::max(160.0f, std::min(r.width - 2.0f * Style::padding - 40.0f, r.height - top - bottom - 48.0f) / 1.12f);
    // The height left over is halved to centre the wheels, counting 1.06 sides because the lamp
    // circle is that much wider than the holder.
    Kit::place(m_holder, {0.5f, 0.0f}, {side, side}, {0.0f, bottom + (r.height - top - bottom - side * 1.06f) / 2.0f});
    if (head)
        Kit::topBand(head, Style::textTitle * 2.0f, Style::padding, Style::padding);
    if (m_winObject)
        Kit::place(m_winObject, {0.5f, 1.0f}, {260.0f, Style::touchMin},
                   {0.0f, -(Style::padding + Style::textTitle * 2.0f + Style::padding)});
    if (spin)
        Kit::place(spin, {0.5f, 0.0f}, {240.0f, button}, {0.0f, Style::padding});
}

void BVVSlotBonusWheel3Jackpot::onCreate()
{
    // The context may be something other than a slot. m_model then gets no value here, which is
    // why later uses test it first.
    if (auto slot = std::dynamic_pointer_cast<BVWSlot>(context()))
        m_slot = slot;
    if (auto slot = m_slot.lock())
        m_model = slot->m_modelSlot;
    BVVSlotBonusBase::onCreate();
    m_id = kId;
    for (auto& list : m_texts)
        for (auto& t : list)
            if (t)
                t->setText("");
    m_animatorsJackpot.clear();
    if (m_winObject)
        m_winObject->setActive(false);
    // A starting bet that stays in force if the start reply carries no info.
    m_bet = 2000;
    after("flashLamps", 0.5, [this] { flashLamps(); }, 0, 0.5);
}

// Timers go first, because their callbacks capture a plain `this` and work on the nodes destroyed
// after them.
void BVVSlotBonusWheel3Jackpot::onRetire()
{
    cancelAll();
    for (auto& [key, a] : m_animatorsJackpot)
        if (a && a->node())
            a->node()->destroy();
    m_animatorsJackpot.clear();
    BVVSlotBonusBase::onRetire();
}

// Only sends the request. The view becomes visible when the reply reaches fillWheels.
void BVVSlotBonusWheel3Jackpot::open()
{
    stepSend({{"step", "start"}}, [this](const Common::BVDataPtr& a) { onScriptStart(a); });
}

void BVVSlotBonusWheel3Jackpot::onScriptStart(const Common::BVDataPtr& answer)
{
    wheelStarted(m_btnSpin, answer);
    auto info = infoOf(answer);
    if (!info) {
        logErr(className() + ": start reply without info; the wheels keep their sectors");
    } else {
        // Attributes wheel1 to wheel3 fill m_points[0] to [2]. A missing attribute is passed on as
        // an empty text, so the values of an earlier round are not kept for that wheel.
        for (size_t w = 0; w < 3; ++w)
            m_points[w] = wheel3Values(info->attr("wheel" + std::to_string(w + 1)).value_or(""));
        // Integer division drops the remainder: 2550 becomes 25.
        m_bet = info->attrInt("bet") / 100;
    }
    // Runs with or without info, so a reply lacking it still shows the wheels, using the values
    // and bet already held.
    fillWheels();
}

// The value of sector k, or 0 when k is outside the list. The wheel index is not tested and must
// be 0 to 2.
int32_t BVVSlotBonusWheel3Jackpot::value(int32_t w, int32_t k) const
{
    const auto& p = m_points[static_cast<size_t>(w)];
    return k >= 0 && k < static_cast<int32_t>(p.size()) ? p[static_cast<size_t>(k)] : 0;
}

// Labels are counted separately from values, since build() fixes their number and the script fixes
// the other. A sector without a label gives null, and callers must test for it.
std::shared_ptr<Platform::BVLabel> BVVSlotBonusWheel3Jackpot::textAt(int32_t w, int32_t k) const
{
    const auto& t = m_texts[static_cast<size_t>(w)];
    return k >= 0 && k < static_cast<int32_t>(t.size()) ? t[static_cast<size_t>(k)] : nullptr;
}

void BVVSlotBonusWheel3Jackpot::rotate(const Platform::BVNodePtr& n, float degrees)
{
    if (!n)
        return;
    // The pointer is turned through this method too. It is not in m_wheel, so it skips the loop
    // over the sector plates; the jackpot marks also keep their angle because their name does not
    // start with "Sector".
    n->transform().setRotation(degrees);
    // The sector texts ride with their wheel but stay upright to be read.
    if (std::find(m_wheel.begin(), m_wheel.end(), n) != m_wheel.end())
        for (int32_t i = 0; i < n->childCount(); ++i)
            if (auto c = n->child(i); c && c->name().rfind("Sector", 0) == 0)
                c->transform().setRotation(-degrees);
}

// Brings the view into its starting state for a round: texts, marks, motions and resting angles
// are all rebuilt from m_points and m_bet.
void BVVSlotBonusWheel3Jackpot::fillWheels()
{
    background(true);
    if (m_bgBonus && !m_spriteBgBonus.empty())
        if (auto img = m_bgBonus->component<Platform::BVImageGraphic>())
            img->setSprite(Kit::sprite(m_spriteBgBonus));
    show();
    // "-1" fails the whole-number test in spin(), so no sector is requested until all three fields
    // hold plain digits.
    if (m_inputIndex.size() == 3)
        for (auto& f : m_inputIndex)
            if (f)
                f->setText("-1");
    for (int32_t w = 0; w < 3; ++w) {
        const auto n = static_cast<int32_t>(m_points[static_cast<size_t>(w)].size());
        m_sectorCount[static_cast<size_t>(w)] = n;
        // The motion object is replaced here, which discards its index and angle. The last loop of
        // this method sets them again, so it has to come later. An empty list still gives a motion
        // of one sector.
        m_motion[static_cast<size_t>(w)] = BVSlotJackpotWheel(std::max(n, 1), false, static_cast<float>(m_pointerAngleMax));
        m_motion[static_cast<size_t>(w)].pointerDecay = 0.85f;
        for (int32_t k = 0; k < static_cast<int32_t>(m_texts[static_cast<size_t>(w)].size()); ++k) {
            auto t = textAt(w, k);
            if (!t)
                continue;
            const int32_t v = value(w, k);
            // Only plates with a value are moved, spaced for the script's count rather than the
            // count used in build(). The others stay in place and have their text blanked below.
            if (auto plate = t->node() ? t->node()->parent() : nullptr; plate && k < n)
                Kit::place(plate, sectorPoint(k, n, kTextRing[static_cast<size_t>(w)]), plate->transform().sizeDelta());
            if (k >= n || v == kWheel3Jackpot)
                t->setText("");
            else if (w == 0)
                t->setText(BVMSlotUtil::moneyShort(static_cast<int64_t>(v) * m_bet));
            else
                t->setText(std::to_string(v) + "x");
        }
    }
    // The markers ride on their sectors: placed with the wheel turned onto the sector.
    for (auto& [key, a] : m_animatorsJackpot)
        if (a && a->node())
            a->node()->destroy();
    m_animatorsJackpot.clear();
    for (int32_t w = 0; w < 3; ++w) {
        const auto& tpl = m_jackpots[static_cast<size_t>(w)];
        const auto& wheel = m_wheel[static_cast<size_t>(w)];
        const int32_t n = m_sectorCount[static_cast<size_t>(w)];
        if (!tpl || !wheel || n < 1)
            continue;
        for (int32_t k = 0; k < n; ++k) {
            if (value(w, k) != kWheel3Jackpot)
                continue;
            const float at = static_cast<float>(k) * 360.0f / static_cast<float>(n);
            auto copy = tpl->build();
            if (!copy)
                continue;
            wheel->addChild(copy);
            // The negative turn goes clockwise, as sector numbers do. For k = 3 of 12, `at` is 90
            // and the mark moves from the top to the right-hand edge, where sectorPoint puts that
            // sector.
            copy->transform().setRotation(copy->transform().rotation() - at);
            copy->setActive(true);
            // Keyed by wheel and sector so that winShow can find the mark under the pointer.
            // Ordinary sectors have no entry.
            m_animatorsJackpot[{w, k}] = copy->componentInChildren<Platform::BVAnimator>(true);
        }
    }
    for (int32_t w = 0; w < 3; ++w) {
        const int32_t n = std::max(m_sectorCount[static_cast<size_t>(w)], 1);
        auto& m = m_motion[static_cast<size_t>(w)];
        // The wheels first rest on sectors 3, 4 and 5, which with 12 sectors means 90, 120 and 150
        // degrees. m_lastIndex and the motion's angle must describe the same position, since
        // wheelsStart plans the next run from both.
        m_lastIndex[static_cast<size_t>(w)] = w + 3;
        m.index = w + 3;
        m.angle = static_cast<float>(w + 3) / static_cast<float>(n) * 360.0f;
        rotate(m_wheel[static_cast<size_t>(w)], m.angle);
    }
}

void BVVSlotBonusWheel3Jackpot::spin()
{
    // A press is refused while the bonus is closed, while a wheel turns, and after the stop until
    // the bonus ends. The last case is recognised by the pending exit timer.
    if (!isOpen() || std::any_of(m_stateWheel.begin(), m_stateWheel.end(), [](StateWheel s) { return s == StateWheel::Spin; }) ||
        pending("bonusExit"))
        return;
    // Disabled before the request is sent, so the button cannot ask for a second spin while the
    // reply is on its way.
    if (m_btnSpin)
        m_btnSpin->setInteractable(false);
    std::vector<std::pair<std::string, std::string>> step{{"step", "spin"}};
#if defined(BV_DEV_TOOLS)
    // The fields are sent as index1 to index3 only if all three are valid; a partly filled set is
    // ignored as a whole.
    if (m_inputIndex.size() == 3 &&
        std::all_of(m_inputIndex.begin(), m_inputIndex.end(), [](const auto& f) { return f && wholeNumber(f->text()); }))
        for (size_t i = 0; i < 3; ++i)
            step.emplace_back("index" + std::to_string(i + 1), m_inputIndex[i]->text());
#endif
    stepSend(step, [this](const Common::BVDataPtr& a) { onScriptSpin(a); });
}

void BVVSlotBonusWheel3Jackpot::onScriptSpin(const Common::BVDataPtr& answer)
{
    m_infoData = infoOf(answer);
    m_levelData = answer ? answer->node("lvl") : nullptr;
    logMsg("onScriptSpin info=" + (m_infoData ? m_infoData->toString() : std::string("none")) +
           " lvl=" + (m_levelData ? m_levelData->toString() : std::string("none")));
    const auto index = indexList(m_infoData ? m_infoData->attr("index").value_or("") : "");
    // At least three entries are needed, and any beyond the third are ignored. The loop stops at
    // the first sector outside its wheel, so with "2,99,1" on 12-sector wheels the inner index is
    // stored and the other two keep their old values.
    m_target = index.size() >= 3;
    for (size_t w = 0; w < 3 && m_target; ++w) {
        m_target = index[w] >= 0 && index[w] < m_sectorCount[w];
        if (m_target)
            m_reelIndex[w] = index[w];
    }
    // Without info the win is 0, so the result of an earlier spin cannot carry over.
    m_win = m_infoData ? m_infoData->attrLong("win") : 0;
    if (m_model) {
        // The win is handed to the model before the wheels turn, and also when the sectors are
        // refused.
        m_model->bonusWinSet(m_win);
        if (m_infoData && m_infoData->attr("state").value_or("") == "spin")
            m_model->sendTurnMakeAfterGame();
    }
    if (!m_target) {
        // Sectors off the wheels: they stay where they rest and the bonus still ends.
        logErr(className() + ": stopping sectors '" +
               (m_infoData ? m_infoData->attr("index").value_or("") : std::string()) + "' are not on the wheels");
        // Both events are sent at once because neither wheelsStart, which normally sends the stop,
        // nor winShow, which sends the continue, runs on this path.
        eventSend(BVES::eJackpotChangeStop);
        eventSend(BVES::eJackpotChangeContinue);
        after("bonusExit", 6.0, [this] { bonusExit(); });
        return;
    }
    wheelsStart();
}

void BVVSlotBonusWheel3Jackpot::wheelsStart()
{
    eventSend(BVES::eJackpotChangeStop);
    for (size_t w = 0; w < 3; ++w) {
        auto& m = m_motion[w];
        // The run is planned from the wheel's current angle and last sector to the new one, with a
        // separate duration for each wheel. All three plans are ready before the first wheel
        // moves.
        const auto r = wheel3Run(m_sectorCount[w], m_lastIndex[w], m_reelIndex[w], m.angle, kRunMs[w]);
        m.planRun(m_reelIndex[w], r.s1, r.s2, r.v0);
    }
    sound("wheel_loop");
    m_stateWheel[0] = StateWheel::Spin;
    // The starts are staggered from the inside out, at 0, 0.3 and 0.6 seconds. Until its timer
    // fires a wheel stays in Wait, and motionStep must not take that for having stopped.
    after("spinMiddle", 0.3, [this] { m_stateWheel[1] = StateWheel::Spin; });
    after("spinOuter", 0.6, [this] { m_stateWheel[2] = StateWheel::Spin; });
}

void BVVSlotBonusWheel3Jackpot::sceneUpdate()
{
    // Comes before the early return, so a resized view is laid out again even while the wheels
    // rest.
    fit();
    if (std::none_of(m_stateWheel.begin(), m_stateWheel.end(), [](StateWheel s) { return s == StateWheel::Spin; }))
        return;
    motionStep(slotFrameMs(m_frameMs, node()));
}

void BVVSlotBonusWheel3Jackpot::motionStep(float dtMs)
{
    bool stoppedNow = false;
    for (size_t w = 0; w < 3; ++w) {
        if (m_stateWheel[w] != StateWheel::Spin)
            continue;
        auto& m = m_motion[w];
        const auto f = m.step(dtMs);
        rotate(m_wheel[w], m.angle);
        if (f.stopped) {
            m_stateWheel[w] = StateWheel::Wait;
            // The sector just reached becomes the starting point of the next plan.
            m_lastIndex[w] = m_reelIndex[w];
            stoppedNow = true;
        } else if (w == 2) {
            // The single pointer touches only the outer wheel, so that wheel alone drives its
            // swing and the hit sound at sector edges.
            rotate(m_pointer, m.anglePointer);
            if (f.edge)
                sound("hit");
        }
    }
    // A wheel whose delayed start is still pending is also in Wait, so the state alone cannot
    // prove the end. The pending tests hold the win back until all three have run, and stoppedNow
    // ties it to the frame of the last stop.
    if (stoppedNow &&
        std::all_of(m_stateWheel.begin(), m_stateWheel.end(), [](StateWheel s) { return s == StateWheel::Wait; }) &&
        !pending("spinMiddle") && !pending("spinOuter")) {
        sound("wheel_loop_stop");
        winShow();
    }
}

bool BVVSlotBonusWheel3Jackpot::isJackpot() const
{
    for (int32_t w = 0; w < 3; ++w)
        if (value(w, m_reelIndex[static_cast<size_t>(w)]) != kWheel3Jackpot)
            return false;
    return true;
}

// The displayed amount is worked out from the sectors and m_bet, or read from the model for a full
// jackpot. The script's m_win is kept apart and is what bonusExit reports.
int64_t BVVSlotBonusWheel3Jackpot::shownWin() const
{
    if (isJackpot())
        return m_model ? m_model->jackpotMega() : 0;
    return wheel3Win(value(0, m_reelIndex[0]), value(1, m_reelIndex[1]), value(2, m_reelIndex[2]), m_bet);
}

void BVVSlotBonusWheel3Jackpot::winShow()
{
    // Matches the stop event sent when the wheels started.
    eventSend(BVES::eJackpotChangeContinue);
    if (m_winObject)
        m_winObject->setActive(true);
    const bool jackpot = isJackpot();
    auto marker = [this](int32_t w) {
        auto it = m_animatorsJackpot.find({w, m_reelIndex[static_cast<size_t>(w)]});
        if (it == m_animatorsJackpot.end() || !it->second)
            return;
        it->second->setEnabled(true);
        it->second->play("win");
    };
    if (jackpot) {
        for (int32_t w = 0; w < 3; ++w)
            marker(w);
        if (m_winAnimator)
            m_winAnimator->play("win_jackpot");
        m_lastCoins = 140;
        m_lastForce = 1.0f;
    } else {
        if (m_winAnimator)
            m_winAnimator->play("win");
        for (int32_t w = 0; w < 3; ++w)
            if (auto t = textAt(w, m_reelIndex[static_cast<size_t>(w)])) {
                // The colour is saved before the text turns white, and m_highlighted records that
                // there is one to restore.
                m_textColor[static_cast<size_t>(w)] = t->color();
                t->setColor(kWhite);
                labelScale(t, w == 0 ? 1.15f : 1.1f);
                m_highlighted[static_cast<size_t>(w)] = true;
            }
        // The fountain depends on the middle and outer values, each passed with the full list of
        // its wheel.
        const auto f = wheel3Fountain(value(1, m_reelIndex[1]), value(2, m_reelIndex[2]), m_points[1], m_points[2]);
        logMsg("fountain coins=" + std::to_string(f.coins) + " force=" + std::to_string(f.force) +
               " ratio=" + std::to_string(f.ratio));
        m_lastCoins = f.coins;
        m_lastForce = f.force;
    }
    if (m_coins) {
        m_coins->m_count = m_lastCoins;
        m_coins->startFly(m_lastForce);
    }
    // Computed before m_bet changes on the next lines, so the shown amount uses the bet the round
    // was played with.
    const int64_t shown = shownWin();
    if (!jackpot && value(0, m_reelIndex[0]) == kWheel3Jackpot)
        m_bet = 1000;
    if (m_txtWin)
        m_txtWin->setText(BVMSlotUtil::points(shown, true));
    // With one or two jackpot sectors their marks still play. Their texts were blank until now, so
    // the label gets its wording here, and the next fillWheels blanks it again.
    if (!jackpot)
        for (int32_t w = 0; w < 3; ++w) {
            if (value(w, m_reelIndex[static_cast<size_t>(w)]) != kWheel3Jackpot)
                continue;
            marker(w);
            auto t = textAt(w, m_reelIndex[static_cast<size_t>(w)]);
            if (!t)
                continue;
            if (w == 0) {
                t->setColor(kWhite);
                // Replaces the 1.15 set above, so the inner jackpot text stands out more than an
                // ordinary one.
                labelScale(t, 1.3f);
            }
            // Marks are added after the plates and so cover them; raising the plate keeps the new
            // text readable.
            toFront(t, true);
            t->setText(w == 0 ? "1K" : "10x");
            outline(t, true);
        }
    if (jackpot)
        sound("bonus_jackpot");
    else
        sound("bonus_win_27");
    // A full jackpot stays on screen for 11 seconds, other results for 6. While this timer is
    // pending, spin() refuses a new request.
    after("bonusExit", jackpot ? 11.0 : 6.0, [this] { bonusExit(); });
}

void BVVSlotBonusWheel3Jackpot::bonusExit()
{
    for (auto& [key, a] : m_animatorsJackpot)
        if (a && a->node())
            a->node()->destroy();
    m_animatorsJackpot.clear();
    // Angle, last sector and state return to zero together, so the motion and the visible wheel
    // agree.
    for (size_t w = 0; w < 3; ++w) {
        m_motion[w].reset();
        m_lastIndex[w] = 0;
        rotate(m_wheel[w], 0.0f);
        m_stateWheel[w] = StateWheel::Wait;
    }
    if (m_winObject)
        m_winObject->setActive(false);
    // m_reelIndex still names the sectors changed by winShow, so the clean-up touches just those
    // three labels.
    for (int32_t w = 0; w < 3; ++w) {
        auto t = textAt(w, m_reelIndex[static_cast<size_t>(w)]);
        if (!t)
            continue;
        // The full jackpot and refused sectors highlight no text, so there is no newly saved
        // colour to put back.
        if (m_highlighted[static_cast<size_t>(w)])
            t->setColor(m_textColor[static_cast<size_t>(w)]);
        m_highlighted[static_cast<size_t>(w)] = false;
        labelScale(t, 1.0f);
        toFront(t, false);
        outline(t, false);
    }
    // Hides the view and the background, sends the end record with the spin's win.
    BVVSlotBonusBase::bonusExit();
    // A reply without level data reports level 0.
    const int32_t level = m_levelData ? m_levelData->attrInt("num") : 0;
    eventSend(BVES::eLevelSet, slotBox<int32_t>(level));
    // The win is divided by 100 without rounding: 12345 is reported as 123.
    eventSend(BVES::eLevelResult, std::make_shared<BVMSlotLevelResult>(m_win / 100, level, 0));
    // The lamps go on for the life of the view.
    after("flashLamps", 0.5, [this] { flashLamps(); }, 0, 0.5);
}

void BVVSlotBonusWheel3Jackpot::flashLamps()
{
    // The timer also fires while the view is hidden; the blink counter then stands still.
    if (!isShow() || m_lampsImage.empty() || m_lampNormal.empty() || m_lampFlash.empty())
        return;
    countFlash = jackpotWheelFlashNext(countFlash);
    // The pattern depends on whether the outer and the inner wheel are turning. The lamp count is
    // passed in because the result is read by the same index as m_lampsImage.
    const auto lit = jackpotWheelLamps(static_cast<int32_t>(m_lampsImage.size()), m_stateWheel[2] == StateWheel::Spin,
                                       m_stateWheel[0] == StateWheel::Spin, countFlash,
                                       [this](int32_t n) { return drawBelow(n); });
    for (size_t i = 0; i < m_lampsImage.size(); ++i)
        if (m_lampsImage[i])
            m_lampsImage[i]->setSprite(Kit::sprite(lit[i] ? m_lampFlash : m_lampNormal));
}

} // namespace BV::Game::Slots
