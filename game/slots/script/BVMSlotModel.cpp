#include "game/slots/script/BVMSlotModel.h"

#include "core/BVCommon.h"
#include "core/BVEvent.h"
#include "game/framework/BVGameCentralizedSlot.h"
#include "game/slots/kit/BVES.h"
#include "game/slots/kit/BVMSlotUtil.h"
#include "game/slots/kit/BVSlotValue.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace BV::Game::Slots {

namespace {

bool contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

float parseFloat(std::string_view s)
{
    float v = 0;
    std::from_chars(s.data(), s.data() + s.size(), v);
    return v;
}

} // namespace

// ---------------------------------------------------------------- model

bool BVMSlotModel::isGambleID(int32_t id) { return id == 1 || id == 2 || id == 4 || id == 20 || id == 22; }
bool BVMSlotModel::isBonusID(int32_t id) { return id > 0 && !isGambleID(id); }

BVMSlotModel::BVMSlotModel(std::string handle) : BVMSlotModelBase(std::move(handle)) {}

bool BVMSlotModel::onCreate()
{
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

bool BVMSlotModel::init(const BVDataPtr& root)
{
    m_isInit = false;
    if (!root)
        return refuse("no resource");
    m_data = root;
    readLines(root->node("lines"));
    if (!readPositions(root->node("positions")) || !readGroups(root->node("groups")))
        return false;
    groupRestore();
    if (!readDrums(root->node("drums")))
        return false;
    m_scatterIndex = -1;
    for (size_t i = 0; i < m_positions.size(); ++i)
        if (m_positions[i].coordCount() == m_windowCount)
            m_scatterIndex = static_cast<int32_t>(i);
    if (!readSymbols(root->node("symbols")) || !readCoins(root->node("coins")))
        return false;
    coinStart();
    eventSend(BVES::eLevelSet);
    if (!readCombinations(root->node("combinations")) || !readGames(root->node("games")))
        return false;
    initFinish();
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
        const int32_t count = std::min(linePointCount(c), 10000);
        for (int32_t i = 0; i < count; ++i) {
            auto t = slotAttrText(c, "t_" + std::to_string(i + 1));
            auto comma = t.find(',');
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
        positionAdd(std::move(p));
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
        if (m_reels.count(r.id))
            return refuse("reel " + std::to_string(r.id) + " appears twice");
        if (r.window < 0)
            return refuse("reel " + std::to_string(r.id) + " has a negative window");
        m_windowCount += r.window;
        m_reels[r.id] = std::move(r);
    }
    // Cell numbers run row by row across the reels: that needs reels 1..n of one height.
    int32_t expect = 1;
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
        s.isJackpot = c->isAttr("jackpot") && slotAttrText(c, "jackpot") != "0";
        if (m_symbols.count(s.id))
            return refuse("symbol " + std::to_string(s.id) + " appears twice");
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
        coin.bank = c->isAttr("bank") ? c->attrInt("bank") : coin.price;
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
        auto pay = payRead(slotAttrText(c, "pay"));
        if (!pay)
            return refuse(idText + " has a malformed pay or no free-games field in it");
        cb.pay = pay->first;
        cb.freeGames = pay->second;

        std::string why;
        if (!slotReadSymbolCounts(slotAttrText(c, "symbols"), 1000, [this](int32_t id) { return symbolObject(id) != nullptr; },
                                  cb.symbols, why) ||
            !slotReadPositions(slotAttrText(c, "positions"), static_cast<int32_t>(m_positions.size()) - 1, false,
                               [this](int32_t id) { return position(id) != nullptr; }, cb.positions, why))
            return refuse(idText + why);

        auto type = slotAttrText(c, "type");
        cb.isLeft = contains(type, "left");
        cb.isRight = contains(type, "right");
        cb.isReplaceType = contains(type, "replace");
        cb.isShowInTurn = slotAttrText(c, "show") == "in_turn";
        cb.isMulti = c->isAttr("multi") || c->isAttr("double") || c->isAttr("triple");
        cb.accum = slotAttrText(c, "accum");
        if (m_combs.count(cb.id))
            return refuse(idText + " appears twice");
        combinationDerive(cb);
        m_combSort.push_back(cb.id);
        m_combs[cb.id] = std::move(cb);
    }
    std::stable_sort(m_combSort.begin(), m_combSort.end(), [this](int32_t a, int32_t b) {
        const auto& ca = m_combs.at(a);
        const auto& cb = m_combs.at(b);
        return ca.pay != cb.pay ? ca.pay > cb.pay : ca.id < cb.id;
    });
    m_combSortPtr.clear();
    for (int32_t id : m_combSort)
        m_combSortPtr.push_back(&m_combs.at(id));
    return true;
}

bool BVMSlotModel::readGames(const BVDataPtr& node)
{
    m_bonusParams.clear();
    for (const auto& c : slotChildren(node)) {
        auto text = slotAttrText(c, "combinations");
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
            if (it == m_combs.end()) {
                logWrn("slot game " + std::to_string(rec->id) + " names unknown combination " + std::to_string(id));
                continue;
            }
            gameAttach(rec, it->second, isBonusID(rec->id));
        }
        m_bonusParams.push_back(rec);
    }
    return true;
}

void BVMSlotModel::coinStart()
{
    m_coinCurrent = 1;
    int64_t t = balanceHundredths() / 10000;
    while (m_coinCurrent < coinCount() && betCurrent() < t) {
        ++m_coinCurrent;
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

const BVMSlotPosition* BVMSlotModel::positionScatter() const
{
    return m_scatterIndex >= 0 ? &m_positions[m_scatterIndex] : nullptr;
}

int32_t BVMSlotModel::symbolBonus(int32_t n) const
{
    int32_t count = 0;
    int32_t top = m_symbols.empty() ? 0 : m_symbols.rbegin()->first;
    for (int32_t id = 1; id <= top; ++id)
        if (auto s = symbolObject(id); s && s->isBonus && !s->isJackpot)
            if (++count == n)
                return id;
    return 0;
}

const BVMSlotCombination* BVMSlotModel::combSort(int32_t i) const
{
    return i >= 0 && i < static_cast<int32_t>(m_combSortPtr.size()) ? m_combSortPtr[i] : nullptr;
}

// ---------------------------------------------------------------- bet and lines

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
    if (static_cast<int32_t>(levels.size()) < coinCount())
        levels.resize(coinCount(), 1);
    for (int32_t i = 0; i < coinCount(); ++i)
        m_coins[i].level = levels[i];
}

int32_t BVMSlotModel::CoinFindForBalance() const
{
    auto g = group(m_groupCurrent);
    for (int32_t c = std::min(m_coinCurrent, coinCount()); c >= 1; --c) {
        const auto& coin = m_coins[c - 1];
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
    m_multiplicator = mult < 2 ? 1 : mult;
}

void BVMSlotModel::freeroundAdd(int32_t n)
{
    m_freeround += n;
    m_allround += n;
}

bool BVMSlotModel::isBigwin() const
{
    return m_result && isBigwinFor(m_result->win(), betCurrent(), linesCurrent());
}

void BVMSlotModel::jackpotMegaSet(int64_t v)
{
    int64_t prev = m_jackpotMega;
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
    m_stateScriptPrev = m_stateScript;
    m_stateScript = s;
    if (s == "spin" && m_stateScriptPrev == "bonus")
        eventSend(BVES::eBonusToSpin);
}

bool BVMSlotModel::isStateScriptBonus(int32_t id) const
{
    return m_stateScript == "bonus" && (id == 0 || id == m_bonusId);
}

bool BVMSlotModel::isStatePossibleGamble() const
{
    return m_winround / 100 == 0 && m_win > 0 && isStateScriptSpin() && isStateScriptPrevSpin();
}

// ---------------------------------------------------------------- accumulators

int32_t BVMSlotModel::accumResultCombCount(const std::string& tag) const
{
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
    if (!m_result)
        return 0;
    int32_t n = 0;
    for (const auto& [id, c] : m_combs)
        n += c.accum == tag;
    return n;
}

} // namespace BV::Game::Slots
