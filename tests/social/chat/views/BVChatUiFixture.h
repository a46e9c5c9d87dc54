#pragma once
// Clients of the chat and contacts screens: each a signed-in social client (its own peer over
// real sockets, one shared relay) with a scene of its own in which the views are built from
// their templates; room "1" has the service's members and talker, and user 402 is the
// friend of 401 who answers. pump() steps every client and its scene until a condition holds.

#include "platform/scene/BVScene.h"
#include "platform/scene/BVSceneProbe.h"
#include "platform/scene/BVTemplate.h"
#include "social/chat/BVContact.h"
#include "social/chat/views/BVChatTemplates.h"
#include "tests/social/BVSocialFixture.h"
#include "tests/support/BVPackPeerChatRoom.h"
#include "ui/modals/BVVModalManager.h"
#include "ui/modals/BVVModalWait.h"
#include "ui/templates/BVVPrefabStorage.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace BV::Test {

struct BVChatUiClient {
    BVChatUiClient(int32_t uid, const std::shared_ptr<BVChatHub>& hub) : social(uid, hub) {}
    BVSocialClient social;
    std::unique_ptr<Platform::BVScene> scene;

    bool start(float width = 900.0f, float height = 600.0f)
    {
        social.peer.serveUsers({{101, "nick=\"Mila\""}, {102, "nick=\"Oleg\""}, {103, "nick=\"Yana\""},
                                {401, "nick=\"Anna\""}, {402, "nick=\"Boris\""}, {403, "nick=\"Vera\""}});
        if (!social.signIn())
            return false;
        social.with([&] {
            scene = std::make_unique<Platform::BVScene>();
            scene->setSize(width, height);
            Social::BVChatTemplates::registerAll();
        });
        return true;
    }
    void stop()
    {
        social.with([&] {
            if (modals)
                modals->destroy();
            scene.reset();
        });
    }
    // A modal manager with the wait overlay, so that waits can be counted; the most seen at once.
    void withWaits()
    {
        social.with([&] {
            auto storage = std::make_shared<Views::BVVPrefabStorage>();
            storage->modals.push_back(Platform::BVTemplate::make("BVVWait", [] {
                auto n = Platform::BVNode::make("BVVWait");
                n->addComponent<Views::BVVModalWait>();
                return n;
            }));
            storage->create();
            Views::BVVPrefabStorage::setInstance(storage);
            auto place = scene->root()->addChild("ModalPlace");
            modals = std::make_shared<Views::BVVModalManager>(place);
            modals->create();
        });
    }
    int32_t waits() const { return modals ? modals->modalWaitCount() : 0; }
    std::shared_ptr<Views::BVVModalManager> modals;
    int32_t mostWaits = 0;
    template <class T>
    std::shared_ptr<T> build(const std::string& name)
    {
        return social.with([&] {
            auto n = Platform::BVTemplateLibrary::current().get(name)->build();
            scene->root()->addChild(n);
            scene->frame();
            return n->component<T>();
        });
    }
    void frame()
    {
        social.with([&] {
            if (modals)
                modals->update();
            scene->frame();
        });
    }
    Platform::BVSceneProbe probe() { return Platform::BVSceneProbe(*scene); }
};

inline bool pumpUi(const std::vector<BVChatUiClient*>& clients, const std::function<bool()>& pred,
                   const std::string& what = "the awaited state", int64_t clientMs = 30000)
{
    std::vector<BVSocialClient*> social;
    for (auto* c : clients)
        social.push_back(&c->social);
    return pumpAll(social, [&] {
        for (auto* c : clients) {
            c->frame();
            c->mostWaits = std::max(c->mostWaits, c->waits());
        }
        return pred();
    }, what, clientMs);
}

} // namespace BV::Test
