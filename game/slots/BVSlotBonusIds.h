#pragma once
// The server's ids of the bonus and gamble games, one list for both machine families (each
// family's model takes them as its own names). Which of them counts as a gamble is the model's.

#include <cstdint>

namespace BV::Game::Slots {

struct BVSlotBonusIds {
    static constexpr int32_t GAMBLE_TYPE_HIGH_CARD = 1;
    static constexpr int32_t GAMBLE_TYPE_COLOR_SUIT = 2;
    static constexpr int32_t BONUS_TYPE_TREASURE = 3;
    static constexpr int32_t GAMBLE_TYPE_COLOR_UP = 4;
    static constexpr int32_t BONUS_TYPE_RACEGAME = 7;
    static constexpr int32_t BONUS_TYPE_TREASURYFIND = 8;
    static constexpr int32_t BONUS_TYPE_FREESPIN_MULTI = 9;
    static constexpr int32_t BONUS_TYPE_EXPANDING = 12;
    static constexpr int32_t BONUS_TREASURY_QUEST = 13;
    static constexpr int32_t BONUS_FREESPIN_QUEST = 14;
    static constexpr int32_t BONUS_MULTI_ROULETTE = 15;
    static constexpr int32_t BONUS_RGB = 17;
    static constexpr int32_t BONUS_TYPE_MATCH3 = 19;
    static constexpr int32_t GAMBLE_TYPE_MATCH3 = 20;
    // One id, two boards: the script family plays it as the triplets, the server family as its
    // box board.
    static constexpr int32_t BONUS_TYPE_TRIPLETS = 21;
    static constexpr int32_t BONUS_TYPE_WD = 21;
    static constexpr int32_t GAMBLE_TYPE_DICE = 22;
    static constexpr int32_t BONUS_TYPE_WHEEL = 23;
    static constexpr int32_t BONUS_TYPE_WHEEL_JACKPOT = 24;
    static constexpr int32_t BONUS_TYPE_BOX_SELECT = 25;
    static constexpr int32_t BONUS_TYPE_COLOR_SELECT = 26;
    static constexpr int32_t BONUS_TYPE_JACKPOT_WHEEL_THREE = 27;
    static constexpr int32_t BONUS_TYPE_BOX_MINE = 28;
    static constexpr int32_t BONUS_TYPE_JACKPOT_REELS = 29;
    static constexpr int32_t BONUS_TYPE_BLACKJACK = 30;
    static constexpr int32_t BONUS_TYPE_JACKPOT_WHEEL_RORIDU = 31;
};

} // namespace BV::Game::Slots
