#pragma once
// BVVDurakConvention: the create-table screen of Durak: the common controls and the deck,
// priority and neighbours-only groups. The screen alone keeps seats, deck and neighbours-only
// consistent (the 24-card deck for at most four seats, the 52-card deck and neighbours-only
// for four or more); a team table has four seats, fixed. Main thread only.

#include "game/conventions/BVVGameConvention.h"

namespace BV::Game::Durak {

class BVVDurakConvention : public BVVGameConvention {
public:
    static constexpr const char* templateName = "BVVDurakConvention";
    static constexpr int64_t kRecheckDelay = 100;

    BVVDurakConvention() : BVVGameConvention("BVVDurakConvention") {}

    void onPlacesChangeDurak(bool on);
    void onGameTypeChange(bool on);
    void onPriorityChange(bool on);
    void onNeighboursChange(bool on);

    std::shared_ptr<Platform::BVLabel> m_gameTypeTitle, m_priorityTitle, m_neighboursTitle;
    std::shared_ptr<Views::BVVSelectableGroup> m_gameTypeSelectable, m_prioritySelectable, m_neighboursSelectable;

protected:
    void onAwake() override;
    void onStart() override;
    BVMGameConventionPtr makeModel(const std::string& handle) override;

private:
    void onRecheck(const Common::BVEventPtr& e);
    bool m_teamFixed = false;
};

} // namespace BV::Game::Durak
