#pragma once
// BVVDominoQuickConvention: the quick-play screen of the domino games: players, the score that
// ends a game and drawing from the stock, each a group of which several options may be on; the
// switched-on values are the model's quick-play filters and resolve to one table's settings.
// Only "domino_classical" lets the player choose score and drawing: the other games show 100
// and drawing on, locked, and keep no filter for them. Main thread only.

#include "game/conventions/BVVGameQuickConvention.h"

#include "platform/scene/BVTemplate.h"

namespace BV::Game::Domino {

class BVVDominoQuickConvention : public BVVGameQuickConvention {
public:
    static constexpr const char* templateName = "BVVDominoQuickConvention";

    BVVDominoQuickConvention() : BVVGameQuickConvention("BVVDominoQuickConvention") {}

    static Platform::BVTemplatePtr registerTemplate();

    void onPlacesChange(bool on);
    void onDoborChange(bool on);
    void onMaxscoreChange(bool on);

    std::shared_ptr<Platform::BVLabel> m_placesTitle;
    std::shared_ptr<Views::BVVSelectableMultiGroup> m_placesSelectable;
    std::shared_ptr<Platform::BVLabel> m_maxscoreTitle;
    std::shared_ptr<Views::BVVSelectableMultiGroup> m_maxscoreSelectable;
    std::shared_ptr<Platform::BVLabel> m_doborTitle;
    std::shared_ptr<Views::BVVSelectableMultiGroup> m_doborSelectable;
    bool m_preferMulti = false;
    int32_t m_preferDobor = 1;
    bool m_preferLong = false;

protected:
    void onAwake() override;
    void onCreate() override;
    void onStart() override;
    BVMGameConventionPtr makeModel(const std::string& handle) override;

private:
    bool classical() const;
};

} // namespace BV::Game::Domino
