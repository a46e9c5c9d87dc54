#pragma once
// BVVDominoConvention: the create-table screen of the domino games: the common controls, the
// score that ends a game and drawing from the stock. Only "domino_classical" lets the creator
// choose them; the other games show 100 and drawing on, fixed. Main thread only.

#include "game/conventions/BVVGameConvention.h"

#include "platform/scene/BVTemplate.h"

namespace BV::Game::Domino {

class BVVDominoConvention : public BVVGameConvention {
public:
    static constexpr const char* templateName = "BVVDominoConvention";

    BVVDominoConvention() : BVVGameConvention("BVVDominoConvention") {}

    // The screen's template, registered once with the calling client's library.
    static Platform::BVTemplatePtr registerTemplate();

    void onMaxscoreChange(bool selected);
    void onDoborChange(bool selected);

    std::shared_ptr<Platform::BVLabel> m_maxscoreTitle, m_doborTitle;
    std::shared_ptr<Views::BVVSelectableGroup> m_maxscoreSelectable, m_doborSelectable;

protected:
    void onAwake() override;
    void onStart() override;
    BVMGameConventionPtr makeModel(const std::string& handle) override;
};

} // namespace BV::Game::Domino
