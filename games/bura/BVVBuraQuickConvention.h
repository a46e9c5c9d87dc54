#pragma once
// BVVBuraQuickConvention: the quick-play screen of Bura: players, penalty limit and face-down
// play, each a group of which several options may be on; the switched-on values are the
// model's quick-play filters and resolve to one table's settings. Both face-down options
// switched on give the variant's own. Main thread only.

#include "game/conventions/BVVOptionsQuickConvention.h"

namespace BV::Game::Bura {

class BVVBuraQuickConvention : public BVVOptionsQuickConvention {
public:
    static constexpr const char* templateName = "BVVBuraQuickConvention";

    BVVBuraQuickConvention() : BVVOptionsQuickConvention("BVVBuraQuickConvention", screen()) {}

    static const BVQuickScreen& screen();

    // The groups by their names.
    std::shared_ptr<Views::BVVSelectableMultiGroup> m_placesSelectable, m_maxscoreSelectable, m_facedownSelectable;

protected:
    void onAwake() override;
    // None for a handle that is not Bura's.
    BVMGameConventionPtr makeModel(const std::string& handle) override;
};

} // namespace BV::Game::Bura
