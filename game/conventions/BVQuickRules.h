#pragma once
// BVQuickRules: how a quick-play screen turns the values a user switched on for one option into
// the one value a table to be created gets. Each returns none when the field keeps its value
// (nothing switched on, or more values than the option handles).

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace BV::Game {

struct BVQuickKeyRule {
    std::string key;   // the quick key it applies to
    std::string value; // the value that wins when it is among the selected ones
};

struct BVQuickNumber {
    int32_t upTo = 0;      // the longest selection handled (0: any)
    bool firstTwo = false; // only the first two selected values count
    bool preferLarger = false;
    std::vector<BVQuickKeyRule> keyRules;
    std::string always; // a value that wins whenever it is among the selected ones, whatever the key
};

class BVQuickRules {
public:
    static std::optional<int32_t> number(const std::vector<std::string>& values, const BVQuickNumber& rule,
                                         const std::string& key);
    // One value: on exactly when it reads as `onValue`; several: `prefer`.
    static std::optional<bool> flag(const std::vector<std::string>& values, int32_t onValue, bool prefer);
    // One value: that number; several: `prefer`.
    static std::optional<int32_t> preferred(const std::vector<std::string>& values, int32_t prefer);
    // The entry of a two-entry time choice: one value gives 0 when it reads as the first entry
    // ("<game seconds>+<turn seconds>"), else 1; several give 0 when `preferQuick`, else 1.
    static std::optional<int32_t> timeEntry(const std::vector<std::string>& values, int32_t firstGame,
                                            int32_t firstTurn, bool preferQuick);
    // A paired time choice ("<game seconds>+<turn seconds>" each): one value gives its game and
    // turn seconds; two or three give the smallest game and the smallest turn part with
    // `preferQuick`, else the largest of each (the parts may come from different values). A
    // value that does not read as a pair keeps the times.
    static std::optional<std::pair<int32_t, int32_t>> pairedTime(const std::vector<std::string>& values,
                                                                 bool preferQuick);
    // The colour of a two-sided board game's filter ("1" or "2"): one value gives the other
    // colour; several the larger of the first two with `preferColor`, else the smaller. A value
    // other than 1 or 2 keeps the colour.
    static std::optional<int32_t> color(const std::vector<std::string>& values, bool preferColor);
};

} // namespace BV::Game
