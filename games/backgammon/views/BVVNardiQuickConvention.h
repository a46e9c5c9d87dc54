#pragma once
// The quick-play screens of backgammon, each a set of groups of which several options may be
// on; the switched-on values are the model's quick-play filters. BVVNardidQuickConvention (the
// long game) offers the clocks and mars, and handles the bet itself: with mars the stake is
// doubled (chip count 2), and a user who also accepts tables without mars and whose balance
// covers the bet but not twice it plays without. BVVNardikQuickConvention (the short game)
// offers the clocks, the doubling cube, the game type and the games to win. Main thread only.

#include "game/conventions/BVVGameQuickConvention.h"

#include "platform/scene/BVTemplate.h"

#include <memory>
#include <string>
#include <vector>

namespace BV::Game::Nardi::Convention {

class BVMNardiConvention;

class BVVNardiQuickConvention : public BVVGameQuickConvention {
public:
    explicit BVVNardiQuickConvention(const char* className) : BVVGameQuickConvention(className) {}

    void onChangeTimeChange(bool on);

    std::shared_ptr<BVMNardiConvention> nardi() const;

    std::shared_ptr<Platform::BVLabel> m_timeTitle;
    std::shared_ptr<Views::BVVSelectableMultiGroup> m_timeSelectable;
    bool m_preferQuick = false;

protected:
    BVMGameConventionPtr makeModel(const std::string& handle) override;
};

class BVVNardidQuickConvention : public BVVNardiQuickConvention {
public:
    static constexpr const char* templateName = "BVVNardidQuickConvention";

    BVVNardidQuickConvention() : BVVNardiQuickConvention("BVVNardidQuickConvention") {}
    static Platform::BVTemplatePtr registerTemplate();

    void onChangeMarsChange(bool on);
    // The bet stepper: one bet down, from the lowest to the maximum; the chip price is the bet.
    void onBetChangeNardi();
    // The maximum's stepper: one bet up, from the highest back to the bet.
    void onBetMaxChangeNardi();
    // Mars from the switched-on values and the balance, the chip count, the bet's text and the
    // join button; no low-balance question.
    void onBetUpdate() override;

    std::shared_ptr<Platform::BVLabel> m_marsTitle;
    std::shared_ptr<Views::BVVSelectableMultiGroup> m_marsSelectable;
    bool m_preferMars = false;

protected:
    void onAwake() override;
    void onCreate() override;
    void onStart() override;

private:
    void showBetMax();
};

class BVVNardikQuickConvention : public BVVNardiQuickConvention {
public:
    static constexpr const char* templateName = "BVVNardikQuickConvention";

    BVVNardikQuickConvention() : BVVNardiQuickConvention("BVVNardikQuickConvention") {}
    static Platform::BVTemplatePtr registerTemplate();

    void onChangeDaveChange(bool on);
    void onChangeTypeChange(bool on);
    void onMaxscoreChange(bool on);

    std::shared_ptr<Platform::BVLabel> m_daveTitle, m_maxscoreTitle, m_typeTitle;
    std::shared_ptr<Views::BVVSelectableMultiGroup> m_daveSelectable, m_maxscoreSelectable, m_typeSelectable;
    bool m_preferDave = false;
    bool m_preferLong = false;
    bool m_preferType = false;

protected:
    void onAwake() override;
    void onCreate() override;
    void onStart() override;
};

} // namespace BV::Game::Nardi::Convention
