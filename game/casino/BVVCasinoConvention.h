#pragma once
// BVVCasinoConvention: what the create-table screens of the casino tables share: the betting
// time picker, the hidden-bets row and Create enabled only while the balance covers the stake.
// The screens build the rows and read a BVMCasinoConvention model. Main thread only.

#include "game/conventions/BVVGameConvention.h"

#include <cstdint>
#include <memory>

namespace BV::Game::Casino {

class BVMCasinoConvention;

class BVVCasinoConvention : public BVVGameConvention {
public:
    explicit BVVCasinoConvention(const char* className) : BVVGameConvention(className) {}

    void onTimeBetChange(int32_t index);
    void onHideBetChange(bool on);
    // Create only while the balance covers the stake.
    void checkStake();

    std::shared_ptr<Platform::BVLabel> m_timeBetTitle;
    std::shared_ptr<BVVConventionChoice> m_timeBetDropdown;
    std::shared_ptr<Platform::BVLabel> m_hideBetTitle;
    std::shared_ptr<Views::BVVSelectableGroup> m_hideBetSelectable;

protected:
    std::shared_ptr<BVMCasinoConvention> casinoModel() const;
};

} // namespace BV::Game::Casino
