#pragma once
// BVVYahtzeeBoxOther: the dice box of another seat: five dice that replay its throws, a mark on
// each die it kept, its throw count and a background lit while it moves. Created with that
// seat's model as its context; reacts only to events about that seat. Main thread only.

#include "games/yahtzee/views/BVVYahtzeeTimed.h"
#include "platform/scene/BVGeometry.h"

#include <array>
#include <functional>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace BV::Platform {
class BVImageGraphic;
class BVLabel;
} // namespace BV::Platform

namespace BV::Game::Yahtzee {

namespace Place {
class BVMYahtzeePlace;
}
class BVVYahtzeeAnimator;

class BVVYahtzeeBoxOther : public BVVYahtzeeTimed {
public:
    BVVYahtzeeBoxOther() : BVVYahtzeeTimed("BVVYahtzeeBoxOther") {}

    // Set by the template.
    std::array<std::shared_ptr<Platform::BVImageGraphic>, 5> m_dices;
    std::array<std::shared_ptr<Platform::BVImageGraphic>, 5> m_locks;
    std::array<std::shared_ptr<BVVYahtzeeAnimator>, 5> m_animators;
    std::shared_ptr<Platform::BVLabel> m_textThrowCount;
    std::shared_ptr<Platform::BVImageGraphic> m_back;

    int32_t m_countDices = 5;
    std::weak_ptr<Place::BVMYahtzeePlace> m_place;

    void onCreate() override;
    void onRetire() override;

    // With a list: the mark of die i shows exactly when i is not in it; without: every mark hides.
    void unlock(const std::optional<std::vector<int32_t>>& indexes);

    void onRoundBegin(const ::BV::Common::BVEventPtr& e);
    void onTurnOfferOther(const ::BV::Common::BVEventPtr& e);
    void onTurnMakeThrowOther(const ::BV::Common::BVEventPtr& e);
    void onTurnMakeCategoryOther(const ::BV::Common::BVEventPtr& e);
    void onContext(const ::BV::Common::BVEventPtr& e);
    void animTest();

    bool locked(int32_t i) const;
    static constexpr float shadowOn = 0.8f, shadowOff = 1.0f, backOn = 0.9f, backOff = 0.7f;

private:
    std::shared_ptr<Place::BVMYahtzeePlace> mine(const ::BV::Common::BVEventPtr& e) const;
    void shadow(bool b);
    void backActive(bool b);
    void setLabel(const std::string& text);
    int32_t seatId() const;

    std::function<void()> m_landing;
    Platform::BVColor m_backColour{1.0f, 1.0f, 1.0f, 1.0f};
    Platform::BVColor m_dieColour{1.0f, 1.0f, 1.0f, 1.0f};
};

} // namespace BV::Game::Yahtzee
