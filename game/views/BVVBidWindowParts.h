#pragma once
// The stepper of a card game's bid window: the lowest and the highest bid, each with its step,
// on either side of the bid, and the minus and plus buttons under them. The window names its
// labels and buttons alike in every game that has one (m_betMin, m_bet, m_buttonMinus...).
// Main thread only.

#include "game/views/BVVGameModalParts.h"

namespace BV::Game::ModalParts {

template <class Window>
void bidStepper(const Frame& f, Window* m)
{
    const float third = (Style::contentWidth - 2.0f * Style::padding - 2.0f * Style::gap) / 3.0f;
    const float half = (Style::contentWidth - 2.0f * Style::padding - Style::gap) / 2.0f;
    auto limits = f.panel->addChild("Limits");
    Kit::prefer(limits, -1.0f, 3.0f * linesHigh(Style::textSmall, 1));
    auto lr = limits->addChild("Row");
    Kit::place(lr, {0.5f, 0.5f}, {0.0f, 3.0f * linesHigh(Style::textSmall, 1)});
    Kit::row(lr, Style::gap);
    m->m_betMinusLabel = caption(lr, "Min", third, &m->m_betMinusStep, &m->m_betMin);
    auto mid = lr->addChild("Bet");
    mid->transform().setSizeDelta({third, 3.0f * linesHigh(Style::textSmall, 1)});
    m->m_bet = Kit::label(mid, Style::textTitle, Style::gold);
    m->m_betPlusLabel = caption(lr, "Max", third, &m->m_betPlusStep, &m->m_betMax);
    auto steps = row(f.panel, "Steps");
    button<Window>(steps, "Minus", half, Kit::ButtonKind::Secondary, f.root, &Window::onButtonMinusTouch,
                   &m->m_buttonMinus)
        ->setText("-");
    button<Window>(steps, "Plus", half, Kit::ButtonKind::Secondary, f.root, &Window::onButtonPlusTouch,
                   &m->m_buttonPlus)
        ->setText("+");
}

} // namespace BV::Game::ModalParts
