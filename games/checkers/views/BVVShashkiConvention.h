#pragma once
// BVVShashkiConvention: the create-table screen of the checkers games: the two-sided board
// games' clock, colour and swap rows (BVVSidesConvention). BVVUgolkiConvention, the corners
// game's screen, adds the starting layout and the limitation rule. Main thread only.

#include "game/conventions/BVVSidesConvention.h"

#include "platform/scene/BVTemplate.h"

namespace BV::Game::Shashki::Convention {

class BVMShashkiConvention;

class BVVShashkiConvention : public BVVSidesConvention {
public:
    static constexpr const char* templateName = "BVVShashkiConvention";

    explicit BVVShashkiConvention(const char* className = "BVVShashkiConvention")
        : BVVSidesConvention(className, "shashki", "Shashki")
    {
    }

    // The screen's template, registered once with the calling client's library.
    static Platform::BVTemplatePtr convention();

    // ---- Control handlers
    void onLayoutChange(bool selected);
    void onLimitationChange(bool selected);

    std::shared_ptr<BVMShashkiConvention> shashki() const;

    std::shared_ptr<Platform::BVLabel> m_layoutTitle;
    std::shared_ptr<Views::BVVSelectableGroup> m_layoutSelectable;
    std::shared_ptr<Platform::BVLabel> m_limitationTitle;
    std::shared_ptr<Views::BVVSelectableGroup> m_limitationSelectable;
    // The clock's controls under this game's names.
    std::shared_ptr<Platform::BVLabel>& m_timeGameShashki = m_clockGame;
    std::shared_ptr<BVVConventionChoice>& m_timeGameDropdownShashki = m_clockGameChoice;
    std::shared_ptr<Platform::BVLabel>& m_timeTurnShashki = m_clockTurn;
    std::shared_ptr<BVVConventionChoice>& m_timeTurnDropdownShashki = m_clockTurnChoice;

protected:
    void onAwake() override;
    void onStart() override;
    BVMGameConventionPtr makeModel(const std::string& handle) override;
};

// The corners game's screen: the same with the layout and limitation groups.
class BVVUgolkiConvention : public BVVShashkiConvention {
public:
    static constexpr const char* templateName = "BVVUgolkiConvention";

    BVVUgolkiConvention() : BVVShashkiConvention("BVVUgolkiConvention") {}

    static Platform::BVTemplatePtr convention();
};

} // namespace BV::Game::Shashki::Convention
