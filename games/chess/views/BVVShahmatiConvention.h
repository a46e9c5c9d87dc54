#pragma once
// BVVShahmatiConvention: the create-table screen of chess: the two-sided board games' clock,
// colour and swap rows (BVVSidesConvention) over the three clock presets. Main thread only.

#include "game/conventions/BVVSidesConvention.h"

#include "platform/scene/BVTemplate.h"

namespace BV::Game::Shahmati::Convention {

class BVMShahmatiConvention;

class BVVShahmatiConvention : public BVVSidesConvention {
public:
    static constexpr const char* templateName = "BVVShahmatiConvention";

    BVVShahmatiConvention() : BVVSidesConvention("BVVShahmatiConvention", "shahmati", "Shahmati") {}

    // The screen's template, registered once with the calling client's library.
    static Platform::BVTemplatePtr convention();

    std::shared_ptr<BVMShahmatiConvention> shahmati() const;

    // The clock's controls under this game's names.
    std::shared_ptr<Platform::BVLabel>& m_timeGameShahmati = m_clockGame;
    std::shared_ptr<BVVConventionChoice>& m_timeGameDropdownShahmati = m_clockGameChoice;
    std::shared_ptr<Platform::BVLabel>& m_timeTurnShahmati = m_clockTurn;
    std::shared_ptr<BVVConventionChoice>& m_timeTurnDropdownShahmati = m_clockTurnChoice;

protected:
    BVMGameConventionPtr makeModel(const std::string& handle) override;
};

} // namespace BV::Game::Shahmati::Convention
