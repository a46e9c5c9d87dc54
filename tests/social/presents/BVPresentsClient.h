#pragma once
// A complete client of the durak edition signed in to the scripted service, whose award, gift,
// present and photo paths come from a BVPresentsScript, with a TLS image host of its own named
// by the locator (or the local service's), and an ignore list that holds sender 503; until() steps it until a condition holds, walking the sign-in road first.

#include "tests/app/test_shell_client.h"
#include "tests/support/BVGeometryCheck.h"
#include "tests/support/BVPackPeer.h"
#include "tests/support/BVPackPeerChat.h"
#include "tests/support/BVPackPeerPresents.h"
#include "tests/support/BVPackPeerService.h"
#include "tests/support/BVPeerNet.h"

#include "app/BVApplicationLobbyRoad.h"
#include "platform/media/BVCamera.h"
#include "platform/media/BVMediaServices.h"
#include "platform/net/BVNetService.h"
#include "platform/scene/BVSceneProbe.h"
#include "social/chat/BVContact.h"
#include "ui/navigation/BVNavigatorBase.h"
#include "ui/navigation/BVVSceneBase.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace BV::Test {

struct BVPresentsClient {
    static constexpr int32_t kOwn = BVPackPeer::kUser;

    Platform::BVDeviceProfile profile;
    std::shared_ptr<BVPresentsScript> script = BVPresentsScript::sample(kOwn);
    BVPackPeer service;
    std::unique_ptr<BVPeer> images = BVPeerNet::tlsPeer();
    ShellClient client;
    std::unique_ptr<Modules::BVApplicationLobbyRoad> road;
    std::shared_ptr<Platform::BVRecordingGallery> gallery = std::make_shared<Platform::BVRecordingGallery>();
    bool chose = false;

    // Where the photos go: an image host of the test's own, or the one the local service
    // (tests/service) hands out, set up as that service sets it up.
    enum class Images { Own, AsLocalService };

    explicit BVPresentsClient(const Platform::BVDeviceProfile& p = Platform::BVDeviceProfile::phonePortrait(),
                              Images where = Images::Own)
        : profile(p), client("durak", p)
    {
        script->key = BVPackPeer::key();
        service.serveUsers({{501, "nick=\"Ann\""}, {502, "nick=\"%D0%91%D0%BE%D1%80%D0%B8%D1%81%20%D0%9F%D0%B5%D1%82%D1%80%D0%BE%D0%B2%D0%B8%D1%87\""},
                            {503, "nick=\"Ignored\""}, {320, "nick=\"Friend\""}});
        if (where == Images::AsLocalService) {
            script = servePresentsOn(service, {501, 502, 503});
            serveWhatIsHandedOut(service, true);
        } else {
            servePresents(service, script);
            servePresentImages(*images, script);
            service.authPeer(); // the cgi host is https, as a deployment's: the locator names the TLS peer
            std::string locator = service.locatorOk();
            const std::string self = "img=\"127.0.0.1:" + std::to_string(service.peer().port()) + "\"";
            locator.replace(locator.find(self), self.size(), "img=\"127.0.0.1:" + std::to_string(images->port()) + "\"");
            service.locatorBody(locator);
        }
        client.with([&] {
            Platform::BVNetService::install(client.runtime(),
                                            Platform::BVNetService::create(&client.runtime(), BVPeerNet::quick()));
            Platform::BVMediaServices::current().gallery = gallery;
        });
        std::filesystem::create_directories(client.dataPath());
        std::ofstream(client.dataPath() / "app.global.config") << service.globalDocument();
        // The contact module's ignore list: sender 503 is ignored.
        std::ofstream(client.dataPath() / ("contact.user." + std::to_string(kOwn) + ".ignore")) << "503";
        client.frame();
        client.with([&] {
            road = std::make_unique<Modules::BVApplicationLobbyRoad>(client.scene(),
                                                                     Modules::BVApplicationLobbyRoad::Goal::signIn);
        });
    }
    // Before signIn: the contact paths of the chat relay, whose list of the own user holds these
    // users as friends (the contact module takes pushes only from users it knows).
    std::shared_ptr<BVChatHub> contacts;
    void befriend(const std::vector<int32_t>& users)
    {
        contacts = std::make_shared<BVChatHub>();
        friends = users;
        for (int32_t u : users) {
            contacts->relay.contact(kOwn, u, "friend");
            contacts->relay.online(u, true);
        }
        serveChat(service, contacts, kOwn);
    }
    std::vector<int32_t> friends;
    // After signIn: until the contact module is online and its list holds every friend. Being
    // online comes one answer before the list, and a push from a sender not yet listed is
    // dropped.
    bool friendsKnown()
    {
        return until([&] {
            auto contact = Social::BVContact::contact();
            if (!contact || !contact->isOnline())
                return false;
            for (int32_t u : friends)
                if (!contact->user(u))
                    return false;
            return true;
        });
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
    // Waits for a sign. The wall bound only stops a test whose sign never comes, so it is wide
    // enough that a sanitized build on a loaded machine never reaches it on the way.
    static constexpr std::chrono::seconds kGuard{120};
    bool until(const std::function<bool()>& pred, bool walk = false)
    {
        auto end = std::chrono::steady_clock::now() + kGuard;
        while (!client.with(pred)) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            client.frame();
            if (walk) {
                auto* s = top();
                if (!chose && s && s->node() && s->node()->name().rfind("BVSRotate", 0) == 0) {
                    auto b = s->node()->find("m_buttonPhonePort");
                    if (b && client.with([] { return nav() && nav()->noAnimPlaying(); }))
                        chose = client.with([&] { return Platform::BVSceneProbe(client.scene()).press(b); });
                } else {
                    client.with([&] { road->step(); });
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    bool signIn() { return until([&] { return road->arrived(); }, true); }
    bool settled() { return client.with([] { return nav() && nav()->noAnimPlaying(); }); }
    std::vector<BVGeometryViolation> check(const Platform::BVNodePtr& at)
    {
        return client.with([&] {
            BVGeometryCheck::Device d{client.root().scale(), profile.safeArea};
            return BVGeometryCheck(d).check(at);
        });
    }
    template <class F>
    auto locked(F&& f)
    {
        std::lock_guard lock(script->mutex);
        return f(*script);
    }
};

} // namespace BV::Test
