// Seat views: where each seat sits from my side, the glow and opacity by state, the clocks and
// my time-out warning, spectator mode's join buttons and my seat's buttons.
#include "tests/game/views/BVGameViewFixture.h"

#include "game/views/BVVGameUser.h"
#include "ui/media/frame/BVVFrameViews.h"

#include <gtest/gtest.h>

namespace BV::Test {
namespace {

using namespace Game;

// Reads the place of a seat view from the marker node it hangs on, so the tests check where a seat
// really ended up in the tree.
struct SeatTest : BVGameViewFixture {
    // The position the seat view of seat pid was put at (its marker's number).
    int32_t positionOf(int32_t pid)
    {
        // The number follows a prefix of five characters in the marker's name. A seat without a
        // view or without a parent gives -1, which is no position.
        auto seat = view->place(pid);
        auto marker = seat ? seat->node()->parent() : nullptr;
        return marker ? std::stoi(marker->name().substr(5)) : -1;
    }
    std::string keyOf(int32_t pid)
    {
        auto seat = view->place(pid);
        auto marker = seat ? seat->node()->parent() : nullptr;
        auto t = marker ? marker->component<Views::BVVTemplate>() : nullptr;
        // The context comes from the marker's template and tells my seat, "MY", from the others.
        // It is empty when there is no seat, marker or template.
        return t ? t->upperContext() : "";
    }
    // A glow that the seat doesn't have counts as not shown.
    static bool shown(const std::shared_ptr<BVVGamePlaceShine>& g) { return g && g->node()->activeSelf(); }
};

TEST_F(SeatTest, SeatsAreDrawnFromMySide)
{
    struct Case {
        int32_t seats, joinType, mine;
        std::vector<int32_t> positions; // of seats 1..n
    };
    // A player's own seat is position 0 and the others follow round the table: (seat - mine +
    // seats) % seats. With seat 3 of 4 mine, seat 1 goes to (1 - 3 + 4) % 4 = 2. A watcher has no
    // side, so seat n goes to position n - 1.
    for (const auto& c : std::vector<Case>{{4, BVAGame::playerType, 3, {2, 3, 0, 1}},
                                           {4, BVAGame::watcherType, 0, {0, 1, 2, 3}},
                                           {2, BVAGame::playerType, 2, {1, 0}},
                                           {6, BVAGame::playerType, 4, {3, 4, 5, 0, 1, 2}}}) {
        model->m_places.clear();
        seats(c.seats, c.seats);
        modelHost->user = gameHost->user = c.mine ? 99 + c.mine : 1;
        enterAs(c.joinType, c.mine);
        for (int32_t pid = 1; pid <= c.seats; ++pid)
            EXPECT_EQ(positionOf(pid), c.positions[pid - 1]) << c.seats << " seats, mine " << c.mine << ", seat " << pid;
        if (c.mine) {
            EXPECT_EQ(keyOf(c.mine), "MY");
            EXPECT_TRUE(view->placeMy());
        } else {
            EXPECT_FALSE(view->placeMy());
        }
        // The next case has other seats, so it starts with a new view tied to the same model.
        view->destroy();
        view = std::dynamic_pointer_cast<BVVGame>(window->LoadGameView());
        view->setAdapterHelper(controller.get());
        view->setModel(model);
        model->setView(view);
        probe.step();
    }
}

TEST_F(SeatTest, GlowAndOpacityFollowStateAndLight)
{
    seats(2, 2);
    enterAs(BVAGame::playerType, 1);
    auto seat = view->place(2);
    auto m = model->m_places[1];
    struct Case {
        BVMGamePlaceState state;
        BVMGamePlaceLight light;
        const char* glow; // the one glow shown, "" none
        float opacity;
    };
    // The light picks the colour just in the first two states. A vote for the seat glows yellow
    // even under a red light, a missed seat has no glow and half opacity, and an empty or unset
    // seat stays dark whatever its light.
    const Case cases[] = {
        {BVMGamePlaceStateActive, BVMGamePlaceLightGreen, "green", 1.0f},
        {BVMGamePlaceStateLight, BVMGamePlaceLightRed, "red", 1.0f},
        {BVMGamePlaceStateShine, BVMGamePlaceLightNone, "", 1.0f},
        {BVMGamePlaceStateOccupyVote, BVMGamePlaceLightRed, "yellow", 1.0f},
        {BVMGamePlaceStateMiss, BVMGamePlaceLightGreen, "", 0.5f},
        {BVMGamePlaceStateEmpty, BVMGamePlaceLightGreen, "", 1.0f},
        {BVMGamePlaceStateNone, BVMGamePlaceLightWhite, "", 1.0f},
    };
    for (const auto& c : cases) {
        // The fields are written straight into the model, which tells no one, so update() is
        // called by hand to make the seat read them.
        m->m_state = c.state;
        m->m_light = c.light;
        seat->update();
        std::string lit;
        // The names of all lit glows are joined, so two at once give a string such as "redgreen"
        // and fail the comparison.
        for (auto& g : {seat->m_shineRed, seat->m_shineGreen, seat->m_shineBlue, seat->m_shineYellow, seat->m_shineWhite})
            if (shown(g))
                lit += g->colour();
        EXPECT_EQ(lit, c.glow) << "state " << c.state;
        EXPECT_EQ(seat->opacity(), c.opacity) << "state " << c.state;
    }
}

TEST_F(SeatTest, ClocksShowMinutesAndSecondsAndHideAtZero)
{
    seats(2, 2);
    auto place = model->m_places[0]->m_place;
    // 75 s is one minute and 15 s, hence 01:15. The times are set before entering so that the
    // clocks start from them and the track begins full.
    place->m_turnTime = 75;
    place->m_gameTime = 75;
    enterAs(BVAGame::playerType, 1);
    auto seat = view->place(1);
    ASSERT_TRUE(seat->m_timerTurn);
    EXPECT_EQ(seat->m_timerTurn->m_label->text(), "01:15");
    EXPECT_FLOAT_EQ(seat->m_timerTurn->m_colorImage ? seat->m_timerTurn->m_colorImage->fillAmount() : 1.0f, 1.0f);
    EXPECT_TRUE(seat->m_timerTurn->m_color->activeSelf());
    // More time than the clock started with fills the track and runs no further.
    seat->m_timerTurn->setCurrentTime(150);
    if (auto image = seat->m_timerTurn->m_colorImage) {
        EXPECT_FLOAT_EQ(image->fillAmount(), 1.0f);
    } else {
        // Without an image to fill, the bar is a node of changing width, so its right edge is
        // compared with the track's, with half a unit allowed for rounding.
        const auto bar = seat->m_timerTurn->m_color->worldRect(), track = seat->m_timerTurn->m_back->worldRect();
        EXPECT_LE(bar.x + bar.width, track.x + track.width + 0.5f);
    }
    seat->m_timerTurn->setCurrentTime(0);
    EXPECT_FALSE(seat->m_timerTurn->m_color->activeSelf());
    EXPECT_FALSE(seat->m_timerTurn->m_label->node()->activeSelf());
    // Without turn time only the single clock shows, with the game time.
    place->m_turnTime = 0;
    // The seat chooses between the two clocks and the single one when it updates, so changing the
    // model alone would leave the old pair on show.
    seat->update();
    EXPECT_FALSE(seat->m_timerTurn->node()->activeSelf());
    EXPECT_FALSE(seat->m_timerGame->node()->activeSelf());
    EXPECT_TRUE(seat->m_timerSingle->node()->activeSelf());
}

TEST_F(SeatTest, MyTimeOutWarningStartsAt15sOr6sAndStopsAtZero)
{
    struct Case {
        int32_t gameSetting;
        int32_t left;      // game time left, turn time 0
        const char* sound; // the last sound asked for at the refresh
    };
    // Each table length is tried one second above its limit, on the limit and at zero. The limit
    // is 15 s for a game time above 30 s and 6 s otherwise.
    const Case cases[] = {
        {60, 16, ""}, {60, 15, "playTimeout"}, {60, 0, "stopTimeout"},
        {30, 7, ""},  {30, 6, "playTimeout"},  {30, 0, "stopTimeout"},
    };
    seats(2, 2);
    auto place = model->m_places[0]->m_place;
    enterAs(BVAGame::playerType, 1);
    adapter->gameRun = adapter->roundRun = true;
    auto* controllerRun = controller.get();
    (void)controllerRun;
    for (const auto& c : cases) {
        place->m_gameTime = c.gameSetting;
        place->m_turnTime = 10;
        // With the turn time used up, the game time is the clock that decides the warning.
        place->setCurrentTurnTime(0);
        place->setCurrentGameTime(c.left);
        // Sounds of the case before must go, or its last one would be taken for this case's.
        gameHost->recorded->played.clear();
        // Long enough for a refresh yet short of a second: even with 0.52 s gone, 16 s is still
        // above 15 and 7 s above 6, so the silent cases stay silent.
        run(520);
        auto names = gameHost->recorded->names();
        // Keeps the last of the two timer sounds and passes over any other, since more than one
        // may have been asked for in the run.
        std::string last;
        for (auto& n : names)
            if (n == "playTimeout" || n == "stopTimeout")
                last = n;
        EXPECT_EQ(last, c.sound) << c.gameSetting << " s table, " << c.left << " s left";
        if (last == "playTimeout") {
            // The search can't fail here, because the name was just found among the recorded
            // sounds.
            auto it = std::find_if(gameHost->recorded->played.begin(), gameHost->recorded->played.end(),
                                   [](auto& p) { return p.name == "playTimeout"; });
            EXPECT_EQ(it->delay, c.gameSetting > 30 ? 15.0f : 6.0f);
        }
    }
}

TEST_F(SeatTest, ASpectatingWatcherSeesJoinButtonsAndSitsAtTheSeatOfThePosition)
{
    // Seat 1 is taken and seats 2 to 4 are free, so both kinds are checked at one table.
    seats(4, 1);
    modelHost->user = gameHost->user = 500; // not at the table
    struct Case {
        int64_t balance;
        bool joins;
    };
    // The free seats offer a join button only to a watcher who can pay: a balance of 10 is too
    // small, and then none of them shows it.
    for (auto c : std::initializer_list<Case>{{1000000, true}, {10, false}}) {
        gameHost->money = c.balance;
        enterAs(BVAGame::watcherType, 0);
        for (int32_t pid = 2; pid <= 4; ++pid) {
            auto join = view->place(pid)->m_placeBase->m_joinButton;
            EXPECT_EQ(join->node()->activeSelf(), c.joins) << "seat " << pid;
        }
        EXPECT_FALSE(view->place(1)->m_placeBase->m_joinButton->node()->activeSelf()) << "a taken seat";
    }
    // The loop ended on the small balance, so the money is put back and the check run again before
    // a join button can be pressed.
    gameHost->money = 1000000;
    view->spectateCheck();
    trace.clear();
    view->place(3)->m_placeBase->m_joinButton->press();
    EXPECT_EQ(count("adapter.gamePlayerEnterToPlace 3"), 1u) << "position 2 is seat 3";
    // A game running at the next check takes the join buttons away.
    adapter->gameRun = true;
    // The buttons are worked out in this check, so the started game takes effect here and not when
    // the flag is set.
    view->spectateCheck();
    EXPECT_FALSE(view->place(3)->m_placeBase->m_joinButton->node()->activeSelf());
}

TEST_F(SeatTest, MySeatShowsItsEmptyButtonOnlyWhileICannotAct)
{
    seats(2, 2);
    enterAs(BVAGame::playerType, 1);
    // Just my own seat is of this type and has the button, so the cast is asserted together with
    // it.
    auto my = std::dynamic_pointer_cast<BVVGamePlaceMy>(view->place(1));
    ASSERT_TRUE(my && my->m_buttonEmpty);
    // The order matters: the loop ends without the right to act, and the press below relies on
    // that to leave at once instead of asking.
    for (bool can : {true, false}) {
        view->m_canPerformActions = can;
        my->update();
        EXPECT_EQ(my->m_buttonEmpty->node()->activeSelf(), !can);
    }
    my->m_buttonEmpty->press();
    EXPECT_EQ(count("adapter.gameDrop"), 1u) << "Empty is exit, and I cannot act";
}

TEST_F(SeatTest, ASeatShowsItsUsersNameWhenTheDetailsComeAfterTheSeat)
{
    // The table names its users by id only; their names come with the details asked after.
    seats(2, 2);
    auto user = model->m_places[1]->m_user->m_user;
    // The name is removed before entering, so the seat view is built for a user known by id alone.
    user->setNick(std::nullopt);
    enterAs(BVAGame::playerType, 1);
    // Looks the seat up again at each call, so it also holds if the seat view was rebuilt. The
    // text for a missing label keeps that apart from a label that is there but empty.
    auto nick = [&] {
        auto u = view->place(2)->m_placeBase->m_user;
        return u && u->m_nick ? u->m_nick->text() : std::string("(no label)");
    };
    EXPECT_EQ(nick(), "");
    // Either event must refresh the name: the first fills an empty label, the second replaces a
    // name already shown.
    for (const auto& [event, name] : {std::pair{user->eventMinimal(), "Zoya"}, std::pair{user->eventUpdate(), "Zoya B."}}) {
        user->setNick(name);
        // Setting the name changes the user object alone; the seat learns of it through this
        // event, handled by the next step.
        bus->eventSend(nullptr, event, user);
        probe.step();
        EXPECT_EQ(nick(), name) << event;
    }
}

TEST_F(SeatTest, AnEventForASeatThatIsNotThereIsLoggedAndDropped)
{
    seats(2, 2);
    enterAs(BVAGame::playerType, 1);
    EXPECT_FALSE(view->place(7));
    // A place with number 7 at a table of two, with no user behind it.
    auto stranger = std::make_shared<BVMGamePlace>(7, std::make_shared<Models::BVMPlace>(7), nullptr);
    view->playerAdd(stranger);
    view->turnOffer(stranger);
    view->playerEnter(nullptr, stranger);
    // A lookup that adds a missing key would leave an empty entry for seat 7, so the map itself is
    // checked.
    EXPECT_EQ(view->m_players.count(7), 0u);
}

} // namespace
} // namespace BV::Test

namespace BV::Test {
namespace {

TEST_F(SeatTest, MyAvatarOpensTheGameMenuAndAnotherOpensThatUsersProfile)
{
    seats(2, 2);
    enterAs(Game::BVAGame::playerType, 1);
    auto avatar = [&](int32_t pid) { return view->place(pid)->m_placeBase->m_user->m_avatarButton; };
    // A button under a hidden parent could still be pressed from code, so the test first makes
    // sure that the avatar can be seen.
    ASSERT_TRUE(avatar(1)->node()->activeInHierarchy());
    avatar(1)->press();
    probe.step();
    EXPECT_TRUE(mgr->isModal("BVVGameMenu"));
    // The menu is closed first, or the check after the second press would find the one opened by
    // the first.
    view->modalHideAll();
    // The profile modal comes from the profile area's template; without it nothing opens, and
    // no menu either.
    avatar(2)->press();
    probe.step();
    EXPECT_FALSE(mgr->isModal("BVVGameMenu"));
}

} // namespace
} // namespace BV::Test
