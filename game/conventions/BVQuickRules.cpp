/*
 * Reduces the values selected for one quick-play option to a single setting. The functions keep no
 * state and share a pattern: an empty selection gives none, a single value is taken on its own
 * terms, and several are settled by a preference. For numbers, named values can win before the
 * preference is asked. Times and colours also check the form of their values and give none when
 * one does not fit.
 */
#include "game/conventions/BVQuickRules.h"

#include "core/BVCommon.h"

#include <algorithm>
#include <charconv>

namespace BV::Game {

namespace {
int32_t toInt(const std::string& s) { return Common::BVCommon::stringToInt(s); }
} // namespace

std::optional<int32_t> BVQuickRules::number(const std::vector<std::string>& selected, const BVQuickNumber& rule,
                                            const std::string& key)
{
    std::vector<std::string> values = selected;
    // The cut comes before the length test: with firstTwo and upTo 2, three selected values become
    // two and are still handled.
    if (rule.firstTwo && values.size() > 2)
        values.resize(2);
    if (values.empty() || (rule.upTo > 0 && static_cast<int32_t>(values.size()) > rule.upTo))
        return std::nullopt;
    if (values.size() == 1)
        return toInt(values.front());
    // Rules are tried in order and the first match wins. Values are compared as text, so a rule
    // for "5" does not match "05".
    for (const auto& r : rule.keyRules)
        if (r.key == key && std::find(values.begin(), values.end(), r.value) != values.end())
            return toInt(r.value);
    if (!rule.always.empty() && std::find(values.begin(), values.end(), rule.always) != values.end())
        return toInt(rule.always);
    std::vector<int32_t> numbers;
    for (const auto& v : values)
        numbers.push_back(toInt(v));
    // The selection cannot be empty here, so there is an element to point at: 2, 5 and 3 give 5
    // with preferLarger, else 2.
    return rule.preferLarger ? *std::max_element(numbers.begin(), numbers.end())
                             : *std::min_element(numbers.begin(), numbers.end());
}

std::optional<bool> BVQuickRules::flag(const std::vector<std::string>& values, int32_t onValue, bool prefer)
{
    if (values.empty())
        return std::nullopt;
    if (values.size() == 1)
        return toInt(values.front()) == onValue;
    return prefer;
}

std::optional<int32_t> BVQuickRules::preferred(const std::vector<std::string>& values, int32_t prefer)
{
    if (values.empty())
        return std::nullopt;
    if (values.size() == 1)
        return toInt(values.front());
    return prefer;
}

std::optional<int32_t> BVQuickRules::timeEntry(const std::vector<std::string>& values, int32_t firstGame,
                                               int32_t firstTurn, bool preferQuick)
{
    if (values.empty())
        return std::nullopt;
    if (values.size() == 1)
        return values.front() == std::to_string(firstGame) + "+" + std::to_string(firstTurn) ? 0 : 1;
    return preferQuick ? 0 : 1;
}

std::optional<std::pair<int32_t, int32_t>> BVQuickRules::pairedTime(const std::vector<std::string>& values,
                                                                    bool preferQuick)
{
    if (values.empty() || values.size() > 3)
        return std::nullopt;
    std::vector<int32_t> games, turns;
    for (const auto& v : values) {
        const auto plus = v.find('+');
        int32_t game = 0, turn = 0;
        const char* end = v.data() + v.size();
        // On an empty part from_chars stops where it started, which looks like success, so "+10"
        // and "60+" need the two position tests at the end.
        if (plus == std::string::npos ||
            std::from_chars(v.data(), v.data() + plus, game).ptr != v.data() + plus ||
            std::from_chars(v.data() + plus + 1, end, turn).ptr != end || plus == 0 || plus + 1 == v.size())
            return std::nullopt;
        games.push_back(game);
        turns.push_back(turn);
    }
    if (values.size() == 1)
        return std::pair{games.front(), turns.front()};
    auto pick = [preferQuick](const std::vector<int32_t>& v) {
        return preferQuick ? *std::min_element(v.begin(), v.end()) : *std::max_element(v.begin(), v.end());
    };
    // From "300+20" and "600+10" this gives 300 and 10 when quick is preferred, else 600 and 20.
    return std::pair{pick(games), pick(turns)};
}

std::optional<int32_t> BVQuickRules::color(const std::vector<std::string>& values, bool preferColor)
{
    std::vector<int32_t> colors;
    // Values after the second are neither checked nor used.
    for (size_t i = 0; i < values.size() && i < 2; ++i) {
        const int32_t c = toInt(values[i]);
        if (c != 1 && c != 2)
            return std::nullopt;
        colors.push_back(c);
    }
    if (colors.empty())
        return std::nullopt;
    // 3 minus the colour swaps 1 and 2.
    if (values.size() == 1)
        return 3 - colors.front();
    // Two or more values reach this line with both entries filled, since a refused one has already
    // returned.
    return preferColor ? std::max(colors[0], colors[1]) : std::min(colors[0], colors[1]);
}

} // namespace BV::Game
