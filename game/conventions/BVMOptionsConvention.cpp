/*
 * Drives a game's convention from the tables in its BVOptions: rows for the attributes, presets
 * for the defaults of a key, and info and line entries for display. Rows act on the convention
 * through callbacks that take this object, so loading, saving, defaults and display all go through
 * the same row functions. Loading and saving let the base class work first and then apply the
 * rows. Local rows are not written by saveConvention, and a load puts them back to their default.
 */
#include "game/conventions/BVMOptionsConvention.h"

#include "game/conventions/BVInfoTexts.h"

#include "core/BVCommon.h"
#include "core/BVData.h"

#include <algorithm>

namespace BV::Game {

using Common::BVData;

namespace {
int32_t toInt(const std::string& s)
{
    return Common::BVCommon::stringToInt(s);
}
} // namespace

BVMOptionsConvention::BVMOptionsConvention(std::string name, const char* className, const BVOptions& options)
    : BVMGameConvention(std::move(name), className), m_options(options)
{
    // Each filter key starts with no values; useDefault(key) fills in those its presets name.
    for (const auto& key : m_options.filters)
        setFilter(key, {});
}

bool BVMOptionsConvention::loadConvention(const BVDataPtr& data)
{
    // Strict rows are checked before the framework reads, so a refused value changes nothing.
    if (m_options.strictRead && data)
        for (const auto& r : m_options.rows)
            if (r.travels() && !r.reads && data->isAttr(r.attr) &&
                !m_options.strictRead(data->attrStr(r.attr).value_or(""))) {
                logErr("loadConvention: \"" + r.attr + "\" is not a number");
                return false;
            }
    // The rows are read only after the base has accepted the data, so where a row sets a field the
    // base also reads, the row's value stands.
    if (!BVMGameConvention::loadConvention(data))
        return false;
    return readRows(data);
}

// Strict reading needs both the reader and data; with null data the lenient path below runs even
// for a strict convention. The strict path checks the numbers itself, so it stays all-or-nothing
// without the check in loadConvention.
bool BVMOptionsConvention::readRows(const BVDataPtr& data)
{
    if (m_options.strictRead && data) {
        // Everything is read first, so a refused value leaves the rows as they were.
        std::vector<std::pair<const BVOptionRow*, int32_t>> values;
        for (const auto& r : m_options.rows) {
            if (!r.travels())
                continue;
            if (r.reads) { // a row with its own reading keeps it
                values.emplace_back(&r, r.reads(data->attrStr(r.attr)));
                continue;
            }
            // An absent attribute either counts as 0 or, without absentReadsZero, leaves the row's
            // current value alone.
            if (!data->isAttr(r.attr)) {
                if (m_options.absentReadsZero)
                    values.emplace_back(&r, 0);
                continue;
            }
            auto v = m_options.strictRead(data->attrStr(r.attr).value_or(""));
            if (!v) {
                logErr("loadConvention: \"" + r.attr + "\" is not a number");
                return false;
            }
            values.emplace_back(&r, *v);
        }
        // Local rows are reset only now, past the last possible refusal, so a failed read leaves
        // them untouched too.
        for (const auto& r : m_options.rows)
            if (r.type == BVOptionType::Local)
                r.set(*this, r.byDefault.value_or(0));
        for (const auto& [r, v] : values)
            r->set(*this, v);
        return true;
    }
    for (const auto& r : m_options.rows) {
        if (r.type == BVOptionType::Local) {
            r.set(*this, r.byDefault.value_or(0));
        } else if (r.travels()) {
            // A failed check is only logged; the row is still set from the same text below.
            if (r.checks && data && data->isAttr(r.attr))
                if (const auto text = data->attrStr(r.attr).value_or(""); !r.checks(text))
                    logErr("loadConvention: \"" + r.attr + "\" is malformed (\"" + text + "\")");
            // Read leniently, as these attributes always were: a text that is no number reads as 0
            // (a switch: off).
            if (r.reads)
                r.set(*this, r.reads(data ? data->attrStr(r.attr) : std::nullopt));
            else
                r.set(*this, data ? data->attrInt(r.attr) : 0);
        }
    }
    return true;
}

void BVMOptionsConvention::useDefault()
{
    // The base goes first so that a row's default wins over the base's for the same field. Rows
    // without a default are not touched here.
    BVMGameConvention::useDefault();
    for (const auto& r : m_options.rows)
        if (r.byDefault && r.set)
            r.set(*this, *r.byDefault);
}

// For each preset the value comes from the first byKey entry listing `key`, else from `otherwise`,
// else, with otherwiseOwn, from what the row holds now. Say "places" has {"a", "b"} giving "4" and
// `otherwise` "2": key "b" sets the place count to 4 and the filter to "4", while key "z" sets 2
// and the filter to otherwiseFilter, or to "2" if that is empty.
void BVMOptionsConvention::useDefault(const std::string& key)
{
    for (const auto& p : m_options.presets) {
        const std::string* value = nullptr;
        for (const auto& [keys, v] : p.byKey)
            if (std::find(keys.begin(), keys.end(), key) != keys.end()) {
                value = &v;
                break;
            }
        if (!value && p.otherwise)
            value = &*p.otherwise;
        // Declared out here because `value` may point to it until the filter is set at the end of
        // the pass.
        std::string own;
        if (!value && p.otherwiseOwn)
            if (const auto* r = row(p.attr))
                value = &(own = r->wire(*this));
        // A preset with nothing for this key changes neither field nor filter.
        if (!value)
            continue;
        if (!p.filterOnly) {
            // "places" and "times" name the framework's own fields and are matched before the
            // rows, so a row with either name is not set from here.
            if (p.attr == "places")
                m_placeCount = toInt(*value);
            else if (p.attr == "times")
                presetTimes(*value);
            else if (auto* r = row(p.attr); r && r->set)
                r->set(*this, toInt(*value));
        }
        if (p.fieldOnly)
            continue;
        // Compares addresses, not texts: a byKey value that happens to read the same as
        // `otherwise` still becomes the filter itself.
        if (p.otherwise && value == &*p.otherwise && !p.otherwiseFilter.empty())
            setFilter(p.attr, p.otherwiseFilter);
        else
            setFilter(p.attr, {*value});
    }
}

BVDataPtr BVMOptionsConvention::saveConvention(bool filter)
{
    auto data = BVMGameConvention::saveConvention(filter);
    if (!data)
        return nullptr;
    for (const auto& r : m_options.rows)
        if (r.type != BVOptionType::Local)
            putRow(*data, r);
    return data;
}

BVDataPtr BVMOptionsConvention::saveConditions()
{
    // A current filter is returned as it is; the conditions below are built from the convention's
    // fields only when there is none.
    if (auto current = currentFilter())
        return current;
    auto data = BVData::bvData("conditions");
    // Attributes are added in a fixed order: the conditionFirst rows, the bet, the times, then the
    // other condition rows.
    for (const auto& r : m_options.rows)
        if (r.condition && r.conditionFirst && r.travels())
            data->attrAdd(r.attr, r.searchText(*this));
    if (m_options.conditionBet)
        data->attrAdd("bets", m_bet);
    if (m_options.conditionTimes)
        data->attrAdd("times", std::to_string(m_timeGame) + "+" + std::to_string(m_timeTurn));
    for (const auto& r : m_options.rows)
        if (r.condition && !r.conditionFirst && r.travels())
            data->attrAdd(r.attr, r.searchText(*this));
    return data;
}

std::string BVMOptionsConvention::text(const BVOptionText& t) const
{
    return t.fallback ? localizable(t.key, *t.fallback) : localizable(t.key);
}

std::vector<std::pair<std::string, std::string>> BVMOptionsConvention::displayableFields()
{
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& i : m_options.info) {
        const auto* r = row(i.attr);
        // Only a Text entry can do without a row; skipping the others here is what lets the switch
        // below use `r` unchecked.
        if (!r && i.value != BVOptionInfo::Value::Text)
            continue;
        std::string title = text(i.title);
        if (m_options.uniqueTitles &&
            std::any_of(out.begin(), out.end(), [&](const auto& p) { return p.first == title; }))
            continue;
        std::string value;
        switch (i.value) {
        case BVOptionInfo::Value::Shown: value = r->shown(*this); break;
        case BVOptionInfo::Value::OnOff: value = text(r->isOn(*this) ? i.on : i.off); break;
        // The shown value completes the key: key "mode" with "2" shown looks up "mode2".
        case BVOptionInfo::Value::Keyed: value = text({i.on.key + r->shown(*this), i.on.fallback}); break;
        case BVOptionInfo::Value::Text: value = text(i.on); break;
        }
        out.emplace_back(std::move(title), std::move(value));
    }
    return out;
}

std::vector<std::string> BVMOptionsConvention::displayableFields2()
{
    // Without a stem there are no lines at all, not even those in m_options.lines.
    if (m_options.infoStem.empty())
        return {};
    std::vector<std::string> out{InfoTexts::betLine(*this, m_options.infoStem + "bet", m_bet),
                                 InfoTexts::timeLine(*this, m_options.infoStem + "time", m_timeGame, m_timeTurn)};
    for (const auto& l : m_options.lines) {
        const auto* r = row(l.attr);
        // Text lines need no row, so they are added before the check that skips lines without one.
        if (l.kind == BVOptionLine::Kind::Text) {
            out.push_back(text(l.text));
            continue;
        }
        if (!r)
            continue;
        switch (l.kind) {
        case BVOptionLine::Kind::Value:
            out.push_back(text(l.text) + r->shown(*this) + (l.after.key.empty() ? "" : text(l.after)));
            break;
        case BVOptionLine::Kind::OnOff: out.push_back(text(r->isOn(*this) ? l.text : l.after)); break;
        case BVOptionLine::Kind::WhenOn:
            // An off row adds no line, so the number of lines can vary with the values.
            if (r->isOn(*this))
                out.push_back(text(l.text));
            break;
        case BVOptionLine::Kind::Keyed: out.push_back(text({l.text.key + r->shown(*this), l.text.fallback})); break;
        case BVOptionLine::Kind::Text: break;
        }
    }
    return out;
}

// ---- Rows over the framework's attributes, and preset times

void BVMOptionsConvention::putRow(BVData& data, const BVOptionRow& r) const
{
    // A row naming an attribute the framework wrote keeps its place and gives its value.
    if (data.isAttr(r.attr))
        data.attrSet(r.attr, r.wire(*this));
    else
        data.attrAdd(r.attr, r.wire(*this));
}

void BVMOptionsConvention::presetTimes(const std::string& value)
{
    // "<game seconds>+<turn seconds>"; anything else keeps the times.
    const size_t plus = value.find('+');
    if (plus == std::string::npos)
        return;
    // "60+20" splits at index 2 into 60 and 20. Both halves must parse before either time is set,
    // so a half-valid text cannot leave a mixed pair.
    const auto game = optionNumber(std::string_view(value).substr(0, plus));
    const auto turn = optionNumber(std::string_view(value).substr(plus + 1));
    if (!game || !turn)
        return;
    m_timeGame = *game;
    m_timeTurn = *turn;
}

} // namespace BV::Game
