#pragma once
// BVVMatch3Convention: the create-table screen of a match-3 table. There is nothing to choose:
// the fixed settings (the last stored ones of the game, else the defaults) are handed to the
// controller in the screen's first active frame, so the table is created at once.

#include "game/conventions/BVVGameConvention.h"

#include "platform/scene/BVTemplate.h"

namespace BV::Game::Match3 {

class BVVMatch3Convention : public BVVGameConvention {
public:
    static constexpr const char* templateName = "BVVMatch3Convention";

    BVVMatch3Convention() : BVVGameConvention("BVVMatch3Convention") {}

    static Platform::BVTemplatePtr registerTemplate();

protected:
    void onStart() override;
    BVMGameConventionPtr makeModel(const std::string& handle) override;
};

} // namespace BV::Game::Match3
