#pragma once
// The steps of a complete client (ShellClient) that signs in to a scripted service and then
// looks at a screen: the net, the service's global document and the sign-in road set up once
// the service serves what the test needs; stepping until a condition holds (walking the road
// when asked); the top screen; the geometry check on the client's device. A fixture keeps the
// service before the client, so the client goes first.

#include "tests/app/test_shell_client.h"
#include "tests/support/BVGeometryCheck.h"
#include "tests/support/BVPackPeer.h"
#include "tests/support/BVPeerNet.h"

#include "app/BVApplicationLobbyRoad.h"
#include "platform/net/BVNetService.h"
#include "platform/scene/BVSceneProbe.h"
#include "ui/navigation/BVNavigatorBase.h"
#include "ui/navigation/BVVSceneBase.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace BV::Test {

// The quick net to the service, its global document in the data folder, and the road to sign in.
inline void startSignIn(ShellClient& client, const BVPackPeer& service,
                        std::unique_ptr<Modules::BVApplicationLobbyRoad>& road)
{
    client.with([&] {
        Platform::BVNetService::install(client.runtime(),
                                        Platform::BVNetService::create(&client.runtime(), BVPeerNet::quick()));
    });
    std::filesystem::create_directories(client.dataPath());
    std::ofstream(client.dataPath() / "app.global.config") << service.globalDocument();
    client.frame();
    client.with([&] {
        road = std::make_unique<Modules::BVApplicationLobbyRoad>(client.scene(),
                                                                 Modules::BVApplicationLobbyRoad::Goal::signIn);
    });
}

inline Views::BVVSceneBase* topScene(ShellClient& client)
{
    return client.with([] {
        auto* nav = Views::BVNavigatorBase::navigator();
        return nav ? nav->LastSceneInStack() : nullptr;
    });
}

// Frames until `pred` holds (false after 20 s). Walking, a step of the road a frame; a tablet
// held upright starts on the layout choice, which keeps it as it is held (`chose`: once).
inline bool stepUntil(ShellClient& client, Modules::BVApplicationLobbyRoad& road, bool& chose,
                      const std::function<bool()>& pred, bool walk)
{
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!client.with(pred)) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        client.frame();
        if (walk) {
            auto* s = topScene(client);
            if (!chose && s && s->node() && s->node()->name().rfind("BVSRotate", 0) == 0) {
                auto b = s->node()->find("m_buttonPhonePort");
                if (b && client.with([] {
                        auto* nav = Views::BVNavigatorBase::navigator();
                        return nav && nav->noAnimPlaying();
                    }))
                    chose = client.with([&] { return Platform::BVSceneProbe(client.scene()).press(b); });
            } else {
                client.with([&] { road.step(); });
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

inline std::vector<BVGeometryViolation> checkOnDevice(ShellClient& client, const Platform::BVDeviceProfile& profile,
                                                      const Platform::BVNodePtr& at)
{
    return client.with([&] {
        BVGeometryCheck::Device d{client.root().scale(), profile.safeArea};
        return BVGeometryCheck(d).check(at);
    });
}

} // namespace BV::Test
