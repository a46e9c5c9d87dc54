/*
 * Fills the question window and passes a press on to its handler. Both presses keep one order:
 * copy the handler, close through the manager or retire without one, then call the copy, so the
 * call does not depend on this window still existing.
 */
#include "ui/modals/BVVModalYesNo.h"

#include "ui/modals/BVVModalManager.h"

namespace BV::Views {

namespace {

void setText(const std::shared_ptr<Platform::BVLabel>& label, const std::string& text)
{
    if (label)
        label->setText(text);
}

} // namespace

void BVVModalYesNo::setLabes(const std::string& title, const std::string& yes, const std::string& no,
                             const std::string& descr)
{
    setText(titleLabel, title);
    setText(yesButtonLabel, yes);
    setText(noButtonLabel, no);
    setText(descrLabel, descr);
    // Equal texts, such as "OK" and "OK", turn the yes button off; a later call with different
    // texts turns it on again.
    if (yesButton && yesButton->node())
        yesButton->node()->setActive(yes != no);
}

void BVVModalYesNo::onYesPress()
{
    // Every open question window closes first, so the handler may open a new one.
    auto handler = onYesPressDelegate;
    if (auto m = modalManager())
        m->modalHide<BVVModalYesNo>(true);
    else
        retire(true);
    if (handler)
        handler();
}

void BVVModalYesNo::onNoPress()
{
    auto handler = onNoPressDeledate;
    if (auto m = modalManager())
        m->modalHide<BVVModalYesNo>(true);
    else
        retire(true);
    if (handler)
        handler();
}

} // namespace BV::Views
