/*
 * Switches my seat between its nick, its green button, its red button and none of them. Each show
 * method hides all three first and then turns one on, so they replace one another. The nick can be
 * switched only after onStart has found its label.
 */
#include "games/backgammon/views/BVVNardiPlaceMy.h"

#include "games/backgammon/BVMNardiPlace.h"

#include "platform/scene/BVNode.h"

namespace BV::Game::Nardi::Place {

namespace {
// A missing component, or one without a node, is skipped.
void showNode(const std::shared_ptr<Platform::BVComponent>& c, bool on)
{
    if (auto n = c ? c->node() : nullptr)
        n->setActive(on);
}
} // namespace

void BVVNardiPlaceMy::onStart()
{
    BVVGamePlaceMy::onStart();
    m_nardi = std::dynamic_pointer_cast<BVMNardiPlaceMy>(model());
    auto n = node();
    // Without this exact path m_nick stays null and is skipped when shown.
    auto nick = n ? n->find("BasePlace/GameBasePlaceBoardMY(Clone)/Label - Nick") : nullptr;
    m_nick = nick ? nick->component<Platform::BVLabel>() : nullptr;
}

void BVVNardiPlaceMy::setPlaceButtonsHide()
{
    showNode(m_buttonGreen, false);
    showNode(m_buttonRed, false);
    showNode(m_nick, false);
}

void BVVNardiPlaceMy::setPlaceNickShow()
{
    setPlaceButtonsHide();
    showNode(m_nick, true);
}

void BVVNardiPlaceMy::setPlaceDaveShow()
{
    setPlaceButtonsHide();
    showNode(m_buttonGreen, true);
}

void BVVNardiPlaceMy::setPlaceCancelShow()
{
    setPlaceButtonsHide();
    showNode(m_buttonRed, true);
}

} // namespace BV::Game::Nardi::Place
