/*
 * Turns wire texts into bone ids and back, and unpacks the comma lists of a reconnect or an offer.
 * Nothing here keeps state, and unreadable text gives an empty optional, not an error.
 */
#include "games/domino/BVDominoLine.h"

namespace BV::Game::Domino::Line {

namespace {
bool isPip(char c)
{
    return c >= '0' && c <= '6';
}

std::vector<std::string> split(std::string_view text, char by)
{
    std::vector<std::string> out;
    size_t at = 0;
    while (true) {
        const size_t next = text.find(by, at);
        out.emplace_back(text.substr(at, next == std::string_view::npos ? std::string_view::npos : next - at));
        if (next == std::string_view::npos)
            return out;
        at = next + 1;
    }
}
} // namespace

std::optional<int32_t> boneId(std::string_view text)
{
    if (text.size() != 2 || !isPip(text[0]) || !isPip(text[1]))
        return std::nullopt;
    // Each half is stored one higher than its pip, so "05" gives 5 + 11 = 16 and the double blank
    // gives 11.
    return 10 * (text[0] - '0') + (text[1] - '0') + 11;
}

std::string boneText(int32_t id)
{
    const int32_t n = pips(id);
    return n >= 0 && n < 10 ? "0" + std::to_string(n) : std::to_string(n);
}

bool isBone(int32_t id)
{
    const int32_t a = id / 10, b = id % 10;
    return a >= 1 && a <= 7 && b >= 1 && b <= 7;
}

int32_t pipSum(const std::vector<int32_t>& ids)
{
    int32_t sum = 0;
    for (int32_t id : ids)
        if (isBone(id))
            sum += id / 10 - 1 + id % 10 - 1;
    return sum;
}

std::optional<std::vector<int32_t>> armOf(std::string_view die)
{
    const auto items = split(die, ',');
    if (items.size() % 2 == 0)
        return std::nullopt;
    std::vector<int32_t> out;
    // For "x,3,4,4,1" the pairs are "34" and "41", giving 45 and 52. A text with no comma is one
    // item and gives an empty arm.
    for (size_t i = 1; i + 1 < items.size(); i += 2) {
        const auto id = boneId(items[i] + items[i + 1]);
        // The length check stops an empty item followed by "34" from passing as a bone.
        if (!id || items[i].size() != 1)
            return std::nullopt;
        out.push_back(*id);
    }
    return out;
}

std::optional<int32_t> crossPips(std::string_view text)
{
    if (text.size() == 1 && isPip(text[0]))
        return text[0] - '0';
    if (text.size() == 2 && isPip(text[0]) && isPip(text[1]))
        return 10 * (text[0] - '0') + (text[1] - '0');
    return std::nullopt;
}

std::vector<std::string> offerList(std::string_view value)
{
    const size_t semi = value.rfind(';');
    const auto last = semi == std::string_view::npos ? value : value.substr(semi + 1);
    // Without this, split would return one empty string instead of no offers.
    if (last.empty())
        return {};
    return split(last, ',');
}

} // namespace BV::Game::Domino::Line
