#pragma once
// BVVCasinoSeat, BVVCasinoSeatMy: the badges of the casino tables' seats. A casino seat has no
// clock of its own until a player sits on it: an empty seat shows no clock at all.
// casinoSeats(view) gives a table view these seats in place of the shared ones. Main thread only.

#include "game/views/BVVGamePlace.h"

namespace BV::Game {
class BVVGame;
}

namespace BV::Game::Casino {

class BVVCasinoSeat : public BVVGamePlace {
public:
    BVVCasinoSeat() : BVVGamePlace("BVVCasinoSeat") {}
    void onStart() override;
    void update() override;
};

class BVVCasinoSeatMy : public BVVGamePlaceMy {
public:
    void onStart() override;
    void update() override;
};

// Hides a seat's clocks while nobody sits on it.
void hideClocksWhenEmpty(BVVGamePlace& seat);
// The table view's seat templates, each key's with the casino badges.
void casinoSeats(BVVGame& view);

} // namespace BV::Game::Casino
