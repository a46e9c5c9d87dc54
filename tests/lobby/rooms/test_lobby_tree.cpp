// The lobby tree from a navigator document, the other-applications section and the first-start
// detours.
#include "lobby/rooms/BVLobbyTree.h"
#include "model/tables/BVMCategory.h"
#include "model/tables/BVMRoom.h"
#include "tests/lobby/rooms/BVRoomsFixture.h"

namespace BV::Test {
namespace {

using Common::BVData;
using Lobby::BVLobbyTree;
using Lobby::BVLobbyTreeSettings;

// Each test hands build a string of space nodes and reads the categories and rooms of the
// resulting tree. The settings member is read anew at every build, so a test changes it between
// two builds to compare their results, and a change stays in force until the test ends.
class LobbyTreeTest : public RoomsTest {
protected:
    // The balance lies far above the 2500 that an instant tunnel asks for, so only a test that
    // lowers it meets the balance detour.
    BVLobbyTreeSettings settings{.targetName = "durak", .balance = 100000};

    // Wraps the spaces in the device and target elements named by the current settings, so that
    // the lookup below finds them by the same settings. An empty apps string becomes a null
    // document, which stands for having no application list.
    std::shared_ptr<BVLobbyTree> build(const std::string& spaces, const std::string& apps = "")
    {
        const std::string device = settings.phone ? "phone" : "pad";
        auto doc = BVData::bvDataFromString("<navigator><" + device + "><" + settings.targetName + ">" + spaces +
                                            "</" + settings.targetName + "></" + device + "></navigator>");
        EXPECT_TRUE(doc);
        auto tree = std::make_shared<BVLobbyTree>(settings);
        // The device node has to be found first, because the edition is looked up inside it.
        auto edition = BVLobbyTree::editionNode(BVLobbyTree::deviceNode(doc, settings.phone), settings.targetName);
        tree->build(edition, apps.empty() ? nullptr : BVData::bvDataFromString(apps));
        return tree;
    }
    // The icon has no extension on purpose: the tree completes such a name by orientation, to
    // "i/househ.png" or "i/housev.png". Tests put this node first, since nodes ahead of the house
    // are dropped.
    static constexpr const char* house = R"(<space virt="lobby" absl="lobby" type="house" title="main" icon="i/house"/>)";
};

// One document mixes nodes that are placed with nodes that must vanish: a quick node without a "+"
// part, a child of an unknown parent, a table node, a test node and a repeated path.
TEST_F(LobbyTreeTest, SpacesBuildTheTreeInDocumentOrder)
{
    auto tree = build(std::string(house) + R"(
        <space virt="lobby.cards" absl="cards" type="point" title="cards" icon="i/cards.png"/>
        <space virt="lobby.cards.durak" absl="durak2_podkidnoy.1" type="room" quick="a/b/c" title="-"/>
        <space virt="lobby.cards.quick+p2" absl="durak2_podkidnoy.1" type="quick"/>
        <space virt="lobby.cards.noquick" absl="durak2_podkidnoy.2" type="quick"/>
        <space virt="lobby.cards.bura" absl="bura.1" type="room" quick="solo"/>
        <space virt="lobby.missing.x" absl="x.1" type="room"/>
        <space virt="lobby.bank" absl="bank" type="bank" icon="i/bank"/>
        <space virt="lobby.t" absl="durak2.1" type="table"/>
        <space virt="lobby.slots" absl="slots" type="point" test="yes"/>
        <space virt="lobby.cards" absl="again" type="point"/>)");
    const auto& root = tree->m_root;
    ASSERT_TRUE(root);
    EXPECT_EQ(root->m_path, "lobby");
    // Only two of the direct children remain. The table and test nodes get no place, and the
    // second "lobby.cards" adds no second entry.
    EXPECT_EQ(root->m_order, (std::vector<std::string>{"cards", "bank"}));
    EXPECT_EQ(*root->m_icon, "i/househ.png");
    auto cards = root->subcategoryFind("cards");
    ASSERT_TRUE(cards);
    // The first node of a path wins: the later one with absl "again" does not rename it.
    EXPECT_EQ(cards->m_name, "cards");
    // An icon that already has its extension is kept as written, without the orientation letter.
    EXPECT_EQ(*cards->m_icon, "i/cards.png");
    // Rooms are keyed by their absl with slashes, so "durak2_podkidnoy.1" becomes
    // "/durak2_podkidnoy/1", while a quick node is keyed by what follows the "+" in its path, here
    // "p2".
    EXPECT_EQ(cards->m_order, (std::vector<std::string>{"/durak2_podkidnoy/1", "p2", "/bura/1"}));
    auto durak = cards->roomFind("/durak2_podkidnoy/1");
    ASSERT_TRUE(durak);
    EXPECT_TRUE(durak->m_mask2);
    EXPECT_EQ(*durak->m_quicks, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_FALSE(cards->roomFind("/bura/1")->m_quicks); // quick keys need a "/"
    EXPECT_EQ(root->subcategoryFind("bank")->m_type, "bank");
    EXPECT_FALSE(tree->m_slot); // the test space does not count
}

// The first house becomes the root. A point listed before it is lost, and a second house is an
// ordinary child that keeps its type. Without a house there is no root at all, so callers must
// expect a null m_root.
TEST_F(LobbyTreeTest, NodesBeforeTheHouseAndSecondHouse)
{
    auto tree = build(R"(<space virt="lobby.early" absl="early" type="point"/>)" + std::string(house) +
                      R"(<space virt="lobby.home2" absl="home2" type="house"/>)");
    ASSERT_TRUE(tree->m_root);
    EXPECT_EQ(tree->m_root->m_order, std::vector<std::string>{"home2"});
    EXPECT_EQ(tree->m_root->subcategoryFind("home2")->m_type, "house");

    EXPECT_FALSE(build(R"(<space virt="lobby.x" absl="x" type="point"/>)")->m_root);
}

// Landscape completes the icon with "v" and the default orientation with "h". The game_script node
// appears only once web is set; landscape is still on in that last build, hence "i/sv.png".
TEST_F(LobbyTreeTest, IconsByOrientationAndScriptsOnlyInWebPages)
{
    settings.landscape = true;
    std::string spaces = std::string(house) + R"(<space virt="lobby.s" absl="s" type="game_script" icon="i/s"/>)";
    auto tree = build(spaces);
    EXPECT_EQ(*tree->m_root->m_icon, "i/housev.png");
    EXPECT_FALSE(tree->m_root->subcategoryFind("s"));
    settings.web = true;
    EXPECT_EQ(*build(spaces)->m_root->subcategoryFind("s")->m_icon, "i/sv.png");
}

// The limit is inclusive: 2499 sets the detour flag and leaves m_cat null, while 2500 gives a
// category whose path is the node's virt without the "lobby." prefix.
TEST_F(LobbyTreeTest, InstantTunnelByBalance)
{
    std::string spaces = std::string(house) +
                         R"(<space virt="lobby.durak2_podkidnoy" absl="t" type="instant_tunnel"/>)";
    settings.balance = 2499;
    auto poor = build(spaces);
    EXPECT_TRUE(poor->m_balanceDetour);
    EXPECT_FALSE(poor->m_cat);
    settings.balance = 2500;
    auto rich = build(spaces);
    EXPECT_FALSE(rich->m_balanceDetour);
    ASSERT_TRUE(rich->m_cat);
    EXPECT_EQ(rich->m_cat->m_path, "durak2_podkidnoy");
    EXPECT_TRUE(rich->m_root->m_order.empty()); // not placed
}

TEST_F(LobbyTreeTest, FirstStartDetours)
{
    using F = BVLobbyTree::FirstStart;
    // The fields follow the argument order of firstStart, with the expected answer last.
    struct Case {
        bool tunnel;
        int32_t launches;
        int64_t balance;
        bool upToDate;
        F want;
    };
    // The tunnel wins even when the application is not up to date. The second and fourth rows
    // differ only in balance: 9999 gives hello, 10000 gives the update offer. The fourth and last
    // differ only in upToDate, which turns the offer into none.
    for (const auto& c : std::initializer_list<Case>{{true, 1, 2500, false, F::game},
                                                    {false, 1, 9999, false, F::hello},
                                                    {false, 0, 0, true, F::hello},
                                                    {false, 1, 10000, false, F::updateOffer},
                                                    {false, 2, 9999, true, F::none},
                                                    {false, 1, 10000, true, F::none}})
        EXPECT_EQ(BVLobbyTree::firstStart(c.tunnel, c.launches, c.balance, c.upToDate), c.want)
            << c.launches << " " << c.balance;
}

// The ${name} part is filled with the group for an application's icon and with the category for a
// category's icon, giving "icons/nardi.png" and "cat/cards.png".
constexpr const char* apps = R"(<app app_icon="icons/${name}.png" category_icon="cat/${name}.png">
    <app group="durak" url="https://d.example/durak"/>
    <app group="nardi" url="https://d.example/nardi"/>
    <app group="poker" category="cards" url="https://d.example/poker"/>
    <app group="preference" category="cards" url="https://d.example/pref"/>
    <app group="chess" category="board" url="https://d.example/chess"/>
    <app group="unnamed" url="https://d.example/unnamed"/>
</app>)";

TEST_F(LobbyTreeTest, OtherApplicationsGroupedByCategory)
{
    // A project is listed only if it has a text under its group name. "unnamed" gets none here,
    // which is what drops it.
    for (const char* g : {"durak", "nardi", "poker", "preference", "chess"})
        texts[std::string("enter.project_") + g] = std::string("Project ") + g;
    auto tree = build(house, apps);
    auto other = tree->m_root->subcategoryFind("other");
    ASSERT_TRUE(other);
    EXPECT_EQ(other->m_title, "flash");
    EXPECT_EQ(*other->m_icon, "icon/game/icon_phone.png");
    // Own edition left out, a one-group category listed alone, an unnamed project left out.
    EXPECT_EQ(other->m_order, (std::vector<std::string>{"nardi", "chess", "cards"}));
    // An application's m_name carries its address, while the lookup key is its group.
    EXPECT_EQ(other->subcategoryFind("nardi")->m_name, "https://d.example/nardi");
    EXPECT_EQ(*other->subcategoryFind("nardi")->m_icon, "icons/nardi.png");
    auto cards = other->subcategoryFind("cards");
    EXPECT_EQ(cards->m_type, "pointOther");
    EXPECT_EQ(*cards->m_icon, "cat/cards.png");
    // Inside a category the applications keep their document order.
    EXPECT_EQ(cards->m_order, (std::vector<std::string>{"poker", "preference"}));
}

TEST_F(LobbyTreeTest, OtherApplicationsPointAndLeftOut)
{
    // This point already stands for the other applications through its absl "other". The tree then
    // adds no second entry and replaces the point's own icon, so "x.png" must not survive.
    std::string withPoint = std::string(house) + R"(<space virt="lobby.more" absl="other" type="point" icon="x.png"/>)";
    // Changes two things at once: build nests the edition under "pad", and the section takes the
    // tablet icon.
    settings.phone = false;
    auto tree = build(withPoint, apps);
    ASSERT_TRUE(tree->m_root);
    EXPECT_EQ(tree->m_root->m_order, std::vector<std::string>{"more"});
    EXPECT_EQ(*tree->m_root->subcategoryFind("more")->m_icon, "icon/game/icon_tablet.png");

    EXPECT_FALSE(build(house)->m_root->subcategoryFind("other")); // no application list

    // The application list is passed here too, so its absence cannot be the reason that the
    // section is missing for this target with this space.
    settings.targetName = "club";
    std::string slots = std::string(house) + R"(<space virt="lobby.s" absl="slots_book" type="point"/>)";
    EXPECT_FALSE(build(slots, apps)->m_root->subcategoryFind("other"));
    // This target has its own icon, whatever the device: phone is still false, yet the tablet icon
    // is not used.
    settings.targetName = "slots";
    EXPECT_EQ(*build(house, apps)->m_root->subcategoryFind("other")->m_icon,
              "icon/icons_with_frame_web/icon_more_games.png");
}

// Both lookups fall back rather than fail. A document without a "phone" element is returned itself
// as the device node, and a device without the wanted edition gives its "universal" child. A null
// device node gives null, so the two calls can be chained.
TEST_F(LobbyTreeTest, DeviceAndEditionNodes)
{
    auto doc = BVData::bvDataFromString("<n><pad><universal/></pad><durak/></n>");
    EXPECT_EQ(BVLobbyTree::deviceNode(doc, true), doc);
    auto pad = BVLobbyTree::deviceNode(doc, false);
    EXPECT_TRUE(pad->isName("pad"));
    EXPECT_TRUE(BVLobbyTree::editionNode(pad, "durak")->isName("universal"));
    EXPECT_TRUE(BVLobbyTree::editionNode(doc, "durak")->isName("durak"));
    EXPECT_FALSE(BVLobbyTree::editionNode(nullptr, "durak"));
}

} // namespace
} // namespace BV::Test
