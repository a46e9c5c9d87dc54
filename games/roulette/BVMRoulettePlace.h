#pragma once
// BVMRoulettePlace: one seat of a roulette table with its current and last round's stakes and
// win in chip units, as the server reports them; updated only from server data.

#include "game/framework/BVMGamePlace.h"

#include <cstdint>

namespace BV::Game::Roulette {

class BVMRoulette;

class BVMRoulettePlace : public BVMGamePlace {
public:
    BVMRoulettePlace() : BVMGamePlace("BVMRoulettePlace") {}
    BVMRoulettePlace(int32_t id, const BVMPlacePtr& place, const BVMUserPtr& user)
        : BVMGamePlace(id, place, user, "BVMRoulettePlace")
    {
    }

    bool onCreate() override;
    void onClear() override;
    // A seat's `place` node from an offer, a state change, a move or the snapshot.
    void updatePlaceModelByXmlData(const BVDataPtr& place);

    BVMRoulette* m_roulette = nullptr;
    int32_t m_bet = 0;
    int32_t m_win = 0;
    int32_t m_lastBet = 0;
    int32_t m_lastWin = 0;
};

} // namespace BV::Game::Roulette
