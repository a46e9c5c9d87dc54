#pragma once
// BVVDevatkaQuickConvention: the quick-play screen of Devatka: players, the game time and the
// deck, each a group of which several options may be on; the switched-on values are the
// model's quick-play filters and resolve to one table's settings. Main thread only.

#include "game/conventions/BVVGameQuickConvention.h"

#include "platform/scene/BVTemplate.h"

namespace BV::Game::Devatka {

class BVVDevatkaQuickConvention : public BVVGameQuickConvention {
public:
    static constexpr const char* templateName = "BVVDevatkaQuickConvention";

    BVVDevatkaQuickConvention() : BVVGameQuickConvention("BVVDevatkaQuickConvention") {}

    static Platform::BVTemplatePtr registerTemplate();

    void onPlacesChange(bool on);
    void onDeckChange(bool on);
    void onTimeChange(bool on);

    std::shared_ptr<Platform::BVLabel> m_placesTitle;
    std::shared_ptr<Views::BVVSelectableMultiGroup> m_placesSelectable;
    std::shared_ptr<Platform::BVLabel> m_timeTitle;
    std::shared_ptr<Views::BVVSelectableMultiGroup> m_timeSelectable;
    std::shared_ptr<Platform::BVLabel> m_deckTitle;
    std::shared_ptr<Views::BVVSelectableMultiGroup> m_deckSelectable;
    bool m_preferMulti = false;
    bool m_preferDeck = false;
    bool m_preferQuick = true;

protected:
    void onAwake() override;
    void onCreate() override;
    void onStart() override;
    BVMGameConventionPtr makeModel(const std::string& handle) override;
};

} // namespace BV::Game::Devatka
