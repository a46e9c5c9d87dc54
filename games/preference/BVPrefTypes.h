#pragma once
// The deal states, play types, contracts and claim answers of Preference, and the contract
// arithmetic the views use (rank, suit and talon flag of a contract and back). The numbers are
// the wire values of the server's records. Pure functions, no state.

#include <cstdint>
#include <string>

namespace BV::Game::Pref {

enum BVPrefState : int32_t {
    BVPrefStateNone = 0,
    BVPrefStateTorgovlya = 1,
    BVPrefStateSnos = 2,
    BVPrefStateZakaz = 3,
    BVPrefStateMisereSelect = 4,
    BVPrefStateWhist = 5,
    BVPrefStateOpenOrClose = 6,
    BVPrefStateGame = 7,
    BVPrefStateSelfGame = 8,
};

enum BVPrefGameType : int32_t {
    BVPrefGameTypeNone = 0,
    BVPrefGameTypeOpen = 1,
    BVPrefGameTypeClose = 2,
    BVPrefGameTypeRaspasy = 3,
    BVPrefGameTypeMisere = 4,
};

// Contracts 1..29 rise in value: suits spades, clubs, diamonds, hearts, no trump; misere between
// the eights and the nines; the contracts without talon after the plain nine and ten.
enum BVPrefOrder : int32_t {
    BVPrefOrderNone = -1,
    BVPrefOrder6Pik = 1,
    BVPrefOrder6Tref = 2,
    BVPrefOrder6Buben = 3,
    BVPrefOrder6Cherv = 4,
    BVPrefOrder6 = 5,
    BVPrefOrder7Pik = 6,
    BVPrefOrder7Tref = 7,
    BVPrefOrder7Buben = 8,
    BVPrefOrder7Cherv = 9,
    BVPrefOrder7 = 10,
    BVPrefOrder8Pik = 11,
    BVPrefOrder8Tref = 12,
    BVPrefOrder8Buben = 13,
    BVPrefOrder8Cherv = 14,
    BVPrefOrder8 = 15,
    BVPrefOrderMisere = 16,
    BVPrefOrder9Pik = 17,
    BVPrefOrder9Tref = 18,
    BVPrefOrder9Buben = 19,
    BVPrefOrder9Cherv = 20,
    BVPrefOrder9 = 21,
    BVPrefOrderMisereNoPrikup = 22,
    BVPrefOrder9NoPrikup = 23,
    BVPrefOrder10Pik = 24,
    BVPrefOrder10Tref = 25,
    BVPrefOrder10Buben = 26,
    BVPrefOrder10Cherv = 27,
    BVPrefOrder10 = 28,
    BVPrefOrder10NoPrikup = 29,
    BVPrefOrderPass = 100,
    BVPrefOrderWhist = 101,
    BVPrefOrderHalfWhist = 102,
    BVPrefOrderExitWithout3 = 200,
};

enum BVPrefSelfGame : int32_t {
    BVPrefSelfGameNone = 0,
    BVPrefSelfGameSelfGame = 1,
    BVPrefSelfGameTake7 = 2,
    BVPrefSelfGameTake8 = 3,
    BVPrefSelfGameTake9 = 4,
    BVPrefSelfGameTake10 = 5,
    BVPrefSelfGameNo1 = 6,
    BVPrefSelfGameNo2 = 7,
};

// Rank 6..10 of a contract 1..29; misere and every other value 0.
int32_t rangOfTheBid(int32_t bid);
// Suit 1..4 (the card toolkit's) of a suit contract; no trump and every other value 0.
int32_t suitOfTheBid(int32_t bid);
// false only for the three contracts without talon (22, 23, 29).
bool isTherePrikupInTheBid(int32_t bid);
// The contract of a rank (0 misere, 6..10), a suit (0 no trump, 1..4) and the talon flag; 0 when
// there is none. A suit contract has no form without talon, so the flag counts for no trump only.
int32_t valueOfTheBidByRangAndBySuitWithPrikup(int32_t rang, int32_t suit, bool prikup);

// A comma list of card ids as the server sent it, with every entry that is not an id 0..52 read
// as a face-down card (0); `bad` counts those entries.
std::string prefCardList(const std::string& text, int32_t* bad = nullptr);

} // namespace BV::Game::Pref
