/*
 * Keeps a slot machine's configuration records, answers queries on them, stores the chosen line
 * group and coin on disk, and grades recent spins into a sound number. A derived reader fills the
 * records. Positions and m_windowCount must be in place before combinationDerive, and initFinish
 * comes last because it counts the marks that combinationDerive and gameAttach leave on the
 * symbols. The bet is worked out from the current group and coin on every call. statisticsUpdate
 * enters a spin in the histories, onBonusOrGambleEnd then rewrites that newest entry, and
 * historyEmotion reads the result.
 */
#include "game/slots/kit/BVMSlotModelBase.h"

#include "common/file/BVFileString.h"
#include "core/BVEvent.h"
#include "game/framework/IBVGameHost.h"
#include "game/slots/BVSlotMachines.h"

#include <algorithm>

namespace BV::Game::Slots {

// ---------------------------------------------------------------- spin result

bool BVMSlotSpinResultComb::isCell(int32_t cell) const
{
    return std::find(cells.begin(), cells.end(), cell) != cells.end();
}

const std::vector<int32_t>& BVMSlotSpinResultBase::reel(int32_t id) const
{
    // Shared empty list, so an unknown reel id can still be answered by reference without
    // dangling.
    static const std::vector<int32_t> none;
    auto it = m_reels.find(id);
    return it != m_reels.end() ? it->second : none;
}

const BVMSlotSpinResultComb* BVMSlotSpinResultBase::combination(int32_t i) const
{
    return i >= 0 && i < combinationCount() ? &m_combinations[i] : nullptr;
}

int32_t BVMSlotSpinResultBase::posDouble(int32_t i) const
{
    return i >= 0 && i < static_cast<int32_t>(m_posDouble.size()) ? m_posDouble[i] : 0;
}

int32_t BVMSlotSpinResultBase::posTriple(int32_t i) const
{
    return i >= 0 && i < static_cast<int32_t>(m_posTriple.size()) ? m_posTriple[i] : 0;
}

bool BVMSlotSpinResultBase::isPosDouble(int32_t cell) const
{
    return std::find(m_posDouble.begin(), m_posDouble.end(), cell) != m_posDouble.end();
}

bool BVMSlotSpinResultBase::isPosTriple(int32_t cell) const
{
    return std::find(m_posTriple.begin(), m_posTriple.end(), cell) != m_posTriple.end();
}

// ---------------------------------------------------------------- spin histories

bool BVMSlotSpinHistory::isBigwinFor(int64_t w, int64_t b, int32_t l)
{
    return (l >= 20 && w >= 8 * b) || (l >= 9 && w >= 10 * b) || (l >= 5 && w >= 20 * b) || (l >= 1 && w >= 50 * b);
}

void BVMSlotSpinHistory::historyRecord(int32_t win, int32_t bet, int32_t lines)
{
    double w = win, b = bet;
    int32_t l = lines;
    push(m_isLossList, win == 0);
    bool big = l >= 15 ? w >= 2.5 * b : l >= 5 ? w >= 4 * b : w >= 15 * b;
    push(m_isBigWinList, big);
    // Big and normal are not exclusive here: a big win on a positive bet also enters the normal
    // list.
    push(m_isNormalWinList, w >= 0.7 * b);
    // The unique list gains an entry only for a win below the bet, so its indexes do not line up
    // spin by spin with the other lists.
    if (w < b)
        push(m_isUniqueWinList, false);
    push(m_wins, static_cast<int64_t>(win));
    push(m_bets, static_cast<int64_t>(bet));
}

// Must follow the historyRecord of the spin that started the game, since the game's win replaces
// that spin's win and is graded against its bet. On a bet of 100, 250 or more is unique and big,
// 200 to 249 big, 100 to 199 normal; below 100 the flags stay as the spin left them.
void BVMSlotSpinHistory::historyGameEnd(int64_t w)
{
    if (m_wins.empty())
        m_wins.push_front(0);
    m_wins[0] = w;
    double b = m_bets.empty() ? 0 : static_cast<double>(m_bets[0]);
    auto set0 = [](std::deque<bool>& list, bool v) {
        if (list.empty())
            list.push_front(v);
        else
            list[0] = v;
    };
    if (w >= 2.5 * b) {
        // Pushed, not overwritten, so the unique list grows by one here while the other lists keep
        // their length.
        push(m_isUniqueWinList, true);
        set0(m_isBigWinList, true);
        set0(m_isNormalWinList, false);
        set0(m_isLossList, false);
    } else if (w >= 2 * b) {
        set0(m_isUniqueWinList, false);
        set0(m_isBigWinList, true);
        set0(m_isNormalWinList, false);
        set0(m_isLossList, false);
    } else if (w >= b) {
        set0(m_isBigWinList, false);
        set0(m_isNormalWinList, true);
        set0(m_isLossList, false);
    }
}

// The tests run by priority and the first match wins: unique wins, big wins, long losing runs,
// short losing runs, then normal wins. Index 0 is the newest entry and the ranges include both
// ends.
std::optional<int32_t> BVMSlotSpinHistory::historyEmotion(int32_t lines) const
{
    // An index past the end reads as false, so a short list can never satisfy `all`.
    auto at = [](const std::deque<bool>& l, size_t i) { return i < l.size() && l[i]; };
    auto any = [&](const std::deque<bool>& l, size_t from, size_t to) {
        for (size_t i = from; i <= to; ++i)
            if (at(l, i))
                return true;
        return false;
    };
    auto all = [&](const std::deque<bool>& l, size_t from, size_t to) {
        for (size_t i = from; i <= to; ++i)
            if (!at(l, i))
                return false;
        return true;
    };
    const auto &u = m_isUniqueWinList, &big = m_isBigWinList, &n = m_isNormalWinList, &loss = m_isLossList;
    int32_t l = lines;
    if (any(u, 0, 4))
        return 4;
    if (at(big, 0) || at(big, 1))
        return 3;
    if (at(big, 2) && any(n, 0, 2))
        return 3;
    if (at(big, 3) && (at(n, 0) || at(n, 1)))
        return 3;
    // A long losing run takes fewer spins the more lines are played: four losses from 20 lines,
    // five for 15 to 19, six for 14 or fewer. These come before the shorter runs below, which
    // would otherwise match first.
    if (l >= 20 && all(loss, 0, 3))
        return 5;
    if (l >= 15 && all(loss, 0, 4))
        return 5;
    if (l <= 14 && all(loss, 0, 5))
        return 5;
    // From 15 lines, one spin without a loss is tolerated: the two newest must be losses, plus
    // either of the two before them.
    if (l >= 15 && at(loss, 0) && at(loss, 1) && (at(loss, 2) || at(loss, 3)))
        return 1;
    if (l >= 5 && all(loss, 0, 2))
        return 1;
    if (all(loss, 0, 3))
        return 1;
    if (any(n, 0, 3))
        return 2;
    return std::nullopt;
}

// ---------------------------------------------------------------- model

BVMSlotModelBase::BVMSlotModelBase(std::string handle) : BVObject("BVMSlotModel"), m_handle(std::move(handle))
{
    // Reads m_handle because the parameter has already been moved from.
    const std::string_view title = slotMachine(m_handle).title;
    m_name = title.empty() ? "Slot Game" : std::string(title);
}

int64_t BVMSlotModelBase::balanceHundredths() const
{
    if (m_balance)
        return m_balance();
    auto host = IBVGameHost::current();
    return host ? host->balance() : 0;
}

// Always returns false, so a reader can log, mark the model uninitialised and leave in one return
// statement.
bool BVMSlotModelBase::refuse(const std::string& why)
{
    logErr("slot configuration of " + m_handle + " refused: " + why);
    m_isInit = false;
    return false;
}

std::optional<int32_t> BVMSlotModelBase::stored(const std::string& key) const
{
    const std::string path = storedPath(key);
    if (!Common::File::BVFile::isExist(path))
        return std::nullopt;
    Common::File::BVFileString file;
    if (!file.load(path) || !file.contentString())
        return std::nullopt;
    // Text that is not a number gives 0 rather than none, so callers can tell a bad stored value
    // from a missing one.
    return slotParseInt(*file.contentString()).value_or(0);
}

void BVMSlotModelBase::store(const std::string& key, int32_t value) const
{
    const std::string path = storedPath(key);
    Common::File::BVFileString file;
    file.contentStringSet(std::to_string(value));
    // A failed save is only logged; the choice in memory stands for this session.
    if (!file.save(path))
        logWrn("slot choice not stored: " + path);
}

// ---------------------------------------------------------------- reading

void BVMSlotModelBase::positionAdd(BVMSlotPosition p)
{
    // The index is taken before the push, when size() equals the new element's place. emplace
    // leaves an existing key alone, so a duplicate id still joins the list but lookups keep
    // finding the first.
    m_positionIndex.emplace(p.id, m_positions.size());
    m_positions.push_back(std::move(p));
}

void BVMSlotModelBase::groupRestore()
{
    auto v = stored("group_current");
    // With 5 groups, a stored 9 becomes 5, a stored 0 or unreadable number becomes 1, and no
    // stored file gives 5. The inner max keeps the upper bound at 1 when there are no groups.
    m_groupCurrent = v ? std::min(std::max(*v, 1), std::max(groupCount(), 1)) : groupCount();
}

// Gaps do not lower the result: t_1 and t_3 give 3. Without such attributes it is 0. `line` must
// not be null.
int32_t BVMSlotModelBase::linePointCount(const BVDataPtr& line)
{
    int32_t count = 0;
    for (int32_t i = 0; i < line->attrCount(); ++i) {
        const auto& name = line->attrName(i);
        if (name.rfind("t_", 0) == 0)
            if (auto n = slotParseInt(std::string_view(name).substr(2)); n && *n > count)
                count = *n;
    }
    return count;
}

std::optional<std::pair<int32_t, int32_t>> BVMSlotModelBase::payRead(const std::string& pay)
{
    auto colon = pay.find(':');
    if (colon == std::string::npos)
        return std::nullopt;
    auto colon2 = pay.find(':', colon + 1);
    auto p1 = slotParseInt(std::string_view(pay).substr(0, colon));
    // The second field ends at the next colon if there is one: "50:10:7" gives 50 and 10, and "50"
    // alone gives none.
    auto p2 = slotParseInt(std::string_view(pay).substr(
        colon + 1, colon2 == std::string::npos ? std::string::npos : colon2 - colon - 1));
    if (!p1 || !p2)
        return std::nullopt;
    return std::pair{*p1, *p2};
}

void BVMSlotModelBase::combinationDerive(BVMSlotCombination& cb)
{
    cb.positionsSorted = cb.positions;
    std::sort(cb.positionsSorted.begin(), cb.positionsSorted.end());
    if (cb.positions.size() == 1)
        if (auto p = position(cb.positions[0])) {
            cb.isTotalBet = p->isTotalBet;
            // A lone position with as many coordinates as m_windowCount marks the combination, and
            // each of its symbols, as scatter.
            if (p->coordCount() == m_windowCount) {
                cb.isScatter = true;
                for (int32_t id : cb.symbols)
                    m_symbols[id].isScatter = true;
            }
        }
    if (!cb.symbols.empty() && cb.symbols.front() == cb.symbols.back()) {
        // Pays are indexed by count minus one: three symbols paying 50 write pays[2], which pay(3)
        // returns. The table grows past its five entries for longer combinations, and a later
        // combination with the same symbol and count overwrites the earlier pay.
        auto& pays = m_symbols[cb.symbols.front()].pays;
        size_t at = cb.symbols.size() - 1;
        if (pays.size() <= at)
            pays.resize(at + 1, 0);
        pays[at] = cb.pay;
    }
}

void BVMSlotModelBase::gameAttach(const std::shared_ptr<BVMSlotBonusParam>& game, BVMSlotCombination& cb,
                                  bool isBonus)
{
    cb.bonusParam = game;
    // A gamble is only linked to the combination; the bonus marks below also feed the bonus symbol
    // count in initFinish.
    if (!isBonus)
        return;
    cb.isBonus = true;
    cb.bonusId = game->id;
    for (int32_t s : cb.symbols)
        m_symbols[s].isBonus = true;
}

void BVMSlotModelBase::initFinish()
{
    m_symbolBonusCount = m_symbolScatterCount = 0;
    for (const auto& [id, s] : m_symbols) {
        // Each condition adds 0 or 1; jackpot symbols are left out of both counts.
        m_symbolBonusCount += s.isBonus && !s.isJackpot;
        m_symbolScatterCount += s.isScatter && !s.isJackpot;
    }
    m_window.clear();
    const int32_t rc = reelCount();
    for (const auto& [id, r] : m_reels)
        for (int32_t i = 0; i < r.window; ++i) {
            // Cells are numbered across the reels, one row after another, while y falls as the
            // cell number rises. With 5 reels and a window of 3, reel 2 gets cells 2, 7 and 12
            // with y 3, 2 and 1. Reel ids running from 1 to reelCount() keep the cells distinct.
            const int32_t cell = id + rc * i;
            m_window[cell] = BVMSlotSymbolCoord{id, r.window - i, cell};
        }
    m_isInit = true;
}

// ---------------------------------------------------------------- configuration queries

const BVMSlotPosition* BVMSlotModelBase::position(int32_t id) const
{
    auto it = m_positionIndex.find(id);
    return it != m_positionIndex.end() ? &m_positions[it->second] : nullptr;
}

const BVMSlotGroup* BVMSlotModelBase::group(int32_t id) const
{
    for (const auto& g : m_groups)
        if (g.id == id)
            return &g;
    return nullptr;
}

const BVMSlotReel* BVMSlotModelBase::reel(int32_t id) const
{
    auto it = m_reels.find(id);
    return it != m_reels.end() ? &it->second : nullptr;
}

std::optional<BVMSlotSymbolCoord> BVMSlotModelBase::windowToPair(int32_t cell) const
{
    auto it = m_window.find(cell);
    if (it == m_window.end())
        return std::nullopt;
    return it->second;
}

// The reverse of windowToPair, by scanning the table; 0 means no such cell.
int32_t BVMSlotModelBase::pairToPos(int32_t reelId, int32_t row) const
{
    for (const auto& [cell, c] : m_window)
        if (c.x == reelId && c.y == row)
            return c.id;
    return 0;
}

const BVMSlotSymbol* BVMSlotModelBase::symbolObject(int32_t id) const
{
    auto it = m_symbols.find(id);
    return it != m_symbols.end() ? &it->second : nullptr;
}

const BVMSlotCombination* BVMSlotModelBase::comb(int32_t id) const
{
    auto it = m_combs.find(id);
    return it != m_combs.end() ? &it->second : nullptr;
}

// `n` is the coin's place in the list counted from 1, not its id.
const BVMSlotCoin* BVMSlotModelBase::coin(int32_t n) const
{
    return n >= 1 && n <= coinCount() ? &m_coins[n - 1] : nullptr;
}

std::shared_ptr<BVMSlotBonusParam> BVMSlotModelBase::bonusParamFromId(int32_t id) const
{
    for (const auto& b : m_bonusParams)
        if (b->id == id)
            return b;
    return nullptr;
}

// ---------------------------------------------------------------- line group and coin

std::vector<int32_t> BVMSlotModelBase::groupCurrentList() const
{
    // The current group is bounded by the number of groups but looked up by id, so ids are
    // expected to run from 1 without gaps.
    auto g = group(m_groupCurrent);
    return g ? g->positions : std::vector<int32_t>{};
}

int32_t BVMSlotModelBase::linesCurrent() const
{
    auto g = group(m_groupCurrent);
    return g ? g->count() : 0;
}

bool BVMSlotModelBase::isLine(int32_t positionId) const
{
    auto list = groupCurrentList();
    return std::find(list.begin(), list.end(), positionId) != list.end();
}

void BVMSlotModelBase::groupCurrentSet(int32_t id)
{
    // An unchanged choice skips the file write.
    if (id == m_groupCurrent)
        return;
    m_groupCurrent = std::min(std::max(id, 1), std::max(groupCount(), 1));
    store("group_current", m_groupCurrent);
}

void BVMSlotModelBase::coinCurrentPlus() { coinCurrentSet(std::min(m_coinCurrent + 1, std::max(coinCount(), 1))); }
void BVMSlotModelBase::coinCurrentMinus() { coinCurrentSet(std::max(m_coinCurrent - 1, 1)); }

// Takes `n` as given; only the plus and minus steps keep it within the list. A number without a
// coin makes the line bet, and so the total bet, 0.
void BVMSlotModelBase::coinCurrentSet(int32_t n)
{
    m_coinCurrent = n;
    saveCoinCurrent();
}

void BVMSlotModelBase::saveCoinCurrent() const { store("coin_current", m_coinCurrent); }

int32_t BVMSlotModelBase::betLineCurrent() const
{
    auto c = coin(m_coinCurrent);
    return c ? c->price : 0;
}

int32_t BVMSlotModelBase::betCurrent() const
{
    auto g = group(m_groupCurrent);
    // A group with its own bet uses that as the multiplier in place of its line count: at price 5,
    // 20 lines cost 100, but a group bet of 25 costs 125. The product is formed in 64 bits so it
    // can be clamped instead of overflowing.
    int64_t bet = static_cast<int64_t>(betLineCurrent()) * (g && g->isBet() ? g->bet : linesCurrent());
    return static_cast<int32_t>(std::clamp<int64_t>(bet, 0, INT32_MAX));
}

// ---------------------------------------------------------------- spin sound

void BVMSlotModelBase::onBonusOrGambleEnd(const Common::BVEventPtr& e)
{
    // An event without data, or with data of another type, casts to null and leaves the histories
    // untouched.
    auto rec = e ? std::dynamic_pointer_cast<BVMSlotBonusOrGambleResult>(e->m_data) : nullptr;
    if (rec)
        historyGameEnd(rec->win());
}

// Call once per finished spin, after m_win is set and before the group or coin changes, because
// bet and lines are read from the current choice.
void BVMSlotModelBase::statisticsUpdate() { historyRecord(m_win, betCurrent(), linesCurrent()); }

} // namespace BV::Game::Slots
