/*
 * Implements the wait, question, exit and message windows over one pattern: texts go into
 * whichever labels are set, and a press closes the window through the manager, or through retire
 * when there is none. The two exit windows also end the session through hooks on the manager. They
 * differ in order: BVVModalExit calls the hooks and then closes, while BVVExitGame closes first.
 * The question window calls its handler after closing.
 */
#include "ui/modals/BVVModals.h"

#include "ui/modals/BVVModalManager.h"

namespace BV::Views {

namespace {

void setText(const std::shared_ptr<Platform::BVLabel>& label, const std::string& text)
{
    if (label)
        label->setText(text);
}

// Ends the session on the user's request and disables the top screen's back button, through
// the hooks the application gives the manager.
void shutdownSession(const std::shared_ptr<BVVModalManager>& m)
{
    // Without a manager there are no hooks to call. Each hook is optional too, and a missing one
    // does not stop the other.
    if (!m)
        return;
    if (m->onSessionShutdown)
        m->onSessionShutdown();
    if (m->onDisableBackButton)
        m->onDisableBackButton();
}

} // namespace

// ---- Wait

std::string BVVModalWait::caption() const { return WaitLabelText ? WaitLabelText->text() : std::string(); }

void BVVModalWait::setCaption(const std::string& key)
{
    // An empty key resets the caption alone and skips both lookups, so the description keeps its
    // text.
    if (key.empty()) {
        setText(WaitLabelText, "");
        return;
    }
    setText(WaitLabelText, localizable(key, key));
    setText(WaitDescription, localizable(key + "Description", ""));
}

void BVVModalWait::setIcon(const Platform::BVSpritePtr& sprite)
{
    if (sprite && WaitIcon)
        WaitIcon->setSprite(sprite);
}

void BVVModalWait::onAwake() { setCaption(""); }

void BVVModalWait::onStart()
{
    auto text = std::dynamic_pointer_cast<BVVModalText>(context());
    // A context of another type, or none, gives an empty key.
    setCaption(text ? text->text : std::string());
}

// ---- Question window

void BVVModalYesNo::setLabes(const std::string& title, const std::string& yes, const std::string& no,
                             const std::string& descr)
{
    setText(titleLabel, title);
    setText(yesButtonLabel, yes);
    setText(noButtonLabel, no);
    setText(descrLabel, descr);
    // The check runs on every call, so different texts bring back a button that equal ones had
    // hidden.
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
    // Copied before closing, because the member goes away with the window if closing releases it.
    auto handler = onNoPressDeledate;
    if (auto m = modalManager())
        m->modalHide<BVVModalYesNo>(true);
    else
        retire(true);
    if (handler)
        handler();
}

// ---- Exit confirmation

void BVVModalExit::onAwake()
{
    setText(TitleLabel, localizable("quick.ModalExitTitle", "Exit game?"));
    setText(yesButtonLabel, localizable("quick.ModalExitYes", "Yes"));
    setText(noButtonLabel, localizable("quick.ModalExitNo", "No"));
}

void BVVModalExit::onYesPress()
{
    auto m = modalManager();
    shutdownSession(m);
    // Yes closes the same way as no, once the session hooks have run.
    onNoPress();
}

void BVVModalExit::onNoPress()
{
    if (auto m = modalManager())
        m->modalHide<BVVModalExit>(true);
    else
        retire(true);
}

// ---- Message window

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

// ---- The edition's exit confirmation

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
    // The base handles the key first, then the press counts as a no.
    BVVModal::onHardBackButtonPress();
    onButtonNoTouch();
}

void BVVExitGame::onButtonYesTouch()
{
    // Taken before close(), so the hooks can still be reached if closing detaches the window from
    // its manager.
    auto m = modalManager();
    close();
    shutdownSession(m);
}

} // namespace BV::Views
