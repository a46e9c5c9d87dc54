// User counts of the lobby tree and what a press on a lobby cell does, with the outside
// addresses it may open.
#include "lobby/rooms/BVLobbyCellAction.h"
#include "lobby/rooms/BVLobbyCounts.h"
#include "model/tables/BVMCategory.h"
#include "model/tables/BVMRoom.h"
#include "tests/lobby/rooms/BVRoomsFixture.h"

namespace BV::Test {
namespace {

using Lobby::BVLobbyCellAction;
using Lobby::BVLobbyCounts;
using Models::BVMCategory;
using Models::BVMRoom;
using Kind = BVLobbyCellAction::Kind;

// An empty name falls back to the key, so category("empty") has both path and name "empty" and the
// type "point".
std::shared_ptr<BVMCategory> category(const std::string& key, const std::string& type = "point",
                                      const std::string& name = "")
{
    auto c = std::make_shared<BVMCategory>(name.empty() ? key : name);
    c->m_path = key;
    c->m_type = type;
    return c;
}

// The members are built in the order of their declaration, before the constructor's body links
// them, so a test can change or read a room through its own pointer and see the same object the
// tree holds.
struct Tree {
    std::shared_ptr<BVMCategory> root = category("lobby", "house");
    std::shared_ptr<BVMCategory> cards = category("cards");
    std::shared_ptr<BVMRoom> durak = std::make_shared<BVMRoom>("durak2_podkidnoy.1");
    std::shared_ptr<BVMRoom> bura = std::make_shared<BVMRoom>("bura.1");
    std::shared_ptr<BVMRoom> contact = std::make_shared<BVMRoom>("contact.1");
    std::shared_ptr<BVMRoom> quick = std::make_shared<BVMRoom>("durak2_perevodnoy.2");
    Tree()
    {
        root->subcategoryAdd(cards);
        root->roomAdd(contact);
        cards->roomAdd(durak);
        cards->roomAdd(bura);
        cards->quickAdd(quick, "p2");
        // The same durak object stands in the tree twice, as a room and as a quick cell; the tests
        // below rely on that to show that it is listed and counted once.
        cards->quickAdd(durak, "p3");
    }
};

TEST_F(RoomsTest, GameListNamesEveryRoomOnce)
{
    Tree t;
    // The root's own room comes first, then the subcategory's rooms, then its quick rooms, with
    // durak's second place dropped. The dot in a room's path turns into a slash: "bura.1" gives
    // "/bura/1".
    EXPECT_EQ(BVLobbyCounts::gameList(*t.root), "/contact/1;/durak2_podkidnoy/1;/bura/1;/durak2_perevodnoy/2");
    EXPECT_FALSE(BVLobbyCounts::gameList(*category("empty")));
    EXPECT_EQ(BVLobbyCounts::pointInfoRequest("/bura/1")->toString(), R"(<data><point path="/bura/1"/></data>)");
}

TEST_F(RoomsTest, CountListAppliesToRoomsAndQuickCells)
{
    Tree t;
    auto cmd = Common::BVData::bvDataFromString(
        R"(<cmd_stc><handle_set><point info="durak2_podkidnoy.1:120,3;contact:7;durak2_perevodnoy.2:40;junk;bura.1"/></handle_set></cmd_stc>)");
    auto info = BVLobbyCounts::infoOf(cmd, "handle_set.point.info");
    ASSERT_TRUE(info);
    BVLobbyCounts::updateInfo(*t.root, *info);
    // From "120,3" the number before the comma is the count. The entries "junk" and "bura.1" carry
    // no number and are passed over, which leaves bura at 0.
    EXPECT_EQ(t.durak->m_userCount, 120);
    EXPECT_EQ(t.contact->m_userCount, 7);
    EXPECT_EQ(t.quick->m_userCount, 40);
    EXPECT_EQ(t.bura->m_userCount, 0);
    // Counters sum the subtree's rooms; quick-play rooms never add to them.
    EXPECT_EQ(BVLobbyCounts::subtreeUsers(*t.cards), 120);
    // 120 from durak, 0 from bura and 7 from contact make 127; the 40 of the quick room stays out.
    EXPECT_EQ(BVLobbyCounts::subtreeUsers(*t.root), 127);
    // The path has to start right under the command's root element, so leaving out handle_set
    // finds nothing.
    EXPECT_FALSE(BVLobbyCounts::infoOf(cmd, "point.info"));
}

TEST_F(RoomsTest, CategoryCellActions)
{
    struct Case {
        const char* type;
        const char* name;
        Kind kind;
        const char* target;
        const char* context;
    };
    // Addresses with https and a host, or with the market scheme, open; the refused ones give the
    // kind nothing and an empty target. A script_flash name needs both parts around the semicolon,
    // while script_canvas does with one.
    for (const auto& c : std::initializer_list<Case>{
             {"userfind", "", Kind::screen, "BVSCommunication", "find"},
             {"bugreport", "", Kind::screen, "BVSCommunication", "bugreport"},
             {"bank1", "", Kind::screen, "BVSBank", "buy"},
             {"bank2", "", Kind::screen, "BVSBank", "change"},
             {"top", "", Kind::screen, "BVSTop", ""},
             {"point", "pointsget", Kind::pointsModal, "", ""},
             {"url", "https://games.example/page?a=1", Kind::openUrl, "https://games.example/page?a=1", ""},
             {"other", "market://details?id=x", Kind::openUrl, "market://details?id=x", ""},
             {"url", "http://games.example/", Kind::nothing, "", ""},
             {"other", "javascript:alert(1)", Kind::nothing, "", ""},
             {"other", "file:///etc/passwd", Kind::nothing, "", ""},
             {"url", "https://", Kind::nothing, "", ""},
             {"script_flash", "game;ctx", Kind::webTarget, "game", "ctx"},
             {"script_flash", "game", Kind::nothing, "", ""},
             {"script_canvas", "game", Kind::webTarget, "game", ""},
             {"tunnel", "", Kind::startGame, "key", ""},
             {"point", "cards", Kind::category, "", ""},
         }) {
        // A row without a name gets "key", the same as the path, hence the target "key" in the
        // tunnel row.
        auto cat = category("key", c.type, *c.name ? c.name : "key");
        auto a = BVLobbyCellAction::forCategory(*cat);
        EXPECT_EQ(a.kind, c.kind) << c.type << " " << c.name;
        EXPECT_EQ(a.name, c.target) << c.type << " " << c.name;
        EXPECT_EQ(a.context, c.context) << c.type << " " << c.name;
    }
    EXPECT_TRUE(BVLobbyCellAction::forCategory(*category("k", "url", "https://a.example/")).remember);
    // The refused rows of the loop above write this line, so the check has to follow the loop.
    EXPECT_TRUE(logged("refused address"));
}

TEST_F(RoomsTest, RoomCellActions)
{
    struct Case {
        const char* type;
        Kind kind;
    };
    for (auto [type, kind] : std::initializer_list<Case>{{"chat", Kind::screen},
                                                         {"contact", Kind::navigation},
                                                         {"room", Kind::openRoom},
                                                         {"tunnel_room", Kind::startGame},
                                                         {"quick", Kind::nothing}}) {
        // The path stays the same in each pass, so the type alone decides the kind.
        BVMRoom room("durak2_podkidnoy.1");
        room.m_type = type;
        EXPECT_EQ(BVLobbyCellAction::forRoom(room).kind, kind) << type;
    }
}

} // namespace
} // namespace BV::Test
