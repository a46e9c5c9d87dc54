/*
 * Keeps two mirrored pairs, the sides' colours and their clock marks, and asks the view to redraw
 * when a pair changes. Setters return early on an unchanged value, so repeated timer calls cost no
 * redraw.
 */
#include "games/backgammon/BVMNardiPanel.h"

namespace BV::Game::Nardi {

void BVMNardiPanel::setView(const std::shared_ptr<IBVVNardiPanel>& view)
{
    auto old = m_view.lock();
    if (old == view)
        return;
    m_view = view;
    // The old view may already show another panel; its model is then left alone.
    if (old && old->model() == this) {
        old->setModel(nullptr);
        old->update();
    }
    if (view)
        view->update();
}

void BVMNardiPanel::update()
{
    if (auto v = m_view.lock())
        v->update();
}

void BVMNardiPanel::setColorLeft(int32_t color)
{
    if (color == 0 || color == m_colorLeft)
        return;
    // Colour 1 is kept and any other non-zero value becomes 2, so the pair is either 1 and 2 or 2
    // and 1.
    m_colorLeft = color == 1 ? 1 : 2;
    m_colorRight = m_colorLeft == 1 ? 2 : 1;
    update();
}

void BVMNardiPanel::setColorRight(int32_t color)
{
    if (color == 0 || color == m_colorRight)
        return;
    m_colorRight = color;
    if (color == 1) {
        m_colorLeft = 2;
    } else {
        m_colorLeft = 1;
        m_colorRight = 2;
    }
    update();
}

void BVMNardiPanel::setSelectLeft(bool select)
{
    if (select == m_selectLeft)
        return;
    m_selectLeft = select;
    m_selectRight = !select;
    update();
}

void BVMNardiPanel::setSelectRight(bool select)
{
    if (select == m_selectRight)
        return;
    m_selectRight = select;
    m_selectLeft = !select;
    update();
}

void BVMNardiPanel::clean()
{
    setSelectLeft(false);
    setSelectRight(false);
    update();
}

void BVMNardiPanel::destroy()
{
    // The view is detached while the panel is still whole, before the base tears it down.
    setView(nullptr);
    BVMGameObject::destroy();
}

} // namespace BV::Game::Nardi
