#pragma once
// A complete client of an edition against the local game service (tests/service) run as a
// process, as the run command runs it: the client finds it through the cached global document
// the service writes into the client's data folder and trusts its test CA for the https
// hosts. signIn() walks the entry road by presses; until() steps frames until a sign holds;
// press() presses a node as a touch does.

#include "tests/app/test_shell_client.h"
#include "tests/support/BVGeometryCheck.h"
#include "tests/window/BVChildProcess.h"

#include "app/BVApplicationLobbyRoad.h"
#include "platform/net/BVNetService.h"
#include "platform/scene/BVGraphics.h"
#include "platform/scene/BVSceneProbe.h"
#include "ui/navigation/BVNavigatorBase.h"
#include "ui/navigation/BVVSceneBase.h"

#include <poll.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace BV::Test {

struct BVRoadsClient {
    Platform::BVDeviceProfile profile;
    ShellClient client;
    Child service;
    std::unique_ptr<Modules::BVApplicationLobbyRoad> road;
    bool started = false;
    bool chose = false;

    explicit BVRoadsClient(const Platform::BVDeviceProfile& p = Platform::BVDeviceProfile::phonePortrait(),
                           const std::string& edition = "durak")
        : profile(p), client(edition, p)
    {
        std::filesystem::create_directories(client.dataPath());
        const std::string data = client.dataPath().string();
        service = Child::start({BV_SERVICE_BIN, "--port", "0", "--data", data}, false);
        started = service.waitFor("listening ", 60);
        client.with([&] {
            Platform::BVNetSettings net;
            net.trustFile = data + ".ca.pem";
            net.systemTrust = false;
            Platform::BVNetService::install(client.runtime(), Platform::BVNetService::create(&client.runtime(), net));
        });
        client.frame();
        client.with([&] {
            road = std::make_unique<Modules::BVApplicationLobbyRoad>(client.scene(),
                                                                     Modules::BVApplicationLobbyRoad::Goal::signIn);
        });
    }
    ~BVRoadsClient() { service.stop(); }

    // The service's port, from its "listening PORT" line.
    int port() const
    {
        auto at = service.text.find("listening ");
        return at == std::string::npos ? 0 : std::atoi(service.text.c_str() + at + 10);
    }

    static Views::BVNavigatorBase* nav() { return Views::BVNavigatorBase::navigator(); }
    Views::BVVSceneBase* top()
    {
        return client.with([] { return nav() ? nav()->LastSceneInStack() : nullptr; });
    }
    template <class T>
    T* topAs()
    {
        return dynamic_cast<T*>(top());
    }
    std::string topName()
    {
        auto* s = top();
        return s && s->node() ? s->node()->name() : std::string();
    }

    // Reads what the service printed so far, so that its pipe never fills.
    void drain()
    {
        while (service.out >= 0) {
            pollfd p{service.out, POLLIN, 0};
            if (poll(&p, 1, 0) <= 0)
                return;
            char buf[4096];
            ssize_t n = read(service.out, buf, sizeof buf);
            if (n <= 0)
                return;
            service.text.append(buf, static_cast<size_t>(n));
        }
    }

    // The wall bound only stops a test whose sign never comes.
    static constexpr std::chrono::seconds kGuard{120};
    bool until(const std::function<bool()>& pred, bool walk = false)
    {
        auto end = std::chrono::steady_clock::now() + kGuard;
        auto last = std::chrono::steady_clock::now();
        while (!client.with(pred)) {
            auto now = std::chrono::steady_clock::now();
            if (now > end)
                return false;
            // The client's clock keeps pace with the service's, which answers in real time:
            // a clock far ahead would end the session for an answer that is not late.
            const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now - last).count();
            last = now;
            client.frame(std::clamp<int64_t>(ms, 1, 50));
            drain();
            if (walk) {
                auto* s = top();
                if (!chose && s && s->node() && s->node()->name().rfind("BVSRotate", 0) == 0) {
                    auto b = s->node()->find("m_buttonPhonePort");
                    if (b && settled())
                        chose = client.with([&] { return Platform::BVSceneProbe(client.scene()).press(b); });
                } else {
                    client.with([&] { road->step(); });
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    bool signIn() { return started && until([&] { return road->arrived(); }, true); }
    bool settled() { return client.with([] { return nav() && nav()->noAnimPlaying() && !nav()->touchBlocked(); }); }
    // The top screen is `name`, its opening done.
    bool onTop(const std::string& name)
    {
        return until([&] { return topName() == name && settled(); });
    }

    bool press(const Platform::BVNodePtr& node)
    {
        return node && client.with([&] { return Platform::BVSceneProbe(client.scene()).press(node); });
    }

    std::vector<BVGeometryViolation> check(const Platform::BVNodePtr& at)
    {
        return client.with([&] {
            BVGeometryCheck::Device d{client.root().scale(), profile.safeArea};
            return BVGeometryCheck(d).check(at);
        });
    }

    // The first active node named `name` at or below `root`.
    static Platform::BVNodePtr named(const Platform::BVNodePtr& root, const std::string& name)
    {
        if (!root)
            return nullptr;
        for (const auto& c : root->children()) {
            if (!c->activeInHierarchy())
                continue;
            if (c->name() == name)
                return c;
            if (auto deeper = named(c, name))
                return deeper;
        }
        return nullptr;
    }
    Platform::BVNodePtr onScreen(const std::string& name)
    {
        auto* s = top();
        return client.with([&] { return s ? named(s->node(), name) : nullptr; });
    }
    static std::string textOf(const Platform::BVNodePtr& n)
    {
        auto l = n ? n->component<Platform::BVLabel>() : nullptr;
        return l ? l->text() : std::string("<no label>");
    }
};

} // namespace BV::Test
