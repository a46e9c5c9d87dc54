// The big table: its state views, the seats and buttons a table allows by privacy, balance and
// a running game, the badge styles, the choices handed to the opening screen, and the
// empty-table pictures by game.
#include "core/BVCommon.h"
#include "session/BVLobbySessionLink.h"
#include "lobby/rooms/BVVBigTable.h"
#include "lobby/rooms/IBVNavbarSegue.h"
#include "model/tables/BVMPlace.h"
#include "model/tables/BVMRoom.h"
#include "model/tables/BVMTable.h"
#include "model/users/BVMUser.h"
#include "platform/scene/BVControls.h"
#include "platform/scene/BVGraphics.h"
#include "tests/ui/BVUiFixture.h"
#include "ui/view/BVVButtons.h"

#include <string>
#include <vector>

namespace BV::Test {
namespace {

using Lobby::BVVBigTable;
using Platform::BVButton;
using Platform::BVImageGraphic;
using Platform::BVLabel;
using Type = BVVBigTable::tableType;
using C = BVVBigTable::Corner;

// Stands in for the signed-in session: sendServer reports false and sends nothing, so the view's
// decisions rest on the balance and user id given here.
struct FixedServer : Modules::BVLobbySessionLink {
    bool sendServer(const std::string&, const Common::BVDataPtr&, const Common::BVObjectPtr&,
                    const Common::BVAction&) override
    {
        return false;
    }
    int64_t balance() const override { return m_balance; }
    // Seated test users get ids from 100 up, so the client with id 1 is not one of the players at
    // a table.
    int32_t userId() const override { return 1; }
    // The default covers the default bet of 10000. Tests lower it to 100 or 0 to fall below the
    // bet, and the view sees the new value at its next setTableModel.
    int64_t m_balance = 100000;
};

// Records the calls the view makes on its opening screen as words in one list, so a test can
// compare both the order of the calls and the absence of others.
struct Segue : Lobby::IBVNavbarSegue {
    void updateLocationCreate() override { seen.push_back("create"); }
    void updateLocationPlay() override { seen.push_back("play"); }
    void updateLocationPlayPass() override { seen.push_back("playPass"); }
    void updateLocationWatch() override { seen.push_back("watch"); }
    void updateLocationWatchPass() override { seen.push_back("watchPass"); }
    void updateLocationInfo() override { seen.push_back("info"); }
    // The flag is read at the moment of the call, so "open watching" proves that m_wantToWatch was
    // already set on the table when it was handed over.
    void open(const Models::BVMTablePtr& t) override { seen.push_back(t->m_wantToWatch ? "open watching" : "open"); }
    void onWatch() override {}
    void onJoin() override {}
    void onTableInfo() override {}
    std::vector<std::string> seen;
};

// A big table while a game screen is on the stack.
struct BigTableInGame : BVVBigTable {
    // Overriding this one answer puts the view in the running-game state without building a game
    // screen.
    bool isGameOnStack() const override { return true; }
};

// Builds a big table view with marker sprites and corner-named badges, so a test can read from the
// node tree which seat, style and button the view chose. The view takes its balance from the
// installed server and reports presses to segue.
class BigTable : public BVUiFixture {
protected:
    // The server member is declared further down but has its initializer, so it already exists
    // when this body runs.
    BigTable() { Modules::BVLobbySessionLink::install(server); }

    // The template: nine seat groups (2 to 10 seats), badges named after their corner style.
    template <class View = BVVBigTable>
    std::shared_ptr<BVVBigTable> make(bool back10 = false)
    {
        auto n = node("Big");
        auto v = n->addComponent<View>();
        v->m_empty = node("Empty", n)->addComponent<Views::BVVObject>();
        v->m_destroyed = node("Destroyed", n)->addComponent<Views::BVVObject>();
        v->m_places = node("Places", n)->addComponent<Views::BVVObject>();
        if (back10)
            v->m_back10 = node("Back10", n)->addComponent<Views::BVVObject>();
        for (auto* l : {&v->m_betLabel, &v->m_timeLabel, &v->m_infoL, &v->m_infoM, &v->m_infoR})
            *l = node("Label", n)->addComponent<BVLabel>();
        // Same field order as in buttons(), whose string is read by position.
        for (auto* b : {&v->m_buttonPlay, &v->m_buttonPlayPass, &v->m_buttonPlayLock, &v->m_buttonWatch,
                        &v->m_buttonWatchPass, &v->m_buttonWatchLock})
            *b = node("Button", n)->addComponent<BVButton>();
        // Groups are pushed in seat order, so the group for n seats sits at index n - 2: two seats
        // at 0, ten at 8. seat() depends on this order.
        for (int32_t seats = 2; seats <= 10; ++seats) {
            auto g = node("Group" + std::to_string(seats), v->m_places->node());
            // Anchors start without children; a badge appears below one once the view draws that
            // seat.
            for (int32_t s = 0; s < seats; ++s)
                node("Anchor", g);
            v->places.push_back(g);
        }
        // The root node carries the corner's name, which is how BadgeStylesBySeat tells the styles
        // apart. The "Seat" child must hold both the button and the image, because the tests press
        // the one and read the sprite of the other.
        auto badge = [](const char* name) {
            return Platform::BVTemplate::make(name, [name] {
                auto b = Platform::BVNode::make(name);
                b->addComponent<Views::BVVObject>();
                auto seat = b->addChild("Seat");
                seat->addComponent<Views::BVVButtonLongShort>();
                seat->addComponent<BVImageGraphic>();
                return b;
            });
        };
        v->m_userTL = badge("TL"), v->m_userTR = badge("TR"), v->m_userBL = badge("BL"), v->m_userBR = badge("BR");
        // Each state gets its own sprite name: "up" for a free seat, "yellow" for a free seat at a
        // private table, "close" for a closed one and "info" for an occupied one.
        v->SpritePlace_up = Platform::BVSprite::named("up");
        v->SpritePlace_yellow_up = Platform::BVSprite::named("yellow");
        v->SpritePlace_close = Platform::BVSprite::named("close");
        v->SpriteInfo_up = Platform::BVSprite::named("info");
        // A raw pointer to the fixture's member: presses in any view made by one test land in the
        // same list.
        v->m_scene = &segue;
        // Stepped last, when the fields are filled, so what the view shows on wake can be checked
        // as soon as make() returns.
        probe.step(1, 16);
        return v;
    }
    // Seated holds zero-based indexes while places are numbered from 1: table(4, {1}) puts user
    // 101 on place 2 and gives 3 free and 1 occupied. Indexes must be below seats and must not
    // repeat, since the lookup is unchecked and a repeat would be counted twice.
    static Models::BVMTablePtr table(int32_t seats, std::vector<int32_t> seated, bool priv = false, int32_t bet = 10000)
    {
        auto t = std::make_shared<Models::BVMTable>("durak2_podkidnoy", 1, 11);
        for (int32_t p = 0; p < seats; ++p)
            t->m_places.push_back(std::make_shared<Models::BVMPlace>(p + 1));
        for (int32_t s : seated)
            t->m_places[static_cast<size_t>(s)]->m_user = std::make_shared<Models::BVMUser>(100 + s);
        // The counts are set by hand because filling m_places directly does not update them.
        t->m_placeFree = seats - static_cast<int32_t>(seated.size());
        t->m_placeOccupied = static_cast<int32_t>(seated.size());
        t->m_private = priv;
        t->m_bet = bet;
        t->m_gameTime = 0;
        t->m_turnTime = 30;
        return t;
    }
    static bool on(const std::shared_ptr<Platform::BVComponent>& c) { return c->node()->activeSelf(); }
    // Returns the badge drawn on a zero-based seat, or null when the anchor has none. seat(v, 4,
    // 1) reads group 2, anchor 1. Seats must be 2 to 10, the range of groups that make() builds.
    static Platform::BVNodePtr seat(const std::shared_ptr<BVVBigTable>& v, int32_t seats, int32_t s)
    {
        auto anchor = v->places[static_cast<size_t>(seats - 2)]->children()[static_cast<size_t>(s)];
        return anchor->children().empty() ? nullptr : anchor->children()[0];
    }
    // Needs a drawn badge: a null from seat() would be dereferenced here.
    static std::string seatSprite(const Platform::BVNodePtr& badge)
    {
        return badge->find("Seat")->component<BVImageGraphic>()->spriteName();
    }
    // Which buttons show, in field order: play, play pass, play lock, watch, watch pass, watch lock.
    static std::string buttons(const std::shared_ptr<BVVBigTable>& v)
    {
        // For example "100100" means that play and watch show and the other four are hidden.
        std::string s;
        for (const auto& b : {v->m_buttonPlay, v->m_buttonPlayPass, v->m_buttonPlayLock, v->m_buttonWatch,
                              v->m_buttonWatchPass, v->m_buttonWatchLock})
            s += on(b) ? '1' : '0';
        return s;
    }

    // Shared with the installed link, so writing m_balance through this pointer changes what the
    // view is told.
    std::shared_ptr<FixedServer> server = std::make_shared<FixedServer>();
    Segue segue;
};

// Each case shows one play button and one watch button. A balance of 100 against a bet of 10000
// locks play, while watching follows m_observe: with it set, the watch button stays open at the
// low balance too, in its pass form at a private table.
TEST_F(BigTable, SeatsAndButtonsFollowPrivacyBalanceAndWatchers)
{
    auto v = make();
    EXPECT_TRUE(on(v->m_empty)) << "the stored type shows on wake";
    struct Case {
        bool priv;
        int64_t balance;
        bool observe;
        const char* freeSeat;
        const char* buttons;
    } cases[] = {
        {false, 100000, true, "up", "100100"},    {false, 100, true, "close", "001100"},
        {true, 100000, false, "yellow", "010001"}, {true, 100, true, "close", "001010"},
    };
    // One view serves all cases, so each pass also checks that the badges and buttons of the
    // previous table are replaced.
    for (const auto& c : cases) {
        server->m_balance = c.balance;
        auto t = table(4, {1}, c.priv);
        t->m_observe = c.observe;
        // A leftover seat choice is planted here; setTableModel must reset it to -1, or a later
        // opening could carry a seat nobody picked.
        t->m_wantToPlayOnPlace = 2;
        v->setTableModel(t);
        EXPECT_EQ(v->table_type(), Type::Places);
        EXPECT_TRUE(on(v->m_places));
        EXPECT_FALSE(on(v->m_empty));
        EXPECT_EQ(t->m_wantToPlayOnPlace, -1);
        EXPECT_EQ(buttons(v), c.buttons) << c.priv << " " << c.balance;
        EXPECT_EQ(seatSprite(seat(v, 4, 0)), c.freeSeat) << c.priv << " " << c.balance;
        EXPECT_EQ(seatSprite(seat(v, 4, 1)), "info");
        // The occupied badge carries its user as context, 100 + 1 for seat 1, and the free seat
        // beside it carries none.
        EXPECT_EQ(std::dynamic_pointer_cast<Models::BVMUser>(seat(v, 4, 1)->component<Views::BVVObject>()->context())->id(), 101);
        EXPECT_FALSE(seat(v, 4, 0)->component<Views::BVVObject>()->context());
        // Index 2 is the four-seat group and index 0 the two-seat one; the group matching the
        // table is the one switched on.
        EXPECT_TRUE(v->places[2]->activeSelf());
        EXPECT_FALSE(v->places[0]->activeSelf());
    }
    // The stored bet of 10000 is shown as 100, so the label works in units a hundred times larger
    // than the model's.
    EXPECT_EQ(v->m_betLabel->text(), Common::BVCommon::moneyFormatted(100));
    EXPECT_EQ(v->m_timeLabel->text(), Common::BVCommon::timeFormatted(30, false));

    // A free seat's press goes to the opening screen by its type; a closed one does nothing.
    server->m_balance = 100000;
    // Each pass adds two entries, the location and then the opening: "play", "open" for the public
    // table and "playPass", "open" for the private one. The occupied seat adds none.
    for (bool priv : {false, true}) {
        v->setTableModel(table(4, {1}, priv));
        seat(v, 4, 0)->find("Seat")->component<BVButton>()->press();
        seat(v, 4, 1)->find("Seat")->component<BVButton>()->press(); // occupied: information by long press only
    }
    server->m_balance = 0;
    // The table is set again because seats are closed when the model is applied. With a balance of
    // 0 the press below adds nothing, yet the two watch calls still open the table.
    v->setTableModel(table(4, {1}));
    seat(v, 4, 0)->find("Seat")->component<BVButton>()->press();
    v->onTableWatch();
    v->onTableWatchPass();
    EXPECT_EQ(segue.seen, (std::vector<std::string>{"play", "open", "playPass", "open", "watch", "open watching",
                                                    "watchPass", "open watching"}));

    // A null table is a valid input and returns the view to its empty state.
    v->setTableModel(nullptr);
    EXPECT_TRUE(on(v->m_empty));
    EXPECT_FALSE(on(v->m_places));
    v->setTableType(Type::Destroyed);
    EXPECT_TRUE(on(v->m_destroyed));
    EXPECT_FALSE(on(v->m_empty));
}

// The seat groups cover 2 to 10 seats, so tables of 1 and 11 have nowhere to be drawn. The view
// still switches to Places but stops before bet, buttons and custom texts.
TEST_F(BigTable, TablesItCannotDrawKeepTheirSeatsAndButtons)
{
    auto v = make();
    // Marker texts: "before" must survive because the bet is not written, while "old" must go
    // because the info labels are cleared before the view gives up.
    v->m_betLabel->setText("before");
    v->m_infoM->setText("old");
    auto one = table(1, {});
    one->m_expandCustoms2 = {"M"};
    v->setTableModel(one);
    EXPECT_EQ(v->table_type(), Type::Places);
    EXPECT_EQ(v->m_betLabel->text(), "before") << "a one-seat table of a card game draws nothing";
    EXPECT_EQ(v->m_infoM->text(), "");
    // All six buttons are still active as the template made them; a drawn table would have left
    // one of each three.
    EXPECT_EQ(buttons(v), "111111");

    auto big = table(11, {});
    big->m_expandCustoms2 = {"a", "b"};
    v->setTableModel(big);
    EXPECT_EQ(v->table_type(), Type::Places);
    EXPECT_EQ(v->m_infoL->text(), "");
    EXPECT_EQ(v->m_betLabel->text(), "before");
    EXPECT_EQ(buttons(v), "111111");

    // Two custom texts go left and right.
    auto two = table(2, {});
    two->m_expandCustoms2 = {"a", "b"};
    v->setTableModel(two);
    EXPECT_EQ(v->m_infoL->text(), "a");
    EXPECT_EQ(v->m_infoR->text(), "b");
    // A badge on the last seat shows that drawing works again after the two tables that were
    // skipped.
    EXPECT_TRUE(seat(v, 2, 1));
}

// The default balance covers the bet and the table is public, so the closed seats here come from
// the running game alone. Seat 0 is occupied and is therefore left out of the sprite checks.
TEST_F(BigTable, WhileAGameRunsEveryFreeSeatIsClosed)
{
    auto v = make<BigTableInGame>();
    v->setTableModel(table(3, {0}));
    EXPECT_EQ(buttons(v), "001001");
    EXPECT_EQ(seatSprite(seat(v, 3, 1)), "close");
    EXPECT_EQ(seatSprite(seat(v, 3, 2)), "close");
    seat(v, 3, 1)->find("Seat")->component<BVButton>()->press();
    EXPECT_TRUE(segue.seen.empty());
}

// Checks the corner rule first as a plain function and then through a view, where the badge's node
// name shows the corner used.
TEST_F(BigTable, BadgeStylesBySeat)
{
    struct Case {
        int32_t seats;
        bool back10;
        std::vector<C> want;
    } cases[] = {
        {2, false, {C::TL, C::BR}},
        {2, true, {C::TL, C::TR}},
        {3, false, {C::TL, C::BR, C::BL}},
        {5, true, {C::TL, C::TL, C::TL, C::TR, C::TR}},
        {6, true, {C::TL, C::TL, C::TR, C::BR, C::BR, C::BL}},
        {10, false, {C::TL, C::TL, C::TL, C::TR, C::TR, C::BR, C::BR, C::BR, C::BL, C::BL}},
        {11, false, {C::TL, C::TL}},
    };
    // Only as many seats as a row lists are checked, so the 11-seat row covers its first two. The
    // back10 flag matters even at two seats: the second moves from BR to TR.
    for (const auto& c : cases)
        for (size_t s = 0; s < c.want.size(); ++s)
            EXPECT_EQ(BVVBigTable::seatCorner(static_cast<int32_t>(s), c.seats, c.back10, true), c.want[s])
                << c.seats << " seat " << s;
    EXPECT_EQ(BVVBigTable::seatCorner(0, 2, false, false), C::TR) << "few groups: every seat top-right";

    auto v = make(true);
    v->setTableModel(table(6, {}));
    EXPECT_TRUE(on(v->m_back10));
    // Agrees with the {6, true} row above, whose entry for seat 3 is BR.
    EXPECT_EQ(seat(v, 6, 3)->name(), "BR");
    v->setTableModel(table(3, {}));
    EXPECT_FALSE(on(v->m_back10));
    // Seat 2 of three is TR here, not the BL of the {3, false} row: with a back10 picture in the
    // template the corners differ even while that picture is hidden.
    EXPECT_EQ(seat(v, 3, 2)->name(), "TR");
}

// Three is the fallback count: an empty handle and a null room both get the m_p3 picture.
TEST_F(BigTable, EmptyTablePictureByGame)
{
    auto n = node("Empty");
    auto v = n->addComponent<Lobby::BVVBigEmptyTable>();
    for (auto* p : {&v->m_p2, &v->m_p3, &v->m_p4, &v->m_p6})
        *p = node("P", n)->addComponent<Views::BVVObject>();
    struct Case {
        const char* handle;
        int32_t shown; // 2, 3, 4 or 6
    } cases[] = {{"nardid", 2},     {"bkozel2", 2},          {"bura", 2},          {"ugolki", 2},
                 {"shahmati", 2},   {"durak2_podkidnoy", 4}, {"durak2_offline", 4}, {"joker", 4},
                 {"pokers_texas", 6}, {"preference", 3},     {"domino_osel", 3},   {"", 3}};
    // The same view is restarted for each handle, so start() must hide the previous picture as
    // well as show the new one. The four checks together prove that exactly one is visible.
    for (const auto& c : cases) {
        auto r = std::make_shared<Models::BVMRoom>();
        r->m_handle = c.handle;
        v->start(r);
        EXPECT_EQ(on(v->m_p2), c.shown == 2) << c.handle;
        EXPECT_EQ(on(v->m_p3), c.shown == 3) << c.handle;
        EXPECT_EQ(on(v->m_p4), c.shown == 4) << c.handle;
        EXPECT_EQ(on(v->m_p6), c.shown == 6) << c.handle;
    }
    v->start(nullptr);
    EXPECT_TRUE(on(v->m_p3));
}

} // namespace
} // namespace BV::Test
