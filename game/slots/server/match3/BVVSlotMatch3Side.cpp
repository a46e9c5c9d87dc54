/*
 * Reacts to the game's events with a panel, score texts and sounds. The popup schedules its own
 * show and hide as events under names from uniqueEvent, so each step can be cancelled by name
 * before it is set again. The pay table is filled on request from the server profile's scores. The
 * sound view picks a clip for each combination and keeps a counter that climbs until the next
 * swap; direct requests and events alike end in play, which checks the switch.
 */
#include "game/slots/server/match3/BVVSlotMatch3Side.h"

#include "core/BVEvent.h"
#include "game/slots/kit/BVMSlotUtil.h"
#include "game/slots/server/match3/BVMatch3Events.h"
#include "game/slots/server/match3/BVWMatch3.h"
#include "game/match3/engine/BVMMatch3Profile.h"
#include "game/match3/exchange/IBVAMatch3.h"
#include "platform/scene/BVGraphics.h"

#include <algorithm>

namespace BV::Slot::Match3 {

using Game::Match3::BVMatch3Value;
using Game::Match3::BVMMatch3Combination;
using Game::Slots::BVMSlotUtil;

namespace {

constexpr const char* kShow = "/popup/show";
constexpr const char* kHide = "/popup/hide";

void write(const std::shared_ptr<Platform::BVLabel>& l, const std::string& text)
{
    if (l)
        l->setText(text);
}

void active(const std::shared_ptr<Views::BVVObject>& v, bool on)
{
    if (v)
        on ? v->show() : v->hide();
}

} // namespace

// ---- Popup

void BVVMatch3Popup::onCreate()
{
    eventSign(BVEM::eAnimTurnEnd, &BVVMatch3Popup::onAnimTurnEnd);
    eventSign(uniqueEvent(kShow), &BVVMatch3Popup::onShow);
    eventSign(uniqueEvent(kHide), &BVVMatch3Popup::onHide);
    hidePopup();
}

void BVVMatch3Popup::onRetire()
{
    // Takes back a pending show or hide before the handlers go, so neither stays scheduled for a
    // retired view.
    eventUnschedule(uniqueEvent(kShow));
    eventUnschedule(uniqueEvent(kHide));
    eventUnsignAll();
}

void BVVMatch3Popup::onAnimTurnEnd(const Common::BVEventPtr& e)
{
    auto v = e ? e->dataAs<BVMatch3Value>() : nullptr;
    // Only a turn end that carries the number 0 leads to the popup; one without a number is
    // ignored.
    if (!v || !v->number || *v->number != 0.0)
        return;
    // Cancelling first makes a repeated turn end restart the 2.1 s wait instead of adding a second
    // show.
    eventUnschedule(uniqueEvent(kShow));
    eventSchedule(uniqueEvent(kShow), 1, 0, kShowDelayMs);
}

void BVVMatch3Popup::onShow(const Common::BVEventPtr&) { winShow(); }
void BVVMatch3Popup::onHide(const Common::BVEventPtr&) { hidePopup(); }

void BVVMatch3Popup::winShow()
{

    auto w = m_match3.lock();
    auto model = w ? w->m_model : nullptr;
    if (!model)
        return;
    show();
    write(w->m_txtPoints, "");
    int64_t hideMs = kWinHideMs;
    const std::string points = BVMSlotUtil::points(model->win(), true);
    // Only a gamble can be lost: a bonus takes the win panel even with 0 points. The lost panel
    // uses the middle label alone, plays no win clip and hides a second sooner.
    if (model->isGamble() && model->gambleWin() < 1) {
        write(m_txt1, "");
        write(m_txt2, localizable("slots.match3.game_over"));
        write(m_txt3, "");
        active(m_backWin, false);
        active(m_backLose, true);
        hideMs = kLoseHideMs;
    } else if (model->isGamble()) {
        if (w->m_sounds)
            w->m_sounds->playBonuswin();
        write(m_txt1, localizable("slots.match3.gamble_win"));
        write(m_txt2, points);
        write(m_txt3, localizable("slots.match3.points"));
        active(m_backWin, true);
        active(m_backLose, false);
    } else {
        if (w->m_sounds)
            w->m_sounds->playBonuswin();
        write(m_txt1, localizable("slots.match3.bonus_win"));
        write(m_txt2, points);
        write(m_txt3, localizable("slots.match3.points"));
        active(m_backWin, true);
        active(m_backLose, false);
    }
    // A hide left from an earlier show would cut this one short.
    eventUnschedule(uniqueEvent(kHide));
    eventSchedule(uniqueEvent(kHide), 1, 0, hideMs);
}

void BVVMatch3Popup::hidePopup()
{
    hide();
    write(m_txt1, "");
    write(m_txt2, "");
    write(m_txt3, "");
}

// ---- Pay table

std::string BVVMatch3PayTable::scoreText(int64_t price, int32_t i)
{
    const auto& scores = Game::Match3::BVMMatch3Profile::server().scoring.scores;
    const size_t k = static_cast<size_t>(i) + 1;
    // Entry 0 of the scores has no label, so label 0 reads scores[1]. The test for i < 0 is needed
    // by itself: -1 would give k = 0 and pass the size check.
    if (i < 0 || k >= scores.size())
        return std::string();
    // The table's own width: a point value beyond it wraps as the game's counter does.
    const auto v = static_cast<int32_t>(static_cast<uint32_t>(price) * static_cast<uint32_t>(scores[k]));
    // A price of 3000000 and a score of 1000 give 3000000000, shown as -1294967296. The product is
    // unsigned because signed overflow would be undefined.
    return std::to_string(v);
}

void BVVMatch3PayTable::initScores(int64_t price)
{
    for (size_t i = 0; i < m_combs.size(); ++i)
        write(m_combs[i], scoreText(price, static_cast<int32_t>(i)));
}

// ---- Sounds

void BVVMatch3Sounds::onCreate()
{
    eventSign(BVEM::eAnimCombStart, &BVVMatch3Sounds::onAnimCombStart);
    eventSign(BVEM::eModelSwap, &BVVMatch3Sounds::onModelSwap);
    eventSign(BVEM::eAnimDoublewin, &BVVMatch3Sounds::onDoublewin);
    eventSign(BVEM::eAnimChestScore, &BVVMatch3Sounds::onChestScore);
    eventSign(BVEM::eAnimInsteadStepsBomb, &BVVMatch3Sounds::onStepBomb);
}

void BVVMatch3Sounds::onRetire() { eventUnsignAll(); }

void BVVMatch3Sounds::play(const std::string& clip)
{
    if (clip.empty() || !isOn())
        return;
    // Noted before the source is checked and under the requested name, not the clip file's.
    m_asked.push_back(clip);
    if (source)
        source->playOneShot(Platform::BVAudioClip::make(clipFile(clip)), 1.0f);
}

std::string BVVMatch3Sounds::clipFile(const std::string& clip)
{
    static const std::string combination = "combination";
    // A prefix test: "combination3" becomes "match3_comb3", while "swap" becomes "match3_swap".
    if (clip.rfind(combination, 0) == 0)
        return "match3_comb" + clip.substr(combination.size());
    return "match3_" + clip;
}

void BVVMatch3Sounds::playMulti(int32_t m)
{
    if (m >= 2 && m <= 5)
        play("multi" + std::to_string(m));
}

void BVVMatch3Sounds::playCombination(int32_t n)
{
    // std::clamp needs its upper bound to be no less than 1. With 4 clips, a request for 7 plays
    // the fourth.
    if (m_combinations < 1)
        return;
    play("combination" + std::to_string(std::clamp(n, 1, m_combinations)));
}

std::string BVVMatch3Sounds::combinationClip(const BVMMatch3Combination& comb)
{
    const auto& scoring = Game::Match3::BVMMatch3Profile::server().scoring;
    switch (comb.type()) {
    case BVMMatch3Combination::LIGHTNING:
        return "lightning";
    case BVMMatch3Combination::BOMB:
        return "explosion";
    case BVMMatch3Combination::HOR_LINE:
    case BVMMatch3Combination::VERT_LINE:
        return "line";
    default:
        break;
    }
    const int32_t m = comb.multi(scoring);
    // A whole multiplier has its own clip or none: 3 gives "multi3", 1 or 6 silence. Only a
    // fractional one, such as 2.5, goes on to the counter.
    if (comb.multiAsFloat(scoring) == static_cast<float>(m))
        return m >= 2 && m <= 5 ? "multi" + std::to_string(m) : std::string();
    const int32_t n = m_combinations < 1 ? 0 : std::clamp(m_currentComb, 1, m_combinations);
    // The counter itself isn't capped, only the clip: with 4 clips a turn plays 1, 2, 3, 4, 4.
    // Each call moves it, so ask once per combination.
    ++m_currentComb;
    return n > 0 ? "combination" + std::to_string(n) : std::string();
}

void BVVMatch3Sounds::onAnimCombStart(const Common::BVEventPtr& e)
{
    auto v = e ? e->dataAs<BVMatch3Value>() : nullptr;
    if (!v || !v->combination)
        return;
    play(combinationClip(*v->combination));
}

void BVVMatch3Sounds::onModelSwap(const Common::BVEventPtr&) { m_currentComb = 1; }

} // namespace BV::Slot::Match3
