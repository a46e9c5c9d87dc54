#pragma once
// BVVJokerConvention: the create-table screen of Joker: the common controls and the game type
// (6 the full game, 7 mini; the options' values). Main thread only.

#include "game/conventions/BVVGameConvention.h"

#include "platform/scene/BVTemplate.h"

namespace BV::Game::Joker {

class BVVJokerConvention : public BVVGameConvention {
public:
    static constexpr const char* templateName = "BVVJokerConvention";

    BVVJokerConvention() : BVVGameConvention("BVVJokerConvention") {}

    static Platform::BVTemplatePtr registerTemplate();

    void onGametypeChange(bool on);

    std::shared_ptr<Platform::BVLabel> m_gameTypeTitle;
    std::shared_ptr<Views::BVVSelectableGroup> m_gameTypeSelectable;

protected:
    void onAwake() override;
    void onStart() override;
    BVMGameConventionPtr makeModel(const std::string& handle) override;
};

} // namespace BV::Game::Joker
