// The poker table laid out on each device profile the editions use: a dealt hand (the table
// cards, the pot's chips and label, my cards, the bets and the dealer button) from my seat and as
// a watcher passes the geometry checks and keeps its places on the felt, clear of the seats.
#include "tests/game/views/BVGameViewFixture.h"
#include "tests/support/BVCardTableViews.h"
#include "tests/support/BVHandCards.h"
#include "tests/support/BVOnDevice.h"
#include "tests/support/BVTableShots.h"
#include "tests/support/BVTableSpots.h"
#include "tests/support/BVClientScale.h"
#include "tests/support/BVDrawnOver.h"
#include "tests/support/BVTempDir.h"
#include "tests/support/BVShippedTexts.h"

#ifdef BV_POKER_VIEWS_WINDOW
#include "tests/window/BVWindowFixture.h"
#endif

#include "games/poker/BVMPoker.h"
#include "games/poker/BVMPokerConvention.h"
#include "games/poker/views/BVVPoker.h"
#include "games/poker/views/BVVPokerChip.h"
#include "games/poker/views/BVVPokerPlace.h"

#include "game/cards/views/BVVCardCollection.h"
#include "game/cards/views/BVVCardSet.h"
#include "game/cards/views/BVVCardSpriteStorage.h"
#include "game/framework/BVMGameUser.h"
#include "model/users/BVMUser.h"
#include "platform/files/BVResourceDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <sstream>
#include <tuple>
#include <utility>

namespace BV::Test {
namespace {

using namespace Game::Poker;
using namespace Game::Poker::Place;

// What lies over my cards: the block's pieces, every other seat's badge, and any seat's bet and
// dealer button.
std::string overMyCards(const Platform::BVNodePtr& at, const std::vector<Platform::BVNodePtr>& cards)
{
    std::vector<Platform::BVNodePtr> pieces;
    std::function<void(const Platform::BVNodePtr&, bool, bool)> walk = [&](const Platform::BVNodePtr& n, bool seat,
                                                                           bool other) {
        if (!n->activeInHierarchy())
            return;
        const auto& name = n->name();
        const bool marker = name.rfind("Place", 0) == 0 && name.find(' ') == std::string::npos;
        seat = seat || marker;
        other = other || (marker && name != "Place0");
        if (name == "Field" || name == "Pot" || name == "PotLabel" || name == "Deck" || name == "Trash" ||
            (seat && (name == "Dealer" || name == "Chips")) || (other && name == "Badge"))
            pieces.push_back(n);
        for (const auto& c : n->children())
            walk(c, seat, other);
    };
    walk(at, false, false);
    std::string out;
    for (const auto& card : cards) {
        if (!card || !card->activeInHierarchy())
            continue;
        const auto c = card->worldRect();
        for (const auto& p : pieces) {
            const auto r = p->worldRect();
            if (r.x < c.x + c.width - 1.0f && c.x < r.x + r.width - 1.0f && r.y < c.y + c.height - 1.0f &&
                c.y < r.y + r.height - 1.0f)
                out += p->parent()->name() + "/" + p->name() + " over my " + card->name() + "\n";
        }
    }
    return out;
}

struct PokerGeometry : BVOnDevice<BVGameViewFixture>, ::testing::WithParamInterface<std::tuple<const char*, int32_t>> {
    std::shared_ptr<BVMPoker> poker = std::make_shared<BVMPoker>();
    std::shared_ptr<BVVPoker> table;
    Platform::BVNodePtr storage;

    PokerGeometry() : BVOnDevice(std::get<0>(GetParam()), true)
    {
        runtime.setResources(std::make_shared<Platform::BVResourceDir>(std::string(BV_SOURCE_DIR) + "/resources"));
        storage = Game::Cards::Card::BVVCardSpriteStorage::standard();
        Game::Cards::Card::BVVCardSet::install();
        poker->m_convention = std::make_shared<Convention::BVMPokerConvention>("pokers_texas");
        seatTable<BVMPokerPlaceMy, BVMPokerPlaceOther>(*this, *poker,
                                                       {.seats = std::get<1>(GetParam()), .longNicks = true});
        table = mountTable<BVVPoker>(*this, poker);
    }
    ~PokerGeometry() override { leaveTable(*this, *poker); }

    // A hand on the turn: four table cards, a pot of 1,870, every seat in with a bet, my cards.
    void deal()
    {
        poker->m_state = BVPokerStateShop;
        poker->m_round = 3;
        poker->m_bank = 187000;
        poker->m_tableCards = "1,14,27,40";
        poker->tableCardsToField(poker->m_tableCards);
        for (auto& p : poker->m_places) {
            auto* s = dynamic_cast<BVMPokerPlaceBase*>(p.get());
            s->m_placeState = BVPokerPlaceStateGame;
            s->m_gameBalance = 123456789;
            s->m_bet = 5500;
            s->m_button = s->id() == 2;
            s->m_cards = s->isMy() ? "12,25" : "0,0";
        }
    }
    // A table card's width in the scene's units (the field holds five cards of 72 by 100 in a row).
    float tableCardWidth() const
    {
        auto field = table->m_gameLayer ? table->m_gameLayer->find("Field") : nullptr;
        return field ? field->worldRect().height * 72.0f / 100.0f : 0.0f;
    }
    void betsShown()
    {
        for (auto& p : poker->m_places)
            if (auto* v = dynamic_cast<BVMPokerPlaceBase*>(p.get())->placePoker())
                v->call(5500);
        run(1500);
    }
};

TEST_P(PokerGeometry, ADealtHandFromBothSides)
{
    deal();
    enterAs(Game::BVAGame::playerType, 1);
    betsShown();
    auto hand = std::dynamic_pointer_cast<Game::Cards::Card::BVVCardCollection>(poker->seatMy()->m_hand->view());
    ASSERT_TRUE(hand) << "my cards are on screen";
    ASSERT_TRUE(table->m_stackBank && table->m_stackBank->node()->activeSelf()) << "the pot's chips show";
    EXPECT_EQ(check(gamePlace), "");
    EXPECT_EQ(spotsOffTheFelt(gamePlace), "");
    EXPECT_EQ(handCardsTooSmall(cardNodes(*hand), scale), "");
    EXPECT_GE(tableCardWidth(), 40.0f) << "the table cards are drawn too small";
    EXPECT_EQ(overMyCards(gamePlace, cardNodes(*hand)), "");
    enterAs(Game::BVAGame::watcherType, 0);
    EXPECT_EQ(check(gamePlace), "") << "watching";
    EXPECT_EQ(spotsOffTheFelt(gamePlace), "") << "watching";
}

// Four offered buttons share my badge's row on every profile: a one-word caption stays on one
// line ("CHECK" was broken as "CHEC" over "K"), a longer one may wrap at its space, and each
// fits its button.
TEST_P(PokerGeometry, OfferedCaptionsKeepTheirWordsWhole)
{
    deal();
    enterAs(Game::BVAGame::playerType, 1);
    run(200);
    auto* my = dynamic_cast<BVVPokerPlaceMy*>(poker->seatMy()->placePokerMy());
    ASSERT_TRUE(my);
    my->disableAllButtons();
    my->enableCheckButton();
    my->enableFoldButton();
    my->enableAllInButton();
    my->enableBetButtonWithMinBetWithMaxBet(20000, 900000);
    probe.step(2);
    int32_t shown = 0;
    for (auto& b : {my->m_buttonWhite, my->m_buttonRed, my->m_buttonGreen, my->m_buttonYellow}) {
        auto label = b && b->node() && b->node()->activeInHierarchy()
                         ? b->node()->componentInChildren<Platform::BVLabel>(false)
                         : nullptr;
        if (!label)
            continue;
        ++shown;
        const auto& t = label->textLayout();
        const bool oneWord = label->text().find(' ') == std::string::npos;
        if (oneWord) {
            EXPECT_EQ(t.lines.size(), 1u) << label->text();
        }
        EXPECT_TRUE(t.fits) << label->text();
        EXPECT_GE(t.fontSize, Views::Style::textSmall) << label->text();
    }
    EXPECT_EQ(shown, 4);
    EXPECT_EQ(check(gamePlace), "");
}

// A watcher's Sit down, while a seat is free, is drawn clear of the seats: somebody at the
// bottom of the table does not hide it under his badge.
TEST_P(PokerGeometry, AWatchersSitDownStandsClearOfTheSeats)
{
    deal();
    adapter->freePlaces = 1;
    enterAs(Game::BVAGame::watcherType, 0);
    run(200);
    auto sit = table->m_button22;
    ASSERT_TRUE(sit && sit->node() && sit->node()->activeInHierarchy()) << "Sit down shows";
    EXPECT_EQ(drawnOver(scene, sit->node()), "");
    EXPECT_EQ(check(gamePlace), "");
}

// My standing choices in my badge while nobody offers me a move: the auto-rebuy toggle's words
// read against the track they are drawn on (they were white on a white track).
TEST_P(PokerGeometry, MyAutoRebuyToggleReads)
{
    runtime.setLocalize(shippedEnglishLocalize());
    deal();
    enterAs(Game::BVAGame::playerType, 1);
    run(200);
    auto t = table->m_toggleAutoRebuy ? table->m_toggleAutoRebuy->node() : nullptr;
    ASSERT_TRUE(t && t->activeInHierarchy()) << "the auto-rebuy toggle shows in my badge";
    auto label = t->componentInChildren<Platform::BVLabel>(false);
    auto trackNode = t->find("Track");
    auto track = trackNode ? trackNode->component<Platform::BVImageGraphic>() : nullptr;
    ASSERT_TRUE(label && track);
    EXPECT_FALSE(label->text().empty());
    probe.step(2);
    const auto tone = track->sprite() ? track->sprite()->tone : Platform::BVColor{1.0f, 1.0f, 1.0f, 1.0f};
    const auto c = track->color();
    const Platform::BVColor ground{c.r * tone.r, c.g * tone.g, c.b * tone.b, 1.0f};
    EXPECT_GE(BVGeometryCheck::contrast(label->color(), ground), BVGeometryCheck::minContrast);
    // Turned on, it still reads.
    table->m_toggleAutoRebuy->setIsOn(true);
    probe.step(2);
    const auto on = track->color();
    EXPECT_GE(BVGeometryCheck::contrast(label->color(), {on.r * tone.r, on.g * tone.g, on.b * tone.b, 1.0f}),
              BVGeometryCheck::minContrast)
        << "turned on";
    EXPECT_EQ(check(t), "");
    // The track no taller than its sprite: stretched, the sprite's middle band is drawn as a
    // white strip across the words.
    ASSERT_TRUE(track->sprite());
    EXPECT_LE(trackNode->worldRect().height, track->sprite()->rect.height + 0.5f);
}

// At the showdown the other players' cards stand face up and upright in their badges, beside the
// picture and clear of the badge's edges, and large enough that their ranks read (they were
// small, tilted, and reached the badge's top edge on upright screens).
TEST_P(PokerGeometry, TheOthersShownCardsStandClearInTheirBadges)
{
    deal();
    enterAs(Game::BVAGame::playerType, 1);
    betsShown();
    poker->m_state = BVPokerStateFinish;
    for (auto& p : poker->m_places) {
        auto* s = dynamic_cast<BVMPokerPlaceBase*>(p.get());
        if (s->isMy())
            continue;
        s->m_cards = std::to_string(2 + s->id()) + "," + std::to_string(20 + s->id());
        s->placePoker()->openCards();
    }
    run(1500);
    int32_t checked = 0;
    for (auto& p : poker->m_places) {
        auto* s = dynamic_cast<BVMPokerPlaceBase*>(p.get());
        auto* v = s->isMy() ? nullptr : dynamic_cast<BVVPokerPlaceOther*>(s->placePoker());
        if (!v)
            continue;
        const std::string who = "seat " + std::to_string(s->id());
        auto open = v->m_handOpenView;
        auto badge = v->node() ? v->node()->find("Badge") : nullptr;
        Platform::BVNodePtr avatar;
        for (const auto& c : badge && badge->find("BasePlace") ? badge->find("BasePlace")->children()
                                                                : std::vector<Platform::BVNodePtr>{})
            if (auto f = c->find("User/AvatarFrame"))
                avatar = f;
        ASSERT_TRUE(open && badge && avatar) << who;
        const auto b = badge->worldRect(), a = avatar->worldRect();
        int32_t faceUp = 0;
        for (const auto& card : cardNodes(*open)) {
            if (!card->activeInHierarchy())
                continue;
            ++faceUp;
            const auto r = card->worldRect();
            const std::string at = who + " " + card->name() + " at " + TableSpots::text(r) + " in the badge " +
                                   TableSpots::text(b);
            const float turn = std::fmod(std::fabs(card->transform().rotation()) + 0.5f, 360.0f) - 0.5f;
            EXPECT_NEAR(turn, 0.0f, 0.01f) << at << ": upright (" << card->transform().rotation() << ")";
            EXPECT_TRUE(r.x >= b.x + 1.0f && r.y >= b.y + 1.0f && r.x + r.width <= b.x + b.width - 1.0f &&
                        r.y + r.height <= b.y + b.height - 1.0f)
                << at << ": clear of the badge's edges";
            EXPECT_FALSE(r.x < a.x + a.width - 0.5f && a.x < r.x + r.width - 0.5f && r.y < a.y + a.height - 0.5f &&
                         a.y < r.y + r.height - 0.5f)
                << at << ": over the picture " << TableSpots::text(a);
            // As tall as the picture beside them (before, a quarter smaller and tilted), where the
            // badge is wider than high; a narrow one leaves less room beside its picture.
            if (b.width >= b.height) {
                EXPECT_GE(r.height, a.height * 0.8f - 0.5f) << at << ": smaller than the picture " << TableSpots::text(a);
            }
        }
        EXPECT_EQ(faceUp, 2) << who;
        ++checked;
    }
    EXPECT_GE(checked, 1);
}

INSTANTIATE_TEST_SUITE_P(ProfilesAndSeats, PokerGeometry,
                         ::testing::Combine(::testing::Values("phone-portrait", "phone-landscape", "tablet-portrait",
                                                              "tablet-landscape"),
                                            ::testing::Values(2, 3, 6)),
                         [](const auto& info) {
                             return BV::Test::profileTestName(::testing::TestParamInfo<const char*>(std::get<0>(info.param), 0)) +
                                    "_" + std::to_string(std::get<1>(info.param)) + "Seats";
                         });

#ifdef BV_POKER_VIEWS_WINDOW
// The dealt hand drawn on each profile, to be looked at (pictures to BV_SHOTS_DIR when it is set).
struct PokerShots : PokerGeometry {};

TEST_P(PokerShots, ADealtHand)
{
    if (!haveDisplay()) {
        GTEST_SKIP() << "no display (DISPLAY unset): the window tests run under xvfb-run";
    }
    const auto dir = shotsDir(tmp);
    Platform::BVWindow window(scene, profile);
    std::string error;
    if (!window.open("poker", error)) {
        GTEST_SKIP() << "no window: " << error;
    }
    deal();
    enterAs(Game::BVAGame::playerType, 1);
    betsShown();
    probe.step(3);
    auto file = dir / (std::string("poker-") + std::get<0>(GetParam()) + "-" + std::to_string(std::get<1>(GetParam())) +
                       "seats.png");
    ASSERT_TRUE(window.draw(file, &error)) << error;
}

INSTANTIATE_TEST_SUITE_P(ProfilesAndSeats, PokerShots,
                         ::testing::Combine(::testing::Values("phone-portrait", "phone-landscape", "tablet-portrait",
                                                              "tablet-landscape"),
                                            ::testing::Values(2, 3, 6)),
                         [](const auto& info) {
                             return BV::Test::profileTestName(::testing::TestParamInfo<const char*>(std::get<0>(info.param), 0)) +
                                    "_" + std::to_string(std::get<1>(info.param)) + "Seats";
                         });
#endif

// The phone held upright as the desktop window shows it (the window tests' display fits its
// 1080 x 2340 pixels into 425 x 922): the same client at scale 1 has a far narrower scene than
// the device's own pixels give, and there the felt, the seats and my cards must still keep apart.
// Also the part between the host's bars the running client gives the table (425 x 715), and
// that part on short desktops (a 1366 x 768 laptop's display fits the phone into 286 x 620,
// the table 286 x 444; a display 644 high into 268 x 580, the table 268 x 414).
enum WindowShape : int32_t { Whole, BetweenBars, ShortDesktop, ShorterDesktop };
struct PokerInTheWindow : BVGameViewFixture, ::testing::WithParamInterface<std::tuple<int32_t, int32_t>> {
    static Platform::BVDeviceProfile windowed(int32_t shape)
    {
        auto p = *Platform::BVDeviceProfile::byName("phone-portrait");
        const float k = 922.0f / static_cast<float>(p.heightPx);
        p.widthPx = 425;
        p.heightPx = 922;
        p.safeArea = {p.safeArea.x * k, p.safeArea.y * k, p.safeArea.width * k, p.safeArea.height * k};
        if (shape != Whole) {
            p.widthPx = shape == ShortDesktop ? 286 : shape == ShorterDesktop ? 268 : 425;
            p.heightPx = shape == ShortDesktop ? 444 : shape == ShorterDesktop ? 414 : 715;
            p.safeArea = {0.0f, 0.0f, static_cast<float>(p.widthPx), static_cast<float>(p.heightPx)};
        }
        p.cutouts.clear();
        return p;
    }
    static int32_t seats() { return std::get<0>(GetParam()); }
    BVTempDir tmp;
    Platform::BVDeviceProfile profile = windowed(std::get<1>(GetParam()));
    std::shared_ptr<Platform::BVPlatform> platform =
        Platform::BVPlatform::makeForTests(tmp / "data", std::filesystem::path(BV_SOURCE_DIR) / "resources", profile);
    Platform::BVPlatform::Install install{platform};
    float scale = clientScale(profile);
    std::shared_ptr<BVMPoker> poker = std::make_shared<BVMPoker>();
    std::shared_ptr<BVVPoker> table;
    Platform::BVNodePtr storage;

    PokerInTheWindow()
    {
        scene.setSize(static_cast<float>(profile.widthPx) / scale, static_cast<float>(profile.heightPx) / scale);
        runtime.setResources(std::make_shared<Platform::BVResourceDir>(std::string(BV_SOURCE_DIR) + "/resources"));
        storage = Game::Cards::Card::BVVCardSpriteStorage::standard();
        Game::Cards::Card::BVVCardSet::install();
        poker->m_convention = std::make_shared<Convention::BVMPokerConvention>("pokers_texas");
        seatTable<BVMPokerPlaceMy, BVMPokerPlaceOther>(*this, *poker, {.seats = seats(), .longNicks = true});
        table = mountTable<BVVPoker>(*this, poker);
    }
    ~PokerInTheWindow() override { leaveTable(*this, *poker); }
    std::string check(const Platform::BVNodePtr& at)
    {
        probe.step(2);
        BVGeometryCheck checker({scale, profile.safeArea});
        checker.setBackdrop(Views::Style::background);
        return BVGeometryCheck::describe(checker.check(at));
    }
    // A hand on the turn with every seat in and betting, seat 2 on the button, and my offer open:
    // the slider and my buttons.
    BVVPokerPlaceMy* atMyOffer()
    {
        poker->m_state = BVPokerStateShop;
        poker->m_round = 3;
        poker->m_bank = 187000;
        poker->m_tableCards = "1,14,27,40";
        poker->tableCardsToField(poker->m_tableCards);
        for (auto& p : poker->m_places) {
            auto* s = dynamic_cast<BVMPokerPlaceBase*>(p.get());
            if (!s->m_user)
                continue;
            s->m_placeState = BVPokerPlaceStateGame;
            s->m_gameBalance = 123456789;
            s->m_bet = 5500;
            s->m_button = s->id() == 2;
            s->m_cards = s->isMy() ? "12,25" : "0,0";
        }
        enterAs(Game::BVAGame::playerType, 1);
        for (auto& p : poker->m_places)
            if (auto* v = p->m_user ? dynamic_cast<BVMPokerPlaceBase*>(p.get())->placePoker() : nullptr) {
                v->getCardsFromDeck();
                if (!dynamic_cast<BVMPokerPlaceBase*>(p.get())->isMy())
                    v->call(5500);
            }
        run(1500);
        auto* my = dynamic_cast<BVVPokerPlaceMy*>(poker->seatMy()->placePoker());
        if (!my)
            return nullptr;
        my->disableAllButtons();
        my->enableFoldButton();
        my->enableCallButtonWithCall(5500);
        my->enableRaiseButtonWithMinRaiseWithMaxRaise(11000, 500000);
        my->enableAllInButton();
        my->turnOfferShow(true);
        run(100);
        return my;
    }
};

TEST_P(PokerInTheWindow, ADealtHandAtMyOfferAndWhileOthersAct)
{
    EXPECT_EQ(scale, 1.0f) << "the window's phone runs at scale 1";
    auto* my = atMyOffer();
    ASSERT_TRUE(my);
    auto hand = std::dynamic_pointer_cast<Game::Cards::Card::BVVCardCollection>(poker->seatMy()->m_hand->view());
    ASSERT_TRUE(hand);
    EXPECT_EQ(check(gamePlace), "") << "at my offer";
    EXPECT_EQ(spotsOffTheFelt(gamePlace), "") << "at my offer";
    EXPECT_EQ(handCardsTooSmall(cardNodes(*hand), scale), "");
    EXPECT_EQ(overMyCards(gamePlace, cardNodes(*hand)), "");
    // The table cards readable: at least 40 px wide (their spot is five cards of 72 wide in a row).
    auto field = table->m_gameLayer ? table->m_gameLayer->find("Field") : nullptr;
    ASSERT_TRUE(field);
    EXPECT_GE(field->worldRect().height * 72.0f / 100.0f * scale, 40.0f) << "the table cards are drawn too small";
    // Others act: the toggle row.
    my->call(5500);
    run(100);
    EXPECT_EQ(check(gamePlace), "") << "while others act";
    EXPECT_EQ(spotsOffTheFelt(gamePlace), "") << "while others act";
    enterAs(Game::BVAGame::watcherType, 0);
    run(100);
    EXPECT_EQ(check(gamePlace), "") << "watching";
    EXPECT_EQ(spotsOffTheFelt(gamePlace), "") << "watching";
}

// Two players at a table of this many seats: the empty seats stand hidden and take no room, the
// other player as large as at a table of two; a third who sits down takes a place in the rows.
TEST_P(PokerInTheWindow, TwoPlayersAtTheTableAndAThirdSitsDown)
{
    bool empties = false;
    for (auto& p : poker->m_places)
        if (p->id() > 2) {
            p->playerLeave(p->m_user);
            empties = true;
        }
    ASSERT_TRUE(atMyOffer());
    auto hand = std::dynamic_pointer_cast<Game::Cards::Card::BVVCardCollection>(poker->seatMy()->m_hand->view());
    ASSERT_TRUE(hand);
    EXPECT_EQ(check(gamePlace), "") << "two players";
    EXPECT_EQ(spotsOffTheFelt(gamePlace), "") << "two players";
    EXPECT_EQ(overMyCards(gamePlace, cardNodes(*hand)), "") << "two players";
    if (!empties)
        return;
    auto* third = poker->seatById(3);
    auto user = std::make_shared<Models::BVMUser>(102);
    user->setNick("Третий");
    auto gameUser = std::make_shared<Game::BVMGameUser>(user->id());
    gameUser->setUser(user);
    third->playerEnter(gameUser);
    run(100);
    auto* view3 = dynamic_cast<BVVPokerPlaceOther*>(third->placePoker());
    ASSERT_TRUE(view3 && view3->node());
    EXPECT_TRUE(view3->node()->activeSelf());
    // The newcomer's seat is shaded until the next hand deals it in: its words' contrast aside,
    // the checks hold.
    std::string found, line;
    std::istringstream lines(check(gamePlace));
    while (std::getline(lines, line))
        if (line.rfind("low-contrast", 0) != 0)
            found += line + "\n";
    EXPECT_EQ(found, "") << "a third sat down";
    EXPECT_EQ(spotsOffTheFelt(gamePlace), "") << "a third sat down";
    EXPECT_EQ(overMyCards(gamePlace, cardNodes(*hand)), "") << "a third sat down";
}

// Five or six players between the bars: the seats go tight (each picture a finger's size, the
// line inside the badge, nothing over my cards); when all but one of the others leave, the one
// left is laid out as at a table of two again, its picture back at the template's size.
struct PokerTightInTheWindow : PokerInTheWindow {};

TEST_P(PokerTightInTheWindow, TightSeatsComeBackWhenPlayersLeave)
{
    ASSERT_TRUE(atMyOffer());
    auto avatarOf = [&](int32_t pid) {
        auto* v = dynamic_cast<BVVPokerPlaceOther*>(poker->seatById(pid)->placePoker());
        auto n = v && v->node() ? v->node()->find("Badge/BasePlace") : nullptr;
        for (const auto& c : n ? n->children() : std::vector<Platform::BVNodePtr>{})
            if (auto a = c->find("User/AvatarFrame"))
                return a;
        return Platform::BVNodePtr{};
    };
    auto info = [&](int32_t pid) {
        auto* v = dynamic_cast<BVVPokerPlaceOther*>(poker->seatById(pid)->placePoker());
        return v && v->node() ? v->node()->find("Info") : nullptr;
    };
    for (int32_t pid = 2; pid <= seats(); ++pid) {
        auto a = avatarOf(pid);
        ASSERT_TRUE(a) << pid;
        EXPECT_GE(a->worldRect().width * scale, BVGeometryCheck::minTargetPx) << pid;
        auto badge = a->parent()->parent()->parent()->parent();
        ASSERT_TRUE(info(pid) && badge) << pid;
        EXPECT_GE(info(pid)->worldRect().y, badge->worldRect().y) << pid << ": the line inside the badge";
    }
    for (int32_t pid = 3; pid <= seats(); ++pid)
        poker->seatById(pid)->playerLeave(poker->seatById(pid)->m_user);
    run(100);
    auto hand = std::dynamic_pointer_cast<Game::Cards::Card::BVVCardCollection>(poker->seatMy()->m_hand->view());
    ASSERT_TRUE(hand);
    EXPECT_EQ(check(gamePlace), "") << "one other player left";
    EXPECT_EQ(overMyCards(gamePlace, cardNodes(*hand)), "");
    auto a = avatarOf(2);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->transform().sizeDelta(), (Platform::BVVector2{56.0f, 56.0f})) << "the template's picture again";
    ASSERT_TRUE(info(2));
    EXPECT_LT(info(2)->worldRect().y, a->worldRect().y) << "the line under the badge again";
}

INSTANTIATE_TEST_SUITE_P(Seats, PokerTightInTheWindow, ::testing::Values(std::tuple{5, BetweenBars}, std::tuple{6, BetweenBars}),
                         [](const auto& info) { return std::to_string(std::get<0>(info.param)) + "SeatsBetweenTheBars"; });

// Between the bars of a short desktop's window the felt has no height for the block between
// the other seat's row and my cards: the block stands beside the seat, and neither it nor the
// seat lies over my cards, which stay on the screen.
struct PokerOnAShortDesktop : PokerInTheWindow {};

TEST_P(PokerOnAShortDesktop, NothingLiesOverMyCards)
{
    auto* my = atMyOffer();
    ASSERT_TRUE(my);
    auto hand = std::dynamic_pointer_cast<Game::Cards::Card::BVVCardCollection>(poker->seatMy()->m_hand->view());
    ASSERT_TRUE(hand);
    const auto screen = scene.rootRect();
    for (const auto& card : cardNodes(*hand)) {
        const auto r = card->worldRect();
        EXPECT_TRUE(r.x >= screen.x - 0.5f && r.y >= screen.y - 0.5f && r.x + r.width <= screen.x + screen.width + 0.5f &&
                    r.y + r.height <= screen.y + screen.height + 0.5f)
            << "my card off the screen at " << TableSpots::text(r);
    }
    EXPECT_EQ(overMyCards(gamePlace, cardNodes(*hand)), "");
    EXPECT_EQ(spotsOffTheFelt(gamePlace), "");
}

INSTANTIATE_TEST_SUITE_P(Seats, PokerOnAShortDesktop,
                         ::testing::Values(std::tuple{2, ShortDesktop}, std::tuple{2, ShorterDesktop}),
                         [](const auto& info) {
                             return std::to_string(std::get<0>(info.param)) + "Seats" +
                                    (std::get<1>(info.param) == ShorterDesktop ? "Shorter" : "");
                         });

#ifdef BV_POKER_VIEWS_WINDOW
// The same hand drawn in a window of the window's size, to be looked at (BV_SHOTS_DIR).
TEST_P(PokerInTheWindow, Shots)
{
    if (!haveDisplay()) {
        GTEST_SKIP() << "no display (DISPLAY unset): the window tests run under xvfb-run";
    }
    const auto dir = shotsDir(tmp);
    Platform::BVWindow window(scene, profile);
    std::string error;
    if (!window.open("poker", error)) {
        GTEST_SKIP() << "no window: " << error;
    }
    ASSERT_TRUE(atMyOffer());
    probe.step(3);
    auto file = dir / ("poker-window-" + std::to_string(seats()) + "seats" + (std::get<1>(GetParam()) == BetweenBars ? "-bars" : std::get<1>(GetParam()) == ShortDesktop ? "-short" : "") +
                       ".png");
    ASSERT_TRUE(window.draw(file, &error)) << error;
}
#endif

// Between the bars five and six seats stand tight (their pictures larger within their badges).
INSTANTIATE_TEST_SUITE_P(Seats, PokerInTheWindow,
                         ::testing::Values(std::tuple{2, Whole}, std::tuple{3, Whole}, std::tuple{4, Whole},
                                           std::tuple{5, Whole}, std::tuple{6, Whole}, std::tuple{2, BetweenBars},
                                           std::tuple{3, BetweenBars}, std::tuple{4, BetweenBars},
                                           std::tuple{5, BetweenBars}, std::tuple{6, BetweenBars}),
                         [](const auto& info) {
                             const int32_t shape = std::get<1>(info.param);
                             return std::to_string(std::get<0>(info.param)) + "Seats" +
                                    (shape == BetweenBars ? "BetweenTheBars" : "");
                         });

} // namespace
} // namespace BV::Test
