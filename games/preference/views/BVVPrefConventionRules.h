#pragma once
// The rules of the Preference create-table page, apart from its controls: which all-pass
// options a variant lets the user press, which house rules a variant fixes, the whist-price
// texts and the link between the bet and the whist price. Pure functions.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace BV::Game::Pref::ConventionRules {

// Pressable options of the progression group (5 options, values 0..4) and of the exit group
// (3 options, values 1..3) for a variant (1 Sochi, 2 Piter, 3 Rostov).
std::array<bool, 5> progressPressable(int32_t gameType);
std::array<bool, 3> exitPressable(int32_t gameType);

// How a house rule's two-option switch stands for a variant.
enum class Lock {
    Pressable, // both options pressable
    Untouched, // pressability left as it is
    Locked,    // only the selected option pressable, so the fixed choice shows
};
// The rules in the model's order: whist10, stalingrad, exitWithout3, noWhistRaspasyExit,
// bonusForPrikup, raspasySlide, passPassWhist, firstTurnVsvetluy.
std::array<Lock, 8> ruleLocks(int32_t gameType);

// A whist price in hundredths as the screen writes it: the shortest decimal, with a point
// whatever the user's locale ("0.2", "10", "2000").
std::string whistPriceText(int32_t price);

// The option of `values` holding `value`, else `current` (a value matching no option keeps the
// group's selection).
int32_t optionIndex(const std::vector<std::string>& values, const std::string& value, int32_t current);

// The bet of a whist price and the chip price of a bet for a chip count; 0 below one chip.
int64_t betOfWhistPrice(int64_t price, int64_t chips);
int64_t whistPriceOfBet(int64_t bet, int64_t chips);

} // namespace BV::Game::Pref::ConventionRules
