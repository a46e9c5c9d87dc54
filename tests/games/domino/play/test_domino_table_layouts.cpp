// The live domino tables laid out on each device profile at two, three and four seats: a complete
// client on that device sits down at the local service's classical or kozel table, the service's
// players take the other seats, and once the bones are dealt and the line has begun the table is
// measured as a person meets it: every touch target inside the safe area and large enough, the
// seats and the table's places on the felt, my bones and the line on the felt and inside the
// safe area, no seat (its badge or its fan of bones) over my hand, the line or the stock panel,
// no seat over another, and my bones large enough to press.
#include "tests/games/domino/play/BVDominoTableClient.h"
#include "tests/game/window/BVGameWindowFixture.h"
#include "tests/service/BVServiceDominoClassical.h"
#include "tests/support/BVGeometryCheck.h"
#include "tests/support/BVModalEdges.h"
#include "tests/support/BVRestingShape.h"
#include "tests/support/BVSeatTexts.h"
#include "tests/support/BVTableSpots.h"
#include "tests/support/BVWindowProfile.h"

#include "game/views/BVVGame.h"
#include "game/views/BVVGamePlace.h"
#include "games/domino/views/BVVDomino.h"
#include "games/domino/BVADomino.h"
#include "games/domino/BVMDomino.h"
#include "games/domino/BVMDominoPlace.h"
#include "model/tables/BVMTable.h"
#include "platform/device/BVScreen.h"
#include "platform/scene/BVGraphics.h"
#include "platform/scene/BVTween.h"
#include "ui/style/BVVStyle.h"
#include "ui/templates/BVVPrefabStorage.h"

#include "game/cards/hands/BVVBoneField.h"
#include "game/cards/hands/BVVBoneHand.h"
#include "game/cards/views/BVVBone.h"
#include "game/cards/views/BVVBoneDeck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace BV::Test {
namespace {

using Platform::BVNodePtr;
using Platform::BVRect;
using TableSpots::overlap;
using TableSpots::text;
namespace Bone = Game::Cards::Bone;
using Game::Domino::BVMDomino;
using Game::Domino::BVVDomino;

using Spots = std::vector<std::pair<std::string, BVRect>>;

// How far `inner` runs past `outer` on its worst side; 0 when it lies inside.
float outside(const BVRect& inner, const BVRect& outer)
{
    const float over[4] = {outer.x - inner.x, outer.y - inner.y, inner.x + inner.width - (outer.x + outer.width),
                           inner.y + inner.height - (outer.y + outer.height)};
    float worst = 0.0f;
    for (float o : over)
        worst = std::max(worst, o);
    return worst;
}

// What the table shows, in scene units.
struct TableShape {
    BVRect felt{};
    Spots badges, fans, hand, line, panel;
};

// Every way the shape fails a person, a line each; empty when none.
std::string problems(const TableShape& s, const BVRect& safe, float scale)
{
    std::string out;
    if (s.hand.empty())
        out += "no bones in my hand\n";
    if (s.line.empty())
        out += "no bones on the line\n";
    const float least = BVGeometryCheck::minTargetPx / scale;
    for (const auto& [what, r] : s.hand)
        if (r.width < least - 0.5f || r.height < least - 0.5f)
            out += what + " " + text(r) + ": smaller than a touch target (" + std::to_string(static_cast<int>(least)) +
                   " a side)\n";
    for (const auto* list : {&s.hand, &s.line, &s.panel})
        for (const auto& [what, r] : *list) {
            if (float o = outside(r, s.felt); o > 0.5f)
                out += what + " " + text(r) + ": " + std::to_string(static_cast<int>(o)) + " off the felt " +
                       text(s.felt) + "\n";
            if (float o = outside(r, safe); o > 0.5f)
                out += what + " " + text(r) + ": " + std::to_string(static_cast<int>(o)) + " outside the safe area\n";
        }
    // The line keeps clear of my hand and of the stock panel.
    for (const auto& [what, r] : s.line)
        for (const auto* list : {&s.hand, &s.panel})
            for (const auto& [other, q] : *list)
                if (overlap(r, q))
                    out += what + " " + text(r) + " under " + other + " " + text(q) + "\n";
    for (size_t i = 0; i < s.badges.size(); ++i) {
        const auto& [seat, b] = s.badges[i];
        for (const auto* list : {&s.hand, &s.line, &s.panel})
            for (const auto& [what, r] : *list)
                if (overlap(b, r))
                    out += seat + "'s badge " + text(b) + " over " + what + " " + text(r) + "\n";
        for (size_t j = i + 1; j < s.badges.size(); ++j)
            if (overlap(b, s.badges[j].second))
                out += seat + "'s badge " + text(b) + " over " + s.badges[j].first + "'s " +
                       text(s.badges[j].second) + "\n";
    }
    for (const auto& [seat, f] : s.fans) {
        for (const auto* list : {&s.hand, &s.line, &s.panel})
            for (const auto& [what, r] : *list)
                if (overlap(f, r)) {
                    out += seat + " " + text(f) + " over " + what + " " + text(r) + "\n";
                    break;
                }
        for (const auto& [other, b] : s.badges)
            if (seat.rfind(other + " ", 0) != 0 && overlap(f, b))
                out += seat + " " + text(f) + " over " + other + "'s badge " + text(b) + "\n";
    }
    return out;
}

struct Case {
    const char* name;
    BVServiceDominoClassical::Rules rules;
    int32_t seats;
};

std::string convention(int32_t seats)
{
    return "<convention bet=\"100\" private=\"0\" places=\"" + std::to_string(seats) +
           "\" turntime=\"30\" roundtime=\"300\" max_score=\"50\" dobor=\"1\"/>";
}

// Classical at its two seats; kozel at its four and at three and two.
const std::vector<Case>& cases()
{
    static const std::vector<Case> all{
        {"classical", BVServiceDominoClassical::Rules{}, 2},
        {"kozel4", BVServiceDominoClassical::kozelRules(), 4},
        {"kozel3", BVServiceDominoClassical::kozelRules(), 3},
        {"kozel2", BVServiceDominoClassical::kozelRules(), 2},
    };
    return all;
}

const std::vector<const char*> kProfiles = {"phone-portrait", "phone-landscape", "tablet-portrait",
                                            "tablet-landscape"};

struct LiveDomino : DominoTableClient {
    BVServiceDominoClassical table;
    const Case& c;
    LiveDomino(const Case& k, const Platform::BVDeviceProfile& profile)
        : DominoTableClient(profile), table(service, joins, k.rules), c(k)
    {
        table.configure(7, convention(k.seats));
        registerDomino(k.rules.handle);
    }
    // A bone of my hand the offer made touchable, or none.
    std::shared_ptr<Bone::BVVBone> touchable()
    {
        auto m = model();
        auto* my = m ? m->seatMy() : nullptr;
        if (!my)
            return nullptr;
        for (const auto& b : my->m_hand->bones()) {
            auto v = std::dynamic_pointer_cast<Bone::BVVBone>(b->view());
            if (b->m_possibleMoves != 0 && v && v->m_active && !v->shadowed() && v->node() &&
                v->node()->activeInHierarchy())
                return v;
        }
        return nullptr;
    }
    // Seated, dealt, and a bone on the line (mine, when I open).
    bool seatAndBegin(std::string& why)
    {
        if (!signIn())
            return why = "no sign-in; on top: " + topName(), false;
        open(std::make_shared<Models::BVMTable>(c.rules.handle, 1, 1));
        if (!until([&] { return seated(); }))
            return why = "not seated; on top: " + topName(), false;
        if (!until([&] {
                auto m = model();
                auto* my = m ? m->seatMy() : nullptr;
                return my && my->m_hand->boneCountNoGap() == 7;
            }))
            return why = "no deal reached my hand", false;
        if (!until([&] {
                auto m = model();
                if (m && m->m_field->boneCount() > 0)
                    return true;
                if (auto b = touchable())
                    client.with([&] { tableView()->onClick(b.get()); });
                return false;
            }))
            return why = "nothing laid on the line", false;
        run(3000);
        return true;
    }
    static void add(Spots& out, const std::string& what, const Bone::BVMBonePtr& b)
    {
        auto v = std::dynamic_pointer_cast<Bone::BVVBone>(b->view());
        if (v && v->node() && v->node()->activeInHierarchy())
            out.push_back({what + " " + std::to_string(b->id()), v->node()->worldRect()});
    }
    TableShape shape()
    {
        return client.with([&] {
            TableShape s;
            auto v = tableView();
            auto m = model();
            if (auto felt = v->node()->find("SafeArea/Table"))
                s.felt = felt->worldRect();
            for (const auto& [id, seat] : v->m_places) {
                if (!seat || !seat->node())
                    continue;
                if (auto badge = firstNamed(seat->node(), "Badge"); badge && badge->activeInHierarchy())
                    s.badges.push_back({seat->node()->name(), badge->worldRect()});
            }
            for (int32_t i = 0; i < m->placeCount(); ++i) {
                auto* seat = m->seatAt(i);
                if (!seat)
                    continue;
                const bool mine = seat == m->seatMy();
                std::string name = "a seat";
                if (auto it = v->m_places.find(seat->id()); it != v->m_places.end() && it->second && it->second->node())
                    name = it->second->node()->name();
                for (const auto& b : seat->m_hand->bones())
                    if (!b->isGap())
                        add(mine ? s.hand : s.fans, mine ? std::string("my bone") : name + " fan", b);
            }
            for (const auto& b : m->m_field->bones())
                if (!b->isGap())
                    add(s.line, "a bone of the line", b);
            if (v->panel && v->panel->activeInHierarchy())
                s.panel.push_back({"the stock panel", v->panel->worldRect()});
            return s;
        });
    }
    bool moving()
    {
        return client.with([&] { return tweenRunning(tableView()->node()); });
    }
    // The shape once no bone moves: no tween running and two frames alike.
    TableShape restingShape()
    {
        return Test::restingShape([&](auto pred) { return until(pred); }, [&] { return moving(); },
                                  [&] { return shape(); },
                                  [](const TableShape& a, const TableShape& b) {
                                      return sameRects(a.hand, b.hand) && sameRects(a.line, b.line) &&
                                             sameRects(a.fans, b.fans) && sameRects(a.badges, b.badges);
                                  });
    }
    std::string geometry()
    {
        return client.with([&] {
            BVGeometryCheck::Device d{client.root().scale(), client.platform().screen()->safeArea()};
            BVGeometryCheck checker(d);
            checker.setBackdrop(Views::Style::background);
            return BVGeometryCheck::describe(checker.check(tableView()->node()));
        });
    }
    BVRect safe()
    {
        return client.with([&] {
            const float k = client.root().scale();
            const auto a = client.platform().screen()->safeArea();
            return BVRect{a.x / k, a.y / k, a.width / k, a.height / k};
        });
    }
    // Each other seat's shown texts drawn smaller than the smallest text size, in pixels: a line each.
    std::string smallTexts()
    {
        return client.with([&] { return seatTextsTooSmall(tableView()->node(), client.root().scale()); });
    }
};

using Param = std::tuple<size_t, const char*>;

struct DominoTableLayouts : ::testing::TestWithParam<Param> {};

TEST_P(DominoTableLayouts, TheBegunTableFitsTheDevice)
{
    const auto& c = cases()[std::get<0>(GetParam())];
    LiveDomino t(c, *Platform::BVDeviceProfile::byName(std::get<1>(GetParam())));
    std::string why;
    ASSERT_TRUE(t.seatAndBegin(why)) << why;
    const auto s = t.restingShape();
    EXPECT_EQ(t.geometry(), "");
    EXPECT_EQ(t.client.with([&] { return seatsOffTheFelt(t.tableView()->node()); }), "");
    EXPECT_EQ(t.client.with([&] { return spotsOffTheFelt(t.tableView()->node()); }), "");
    const float scale = t.client.with([&] { return t.client.root().scale(); });
    EXPECT_EQ(problems(s, t.safe(), scale), "") << t.client.with([&] {
        auto n = t.tableView()->node();
        return "the view " + text(n->worldRect()) + ", its safe area " + text(n->find("SafeArea")->worldRect());
    });
    EXPECT_EQ(s.badges.size(), static_cast<size_t>(c.seats)) << "every seat shown";
    // Each other seat shows its fan.
    int32_t fanned = 0;
    for (const auto& [id, seat] : t.client.with([&] { return t.tableView()->m_places; }))
        if (seat && !seat->isMyPlace()) {
            const std::string name = t.client.with([&] { return seat->node()->name(); });
            for (const auto& [what, r] : s.fans)
                if (what.rfind(name + " ", 0) == 0) {
                    ++fanned;
                    break;
                }
        }
    EXPECT_EQ(fanned, c.seats - 1) << "every other seat's bones are shown";
}

INSTANTIATE_TEST_SUITE_P(Devices, DominoTableLayouts,
                         ::testing::Combine(::testing::Range<size_t>(0, cases().size()), ::testing::ValuesIn(kProfiles)),
                         [](const ::testing::TestParamInfo<Param>& info) {
                             std::string n = std::string(cases()[std::get<0>(info.param)].name) + "_" +
                                             std::get<1>(info.param);
                             for (auto& ch : n)
                                 if (ch == '-')
                                     ch = '_';
                             return n;
                         });

// The same tables in the desktop window: every seat's texts readable at the window's own pixels,
// and the table as it stands there fits as on the device. The desktops: a common one, and a low
// one (1280 x 689) for the devices held sideways; held upright there the window is under 300
// pixels wide, too narrow for seven bones of a pressable size in my hand's one row.
struct Desktop {
    const char* name;
    float width, height;
};
const Desktop kDesktops[] = {{"", 1600.0f, 1000.0f}, {"_low", 1280.0f, 689.0f}};

using WindowParam = std::tuple<size_t, const char*, size_t>;

struct DominoWindowLayouts : ::testing::TestWithParam<WindowParam> {};

TEST_P(DominoWindowLayouts, TheSeatsReadAndTheTableFitsInTheWindow)
{
    const auto& c = cases()[std::get<0>(GetParam())];
    const auto& desk = kDesktops[std::get<2>(GetParam())];
    LiveDomino t(c, inADesktopWindow(*Platform::BVDeviceProfile::byName(std::get<1>(GetParam())), desk.width,
                                     desk.height));
    std::string why;
    ASSERT_TRUE(t.seatAndBegin(why)) << why;
    const auto s = t.restingShape();
    EXPECT_EQ(t.smallTexts(), "");
    EXPECT_EQ(t.geometry(), "");
    EXPECT_EQ(t.client.with([&] { return seatsOffTheFelt(t.tableView()->node()); }), "");
    const float scale = t.client.with([&] { return t.client.root().scale(); });
    EXPECT_EQ(problems(s, t.safe(), scale), "");
    EXPECT_EQ(s.badges.size(), static_cast<size_t>(c.seats)) << "every seat shown";
}

std::string windowCaseName(const ::testing::TestParamInfo<Param>& info)
{
    std::string n = std::string(cases()[std::get<0>(info.param)].name) + "_" + std::get<1>(info.param);
    for (auto& ch : n)
        if (ch == '-')
            ch = '_';
    return n;
}

std::string windowDesktopCaseName(const ::testing::TestParamInfo<WindowParam>& info)
{
    return windowCaseName({{std::get<0>(info.param), std::get<1>(info.param)}, info.index}) +
           kDesktops[std::get<2>(info.param)].name;
}

INSTANTIATE_TEST_SUITE_P(Windows, DominoWindowLayouts,
                         ::testing::Combine(::testing::Range<size_t>(0, cases().size()), ::testing::ValuesIn(kProfiles),
                                            ::testing::Values<size_t>(0)),
                         windowDesktopCaseName);
INSTANTIATE_TEST_SUITE_P(LowWindows, DominoWindowLayouts,
                         ::testing::Combine(::testing::Range<size_t>(0, cases().size()),
                                            ::testing::Values("phone-landscape", "tablet-landscape"),
                                            ::testing::Values<size_t>(1)),
                         windowDesktopCaseName);

// Where the other seats stand in rows with their fans hidden behind their badges, each badge
// shows how many bones that seat holds, and the number follows the play: it is checked as dealt,
// and again after each of the next few moves that change another seat's hand (a bone laid or
// drawn from the stock). Where the fans stand beside their badges no count shows.
struct DominoSeatCounts : ::testing::TestWithParam<Param> {};

// Each other seat's count against its hand, a line per fault; empty when all agree.
std::string countFaults(LiveDomino& t)
{
    return t.client.with([&] {
        std::string out;
        auto v = t.tableView();
        auto m = t.model();
        for (int32_t i = 0; i < m->placeCount(); ++i) {
            auto* seat = m->seatAt(i);
            auto it = seat ? v->m_places.find(seat->id()) : v->m_places.end();
            if (!seat || seat == m->seatMy() || it == v->m_places.end() || !it->second || !it->second->node())
                continue;
            const auto name = it->second->node()->name();
            auto count = it->second->node()->find(std::string("Badge/") + BVVDomino::kBoneCount);
            const bool shown = count && count->activeInHierarchy();
            if (shown != v->m_fansBehind) {
                out += name + (shown ? ": a count beside a shown fan\n" : ": no count while its fan is hidden\n");
                continue;
            }
            if (!shown)
                continue;
            auto label = count->componentInChildren<Platform::BVLabel>(false);
            const int32_t n = seat->m_hand->boneCountNoGap();
            const std::string want = n > 0 ? std::to_string(n) : "";
            if (!label || label->text() != want)
                out += name + ": shows \"" + (label ? label->text() : "no label") + "\", holds " + want + "\n";
        }
        return out;
    });
}

// The other seats' bone counts in the model, in seat order.
std::vector<int32_t> otherHands(LiveDomino& t)
{
    return t.client.with([&] {
        std::vector<int32_t> out;
        auto m = t.model();
        for (int32_t i = 0; i < m->placeCount(); ++i)
            if (auto* seat = m->seatAt(i); seat && seat != m->seatMy())
                out.push_back(seat->m_hand->boneCountNoGap());
        return out;
    });
}

TEST_P(DominoSeatCounts, EachHiddenFansCountShowsOnItsBadgeAndFollowsThePlay)
{
    const auto& c = cases()[std::get<0>(GetParam())];
    LiveDomino t(c, inADesktopWindow(*Platform::BVDeviceProfile::byName(std::get<1>(GetParam()))));
    std::string why;
    ASSERT_TRUE(t.seatAndBegin(why)) << why;
    t.restingShape();
    EXPECT_EQ(countFaults(t), "");
    for (int moves = 0; moves < 3; ++moves) {
        const auto before = otherHands(t);
        ASSERT_TRUE(t.until([&] {
            if (otherHands(t) != before)
                return true;
            if (auto b = t.touchable())
                t.client.with([&] { t.tableView()->onClick(b.get()); });
            return false;
        })) << "no other seat's hand changed";
        t.run(200);
        EXPECT_EQ(countFaults(t), "") << "after move " << moves + 1;
    }
}

// Kozel at four and three seats, where the rows may stand.
INSTANTIATE_TEST_SUITE_P(Windows, DominoSeatCounts,
                         ::testing::Combine(::testing::Values<size_t>(1, 2), ::testing::ValuesIn(kProfiles)),
                         windowCaseName);

} // namespace
} // namespace BV::Test
