// The live Durak and Bura tables laid out on each device profile the editions use: a complete
// client of the durak edition, on that device, sits down at the service's table, the service's
// bot takes the other seat, and once the cards are dealt the table is measured as a person
// meets it: every touch target inside the safe area and large enough, the text fitting, my hand,
// the stock and the field on the felt and inside the safe area, no seat (its badge, or its fan of
// cards) over my hand, the stock or the field, and no seat over another. In a window (under
// xvfb-run) a bout at each table is also drawn; the pictures go to BV_SHOTS_DIR when it is set.
#include "tests/game/window/BVGameWindowFixture.h"
#include "tests/games/durak/ui/BVConventionFixture.h"
#include "tests/service/BVServiceBots.h"
#include "tests/support/BVGeometryCheck.h"
#include "tests/support/BVModalEdges.h"
#include "tests/support/BVPeerPinger.h"
#include "tests/support/BVRestingShape.h"
#ifdef BV_DURAK_UI_WINDOW
#include "tests/window/BVWindowFixture.h"
#endif

#include "game/views/BVVGame.h"
#include "game/views/BVVGamePlace.h"
#include "game/views/BVVGameTemplates.h"
#include "game/views/BVVGameUser.h"
#include "games/bura/BVABura.h"
#include "games/bura/BVBuraRecords.h"
#include "games/bura/BVMBura.h"
#include "games/bura/BVVBuraView.h"
#include "games/durak/BVADurak.h"
#include "games/durak/BVDurakRecords.h"
#include "games/durak/BVMDurak.h"
#include "games/durak/BVVDurakView.h"
#include "model/tables/BVMTable.h"
#include "platform/device/BVScreen.h"
#include "platform/scene/BVTween.h"
#include "ui/style/BVVStyle.h"
#include "ui/templates/BVVPrefabStorage.h"
#include "ui/templates/BVVGameStorage.h"

#include "games/bura/BVVBura.h"
#include "games/bura/BVVBuraPlace.h"
#include "games/durak/BVVDurak.h"
#include "games/durak/BVVDurakPlace.h"
#include "game/cards/hands/BVVCardField.h"
#include "game/cards/hands/BVVCardHandActive.h"
#include "game/cards/views/BVVCard.h"
#include "game/cards/views/BVVCardDeck.h"
#include "game/cards/views/BVVCardTrash.h"
#include "game/cards/views/BVVCardTrump.h"

#include "tests/support/BVSeatTexts.h"
#include "tests/support/BVWindowProfile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace BV::Test {
namespace {

using Platform::BVNodePtr;
using Platform::BVRect;
namespace Card = Game::Cards::Card;

const std::vector<const char*> kProfiles = {"phone-portrait", "phone-landscape", "tablet-portrait",
                                            "tablet-landscape"};

// ---- Rectangles

bool overlap(const BVRect& a, const BVRect& b)
{
    const float e = 0.5f;
    return a.x + e < b.x + b.width && b.x + e < a.x + a.width && a.y + e < b.y + b.height &&
           b.y + e < a.y + a.height;
}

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

std::string text(const BVRect& r)
{
    return "(" + std::to_string(static_cast<int>(r.x)) + "," + std::to_string(static_cast<int>(r.y)) + " " +
           std::to_string(static_cast<int>(r.width)) + "x" + std::to_string(static_cast<int>(r.height)) + ")";
}

bool shownNode(const BVNodePtr& n) { return n && n->activeInHierarchy(); }

template <class Views>
void addCards(std::vector<std::pair<std::string, BVRect>>& out, const std::string& what, Views& pieces)
{
    for (auto& w : pieces)
        if (auto v = w.lock(); v && v->model() && shownNode(v->node()))
            out.push_back({what, v->node()->worldRect()});
}

// What the table shows, as rectangles in scene units: the felt, the seats' badges and their fans,
// my hand's cards, and the table's own places (stock, trump, field and its cards).
struct TableShape {
    BVRect felt{};
    std::vector<std::pair<std::string, BVRect>> badges, fans, hand, table;
};

TableShape measure(const BVNodePtr& view, Game::BVVGame& game)
{
    TableShape s;
    if (auto felt = view->find("SafeArea/Table"))
        s.felt = felt->worldRect();
    for (const auto& [id, seat] : game.m_places) {
        if (!seat || !seat->node())
            continue;
        const std::string name = seat->node()->name();
        if (auto badge = firstNamed(seat->node(), "Badge"); shownNode(badge))
            s.badges.push_back({name, badge->worldRect()});
        if (!seat->isMyPlace())
            for (auto& c : seat->node()->componentsInChildren<Card::BVVCard>(false))
                if (c->model())
                    s.fans.push_back({name + " fan", c->node()->worldRect()});
    }
    return s;
}

// Every way the shape fails a person, a line each; empty when none.
std::string problems(const TableShape& s, const BVRect& safe)
{
    std::string out;
    if (s.hand.empty())
        out += "no cards in my hand\n";
    for (const auto* list : {&s.hand, &s.table})
        for (const auto& [what, r] : *list) {
            if (float o = outside(r, s.felt); o > 0.5f)
                out += what + " " + text(r) + ": " + std::to_string(static_cast<int>(o)) + " off the felt " +
                       text(s.felt) + "\n";
            if (float o = outside(r, safe); o > 0.5f)
                out += what + " " + text(r) + ": " + std::to_string(static_cast<int>(o)) + " outside the safe area\n";
        }
    for (size_t i = 0; i < s.badges.size(); ++i) {
        const auto& [seat, b] = s.badges[i];
        for (const auto* list : {&s.hand, &s.table})
            for (const auto& [what, r] : *list)
                if (overlap(b, r))
                    out += seat + "'s badge " + text(b) + " over " + what + " " + text(r) + "\n";
        for (size_t j = i + 1; j < s.badges.size(); ++j)
            if (overlap(b, s.badges[j].second))
                out += seat + "'s badge " + text(b) + " over " + s.badges[j].first + "'s " +
                       text(s.badges[j].second) + "\n";
    }
    for (const auto& [seat, f] : s.fans)
        for (const auto* list : {&s.hand, &s.table})
            for (const auto& [what, r] : *list)
                if (overlap(f, r)) {
                    out += seat + " " + text(f) + " over " + what + " " + text(r) + "\n";
                    break;
                }
    return out;
}

// ---- The live tables

struct Game_ {
    const char* name;
    int32_t seats;
    // Registers the game's view and, for Bura, its table at the service.
    std::function<void(GameWindowClient&, std::unique_ptr<BVPackPeerTable>&)> setUp;
    // The table the client opens.
    std::function<Models::BVMTablePtr()> table;
    size_t dealt; // my cards once the deal is over
    // The titles my seat's red and green buttons take (key, the text shown without one).
    std::vector<std::pair<const char*, const char*>> red, green;
};

// Durak at `seats`: two at the client's own open table, more at one of the service's own.
Game_ durakAt(int32_t seats)
{
    return {"durak", seats,
            [seats](GameWindowClient& w, std::unique_ptr<BVPackPeerTable>& own) {
                if (seats > 2) {
                    BVPackPeerTable::Config k;
                    k.handle = GameWindowClient::kHandle;
                    k.room = 1;
                    k.id = 10;
                    k.places = seats;
                    k.convention = "<convention bet=\"100\" private=\"0\" places=\"" + std::to_string(seats) +
                                   "\" turntime=\"30\" roundtime=\"300\"/>";
                    own = std::make_unique<BVPackPeerTable>(w.service, k);
                    own->admitOnly(w.joins.admission());
                    w.joins.addTable(own->path());
                    w.lobby.setTable(GameWindowClient::kRoom, 10, {BVPackPeerLobby::desc(seats, "", 100)});
                }
                w.client.with([] {
                    Game::Durak::BVVDurakView::registerTemplate();
                    if (auto d = Views::BVVGameStorage::getGameDescription(GameWindowClient::kHandle))
                        d->GameView =
                            Game::BVVGameTemplates::registerGameView(Game::Durak::BVVDurakView::templateName);
                });
            },
            [seats] { return GameWindowClient::table(seats > 2 ? 10 : 7); }, 6, {{"durak.durak_game_take", "Take"}},
            {{"durak.durak_game_pass", "Pass"}, {"durak.durak_game_pass1", "Pass"}, {"durak.durak_game_turn", "Done"}}};
}

// Bura at `seats`, at the service's own table.
Game_ buraAt(int32_t seats)
{
    return {"bura", seats,
            [seats](GameWindowClient& w, std::unique_ptr<BVPackPeerTable>& own) {
                BVPackPeerTable::Config k;
                k.handle = "bura";
                k.room = 1;
                k.id = 7;
                k.places = seats;
                k.gameId = 2;
                k.convention = "<convention bet=\"100\" private=\"0\" places=\"" + std::to_string(seats) +
                               "\" turntime=\"30\" roundtime=\"300\" maxscore=\"2\"/>";
                own = std::make_unique<BVPackPeerTable>(w.service, k);
                own->admitOnly(w.joins.admission());
                w.joins.addTable(own->path());
                w.lobby.setTable("/bura/1", 7, {BVPackPeerLobby::desc(seats, "", 100)});
                w.client.with([] {
                    Game::Bura::BVABura::registerController();
                    auto storage = Views::BVVGameStorage::getInstance();
                    auto game = std::make_shared<Views::BVGame>();
                    game->gameName = "bura";
                    game->m_gameAdapterName = Game::Bura::BVABura::kClassName;
                    Game::Bura::BVVBuraView::registerTemplate();
                    game->GameView =
                        Game::BVVGameTemplates::registerGameView(Game::Bura::BVVBuraView::templateName);
                    storage->games.push_back(game);
                    storage->create();
                });
            },
            [] { return std::make_shared<Models::BVMTable>("bura", 1, 7); }, 3, {{"bura.bura_game_all", "all"}},
            {{"bura.bura", "bura"}, {"bura.bura_game_max", "max"}, {"bura.bura_game_turn", "turn"}}};
}

// Two-seat Durak and Bura first (the pictures take them by index), then Durak at three to six
// and Bura at three and four.
const std::vector<Game_>& games()
{
    static const std::vector<Game_> all{
        durakAt(2),
        buraAt(2),
        durakAt(3),
        durakAt(4),
        durakAt(5),
        durakAt(6),
        buraAt(3),
        buraAt(4),
    };
    return all;
}

// The client on a device at one game's table, the service's bot on the other seat.
struct LiveTable {
    GameWindowClient w;
    std::unique_ptr<BVPackPeerTable> own; // outlives the bots that play at it
    BVServiceBots bots{w.service};
    // The deal can outlast the session's two minutes without a ping on a loaded machine, where
    // the service's frames let the paced clock run on.
    BVPeerPinger pinger{w.service};
    const Game_& game;

    LiveTable(const Game_& g, const Platform::BVDeviceProfile& profile) : w(profile), game(g)
    {
        g.setUp(w, own);
        bots.setPause(0);
        bots.addTable(own ? *own : *w.tables.front());
    }
    std::shared_ptr<Game::BVVGame> view()
    {
        auto win = w.window();
        return win ? std::dynamic_pointer_cast<Game::BVVGame>(win->gameView()) : nullptr;
    }
    // My hand's card views.
    std::vector<std::weak_ptr<Card::BVVCard>>* myHand()
    {
        auto v = view();
        auto* place = v ? v->placeMy() : nullptr;
        if (auto* d = dynamic_cast<Game::Durak::BVVDurakPlaceMy*>(place); d && d->m_hand)
            return &d->m_hand->pieces();
        if (auto* b = dynamic_cast<Game::Bura::BVVBuraPlaceMy*>(place); b && b->m_hand)
            return &b->m_hand->pieces();
        return nullptr;
    }
    // Signs in, sits down, accepts the game and waits for the deal to settle.
    bool seatAndDeal(std::string& why)
    {
        if (!w.signIn())
            return why = "no sign-in; on top: " + w.topName(), false;
        w.open(game.table());
        if (!w.until([&] { return w.seated(); }))
            return why = "not seated; on top: " + w.topName(), false;
        if (!w.until([&] {
                auto a = w.adapter();
                return a && a->adapterMachine() && a->adapterMachine()->findState("state_adapter_game_offer");
            }))
            return why = "no offer", false;
        w.client.with([&] { w.adapter()->gameAccept(); });
        if (!w.until([&] {
                auto* hand = myHand();
                return hand && hand->size() == game.dealt;
            }))
            return why = "no deal", false;
        w.run(3000);
        return true;
    }
    TableShape shape()
    {
        return w.client.with([&] {
            auto v = view();
            auto s = measure(v->node(), *v);
            if (auto* hand = myHand())
                addCards(s.hand, "my card", *hand);
            auto spot = [&](const char* what, const auto& c) {
                if (c && shownNode(c->node()))
                    s.table.push_back({what, c->node()->worldRect()});
            };
            // The trump indicator's suit, where it shows.
            auto suit = [&](const std::shared_ptr<Card::BVVCardTrump>& trump) {
                if (auto n = trump ? trump->suitView.lock() : nullptr; shownNode(n))
                    s.table.push_back({"the trump suit", n->worldRect()});
            };
            if (auto d = std::dynamic_pointer_cast<Game::Durak::BVVDurak>(v)) {
                spot("the stock", d->m_deck);
                spot("the trump", d->m_trump);
                suit(d->m_trump);
                spot("the discard pile", d->m_trash);
                if (d->m_field) {
                    spot("the field", d->m_field);
                    addCards(s.table, "a field card", d->m_field->pieces());
                }
                if (d->m_cardCount)
                    spot("the stock's count", d->m_cardCount);
            }
            if (auto b = std::dynamic_pointer_cast<Game::Bura::BVVBura>(v)) {
                spot("the stock", b->m_deck);
                spot("the trump", b->m_trump);
                suit(b->m_trump);
                if (b->m_field) {
                    spot("the field", b->m_field);
                    addCards(s.table, "a field card", b->m_field->pieces());
                }
                spot("the turner", b->m_turner);
            }
            return s;
        });
    }
    // True while a card is in flight: tweens advance by real time, and a dealt card waits its
    // delay at the stock unmoved for many frames when the frames are slow (sanitized, loaded).
    // A view not there yet (between its game's views) is not at rest either.
    bool moving()
    {
        return w.client.with([&] {
            auto v = view();
            return !v || tweenRunning(v->node());
        });
    }
    // The shape once no card moves (a bot's card flies from its fan to the field between two
    // frames): no tween running and two frames alike in a row.
    TableShape restingShape()
    {
        return Test::restingShape([&](auto pred) { return w.until(pred); }, [&] { return moving(); },
                                  [&] { return shape(); },
                                  [](const TableShape& a, const TableShape& b) {
                                      return sameRects(a.hand, b.hand) && sameRects(a.table, b.table) &&
                                             sameRects(a.fans, b.fans) && sameRects(a.badges, b.badges);
                                  });
    }
    std::string geometry()
    {
        return w.client.with([&] {
            BVGeometryCheck::Device d{w.client.root().scale(), w.client.platform().screen()->safeArea()};
            BVGeometryCheck checker(d);
            checker.setBackdrop(Views::Style::background);
            auto v = view();
            return v ? BVGeometryCheck::describe(checker.check(v->node()))
                     : "the table view is gone; on top: " + w.topName();
        });
    }
    // My seat with every title its action buttons take, shown beside the exit button over the
    // backdrop, as the rules never show them all at once: the violations, a title each.
    std::string buttonsGeometry()
    {
        std::string out;
        for (const auto& [redKey, redText] : game.red)
            for (const auto& [greenKey, greenText] : game.green) {
                if (!out.empty() && out.find("is gone") != std::string::npos)
                    return out;
                w.client.with([&] {
                    auto v = view();
                    if (!v) {
                        out += "the table view is gone; on top: " + w.topName() + "\n";
                        for (const auto& l : w.client.logs())
                            if (l.find("timeout") != std::string::npos || l.find("fatal") != std::string::npos)
                                out += "  " + l + "\n";
                        return;
                    }
                    auto* seat = dynamic_cast<Game::BVVGamePlaceMy*>(v->placeMy());
                    if (!seat)
                        return;
                    seat->buttonTitleRed(seat->localizable(redKey, redText));
                    seat->buttonTitleGreen(seat->localizable(greenKey, greenText));
                    for (const auto& b : {seat->m_buttonRed, seat->m_buttonGreen, seat->m_buttonEmpty})
                        if (b && b->node())
                            b->node()->setActive(true);
                    if (seat->m_buttonBack && seat->m_buttonBack->node())
                        seat->m_buttonBack->node()->setActive(true);
                });
                w.client.frames(2);
                if (auto g = geometry(); !g.empty())
                    out += std::string(redKey) + " + " + greenKey + ":\n" + g;
            }
        return out;
    }
    // The screen's safe area in scene units.
    BVRect safe()
    {
        return w.client.with([&] {
            const float k = w.client.root().scale();
            const auto a = w.client.platform().screen()->safeArea();
            return BVRect{a.x / k, a.y / k, a.width / k, a.height / k};
        });
    }
};

using Param = std::tuple<size_t, const char*>;

std::string paramName(const ::testing::TestParamInfo<Param>& info)
{
    const auto& g = games()[std::get<0>(info.param)];
    std::string n = std::string(g.name) + (g.seats > 2 ? std::to_string(g.seats) : "") + "_" + std::get<1>(info.param);
    std::string out;
    for (auto c : n)
        out += c == '-' ? std::string("_") : c == '@' ? std::string("_window_") : std::string(1, c);
    return out;
}

// "phone-portrait" is the device's own screen; "phone-portrait@1280x689" its shape in a desktop
// window on a desktop of those pixels.
Platform::BVDeviceProfile profileNamed(const std::string& name)
{
    const auto at = name.find('@');
    const auto device = *Platform::BVDeviceProfile::byName(name.substr(0, at));
    if (at == std::string::npos)
        return device;
    const auto x = name.find('x', at);
    return inADesktopWindow(device, std::stof(name.substr(at + 1, x - at - 1)), std::stof(name.substr(x + 1)));
}

struct TableLayouts : ::testing::TestWithParam<Param> {};

TEST_P(TableLayouts, TheDealtTableFitsTheDevice)
{
    const auto& game = games()[std::get<0>(GetParam())];
    LiveTable t(game, profileNamed(std::get<1>(GetParam())));
    std::string why;
    ASSERT_TRUE(t.seatAndDeal(why)) << why;
    EXPECT_EQ(t.geometry(), "");
    EXPECT_EQ(t.w.client.with([&] {
        auto v = t.view();
        return v ? seatTextsTooSmall(v->node(), t.w.client.root().scale()) : std::string();
    }),
              "");
    // Under a heavy load the client's clock can outrun the service's answers and end in its
    // fatal state; the checks below need the table.
    ASSERT_TRUE(t.w.client.with([&] { return t.view() != nullptr; })) << "on top: " << t.w.topName();
    EXPECT_EQ(t.w.client.with([&] { return seatsOffTheFelt(t.view()->node()); }), "");
    const auto shape = t.restingShape();
    EXPECT_EQ(problems(shape, t.safe()), "") << t.w.client.with([&] {
        auto n = t.view()->node();
        auto safe = n->find("SafeArea");
        return "the view " + text(n->worldRect()) + ", its safe area " + text(safe->worldRect());
    });
    EXPECT_EQ(shape.badges.size(), static_cast<size_t>(game.seats)) << "every seat shown";
    EXPECT_FALSE(shape.fans.empty()) << "the bot's cards are shown";
    EXPECT_EQ(t.buttonsGeometry(), "");
}

INSTANTIATE_TEST_SUITE_P(Devices, TableLayouts,
                         ::testing::Combine(::testing::Values<size_t>(0, 1), ::testing::ValuesIn(kProfiles)),
                         paramName);
// Durak at three to six seats and Bura at three and four, held sideways.
INSTANTIATE_TEST_SUITE_P(Sideways, TableLayouts,
                         ::testing::Combine(::testing::Range<size_t>(2, games().size()),
                                            ::testing::Values("phone-landscape", "tablet-landscape")),
                         paramName);
// The same held upright.
INSTANTIATE_TEST_SUITE_P(Upright, TableLayouts,
                         ::testing::Combine(::testing::Range<size_t>(2, games().size()),
                                            ::testing::Values("phone-portrait", "tablet-portrait")),
                         paramName);

// In narrow desktop windows (a phone's shape about 286 px wide on a 1280x689 desktop, 268 on a
// 1280x644 one) the other seats have the least room: their names, scores and clocks stay at the
// smallest text size or larger (at two and three seats; four and more do not fit such a width).
struct SeatTextsInAWindow : ::testing::TestWithParam<Param> {};

TEST_P(SeatTextsInAWindow, TheOtherSeatsReadAtTheSmallestTextSize)
{
    const auto& game = games()[std::get<0>(GetParam())];
    LiveTable t(game, profileNamed(std::get<1>(GetParam())));
    std::string why;
    ASSERT_TRUE(t.seatAndDeal(why)) << why;
    ASSERT_TRUE(t.w.client.with([&] { return t.view() != nullptr; })) << "on top: " << t.w.topName();
    EXPECT_EQ(t.w.client.with([&] { return seatTextsTooSmall(t.view()->node(), t.w.client.root().scale()); }), "");
    EXPECT_EQ(t.restingShape().badges.size(), static_cast<size_t>(game.seats)) << "every seat shown";
}

INSTANTIATE_TEST_SUITE_P(Windows, SeatTextsInAWindow,
                         ::testing::Combine(::testing::Values<size_t>(0, 1, 2, 6),
                                            ::testing::Values("phone-portrait@1280x689", "phone-portrait@1280x644",
                                                              "tablet-portrait@1280x689", "phone-portrait@1280x1024")),
                         paramName);

// The table view alone under a place that changes its size: the seats, the felt and the card
// places take the shape the height asks for, both ways, and a seat layout put in later (the view
// entered again, as a watcher) takes the shape at once, at two seats and at more.
struct TableShapes : BVConventionFixture {
    static Platform::BVDeviceProfile wholeScreen()
    {
        auto p = Platform::BVDeviceProfile::phoneLandscape();
        p.safeArea = {0.0f, 0.0f, static_cast<float>(p.widthPx), static_cast<float>(p.heightPx)};
        p.cutouts.clear();
        return p;
    }
    TableShapes() : BVConventionFixture(wholeScreen()) {}
};

TEST_F(TableShapes, TheShapeFollowsTheHeightBothWaysAndANewLayoutTakesIt)
{
    Game::Durak::BVVDurakView::registerTemplate();
    auto& lib = Platform::BVTemplateLibrary::current();
    auto view = lib.get(Game::Durak::BVVDurakView::templateName)->build();
    gamePlace->addChild(view);
    auto safe = view->find("SafeArea");
    ASSERT_TRUE(safe);
    // As the view enters a role: the old layout goes, the new one comes under the safe area.
    auto enter = [&](const std::string& layout) {
        for (auto& c : std::vector<BVNodePtr>(safe->children()))
            if (c->name().rfind("Layout", 0) == 0) {
                c->setParent(nullptr);
                c->destroy();
            }
        safe->addChild(lib.get(layout)->build());
    };
    auto anchorOf = [&](const std::string& path) {
        auto n = safe->find(path);
        return n ? n->transform().anchorMin() : Platform::BVVector2{-1.0f, -1.0f};
    };
    struct Step {
        const char* what;
        float width, height;
        const char* layout; // entered at this step, or none
        bool wide;
        bool whole; // the felt under every seat (wide, or upright at more than two)
    };
    const std::vector<Step> steps{
        {"sideways", 1170.0f, 428.0f, "LayoutP_2", true, true},
        {"upright", 1080.0f, 1988.0f, nullptr, false, false},
        {"sideways again", 1170.0f, 428.0f, nullptr, true, true},
        {"watching sideways", 1170.0f, 428.0f, "LayoutW_2", true, true},
        {"three seats sideways", 1170.0f, 428.0f, "LayoutP_3", true, true},
        {"three seats upright", 1080.0f, 1988.0f, nullptr, false, true},
        {"two seats upright again", 1080.0f, 1988.0f, "LayoutP_2", false, false},
        {"six seats watched upright", 1080.0f, 1988.0f, "LayoutW_6", false, true},
        {"six seats watched sideways", 1170.0f, 428.0f, nullptr, true, true},
    };
    std::string entered;
    for (const auto& step : steps) {
        scene.setSize(step.width, step.height);
        if (step.layout)
            enter(step.layout);
        probe.step(3);
        if (step.layout)
            entered = step.layout;
        const auto mine = anchorOf(entered + "/Place0");
        const auto held = step.wide ? Platform::BVVector2{0.0f, 0.0f} : Platform::BVVector2{0.5f, 0.0f};
        EXPECT_EQ(mine.x, held.x) << step.what;
        EXPECT_EQ(mine.y, held.y) << step.what;
        // The felt under the seats (wide, or upright at more) or between the side seats (tall at
        // two); the hand a band from the left (wide, or upright at more) or over my seat's middle.
        const auto felt = safe->find("Table")->transform().offsetMin();
        EXPECT_EQ(felt.x < Views::Style::padding, step.whole) << step.what << ": felt from " << felt.x;
        const auto hand = safe->find("Table/GameLayer/Player 0 Field")->transform().anchorMin();
        EXPECT_EQ(hand.x, step.whole ? 0.0f : 0.5f) << step.what;
    }
}

// The measure itself: a shape with each fault is named, a clean one passes.
TEST(TableShapeCheck, EachFaultIsNamed)
{
    const BVRect felt{0, 0, 1000, 500}, safe{0, 0, 1000, 500};
    struct Case {
        const char* name;
        std::function<void(TableShape&)> spoil;
        const char* says; // "" when clean
    };
    const std::vector<Case> cases{
        {"clean", [](TableShape&) {}, ""},
        {"a card off the felt", [](TableShape& s) { s.hand.push_back({"my card", {950, 10, 72, 100}}); },
         "off the felt"},
        {"the stock outside the safe area",
         [](TableShape& s) { s.table.push_back({"the stock", {-20, 200, 72, 100}}); }, "outside the safe area"},
        {"a badge over my hand", [](TableShape& s) { s.badges.push_back({"Place1", {420, 60, 200, 150}}); },
         "Place1's badge"},
        {"two badges over each other",
         [](TableShape& s) {
             s.badges.push_back({"Place1", {700, 300, 200, 150}});
             s.badges.push_back({"Place2", {750, 320, 200, 150}});
         },
         "over Place2's"},
        {"a fan over the field", [](TableShape& s) { s.fans.push_back({"Place1 fan", {410, 250, 40, 56}}); },
         "Place1 fan"},
        {"no hand", [](TableShape& s) { s.hand.clear(); }, "no cards in my hand"},
    };
    for (const auto& c : cases) {
        TableShape s;
        s.felt = felt;
        s.badges.push_back({"Place0", {10, 10, 300, 200}});
        s.hand.push_back({"my card", {400, 10, 72, 100}});
        s.table.push_back({"the field", {350, 220, 500, 200}});
        c.spoil(s);
        const auto said = problems(s, safe);
        if (std::string(c.says).empty())
            EXPECT_EQ(said, "") << c.name;
        else
            EXPECT_NE(said.find(c.says), std::string::npos) << c.name << ": " << said;
    }
}

bool fieldHasCards(LiveTable& t)
{
    auto v = t.view();
    if (auto d = std::dynamic_pointer_cast<Game::Durak::BVVDurak>(v); d && d->m_field)
        for (auto& w : d->m_field->pieces())
            if (auto c = w.lock(); c && c->model())
                return true;
    if (auto b = std::dynamic_pointer_cast<Game::Bura::BVVBura>(v); b && b->m_field)
        for (auto& w : b->m_field->pieces())
            if (auto c = w.lock(); c && c->model())
                return true;
    return false;
}

void playOnce(LiveTable& t, std::mt19937& rng)
{
    auto v = t.view();
    auto* helper = v ? v->adapterHelper() : nullptr;
    if (auto* c = dynamic_cast<Game::Durak::BVADurak*>(helper); c && c->durak() && c->m_state == 2) {
        auto m = c->durak();
        auto place = m->placeMy();
        if (!place)
            return;
        auto moves = m->table().legalMoves(place->id() - 1);
        std::vector<Game::Durak::BVDurakMove> cards;
        for (const auto& mv : moves)
            if (mv.kind == Game::Durak::BVDurakMove::Turn)
                cards.push_back(mv);
        if (!cards.empty())
            c->gameSendAll(Game::Durak::BVDurakRecords::move(cards[rng() % cards.size()]));
    }
    if (auto* c = dynamic_cast<Game::Bura::BVABura*>(helper); c && c->bura() && c->m_state == 2) {
        auto m = c->bura();
        const auto& tb = m->table();
        if (tb.m_next != m->myIndex())
            return;
        std::vector<std::vector<int32_t>> plays;
        for (const auto& e : tb.m_avail)
            if (e.size() < 5)
                plays.push_back(e);
        if (!plays.empty())
            m->turn(Game::Bura::buraWriteList(plays[rng() % plays.size()]));
    }
}

// My seat's name, while the rules show my Take or Pass: the nick stays shown, with its text, clear
// of every button of my seat (they stand in a row of their own under it). My client plays its
// legal cards until a red or green button shows.
struct MyNameWithButtons : TableLayouts {};

TEST_P(MyNameWithButtons, MyNameStaysWhileTakeOrPassShows)
{
    const auto& game = games()[std::get<0>(GetParam())];
    LiveTable t(game, *Platform::BVDeviceProfile::byName(std::get<1>(GetParam())));
    std::string why;
    ASSERT_TRUE(t.seatAndDeal(why)) << why;
    std::mt19937 rng(5);
    int64_t frames = 0;
    auto seat = [&]() -> Game::BVVGamePlaceMy* {
        auto v = t.view();
        return v ? dynamic_cast<Game::BVVGamePlaceMy*>(v->placeMy()) : nullptr;
    };
    auto buttonShown = [&] {
        auto* s = seat();
        return s && ((s->m_buttonRed && shownNode(s->m_buttonRed->node())) ||
                     (s->m_buttonGreen && shownNode(s->m_buttonGreen->node())));
    };
    ASSERT_TRUE(t.w.until(
        [&] {
            if (buttonShown())
                return true;
            if (++frames % 30 == 0)
                playOnce(t, rng);
            return false;
        },
        30000))
        << "neither Take nor Pass showed";
    t.w.client.frames(2);
    const std::string said = t.w.client.with([&]() -> std::string {
        auto* s = seat();
        if (!s || !buttonShown())
            return "the button went before the look";
        auto user = s->m_placeBase ? s->m_placeBase->m_user : nullptr;
        auto nick = user ? user->m_nick : nullptr;
        if (!nick || !shownNode(nick->node()))
            return "my nick is hidden";
        if (nick->text().empty())
            return "my nick shows no text";
        const auto at = nick->node()->worldRect();
        std::string out;
        for (const auto& b : {s->m_buttonRed, s->m_buttonGreen, s->m_buttonEmpty})
            if (b && shownNode(b->node()) && overlap(at, b->node()->worldRect()))
                out += "my nick " + text(at) + " under the button " + text(b->node()->worldRect()) + "; ";
        return out;
    });
    EXPECT_EQ(said, "");
}

INSTANTIATE_TEST_SUITE_P(Devices, MyNameWithButtons,
                         ::testing::Combine(::testing::Values<size_t>(0, 1), ::testing::ValuesIn(kProfiles)),
                         paramName);

#ifdef BV_DURAK_UI_WINDOW
// A bout at each table, drawn: my client plays its own legal moves (through its rules model, as
// its table view would) until cards lie on the field.
struct TableLayoutShots : TableLayouts {};

TEST_P(TableLayoutShots, ABoutDrawn)
{
    if (!haveDisplay())
        GTEST_SKIP() << "no display (DISPLAY unset): the window tests run under xvfb-run";
    const auto& game = games()[std::get<0>(GetParam())];
    const auto profile = profileNamed(std::get<1>(GetParam()));
    LiveTable t(game, profile);
    std::string why;
    ASSERT_TRUE(t.seatAndDeal(why)) << why;
    std::mt19937 rng(11);
    int64_t sent = 0;
    ASSERT_TRUE(t.w.until(
        [&] {
            if (fieldHasCards(t))
                return true;
            if (++sent % 30 == 0)
                playOnce(t, rng);
            return false;
        },
        30000))
        << "no card on the field";
    t.w.run(1500);
    const char* env = std::getenv("BV_SHOTS_DIR");
    BVTempDir tmp;
    std::filesystem::path dir = env && *env ? std::filesystem::path(env) : tmp.makeDir("shots");
    std::filesystem::create_directories(dir);
    Platform::BVWindow window(t.w.client.scene(), profile);
    std::string error;
    if (!window.open("tables", error))
        GTEST_SKIP() << "no window: " << error;
    auto file = dir / (paramName({GetParam(), 0}) + ".png");
    ASSERT_TRUE(t.w.client.with([&] { return window.draw(file, &error); })) << error;
    EXPECT_GT(std::filesystem::file_size(file), 0u);
}

INSTANTIATE_TEST_SUITE_P(Devices, TableLayoutShots,
                         ::testing::Combine(::testing::Values<size_t>(0, 1, 3, 5),
                                            ::testing::Values("phone-portrait", "phone-landscape", "tablet-portrait",
                                                              "tablet-landscape")),
                         paramName);
// Three seats in a narrow window, upright.
INSTANTIATE_TEST_SUITE_P(Windows, TableLayoutShots,
                         ::testing::Combine(::testing::Values<size_t>(2, 6),
                                            ::testing::Values("phone-portrait@1280x689")),
                         paramName);
#endif

} // namespace
} // namespace BV::Test
