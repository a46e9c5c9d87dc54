#pragma once
// BVVJokerQuickConvention: the quick-play screen of Joker: players, the game time and the game
// type, each a group of which several options may be on; the switched-on values are the
// model's quick-play filters and resolve to one table's settings. Main thread only.

#include "game/conventions/BVVOptionsQuickConvention.h"

namespace BV::Game::Joker {

class BVVJokerQuickConvention : public BVVOptionsQuickConvention {
public:
    static constexpr const char* templateName = "BVVJokerQuickConvention";

    BVVJokerQuickConvention() : BVVOptionsQuickConvention("BVVJokerQuickConvention", screen()) {}

    static Platform::BVTemplatePtr registerTemplate() { return registerQuick<BVVJokerQuickConvention>(); }
    static const BVQuickScreen& screen();

protected:
    BVMGameConventionPtr makeModel(const std::string& handle) override;
};

} // namespace BV::Game::Joker
