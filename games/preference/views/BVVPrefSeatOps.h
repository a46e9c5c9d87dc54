#pragma once
// What the screen of a Preference table asks of the own seat: the two discard cards laid on the
// line field one by one and taken back, the discard sent, and the answers behind the windows'
// buttons. Each checks the deal's state and the seat's role again and sends nothing when they
// do not hold; the server stays the judge. Main thread only.

#include "games/preference/BVMPrefPlace.h"

#include <cstdint>
#include <string>
#include <vector>

namespace BV::Game::Pref::Ops {

int32_t stateOf(const BVMPrefPlaceMy& seat);
// A "turn" record with the deal state first, through the table's controller.
void send(BVMPrefPlaceMy& seat, const std::vector<std::pair<std::string, std::string>>& attrs);

// ---- The discard
bool snestiOneCardWithDelay(BVMPrefPlaceMy& seat, const BVCardPtr& card, float delay);
bool revertOneCardWithDelay(BVMPrefPlaceMy& seat, const BVCardPtr& card, float delay);
// The two cards of the line field to the discard pile, sent as one record.
bool turnSnestiTwoCardsWithDelay(BVMPrefPlaceMy& seat, float delay);
int32_t lineCards(const BVMPrefPlaceMy& seat);

// ---- Answers
void turnBid(BVMPrefPlaceMy& seat, int32_t bid);
void turnBidPass(BVMPrefPlaceMy& seat);
void turnBidMisere(BVMPrefPlaceMy& seat);
void turnBidMisereNoPrikup(BVMPrefPlaceMy& seat);
void turnExitWithout3(BVMPrefPlaceMy& seat);
bool exitWithout3Allowed(const BVMPrefPlaceMy& seat);
bool stalingrad(const BVMPrefPlaceMy& seat);
void turnMisereSelect(BVMPrefPlaceMy& seat, bool whist);
void turnWhistOrPass(BVMPrefPlaceMy& seat, int32_t answer); // 101 whist, 100 pass, 102 half whist
void turnOpenOrClose(BVMPrefPlaceMy& seat, bool open);
void turnSelfGame(BVMPrefPlaceMy& seat, bool yes);
void turnRequestSelfGame(BVMPrefPlaceMy& seat, int32_t variant);
void turnReturnSnosTurn(BVMPrefPlaceMy& seat);
void turnReturnSnosReturn(BVMPrefPlaceMy& seat);

} // namespace BV::Game::Pref::Ops
