// The competition panel against the scripted peer: what it asks, how each page draws, the
// countdown and results periods on a manual clock, the pushes, one info request in flight,
// two panels of one game side by side, the rows' values shown with their progress, bad input.

#include "core/BVData.h"
#include "model/cache/BVGameHandles.h"
#include "model/tables/BVMCompetition.h"
#include "model/users/BVMUser.h"
#include "social/tops/BVTopsText.h"
#include "social/tops/BVVCompetition.h"
#include "social/tops/BVVCompetitionUserCell.h"
#include "social/views/BVSocialTemplates.h"
#include "social/views/BVVUser.h"
#include "tests/social/tops/BVTopsFixture.h"

using namespace BV;
using namespace BV::Social;
using namespace BV::Test;

namespace {

// Checks the competition panel through its label texts, its visible rows and the requests that
// reach the peer. A test puts states on the board shared with the peer, then ready() builds a
// panel from plain nodes, binds it to the game and waits for both answers. The state has to be on
// the board before the request that should return it. After that tick() moves the clock in 500 ms
// periods counted from the binding, while settle() and readThrough() wait for traffic. The "win"
// competition is drawn on the top tab and "rate" on the progress tab.
const std::string kGame = "durak2_podkidnoy";
// Requests and pushes carry this number instead of the name. It is computed at start-up from
// kGame, so it has to stay below it.
const int32_t kId = Models::BVGameHandles::gameId(kGame);

// A row: the user cell with its badge's nick, place, value and progress texts.
Platform::BVNodePtr rowNode(const std::string& name)
{
    // The components' fields are filled by hand, each with a label on a child node of its own. The
    // node returned has no parent yet: the own rows are attached by panel(), the others come out
    // of the row template.
    auto n = Platform::BVNode::make(name);
    auto cell = n->addComponent<BVVCompetitionUserCell>();
    auto badge = n->addChild("Badge");
    cell->UserView = badge->addComponent<BVVUser>();
    cell->UserView->m_nick = badge->addChild("Nick")->addComponent<Platform::BVLabel>();
    cell->m_topPlace = n->addChild("Place")->addComponent<Platform::BVLabel>();
    cell->m_rate = n->addChild("Rate")->addComponent<Platform::BVLabel>();
    cell->m_progress = n->addChild("Progress")->addComponent<Platform::BVLabel>();
    return n;
}

std::shared_ptr<Platform::BVLabel> text(const Platform::BVNodePtr& parent, const std::string& name)
{
    // Returns the label and not its node, because the panel's fields take labels.
    return parent->addChild(name)->addComponent<Platform::BVLabel>();
}

BVCompetitionState running(int64_t leftMs, int32_t percentDone = 100)
{
    BVCompetitionState s;
    s.total = leftMs;
    // Whole-number division, so the share done is rounded down: 60 gives "3:5" and 99 gives 495 /
    // 100, that is "4:5". Only a full 100 gives "5:5".
    s.progress = std::to_string(percentDone * 5 / 100) + ":5";
    s.userProgress = "5:5:100";
    // By default the own user is at the goal but has no place. Tests change these two fields to
    // reach the other rows and to hide the own row.
    s.userPlace = 0;
    s.prize = 150000;
    s.chart = competitionRows(202, 8, 9000);
    // Same users and values as the chart, but with 40 as each row's percent, which lets a test
    // tell from m_procent which of the two was drawn.
    s.list = competitionRows(202, 8, 9000, 40);
    return s;
}

class CompetitionTest : public BVTopsTest {
protected:
    std::shared_ptr<BVVCompetition> panel(int32_t userCount = 5)
    {
        return a.with([&] {
            auto n = scene->root()->addChild("Competition");
            auto p = n->addComponent<BVVCompetition>();
            // The number of rows a page may show, the own row included.
            p->m_userCount = userCount;
            p->topTab = n->addChild("topTab");
            p->progressTab = n->addChild("progressTab");
            p->topTabTimer = text(p->topTab, "topTabTimer");
            p->progressTabTimer = text(p->progressTab, "progressTabTimer");
            p->topTabTimerLabel = text(p->topTab, "topTabTimerLabel");
            p->progressTabTimerLabel = text(p->progressTab, "progressTabTimerLabel");
            p->topTabValue = text(p->topTab, "topTabValue");
            p->progressTabValue = text(p->progressTab, "progressTabValue");
            p->topTabButtonLabel = text(p->topTab, "topTabButtonLabel");
            p->progressTabButtonLabel = text(p->progressTab, "progressTabButtonLabel");
            p->topTabGame = text(p->topTab, "topTabGame");
            p->topUserPlace = p->topTab->addChild("topUserPlace");
            p->progressUserPlace = p->progressTab->addChild("progressUserPlace");
            auto me1 = rowNode("topUserMe");
            p->topTab->addChild(me1);
            p->topUserMe = me1->component<BVVCompetitionUserCell>();
            auto me2 = rowNode("progressUserMe");
            p->progressTab->addChild(me2);
            p->progressUserMe = me2->component<BVVCompetitionUserCell>();
            // Each row the panel makes calls rowNode() again, so rows share no nodes or labels.
            p->m_rowTemplates = {Platform::BVTemplate::make("Row", [] { return rowNode("Row"); })};
            // The first frame comes after the wiring, so the panel never runs a frame with its
            // fields still empty.
            scene->frame();
            return p;
        });
    }
    void bind(const std::shared_ptr<BVVCompetition>& p, int32_t chart = 20)
    {
        // chart goes out as chart_size in the info request. armed() has to follow directly: it
        // sets the next tick to 500 ms from now, in step with the timer started by the binding.
        a.with([&] { p->createCompetition(std::make_shared<Models::BVMCompetition>(kGame, chart), true); });
        armed();
    }
    void state(const std::string& name, const BVCompetitionState& s, bool result = false)
    {
        // The lock is needed because the peer answers from the same board. The choice yields a
        // reference to one of the two maps, so the state is written to the board itself. It
        // replaces the earlier state under that name and shows only in later answers.
        std::lock_guard<std::mutex> lock(board->mutex);
        (result ? board->result : board->info)[{kId, name}] = s;
    }
    static std::string timer(const std::shared_ptr<BVVCompetition>& p, const std::string& name)
    {
        // Any name other than "win" reads the progress tab.
        return (name == "win" ? p->topTabTimer : p->progressTabTimer)->text();
    }
    static size_t rows(const Platform::BVNodePtr& place)
    {
        size_t n = 0;
        // Hidden rows and rows waiting to be destroyed are still children of the place, so
        // counting children alone would give too many.
        for (const auto& c : place->children())
            n += c->activeSelf() && !c->isDestroyPending();
        return n;
    }
    // Binds and waits for both info answers.
    std::shared_ptr<BVVCompetition> ready(int32_t userCount = 5)
    {
        auto p = panel(userCount);
        bind(p);
        // m_updateTime is 0 until an info answer has been taken in. EXPECT is used since an ASSERT
        // can't stand in a function that returns a value.
        EXPECT_TRUE(settle([&] {
            return p->competition()->m_win.m_updateTime != 0 && p->competition()->m_rate.m_updateTime != 0;
        }));
        return p;
    }
};

TEST(CompetitionText, PrizePatternCountdownAndPlace)
{
    // Only the last three digits are split off, so 12345678 becomes "12345 678". The space stays
    // even when nothing stands before it, and the number is rounded first: 999.6 gives "1 000".
    const std::pair<double, std::string> numbers[] = {{1500, "1 500"}, {12345678, "12345 678"}, {500, " 500"},
                                                      {0, " 0"},       {999.6, "1 000"},        {-1500, "-1 500"}};
    for (const auto& [v, want] : numbers)
        EXPECT_EQ(groupedNumber(v), want) << v;
    // Minutes don't turn into hours, so 125 minutes read "125:00". Parts of a second are cut off,
    // not rounded, and time below zero shows as "00:00".
    const std::pair<int64_t, std::string> times[] = {{75 * 60000, "75:00"}, {125 * 60000, "125:00"},
                                                     {307000, "05:07"},     {0, "00:00"},
                                                     {999, "00:00"},        {-5000, "00:00"}};
    for (const auto& [ms, want] : times)
        EXPECT_EQ(countdownText(ms), want) << ms;
    EXPECT_EQ(topPlaceText(3), "3.");
    EXPECT_EQ(topPlaceText(0), "-");
}

TEST_F(CompetitionTest, BindingAsksBothCompetitionsAndDrawsEachPage)
{
    auto win = running(75 * 60000);
    win.prize = 150000;
    auto rate = running(125 * 60000, 60);
    rate.prize = 50000;
    rate.userPlace = 2; // within the page: no own row
    rate.userProgress = "3:5:60";
    state("win", win);
    state("rate", rate);
    auto p = ready();
    auto info = a.peer.commands("/gamer/competition_info");
    ASSERT_EQ(info.size(), 2u);
    // The request for "win" goes out first, so it is info[0].
    EXPECT_NE(info[0].text.find("game=\"" + std::to_string(kId) + "\" name=\"win\" chart_size=\"20\""),
              std::string::npos)
        << info[0].text;
    EXPECT_EQ(timer(p, "win"), "75:00");
    EXPECT_EQ(timer(p, "rate"), "3/5"); // 60 %: the progress, not the countdown
    // The prize is shown divided by 100: 150000 gives "1 500" and 50000 gives " 500".
    EXPECT_EQ(p->topTabValue->text(), "1 500");
    EXPECT_EQ(p->progressTabValue->text(), " 500");
    // Own place 0: the own row shows "-" and the page keeps one row for it.
    EXPECT_TRUE(p->topUserMe->node()->activeSelf());
    EXPECT_EQ(p->topUserMe->m_topPlace->text(), "-");
    EXPECT_EQ(rows(p->topUserPlace), 4u);
    EXPECT_FALSE(p->progressUserMe->node()->activeSelf());
    EXPECT_EQ(rows(p->progressUserPlace), 5u);
    // Own percent below 100: the "list" rows, else the "chart" rows.
    auto first = p->progressUserPlace->children().front()->component<BVVCompetitionUserCell>();
    // The own percent here is 60, so the rows come from the list, recognised by its 40.
    EXPECT_EQ(first->m_user->m_procent, 40);
    EXPECT_EQ(first->m_rate->text(), "9 000");
    EXPECT_EQ(p->topTabButtonLabel->text(), p->progressTabButtonLabel->text());
}

TEST_F(CompetitionTest, CountdownAndResultsTable)
{
    struct Case {
        int64_t left;
        int32_t percent;
        int ticks; // after the first, which only takes the time
        std::string timer;
        bool results;
    };
    // Each tick takes 500 ms. 75 minutes less one tick is 4,499,500 ms, cut to "74:59". 700 ms
    // last one tick (200 left) and run out on the second, which starts the results. A competition
    // that comes with 0 left never starts them here. At 99 percent the progress stands in place of
    // the countdown; at 100, three ticks leave 8,500 ms, "00:08".
    const Case cases[] = {
        {75 * 60000, 100, 1, "74:59", false}, {0, 100, 4, "00:00", false}, {700, 100, 1, "00:00", false},
        {700, 100, 2, "00:00", true},         {10000, 99, 3, "4/5", false}, {10000, 100, 3, "00:08", false},
    };
    for (const auto& c : cases) {
        state("win", running(c.left, c.percent));
        // The other competition has a minute left, more than the 2.5 s of the longest case, so it
        // can't run out here.
        state("rate", running(60000));
        auto p = ready();
        tick(1 + c.ticks);
        EXPECT_EQ(timer(p, "win"), c.timer) << c.left << "/" << c.percent;
        EXPECT_EQ(p->inResults("win"), c.results) << c.left << "/" << c.percent;
        // The panel is taken off its timer and destroyed before the next case, so that only one
        // panel ticks at a time. The frame after it lets the pending destroy finish.
        a.with([&] {
            p->unsignUpdate();
            p->node()->destroy();
        });
        frame();
    }
}

TEST_F(CompetitionTest, ResultsAreAskedAfterThreeSecondsAndInfoAfterThirty)
{
    state("win", running(700));
    state("rate", running(60 * 60000));
    auto last = running(0);
    last.prize = 777700;
    // Three rows from user 205 on, fewer than the page holds, so a count of 3 shows that the
    // results are drawn and not the earlier chart.
    last.chart = competitionRows(205, 3, 500);
    state("win", last, true);
    auto p = ready();
    // The first tick only takes the time; the next two take 1,000 ms from the 700.
    tick(3); // 700 ms run out: results
    ASSERT_TRUE(p->inResults("win"));
    ASSERT_FALSE(p->resultsAsked("win"));
    tick(6); // 3,000 ms in results: not yet more
    EXPECT_FALSE(p->resultsAsked("win"));
    tick(1);
    EXPECT_TRUE(p->resultsAsked("win"));
    ASSERT_TRUE(settle([&] { return p->topTabValue->text() == "7 777"; }));
    EXPECT_EQ(asked("/gamer/competition_result", "win"), 1u);
    EXPECT_EQ(rows(p->topUserPlace), 3u);
    // An end push while the results were asked for sends no second result request.
    a.with([&] { a.peer.push("/gamer/competition_end", competitionElement(kId, "win", last)); });
    readThrough();
    // The state to come back to after the results.
    state("win", running(30 * 60000));
    // Counted before the ticks, so the request made on binding stays out of the comparison below.
    const size_t infoBefore = asked("/gamer/competition_info", "win");
    // Seven ticks in results have already made 3,500 ms; 54 more bring it to 30,500. Leaving the
    // results asks for the info once and draws the new 30 minutes.
    tick(54); // past 30,000 ms in results
    EXPECT_FALSE(p->inResults("win"));
    ASSERT_TRUE(settle([&] { return timer(p, "win") == "30:00"; }));
    EXPECT_EQ(asked("/gamer/competition_info", "win"), infoBefore + 1);
    EXPECT_EQ(asked("/gamer/competition_result", "win"), 1u);
    EXPECT_EQ(asked("/gamer/competition_result", "rate"), 0u);
}

TEST_F(CompetitionTest, EndPushStartsResultsAtOnceAndOtherGamesAreIgnored)
{
    state("win", running(60 * 60000));
    state("rate", running(60 * 60000));
    auto p = ready();
    auto other = running(1000);
    // The element is like the one pushed next except for the game's number and the name.
    a.with([&] { a.peer.push("/gamer/competition_end", competitionElement(kId + 1, "win", other)); });
    // Without this wait the check below would hold simply because the push had not been handled
    // yet.
    readThrough();
    EXPECT_FALSE(p->inResults("win"));
    a.with([&] { a.peer.push("/gamer/competition_end", competitionElement(kId, "rate", other)); });
    // An hour was left on the clock, and no tick is needed: the push itself starts the results and
    // asks for them, without the three seconds' wait.
    ASSERT_TRUE(settle([&] { return asked("/gamer/competition_result", "rate") == 1; }));
    EXPECT_TRUE(p->inResults("rate"));
    EXPECT_TRUE(p->resultsAsked("rate"));
    // A repeated end push finds the results already asked for and sends no second request.
    a.with([&] { a.peer.push("/gamer/competition_end", competitionElement(kId, "rate", other)); });
    readThrough();
    EXPECT_EQ(asked("/gamer/competition_result", "rate"), 1u);
    // An update push of the running page redraws it; during results it does not.
    auto update = running(20 * 60000);
    a.with([&] { a.peer.push("/gamer/competition_update", competitionElement(kId, "win", update)); });
    ASSERT_TRUE(settle([&] { return timer(p, "win") == "20:00"; }));
    a.with([&] { a.peer.push("/gamer/competition_update", competitionElement(kId, "rate", update)); });
    readThrough();
    EXPECT_NE(timer(p, "rate"), "20:00");
}

TEST_F(CompetitionTest, StaleDataAsksOnceUntilTheAnswerComes)
{
    // A whole day is left, so neither countdown can run out during the 65 seconds.
    state("win", running(24 * 3600000));
    state("rate", running(24 * 3600000));
    auto p = ready();
    // Every other answer in first: a request left unanswered over the jump would lose the session.
    ASSERT_TRUE(settle([&] { return answered(); }));
    // From here on the answers are held back, so the next info requests stay in flight.
    a.peer.holdPath("/gamer/competition_info");
    tick(130); // 65 s: both competitions' data are older than 60 s
    // Two requests came from the binding and two from the data growing old.
    ASSERT_TRUE(settle([&] { return a.peer.commands("/gamer/competition_info").size() >= 4; }));
    // Ten more seconds with old data and no answer: this is when a panel that ignored its request
    // in flight would ask again.
    tick(20);
    // Makes sure that any further request would have reached the peer before the counts are read.
    sentThrough();
    EXPECT_EQ(asked("/gamer/competition_info", "win"), 2u);
    EXPECT_EQ(asked("/gamer/competition_info", "rate"), 2u);
}

TEST_F(CompetitionTest, TwoPanelsOfOneGameBothTick)
{
    state("win", running(10 * 60000));
    state("rate", running(10 * 60000));
    auto p1 = ready();
    // Binding the second panel sets the tick anew from its own start, and each step of 500 ms then
    // covers one period of either panel.
    auto p2 = ready();
    EXPECT_NE(p1->timerEvent(), p2->timerEvent());
    tick(3);
    // The first tick takes the time and two more take 1,000 ms: 600,000 becomes 599,000, "09:59".
    // Separate timer events let both panels count down.
    EXPECT_EQ(timer(p1, "win"), "09:59");
    EXPECT_EQ(timer(p2, "win"), "09:59");
}

// A row's value and its progress show together and stay: taking turns in one place every five
// seconds, "300" and "1/5" read as one figure that jumps. A row at its goal shows no progress.
TEST_F(CompetitionTest, RowsShowValueAndProgressTogetherWithoutTakingTurns)
{
    struct Case {
        const char* userProgress;
        bool progressShown;
    };
    // At 40 percent the page draws the list rows, which have progress to show; at 100 it draws the
    // chart rows, which show none.
    for (const auto& c : std::initializer_list<Case>{{"2:5:40", true}, {"5:5:100", false}}) {
        auto s = running(60 * 60000);
        s.userProgress = c.userProgress; // the list rows
        state("win", s);
        state("rate", running(60 * 60000));
        auto p = ready();
        auto cell = p->topUserPlace->children().front()->component<BVVCompetitionUserCell>();
        ASSERT_TRUE(cell) << c.userProgress;
        // Read before any tick, so that every later look is compared with the first drawing.
        const std::string value = cell->m_rate->text(), progress = cell->m_progress->text();
        // The numbers count ticks of 500 ms, so the looks come 0, 3, 6 and 11.5 s after the start,
        // past two turns of five seconds.
        for (int seconds : {0, 6, 6, 11}) {
            tick(seconds);
            EXPECT_TRUE(cell->m_rate->node()->activeSelf()) << c.userProgress << " after " << seconds;
            EXPECT_EQ(cell->m_progress->node()->activeSelf(), c.progressShown) << c.userProgress << " after " << seconds;
            EXPECT_EQ(cell->m_rate->text(), value);
            EXPECT_EQ(cell->m_progress->text(), progress);
        }
    }
}

TEST_F(CompetitionTest, BadInputKeepsWhatItCanAndNeverCrashes)
{
    auto s = running(10 * 60000);
    s.chart = "1:202:900:5;7;2:203"; // rows of one and two fields are skipped
    // Both tables get the same text, so the one good row, 202, is expected whichever of them is
    // drawn.
    s.list = s.chart;
    state("win", s);
    state("rate", running(10 * 60000));
    auto p = ready();
    EXPECT_EQ(rows(p->topUserPlace), 1u);
    // A duration that does not parse keeps the time left; an unknown name changes nothing.
    a.with([&] {
        a.peer.push("/gamer/competition_update",
                    "<competition game=\"" + std::to_string(kId) + "\" name=\"win\" progress=\"5:5\" duration=\"soon\"/>");
        a.peer.push("/gamer/competition_update", "<competition game=\"" + std::to_string(kId) + "\" name=\"x\"/>");
        a.peer.push("/gamer/competition_run", "<nothing/>");
    });
    readThrough();
    EXPECT_EQ(timer(p, "win"), "10:00");
    // A refused info answer changes nothing.
    {
        std::lock_guard<std::mutex> lock(board->mutex);
        // Set under the lock, and only after the first panel has its data, so that the refusal
        // meets the second panel alone.
        board->refuseInfo = true;
    }
    auto q = panel();
    bind(q);
    // Two requests of the first panel and two of the second.
    ASSERT_TRUE(settle([&] { return a.peer.commands("/gamer/competition_info").size() >= 4; }));
    // The requests have reached the peer, but the refusals must come back as well; otherwise the 0
    // below would only mean that no answer had arrived yet.
    ASSERT_TRUE(a.client.roundTrip(a.peer));
    EXPECT_EQ(q->competition()->m_win.m_updateTime, 0);
}

} // namespace
