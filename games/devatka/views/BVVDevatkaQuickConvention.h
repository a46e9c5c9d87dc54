#pragma once
// BVVDevatkaQuickConvention: the quick-play screen of Devatka: players, the game time and the
// deck, each a group of which several options may be on; the switched-on values are the
// model's quick-play filters and resolve to one table's settings. Main thread only.

#include "game/conventions/BVVOptionsQuickConvention.h"

namespace BV::Game::Devatka {

class BVVDevatkaQuickConvention : public BVVOptionsQuickConvention {
public:
    static constexpr const char* templateName = "BVVDevatkaQuickConvention";

    BVVDevatkaQuickConvention() : BVVOptionsQuickConvention("BVVDevatkaQuickConvention", screen()) {}

    static Platform::BVTemplatePtr registerTemplate() { return registerQuick<BVVDevatkaQuickConvention>(); }
    static const BVQuickScreen& screen();

protected:
    BVMGameConventionPtr makeModel(const std::string& handle) override;
};

} // namespace BV::Game::Devatka
