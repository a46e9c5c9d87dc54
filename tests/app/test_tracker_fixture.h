#pragma once
// TrackerFixture: a tracker on a test platform (temporary data folder, recording SDKs) with
// a session for its source and a scripted endpoint peer on loopback: the base of the tracker
// and support tests. Each served path records what it received and gives the scripted answer.

#include "app/BVTracker.h"

#include "platform/device/BVPlatform.h"
#include "platform/net/BVNetService.h"
#include "session/BVSession.h"
#include "tests/peer/BVPeer.h"
#include "tests/support/BVPeerNet.h"
#include "tests/support/BVTempDir.h"
#include "tests/support/BVTestRuntime.h"

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace BV::Test {

// The facts and the session the tracker reads, as a test sets them.
class TrackerSource : public Modules::BVTracker::Source {
public:
    Modules::BVTracker::Facts facts() const override { return m_facts; }
    std::shared_ptr<Modules::BVSession> session() const override { return m_session; }
    Modules::BVTracker::Facts m_facts;
    std::shared_ptr<Modules::BVSession> m_session;
};

class TrackerFixture : public ::testing::Test {
protected:
    explicit TrackerFixture(Modules::BVTracker::Facts facts, BVPeer::Answer answer) : m_answer(std::move(answer))
    {
        m_source->m_facts = std::move(facts);
    }
    void SetUp() override
    {
        Platform::BVNetService::install(m_rt.runtime(), m_service);
        m_install = std::make_unique<Platform::BVPlatform::Install>(m_platform);
        m_source->m_session = std::make_shared<Modules::BVSession>();
        m_source->m_session->create();
        m_tracker->create();
    }
    void TearDown() override
    {
        m_tracker->destroy();
        m_source->m_session->destroy();
        m_install.reset();
        Platform::BVNetService::release(m_rt.runtime());
        m_service->shutdown();
        // A request still on its way must not reach the handlers after the records they fill
        // are gone: the peer is declared before them, so it would outlive them.
        m_peer.stop();
    }

    void serve(const std::string& path)
    {
        m_peer.handle(path, [this](const BVPeer::Request& r) {
            std::lock_guard guard(m_lock);
            m_requests.push_back(r);
            return m_answer;
        });
    }
    void answer(int32_t status, std::string body, bool drop = false)
    {
        std::lock_guard guard(m_lock);
        m_answer = BVPeer::Answer::of(status, std::move(body));
        m_answer.drop = drop;
    }
    std::vector<BVPeer::Request> requests()
    {
        std::lock_guard guard(m_lock);
        return m_requests;
    }
    std::vector<std::string> archive()
    {
        auto& log = m_rt.runtime().log();
        std::lock_guard guard(log.lock);
        return {log.archive.begin(), log.archive.end()};
    }
    int32_t logCount(const std::string& text)
    {
        int32_t n = 0;
        for (const auto& e : archive())
            n += e.find(text) != std::string::npos;
        return n;
    }

    BVTestRuntime m_rt;
    BVTempDir m_dir;
    std::shared_ptr<Platform::BVPlatform> m_platform = Platform::BVPlatform::makeForTests(m_dir / "data");
    std::unique_ptr<Platform::BVPlatform::Install> m_install;
    std::shared_ptr<Platform::BVNetService> m_service = BVPeerNet::service();
    BVPeer m_peer;
    std::mutex m_lock;
    std::vector<BVPeer::Request> m_requests;
    BVPeer::Answer m_answer;
    std::shared_ptr<TrackerSource> m_source = std::make_shared<TrackerSource>();
    std::shared_ptr<Modules::BVTracker> m_tracker = std::make_shared<Modules::BVTracker>(m_source);
};

} // namespace BV::Test
