/*
 * Draws a seat's clocks and glows from values handed in from outside. A clock turns its current
 * and initial seconds into a bar length and a label, and redraws when the current time is set. A
 * glow takes a colour, which sets sprites and tint, and a sub-state, which picks the images that
 * show.
 */
#include "game/views/BVVGamePlaceParts.h"

#include "ui/style/BVVStyle.h"

#include <algorithm>
#include <cstdio>

namespace BV::Game {

// ---- Clock

void BVVGamePlaceTimer::setCurrentTime(int32_t seconds)
{
    m_currentTime = seconds;
    updateView();
}

void BVVGamePlaceTimer::reset()
{
    m_currentTime = m_initialTime;
    updateView();
}

void BVVGamePlaceTimer::updateView()
{
    // Without an initial time there is nothing to divide by, so the bar keeps its last length.
    if (m_initialTime > 0) {
        // A clock may hold more than it started with (time added per move, a table listed with
        // shorter clocks than its game's): the bar then fills its track, never runs past it.
        float f = std::clamp(static_cast<float>(m_currentTime) / static_cast<float>(m_initialTime), 0.0f, 1.0f);
        if (m_colorImage) {
            m_colorImage->setFillAmount(f);
        } else if (m_color && m_back) {
            float width = m_back->localRect().width;
            auto& t = m_color->transform();
            // The bar shrinks by pulling in its far edge: 15 of 60 seconds gives f = 0.25, and on
            // a track 200 wide the offset becomes -150.
            t.setOffsetMax({-(1.0f - f) * width, t.offsetMax().y});
        }
    }
    if (m_label) {
        int32_t s = m_currentTime > 0 ? m_currentTime : 0;
        char text[16];
        // 125 seconds gives "02:05". Past 99 minutes the first field grows wider, and the largest
        // int32 value still fits the buffer.
        std::snprintf(text, sizeof text, "%02d:%02d", s / 60, s % 60);
        m_label->setText(text);
        // At zero the label is hidden, not left standing at "00:00".
        if (auto n = m_label->node())
            n->setActive(m_currentTime > 0);
    }
    if (m_color)
        m_color->setActive(m_currentTime > 0);
}

// ---- Glow

void BVVGamePlaceShine::setSprites(const Platform::BVSpritePtr& shine, const Platform::BVSpritePtr& lamp,
                                   const char* colour)
{
    m_colour = colour;
    // The kit draws every glow with one sprite: the style's colours tell them apart.
    namespace Style = Views::Style;
    // A name outside the four tested falls through to gold, which is how yellow gets its tint.
    std::string c = colour;
    Platform::BVColor tint = c == "green"  ? Style::success
                             : c == "red"  ? Style::danger
                             : c == "blue" ? Style::primary
                             : c == "white" ? Style::text
                                            : Style::gold;
    for (auto& i : {m_shine, m_shineActive})
        if (i) {
            // A null sprite keeps the image's present one; the tint is applied either way.
            if (shine)
                i->setSprite(shine);
            i->setColor(tint);
        }
    for (auto& i : {m_active, m_activeActive, m_lamp})
        if (i) {
            if (lamp)
                i->setSprite(lamp);
            i->setColor(tint);
        }
}

void BVVGamePlaceShine::setShineGreen() { setSprites(ShineGreen, LampGreen, "green"); }
void BVVGamePlaceShine::setShineRed() { setSprites(ShineRed, LampRed, "red"); }
void BVVGamePlaceShine::setShineYellow() { setSprites(ShineYellow, LampYellow, "yellow"); }
void BVVGamePlaceShine::setShineBlue() { setSprites(ShineBlue, LampBlue, "blue"); }
void BVVGamePlaceShine::setShineWhite() { setSprites(ShineWhite, LampWhite, "white"); }

namespace {

void showImage(const std::shared_ptr<Platform::BVImageGraphic>& i, bool on)
{
    if (auto n = i ? i->node() : nullptr)
        n->setActive(on);
}

} // namespace

void BVVGamePlaceShine::setStateLight()
{
    // Hides both pairs of images and leaves m_lamp alone, as the other sub-states do.
    showImage(m_shine, false);
    showImage(m_active, false);
    showImage(m_shineActive, false);
    showImage(m_activeActive, false);
}

void BVVGamePlaceShine::setStateActive()
{
    // The two pairs are alternatives, so each sub-state must switch both, or images from the
    // previous one would stay visible.
    showImage(m_shineActive, true);
    showImage(m_activeActive, true);
    showImage(m_shine, false);
    showImage(m_active, false);
}

void BVVGamePlaceShine::setStateShine()
{
    showImage(m_shine, true);
    showImage(m_active, true);
    showImage(m_shineActive, false);
    showImage(m_activeActive, false);
}

} // namespace BV::Game
