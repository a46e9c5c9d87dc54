// The room screen against the scripted service over loopback: enter, the list and one-table
// pushes, leave on the public road, stay in on the private road, the low-balance detour and
// a refused enter.
#include "core/BVCommon.h"
#include "lobby/rooms/BVLobbyServer.h"
#include "lobby/rooms/BVPMRoom.h"
#include "lobby/rooms/BVPMTablesQuick.h"
#include "lobby/rooms/BVSRoomQuick.h"
#include "lobby/rooms/BVTablePassword.h"
#include "lobby/rooms/BVVModalTablePassword.h"
#include "platform/credentials/BVMemoryCredentialStore.h"
#include "platform/device/BVPlatform.h"
#include "model/tables/BVMRoom.h"
#include "model/tables/BVMTable.h"
#include "platform/scene/BVControls.h"
#include "platform/scene/BVGraphics.h"
#include "platform/scene/BVScene.h"
#include "platform/scene/BVSceneProbe.h"
#include "platform/scene/BVTemplate.h"
#include "tests/session/test_session_fixture.h"
#include "tests/support/BVPackPeerLobby.h"
#include "ui/modals/BVVModalManager.h"
#include "ui/navigation/BVNavigatorBase.h"
#include "ui/templates/BVVPrefabStorage.h"
#include "ui/navigation/BVVLayout.h"
#include "ui/navigation/BVVSceneBase.h"

#include <gtest/gtest.h>

namespace BV::Test {
namespace {

using Lobby::BVSRoomQuick;
using Models::BVMRoom;

constexpr const char* kRoom = "/durak2_podkidnoy/1";

struct PlainScreen : Views::BVVSceneBase {
    PlainScreen() : BVVSceneBase("PlainScreen") {}
};

struct TestNavigator : Views::BVNavigatorBase {
    Platform::BVTemplatePtr SceneNomByName(const std::string& name, const Common::BVObjectPtr&, int) override
    {
        return Platform::BVTemplateLibrary::current().get(name);
    }
};

// The session's server with a balance the test sets.
struct BalanceServer : Lobby::BVLobbySessionServer {
    using BVLobbySessionServer::BVLobbySessionServer;
    int64_t balance() const override { return m_balance; }
    int64_t m_balance = 100000;
};

class RoomScreenTest : public ::testing::Test {
protected:
    BVPackPeer peer;
    BVPackPeerLobby lobby{peer};
    BVSessionClient client{&peer};
    std::shared_ptr<BalanceServer> server = std::make_shared<BalanceServer>(client.m_session);
    Platform::BVScene scene;
    Platform::BVSceneProbe probe{scene};
    std::shared_ptr<TestNavigator> nav;
    std::shared_ptr<Views::BVVPrefabStorage> storage = std::make_shared<Views::BVVPrefabStorage>();
    std::shared_ptr<Views::BVVModalManager> modals;
    std::shared_ptr<Platform::BVPlatform> platform = Platform::BVPlatform::makeForTests(client.m_host->m_dir);
    Platform::BVPlatform::Install installed{platform};

    RoomScreenTest()
    {
        lobby.setTable(kRoom, 11, {BVPackPeerLobby::desc(4, "5,6", 10000)});
        lobby.setTable(kRoom, 12, {BVPackPeerLobby::desc(2, "", 20000, true)});
        Lobby::BVLobbyServer::install(server);
        auto& lib = Platform::BVTemplateLibrary::current();
        auto layout = lib.add("Layout", [] {
            auto n = Platform::BVNode::make("Layout");
            n->addComponent<Views::BVVLayout>();
            n->addChild("mainContentPlace");
            return n;
        });
        for (const char* s : {"Lobby", "BVSGame", "BVSBalance", "BVSError", "BVSTableInfo", "BVSBank"})
            lib.add(s, [layout] {
                auto n = Platform::BVNode::make("Screen");
                n->addComponent<PlainScreen>();
                n->addComponent<Views::BVVSceneLayout>()->m_layout = layout;
                return n;
            });
        lib.add("BVSRoom", [layout] {
            auto n = Platform::BVNode::make("Room");
            n->addComponent<BVSRoomQuick>();
            n->addComponent<Views::BVVSceneLayout>()->m_layout = layout;
            for (const char* b : {"WatchButton", "WatchPassButton", "WatchLockButton", "JoinButton", "JoinPassButton",
                                  "JoinLockButton"})
                n->addChild(b)->addComponent<Platform::BVButton>();
            n->addChild("Filter1ButtonLabel")->addComponent<Platform::BVLabel>();
            n->addChild("CollectionInvitationLabel")->addComponent<Platform::BVLabel>();
            return n;
        });
        scene.setSize(1000.0f, 1000.0f);
        auto place = scene.root()->addChild("NavigatorPlace");
        place->transform().setSizeDelta({1000.0f, 1000.0f});
        nav = Views::BVNavigatorBase::install<TestNavigator>(place);
        nav->m_disableAnimations = true;
        storage->modals.push_back(Platform::BVTemplate::make("BVVModalTablePassword", [] {
            auto n = Platform::BVNode::make("BVVModalTablePassword");
            auto m = n->addComponent<Lobby::BVVModalTablePassword>();
            m->PasswordInputField = n->addChild("PasswordInputField")->addComponent<Platform::BVInputField>();
            m->joinButtonLabel = n->addChild("joinButtonLabel")->addComponent<Platform::BVLabel>();
            return n;
        }));
        storage->create();
        Views::BVVPrefabStorage::setInstance(storage);
        auto modalPlace = scene.root()->addChild("ModalPlace");
        modals = std::make_shared<Views::BVVModalManager>(modalPlace);
        modals->create();
        probe.step();
        EXPECT_TRUE(client.signInGuest());
        nav->gotoSceneNoAnim("Lobby");
        frame();
    }
    ~RoomScreenTest() override
    {
        nav->onStop();
        modals->destroy();
        Views::BVVPrefabStorage::setInstance(nullptr);
        client.step();
    }

    // One session pass and one scene frame.
    void frame()
    {
        client.step();
        probe.step();
    }
    bool until(const std::function<bool()>& pred)
    {
        for (int i = 0; i < 1000; ++i) {
            if (pred())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            frame();
        }
        return pred();
    }
    BVSRoomQuick* room() const { return dynamic_cast<BVSRoomQuick*>(nav->LastSceneInStack()); }
    std::string top() const
    {
        auto* s = nav->LastSceneInStack();
        return s && s->node() ? s->node()->name() : "";
    }
    BVSRoomQuick* openRoom()
    {
        nav->gotoSceneNoAnim("BVSRoom", std::make_shared<BVMRoom>(kRoom));
        frame();
        auto* r = room();
        EXPECT_TRUE(r);
        return r;
    }
    // Ids by list position (0 for an empty slot).
    static std::vector<int32_t> listed(const BVSRoomQuick& r)
    {
        std::vector<int32_t> out;
        for (const auto& [pos, t] : r.m_proom->m_presentationTables->m_presentedTables)
            out.push_back(t ? t->id() : 0);
        return out;
    }
    bool active(const std::string& part) const
    {
        auto n = room() ? room()->node()->find(part) : nullptr;
        return n && n->activeSelf();
    }
    size_t sent(const std::string& path) const { return peer.commands(path).size(); }
    bool logged(const std::string& text) { return client.log().find(text) != std::string::npos; }
};

TEST_F(RoomScreenTest, EntersAndFollowsTheRoomOneTableAtATime)
{
    auto* r = openRoom();
    ASSERT_TRUE(until([&] { return r->m_isInRoom; }));
    auto enter = peer.commands("/lobby/room_enter");
    ASSERT_EQ(enter.size(), 1u);
    EXPECT_NE(enter[0].text.find(R"(<room id="1" handle="durak2_podkidnoy" update="on" version="1.0"/>)"),
              std::string::npos)
        << enter[0].text;
    EXPECT_EQ(listed(*r), (std::vector<int32_t>{11, 12}));
    EXPECT_TRUE(logged("BVSRoom"));
    EXPECT_TRUE(logged("shows table 12 at 1"));

    lobby.setTable(kRoom, 13, {BVPackPeerLobby::desc(3, "7", 5000)});
    ASSERT_TRUE(lobby.pushAdd(kRoom, 13)); // ignored
    ASSERT_TRUE(lobby.pushSet(kRoom, 13));
    ASSERT_TRUE(until([&] { return r->m_room->table(13) != nullptr; }));
    EXPECT_EQ(listed(*r), (std::vector<int32_t>{11, 12, 13}));
    EXPECT_TRUE(logged("adds table 13 at 2"));

    lobby.setTable(kRoom, 11, {BVPackPeerLobby::desc(4, "5,6,8", 10000)});
    ASSERT_TRUE(lobby.pushSet(kRoom, 11));
    ASSERT_TRUE(until([&] { return r->m_room->table(11)->m_placeFree == 1; }));
    EXPECT_EQ(listed(*r), (std::vector<int32_t>{11, 12, 13})); // positions stay
    EXPECT_TRUE(logged("updates table 11 at 0"));

    ASSERT_TRUE(lobby.pushDel(kRoom, 11));
    ASSERT_TRUE(lobby.pushDel(kRoom, 99)); // unknown: nothing
    ASSERT_TRUE(until([&] { return r->m_room->table(11) == nullptr; }));
    EXPECT_EQ(listed(*r), (std::vector<int32_t>{0, 12, 13}));
    EXPECT_TRUE(logged("drops table 11 at 0"));
    EXPECT_FALSE(active("CollectionInvitationLabel"));
}

TEST_F(RoomScreenTest, PublicRoadLeavesAndEntersAgain)
{
    auto* r = openRoom();
    ASSERT_TRUE(until([&] { return r->m_isInRoom; }));
    r->select(r->m_room->table(11));
    EXPECT_TRUE(active("JoinButton"));
    EXPECT_TRUE(active("WatchButton"));
    EXPECT_FALSE(active("JoinPassButton"));
    r->onJoin();
    frame();
    EXPECT_EQ(top(), "BVSGame scene");
    ASSERT_TRUE(until([&] { return sent("/lobby/room_leave") == 1; }));
    auto leave = peer.commands("/lobby/room_leave");
    EXPECT_NE(leave[0].text.find(R"(<room id="1" handle="durak2_podkidnoy" return="1"/>)"), std::string::npos);
    nav->sceneBack(true);
    frame();
    ASSERT_TRUE(until([&] { return sent("/lobby/room_enter") == 2; }));
    EXPECT_EQ(sent("/lobby/room_info2"), 0u);
}

TEST_F(RoomScreenTest, PrivateRoadStaysInTheRoom)
{
    auto* r = openRoom();
    ASSERT_TRUE(until([&] { return r->m_isInRoom; }));
    auto secret = r->m_room->table(12);
    ASSERT_TRUE(secret->m_private);
    r->select(secret);
    EXPECT_TRUE(active("JoinPassButton"));
    EXPECT_TRUE(active("WatchPassButton"));
    r->onJoin();
    frame();
    auto modal = modals->modalGet<Lobby::BVVModalTablePassword>();
    ASSERT_TRUE(modal);
    EXPECT_EQ(modal->m_table, secret);
    EXPECT_EQ(top(), "BVSRoom scene");
    modal->PasswordInputField->setText("open sesame");
    modal->onPasswordEditChange();
    modal->onJoinPress();
    frame();
    EXPECT_EQ(top(), "BVSGame scene");
    EXPECT_FALSE(modals->isModal<Lobby::BVVModalTablePassword>());
    EXPECT_EQ(secret->m_password, "open%20sesame");
    EXPECT_EQ(platform->credentials()->get(Lobby::BVTablePassword::storeName(*secret)), "open%20sesame");
    EXPECT_FALSE(logged("sesame"));
    nav->sceneBack(true);
    frame();
    ASSERT_TRUE(until([&] { return sent("/lobby/room_info2") == 1 && room() && room()->m_isInRoom; }));
    EXPECT_EQ(sent("/lobby/room_leave"), 0u);
    EXPECT_EQ(sent("/lobby/room_enter"), 1u);
    EXPECT_EQ(listed(*room()).size(), 2u);
}

TEST_F(RoomScreenTest, PasswordWindowForWatchingAndCancel)
{
    client.m_rt.runtime().setLocalize([](const std::string& key, const std::optional<std::string>&) {
        return key == "quick.Password_watch" ? std::string("watch it") : std::string();
    });
    auto* r = openRoom();
    ASSERT_TRUE(until([&] { return r->m_isInRoom; }));
    auto secret = r->m_room->table(12);
    r->select(secret);
    r->onWatch();
    frame();
    auto modal = modals->modalGet<Lobby::BVVModalTablePassword>();
    ASSERT_TRUE(modal);
    EXPECT_EQ(modal->joinButtonLabel->text(), "watch it");
    EXPECT_TRUE(secret->m_wantToWatch);
    modal->PasswordInputField->setText("пароль 1");
    modal->onPasswordEditEnd();
    // A second private table reuses the open window; its entry keeps the text.
    auto other = std::make_shared<Models::BVMTable>("durak2_podkidnoy", 1, 40);
    other->m_private = true;
    r->open(other);
    EXPECT_EQ(modals->modalGet<Lobby::BVVModalTablePassword>(), modal);
    EXPECT_EQ(modal->m_table, other);
    EXPECT_EQ(modal->PasswordInputField->text(), "пароль 1");
    EXPECT_TRUE(other->m_password.empty());
    modal->onCancelPress();
    frame();
    EXPECT_FALSE(modals->isModal<Lobby::BVVModalTablePassword>());
    EXPECT_EQ(top(), "BVSRoom scene");
    EXPECT_EQ(secret->m_password, "%D0%BF%D0%B0%D1%80%D0%BE%D0%BB%D1%8C%201");
}

TEST_F(RoomScreenTest, JoinButtonsByPlacesAndBalance)
{
    auto* r = openRoom();
    ASSERT_TRUE(until([&] { return r->m_isInRoom; }));
    server->m_balance = 9999; // below table 11's bet
    r->select(r->m_room->table(11));
    EXPECT_TRUE(active("JoinLockButton"));
    EXPECT_FALSE(active("JoinButton"));
    r->onJoin();
    frame();
    ASSERT_TRUE(until([&] { return nav->sceneCount() == 3; }));
    EXPECT_EQ(top(), "BVSBalance scene"); // not the game
    EXPECT_FALSE(r->m_room->table(11)->m_wantToWatch);
}

TEST_F(RoomScreenTest, LowBalanceDetourOncePerTenMinutes)
{
    server->m_balance = 2499;
    // Moving the manual clock by ten minutes would end the session for silence; the detour
    // time is moved back instead.
    Lobby::BVSRoomQuick::wasInRoom(0);
    nav->gotoSceneNoAnim("BVSRoom", std::make_shared<BVMRoom>(kRoom));
    // The detour is pushed on the bus's next update, not inside the push that opens the room.
    EXPECT_EQ(nav->sceneCount(), 2);
    ASSERT_TRUE(until([&] { return nav->sceneCount() == 3; }));
    EXPECT_TRUE(client.settle());
    EXPECT_EQ(sent("/lobby/room_enter"), 0u);

    nav->sceneBack(true);
    frame();
    ASSERT_TRUE(until([&] { return sent("/lobby/room_enter") == 1; }));

    Lobby::BVSRoomQuick::wasInRoom(Common::BVCommon::now() - 590000);
    nav->gotoSceneNoAnim("BVSGame");
    frame();
    nav->sceneBack(true);
    ASSERT_TRUE(until([&] { return sent("/lobby/room_enter") == 2; })); // within the ten minutes: no detour
    Lobby::BVSRoomQuick::wasInRoom(Common::BVCommon::now() - 600001);
    nav->gotoSceneNoAnim("BVSGame");
    frame();
    nav->sceneBack(true);
    ASSERT_TRUE(until([&] { return nav->sceneCount() == 3; }));
    EXPECT_EQ(top(), "BVSBalance scene");
    EXPECT_EQ(sent("/lobby/room_enter"), 2u);
}

TEST_F(RoomScreenTest, RefusedEnterShowsTheErrorScreen)
{
    peer.respond("/lobby/room_enter", [](const BVPackPeer::Command& c) { return BVPackPeer::error(c, 4); });
    openRoom();
    ASSERT_TRUE(until([&] { return nav->sceneCount() == 2 && !room(); }));
    EXPECT_TRUE(logged("onRoomEnter 4"));
    auto err = std::dynamic_pointer_cast<Common::BVData>(nav->LastSceneInStack()->context());
    ASSERT_TRUE(err);
    EXPECT_EQ(err->attrInt("code"), 20008);
}

} // namespace
} // namespace BV::Test
