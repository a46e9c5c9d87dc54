#pragma once
// The create-table screens of backgammon. BVVNardiConvention is the family's base (it adds
// nothing to the framework's screen); BVVNardidConvention is the long game's screen (colour,
// colour exchange and the mars rule, which doubles the stake: the chip count is 2 and the
// balance must cover twice the bet), BVVNardikConvention the short game's (colour, exchange,
// doubling cube, game type and the games to win). Both read the bet from their own handler.
// Main thread only.

#include "game/conventions/BVVGameConvention.h"

#include "platform/scene/BVTemplate.h"

namespace BV::Game::Nardi::Convention {

class BVMNardiConvention;

class BVVNardiConvention : public BVVGameConvention {
public:
    explicit BVVNardiConvention(const char* className) : BVVGameConvention(className) {}

    // The bet picker's handler in place of the base's: chip price and bet are the chosen amount.
    void onBetChangeNardi(int32_t index);
    void onVyborCvetaChange(bool selected);
    void onChangeColorChange(bool selected);

    std::shared_ptr<BVMNardiConvention> nardi() const;

    // Colour ("1" white, "2" black) and colour exchange ("1" on, "2" off), on both screens.
    std::shared_ptr<Platform::BVLabel> m_vyborCvetaTitle;
    std::shared_ptr<Views::BVVSelectableGroup> m_vyborCvetaSelectable;
    std::shared_ptr<Platform::BVLabel> m_changeColorTitle;
    std::shared_ptr<Views::BVVSelectableGroup> m_changeColorSelectable;

protected:
    void onAwake() override;
    void onStart() override;
    BVMGameConventionPtr makeModel(const std::string& handle) override;
    // How many bets the balance must hold for the create button.
    virtual int32_t stakes() const { return 1; }
    // The create button as the balance and the bet allow.
    void checkStake();
};

class BVVNardidConvention : public BVVNardiConvention {
public:
    static constexpr const char* templateName = "BVVNardidConvention";

    BVVNardidConvention() : BVVNardiConvention("BVVNardidConvention") {}
    static Platform::BVTemplatePtr convention();

    void onChangeMarsChange(bool selected);

    std::shared_ptr<Platform::BVLabel> m_changeMarsTitle;
    std::shared_ptr<Views::BVVSelectableGroup> m_changeMarsSelectable;

protected:
    void onAwake() override;
    void onStart() override;
    int32_t stakes() const override;
};

class BVVNardikConvention : public BVVNardiConvention {
public:
    static constexpr const char* templateName = "BVVNardikConvention";

    BVVNardikConvention() : BVVNardiConvention("BVVNardikConvention") {}
    static Platform::BVTemplatePtr convention();

    void onChangeDaveChange(bool selected);
    void onChangeTypeChange(bool selected);
    void onMaxscoreChange(bool selected);

    std::shared_ptr<Platform::BVLabel> m_changeDaveTitle;
    std::shared_ptr<Views::BVVSelectableGroup> m_changeDaveSelectable;
    std::shared_ptr<Platform::BVLabel> m_changeTypeTitle;
    std::shared_ptr<Views::BVVSelectableGroup> m_changeTypeSelectable;
    std::shared_ptr<Platform::BVLabel> m_maxscoreTitle;
    std::shared_ptr<Views::BVVSelectableGroup> m_maxscoreSelectable;

protected:
    void onAwake() override;
    void onStart() override;
};

} // namespace BV::Game::Nardi::Convention
