#pragma once
// The bet row and the control row both slot families' machines stand on their screens: the
// pieces and their order are one; each machine makes its buttons and captions its own way
// (`button(parent, name, width)`, `caption(parent, name, width)`) and keeps them in its fields of
// the same names.

#include "platform/scene/BVNode.h"
#include "ui/style/BVVKit.h"

namespace BV::Game::Slots {

// Into `bets`, in a row `gap` apart: the bet per line with its steps, the total bet, the lines
// with theirs.
template <class Machine, class Button, class Caption>
void slotBetRow(Machine& m, const Platform::BVNodePtr& bets, float gap, Button&& button, Caption&& caption)
{
    namespace Style = Views::Style;
    Views::Kit::row(bets, gap, 0.0f, false);
    m.m_btnBetMinus = button(bets, "BetMinus", Style::touchMin);
    m.m_txtBetLine = caption(bets, "BetLine", 44.0f);
    m.m_btnBetPlus = button(bets, "BetPlus", Style::touchMin);
    m.m_txtBet = caption(bets, "Bet", 64.0f);
    m.m_btnLinesMinus = button(bets, "LinesMinus", Style::touchMin);
    m.m_txtLines = caption(bets, "Lines", 44.0f);
    m.m_btnLinesPlus = button(bets, "LinesPlus", Style::touchMin);
}

// The row "Controls" under `parent`, `band` over the bottom padding: Leave, the pay table, the
// maximal bet and the autoplay switch "Autospin", whose toggle `toggle(node)` puts on before its
// caption. Returns the switch's node.
template <class Machine, class Button, class Toggle>
Platform::BVNodePtr slotControlRow(Machine& m, const Platform::BVNodePtr& parent, float band, Button&& button,
                                   Toggle&& toggle)
{
    namespace Kit = Views::Kit;
    namespace Style = Views::Style;
    auto controls = parent->addChild("Controls");
    Kit::place(controls, {0.5f, 0.0f}, {84.0f * 3 + 96.0f + Style::gap * 3, Style::touchMin},
               {0.0f, Style::padding + band});
    Kit::row(controls, Style::gap, 0.0f, false);
    m.m_btnLeave = button(controls, "Leave", 84.0f);
    m.m_btnInfo = button(controls, "PayTableButton", 84.0f);
    m.m_btnBetMax = button(controls, "BetMax", 96.0f);
    auto autoNode = controls->addChild("Autospin");
    Kit::prefer(autoNode, 84.0f, Style::touchMin);
    Kit::backdrop(autoNode, Style::surface);
    toggle(autoNode);
    auto autoLabel = autoNode->addChild("Label");
    Kit::fill(autoLabel);
    Kit::label(autoLabel, Style::textBody);
    return autoNode;
}

} // namespace BV::Game::Slots
