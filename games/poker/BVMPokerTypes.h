#pragma once
// The poker enumerations every poker file uses: hand states, seat states, action bits,
// combinations and win reasons, with their wire words. Values are the protocol's.

#include <cstdint>
#include <optional>
#include <string_view>

namespace BV::Game::Poker {

enum BVPokerState : int32_t {
    BVPokerStateNone = 0,
    BVPokerStateNoGame = 1,
    BVPokerStateBegin = 2,
    BVPokerStateShop = 3,
    BVPokerStateReplace = 4,
    BVPokerStateFinish = 5,
};

enum BVPokerPlaceState : int32_t {
    BVPokerPlaceStateNone = 0,
    BVPokerPlaceStateNoGame = 1,
    BVPokerPlaceStateOutGame = 2,
    BVPokerPlaceStateGame = 3,
    BVPokerPlaceStateFold = 4,
    BVPokerPlaceStateAllIn = 5,
    BVPokerPlaceStateWin = 6,
};

enum BVPokerActions : int32_t {
    BVPokerActionNone = 0,
    BVPokerActionSmallBlind = 1,
    BVPokerActionBigBlind = 2,
    BVPokerActionFold = 4,
    BVPokerActionCheck = 8,
    BVPokerActionBet = 16,
    BVPokerActionCall = 32,
    BVPokerActionRaise = 64,
    BVPokerActionAllIn = 128,
    BVPokerActionReplace = 256,
    BVPokerActionNoReplace = 512,
    BVPokerActionSetCoins = 1024,
    BVPokerActionResetCoins = 2048,
    BVPokerActionActive = 4096,
    BVPokerActionContinue = 8192,
    BVPokerActionInWait = 16384,
    BVPokerActionOutWait = 32768,
    BVPokerActionError = 65536,
};

enum BVPokerCombinations : int32_t {
    BVPokerCombinationNone = 0,
    BVPokerCombinationRoyalFlush = 1,
    BVPokerCombinationStraightFlush = 2,
    BVPokerCombinationFourOfAKind = 3,
    BVPokerCombinationFullHouse = 4,
    BVPokerCombinationFlush = 5,
    BVPokerCombinationStraight = 6,
    BVPokerCombinationThreeOfAKind = 7,
    BVPokerCombinationTwoPairs = 8,
    BVPokerCombinationOnePair = 9,
    BVPokerCombinationThreeHigh = 10,
    BVPokerCombinationFourHigh = 11,
    BVPokerCombinationFiveHigh = 12,
    BVPokerCombinationSixHigh = 13,
    BVPokerCombinationSevenHigh = 14,
    BVPokerCombinationEightHigh = 15,
    BVPokerCombinationNineHigh = 16,
    BVPokerCombinationTenHigh = 17,
    BVPokerCombinationJackHigh = 18,
    BVPokerCombinationQueenHigh = 19,
    BVPokerCombinationKingHigh = 20,
    BVPokerCombinationAceHigh = 21,
};

enum BVPokerFinish : int32_t {
    BVPokerFinishNone = 0,
    BVPokerFinishAllFold = 1,
    BVPokerFinishNormal = 2,
};

// The hand state of a wire word; none for a word that is not one.
std::optional<BVPokerState> pokerStateOf(std::string_view word);
// The action bit of a wire word (case matters); 0 for any other word.
int32_t pokerActionOf(std::string_view word);

} // namespace BV::Game::Poker
