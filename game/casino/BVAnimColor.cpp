/*
 * Pulses an image's colour or alpha by a fixed step per frame. Each class finds its image and sets
 * its start state on awake, then moves on every update; m_dec holds the direction and flips at
 * either end. Without an image the updates do nothing.
 */
#include "game/casino/BVAnimColor.h"

#include "platform/scene/BVNode.h"

namespace BV::Game::Casino {

void BVAnimColor::initAnimcolor()
{
    if (auto n = node())
        m_image = n->component<Platform::BVImageGraphic>();
    if (m_procent > 50)
        m_procent = 50;
    m_color1r = m_color1.r;
    m_color1g = m_color1.g;
    m_color1b = m_color1.b;
    m_color1a = m_color1.a;
    m_color2r = m_color2.r;
    m_color2g = m_color2.g;
    m_color2b = m_color2.b;
    m_color2a = m_color2.a;
    const float p = static_cast<float>(m_procent);
    // The default alphas 0.4 and 1.0 at 5 per cent give 0.03 a frame, so one way takes about 20
    // frames.
    m_stepr = (m_color2r - m_color1r) * p / 100.0f;
    m_stepg = (m_color2g - m_color1g) * p / 100.0f;
    m_stepb = (m_color2b - m_color1b) * p / 100.0f;
    m_stepa = (m_color2a - m_color1a) * p / 100.0f;
    // Starting at the second colour it falls first, at the first colour it rises.
    m_dec = m_stepr > 0.0f;
    if (m_image)
        m_image->setColor(m_dec ? m_color2 : m_color1);
}

void BVAnimColor::updateAnimColor()
{
    if (!m_image)
        return;
    // Nothing to turn on: the pulse would drift without end, so the image keeps its colour.
    if (m_stepr == 0.0f && m_stepa == 0.0f)
        return;
    Platform::BVColor c = m_image->color();
    const float sign = m_dec ? -1.0f : 1.0f;
    c.r += sign * m_stepr;
    c.g += sign * m_stepg;
    c.b += sign * m_stepb;
    c.a += sign * m_stepa;
    // One channel decides when to turn: red if the two colours differ in it, otherwise alpha.
    const bool onRed = m_stepr != 0.0f;
    const float step = onRed ? m_stepr : m_stepa;
    const float value = onRed ? c.r : c.a;
    if (m_dec) {
        const float end = onRed ? m_color1r : m_color1a;
        // A negative step means the first colour has the higher value, so moving back to it raises
        // the channel and the test is reversed.
        if (step > 0.0f ? value <= end : value >= end) {
            // Landing exactly on the end colour drops the overshoot, so rounding does not build up
            // from one pulse to the next.
            c = {m_color1r, m_color1g, m_color1b, m_color1a};
            m_dec = false;
        }
    } else {
        const float end = onRed ? m_color2r : m_color2a;
        if (step > 0.0f ? value >= end : value <= end) {
            c = {m_color2r, m_color2g, m_color2b, m_color2a};
            m_dec = true;
        }
    }
    m_image->setColor(c);
}

void BVBacklight::initBackLight()
{
    if (auto n = node())
        m_image = n->component<Platform::BVImageGraphic>();
    m_dec = true;
    m_alpha = m_start;
}

void BVBacklight::sceneEnable()
{
    m_dec = true;
    m_alpha = m_start;
}

void BVBacklight::updateBackLight()
{
    if (!m_image)
        return;
    // Drawn before the step, so the first frame after enabling shows m_start itself.
    m_image->setColor({1.0f, 1.0f, 1.0f, m_alpha});
    if (m_dec) {
        m_alpha -= m_step;
        if (m_alpha < 0.0f) {
            m_alpha = 0.0f;
            m_dec = false;
        }
    } else {
        m_alpha += m_step;
        // The top is not clamped: rising from 0 by 0.04, the alpha turns at 0.76, just past 0.75.
        if (m_alpha > m_max)
            m_dec = true;
    }
}

} // namespace BV::Game::Casino
