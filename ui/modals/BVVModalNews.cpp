/*
 * Fills the message window's labels, skipping any that are not set, and closes the window on OK
 * through the manager, or through its own retire when there is no manager.
 */
#include "ui/modals/BVVModalNews.h"

#include "ui/modals/BVVModalManager.h"

namespace BV::Views {

namespace {

void setText(const std::shared_ptr<Platform::BVLabel>& label, const std::string& text)
{
    if (label)
        label->setText(text);
}

} // namespace

void BVVModalNews::setLabes(const std::string& title, const std::string& descr, const std::string& ok)
{
    setText(titleLabel, title);
    setText(okButtonLabel, ok);
    setText(descrLabel, descr);
}

void BVVModalNews::onOkPress()
{
    if (auto m = modalManager())
        m->modalHide<BVVModalNews>(true);
    else
        retire(true);
}

} // namespace BV::Views
