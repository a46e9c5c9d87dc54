// The seats of a table cell: seat views made in the group for the table's seat count with the
// badge style of each seat, players in table order or (compact cells) by relation and rating,
// exiters and free seats after them, and the marker's one sign.
#include "lobby/rooms/BVVQuickTableCell.h"
#include "lobby/rooms/BVVQuickUserPlace.h"
#include "model/tables/BVMPlace.h"
#include "model/tables/BVMTable.h"
#include "model/users/BVMUser.h"
#include "tests/ui/BVUiFixture.h"

#include <string>
#include <vector>

namespace BV::Test {
namespace {

using Lobby::BVVQuickMan;
using Lobby::BVVQuickTableCell;
using Lobby::BVVQuickUserPlace;

// A marker whose signs are named children, so a test reads which one shows.
Platform::BVNodePtr markerNode()
{
    auto n = Platform::BVNode::make("Man");
    auto man = n->addComponent<BVVQuickMan>();
    auto sign = [&n](const char* name) { return n->addChild(name)->addComponent<Views::BVVObject>(); };
    man->m_place = sign("place"), man->m_free = sign("free"), man->m_exiter = sign("exiter");
    man->m_plus = sign("plus"), man->m_friend = sign("friend"), man->m_neutral = sign("neutral");
    man->m_enemy = sign("enemy"), man->m_ignore = sign("ignore"), man->m_vip = sign("vip");
    man->m_gold = sign("gold");
    return n;
}

Platform::BVTemplatePtr seatTemplate(const std::string& style)
{
    return Platform::BVTemplate::make(style, [style] {
        auto n = Platform::BVNode::make(style);
        auto seat = n->addComponent<BVVQuickUserPlace>();
        seat->m_manPlace = n->addChild("ManPlace");
        seat->m_manTemplate = Platform::BVTemplate::make("Man", markerNode);
        seat->m_ratingPlace = n->addChild("RatingPlace");
        seat->m_ratingTemplate = Platform::BVTemplate::make("Rating", [] {
            auto r = Platform::BVNode::make("Rating");
            r->addComponent<Views::BVVObject>();
            return r;
        });
        return n;
    });
}

// The sign a seat shows ("" for none, "-" when the seat has no marker shown).
std::string sign(const std::shared_ptr<BVVQuickUserPlace>& seat)
{
    if (!seat->m_man || !seat->m_man->node()->activeSelf())
        return "-";
    std::string out;
    for (const auto& c : seat->m_man->node()->children())
        if (c->activeSelf())
            out += (out.empty() ? "" : "+") + c->name();
    return out;
}

class TableSeats : public BVUiFixture {
protected:
    // A cell with seat groups for 2 to `maxSeats` seats.
    std::shared_ptr<BVVQuickTableCell> cell(int32_t maxSeats = 10)
    {
        auto n = node("Cell");
        auto c = n->addComponent<BVVQuickTableCell>();
        auto places = node("Places", n);
        for (int32_t seats = 2; seats <= maxSeats; ++seats) {
            auto g = node("Places " + std::to_string(seats), places);
            for (int32_t s = 1; s <= seats; ++s)
                node("Place " + std::to_string(s), g);
        }
        c->m_userTL = seatTemplate("TL"), c->m_userTR = seatTemplate("TR");
        c->m_userBL = seatTemplate("BL"), c->m_userBR = seatTemplate("BR");
        probe.step(1, 16);
        return c;
    }
    static Models::BVMTablePtr table(int32_t seats, std::vector<Models::BVMUserPtr> players, int32_t exiters = 0)
    {
        auto t = std::make_shared<Models::BVMTable>("durak2_podkidnoy", 1, 11);
        for (int32_t p = 1; p <= seats; ++p)
            t->m_places.push_back(std::make_shared<Models::BVMPlace>(p));
        t->m_players = std::move(players);
        for (int32_t e = 0; e < exiters; ++e)
            t->m_exiters.push_back(std::make_shared<Models::BVMUser>(900 + e));
        t->m_placeFree = seats - static_cast<int32_t>(t->m_players.size());
        t->m_status = "1";
        return t;
    }
    static Models::BVMUserPtr user(int32_t id, int32_t relation = 0, int32_t status = 0)
    {
        auto u = std::make_shared<Models::BVMUser>(id);
        u->setRelation(relation);
        u->setStatus(status);
        return u;
    }
    std::vector<std::shared_ptr<BVVQuickUserPlace>> seats(const std::shared_ptr<BVVQuickTableCell>& c)
    {
        probe.step(1, 16); // the seat views wake and make their markers
        auto all = c->findAll<BVVQuickUserPlace>(true);
        std::erase_if(all, [&c](const auto& v) { return v == c->placePlus || v == c->placePlusFree; });
        return all;
    }
};

TEST_F(TableSeats, PlayersThenExitersThenFreeSeatsInTheGroupOfTheSeatCount)
{
    auto c = cell();
    c->setItem(table(4, {user(1), user(2, 3), user(3, 4)}, 0));
    c->setTableParam();
    auto s = seats(c);
    ASSERT_EQ(s.size(), 4u);
    c->setTableParam(); // the woken seats are drawn again
    EXPECT_EQ(sign(s[0]), "place");
    EXPECT_EQ(sign(s[1]), "friend");
    EXPECT_EQ(sign(s[2]), "enemy");
    EXPECT_EQ(sign(s[3]), "free");
    EXPECT_EQ(s[0]->m_user->id(), 1);
    EXPECT_TRUE(s[0]->m_rating->node()->activeSelf());
    EXPECT_FALSE(s[3]->m_rating->node()->activeSelf());
    // Group "Places 4", styles of four seats: TL, TR, BR, BL.
    std::vector<std::string> styles;
    for (const auto& v : s)
        styles.push_back(v->node()->name() + "@" + v->node()->parent()->parent()->name());
    EXPECT_EQ(styles, (std::vector<std::string>{"TL@Places 4", "TR@Places 4", "BR@Places 4", "BL@Places 4"}));

    // Another seat count: the seats are made again in the right group; an exiter keeps a seat.
    c->setItem(table(3, {user(4, 0, 9)}, 1));
    c->setTableParam();
    s = seats(c);
    c->setTableParam();
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(sign(s[0]), "gold");
    EXPECT_EQ(sign(s[1]), "exiter");
    EXPECT_EQ(sign(s[2]), "free");
}

TEST_F(TableSeats, MarkerShowsTheFirstSignThatApplies)
{
    auto n = markerNode();
    scene.root()->addChild(n);
    auto man = n->component<BVVQuickMan>();
    struct Case {
        int32_t relation;
        bool ignore;
        int32_t status;
        const char* want;
    } cases[] = {
        {4, true, 3, "ignore"}, {4, false, 3, "enemy"}, {3, false, 0, "friend"}, {2, false, 9, "neutral"},
        {0, false, 3, "vip"},   {0, false, 9, "gold"},  {0, false, 5, "place"},  {0, false, 0, "place"},
    };
    for (const auto& c : cases) {
        man->setRelation(c.relation, c.ignore, c.status);
        std::string shown;
        for (const auto& child : n->children())
            if (child->activeSelf())
                shown += child->name();
        EXPECT_EQ(shown, c.want) << c.relation << " " << c.ignore << " " << c.status;
    }
}

TEST_F(TableSeats, CompactCellShowsTheBestPlayersAndMore)
{
    // A compact cell: two seat views of its own for any table, and the more-players views.
    auto n = node("Compact");
    auto c = n->addComponent<BVVQuickTableCell>();
    for (int i = 0; i < 2; ++i)
        scene.root()->find("Compact")->addChild(seatTemplate("Seat")->build());
    auto plus = seatTemplate("Plus")->build();
    auto plusFree = seatTemplate("PlusFree")->build();
    n->addChild(plus);
    n->addChild(plusFree);
    c->placePlus = plus->component<BVVQuickUserPlace>();
    c->placePlusFree = plusFree->component<BVVQuickUserPlace>();
    probe.step(1, 16);
    c->setItem(table(6, {user(1), user(2, Models::BVMUser::relationEnemy), user(3, Models::BVMUser::relationFriend),
                         user(10, Models::BVMUser::relationMe)}));
    c->setTableParam();
    auto s = seats(c);
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0]->m_user->id(), 10) << "the own user first";
    EXPECT_EQ(s[1]->m_user->id(), 3) << "then friends";
    EXPECT_EQ(sign(c->placePlus), "plus");
    EXPECT_EQ(sign(c->placePlusFree), "free");
}

TEST_F(TableSeats, TableWithoutAGroupForItsSeatsDrawsNoSeats)
{
    auto c = cell(4);
    c->setItem(table(6, {user(1)}));
    c->setTableParam();
    EXPECT_TRUE(seats(c).empty());
    EXPECT_EQ(BVVQuickTableCell::seatCorner(3, 5, true), 3);
    EXPECT_EQ(BVVQuickTableCell::seatCorner(4, 5, true), 2);
    EXPECT_EQ(BVVQuickTableCell::seatCorner(9, 10, true), 2);
    EXPECT_EQ(BVVQuickTableCell::seatCorner(0, 2, false), 1);
    EXPECT_EQ(BVVQuickTableCell::seatCorner(3, 2, true), 0);
}

} // namespace
} // namespace BV::Test
