#pragma once
// BVVDebertzQuickConvention: the quick-play screen of Debertz: players, the Kharkov rules and
// the game's length, each a group of which several options may be on; the switched-on values
// are the model's quick-play filters and resolve to one table's settings. Both variants
// switched on give the Kharkov rules except for the "moscow" entry. Main thread only.

#include "game/conventions/BVVOptionsQuickConvention.h"

namespace BV::Game::Debertz {

class BVVDebertzQuickConvention : public BVVOptionsQuickConvention {
public:
    static constexpr const char* templateName = "BVVDebertzQuickConvention";

    BVVDebertzQuickConvention() : BVVOptionsQuickConvention("BVVDebertzQuickConvention", screen()) {}

    static Platform::BVTemplatePtr registerTemplate() { return registerQuick<BVVDebertzQuickConvention>(); }
    static const BVQuickScreen& screen();

protected:
    BVMGameConventionPtr makeModel(const std::string& handle) override;
};

} // namespace BV::Game::Debertz
