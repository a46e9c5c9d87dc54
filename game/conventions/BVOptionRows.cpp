/*
 * Builds the rows of an option table and turns a row's field into text for the wire, the search
 * and the information. A row starts from a factory and is then filled in by chained calls, each
 * changing the same temporary and passing it on, so the chain's result has to be stored as a
 * value, not kept as a reference. Later the row reaches its field through its getter, and each
 * optional function, when set, replaces a plain default such as the decimal number. The text
 * checks at the end decide which wire texts count as numbers or switches.
 */
#include "game/conventions/BVOptionRows.h"

#include "core/BVCommon.h"

#include <charconv>

namespace BV::Game {

BVOptionRow BVOptionRow::constant(std::string attr, std::string value)
{
    BVOptionRow r;
    r.attr = std::move(attr);
    r.type = BVOptionType::Fixed;
    r.fixed = std::move(value);
    return r;
}

BVOptionRow BVOptionRow::computed(std::string attr, std::function<std::string(const BVMGameConvention&)> value)
{
    // The row stays Fixed with an empty fixed text; wire() gets its value from the function
    // instead.
    BVOptionRow r = constant(std::move(attr), {});
    r.compute = std::move(value);
    return r;
}

BVOptionRow&& BVOptionRow::defaults(int32_t value) &&
{
    byDefault = value;
    return std::move(*this);
}

BVOptionRow&& BVOptionRow::searched() &&
{
    condition = true;
    return std::move(*this);
}

BVOptionRow&& BVOptionRow::searched(std::function<std::string(int32_t)> text) &&
{
    condition = true;
    searchedAs = std::move(text);
    return std::move(*this);
}

BVOptionRow&& BVOptionRow::onWhen(std::function<bool(int32_t)> test) &&
{
    on = std::move(test);
    return std::move(*this);
}

BVOptionRow&& BVOptionRow::showing(std::function<std::string(int32_t)> text) &&
{
    shows = std::move(text);
    return std::move(*this);
}

BVOptionRow&& BVOptionRow::reading(std::function<int32_t(const std::optional<std::string>&)> value) &&
{
    reads = std::move(value);
    return std::move(*this);
}

BVOptionRow&& BVOptionRow::offers(BVOptionText groupTitle, std::vector<BVOptionChoice> options) &&
{
    title = std::move(groupTitle);
    choices = std::move(options);
    return std::move(*this);
}

bool BVOptionRow::isOn(const BVMGameConvention& c) const
{
    // Constant and computed rows have no getter, so they read as off.
    if (!get)
        return false;
    const int32_t v = get(c);
    // Without its own test a row is on only at onCode: a flag with codes 2 and 0 is on at 2.
    return on ? on(v) : v == onCode;
}

std::string BVOptionRow::wire(const BVMGameConvention& c) const
{
    // Asked first, because a computed row is Fixed too and would otherwise send its empty fixed
    // text.
    if (compute)
        return compute(c);
    if (type == BVOptionType::Fixed || !get)
        return fixed;
    return writes ? writes(get(c)) : std::to_string(get(c));
}

std::string BVOptionRow::searchText(const BVMGameConvention& c) const
{
    return searchedAs && get ? searchedAs(get(c)) : wire(c);
}

std::string BVOptionRow::shown(const BVMGameConvention& c) const
{
    if (!get)
        return fixed;
    const int32_t v = get(c);
    return shows ? shows(v) : std::to_string(v);
}

BVOptionRow&& BVOptionRow::checking(std::function<bool(std::string_view)> test) &&
{
    checks = std::move(test);
    return std::move(*this);
}

BVOptionRow&& BVOptionRow::writing(std::function<std::string(int32_t)> text) &&
{
    writes = std::move(text);
    return std::move(*this);
}

BVOptionRow&& BVOptionRow::searchedFirst() &&
{
    condition = true;
    conditionFirst = true;
    return std::move(*this);
}

bool BVOptionRow::isWholeNumber(std::string_view text)
{
    // from_chars takes a leading "-" but not a "+", so the plus is dropped beforehand.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    int32_t out = 0;
    const char* e = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), e, out);
    // Reaching the end refuses "12a", and the error code refuses a number beyond 32 bits such as
    // "2147483648".
    return !text.empty() && ec == std::errc() && ptr == e;
}

bool BVOptionRow::isSwitchText(std::string_view text)
{
    return text == "true" || text == "yes" || text == "false" || text == "no" || isWholeNumber(text);
}

int32_t BVOptionRow::switchValue(const std::optional<std::string>& text)
{
    return text && (*text == "1" || *text == "true" || *text == "yes") ? 1 : 0;
}

int32_t BVOptionRow::sideColourRead(const std::optional<std::string>& text)
{
    return sideColourOf(BV::Common::BVCommon::stringToInt(text));
}

const BVOptionRow* BVOptions::row(const std::string& attr) const
{
    // The first row with the attribute wins; the pointer holds only while the rows vector is
    // unchanged.
    for (const auto& r : rows)
        if (r.attr == attr)
            return &r;
    return nullptr;
}

std::optional<int32_t> optionNumber(std::string_view text)
{
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // With the plus gone, "+-5" would parse as -5, so a second sign is refused here.
        if (!text.empty() && text.front() == '-')
            return std::nullopt;
    }
    int32_t out = 0;
    const char* last = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), last, out);
    if (text.empty() || ec != std::errc() || ptr != last)
        return std::nullopt;
    return out;
}

} // namespace BV::Game
