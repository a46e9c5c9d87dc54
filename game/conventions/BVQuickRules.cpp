#include "game/conventions/BVQuickRules.h"

#include "core/BVCommon.h"

#include <algorithm>

namespace BV::Game {

namespace {
int32_t toInt(const std::string& s) { return Common::BVCommon::stringToInt(s); }
} // namespace

std::optional<int32_t> BVQuickRules::number(const std::vector<std::string>& selected, const BVQuickNumber& rule,
                                            const std::string& key)
{
    std::vector<std::string> values = selected;
    if (rule.firstTwo && values.size() > 2)
        values.resize(2);
    if (values.empty() || (rule.upTo > 0 && static_cast<int32_t>(values.size()) > rule.upTo))
        return std::nullopt;
    if (values.size() == 1)
        return toInt(values.front());
    for (const auto& r : rule.keyRules)
        if (r.key == key && std::find(values.begin(), values.end(), r.value) != values.end())
            return toInt(r.value);
    std::vector<int32_t> numbers;
    for (const auto& v : values)
        numbers.push_back(toInt(v));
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

} // namespace BV::Game
