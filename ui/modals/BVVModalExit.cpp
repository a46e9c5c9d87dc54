/*
 * Fills the exit question's texts on awake and answers its buttons; yes does what no does, after
 * asking for the shutdown.
 */
#include "ui/modals/BVVModalExit.h"

#include "ui/modals/BVVModalManager.h"

namespace BV::Views {

namespace {

void setText(const std::shared_ptr<Platform::BVLabel>& label, const std::string& text)
{
    if (label)
        label->setText(text);
}

} // namespace

void BVVModalExit::onAwake()
{
    setText(TitleLabel, localizable("quick.ModalExitTitle", "Exit game?"));
    setText(yesButtonLabel, localizable("quick.ModalExitYes", "Yes"));
    setText(noButtonLabel, localizable("quick.ModalExitNo", "No"));
}

void BVVModalExit::onYesPress()
{
    auto m = modalManager();
    if (m)
        m->sessionShutdownByUser();
    onNoPress();
}

void BVVModalExit::onNoPress()
{
    // Hides all open windows of this type, then lets the manager settle the back-button lock.
    if (auto m = modalManager())
        m->modalHide<BVVModalExit>(true);
    else
        retire(true);
}

} // namespace BV::Views
