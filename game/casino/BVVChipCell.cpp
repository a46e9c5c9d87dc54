/*
 * Builds two small pieces of the casino tables' panels from style parts: a chip cell, returned
 * with the nodes its owner updates later, and a text label that fills its part.
 */
#include "game/casino/BVVChipCell.h"

#include "ui/style/BVVKit.h"
#include "ui/style/BVVStyle.h"

namespace BV::Game::Casino {

namespace Kit = Views::Kit;
namespace Style = Views::Style;

BVChipCell chipCell(const Platform::BVNodePtr& parent, const std::string& name, int32_t chip)
{
    BVChipCell cell;
    cell.node = Kit::part(parent, name);
    // Fully transparent, yet it is the part that takes the press; the mark, face and caption above
    // it all decline presses.
    Kit::backdrop(cell.node, {0.0f, 0.0f, 0.0f, 0.0f});
    cell.mark = Kit::part(cell.node, "Selected");
    // The negative insets let the mark stand out 2 units on each side of the cell, so it shows
    // around the face.
    Kit::fill(cell.mark, -2.0f, -2.0f, -2.0f, -2.0f);
    Kit::backdrop(cell.mark, Style::gold)->setRaycastTarget(false);
    cell.mark->setActive(false);
    auto face = Kit::part(cell.node, "Face");
    Kit::fill(face);
    // Mode 0 has no numbered sprite; chip 3 uses "roulette_chip_3".
    if (chip == 0)
        Kit::backdrop(face, Style::secondary)->setRaycastTarget(false);
    else
        Kit::image(face, "roulette_chip_" + std::to_string(chip))->setRaycastTarget(false);
    auto t = Kit::part(cell.node, "Text");
    Kit::fill(t, 2.0f, 0.0f, 2.0f, 0.0f);
    cell.label = Kit::label(t, Style::textMin);
    cell.label->setAlignment(Platform::BVLabel::Alignment::MiddleCenter);
    cell.label->setOverflow(Platform::BVLabel::Overflow::Shrink);
    cell.label->setRaycastTarget(false);
    return cell;
}

std::shared_ptr<Platform::BVLabel> panelText(const Platform::BVNodePtr& parent, const std::string& name, float size,
                                             Platform::BVLabel::Alignment align)
{
    auto t = Kit::part(parent, name);
    Kit::fill(t);
    auto l = Kit::label(t, size);
    l->setAlignment(align);
    l->setOverflow(Platform::BVLabel::Overflow::Shrink);
    l->setRaycastTarget(false);
    return l;
}

} // namespace BV::Game::Casino
