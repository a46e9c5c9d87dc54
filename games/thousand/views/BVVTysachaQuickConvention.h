#pragma once
// BVVTysachaQuickConvention: the quick-play screen of Thousand: write-off, ace marriage and the
// write-off penalty, each a group of which both options may be on; the switched-on values are
// the model's quick-play filters and resolve to one table's rules. Main thread only.

#include "game/conventions/BVVGameQuickConvention.h"

#include "platform/scene/BVTemplate.h"

namespace BV::Game::Tysacha {

class BVVTysachaQuickConvention : public BVVGameQuickConvention {
public:
    static constexpr const char* templateName = "BVVTysachaQuickConvention";

    BVVTysachaQuickConvention() : BVVGameQuickConvention("BVVTysachaQuickConvention") {}

    static Platform::BVTemplatePtr registerTemplate();

    void onRaspisatChange(bool on);
    void onTuzovyChange(bool on);
    void onShtrafChange(bool on);

    std::shared_ptr<Platform::BVLabel> m_raspisatTitle;
    std::shared_ptr<Views::BVVSelectableMultiGroup> m_raspisatSelectable;
    std::shared_ptr<Platform::BVLabel> m_shtrafTitle;
    std::shared_ptr<Views::BVVSelectableMultiGroup> m_shtrafSelectable;
    std::shared_ptr<Platform::BVLabel> m_tuzovyTitle;
    std::shared_ptr<Views::BVVSelectableMultiGroup> m_tuzovySelectable;
    bool m_preferRaspisat = true;
    bool m_preferShtraf = false;
    bool m_preferTuzovy = true;

protected:
    void onAwake() override;
    void onCreate() override;
    void onStart() override;
    BVMGameConventionPtr makeModel(const std::string& handle) override;
};

} // namespace BV::Game::Tysacha
