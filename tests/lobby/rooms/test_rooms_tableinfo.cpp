// The table information screen and panel against the scripted service: which requests the
// screen sends by the user's location, the table's pushes, a table that is gone, joining from
// it; the big table both draw, its seats and sections leading to the opening screen's road.
#include "lobby/rooms/BVLobbyWire.h"
#include "core/BVCommon.h"
#include "model/tables/BVMPlace.h"
#include "model/users/BVMUser.h"
#include "tests/lobby/rooms/BVRoomScreenFixture.h"
#include "ui/templates/BVVSpriteStorage.h"
#include "ui/view/BVVButtons.h"

namespace BV::Test {
namespace {

using Lobby::BVSTableInfo;
using Lobby::BVVBigTable;
using Lobby::BVVTableInfoSectionCell;

// A big table template as the editor makes it: state views, texts, buttons, nine seat groups
// (2 to 10 seats) and badges whose seat button carries the seat images.
Platform::BVTemplatePtr bigTableTemplate()
{
    // The names given here are the ones the helpers below look up, and the component members are
    // filled by pointer, so a change to this layout has to be matched in seated() and pressSeat().
    return Platform::BVTemplate::make("BigTable", [] {
        auto n = Platform::BVNode::make("BigTable");
        auto v = n->addComponent<BVVBigTable>();
        v->m_empty = n->addChild("Empty")->addComponent<Views::BVVObject>();
        v->m_destroyed = n->addChild("Destroyed")->addComponent<Views::BVVObject>();
        v->m_places = n->addChild("Places")->addComponent<Views::BVVObject>();
        // All five labels share the name "Label", so they can be told apart only through the
        // members set here, not by a search by name.
        for (auto* l : {&v->m_betLabel, &v->m_timeLabel, &v->m_infoL, &v->m_infoM, &v->m_infoR})
            *l = n->addChild("Label")->addComponent<Platform::BVLabel>();
        // The six buttons likewise share one name; tests reach them through the members, as with
        // m_buttonPlayLock.
        for (auto* b : {&v->m_buttonPlay, &v->m_buttonPlayPass, &v->m_buttonPlayLock, &v->m_buttonWatch,
                        &v->m_buttonWatchPass, &v->m_buttonWatchLock})
            *b = n->addChild("Button")->addComponent<Platform::BVButton>();
        // Groups are pushed in rising order, so the group for n seats lies at places[n - 2]: two
        // seats at index 0, four at index 2, ten at index 8. The helpers count on this order.
        for (int32_t seats = 2; seats <= 10; ++seats) {
            auto g = v->m_places->node()->addChild("Places " + std::to_string(seats));
            // Place names count from 1 while the helpers take a child index from 0, so seat 3 in a
            // test is the node "Place 4".
            for (int32_t s = 1; s <= seats; ++s)
                g->addChild("Place " + std::to_string(s));
            v->places.push_back(g);
        }
        // The root's BVVObject carries the seat's context, which seated() reads to find the user.
        // The child must be called "Seat" and hold both the button and the image, because
        // pressSeat() and seated() fetch them by that name.
        auto badge = Platform::BVTemplate::make("Badge", [] {
            auto b = Platform::BVNode::make("Badge");
            b->addComponent<Views::BVVObject>();
            auto seat = b->addChild("Seat");
            seat->addComponent<Views::BVVButtonLongShort>();
            seat->addComponent<Platform::BVImageGraphic>();
            return b;
        });
        // One template serves all four corners, so the helpers can read a badge the same way
        // wherever its seat lies.
        v->m_userTL = v->m_userTR = v->m_userBL = v->m_userBR = badge;
        // These sprite names are the words the seat checks compare with: a free seat reads as
        // "up", "yellow" or "close" according to the sprite it was given.
        v->SpritePlace_up = Platform::BVSprite::named("up");
        v->SpritePlace_yellow_up = Platform::BVSprite::named("yellow");
        v->SpritePlace_close = Platform::BVSprite::named("close");
        v->SpriteInfo_up = Platform::BVSprite::named("info");
        return n;
    });
}

// A badge for the section lists. It has no "Seat" child, so badges() can read its user from the
// context, but seated() and pressSeat() do not fit it.
Platform::BVTemplatePtr badgeTemplate()
{
    return Platform::BVTemplate::make("UserBadge", [] {
        auto b = Platform::BVNode::make("UserBadge");
        b->addComponent<Views::BVVObject>();
        return b;
    });
}

// A settings row with its two texts. The page and the panel put such rows under a section's
// "CellPlace", where the tests count them.
Platform::BVTemplatePtr rowTemplate()
{
    return Platform::BVTemplate::make("Row", [] {
        auto r = Platform::BVNode::make("Row");
        r->addComponent<Lobby::BVVTableInfoCell>();
        r->addChild("Caption")->addComponent<Platform::BVLabel>();
        r->addChild("Value")->addComponent<Platform::BVLabel>();
        return r;
    });
}

// Adds the three sections under the names the tests look up. "CellPlace" starts empty, so whatever
// a test finds there was drawn by the code under test, and a count of 0 means that the section was
// cleared.
void addSections(const Platform::BVNodePtr& n)
{
    for (const char* section : {"playersCell", "watcherCell", "conventionCell"}) {
        auto cell = n->addChild(section);
        cell->addComponent<BVVTableInfoSectionCell>();
        cell->addChild("Caption")->addComponent<Platform::BVLabel>();
        cell->addChild("Button")->addComponent<Platform::BVButton>();
        cell->addChild("CellPlace");
    }
}

// The id of a seat's user, or the image of a free seat ("up", "close", ...); "-" without a badge.
std::string seated(const std::shared_ptr<BVVBigTable>& big, int32_t seats, int32_t s)
{
    // With 4 seats and s = 3 this takes places[2] and its child 3, the node "Place 4".
    auto anchor = big->places[static_cast<size_t>(seats - 2)]->child(s);
    if (!anchor || anchor->children().empty())
        return "-";
    auto badge = anchor->child(0);
    // The cast gives null when the context is not a user. That is how a free seat is told from a
    // taken one, and the name of its image is returned instead of an id.
    auto user = std::dynamic_pointer_cast<Models::BVMUser>(badge->component<Views::BVVObject>()->context());
    return user ? std::to_string(user->id()) : badge->find("Seat")->component<Platform::BVImageGraphic>()->spriteName();
}

// Joins the seats with single spaces in seat order: a table for four with users 5 and 6 on the
// first two seats reads "5 6 up up".
std::string seatsOf(const std::shared_ptr<BVVBigTable>& big, int32_t seats)
{
    std::string out;
    for (int32_t s = 0; s < seats; ++s)
        out += (s ? " " : "") + seated(big, seats, s);
    return out;
}

// The seat must already hold a badge, since nothing is checked on the way to its button. A seat
// that seated() reports as "-" cannot be pressed.
void pressSeat(const std::shared_ptr<BVVBigTable>& big, int32_t seats, int32_t s)
{
    big->places[static_cast<size_t>(seats - 2)]->child(s)->child(0)->find("Seat")->component<Platform::BVButton>()->press();
}

// Ids of the users bound to a section's badges, in order.
std::vector<int32_t> badges(const Platform::BVNodePtr& section)
{
    // A badge whose context is not a user is left out, so the result can be shorter than the
    // section's child count.
    std::vector<int32_t> out;
    for (const auto& b : section->find("CellPlace")->children())
        if (auto u = std::dynamic_pointer_cast<Models::BVMUser>(b->component<Views::BVVObject>()->context()))
            out.push_back(u->id());
    return out;
}

// Extends the room fixture with the table information page, its sprites and helpers to open it.
// Tests reach the page directly with openInfo() or from a room, and the panel through
// openRoomWithBigTable().
class TableInfoTest : public RoomScreenTest {
protected:
    // The base fixture is constructed first, and this body relies on that: it uses the current
    // runtime and takes the "Layout" template from the library.
    TableInfoTest()
    {
        // Texts without a fallback read as their keys, so that every settings row has a label.
        Common::BVRuntime::current().setLocalize([](const std::string& key, const std::optional<std::string>& fallback) {
            // An empty fallback counts as none; otherwise such a label would be blank.
            return fallback && !fallback->empty() ? *fallback : key;
        });
        // The screen with every part it draws.
        auto& lib = Platform::BVTemplateLibrary::current();
        // The layout is looked up once, when the template is registered, and the builder keeps
        // that copy; a "Layout" registered later would not be picked up.
        lib.add("BVSTableInfo", [layout = lib.get("Layout")] {
            auto n = Platform::BVNode::make("TableInfo");
            auto s = n->addComponent<Lobby::BVSTableInfo>();
            n->addComponent<Views::BVVSceneLayout>()->m_layout = layout;
            for (const char* b : {"WatchButton", "WatchPassButton", "WatchLockButton", "JoinButton", "JoinPassButton",
                                  "JoinLockButton"})
                n->addChild(b)->addComponent<Platform::BVButton>();
            for (const char* l : {"Caption", "CaptionAdd", "m_statusText"})
                n->addChild(l)->addComponent<Platform::BVLabel>();
            n->addChild("m_status")->addComponent<Platform::BVImageGraphic>();
            addSections(n);
            n->addChild("bigTablePlace");
            // The page gets its templates before the builder returns, so they are in place by the
            // time it draws a table.
            s->m_userTemplate = badgeTemplate();
            s->m_rowTemplate = rowTemplate();
            s->m_bigTableTemplate = bigTableTemplate();
            for (const char* tab : {"competitionTab", "topTab", "top2Tab", "absoluteSelection", "progressSelection",
                                    "topSelection", "top2Selection"})
                n->addChild(tab)->addComponent<Platform::BVImageGraphic>();
            // The tabs hold test doubles instead of real lists. They record how they were bound
            // and opened, and the tab test reads this back.
            n->find("competitionTab")->addChild("Competition")->addComponent<TestCompetition>();
            n->find("topTab")->addChild("TopRate")->addComponent<TestTops>();
            n->find("top2Tab")->addChild("TopWin")->addComponent<TestTops>();
            return n;
        });
        // The status checks compare the icon's sprite name with names from this collection, so the
        // collection's name and its sprites belong together with those expected values.
        auto sprites = std::make_shared<Views::BVVSpriteStorage>();
        auto collection = std::make_shared<Views::BVVSpriteCollection>();
        collection->m_name = "statusTable";
        for (const char* name : {"table_icon_status_ordinary", "table_icon_status_vip", "table_icon_status_club"})
            collection->m_sprites.push_back(Platform::BVSprite::named(name));
        sprites->m_collections.push_back(collection);
        sprites->create();
        Views::BVVSpriteStorage::setInstance(sprites);
    }
    // The storage is a global instance. Clearing it here, before the base fixture is torn down,
    // keeps one test's sprites from reaching the next.
    ~TableInfoTest() override { Views::BVVSpriteStorage::setInstance(nullptr); }

    // Null when the top scene is something else, such as the game. part() does not check for this,
    // so it may be used only while the information page is on top.
    BVSTableInfo* info() const { return dynamic_cast<BVSTableInfo*>(nav->LastSceneInStack()); }
    Platform::BVNodePtr part(const char* name) const { return info()->node()->find(name); }
    std::string labelOf(const Platform::BVNodePtr& root, const char* name) const
    {
        return root->find(name)->component<Platform::BVLabel>()->text();
    }
    // The room with its panel given a big table place and template.
    BVSRoomQuick* openRoomWithBigTable()
    {
        // The fixture's plain panel has neither a place nor a template for the big table. Both are
        // added after the room is entered and before a test selects a table, because the big table
        // is made only when both are there.
        auto* r = openRoom();
        EXPECT_TRUE(until([&] { return r->m_isInRoom; }));
        r->m_tableInfo->node()->find("tableInfoView")->addChild("bigTablePlace");
        r->m_tableInfo->m_bigTableTemplate = bigTableTemplate();
        return r;
    }
    Platform::BVNodePtr panelPlace(BVSRoomQuick* r) const
    {
        return r->m_tableInfo->node()->find("tableInfoView/bigTablePlace");
    }
    BVSTableInfo* openInfo(int32_t id, const char* location, const char* status = "1")
    {
        // The location must be set before the scene opens, because the page decides by it whether
        // to enter the room: "lobby" sends room_enter, "showTableInfo" does not.
        Models::BVMUser::bvMe()->setLocation(std::string(location));
        // A fresh model holding only the game, room, id and status. Other values a test sees on
        // the page, such as the bet, therefore come from the server's answer.
        auto t = std::make_shared<Models::BVMTable>("durak2_podkidnoy", 1, id);
        t->m_status = status;
        nav->gotoSceneNoAnim("BVSTableInfo", t);
        // One frame lets the scene change take effect before info() looks at the top of the stack.
        frame();
        return info();
    }
};

TEST_F(TableInfoTest, EntersTheRoomFirstUnlessOnTheInformationRoad)
{
    auto* s = openInfo(11, "lobby");
    ASSERT_TRUE(s);
    ASSERT_TRUE(until([&] { return s->m_isInTableInfo; }));
    EXPECT_EQ(sent("/lobby/room_enter"), 1u);
    auto asked = peer.commands("/lobby/table_info2");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_NE(asked[0].text.find(R"(<table id="11" room="1" handle="durak2_podkidnoy"/>)"), std::string::npos);
    // openInfo() set no bet, so this value shows that the answer was read into the page's model.
    EXPECT_EQ(s->m_table->m_bet, 10000);
    EXPECT_TRUE(active("JoinButton"));
    EXPECT_TRUE(active("WatchButton"));
    nav->sceneBack(true);
    frame();

    // A refused enter only logs: the table is asked for anyway.
    peer.respond("/lobby/room_enter", [](const BVPackPeer::Command& c) { return BVPackPeer::error(c, 6); });
    s = openInfo(12, "lobby");
    ASSERT_TRUE(until([&] { return s->m_isInTableInfo; }));
    EXPECT_TRUE(logged("onRoomEnter 6"));
    // Table 12 is private, so joining is offered through the password button instead of the plain
    // one.
    EXPECT_TRUE(active("JoinPassButton"));
    nav->sceneBack(true);
    frame();

    s = openInfo(11, "showTableInfo");
    ASSERT_TRUE(until([&] { return s->m_isInTableInfo; }));
    // The counts run through the whole test. Three openings asked for the table three times, but
    // only the two from the lobby entered the room.
    EXPECT_EQ(sent("/lobby/room_enter"), 2u);
    EXPECT_EQ(sent("/lobby/table_info2"), 3u);
}

TEST_F(TableInfoTest, FollowsItsTableUntilItIsGone)
{
    // Holding the answer back opens a gap between the request and the data, in which the push
    // below can arrive.
    peer.holdPath("/lobby/table_info2");
    auto* s = openInfo(11, "showTableInfo");
    // The request must have reached the peer before going on, because the answer sent by hand
    // further down is built from it.
    ASSERT_TRUE(peer.waitCommand("/lobby/table_info2", 1, 5000));
    // Before the table's data is in, pushes change nothing.
    lobby.setTable(kRoom, 11, {BVPackPeerLobby::desc(4, "5,6,7,8", 10000)});
    ASSERT_TRUE(lobby.pushSet(kRoom, 11));
    // Makes sure that the client has read the push. Without this the next check could pass simply
    // because nothing had arrived yet.
    ASSERT_TRUE(client.readThrough(peer));
    EXPECT_FALSE(s->m_isInTableInfo);
    // The answer is made after the table was changed, so it already lists four players on four
    // places and leaves none free.
    ASSERT_TRUE(peer.send(lobby.tableInfoAnswer(peer.commands("/lobby/table_info2").at(0))));
    ASSERT_TRUE(until([&] { return s->m_isInTableInfo; }));
    EXPECT_TRUE(active("JoinLockButton")); // full now

    // Another table's push, with values that would change the panel, leaves it as it is.
    lobby.setTable(kRoom, 12, {BVPackPeerLobby::desc(4, "5", 10000)});
    ASSERT_TRUE(lobby.pushSet(kRoom, 12));
    ASSERT_TRUE(client.readThrough(peer));
    frame();
    // If the push for table 12 were taken for this one, the count would be 3: four places less one
    // player.
    EXPECT_EQ(s->m_table->m_placeFree, 0);
    EXPECT_TRUE(active("JoinLockButton"));
    lobby.setTable(kRoom, 11, {BVPackPeerLobby::desc(4, "5", 10000)});
    ASSERT_TRUE(lobby.pushSet(kRoom, 11));
    ASSERT_TRUE(until([&] { return s->m_table->m_placeFree == 3; }));
    EXPECT_TRUE(active("JoinButton"));

    ASSERT_TRUE(lobby.pushDel(kRoom, 11));
    ASSERT_TRUE(until([&] { return s->m_isDeletedTable; }));
    // The model is let go together with the table, so anything that reads m_table after a deletion
    // has to expect null.
    EXPECT_FALSE(s->m_table);
    for (const char* b : {"WatchButton", "JoinButton", "JoinLockButton", "WatchLockButton"})
        EXPECT_FALSE(active(b)) << b;
}

TEST_F(TableInfoTest, GoneTableAndJoining)
{
    // The scripted service has no table 99, so here the page learns from the answer, not from a
    // push, that the table is gone.
    auto* s = openInfo(99, "showTableInfo");
    ASSERT_TRUE(until([&] { return s->m_isDeletedTable; }));
    EXPECT_FALSE(active("JoinButton"));
    nav->sceneBack(true);
    frame();

    s = openInfo(11, "showTableInfo");
    ASSERT_TRUE(until([&] { return s->m_isInTableInfo; }));
    s->onJoin();
    frame();
    EXPECT_EQ(top(), "BVSGame scene");
    auto game = std::dynamic_pointer_cast<Models::BVMTable>(nav->LastSceneInStack()->context());
    ASSERT_TRUE(game);
    // The game scene receives the table as its context. A false m_wantToWatch means the user comes
    // to play, not to watch.
    EXPECT_EQ(game->id(), 11);
    EXPECT_FALSE(game->m_wantToWatch);
    EXPECT_EQ(Models::BVMUser::bvMe()->location(), "createTableInfo");
}

TEST_F(TableInfoTest, RoomOpensTheInformationOfItsTableAndStaysIn)
{
    auto* r = openRoom();
    ASSERT_TRUE(until([&] { return r->m_isInRoom; }));
    // onTableInfo() takes no argument and opens the selected table, so the selection has to come
    // first.
    r->select(r->m_room->table(11));
    r->onTableInfo();
    frame();
    ASSERT_TRUE(info());
    EXPECT_EQ(Models::BVMUser::bvMe()->location(), "showTableInfo");
    ASSERT_TRUE(until([&] { return info()->m_isInTableInfo; }));
    EXPECT_EQ(sent("/lobby/room_enter"), 1u); // the information road stays in the room
    EXPECT_EQ(sent("/lobby/room_leave"), 0u);
    // The page's copy is its own: emptying it leaves the room's list alone.
    info()->clearTableInfo();
    // The same bet as before shows that clearing the page did not reach the room's model.
    EXPECT_EQ(r->m_room->table(11)->m_bet, 10000);
}

TEST(TableUpdate, ChildrenApplyInOrderAndMalformedOnesAreSkipped)
{
    // There is no room fixture here, so the test brings its own runtime. It is declared before the
    // table so that it outlives it.
    BVTestRuntime rt;
    Models::BVMTable t("durak2_podkidnoy", 1, 11);
    t.m_places.push_back(std::make_shared<Models::BVMPlace>(1));
    // The order matters: users 6 and 7 are added before they are removed, so applying the removals
    // first would leave both in. User 8 stays to show that a removal takes out only the id it
    // names. The last two nodes are malformed, one without a user and one whose id is not a
    // number.
    auto cmd = Common::BVData::bvDataFromString(R"(<cmd>
        <player_add><user id="5"/></player_add>
        <watcher_add><user id="6"/></watcher_add>
        <waiter_add><user id="7"/></waiter_add>
        <watcher_add><user id="8"/></watcher_add>
        <watcher_del><user id="6"/></watcher_del>
        <waiter_del><user id="7"/></waiter_del>
        <chat_add><user id="9"/></chat_add>
        <player_add/>
        <player_add><user id="x"/></player_add>
    </cmd>)");
    ASSERT_TRUE(cmd);
    // Skipped children do not make the whole update fail: the result is true although two of them
    // were malformed.
    EXPECT_TRUE(Lobby::BVLobbyWire::applyTableUpdate(t, cmd));
    ASSERT_TRUE(t.playerById(5));
    EXPECT_FALSE(t.watcherById(6));
    EXPECT_TRUE(t.watcherById(8));
    EXPECT_FALSE(t.waiterById(7));
    EXPECT_FALSE(t.playerById(9)) << "other children are skipped";
    EXPECT_NE(Common::BVCommon::logHistory().find("player_add without a user"), std::string::npos);

    auto del = Common::BVData::bvDataFromString(R"(<cmd><player_del><user id="5"/></player_del></cmd>)");
    EXPECT_TRUE(Lobby::BVLobbyWire::applyTableUpdate(t, del));
    EXPECT_FALSE(t.playerById(5));
    // False means that there was nothing to apply, whether the command has no children or is null.
    EXPECT_FALSE(Lobby::BVLobbyWire::applyTableUpdate(t, Common::BVData::bvDataFromString("<cmd/>")));
    EXPECT_FALSE(Lobby::BVLobbyWire::applyTableUpdate(t, nullptr));
}

TEST_F(TableInfoTest, InGamePushesRedrawTheTable)
{
    auto* s = openInfo(11, "showTableInfo");
    ASSERT_TRUE(s);
    ASSERT_TRUE(until([&] { return s->m_isInTableInfo; }));
    // The count is taken as a base, so the checks below do not depend on how many players the
    // scripted table starts with.
    const size_t players = s->m_table->m_players.size();
    // Calls the page's handler directly with an event on the table's own path. Nothing passes
    // through the server, so the effect can be checked right after the call without waiting.
    auto push = [&](const char* xml) {
        s->onTableUpdate(Common::BVEvent::bvEvent(s->m_table->path() + "/table_update", 0, nullptr,
                                                  Common::BVData::bvDataFromString(xml)));
    };
    push(R"(<cmd><player_add><user id="77"/></player_add></cmd>)");
    EXPECT_EQ(s->m_table->m_players.size(), players + 1);
    push(R"(<cmd><player_del><user id="77"/></player_del></cmd>)");
    EXPECT_EQ(s->m_table->m_players.size(), players);
    push("<cmd><player_del/></cmd>"); // a broken push only logs
    EXPECT_EQ(s->m_table->m_players.size(), players);
    EXPECT_TRUE(active("JoinButton"));
}

TEST_F(TableInfoTest, BigTableDrawsTheTableAndFollowsItsPushes)
{
    auto* s = openInfo(11, "showTableInfo");
    ASSERT_TRUE(s);
    ASSERT_TRUE(until([&] { return s->m_isInTableInfo; }));
    // Holding a reference keeps the object alive after the page drops it, so that its node can
    // still be checked at the end of the test.
    auto big = s->m_bigTable;
    ASSERT_TRUE(big);
    ASSERT_EQ(part("bigTablePlace")->childCount(), 1);
    EXPECT_EQ(part("bigTablePlace")->child(0), big->node());
    EXPECT_EQ(big->m_table, s->m_table) << "the screen's own copy";
    EXPECT_EQ(big->table_type(), BVVBigTable::tableType::Places);
    EXPECT_EQ(seatsOf(big, 4), "5 6 up up");
    EXPECT_EQ(badges(part("playersCell")), (std::vector<int32_t>{5, 6}));
    EXPECT_EQ(labelOf(part("playersCell"), "Caption"), "Players");
    EXPECT_GT(part("conventionCell")->find("CellPlace")->childCount(), 0);
    // Status "1" carries no bonus: the text shows zeros and the icon is the ordinary one.
    EXPECT_EQ(labelOf(part("m_statusText"), ""), "+0/0%");
    EXPECT_EQ(part("m_status")->component<Platform::BVImageGraphic>()->spriteName(), "table_icon_status_ordinary");

    // A push that fills the table closes its free seats on the same big table.
    lobby.setTable(kRoom, 11, {BVPackPeerLobby::desc(4, "5,6,7,8", 10000)});
    ASSERT_TRUE(lobby.pushSet(kRoom, 11));
    // The fourth seat read "up" before the push, so waiting for "close" ends only once the redraw
    // has happened.
    ASSERT_TRUE(until([&] { return seated(big, 4, 3) == "close"; }));
    // A push redraws the existing big table instead of making another, so references to it stay
    // valid and the place keeps a single child.
    EXPECT_EQ(s->m_bigTable, big);
    EXPECT_EQ(part("bigTablePlace")->childCount(), 1);
    EXPECT_TRUE(big->m_buttonPlayLock->node()->activeSelf());
    EXPECT_EQ(badges(part("playersCell")), (std::vector<int32_t>{5, 6, 7, 8}));

    // The table is dropped: the big table and the sections' rows go with it.
    ASSERT_TRUE(lobby.pushDel(kRoom, 11));
    ASSERT_TRUE(until([&] { return s->m_isDeletedTable; }));
    // Here a deletion by push leaves no big table, unlike the opening of an unknown table, which
    // shows an empty one.
    EXPECT_FALSE(s->m_bigTable);
    EXPECT_EQ(part("bigTablePlace")->childCount(), 0);
    EXPECT_FALSE(big->node()) << "its node is gone, not waiting for the frame's end";
    for (const char* section : {"playersCell", "watcherCell", "conventionCell"})
        EXPECT_EQ(part(section)->find("CellPlace")->childCount(), 0) << section;
}

TEST_F(TableInfoTest, BigTableOfAGoneTableIsEmptyAndGoesAtOnceWhenCleared)
{
    // The server does not know the table: an empty big table, no buttons.
    auto* s = openInfo(99, "showTableInfo");
    ASSERT_TRUE(until([&] { return s->m_isDeletedTable; }));
    // The big table exists although its model is null, so code that uses it must check m_table
    // separately.
    ASSERT_TRUE(s->m_bigTable);
    EXPECT_FALSE(s->m_bigTable->m_table);
    EXPECT_EQ(s->m_bigTable->table_type(), BVVBigTable::tableType::Empty);
    for (const char* b : {"WatchButton", "JoinButton", "JoinLockButton", "WatchLockButton"})
        EXPECT_FALSE(active(b)) << b;
    nav->sceneBack(true);
    frame();

    // Clearing takes the big table out before the frame ends, so a new one can take its place.
    s = openInfo(11, "showTableInfo");
    ASSERT_TRUE(until([&] { return s->m_isInTableInfo; }));
    auto big = s->m_bigTable;
    ASSERT_TRUE(big);
    // No frame runs between this call and the checks. If the node waited for the end of the frame,
    // the place would still have a child, and a new big table would stand beside the old one.
    s->clearTableInfo();
    EXPECT_FALSE(s->m_bigTable);
    EXPECT_EQ(part("bigTablePlace")->childCount(), 0);
    EXPECT_TRUE(big->isRetire());
}

TEST_F(TableInfoTest, SeatsAndSectionsLeadToTheScreensRoad)
{
    // Table 11 is public with free seats, table 12 private with two free seats.
    struct Case {
        int32_t id;
        const char* from; // "seat", "players", "watchers"
        bool watching;
        const char* location;
        bool password;
    } cases[] = {
        {11, "seat", false, "createTableInfo", false},
        {11, "players", false, "createTableInfo", false},
        {11, "watchers", true, "createTableInfo", false},
        {12, "seat", false, "showTableInfo", true},
        {12, "watchers", true, "showTableInfo", true},
    };
    // Each case opens the page anew, uses one way into the table, passes the password window if
    // the table is private, and checks how the game was entered.
    for (const auto& c : cases) {
        auto* s = openInfo(c.id, "showTableInfo");
        ASSERT_TRUE(until([&] { return s->m_isInTableInfo; })) << c.id << c.from;
        // Opening the page left "showTableInfo" as the location, which is also what the private
        // cases expect. Changing it to "room" makes sure that the value checked below was written
        // by the press.
        Models::BVMUser::bvMe()->setLocation(std::string("room"));
        const int32_t seats = s->m_table->placeCount();
        // The last seat is free on both tables: index 3 of four on table 11, index 1 of two on
        // table 12.
        if (std::string(c.from) == "seat")
            pressSeat(s->m_bigTable, seats, seats - 1);
        else if (std::string(c.from) == "players")
            part("playersCell")->component<BVVTableInfoSectionCell>()->onJoinTouch();
        else
            part("watcherCell")->component<BVVTableInfoSectionCell>()->onWatchTouch();
        frame();
        EXPECT_EQ(Models::BVMUser::bvMe()->location(), c.location) << c.id << c.from;
        if (c.password) {
            auto modal = modals->modalGet<Lobby::BVVModalTablePassword>();
            ASSERT_TRUE(modal) << c.id << c.from;
            // The window works on the page's own model, the one that is then handed on to the
            // game.
            EXPECT_EQ(modal->m_table, s->m_table);
            // Until the password is given the page stays on top and the game has not been opened.
            EXPECT_EQ(top(), "BVSTableInfo scene");
            modal->PasswordInputField->setText("open sesame");
            // The test calls the edit handler itself, after the text is set and before joining, in
            // the order that typing would bring.
            modal->onPasswordEditChange();
            modal->onJoinPress();
            frame();
        }
        ASSERT_EQ(top(), "BVSGame scene") << c.id << c.from;
        auto game = std::dynamic_pointer_cast<Models::BVMTable>(nav->LastSceneInStack()->context());
        ASSERT_TRUE(game);
        EXPECT_EQ(game->id(), c.id);
        EXPECT_EQ(game->m_wantToWatch, c.watching) << c.id << c.from;
        // Two steps back, first from the game and then from the page, so that the next case starts
        // from the same scene as this one.
        nav->sceneBack(true);
        frame();
        nav->sceneBack(true);
        frame();
    }

    // The settings section opens nothing on the table's own page.
    auto* s = openInfo(11, "showTableInfo");
    ASSERT_TRUE(until([&] { return s->m_isInTableInfo; }));
    auto settings = part("conventionCell")->component<BVVTableInfoSectionCell>();
    settings->onJoinTouch();
    settings->onWatchTouch();
    frame();
    EXPECT_EQ(top(), "BVSTableInfo scene");
}

TEST_F(TableInfoTest, VipStatusShowsItsBonusAndIcon)
{
    lobby.setTable(kRoom, 13, {BVPackPeerLobby::desc(4, "5", 10000), "3:1;0:10,1:10"});
    // The service's table and the model the page opens with are given the same status, so both
    // sources agree on it.
    auto* s = openInfo(13, "showTableInfo", "3:1;0:10,1:10");
    ASSERT_TRUE(until([&] { return s->m_isInTableInfo; }));
    EXPECT_EQ(labelOf(part("m_statusText"), ""), "+10%  user.status.vip");
    EXPECT_EQ(part("m_status")->component<Platform::BVImageGraphic>()->spriteName(), "table_icon_status_vip");
    // The number in both captions is the table's id.
    EXPECT_EQ(labelOf(part("Caption"), ""), "Convention13");
    EXPECT_EQ(labelOf(part("CaptionAdd"), ""), "table 13");
}

TEST_F(TableInfoTest, ScreenBindsCompetitionAndTopsForItsGame)
{
    auto* s = openInfo(11, "showTableInfo");
    ASSERT_TRUE(until([&] { return s->m_isInTableInfo; }));
    auto competition = part("competitionTab")->find("Competition")->component<TestCompetition>();
    ASSERT_TRUE(competition->m_competition);
    EXPECT_TRUE(competition->m_captions);
    auto rate = part("topTab")->find("TopRate")->component<TestTops>();
    auto win = part("top2Tab")->find("TopWin")->component<TestTops>();
    // The first top is opened along with the page; the second waits until its tab is shown.
    EXPECT_EQ(rate->m_opened, (std::vector<std::string>{"durak2_podkidnoy!"}));
    EXPECT_TRUE(win->m_opened.empty());
    s->showTop2Tab();
    s->showTop2Tab(); // opened once
    EXPECT_EQ(win->m_opened, (std::vector<std::string>{"durak2_podkidnoy!"}));
    EXPECT_TRUE(active("top2Tab"));
    EXPECT_FALSE(active("topTab"));
    EXPECT_TRUE(active("top2Selection"));
    // Changing tabs has to switch the content and the selection mark together, and hide the tab
    // shown before.
    s->showProgressTab();
    EXPECT_TRUE(active("competitionTab"));
    EXPECT_TRUE(active("progressSelection"));
    EXPECT_FALSE(active("top2Tab"));
    nav->sceneBack(true);
    frame();
    // Leaving the page must release the competition exactly once; the double counts these calls.
    EXPECT_EQ(competition->m_unsigned, 1);
}

TEST_F(TableInfoTest, PanelBigTableFollowsTheSelectedTable)
{
    auto* r = openRoomWithBigTable();
    auto panel = r->m_tableInfo;
    // The panel draws at once from the model the room already has, so the big table can be checked
    // without waiting.
    r->select(r->m_room->table(11));
    auto big = panel->m_bigTable;
    ASSERT_TRUE(big);
    EXPECT_EQ(panelPlace(r)->childCount(), 1);
    EXPECT_EQ(big->m_table, r->m_room->table(11)) << "the room's shared model";
    EXPECT_EQ(seated(big, 4, 3), "up");
    // The settings rows need a wait, since they may come only with the server's answer.
    ASSERT_TRUE(until([&] { return panel->node()->find("conventionCell/CellPlace")->childCount() > 0; }));

    // The room applies the push to the shared model; the panel redraws from it.
    lobby.setTable(kRoom, 11, {BVPackPeerLobby::desc(4, "5,6,7,8", 10000)});
    ASSERT_TRUE(lobby.pushSet(kRoom, 11));
    ASSERT_TRUE(until([&] { return seated(big, 4, 3) == "close"; }));
    EXPECT_EQ(panelPlace(r)->childCount(), 1);

    // Another table: the same big table redrawn for its seats.
    r->select(r->m_room->table(12));
    // Selecting another table reuses the object, so what was drawn for the previous one has to be
    // replaced in full.
    EXPECT_EQ(panel->m_bigTable, big);
    EXPECT_EQ(panelPlace(r)->childCount(), 1);
    // Free seats of a private table use the yellow image, where table 11 showed "up".
    EXPECT_EQ(seatsOf(big, 2), "yellow yellow");
    // Only the group for the current number of seats may be visible: index 0 for two seats is on,
    // index 2 for the four of table 11 is off again.
    EXPECT_TRUE(big->places[0]->activeSelf());
    EXPECT_FALSE(big->places[2]->activeSelf());

    ASSERT_TRUE(lobby.pushDel(kRoom, 12));
    ASSERT_TRUE(until([&] { return !panel->m_table; }));
    EXPECT_FALSE(panel->m_bigTable);
    EXPECT_EQ(panelPlace(r)->childCount(), 0);
}

TEST_F(TableInfoTest, PanelEmptiesForATableTheServerRefuses)
{
    // Set before the room opens, so that the first request for the table's information is already
    // refused.
    peer.respond("/lobby/table_info2", [](const BVPackPeer::Command& c) { return BVPackPeer::error(c, 3); });
    auto* r = openRoomWithBigTable();
    auto panel = r->m_tableInfo;
    r->select(r->m_room->table(11));
    // The big table is there at first, drawn from the room's model; the refusal that arrives later
    // takes it away.
    EXPECT_TRUE(panel->m_bigTable);
    ASSERT_TRUE(until([&] { return panel->m_isDeletedTable; }));
    EXPECT_FALSE(panel->m_table);
    EXPECT_FALSE(panel->m_bigTable);
    EXPECT_EQ(panelPlace(r)->childCount(), 0);
    // The panel hides its whole view, while the information page would show an empty big table.
    EXPECT_FALSE(r->m_tableInfo->node()->find("tableInfoView")->activeSelf());
}

TEST_F(TableInfoTest, PanelBigTableNeedsPlaceAndTemplate)
{
    struct Case {
        bool place, tmpl, made;
    } cases[] = {{true, true, true}, {true, false, false}, {false, true, false}, {false, false, false}};
    for (const auto& c : cases) {
        // The room is opened again for each case and left at its end, so that a place or template
        // added in one case does not carry over to the next.
        auto* r = openRoom();
        ASSERT_TRUE(until([&] { return r->m_isInRoom; }));
        auto panel = r->m_tableInfo;
        // Both parts are added before the selection, because that is when the panel tries to make
        // the big table.
        if (c.place)
            panel->node()->find("tableInfoView")->addChild("bigTablePlace");
        if (c.tmpl)
            panel->m_bigTableTemplate = bigTableTemplate();
        r->select(r->m_room->table(11));
        EXPECT_EQ(panel->m_bigTable != nullptr, c.made) << c.place << c.tmpl;
        EXPECT_TRUE(panel->m_isInTableInfo) << "the rest draws either way";
        EXPECT_EQ(badges(panel->node()->find("playersCell")), (std::vector<int32_t>{5, 6}));
        nav->sceneBack(true);
        frame();
    }
}

TEST_F(TableInfoTest, PanelWithoutASceneOpensNothing)
{
    auto* r = openRoomWithBigTable();
    auto panel = r->m_tableInfo;
    auto table = r->m_room->table(11);
    // A known location to compare with at the end; a press that went through would have changed
    // it.
    Models::BVMUser::bvMe()->setLocation(std::string("room"));
    // As the game's chat panel gives its table: no screen to open tables on.
    panel->createTableInfo(table, nullptr);
    ASSERT_TRUE(panel->m_bigTable);
    EXPECT_EQ(seated(panel->m_bigTable, 4, 3), "up");
    pressSeat(panel->m_bigTable, 4, 3);
    panel->m_bigTable->onTableWatch();
    // Goes through the three handlers of all three sections, since each of them could open a scene
    // or window on its own.
    for (const char* name : {"playersCell", "watcherCell", "conventionCell"}) {
        auto cell = panel->node()->find(name)->component<BVVTableInfoSectionCell>();
        cell->onJoinTouch();
        cell->onWatchTouch();
        cell->onTableInfoTouch();
    }
    // Lets a scene change that was started by mistake show itself before the top scene is checked.
    frame();
    EXPECT_EQ(top(), "BVSRoom scene");
    EXPECT_EQ(Models::BVMUser::bvMe()->location(), "room");
    EXPECT_FALSE(modals->modalGet<Lobby::BVVModalTablePassword>());

    // With the room as its screen the same seat opens the table.
    r->select(table);
    // Giving the table again, now with the room, is what connects the presses to a screen.
    panel->createTableInfo(table, r);
    pressSeat(panel->m_bigTable, 4, 3);
    frame();
    EXPECT_EQ(top(), "BVSGame scene");
    EXPECT_FALSE(table->m_wantToWatch);
}

TEST_F(TableInfoTest, PanelTakesTheStatusOfItsOwnTableOnly)
{
    auto* r = openRoom();
    ASSERT_TRUE(until([&] { return r->m_isInRoom; }));
    auto panel = r->m_tableInfo;
    auto info = panel->node();
    // The fixture's panel has no status image, so one is added before the selection draws the
    // status.
    info->addChild("m_status")->addComponent<Platform::BVImageGraphic>();
    r->select(r->m_room->table(11));
    auto text = info->find("m_statusText")->component<Platform::BVLabel>();
    EXPECT_EQ(text->text(), "+0/0%");
    // The colour goes with the status: slightly transparent here, and a different, fully opaque
    // one once there is a bonus.
    EXPECT_EQ(text->color(), (Platform::BVColor{218 / 255.0f, 209 / 255.0f, 192 / 255.0f, 200 / 255.0f}));

    auto sender = std::make_shared<Common::BVObject>("Adapter");
    auto other = std::make_shared<Models::BVMTable>("durak2_podkidnoy", 1, 12);
    other->m_status = "3:1;0:10,1:10";
    // The status comes as an event carrying a table model, not as a server push. It takes effect
    // within the call, so no frame is needed before the check.
    sender->eventSend("event/table/status", other);
    EXPECT_EQ(r->m_room->table(11)->m_status, "1") << "another table's status is not this one's";

    // A separate object with the same game, room and id: the panel recognises its table by these
    // values, not by the pointer, and takes the status over into the room's model.
    auto same = std::make_shared<Models::BVMTable>("durak2_podkidnoy", 1, 11);
    same->m_status = "3:1;0:10,1:10";
    sender->eventSend("event/table/status", same);
    EXPECT_EQ(r->m_room->table(11)->m_status, "3:1;0:10,1:10");
    // The panel shows the bonus alone; the information page adds the name of the status after it.
    EXPECT_EQ(text->text(), "+10%");
    EXPECT_EQ(text->color(), (Platform::BVColor{206 / 255.0f, 177 / 255.0f, 81 / 255.0f, 1.0f}));
    EXPECT_EQ(info->find("m_status")->component<Platform::BVImageGraphic>()->spriteName(), "table_icon_status_vip");
    // A table with a status bonus heads its sections with the status name.
    EXPECT_EQ(info->find("conventionCell/Caption")->component<Platform::BVLabel>()->text(),
              "user.status.vipConvention11");
}

} // namespace
} // namespace BV::Test
