/*
 * Builds each window in code as a factory for its node: addModalTemplate makes the node and the
 * window component, then passes both to a setup callback that adds the children and stores them in
 * the component's fields. A click travels from a child's button through a weak node reference to a
 * member function of the window. The templates are appended to the storage's modal list, so the
 * list has to be filled before the storage is created.
 */
#pragma once
// The common modal templates (waits, question, exit, message, exit game) with
// their labels and buttons bound as their templates would be, for any test that
// opens them.

#include "platform/scene/BVControls.h"
#include "platform/scene/BVGraphics.h"
#include "platform/scene/BVTemplate.h"
#include "ui/modals/BVVExitGame.h"
#include "ui/modals/BVVModalExit.h"
#include "ui/modals/BVVModalNews.h"
#include "ui/modals/BVVModalWait.h"
#include "ui/modals/BVVModalYesNo.h"
#include "ui/templates/BVVPrefabStorage.h"

#include <memory>

namespace BV::Test {

// setup is called for every node the template makes, not once, so whatever it captures by
// reference must outlive the template. The factory lambda is not mutable, so a setup lambda marked
// mutable would not compile.
template <class T, class Setup>
void addModalTemplate(Views::BVVPrefabStorage& storage, const char* name, Setup setup)
{
    // name is captured as a bare pointer: the text must outlive the storage, as the string
    // literals passed here do.
    storage.modals.push_back(Platform::BVTemplate::make(name, [name, setup] {
        auto n = Platform::BVNode::make(name);
        n->transform().setSizeDelta({400.0f, 300.0f});
        // The component has to exist before setup runs, because setup writes into its fields.
        auto m = n->addComponent<T>();
        setup(*m, n);
        return n;
    }));
}

// A button child whose click calls `press` on the window (held weakly: no cycle).
template <class T>
std::shared_ptr<Platform::BVButton> button(const Platform::BVNodePtr& n, const char* name, T&, void (T::*press)())
{
    // The window argument is unnamed and unused; the window is looked up again from the node at
    // click time.
    auto child = n->addChild(name);
    child->transform().setSizeDelta({100.0f, 50.0f});
    auto b = child->addComponent<Platform::BVButton>();
    // The node holds the child, the child its button and the button this handler, so a shared
    // pointer here would close the ring and the node would never be freed.
    std::weak_ptr<Platform::BVNode> w = n;
    // Once the node is gone lock() gives null and the click does nothing. While the handler runs,
    // at keeps the node alive, so a handler that closes its own window does not destroy the node
    // under itself.
    b->onClick.add([w, press] {
        if (auto at = w.lock())
            if (auto t = at->component<T>())
                (t.get()->*press)();
    });
    return b;
}

// Adds the templates; the caller runs the storage's create().
inline void addCommonModalTemplates(Views::BVVPrefabStorage& storage)
{
    // Both waits use one component type and differ only in the template name.
    for (const char* name : {"BVVWait", "BVVWaitLarge"})
        addModalTemplate<Views::BVVModalWait>(storage, name, [](Views::BVVModalWait& w, const Platform::BVNodePtr& n) {
            w.WaitLabelText = n->addChild("Caption")->addComponent<Platform::BVLabel>();
            w.WaitDescription = n->addChild("Description")->addComponent<Platform::BVLabel>();
            w.WaitIcon = n->addChild("Icon")->addComponent<Platform::BVImageGraphic>();
        });
    addModalTemplate<Views::BVVModalYesNo>(
        storage, "BVVModalYesNo", [](Views::BVVModalYesNo& m, const Platform::BVNodePtr& n) {
            m.titleLabel = n->addChild("Title")->addComponent<Platform::BVLabel>();
            m.descrLabel = n->addChild("Descr")->addComponent<Platform::BVLabel>();
            m.yesButton = button(n, "Yes", m, &Views::BVVModalYesNo::onYesPress);
            m.noButton = button(n, "No", m, &Views::BVVModalYesNo::onNoPress);
            // The caption sits on the button's own node, not on a child, so the button must be
            // made first.
            m.yesButtonLabel = m.yesButton->node()->addComponent<Platform::BVLabel>();
            m.noButtonLabel = m.noButton->node()->addComponent<Platform::BVLabel>();
        });
    addModalTemplate<Views::BVVModalExit>(storage, "BVVModalExit",
                                          [](Views::BVVModalExit& m, const Platform::BVNodePtr& n) {
                                              m.TitleLabel = n->addChild("Title")->addComponent<Platform::BVLabel>();
                                              m.yesButton = button(n, "Yes", m, &Views::BVVModalExit::onYesPress);
                                              m.noButton = button(n, "No", m, &Views::BVVModalExit::onNoPress);
                                              m.yesButtonLabel = m.yesButton->node()->addComponent<Platform::BVLabel>();
                                              m.noButtonLabel = m.noButton->node()->addComponent<Platform::BVLabel>();
                                          });
    addModalTemplate<Views::BVVModalNews>(storage, "BVVModalNews",
                                          [](Views::BVVModalNews& m, const Platform::BVNodePtr& n) {
                                              m.titleLabel = n->addChild("Title")->addComponent<Platform::BVLabel>();
                                              m.descrLabel = n->addChild("Descr")->addComponent<Platform::BVLabel>();
                                              m.okButton = button(n, "Ok", m, &Views::BVVModalNews::onOkPress);
                                          });
    addModalTemplate<Views::BVVExitGame>(storage, "BVVExitGame",
                                         [](Views::BVVExitGame& m, const Platform::BVNodePtr& n) {
                                             m.m_title = n->addChild("Title")->addComponent<Platform::BVLabel>();
                                             // The returned pointers are dropped: this window gets
                                             // no reference to its buttons, which live on as
                                             // components of their child nodes.
                                             button(n, "Yes", m, &Views::BVVExitGame::onButtonYesTouch);
                                             button(n, "No", m, &Views::BVVExitGame::onButtonNoTouch);
                                             button(n, "Close", m, &Views::BVVExitGame::onCloseTouch);
                                         });
}

} // namespace BV::Test
