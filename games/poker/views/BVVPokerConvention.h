#pragma once
// BVVPokerConvention: the create-table screen of poker: the common controls with the bet
// choice shown as the blinds ("2/4"), the betting type and the buy-in that follows from the
// blinds. Create is enabled only while the balance covers the buy-in. Main thread only.

#include "game/conventions/BVVGameConvention.h"

#include "platform/scene/BVTemplate.h"

namespace BV::Game::Poker {

class BVVPokerConvention : public BVVGameConvention {
public:
    static constexpr const char* templateName = "BVVPokerConvention";

    BVVPokerConvention() : BVVGameConvention("BVVPokerConvention") {}

    static Platform::BVTemplatePtr registerTemplate();

    void onBetChangePoker(int32_t index);
    void onTypeBetChange(bool on);

    std::shared_ptr<Platform::BVLabel> m_typeBetTitle;
    std::shared_ptr<Views::BVVSelectableGroup> m_typeBetSelectable;
    std::shared_ptr<Platform::BVLabel> m_buyinTitle, m_buyin;

protected:
    void onAwake() override;
    void onStart() override;
    BVMGameConventionPtr makeModel(const std::string& handle) override;
};

} // namespace BV::Game::Poker
