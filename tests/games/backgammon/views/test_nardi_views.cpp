// The backgammon table view in a scene: the board of 28 cells with its checkers built on
// entering, fifteen checkers filling a point, the board turned for black, the sounds of a hit,
// taps that choose a checker and make a step, the hit area beside point 12, the doubling cube,
// the first-roll duel on the window's own dice, and the questions that answer themselves.

#include "tests/game/views/BVGameViewFixture.h"
#include "tests/support/BVCardTableViews.h"

#include "games/backgammon/BVMNardi.h"
#include "games/backgammon/BVMNardiConvention.h"
#include "games/backgammon/BVMNardiPlace.h"
#include "games/backgammon/views/BVVNardi.h"
#include "games/backgammon/views/BVVNardiBoard.h"
#include "games/backgammon/views/BVVNardiCell.h"
#include "games/backgammon/views/BVVNardiFirstDice.h"
#include "games/backgammon/views/BVVNardiPanel.h"
#include "games/backgammon/views/BVVNardiShashka.h"
#include "games/backgammon/views/BVVNardiVote.h"

#include "core/BVData.h"
#include "core/BVMObject.h"
#include "game/board/BVMBoardCell.h"
#include "game/board/BVMShashka.h"
#include "game/board/views/BVVBoardDice.h"
#include "game/board/views/BVVBoardParts.h"
#include "platform/files/BVResourceDir.h"
#include "ui/style/BVVStyle.h"

#include <gtest/gtest.h>

#include <cmath>

namespace BV::Test {
namespace {

using namespace Game::Nardi;

Common::BVDataPtr nodeOf(const std::string& xml)
{
    auto d = Common::BVData::bvData("x");
    d->fromString(xml);
    return d;
}

// A short-game table of two: I (user 100) sit at seat 1 with the backgammon table view.
struct NardiViews : BVGameViewFixture {
    std::shared_ptr<BVMNardi> game = std::make_shared<BVMNardi>();
    std::shared_ptr<BVVNardi> table;

    // `watching`: no seat is mine (both of the other seats' class), as a watcher's client has it.
    explicit NardiViews(bool watching = false)
    {
        // Resources are read from the source tree. They are set before the table is mounted below,
        // as the view and the parts it builds need them.
        runtime.setResources(std::make_shared<Platform::BVResourceDir>(std::string(BV_SOURCE_DIR) + "/resources"));
        auto options = std::make_shared<Convention::BVMNardiConvention>("nardik");
        options->m_dave = true;
        game->m_convention = options;
        if (watching) {
            // User 999 sits at neither seat, and both hosts must say so, the model's and the
            // game's, or the two halves would disagree on who is watching.
            modelHost->user = gameHost->user = 999;
            seatTable<Place::BVMNardiPlace, Place::BVMNardiPlace>(*this, *game, {.seats = 2, .turnTime = 20, .gameTime = 60});
        } else {
            seatTable<Place::BVMNardiPlaceMy, Place::BVMNardiPlace>(*this, *game, {.seats = 2, .turnTime = 20, .gameTime = 60});
        }
        table = mountTable<BVVNardi>(*this, game, false);
        // Both run flags are up once the table is mounted. The tests of the questions lower
        // roundRun again, so that the clocks of the seats count there.
        adapter->gameRun = adapter->roundRun = true;
    }
    ~NardiViews() override { leaveTable(*this, *game); }

    BVMNardiBoard& board() { return *game->m_board; }
    // The cast is followed without a check, so the index must be one of the two seats, 0 or 1, and
    // the place there must also be a BVNardiSeat. The reference stays good while the game keeps
    // that place.
    Place::BVNardiSeat& seat(int32_t i) { return *dynamic_cast<Place::BVNardiSeat*>(game->placeAt(i).get()); }
    // Sits down with my colour, the other seat the other one, and the board node given.
    void enter(int32_t myColor, const std::string& boardAttrs, int32_t joinType = Game::BVAGame::playerType)
    {
        // Colours, board colour and position all go in before enterAs, because entering builds the
        // views from the model as it then stands. A test that wants a die already rolled sets it
        // before calling this, for the same reason.
        seat(0).m_color = myColor;
        // Colours are 1 for white and 2 for black, so taking mine from 3 gives the other: 3 - 1 =
        // 2 and 3 - 2 = 1. Another value would break the pairing.
        seat(1).m_color = 3 - myColor;
        board().setColor(myColor);
        game->parseBoard(nodeOf("<board " + boardAttrs + "/>"));
        enterAs(joinType, joinType == Game::BVAGame::playerType ? 1 : 0);
        probe.step(2);
    }
    std::shared_ptr<BVVNardiCell> cell(int32_t n)
    {
        // Null while the table has no board, that is before entering and after leaving, so tests
        // that follow the result directly must have entered first.
        return table->m_board ? std::dynamic_pointer_cast<BVVNardiCell>(table->m_board->cellView(n)) : nullptr;
    }
    // The checker is found through the model: the cell's list gives the model checker, and that
    // gives its view. Index 0 lies at the base of the point and the last index is the top one, so
    // on a point of fifteen the top is 14. A missing cell, list or index gives null.
    std::shared_ptr<BVVNardiShashka> piece(int32_t n, size_t i)
    {
        auto c = board().cell(n);
        if (!c)
            return nullptr;
        const auto& list = c->shashkas();
        if (!list || i >= list->size())
            return nullptr;
        return std::dynamic_pointer_cast<BVVNardiShashka>((*list)[i]->view());
    }
    std::string countOn(int32_t n, size_t i)
    {
        auto p = piece(n, i);
        // The question mark tells a missing checker or label apart from a label that is there but
        // empty, which is what the checkers under the top one should have.
        return p && p->m_text ? p->m_text->text() : "?";
    }
    // What my seat sent: the turns the seat would hand its controller (none here), in order.
    std::vector<std::string> sent()
    {
        // The list is rebuilt from the whole log archive at every call, so it holds all turns
        // since the fixture began. Tests therefore compare the full list to prove nothing extra
        // was sent, or look at back() for the latest answer alone.
        std::vector<std::string> out;
        auto& log = runtime.log();
        std::lock_guard guard(log.lock);
        for (const auto& e : log.archive)
            if (auto at = e.find("no controller for "); at != std::string::npos)
            {
                // 18 is the length of the marker searched for above, its last space included, so
                // the cut leaves just the turn's text. The two must change together. The loop
                // below drops the line end, so the result compares equal to a bare element.
                auto t = e.substr(at + 18);
                while (!t.empty() && (t.back() == '\n' || t.back() == ' '))
                    t.pop_back();
                out.push_back(t);
            }
        return out;
    }
    std::shared_ptr<BVVNardiVote> vote(const char* className)
    {
        // Null when no such window is found among the modal ones, which is how tests tell that a
        // question has closed or was not asked at all.
        return std::dynamic_pointer_cast<BVVNardiVote>(mgr->modalGet(className));
    }
};

TEST_F(NardiViews, EnteringBuildsTheBoardTheDiceAndThePanel)
{
    enter(1, R"(white="24:15" black="1:2,12:5")");
    ASSERT_TRUE(table->m_board && table->m_panel && table->m_dice1 && table->m_dice2);
    ASSERT_TRUE(table->m_board->m_cells);
    // Cells are numbered 0 to 27: the 24 points are 1 to 24, and 0, 25, 26 and 27 lie off them.
    EXPECT_EQ(table->m_board->m_cells->size(), 28u);
    struct Case {
        int32_t cell;
        const char* holder;
    };
    // A cell sits in a holder named after its number while the board is unturned. The turned board
    // uses the "RevCell" holders instead, as the tests for black check.
    for (auto c : {Case{0, "Cell 0"}, Case{12, "Cell 12"}, Case{26, "Cell 26"}, Case{25, "Cell 25"}})
        EXPECT_EQ(cell(c.cell)->node()->parent()->name(), c.holder) << c.cell;
    EXPECT_EQ(cell(24)->shashkas().size(), 15u);
    EXPECT_EQ(piece(24, 0)->stateCurrent(), "white");
    EXPECT_EQ(piece(1, 1)->stateCurrent(), "black");
    EXPECT_EQ(table->m_panel->stateCurrent(), "left_white");
    EXPECT_TRUE(table->m_board->m_dave->activeSelf()) << "the short game shows its cube";
    EXPECT_EQ(table->modalRoundEnd(nullptr), nullptr);
    EXPECT_TRUE(table->m_autoHolder->activeSelf()) << "the toggle shows while I play";

    // Leaving lets go of the board, the panel and the dice, while the toggle's holder belongs to
    // the table and is just hidden, so it can be shown on the next entry.
    table->onLeaveAsPlayer();
    EXPECT_FALSE(table->m_board);
    EXPECT_FALSE(table->m_panel);
    EXPECT_FALSE(table->m_dice1);
    EXPECT_FALSE(table->m_autoHolder->activeSelf());
}

TEST_F(NardiViews, FifteenCheckersFillAPointAndTheTopOneCountsThem)
{
    // A side plays fifteen: the other counts are black.
    enter(1, R"(white="24:15" black="12:3,13:2,5:1")");
    auto c = cell(24);
    const auto r = c->node()->localRect();
    // Fifteen checkers have fourteen gaps, hence the 14. With a cell 40 wide and 400 high, a is
    // 360 and d is 320 / 14, about 22.86. The base checker lies at 180 and the fifteenth at 180 -
    // 320 = -140.
    const float w = r.width, a = r.height - w, d = (a - w) / 14.0f;
    auto top = piece(24, 14)->node()->transform().anchoredPosition();
    EXPECT_NEAR(top.y, a / 2.0f - 14.0f * d, 0.01f) << "the upper row stacks down from its base";
    EXPECT_NEAR(piece(24, 0)->node()->transform().anchoredPosition().y, a / 2.0f, 0.01f);
    // Three checkers keep the same step d as fifteen: the spacing comes from the cell's size, not
    // from how many lie on it. Index 2 is two steps from the base.
    EXPECT_NEAR(piece(12, 2)->node()->transform().anchoredPosition().y, -a / 2.0f + 2.0f * d, 0.01f)
        << "the lower row stacks up from its base";
    struct Case {
        int32_t cell;
        size_t index;
        const char* text;
    };
    // The count is written on the top checker and from two up: 13:2 shows "2" on index 1 and
    // nothing on index 0, while the single checker on 5 stays blank.
    for (auto k : {Case{24, 14, "15"}, Case{24, 13, ""}, Case{13, 1, "2"}, Case{13, 0, ""}, Case{5, 0, ""},
                   Case{12, 2, "3"}})
        EXPECT_EQ(countOn(k.cell, k.index), k.text) << k.cell << " " << k.index;
}

TEST_F(NardiViews, TheBoardTurnsForBlackAtOnceInTheFirstRound)
{
    enter(2, R"(white="24:2" black="1:2")");
    ASSERT_TRUE(table->m_board);
    EXPECT_TRUE(table->m_board->m_rotate);
    EXPECT_FLOAT_EQ(table->m_board->node()->transform().rotation(), 180.0f);
    EXPECT_TRUE(table->m_board->razmetka_1_12->activeSelf());
    EXPECT_FALSE(table->m_board->razmetka_13_24->activeSelf());
    // The numbers get a half turn of their own on top of the board's, 180 + 180 = 360, so they
    // read the right way up.
    EXPECT_FLOAT_EQ(table->m_board->razmetka_1_12->transform().rotation(), 180.0f) << "the numbers stay upright";
    EXPECT_EQ(cell(25)->node()->parent()->name(), "RevCell 25") << "the trays change sides";
    EXPECT_EQ(cell(0)->node()->parent()->name(), "RevCell 0");
}

TEST_F(NardiViews, LaterTheBoardTurnsOverASecondAfterThree)
{
    enter(1, R"(white="24:2" black="1:2")");
    // A nonzero m_partiya makes this a later round, and the change of colour then starts the
    // delayed turn. In the first round the board would turn at once, as in the test before.
    game->m_partiya = 1;
    board().setColor(2);
    probe.step();
    auto n = table->m_board->node();
    run(2900);
    EXPECT_FLOAT_EQ(n->transform().rotation(), 0.0f) << "not before three seconds";
    // This lands at about 3.5 seconds, halfway through a turn that runs from three to four. The
    // bounds are wide and the sign is dropped, so neither the easing nor the direction matters.
    // The last run, to about 4.5 seconds, is past the end.
    run(600);
    const float mid = std::fabs(n->transform().rotation());
    EXPECT_GT(mid, 1.0f);
    EXPECT_LT(mid, 179.0f);
    EXPECT_EQ(table->m_board->razmetka_1_12->parent(), table->m_gameLayer) << "the numbers do not turn with it";
    run(1000);
    EXPECT_NEAR(std::fabs(n->transform().rotation()), 180.0f, 0.01f);
    EXPECT_EQ(table->m_board->razmetka_1_12->parent()->name(), "Desk");
    EXPECT_EQ(cell(25)->node()->parent()->name(), "RevCell 25");
}

TEST_F(NardiViews, AHitSoundsTheMoveAndTheBlotToBarAndTheSettlingMoveIsSilent)
{
    enter(2, R"(white="8:1" black="5:1")");
    // Sounds made while entering are cleared, so that the list below holds those of the turn
    // alone.
    gameHost->recorded->played.clear();
    game->doTurnWithSet(nodeOf(R"(<turn set="8,5;5,3" del="5"/>)"), game->placeAt(1));
    run(4000);
    std::vector<std::string> nardi;
    for (const auto& n : gameHost->recorded->names())
        if (n.rfind("playNardi", 0) == 0)
            nardi.push_back(n);
    EXPECT_EQ(nardi,
              (std::vector<std::string>{"playNardiMove", "playNardiBlotToBar", "playNardiMove"}))
        << "8-5 sounds, 5-27 goes to the bar, the settling 5-5 is silent, 5-3 sounds";
    EXPECT_FALSE(table->m_board->m_skip);
    ASSERT_TRUE(piece(27, 0));
    EXPECT_EQ(piece(27, 0)->stateCurrent(), "black");
}

TEST_F(NardiViews, TapsChooseUndoAndStep)
{
    enter(1, R"(white="13:2" black="1:1")");
    // The one step allowed is put in by hand, from 13 to 9. Activating the checkers after it is
    // what lights the top one on 13; in the other order there would be no step to light it for.
    board().pathAdd("13", 9);
    board().activateShashkas();
    probe.step();
    auto top = piece(13, 1);
    ASSERT_TRUE(top);
    EXPECT_EQ(top->stateCurrent(), "white_active");
    top->onTouch();
    probe.step();
    EXPECT_EQ(top->stateCurrent(), "white_active_select");
    EXPECT_EQ(cell(9)->stateCurrent(), "active_white") << "the landing place is marked";
    top->onTouch();
    probe.step();
    EXPECT_TRUE(board().m_path.empty()) << "touching the chosen checker again undoes the choice";
    EXPECT_EQ(cell(9)->stateCurrent(), "none");
    // The choice was undone, so the checker has to be chosen anew before its landing cell is
    // touched. The two touches come with no frame between them, so the model must take the first
    // at once.
    top->onTouch();
    cell(9)->onTouch();
    probe.step();
    EXPECT_EQ(board().m_path, (std::vector<int32_t>{13, 9}));
}

TEST_F(NardiViews, ATouchUpToACellWidthRightOfPointTwelveHitsIt)
{
    enter(1, R"(white="13:1" black="1:1")");
    auto c = cell(12);
    // Made active by hand, so that the answer depends on the place of the touch alone.
    c->m_active = true;
    const auto centre = Game::Board::worldCentreOf(c->node());
    const float w = c->node()->worldRect().width, scale = c->uiScale();
    struct Case {
        float dx;
        bool hits;
    };
    // Offsets are in cell widths from the centre, where a bare cell would end at 0.5 on either
    // side. The area of point 12 ends between 0.95 and 1.1 on the right and between 0.7 and 0.8 on
    // the left. Dividing by the scale turns world units into those hitTest takes.
    for (auto k : {Case{0.0f, true}, Case{0.95f, true}, Case{1.1f, false}, Case{-0.7f, true}, Case{-0.8f, false}})
        EXPECT_EQ(c->hitTest({(centre.x + k.dx * w) / scale, centre.y / scale, 0.0f}), k.hits) << k.dx;
    auto plain = cell(5);
    plain->m_active = true;
    const auto at = Game::Board::worldCentreOf(plain->node());
    // At 0.6 of a width an ordinary point is already missed, so the wide area is not shared by all
    // cells.
    EXPECT_FALSE(plain->hitTest({(at.x + 0.6f * plain->node()->worldRect().width) / scale, at.y / scale, 0.0f}));
}

// On a screen at least twice as wide as high (counted in whole units) the board keeps its own
// proportions inside a spot of others, centred in it; on any other screen it fills its spot.
TEST_F(NardiViews, TheBoardKeepsItsProportionsOnlyOnAScreenTwiceAsWideAsHigh)
{
    enter(1, R"(white="24:2" black="1:2")");
    ASSERT_TRUE(table->m_board && table->m_board->fitter);
    auto board = table->m_board->node();
    auto spot = board->parent();
    const float aspect = 540.0f / 380.0f;
    struct Case {
        float width, height;
        bool fitted;
    };
    // 799 by 400 is the near miss: 1.9975 counts as 1 in whole units, so the board fills its spot,
    // while 800 by 400 counts as 2 and is fitted.
    for (auto c : {Case{1000.0f, 400.0f, true}, Case{800.0f, 400.0f, true}, Case{799.0f, 400.0f, false},
                   Case{1080.0f, 1920.0f, false}, Case{1200.0f, 500.0f, true}}) {
        scene.setSize(c.width, c.height);
        // The board hears of the new size through this event. The spot is resized after it, so the
        // board must also follow its spot without a second event.
        bus->eventSend(nullptr, BVVNardiBoard::screenEvent);
        probe.step(2);
        // A spot wider than the board's proportions, as another table layout may give it.
        spot->transform().setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        // In this 600 by 200 spot a fitted board takes the full height of 200 and a width of 200 *
        // 540 / 380, about 284, which leaves equal room on both sides. Unfitted, it is stretched
        // to 600 by 200 with no offsets.
        spot->transform().setSizeDelta({600.0f, 200.0f});
        probe.step(2);
        const auto room = spot->localRect(), r = board->localRect();
        const auto mid = board->transform().anchoredPosition();
        EXPECT_EQ(table->m_board->fitter->isEnabled(), c.fitted) << c.width << "x" << c.height;
        if (c.fitted) {
            EXPECT_NEAR(r.height, room.height, 0.01f) << c.width;
            EXPECT_NEAR(r.width / r.height, aspect, 0.001f) << c.width;
            EXPECT_NEAR(mid.x, 0.0f, 0.01f) << "centred";
        } else {
            EXPECT_NEAR(r.width, room.width, 0.01f) << c.width << "x" << c.height;
            EXPECT_NEAR(r.height, room.height, 0.01f) << c.width << "x" << c.height;
            EXPECT_EQ(board->transform().offsetMin(), (Platform::BVVector2{0.0f, 0.0f}));
            EXPECT_EQ(board->transform().offsetMax(), (Platform::BVVector2{0.0f, 0.0f}));
        }
    }
}

// The cell template's stand-in words are the designer's: a cell view wakes with its own text empty.
TEST_F(NardiViews, ACellWakesWithItsOwnTextEmpty)
{
    auto proto = BVVNardiCell::registerTemplate()->prototype();
    auto standIn = proto ? proto->find("Text") : nullptr;
    ASSERT_TRUE(standIn && standIn->component<Platform::BVLabel>());
    // The template must really hold some words, or the empty texts checked below would prove
    // nothing.
    EXPECT_FALSE(standIn->component<Platform::BVLabel>()->text().empty());
    enter(1, R"(white="24:2" black="1:2")");
    for (int32_t n : {0, 1, 12, 24, 25, 26, 27}) {
        auto c = cell(n);
        ASSERT_TRUE(c && c->m_text) << n;
        EXPECT_EQ(c->m_text->text(), "") << n;
        EXPECT_EQ(c->m_text->node()->parent(), c->node()) << "its own label, not the template's";
    }
}

// The table window's better-table grid, when the view holds one, goes with its holder under the
// board's spot on entering as a player or a watcher, and outlives the board.
TEST_F(NardiViews, TheBetterTableGridGoesUnderTheBoard)
{
    auto holder = table->node()->addChild("GridPlace");
    // A plain component under the class name BVVGrid plays the grid here. It is there before
    // entering, which is when the holder is moved.
    holder->addChild("Grid")->addComponent<Platform::BVComponent>("BVVGrid");
    for (int32_t joinType : {Game::BVAGame::playerType, Game::BVAGame::watcherType}) {
        enter(1, R"(white="24:2" black="1:2")", joinType);
        ASSERT_TRUE(table->m_board) << joinType;
        auto spot = table->m_board->node()->parent();
        EXPECT_EQ(holder->parent(), spot) << joinType;
        if (joinType == Game::BVAGame::playerType)
            table->onLeaveAsPlayer();
        else
            table->onLeaveAsWatcher();
        probe.step();
        EXPECT_FALSE(table->m_board);
        EXPECT_EQ(holder->parent(), spot) << "the grid outlives the board";
        EXPECT_TRUE(holder->find("Grid"));
    }
}

TEST_F(NardiViews, TheCubeShowsTwiceTheStakeFromTwoOn)
{
    enter(1, R"(white="13:1" black="1:1")");
    // The cube shows the stake doubled, 4 giving "8". A stake of 1 is left out of that rule and
    // the face stays at 64, not 2.
    game->m_stake = 1;
    table->updateDoublingCube();
    EXPECT_EQ(table->m_board->backDaveText->text(), "64") << "below 2 the cube keeps its face";
    game->m_stake = 4;
    table->updateDoublingCube();
    EXPECT_EQ(table->m_board->backDaveText->text(), "8");
}

TEST_F(NardiViews, ADieDestroyedWhileItRollsClosesItsRoll)
{
    enter(1, R"(white="13:1" black="1:1")");
    // Two rolling dice put two holds on the game's animation count. Leaving destroys them in
    // mid-roll, so each hold must be given back on destruction, as the end of the roll will not
    // come.
    table->rollDices(53);
    EXPECT_EQ(game->animate(), 2);
    table->onLeaveAsPlayer();
    EXPECT_EQ(game->animate(), 0) << "the queues are not held for ever";
}

// ---- The first-roll duel

TEST_F(NardiViews, TheDuelRollsMyDieThenTheOthersAndNamesTheWinner)
{
    enter(1, "");
    auto me = game->placeAt(0), other = game->placeAt(1);
    table->firstDiceWindowOfferToTheMyPlace(me);
    auto w = table->m_firstDice;
    ASSERT_TRUE(w && w->isShowModal());
    EXPECT_EQ(sent(), (std::vector<std::string>{R"(<turn firstbrick="1"/>)"})) << "my first roll goes at once";
    EXPECT_EQ(game->animate(), 1) << "the window holds the queues";
    table->firstDiceWindowOfferToThePlace(other);
    // 5 against 3 decides the duel at the first attempt. Both rolls arrive before the dice have
    // played, so the window has to keep them and show them in turn.
    table->firstDiceWindowTurnToTheMyPlaceWithRetry(5, me, false);
    table->firstDiceWindowTurnToThePlaceWithRetry(3, other, false);
    // The game's first offer waits for the duel.
    bool offered = false;
    game->addOfferToTheQueue([&offered] { offered = true; });
    // The table's dice send the same events with the same ids: the window does not hear them.
    table->rollDices(12);
    // States are bit flags and the front one is current. Had the window heard the table's die, the
    // bit for its own first die would be set here.
    EXPECT_EQ(w->m_states.front() & BVVNardiFirstDice::BVNardiFirstDiceStateDice1Started, 0)
        << "a table die is not the window's";
    run(3000);
    EXPECT_EQ(w->m_message->text().rfind("First move: ", 0), 0u) << w->m_message->text();
    EXPECT_EQ(w->m_states, (std::vector<int32_t>{BVVNardiFirstDice::BVNardiFirstDiceStateWin}));
    EXPECT_EQ(w->m_dice1->m_value, 5);
    run(3500);
    EXPECT_FALSE(w->isShowModal()) << "closed three seconds after the win";
    // The table's dice rolled meanwhile as well, so zero means that both their holds and the
    // window's are gone.
    EXPECT_EQ(game->animate(), 0);
    EXPECT_TRUE(offered) << "the waiting offer ran once the window let go";
}

TEST_F(NardiViews, ATiePlaysRetryAndTheNextAttemptInTheSameWindow)
{
    enter(1, "");
    auto me = game->placeAt(0), other = game->placeAt(1);
    table->firstDiceWindowOfferToTheMyPlace(me);
    table->firstDiceWindowOfferToThePlace(other);
    auto w = table->m_firstDice;
    table->firstDiceWindowTurnToTheMyPlaceWithRetry(4, me, false);
    // The retry flag comes with the second roll of the tie. Four rolls are queued before a frame
    // runs, so the window must split them into 4-4 and 6-2 and not mix the attempts.
    table->firstDiceWindowTurnToThePlaceWithRetry(4, other, true);
    table->firstDiceWindowTurnToTheMyPlaceWithRetry(6, me, false);
    table->firstDiceWindowTurnToThePlaceWithRetry(2, other, false);
    run(4000);
    EXPECT_EQ(w->m_message->text(), "Retry");
    run(1500);
    EXPECT_EQ(w->m_message->text(), "Waiting...");
    run(4000);
    EXPECT_EQ(w->m_dice1->m_value, 6);
    EXPECT_EQ(w->m_dice2->m_value, 2);
    EXPECT_EQ(w->m_states, (std::vector<int32_t>{BVVNardiFirstDice::BVNardiFirstDiceStateWin}));
}

TEST_F(NardiViews, AFirstRollForASeatNeverOfferedIsLeftOut)
{
    enter(1, "");
    auto me = game->placeAt(0), other = game->placeAt(1);
    table->firstDiceWindowOfferToTheMyPlace(me);
    auto w = table->m_firstDice;
    table->firstDiceWindowTurnToThePlaceWithRetry(3, other, false);
    // The roll is dropped, not kept for later: no value is stored and the state is still that of
    // my own offer.
    EXPECT_TRUE(w->m_dice2Values.empty());
    EXPECT_EQ(w->m_states, (std::vector<int32_t>{BVVNardiFirstDice::BVNardiFirstDiceStateHighPriorityOffer}));
    run(3000);
    EXPECT_TRUE(w->isShowModal()) << "the duel still waits for its rolls";
    EXPECT_EQ(game->animate(), 1);
}

TEST_F(NardiViews, EnteringWhenBothSeatsRolledOpensNoDuel)
{
    // Set before entering, since entering reads these values to decide whether a duel is still to
    // be played.
    seat(0).m_firstDice = 5;
    seat(1).m_firstDice = 3;
    enter(1, R"(white="13:1" black="1:1")");
    EXPECT_FALSE(table->m_firstDice);
    EXPECT_TRUE(table->m_board && table->m_panel && table->m_autoHolder->activeSelf());
}

TEST_F(NardiViews, EnteringWhileOnlyTheRightSeatRolledOpensTheWindowWithItsValue)
{
    seat(1).m_firstDice = 4;
    enter(1, "");
    ASSERT_TRUE(table->m_firstDice);
    // The right seat's roll belongs to die two, and the window takes it over as a waiting turn
    // instead of asking for it again.
    EXPECT_EQ(table->m_firstDice->m_dice2Values, (std::vector<int32_t>{4}));
    EXPECT_EQ(table->m_firstDice->m_states.back(), BVVNardiFirstDice::BVNardiFirstDiceStateLowPriorityTurn);
}

TEST_F(NardiViews, AWatcherEnteringSeesTheLeftSeatsDiceAtOnce)
{
    enter(1, "", Game::BVAGame::watcherType);
    // The first entry serves to find which seat is on the left. Its dice are then set in the model
    // and the table is entered again, with no frame run before the checks, so the values must be
    // shown without a roll.
    table->onLeaveAsWatcher();
    auto left = table->placeLeft();
    ASSERT_TRUE(left) << "a watcher's lower seat is the left side";
    auto* seated = dynamic_cast<Place::BVNardiSeat*>(left->model().get());
    ASSERT_TRUE(seated);
    seated->m_dice1 = 6;
    seated->m_dice2 = 2;
    seated->m_firstDice = 5;
    table->onEnterAsWatcher();
    ASSERT_TRUE(table->m_dice1);
    EXPECT_EQ(table->m_dice1->m_value, 6);
    EXPECT_EQ(table->m_dice2->m_value, 2);
    EXPECT_FALSE(table->m_firstDice) << "known dice open no duel";
    EXPECT_FALSE(table->m_autoHolder->activeSelf());
}

struct NardiWatching : NardiViews {
    // TEST_F builds its fixture with no arguments, so the watching table needs a type of its own.
    NardiWatching() : NardiViews(true) {}
};

TEST_F(NardiWatching, AWatchersDuelPutsTheLeftSeatOnDieOne)
{
    enter(1, "", Game::BVAGame::watcherType);
    auto left = table->placeLeft(), right = table->placeRight();
    ASSERT_TRUE(left && right);
    // The right seat is offered and rolls first on purpose: the die goes by the side of the seat,
    // not by the order in which the calls come.
    table->firstDiceWindowOfferToThePlace(right->model());
    table->firstDiceWindowOfferToThePlace(left->model());
    auto w = table->m_firstDice;
    ASSERT_TRUE(w);
    EXPECT_EQ(w->m_place1, left->model());
    EXPECT_EQ(w->m_place2, right->model());
    table->firstDiceWindowTurnToThePlaceWithRetry(2, right->model(), false);
    table->firstDiceWindowTurnToThePlaceWithRetry(6, left->model(), false);
    EXPECT_EQ(w->m_dice1Values, (std::vector<int32_t>{6}));
    EXPECT_EQ(w->m_dice2Values, (std::vector<int32_t>{2}));
    EXPECT_TRUE(sent().empty()) << "a watcher rolls nothing";
}

// ---- The questions

TEST_F(NardiViews, QuestionsLeftAloneAnswerAsTheirTimeOutSays)
{
    enter(1, "");
    adapter->roundRun = false; // the seats' own times count
    auto me = game->placeAt(0);
    table->showVoteWindowWithOfferDoubledStakesForPlace(me, 4);
    run(200);
    ASSERT_TRUE(vote(BVVNardiVote::ClassName));
    // With the 200 ms before it this makes 10.7 seconds, just past the window's ten, and the
    // default goes out once.
    run(10500);
    EXPECT_EQ(sent(), (std::vector<std::string>{R"(<turn upstake="0"/>)"})) << "take or drop left alone drops";
    table->showVoteWindowWithRequestConfirmStepForPlace(me);
    run(61000);
    EXPECT_EQ(sent().back(), R"(<turn commit="1"/>)") << "confirm left alone commits";
}

// The take-or-drop window counts its own ten seconds whatever the turn clock shows: its countdown
// says in plain words that the drop is made for me, and counts down to it.
TEST_F(NardiViews, TakeOrDropSaysItDropsForMeAndCountsItsOwnTime)
{
    enter(1, "");
    adapter->roundRun = false; // the seats' own times count
    auto me = game->placeAt(0);
    me->m_place->m_gameTime = 300; // the turn clock shows far more than the window's time
    table->showVoteWindowWithOfferDoubledStakesForPlace(me, 4);
    run(1200);
    auto w = vote(BVVNardiVote::ClassName);
    ASSERT_TRUE(w && w->m_timer);
    const std::string words = "Left alone, the double is dropped for you in ";
    struct Case {
        int64_t after;
        const char* left;
    } cases[] = {{0, "0:08"}, {3000, "0:05"}, {5000, "0:00"}};
    // The runs add up: 1.2, 4.2 and 9.2 seconds after opening, with 8.8, 5.8 and 0.8 left. Whole
    // seconds are shown, rounded down, so "0:00" stands during the last second and the drop is
    // sent after it, by 10.2.
    for (const auto& c : cases) {
        run(c.after);
        EXPECT_EQ(w->m_timer->text(), words + c.left) << "after " << c.after << " ms more";
    }
    EXPECT_TRUE(w->m_timer->node()->activeInHierarchy());
    EXPECT_GE(w->m_timer->fontSize(), Views::Style::textBody) << "read as plainly as the message";
    run(1000);
    EXPECT_EQ(sent(), (std::vector<std::string>{R"(<turn upstake="0"/>)"}));

    // The other questions keep the bare countdown.
    table->showVoteWindowWithRequestConfirmStepForPlace(me);
    run(1200);
    auto confirm = vote(BVVNardiVote::ClassName);
    ASSERT_TRUE(confirm && confirm->m_timer);
    EXPECT_EQ(confirm->m_timer->text().substr(0, 2), "0:");
}

TEST_F(NardiViews, AButtonAnswersOnceAndCloses)
{
    enter(1, "");
    adapter->roundRun = false; // the seats' own times count
    auto me = game->placeAt(0);
    table->showVoteWindowWithRequestDoubledStakesOrRollForPlace(me);
    run(200);
    auto w = vote(BVVNardiVote::ClassName);
    ASSERT_TRUE(w);
    w->onButton1Touch();
    // The wait outlasts the question's time, so a timeout still running after the press would add
    // a second turn to the list.
    run(61000);
    EXPECT_EQ(sent(), (std::vector<std::string>{R"(<turn upstake="1"/>)"}));
}

TEST_F(NardiViews, ASeatOutOfTimeAnswersAtOnceAndTheToggleRollsWithoutAWindow)
{
    enter(1, "");
    adapter->roundRun = false; // the seats' own times count
    auto me = game->placeAt(0);
    me->m_place->m_gameTime = 0;
    me->m_place->m_turnTime = 0;
    table->showVoteWindowWithRequestConfirmStepForPlace(me);
    // Checked with no frame run, so the answer has to be sent within the call itself.
    EXPECT_EQ(sent(), (std::vector<std::string>{R"(<turn commit="1"/>)"})) << "a window of no time answers at once";
    // The seat gets time again, so what answers the next question is the toggle and not an empty
    // clock.
    me->m_place->m_gameTime = 60;
    table->m_auto->setIsOn(true);
    table->showVoteWindowWithRequestDoubledStakesOrRollForPlace(me);
    run(200);
    EXPECT_FALSE(vote(BVVNardiVote::ClassName));
    EXPECT_EQ(sent().back(), R"(<turn brick="1"/>)");
    EXPECT_EQ(table->autoAnswer(), std::optional<bool>(true));
    // A move with no step left commits without the confirm window.
    game->seatMy()->offerNoStep();
    run(200);
    EXPECT_FALSE(vote(BVVNardiVote::ClassName));
    EXPECT_EQ(sent().back(), R"(<turn commit="1"/>)");
}

TEST_F(NardiViews, APressOnTheToggleSwitchesItAndShowsItsWord)
{
    enter(1, "");
    ASSERT_TRUE(table->m_auto);
    // The optional holds false, which means the toggle is there and off, and is not the same as
    // holding no value.
    EXPECT_EQ(table->autoAnswer(), std::optional<bool>(false));
    EXPECT_TRUE(table->m_autoNo->node()->activeSelf());
    // The press goes through the scene to the toggle's node, not through setIsOn, so it also
    // proves that the toggle can be reached.
    ASSERT_TRUE(probe.press(table->m_auto->node()));
    probe.step(2);
    EXPECT_TRUE(table->m_auto->isOn());
    EXPECT_TRUE(table->m_autoYes->node()->activeSelf());
    EXPECT_FALSE(table->m_autoNo->node()->activeSelf());
}

TEST_F(NardiViews, AWatcherSeesTheNewestDoublingMessageOnly)
{
    enter(1, "", Game::BVAGame::watcherType);
    auto other = game->placeAt(1);
    table->showMessageWindowWithDoubledStakesData(other, 2);
    run(200);
    auto first = vote(BVVNardiVote::MessageClassName);
    ASSERT_TRUE(first);
    table->showMessageWindowWithDoubledStakesData(other, 4);
    run(200);
    auto second = vote(BVVNardiVote::MessageClassName);
    ASSERT_TRUE(second);
    // The first window is still held here, so its address cannot be used again and the comparison
    // really tells two windows apart.
    EXPECT_NE(first, second);
    EXPECT_FALSE(first->isShowModal());
    run(10500);
    EXPECT_FALSE(vote(BVVNardiVote::MessageClassName));
    EXPECT_TRUE(sent().empty()) << "a message answers nothing";
}

} // namespace
} // namespace BV::Test
