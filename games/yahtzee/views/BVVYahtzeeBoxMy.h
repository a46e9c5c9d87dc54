#pragma once
// BVVYahtzeeBoxMy: my dice box: five dice that I hold by toggling them (on = held), the throw
// button of my seat with the throw count, and a background lit while it is my turn. Created
// with my seat model as its context and driven only by the game's events; the throw button
// sends the dice not held as "/event/Yahtzee/turn/send/throw". Main thread only.

#include "games/yahtzee/views/BVVYahtzeeTimed.h"
#include "platform/scene/BVGeometry.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace BV::Platform {
class BVButton;
class BVImageGraphic;
class BVLabel;
class BVToggle;
} // namespace BV::Platform

namespace BV::Game::Yahtzee {

namespace Place {
class BVMYahtzeePlaceMy;
}
class BVVYahtzeeAnimator;

class BVVYahtzeeBoxMy : public BVVYahtzeeTimed {
public:
    BVVYahtzeeBoxMy() : BVVYahtzeeTimed("BVVYahtzeeBoxMy") {}

    // Set by the template.
    std::array<std::shared_ptr<Platform::BVToggle>, 5> m_dices;
    std::array<std::shared_ptr<BVVYahtzeeAnimator>, 5> m_animators;
    std::vector<std::shared_ptr<Platform::BVButton>> m_buttonThrows;
    std::shared_ptr<Platform::BVImageGraphic> m_back;

    int32_t m_countDices = 5;
    std::shared_ptr<Platform::BVButton> m_buttonThrow;
    std::shared_ptr<Platform::BVImageGraphic> m_buttonOutline;
    int32_t m_countAnim = 0;
    std::shared_ptr<Platform::BVLabel> m_textThrowCount;
    std::weak_ptr<Place::BVMYahtzeePlaceMy> m_placeMy;

    void onCreate() override;
    void onRetire() override;

    void togglesEnable(bool b);
    void togglesShadow(bool b);
    void backActive(bool b);
    void togglesUnlock();

    void onRoundBegin(const ::BV::Common::BVEventPtr& e);
    void onRoundEnd(const ::BV::Common::BVEventPtr& e);
    void onTurnOfferMy(const ::BV::Common::BVEventPtr& e);
    void onTurnMakeThrowMy(const ::BV::Common::BVEventPtr& e);
    void onTurnSendCategory(const ::BV::Common::BVEventPtr& e);
    void onTurnEndMy(const ::BV::Common::BVEventPtr& e);
    void onContext(const ::BV::Common::BVEventPtr& e);
    void sendTurnThrow();
    void animButtonOutline();
    void animButtonOutlineStep();
    // Developer action: die 0 rolls and lands on 1 to 3.
    void animTest();

    static constexpr float shadowOn = 0.7f, shadowOff = 1.0f, backOn = 0.9f, backOff = 0.65f;

private:
    std::shared_ptr<Place::BVMYahtzeePlaceMy> placeMy() const { return m_placeMy.lock(); }
    void turnOfferMy(Place::BVMYahtzeePlaceMy& seat);
    void setLabel(const std::string& text);
    void throwEnable(bool b);
    int32_t seatId() const;

    // The template's colours, which the tints darken.
    Platform::BVColor m_backColour{1.0f, 1.0f, 1.0f, 1.0f};
    Platform::BVColor m_dieColour{1.0f, 1.0f, 1.0f, 1.0f};
};

} // namespace BV::Game::Yahtzee
