/*
 * Builds a whole client in memory for the room screens: the constructor registers templates,
 * installs the shared services, signs a guest in and leaves the "Lobby" screen at the bottom of
 * the stack. A test then opens the room with openRoom(), drives it with frame() or until(), and
 * reads it back through the helpers at the end. The services, template library, prefab storage and
 * navigator are reached through static access as well, so set-up and tear-down follow a fixed
 * order. Commands go to the scripted peer, where sent() counts them.
 */
#pragma once
// The room screens' client: the scripted service with its lobby side on loopback, a signed-in
// session, a test platform (in-memory credential store), a scene with a navigator whose
// screens are plain templates ("Lobby", "BVSGame", "BVSBalance", ...), the room screen's
// template with its buttons, and the modal manager with the table password window.
// frame() runs one session pass and one scene frame; until() frames until a sign holds.

#include "core/BVCommon.h"
#include "session/BVLobbySessionLink.h"
#include "lobby/rooms/BVPMRoom.h"
#include "lobby/rooms/BVPMTablesQuick.h"
#include "lobby/rooms/BVSRoomQuick.h"
#include "lobby/rooms/BVSTableInfo.h"
#include "lobby/rooms/BVTablePassword.h"
#include "lobby/rooms/BVVQuickCollection.h"
#include "lobby/rooms/BVVQuickTableCell.h"
#include "lobby/rooms/BVVBigTable.h"
#include "lobby/rooms/BVVTableInfo.h"
#include "ui/screens/IBVRoomPanels.h"
#include "model/tables/BVMCompetition.h"
#include "ui/view/BVVScrollCell.h"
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

#include <chrono>
#include <functional>
#include <thread>

namespace BV::Test {

using Lobby::BVSRoomQuick;
using Models::BVMRoom;

// The peer's tables and the room model that openRoom() makes must use this same path, or the room
// would have no tables to list.
constexpr const char* kRoom = "/durak2_podkidnoy/1";

// A screen without behaviour of its own. It stands for the destinations, where a test only needs
// to know that the navigator got there.
struct PlainScreen : Views::BVVSceneBase {
    PlainScreen() : BVVSceneBase("PlainScreen") {}
};

// The room's competition panel and tops lists, noting what the screen asks of them.
struct TestCompetition : Views::BVVObject, Views::IBVRoomCompetition {
    TestCompetition() : BVVObject("TestCompetition") {}
    // Only the latest call is kept. A null competition counts as none, so hasCompetition() turns
    // false again.
    void createCompetition(const std::shared_ptr<Models::BVMCompetition>& c, bool captions) override
    {
        m_competition = c;
        m_captions = captions;
    }
    bool hasCompetition() const override { return m_competition != nullptr; }
    void unsignUpdate() override { ++m_unsigned; }
    std::shared_ptr<Models::BVMCompetition> m_competition;
    bool m_captions = false;
    int32_t m_unsigned = 0;
};
struct TestTops : Views::BVVObject, Views::IBVRoomTops {
    TestTops() : BVVObject("TestTops") {}
    Views::BVVObject* owner() const override { return m_owner; }
    void owner(Views::BVVObject* v) override { m_owner = v; }
    // A "!" marks a call made with first set: the handle "a" is noted as "a!" the first time and
    // as "a" otherwise. One list thus shows both the order and the flag.
    void topOpen(const std::string& handle, bool first) override { m_opened.push_back(handle + (first ? "!" : "")); }
    Views::BVVObject* m_owner = nullptr;
    std::vector<std::string> m_opened;
};

// Screens are found by name alone in the template library; the context and the number are ignored.
// A screen that a test wants to reach therefore has to be registered there first.
struct TestNavigator : Views::BVNavigatorBase {
    Platform::BVTemplatePtr SceneNomByName(const std::string& name, const Common::BVObjectPtr&, int) override
    {
        return Platform::BVTemplateLibrary::current().get(name);
    }
};

// The session's server with a balance the test sets.
struct BalanceServer : Modules::BVLobbySessionLinkImpl {
    using BVLobbySessionLinkImpl::BVLobbySessionLinkImpl;
    // The balance comes from the field, not from the session, so a test can change it at any
    // moment without the peer.
    int64_t balance() const override { return m_balance; }
    int64_t m_balance = 100000;
};

class RoomScreenTest : public ::testing::Test {
protected:
    // The members are built in this order and destroyed in reverse. The lobby side and the client
    // need the peer, the server needs the client's session, and the platform needs the host's
    // directory, so moving a line up would use an object that does not exist yet.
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
    // Declared after the platform, so it is made after it and goes away before it.
    Platform::BVPlatform::Install installed{platform};

    // The order matters: the peer's tables and the server come first, then the templates, the
    // navigator, the storage and the modals, and only then the sign-in and the first screen.
    RoomScreenTest()
    {
        // The room has two tables, 11 and 12, entered before the client signs in, so that they are
        // there when the room is first asked for.
        lobby.setTable(kRoom, 11, {BVPackPeerLobby::desc(4, "5,6", 10000)});
        lobby.setTable(kRoom, 12, {BVPackPeerLobby::desc(2, "", 20000, true)});
        Modules::BVLobbySessionLink::install(server);
        auto& lib = Platform::BVTemplateLibrary::current();
        // The screen templates below capture this one by value and share it. Each screen built
        // from them gets the layout through its BVVSceneLayout.
        auto layout = lib.add("Layout", [] {
            auto n = Platform::BVNode::make("Layout");
            n->addComponent<Views::BVVLayout>();
            n->addChild("mainContentPlace");
            return n;
        });
        for (const char* s : {"Lobby", "BVSGame", "BVSBalance", "BVSError", "BVSBank"})
            lib.add(s, [layout] {
                // The five names share one recipe. They differ only in the library's key, so a new
                // destination needs just another name in the list.
                auto n = Platform::BVNode::make("Screen");
                n->addComponent<PlainScreen>();
                n->addComponent<Views::BVVSceneLayout>()->m_layout = layout;
                return n;
            });
        // The list: holders of 100 units, cells with the texts and buttons a table shows.
        auto cell = lib.add("QuickTableCell", [] {
            // The parts are found by their names, both by the cell and by text() and shown()
            // below, so the names here must match exactly.
            auto n = Platform::BVNode::make("Cell");
            n->addComponent<Lobby::BVVQuickTableCell>();
            for (const char* l : {"m_betLabel", "m_timeLabel", "m_customLabel", "m_watchersLabel"})
                n->addChild(l)->addComponent<Platform::BVLabel>();
            for (const char* b : {"m_ButtonPlay", "m_ButtonPlayPass", "m_ButtonWatch", "m_ButtonWatchPass", "m_ButtonLock",
                                  "Key", "m_watchersImage", "m_watchersImage2"})
                n->addChild(b)->addComponent<Platform::BVButton>();
            n->addChild("BackShine")->addComponent<Platform::BVImageGraphic>();
            n->addChild("m_status")->addComponent<Platform::BVImageGraphic>();
            return n;
        });
        auto holder = lib.add("QuickHolder", [] {
            auto n = Platform::BVNode::make("Holder");
            // The holder's height of 100 goes ten times into the viewport's 1000, which limits how
            // many positions can have a visible cell at once.
            n->transform().setSizeDelta({300.0f, 100.0f});
            auto h = n->addComponent<Views::BVVScrollCellHolder>();
            h->CullListner = n->addComponent<Platform::BVImageGraphic>();
            return n;
        });
        // The templates nest: the room builds the list, and the list builds holders and the cells
        // inside them. The cell and holder therefore have to be registered before this one.
        auto list = lib.add("QuickCollection", [cell, holder] {
            auto n = Platform::BVNode::make("List");
            auto c = n->addComponent<Lobby::BVVQuickCollection>();
            c->m_cellTemplate = cell;
            c->m_holderTemplate = holder;
            return n;
        });
        lib.add("BVSRoom", [layout, list] {
            auto n = Platform::BVNode::make("Room");
            n->addComponent<BVSRoomQuick>()->m_collectionTemplate = list;
            auto viewport = n->addChild("CellCollectionPlace");
            // The viewport needs a real size, since the list can only tell visible holders from
            // hidden ones against it.
            viewport->transform().setSizeDelta({1000.0f, 1000.0f});
            viewport->addComponent<Platform::BVImageGraphic>();
            n->addComponent<Views::BVVSceneLayout>()->m_layout = layout;
            for (const char* b : {"WatchButton", "WatchPassButton", "WatchLockButton", "JoinButton", "JoinPassButton",
                                  "JoinLockButton", "TableInfoButton"})
                n->addChild(b)->addComponent<Platform::BVButton>();
            n->addChild("Filter1ButtonLabel")->addComponent<Platform::BVLabel>();
            n->addChild("CollectionInvitationLabel")->addComponent<Platform::BVLabel>();
            // The information panel: both views, the three sections, a badge and a row template.
            auto info = n->addChild("TableInfo");
            auto panel = info->addComponent<Lobby::BVVTableInfo>();
            info->addChild("tableInfoView")->addComponent<Platform::BVImageGraphic>();
            info->addChild("roomInfoView")->addComponent<Platform::BVImageGraphic>();
            info->addChild("roomInfoLabel")->addComponent<Platform::BVLabel>();
            info->addChild("m_statusText")->addComponent<Platform::BVLabel>();
            for (const char* section : {"playersCell", "watcherCell", "conventionCell"}) {
                // Here cell is a node of the panel; it hides the template of the same name
                // outside, which this lambda does not capture.
                auto cell = info->addChild(section);
                cell->addComponent<Lobby::BVVTableInfoSectionCell>();
                cell->addChild("Caption")->addComponent<Platform::BVLabel>();
                cell->addChild("Button")->addComponent<Platform::BVButton>();
                cell->addChild("CellPlace");
            }
            // The badge and row templates are made without the library, because the panel holds
            // them directly and nobody looks them up by name.
            panel->m_userTemplate = Platform::BVTemplate::make("Badge", [] {
                auto b = Platform::BVNode::make("Badge");
                b->addComponent<Views::BVVObject>();
                return b;
            });
            panel->m_rowTemplate = Platform::BVTemplate::make("Row", [] {
                auto r = Platform::BVNode::make("Row");
                r->addComponent<Lobby::BVVTableInfoCell>();
                r->addChild("Caption")->addComponent<Platform::BVLabel>();
                r->addChild("Value")->addComponent<Platform::BVLabel>();
                return r;
            });
            // Each name gives a button and a label inside it: "PlayQuick1" becomes
            // "PlayQuick1Button" with the child "PlayQuick1ButtonLabel".
            for (const char* q : {"PlayQuick1", "PlayQuick2", "PlayQuick3"}) {
                auto b = n->addChild(std::string(q) + "Button");
                b->addComponent<Platform::BVButton>();
                b->addChild(std::string(q) + "ButtonLabel")->addComponent<Platform::BVLabel>();
            }
            for (const char* part : {"tableInfoTab", "competitionTab", "topTab", "top2Tab", "tableInfoSelection",
                                     "absoluteSelection", "progressSelection", "topSelection", "top2Selection"})
                n->addChild(part)->addComponent<Platform::BVImageGraphic>();
            // The tabs come from the loop above. find() is used without a check, so a tab renamed
            // there has to be renamed here and in the two tops lines below.
            n->find("competitionTab")->addChild("Competition")->addComponent<TestCompetition>();
            auto emptyTable = n->addChild("EmptyTable");
            auto pictures = emptyTable->addComponent<Lobby::BVVBigEmptyTable>();
            // All four pictures have the same node name. They are told apart by the members they
            // are assigned to, so find("Picture") is no way to reach a particular one.
            for (auto* p : {&pictures->m_p2, &pictures->m_p3, &pictures->m_p4, &pictures->m_p6})
                *p = emptyTable->addChild("Picture")->addComponent<Views::BVVObject>();
            n->find("topTab")->addChild("TopRate")->addComponent<TestTops>();
            n->find("top2Tab")->addChild("TopWin")->addComponent<TestTops>();
            auto frame = n->addChild("Frame");
            frame->transform().setSizeDelta({1920.0f, 1440.0f});
            frame->addChild("WrapperPlace")->addComponent<Platform::BVImageGraphic>();
            return n;
        });
        // The separate table screen has the room's watch and join buttons but no list, panel or
        // tabs.
        lib.add("BVSTableInfo", [layout] {
            auto n = Platform::BVNode::make("TableInfo");
            n->addComponent<Lobby::BVSTableInfo>();
            n->addComponent<Views::BVVSceneLayout>()->m_layout = layout;
            for (const char* b : {"WatchButton", "WatchPassButton", "WatchLockButton", "JoinButton", "JoinPassButton",
                                  "JoinLockButton"})
                n->addChild(b)->addComponent<Platform::BVButton>();
            n->addChild("Caption")->addComponent<Platform::BVLabel>();
            return n;
        });
        scene.setSize(1000.0f, 1000.0f);
        auto place = scene.root()->addChild("NavigatorPlace");
        place->transform().setSizeDelta({1000.0f, 1000.0f});
        nav = Views::BVNavigatorBase::install<TestNavigator>(place);
        // Without animations a change of screen does not have to be waited for over many frames.
        nav->m_disableAnimations = true;
        // The password window joins the storage before create(), and the storage becomes the
        // shared instance before the modal manager is created.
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
        // A constructor cannot use ASSERT, so a failed sign-in is reported here and the test still
        // runs.
        EXPECT_TRUE(client.signInGuest());
        // The lobby lies at the bottom, so the room opened later has a screen to go back to.
        nav->gotoSceneNoAnim("Lobby");
        frame();
    }
    // The screens and modals are stopped while the session, scene and storage still exist. The
    // shared storage pointer is cleared next, and a last session pass runs before the members are
    // destroyed.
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
        // The session goes first, so that the scene frame already sees what arrived in this pass.
        client.step();
        probe.step();
    }
    // The sign is tested before the first frame, so a condition that already holds costs nothing.
    // Giving up takes 1000 rounds of at least 2 ms, two seconds or more, and the sign is tested
    // once more after the last frame.
    bool until(const std::function<bool()>& pred)
    {
        for (int i = 0; i < 1000; ++i) {
            if (pred())
                return true;
            // The short sleep gives the loopback traffic time to arrive between two passes.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            frame();
        }
        return pred();
    }
    // Null when the stack is empty or another kind of screen is on top, so tests can also use it
    // to see that the room was left.
    BVSRoomQuick* room() const { return dynamic_cast<BVSRoomQuick*>(nav->LastSceneInStack()); }
    std::string top() const
    {
        auto* s = nav->LastSceneInStack();
        return s && s->node() ? s->node()->name() : "";
    }
    // Only one frame runs here, so the tables may not have arrived yet; wait for them with
    // until(). The result can be null after a failed EXPECT.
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
        // The room must already have its m_proom and the presented tables, which are read without
        // a check. A list of table 11, a gap and table 12 gives 11, 0, 12.
        std::vector<int32_t> out;
        for (const auto& [pos, t] : r.m_proom->m_presentationTables->m_presentedTables)
            out.push_back(t ? t->id() : 0);
        return out;
    }
    // A part of the top screen is shown.
    bool active(const std::string& part) const
    {
        // The answer is false for a hidden part, for a missing one and for an empty stack alike,
        // so a misspelled name also reads as not shown.
        auto* s = nav->LastSceneInStack();
        auto n = s && s->node() ? s->node()->find(part) : nullptr;
        return n && n->activeSelf();
    }
    // The cell of list position `pos`, once its holder made it.
    std::shared_ptr<Lobby::BVVQuickTableCell> cellAt(size_t pos) const
    {
        // Null covers each stage not reached yet: no room on top, no list, a position past the
        // end, an empty place, or a holder without a cell. That makes it fit for until().
        auto* r = room();
        if (!r || !r->m_collection || pos >= r->m_collection->places.size() || !r->m_collection->places[pos])
            return nullptr;
        return std::dynamic_pointer_cast<Lobby::BVVQuickTableCell>(r->m_collection->places[pos]->getCell());
    }
    // The cell itself must not be null. A missing part, or one without a label, gives an empty
    // text, the same as an empty label.
    static std::string text(const std::shared_ptr<Lobby::BVVQuickTableCell>& cell, const char* part)
    {
        auto n = cell->node()->find(part);
        auto l = n ? n->component<Platform::BVLabel>() : nullptr;
        return l ? l->text() : "";
    }
    static bool shown(const std::shared_ptr<Lobby::BVVQuickTableCell>& cell, const char* part)
    {
        auto n = cell->node()->find(part);
        return n && n->activeSelf();
    }
    // Counts from the start of the client, sign-in included, so a test of one action should
    // compare the number before and after it.
    size_t sent(const std::string& path) const { return peer.commands(path).size(); }
    bool logged(const std::string& text) { return client.log().find(text) != std::string::npos; }
};

} // namespace BV::Test
