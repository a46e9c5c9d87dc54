/*
 * Splits a table's comma-separated custom text once, then builds the board games' list text and
 * table lines from its numbered fields, counted from 1.
 */
#include "core/BVGameRows.h"

#include "core/BVCommon.h"

namespace BV::Common {

namespace {

// Keeps empty pieces, and gives one empty piece for the empty text (a field count).
std::vector<std::string> splitAtCommas(std::string_view text)
{
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        // "2,,1" gives three pieces, the middle one empty, so later fields keep their numbers.
        const size_t at = text.find(',', start);
        if (at == std::string_view::npos) {
            out.emplace_back(text.substr(start));
            return out;
        }
        out.emplace_back(text.substr(start, at - start));
        start = at + 1;
    }
}

} // namespace

// The member whole must stay declared before parts: members are initialised in declaration order,
// and parts is split from whole.
BVCustomText::BVCustomText(const std::optional<std::string>& custom)
    : whole(custom.value_or("")), parts(splitAtCommas(whole))
{
}

int32_t BVCustomText::num(size_t n) const
{
    return BVCommon::stringToInt(f(n));
}

std::string firstOfList(const std::string& text)
{
    // Without a comma find gives npos, and substr then returns the whole text.
    return text.substr(0, text.find(','));
}

std::string boardSidesText(const std::string& h, const BVCustomText& c, const BVTableFacts& t)
{
    // Any first field other than 2, a missing one included, reads as black.
    std::string text = t.key(h + (c.num(1) == 2 ? ".info.quick_list_white" : ".info.quick_list_black"));
    if (c.count() >= 2 && c.num(2) == 1)
        text += t.key("shahmati.info.quick_list_change_color_on");
    return text.empty() ? "-" : text;
}

std::vector<std::string> boardSidesLines(const std::string& h, const BVCustomText& c, const BVTableFacts& t)
{
    std::vector<std::string> lines{t.key(h + ".info.big_table_color") +
                                   t.key(h + (c.num(1) == 2 ? ".info.big_table_white" : ".info.big_table_black"))};
    // "2" gives the colour line alone; "2,0" adds the swap line with its "no" text.
    if (c.count() >= 2)
        lines.push_back(t.key(h + ".info.big_table_swap") +
                        t.key(h + (c.num(2) == 1 ? ".info.big_table_yes" : ".info.big_table_no")));
    return lines;
}

} // namespace BV::Common
