#pragma once
// BVVShashkiConvention: the create-table screen of the checkers games: the common controls,
// the colour the creator plays, swapping colours after each round and the clock (its own game
// and turn texts over two choices of the presets). BVVUgolkiConvention, the corners game's
// screen, adds the starting layout and the limitation rule. Main thread only.

#include "game/conventions/BVVGameConvention.h"

#include "platform/scene/BVTemplate.h"

namespace BV::Game::Shashki::Convention {

class BVMShashkiConvention;

class BVVShashkiConvention : public BVVGameConvention {
public:
    static constexpr const char* templateName = "BVVShashkiConvention";

    explicit BVVShashkiConvention(const char* className = "BVVShashkiConvention") : BVVGameConvention(className) {}

    // The screen's template, registered once with the calling client's library.
    static Platform::BVTemplatePtr convention();

    // ---- Control handlers
    void onTimeChangeShashki(int32_t index);
    void onVyborCvetaChange(bool selected);
    void onChangeColorChange(bool selected);
    void onLayoutChange(bool selected);
    void onLimitationChange(bool selected);

    std::shared_ptr<BVMShashkiConvention> shashki() const;

    std::shared_ptr<Platform::BVLabel> m_vyborCvetaTitle;
    std::shared_ptr<Views::BVVSelectableGroup> m_vyborCvetaSelectable;
    std::shared_ptr<Platform::BVLabel> m_changeColorTitle;
    std::shared_ptr<Views::BVVSelectableGroup> m_changeColorSelectable;
    std::shared_ptr<Platform::BVLabel> m_layoutTitle;
    std::shared_ptr<Views::BVVSelectableGroup> m_layoutSelectable;
    std::shared_ptr<Platform::BVLabel> m_limitationTitle;
    std::shared_ptr<Views::BVVSelectableGroup> m_limitationSelectable;
    std::shared_ptr<Platform::BVLabel> m_timeGameShashki;
    std::shared_ptr<BVVConventionChoice> m_timeGameDropdownShashki;
    std::shared_ptr<Platform::BVLabel> m_timeTurnShashki;
    std::shared_ptr<BVVConventionChoice> m_timeTurnDropdownShashki;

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
