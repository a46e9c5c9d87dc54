#pragma once
// BVVShahmatiConvention: the create-table screen of chess: the common controls, the colour the
// creator plays, exchanging colours after every round, and the clock (its game and turn texts
// over two choices of the three presets). Main thread only.

#include "game/conventions/BVVGameConvention.h"

#include "platform/scene/BVTemplate.h"

namespace BV::Game::Shahmati::Convention {

class BVMShahmatiConvention;

class BVVShahmatiConvention : public BVVGameConvention {
public:
    static constexpr const char* templateName = "BVVShahmatiConvention";

    BVVShahmatiConvention() : BVVGameConvention("BVVShahmatiConvention") {}

    // The screen's template, registered once with the calling client's library.
    static Platform::BVTemplatePtr convention();

    // ---- Control handlers
    void onTimeChangeShahmati(int32_t index);
    void onVyborCvetaChange(bool selected);
    void onChangeColorChange(bool selected);

    std::shared_ptr<BVMShahmatiConvention> shahmati() const;

    std::shared_ptr<Platform::BVLabel> m_vyborCvetaTitle;
    std::shared_ptr<Views::BVVSelectableGroup> m_vyborCvetaSelectable;
    std::shared_ptr<Platform::BVLabel> m_changeColorTitle;
    std::shared_ptr<Views::BVVSelectableGroup> m_changeColorSelectable;
    std::shared_ptr<Platform::BVLabel> m_timeGameShahmati;
    std::shared_ptr<BVVConventionChoice> m_timeGameDropdownShahmati;
    std::shared_ptr<Platform::BVLabel> m_timeTurnShahmati;
    std::shared_ptr<BVVConventionChoice> m_timeTurnDropdownShahmati;

protected:
    void onAwake() override;
    void onStart() override;
    BVMGameConventionPtr makeModel(const std::string& handle) override;

private:
    // Both choices to the preset of the current game time.
    void showTimes();
};

} // namespace BV::Game::Shahmati::Convention
