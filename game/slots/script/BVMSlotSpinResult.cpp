/*
 * Turns one spin's drawn reels into wins and answers queries on them, with the model supplying
 * symbols, lines and combinations. combinationCalculation() first lays the reels out into
 * m_window, then matches combinations against it and adds up money, free rounds and bonuses. The
 * counting and stop-sound queries read the reels directly, while symbol() reads the window. Reels
 * and window cells count from 1, places passed to symbolAt() from 0. The level reward at the end
 * stands apart and settles its bonus count in its constructor.
 */
#include "game/slots/script/BVMSlotModel.h"

#include "common/file/BVFileString.h"
#include "core/BVCommon.h"
#include "core/BVEvent.h"
#include "game/framework/BVGameCentralizedSlot.h"
#include "game/framework/IBVGameHost.h"
#include "game/slots/kit/BVES.h"
#include "game/slots/kit/BVMSlotUtil.h"
#include "game/slots/kit/BVSlotValue.h"
#include "platform/engine/BVRandom.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <set>

namespace BV::Game::Slots {

// ---------------------------------------------------------------- spin result

std::vector<int32_t> BVMSlotSpinResult::reelTopDown(int32_t id) const
{
    // auto makes r a copy, so reversing it leaves the stored reel in the order the index-based
    // queries use.
    auto r = reel(id);
    std::reverse(r.begin(), r.end());
    return r;
}

int64_t BVMSlotSpinResult::modelBet() const { return m_model ? m_model->betCurrent() : 0; }

int32_t BVMSlotSpinResult::symbol(int32_t cell) const
{
    // Cell 1 reads m_window[0]. The 0 for a cell outside the window is also the filler of a cell
    // without a symbol.
    return cell >= 1 && cell <= static_cast<int32_t>(m_window.size()) ? m_window[cell - 1] : 0;
}

const BVMSlotSymbol* BVMSlotSpinResult::symbolAt(int32_t r, int32_t index) const
{
    const auto& list = reel(r);
    return index >= 0 && index < static_cast<int32_t>(list.size()) ? m_model->symbolObject(list[index]) : nullptr;
}

int32_t BVMSlotSpinResult::countJackpot(int32_t r) const
{
    int32_t n = 0;
    // Adds up reels 1 to r, not reel r alone: with one jackpot on reel 1 and two on reel 3, r = 2
    // gives 1 and r = 3 gives 3.
    for (int32_t k = 1; k <= r; ++k)
        for (int32_t i = 0; i < static_cast<int32_t>(reel(k).size()); ++i)
            if (auto s = symbolAt(k, i); s && s->isJackpot)
                ++n;
    return n;
}

int32_t BVMSlotSpinResult::countBonus(int32_t r) const
{
    int32_t n = 0;
    for (int32_t k = 1; k <= r; ++k)
        for (int32_t i = 0; i < static_cast<int32_t>(reel(k).size()); ++i)
            if (auto s = symbolAt(k, i); s && s->isBonus)
                ++n;
    return n;
}

bool BVMSlotSpinResult::isBonus(int32_t r, int32_t symbolId) const
{
    for (int32_t i = 0; i < static_cast<int32_t>(reel(r).size()); ++i)
        if (auto s = symbolAt(r, i); s && s->isBonus && (symbolId == 0 || s->id == symbolId))
            return true;
    return false;
}

int32_t BVMSlotSpinResult::stopSoundJackpot(int32_t r) const
{
    // Reel r must itself hold a jackpot, yet the value returned counts reels 1 to r, so a later
    // jackpot reel yields a larger number.
    for (int32_t i = 0; i < static_cast<int32_t>(reel(r).size()); ++i)
        if (auto s = symbolAt(r, i); s && s->isJackpot)
            return countJackpot(r);
    return 0;
}

int32_t BVMSlotSpinResult::stopSoundScatter(int32_t r) const
{
    auto plain = [](const BVMSlotSymbol* s) { return s && s->isScatter && !s->isJackpot && !s->isBonus; };
    int32_t n = 0;
    bool shown = false;
    for (int32_t k = 1; k <= r; ++k)
        for (int32_t i = 0; i < static_cast<int32_t>(reel(k).size()); ++i)
            if (plain(symbolAt(k, i))) {
                ++n;
                shown = shown || k == r;
            }
    // Non-zero while three scatters are still within reach, allowing one for each reel left. With
    // five reels and one scatter on reel 3, 1 + 2 > 2 returns 1; a first scatter on reel 4 makes 1
    // + 1 and returns 0.
    return shown && n + (reelCount() - r) > 2 ? n : 0;
}

int32_t BVMSlotSpinResult::stopSoundBonus(int32_t r, int32_t symbolId) const
{
    auto fits = [symbolId](const BVMSlotSymbol* s) {
        return s && s->isBonus && !s->isJackpot && (symbolId == 0 || s->id == symbolId);
    };
    int32_t n = 0;
    bool shown = false;
    const BVMSlotSymbol* last = nullptr;
    for (int32_t k = 1; k <= r; ++k)
        for (int32_t i = 0; i < static_cast<int32_t>(reel(k).size()); ++i)
            if (auto s = symbolAt(k, i); fits(s)) {
                ++n;
                last = s;
                shown = shown || k == r;
            }
    if (n == 0 || !shown)
        return 0;
    // The last bonus symbol found picks the rule. One that is no scatter must number exactly r so
    // far: on reel 3, three return 3 and two return 0. A scatter bonus takes the within-reach test
    // below.
    if (!last->isScatter)
        return n == r ? n : 0;
    return n + (reelCount() - r) > 2 ? n : 0;
}

void BVMSlotSpinResult::combinationCalculation()
{
    const auto& m = *m_model;
    // m_window is rebuilt, but m_combinations, m_win, m_steps and the position lists are added to,
    // so this must run once per result.
    m_window.assign(m.windowCount(), 0);
    for (int32_t cell = 1; cell <= m.windowCount(); ++cell)
        if (auto p = m.windowToPair(cell)) {
            const auto& list = reel(p->x);
            if (p->y >= 1 && p->y <= static_cast<int32_t>(list.size()))
                m_window[cell - 1] = list[p->y - 1];
        }

    struct Win {
        const BVMSlotCombination* comb;
        int32_t position;
        std::vector<int32_t> cells;
    };
    std::vector<Win> lineWins, bonusWins, scatterWins;

    auto matches = [&](const BVMSlotCombination& c, int32_t k, int32_t cell) {
        int32_t want = c.symbol(k);
        int32_t got = symbol(cell);
        if (got == want)
            return true;
        auto s = m.symbolObject(got);
        return c.isReplaceType && s && s->isReplace(want);
    };
    auto scan = [&](const BVMSlotCombination& c, const BVMSlotPosition& pos, bool inverse,
                    std::vector<int32_t>& cells) {
        // Cleared on entry because a failed forward scan may leave cells behind and the inverse
        // scan reuses the vector.
        cells.clear();
        for (int32_t k = 0; k < c.symbolCount(); ++k) {
            if (k >= pos.coordCount())
                return false;
            int32_t cell = inverse ? pos.coordInverse(k) : pos.coord(k);
            if (!matches(c, k, cell))
                return false;
            cells.push_back(cell);
        }
        return true;
    };

    std::vector<int32_t> cells;
    cells.reserve(8);
    auto group = m.group(m.groupCurrent());
    for (int32_t posId : group ? group->positions : std::vector<int32_t>{}) {
        auto pos = m.position(posId);
        if (!pos)
            continue;
        for (int32_t i = 0; i < m.combCount(); ++i) {
            auto c = m.combSort(i);
            if (!c || c->isScatter || !c->isLine(posId))
                continue;
            bool won = c->isLeft && scan(*c, *pos, false, cells);
            if (!won && c->isRight)
                won = scan(*c, *pos, true, cells);
            if (!won)
                continue;
            (c->isBonus ? bonusWins : lineWins).push_back({c, posId, cells});
            // A line pays at most one combination, the first match in combSort() order, so that
            // order decides between several that fit.
            break;
        }
    }

    auto scatterPos = m.positionScatter();
    for (int32_t i = 0; i < m.combCount(); ++i) {
        auto c = m.combSort(i);
        if (!c || !c->isScatter)
            continue;
        std::vector<int32_t> cells;
        std::set<int32_t> seen;
        std::set<int32_t> ids(c->symbols.begin(), c->symbols.end());
        // seen keeps a cell from being taken twice when the combination repeats an id: for 9, 9, 9
        // the first pass collects the cells showing 9 and the other two add none.
        for (int32_t id : c->symbols)
            for (int32_t cell = 1; cell <= m.windowCount(); ++cell)
                if (symbol(cell) == id && seen.insert(cell).second)
                    cells.push_back(cell);
        // The number must be exact: with three symbols listed, three cells win and four don't.
        if (static_cast<int32_t>(cells.size()) == c->symbolCount())
            scatterWins.push_back({c, scatterPos ? scatterPos->id : 0, cells});
    }

    std::vector<Win> all = lineWins;
    all.insert(all.end(), scatterWins.begin(), scatterWins.end());
    all.insert(all.end(), bonusWins.begin(), bonusWins.end());
    for (const auto& w : all) {
        BVMSlotSpinResultComb rc;
        rc.id = w.comb->id;
        rc.position = w.position;
        rc.cells = w.cells;
        rc.bet = m.betLineCurrent();
        // pay is a multiplier: 5 at a line bet of 10 wins 50, and with isTotalBet at a total bet
        // of 200 it wins 1000.
        rc.win = w.comb->pay * (w.comb->isTotalBet ? m.betCurrent() : m.betLineCurrent());
        rc.isBonus = w.comb->isBonus;
        rc.winRound = w.comb->freeGames;
        m_combinations.push_back(rc);
        if (rc.winRound > 0)
            m_model->freeroundAdd(rc.winRound);
        if (w.comb->isBonus) {
            // The first win of a bonusId claims the m_bonus entry; a later one stays listed in
            // m_combinations but adds nothing to m_win.
            if (m_bonus.count(w.comb->bonusId))
                continue;
            m_bonus[w.comb->bonusId] = w.comb->bonusParam;
        }
        m_win += rc.win;
        m_addRound += rc.winRound;
    }

    for (const auto& rc : m_combinations) {
        auto c = m.comb(rc.id);
        if (!c || !c->isBonus || c->bonusId != BVMSlotModel::BONUS_TYPE_MATCH3 || !c->bonusParam)
            continue;
        m_isBonusMatch3 = true;
        // Steps add up over the matching combinations, while m_bonusParam keeps the one with the
        // most: 3 and 5 add 8 and keep the parameter with 5. On a tie the earlier one stays.
        m_steps += c->bonusParam->steps();
        if (!m_bonusParam || c->bonusParam->steps() > m_bonusParam->steps())
            m_bonusParam = c->bonusParam;
    }

    for (const auto& [r, list] : m_reels)
        for (int32_t i = 1; i < static_cast<int32_t>(list.size()); ++i) {
            // For a list 7, 7, 7, i = 1 records a double at pairToPos(r, 1) and i = 2 a triple at
            // that same position.
            if (i >= 2 && list[i] == list[i - 1] && list[i - 1] == list[i - 2])
                m_posTriple.push_back(m.pairToPos(r, i - 1));
            else if (list[i] == list[i - 1])
                m_posDouble.push_back(m.pairToPos(r, i));
        }
}

// ---------------------------------------------------------------- level reward

BVMSlotLevelResult::BVMSlotLevelResult(int64_t reward, int32_t nextLevel, int32_t bonusCount)
    : BVObject("BVMSlotLevelResult"), m_reward(reward), m_nextLevel(nextLevel), m_bonusCount(bonusCount)
{
    // The file is a fallback: a non-zero count passed in wins over it, and a missing file leaves 0
    // without a warning.
    if (m_bonusCount != 0 || !Common::File::BVFile::isExist(kBonusCountFile))
        return;
    Common::File::BVFileString file;
    if (!file.load(kBonusCountFile) || !file.contentString())
        return;
    auto text = *file.contentString();
    // Trailing line ends and spaces are cut before parsing; text that still isn't a number keeps
    // the count at 0.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
        text.pop_back();
    if (auto n = slotParseInt(text))
        m_bonusCount = *n;
    else
        logWrn(std::string("level reward: ") + kBonusCountFile + " is not a number: \"" + text + "\"");
}

std::string BVMSlotLevelResult::rewardString() const { return BVMSlotUtil::points(m_reward, true); }

std::string BVMSlotLevelResult::bonusCountString() const
{
    return m_bonusCount < 1 ? std::string() : std::to_string(m_bonusCount);
}

} // namespace BV::Game::Slots
