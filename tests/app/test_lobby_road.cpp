// The road a user walks from the start of the application into a room, against the scripted
// game service on loopback: the entry screen's logon button, the logon screen's consent and
// logon button, the lobby's cells down to the tree's first room, whose table list shows the
// service's tables and follows its pushes; there a table is selected into the room's panel and
// its page opened, both drawn from the application's own templates. The walk presses through
// the scene probe only.

#include "tests/app/test_shell_client.h"

#include "app/BVApplicationLobbyRoad.h"
#include "lobby/rooms/BVPMRoom.h"
#include "lobby/rooms/BVPMTablesQuick.h"
#include "lobby/rooms/BVSCategory.h"
#include "lobby/rooms/BVSRoomQuick.h"
#include "lobby/rooms/BVSTableInfo.h"
#include "lobby/rooms/BVVBigTable.h"
#include "lobby/rooms/BVVTableInfo.h"
#include "lobby/rooms/BVVQuickCollection.h"
#include "lobby/rooms/BVVQuickTableCell.h"
#include "lobby/rooms/BVVQuickUserPlace.h"
#include "model/tables/BVMCategory.h"
#include "model/tables/BVMPlace.h"
#include "model/tables/BVMRoom.h"
#include "model/tables/BVMTable.h"
#include "model/users/BVMUser.h"
#include "platform/scene/BVControls.h"
#include "platform/scene/BVGraphics.h"
#include "platform/scene/BVSceneProbe.h"
#include "ui/navigation/BVNavigatorBase.h"
#include "ui/navigation/BVVNavigator.h"
#include "ui/templates/BVVPrefabStorage.h"
#include "ui/templates/BVVGameStorage.h"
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

    explicit RoadClient(Goal goal, BV::Platform::BVDeviceProfile profile = BV::Platform::BVDeviceProfile::phonePortrait())
        : client("durak", profile)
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

    // The cell that shows table `id`, once made.
    std::shared_ptr<BV::Lobby::BVVQuickTableCell> cellOf(int32_t id)
    {
        auto* r = room();
        if (!r || !r->m_collection)
            return nullptr;
        for (const auto& h : r->m_collection->places) {
            auto cell = h ? std::dynamic_pointer_cast<BV::Lobby::BVVQuickTableCell>(h->getCell()) : nullptr;
            if (cell && cell->m_table && cell->m_table->id() == id)
                return cell;
        }
        return nullptr;
    }
    // Presses a node as a touch does.
    bool press(const BV::Platform::BVNodePtr& node)
    {
        return client.with([&] { return BV::Platform::BVSceneProbe(client.scene()).press(node); });
    }
    // Walks into the first room and selects table `id` with a touch on its cell.
    BV::Lobby::BVVTableInfo* selectInFirstRoom(int32_t id)
    {
        if (!walkUntil([&] { return road->arrived(); }) ||
            !walkUntil([&] { return room() && room()->m_isInRoom && cellOf(id); }))
            return nullptr;
        if (!press(client.with([&] { return cellOf(id)->node(); })))
            return nullptr;
        return client.with([&] { return room()->m_tableInfo.get(); });
    }
};

bool endsWith(const std::string& text, const std::string& tail)
{
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

using BV::Platform::BVNodePtr;

// Ids of the users bound to a section's badges, in order.
std::vector<int32_t> badgesOf(const BVNodePtr& section)
{
    std::vector<int32_t> ids;
    for (const auto& b : section->find("CellPlace")->children())
        if (auto u = std::dynamic_pointer_cast<BV::Models::BVMUser>(b->component<BV::Views::BVVObject>()->context()))
            ids.push_back(u->id());
    return ids;
}

// The first node named `name` at or below `root`, hidden ones included.
BVNodePtr named(const BVNodePtr& root, const std::string& name)
{
    BVNodePtr found;
    if (root)
        root->visit(true, [&](const BV::Platform::BVNode& n) {
            if (n.name() != name)
                return true;
            found = std::const_pointer_cast<BV::Platform::BVNode>(n.shared_from_this());
            return false;
        });
    return found;
}

std::string textOf(const BVNodePtr& n)
{
    auto l = n ? n->component<BV::Platform::BVLabel>() : nullptr;
    return l ? l->text() : "<none>";
}

std::string spriteOf(const BVNodePtr& n)
{
    auto i = n ? n->component<BV::Platform::BVImageGraphic>() : nullptr;
    return i ? i->spriteName() : "<none>";
}

// What the big table shows on each seat of a table of `seats`: the seated user's id, or the
// image of a free seat; "-" for a seat without a badge.
std::string seatsOf(const BV::Lobby::BVVBigTable& big, int32_t seats)
{
    std::string out;
    auto group = big.places.at(static_cast<size_t>(seats - 2));
    for (int32_t s = 0; s < seats; ++s) {
        auto anchor = group->child(s);
        std::string seat = "-";
        if (anchor && !anchor->children().empty()) {
            auto badge = anchor->child(0);
            auto view = badge->component<BV::Views::BVVObject>();
            auto user = std::dynamic_pointer_cast<BV::Models::BVMUser>(view->context());
            seat = user ? std::to_string(user->id()) : spriteOf(badge->find("Seat"));
        }
        out += (s ? " " : "") + seat;
    }
    return out;
}

// The panel's table holds the service's full node: only that seats the players (the room's
// list gives who plays, not where).
bool seatedByTheService(const BV::Lobby::BVVTableInfo& panel)
{
    return panel.m_isInTableInfo && panel.m_table && !panel.m_table->m_places.empty() &&
           panel.m_table->m_places[0]->m_user;
}

// Log entries from `from` on that the table views wrote, past their life-cycle notes: each is
// a complaint (a missing part, an unknown answer).
std::vector<std::string> tableViewComplaints(ShellClient& client, size_t from)
{
    std::vector<std::string> out;
    auto logs = client.logs();
    for (size_t i = from; i < logs.size(); ++i) {
        // "[date]: head\nbody": the head names the object that logged.
        const std::string& entry = logs[i];
        const size_t head = entry.find("]: ");
        const size_t end = entry.find('\n');
        const std::string who = head == std::string::npos ? "" : entry.substr(head + 3, end - head - 3);
        const std::string body = end == std::string::npos ? "" : entry.substr(end + 1);
        for (const char* view : {"BVVTableInfo", "BVVBigTable", "BVSTableInfo"})
            if (who.rfind(view, 0) == 0 && body.rfind("construct", 0) != 0 && body.rfind("scene ", 0) != 0) {
                out.push_back(logs[i]);
                break;
            }
    }
    return out;
}

} // namespace

TEST(LobbyRoad, AUserWalksThroughTheLogonScreenIntoTheFirstRoomAndItsListFollowsThePushes)
{
    RoadClient r(Goal::room);
    ASSERT_TRUE(r.walkUntil([&] { return r.road->arrived(); }));
    EXPECT_EQ(r.topName(), "BVSRoom scene");
    // Over the room the navigator names its game: the tops and profiles opened from it read it.
    EXPECT_EQ(r.client.with([] {
        auto* nav = dynamic_cast<BV::Views::BVVNavigator*>(BV::Views::BVNavigatorBase::navigator());
        return nav ? nav->isGameRoom().value_or("") : std::string();
    }),
              "durak2_podkidnoy");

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

// A tablet held upright opens the entry on the layout choice; the road chooses there, once,
// and walks on to the lobby instead of standing at the choice.
TEST(LobbyRoad, ATabletHeldUprightChoosesItsLayoutAndSignsIn)
{
    RoadClient r(Goal::signIn, BV::Platform::BVDeviceProfile::tabletPortrait());
    ASSERT_TRUE(r.walkUntil([&] { return r.road->arrived(); })) << "stood at " << r.topName();
    EXPECT_EQ(r.topName(), "BVSLobby scene");
    const auto chose = std::count_if(r.pressed.begin(), r.pressed.end(), [](const std::string& p) {
        return p.find("m_buttonPhonePort") != std::string::npos;
    });
    EXPECT_EQ(chose, 1) << "the layout is chosen once";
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

TEST(LobbyRoad, ASelectedTableShowsInTheApplicationsPanelWithItsSeatsSectionsAndSettings)
{
    RoadClient r(Goal::room);
    const size_t logFrom = r.client.logs().size();
    auto* panel = r.selectInFirstRoom(11);
    ASSERT_TRUE(panel);
    // The room's list carries no settings: the panel asks the service for the full table.
    ASSERT_TRUE(r.walkUntil([&] { return seatedByTheService(*panel); }));
    auto asked = r.service.commands("/lobby/table_info2");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_NE(asked[0].text.find(R"(<table id="11" room="1" handle="durak2_podkidnoy"/>)"), std::string::npos);
    r.client.with([&] {
        auto info = panel->node();
        ASSERT_EQ(panel->m_table, r.room()->m_room->table(11)) << "the room's own model";
        EXPECT_TRUE(named(info, "tableInfoView")->activeSelf());
        EXPECT_FALSE(named(info, "roomInfoView")->activeSelf());
        EXPECT_EQ(badgesOf(named(info, "playersCell")), (std::vector<int32_t>{5, 6}));
        EXPECT_TRUE(badgesOf(named(info, "watcherCell")).empty());
        EXPECT_TRUE(named(info, "playersCell")->find("Button")->component<BV::Platform::BVButton>()->interactable());
        // One row per setting, the status line first.
        auto rows = named(info, "conventionCell")->find("CellPlace");
        ASSERT_EQ(rows->childCount(), static_cast<int32_t>(panel->m_convention->rows().size()));
        for (int32_t i = 0; i < rows->childCount(); ++i) {
            ASSERT_TRUE(rows->child(i)->component<BV::Lobby::BVVTableInfoCell>()) << i;
            const auto& [caption, value] = panel->m_convention->rows()[static_cast<size_t>(i)];
            EXPECT_EQ(textOf(rows->child(i)->find("Caption")), caption) << i;
            EXPECT_EQ(textOf(rows->child(i)->find("Value")), value) << i;
        }
        EXPECT_EQ(textOf(named(info, "m_statusText")), "+0/0%");
        EXPECT_EQ(spriteOf(named(info, "m_status")), "table_icon_status_ordinary");

        // The big table under its place, drawn in the group of four seats.
        auto big = panel->m_bigTable;
        ASSERT_TRUE(big);
        auto place = named(info, "bigTablePlace");
        ASSERT_EQ(place->childCount(), 1);
        EXPECT_EQ(place->child(0), big->node());
        EXPECT_EQ(big->m_table, panel->m_table);
        EXPECT_EQ(big->table_type(), BV::Lobby::BVVBigTable::tableType::Places);
        EXPECT_TRUE(big->places[2]->activeSelf());
        EXPECT_FALSE(big->places[0]->activeSelf());
        EXPECT_EQ(seatsOf(*big, 4).substr(seatsOf(*big, 4).rfind(' ') + 1), "table_place_up");
        EXPECT_TRUE(big->m_buttonPlay->node()->activeSelf());
        EXPECT_FALSE(big->m_buttonPlayLock->node()->activeSelf());
    });

    // The service fills the table: the panel redraws the same big table with its seats closed.
    r.lobby.setTable(kRoom, 11, {BVPackPeerLobby::desc(4, "5,6,7,8", 10000)});
    ASSERT_TRUE(r.lobby.pushSet(kRoom, 11));
    ASSERT_TRUE(r.walkUntil([&] { return badgesOf(named(panel->node(), "playersCell")).size() == 4; }));
    r.client.with([&] {
        auto big = panel->m_bigTable;
        ASSERT_TRUE(big);
        EXPECT_EQ(seatsOf(*big, 4).find("table_place_up"), std::string::npos) << seatsOf(*big, 4);
        EXPECT_TRUE(big->m_buttonPlayLock->node()->activeSelf());
        auto join = named(panel->node(), "playersCell")->find("Button")->component<BV::Platform::BVButton>();
        EXPECT_FALSE(join->interactable()) << "no free seat";
    });
    EXPECT_EQ(tableViewComplaints(r.client, logFrom), std::vector<std::string>{});
}

TEST(LobbyRoad, TheInfoRoadOpensTheApplicationsTablePageWithTheServicesTable)
{
    // The room's own button and the panel's settings section both lead to the table's page.
    struct Road {
        const char* button;
        const char* under; // the node the button is looked for under
    };
    const Road roads[] = {{"TableInfoButton", "WrapperPlace"}, {"Button", "conventionCell"}};
    RoadClient r(Goal::room);
    const size_t logFrom = r.client.logs().size();
    auto* panel = r.selectInFirstRoom(11);
    ASSERT_TRUE(panel);
    for (const auto& road : roads) {
        // Each time the room reads its tables, the panel asks for the selected one again.
        ASSERT_TRUE(r.walkUntil([&] { return r.room() && r.room()->m_isInRoom && seatedByTheService(*panel); }))
            << road.under;
        const size_t asked = r.service.commands("/lobby/table_info2").size();
        auto roomTable = r.client.with([&] { return r.room()->m_room->table(11); });
        auto button = r.client.with([&] { return named(r.room()->node(), road.under)->find(road.button); });
        ASSERT_TRUE(r.press(button)) << road.under;
        ASSERT_TRUE(r.walkUntil([&] {
            auto* page = dynamic_cast<BV::Lobby::BVSTableInfo*>(r.top());
            return page && page->m_isInTableInfo;
        })) << road.under;
        EXPECT_EQ(r.topName(), "BVSTableInfo scene");
        // The page asks the service for the table itself, staying in the room it came from.
        auto requests = r.service.commands("/lobby/table_info2");
        ASSERT_EQ(requests.size(), asked + 1);
        EXPECT_NE(requests.back().text.find(R"(<table id="11" room="1" handle="durak2_podkidnoy"/>)"), std::string::npos);
        r.client.with([&] {
            auto* page = dynamic_cast<BV::Lobby::BVSTableInfo*>(r.top());
            auto n = page->node();
            EXPECT_EQ(BV::Models::BVMUser::bvMe()->location(), "showTableInfo");
            ASSERT_TRUE(page->m_table);
            EXPECT_EQ(page->m_table->id(), 11);
            EXPECT_NE(page->m_table, roomTable) << "the page's own copy";
            EXPECT_EQ(page->m_table->m_bet, 10000);
            EXPECT_EQ(badgesOf(named(n, "playersCell")), (std::vector<int32_t>{5, 6}));
            EXPECT_GT(named(n, "conventionCell")->find("CellPlace")->childCount(), 0);
            EXPECT_FALSE(named(n, "conventionCell")->find("Button")) << "the page opens no page of its own";
            EXPECT_NE(textOf(named(n, "Caption")).find("11"), std::string::npos) << "the page's caption, not a section's";
            EXPECT_NE(textOf(named(n, "CaptionAdd")).find("11"), std::string::npos);
            EXPECT_EQ(textOf(named(n, "m_statusText")), "+0/0%");
            EXPECT_EQ(spriteOf(named(n, "m_status")), "table_icon_status_ordinary");
            // The full table node seats its players.
            auto big = page->m_bigTable;
            ASSERT_TRUE(big);
            ASSERT_EQ(named(n, "bigTablePlace")->childCount(), 1);
            EXPECT_EQ(named(n, "bigTablePlace")->child(0), big->node());
            EXPECT_EQ(big->m_table, page->m_table);
            EXPECT_EQ(seatsOf(*big, 4), "5 6 table_place_up table_place_up");
            for (const auto& [name, shown] : std::initializer_list<std::pair<const char*, bool>>{
                     {"JoinButton", true}, {"WatchButton", true}, {"JoinLockButton", false}, {"WatchLockButton", false}})
                EXPECT_EQ(named(n, name)->activeSelf(), shown) << name;
            EXPECT_EQ(textOf(named(n, "JoinButtonLabel")), "Join");
            EXPECT_EQ(textOf(named(n, "WatchButtonLabel")), "Watch");
        });
        // The tabs switch their pages and markers.
        ASSERT_TRUE(r.press(r.client.with([&] { return named(r.top()->node(), "Top2TabButton"); })));
        r.client.with([&] {
            auto n = r.top()->node();
            EXPECT_TRUE(named(n, "top2Tab")->activeSelf());
            EXPECT_FALSE(named(n, "topTab")->activeSelf());
            EXPECT_FALSE(named(n, "competitionTab")->activeSelf());
            EXPECT_TRUE(named(n, "top2Selection")->activeSelf());
            EXPECT_FALSE(named(n, "absoluteSelection")->activeSelf());
        });
        // Back in the room, the room is read again, not entered again.
        r.client.with([&] { BV::Views::BVNavigatorBase::navigator()->sceneBack(true); });
        ASSERT_TRUE(r.walkUntil([&] { return r.room() && r.room()->m_isInRoom; })) << road.under;
    }
    EXPECT_EQ(r.service.commands("/lobby/room_enter").size(), 1u);
    EXPECT_EQ(r.service.commands("/lobby/room_leave").size(), 0u);
    EXPECT_EQ(r.service.commands("/lobby/room_info2").size(), 2u);
    EXPECT_EQ(tableViewComplaints(r.client, logFrom), std::vector<std::string>{});
}

// In a room where every seat is taken the road has nothing to press; it looks over the room's
// screen again only once the scene changed, not every frame, and presses the play button a
// table shows once a seat comes free.
TEST(LobbyRoad, InAFullRoomTheRoadLooksForAPlayButtonOnlyWhenTheSceneChanges)
{
    RoadClient r(Goal::table);
    r.lobby.setTable(kRoom, 11, {BVPackPeerLobby::desc(4, "5,6,7,8", 100)});
    r.lobby.setTable(kRoom, 12, {BVPackPeerLobby::desc(2, "9,10", 100)});
    ASSERT_TRUE(r.walkUntil([&] { return r.room() && r.room()->m_isInRoom && r.shownInCells().size() == 2; }));
    constexpr int32_t kFrames = 300;
    for (int32_t f = 0; f < kFrames; ++f) {
        r.client.frame();
        r.client.with([&] { EXPECT_EQ(r.road->step(), ""); });
    }
    // A few looks while the room's answers settle the screen, not one a frame.
    EXPECT_LT(r.road->searches(), kFrames / 10);
    EXPECT_FALSE(r.road->arrived());

    r.lobby.setTable(kRoom, 11, {BVPackPeerLobby::desc(4, "5,6,7", 100)});
    ASSERT_TRUE(r.lobby.pushSet(kRoom, 11));
    ASSERT_TRUE(r.walkUntil([&] { return !r.pressed.empty() && endsWith(r.pressed.back(), "m_ButtonPlay"); }))
        << (r.pressed.empty() ? "" : r.pressed.back());
}
