/*
 * Loads a slot's configuration tree into the model's tables. init first checks that the required
 * elements exist, then runs the readers in a fixed order and stops at the first one that refuses.
 * The order matters because combinations are checked against symbols and positions, and games
 * against combinations. The readers start by emptying the tables they fill, so a repeated load
 * does not mix two configurations. Whole numbers go through intAttr, where an absent attribute is
 * 0 and only unreadable text makes a reader refuse.
 */
#include "game/slots/server/model/BVMSlotModel.h"

#include "game/slots/kit/BVSlotValue.h"

#include <charconv>

namespace BV::Slot::Slots {

using Game::Slots::BVMSlotColor;
using Game::Slots::BVMSlotLine;
using Game::Slots::slotParseInt;
using Game::Slots::slotAttrText;
using Game::Slots::slotChildren;
using Game::Slots::slotParseList;
using Game::Slots::slotReadPositions;
using Game::Slots::slotReadSymbolCounts;

namespace {

bool contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// An attribute that must be a whole number when present; 0 when absent.
std::optional<int32_t> intAttr(const BVDataPtr& n, std::string_view name)
{
    // Absent and empty both give 0, so an element with no id loads with id 0. An empty optional
    // comes only from text slotParseInt cannot read, and callers treat it as a malformed element.
    if (!n->isAttr(name))
        return 0;
    auto text = slotAttrText(n, name);
    if (text.empty())
        return 0;
    return slotParseInt(text);
}

std::optional<float> parseFloat(std::string_view s)
{
    float v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole text has to be consumed: "1.5x" stops at the x and is rejected. from_chars ignores
    // the locale and skips no leading space, so " 2" fails too.
    if (s.empty() || ec != std::errc() || end != s.data() + s.size())
        return std::nullopt;
    return v;
}


} // namespace

// ---------------------------------------------------------------- configuration

bool BVMSlotModel::init(const BVDataPtr& root)
{
    // Cleared before anything can fail, so a refused reload does not keep the flag of an earlier
    // load.
    m_isInit = false;
    if (!root)
        return refuse("no resource");
    // "lines" is not in the list because readLines accepts a slot without it. The check comes
    // before m_data and the tables change, so a missing element refuses without mixing old and new
    // data.
    for (auto name : {"positions", "groups", "drums", "symbols", "coins", "combinations", "games"})
        if (!root->node(name))
            return refuse(std::string("no ") + name + " element");
    m_data = root;
    if (!readLines(root->node("lines")) || !readPositions(root->node("positions")) ||
        !readGroups(root->node("groups")))
        return false;
    groupRestore();
    if (!readDrums(root->node("drums")) || !readSymbols(root->node("symbols")) || !readCoins(root->node("coins")))
        return false;
    coinStart();
    // These two come last: combinations look up symbols and positions, and games look up
    // combinations.
    if (!readCombinations(root->node("combinations")) || !readGames(root->node("games")))
        return false;
    initFinish();
    return true;
}

bool BVMSlotModel::readLines(const BVDataPtr& node)
{
    m_lines = {};
    // No lines is a valid configuration. m_lines then stays as just reset, with no lines in it.
    if (!node || !node->node("coordinates"))
        return true;
    auto cap = node->node("cap");
    if (!cap)
        return refuse("lines without a cap element");
    m_lines.isCreated = true;
    m_lines.readViews(node->node("view"));
    m_lines.capLeft = cap->attrInt("left");
    m_lines.capRight = cap->attrInt("right");
    // Without a line attribute the value is 1, so presence is asked before the number is read.
    m_lines.capLine = cap->isAttr("line") ? cap->attrInt("line") : 1;
    for (const auto& c : slotChildren(node->node("coordinates"))) {
        BVMSlotLine line;
        line.id = c->attrInt("id");
        // A colour is optional: text that fromText does not understand skips both assignments and
        // does not refuse the load.
        if (auto col = BVMSlotColor::fromText(slotAttrText(c, "color"))) {
            line.color = *col;
            line.isColor = true;
        }
        line.cap = slotAttrText(c, "cap");
        const int32_t count = linePointCount(c);
        // The limit is tested before the loop, so a bad count cannot make it build keys and points
        // without end.
        if (count > 1000)
            return refuse("line " + std::to_string(line.id) + " has too many points");
        for (int32_t i = 1; i <= count; ++i) {
            // Points are numbered from 1 without gaps up to count; a missing t_2 among three
            // refuses the load rather than shortening the line.
            auto key = "t_" + std::to_string(i);
            auto t = slotAttrText(c, key);
            // Splits at the first comma: "12.5,-3" gives x 12.5 and y -3. With "1,2,3" the y part
            // is "2,3", which parseFloat rejects, and text without a comma leaves both values
            // empty.
            auto comma = t.find(',');
            auto x = comma == std::string::npos ? std::nullopt : parseFloat(std::string_view(t).substr(0, comma));
            auto y = comma == std::string::npos ? std::nullopt : parseFloat(std::string_view(t).substr(comma + 1));
            if (!c->isAttr(key) || !x || !y)
                return refuse("line " + std::to_string(line.id) + " has a malformed or missing " + key);
            line.points.push_back({*x, *y, -0.01f});
        }
        m_lines.lines.push_back(std::move(line));
    }
    return true;
}

bool BVMSlotModel::readPositions(const BVDataPtr& node)
{
    m_positions.clear();
    m_positionIndex.clear();
    for (const auto& c : slotChildren(node)) {
        BVMSlotPosition p;
        auto id = intAttr(c, "id");
        auto coords = slotParseList(slotAttrText(c, "coords"));
        if (!id || !coords)
            return refuse("a position with a malformed id or coords");
        p.id = *id;
        p.coords = std::move(*coords);
        positionAdd(std::move(p));
    }
    return true;
}

bool BVMSlotModel::readGroups(const BVDataPtr& node)
{
    m_groups.clear();
    for (const auto& c : slotChildren(node)) {
        BVMSlotGroup g;
        auto id = intAttr(c, "id");
        auto list = slotParseList(slotAttrText(c, "positions"));
        auto bet = intAttr(c, "bet");
        // All three attributes are tested before the group is filled in. A group without a bet
        // passes with a bet of 0.
        if (!id || !list || !bet)
            return refuse("a line group with a malformed id, positions or bet");
        g.id = *id;
        g.positions = std::move(*list);
        g.bet = *bet;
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
        auto id = intAttr(c, "id");
        auto window = intAttr(c, "window");
        auto list = slotParseList(slotAttrText(c, "symbols"));
        // A window may be 0 to 100; a reel without the attribute gets 0.
        if (!id || !window || !list || *window < 0 || *window > 100)
            return refuse("a reel with a malformed id, window or strip");
        r.id = *id;
        r.window = *window;
        r.symbols = std::move(*list);
        // Tested before the sum below, since a repeated reel would add its window twice while
        // m_reels keeps a single entry. Three different reels with a window of 3 make
        // m_windowCount 9.
        if (m_reels.count(r.id))
            return refuse("reel " + std::to_string(r.id) + " appears twice");
        m_windowCount += r.window;
        m_reels[r.id] = std::move(r);
    }
    // Cells are numbered across reels 1..n: a gap would put two cells on one number.
    int32_t expect = 1;
    // Counts on m_reels giving its keys in ascending order. Ids 1, 2, 4 refuse at 4, where 3 is
    // expected; an empty table passes.
    for (const auto& [key, r] : m_reels)
        if (key != expect++)
            return refuse("reels are not numbered 1, 2, ...");
    return true;
}

bool BVMSlotModel::readSymbols(const BVDataPtr& node)
{
    m_symbols.clear();
    for (const auto& c : slotChildren(node)) {
        BVMSlotSymbol s;
        auto id = intAttr(c, "id");
        auto rep = slotParseList(slotAttrText(c, "replace"));
        if (!id || !rep)
            return refuse("a symbol with a malformed id or replace list");
        s.id = *id;
        s.name = slotAttrText(c, "name");
        s.replace = std::move(*rep);
        // A repeated symbol id replaces the earlier symbol, where a repeated reel is refused.
        m_symbols[s.id] = std::move(s);
    }
    return true;
}

bool BVMSlotModel::readCoins(const BVDataPtr& node)
{
    m_coins.clear();
    for (const auto& c : slotChildren(node)) {
        auto id = intAttr(c, "id");
        auto price = intAttr(c, "price");
        if (!id || !price)
            return refuse("a coin with a malformed id or price");
        BVMSlotCoin coin;
        coin.id = *id;
        coin.price = *price;
        // bank starts out equal to price; init calls coinStart once all coins are read.
        coin.bank = *price;
        m_coins.push_back(coin);
    }
    return true;
}

bool BVMSlotModel::readCombinations(const BVDataPtr& node)
{
    m_combs.clear();
    for (const auto& c : slotChildren(node)) {
        BVMSlotCombination cb;
        auto id = intAttr(c, "id");
        if (!id)
            return refuse("a combination with a malformed id");
        cb.id = *id;
        std::string idText = "combination " + std::to_string(cb.id);
        auto pay = payRead(slotAttrText(c, "pay"));
        if (!pay)
            return refuse(idText + " has a malformed pay or a pay without its second field");
        cb.pay = pay->first;

        std::string why;
        // The helpers put their reason in why, and || stops at the first failure, so the message
        // names that one. The size is cast before 1 is subtracted: 15 positions give a bound of
        // 14, and none gives -1 rather than a huge unsigned number.
        if (!slotReadSymbolCounts(slotAttrText(c, "symbols"), 100, [this](int32_t s) { return symbolObject(s) != nullptr; },
                                  cb.symbols, why) ||
            !slotReadPositions(slotAttrText(c, "positions"), static_cast<int32_t>(m_positions.size()) - 1, true,
                               [this](int32_t p) { return position(p) != nullptr; }, cb.positions, why))
            return refuse(idText + why);
        auto booster = intAttr(c, "booster");
        if (!booster)
            return refuse(idText + " has a malformed booster");
        cb.booster = *booster;
        // Presence alone counts: multi="0" sets the flag as well.
        cb.isMulti = c->isAttr("multi") || c->isAttr("double") || c->isAttr("triple");
        // Has to follow the reading of all fields and come before the move, which empties cb.
        combinationDerive(cb);
        m_combs[cb.id] = std::move(cb);
    }
    return true;
}

bool BVMSlotModel::readGames(const BVDataPtr& node)
{
    m_bonusParams.clear();
    for (const auto& c : slotChildren(node)) {
        auto text = slotAttrText(c, "combinations");
        // Such a game is skipped before its id and list are parsed, so it gets no parameter and
        // cannot refuse the load.
        if (contains(text, "except"))
            continue;
        auto param = std::make_shared<BVMSlotBonusParam>();
        auto id = intAttr(c, "id");
        auto list = slotParseList(text);
        if (!id || !list)
            return refuse("a game with a malformed id or combinations list");
        param->id = *id;
        param->info = slotAttrText(c, "info");
        param->combinations = *list;
        param->data = c;
        for (int32_t cid : *list) {
            auto it = m_combs.find(cid);
            if (it == m_combs.end())
                return refuse("game " + std::to_string(param->id) + " names unknown combination " + std::to_string(cid));
            // The attached combinations and m_bonusParams share one parameter object, so a change
            // made through one is seen through the other.
            gameAttach(param, it->second, isBonusID(param->id));
        }
        m_bonusParams.push_back(param);
    }
    return true;
}

} // namespace BV::Slot::Slots
