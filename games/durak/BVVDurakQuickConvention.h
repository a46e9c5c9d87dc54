#pragma once
// BVVDurakQuickConvention: the quick-play screen of Durak: players, deck and neighbours-only,
// each a group of which several options may be on; the switched-on values are the model's
// quick-play filters and resolve to one table's settings. The stored and sent neighbours
// filter always carries "0" besides the user's choice; creation strips it again. The team
// variants hide the players and the neighbours. Main thread.

#include "game/conventions/BVVOptionsQuickConvention.h"

namespace BV::Game::Durak {

class BVVDurakQuickConvention : public BVVOptionsQuickConvention {
public:
    static constexpr const char* templateName = "BVVDurakQuickConvention";

    BVVDurakQuickConvention() : BVVOptionsQuickConvention("BVVDurakQuickConvention", screen()) {}

    static const BVQuickScreen& screen();

    // The groups by their names.
    std::shared_ptr<Views::BVVSelectableMultiGroup> m_placesSelectable, m_deckSelectable, m_addnearonlySelectable;

protected:
    void onAwake() override;
    // None for a handle that is not Durak's.
    BVMGameConventionPtr makeModel(const std::string& handle) override;
};

} // namespace BV::Game::Durak
