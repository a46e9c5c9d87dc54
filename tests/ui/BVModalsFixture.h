#pragma once
// A client with a modal place, a modal manager and the modal table: test modals, the wait
// templates and the common windows with their buttons bound as their templates would.

#include "tests/ui/BVUiFixture.h"

#include "platform/scene/BVControls.h"
#include "platform/scene/BVGraphics.h"
#include "platform/scene/BVTemplate.h"
#include "ui/modals/BVVModalManager.h"
#include "ui/modals/BVVExitGame.h"
#include "ui/modals/BVVModalExit.h"
#include "ui/modals/BVVModalNews.h"
#include "ui/modals/BVVModalWait.h"
#include "ui/modals/BVVModalYesNo.h"
#include "ui/templates/BVVPrefabStorage.h"

#include <algorithm>
#include <memory>
#include <string>

namespace BV::Test {

struct TestModal : Views::BVVModal {
    static constexpr const char* ClassName = "TestModal";
    explicit TestModal(const char* name = ClassName) : BVVModal(name) {}
    void onHardBackButtonPress() override { ++backPresses; }
    int backPresses = 0;
};

struct SubModal : TestModal {
    static constexpr const char* ClassName = "SubModal";
    SubModal() : TestModal(ClassName) {}
};

struct BVModalsFixture : BVUiFixture {
    Platform::BVNodePtr place;
    std::shared_ptr<Views::BVVPrefabStorage> storage = std::make_shared<Views::BVVPrefabStorage>();
    std::shared_ptr<Views::BVVModalManager> mgr;
    int lockChanges = 0;

    BVModalsFixture()
    {
        place = node("ModalPlace", nullptr, 1000.0f, 1000.0f);
        add<TestModal>("TestModal");
        add<SubModal>("SubModal");
        storage->modals.push_back(Platform::BVTemplate::make("NotModal", [] { return Platform::BVNode::make("NotModal"); }));
        for (const char* name : {"BVVWait", "BVVWaitLarge"})
            add<Views::BVVModalWait>(name, [](Views::BVVModalWait& w, const Platform::BVNodePtr& n) {
                w.WaitLabelText = n->addChild("Caption")->addComponent<Platform::BVLabel>();
                w.WaitDescription = n->addChild("Description")->addComponent<Platform::BVLabel>();
                w.WaitIcon = n->addChild("Icon")->addComponent<Platform::BVImageGraphic>();
            });
        add<Views::BVVModalYesNo>("BVVModalYesNo", [](Views::BVVModalYesNo& m, const Platform::BVNodePtr& n) {
            m.titleLabel = n->addChild("Title")->addComponent<Platform::BVLabel>();
            m.descrLabel = n->addChild("Descr")->addComponent<Platform::BVLabel>();
            m.yesButton = button(n, "Yes", m, &Views::BVVModalYesNo::onYesPress);
            m.noButton = button(n, "No", m, &Views::BVVModalYesNo::onNoPress);
            m.yesButtonLabel = m.yesButton->node()->addComponent<Platform::BVLabel>();
            m.noButtonLabel = m.noButton->node()->addComponent<Platform::BVLabel>();
        });
        add<Views::BVVModalExit>("BVVModalExit", [](Views::BVVModalExit& m, const Platform::BVNodePtr& n) {
            m.TitleLabel = n->addChild("Title")->addComponent<Platform::BVLabel>();
            m.yesButton = button(n, "Yes", m, &Views::BVVModalExit::onYesPress);
            m.noButton = button(n, "No", m, &Views::BVVModalExit::onNoPress);
            m.yesButtonLabel = m.yesButton->node()->addComponent<Platform::BVLabel>();
            m.noButtonLabel = m.noButton->node()->addComponent<Platform::BVLabel>();
        });
        add<Views::BVVModalNews>("BVVModalNews", [](Views::BVVModalNews& m, const Platform::BVNodePtr& n) {
            m.titleLabel = n->addChild("Title")->addComponent<Platform::BVLabel>();
            m.descrLabel = n->addChild("Descr")->addComponent<Platform::BVLabel>();
            m.okButton = button(n, "Ok", m, &Views::BVVModalNews::onOkPress);
        });
        add<Views::BVVExitGame>("BVVExitGame", [](Views::BVVExitGame& m, const Platform::BVNodePtr& n) {
            m.m_title = n->addChild("Title")->addComponent<Platform::BVLabel>();
            button(n, "Yes", m, &Views::BVVExitGame::onButtonYesTouch);
            button(n, "No", m, &Views::BVVExitGame::onButtonNoTouch);
            button(n, "Close", m, &Views::BVVExitGame::onCloseTouch);
        });
        storage->create();
        Views::BVVPrefabStorage::setInstance(storage);
        mgr = std::make_shared<Views::BVVModalManager>(place);
        mgr->onBackButtonLock = [this](bool) { ++lockChanges; };
        mgr->create();
        probe.step();
    }
    ~BVModalsFixture() override
    {
        if (!mgr->isDestroy())
            mgr->destroy();
    }

    template <class T, class Setup>
    void add(const char* name, Setup setup)
    {
        storage->modals.push_back(Platform::BVTemplate::make(name, [name, setup] {
            auto n = Platform::BVNode::make(name);
            n->transform().setSizeDelta({400.0f, 300.0f});
            auto m = n->addComponent<T>();
            setup(*m, n);
            return n;
        }));
    }
    template <class T>
    void add(const char* name)
    {
        add<T>(name, [](T&, const Platform::BVNodePtr&) {});
    }
    // A button child whose click calls `press` on the window (held weakly: no cycle).
    template <class T>
    static std::shared_ptr<Platform::BVButton> button(const Platform::BVNodePtr& n, const char* name, T&,
                                                      void (T::*press)())
    {
        auto child = n->addChild(name);
        child->transform().setSizeDelta({100.0f, 50.0f});
        auto b = child->addComponent<Platform::BVButton>();
        std::weak_ptr<Platform::BVNode> w = n;
        b->onClick.add([w, press] {
            if (auto at = w.lock())
                if (auto t = at->component<T>())
                    (t.get()->*press)();
        });
        return b;
    }
    // The children of the modal place, once the frame has run its deferred destroys.
    std::vector<std::string> shown()
    {
        probe.step();
        std::vector<std::string> out;
        for (auto& c : place->children())
            out.push_back(c->name());
        return out;
    }
    bool logged(const std::string& text)
    {
        auto& a = runtime.log().archive;
        return std::any_of(a.begin(), a.end(), [&](const std::string& e) { return e.find(text) != std::string::npos; });
    }
    void send(const std::string& name, int64_t error = 0)
    {
        bus->eventSend(nullptr, name, nullptr, error);
        probe.step();
    }
};

} // namespace BV::Test
