/*
 * Colours a ring of lights and moves two lit runs round it by switching off the light at the tail
 * of each run and switching on the one just ahead of its head. sceneStart sets the colours, the
 * two tail counters and the first lit lights; after that sceneTween hands the frame time in
 * seconds to step, which moves both runs together.
 */
#include "games/poker/views/BVVAnimPlaceWin.h"

#include "games/poker/BVMPokerColor.h"

#include "platform/scene/BVNode.h"

namespace BV::Game::Poker {

void BVVAnimPlaceWin::colour()
{
    m_themeColorSated = BVMPokerColor::themeColorSuperSated();
    m_themeColorLight = BVMPokerColor::themeColorSuperLight();
    for (auto& b : m_ballsBack)
        if (b)
            b->setColor(m_themeColorSated);
    for (auto& f : m_ballsFlash)
        if (f) {
            if (m_anim)
                f->setColor(m_themeColorLight);
            else if (auto n = f->node())
                n->setActive(false);
        }
}

void BVVAnimPlaceWin::light(int32_t index, bool on)
{
    if (index < 0 || index >= static_cast<int32_t>(m_ballsFlash.size()))
        return;
    if (auto& f = m_ballsFlash[static_cast<size_t>(index)]; f && f->node())
        f->node()->setActive(on);
}

void BVVAnimPlaceWin::sceneEnable()
{
    // Before sceneStart has run there is nothing to refresh; later showings only fetch the theme
    // colours again and leave the runs where they stood.
    if (m_begun)
        colour();
}

void BVVAnimPlaceWin::sceneStart()
{
    m_begun = true;
    colour();
    const int32_t n = static_cast<int32_t>(m_ballsFlash.size());
    m_counter1 = 0;
    m_counter2 = n / 2;
    if (m_counter2 >= n)
        m_counter2 = 0;
    if (!m_anim)
        return;
    // With 24 lights and a highlight of 6, lights 0 to 5 and 12 to 17 start lit. The first step
    // turns off 0 and 12 and turns on 6 and 18.
    for (int32_t i = 0; i < n; ++i) {
        const bool first = i < m_countHighlight;
        const bool second = i >= m_counter2 && i < m_counter2 + m_countHighlight;
        light(i, first || second);
    }
}

void BVVAnimPlaceWin::sceneTween(int64_t, int64_t delta)
{
    step(static_cast<float>(delta) / 1000.0f);
}

void BVVAnimPlaceWin::step(float seconds)
{
    if (!m_anim || BVMPokerColor::isTransparentBlack(m_themeColorSated))
        return;
    const int32_t n = static_cast<int32_t>(m_ballsFlash.size());
    if (n == 0)
        return;
    m_deltaAnim += seconds;
    if (m_deltaAnim < DELTA_ANIM)
        return;
    // The surplus is dropped, not carried over, so a long frame still moves the runs by one light.
    m_deltaAnim = 0.0f;
    for (int32_t* c : {&m_counter1, &m_counter2}) {
        if (*c >= n)
            *c = 0;
        light(*c, false);
        int32_t ahead = *c + m_countHighlight;
        if (ahead >= n)
            ahead -= n;
        light(ahead, true);
        ++*c;
    }
}

std::vector<bool> BVVAnimPlaceWin::lit() const
{
    std::vector<bool> out;
    for (auto& f : m_ballsFlash)
        out.push_back(f && f->node() && f->node()->activeSelf());
    return out;
}

} // namespace BV::Game::Poker
