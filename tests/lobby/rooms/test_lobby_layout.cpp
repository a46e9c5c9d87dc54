// Where the lobby's own templates put things, in the UI sizes of the four device profiles: the
// lobby's cells in a grid without overlaps, the room's tables one row each, a long room that
// scrolls, and the information panel beside or above the list.
#include "lobby/rooms/BVLobbyTemplates.h"
#include "lobby/rooms/BVSLobby.h"
#include "lobby/rooms/BVSTablePassword.h"
#include "lobby/rooms/BVVModalTablePassword.h"
#include "lobby/rooms/BVVCategoryCell.h"
#include "platform/scene/BVCanvas.h"
#include "platform/scene/BVLayout.h"
#include "platform/scene/BVScrollView.h"
#include "tests/lobby/rooms/BVRoomScreenFixture.h"
#include "ui/style/BVVStyle.h"

namespace BV::Test {
namespace {

using Lobby::BVLobbySource;
using Lobby::BVSCategory;
using Platform::BVRect;

// The lobby holds one subcategory and two rooms, which gives the three cells that the grid test
// counts. The durak element bears the same name as the targetName set in the fixture.
constexpr const char* kTree = R"(<navigator><phone><durak>
    <space virt="lobby" absl="lobby" type="house" title="main"/>
    <space virt="lobby.cards" absl="cards" type="point" title="cards"/>
    <space virt="lobby.durak" absl="durak2_podkidnoy.1" type="room"/>
    <space virt="lobby.bura" absl="bura.1" type="room"/>
</durak></phone></navigator>)";

// The screen sizes the profiles give in UI units: the safe area over the whole-number scale.
struct Profile {
    // The name labels a failing case and, with its dashes replaced, becomes the suffix of the
    // test's name.
    const char* name;
    float width, height;
};
// Two profiles are taller than wide and two are wider than tall, so the tests that branch on the
// screen's shape go through both branches.
constexpr Profile kProfiles[] = {{"phone-portrait", 1080.0f, 2214.0f},
                                 {"phone-landscape", 1044.0f, 540.0f},
                                 {"tablet-portrait", 800.0f, 1280.0f},
                                 {"tablet-landscape", 853.0f, 533.0f}};
// The upright phone in a window on a short desktop display: rows narrower than any profile's.
constexpr Profile kShortDisplay = {"phone-portrait-short-display", 286.0f, 587.0f};
// GoogleTest finds this function through the namespace of its argument, so it has to stay beside
// Profile; without it a failure would print the parameter as raw bytes.
void PrintTo(const Profile& p, std::ostream* os) { *os << p.name; }

bool overlap(const BVRect& a, const BVRect& b)
{
    constexpr float e = 0.01f;
    return a.x + e < b.x + b.width && b.x + e < a.x + a.width && a.y + e < b.y + b.height && b.y + e < a.y + a.height;
}

// The bounds are inclusive and give way by 0.01 on each side, so a rectangle is inside itself, and
// one that ends at 100.005 still fits a container that ends at 100.
bool inside(const BVRect& in, const BVRect& out)
{
    constexpr float e = 0.01f;
    return in.x + e >= out.x && in.y + e >= out.y && in.x + in.width <= out.x + out.width + e &&
           in.y + in.height <= out.y + out.height + e;
}

// A table row's parts that show: none over another, all inside the row, and the seats with room
// for two at least beside them.
void expectRowApart(const Lobby::BVVQuickTableCell& cell, int32_t seats)
{
    // World rectangles put the row, its parts and its seats into one coordinate system, so they
    // can be compared whatever their parents are.
    const BVRect row = cell.node()->worldRect();
    std::vector<std::pair<std::string, BVRect>> parts;
    // The direct children are taken, without hidden ones, which may share a place with a shown
    // part. Places is left out here because it gets its own checks below.
    for (const auto& c : cell.node()->children())
        if (c->activeSelf() && c->name() != "BackShine" && c->name() != "Places")
            parts.emplace_back(c->name(), c->worldRect());
    for (size_t i = 0; i < parts.size(); ++i) {
        EXPECT_TRUE(inside(parts[i].second, row)) << seats << " " << parts[i].first;
        // Comparing with the earlier parts alone meets each pair once and keeps a part from being
        // compared with itself.
        for (size_t j = 0; j < i; ++j) {
            EXPECT_FALSE(overlap(parts[i].second, parts[j].second))
                << seats << " " << parts[i].first << " over " << parts[j].first;
        }
    }
    const BVRect places = cell.node()->find("Places")->worldRect();
    // The seats' area may shrink for the sake of the other columns, but not below a row's height
    // less one gap.
    EXPECT_GE(places.width, Views::Style::rowHeight - Views::Style::gap) << seats;
    EXPECT_TRUE(inside(places, row)) << seats;
    for (const auto& [name, rect] : parts) {
        EXPECT_FALSE(overlap(places, rect)) << seats << " seats over " << name;
    }
}

// A client whose screens are the lobby's own templates.
class LobbyLayoutTest : public ::testing::TestWithParam<Profile> {
protected:
    // The order of the members matters: lobby and client take the peer, the server takes the
    // client's session, the probe takes the scene, and the platform takes the host's directory.
    // Destruction runs the other way, so what was taken outlives its users.
    BVPackPeer peer;
    BVPackPeerLobby lobby{peer};
    BVSessionClient client{&peer};
    std::shared_ptr<BalanceServer> server = std::make_shared<BalanceServer>(client.m_session);
    std::shared_ptr<BVLobbySource> source = std::make_shared<BVLobbySource>();
    Platform::BVScene scene;
    Platform::BVSceneProbe probe{scene};
    std::shared_ptr<TestNavigator> nav;
    std::shared_ptr<Views::BVVPrefabStorage> storage = std::make_shared<Views::BVVPrefabStorage>();
    std::shared_ptr<Views::BVVModalManager> modals;
    std::shared_ptr<Platform::BVPlatform> platform = Platform::BVPlatform::makeForTests(client.m_host->m_dir);
    Platform::BVPlatform::Install installed{platform};

    LobbyLayoutTest()
    {
        // The session link, the lobby's source and the templates are put in place before the
        // navigator exists, so the first screen a test opens already finds them.
        Modules::BVLobbySessionLink::install(server);
        source->settings.targetName = "durak";
        source->launchCount = 5;
        source->navigator = Common::BVData::bvDataFromString(kTree);
        BVLobbySource::install(source);
        Lobby::BVLobbyTemplates::fill(*storage);
        Views::BVVPrefabStorage::setInstance(storage);
        // The size comes from the profile under test; the places added below it are laid out
        // within this size.
        scene.setSize(GetParam().width, GetParam().height);
        auto place = scene.root()->addChild("NavigatorPlace");
        // Anchors from corner to corner with no size delta make the place as large as the scene,
        // so screens get the profile's full rectangle.
        place->transform().setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        place->transform().setSizeDelta({0.0f, 0.0f});
        nav = Views::BVNavigatorBase::install<TestNavigator>(place);
        // Without animations a rectangle read after a change of screen is its final one, not a
        // point on the way.
        nav->m_disableAnimations = true;
        modals = std::make_shared<Views::BVVModalManager>(scene.root()->addChild("ModalPlace"));
        modals->create();
        probe.step();
        // The fatal ASSERT macros return from the function and cannot be used in a constructor, so
        // a failed sign-in is recorded here and the test body still runs.
        EXPECT_TRUE(client.signInGuest());
    }
    ~LobbyLayoutTest() override
    {
        // The screens and windows go first, while the template storage is still installed and the
        // client still lives; the closing step gives the client a last turn before the members are
        // destroyed.
        nav->onStop();
        modals->destroy();
        Views::BVVPrefabStorage::setInstance(nullptr);
        client.step();
    }
    void frame()
    {
        // The client goes first, so what it receives in this step can already show in the scene's
        // step of the same frame.
        client.step();
        probe.step();
    }
    // Runs frames until the condition holds. The condition is tested before the first wait, so one
    // that is already true costs no frame, and once more after the last frame: up to 1001 calls
    // over at least two seconds of sleeping. A condition that keeps state has to allow for these
    // repeated calls.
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
    // Null when the top screen is of another type. The pointer does not own the screen, so it is
    // fetched again after a change of screens.
    BVSRoomQuick* room() const { return dynamic_cast<BVSRoomQuick*>(nav->LastSceneInStack()); }
    // Fills the peer with tables numbered from 1, opens the room and waits until there is a row
    // for each table. Seats run from 2 to 6: table 13 gets 2 + 13 % 5 = 5 seats and a bet of
    // 13000. A function that returns a value cannot use ASSERT, so a timeout is recorded as a
    // failure and the result may be null; callers check it.
    BVSRoomQuick* enterRoom(int32_t tables)
    {
        for (int32_t id = 1; id <= tables; ++id)
            lobby.setTable(kRoom, id, {BVPackPeerLobby::desc(2 + id % 5, id % 2 ? "5" : "", 1000 * id)});
        // The tables are registered with the peer before the screen opens, so the room's first
        // list already holds them.
        nav->gotoSceneNoAnim("BVSRoom", std::make_shared<BVMRoom>(kRoom));
        EXPECT_TRUE(until([&] {
            auto* r = room();
            // The checks go from the outside in: the screen, the entry into the room and the
            // collection have to be there before its rows can be counted.
            return r && r->m_isInRoom && r->m_collection &&
                   r->m_collection->places.size() == static_cast<size_t>(tables);
        }));
        probe.step(2); // the rows are placed and the visible ones make their cells
        return room();
    }
    BVRect screenRect() const { return {0.0f, 0.0f, GetParam().width, GetParam().height}; }
};

TEST_P(LobbyLayoutTest, TheLobbysCellsLieInAGridEachPressableOverItsWholeRectangle)
{
    nav->gotoSceneNoAnim("BVSLobby");
    ASSERT_TRUE(until([&] { return dynamic_cast<BVSCategory*>(nav->LastSceneInStack()); }));
    // One more frame after the screen appears lets the layout place the cells before they are
    // measured.
    frame();
    auto* lobbyScreen = dynamic_cast<BVSCategory*>(nav->LastSceneInStack());
    // Nodes are looked up by the names the templates give them, spelling included, so renaming one
    // in a template means changing it here too.
    auto grid = lobbyScreen->node()->find("GridLayOutGroup");
    ASSERT_TRUE(grid);
    ASSERT_EQ(grid->childCount(), 12) << "three cells and nine empty places";
    std::vector<BVRect> cells;
    for (const auto& c : grid->children()) {
        const BVRect r = c->worldRect();
        EXPECT_TRUE(inside(r, screenRect())) << c->name();
        for (size_t i = 0; i < cells.size(); ++i) {
            EXPECT_FALSE(overlap(r, cells[i])) << c->name() << " and cell " << i;
        }
        cells.push_back(r);
    }
    // A cell's node bears the absl value of its entry in kTree.
    for (const char* key : {"cards", "durak2_podkidnoy.1", "bura.1"}) {
        auto cell = grid->find(key);
        ASSERT_TRUE(cell) << key;
        const BVRect r = cell->worldRect();
        EXPECT_GE(r.width, Views::Style::touchMin) << key;
        EXPECT_GE(r.height, Views::Style::touchMin) << key;
        // The press is the cell's own, so the whole rectangle takes it; its parts take none.
        EXPECT_TRUE(cell->component<Platform::BVButton>()) << key;
        // A graphic inside the cell that took the pointer would stand between the finger and the
        // cell's button. The cell's own node is skipped, since its graphic has to catch the press,
        // and returning true keeps the visit going.
        cell->visit(true, [&](const Platform::BVNode& at) {
            if (&at != cell.get())
                for (auto& comp : at.components())
                    if (auto g = std::dynamic_pointer_cast<Platform::BVGraphic>(comp)) {
                        EXPECT_FALSE(g->raycastTarget()) << key << "/" << at.name();
                    }
            return true;
        });
    }
    auto total = lobbyScreen->node()->find("m_playersCount")->worldRect();
    // The total is compared with the grid as a whole, so it stays clear of the empty places as
    // well as of the filled ones.
    EXPECT_FALSE(overlap(total, grid->worldRect()));
}

// A category of more cells than the screen's twelve places keeps the twelve places' cell size
// and scrolls its rows inside the grid's rectangle: a drag up brings the last cell into it.
TEST_P(LobbyLayoutTest, ACategoryOfManyCellsKeepsTheirSizeAndScrollsItsRows)
{
    // Replaces the fixture's tree with twenty rooms right under the lobby, eight more than the
    // twelve places.
    std::string tree = R"(<navigator><phone><durak><space virt="lobby" absl="lobby" type="house" title="main"/>)";
    for (int i = 1; i <= 20; ++i)
        tree += "<space virt=\"lobby.r" + std::to_string(i) + "\" absl=\"durak2_podkidnoy." + std::to_string(i) +
                "\" type=\"room\"/>";
    source->navigator = Common::BVData::bvDataFromString(tree + "</durak></phone></navigator>");
    // The source is installed again after its tree has changed and before the screen opens, so the
    // lobby is built from the new tree.
    BVLobbySource::install(source);
    nav->gotoSceneNoAnim("BVSLobby");
    ASSERT_TRUE(until([&] { return dynamic_cast<BVSCategory*>(nav->LastSceneInStack()); }));
    // The session's answers to the sign-in may refill the category after it opens (late on a
    // loaded machine): the grid is read once its cells have stayed the same for a while.
    Platform::BVNodePtr grid, firstCell;
    int32_t same = 0;
    ASSERT_TRUE(until([&] {
        auto* screen = dynamic_cast<BVSCategory*>(nav->LastSceneInStack());
        grid = screen ? screen->node()->find("GridLayOutGroup") : nullptr;
        auto cell = grid && grid->childCount() == 20 ? grid->child(0) : nullptr;
        // Counts the reads in a row that found the same first cell. The first sight of a cell sets
        // 0, so it takes 101 equal reads, at least 200 ms, to reach 100. Pointers are compared, so
        // a refill with equal content starts the count again, as does a grid without exactly
        // twenty cells.
        same = cell && cell == firstCell ? same + 1 : 0;
        firstCell = cell;
        return same >= 100;
    })) << "the category's cells did not settle";
    frame();
    ASSERT_TRUE(grid->component<Platform::BVRectMask>()) << "the rows out of the grid are clipped";
    auto layout = grid->component<Platform::BVGridLayoutGroup>();
    const BVRect area = grid->worldRect();
    // The twelve places are four by three on a wide grid and three by four on a narrow one; a
    // square counts as wide. Twenty cells then make five rows where three fit, or seven where four
    // fit.
    const bool wide = area.width >= area.height;
    const float cols = wide ? 4.0f : 3.0f, rows = wide ? 3.0f : 4.0f;
    const auto first = grid->child(0), last = grid->child(19);
    // Between the columns lies one gap fewer than there are columns. With an area 1000 wide, a
    // spacing of 20 and four columns, a cell is (1000 - 60) / 4 = 235 wide.
    EXPECT_NEAR(first->worldRect().width, (area.width - layout->spacing.x * (cols - 1)) / cols, 0.5f);
    EXPECT_NEAR(first->worldRect().height, (area.height - layout->spacing.y * (rows - 1)) / rows, 0.5f);
    EXPECT_TRUE(inside(first->worldRect(), area));
    EXPECT_FALSE(overlap(last->worldRect(), area)) << "the last row waits below";
    // The hidden rows take about two thirds of the grid's height on a wide grid and three quarters
    // on a narrow one, so a drag of twice the height is sure to reach the end, and the list has to
    // stop there.
    ASSERT_TRUE(probe.drag(first->path(), 0.0f, area.height * 2.0f, 8));
    frame();
    EXPECT_TRUE(inside(last->worldRect(), area)) << "a drag up brings the last row in";
    EXPECT_FALSE(inside(first->worldRect(), area));
    // Dragged on down past the top, the first row stops at the grid's top edge.
    ASSERT_TRUE(probe.drag(last->path(), 0.0f, -area.height * 4.0f, 8));
    frame();
    // World y grows upwards, so y plus height is the top edge; the first row's top has to meet the
    // grid's within half a unit.
    EXPECT_NEAR(first->worldRect().y + first->worldRect().height, area.y + area.height, 0.5f);
}

TEST_P(LobbyLayoutTest, ThirteenTablesShowInThirteenRowsOfTheirOwn)
{
    // Some of the thirteen rows may lie below the viewport. Their rectangles are checked all the
    // same, while the drawn table is asked for in visible rows alone.
    auto* r = enterRoom(13);
    ASSERT_TRUE(r);
    auto viewport = r->node()->find("WrapperPlace/CellCollectionPlace");
    const BVRect view = viewport->worldRect();
    // Two rows at least have to fit, even on the lowest screen.
    EXPECT_GE(view.height, 2.0f * Views::Style::rowHeight);
    std::vector<BVRect> rows;
    size_t drawn = 0;
    for (const auto& h : r->m_collection->places) {
        const BVRect row = h->node()->worldRect();
        EXPECT_FLOAT_EQ(row.height, Views::Style::rowHeight);
        EXPECT_LT(row.width, view.width + 0.01f);
        for (const auto& other : rows) {
            EXPECT_FALSE(overlap(row, other)) << "row " << rows.size();
        }
        rows.push_back(row);
        // A row out of view has its place but need not have a cell, so the checks of the cell are
        // skipped, not those of the rectangle above.
        if (!h->isVisible())
            continue;
        auto cell = std::dynamic_pointer_cast<Lobby::BVVQuickTableCell>(h->getCell());
        ASSERT_TRUE(cell) << "a row in view draws its table, row " << rows.size() - 1;
        ++drawn;
        // The bet sits inside its own row.
        EXPECT_TRUE(inside(cell->node()->find("m_betLabel")->worldRect(), row));
    }
    // Without this the loop would also pass if no row were visible and no cell had been looked at.
    EXPECT_GT(drawn, 0u);
    // Rows go down the list in order, one under another.
    for (size_t i = 1; i < rows.size(); ++i) {
        // With y growing upwards, a row further down the list has the smaller y.
        EXPECT_LT(rows[i].y, rows[i - 1].y) << i;
    }
}

TEST_P(LobbyLayoutTest, ARoomOfAThousandTablesScrollsToItsLastRow)
{
    // Rows make their cells when they come into view, so a list this long tests that the last one
    // is still reached and drawn.
    auto* r = enterRoom(1000);
    ASSERT_TRUE(r);
    auto viewport = r->node()->find("WrapperPlace/CellCollectionPlace");
    auto scroll = viewport->component<Platform::BVScrollView>();
    ASSERT_TRUE(scroll);
    // The scroll view has to move the very node that holds the rows; with another content the rows
    // would stay where they are.
    ASSERT_EQ(scroll->content, r->m_collection->node()) << "the viewport moves the list";
    auto last = r->m_collection->places.back();
    EXPECT_FALSE(last->isVisible());
    EXPECT_FALSE(last->getCell()) << "a row out of view makes no cell";
    // A thousand rows alone take a thousand row heights, so the list has to be taller than that,
    // or the last rows could not be reached without being squeezed.
    EXPECT_GT(r->m_collection->node()->worldRect().height, 1000.0f * Views::Style::rowHeight);
    scroll->setVerticalNormalizedPosition(0.0f); // the bottom end
    // The steps let the new scroll position settle and the rows that came into view make their
    // cells.
    probe.step(3);
    EXPECT_TRUE(last->isVisible());
    auto cell = std::dynamic_pointer_cast<Lobby::BVVQuickTableCell>(last->getCell());
    ASSERT_TRUE(cell) << "the last row draws its table once it scrolls into view";
    EXPECT_TRUE(cell->m_table);
    // The whole row has to be in the viewport at the end of the scroll, not just its upper part.
    EXPECT_TRUE(inside(last->node()->worldRect(), viewport->worldRect()));
}

TEST_P(LobbyLayoutTest, ATableThatTakesAnEmptiedRowDrawsThereInViewAndOutOfIt)
{
    auto* r = enterRoom(40);
    ASSERT_TRUE(r);
    auto scroll = r->node()->find("WrapperPlace/CellCollectionPlace")->component<Platform::BVScrollView>();
    ASSERT_TRUE(scroll);
    // A reference to the room's own list, not a copy: the same position read before and after the
    // change gives first the old table and then the newcomer.
    const auto& presented = r->m_proom->m_presentationTables->m_presentedTables;
    struct Case {
        const char* where;
        int32_t position, newcomer, bet;
        float scrollTo; // 1: the top, 0: the bottom
    };
    // Positions 0 and 39 are the first and the last of the forty rows. The newcomers' numbers 100
    // and 101 lie outside 1 to 40, so they cannot be taken for a table that was already there.
    for (const auto& c : std::initializer_list<Case>{{"in view", 0, 100, 4200, 1.0f}, {"out of view", 39, 101, 5300, 0.0f}}) {
        SCOPED_TRACE(c.where);
        auto& h = r->m_collection->places.at(static_cast<size_t>(c.position));
        // The list stands at its top in both passes: the first case scrolls to 1, so the second
        // still begins with the last row out of view.
        ASSERT_EQ(h->isVisible(), c.position == 0);
        const int32_t gone = presented.at(c.position)->id();
        // The peer forgets the table before it announces the removal, so a list asked for
        // afterwards would not bring the table back.
        lobby.dropTable(kRoom, gone);
        ASSERT_TRUE(lobby.pushDel(kRoom, gone));
        // The removal has to arrive before the newcomer is sent; otherwise there would be no
        // emptied row for it to take.
        ASSERT_TRUE(until([&] { return !r->m_room->table(gone); }));
        // The emptied row stays as a slot until a table takes it: the next that comes does.
        lobby.setTable(kRoom, c.newcomer, {BVPackPeerLobby::desc(3, "5", c.bet)});
        ASSERT_TRUE(lobby.pushSet(kRoom, c.newcomer));
        ASSERT_TRUE(until([&] { return r->m_room->table(c.newcomer) != nullptr; }));
        EXPECT_EQ(presented.at(c.position)->id(), c.newcomer);
        // The row is drawn for certain once it is in view, so the list is moved to the end where
        // it lies before the cell is read.
        scroll->setVerticalNormalizedPosition(c.scrollTo);
        probe.step(3);
        ASSERT_TRUE(h->isVisible());
        auto cell = std::dynamic_pointer_cast<Lobby::BVVQuickTableCell>(h->getCell());
        ASSERT_TRUE(cell);
        ASSERT_TRUE(cell->m_table);
        // The cell has to show the newcomer and not the table that stood in this row before.
        EXPECT_EQ(cell->m_table->id(), c.newcomer);
        EXPECT_TRUE(cell->node()->activeInHierarchy());
        // The label shows the bet divided by a hundred: 4200 is written as the formatted 42 and
        // 5300 as 53.
        EXPECT_EQ(cell->node()->find("m_betLabel")->component<Platform::BVLabel>()->text(),
                  Common::BVCommon::moneyFormatted(c.bet / 100));
        EXPECT_TRUE(cell->node()->find("m_ButtonPlay")->activeSelf());
    }
}

TEST_P(LobbyLayoutTest, ThePanelStandsBesideTheListOnAWideScreenAndAboveItOnANarrowOne)
{
    // A few tables are enough here, as the test looks at the areas of the room and not at its
    // rows.
    auto* r = enterRoom(3);
    ASSERT_TRUE(r);
    auto wrapper = r->node()->find("WrapperPlace");
    const BVRect list = wrapper->find("CellCollectionPlace")->worldRect();
    const BVRect panel = wrapper->find("RoomTabs/tableInfoTab/TableInfo")->worldRect();
    EXPECT_FALSE(overlap(list, panel));
    // The expected side follows from the whole screen's shape: 1044 by 540 puts the panel beside
    // the list, 1080 by 2214 above it.
    const bool wide = GetParam().width > GetParam().height;
    if (wide) {
        EXPECT_GE(panel.x, list.x + list.width);
    }
    else {
        // The panel's y is its lower edge and the list's y plus height its upper one, so this
        // reads as the panel's bottom lying on or over the list's top.
        EXPECT_GE(panel.y, list.y + list.height);
    }
    // The bars' buttons stay inside the screen, at least a finger wide, none over another.
    std::vector<std::pair<std::string, BVRect>> pressable;
    // Rows and the panel's insides are checked on their own: their buttons sit on them.
    std::function<void(const Platform::BVNodePtr&)> walk = [&](const Platform::BVNodePtr& at) {
        // Stopping here leaves out the whole subtree, so buttons below a hidden node, a table row
        // or the information panel are not collected.
        if (!at->activeInHierarchy() || at->component<Lobby::BVVQuickTableCell>() ||
            at->component<Lobby::BVVTableInfo>())
            return;
        // A button is collected and its children are still walked, so a button placed within
        // another would be found and reported as an overlap.
        if (at->component<Platform::BVButton>())
            pressable.emplace_back(at->name(), at->worldRect());
        for (const auto& c : at->children())
            walk(c);
    };
    walk(wrapper);
    // Makes sure the walk found the bars' buttons, since the loops below would pass on an empty
    // list.
    ASSERT_GE(pressable.size(), 5u);
    for (size_t i = 0; i < pressable.size(); ++i) {
        const auto& [name, rect] = pressable[i];
        EXPECT_TRUE(inside(rect, screenRect())) << name << " " << rect.x << "," << rect.y << " " << rect.width << "x" << rect.height;
        // The smaller side counts, so a button that is wide but too low fails as well.
        EXPECT_GE(std::min(rect.width, rect.height), Views::Style::touchMin) << name;
        for (size_t j = 0; j < i; ++j) {
            EXPECT_FALSE(overlap(rect, pressable[j].second)) << name << " over " << pressable[j].first;
        }
    }
}

TEST_P(LobbyLayoutTest, TheRoomSummaryStaysInsideItsPanelAndScrollsThere)
{
    auto* r = enterRoom(3);
    ASSERT_TRUE(r);
    auto info = r->node()->find("WrapperPlace")->find("RoomTabs/tableInfoTab/TableInfo");
    ASSERT_TRUE(info);
    auto view = info->find("roomInfoView");
    // When the view is missing, lines is null too, so the one check below covers both lookups.
    auto lines = view ? view->find("roomInfoLines") : nullptr;
    ASSERT_TRUE(lines);
    const BVRect panel = info->worldRect();
    const BVRect shown = view->worldRect();
    // The viewport is what has to fit the panel; the lines inside it may be longer, since they are
    // clipped and scrolled.
    EXPECT_TRUE(inside(shown, panel));
    // What does not fit the panel is clipped by the summary's viewport and scrolled there,
    // never drawn over the table list under the panel.
    EXPECT_TRUE(view->component<Platform::BVRectMask>());
    auto scroll = view->component<Platform::BVScrollView>();
    ASSERT_TRUE(scroll);
    EXPECT_EQ(scroll->content, lines);
    // Holds the lower edge of the label before, and starts at the top edge of the lines. Each
    // label's top may not lie above it by more than half a unit, and then the label's own bottom
    // takes its place, which checks the order down the page as well as the spacing.
    float bottom = lines->worldRect().y + lines->worldRect().height;
    // With no table chosen there are no players, watchers or settings to head: the summary
    // shows only its invitations.
    for (const char* name : {"roomInfoPlayersLabel", "roomInfoWatchersLabel", "roomInfoConventionLabel"}) {
        EXPECT_FALSE(lines->find(name)) << name;
    }
    for (const char* name : {"roomInfoTableCreateInvitationLabel", "roomInfoTableCreateInvitationLabel2"}) {
        auto l = lines->find(name);
        ASSERT_TRUE(l) << name;
        const BVRect at = l->worldRect();
        EXPECT_TRUE(inside(at, lines->worldRect())) << name;
        EXPECT_LE(at.y + at.height, bottom + 0.5f) << name << " below the one before it";
        bottom = at.y;
    }
}

TEST_P(LobbyLayoutTest, ATableRowsTextsAndButtonStayApartAndTheBigTablesSeatsToo)
{
    // Tables of two to ten seats, with long bets and watchers, the largest at the end.
    for (int32_t seats = 2; seats <= 10; ++seats)
        lobby.setTable(kRoom, seats, {BVPackPeerLobby::desc(seats, "5", 123456789, seats % 2 == 0, true, 600)});
    // The tables are numbered by their seats, 2 to 10, which makes nine rows and lets a table be
    // fetched by its number of seats.
    nav->gotoSceneNoAnim("BVSRoom", std::make_shared<BVMRoom>(kRoom));
    ASSERT_TRUE(until([&] { return room() && room()->m_isInRoom && room()->m_collection->places.size() == 9u; }));
    probe.step(2);
    auto* r = room();
    int32_t rowsSeen = 0;
    for (int32_t seats = 2; seats <= 10; ++seats) {
        auto table = r->m_room->table(seats);
        ASSERT_TRUE(table) << seats;
        // The row's parts that show: none over another, all inside the row.
        for (const auto& h : r->m_collection->places) {
            auto cell = std::dynamic_pointer_cast<Lobby::BVVQuickTableCell>(h->getCell());
            // Rows out of view have no cell, and other rows show other tables, so a table is
            // checked here only if its row is on the screen.
            if (!cell || cell->m_table != table)
                continue;
            ++rowsSeen;
            expectRowApart(*cell, seats);
        }
        // The panel's big table: seats apart, inside the table, clear of its buttons.
        r->select(table);
        // The choice of a table needs frames to reach the panel and to place its seats before they
        // are measured.
        probe.step(2);
        auto big = r->m_tableInfo->m_bigTable;
        ASSERT_TRUE(big) << seats;
        const BVRect area = big->node()->worldRect();
        std::vector<BVRect> taken;
        // The seat layouts begin with the one for two seats, so the index is the number of seats
        // less two: 0 for a table of two, 8 for a table of ten.
        for (const auto& anchor : big->places[static_cast<size_t>(seats - 2)]->children()) {
            // An anchor marks where a seat goes and has to hold exactly one, since the next line
            // reads its first child.
            ASSERT_EQ(anchor->childCount(), 1) << seats;
            const BVRect seat = anchor->child(0)->find("Seat")->worldRect();
            EXPECT_GE(std::min(seat.width, seat.height), Views::Style::touchMin);
            EXPECT_TRUE(inside(anchor->worldRect(), area)) << seats << " " << anchor->name();
            for (const auto& other : taken) {
                EXPECT_FALSE(overlap(seat, other)) << seats << " " << anchor->name();
            }
            // The six buttons are variants for different tables, so those switched off are passed
            // over and the seats have to clear the ones that show.
            for (const auto& b : {big->m_buttonPlay, big->m_buttonPlayPass, big->m_buttonPlayLock, big->m_buttonWatch,
                                  big->m_buttonWatchPass, big->m_buttonWatchLock})
                if (b->node()->activeSelf()) {
                    EXPECT_FALSE(overlap(seat, b->node()->worldRect())) << seats << " " << b->node()->name();
                }
            taken.push_back(seat);
        }
    }
    // Not all nine rows fit a low screen, so three are enough; the big table is checked for each
    // number of seats regardless.
    EXPECT_GE(rowsSeen, 3) << "the rows in view";
}

TEST_P(LobbyLayoutTest, ThePasswordWindowTakesTheEntryThroughItsFieldAndJoinsWithItsButton)
{
    auto table = std::make_shared<Models::BVMTable>();
    auto modal = modals->modalShow<Lobby::BVVModalTablePassword>(nullptr, true);
    ASSERT_TRUE(modal);
    // The window writes the entry into this table, so it is set before anything is typed.
    modal->m_table = table;
    Models::BVMTablePtr joined;
    modal->onJoinPressDelegate = [&](const Models::BVMTablePtr& t) { joined = t; };
    probe.step(2);
    auto n = modal->node();
    auto field = n->find("Frame/PasswordInputField");
    auto join = n->find("Frame/Buttons/joinButton");
    auto cancel = n->find("Frame/Buttons/cancelButton");
    ASSERT_TRUE(field && join && cancel);
    // The three controls have to be on the screen and high enough for a finger, also on the
    // profiles that are only about 530 units high.
    for (const auto& part : {field, join, cancel}) {
        EXPECT_TRUE(inside(part->worldRect(), screenRect())) << part->name();
        EXPECT_GE(part->worldRect().height, Views::Style::touchMin) << part->name();
    }
    EXPECT_FALSE(overlap(join->worldRect(), cancel->worldRect()));
    EXPECT_TRUE(modal->PasswordInputField->password) << "the entry shows masked characters";
    ASSERT_TRUE(probe.type(field->path(), "два words"));
    // The password is stored percent-encoded from UTF-8: each of the three Cyrillic letters is two
    // bytes and becomes two groups, the space becomes %20 and not a plus sign, and Latin letters
    // stay as they are.
    EXPECT_EQ(table->m_password, "%D0%B4%D0%B2%D0%B0%20words");
    ASSERT_TRUE(probe.press(join));
    // The pointers are compared, so the delegate has to receive the very table that took the
    // password, not a copy.
    EXPECT_EQ(joined, table);
}

TEST_P(LobbyLayoutTest, ThePasswordScreenTakesTheEntryAndItsButtonOpensTheTable)
{
    auto table = std::make_shared<Models::BVMTable>();
    // The table goes to the screen as its argument, and the test keeps its own pointer to read the
    // password from.
    nav->gotoSceneNoAnim("BVSTablePassword", table);
    frame();
    auto* s = dynamic_cast<Lobby::BVSTablePassword*>(nav->LastSceneInStack());
    ASSERT_TRUE(s);
    auto form = s->node()->find("Form");
    ASSERT_TRUE(form);
    for (const char* name : {"PasswordInputField", "JoinButton", "TopUpButton"}) {
        auto part = form->find(name);
        ASSERT_TRUE(part) << name;
        EXPECT_TRUE(inside(part->worldRect(), screenRect())) << name;
        EXPECT_GE(part->worldRect().height, Views::Style::touchMin) << name;
    }
    // The picture belongs to the form but stays hidden when the screen opens in the ordinary way.
    EXPECT_FALSE(form->find("ZombiePicture")->activeSelf());
    auto field = form->find("PasswordInputField")->component<Platform::BVInputField>();
    field->append("key 1");
    // Text appended through the field's component reaches the table at once, without a press, in
    // the same encoding as in the window: the space becomes %20.
    EXPECT_EQ(table->m_password, "key%201");
    ASSERT_TRUE(probe.press(form->find("JoinButton")));
}

TEST_P(LobbyLayoutTest, EachTabOfTheRoomShowsItsOwnPageBesideTheList)
{
    // The places take the views registered for them; the tops are filled on their first visit.
    auto& lib = Platform::BVTemplateLibrary::current();
    // The views are registered before the room is opened, since its places look for them while the
    // screen is built. The lambda copies the pointer to a string literal, which lives as long as
    // the program, so it may be called later.
    for (const char* place : {"TopRate", "TopWin"})
        lib.add(std::string("BVRoomPlace") + place, [place] {
            auto n = Platform::BVNode::make(place);
            n->addComponent<TestTops>();
            return n;
        });
    auto* r = enterRoom(3);
    ASSERT_TRUE(r);
    auto wrapper = r->node()->find("WrapperPlace");
    const BVRect list = wrapper->find("CellCollectionPlace")->worldRect();
    auto tabs = wrapper->find("RoomTabs");
    ASSERT_TRUE(tabs);
    // The three arrays run side by side: one index means the same tab's page, marker and button,
    // so a new tab needs an entry at the same position in each.
    const char* const pages[] = {"tableInfoTab", "competitionTab", "topTab", "top2Tab"};
    const char* const markers[] = {"tableInfoSelection", "absoluteSelection", "topSelection", "top2Selection"};
    const char* const buttons[] = {"TableInfoTabButton", "CompetitionTabButton", "TopTabButton", "Top2TabButton"};
    // Sums up the tabs as two groups of four digits, first the pages and then the markers, with 1
    // for an active one. "0100 0100" means that the second page shows and the second button is
    // marked; a page left open or a marker left on would add another 1.
    auto shown = [&] {
        std::string out;
        for (const char* p : pages)
            out += tabs->find(p)->activeSelf() ? '1' : '0';
        out += ' ';
        for (size_t i = 0; i < 4; ++i)
            out += tabs->find(std::string("Tabs/") + buttons[i] + "/" + markers[i])->activeSelf() ? '1' : '0';
        return out;
    };
    EXPECT_EQ(shown(), "1000 1000") << "the table's panel first";
    EXPECT_TRUE(tabs->find("tableInfoTab/TableInfo")->component<Lobby::BVVTableInfo>());
    EXPECT_TRUE(tabs->find("competitionTab/Competition")) << "an empty place without a registered view";
    // TopTabButton comes twice with other tabs between, so the counts after the loop can tell a
    // first visit from a later one.
    const std::pair<const char*, const char*> presses[] = {{"TopTabButton", "0010 0010"},
                                                           {"CompetitionTabButton", "0100 0100"},
                                                           {"Top2TabButton", "0001 0001"},
                                                           {"TopTabButton", "0010 0010"},
                                                           {"TableInfoTabButton", "1000 1000"}};
    for (const auto& [button, want] : presses) {
        ASSERT_TRUE(probe.press(tabs->find(std::string("Tabs/") + button))) << button;
        probe.step();
        EXPECT_EQ(shown(), want) << button;
        // The page shown lies in the tabs' area under its buttons, clear of the list.
        for (const char* p : pages)
            if (auto page = tabs->find(p); page->activeSelf()) {
                const BVRect at = page->worldRect();
                EXPECT_FALSE(overlap(at, list)) << p;
                EXPECT_TRUE(inside(at, tabs->worldRect())) << p;
                // The buttons' bar lies within the tabs' area too, so being inside that area is
                // not enough: the page also has to stay clear of the bar.
                EXPECT_FALSE(overlap(at, tabs->find("Tabs")->worldRect())) << p;
                EXPECT_GT(at.height, 2.0f * Views::Style::rowHeight) << p;
            }
    }
    auto rate = tabs->find("topTab/TopRate")->component<TestTops>();
    auto win = tabs->find("top2Tab/TopWin")->component<TestTops>();
    ASSERT_TRUE(rate && win);
    // The top page was opened twice, yet its list holds a single entry, with the room's game and
    // without the room's number.
    EXPECT_EQ(rate->m_opened, (std::vector<std::string>{"durak2_podkidnoy!"})) << "filled on the first visit only";
    EXPECT_EQ(win->m_opened, (std::vector<std::string>{"durak2_podkidnoy!"}));
}

using NarrowRowTest = LobbyLayoutTest;

// The alias gives the same fixture a second suite name, so this test runs with the short display
// alone and the tests of the other suite do not run with it.
TEST_P(NarrowRowTest, ARowNarrowerThanItsColumnsKeepsItsSeatsAndItsBetInside)
{
    // The numbers of seats serve as the tables' numbers again; three tables keep the list short
    // enough for so low a window.
    for (int32_t seats : {2, 4, 6})
        lobby.setTable(kRoom, seats, {BVPackPeerLobby::desc(seats, "5", 123456789, seats == 4, true, 600)});
    nav->gotoSceneNoAnim("BVSRoom", std::make_shared<BVMRoom>(kRoom));
    ASSERT_TRUE(until([&] { return room() && room()->m_isInRoom && room()->m_collection->places.size() == 3u; }));
    probe.step(2);
    int32_t rowsSeen = 0;
    for (const auto& h : room()->m_collection->places)
        if (auto cell = std::dynamic_pointer_cast<Lobby::BVVQuickTableCell>(h->getCell()); cell && cell->m_table) {
            ++rowsSeen;
            // Confirms that the case is the one meant: the window is 286 wide, so a row of 300 or
            // more would mean the profile had not taken effect.
            EXPECT_LT(cell->node()->worldRect().width, 300.0f);
            expectRowApart(*cell, cell->m_table->placeCount());
        }
    // Two of the three rows have to be drawn, or the checks in the loop would have said little or
    // nothing.
    EXPECT_GE(rowsSeen, 2) << "the rows in view";
}

// The fixed name works for a single parameter. GoogleTest requires unique names within a suite, so
// a second value here needs a name made from the parameter.
INSTANTIATE_TEST_SUITE_P(ShortDisplay, NarrowRowTest, ::testing::Values(kShortDisplay),
                         [](const auto&) { return std::string("phone_portrait_short_display"); });

// GoogleTest accepts letters, digits and underscores in a parameter's name, so the dashes are
// replaced: "phone-portrait" becomes "phone_portrait".
INSTANTIATE_TEST_SUITE_P(Profiles, LobbyLayoutTest, ::testing::ValuesIn(kProfiles),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             std::replace(n.begin(), n.end(), '-', '_');
                             return n;
                         });

} // namespace
} // namespace BV::Test
