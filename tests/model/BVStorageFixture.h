#pragma once
// The request cache's tests: a guest signed in over real sockets to the scripted pack peer,
// the cache over that session (through a host as the application gives it), and a recorder
// of per-object events. cycle() runs one cache cycle and waits until the peer holds the
// commands it sent.

#include "core/BVEvent.h"
#include "model/cache/BVStorage.h"
#include "model/cache/IBVStorageHost.h"
#include "model/users/BVModelCache.h"
#include "session/BVSession.h"
#include "session/BVSessionRequest.h"
#include "tests/session/test_session_fixture.h"
#include "tests/support/BVPackPeer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace BV::Test {

// The application's storage host, over the test's session.
class BVTestStorageHost : public Models::IBVStorageHost {
public:
    std::weak_ptr<Modules::BVSession> m_session;
    std::string m_language = "en";
    int m_refuseServer = 0; // refuses this many server commands (no socket)

    int32_t userId() const override
    {
        auto s = m_session.lock();
        return s ? s->id() : 0;
    }
    std::string sessionKey() const override
    {
        auto s = m_session.lock();
        return s ? s->key() : std::string();
    }
    std::string projectId() const override { return "51"; }
    bool isLanguage(const std::string& code) const override { return m_language == code; }
    bool sendProxy(const std::string& path, const Common::BVDataPtr& data, const Common::BVObjectPtr& receiver,
                   const Common::BVAction& handler) override
    {
        auto s = m_session.lock();
        return s && s->sendProxy(path, data, receiver, handler, true);
    }
    bool sendServer(const std::string& path, const Common::BVDataPtr& data, const Common::BVObjectPtr& receiver,
                    const Common::BVAction& handler) override
    {
        if (m_refuseServer > 0) {
            --m_refuseServer;
            return false;
        }
        auto s = m_session.lock();
        return s && s->sendServer(path, data, receiver, handler);
    }
    Common::BVDataPtr requestData(const Common::BVEventPtr& answer) const override
    {
        auto r = answer ? answer->dataAs<Modules::BVSessionRequest>() : nullptr;
        return r ? r->cmd() : nullptr;
    }
    Common::BVDataPtr answerData(const Common::BVEventPtr& answer) const override
    {
        auto r = answer ? answer->dataAs<Modules::BVSessionRequest>() : nullptr;
        return r ? r->msg() : nullptr;
    }
    void onRequestsCleared(std::function<void()> cleared) override
    {
        if (auto s = m_session.lock())
            s->requestsClearedListen(std::move(cleared));
    }
};

class StorageTest : public ::testing::Test {
protected:
    using Q = Models::BVStorage::Queue;

    BVPackPeer peer;
    BVSessionClient client{&peer};
    std::shared_ptr<BVTestStorageHost> host = std::make_shared<BVTestStorageHost>();
    std::shared_ptr<Models::BVStorage> storage;
    std::shared_ptr<BVEventRecorder> events = std::make_shared<BVEventRecorder>();

    void SetUp() override
    {
        ASSERT_TRUE(client.signInGuest());
        host->m_session = client.m_session;
        storage = std::make_shared<Models::BVStorage>(host);
        ASSERT_TRUE(storage->create());
        Models::BVModelCache::current()->storageSet(storage);
        events->create();
    }
    void TearDown() override
    {
        storage->destroy();
        events->destroy();
    }

    // A release period passes; then cycles until the walk that starts has been over every user.
    void releaseWalk()
    {
        client.m_rt.clock().advance(Models::BVStorage::kReleasePeriodMs);
        const size_t cycles = Models::BVModelCache::current()->users().size() / Models::BVStorage::kReleaseSlice + 1;
        for (size_t i = 0; i < cycles; ++i) {
            client.m_rt.clock().advance(100); // the cache's cycle period
            storage->update();
        }
    }

    // One cache cycle; then the session's passes until the peer holds `count` commands of
    // `path` (none: just the cycle).
    void cycle(const std::string& path = {}, size_t count = 1)
    {
        client.step(100);
        storage->update();
        if (!path.empty()) {
            ASSERT_TRUE(client.pump([&] { return peer.commands(path).size() >= count; })) << path;
        }
    }
    // Steps until `count` events of that name came.
    bool waitEvents(const std::string& name, size_t count = 1)
    {
        return client.pump([&] { return events->count(name) >= count; });
    }
    void listen(const std::vector<std::string>& names) { events->listen(names); }
    // The codes of the events of one name, in order.
    std::vector<int64_t> codes(const std::string& name) const
    {
        std::vector<int64_t> out;
        for (const auto& i : events->m_items)
            if (i.name == name)
                out.push_back(i.error);
        return out;
    }
    std::vector<std::string> names() const { return events->names(); }
};

} // namespace BV::Test
