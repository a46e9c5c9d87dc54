/*
 * Extends the UI fixture with a window table and a running modal manager, so a derived test can
 * open windows by name at once. The constructor fills the table, creates it and makes it the
 * current storage before the manager is created. Tests then act through send(), which puts an
 * event on the bus and runs a frame, and read results from shown() and logged().
 */
#pragma once
// A client with a modal place, a modal manager and the modal table: test modals, the wait
// templates and the common windows with their buttons bound as their templates would.

#include "tests/ui/BVUiFixture.h"

#include "platform/scene/BVControls.h"
#include "platform/scene/BVGraphics.h"
#include "platform/scene/BVTemplate.h"
#include "tests/ui/BVModalTemplates.h"
#include "ui/modals/BVVModalManager.h"

#include <algorithm>
#include <memory>
#include <string>

namespace BV::Test {

// The override does not call the base, so a back press is only counted here.
struct TestModal : Views::BVVModal {
    static constexpr const char* ClassName = "TestModal";
    explicit TestModal(const char* name = ClassName) : BVVModal(name) {}
    void onHardBackButtonPress() override { ++backPresses; }
    int backPresses = 0;
};

// Its ClassName hides the inherited one and is passed down as the window's name; as a C++ type it
// is still a TestModal.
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
        // A table entry whose node carries no window component.
        storage->modals.push_back(Platform::BVTemplate::make("NotModal", [] { return Platform::BVNode::make("NotModal"); }));
        addCommonModalTemplates(*storage);
        storage->create();
        Views::BVVPrefabStorage::setInstance(storage);
        mgr = std::make_shared<Views::BVVModalManager>(place);
        // Set before create(), so lock changes made during creation are counted too.
        mgr->onBackButtonLock = [this](bool) { ++lockChanges; };
        mgr->create();
        probe.step();
    }
    ~BVModalsFixture() override
    {
        // A test may have destroyed the manager already. Otherwise it goes here, while the bus and
        // scene of the base fixture still exist.
        if (!mgr->isDestroy())
            mgr->destroy();
    }

    template <class T, class Setup>
    void add(const char* name, Setup setup)
    {
        addModalTemplate<T>(*storage, name, setup);
    }
    template <class T>
    void add(const char* name)
    {
        add<T>(name, [](T&, const Platform::BVNodePtr&) {});
    }
    template <class T>
    static std::shared_ptr<Platform::BVButton> button(const Platform::BVNodePtr& n, const char* name, T& m,
                                                      void (T::*press)())
    {
        // The member hides the free function of the same name; unqualified, this would call
        // itself.
        return BV::Test::button(n, name, m, press);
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
        // The frame lets the bus pump on the scene root deliver what is queued before send()
        // returns.
        bus->eventSend(nullptr, name, nullptr, error);
        probe.step();
    }
};

} // namespace BV::Test
