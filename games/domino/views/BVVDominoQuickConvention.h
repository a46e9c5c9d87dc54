#pragma once
// BVVDominoQuickConvention: the quick-play screen of the domino games: players, the score that
// ends a game and drawing from the stock, each a group of which several options may be on; the
// switched-on values are the model's quick-play filters and resolve to one table's settings.
// Only "domino_classical" lets the player choose score and drawing: the other games show 100
// and drawing on, locked, and keep no filter for them. Main thread only.

#include "game/conventions/BVVOptionsQuickConvention.h"

namespace BV::Game::Domino {

class BVVDominoQuickConvention : public BVVOptionsQuickConvention {
public:
    static constexpr const char* templateName = "BVVDominoQuickConvention";

    BVVDominoQuickConvention() : BVVOptionsQuickConvention("BVVDominoQuickConvention", screen()) {}

    static Platform::BVTemplatePtr registerTemplate() { return registerQuick<BVVDominoQuickConvention>(); }
    static const BVQuickScreen& screen();

protected:
    BVMGameConventionPtr makeModel(const std::string& handle) override;
};

} // namespace BV::Game::Domino
