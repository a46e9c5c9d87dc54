/*
 * Shows and hides the smile panel, writes the input from code and sends the history to its bottom.
 * Writes to the input run with m_filtering raised, so a handler that fires meanwhile can tell them
 * from typing. A scroll is put off to the end of the frame, and m_scrollPending folds repeated
 * requests into one.
 */
#include "social/chat/views/BVVTalkView.h"

#include "platform/scene/BVScene.h"
#include "ui/navigation/BVNavigatorBase.h"

namespace BV::Social {

void BVVTalkView::sceneDisable()
{
    BVVObject::sceneDisable();
    closePanelSmiles();
}

void BVVTalkView::switchPanelSmiles()
{
    if (m_panelSmiles)
        m_panelSmiles->setActive(!m_panelSmiles->activeSelf());
}

void BVVTalkView::openPanelSmiles()
{
    if (m_panelSmiles)
        m_panelSmiles->setActive(true);
}

void BVVTalkView::closePanelSmiles()
{
    if (m_panelSmiles)
        m_panelSmiles->setActive(false);
}

void BVVTalkView::onUserFindPress()
{
    if (auto* nav = Views::BVNavigatorBase::navigator())
        nav->gotoScene("BVSUserFind");
}

void BVVTalkView::onTextClear() { setInput(""); }

void BVVTalkView::panelTexts()
{
    if (!m_panelSmiles)
        return;
    if (auto t = m_panelSmiles->find("Title"))
        if (auto l = t->componentInChildren<Platform::BVLabel>(true))
            l->setText(localizable("smile.title"));
    for (const char* name : {"Text - Info", "Text - Sign"})
        if (auto t = m_panelSmiles->find(name))
            if (auto l = t->componentInChildren<Platform::BVLabel>(true))
                l->setText("");
}

void BVVTalkView::setInput(const std::string& text)
{
    if (!m_input)
        return;
    m_filtering = true;
    m_input->setText(text);
    m_filtering = false;
}

void BVVTalkView::scrollHistoryDown(std::function<void(BVVTalkView&)> scrolled)
{
    // A request made while one is pending is dropped together with its `scrolled`, so only the
    // first caller's callback runs.
    if (m_scrollPending)
        return;
    auto n = node();
    auto* scene = n ? n->scene() : nullptr;
    if (!scene)
        return;
    m_scrollPending = true;
    std::weak_ptr<Views::BVVObject*> guard = token();
    // The call may outlive the view, so it holds the token weakly and gives up once the view is
    // gone.
    scene->atEndOfFrame([guard, scrolled = std::move(scrolled)] {
        auto g = guard.lock();
        if (!g || !*g)
            return;
        auto& self = static_cast<BVVTalkView&>(**g);
        // Cleared before `scrolled` runs, so the callback can ask for another scroll.
        self.m_scrollPending = false;
        if (scrolled)
            scrolled(self);
        if (self.m_historyScroll)
            self.m_historyScroll->setVerticalNormalizedPosition(0.0f);
    });
}

} // namespace BV::Social
