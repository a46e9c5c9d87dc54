/*
 * Runs a wheel bonus in three layers: a rule object with no views, a game class that turns server
 * messages and timers into state, and a kit view that redraws that state every frame. Opening
 * leads through two timers to a request, and the offer that answers it starts the flashing lights.
 * Stopping them fixes a colour order, which goes out with the spin, and the reply names the sector
 * where the wheel must rest. From then on the frame step drives everything: it turns the wheel,
 * shows the result when the wheel rests and arms the automatic collect. The operations and timers
 * change flags and texts, and draw() carries these over to the nodes.
 */
#include "game/slots/server/games/BVVSlotBonusColorRoulette.h"

#include "core/BVCommon.h"
#include "game/framework/BVGameCentralizedSlot.h"
#include "game/slots/kit/BVMSlotConfig.h"
#include "game/slots/server/machine/BVVSlotSounds.h"
#include "game/slots/server/machine/BVWSlot.h"
#include "platform/scene/BVNode.h"
#include "platform/scene/BVScene.h"
#include "game/slots/kit/BVSlotWidgets.h"
#include "game/slots/server/games/BVSlotServerBonusKit.h"
#include "platform/scene/BVControls.h"
#include "platform/scene/BVGraphics.h"
#include "ui/style/BVVKit.h"

#include <algorithm>
#include <cmath>

namespace BV::Slot::Bonus {

// One table serves both ends: onSpin() sends the string as it stands and combination() parses the
// same string for the lights and coffins, so the two cannot disagree. Index 4, for example, sends
// "2,1,3" and lights colours 2, 1 and 3 from left to right. A change in the number of entries must
// also reach the 0 to 5 clamp in onSpin().
const std::array<const char*, 6> BVSlotColorRoulette::kCombinations = {"1,2,3", "2,3,1", "3,2,1",
                                                                       "1,3,2", "2,1,3", "3,1,2"};
// Parallel to kSymbols: index i in both tables describes one sector. Sector 4 is colour 1 with
// value 7 and sector 10 is colour 1 with value 9, so an edit to one table must keep the other in
// step.
const std::array<int32_t, BVSlotColorRoulette::kSectors> BVSlotColorRoulette::kColors = {2, 3, 2, 3, 1, 3,
                                                                                        2, 3, 2, 3, 1, 3};
const std::array<int32_t, BVSlotColorRoulette::kSectors> BVSlotColorRoulette::kSymbols = {3, 4, 3, 2, 7, 2,
                                                                                         4, 2, 3, 2, 9, 2};

// Pairs repeat on the wheel and the lowest index wins: colour 2 with value 3 stands on sectors 0,
// 2 and 8 and gives 0. A pair found nowhere gives 0 as well, so the result is a valid sector for
// any input.
int32_t BVSlotColorRoulette::sectorFor(int32_t color, int32_t value)
{
    for (int32_t i = 0; i < kSectors; ++i)
        if (kColors[static_cast<size_t>(i)] == color && kSymbols[static_cast<size_t>(i)] == value)
            return i;
    return 0;
}

std::vector<int32_t> BVSlotColorRoulette::combination(int32_t index)
{
    if (index < 0 || index >= static_cast<int32_t>(kCombinations.size()))
        return {};
    return combination(std::string(kCombinations[static_cast<size_t>(index)]));
}

std::vector<int32_t> BVSlotColorRoulette::combination(const std::string& order)
{
    std::vector<int32_t> out;
    if (order.empty())
        return out;
    // A part that is no number becomes 0 instead of being dropped, so the later colours keep their
    // positions and still match their lights and coffins.
    for (const std::string& c : Common::BVCommon::stringToArray(order, ","))
        out.push_back(Game::Slots::slotParseInt(c).value_or(0));
    return out;
}

// The result has one entry per entry of the order. Order 3,1,2 with winning colour 1 gives true,
// false, true, so the middle coffin stays open; a colour of 0 matches none of the table's orders
// and closes all three.
std::vector<bool> BVSlotColorRoulette::coffinsClosing(const std::vector<int32_t>& combs, int32_t color)
{
    std::vector<bool> out;
    for (int32_t c : combs)
        out.push_back(c != color);
    return out;
}

std::array<std::string, 3> BVSlotColorRoulette::cells(const std::string& text)
{
    std::array<std::string, 3> out = {"0", "0", "0"};
    if (text.empty())
        return out;
    const auto parts = Common::BVCommon::stringToArray(text, ",");
    // Bounded by both sizes: "5,7" gives "5", "7", "0", and a fourth part is ignored.
    for (size_t i = 0; i < out.size() && i < parts.size(); ++i)
        out[i] = parts[i];
    return out;
}

bool BVSlotColorRoulette::lightFrame()
{
    if (!m_isLight)
        return false;
    // The count runs on frames, not on time. With a speed of 20 it goes from 0 to 21 over 21
    // frames that return false, and the 22nd picks an order.
    if (m_LightSpeedCount <= m_LightSpeed) {
        ++m_LightSpeedCount;
        return false;
    }
    m_LightSpeedCount = 0;
    const int32_t n = static_cast<int32_t>(kCombinations.size());
    // The clamp keeps the index inside the table whatever the draw function returns. The same
    // order may come up twice running; the caller is still told of a change.
    m_LightSelect = draw ? std::clamp(draw(n), 0, n - 1) : 0;
    return true;
}

// Leaves the draw function in place, so the one set by the owner survives from bonus to bonus. The
// starting angle is the sector times 30: a rest of 5 puts the wheel at 150 degrees.
void BVSlotColorRoulette::reset(int32_t rest)
{
    m_isLight = false;
    m_LightSpeed = 20;
    m_LightSpeedCount = 0;
    m_LightSelect = 0;
    m_isSpin = false;
    speed = 2;
    v0 = a = v = t1 = t2 = timeBraking = 0.0f;
    m_symbolReelIndex = 0;
    angle = static_cast<float>(std::clamp(rest, 0, kSectors - 1) * kSectorAngle);
}

// Sets the target and the braking figures but neither angle nor speed: the wheel goes on from
// where it rests, and whether it may brake is up to clickStop(), which can come before or after
// this call.
void BVSlotColorRoulette::spin(int32_t sector)
{
    m_symbolReelIndex = std::clamp(sector, 0, kSectors - 1);
    v0 = 0.31f;
    // Slowing evenly from v0 to nothing takes v0 * v0 / (2 * a) degrees, so this value spreads the
    // braking over exactly one turn of 360.
    a = v0 * v0 / 720.0f;
    // Braking starts a whole turn beyond the sector's angle and ends 2 degrees short of the second
    // turn. Sector 4 rests at 120, so T1 is 480 and T2 is 838. As a resting angle is at most 330,
    // T1 lies ahead of the wheel when a spin begins.
    t1 = static_cast<float>(m_symbolReelIndex * kSectorAngle + 360);
    t2 = static_cast<float>(m_symbolReelIndex * kSectorAngle + 718);
    timeBraking = 0.0f;
    m_isSpin = true;
}

// Lets the wheel leave its free run. The jump to T1 may go backwards when the wheel has already
// passed it, and it puts the full braking distance ahead again.
void BVSlotColorRoulette::clickStop()
{
    speed = 1;
    // Before the result there is no T1 yet: the wheel brakes when it gets to the new one.
    if (m_isSpin)
        angle = t1;
}

bool BVSlotColorRoulette::wheelFrame(float dtMs)
{
    if (!m_isSpin)
        return false;
    // At speed 2 the wheel passes T1 without braking, so it can turn for as long as the stop is
    // not asked for. At 0.31 degrees per millisecond a 16 ms frame moves it by about 5 degrees.
    if (angle < t1 || speed == 2) {
        angle += dtMs * v0;
        return false;
    }
    if (angle < t2) {
        timeBraking += dtMs;
        v = v0 - timeBraking * a;
        // Adding up whole frames covers slightly less than the ideal 360 degrees: about 357.5 at
        // 16 ms a frame, short of the 358 up to T2. The speed left here, a tenth of v0, carries
        // the wheel over the rest; at zero or below it would never arrive.
        if (v <= 0.0f)
            v = v0 / 10.0f;
        angle += dtMs * v;
        return false;
    }
    // Settles on the exact angle below 360, which wipes out any overshoot of the last frame: for
    // sector 4, 838 or a little more becomes 120, the same place as 840. Clearing the flag makes
    // the arrival get reported once per spin.
    angle = static_cast<float>(m_symbolReelIndex * kSectorAngle);
    m_isSpin = false;
    return true;
}

} // namespace BV::Slot::Bonus

// ---------------------------------------------------------------- the bonus

namespace BV::Slot::Bonus {

namespace {
constexpr int32_t kId = 17;
}

BVVSlotBonusRGB::BVVSlotBonusRGB() : BVVSlotBonusGame("BVVSlotBonusRGB", kId)
{
    // The rules call back through this object, so a random source put into m_random later is used
    // from the next draw on.
    m_rules.draw = [this](int32_t n) { return drawn(n); };
}

int32_t BVVSlotBonusRGB::drawn(int32_t n) const
{
    return m_random ? m_random(n) : Board::draw(n);
}

std::string BVVSlotBonusRGB::text(const std::string& suffix) const
{
    // The key contains the handle that open() takes from the machine, so prompts can be built only
    // after the bonus has opened.
    return localizable("slots." + m_handle + "." + suffix);
}

void BVVSlotBonusRGB::play(const std::string& clip)
{
    if (auto s = sounds())
        s->playOneShot(clip);
}

// Each call states the whole set, so no button of an earlier step stays offered by oversight.
void BVVSlotBonusRGB::buttons(bool chColors, bool spin, bool stop, bool collect)
{
    m_btnChColors = chColors;
    m_btnSpin = spin;
    m_btnStop = stop;
    m_btnCollect = collect;
}

void BVVSlotBonusRGB::send(const Fields& fields)
{
    auto turn = BVData::bvData("turn");
    for (const auto& [name, value] : fields)
        turn->attrAdd(name, value);
    eventSend(Game::BVGameCentralizedSlot::eventTurnSend, turn);
}

// Restores the whole starting state, since the same object may be opened again. Two chained timers
// follow: the coffins appear after 1 second and the first request goes out 5 seconds later.
void BVVSlotBonusRGB::open()
{
    if (auto s = slot())
        m_handle = s->m_handle;
    m_isReplace = false;
    numOfStopFlash = 0;
    m_rules.reset(drawn(BVSlotColorRoulette::kSectors));
    m_color.clear();
    m_multi.clear();
    m_win.clear();
    m_combs.clear();
    buttons(false, false, false, false);
    m_lightsShown = m_rimsShown = m_betsShown = m_wheelShown = false;
    m_wheelSliding = m_resultShown = false;
    m_coffins = {"", "", ""};
    // offer() reads a first cell of "0" as a sign that no spin offer has come since this opening,
    // so the cells must be cleared here.
    m_cells = {"0", "0", "0"};
    m_info.clear();
    if (auto s = sounds())
        s->playBonusLoop(0.4f);
    after("ProcessStep1", 1.0, [this] {
        // An offer that resumes the bonus at its end can arrive while these timers wait. Both
        // steps check the flag, so neither shows the coffins again nor asks for a new round.
        if (m_isReplace)
            return;
        m_coffins = {"tombopen", "tombopen", "tombopen"};
        play("rgb_coffin_start");
        after("ProcessStep2", 5.0, [this] {
            if (!m_isReplace)
                send({{"place", "1"}});
        });
    });
}

void BVVSlotBonusRGB::offer(const BVDataPtr& bonus)
{
    if (m_actions == "spin") {
        m_cells = BVSlotColorRoulette::cells(bonus->attrStr("turn.cells").value_or(""));
        // Without a press the lights flash for 8 seconds, from second 2 to second 10, and then
        // stop by themselves.
        after("beginFlash", 2.0, [this] { beginFlash(); });
        after("stopFlash", 10.0, [this] { stopFlash(); });
    } else if (m_actions == "end" && m_cells[0] == "0") {
        // Resumed at its end: nothing left to play.
        m_isReplace = true;
        m_coffins = {"", "", ""};
        buttons(false, false, false, false);
        after("gameEnd", 2.0, [this] { gameEnd(); });
    }
}

// Reached from the offer's timer and from the change colours button. It starts no timer of its
// own, so on the second round the lights flash until the player stops them.
void BVVSlotBonusRGB::beginFlash()
{
    m_betsShown = true;
    m_info = text("bonusrgb_press_stop");
    buttons(false, false, true, false);
    m_rules.m_isLight = true;
}

void BVVSlotBonusRGB::stopFlash()
{
    // The button and the timer both lead here; cancelling keeps the timer from running the stop a
    // second time after a press, which would count as the second stop and take the colour change
    // away.
    cancel("stopFlash");
    m_rules.m_isLight = false;
    if (numOfStopFlash == 0) {
        m_info = text("bonusrgb_press_color_spin");
        // The wheel slides in over 1 s and then stands as the wheel block.
        m_wheelSliding = true;
        m_slideMs = 0.0f;
        // Matches the slide in draw(), which covers 10 to 1010 milliseconds: the wheel has reached
        // its place when the sliding flag is replaced by the shown flag.
        after("wheelIn", 1.01, [this] {
            m_wheelSliding = false;
            m_wheelShown = true;
        });
        // The first stop offers both a colour change and the spin; any later one offers the spin
        // alone, so the colours can be changed once.
        numOfStopFlash = 1;
        buttons(true, true, false, false);
    } else {
        m_info = text("bonusrgb_press_spin");
        buttons(false, true, false, false);
    }
    // Lights and beams go dark while the rims stay on, still showing the order that was chosen.
    m_lightsShown = false;
}

void BVVSlotBonusRGB::onSpin()
{
    buttons(false, false, false, false);
    // Must be set before the reply arrives: a speed of 1 left over from an earlier stop would make
    // the wheel brake at T1 without its free run.
    m_rules.speed = 2;
    // The stop comes 4 seconds after the press, not after the reply. A quick reply gives a free
    // run up to that moment; with a late one the speed is already 1, and the wheel brakes on first
    // reaching T1.
    after("clickStop", 4.0, [this] { clickStop(); });
    const auto order = static_cast<size_t>(std::clamp(m_rules.m_LightSelect, 0, 5));
    send({{"action", "spin"}, {"colors", BVSlotColorRoulette::kCombinations[order]}, {"place", "1"}});
}

void BVVSlotBonusRGB::clickStop()
{
    cancel("clickStop");
    m_rules.clickStop();
}

// Ignores replies to other actions, such as the closing "end". The light index still holds the
// order that was sent, because the lights are off and no button is offered during a spin.
void BVVSlotBonusRGB::make(const BVDataPtr& bonus)
{
    if (m_action != "spin")
        return;
    m_color = bonus->attrStr("turn.color").value_or("");
    m_multi = bonus->attrStr("turn.multi").value_or("");
    m_win = bonus->attrStr("turn.win").value_or("");
    m_combs = BVSlotColorRoulette::combination(m_rules.m_LightSelect);
    // Colour "1" with value "9" leads to sector 10, which rests at 300 degrees. Text that is no
    // number counts as 0, matches no sector and so ends at sector 0.
    m_rules.spin(BVSlotColorRoulette::sectorFor(Game::Slots::slotParseInt(m_color).value_or(0),
                                                Game::Slots::slotParseInt(m_multi).value_or(0)));
    play("roulette");
}

void BVVSlotBonusRGB::frame(float dtMs)
{
    if (m_wheelSliding)
        m_slideMs += dtMs;
    if (m_rules.wheelFrame(dtMs))
        resultShown();
    // The lights appear with the first order picked, not when flashing begins, so an order from
    // before is not lit again in between.
    if (m_rules.lightFrame()) {
        m_lightsShown = m_rimsShown = true;
        play("rgb_change_colors");
    }
}

void BVVSlotBonusRGB::sceneUpdate()
{
    if (!isOpen())
        return;
    float ms = 0.0f;
    if (m_frameMs)
        ms = m_frameMs();
    else if (auto n = node(); n && n->scene())
        ms = static_cast<float>(n->scene()->deltaTime());
    // The order matters: draw() builds on the wheel position and prompt width that fit() works
    // out, and both should see the state this frame has just produced.
    frame(ms);
    fit();
    draw();
}

void BVVSlotBonusRGB::resultShown()
{
    m_resultShown = true;
    m_info = m_win + " " + text("bonusrgb_points_win") + ", " + text("bonusrgb_press_collect");
    buttons(false, false, false, true);
    play("rgb_coffin_shuffle");
    const int32_t color = Game::Slots::slotParseInt(m_color).value_or(0);
    const auto closing = BVSlotColorRoulette::coffinsClosing(m_combs, color);
    // Coffins that do not close keep their open state. The double bound also covers an empty
    // order, which leaves all three as they are.
    for (size_t i = 0; i < closing.size() && i < m_coffins.size(); ++i)
        if (closing[i])
            m_coffins[i] = "tombclose";
    // Collects by itself after 10 seconds if the player does not press.
    after("gameEnd", 10.0, [this] { gameEnd(); });
}

// Reached by the collect button, by the timer after a result and by an offer that resumes at the
// end. Cancelling the timer and withdrawing the buttons first keeps the end from being sent twice.
void BVVSlotBonusRGB::gameEnd()
{
    cancel("gameEnd");
    buttons(false, false, false, false);
    // The machine's next turn offer settles the win; the end record follows it.
    onNextOfferEnd(0.0, [this] { finish(0); });
    // Sent after the callback is registered, so the offer that answers it finds the callback
    // waiting.
    send({{"place", "1"}, {"action", "end"}});
    if (auto s = sounds())
        s->stopBonusLoop();
}

void BVVSlotBonusRGB::leaving()
{
    m_rules.m_isLight = false;
    m_lightsShown = m_wheelShown = m_wheelSliding = false;
}

} // namespace BV::Slot::Bonus

// ---------------------------------------------------------------- drawn with the kit

namespace BV::Slot::Bonus {

namespace {

namespace Kit = Views::Kit;
namespace Style = Views::Style;

// Colour number c is entry c - 1: red, green, blue.
constexpr std::array<Platform::BVColor, 3> kPalette = {Style::danger, Style::success, Style::primary};
constexpr float kPointer = 24.0f; // the pointer stands above the wheel
constexpr float kSlidePx = 600.0f; // how far off its place the wheel starts its slide

// Numbers outside 1 to 3 get a neutral surface colour, which is what draw() relies on when an
// order has fewer than three entries.
Platform::BVColor paletteOf(int32_t color)
{
    return color >= 1 && color <= 3 ? kPalette[static_cast<size_t>(color - 1)] : Style::surfaceRaised;
}

} // namespace

// Creates the nodes and keeps them in the game object; sizes and places come mostly from fit() on
// a later frame. The root is left inactive.
std::shared_ptr<BVVSlotBonusRGB> BVVSlotBonusRGB::buildKit(const Platform::BVNodePtr& parent)
{
    auto s = bonusScreen(parent, "BonusColorRoulette");
    auto g = s.root->addComponent<BVVSlotBonusRGB>();
    s.title->setText(g->localizable("slots.bonus_server.rgb", "Colour roulette"));
    // The three lights over their coffins, each with its beam and the offer's value.
    auto stage = s.root->addChild("Stage");
    // Also serves as the sign that a view exists: fit() and draw() do nothing while it is empty,
    // so the game can run without one.
    g->m_stageNode = stage;
    for (size_t i = 0; i < 3; ++i) {
        const std::string k = std::to_string(i + 1);
        g->m_beamNodes[i] = stage->addChild("Beam" + k);
        g->m_beams[i] = Kit::image(g->m_beamNodes[i], "slot_rgb_beam");
        g->m_coffinNodes[i] = stage->addChild("Coffin" + k);
        g->m_coffinImages[i] = Kit::image(g->m_coffinNodes[i], "slot_rgb_coffin");
        g->m_rimNodes[i] = stage->addChild("Rim" + k);
        g->m_rims[i] = Kit::image(g->m_rimNodes[i], "slot_rgb_rim");
        g->m_lightNodes[i] = stage->addChild("Light" + k);
        g->m_lights[i] = Kit::image(g->m_lightNodes[i], "slot_rgb_light");
        g->m_betNodes[i] = stage->addChild("Value" + k);
        Kit::backdrop(g->m_betNodes[i], Style::surfaceRaised);
        auto v = g->m_betNodes[i]->addChild("Text");
        Kit::fill(v);
        g->m_lblBets[i] = Kit::label(v, Style::textBody, Style::gold);
    }
    // The wheel block: the wheel of 12 coloured sectors with their values, the pointer on top.
    auto block = s.root->addChild("WheelBlock");
    g->m_wheelBlock = block;
    auto wheel = block->addChild("Wheel");
    Kit::fill(wheel);
    Kit::image(wheel, "slot_wheel_rgb");
    g->m_reel = wheel;
    // draw() later looks up the children "Value0" to "Value11" under this wheel by name to hide
    // some of them, so those names must stay in step.
    bonusWheelValues(wheel, std::vector<int32_t>(BVSlotColorRoulette::kSymbols.begin(), BVSlotColorRoulette::kSymbols.end()),
                     0.36f, "x");
    auto pointer = block->addChild("Pointer");
    Kit::place(pointer, {0.5f, 1.0f}, {30.0f, 40.0f}, {0.0f, 22.0f});
    Kit::image(pointer, "slot_wheel_pointer");
    // The win over the wheel's lower half once it stopped.
    auto win = block->addChild("WinPanel");
    Kit::backdrop(win, Style::surfaceRaised);
    auto head = win->addChild("Head");
    Kit::topBand(head, 24.0f, Style::gap, Style::gap);
    Kit::label(head, Style::textSmall, Style::text)->setText(g->localizable("slots.bonus_win", "You won in the bonus game"));
    auto sum = win->addChild("Text");
    Kit::fill(sum, Style::gap, Style::gap, Style::gap, 24.0f + Style::gap);
    g->m_lblWin = Kit::label(sum, Style::textTitle, Style::gold);
    g->m_winPanel = win;
    auto info = s.root->addChild("Info");
    Kit::backdrop(info, Style::surface);
    auto infoText = info->addChild("Text");
    Kit::fill(infoText, Style::gap, 0.0f, Style::gap, 0.0f);
    g->m_lblInfo = Kit::label(infoText, Style::textBody, Style::text);
    g->m_infoNode = info;
    // All four buttons start at the same spot; draw() spreads the offered ones along a row.
    g->m_chColorsButton = bonusButton(s.root, "ChangeColors", g->localizable("slots.bonus_server.rgb_colors", "Change colours"),
                                      {0.5f, 0.1f}, 200.0f);
    g->m_spinButton = bonusButton(s.root, "Spin", g->localizable("slots.spin", "Spin"), {0.5f, 0.1f}, 200.0f);
    g->m_stopButton = bonusButton(s.root, "Stop", g->localizable("slots.stop", "Stop"), {0.5f, 0.1f}, 200.0f);
    g->m_collectButton =
        bonusButton(s.root, "Collect", g->localizable("slots.bonus_server.rgb_collect", "Collect"), {0.5f, 0.1f}, 200.0f);
    g->press(g->m_chColorsButton, &BVVSlotBonusRGB::beginFlash);
    g->press(g->m_spinButton, &BVVSlotBonusRGB::onSpin);
    g->press(g->m_stopButton, &BVVSlotBonusRGB::stopFlash);
    g->press(g->m_collectButton, &BVVSlotBonusRGB::clickCollect);
    g->draw();
    s.root->setActive(false);
    return g;
}

void BVVSlotBonusRGB::press(const Button& b, void (BVVSlotBonusRGB::*op)())
{
    // A press counts only while its operation is offered: the first one takes the button away.
    const auto* button = b.get();
    bonusOnPress(
        b, token(),
        [this, button] {
            // The flags are read at the moment of the press. The raw pointer is merely compared to
            // find the button's flag, never followed.
            return isOpen() && ((button == m_chColorsButton.get() && m_btnChColors) ||
                                (button == m_spinButton.get() && m_btnSpin) ||
                                (button == m_stopButton.get() && m_btnStop) ||
                                (button == m_collectButton.get() && m_btnCollect));
        },
        [this, op] { (this->*op)(); });
}

void BVVSlotBonusRGB::fit()
{
    auto n = m_stageNode ? node() : nullptr;
    if (!n || !m_fit.changed(n))
        return;
    const auto r = n->localRect();
    const float w = r.width, h = r.height, pad = Style::padding, gap = Style::gap;
    const float top = h - (Style::textTitle * 2.0f + pad);
    const float button = Style::touchMin * 1.25f, line = Style::touchMin;
    // Above a width of 1.2 times the height the wheel stands on the left with a column beside it;
    // otherwise stage, wheel and prompt are stacked. At a height of 800 the switch lies at 960.
    const bool wide = w > h * 1.2f;
    // The column the stage, the prompt and the buttons share, and the wheel's square.
    float colX = pad, colW = w - 2.0f * pad, side = 0.0f, stageTop = top, stageBottom = 0.0f;
    if (wide) {
        side = std::max(120.0f, std::min(top - kPointer - gap - pad, w * 0.45f));
        m_wheelAt = {pad + side / 2.0f, pad + (top - kPointer - gap - pad) / 2.0f};
        colX = pad + side + 2.0f * pad;
        colW = w - colX - pad;
        stageBottom = pad + button + gap + line * 1.5f + gap;
    } else {
        const float bottom = pad + button + gap + line + gap;
        // The stage takes 30 percent of the free height within limits: 600 gives 180, 200 is
        // raised to 110 and 1200 is held at 340.
        const float stageH = std::clamp((top - bottom) * 0.3f, 110.0f, 340.0f);
        stageBottom = top - stageH;
        const float room = stageBottom - gap - bottom;
        side = std::max(120.0f, std::min(w - 2.0f * pad, room - kPointer - gap));
        m_wheelAt = {w / 2.0f, bottom + (room - kPointer - gap) / 2.0f};
    }
    // The centre is also kept in m_wheelAt, because draw() sets the block's position anew each
    // frame with the slide's offset added.
    bonusAt(m_wheelBlock, m_wheelAt.x, m_wheelAt.y, {side, side});
    bonusCentre(m_winPanel, {0.5f, 0.25f}, {std::min(side * 0.8f, 260.0f), 72.0f});
    const float cx = colX + colW / 2.0f;
    const float infoH = wide ? line * 1.5f : line;
    bonusAt(m_infoNode, cx, pad + button + gap + infoH / 2.0f, {colW, infoH});
    // The stage: three slots, each a light over its coffin with the value on the coffin's foot.
    const float sw = std::min(colW, 3.0f * 220.0f), sh = stageTop - stageBottom;
    bonusAt(m_stageNode, cx, stageBottom + sh / 2.0f, {sw, sh});
    const float cw = sw / 3.0f;
    const float lamp = std::min({cw * 0.45f, sh * 0.3f, 84.0f});
    const float coffinH = std::max(40.0f, sh - lamp - gap * 2.0f);
    const float coffinW = std::min(cw - gap, coffinH * 0.67f);
    const float valueH = std::min(28.0f, coffinH * 0.3f);
    for (size_t i = 0; i < 3; ++i) {
        const float x = cw * (static_cast<float>(i) + 0.5f);
        const float ly = sh - lamp / 2.0f - 2.0f;
        bonusAt(m_lightNodes[i], x, ly, {lamp * 0.8f, lamp * 0.8f});
        bonusAt(m_rimNodes[i], x, ly, {lamp, lamp});
        const float cy = coffinH / 2.0f;
        bonusAt(m_coffinNodes[i], x, cy, {coffinW, coffinH});
        // The beam spans from the light's centre to the coffin's centre, so it follows both when
        // the stage is resized.
        bonusAt(m_beamNodes[i], x, (ly + cy) / 2.0f, {std::min(coffinW * 1.2f, cw - 4.0f), ly - cy});
        bonusAt(m_betNodes[i], x, valueH / 2.0f + 4.0f, {std::min(coffinW + gap, cw - 4.0f), valueH});
    }
}

void BVVSlotBonusRGB::draw()
{
    if (!m_stageNode)
        return;
    const std::array<std::pair<const Button*, bool>, 4> shown = {{{&m_chColorsButton, m_btnChColors},
                                                                  {&m_spinButton, m_btnSpin},
                                                                  {&m_stopButton, m_btnStop},
                                                                  {&m_collectButton, m_btnCollect}}};
    // The buttons offered stand in one row under the prompt.
    int32_t count = 0;
    for (const auto& [b, on] : shown)
        count += on ? 1 : 0;
    const auto& info = m_infoNode->transform();
    const float rowY = Style::padding + Style::touchMin * 1.25f / 2.0f;
    const float rowW = info.sizeDelta().x;
    // The gaps are taken off before the row is shared out, and the check on count avoids dividing
    // by zero when no button is offered.
    const float bw = count > 0 ? std::min(220.0f, (rowW - Style::gap * static_cast<float>(count - 1)) / count) : 0.0f;
    int32_t k = 0;
    for (const auto& [b, on] : shown) {
        if (!*b)
            continue;
        (*b)->setActive(on);
        (*b)->enable(on);
        if (!on)
            continue;
        // Centres the row on the prompt: one button has offset 0, while two stand half a step to
        // the left and right, a step being a button's width plus the gap.
        const float x = info.anchoredPosition().x + (static_cast<float>(k) - (count - 1) / 2.0f) * (bw + Style::gap);
        bonusAt((*b)->node(), x, rowY, {bw, Style::touchMin * 1.25f});
        ++k;
    }
    m_lblInfo->setText(m_info);
    m_infoNode->setActive(!m_info.empty());
    const auto order = BVSlotColorRoulette::combination(m_rules.m_LightSelect);
    for (size_t i = 0; i < 3; ++i) {
        // Position i of the order colours light, beam and rim i, so order 2,1,3 shows green, red,
        // blue.
        const auto colour = paletteOf(i < order.size() ? order[i] : 0);
        m_lights[i]->setColor(colour);
        m_beams[i]->setColor({colour.r, colour.g, colour.b, 0.8f});
        m_rims[i]->setColor(colour);
        m_lightNodes[i]->setActive(m_lightsShown);
        m_beamNodes[i]->setActive(m_lightsShown && !m_coffins[i].empty());
        m_rimNodes[i]->setActive(m_rimsShown);
        m_coffinNodes[i]->setActive(!m_coffins[i].empty());
        m_coffinImages[i]->setSprite(Kit::sprite(m_coffins[i] == "tombclose" ? "slot_rgb_coffin_closed" : "slot_rgb_coffin"));
        m_betNodes[i]->setActive(m_betsShown);
        m_lblBets[i]->setText(m_cells[i]);
    }
    // The wheel slides in from the right, easing out, then stands in its place.
    const bool wheel = m_wheelShown || m_wheelSliding;
    m_wheelBlock->setActive(wheel);
    float x = m_wheelAt.x;
    if (m_wheelSliding) {
        // The distance left shrinks with the square of the remaining time: 600 at the start, 150
        // at 510 milliseconds, when t is 0.5, and 0 at 1010.
        const float t = std::clamp((m_slideMs - 10.0f) / 1000.0f, 0.0f, 1.0f);
        x += kSlidePx * (1.0f - t) * (1.0f - t);
    }
    m_wheelBlock->transform().setAnchoredPosition({x, m_wheelAt.y});
    m_reel->transform().setRotation(m_rules.angle);
    // The win covers the wheel's lower half: the values there make way, the sector under the
    // pointer and its neighbours stay.
    for (int32_t k = 0; k < BVSlotColorRoulette::kSectors; ++k)
        if (auto v = m_reel->find("Value" + std::to_string(k))) {
            // The sector's angle from the pointer, in radians. With the wheel resting at 120
            // degrees sector 4 gives 0; sectors 2 to 6 lie within 60 degrees, where the cosine is
            // at least 0.5, and stay visible. Those at 90 degrees or more fall below 0.1 and are
            // hidden once the result is shown.
            const float at = (static_cast<float>(k * BVSlotColorRoulette::kSectorAngle) - m_rules.angle) * 3.14159265f / 180.0f;
            v->setActive(!m_resultShown || std::cos(at) >= 0.1f);
        }
    m_winPanel->setActive(m_resultShown);
    m_lblWin->setText(m_win);
}

} // namespace BV::Slot::Bonus
