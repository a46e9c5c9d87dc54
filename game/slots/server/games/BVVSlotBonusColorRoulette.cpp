#include "game/slots/server/games/BVVSlotBonusColorRoulette.h"

#include "core/BVCommon.h"
#include "game/framework/BVGameCentralizedSlot.h"
#include "game/slots/BVMSlotConfig.h"
#include "game/slots/server/machine/BVVSlotSounds.h"
#include "game/slots/server/machine/BVWSlot.h"
#include "platform/engine/BVRandom.h"
#include "platform/scene/BVNode.h"
#include "platform/scene/BVScene.h"

#include <algorithm>

namespace BV::Slot::Bonus {

const std::array<const char*, 6> BVSlotColorRoulette::kCombinations = {"1,2,3", "2,3,1", "3,2,1",
                                                                       "1,3,2", "2,1,3", "3,1,2"};
const std::array<int32_t, BVSlotColorRoulette::kSectors> BVSlotColorRoulette::kColors = {2, 3, 2, 3, 1, 3,
                                                                                        2, 3, 2, 3, 1, 3};
const std::array<int32_t, BVSlotColorRoulette::kSectors> BVSlotColorRoulette::kSymbols = {3, 4, 3, 2, 7, 2,
                                                                                         4, 2, 3, 2, 9, 2};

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
    for (const std::string& c : Common::BVCommon::stringToArray(order, ","))
        out.push_back(Game::Slots::slotParseInt(c).value_or(0));
    return out;
}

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
    for (size_t i = 0; i < out.size() && i < parts.size(); ++i)
        out[i] = parts[i];
    return out;
}

bool BVSlotColorRoulette::lightFrame()
{
    if (!m_isLight)
        return false;
    if (m_LightSpeedCount <= m_LightSpeed) {
        ++m_LightSpeedCount;
        return false;
    }
    m_LightSpeedCount = 0;
    const int32_t n = static_cast<int32_t>(kCombinations.size());
    m_LightSelect = draw ? std::clamp(draw(n), 0, n - 1) : 0;
    return true;
}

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

void BVSlotColorRoulette::spin(int32_t sector)
{
    m_symbolReelIndex = std::clamp(sector, 0, kSectors - 1);
    v0 = 0.31f;
    a = v0 * v0 / 720.0f;
    t1 = static_cast<float>(m_symbolReelIndex * kSectorAngle + 360);
    t2 = static_cast<float>(m_symbolReelIndex * kSectorAngle + 718);
    timeBraking = 0.0f;
    m_isSpin = true;
}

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
    if (angle < t1 || speed == 2) {
        angle += dtMs * v0;
        return false;
    }
    if (angle < t2) {
        timeBraking += dtMs;
        v = v0 - timeBraking * a;
        if (v <= 0.0f)
            v = v0 / 10.0f;
        angle += dtMs * v;
        return false;
    }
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
    m_rules.draw = [this](int32_t n) { return drawn(n); };
}

int32_t BVVSlotBonusRGB::drawn(int32_t n) const
{
    if (m_random)
        return m_random(n);
    auto r = Platform::BVRandom::current();
    return r ? r->range(0, n) : 0;
}

std::string BVVSlotBonusRGB::text(const std::string& suffix) const
{
    return localizable("slots." + m_handle + "." + suffix);
}

void BVVSlotBonusRGB::play(const std::string& clip)
{
    if (auto s = sounds())
        s->playOneShot(clip);
}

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
    m_coffins = {"", "", ""};
    m_cells = {"0", "0", "0"};
    m_info.clear();
    if (auto s = sounds())
        s->playBonusLoop(0.4f);
    after("ProcessStep1", 1.0, [this] {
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

void BVVSlotBonusRGB::beginFlash()
{
    m_betsShown = true;
    m_info = text("bonusrgb_press_stop");
    buttons(false, false, true, false);
    m_rules.m_isLight = true;
}

void BVVSlotBonusRGB::stopFlash()
{
    cancel("stopFlash");
    m_rules.m_isLight = false;
    if (numOfStopFlash == 0) {
        m_info = text("bonusrgb_press_color_spin");
        // The wheel slides in over 1 s and then stands as the wheel block.
        after("wheelIn", 1.01, [this] { m_wheelShown = true; });
        numOfStopFlash = 1;
        buttons(true, true, false, false);
    } else {
        m_info = text("bonusrgb_press_spin");
        buttons(false, true, false, false);
    }
    m_lightsShown = false;
}

void BVVSlotBonusRGB::onSpin()
{
    buttons(false, false, false, false);
    m_rules.speed = 2;
    after("clickStop", 4.0, [this] { clickStop(); });
    const auto order = static_cast<size_t>(std::clamp(m_rules.m_LightSelect, 0, 5));
    send({{"action", "spin"}, {"colors", BVSlotColorRoulette::kCombinations[order]}, {"place", "1"}});
}

void BVVSlotBonusRGB::clickStop()
{
    cancel("clickStop");
    m_rules.clickStop();
}

void BVVSlotBonusRGB::make(const BVDataPtr& bonus)
{
    if (m_action != "spin")
        return;
    m_color = bonus->attrStr("turn.color").value_or("");
    m_multi = bonus->attrStr("turn.multi").value_or("");
    m_win = bonus->attrStr("turn.win").value_or("");
    m_combs = BVSlotColorRoulette::combination(m_rules.m_LightSelect);
    m_rules.spin(BVSlotColorRoulette::sectorFor(Game::Slots::slotParseInt(m_color).value_or(0),
                                                Game::Slots::slotParseInt(m_multi).value_or(0)));
    play("roulette");
}

void BVVSlotBonusRGB::frame(float dtMs)
{
    if (m_rules.wheelFrame(dtMs))
        resultShown();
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
    frame(ms);
}

void BVVSlotBonusRGB::resultShown()
{
    m_info = m_win + " " + text("bonusrgb_points_win") + ", " + text("bonusrgb_press_collect");
    buttons(false, false, false, true);
    play("rgb_coffin_shuffle");
    const int32_t color = Game::Slots::slotParseInt(m_color).value_or(0);
    const auto closing = BVSlotColorRoulette::coffinsClosing(m_combs, color);
    for (size_t i = 0; i < closing.size() && i < m_coffins.size(); ++i)
        if (closing[i])
            m_coffins[i] = "tombclose";
    after("gameEnd", 10.0, [this] { gameEnd(); });
}

void BVVSlotBonusRGB::gameEnd()
{
    cancel("gameEnd");
    buttons(false, false, false, false);
    // The machine's next turn offer settles the win; the end record follows it.
    onNextOfferEnd(0.0, [this] { finish(0); });
    send({{"place", "1"}, {"action", "end"}});
    if (auto s = sounds())
        s->stopBonusLoop();
}

void BVVSlotBonusRGB::leaving()
{
    m_rules.m_isLight = false;
    m_lightsShown = m_wheelShown = false;
}

} // namespace BV::Slot::Bonus
