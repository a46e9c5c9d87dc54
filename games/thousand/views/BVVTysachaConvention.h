#pragma once
// BVVTysachaConvention: the create-table screen of Thousand: the common controls (three seats,
// fixed) and the nine house rules, each a group whose option 0 is on and option 1 off.
// Main thread only.

#include "game/conventions/BVVGameConvention.h"

#include "platform/scene/BVTemplate.h"

namespace BV::Game::Tysacha {

namespace Convention {
class BVMTysachaConvention;
}

class BVVTysachaConvention : public BVVGameConvention {
public:
    static constexpr const char* templateName = "BVVTysachaConvention";

    BVVTysachaConvention() : BVVGameConvention("BVVTysachaConvention") {}

    // The screen's template, registered once with the calling client's library.
    static Platform::BVTemplatePtr registerTemplate();

    void onTuzovyChange(bool on);
    void onRaspisatChange(bool on);
    void onShtrafChange(bool on);
    void onPeresdachaChange(bool on);
    void onPrikupChange(bool on);
    void onZolotoyChange(bool on);
    void onBochkaChange(bool on);
    void onMinusChange(bool on);
    void onSamosvalChange(bool on);

    std::shared_ptr<Platform::BVLabel> m_tuzovyTitle, m_raspisatTitle, m_shtrafTitle, m_peresdachaTitle,
        m_prikupTitle, m_zolotoyTitle, m_bochkaTitle, m_minusTitle, m_samosvalTitle;
    std::shared_ptr<Views::BVVSelectableGroup> m_tysovy, m_raspisat, m_shtraf, m_peresdacha, m_prikup, m_zolotoy,
        m_bochka, m_minus, m_samosval;

protected:
    void onAwake() override;
    void onStart() override;
    BVMGameConventionPtr makeModel(const std::string& handle) override;

private:
    // Rule `rule` (the model's order) takes the value its group has on.
    void setRule(size_t rule);
    // The groups with their titles in the model's order of rules.
    std::vector<std::pair<std::shared_ptr<Platform::BVLabel>, std::shared_ptr<Views::BVVSelectableGroup>>> groups()
        const;
};

} // namespace BV::Game::Tysacha
