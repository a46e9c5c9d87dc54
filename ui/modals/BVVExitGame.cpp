/*
 * Sets the exit window's captions and answers its buttons and the back key. Every answer closes
 * the window through its manager; without a manager it retires itself.
 */
#include "ui/modals/BVVExitGame.h"

#include "ui/modals/BVVModalManager.h"

namespace BV::Views {

namespace {

void setText(const std::shared_ptr<Platform::BVLabel>& label, const std::string& text)
{
    if (label)
        label->setText(text);
}

} // namespace

void BVVExitGame::setButtonYesCaption(const std::string& caption) { setText(m_buttonYes, caption); }
void BVVExitGame::setButtonNoCaption(const std::string& caption) { setText(m_buttonNo, caption); }
void BVVExitGame::setTitleCaption(const std::string& caption) { setText(m_title, caption); }

void BVVExitGame::close()
{
    // By its own class name, which is how the manager lists it, whatever its node is called.
    if (auto m = modalManager())
        m->modalHide(className());
    else
        retire(true);
}

void BVVExitGame::onCloseTouch() { close(); }
void BVVExitGame::onButtonNoTouch() { close(); }

void BVVExitGame::onHardBackButtonPress()
{
    BVVModal::onHardBackButtonPress();
    onButtonNoTouch();
}

void BVVExitGame::onButtonYesTouch()
{
    // Taken before close(), since closing retires this window and BVVModal::onRetire clears the
    // link; a later modalManager() would give null.
    auto m = modalManager();
    close();
    if (m)
        m->sessionShutdownByUser();
}

} // namespace BV::Views
