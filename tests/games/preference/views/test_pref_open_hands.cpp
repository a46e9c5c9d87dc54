// The Preference table held upright at whist, the two others' hands laid open: every card of
// theirs stands clear of the trick's cards and of my hand, the trick's cards clear of my hand,
// and my ten cards keep their size, on a screen that plays by clicks (a desktop window in an
// upright shape) and on one that plays by touch.
#include "tests/games/preference/views/BVPrefViewFixture.h"
#include "tests/support/BVHandCards.h"
#include "tests/support/BVSeatTexts.h"
#include "tests/support/BVTableSpots.h"
#include "tests/support/BVWindowProfile.h"

#include "games/preference/views/BVVPrefPlace.h"
#include "ui/style/BVVKit.h"

#include "platform/files/BVResourceDir.h"

#include "game/cards/views/BVVCardCollection.h"
#include "game/cards/views/BVVCardTrash.h"
#include "game/cards/views/BVVCardSet.h"
#include "game/cards/views/BVVCardSpriteStorage.h"

#if defined(BV_PREF_VIEWS_WINDOW)
#include "platform/window/BVPointerRouter.h"
#include "platform/window/BVWindow.h"
#include "tests/support/BVTableShots.h"
#include "tests/window/BVWindowFixture.h"
#endif

#include <algorithm>
#include <map>
#include <sstream>

namespace BV::Test {
namespace {

using namespace Game::Pref;
namespace Card = Game::Cards::Card;

struct OpenCase {
    const char* device;
    bool clicks;
    // The device's shape in a window on a desktop of these pixels, as the host shows it (none: the
    // device's own screen).
    float desktopWidth = 0.0f, desktopHeight = 0.0f;
    bool window() const { return desktopWidth > 0.0f; }
};

Platform::BVDeviceProfile profileOf(const OpenCase& c)
{
    const auto found = Platform::BVDeviceProfile::byName(c.device); // by value: keep it past this line
    const auto& p = *found;
    return c.window() ? inADesktopWindow(p, c.desktopWidth, c.desktopHeight) : p;
}

std::string openCaseName(const ::testing::TestParamInfo<OpenCase>& info)
{
    const auto& c = info.param;
    std::string n = std::string(c.device) +
                    (c.window() ? "_window" + std::to_string(static_cast<int>(c.desktopHeight)) : "") +
                    (c.clicks ? "_clicks" : "_touch");
    for (auto& c : n)
        if (c == '-')
            c = '_';
    return n;
}

struct PrefOpenHands : PrefTableFixture, ::testing::WithParamInterface<OpenCase> {
    Platform::BVNodePtr storage;
    PrefOpenHands()
        : PrefTableFixture(profileOf(GetParam()),
                           std::filesystem::path(BV_SOURCE_DIR) / "resources")
    {
        runtime.setResources(std::make_shared<Platform::BVResourceDir>(std::string(BV_SOURCE_DIR) + "/resources"));
        storage = Card::BVVCardSpriteStorage::standard();
        Card::BVVCardSet::install();
        platform->setPointerInput(GetParam().clicks);
    }

    // Whist in play: ten cards in each hand, the two others' open.
    void dealAtWhist(std::vector<BVMPrefPlaceBase*>& others)
    {
        adapter->roundRun = true;
        pref->m_state = BVPrefStateGame;
        enterAs(Game::BVAGame::playerType, 1);
        pref->m_deck->clean();
        pref->m_deck->fill(32);
        pref->m_deck->cardsUse("1,2,3,4,5,6,7,8,9,10")->move(pref->m_deck, my()->m_hand);
        for (int32_t i = 0; i < pref->placeCount(); ++i)
            if (auto* seat = pref->seatAt(i); seat && seat != my())
                others.push_back(seat);
        ASSERT_EQ(others.size(), 2u);
        pref->m_deck->cardsUse("11,12,13,14,15,16,17,18,19,20")->move(pref->m_deck, others[0]->m_hand);
        pref->m_deck->cardsUse("21,22,23,24,25,26,27,28,29,30")->move(pref->m_deck, others[1]->m_hand);
    }

    // The shown cards of a collection's view, as rectangles on the screen.
    static std::vector<Platform::BVRect> cardRects(const std::shared_ptr<Card::BVMCardCollection>& model)
    {
        std::vector<Platform::BVRect> out;
        auto view = model ? std::dynamic_pointer_cast<Card::BVVCardCollection>(model->view()) : nullptr;
        if (!view)
            return out;
        for (const auto& c : view->livePieces())
            if (c && c->node() && c->node()->activeInHierarchy())
                out.push_back(Platform::boundsOf(c->node()->worldCorners()));
        return out;
    }
};

// A card of `a` over a card of `b`, as a line for each pair; "" when none is.
std::string overEach(const char* aName, const std::vector<Platform::BVRect>& a, const char* bName,
                     const std::vector<Platform::BVRect>& b)
{
    std::string out;
    for (const auto& x : a)
        for (const auto& y : b)
            if (TableSpots::overlap(x, y))
                out += std::string(aName) + " " + TableSpots::text(x) + " over " + bName + " " + TableSpots::text(y) +
                       "\n";
    return out;
}

TEST_P(PrefOpenHands, AtWhistTheOpenHandsStandClearOfTheTrickAndMyHand)
{
    std::vector<BVMPrefPlaceBase*> others;
    ASSERT_NO_FATAL_FAILURE(dealAtWhist(others));
    // A whole trick: a card in front of each seat.
    pref->m_deck->cardsUse("31,32")->move(pref->m_deck, pref->m_roundField);
    others[0]->m_hand->cardsUse("11")->move(others[0]->m_hand, pref->m_roundField);
    // Tricks taken before, in each other's pile under its badge.
    others[0]->m_hand->cardsUse("12")->move(others[0]->m_hand, others[0]->m_trick);
    others[1]->m_hand->cardsUse("30")->move(others[1]->m_hand, others[1]->m_trick);
    run(1500);

    auto look = [&](const std::string& at) {
        const auto mine = cardRects(my()->m_hand);
        const auto left = cardRects(others[0]->m_hand);
        const auto right = cardRects(others[1]->m_hand);
        const auto trick = cardRects(pref->m_roundField);
        // A pile shows its top card over the pile's place.
        std::vector<Platform::BVRect> piles;
        for (auto* seat : others)
            if (auto v = std::dynamic_pointer_cast<Place::BVVPrefPlace>(seat->view()); v && v->m_trick && v->m_trick->node())
                piles.push_back(Platform::boundsOf(v->m_trick->node()->worldCorners()));
        ASSERT_EQ(mine.size(), 10u) << at;
        ASSERT_EQ(left.size(), 8u) << at;
        ASSERT_EQ(right.size(), 9u) << at;
        ASSERT_EQ(piles.size(), 2u) << at;
        ASSERT_EQ(trick.size(), 3u) << at;
        EXPECT_EQ(overEach("a left open card", left, "a trick card", trick), "") << at;
        EXPECT_EQ(overEach("a right open card", right, "a trick card", trick), "") << at;
        EXPECT_EQ(overEach("a left open card", left, "a right open card", right), "") << at;
        EXPECT_EQ(overEach("a left open card", left, "a taken trick", piles), "") << at;
        EXPECT_EQ(overEach("a right open card", right, "a taken trick", piles), "") << at;
        EXPECT_EQ(overEach("a left open card", left, "my card", mine), "") << at;
        EXPECT_EQ(overEach("a right open card", right, "my card", mine), "") << at;
        EXPECT_EQ(overEach("a trick card", trick, "my card", mine), "") << at;
        // The score button covers no card to press or to see, and no seat's badge covers one.
        std::vector<Platform::BVRect> button, badges;
        if (auto b = firstNamed(gamePlace, "PulyaButtonPlace"); b && b->activeInHierarchy())
            button.push_back(b->worldRect());
        ASSERT_EQ(button.size(), 1u) << at;
        // (Held sideways a button drawn too small goes to the window's bar, which this table
        // has none of.)
        if (scene.rootRect().width <= scene.rootRect().height) {
            EXPECT_GE(std::min(button[0].width, button[0].height), Views::Style::touchMin - 0.5f)
                << at << ": the score button " << TableSpots::text(button[0]);
        }
        gamePlace->visit(false, [&](const Platform::BVNode& n) {
            if (n.name() == "Badge" && n.activeInHierarchy())
                badges.push_back(n.worldRect());
            return true;
        });
        ASSERT_EQ(badges.size(), 3u) << at;
        using Named = std::pair<const char*, const std::vector<Platform::BVRect>*>;
        for (const auto& [name, cards] : {Named{"my card", &mine}, Named{"a left open card", &left},
                                          Named{"a right open card", &right}, Named{"a trick card", &trick}}) {
            EXPECT_EQ(overEach("the score button", button, name, *cards), "") << at;
            EXPECT_EQ(overEach("a badge", badges, name, *cards), "") << at;
        }
        auto hand = std::dynamic_pointer_cast<Card::BVVCardCollection>(my()->m_hand->view());
        ASSERT_TRUE(hand) << at;
        EXPECT_EQ(handCardsTooSmall(cardNodes(*hand), scale), "") << at;
        // The others' badges are read, not pressed: their texts at least the smallest text size.
        EXPECT_EQ(seatTextsTooSmall(gamePlace, scale), "") << at;
        // In a window's narrow upright felt the card places reach past it onto the screen by
        // design (as my hand does): there only the seats' badges must keep off every place (the
        // others' hands, the trick, the stock, the discard, the line, the widow, the score
        // button).
        const auto off = spotsOffTheFelt(gamePlace, {"PulyaButtonPlace"});
        if (!GetParam().window()) {
            EXPECT_EQ(check(gamePlace), "") << at;
            EXPECT_EQ(off, "") << at;
        } else {
            std::istringstream lines(off);
            for (std::string line; std::getline(lines, line);)
                EXPECT_EQ(line.find("badge"), std::string::npos) << at << ": " << line;
        }
    };
    look("the whole screen");
    if (!GetParam().window())
        return;
    // BV_SHOTS_DIR: the table at each height the loop below lays it for, as pictures.
    auto shoot = [&](float h) {
#if defined(BV_PREF_VIEWS_WINDOW)
        if (!std::getenv("BV_SHOTS_DIR") || !haveDisplay())
            return;
        auto p = profile;
        p.heightPx = static_cast<int32_t>(h * scale);
        p.safeArea.height = std::min(p.safeArea.height, static_cast<float>(p.heightPx));
        Platform::BVWindow window(scene, p);
        std::string error;
        if (!window.open("preference", error))
            return;
        window.draw(shotsDir(tmp) / ("pref-open-" + openCaseName({GetParam(), 0}) + "-" +
                                     std::to_string(static_cast<int>(h)) + ".png"),
                    &error);
#else
        (void)h;
#endif
    };
    // In the window the client's bars take part of its height: the table at every height it may
    // be left, the width kept, down to the shortest upright window it is laid out for.
    const float width = scene.rootRect().width, high = scene.rootRect().height;
    for (float h = high - 20.0f; h >= 560.0f && h > width; h -= 20.0f) {
        scene.setSize(width, h);
        run(300);
        look("the table " + std::to_string(static_cast<int>(h)) + " high");
        shoot(h);
    }
}

// A short upright window (the table about 286 x 470 on a phone's shape, 388 x 470 on a
// tablet's) has no band on the felt the score button's height: it stands in the window's bar
// beside the menu, the caption left room, and covers no card; on a taller table it is back on
// the felt.
// Its cases are the short desktop windows only.
struct PrefShortWindow : PrefOpenHands {};

TEST_P(PrefShortWindow, InAShortWindowTheScoreButtonStandsInTheBar)
{
    ASSERT_TRUE(GetParam().window() && GetParam().desktopHeight <= 700.0f) << "a short desktop window's case";
    namespace Kit = Views::Kit;
    // The window's navigation bar as it stands over the table: back, caption, menu.
    auto place = gamePlace->addChild("NavbarPlace");
    Kit::topBand(place, Views::Style::barHeight);
    auto bar = place->addChild("Bar");
    Kit::fill(bar);
    auto caption = bar->addChild("CaptionLabel");
    const float inset = Views::Style::iconButton + 2.0f * Views::Style::gap;
    Kit::fill(caption, inset, 0.0f, inset, 0.0f);
    std::vector<BVMPrefPlaceBase*> others;
    ASSERT_NO_FATAL_FAILURE(dealAtWhist(others));
    const float width = scene.rootRect().width, high = scene.rootRect().height;
    // Every card shown on the table, and the score button's place.
    auto cards = [&] {
        std::vector<Platform::BVRect> out;
        for (auto& c : gamePlace->componentsInChildren<Card::BVVCard>(false))
            if (c->node() && c->node()->activeInHierarchy())
                out.push_back(Platform::boundsOf(c->node()->worldCorners()));
        return out;
    };
    auto button = [&] { return firstNamed(gamePlace, "PulyaButtonPlace"); };
    scene.setSize(width, 470.0f);
    run(300);
    auto b = button();
    ASSERT_TRUE(b && b->activeInHierarchy());
    EXPECT_EQ(b->parent(), bar) << "the score button " << TableSpots::text(b->worldRect());
    EXPECT_GE(std::min(b->worldRect().width, b->worldRect().height), Views::Style::touchMin - 0.5f);
    EXPECT_EQ(overEach("the score button", {b->worldRect()}, "a card", cards()), "");
    EXPECT_LE(caption->worldRect().x + caption->worldRect().width, b->worldRect().x + 0.5f)
        << "the caption runs under the score button";
    EXPECT_GT(caption->worldRect().width, 0.0f);
    // Taller again: on the felt, the caption at its width.
    scene.setSize(width, high);
    run(300);
    b = button();
    ASSERT_TRUE(b);
    EXPECT_NE(b->parent(), bar);
    EXPECT_EQ(overEach("the score button", {b->worldRect()}, "a card", cards()), "");
    EXPECT_NEAR(caption->worldRect().width, bar->worldRect().width - 2.0f * inset, 0.5f);
    // The bar outlives the table: the button leaves it with the table.
    scene.setSize(width, 470.0f);
    run(300);
    ASSERT_TRUE(bar->find("PulyaButtonPlace"));
    table->destroy();
    EXPECT_FALSE(bar->find("PulyaButtonPlace"));
    EXPECT_NEAR(caption->worldRect().width, bar->worldRect().width - 2.0f * inset, 0.5f);
}

#if defined(BV_PREF_VIEWS_WINDOW)
bool under(Platform::BVNodePtr n, const Platform::BVNodePtr& root)
{
    for (; n; n = n->parent())
        if (n == root)
            return true;
    return false;
}

// Trick after trick to each seat's pile: on no frame of the cards' way to a pile does a card on
// its way or on the pile take a press on a card of an open hand (it is drawn over it but is
// nothing to press), and where the cards come to rest on a pile none lies over a card of
// an open hand, at every count of cards left in the hands.
TEST_P(PrefOpenHands, TakenTricksKeepOffTheOpenHandsAndTakeNoPress)
{
    adapter->roundRun = true;
    pref->m_state = BVPrefStateGame;
    enterAs(Game::BVAGame::playerType, 1);
    pref->m_deck->clean();
    pref->m_deck->fill(32);
    std::vector<BVMPrefPlaceBase*> seats{my()};
    for (int32_t i = 0; i < pref->placeCount(); ++i)
        if (auto* seat = pref->seatAt(i); seat && seat != my())
            seats.push_back(seat);
    ASSERT_EQ(seats.size(), 3u);
    for (int s = 0; s < 3; ++s) {
        std::string ids;
        for (int k = 1; k <= 10; ++k)
            ids += (ids.empty() ? "" : ",") + std::to_string(10 * s + k);
        pref->m_deck->cardsUse(ids)->move(pref->m_deck, seats[s]->m_hand);
    }
    run(1500);
    auto pileOf = [&](BVMPrefPlaceBase* seat) -> Platform::BVNodePtr {
        if (seat == my()) {
            auto v = std::dynamic_pointer_cast<Place::BVVPrefPlaceMy>(seat->view());
            return v && v->m_trick ? v->m_trick->node() : nullptr;
        }
        auto v = std::dynamic_pointer_cast<Place::BVVPrefPlace>(seat->view());
        return v && v->m_trick ? v->m_trick->node() : nullptr;
    };
    std::vector<Platform::BVNodePtr> piles;
    for (auto* seat : seats)
        piles.push_back(pileOf(seat));
    for (const auto& p : piles)
        ASSERT_TRUE(p);
    auto openCards = [&] {
        std::vector<Platform::BVNodePtr> out;
        for (int s = 1; s < 3; ++s)
            if (auto v = std::dynamic_pointer_cast<Card::BVVCardCollection>(seats[s]->m_hand->view()))
                for (const auto& c : v->livePieces())
                    if (c && c->node() && c->node()->activeInHierarchy())
                        out.push_back(c->node());
        return out;
    };
    // A press on a point of an open card that a pile (or a card on its way to one) takes; only
    // where something of a pile is drawn over the card.
    auto pileTakes = [&](const Platform::BVNodePtr& card, const std::vector<Platform::BVRect>& drawn) {
        const auto r = Platform::boundsOf(card->worldCorners());
        if (std::none_of(drawn.begin(), drawn.end(), [&](const auto& d) { return TableSpots::overlap(d, r); }))
            return false;
        for (int j = 1; j < 5; ++j)
            for (int i = 1; i < 10; ++i) {
                const Platform::BVVector2 p{r.x + r.width * static_cast<float>(i) / 10.0f,
                                            r.y + r.height * static_cast<float>(j) / 5.0f};
                const auto top = Platform::BVPointerRouter::hit(scene, p);
                for (const auto& pile : piles)
                    if (under(top, pile))
                        return true;
            }
        return false;
    };
    for (int trick = 1; trick <= 9; ++trick) {
        const std::string at = "trick " + std::to_string(trick);
        for (int s = 0; s < 3; ++s)
            seats[s]->m_hand->cardsUse(std::to_string(10 * s + trick))->move(seats[s]->m_hand, pref->m_roundField);
        run(1500);
        // Each seat takes tricks in turn, the seats across most.
        auto* taker = seats[trick % 3 == 0 ? 0 : trick % 3];
        auto pile = piles[trick % 3 == 0 ? 0 : trick % 3];
        pref->m_roundField->cardsUse(std::to_string(trick) + "," + std::to_string(10 + trick) + "," +
                                     std::to_string(20 + trick))
            ->move(pref->m_roundField, taker->m_trick);
        std::map<const Platform::BVNode*, Platform::BVRect> lastSeen;
        std::string blocked;
        for (int frame = 0; frame < 100; ++frame) {
            probe.step(1, 20);
            for (const auto& v : pile->componentsInChildren<Card::BVVCard>(false))
                if (v->node() && v->node()->activeInHierarchy())
                    lastSeen[v->node().get()] = Platform::boundsOf(v->node()->worldCorners());
            std::vector<Platform::BVRect> drawn;
            for (const auto& item : scene.drawList())
                if (std::any_of(piles.begin(), piles.end(), [&](const auto& p) { return under(item.node, p); }))
                    drawn.push_back(Platform::boundsOf(item.corners));
            if (blocked.empty())
                for (const auto& c : openCards())
                    if (pileTakes(c, drawn))
                        blocked = "frame " + std::to_string(frame) + ": a pile takes a press on an open card at " +
                                  TableSpots::text(Platform::boundsOf(c->worldCorners()));
        }
        EXPECT_EQ(blocked, "") << at;
        std::vector<Platform::BVRect> rest, open;
        for (const auto& [n, r] : lastSeen)
            rest.push_back(r);
        for (const auto& c : openCards())
            open.push_back(Platform::boundsOf(c->worldCorners()));
        EXPECT_FALSE(rest.empty()) << at << ": the trick's cards reach the pile";
        EXPECT_EQ(overEach("a card on a pile", rest, "an open card", open), "") << at;
    }
}
#endif

INSTANTIATE_TEST_SUITE_P(Upright, PrefOpenHands,
                         ::testing::Values(OpenCase{"phone-portrait", true, 1600.0f, 1000.0f},
                                           OpenCase{"tablet-portrait", true, 1600.0f, 1000.0f},
                                           OpenCase{"phone-portrait", true, 1280.0f, 1024.0f},
                                           OpenCase{"tablet-portrait", true, 1280.0f, 1024.0f},
                                           OpenCase{"phone-portrait", true, 1366.0f, 768.0f},
                                           OpenCase{"tablet-portrait", true, 1366.0f, 768.0f},
                                           // Windows 620 and 580 high.
                                           OpenCase{"phone-portrait", true, 1280.0f, 689.0f},
                                           OpenCase{"tablet-portrait", true, 1280.0f, 689.0f},
                                           OpenCase{"phone-portrait", true, 1280.0f, 644.0f},
                                           OpenCase{"tablet-portrait", true, 1280.0f, 644.0f},
                                           OpenCase{"phone-portrait", true}, OpenCase{"tablet-portrait", true},
                                           OpenCase{"phone-portrait", false}, OpenCase{"tablet-portrait", false}),
                         openCaseName);

INSTANTIATE_TEST_SUITE_P(Upright, PrefShortWindow,
                         ::testing::Values(OpenCase{"phone-portrait", true, 1280.0f, 689.0f},
                                           OpenCase{"tablet-portrait", true, 1280.0f, 689.0f},
                                           OpenCase{"phone-portrait", true, 1280.0f, 644.0f},
                                           OpenCase{"tablet-portrait", true, 1280.0f, 644.0f}),
                         openCaseName);

// Held sideways the open hands stand in the middle block above the round's field.
INSTANTIATE_TEST_SUITE_P(Sideways, PrefOpenHands,
                         ::testing::Values(OpenCase{"tablet-landscape", true}, OpenCase{"phone-landscape", true}),
                         openCaseName);

} // namespace
} // namespace BV::Test
