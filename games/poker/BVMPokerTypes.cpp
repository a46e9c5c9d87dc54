/*
 * Translates the protocol's words into enum values by scanning small constant tables for an exact
 * match, without allocating.
 */
#include "games/poker/BVMPokerTypes.h"

#include <array>
#include <utility>

namespace BV::Game::Poker {

std::optional<BVPokerState> pokerStateOf(std::string_view word)
{
    // Keep the count equal to the rows: a spare slot would hold an empty word with value 0, and an
    // empty input would then match it.
    static constexpr std::array<std::pair<std::string_view, BVPokerState>, 5> kStates{{
        {"nogame", BVPokerStateNoGame},
        {"begin", BVPokerStateBegin},
        {"shop", BVPokerStateShop},
        {"replace", BVPokerStateReplace},
        {"finish", BVPokerStateFinish},
    }};
    for (const auto& [w, s] : kStates)
        if (w == word)
            return s;
    // Differs from BVPokerStateNone, which has no word of its own.
    return std::nullopt;
}

int32_t pokerActionOf(std::string_view word)
{
    // The two blinds have no word here, so no input yields bits 1 or 2.
    static constexpr std::array<std::pair<std::string_view, int32_t>, 15> kActions{{
        {"fold", BVPokerActionFold},
        {"check", BVPokerActionCheck},
        {"bet", BVPokerActionBet},
        {"call", BVPokerActionCall},
        {"raise", BVPokerActionRaise},
        {"all_in", BVPokerActionAllIn},
        {"replace_card", BVPokerActionReplace},
        {"noreplace_card", BVPokerActionNoReplace},
        {"add_coins", BVPokerActionSetCoins},
        {"reset_coins", BVPokerActionResetCoins},
        {"game_new", BVPokerActionActive},
        {"continue", BVPokerActionContinue},
        {"in_wait", BVPokerActionInWait},
        {"out_wait", BVPokerActionOutWait},
        {"error", BVPokerActionError},
    }};
    for (const auto& [w, bit] : kActions)
        if (w == word)
            return bit;
    return 0;
}

} // namespace BV::Game::Poker
