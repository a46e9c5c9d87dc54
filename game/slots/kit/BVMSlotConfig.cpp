/*
 * Turns the texts of a slot's settings into typed values and answers lookups on them. Numbers go
 * through slotParseInt and lists through slotParseList, which rejects the whole list for one bad
 * entry. The two slotRead functions return false on bad text and leave in why the end of a
 * sentence, for the caller to put a subject before.
 */
#include "game/slots/kit/BVMSlotConfig.h"

#include <algorithm>
#include <charconv>

namespace BV::Game::Slots {

// A null node and a missing attribute both give an empty text, so callers cannot tell them apart.
std::string slotAttrText(const BVDataPtr& n, std::string_view name)
{
    return n ? n->attrStr(name).value_or("") : std::string();
}

std::vector<BVDataPtr> slotChildren(const BVDataPtr& n)
{
    std::vector<BVDataPtr> out;
    if (n)
        for (int32_t i = 0; i < n->nodeCount(); ++i)
            if (auto c = n->node(i))
                out.push_back(c);
    return out;
}

// std::from_chars does not accept a leading plus, so it is removed first. The whole text must be a
// number that fits: "+5" gives 5, while "", "5x" and "99999999999" give nothing.
std::optional<int32_t> slotParseInt(std::string_view text)
{
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    int32_t v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return v;
}

// Empty text is a valid empty list, but an empty entry is an error: "1,2" gives 1 and 2, while
// "1,,2" and "1," give nothing.
std::optional<std::vector<int32_t>> slotParseList(std::string_view text)
{
    std::vector<int32_t> out;
    if (text.empty())
        return out;
    size_t from = 0;
    while (true) {
        size_t comma = text.find(',', from);
        auto v = slotParseInt(text.substr(from, comma == std::string_view::npos ? std::string_view::npos : comma - from));
        if (!v)
            return std::nullopt;
        out.push_back(*v);
        if (comma == std::string_view::npos)
            return out;
        from = comma + 1;
    }
}

// Expands id:count groups: "3:2;5:1" appends 3, 3, 5. The limit most applies to each group, not to
// the total. Empty text succeeds and adds nothing; a trailing semicolon fails. After a failure out
// may already hold the earlier groups.
bool slotReadSymbolCounts(std::string_view text, int32_t most, const std::function<bool(int32_t)>& known,
                          std::vector<int32_t>& out, std::string& why)
{
    size_t from = 0;
    while (!text.empty()) {
        size_t semi = text.find(';', from);
        auto group = text.substr(from, semi == std::string_view::npos ? std::string_view::npos : semi - from);
        auto gc = group.find(':');
        auto id = slotParseInt(group.substr(0, gc));
        auto count = gc == std::string_view::npos ? std::nullopt : slotParseInt(group.substr(gc + 1));
        if (!id || !count || *count < 0 || *count > most) {
            why = " has a malformed symbols text";
            return false;
        }
        if (!known(*id)) {
            why = " names unknown symbol " + std::to_string(*id);
            return false;
        }
        out.insert(out.end(), *count, *id);
        if (semi == std::string_view::npos)
            break;
        from = semi + 1;
    }
    return true;
}

// Takes a plain list or an except form: "except:2,4" with last = 5 appends 1, 3, 5. The except
// form adds to out and does not check its ids with known; the plain form replaces out, and only
// after every id has passed.
bool slotReadPositions(std::string_view text, int32_t last, bool emptyExcept, const std::function<bool(int32_t)>& known,
                       std::vector<int32_t>& out, std::string& why)
{
    if (text.find("except") != std::string_view::npos) {
        auto cc = text.find(':');
        auto list = cc == std::string_view::npos ? std::nullopt : slotParseList(text.substr(cc + 1));
        if (!list || (list->empty() && !emptyExcept)) {
            why = " has a malformed except list";
            return false;
        }
        for (int32_t id = 1; id <= last; ++id)
            if (std::find(list->begin(), list->end(), id) == list->end())
                out.push_back(id);
        return true;
    }
    auto list = slotParseList(text);
    if (!list) {
        why = " has a malformed positions list";
        return false;
    }
    for (int32_t id : *list)
        if (!known(id)) {
            why = " names unknown position " + std::to_string(id);
            return false;
        }
    out = std::move(*list);
    return true;
}

// Skips two leading characters and reads three pairs of hex digits: "0xFF8000" gives 1, about
// 0.502 and 0. Anything after the eighth character is ignored, and alpha is always 1.
std::optional<BVMSlotColor> BVMSlotColor::fromText(std::string_view text)
{
    if (text.size() < 8)
        return std::nullopt;
    float ch[3];
    for (int i = 0; i < 3; ++i) {
        int v = 0;
        auto s = text.substr(2 + 2 * i, 2);
        auto [end, ec] = std::from_chars(s.data(), s.data() + 2, v, 16);
        if (ec != std::errc() || end != s.data() + 2)
            return std::nullopt;
        ch[i] = static_cast<float>(v) / 255.0f;
    }
    return BVMSlotColor{ch[0], ch[1], ch[2], 1.0f};
}

// Wraps by one turn at most in either direction: with 5 symbols, -1 reads index 4 and 6 reads
// index 1, while -6 and 10 return 0, as does an empty reel.
int32_t BVMSlotReel::symbol(int32_t i) const
{
    int32_t n = symbolCount();
    if (i < 0 && i >= -n)
        i += n;
    else if (i >= n && i < 2 * n)
        i -= n;
    return i >= 0 && i < n ? symbols[i] : 0;
}

bool BVMSlotSymbol::isReplace(int32_t id) const
{
    return std::find(replace.begin(), replace.end(), id) != replace.end();
}

bool BVMSlotCombination::isLine(int32_t positionId) const
{
    // The binary search needs positionsSorted in ascending order.
    return std::binary_search(positionsSorted.begin(), positionsSorted.end(), positionId);
}

int32_t BVMSlotBonusParam::infoField(size_t i, int32_t otherwise) const
{
    auto list = slotParseList(info);
    return list && list->size() > i ? (*list)[i] : otherwise;
}

// width, height and colors need at least three entries: "3,5,4,20" gives 3, 5, 4 and 20 steps, but
// "3,5" gives 1 for all three and 0 steps.
int32_t BVMSlotBonusParam::width() const
{
    auto list = slotParseList(info);
    return list && list->size() >= 3 ? (*list)[0] : 1;
}

int32_t BVMSlotBonusParam::height() const
{
    auto list = slotParseList(info);
    return list && list->size() >= 3 ? (*list)[1] : 1;
}

int32_t BVMSlotBonusParam::colors() const
{
    auto list = slotParseList(info);
    return list && list->size() >= 3 ? (*list)[2] : 1;
}

int32_t BVMSlotBonusParam::steps() const { return infoField(3, 0); }

// isBonus() counts every other positive id as a bonus, so a new gamble id has to be added here.
bool BVMSlotBonusParam::isGamble() const
{
    return id == 1 || id == 2 || id == 4 || id == 20 || id == 22;
}

bool BVMSlotBonusParam::isBonus() const { return id > 0 && !isGamble(); }

void BVMSlotBonusParam::dataSet(const BVDataPtr& node)
{
    data = node;
    // A node without "info" replaces data but keeps the earlier info text.
    if (node && node->isAttr("info"))
        info = node->attrStr("info").value_or("");
}

// Of several children with the same type the last one wins, and other types are ignored. A colour
// that does not parse stays empty.
void BVMSlotLines::readViews(const BVDataPtr& view)
{
    for (const auto& v : slotChildren(view)) {
        BVMSlotLineView look;
        look.color = BVMSlotColor::fromText(slotAttrText(v, "color"));
        look.glow = BVMSlotColor::fromText(slotAttrText(v, "glow"));
        look.thickness = v->attrInt("thickness");
        look.alpha = v->attrInt("alpha");
        auto type = slotAttrText(v, "type");
        if (type == "line")
            viewLine = look;
        else if (type == "lineWinActiv")
            viewWinActiv = look;
        else if (type == "lineWinPassiv")
            viewWinPassiv = look;
    }
}

// Returns the first match or null. The pointer leads into lines, so it must not be kept once lines
// changes.
const BVMSlotLine* BVMSlotLines::line(int32_t id) const
{
    for (const auto& l : lines)
        if (l.id == id)
            return &l;
    return nullptr;
}

} // namespace BV::Game::Slots
