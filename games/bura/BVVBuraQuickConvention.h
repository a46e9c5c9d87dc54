#pragma once
// BVVBuraQuickConvention: the quick-play screen of Bura: players, penalty limit and face-down
// play, each a group of which several options may be on; the switched-on values are the
// model's quick-play filters and resolve to one table's settings. Main thread only.

#include "game/conventions/BVQuickRules.h"
#include "game/conventions/BVVGameQuickConvention.h"

namespace BV::Views {
class BVVSelectableMultiGroup;
}

namespace BV::Game::Bura {

class BVVBuraQuickConvention : public BVVGameQuickConvention {
public:
    static constexpr const char* templateName = "BVVBuraQuickConvention";

    BVVBuraQuickConvention() : BVVGameQuickConvention("BVVBuraQuickConvention") {}

    void onPlacesChange(bool on);
    void onFacedownChange(bool on);
    void onMaxscoreChange(bool on);

    std::shared_ptr<Platform::BVLabel> m_placesTitle;
    std::shared_ptr<Views::BVVSelectableMultiGroup> m_placesSelectable;
    std::shared_ptr<Platform::BVLabel> m_maxscoreTitle;
    std::shared_ptr<Views::BVVSelectableMultiGroup> m_maxscoreSelectable;
    std::shared_ptr<Platform::BVLabel> m_facedownTitle;
    std::shared_ptr<Views::BVVSelectableMultiGroup> m_facedownSelectable;
    bool m_preferMulti = false;
    int32_t m_preferFace = 1;
    bool m_preferLong = false;

protected:
    void onAwake() override;
    void onCreate() override;
    void onStart() override;
    BVMGameConventionPtr makeModel(const std::string& handle) override;
};

} // namespace BV::Game::Bura
