#pragma once
// BVVAnimPlaceWin: the ring of small lights around a winning seat, in which two lit runs half a
// ring apart chase each other one light every 0.04 s (one step a frame at most). It starts when
// its node is first shown and runs while it stays shown; it stands still while the theme
// colour is not known. Main thread only.

#include "platform/scene/BVComponent.h"
#include "platform/scene/BVGeometry.h"
#include "platform/scene/BVGraphics.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace BV::Game::Poker {

class BVVAnimPlaceWin : public Platform::BVComponent {
public:
    static constexpr float DELTA_ANIM = 0.04f;
    BVVAnimPlaceWin() : BVComponent("BVVAnimPlaceWin") {}

    void sceneEnable() override;
    void sceneStart() override;
    void sceneTween(int64_t now, int64_t delta) override;
    // One frame of `seconds`.
    void step(float seconds);
    // Which lights are on, in ring order.
    std::vector<bool> lit() const;

    std::vector<std::shared_ptr<Platform::BVImageGraphic>> m_ballsFlash, m_ballsBack;
    int32_t m_countHighlight = 6;
    bool m_anim = true;
    Platform::BVColor m_themeColorSated{0.0f, 0.0f, 0.0f, 0.0f};
    Platform::BVColor m_themeColorLight{0.0f, 0.0f, 0.0f, 0.0f};
    int32_t m_counter1 = 0, m_counter2 = 0;
    float m_deltaAnim = 0.0f;

private:
    void colour();
    void light(int32_t index, bool on);
    bool m_begun = false;
};

} // namespace BV::Game::Poker
