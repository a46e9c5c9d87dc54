#pragma once
// BVVDebertzQuickConvention: the quick-play screen of Debertz: players, the Kharkov rules and
// the game's length, each a group of which several options may be on; the switched-on values
// are the model's quick-play filters and resolve to one table's settings. Main thread only.

#include "game/conventions/BVVGameQuickConvention.h"

#include "platform/scene/BVTemplate.h"

namespace BV::Game::Debertz {

class BVVDebertzQuickConvention : public BVVGameQuickConvention {
public:
    static constexpr const char* templateName = "BVVDebertzQuickConvention";

    BVVDebertzQuickConvention() : BVVGameQuickConvention("BVVDebertzQuickConvention") {}

    static Platform::BVTemplatePtr registerTemplate();

    void onPlacesChange(bool on);
    void onKharkovChange(bool on);
    void onMaxscoreChange(bool on);

    std::shared_ptr<Platform::BVLabel> m_placesTitle;
    std::shared_ptr<Views::BVVSelectableMultiGroup> m_placesSelectable;
    std::shared_ptr<Platform::BVLabel> m_maxscoreTitle;
    std::shared_ptr<Views::BVVSelectableMultiGroup> m_maxscoreSelectable;
    std::shared_ptr<Platform::BVLabel> m_kharkovTitle;
    std::shared_ptr<Views::BVVSelectableMultiGroup> m_kharkovSelectable;
    bool m_preferMulti = false;
    bool m_preferKharkov = true;
    bool m_preferLong = false;

protected:
    void onAwake() override;
    void onCreate() override;
    void onStart() override;
    BVMGameConventionPtr makeModel(const std::string& handle) override;
};

} // namespace BV::Game::Debertz
