#pragma once
// BVVJokerQuickConvention: the quick-play screen of Joker: players, the game time and the game
// type, each a group of which several options may be on; the switched-on values are the
// model's quick-play filters and resolve to one table's settings. Main thread only.

#include "game/conventions/BVVGameQuickConvention.h"

#include "platform/scene/BVTemplate.h"

namespace BV::Game::Joker {

class BVVJokerQuickConvention : public BVVGameQuickConvention {
public:
    static constexpr const char* templateName = "BVVJokerQuickConvention";

    BVVJokerQuickConvention() : BVVGameQuickConvention("BVVJokerQuickConvention") {}

    static Platform::BVTemplatePtr registerTemplate();

    void onPlacesChange(bool on);
    void onTypeChange(bool on);
    void onTimeChange(bool on);

    std::shared_ptr<Platform::BVLabel> m_placesTitle;
    std::shared_ptr<Views::BVVSelectableMultiGroup> m_placesSelectable;
    std::shared_ptr<Platform::BVLabel> m_timeTitle;
    std::shared_ptr<Views::BVVSelectableMultiGroup> m_timeSelectable;
    std::shared_ptr<Platform::BVLabel> m_typeTitle;
    std::shared_ptr<Views::BVVSelectableMultiGroup> m_typeSelectable;
    bool m_preferMulti = false;
    bool m_preferMini = false;
    bool m_preferQuick = true;

protected:
    void onAwake() override;
    void onCreate() override;
    void onStart() override;
    BVMGameConventionPtr makeModel(const std::string& handle) override;
};

} // namespace BV::Game::Joker
