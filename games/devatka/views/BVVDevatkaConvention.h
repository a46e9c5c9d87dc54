#pragma once
// BVVDevatkaConvention: the create-table screen of Devatka: the common controls and the deck
// (36, 40 or 52 cards; the options' values are the deck codes). Main thread only.

#include "game/conventions/BVVGameConvention.h"

namespace BV::Game::Devatka::Convention {

class BVVDevatkaConvention : public BVVGameConvention {
public:
    static constexpr const char* templateName = "BVVDevatkaConvention";

    BVVDevatkaConvention() : BVVGameConvention("BVVDevatkaConvention") {}

    // The screen's template, registered once with the calling client's library.
    static Platform::BVTemplatePtr convention();

    // The deck group's change: the selected option's value is the deck code.
    void onMaxscoreChange(bool selected);

    std::shared_ptr<Platform::BVLabel> m_deckTitle;
    std::shared_ptr<Views::BVVSelectableGroup> m_deckSelectable;

protected:
    void onAwake() override;
    void onStart() override;
    BVMGameConventionPtr makeModel(const std::string& handle) override;
};

} // namespace BV::Game::Devatka::Convention
