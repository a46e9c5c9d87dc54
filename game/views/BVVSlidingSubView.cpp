/*
 * Toggles the table's chat panel as a modal and times a new-message flag for a bound button.
 * Showing connects the panel's own chat to the shared room under m_gameId, so the id must be set
 * before the first showSubview(). lightenPicker() starts a countdown that onTick() runs down on
 * the schedule made by startButton().
 */
#include "game/views/BVVSlidingSubView.h"

#include "game/views/BVVGameChatModal.h"
#include "game/views/BVVGameChatRoom.h"

#include "ui/modals/BVVModalManager.h"

#include "core/BVEvent.h"

namespace BV::Game {

BVVSlidingSubView::BVVSlidingSubView(std::shared_ptr<BVVGameChatRoom> chat, Platform::BVTemplatePtr panelTemplate)
    : BVObject("BVVSlidingSubView"), m_chat(std::move(chat)), m_template(std::move(panelTemplate))
{
}

void BVVSlidingSubView::showSubview()
{
    if (!m_chat)
        return;
    auto manager = Views::BVVModalManager::manager();
    if (!manager)
        return;
    // A second call closes the open panel, so one button both opens and closes it.
    if (manager->isModal<BVVGameChatModal>()) {
        manager->modalHide<BVVGameChatModal>(true);
        return;
    }
    auto panel = std::dynamic_pointer_cast<BVVGameChatModal>(manager->modalShow(m_template, m_chat, false));
    if (!panel)
        return;
    panel->fillPanes();
    if (panel->m_chat) {
        panel->m_chat->setGameMode(true);
        panel->m_chat->connect(m_gameId, m_chat);
    }
    if (panel->m_contacts) {
        panel->m_contacts->contactOpen();
        panel->m_contacts->contactUpdate(false);
    }
}

void BVVSlidingSubView::hideSubview(bool)
{
    if (auto manager = Views::BVVModalManager::manager())
        manager->modalHide<BVVGameChatModal>(true);
}

void BVVSlidingSubView::lightenPicker()
{
    m_time = TIME_MESSAGE;
    if (!m_button.expired())
        m_highlight = true;
}

void BVVSlidingSubView::startButton(const std::shared_ptr<Platform::BVButton>& button, int32_t, const std::string& unique)
{
    m_button = button;
    std::string name = "/event/" + unique + "/sliding";
    eventSign(name, Common::BVAction::of(&BVVSlidingSubView::onTick));
    eventSchedule(name, 0, 500, 500);
    if (button) {
        // A weak pointer, so the click handler does not keep this object alive.
        std::weak_ptr<BVVSlidingSubView> self = std::static_pointer_cast<BVVSlidingSubView>(shared_from_this());
        button->onClick.add([self] {
            if (auto s = self.lock())
                s->showSubview2();
        });
    }
}

void BVVSlidingSubView::onTick(const Common::BVEventPtr&)
{
    // From 4.5, five ticks bring the time to -0.5 and the sixth clears the flag, between 2.5 and 3
    // seconds after the message.
    if (m_time > 0.0f)
        m_time -= 1.0f;
    else if (!m_button.expired())
        m_highlight = false;
}

void BVVSlidingSubView::stop()
{
    hideSubview();
    eventUnsignAll();
    eventUnscheduleAll();
}

} // namespace BV::Game
