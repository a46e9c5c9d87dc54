/*
 * Keeps the two sides of the panel in step: a setter that changes one side also sets the other to
 * its counterpart, then asks the attached view to update. The view is held weakly, and refresh
 * does nothing without one.
 */
#include "games/chess/BVMShahmatiPanel.h"

namespace BV::Game::Shahmati {

void BVMShahmatiPanel::refresh()
{
    if (auto v = view())
        v->update();
}

void BVMShahmatiPanel::setColorLeft(int32_t color)
{
    // 0 leaves both sides as they are; 1 makes left white and right black, and any other value the
    // reverse.
    if (color == 0 || color == m_colorLeft)
        return;
    m_colorLeft = color == 1 ? 1 : 2;
    m_colorRight = color == 1 ? 2 : 1;
    refresh();
}

void BVMShahmatiPanel::setColorRight(int32_t color)
{
    if (color == 0 || color == m_colorRight)
        return;
    m_colorRight = color == 1 ? 1 : 2;
    m_colorLeft = color == 1 ? 2 : 1;
    refresh();
}

void BVMShahmatiPanel::setSelectLeft(bool on)
{
    if (on == m_selectLeft)
        return;
    m_selectLeft = on;
    m_selectRight = !on;
    refresh();
}

void BVMShahmatiPanel::setSelectRight(bool on)
{
    if (on == m_selectRight)
        return;
    m_selectRight = on;
    m_selectLeft = !on;
    refresh();
}

void BVMShahmatiPanel::clean()
{
    setSelectLeft(false);
    setSelectRight(false);
    refresh();
}

void BVMShahmatiPanel::setView(const std::shared_ptr<IBVVShahmatiPanel>& view)
{
    auto old = m_view.lock();
    if (old == view)
        return;
    m_view = view;
    // The old view may already show another model; it is detached only while it still shows this
    // one.
    if (old && old->model() == this) {
        old->setModel(nullptr);
        old->update();
    }
    if (view)
        view->update();
}

void BVMShahmatiPanel::onDestroy()
{
    if (auto v = view(); v && v->model() == this)
        v->setModel(nullptr);
    m_view.reset();
}

} // namespace BV::Game::Shahmati
