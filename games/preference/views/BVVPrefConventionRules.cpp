/*
 * Stateless rules behind the create-table page: which choices each variant leaves pressable, how a
 * price is written, and how bet and whist price convert into each other.
 */
#include "games/preference/views/BVVPrefConventionRules.h"

namespace BV::Game::Pref::ConventionRules {

std::array<bool, 5> progressPressable(int32_t gameType)
{
    switch (gameType) {
    case 1: return {true, true, false, false, false};
    case 2: return {false, false, true, true, false};
    case 3: return {false, false, false, false, true};
    // An unknown variant gets all false, so nothing is pressable.
    default: return {};
    }
}

std::array<bool, 3> exitPressable(int32_t gameType)
{
    switch (gameType) {
    case 1: return {true, true, false};
    case 2: return {false, true, true};
    case 3: return {true, false, false};
    default: return {};
    }
}

std::array<Lock, 8> ruleLocks(int32_t gameType)
{
    const auto fixed = [](bool on) { return on ? Lock::Locked : Lock::Pressable; };
    // The entries go by position, in the order of the model's rule list, so a rule moved there
    // must move here too.
    return {fixed(gameType == 2),                   // whist10
            Lock::Untouched,                        // stalingrad
            fixed(gameType == 2 || gameType == 3),  // exitWithout3
            fixed(gameType == 3),                   // noWhistRaspasyExit
            fixed(gameType == 1),                   // bonusForPrikup
            Lock::Locked,                           // raspasySlide
            Lock::Locked,                           // passPassWhist
            Lock::Pressable};                       // firstTurnVsvetluy
}

std::string whistPriceText(int32_t price)
{
    const bool negative = price < 0;
    // Widened before negating, because the lowest int32 has no positive counterpart.
    const int64_t v = negative ? -static_cast<int64_t>(price) : price;
    std::string out = std::to_string(v / 100);
    int64_t frac = v % 100;
    if (frac != 0) {
        // The price is in hundredths: 5 needs the leading zero to become "0.05", while 1250 has
        // its last zero trimmed and becomes "12.5".
        std::string digits = frac < 10 ? "0" + std::to_string(frac) : std::to_string(frac);
        while (!digits.empty() && digits.back() == '0')
            digits.pop_back();
        out += "." + digits;
    }
    return negative ? "-" + out : out;
}

int32_t optionIndex(const std::vector<std::string>& values, const std::string& value, int32_t current)
{
    for (size_t i = 0; i < values.size(); ++i)
        if (values[i] == value)
            return static_cast<int32_t>(i);
    // With no match the caller's current index stands; with duplicates the first one wins.
    return current;
}

int64_t betOfWhistPrice(int64_t price, int64_t chips)
{
    return price * chips;
}

int64_t whistPriceOfBet(int64_t bet, int64_t chips)
{
    // Fewer than one chip gives 0 instead of a division by zero. The division drops the remainder,
    // so 550 with 100 chips gives 5, which converts back to 500.
    return chips < 1 ? 0 : bet / chips;
}

} // namespace BV::Game::Pref::ConventionRules
