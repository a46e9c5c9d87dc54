#pragma once
// The stepper of a card game's bid window: the lowest and the highest bid on either side of the
// bid, and the minus and plus buttons under them, each reading its step. The window names its
// labels and buttons alike in every game that has one (m_betMin, m_bet, m_buttonMinus...).
// The buttons keep their places: a step that would leave the limits is drawn disabled, never
// hidden, so a second press lands where the first did. Main thread only.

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
    m->m_betMinusLabel = caption(lr, "Min", third, &m->m_betMin);
    auto mid = lr->addChild("Bet");
    mid->transform().setSizeDelta({third, 3.0f * linesHigh(Style::textSmall, 1)});
    m->m_bet = Kit::label(mid, Style::textTitle, Style::gold);
    m->m_betPlusLabel = caption(lr, "Max", third, &m->m_betMax);
    auto steps = row(f.panel, "Steps");
    m->m_betMinusStep = button<Window>(steps, "Minus", half, Kit::ButtonKind::Secondary, f.root,
                                       &Window::onButtonMinusTouch, &m->m_buttonMinus);
    m->m_betMinusStep->setText("-");
    m->m_betPlusStep = button<Window>(steps, "Plus", half, Kit::ButtonKind::Secondary, f.root,
                                      &Window::onButtonPlusTouch, &m->m_buttonPlus);
    m->m_betPlusStep->setText("+");
}

// A stepping button stays where it is; only whether it takes presses changes.
inline void enableStep(const std::shared_ptr<BVButton>& button, bool on)
{
    if (!button)
        return;
    if (auto n = button->node())
        n->setActive(true);
    button->setInteractable(on);
}

} // namespace BV::Game::ModalParts
