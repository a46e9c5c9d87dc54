#pragma once
// The quick-play screens of billiards: the time (its game and turn parts), side swapping and,
// for snooker, the safety rule; several options of a group may be on, and the entry's
// preferences decide. The table keeps the strength range its settings loaded. Main thread only.

#include "game/conventions/BVVGameQuickConvention.h"

#include "platform/scene/BVTemplate.h"

namespace BV::Game::Billiards {

class BVMBilliardsConvention;

class BVVBilliardsQuickConvention : public BVVGameQuickConvention {
public:
    explicit BVVBilliardsQuickConvention(const char* className) : BVVGameQuickConvention(className) {}

    std::shared_ptr<BVMBilliardsConvention> billiards() const;
    void onTimeChange(bool on);
    void onSwapChange(bool on);

    std::shared_ptr<Platform::BVLabel> m_timeTitle;
    std::shared_ptr<Views::BVVSelectableMultiGroup> m_timeSelectable;
    std::shared_ptr<Platform::BVLabel> m_swapTitle;
    std::shared_ptr<Views::BVVSelectableMultiGroup> m_swapSelectable;
    bool m_preferSwap = true;
    bool m_preferQuick = true;

protected:
    void onAwake() override;
    void onCreate() override;
    BVMGameConventionPtr makeModel(const std::string& handle) override;
};

class BVVPool8QuickConvention : public BVVBilliardsQuickConvention {
public:
    static constexpr const char* templateName = "BVVPool8QuickConvention";

    BVVPool8QuickConvention() : BVVBilliardsQuickConvention("BVVPool8QuickConvention") {}
    static Platform::BVTemplatePtr registerTemplate();

protected:
    void onStart() override;
};

class BVVSnookerQuickConvention : public BVVBilliardsQuickConvention {
public:
    static constexpr const char* templateName = "BVVSnookerQuickConvention";

    BVVSnookerQuickConvention() : BVVBilliardsQuickConvention("BVVSnookerQuickConvention") {}
    static Platform::BVTemplatePtr registerTemplate();

    void onSafetyChange(bool on);

    std::shared_ptr<Platform::BVLabel> m_safetyTitle;
    std::shared_ptr<Views::BVVSelectableMultiGroup> m_safetySelectable;
    bool m_preferSafety = false;

protected:
    void onAwake() override;
    void onCreate() override;
    void onStart() override;
};

} // namespace BV::Game::Billiards
