#pragma once
// A signed-in client with a scene for the tops views: its scripted peer answers the
// competitions from a board and the user search from a numbered population. settle() steps
// with the clock standing until a condition holds (answers come, no timer moves); tick()
// moves the clock by one 500 ms period and draws a frame; sentThrough() waits until what
// the client sent has reached the peer.

#include "core/BVRuntime.h"
#include "platform/scene/BVScene.h"
#include "session/BVSession.h"
#include "tests/social/BVSocialFixture.h"
#include "tests/support/BVPackPeerTops.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

namespace BV::Test {

class BVTopsTest : public ::testing::Test {
protected:
    std::shared_ptr<BVChatHub> hub = std::make_shared<BVChatHub>();
    std::shared_ptr<BVCompetitionBoard> board = std::make_shared<BVCompetitionBoard>();
    BVSocialClient a{201, hub};
    std::unique_ptr<Platform::BVScene> scene;

    void SetUp() override
    {
        std::map<int32_t, std::string> users;
        for (int32_t id = 201; id <= 212; ++id)
            users[id] = "nick=\"User" + std::to_string(id) + "\" online=\"" + (id % 2 ? "1" : "0") + "\"";
        a.peer.serveUsers(users);
        serveTops(a.peer, board);
        ASSERT_TRUE(a.signIn());
        ASSERT_TRUE(settle([&] { return a.client.m_session && a.client.m_session->isConnect(); }));
        a.with([&] {
            scene = std::make_unique<Platform::BVScene>();
            scene->setSize(800.0f, 800.0f);
        });
    }
    void TearDown() override
    {
        a.with([&] { scene.reset(); });
    }
    void frame()
    {
        a.with([&] { scene->frame(); });
    }
    int64_t now() { return a.client.m_rt.now(); }
    void armed() { m_nextTick = now() + 500; }
    bool settle(const std::function<bool()>& pred, int maxSteps = 1500)
    {
        for (int i = 0; i < maxSteps; ++i) {
            if (pred())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            int64_t ms = 20;
            if (m_nextTick > 0 && now() + ms >= m_nextTick)
                ms = m_nextTick - now() - 1;
            if (ms < 1) {
                tick(1); // no room left before the tick: let it come
                continue;
            }
            a.client.step(ms);
            a.with([&] {
                if (a.storage)
                    a.storage->update();
            });
            frame();
        }
        return pred();
    }
    void tick(int n = 1)
    {
        for (int i = 0; i < n; ++i) {
            a.client.stepTo(m_nextTick);
            m_nextTick += 500;
            frame();
        }
    }
    // Waits until every frame the peer sent so far is handled; ticks that came meanwhile are
    // counted past.
    void readThrough()
    {
        ASSERT_TRUE(a.client.readThrough(a.peer));
        while (m_nextTick > 0 && m_nextTick <= now())
            m_nextTick += 500;
    }
    // Every request the client sent so far is answered (its own user info among them).
    bool answered()
    {
        auto& s = *a.client.m_session;
        return s.serverWaitCount() == 0 && s.serverQueryCount() == 0 && s.serverTableCount() == 0 &&
               s.proxyWaitCount() == 0 && s.proxyQueryCount() == 0 && s.proxyTableCount() == 0;
    }
    // Waits until a request sent now has reached the peer: whatever the client sent before it
    // has reached it too (one socket, in order). Its answer is not awaited, as answers held
    // before it would keep it back.
    void sentThrough()
    {
        static constexpr const char* kPath = "/test/sent_through";
        const size_t before = a.peer.commands(kPath).size();
        auto counter = std::make_shared<BVAnswerCounter>();
        a.with([&] {
            counter->create();
            ASSERT_TRUE(a.client.m_session->sendServer(kPath, Common::BVData::bvData("data"), counter,
                                                       Common::BVAction::of(&BVAnswerCounter::onAnswer)));
        });
        EXPECT_TRUE(settle([&] { return a.peer.commands(kPath).size() > before; }));
        a.with([&] { counter->destroy(); });
    }
    int64_t m_nextTick = 0;
    size_t asked(const std::string& path, const std::string& name) const
    {
        size_t n = 0;
        for (const auto& c : a.peer.commands(path))
            n += c.text.find("name=\"" + name + "\"") != std::string::npos;
        return n;
    }
};

} // namespace BV::Test
