/*
 * Wraps the application's services so that a test can watch and disturb their life without
 * replacing what they do. TestApplication overrides the base's factory methods, and nearly all of
 * them go through made, which hands the shared journal and a service name to a Journaled subclass
 * of the real service. The subclass writes to the journal, fails if its name is the one chosen,
 * and otherwise calls the real method. A test therefore sets the journal's switches before the
 * application creates its services, and reads the events and counters afterwards.
 * installViewTemplates supplies the screens and modals the same application opens.
 */
#pragma once
// Test editions for the application's tests: an application base whose service seams can
// fail one service, record the order in which services are made and destroyed, count the
// session's and request cache's updates, and hold back the asset storage's answer.

#include "app/BVApplicationBase.h"
#include "app/BVApplicationUpdator.h"
#include "app/BVGameCenter.h"
#include "app/BVLocalizator.h"
#include "ui/media/assets/BVAssetStorage.h"
#include "bank/BVBank.h"
#include "social/chat/BVContact.h"
#include "news/BVNews.h"
#include "app/BVApplicationSessionHost.h"
#include "session/BVSession.h"
#include "app/BVSocial.h"
#include "app/BVApplicationStorageHost.h"
#include "model/cache/BVStorage.h"
#include "app/BVTracker.h"
#include "tests/ui/BVModalTemplates.h"
#include "ui/modals/BVVModalManager.h"
#include "ui/navigation/BVVLayout.h"
#include "ui/navigation/BVVNavigator.h"
#include "ui/navigation/BVVSceneBase.h"

#include "core/BVEventManager.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace BV::Test {

// What the seams saw, shared by the services of one test application.
struct ServiceJournal {
    // Compared with the names given in TestApplication's factories, such as "bank" or "navigator";
    // left unset, it matches none of them.
    std::string failAt;              // the service whose creation fails
    // A service that is made to fail still leaves its "create" entry, because the entry is written
    // before the check.
    std::vector<std::string> events; // "create X" / "destroy X" in order
    int32_t sessionUpdates = 0;
    int32_t storageUpdates = 0;
    bool holdAssets = false; // the asset storage does not answer its init
};

// T must have virtual onCreate and onDestroy, or the overrides do not compile.
template <class T>
class Journaled : public T {
public:
    // Journal and name come first, and everything after them goes to T's constructor unchanged. T
    // is built before the two members are.
    template <class... A>
    Journaled(std::shared_ptr<ServiceJournal> journal, std::string name, A&&... args)
        : T(std::forward<A>(args)...), m_journal(std::move(journal)), m_name(std::move(name))
    {
    }
    bool onCreate() override
    {
        m_journal->events.push_back("create " + m_name);
        // With failAt set to "bank", the bank logs "create bank" and returns false without
        // T::onCreate having run.
        if (m_journal->failAt == m_name)
            return false;
        return T::onCreate();
    }
    void onDestroy() override
    {
        // Written before T::onDestroy, so whatever that call takes down is listed after its owner.
        // It does not ask whether creation succeeded.
        m_journal->events.push_back("destroy " + m_name);
        T::onDestroy();
    }

    std::shared_ptr<ServiceJournal> m_journal;
    std::string m_name;
};

class JournaledSession : public Journaled<Modules::BVSession> {
public:
    using Journaled::Journaled;
    void update() override
    {
        ++m_journal->sessionUpdates;
        // The real update still runs; the counter only notes the call.
        Journaled::update();
    }
};

class JournaledStorage : public Journaled<Models::BVStorage> {
public:
    using Journaled::Journaled;
    void update() override
    {
        ++m_journal->storageUpdates;
        Journaled::update();
    }
};

class JournaledAssets : public Journaled<Views::BVAssetStorage> {
public:
    using Journaled::Journaled;
    bool init() override
    {
        // Reports success without starting the real init, so the application is left waiting for
        // an answer.
        if (m_journal->holdAssets)
            return true;
        return Journaled::init();
    }
};

// The view templates the application opens without an edition's scene data: the common
// modals, and plain screens (the splash "BVSAppLoad", "BVSEnter", "BVSLobby", "BVSRoom",
// "BVSGame", "BVSError", "BVSFatal", "BVSLogonLast") in a layout without bars. Installed on
// the calling client.
// A bare layout that records the bar commands its screen forwards.
struct RecordingLayout : Views::BVVLayout {
    RecordingLayout() : BVVLayout("RecordingLayout") {}
    // Only records: the base method is not called, so no real button is needed in the test layout.
    void disableBackButton() override { calls.push_back("disableBack"); }
    std::vector<std::string> calls;
};

// Hands the storage back so that a caller can add templates of its own, and must then call create
// again, as the tests' BaseClient does.
inline std::shared_ptr<Views::BVVPrefabStorage> installViewTemplates()
{
    auto storage = std::make_shared<Views::BVVPrefabStorage>();
    addCommonModalTemplates(*storage);
    // A template holds a function that builds the nodes, so its instances do not share a
    // RecordingLayout or its calls.
    auto layout = Platform::BVTemplate::make("TestLayout", [] {
        auto n = Platform::BVNode::make("Layout");
        n->addComponent<RecordingLayout>();
        n->addChild("mainContentPlace");
        return n;
    });
    // The layout template is captured by value, which keeps it available to the screens after this
    // function has returned.
    auto screen = [layout](const char* name) {
        return Platform::BVTemplate::make(name, [layout] {
            auto n = Platform::BVNode::make("Screen");
            n->addComponent<Views::BVVSceneBase>();
            n->addComponent<Views::BVVSceneLayout>()->m_layout = layout;
            return n;
        });
    };
    // These three screens have fields of their own in the storage; the others are found by name in
    // the scenes list.
    storage->sceneAppLoad = screen("BVSAppLoad");
    storage->sceneNotFound = screen("BVSNotFound");
    storage->sceneDownloading = screen("BVSDownloading");
    for (const char* name :
         {"BVSEnter", "BVSLobby", "BVSRoom", "BVSGame", "BVSError", "BVSFatal", "BVSLogonLast", "BVSHelpTopic"})
        storage->scenes.push_back(screen(name));
    storage->create();
    // Made current only after create, so nobody gets a half filled storage through getInstance.
    Views::BVVPrefabStorage::setInstance(storage);
    return storage;
}

// The navigator is a view component, made on its place, so it journals its own steps.
class JournaledNavigator : public Views::BVVNavigator {
public:
    JournaledNavigator(std::shared_ptr<ServiceJournal> journal, std::string name)
        : m_journal(std::move(journal)), m_name(std::move(name))
    {
    }
    bool createNavigator() override
    {
        m_journal->events.push_back("create " + m_name);
        if (m_journal->failAt == m_name)
            return false;
        // Keeps the result, so destroy knows whether there is a successful creation to pair with.
        return m_created = BVVNavigator::createNavigator();
    }
    void destroy() override
    {
        // Logs once at most per creation: a navigator that failed to create, or is already
        // destroyed, adds no entry. The question has to come before the base call, which changes
        // the answer.
        if (m_created && !isDestroy())
            m_journal->events.push_back("destroy " + m_name);
        BVVNavigator::destroy();
    }

    bool m_created = false;
    std::shared_ptr<ServiceJournal> m_journal;
    std::string m_name;
};

class TestApplication : public Modules::BVApplicationBase {
public:
    // Without an argument the application gets a fresh journal, so two applications do not mix
    // their entries.
    explicit TestApplication(std::shared_ptr<ServiceJournal> journal = std::make_shared<ServiceJournal>())
        : BVApplicationBase("TestApplication"), m_journal(std::move(journal))
    {
    }

    void onEscape(bool press, bool doublePress) override
    {
        // Stores only whether the press was the second half of a double one; the press itself is
        // the entry.
        m_presses.push_back(doublePress);
        if (m_routeEscape)
            BVApplicationBase::onEscape(press, doublePress);
    }

    std::shared_ptr<ServiceJournal> m_journal;
    std::vector<bool> m_presses;
    bool m_routeEscape = false;

protected:
    // Works for classes whose constructor begins with journal and name, as Journaled and its
    // subclasses do.
    template <class T, class... A>
    std::shared_ptr<T> made(const std::string& name, A&&... args)
    {
        return std::make_shared<T>(m_journal, name, std::forward<A>(args)...);
    }

    std::shared_ptr<Common::BVEventManager> newEventManager() override
    {
        return made<Journaled<Common::BVEventManager>>("bus");
    }
    std::shared_ptr<Modules::BVApplicationUpdator> newUpdator() override
    {
        return made<Journaled<Modules::BVApplicationUpdator>>("updator");
    }
    std::shared_ptr<Services::AssetStorage> newAssetStorage() override { return made<JournaledAssets>("assets"); }
    std::shared_ptr<Modules::BVLocalizator> newLocalizator() override
    {
        return made<Journaled<Modules::BVLocalizator>>("localizator");
    }
    std::shared_ptr<Modules::BVGameCenter> newGameCenter() override
    {
        return made<Journaled<Modules::BVGameCenter>>("gamecenter");
    }
    std::shared_ptr<Services::Social> newSocial() override { return made<Journaled<Services::Social>>("social"); }
    std::shared_ptr<Services::Tracker> newTracker() override { return made<Journaled<Services::Tracker>>("tracker"); }
    std::shared_ptr<Services::Session> newSession() override
    {
        // shared_from_this needs an application already owned by a shared_ptr, so this factory
        // must not run from a constructor.
        auto self = std::static_pointer_cast<Modules::BVApplication>(shared_from_this());
        return made<JournaledSession>("session", std::make_shared<Modules::BVApplicationSessionHost>(self));
    }
    std::shared_ptr<Services::Storage> newStorage() override
    {
        // Asks for session() while building the host, so the session has to be made before the
        // storage.
        auto host = std::make_shared<Modules::BVApplicationStorageHost>(session(), [] { return std::string("51"); });
        return made<JournaledStorage>("storage", host);
    }
    std::shared_ptr<Services::Contact> newContact() override { return made<Journaled<Services::Contact>>("contact"); }
    std::shared_ptr<Services::Bank> newBank() override { return made<Journaled<Services::Bank>>("bank"); }
    std::shared_ptr<Services::News> newNews() override { return made<Journaled<Services::News>>("news"); }
    std::shared_ptr<Services::ModalManager> newModalManager(const Platform::BVNodePtr& place) override
    {
        return made<Journaled<Services::ModalManager>>("modalmanager", place);
    }
    std::shared_ptr<Services::Navigator> newNavigator(const Platform::BVNodePtr& place) override
    {
        // Goes past made, because install puts the component on the given node and passes the
        // remaining arguments to its constructor.
        return Views::BVNavigatorBase::install<JournaledNavigator>(place, m_journal, "navigator");
    }
};

} // namespace BV::Test
