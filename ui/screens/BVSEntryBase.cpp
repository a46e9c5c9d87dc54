/*
 * Gives the entry screens access to their widgets by name, and short calls to the navigator, the
 * host and the modals. Widget helpers go through field(), a new search of the screen's nodes at
 * each call, so a missing node or component makes a setter do nothing and a getter return null or
 * false. Navigation calls likewise do nothing without a navigator.
 */
#include "ui/screens/BVSEntryBase.h"

#include "ui/screens/BVContextTextCode.h"
#include "platform/scene/BVControls.h"
#include "platform/scene/BVGraphics.h"
#include "platform/scene/BVScene.h"
#include "ui/modals/BVVModalManager.h"
#include "ui/navigation/BVNavigatorBase.h"
#include "ui/navigation/BVVLayout.h"
#include "ui/view/BVVButtons.h"

namespace BV::Views {

namespace {
// Reads `from` without a null test, so callers must check it as field() does. The search is depth
// first: a match deep under the first child wins over the second child itself.
Platform::BVNodePtr findNode(const Platform::BVNodePtr& from, const std::string& name)
{
    for (auto& c : from->children()) {
        if (c->name() == name)
            return c;
        if (auto n = findNode(c, name))
            return n;
    }
    return nullptr;
}
} // namespace

Platform::BVNodePtr BVSEntryBase::field(const std::string& name) const
{
    auto from = node();
    return from ? findNode(from, name) : nullptr;
}

std::shared_ptr<Platform::BVLabel> BVSEntryBase::label(const std::string& name) const
{
    auto n = field(name);
    return n ? n->component<Platform::BVLabel>() : nullptr;
}

std::shared_ptr<Platform::BVButton> BVSEntryBase::button(const std::string& name) const
{
    auto n = field(name);
    return n ? n->component<Platform::BVButton>() : nullptr;
}

std::shared_ptr<Platform::BVInputField> BVSEntryBase::input(const std::string& name) const
{
    auto n = field(name);
    return n ? n->component<Platform::BVInputField>() : nullptr;
}

std::shared_ptr<Views::BVVSwitch> BVSEntryBase::switchOf(const std::string& name) const
{
    auto n = field(name);
    return n ? n->component<Views::BVVSwitch>() : nullptr;
}

// The text goes through localization, while setText shows its argument as given. False tells the
// caller that there is no such label.
bool BVSEntryBase::setLabel(const std::string& name, const std::string& key, const std::string& fallback)
{
    auto l = label(name);
    if (!l)
        return false;
    l->setText(localizable(key, fallback));
    return true;
}

void BVSEntryBase::setText(const std::string& name, const std::string& text)
{
    if (auto l = label(name))
        l->setText(text);
}

void BVSEntryBase::setVisible(const std::string& name, bool visible)
{
    if (auto n = field(name))
        n->setActive(visible);
}

bool BVSEntryBase::isVisible(const std::string& name) const
{
    auto n = field(name);
    return n && n->activeSelf();
}

void BVSEntryBase::setInteractable(const std::string& name, bool on)
{
    auto n = field(name);
    if (!n)
        return;
    // A switch is set through its own call and ends the work here; without one, every selectable
    // on the node is set.
    if (auto sw = n->component<Views::BVVSwitch>()) {
        sw->setInteractable(on);
        return;
    }
    for (auto& c : n->components())
        if (auto s = std::dynamic_pointer_cast<Platform::BVSelectable>(c))
            s->setInteractable(on);
}

bool BVSEntryBase::isInteractable(const std::string& name) const
{
    auto n = field(name);
    if (!n)
        return false;
    if (auto sw = n->component<Views::BVVSwitch>())
        return sw->interactable();
    // The first selectable answers for the node, though setInteractable sets them all; a node with
    // neither a switch nor a selectable counts as not interactable.
    for (auto& c : n->components())
        if (auto s = std::dynamic_pointer_cast<Platform::BVSelectable>(c))
            return s->interactable();
    return false;
}

bool BVSEntryBase::tabPressed() const
{
    auto n = node();
    // A screen that is not in a scene has no input to ask and reports no key press.
    auto* s = n ? n->scene() : nullptr;
    return s && s->input().getKeyDown(9);
}

void BVSEntryBase::focusInput(const std::string& name)
{
    auto n = node();
    auto* s = n ? n->scene() : nullptr;
    // Both the scene and the node are needed; otherwise the selection stays where it was.
    if (auto f = field(name); s && f)
        s->input().setSelected(f);
}

// ---- Bar buttons

void BVSEntryBase::pressRotateButton()
{
    // The request leaves as a navigation event with the word as its text context, not as a direct
    // call on the navigator.
    eventSend(Views::BVNavigatorBase::eventNavigation, BVContextText::make("rotate"));
}

// The button follows the back state at the moment of the call, so call this again whenever that
// state may have changed.
void BVSEntryBase::backChoice()
{
    if (canDoBack())
        showBackButton();
    else
        hideBackButton();
}

void BVSEntryBase::captionText(const std::string& key, const std::string& fallback)
{
    setCaption(localizable(key, fallback));
}

// ---- Navigation

void BVSEntryBase::pushScene(const std::string& name, const Common::BVObjectPtr& context)
{
    if (auto* nav = navigator())
        nav->gotoScene(name, context);
}

void BVSEntryBase::pushSceneNoAnim(const std::string& name, const Common::BVObjectPtr& context)
{
    if (auto* nav = navigator())
        nav->gotoSceneNoAnim(name, context);
}

void BVSEntryBase::goBack()
{
    if (auto* nav = navigator())
        nav->sceneBack(false);
}

bool BVSEntryBase::canDoBack() const
{
    auto* nav = navigator();
    return nav && nav->canDoBack();
}

bool BVSEntryBase::canPressBack() const
{
    auto* nav = navigator();
    return nav && nav->canPressBack();
}

// ---- Application

std::shared_ptr<BVEntryHost> BVSEntryBase::host()
{
    auto h = BVEntryHost::current();
    if (!h) {
        // Screens built without an application still work on the host's defaults.
        h = std::make_shared<BVEntryHost>();
        // Installed, not just returned, so that later calls share this host; an application that
        // sets its own afterwards replaces it.
        BVEntryHost::setCurrent(h);
    }
    return h;
}

// Null on the default host, so callers must allow for having no session.
std::shared_ptr<Modules::BVSession> BVSEntryBase::session() { return host()->session(); }

void BVSEntryBase::modalWaitHideAll()
{
    if (auto m = Views::BVVModalManager::manager())
        m->modalWaitHide(true);
}

} // namespace BV::Views
