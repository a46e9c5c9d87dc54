/*
 * Runs the slot machine's game logic: it reads the configuration, keeps bet, free rounds, jackpots
 * and win history, and turns a window of symbols into wins. init() has to succeed first, since its
 * readers check later sections against earlier ones. A spin then travels through events:
 * onSpinStart puts the old result aside, onSpin asks the script, the answer leads to the finish
 * turn, and onTurnMake receives the window, evaluates it through spinResult and sends eSpinResult.
 * The server's bets and wins come in hundredths, while coin prices and m_win are whole units.
 */
#include "game/slots/BVMSlotModel.h"

#include "common/file/BVFileString.h"
#include "core/BVCommon.h"
#include "core/BVEvent.h"
#include "game/framework/BVGameCentralizedSlot.h"
#include "game/framework/IBVGameHost.h"
#include "game/slots/BVES.h"
#include "game/slots/BVMSlotUtil.h"
#include "game/slots/BVSlotValue.h"
#include "platform/engine/BVRandom.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <set>

namespace BV::Game::Slots {

namespace {

bool contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// Does not depend on the locale. Text that does not start with a number gives 0, leading spaces
// included, and anything after the number is ignored.
float parseFloat(std::string_view s)
{
    float v = 0;
    std::from_chars(s.data(), s.data() + s.size(), v);
    return v;
}

// A number from 0 to 1 in steps of a millionth. Without a random source it is a constant 0.5, so
// callers that draw until the value changes need a limit, as random() has.
double uniform01()
{
    auto rnd = Platform::BVRandom::current();
    return rnd ? rnd->range(0, 1000001) / 1000000.0 : 0.5;
}

} // namespace

// ---------------------------------------------------------------- spin result

bool BVMSlotSpinResultComb::isCell(int32_t cell) const
{
    return std::find(cells.begin(), cells.end(), cell) != cells.end();
}

const std::vector<int32_t>& BVMSlotSpinResultBase::reel(int32_t id) const
{
    // A static empty list, so the returned reference stays valid for an unknown reel.
    static const std::vector<int32_t> none;
    auto it = m_reels.find(id);
    return it != m_reels.end() ? it->second : none;
}

std::vector<int32_t> BVMSlotSpinResult::reelTopDown(int32_t id) const
{
    // Reels are stored bottom row first. This takes a copy, so the reversal leaves the stored reel
    // as it was.
    auto r = reel(id);
    std::reverse(r.begin(), r.end());
    return r;
}

// Asks the model at the time of the call, so the answer follows later changes of coin or group and
// is not the bet the spin was made with.
int64_t BVMSlotSpinResult::modelBet() const { return m_model ? m_model->betCurrent() : 0; }

int32_t BVMSlotSpinResult::symbol(int32_t cell) const
{
    // Cells count from 1, and 0 means no symbol: it is returned outside the window and while
    // combinationCalculation has not filled it.
    return cell >= 1 && cell <= static_cast<int32_t>(m_window.size()) ? m_window[cell - 1] : 0;
}

const BVMSlotSpinResultComb* BVMSlotSpinResultBase::combination(int32_t i) const
{
    return i >= 0 && i < combinationCount() ? &m_combinations[i] : nullptr;
}

int32_t BVMSlotSpinResultBase::posDouble(int32_t i) const
{
    // Cells start at 1, so 0 can stand for an index outside the list.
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

const BVMSlotSymbol* BVMSlotSpinResult::symbolAt(int32_t r, int32_t index) const
{
    // Index 0 is the bottom row. The symbol may be null even for a good index, when the window
    // holds an id the configuration does not know; the counting methods below check for that.
    const auto& list = reel(r);
    return index >= 0 && index < static_cast<int32_t>(list.size()) ? m_model->symbolObject(list[index]) : nullptr;
}

int32_t BVMSlotSpinResult::countJackpot(int32_t r) const
{
    // Counts over reels 1 to r together, not on reel r alone.
    int32_t n = 0;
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
    // Reel r itself must show a jackpot, but the value is the count so far: jackpots on reels 1
    // and 3 give 1, 0 and 2 for the first three stops.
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
    // Sounds only when this reel brought a scatter and three are still reachable with one more on
    // each reel to come. With 5 reels, a first scatter on reel 3 gives 1 + 2 = 3 and sounds; on
    // reel 4 it gives 1 + 1 = 2 and stays silent.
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
    // Past this check `last` is set, because it is assigned together with n.
    if (n == 0 || !shown)
        return 0;
    // A bonus that is not a scatter has to build up without a gap: with one symbol a reel, stops 1
    // and 2 give 1 and 2, but a first symbol on reel 3 gives n = 1 against r = 3 and no sound.
    // Scatter bonuses follow the reachable-three rule of stopSoundScatter.
    if (!last->isScatter)
        return n == r ? n : 0;
    return n + (reelCount() - r) > 2 ? n : 0;
}

// Evaluates the window in four steps: number the cells, find the wins, add them up, mark stacked
// symbols. It appends to the lists and adds to the totals without clearing them, and it also
// raises the model's free rounds, so it must run once per result.
void BVMSlotSpinResult::combinationCalculation()
{
    const auto& m = *m_model;
    m_window.assign(m.windowCount(), 0);
    for (int32_t cell = 1; cell <= m.windowCount(); ++cell)
        if (auto p = m.windowToPair(cell)) {
            // The pair holds the reel in x and the row in y, counted from 1 at the bottom. A reel
            // with fewer symbols than rows leaves 0 in the cells it does not reach.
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
        // The symbol on the reel may stand in for the wanted one, not the other way round, and
        // only in combinations whose type allows replacing.
        auto s = m.symbolObject(got);
        return c.isReplaceType && s && s->isReplace(want);
    };
    // Compares the combination with the line from its first coordinate on, or from the other end
    // when inverse. A failed scan leaves a partial list in cells, so it may be read only after
    // true.
    auto scan = [&](const BVMSlotCombination& c, const BVMSlotPosition& pos, bool inverse,
                    std::vector<int32_t>& cells) {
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
    // The conditional yields a temporary copy of the positions, which the range loop keeps alive
    // until it ends; without a current group the loop runs over nothing.
    for (int32_t posId : group ? group->positions : std::vector<int32_t>{}) {
        auto pos = m.position(posId);
        if (!pos)
            continue;
        // combSort runs from the highest pay down, so the first match is the best one and the
        // break below gives each line a single win. If a line fits three of a kind paying 50 and
        // two of a kind paying 10, only the 50 counts.
        for (int32_t i = 0; i < m.combCount(); ++i) {
            auto c = m.combSort(i);
            if (!c || c->isScatter || !c->isLine(posId))
                continue;
            // The right end is tried only when the left one did not win, so a combination open to
            // both ends pays once.
            bool won = c->isLeft && scan(*c, *pos, false, cells);
            if (!won && c->isRight)
                won = scan(*c, *pos, true, cells);
            if (!won)
                continue;
            (c->isBonus ? bonusWins : lineWins).push_back({c, posId, cells});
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
        // A combination lists a symbol once per required piece, so the same id comes round several
        // times; `seen` keeps a cell from being counted again. Replacing symbols do not count
        // here, the ids must be equal.
        for (int32_t id : c->symbols)
            for (int32_t cell = 1; cell <= m.windowCount(); ++cell)
                if (symbol(cell) == id && seen.insert(cell).second)
                    cells.push_back(cell);
        // The number must match exactly: four scatters on the window do not satisfy the
        // combination for three, which leaves the choice to the one written for four.
        if (static_cast<int32_t>(cells.size()) == c->symbolCount())
            scatterWins.push_back({c, scatterPos ? scatterPos->id : 0, cells});
    }

    // The order of this list becomes the order of combination(i): lines first, then scatters, then
    // line bonuses.
    std::vector<Win> all = lineWins;
    all.insert(all.end(), scatterWins.begin(), scatterWins.end());
    all.insert(all.end(), bonusWins.begin(), bonusWins.end());
    for (const auto& w : all) {
        BVMSlotSpinResultComb rc;
        rc.id = w.comb->id;
        rc.position = w.position;
        rc.cells = w.cells;
        rc.bet = m.betLineCurrent();
        // With 10 lines on a coin of 2, a pay of 5 wins 5 * 2 = 10, or 5 * 20 = 100 when the
        // combination pays on the total bet.
        rc.win = w.comb->pay * (w.comb->isTotalBet ? m.betCurrent() : m.betLineCurrent());
        rc.isBonus = w.comb->isBonus;
        rc.winRound = w.comb->freeGames;
        m_combinations.push_back(rc);
        if (rc.winRound > 0)
            m_model->freeroundAdd(rc.winRound);
        if (w.comb->isBonus) {
            // The first combination of a bonus supplies its parameter. Further ones with the same
            // bonusId stay in the list of combinations but add nothing to m_win.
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
        // Steps of several match-3 combinations add up, while the parameter is taken from the one
        // with the most steps; on a tie the earlier one stays.
        m_steps += c->bonusParam->steps();
        if (!m_bonusParam || c->bonusParam->steps() > m_bonusParam->steps())
            m_bonusParam = c->bonusParam;
    }

    for (const auto& [r, list] : m_reels)
        for (int32_t i = 1; i < static_cast<int32_t>(list.size()); ++i) {
            // Rows count from 1 at the bottom, so a run is recorded by its lowest cell. Equal
            // symbols on rows 1 to 3 give a double at i = 1 and then a triple at i = 2, both
            // recorded at row 1.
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
    // A count other than 0 from the caller is final; the file is consulted only for 0, and a
    // missing or unreadable file leaves it at 0.
    if (m_bonusCount != 0 || !Common::File::BVFile::isExist(kBonusCountFile))
        return;
    Common::File::BVFileString file;
    if (!file.load(kBonusCountFile) || !file.contentString())
        return;
    auto text = *file.contentString();
    // A text file often ends in a line break, which is cut off so that the number can be parsed.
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
    // A count below 1 shows as empty text, not as "0".
    return m_bonusCount < 1 ? std::string() : std::to_string(m_bonusCount);
}

// ---------------------------------------------------------------- model

bool BVMSlotModel::isGambleID(int32_t id) { return id == 1 || id == 2 || id == 4 || id == 20 || id == 22; }
// Any positive id outside the gamble list counts as a bonus; zero and negative ids are neither.
bool BVMSlotModel::isBonusID(int32_t id) { return id > 0 && !isGambleID(id); }

BVMSlotModel::BVMSlotModel(std::string handle) : BVObject("BVMSlotModel"), m_handle(std::move(handle)) {}

bool BVMSlotModel::onCreate()
{
    // Each subscription here has its counterpart in clear(), so a new one has to be added in both
    // places.
    eventSign(BVES::eSpinStart, &BVMSlotModel::onSpinStart);
    eventSign(BVES::eSpin, &BVMSlotModel::onSpin);
    eventSign(BVES::eBonusEnd, &BVMSlotModel::onBonusOrGambleEnd);
    eventSign(BVES::eGambleEnd, &BVMSlotModel::onBonusOrGambleEnd);
    eventSign(BVGameCentralizedSlot::eventTurnOffer, &BVMSlotModel::onTurnOffer);
    eventSign(BVGameCentralizedSlot::eventTurnRecv, &BVMSlotModel::onTurnMake);
    return true;
}

void BVMSlotModel::clear()
{
    eventUnsign(BVES::eSpinStart, &BVMSlotModel::onSpinStart);
    eventUnsign(BVES::eSpin, &BVMSlotModel::onSpin);
    eventUnsign(BVES::eBonusEnd, &BVMSlotModel::onBonusOrGambleEnd);
    eventUnsign(BVES::eGambleEnd, &BVMSlotModel::onBonusOrGambleEnd);
    eventUnsign(BVGameCentralizedSlot::eventTurnOffer, &BVMSlotModel::onTurnOffer);
    eventUnsign(BVGameCentralizedSlot::eventTurnRecv, &BVMSlotModel::onTurnMake);
}

int64_t BVMSlotModel::balanceHundredths() const
{
    // A balance source set on the model takes precedence over the game host; with neither the
    // balance reads as 0.
    if (m_balance)
        return m_balance();
    auto host = IBVGameHost::current();
    return host ? host->balance() : 0;
}

bool BVMSlotModel::refuse(const std::string& why)
{
    // Returns false so that a reader can log and leave in one statement with return refuse(...).
    logErr("slot configuration of " + m_handle + " refused: " + why);
    return false;
}

bool BVMSlotModel::init(const BVDataPtr& root)
{
    if (!root)
        return refuse("no resource");
    m_root = root;
    // The order of the sections matters. Groups are checked against positions, combinations need
    // the window count from the drums and the symbols, and games attach themselves to
    // combinations. Drawing lines are optional, so readLines has no way to refuse.
    readLines(root->node("lines"));
    if (!readPositions(root->node("positions")) || !readGroups(root->node("groups")))
        return false;
    groupStart();
    if (!readDrums(root->node("drums")))
        return false;
    m_scatterIndex = -1;
    // The scatter position is recognised by its length: on 5 reels of 3 rows it is the one with 15
    // coordinates. If several fit, the last one is used.
    for (size_t i = 0; i < m_positions.size(); ++i)
        if (m_positions[i].coordCount() == m_windowCount)
            m_scatterIndex = static_cast<int32_t>(i);
    if (!readSymbols(root->node("symbols")) || !readCoins(root->node("coins")))
        return false;
    // Needs the group and the coins in place, because it compares whole bets while it climbs.
    coinStart();
    eventSend(BVES::eLevelSet);
    if (!readCombinations(root->node("combinations")) || !readGames(root->node("games")))
        return false;
    // The scatter flags are set by readCombinations and the bonus flags by readGames, so counting
    // earlier would give 0. A jackpot symbol counts as neither.
    m_symbolBonusCount = m_symbolScatterCount = 0;
    for (const auto& [id, s] : m_symbols) {
        m_symbolBonusCount += s.isBonus && !s.isJackpot;
        m_symbolScatterCount += s.isScatter && !s.isJackpot;
    }
    m_coords.clear();
    int32_t rc = reelCount();
    // Cells are numbered row by row from the top, while y counts from the bottom. With 5 reels of
    // 3 rows, reel 2 at i = 1 is cell 2 + 5 * 1 = 7 with y = 2.
    for (const auto& [r, reel] : m_reels)
        for (int32_t i = 0; i < reel.window; ++i)
            m_coords.push_back({r, reel.window - i, r + rc * i});
    m_isInit = true;
    return true;
}

void BVMSlotModel::readLines(const BVDataPtr& node)
{
    m_lines = {};
    if (!node || !node->node("coordinates"))
        return;
    m_lines.isCreated = true;
    m_lines.readViews(node->node("view"));
    if (auto cap = node->node("cap")) {
        m_lines.capLeft = cap->attrInt("left");
        m_lines.capRight = cap->attrInt("right");
    }
    for (const auto& c : slotChildren(node->node("coordinates"))) {
        BVMSlotLine line;
        line.id = c->attrInt("id");
        if (c->isAttr("color")) {
            auto col = BVMSlotColor::fromText(slotAttrText(c, "color"));
            if (col) {
                line.color = *col;
                line.isColor = true;
            } else
                logWrn("slot line " + std::to_string(line.id) + ": colour text not readable");
        }
        line.cap = slotAttrText(c, "cap");
        int32_t count = 0;
        for (int32_t i = 0; i < c->attrCount(); ++i) {
            const auto& name = c->attrName(i);
            // The number of points is the highest n found in a "t_n" attribute name, so t_1, t_2
            // and t_5 make five points. The cap of 10000 keeps one large number in a name from
            // filling memory.
            if (name.rfind("t_", 0) == 0)
                if (auto n = slotParseInt(std::string_view(name).substr(2)); n && *n > count)
                    count = std::min(*n, 10000);
        }
        for (int32_t i = 0; i < count; ++i) {
            auto t = slotAttrText(c, "t_" + std::to_string(i + 1));
            auto comma = t.find(',');
            // Without a comma the whole text is read as x, and y becomes 0.
            float x = parseFloat(std::string_view(t).substr(0, comma));
            float y = comma == std::string::npos ? 0.0f : parseFloat(std::string_view(t).substr(comma + 1));
            line.points.push_back({x, y, -0.01f});
        }
        m_lines.lines.push_back(std::move(line));
    }
}

bool BVMSlotModel::readPositions(const BVDataPtr& node)
{
    m_positions.clear();
    m_positionIndex.clear();
    for (const auto& c : slotChildren(node)) {
        BVMSlotPosition p;
        p.id = c->attrInt("id");
        auto coords = slotParseList(slotAttrText(c, "coords"));
        if (!coords)
            return refuse("position " + std::to_string(p.id) + " has a malformed coords list");
        p.coords = std::move(*coords);
        p.isTotalBet = slotAttrText(c, "totalbet") == "yes";
        // The index is taken before the push, so it is the place the position is about to get.
        // Indices stay right when the vector grows, where pointers would not; emplace keeps the
        // first entry of a repeated id.
        m_positionIndex.emplace(p.id, m_positions.size());
        m_positions.push_back(std::move(p));
    }
    return true;
}

bool BVMSlotModel::readGroups(const BVDataPtr& node)
{
    m_groups.clear();
    for (const auto& c : slotChildren(node)) {
        BVMSlotGroup g;
        g.id = c->attrInt("id");
        auto list = slotParseList(slotAttrText(c, "positions"));
        if (!list)
            return refuse("group " + std::to_string(g.id) + " has a malformed positions list");
        // An unknown position refuses the whole configuration, so a line the player pays for
        // cannot silently drop out of the evaluation.
        for (int32_t id : *list)
            if (!position(id))
                return refuse("group " + std::to_string(g.id) + " names unknown position " + std::to_string(id));
        g.positions = std::move(*list);
        g.bet = c->attrInt("bet");
        m_groups.push_back(std::move(g));
    }
    return true;
}

bool BVMSlotModel::readDrums(const BVDataPtr& node)
{
    m_reels.clear();
    m_windowCount = 0;
    for (const auto& c : slotChildren(node)) {
        BVMSlotReel r;
        r.id = c->attrInt("id");
        r.window = c->attrInt("window");
        auto list = slotParseList(slotAttrText(c, "symbols"));
        if (!list)
            return refuse("reel " + std::to_string(r.id) + " has a malformed symbols list");
        r.symbols = std::move(*list);
        // Checked before the window is added, as a repeated reel would count its cells twice in
        // m_windowCount.
        if (m_reels.count(r.id))
            return refuse("reel " + std::to_string(r.id) + " appears twice");
        if (r.window < 0)
            return refuse("reel " + std::to_string(r.id) + " has a negative window");
        m_windowCount += r.window;
        m_reels[r.id] = std::move(r);
    }
    // Cell numbers run row by row across the reels: that needs reels 1..n of one height.
    int32_t expect = 1;
    // The map walks in order of id, so the drums may be listed in any order; ids 1, 2, 4 fail at
    // 4, where 3 is expected.
    for (const auto& [id, r] : m_reels) {
        if (id != expect++)
            return refuse("reels are not numbered 1, 2, ...");
        if (r.window != m_reels.begin()->second.window)
            return refuse("reels of unequal window heights");
    }
    return true;
}

bool BVMSlotModel::readSymbols(const BVDataPtr& node)
{
    m_symbols.clear();
    m_symbolOrder.clear();
    for (const auto& c : slotChildren(node)) {
        BVMSlotSymbol s;
        s.id = c->attrInt("id");
        s.name = slotAttrText(c, "name");
        auto rep = slotParseList(slotAttrText(c, "replace"));
        if (!rep)
            return refuse("symbol " + std::to_string(s.id) + " has a malformed replace list");
        s.replace = std::move(*rep);
        // Any value but "0" makes the symbol a jackpot, an empty one included.
        s.isJackpot = c->isAttr("jackpot") && slotAttrText(c, "jackpot") != "0";
        if (m_symbols.count(s.id))
            return refuse("symbol " + std::to_string(s.id) + " appears twice");
        // m_symbols sorts by id, so this list is what remembers the order of the configuration.
        m_symbolOrder.push_back(s.id);
        m_symbols[s.id] = std::move(s);
    }
    return true;
}

bool BVMSlotModel::readCoins(const BVDataPtr& node)
{
    m_coins.clear();
    for (const auto& c : slotChildren(node)) {
        BVMSlotCoin coin;
        coin.id = c->attrInt("id");
        coin.price = c->attrInt("price");
        // A coin without its own bank uses its price as the bank.
        coin.bank = c->isAttr("bank") ? c->attrInt("bank") : coin.price;
        // The count list is checked for form but not kept.
        if (!slotParseList(slotAttrText(c, "count")))
            return refuse("coin " + std::to_string(coin.id) + " has a malformed count list");
        m_coins.push_back(coin);
    }
    return true;
}

bool BVMSlotModel::readCombinations(const BVDataPtr& node)
{
    m_combs.clear();
    m_combSort.clear();
    m_combSortPtr.clear();
    for (const auto& c : slotChildren(node)) {
        BVMSlotCombination cb;
        cb.id = c->attrInt("id");
        std::string idText = "combination " + std::to_string(cb.id);
        auto pay = slotAttrText(c, "pay");
        // The pay text is "pay:free games", with an optional further part that is ignored:
        // "50:10:3" gives pay 50 and 10 free games. Without the first colon the combination is
        // refused.
        auto colon = pay.find(':');
        if (colon == std::string::npos)
            return refuse(idText + " has no free-games field in its pay");
        auto colon2 = pay.find(':', colon + 1);
        auto p1 = slotParseInt(std::string_view(pay).substr(0, colon));
        auto p2 = slotParseInt(std::string_view(pay).substr(colon + 1, colon2 == std::string::npos ? std::string::npos
                                                                                                  : colon2 - colon - 1));
        if (!p1 || !p2)
            return refuse(idText + " has a malformed pay");
        cb.pay = *p1;
        cb.freeGames = *p2;

        std::string why;
        // Ids of symbols and positions are checked here, which is what allows the m_symbols[id]
        // accesses below without creating empty symbols.
        if (!slotReadSymbolCounts(slotAttrText(c, "symbols"), 1000, [this](int32_t id) { return symbolObject(id) != nullptr; },
                                  cb.symbols, why) ||
            !slotReadPositions(slotAttrText(c, "positions"), static_cast<int32_t>(m_positions.size()) - 1, false,
                               [this](int32_t id) { return position(id) != nullptr; }, cb.positions, why))
            return refuse(idText + why);

        auto type = slotAttrText(c, "type");
        // The words may stand anywhere in the type, so "left,replace" sets both isLeft and
        // isReplaceType.
        cb.isLeft = contains(type, "left");
        cb.isRight = contains(type, "right");
        cb.isReplaceType = contains(type, "replace");
        cb.isShowInTurn = slotAttrText(c, "show") == "in_turn";
        cb.isMulti = c->isAttr("multi") || c->isAttr("double") || c->isAttr("triple");
        cb.accum = slotAttrText(c, "accum");
        // A combination tied to a single position that covers the whole window is a scatter: it
        // counts symbols wherever they land, and its symbols are marked as scatters too.
        if (cb.positions.size() == 1)
            if (auto p = position(cb.positions[0])) {
                cb.isTotalBet = p->isTotalBet;
                if (p->coordCount() == m_windowCount) {
                    cb.isScatter = true;
                    for (int32_t id : cb.symbols)
                        m_symbols[id].isScatter = true;
                }
            }
        if (m_combs.count(cb.id))
            return refuse(idText + " appears twice");
        cb.positionsSorted = cb.positions;
        std::sort(cb.positionsSorted.begin(), cb.positionsSorted.end());
        if (!cb.symbols.empty() && cb.symbols.front() == cb.symbols.back()) {
            // Fills the symbol's pay table by number of pieces, counted from 0: three of a symbol
            // paying 50 give pays[2] = 50, and lengths without a combination stay 0.
            auto& pays = m_symbols[cb.symbols.front()].pays;
            size_t at = cb.symbols.size() - 1;
            if (pays.size() <= at)
                pays.resize(at + 1, 0);
            pays[at] = cb.pay;
        }
        m_combSort.push_back(cb.id);
        m_combs[cb.id] = std::move(cb);
    }
    // Highest pay first, and the lower id first among equal pays. The line evaluation stops at its
    // first match and depends on this order.
    std::stable_sort(m_combSort.begin(), m_combSort.end(), [this](int32_t a, int32_t b) {
        const auto& ca = m_combs.at(a);
        const auto& cb = m_combs.at(b);
        return ca.pay != cb.pay ? ca.pay > cb.pay : ca.id < cb.id;
    });
    m_combSortPtr.clear();
    // The pointers lead into map nodes, which stay put, so flags that readGames sets later are
    // visible through them. They last until m_combs is cleared, and the list must then be rebuilt
    // as well.
    for (int32_t id : m_combSort)
        m_combSortPtr.push_back(&m_combs.at(id));
    return true;
}

bool BVMSlotModel::readGames(const BVDataPtr& node)
{
    m_bonusParams.clear();
    for (const auto& c : slotChildren(node)) {
        auto text = slotAttrText(c, "combinations");
        // A game that describes its combinations by exception is skipped entirely, so
        // bonusParamFromId does not find it.
        if (contains(text, "except"))
            continue;
        auto rec = std::make_shared<BVMSlotBonusParam>();
        rec->id = c->attrInt("id");
        rec->info = slotAttrText(c, "info");
        rec->isAccum = slotAttrText(c, "accum") == "1";
        rec->data = c;
        auto list = slotParseList(text);
        if (!list)
            return refuse("game " + std::to_string(rec->id) + " has a malformed combinations list");
        rec->combinations = *list;
        for (int32_t id : *list) {
            auto it = m_combs.find(id);
            // An unknown combination only costs a warning here, whereas a malformed list refuses
            // the configuration.
            if (it == m_combs.end()) {
                logWrn("slot game " + std::to_string(rec->id) + " names unknown combination " + std::to_string(id));
                continue;
            }
            it->second.bonusParam = rec;
            // Gambles get their parameter attached as well, but only a bonus id turns the
            // combination and its symbols into bonus ones. When two bonus games name the same
            // combination, the later one stays.
            if (isBonusID(rec->id)) {
                it->second.isBonus = true;
                it->second.bonusId = rec->id;
                for (int32_t s : it->second.symbols)
                    m_symbols[s].isBonus = true;
            }
        }
        m_bonusParams.push_back(rec);
    }
    return true;
}

std::optional<int32_t> BVMSlotModel::stored(const std::string& key) const
{
    std::string path = m_handle + "/" + key;
    // An empty result means that nothing was stored, while a file whose text is not a number reads
    // as 0; groupStart treats the two differently.
    if (!Common::File::BVFile::isExist(path))
        return std::nullopt;
    Common::File::BVFileString file;
    if (!file.load(path) || !file.contentString())
        return std::nullopt;
    return slotParseInt(*file.contentString()).value_or(0);
}

void BVMSlotModel::store(const std::string& key, int32_t value) const
{
    Common::File::BVFileString file;
    file.contentStringSet(std::to_string(value));
    // A failed save is only logged: the value in memory stays in force for this session.
    if (!file.save(m_handle + "/" + key))
        logWrn("slot value not stored: " + m_handle + "/" + key);
}

void BVMSlotModel::groupStart()
{
    auto v = stored("group_current");
    // A player without a stored choice starts on the last group. A stored one is brought into
    // range, so 12 with 9 groups becomes 9 and 0 becomes 1; the inner max keeps the limit at 1
    // when there are no groups.
    if (!v)
        m_groupCurrent = groupCount();
    else
        m_groupCurrent = std::min(std::max(*v, 1), std::max(groupCount(), 1));
}

void BVMSlotModel::coinStart()
{
    m_coinCurrent = 1;
    // The target is a hundredth of the balance in whole units: 500000 hundredths give 50. With 10
    // lines and coins of 1, 2, 5 and 10 the bets are 10, 20, 50 and 100, so the climb ends at the
    // third coin, if the banks allow it.
    int64_t t = balanceHundredths() / 10000;
    while (m_coinCurrent < coinCount() && betCurrent() < t) {
        ++m_coinCurrent;
        // The balance must cover the coin's bank with a fifth to spare; otherwise the climb goes
        // back one coin and ends.
        if (1.2 * bankCurrent() > static_cast<double>(balance())) {
            m_coinCurrent = std::max(1, m_coinCurrent - 1);
            store("coin_current", m_coinCurrent);
            return;
        }
        if (m_coinCurrent == coinCount()) {
            store("coin_current", m_coinCurrent);
            return;
        }
    }
}

const BVMSlotPosition* BVMSlotModel::position(int32_t id) const
{
    auto it = m_positionIndex.find(id);
    // The pointer leads into m_positions and is valid until the positions are read again.
    return it != m_positionIndex.end() ? &m_positions[it->second] : nullptr;
}

const BVMSlotPosition* BVMSlotModel::positionScatter() const
{
    return m_scatterIndex >= 0 ? &m_positions[m_scatterIndex] : nullptr;
}

const BVMSlotGroup* BVMSlotModel::group(int32_t id) const
{
    for (const auto& g : m_groups)
        if (g.id == id)
            return &g;
    return nullptr;
}

const BVMSlotReel* BVMSlotModel::reel(int32_t id) const
{
    auto it = m_reels.find(id);
    return it != m_reels.end() ? &it->second : nullptr;
}

std::optional<BVMSlotSymbolCoord> BVMSlotModel::windowToPair(int32_t cell) const
{
    // The table is filled at the end of init(), so before that no cell is found.
    for (const auto& c : m_coords)
        if (c.id == cell)
            return c;
    return std::nullopt;
}

int32_t BVMSlotModel::pairToPos(int32_t reel, int32_t row) const
{
    // The inverse of windowToPair, with the row counted from the bottom: on 5 reels of 3 rows,
    // reel 2 at row 3 is cell 2. Cells start at 1, so 0 means that there is no such pair.
    for (const auto& c : m_coords)
        if (c.x == reel && c.y == row)
            return c.id;
    return 0;
}

const BVMSlotSymbol* BVMSlotModel::symbolObject(int32_t id) const
{
    auto it = m_symbols.find(id);
    return it != m_symbols.end() ? &it->second : nullptr;
}

int32_t BVMSlotModel::symbolBonus(int32_t n) const
{
    // Finds the n-th bonus symbol in order of id, counting from 1 and leaving out jackpots; 0
    // means there are fewer than n. Ids below 1 are not visited.
    int32_t count = 0;
    int32_t top = m_symbols.empty() ? 0 : m_symbols.rbegin()->first;
    for (int32_t id = 1; id <= top; ++id)
        if (auto s = symbolObject(id); s && s->isBonus && !s->isJackpot)
            if (++count == n)
                return id;
    return 0;
}

const BVMSlotCombination* BVMSlotModel::comb(int32_t id) const
{
    auto it = m_combs.find(id);
    return it != m_combs.end() ? &it->second : nullptr;
}

const BVMSlotCombination* BVMSlotModel::combSort(int32_t i) const
{
    // The index is a rank by pay, from 0, and not a combination id; use comb() for ids.
    return i >= 0 && i < static_cast<int32_t>(m_combSortPtr.size()) ? m_combSortPtr[i] : nullptr;
}

const BVMSlotCoin* BVMSlotModel::coin(int32_t id) const
{
    // The argument is the place in the coin list, counted from 1, and not the coin's own id
    // attribute. m_coinCurrent is such a place.
    return id >= 1 && id <= coinCount() ? &m_coins[id - 1] : nullptr;
}

std::shared_ptr<BVMSlotBonusParam> BVMSlotModel::bonusParamFromId(int32_t id) const
{
    for (const auto& b : m_bonusParams)
        if (b->id == id)
            return b;
    return nullptr;
}

// ---------------------------------------------------------------- bet and lines

int32_t BVMSlotModel::betLineCurrent() const
{
    auto c = coin(m_coinCurrent);
    return c ? c->price : 0;
}

int32_t BVMSlotModel::bankCurrent() const
{
    auto c = coin(m_coinCurrent);
    return c ? c->bank : 0;
}

int32_t BVMSlotModel::levelCurrent() const
{
    auto c = coin(m_coinCurrent);
    return c ? c->level : 1;
}

void BVMSlotModel::levelCurrentSet(int32_t n)
{
    if (m_coinCurrent >= 1 && m_coinCurrent <= coinCount())
        m_coins[m_coinCurrent - 1].level = n;
}

int32_t BVMSlotModel::linesCurrent() const
{
    auto g = group(m_groupCurrent);
    return g ? g->count() : 0;
}

std::vector<int32_t> BVMSlotModel::groupCurrentList() const
{
    auto g = group(m_groupCurrent);
    return g ? g->positions : std::vector<int32_t>{};
}

bool BVMSlotModel::isLine(int32_t positionId) const
{
    auto list = groupCurrentList();
    return std::find(list.begin(), list.end(), positionId) != list.end();
}

int32_t BVMSlotModel::betCurrent() const
{
    auto g = group(m_groupCurrent);
    // A group with its own bet replaces the line count as the factor: a coin of 5 on 20 lines
    // costs 100, but 125 if the group's bet is 25.
    if (g && g->isBet())
        return betLineCurrent() * g->bet;
    return betLineCurrent() * linesCurrent();
}

void BVMSlotModel::coinCurrentPlus() { coinCurrentSet(std::min(m_coinCurrent + 1, std::max(coinCount(), 1))); }
void BVMSlotModel::coinCurrentMinus() { coinCurrentSet(std::max(m_coinCurrent - 1, 1)); }

void BVMSlotModel::coinCurrentSet(int32_t id)
{
    // Takes the place as given, without a range check. The plus and minus methods limit it
    // beforehand, and betLineSet passes a place it has just found in the list.
    m_coinCurrent = id;
    store("coin_current", id);
}

void BVMSlotModel::groupCurrentSet(int32_t id)
{
    // An unchanged group returns early, which saves writing the file again.
    if (id == m_groupCurrent)
        return;
    m_groupCurrent = std::min(std::max(id, 1), std::max(groupCount(), 1));
    store("group_current", m_groupCurrent);
}

void BVMSlotModel::betLineSet(int32_t betline)
{
    for (int32_t i = 0; i < coinCount(); ++i)
        if (m_coins[i].price == betline / 100) {
            coinCurrentSet(i + 1);
            return;
        }
}

void BVMSlotModel::linesSet(int32_t lines)
{
    for (const auto& g : m_groups)
        if (g.count() == lines) {
            groupCurrentSet(g.id);
            return;
        }
}

void BVMSlotModel::setLevels(std::vector<int32_t> levels)
{
    // A short list is filled up with level 1, so every coin has a value to read; surplus levels
    // are ignored.
    if (static_cast<int32_t>(levels.size()) < coinCount())
        levels.resize(coinCount(), 1);
    for (int32_t i = 0; i < coinCount(); ++i)
        m_coins[i].level = levels[i];
}

int32_t BVMSlotModel::CoinFindForBalance() const
{
    auto g = group(m_groupCurrent);
    // Looks from the current coin downwards for the first one whose bet and bank fit the balance
    // together: a coin of 5 on 10 lines with a bank of 100 needs 150. The selection is not
    // changed, and 1 is returned even if that coin does not fit either.
    for (int32_t c = std::min(m_coinCurrent, coinCount()); c >= 1; --c) {
        const auto& coin = m_coins[c - 1];
        // Widened to 64 bits before multiplying, so a large price times the lines cannot overflow.
        int64_t bet = g && g->isBet() ? int64_t(coin.price) * g->bet : int64_t(coin.price) * linesCurrent();
        if (balance() >= bet + coin.bank)
            return c;
    }
    return 1;
}

bool BVMSlotModel::isBetMax() const { return isBetLineMax() && linesCurrent() == m_lines.count(); }

// ---------------------------------------------------------------- free rounds, wins, jackpots

void BVMSlotModel::freeroundSet(int32_t count, int32_t countAll, int64_t winAll, int32_t mult)
{
    m_freeround = count;
    m_allround = countAll;
    m_winround = winAll;
    // A multiplier of 0 or 1, or a negative one, means no multiplication and is kept as 1.
    m_multiplicator = mult < 2 ? 1 : mult;
}

void BVMSlotModel::freeroundAdd(int32_t n)
{
    // Both the rounds left and the total grow, so a display of progress stays consistent when
    // rounds are won during free rounds.
    m_freeround += n;
    m_allround += n;
}

bool BVMSlotModel::isBigwin() const
{
    if (!m_result)
        return false;
    int64_t w = m_result->win(), b = betCurrent();
    int32_t l = linesCurrent();
    // The fewer the lines, the larger the multiple of the bet that is required: 8 times from 20
    // lines, 10 from 9, 20 from 5 and 50 below that. A bet of 20 on 20 lines is big from 160.
    return (l >= 20 && w >= 8 * b) || (l >= 9 && w >= 10 * b) || (l >= 5 && w >= 20 * b) || (l >= 1 && w >= 50 * b);
}

void BVMSlotModel::jackpotMegaSet(int64_t v)
{
    int64_t prev = m_jackpotMega;
    // The new value is stored before the event goes out, so a listener can read it. The event
    // itself carries the difference, which is negative when the jackpot falls.
    m_jackpotMega = v;
    if (v != prev)
        eventSend(BVES::eJackpotMegaChange, slotBox<int64_t>(v - prev));
}

void BVMSlotModel::jackpotLiteSet(int64_t v)
{
    int64_t prev = m_jackpotLite;
    m_jackpotLite = v;
    if (v != prev)
        eventSend(BVES::eJackpotLiteChange, slotBox<int64_t>(v - prev));
}

// ---------------------------------------------------------------- script state

void BVMSlotModel::stateScriptSet(const std::string& s)
{
    // Setting the same state again moves it into the previous one too. isStatePossibleGamble
    // relies on this, as it asks for two "spin" states in a row.
    m_stateScriptPrev = m_stateScript;
    m_stateScript = s;
    if (s == "spin" && m_stateScriptPrev == "bonus")
        eventSend(BVES::eBonusToSpin);
}

bool BVMSlotModel::isStateScriptBonus(int32_t id) const
{
    // An id of 0 asks for any bonus, otherwise the one now running must match.
    return m_stateScript == "bonus" && (id == 0 || id == m_bonusId);
}

bool BVMSlotModel::isStatePossibleGamble() const
{
    // The free-round winnings are held in hundredths, so anything below one whole unit counts as
    // none.
    return m_winround / 100 == 0 && m_win > 0 && isStateScriptSpin() && isStateScriptPrevSpin();
}

// ---------------------------------------------------------------- accumulators

int32_t BVMSlotModel::accumResultCombCount(const std::string& tag) const
{
    // While the reels turn there is no current result, because onSpinStart has moved it to
    // m_resultPrev; the count then comes from there.
    auto r = m_result ? m_result : m_resultPrev;
    if (!r)
        return 0;
    int32_t n = 0;
    for (const auto& rc : r->m_combinations)
        if (auto c = comb(rc.id); c && c->accum == tag)
            ++n;
    return n;
}

bool BVMSlotModel::isAccumResultCombFirst(const std::string& tag) const
{
    if (!m_result)
        return false;
    int32_t lowest = 0;
    // The map is sorted by id, so the first combination with the tag is the one with the lowest
    // id. The result has to contain exactly that one.
    for (const auto& [id, c] : m_combs)
        if (c.accum == tag) {
            lowest = id;
            break;
        }
    for (const auto& rc : m_result->m_combinations)
        if (rc.id == lowest && lowest != 0)
            return true;
    return false;
}

int32_t BVMSlotModel::accumCombCount(const std::string& tag) const
{
    // Counts the configured combinations with the tag, not the won ones, yet answers 0 while there
    // is no result.
    if (!m_result)
        return 0;
    int32_t n = 0;
    for (const auto& [id, c] : m_combs)
        n += c.accum == tag;
    return n;
}

// ---------------------------------------------------------------- identity and script

std::string BVMSlotModel::name() const
{
    static const std::map<std::string, std::string> titles = {
        {"slots_meadow", "Meadow"},
        {"slots_orchard", "Orchard"},
    };
    auto it = titles.find(m_handle);
    return it != titles.end() ? it->second : "Slot Game";
}

std::string BVMSlotModel::scriptUrlFor(const std::string& hostIn, const std::string& handle)
{
    std::string host = hostIn;
    if (host.rfind("https://", 0) == 0)
        host = host.substr(8);
    if (!host.empty() && host.back() == '/')
        host.pop_back();
    auto colon = host.find(':');
    std::string name = host.substr(0, colon);
    bool ok = !name.empty() && name.front() != '.' && name.front() != '-';
    for (char ch : name)
        ok = ok && (std::isalnum(static_cast<unsigned char>(ch)) || ch == '.' || ch == '-');
    if (colon != std::string::npos) {
        auto port = slotParseInt(std::string_view(host).substr(colon + 1));
        ok = ok && port && *port > 0 && *port < 65536 && host.substr(colon + 1).find_first_not_of("0123456789") == std::string::npos;
    }
    bool handleOk = !handle.empty();
    // The handle becomes a path segment, so only letters, digits and underscores are accepted; a
    // dot or slash would change the path.
    for (char ch : handle)
        handleOk = handleOk && (std::isalnum(static_cast<unsigned char>(ch)) || ch == '_');
    if (!ok || !handleOk)
        return {};
    return "https://" + host + "/" + handle + "/";
}

std::string BVMSlotModel::scriptUrl() const
{
    auto url = scriptUrlFor(m_nodeHost, m_handle);
    if (url.empty())
        logErr("slot script address refused for " + m_handle + ": host \"" + m_nodeHost + "\"");
    return url;
}

BVDataPtr BVMSlotModel::requestFrame(const std::string& act) const
{
    auto root = BVData::bvData("data");
    auto user = root->nodeAdd("user");
    user->attrAdd("user_id", m_userId);
    user->attrAdd("act", act);
    user->attrAdd("key", m_sessionKey);
    user->attrAdd("handle", m_handle);
    user->attrAdd("log_id", m_logId);
    return root;
}

BVDataPtr BVMSlotModel::requestSpin(bool free) const
{
    auto root = requestFrame(free ? "freespin" : "spin");
    // A free spin leaves out the bet and the lines. A paid one sends the line bet in hundredths,
    // so a coin of 5 goes out as 500.
    if (!free) {
        auto user = root->node("user");
        user->attrAdd("betline", betLineCurrent() * 100);
        user->attrAdd("lines", linesCurrent());
    }
    return root;
}

BVDataPtr BVMSlotModel::requestBonus(bool gamble, int32_t id,
                                     const std::vector<std::pair<std::string, std::string>>& step) const
{
    auto root = BVData::bvData("data");
    auto user = root->nodeAdd("user");
    user->attrAdd("user_id", m_userId);
    user->attrAdd("act", gamble ? "gamble" : "bonus");
    user->attrAdd(gamble ? "gamble_id" : "bonus_id", id);
    // The values of the step stand between the id and the key, which is why the record is built
    // here and not by requestFrame.
    for (const auto& [name, value] : step)
        user->attrAdd(name, value);
    user->attrAdd("key", m_sessionKey);
    user->attrAdd("handle", m_handle);
    user->attrAdd("log_id", m_logId);
    return root;
}

bool BVMSlotModel::scriptSend(const BVDataPtr& body, std::function<void(const BVDataPtr& answer)> done)
{
    auto url = scriptUrl();
    // False means that nothing was handed to the sender, and `done` will not be called from here.
    if (url.empty() || !m_send)
        return false;
    m_send(url, body, std::move(done));
    return true;
}

BVDataPtr BVMSlotModel::requestJackpot() const
{
    auto root = BVData::bvData("data");
    root->nodeAdd("user")->attrAdd("act", "jackpot");
    return root;
}

void BVMSlotModel::infoFromScript()
{
    auto url = scriptUrl();
    if (url.empty() || !m_send)
        return;
    logMsg("slot script info for " + m_handle);
    // The answer may come after the model is gone. The weak pointer does not keep it alive, and an
    // answer without a model is dropped.
    std::weak_ptr<BVObject> weak = weak_from_this();
    m_send(url, requestFrame("info"), [weak](const BVDataPtr& answer) {
        if (auto self = std::static_pointer_cast<BVMSlotModel>(weak.lock()))
            self->onScriptInit(answer);
    });
}

void BVMSlotModel::jackpotScript()
{
    auto url = scriptUrl();
    if (url.empty() || !m_send)
        return;
    std::weak_ptr<BVObject> weak = weak_from_this();
    m_send(url, requestJackpot(), [weak](const BVDataPtr& answer) {
        if (auto self = std::static_pointer_cast<BVMSlotModel>(weak.lock()))
            self->onScriptJackpot(answer);
    });
}

void BVMSlotModel::onSpin(const Common::BVEventPtr& e)
{
    // The event names the action in its data; anything but a spin or a free spin is left to other
    // listeners.
    auto act = slotUnbox<std::string>(e ? e->m_data : nullptr);
    if (act != "spin" && act != "freespin")
        return;
    auto url = scriptUrl();
    if (url.empty() || !m_send)
        return;
    logMsg("slot script " + act + " for " + m_handle);
    std::weak_ptr<BVObject> weak = weak_from_this();
    m_send(url, requestSpin(act == "freespin"), [weak](const BVDataPtr& answer) {
        if (auto self = std::static_pointer_cast<BVMSlotModel>(weak.lock()))
            self->onScriptSpin(answer);
    });
}

// The content of the answer is not used: its arrival is the signal to finish the turn, and the
// window comes later in onTurnMake. A m_turnFinish callback, when set, takes the place of sending
// the turn directly.
void BVMSlotModel::onScriptSpin(const BVDataPtr&)
{
    if (m_actions != "finish")
        return;
    if (m_turnFinish)
        m_turnFinish();
    else
        sendTurnMakeAfterGame();
}

// ---------------------------------------------------------------- game-server turns

namespace {
BVDataPtr turnRecord(const std::string& action)
{
    auto t = BVData::bvData("turn");
    t->attrAdd("place", "1");
    t->attrAdd("action", action);
    return t;
}
} // namespace

void BVMSlotModel::onTurnOffer(const Common::BVEventPtr& e)
{
    auto place = e ? e->dataAs<BVData>() : nullptr;
    auto turn = place ? place->node("turn") : nullptr;
    if (!turn)
        return;
    actionsFromServerSet(slotAttrText(turn, "actions"));
    // A bare "start" offer is answered at once, without waiting for the player.
    if (m_actions == "start") {
        eventSend(BVGameCentralizedSlot::eventTurnSend, turnRecord("start"));
        return;
    }
    if (contains(m_actions, "finish")) {
        // This id goes into every later script request with a user_id and into the finish turn, so
        // it has to be stored before infoFromScript builds its request.
        m_logId = slotAttrText(turn, "log_id");
        // The flag is set when an answer arrives, not when the request is sent, so further offers
        // in between ask again.
        if (!m_infoReceived)
            infoFromScript();
    }
}

void BVMSlotModel::sendTurnMakeAfterGame()
{
    // Here "finish" must be the whole text of the offer, whereas onTurnOffer accepts it inside a
    // longer list.
    if (m_actions != "finish") {
        logWrn("Incorrect state. actions = " + m_actions);
        return;
    }
    auto t = turnRecord("finish");
    t->attrAdd("log_id", m_logId);
    t->attrAdd("next", "1");
    eventSend(BVGameCentralizedSlot::eventTurnSend, t);
}

void BVMSlotModel::sendTurnMakeBeforeGamble(int64_t stake)
{
    auto t = turnRecord("bet");
    t->attrAdd("bet", stake);
    eventSend(BVGameCentralizedSlot::eventTurnSend, t);
}

// Takes a finished turn apart in a fixed order: the context, the script state, then the part that
// belongs to the action's name. Other turns are ignored.
void BVMSlotModel::onTurnMake(const Common::BVEventPtr& e)
{
    auto place = e ? e->dataAs<BVData>() : nullptr;
    auto turn = place ? place->node("turn") : nullptr;
    if (!turn || slotAttrText(turn, "action") != "finish")
        return;
    // Used when no usable window came: a made-up result is sent so that listeners waiting for
    // eSpinResult still get one, followed by the reason as text.
    auto fallback = [this](const char* text) {
        auto r = spinResultDefault();
        eventSend(BVES::eSpinResult, r);
        eventSend(BVES::eShowTextInfo, slotBox<std::string>(text));
    };
    auto contextText = slotAttrText(turn, "context");
    // The context is a whole document packed into one attribute in URL encoding, so it is decoded
    // before it is parsed.
    auto context = contextText.empty() ? nullptr : BVData::bvDataFromString(Common::BVCommon::urlDecode(contextText));
    auto action = context ? context->node("action") : nullptr;
    if (!action) {
        if (!contextText.empty())
            logErr("slot turn of " + m_handle + ": context not readable");
        fallback("context not received");
        return;
    }
    std::string state = action->isAttr("state") ? slotAttrText(action, "state") : "spin";
    // Must come before the branches below, because they ask for the state that this turn leads to.
    stateScriptSet(state);
    // Hundredths become whole units and the rest is dropped: 1250 gives 12.
    int32_t w = static_cast<int32_t>(turn->attrLong("win") / 100);
    auto name = slotAttrText(action, "name");
    if (name == "spin" || name == "freespin") {
        if (state == "freespin") {
            int32_t betline = action->attrInt("betline");
            int32_t lines = action->attrInt("lines");
            // Free spins run on the bet the server names, which may differ from the one selected
            // here. The event goes out once, even if both the line bet and the lines changed.
            bool betChanged = betline >= 1 && betline != betLineCurrent() * 100;
            if (betChanged)
                betLineSet(betline);
            if (lines > 0 && lines != linesCurrent()) {
                linesSet(lines);
                eventSend(BVES::eBetSetFromServer);
            } else if (betChanged)
                eventSend(BVES::eBetSetFromServer);
        }
        std::vector<std::string> window;
        auto text = slotAttrText(action, "window");
        for (size_t from = 0; !text.empty();) {
            size_t comma = text.find(',', from);
            // Empty fields are kept, so "1,2," makes three entries and shows up in the cell count
            // that spinResult checks.
            window.push_back(text.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
            if (comma == std::string::npos)
                break;
            from = comma + 1;
        }
        auto r = spinResult(window);
        m_win = w;
        // Comes after spinResult on purpose: that call counts a free round down and may add won
        // ones, and the server's own numbers then replace the outcome.
        freeroundSet(action->attrInt("freeround"), action->attrInt("allround"), action->attrLong("winround"),
                     action->attrInt("multiplicator"));
        if (auto lvl = context->node("lvl")) {
            for (const auto& c : slotChildren(lvl))
                if (auto p = bonusParamFromId(c->attrInt("id")); p && p->isAccum)
                    eventSend(BVES::eBonusAccumUpdate, c);
            // During play the level can only rise; onScriptInit, by contrast, takes the value as
            // it comes.
            if (lvl->attrInt("num") > m_level)
                m_level = lvl->attrInt("num");
        }
        if (r) {
            // Records m_win, so it must follow the assignment above.
            statisticsUpdate();
            eventSend(BVES::eSpinResult, r);
        } else {
            // The turn's own free-round values stand: the fallback must not count them down again.
            int32_t left = m_freeround, all = m_allround;
            fallback("spin result is null");
            m_freeround = left;
            m_allround = all;
        }
    }
    if (name == "spin") {
        // A missing or zero amount leaves the known jackpot untouched.
        if (int64_t mega = action->attrLong("jackpot_mega"); mega > 0)
            jackpotMegaSet(mega);
        if (int64_t lite = action->attrLong("jackpot_lite"); lite > 0)
            jackpotLiteSet(lite);
    }
    if (isStateScriptBonus(0))
        m_bonusId = action->attrInt("bonus_id");
    // This bonus reports its win while it is still running; for the others the win is taken below,
    // once the state is back at "spin".
    if (name == "bonus" && isStateScriptBonus(0) && m_bonusId == BONUS_TYPE_BLACKJACK)
        m_win = w;
    if ((name == "bonus" || name == "gamble") && isStateScriptSpin()) {
        m_win = w;
        eventSend(BVES::eTurnMakeAfterBonusOrGamble);
    }
}

void BVMSlotModel::onScriptJackpot(const BVDataPtr& answer)
{
    if (!answer)
        return;
    // The dotted name reaches into the info node of the answer. As in onTurnMake, only positive
    // amounts are taken.
    if (int64_t lite = answer->attrLong("info.jackpot_lite"); lite > 0)
        jackpotLiteSet(lite);
    if (int64_t mega = answer->attrLong("info.jackpot_mega"); mega > 0)
        jackpotMegaSet(mega);
}

void BVMSlotModel::onScriptInit(const BVDataPtr& answer)
{
    // Set even for an empty or failed answer, so the next turn offer does not ask again.
    m_infoReceived = true;
    if (!answer) {
        logWrn("slot script info of " + m_handle + ": no answer");
        return;
    }
    // A web page in place of data means that the request went wrong, so none of it is applied and
    // eScriptInitEnd is not sent.
    if (answer->isName("html")) {
        logErr("slot script info of " + m_handle + ": an html page came back");
        eventSend(BVES::eShowTextInfo, slotBox<std::string>("info is html, error"));
        return;
    }
    auto info = answer->node("info");
    // Assigned directly and not through jackpotMegaSet, so the starting value does not go out as a
    // change.
    if (info && info->isAttr("jackpot_mega"))
        m_jackpotMega = info->attrLong("jackpot_mega");
    if (info && info->isAttr("jackpot_lite"))
        m_jackpotLite = info->attrLong("jackpot_lite");
    freeroundSet(info ? info->attrInt("freeround") : 0, info ? info->attrInt("allround") : 0,
                 info ? info->attrLong("winround") : 0, info ? info->attrInt("multiplicator") : 0);
    auto state = slotAttrText(info, "state");
    // Only these four states are accepted; any other text leaves the current state alone.
    if (state == "spin" || state == "freespin" || state == "bonus" || state == "gamble")
        stateScriptSet(state);

    bool found = false;
    for (const auto& g : slotChildren(answer->node("games")))
        if (auto p = bonusParamFromId(g->attrInt("id"))) {
            p->dataSet(g);
            found = true;
        }
    // One event after the loop covers all games, so listeners find every parameter already
    // updated.
    if (found)
        eventSend(BVES::eBonusDataUpdate, self());

    auto lvl = answer->node("lvl");
    if (lvl && lvl->nodeCount() > 0) {
        for (const auto& g : slotChildren(lvl))
            if (auto p = bonusParamFromId(g->attrInt("id"))) {
                p->dataSet(g);
                if (p->isAccum)
                    eventSend(BVES::eBonusAccumShow, g);
            }
        eventSend(BVES::eBonusDataUpdate, self());
    }
    if (lvl && lvl->isAttr("num")) {
        m_level = lvl->attrInt("num");
        eventSend(BVES::eLevelSet, slotBox<int32_t>(m_level));
    }

    auto lvls = slotAttrText(info, "lvls");
    // The text needs at least one comma to count as a list, so a single number is ignored.
    if (contains(lvls, ",")) {
        if (auto list = slotParseList(lvls)) {
            setLevels(*list);
            eventSend(BVES::eLevelSet);
        } else
            logErr("slot script info of " + m_handle + ": malformed levels \"" + lvls + "\"");
    }

    // The player left in the middle of a bonus. The bet it was started with is restored first, so
    // that the listeners of eBonusReplace already see the right coin and lines.
    if (isStateScriptBonus(0)) {
        m_bonusId = info ? info->attrInt("bonus_id") : 0;
        if (int32_t b = info ? info->attrInt("http_vars_betline") : 0; b > 0)
            betLineSet(b);
        if (int32_t l = info ? info->attrInt("http_vars_lines") : 0; l > 0)
            linesSet(l);
        eventSend(BVES::eBetSetFromServer);
        eventSend(BVES::eBonusReplace, info);
    } else if (isStateScriptGamble())
        eventSend(BVES::eGambleReplace, info);
    eventSend(BVES::eScriptInitEnd, answer);
}

// ---------------------------------------------------------------- results

void BVMSlotModel::freeroundTake()
{
    // Counts one free round down for a result. The total is cleared with the last one, so the next
    // series starts from 0.
    if (m_freeround > 0) {
        --m_freeround;
        if (m_freeround == 0)
            m_allround = 0;
    }
}

BVMSlotSpinResultPtr BVMSlotModel::evaluate(BVMSlotSpinResultPtr r)
{
    // m_result is set after the calculation, so while it runs the model does not yet show the new
    // result.
    r->combinationCalculation();
    m_result = r;
    return r;
}

BVMSlotSpinResultPtr BVMSlotModel::spinResult(const std::vector<std::string>& window)
{
    // Happens before the window is checked, so a refused window has used up a free round as well.
    // onTurnMake puts its own numbers back afterwards.
    freeroundTake();
    m_result = nullptr;
    // The cell count must be exact, because the index below is computed from reel and row without
    // a further check.
    if (static_cast<int32_t>(window.size()) != m_windowCount || reelCount() == 0) {
        logErr("slot window of " + m_handle + " has " + std::to_string(window.size()) + " cells, not " +
               std::to_string(m_windowCount));
        return nullptr;
    }
    std::vector<int32_t> ids;
    for (const auto& t : window) {
        auto v = slotParseInt(t);
        if (!v) {
            logErr("slot window of " + m_handle + " holds a non-number \"" + t + "\"");
            return nullptr;
        }
        ids.push_back(*v);
    }
    auto r = std::make_shared<BVMSlotSpinResult>(this);
    int32_t rc = reelCount();
    for (const auto& [id, reel] : m_reels) {
        std::vector<int32_t> rows;
        // The server lists the window row by row from the top, while a reel is stored from the
        // bottom. With 5 reels of 3 rows, reel 2 takes the entries 11, 6 and 1, counted from 0.
        for (int32_t k = reel.window - 1; k >= 0; --k)
            rows.push_back(ids[(id - 1) + k * rc]);
        r->m_reels[id] = std::move(rows);
    }
    return evaluate(r);
}

// Makes a result without the server. For three rows, reel 1 shows 4, 5, 6 and reel 2 shows 7, 8,
// 9; with 13 symbols reel 3 shows 12, 11, 10. Further reels are random.
BVMSlotSpinResultPtr BVMSlotModel::spinResultDefault()
{
    freeroundTake();
    auto r = std::make_shared<BVMSlotSpinResult>(this);
    int32_t n = symbolCount();
    auto rnd = Platform::BVRandom::current();
    for (const auto& [id, reel] : m_reels) {
        std::vector<int32_t> rows;
        for (int32_t y = 0; y < reel.window; ++y) {
            if (id == 1)
                rows.push_back(4 + y);
            else if (id == 2)
                rows.push_back(7 + y);
            else if (id == 3)
                rows.push_back(n - 1 - y);
            else
                rows.push_back(rnd && n - 2 >= 4 ? rnd->range(4, n - 1) : 4);
        }
        r->m_reels[id] = std::move(rows);
    }
    evaluate(r);
    // No server names the next state here, so it is derived from the result. The evaluation has to
    // run first, because it fills the bonuses and may add free rounds.
    stateScriptSet(!r->bonus().empty() ? "bonus" : m_freeround > 0 ? "freespin" : "spin");
    return r;
}

// ---------------------------------------------------------------- spin sound

void BVMSlotModel::onSpinStart(const Common::BVEventPtr&)
{
    // The old result is kept for accumResultCombCount before it is cleared. Clearing it comes
    // before the sound is chosen and the event is sent.
    m_resultPrev = m_result;
    m_result = nullptr;
    eventSend(BVES::ePlayReelSpin, slotBox<int32_t>(playSpinSound()));
}

int32_t BVMSlotModel::playSpinSound()
{
    // Free rounds have no spin sound of their own, which 0 expresses.
    if (m_freeround > 0)
        return 0;
    return m_handle == "slots_m3roridu" ? playSpinRandomSheme() : playSpinEmotionSheme();
}

void BVMSlotModel::statisticsUpdate()
{
    historyRecord(m_win, betCurrent(), linesCurrent());
}

void BVMSlotModel::onBonusOrGambleEnd(const Common::BVEventPtr& e)
{
    auto rec = e ? e->dataAs<BVMSlotBonusOrGambleResult>() : nullptr;
    if (!rec)
        return;
    int64_t w = rec->win();
    // The win of a bonus or gamble replaces that of the spin it belongs to, so both count as one
    // entry in the history.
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
    // With a bet of 100, a win of 250 is unique and big, 200 is big, 100 is normal, and 60 leaves
    // the flags as the spin set them. The unique case pushes a new entry, while the others
    // overwrite the newest one.
    if (w >= 2.5 * b) {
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

void BVMSlotSpinHistory::historyRecord(int32_t win, int32_t bet, int32_t lines)
{
    double w = win, b = bet;
    int32_t l = lines;
    push(m_isLossList, win == 0);
    // The bar rises as the lines get fewer. For a bet of 100 a big win starts at 250 with 15 lines
    // or more, at 400 with 5 to 14, and at 1500 below that.
    bool big = l >= 15 ? w >= 2.5 * b : l >= 5 ? w >= 4 * b : w >= 15 * b;
    push(m_isBigWinList, big);
    push(m_isNormalWinList, w >= 0.7 * b);
    // This list moves on only for spins that win less than the bet, so a unique win stays among
    // its first five entries through four such spins.
    if (w < b)
        push(m_isUniqueWinList, false);
    push(m_wins, static_cast<int64_t>(win));
    push(m_bets, static_cast<int64_t>(bet));
}

// Chooses a sound from the recent spins, index 0 being the newest. The rules are tried from top to
// bottom and the first that fits decides, so their order is part of the result; no match gives an
// empty value.
std::optional<int32_t> BVMSlotSpinHistory::historyEmotion(int32_t lines) const
{
    // Entries beyond the history read as false, so a short history cannot pass for a streak of
    // losses.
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
    // The more lines are played, the shorter the losing streak that counts: four spins from 20
    // lines, five from 15 and six with 14 or fewer.
    if (l >= 20 && all(loss, 0, 3))
        return 5;
    if (l >= 15 && all(loss, 0, 4))
        return 5;
    if (l <= 14 && all(loss, 0, 5))
        return 5;
    if (l >= 15 && at(loss, 0) && at(loss, 1) && (at(loss, 2) || at(loss, 3)))
        return 1;
    if (l >= 5 && all(loss, 0, 2))
        return 1;
    // Matters for fewer than 5 lines, since three losses already decided the case above for the
    // rest.
    if (all(loss, 0, 3))
        return 1;
    if (any(n, 0, 3))
        return 2;
    return std::nullopt;
}

int32_t BVMSlotModel::playSpinEmotionSheme()
{
    if (auto v = historyEmotion(linesCurrent()))
        return *v;
    double bs = 0, ws = 0;
    // Both sums stay 0 until 20 spins are recorded, and the check below then answers 1.
    if (m_bets.size() >= 20)
        for (size_t i = 0; i < 20; ++i)
            bs += static_cast<double>(m_bets[i]);
    if (m_wins.size() >= 20)
        for (size_t i = 0; i < 20; ++i)
            ws += static_cast<double>(m_wins[i]);
    // Reached when no rule of the history fits. If the last 20 spins paid back at least 0.7 of
    // their bets, the answer is 1: wins of 150 on bets of 200 give 0.75.
    if (bs < 1 || ws / bs >= 0.7)
        return 1;
    // Below that ratio, about 60 in 100 spins get 5 and the rest is split evenly between 1 and 2.
    if (uniform01() >= 0.4)
        return 5;
    return uniform01() >= 0.5 ? 1 : 2;
}

int32_t BVMSlotModel::playSpinRandomSheme()
{
    int32_t play;
    // The values 0, 1 and 100 are steps of the opening: the first two spins play 1, the third
    // draws from 2 to 5. After that m_currentSpinSound holds the last draw, which the next one
    // from 1 to 10 avoids.
    if (m_currentSpinSound == 0) {
        play = 1;
        m_currentSpinSound = 1;
    } else if (m_currentSpinSound == 1) {
        play = 1;
        m_currentSpinSound = 100;
    } else if (m_currentSpinSound == 100) {
        // A previous value below -1000000 switches the comparison in random() off, so any number
        // of the range may come.
        play = random(2, 5, -1000001);
        m_currentSpinSound = play;
    } else {
        play = random(1, 10, m_currentSpinSound);
        m_currentSpinSound = play;
    }
    return play;
}

int32_t BVMSlotModel::random(int32_t min, int32_t max, int32_t prev)
{
    if (min == max)
        return max;
    for (int32_t tries = 0; tries < 1000; ++tries) {
        // Rounding makes the two ends half as likely as the numbers between them: from 2 to 5, the
        // 2 and the 5 come about once in six draws and the 3 and 4 once in three.
        int32_t v = min + static_cast<int32_t>(std::nearbyint(uniform01() * (max - min)));
        if (prev < -1000000 || v != prev)
            return v;
    }
    // Reached when 1000 draws all repeated the previous value, as with the constant 0.5: from 1 to
    // 10 it gives 5 each time, so after a 5 the answer is 1. Either end is fine as long as it
    // differs from prev.
    return prev == min ? max : min;
}

} // namespace BV::Game::Slots
