// The road a user walks from the start of the application into a room, against the scripted
// game service on loopback: the entry screen's logon button, the logon screen's consent and
// logon button, the lobby's cells down to the tree's first room, whose table list shows the
// service's tables and follows its pushes. The walk presses through the scene probe only.

#include "tests/app/test_shell_client.h"

#include "app/BVApplicationLobbyRoad.h"
#include "lobby/rooms/BVPMRoom.h"
#include "lobby/rooms/BVPMTablesQuick.h"
#include "lobby/rooms/BVSCategory.h"
#include "lobby/rooms/BVSRoomQuick.h"
#include "lobby/rooms/BVVQuickCollection.h"
#include "lobby/rooms/BVVQuickTableCell.h"
#include "lobby/rooms/BVVQuickUserPlace.h"
#include "model/tables/BVMCategory.h"
#include "model/tables/BVMRoom.h"
#include "model/tables/BVMTable.h"
#include "platform/scene/BVGraphics.h"
#include "ui/navigation/BVNavigatorBase.h"
#include "ui/templates/BVVPrefabStorage.h"
#include "ui/view/BVVScrollCell.h"

#include "tests/support/BVPackPeer.h"
#include "tests/support/BVPackPeerLobby.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

using BV::Lobby::BVSRoomQuick;
using BV::Modules::BVApplicationLobbyRoad;
using BV::Test::BVPackPeer;
using BV::Test::BVPackPeerLobby;
using BV::Test::ShellClient;
using Goal = BV::Modules::BVApplicationLobbyRoad::Goal;

namespace {

constexpr const char* kRoom = "/durak2_podkidnoy/1";

// A client of the durak edition on a fresh data folder that finds the service through its
// cached global document; the service's first room holds two tables.
struct RoadClient {
    BVPackPeer service;
    BVPackPeerLobby lobby{service};
    ShellClient client{"durak"};
    std::unique_ptr<BVApplicationLobbyRoad> road;
    std::vector<std::string> pressed;

    explicit RoadClient(Goal goal)
    {
        lobby.setTable(kRoom, 11, {BVPackPeerLobby::desc(4, "5,6", 10000)});
        lobby.setTable(kRoom, 12, {BVPackPeerLobby::desc(2, "", 20000)});
        std::filesystem::create_directories(client.dataPath());
        std::ofstream(client.dataPath() / "app.global.config") << service.globalDocument();
        client.frame();
        client.with([&] {
            // The edition carries the game of the room (the host's game storage does the same).
            if (!BV::Views::BVVGameStorage::getInstance()) {
                auto storage = std::make_shared<BV::Views::BVVGameStorage>();
                auto game = std::make_shared<BV::Views::BVGame>();
                game->gameName = "durak2_podkidnoy";
                storage->games.push_back(game);
                storage->create();
                BV::Views::BVVGameStorage::setInstance(storage);
            }
            road = std::make_unique<BVApplicationLobbyRoad>(client.scene(), goal,
                                                            [this](const std::string& p) { pressed.push_back(p); });
        });
    }

    // Frames with one step of the walk each until pred holds; the network works on its own
    // thread meanwhile, so the wait is bounded in real time.
    bool walkUntil(const std::function<bool()>& pred, int64_t wallMs = 15000)
    {
        auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(wallMs);
        while (!client.with(pred)) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            client.frame();
            client.with([&] { road->step(); });
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    BV::Views::BVVSceneBase* top()
    {
        return client.with([] {
            auto* nav = BV::Views::BVNavigatorBase::navigator();
            return nav ? nav->LastSceneInStack() : nullptr;
        });
    }
    BVSRoomQuick* room() { return dynamic_cast<BVSRoomQuick*>(top()); }
    std::string topName()
    {
        auto* s = top();
        return s && s->node() ? s->node()->name() : "";
    }

    // The ids the room's list presents (0 for an emptied slot).
    std::vector<int32_t> listed()
    {
        std::vector<int32_t> ids;
        auto* r = room();
        if (!r || !r->m_proom || !r->m_proom->m_presentationTables)
            return ids;
        for (const auto& [pos, t] : r->m_proom->m_presentationTables->m_presentedTables)
            ids.push_back(t ? t->id() : 0);
        return ids;
    }
    // The ids the list's cells show, each cell made by its holder once visible.
    std::set<int32_t> shownInCells()
    {
        std::set<int32_t> ids;
        auto* r = room();
        if (!r || !r->m_collection)
            return ids;
        for (const auto& h : r->m_collection->places) {
            auto cell = h ? std::dynamic_pointer_cast<BV::Lobby::BVVQuickTableCell>(h->getCell()) : nullptr;
            if (cell && cell->m_table && cell->node() && cell->node()->activeInHierarchy())
                ids.insert(cell->m_table->id());
        }
        return ids;
    }
};

bool endsWith(const std::string& text, const std::string& tail)
{
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

} // namespace

TEST(LobbyRoad, AUserWalksThroughTheLogonScreenIntoTheFirstRoomAndItsListFollowsThePushes)
{
    RoadClient r(Goal::room);
    ASSERT_TRUE(r.walkUntil([&] { return r.road->arrived(); }));
    EXPECT_EQ(r.topName(), "BVSRoom scene");

    // The phone presents an Android device: the game service's way in, then down the tree of
    // the durak edition (cards, the game's category, its first room).
    const std::vector<std::string> want = {"BVSEnter scene/GooglePlayButton",
                                           "BVSLogonGooglePlay scene/AgreeToggle/Slider",
                                           "BVSLogonGooglePlay scene/logonButton",
                                           "BVSLobby scene/GridLayOutGroup/cards",
                                           "BVSCategory scene/GridLayOutGroup/durak2_podkidnoy",
                                           "BVSCategory scene/GridLayOutGroup/durak2_podkidnoy.1"};
    ASSERT_EQ(r.pressed.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i)
        EXPECT_TRUE(endsWith(r.pressed[i], want[i])) << r.pressed[i];
    auto logons = r.service.commands("/session/user/logon");
    ASSERT_EQ(logons.size(), 1u);
    EXPECT_NE(logons[0].text.find("gamecenter"), std::string::npos) << logons[0].text;

    // The room was entered on the server and its two tables are listed and drawn.
    ASSERT_TRUE(r.walkUntil([&] { return r.room() && r.room()->m_isInRoom && r.shownInCells().size() == 2; }));
    EXPECT_EQ(r.service.commands("/lobby/room_enter").size(), 1u);
    EXPECT_EQ(r.shownInCells(), (std::set<int32_t>{11, 12}));
    // The cell of the four-seat table draws its seats from the cell's seat group and its bet.
    bool drawn = false;
    r.client.with([&] {
        for (const auto& h : r.room()->m_collection->places) {
            auto cell = std::dynamic_pointer_cast<BV::Lobby::BVVQuickTableCell>(h->getCell());
            if (!cell || !cell->m_table || cell->m_table->id() != 11)
                continue;
            EXPECT_EQ(cell->node()->componentsInChildren<BV::Lobby::BVVQuickUserPlace>(true).size(), 4u);
            auto bet = cell->node()->find("m_betLabel");
            ASSERT_TRUE(bet);
            EXPECT_NE(bet->component<BV::Platform::BVLabel>()->text().find("100"), std::string::npos);
            drawn = true;
        }
    });
    EXPECT_TRUE(drawn);

    // A table the service adds while the user watches takes the next place; a dropped one
    // leaves its place empty.
    r.lobby.setTable(kRoom, 13, {BVPackPeerLobby::desc(3, "7", 5000)});
    ASSERT_TRUE(r.lobby.pushSet(kRoom, 13));
    ASSERT_TRUE(r.walkUntil([&] { return r.shownInCells().count(13) == 1; }));
    EXPECT_EQ(r.listed().size(), 3u);
    EXPECT_EQ(r.listed().back(), 13);

    r.lobby.dropTable(kRoom, 11);
    ASSERT_TRUE(r.lobby.pushDel(kRoom, 11));
    ASSERT_TRUE(r.walkUntil([&] { return r.shownInCells().count(11) == 0; }));
    EXPECT_EQ(r.shownInCells(), (std::set<int32_t>{12, 13}));
    auto ids = r.listed();
    EXPECT_EQ(std::count(ids.begin(), ids.end(), 0), 1) << "the dropped table's place stays, empty";
    EXPECT_TRUE(r.client.logged("adds table 13"));
    EXPECT_TRUE(r.client.logged("drops table 11"));
}

TEST(LobbyRoad, SigningInOnlyStopsInTheLobbyWithoutPressingACell)
{
    RoadClient r(Goal::signIn);
    ASSERT_TRUE(r.walkUntil([&] { return r.road->arrived(); }));
    EXPECT_EQ(r.topName(), "BVSLobby scene");
    // The lobby stays: more steps press nothing more.
    const size_t presses = r.pressed.size();
    for (int i = 0; i < 30; ++i) {
        r.client.frame();
        r.client.with([&] { r.road->step(); });
    }
    EXPECT_EQ(r.pressed.size(), presses);
    EXPECT_EQ(r.topName(), "BVSLobby scene");
    EXPECT_TRUE(r.service.commands("/lobby/room_enter").empty());
    for (const auto& p : r.pressed)
        EXPECT_EQ(p.find("GridLayOutGroup"), std::string::npos) << p;
}

TEST(LobbyRoad, TheCellToTheFirstRoomIsTheFirstKeyLeadingToAPlainRoom)
{
    using BV::Models::BVMCategory;
    using BV::Models::BVMRoom;
    auto room = [](const std::string& path, const std::string& type) {
        auto r = std::make_shared<BVMRoom>(path);
        r->m_type = type;
        return r;
    };
    auto category = [](const std::string& key, const std::string& title = "") {
        auto c = std::make_shared<BVMCategory>(key);
        c->m_path = key;
        c->m_title = title.empty() ? key : title;
        return c;
    };
    struct Case {
        const char* name;
        std::function<std::shared_ptr<BVMCategory>()> tree;
        std::string want;
    };
    const Case cases[] = {
        {"a chat room before a game's category",
         [&] {
             auto root = category("lobby");
             root->roomAdd(room("/chat/1", "chat"));
             auto cards = category("cards");
             cards->roomAdd(room("/durak2_podkidnoy/1", "room"));
             root->subcategoryAdd(cards);
             return root;
         },
         "cards"},
        {"a room of its own before a subcategory",
         [&] {
             auto root = category("durak2_podkidnoy");
             root->roomAdd(room("/durak2_podkidnoy/2", "room"));
             auto more = category("more");
             more->roomAdd(room("/durak2_podkidnoy/1", "room"));
             root->subcategoryAdd(more);
             return root;
         },
         "durak2_podkidnoy.2"},
        {"a hidden main category and a category of game starts only are passed by",
         [&] {
             auto root = category("lobby");
             auto main = category("top", "main");
             main->roomAdd(room("/bura/1", "room"));
             root->subcategoryAdd(main);
             auto tunnels = category("slots");
             tunnels->roomAdd(room("/slot/1", "tunnel_room"));
             root->subcategoryAdd(tunnels);
             auto deep = category("cards");
             auto game = category("bura");
             game->roomAdd(room("/bura/2", "room"));
             deep->subcategoryAdd(game);
             root->subcategoryAdd(deep);
             return root;
         },
         "cards"},
        {"no room anywhere", [&] { return category("lobby"); }, ""},
    };
    ShellClient client;
    client.with([&] {
        for (const auto& c : cases)
            EXPECT_EQ(BVApplicationLobbyRoad::cellToFirstRoom(*c.tree()), c.want) << c.name;
    });
}
