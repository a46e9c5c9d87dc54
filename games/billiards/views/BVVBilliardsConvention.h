#pragma once
// The create-table screens of billiards: pool (side swapping) and snooker (side swapping, the
// safety rule and the cue's strength range that comes with the chosen time). Both bind the time
// picker to their own handler, which also picks the table's strength range. Main thread only.

#include "game/conventions/BVVGameConvention.h"

#include "platform/scene/BVTemplate.h"

namespace BV::Game::Billiards {

class BVMBilliardsConvention;

class BVVBilliardsConvention : public BVVGameConvention {
public:
    explicit BVVBilliardsConvention(const char* className) : BVVGameConvention(className) {}

    std::shared_ptr<BVMBilliardsConvention> billiards() const;
    void onSwapChange(bool selected);
    // The time at picker position p: turn and game time and the strength range of entry p.
    void timeAt(int32_t p);

    std::shared_ptr<Platform::BVLabel> m_swapSidesTitle;
    std::shared_ptr<Views::BVVSelectableGroup> m_swapSidesSelectable;

protected:
    void onAwake() override;
    void onStart() override;
    BVMGameConventionPtr makeModel(const std::string& handle) override;
};

class BVVPool8Convention : public BVVBilliardsConvention {
public:
    static constexpr const char* templateName = "BVVPool8Convention";

    BVVPool8Convention() : BVVBilliardsConvention("BVVPool8Convention") {}
    static Platform::BVTemplatePtr convention();

    void onTimeChangeBilliards(int32_t p) { timeAt(p); }
};

class BVVSnookerConvention : public BVVBilliardsConvention {
public:
    static constexpr const char* templateName = "BVVSnookerConvention";

    BVVSnookerConvention() : BVVBilliardsConvention("BVVSnookerConvention") {}
    static Platform::BVTemplatePtr convention();

    void onTimeChangeSnooker(int32_t p);
    void onSafetyChange(bool selected);

    std::shared_ptr<Platform::BVLabel> m_safetyTitle;
    std::shared_ptr<Views::BVVSelectableGroup> m_safetySelectable;
    std::shared_ptr<Platform::BVLabel> m_strengthTitle;
    std::shared_ptr<Platform::BVLabel> m_strength;

protected:
    void onAwake() override;
    void onStart() override;
};

} // namespace BV::Game::Billiards
