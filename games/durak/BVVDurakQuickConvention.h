#pragma once
// BVVDurakQuickConvention: the quick-play screen of Durak: players, deck and neighbours-only,
// each a group of which several options may be on; the switched-on values are the model's
// quick-play filters and resolve to one table's settings. The stored and sent neighbours
// filter always carries "0" besides the user's choice; creation strips it again. Main thread.

#include "game/conventions/BVQuickRules.h"
#include "game/conventions/BVVGameQuickConvention.h"

namespace BV::Views {
class BVVSelectableMultiGroup;
}

namespace BV::Game::Durak {

class BVVDurakQuickConvention : public BVVGameQuickConvention {
public:
    static constexpr const char* templateName = "BVVDurakQuickConvention";

    BVVDurakQuickConvention() : BVVGameQuickConvention("BVVDurakQuickConvention") {}

    void onPlacesChange(bool on);
    void onDeckChange(bool on);
    void onAddnearonlyChange(bool on);
    void onCreateTouchDurak();

    std::shared_ptr<Platform::BVLabel> m_placesTitle;
    std::shared_ptr<Views::BVVSelectableMultiGroup> m_placesSelectable;
    std::shared_ptr<Platform::BVLabel> m_deckTitle;
    std::shared_ptr<Views::BVVSelectableMultiGroup> m_deckSelectable;
    std::shared_ptr<Platform::BVLabel> m_addnearonlyTitle;
    std::shared_ptr<Views::BVVSelectableMultiGroup> m_addnearonlySelectable;
    bool m_preferMulti = false;
    bool m_preferDeck = false;
    bool m_preferAdd = false;

protected:
    void onAwake() override;
    void onCreate() override;
    void onStart() override;
    BVMGameConventionPtr makeModel(const std::string& handle) override;
};

} // namespace BV::Game::Durak
