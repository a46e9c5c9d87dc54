// The room screen against the scripted service over loopback: enter, the list and one-table
// pushes, leave on the public road, stay in on the private road, the low-balance detour and
// a refused enter.
#include "core/BVLogBudget.h"
#include "lobby/rooms/BVSLobby.h"
#include "model/settings/BVMConvention.h"
#include "ui/templates/BVVSpriteStorage.h"
#include "tests/lobby/rooms/BVRoomScreenFixture.h"
#include "ui/templates/BVVGameStorage.h"

#include <regex>

namespace BV::Test {
namespace {

// Slots drive the expectations: listed() gives a table id for each position, with 0 for an emptied
// one. The list goes from {11, 12} to {11, 12, 13} and ends as {0, 12, 13}, so a table keeps its
// position while others come and go.
TEST_F(RoomScreenTest, EntersAndFollowsTheRoomOneTableAtATime)
{
    auto* r = openRoom();
    ASSERT_TRUE(until([&] { return r->m_isInRoom; }));
    auto enter = peer.commands("/lobby/room_enter");
    ASSERT_EQ(enter.size(), 1u);
    // This test registers no game description, and the version expected here is 1.0; the quick
    // play test registers one with serverVersion 2.3 and expects that instead.
    EXPECT_NE(enter[0].text.find(R"(<room id="1" handle="durak2_podkidnoy" update="on" version="1.0"/>)"),
              std::string::npos)
        << enter[0].text;
    EXPECT_EQ(listed(*r), (std::vector<int32_t>{11, 12}));
    EXPECT_TRUE(logged("BVSRoom"));
    EXPECT_TRUE(logged("shows table 12 at 1"));

    // setTable changes what the scripted service holds; the screen learns of it through the pushes
    // that follow.
    lobby.setTable(kRoom, 13, {BVPackPeerLobby::desc(3, "7", 5000)});
    ASSERT_TRUE(lobby.pushAdd(kRoom, 13)); // ignored
    ASSERT_TRUE(lobby.pushSet(kRoom, 13));
    ASSERT_TRUE(until([&] { return r->m_room->table(13) != nullptr; }));
    EXPECT_EQ(listed(*r), (std::vector<int32_t>{11, 12, 13}));
    EXPECT_TRUE(logged("adds table 13 at 2"));

    // Four seats with players 5, 6 and 8 leave 4 - 3 = 1 free place, the value the wait below
    // looks for. Table 11 is already in the list, so waiting for its presence would prove nothing.
    lobby.setTable(kRoom, 11, {BVPackPeerLobby::desc(4, "5,6,8", 10000)});
    ASSERT_TRUE(lobby.pushSet(kRoom, 11));
    ASSERT_TRUE(until([&] { return r->m_room->table(11)->m_placeFree == 1; }));
    EXPECT_EQ(listed(*r), (std::vector<int32_t>{11, 12, 13})); // positions stay
    EXPECT_TRUE(logged("updates table 11 at 0"));

    ASSERT_TRUE(lobby.pushDel(kRoom, 11));
    ASSERT_TRUE(lobby.pushDel(kRoom, 99)); // unknown: nothing
    ASSERT_TRUE(until([&] { return r->m_room->table(11) == nullptr; }));
    // The dropped table leaves a 0 behind instead of closing the gap, which keeps 12 and 13 at
    // positions 1 and 2.
    EXPECT_EQ(listed(*r), (std::vector<int32_t>{0, 12, 13}));
    EXPECT_TRUE(logged("drops table 11 at 0"));
    EXPECT_FALSE(active("CollectionInvitationLabel"));
}

TEST_F(RoomScreenTest, ListCellsShowTheirTables)
{
    // Set before the room opens, so table 14 comes with the first list and needs no push. Two
    // seats taken by players 5 and 6 make it full.
    lobby.setTable(kRoom, 14, {BVPackPeerLobby::desc(2, "5,6", 250000), "1"});
    auto* r = openRoom();
    // The wait includes the third cell because cells 0 to 2 are dereferenced right below.
    ASSERT_TRUE(until([&] { return r->m_isInRoom && cellAt(2); }));
    EXPECT_EQ(listed(*r), (std::vector<int32_t>{11, 12, 14}));
    auto open = cellAt(0), secret = cellAt(1), full = cellAt(2);
    // The label shows the bet divided by 100: 10000 gives "100", the 250000 of table 14 gives
    // 2500, written "2K5", and the 2500 of table 15 gives "25".
    EXPECT_EQ(text(open, "m_betLabel"), "100");
    EXPECT_TRUE(shown(open, "m_ButtonPlay"));
    EXPECT_FALSE(shown(open, "Key"));
    EXPECT_TRUE(shown(secret, "m_ButtonPlayPass"));
    EXPECT_TRUE(shown(secret, "Key"));
    // A full ordinary table that allows watchers shows no button, only its watchers.
    for (const char* b : {"m_ButtonPlay", "m_ButtonPlayPass", "m_ButtonWatch", "m_ButtonWatchPass", "m_ButtonLock"})
        EXPECT_FALSE(shown(full, b)) << b;
    EXPECT_TRUE(shown(full, "m_watchersLabel"));
    EXPECT_EQ(text(full, "m_betLabel"), "2K5");

    // A touch selects the table for the panel and the screen's buttons.
    open->onCellTouch();
    EXPECT_TRUE(r->m_proom->isSelect(r->m_room->table(11)));
    EXPECT_TRUE(active("JoinButton"));
    // A drop empties its slot and hides that cell; the selection goes with it.
    ASSERT_TRUE(lobby.pushDel(kRoom, 11));
    ASSERT_TRUE(until([&] { return !r->m_room->table(11); }));
    // The pointer taken before the drop still refers to the cell, so the test can see that the
    // cell is hidden rather than destroyed.
    EXPECT_FALSE(open->node()->activeSelf());
    EXPECT_FALSE(r->m_proom->isAnySelect());
    EXPECT_FALSE(active("JoinButton"));
    // The next table takes the emptied slot.
    lobby.setTable(kRoom, 15, {BVPackPeerLobby::desc(4, "", 2500)});
    ASSERT_TRUE(lobby.pushSet(kRoom, 15));
    // Waits on the cell, not on the room's table, since the point is the position: table 15 has to
    // land in slot 0, which table 11 left, and not after table 14.
    ASSERT_TRUE(until([&] { return cellAt(0) && cellAt(0)->m_table && cellAt(0)->m_table->id() == 15; }));
    EXPECT_EQ(text(cellAt(0), "m_betLabel"), "25");
}

// A sleeping screen drops pushes instead of queueing them, so waking has to fetch the whole room
// again. The closing delete push shows that pushes are followed once more after that.
TEST_F(RoomScreenTest, AsleepIgnoresPushesAndRereadsOnWaking)
{
    auto* r = openRoom();
    ASSERT_TRUE(until([&] { return r->m_isInRoom; }));
    r->onSleep();
    lobby.setTable(kRoom, 13, {BVPackPeerLobby::desc(3, "7", 5000)});
    ASSERT_TRUE(lobby.pushSet(kRoom, 13));
    // The push has to be read before the check below; otherwise table 13 would be absent merely
    // because nothing had arrived yet.
    ASSERT_TRUE(client.readThrough(peer));
    EXPECT_FALSE(r->m_room->table(13));
    r->onWake();
    ASSERT_TRUE(until([&] { return r->m_isInRoom; }));
    // Waking asks for the room's state with room_info2, as the client has stayed entered and needs
    // no second room_enter.
    EXPECT_EQ(sent("/lobby/room_info2"), 1u);
    EXPECT_TRUE(r->m_room->table(13)); // the re-read brings what the pushes missed
    ASSERT_TRUE(lobby.pushDel(kRoom, 13));
    ASSERT_TRUE(until([&] { return !r->m_room->table(13); }));
}

// Buttons are numbered from 1 and onQuickPlay takes an index from 0: PlayQuick1Button stands for
// key 0, "p2", and onQuickPlay(2) opens "p4". The game description is installed before the room
// opens because its version goes into the enter command.
TEST_F(RoomScreenTest, QuickPlayByKeyThroughTheGamesSettingsView)
{
    auto games = std::make_shared<Views::BVVGameStorage>();
    auto game = std::make_shared<Views::BVGameDescription>();
    game->gameName = "durak2_podkidnoy";
    game->serverVersion = "2.3";
    // The settings view is a bare node with a BVVObject, enough to hold the table as its context.
    // It has no controls, so the test later sends the view's event itself.
    game->GameQuickConventionView = Platform::BVTemplate::make("Quick", [] {
        auto n = Platform::BVNode::make("QuickSettings");
        n->addComponent<Views::BVVObject>();
        return n;
    });
    games->games.push_back(game);
    games->create();
    Views::BVVGameStorage::setInstance(games);
    auto model = std::make_shared<BVMRoom>(kRoom);
    // The keys travel in the room's model, which is why the scene is opened by hand here and not
    // through openRoom().
    model->m_quicks = std::vector<std::string>{"p2", "x", "p4"};
    nav->gotoSceneNoAnim("BVSRoom", model);
    frame();
    auto* r = room();
    ASSERT_TRUE(until([&] { return r->m_isInRoom; }));
    EXPECT_NE(peer.commands("/lobby/room_enter").at(0).text.find(R"(version="2.3")"), std::string::npos);
    // A one-letter key leaves its button without action.
    auto second = r->node()->find("PlayQuick2Button")->component<Platform::BVButton>();
    EXPECT_FALSE(second->isInteractable());
    EXPECT_TRUE(r->node()->find("PlayQuick1Button")->component<Platform::BVButton>()->isInteractable());

    r->onQuickPlay(3); // one past the keys: nothing
    EXPECT_FALSE(r->m_quickView);
    r->onQuickPlay(2);
    ASSERT_TRUE(r->m_quickView);
    auto view = r->m_quickView->component<Views::BVVObject>();
    // The view's context is a table built for the chosen key, and the key can be read back as the
    // name of the convention's XML node.
    auto table = std::dynamic_pointer_cast<Models::BVMTable>(view->context());
    ASSERT_TRUE(table);
    EXPECT_EQ(table->convention()->xml()->name(), "p4");
    // With a quick view open, the back button is spent on closing it; the scene below stays on
    // top.
    r->onHardBackButtonPress(); // closes the view, stays in the room
    EXPECT_FALSE(r->m_quickView);
    EXPECT_EQ(top(), "BVSRoom scene");

    r->onQuickPlay(0);
    table = std::dynamic_pointer_cast<Models::BVMTable>(r->m_quickView->component<Views::BVVObject>()->context());
    // The test does the view's part: it sets the flag on the table and sends that same table with
    // the event. The room then has to close the view and open the game.
    table->m_wantToQuickPlay = true;
    auto sender = std::make_shared<Common::BVObject>("QuickView");
    sender->eventSend("/game/quick/apply_quick_convention", table);
    frame();
    EXPECT_FALSE(r->m_quickView);
    EXPECT_EQ(top(), "BVSGame scene");
    // Compares pointers, so a copy of the table with equal fields would fail.
    EXPECT_EQ(nav->LastSceneInStack()->context(), table); // the very table the view sent
    // The storage is shared by the whole process. Left installed, it would carry version 2.3 into
    // later tests, while the first test here expects 1.0.
    Views::BVVGameStorage::setInstance(nullptr);
}

// Selecting a table fills the panel at once from what the list already knows; the convention rows
// come later, with the answer to a single table_info2 request.
TEST_F(RoomScreenTest, PanelDescribesTheSelectedTable)
{
    auto* r = openRoom();
    ASSERT_TRUE(until([&] { return r->m_isInRoom; }));
    auto panel = r->m_tableInfo;
    ASSERT_TRUE(panel);
    auto info = r->node()->find("TableInfo");
    auto section = [&](const char* name) { return info->find(name); };
    auto label = [&](const Platform::BVNodePtr& n, const char* part) {
        return n->find(part)->component<Platform::BVLabel>()->text();
    };
    EXPECT_FALSE(info->find("tableInfoView")->activeSelf());
    r->select(r->m_room->table(11));
    EXPECT_TRUE(info->find("tableInfoView")->activeSelf());
    EXPECT_EQ(section("playersCell")->find("CellPlace")->children().size(), 2u);
    EXPECT_EQ(label(section("playersCell"), "Caption"), "Convention11");
    EXPECT_TRUE(section("playersCell")->find("Button")->component<Platform::BVButton>()->isInteractable());
    EXPECT_EQ(label(info, "m_statusText"), "+0/0%");
    // The settings are not known yet: one request, and the rows when it answers.
    ASSERT_TRUE(until([&] { return sent("/lobby/table_info2") == 1; }));
    ASSERT_TRUE(until([&] { return !section("conventionCell")->find("CellPlace")->children().empty(); }));

    // A push for another table leaves the panel; the drop of this one returns to the summary.
    ASSERT_TRUE(lobby.pushSet(kRoom, 12));
    ASSERT_TRUE(lobby.pushDel(kRoom, 11));
    ASSERT_TRUE(until([&] { return !panel->m_table; }));
    EXPECT_FALSE(info->find("tableInfoView")->activeSelf());
    EXPECT_TRUE(section("playersCell")->find("CellPlace")->children().empty());
    EXPECT_EQ(sent("/lobby/table_info2"), 1u);
}

// The steps run in order on one screen and each starts from the state the last one left, so they
// can't be reordered or run alone.
TEST_F(RoomScreenTest, TableInfoButtonTakesPressesOnlyForThePanelsTable)
{
    auto* r = openRoom();
    ASSERT_TRUE(until([&] { return r->m_isInRoom; }));
    auto button = r->node()->find("TableInfoButton")->component<Platform::BVButton>();
    struct Step {
        const char* what;
        // The return type has to stay void: ASSERT_TRUE leaves its function with a bare return. A
        // failed assert therefore ends only that step, and the button check after it still runs.
        std::function<void()> act;
        bool enabled;
    };
    const Step steps[] = {
        {"nothing selected", [] {}, false},
        {"the filter leaves no table", [&] {
             // Each touch moves the places filter on, and touching goes on until no table passes
             // it. The limit of eight ends the loop even if the list never empties; the assert
             // below then reports it.
             for (int i = 0; i < 8 && !listed(*r).empty(); ++i)
                 r->onAnyPlacesTouch();
             ASSERT_TRUE(listed(*r).empty());
         }, false},
        {"the filter dropped, a table selected", [&] {
             // The long touch clears the filter, which brings table 11 back into the list before
             // it is selected.
             r->onAnyPlacesLongTouch();
             r->select(r->m_room->table(11));
         }, true},
        {"the table gone", [&] {
             ASSERT_TRUE(lobby.pushDel(kRoom, 11));
             ASSERT_TRUE(until([&] { return !r->m_room->table(11); }));
         }, false},
    };
    for (const auto& s : steps) {
        s.act();
        EXPECT_EQ(button->isInteractable(), s.enabled) << s.what;
    }
}

// Joining a public table gives up the room: the client sends room_leave on the way to the game.
// Coming back therefore needs a full room_enter, and no room_info2 is sent.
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

// Joining a private table asks for the password first and keeps the client in the room while the
// game is on top. On return the room is only re-read: one room_info2, no room_leave, and the enter
// count still at 1.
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
    // The password is kept percent-encoded, with the space as %20, both on the table and in the
    // credentials store.
    EXPECT_EQ(secret->m_password, "open%20sesame");
    EXPECT_EQ(platform->credentials()->get(Lobby::BVTablePassword::storeName(*secret)), "open%20sesame");
    // Searches for the part that is the same in the plain and the encoded form, so one check
    // covers both.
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
    // Installed before the window opens, as the button's label is looked up by key. Other keys get
    // an empty text.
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
    // Handing the open window another table keeps the typed text in the entry but doesn't write it
    // to that table. The first table keeps the password stored when its edit ended, as the last
    // check shows.
    EXPECT_TRUE(other->m_password.empty());
    modal->onCancelPress();
    frame();
    EXPECT_FALSE(modals->isModal<Lobby::BVVModalTablePassword>());
    EXPECT_EQ(top(), "BVSRoom scene");
    // Encoding works on UTF-8 bytes, so each Cyrillic letter turns into two escapes: the first
    // letter is the bytes D0 BF and becomes %D0%BF. The space becomes %20 and the digit 1 stays as
    // it is.
    EXPECT_EQ(secret->m_password, "%D0%BF%D0%B0%D1%80%D0%BE%D0%BB%D1%8C%201");
}

TEST_F(RoomScreenTest, JoinButtonsByPlacesAndBalance)
{
    auto* r = openRoom();
    ASSERT_TRUE(until([&] { return r->m_isInRoom; }));
    // One unit short of the 10000 bet, and set before the selection, because selecting the table
    // is what chooses between the join and the lock button.
    server->m_balance = 9999; // below table 11's bet
    r->select(r->m_room->table(11));
    EXPECT_TRUE(active("JoinLockButton"));
    EXPECT_FALSE(active("JoinButton"));
    r->onJoin();
    frame();
    // The room itself is the second scene on the stack, so a count of 3 means another one was
    // opened above it.
    ASSERT_TRUE(until([&] { return nav->sceneCount() == 3; }));
    EXPECT_EQ(top(), "BVSBalance scene"); // not the game
    EXPECT_FALSE(r->m_room->table(11)->m_wantToWatch);
}

// The detour comes before the enter, so a player sent to the balance screen has not entered the
// room yet. Going back from there enters without a second detour, because the time of the first
// one was noted.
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

    // 590000 ms is 9 minutes 50 seconds, still inside the 600000 ms pause. The 600001 used further
    // down is one millisecond past it.
    Lobby::BVSRoomQuick::wasInRoom(Common::BVCommon::now() - 590000);
    // A trip to the game and back makes the room screen decide again between the detour and the
    // enter.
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
    // The count has not moved from 2, so the second detour also came instead of an enter.
    EXPECT_EQ(sent("/lobby/room_enter"), 2u);
}

// A wide window gets a wrapper of fixed width 2048 around the centre, with both anchors at 0.5. A
// narrower one gets a wrapper stretched from edge to edge, with anchors 0 and 1 and no extra size.
TEST_F(RoomScreenTest, WrapperFollowsTheWindowShape)
{
    auto* r = openRoom();
    auto frameNode = r->node()->find("Frame");
    // Taken by reference so that the checks in the loop read the live transform and not a copy
    // from before the resizes.
    auto& wrapper = frameNode->find("WrapperPlace")->transform();
    struct Case {
        float width, height;
        float anchorMinX, anchorMaxX, sizeX;
    };
    // 2400x1080 is about 2.22 and 1920x1080 about 1.78, both wide; 1920x1440 is about 1.33 and
    // stretches. The zero-height case expects what the case before it left, so the two have to
    // stay next to each other.
    for (const auto& c : std::initializer_list<Case>{{2400, 1080, 0.5f, 0.5f, 2048},
                                                    {1920, 1440, 0, 1, 0},
                                                    {1920, 1080, 0.5f, 0.5f, 2048}, // 16:9 counts as wide
                                                    {1920, 0, 0.5f, 0.5f, 2048}}) { // the last: no height, nothing changes
        frameNode->transform().setSizeDelta({c.width, c.height});
        probe.step(); // the frame lays the rectangles out, then the window change arrives
        r->OnBVSceneResize();
        EXPECT_EQ(wrapper.anchorMin().x, c.anchorMinX) << c.width << "x" << c.height;
        EXPECT_EQ(wrapper.anchorMax().x, c.anchorMaxX) << c.width << "x" << c.height;
        EXPECT_EQ(wrapper.sizeDelta().x, c.sizeX) << c.width << "x" << c.height;
    }
}

TEST_F(RoomScreenTest, GameOutsideThisEditionGoesBackToTheLobby)
{
    auto source = std::make_shared<Lobby::BVLobbySource>();
    source->isImplementedGame = [](const std::string& handle) { return handle == "durak2_podkidnoy"; };
    bool downloadable = false;
    // Captures the flag by reference, so setting it to true later changes the answer without
    // installing the source again.
    source->canDownloadGame = [&downloadable](const std::string&) { return downloadable; };
    Lobby::BVLobbySource::install(source);
    auto& lib = Platform::BVTemplateLibrary::current();
    // Registers a lobby scene to return to. The layout template is captured by value, so the
    // builder still has it when the scene is made later.
    lib.add("BVSQuick", [layout = lib.get("Layout")] {
        auto n = Platform::BVNode::make("Quick");
        n->addComponent<PlainScreen>();
        n->addComponent<Views::BVVSceneLayout>()->m_layout = layout;
        return n;
    });
    nav->gotoSceneNoAnim("BVSQuick");
    frame();
    nav->gotoSceneNoAnim("BVSRoom", std::make_shared<BVMRoom>(kRoom));
    EXPECT_EQ(top(), "BVSRoom scene"); // the way back waits for the next update
    ASSERT_TRUE(until([&] { return top() == "BVSQuick scene"; }));
    // room_leave is sent even though the room was never entered, as the room_enter count of 0
    // below confirms.
    ASSERT_TRUE(until([&] { return sent("/lobby/room_leave") == 1; }));
    auto back = peer.commands("/lobby/lobby_return");
    ASSERT_EQ(back.size(), 1u);
    EXPECT_NE(back[0].text.find(R"(<room currency="all" type="all"/>)"), std::string::npos);
    EXPECT_EQ(sent("/lobby/room_enter"), 0u);

    downloadable = true; // a game the storage can fetch is entered as usual
    auto* r = openRoom();
    ASSERT_TRUE(until([&] { return r->m_isInRoom; }));
    EXPECT_EQ(sent("/lobby/room_enter"), 1u);
    // The installed source holds a reference to a local variable of this test, so it has to be
    // removed before the test returns.
    Lobby::BVLobbySource::install(nullptr);
}

TEST_F(RoomScreenTest, RefusedEnterShowsTheErrorScreen)
{
    // The refusal is scripted before the room opens, as the screen sends its enter straight away.
    peer.respond("/lobby/room_enter", [](const BVPackPeer::Command& c) { return BVPackPeer::error(c, 4); });
    openRoom();
    // Two scenes are what an open room gives too, so the error screen has taken the room's place
    // and was not stacked above it.
    ASSERT_TRUE(until([&] { return nav->sceneCount() == 2 && !room(); }));
    EXPECT_TRUE(logged("onRoomEnter 4"));
    auto err = std::dynamic_pointer_cast<Common::BVData>(nav->LastSceneInStack()->context());
    ASSERT_TRUE(err);
    // The service's code 4 is what gets logged, while the error screen receives 20008.
    EXPECT_EQ(err->attrInt("code"), 20008);
}

// The enter is lost with a dropped connection: the server never took the client into the
// room, so re-reading it is not enough; the screen enters again and the pushes come back.
TEST_F(RoomScreenTest, ADropBeforeTheEnterIsAnsweredEntersAgainOnReconnect)
{
    lobby.requireEnter(true);
    // Held before the room opens, so the first enter reaches the service but gets no answer before
    // the connection drops.
    peer.holdPath("/lobby/room_enter");
    auto* r = openRoom();
    ASSERT_TRUE(peer.waitCommand("/lobby/room_enter", 1, 5000));
    // Old events are cleared so that the waits below can only be met by the coming disconnect and
    // open.
    client.m_events->clear();
    const size_t sockets = peer.peer().wsCount();
    // Sockets are counted from 0, so the newest connection is at count - 1.
    ASSERT_TRUE(peer.peer().wsDrop(sockets - 1));
    ASSERT_TRUE(client.pump([&] { return client.m_events->has(Modules::BVSession::eventDisconnect); }));
    r->onDisconnect();
    // Lifted while the client is disconnected, so that the enter sent after the reconnect is
    // answered.
    peer.answerPath("/lobby/room_enter");
    ASSERT_TRUE(client.pump([&] { return client.m_events->has(Modules::BVSession::eventOpen); }, 2000));
    r->onReconnect();
    ASSERT_TRUE(until([&] { return r->m_isInRoom; }));
    // The lost enter and the repeated one make two. A room_info2 here would mean the screen took
    // itself for entered.
    EXPECT_EQ(sent("/lobby/room_enter"), 2u);
    EXPECT_EQ(sent("/lobby/room_info2"), 0u);

    lobby.setTable(kRoom, 13, {BVPackPeerLobby::desc(3, "7", 5000)});
    ASSERT_TRUE(lobby.pushSet(kRoom, 13));
    ASSERT_TRUE(until([&] { return r->m_room->table(13) != nullptr; }));
    EXPECT_EQ(listed(*r), (std::vector<int32_t>{11, 12, 13}));

    // Once the enter was answered, a later reconnect re-reads the room as before.
    client.m_events->clear();
    ASSERT_TRUE(peer.peer().wsDrop(peer.peer().wsCount() - 1));
    ASSERT_TRUE(client.pump([&] { return client.m_events->has(Modules::BVSession::eventOpen); }, 2000));
    r->onDisconnect();
    r->onReconnect();
    ASSERT_TRUE(until([&] { return sent("/lobby/room_info2") == 1 && r->m_isInRoom; }));
    EXPECT_EQ(sent("/lobby/room_enter"), 2u);
}

// A push whose every seat is refused writes a bounded number of lines, then says how many
// it left out.
TEST_F(RoomScreenTest, OnePushLogsABoundedNumberOfLines)
{
    auto* r = openRoom();
    ASSERT_TRUE(until([&] { return r->m_isInRoom; }));
    std::string seats;
    // Builds "100=5000:101=5001:" and so on up to "3099=7999", 3000 entries with no colon before
    // the first.
    for (int32_t i = 0; i < 3000; ++i)
        seats += (i ? ":" : "") + std::to_string(100 + i) + "=" + std::to_string(5000 + i);
    ASSERT_TRUE(peer.push(std::string(kRoom) + "/room_update",
                          R"(<table_set><table id="13" desc2=";4;0;)" + seats + R"(;;;2500;0;0;0;1;0;0;;;;" status="1"/></table_set>)"));
    // Waits for the closing line as well as the table, because the counts below need the finished
    // log.
    ASSERT_TRUE(until([&] { return r->m_room->table(13) != nullptr && logged("left out"); }));
    const std::string log = client.log();
    size_t written = 0;
    for (size_t at = log.find("not at this table"); at != std::string::npos; at = log.find("not at this table", at + 1))
        ++written;
    // Proves that the searched text really occurs; without it the upper limit would pass on an
    // empty result.
    EXPECT_GT(written, 0u);
    EXPECT_LE(written, static_cast<size_t>(Common::BVLogBudget::kLines));
    std::smatch m;
    ASSERT_TRUE(std::regex_search(log, m, std::regex("([0-9]+) more log lines of this message left out")));
    // Each refused seat is either written or counted as left out, so the two add up to at least
    // 3000: with 50 lines written, the closing line has to report 2950 or more. The sum may be
    // higher, as other lines of the same message can count too.
    EXPECT_GE(std::stoul(m[1].str()) + written, 3000u);
    EXPECT_LE(std::stoul(m[1].str()), 3000u);
}

// A cell's status icon takes its picture from the "statuses" group by the status code (the
// number before the first ":" or ";"), opaque; an ordinary table has no picture and no alpha.
TEST_F(RoomScreenTest, CellStatusIconsComeFromTheStatusesGroup)
{
    auto sprites = std::make_shared<Views::BVVSpriteStorage>();
    auto group = std::make_shared<Views::BVVSpriteCollection>();
    group->m_name = "statuses";
    for (const char* s : {"ui_navbar_icon_status_club", "ui_navbar_icon_status_vip_gold",
                          "ui_navbar_icon_status_vip_platinum", "ui_navbar_icon_status_vip"})
        group->m_sprites.push_back(Platform::BVSprite::named(s));
    sprites->m_collections.push_back(group);
    sprites->create();
    Views::BVVSpriteStorage::setInstance(sprites);
    // The part after the code must not disturb the choice: "9;2:15" is read as 9 and gives the
    // gold picture, "10;1:5" as 10 and gives platinum, "5:0" as 5 and gives club. A plain "3"
    // gives the vip picture.
    lobby.setTable(kRoom, 14, {BVPackPeerLobby::desc(4, "5", 10000), "9;2:15"});
    lobby.setTable(kRoom, 15, {BVPackPeerLobby::desc(4, "5", 10000), "5:0"});
    lobby.setTable(kRoom, 16, {BVPackPeerLobby::desc(4, "5", 10000), "3"});
    lobby.setTable(kRoom, 17, {BVPackPeerLobby::desc(4, "5", 10000), "10;1:5"});
    auto* r = openRoom();
    // Tables 11, 12 and 14 to 17 make six cells, so the last one is at position 5.
    ASSERT_TRUE(until([&] { return r->m_isInRoom && cellAt(5); }));
    struct Case {
        int32_t table;
        const char* sprite;
        float alpha;
    };
    for (const auto& c : std::initializer_list<Case>{{11, "", 0.0f},
                                                      {14, "ui_navbar_icon_status_vip_gold", 1.0f},
                                                      {15, "ui_navbar_icon_status_club", 1.0f},
                                                      {16, "ui_navbar_icon_status_vip", 1.0f},
                                                      {17, "ui_navbar_icon_status_vip_platinum", 1.0f}}) {
        // Finds the cell by table id, so the check doesn't depend on the order of the list.
        std::shared_ptr<Lobby::BVVQuickTableCell> cell;
        for (size_t pos = 0; pos < 6; ++pos)
            if (auto at = cellAt(pos); at && at->m_table && at->m_table->id() == c.table)
                cell = at;
        ASSERT_TRUE(cell) << c.table;
        auto icon = cell->node()->find("m_status")->component<Platform::BVImageGraphic>();
        EXPECT_EQ(icon->spriteName(), c.sprite) << c.table;
        EXPECT_EQ(icon->alpha(), c.alpha) << c.table;
    }
    // Removes the process-wide storage again, so that later tests don't draw from these sprites.
    Views::BVVSpriteStorage::setInstance(nullptr);
}

} // namespace
} // namespace BV::Test
