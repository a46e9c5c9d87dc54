// The Yahtzee table on screen against the scripted game node over loopback: my turn played
// with presses (throw, hold, throw, write a category), the other seats' boxes replaying the
// node's throws, the boxes' numbering from my seat, the row flashes on the manual clock, the
// category sounds and the frame rate while the table is shown.
#include "tests/games/yahtzee/views/BVYahtzeeTableFixture.h"

#include "game/framework/BVMGameUser.h"
#include "model/users/BVMUser.h"

#include <algorithm>

namespace BV::Test::Yahtzee {
namespace {

struct TwoSeats : YahtzeeTableTest {
    TwoSeats() : YahtzeeTableTest(2, 1) {}
};
struct ThreeSeatsSecond : YahtzeeTableTest {
    ThreeSeatsSecond() : YahtzeeTableTest(3, 2) {}
};

std::vector<int32_t> faces(const BVVYahtzeeBoxMy& box)
{
    std::vector<int32_t> out;
    for (auto& a : box.m_animators)
        out.push_back(a->value());
    return out;
}

TEST_F(TwoSeats, MyTurnThrowHoldThrowAndWriteACategory)
{
    ASSERT_TRUE(playing()) << log();
    ASSERT_TRUE(offered("throw")) << log();
    ASSERT_TRUE(m_window->view) << log();
    ASSERT_TRUE(view().findFirst<BVVYahtzeeBoxMy>()) << log();
    Platform::BVSceneProbe probe(m_scene);
    auto& box = boxMy();
    // Only my seat's throw button shows; the dice cannot be held before the first throw.
    ASSERT_TRUE(box.m_buttonThrow);
    EXPECT_EQ(box.m_buttonThrow->node()->name(), "Throw1");
    EXPECT_FALSE(active(box.m_buttonThrows[1].get()));
    EXPECT_TRUE(box.m_buttonThrow->interactable());
    EXPECT_FALSE(box.m_dices[0]->interactable());

    ASSERT_TRUE(probe.press(box.m_buttonThrow->node()));
    ASSERT_TRUE(until([&] { return turns().size() == 1; }));
    EXPECT_NE(turns()[0].text.find(R"(<turn action="throw" dices="0,1,2,3,4"/>)"), std::string::npos) << turns()[0].text;
    ASSERT_TRUE(offered("throw,category")) << log();
    EXPECT_EQ(faces(box), seat(1)->m_dices);

    // Holding dice 1 and 3 rolls the others; the throw button waits a moment after the offer.
    ASSERT_TRUE(probe.press(box.m_dices[1]->node()));
    ASSERT_TRUE(probe.press(box.m_dices[3]->node()));
    run(200);
    const auto before = faces(box);
    ASSERT_TRUE(probe.press(box.m_buttonThrow->node()));
    ASSERT_TRUE(until([&] { return turns().size() == 2; }));
    EXPECT_NE(turns()[1].text.find(R"(<turn action="throw" dices="0,2,4"/>)"), std::string::npos) << turns()[1].text;
    ASSERT_TRUE(until([&] { return seat(1)->m_throws == 2; }));
    EXPECT_EQ(faces(box)[1], before[1]);
    EXPECT_EQ(faces(box)[3], before[3]);
    EXPECT_EQ(faces(box), seat(1)->m_dices);
    EXPECT_EQ(box.m_textThrowCount->text(), "2");

    // Every offered row shows my button labelled with what the dice would give.
    auto chance = row("chance");
    ASSERT_TRUE(chance);
    run(400);
    EXPECT_TRUE(chance->buttonShown(1));
    EXPECT_FALSE(chance->buttonShown(2));
    int32_t sum = 0;
    for (int32_t d : seat(1)->m_dices)
        sum += d;
    EXPECT_EQ(chance->m_textButtons[0]->text(), std::to_string(sum));
    EXPECT_EQ(chance->m_textScore[0]->text(), "-");

    ASSERT_TRUE(probe.press(chance->m_buttons[0]->node()));
    ASSERT_TRUE(until([&] { return turns().size() == 3; }));
    EXPECT_NE(turns()[2].text.find(R"(<turn action="category" category="chance"/>)"), std::string::npos)
        << turns()[2].text;
    ASSERT_TRUE(until([&] { return seat(1)->m_categoryLast == "chance"; })) << log();
    EXPECT_EQ(chance->m_textScore[0]->text(), std::to_string(sum));
    EXPECT_FALSE(chance->buttonShown(1));
    for (auto& r : view().findAll<BVVYahtzeeCombination>(true)) {
        EXPECT_EQ(r->m_textButtons[0]->text(), "-") << r->m_category;
        EXPECT_EQ(active(r->m_backEffects[0].get()), r->m_category == "chance") << r->m_category;
    }
    EXPECT_EQ(m_script->written()[1].at("chance"), sum);
    // The total is the node's.
    auto table = view().findFirst<BVVYahtzeeScoreTable>();
    EXPECT_EQ(table->m_textScoreTotal[0]->text(), std::to_string(sum));
    EXPECT_EQ(m_nodePeer.violations(), std::vector<std::string>{});
}

TEST(YahtzeeBoxes, AreNumberedFromMySeat)
{
    struct Case {
        int32_t count, id, myPlace;
        const char* box;
    };
    // A watcher counts as seat 1.
    for (auto [count, id, myPlace, want] : std::initializer_list<Case>{{3, 1, 1, "Box0"},
                                                                       {3, 2, 1, "Box1"},
                                                                       {3, 3, 1, "Box2"},
                                                                       {3, 1, 2, "Box2"},
                                                                       {3, 3, 2, "Box1"},
                                                                       {3, 1, 3, "Box1"},
                                                                       {3, 2, 3, "Box2"},
                                                                       {2, 2, 1, "Box1"},
                                                                       {2, 1, 2, "Box1"}})
        EXPECT_EQ(BVVYahtzee::boxName(count, id, myPlace), want) << count << " " << id << " " << myPlace;
}

TEST_F(ThreeSeatsSecond, TheOtherBoxesReplayTheNodesThrowsAndMyBestRowsFlashLonger)
{
    ASSERT_TRUE(playing()) << log();
    // Seat 1 played its whole turn before mine is offered.
    ASSERT_TRUE(offered("throw")) << log();
    auto first = box("Box2");
    auto third = box("Box1");
    ASSERT_TRUE(first && third);
    EXPECT_EQ(first->m_place.lock(), m_yahtzee->yahtzee()->placeById(1));
    EXPECT_EQ(third->m_place.lock(), m_yahtzee->yahtzee()->placeById(3));
    EXPECT_FALSE(active(box("Box0").get()));
    // Its second throw kept the dice it did not roll: exactly those carry the mark, and they
    // land on the reported values after 0.3 s.
    run(400);
    const auto rolled = seat(1)->m_indexes;
    ASSERT_FALSE(rolled.empty());
    for (int32_t i = 0; i < 5; ++i) {
        const bool kept = std::find(rolled.begin(), rolled.end(), i) == rolled.end();
        EXPECT_EQ(first->locked(i), kept) << i;
        EXPECT_EQ(first->m_animators[i]->value(), seat(1)->m_dices[i]) << i;
    }
    // Its written row shows its score and mark, in its own column.
    const std::string written = seat(1)->m_categoryLast;
    ASSERT_FALSE(written.empty());
    EXPECT_EQ(row(written)->m_textScore[0]->text(), std::to_string(seat(1)->m_scorelast));
    EXPECT_TRUE(active(row(written)->m_backEffects[0].get()));

    // Three throws leave only the categories; the best open row (not chance) flashes five
    // times, every other offered row once.
    Platform::BVSceneProbe probe(m_scene);
    auto& my = boxMy();
    for (int32_t n = 1; n <= 3; ++n) {
        run(250);
        ASSERT_TRUE(probe.press(my.m_buttonThrow->node())) << n;
        ASSERT_TRUE(until([&] { return seat(2)->m_throws == n; })) << n;
    }
    ASSERT_TRUE(offered("category"));
    auto* me = dynamic_cast<Place::BVMYahtzeePlaceMy*>(seat(2));
    const int32_t best = me->scoreMax();
    run(3000);
    int32_t longest = 0;
    for (auto& r : view().findAll<BVVYahtzeeCombination>(true)) {
        if (!r->buttonShown(2))
            continue;
        const bool isBest = r->m_category != "chance" && me->m_movingScore.at(r->m_category) == best;
        EXPECT_EQ(r->flashes(), isBest ? 5 : 1) << r->m_category;
        EXPECT_FALSE(active(r->m_buttonEffects[1].get())) << r->m_category << ": the flash ends off";
        longest += isBest;
    }
    EXPECT_GE(longest, 1);
    EXPECT_FALSE(my.m_buttonThrow->interactable());
}

struct ThreeSeatsWatched : YahtzeeTableTest {
    ThreeSeatsWatched() : YahtzeeTableTest(3, 0) {}
};

TEST_F(ThreeSeatsWatched, AWatcherFillsTheBoxesWithSeatsOneToThree)
{
    ASSERT_TRUE(m_core->createGame(m_model, m_window)) << log();
    ASSERT_TRUE(until([&] { return m_window->view && view().m_yahtzee; })) << log();
    run(200);
    for (int32_t id = 1; id <= 3; ++id) {
        auto b = box("Box" + std::to_string(id - 1));
        ASSERT_TRUE(b) << id;
        EXPECT_EQ(b->m_place.lock(), m_yahtzee->yahtzee()->placeById(id)) << id;
        EXPECT_TRUE(active(b.get())) << id;
    }
    EXPECT_FALSE(active(&boxMy()));
}

// Each column of the score table is headed by the seats' names over their own scores, so that a
// player finds their column; a seat the table does not have heads nothing.
TEST_F(TwoSeats, EachScoreColumnIsHeadedByItsSeatsNames)
{
    ASSERT_TRUE(playing()) << log();
    // The names come with the users' records, after the table is shown.
    const std::string nicks[] = {"Anna", "Бартоломео Длинноименный"};
    for (int32_t id = 1; id <= 2; ++id) {
        auto s = m_yahtzee->yahtzee()->placeById(id);
        ASSERT_TRUE(s && s->m_user && s->m_user->m_user) << id;
        s->m_user->m_user->setNick(nicks[id - 1]);
    }
    run(200);
    auto table = view().findFirst<BVVYahtzeeScoreTable>();
    ASSERT_TRUE(table);
    ASSERT_EQ(table->m_textHeadings.size(), 6u) << "three seats over each of the two columns";
    for (size_t i = 0; i < table->m_textHeadings.size(); ++i) {
        auto& h = table->m_textHeadings[i];
        const int32_t id = static_cast<int32_t>(i % 3) + 1;
        ASSERT_TRUE(h && h->node()) << i;
        if (id > 2) {
            EXPECT_FALSE(h->node()->activeInHierarchy()) << "no third seat at this table";
            continue;
        }
        const std::string shown = h->text();
        if (id == 1)
            EXPECT_EQ(shown, nicks[0]) << "heading " << i;
        else
            EXPECT_TRUE(shown.size() > 3 && nicks[1].rfind(shown.substr(0, shown.size() - 3), 0) == 0 &&
                        shown.ends_with("\xE2\x80\xA6"))
                << "a long name is cut with an ellipsis: " << shown;
        EXPECT_TRUE(h->textLayout().fits) << shown;
        EXPECT_TRUE(h->node()->activeInHierarchy()) << i;
        // Over the seat's scores: the same columns, above the first row.
        auto column = i < 3 ? table->m_columnLeftGO : table->m_columnRightGO;
        auto score = column->children().at(1)->find("Score" + std::to_string(id));
        ASSERT_TRUE(score) << i;
        const auto head = h->node()->worldRect(), cell = score->worldRect();
        EXPECT_NEAR(head.x + head.width / 2.0f, cell.x + cell.width / 2.0f, 1.0f) << i;
        EXPECT_GE(head.y + head.height / 2.0f, cell.y + cell.height) << "above the first row, heading " << i;
    }
}

TEST_F(TwoSeats, TheTableRunsAtThirtyFramesWhileShownAndGivesBackTheRateItFound)
{
    ASSERT_EQ(m_scene.targetFrameRate(), 20);
    ASSERT_TRUE(playing()) << log();
    EXPECT_EQ(m_scene.targetFrameRate(), 30);
    EXPECT_EQ(view().m_lobbyTargetFrameRate, 20);
    view().hideGame();
    EXPECT_EQ(m_scene.targetFrameRate(), 20);
    view().showGame();
    EXPECT_EQ(m_scene.targetFrameRate(), 30);
    view().leaveAsPlayer();
    EXPECT_EQ(m_scene.targetFrameRate(), 20);
}

TEST_F(TwoSeats, TheNodesContextRestoresTheDiceTheCellsAndTheTotals)
{
    ASSERT_TRUE(playing()) << log();
    ASSERT_TRUE(offered("throw")) << log();
    auto* me = seat(1);
    auto* other = seat(2);
    me->m_dices = {6, 5, 4, 3, 2};
    me->m_throws = 0;
    me->m_movingScore["fives"] = 5;
    me->m_movingState["fives"] = true;
    me->gamePlace().m_scoreGame = 5;
    other->m_dices = {1, 1, 1, 1, 1};
    other->m_throws = 2;
    other->m_movingScore["yahtzee"] = 50;
    other->m_movingState["yahtzee"] = true;
    other->gamePlace().m_scoreGame = 50;
    view().eventSend(BVEY::eContext, m_yahtzee->yahtzee());

    auto& my = boxMy();
    for (int32_t i = 0; i < 5; ++i) {
        EXPECT_EQ(my.m_animators[i]->state(), "1" + std::to_string(me->m_dices[i])) << i;
        EXPECT_EQ(my.m_animators[i]->value(), me->m_dices[i]) << i;
    }
    EXPECT_EQ(my.m_textThrowCount->text(), "");
    auto theirs = box("Box1");
    EXPECT_EQ(theirs->m_animators[0]->state(), "21");
    EXPECT_EQ(theirs->m_textThrowCount->text(), "2");
    EXPECT_EQ(row("fives")->m_textScore[0]->text(), "5");
    EXPECT_EQ(row("yahtzee")->m_textScore[1]->text(), "50");
    EXPECT_EQ(row("aces")->m_textScore[1]->text(), "-");
    auto table = view().findFirst<BVVYahtzeeScoreTable>();
    EXPECT_EQ(table->m_textScoreTotal[0]->text(), "5");
    EXPECT_EQ(table->m_textScoreTotal[1]->text(), "50");
}

TEST_F(TwoSeats, AWrittenCategoryPlaysItsSound)
{
    struct Case {
        int32_t score, throws;
        const char* sound;
    };
    ASSERT_TRUE(playing()) << log();
    ASSERT_TRUE(offered("throw")) << log();
    auto* me = seat(1);
    for (auto [score, throws, sound] : std::initializer_list<Case>{
             {0, 1, "playYahtzeeCombNull"}, {0, 2, "playYahtzeeCombNull"}, {25, 2, "playYahtzeeCombX2"},
             {25, 1, "playYahtzeeComb"},    {25, 3, "playYahtzeeComb"}}) {
        (*m_sounds)->played.clear();
        me->m_categoryLast = "fullhouse";
        me->m_scorelast = score;
        me->m_throws = throws;
        view().eventSend(BVEY::eTurnMakeCategoryMy, m_yahtzee->yahtzee()->placeById(1));
        EXPECT_EQ((*m_sounds)->names(), std::vector<std::string>{sound}) << score << " " << throws;
    }
}

// A give-up asks the node, which ends the round at once (the main server then tells the result).
TEST_F(TwoSeats, GivingUpEndsTheRoundOnTheNode)
{
    ASSERT_TRUE(playing()) << log();
    ASSERT_TRUE(offered("throw")) << log();
    EXPECT_FALSE(m_script->ended());
    m_yahtzee->gameSurrender();
    ASSERT_TRUE(until([&] { return !m_nodePeer.commands("/surrender_request").empty() && m_script->ended(); }))
        << log();
}

// A draw offer is turned down by the node's player: my wait for the answer ends, the game runs on.
TEST_F(TwoSeats, ADrawOfferIsTurnedDown)
{
    ASSERT_TRUE(playing()) << log();
    ASSERT_TRUE(offered("throw")) << log();
    view().gameVotingDraw();
    ASSERT_TRUE(view().m_offerer);
    ASSERT_TRUE(until([&] { return !m_nodePeer.commands("/draw_request").empty() && !view().m_offerer; })) << log();
    EXPECT_FALSE(m_script->ended());
}

} // namespace
} // namespace BV::Test::Yahtzee
