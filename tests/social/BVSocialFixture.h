#pragma once
// A signed-in client for the social modules: its own user, a session over real sockets to a
// scripted peer of its own whose chat and contact paths go to a shared relay (BVChatHub), the
// request cache, and the social link of its runtime. Several such clients live in one test;
// with() runs code in a client's runtime, and pump() steps every client until a condition holds.

#include "model/cache/BVStorage.h"
#include "model/users/BVMUser.h"
#include "model/users/BVModelCache.h"
#include "social/BVSocialLink.h"
#include "tests/model/BVStorageFixture.h"
#include "tests/session/test_session_fixture.h"
#include "tests/support/BVPackPeer.h"
#include "tests/support/BVPackPeerChat.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>
#include <memory>
#include <string>
#include <vector>

namespace BV::Test {

class BVSocialClient {
public:
    template <class F>
    auto with(F&& f)
    {
        Common::BVRuntime::Scope scope(client.m_rt.runtime());
        return f();
    }

    BVSocialClient(int32_t uid, const std::shared_ptr<BVChatHub>& hub) : uid(uid)
    {
        peer.respond("/session/user/logon", [uid](const BVPackPeer::Command& c) -> std::optional<std::string> {
            std::string ok = BVPackPeer::logonOk(BVPackPeer::kDefaultLocation, true);
            const std::string from = "<user id=\"" + std::to_string(BVPackPeer::kUser) + "\"";
            ok.replace(ok.find(from), from.size(), "<user id=\"" + std::to_string(uid) + "\"");
            const std::string kind = BVPackPeer::answerKind(c.kind);
            return "<" + kind + " id=\"" + std::to_string(c.id) + "\" path=\"" + c.path + "\">" + ok + "</" + kind + ">";
        });
        serveChat(peer, hub, uid);
    }
    ~BVSocialClient()
    {
        with([&] {
            if (storage)
                storage->destroy();
        });
    }

    // Signs in and links the social modules and the request cache to the session.
    bool signIn()
    {
        if (!client.signInGuest())
            return false;
        return with([&] {
            Social::BVSocialLink::install(client.m_session);
            storageHost->m_session = client.m_session;
            storage = std::make_shared<Models::BVStorage>(storageHost);
            storage->create();
            Models::BVModelCache::current()->storageSet(storage);
            return true;
        });
    }
    void step()
    {
        client.step(20);
        with([&] {
            if (storage)
                storage->update();
        });
    }
    std::string log() { return client.log(); }

    int32_t uid;
    BVPackPeer peer;
    BVSessionClient client{&peer};
    std::shared_ptr<BVTestStorageHost> storageHost = std::make_shared<BVTestStorageHost>();
    std::shared_ptr<Models::BVStorage> storage;
};

// Steps every client, 20 ms of its clock a step, until pred holds: false once `clientMs` of
// the clients' time has passed without it. The limit is the client time the awaited behaviour
// needs (the default stays well inside the session's 120 s ping time-out, so a wait for what
// never comes ends with the session still up); real time never lengthens it. A wait that
// outlasts the real-time guard (a stuck peer, a hung step) fails the test naming `what`.
inline bool pumpAll(const std::vector<BVSocialClient*>& clients, const std::function<bool()>& pred,
                    const std::string& what = "the awaited state", int64_t clientMs = 30000)
{
    const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (int64_t waited = 0;; waited += 20) {
        if (pred())
            return true;
        if (waited >= clientMs)
            return false;
        if (std::chrono::steady_clock::now() > guard) {
            ADD_FAILURE() << "waited 60 s of real time (" << waited << " ms of the clients' time) for " << what;
            return false;
        }
        // Network results arrive on the io threads; give them a moment before the next step.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        for (auto* c : clients)
            c->step();
    }
}

// Records the messages posted on one event name.
template <class Message>
class BVMessageRecorder : public Common::BVObject {
public:
    BVMessageRecorder() : BVObject("BVMessageRecorder") {}
    void listen(const std::string& name) { eventSign(name, &BVMessageRecorder::onMessage); }
    void onMessage(const Common::BVEventPtr& e)
    {
        m_messages.push_back(e->dataAs<Message>());
        m_errors.push_back(e->m_error);
    }
    std::vector<int32_t> types() const
    {
        std::vector<int32_t> out;
        for (const auto& m : m_messages)
            out.push_back(m ? m->m_type : -1);
        return out;
    }
    size_t count(int32_t type) const
    {
        size_t n = 0;
        for (const auto& m : m_messages)
            n += m && m->m_type == type;
        return n;
    }
    std::vector<std::shared_ptr<Message>> m_messages;
    std::vector<int64_t> m_errors;
};

} // namespace BV::Test
