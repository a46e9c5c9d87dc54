#pragma once
// BVVCasinoImage: an image that cross-fades to another sprite: a transparent copy with the new
// sprite fades in over it on the game clock, then the image takes the sprite and the copy
// goes. Roulette knows it as BVVRouletteImage, blackjack as BVVBlackjackImage. Main thread only.

#include "platform/scene/BVGraphics.h"
#include "platform/scene/BVNode.h"

#include <string>

namespace BV::Game::Casino {

class BVVCasinoImage : public Platform::BVImageGraphic {
public:
    BVVCasinoImage() : BVImageGraphic("BVVCasinoImage") {}
    // Unlike plain graphics it works each frame while a fade runs.
    bool scenePerFrame() const override { return true; }

    std::string m_cloneName;
    bool m_isGoto = false;
    float m_time = 0.0f;

    void gotoSprite(Platform::BVSpritePtr spr, float time);
    void sceneUpdate() override;

private:
    Platform::BVNodePtr findClone() const;
};

using BVVRouletteImage = BVVCasinoImage;
using BVVBlackjackImage = BVVCasinoImage;

} // namespace BV::Game::Casino
