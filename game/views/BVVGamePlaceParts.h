#pragma once
// The parts a seat template builds: the base (the seated user's badge, the avatar frame, the
// join buttons), my seat's base with its action buttons, a clock, a glow and the score boxes.
// The seat view (BVVGamePlace) feeds them; none of them counts or decides by itself.

#include "ui/view/BVVObject.h"

#include "platform/scene/BVControls.h"
#include "platform/scene/BVGraphics.h"

#include <cstdint>
#include <memory>

namespace BV::Game {

class BVVGameUser;

class BVVGamePlaceBase : public Platform::BVComponent {
public:
    BVVGamePlaceBase() : BVComponent("BVVGamePlaceBase") {}
    explicit BVVGamePlaceBase(std::string typeName) : BVComponent(std::move(typeName)) {}
    std::shared_ptr<BVVGameUser> m_user;
    std::shared_ptr<Platform::BVButton> m_joinButton;
    // Shown on an empty seat outside spectator mode (a plain marker, not pressable).
    Platform::BVNodePtr m_joinNoButton;
    Platform::BVNodePtr m_avatarFrame;
};

class BVVGamePlaceBaseMy : public BVVGamePlaceBase {
public:
    BVVGamePlaceBaseMy() : BVVGamePlaceBase("BVVGamePlaceBaseMy") {}
    std::shared_ptr<Platform::BVButton> m_buttonEmpty, m_buttonRocket, m_buttonWhite, m_buttonRed, m_buttonYellow,
        m_buttonGreen, m_buttonBlue;
    std::shared_ptr<Platform::BVImageGraphic> m_buttonBack;
    std::shared_ptr<Platform::BVLabel> m_buttonEmptyLabel, m_buttonRocketLabel, m_buttonWhiteLabel, m_buttonRedLabel,
        m_buttonYellowLabel, m_buttonGreenLabel, m_buttonBlueLabel;
};

// A clock: a bar that shortens as the time runs out and an optional "mm:ss" label.
class BVVGamePlaceTimer : public Views::BVVObject {
public:
    BVVGamePlaceTimer() : BVVObject("BVVGamePlaceTimer") {}
    void setTime(int32_t seconds) { m_initialTime = seconds; }
    void setCurrentTime(int32_t seconds);
    void reset();
    void start() { m_running = true; }
    void stop() { m_running = false; }
    void updateView();

    Platform::BVNodePtr m_back, m_color;
    std::shared_ptr<Platform::BVImageGraphic> m_colorImage;
    std::shared_ptr<Platform::BVLabel> m_label;
    int32_t m_initialTime = 0;
    int32_t m_currentTime = 0;
    bool m_running = false;
};

// A glow in one of five colours with three sub-states (light, active, shine).
class BVVGamePlaceShine : public Views::BVVObject {
public:
    BVVGamePlaceShine() : BVVObject("BVVGamePlaceShine") {}
    void setShineGreen();
    void setShineRed();
    void setShineYellow();
    void setShineBlue();
    void setShineWhite();
    void setStateLight();
    void setStateActive();
    void setStateShine();
    // The colour last set, for tests and the seat's drawing ("red", "green", ...).
    const std::string& colour() const { return m_colour; }

    std::shared_ptr<Platform::BVImageGraphic> m_shine, m_shineActive, m_active, m_activeActive, m_lamp;
    Platform::BVSpritePtr ShineGreen, ShineRed, ShineYellow, ShineBlue, ShineWhite;
    Platform::BVSpritePtr LampGreen, LampRed, LampYellow, LampBlue, LampWhite;

private:
    void setSprites(const Platform::BVSpritePtr& shine, const Platform::BVSpritePtr& lamp, const char* colour);
    std::string m_colour;
};

class BVVGamePlaceScore : public Views::BVVObject {
public:
    BVVGamePlaceScore() : BVVObject("BVVGamePlaceScore") {}
    Platform::BVNodePtr m_back, m_color1, m_color2, m_color3;
    std::shared_ptr<Platform::BVLabel> m_label1, m_label2, m_label3;
};

} // namespace BV::Game
