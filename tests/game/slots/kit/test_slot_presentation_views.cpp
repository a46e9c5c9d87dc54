// The script machine's presentation views on the manual clock: the pay lines and their caps,
// the big-win show, the free-game panel, the autoplay glow and the pop-up, alone and in the
// machine as its wins are presented.
#include "tests/game/slots/kit/BVSlotKitFixture.h"
#include "tests/support/BVShippedTexts.h"

#include "core/BVData.h"
#include "core/BVEvent.h"
#include "game/slots/kit/BVES.h"
#include "game/slots/script/BVMSlotModel.h"
#include "game/slots/kit/BVMSlotUtil.h"
#include "game/slots/kit/BVSlotWinPlan.h"
#include "game/slots/kit/views/BVSlotPresentTemplate.h"
#include "game/slots/kit/BVSlotValue.h"
#include "game/slots/kit/views/BVVSlotAutoplayAnim.h"
#include "game/slots/kit/views/BVVSlotBigWin.h"
#include "game/slots/kit/views/BVVSlotFreeGames.h"
#include "game/slots/kit/views/BVVSlotPayLines.h"
#include "game/slots/kit/views/BVVSlotPopup.h"
#include "game/slots/script/BVWSlot.h"
#include "platform/files/BVResourceDir.h"
#include "platform/scene/BVLineRenderer.h"
#include "ui/style/BVVKit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace BV::Test::SlotKit {
namespace {

using Game::Slots::BVES;
using Game::Slots::BVMSlotModel;
using Game::Slots::BVVSlotCapOver;
using Game::Slots::BVVSlotLines;
using Game::Slots::BVWSlot;

// Returns a new copy of the shipped text at each call. If the file cannot be opened the copy is
// empty, and withLines() then throws std::out_of_range when it cuts out the old lines.
std::string paradiseText()
{
    std::ifstream in(std::string(BV_SOURCE_DIR) + "/resources/xml/slots/slots_paradise_model.xml");
    std::stringstream t;
    t << in.rdbuf();
    return t.str();
}

// The machine's configuration with its lines replaced by `lines` (the <lines> element).
std::string withLines(const std::string& lines)
{
    std::string text = paradiseText();
    // The search includes the two spaces of indentation and the end lies past the closing tag, so
    // the replacement brings its own indentation and nothing of the old element is left.
    const auto a = text.find("  <lines>");
    const auto b = text.find("</lines>") + std::string("</lines>").size();
    return text.substr(0, a) + lines + text.substr(b);
}

// Names of the children of a group (its drawn lines), in order.
std::vector<std::string> drawn(const Platform::BVNodePtr& group)
{
    // A group that is null or destroyed gives an empty list, the same as a group without lines.
    // Destroyed children are skipped, so the result is right immediately after lines are cleared,
    // with no tick in between.
    std::vector<std::string> names;
    if (group && !group->isDestroyed())
        for (const auto& c : group->children())
            if (!c->isDestroyed())
                names.push_back(c->name());
    return names;
}

// ---------------------------------------------------------------- the pay-line view alone

struct SlotPayLines : SlotKitFixture {
    std::shared_ptr<BVMSlotModel> model = std::make_shared<BVMSlotModel>("slots_paradise");
    Platform::BVNodePtr window;
    std::shared_ptr<BVVSlotLines> lines;

    // Configures the model, then the window, and creates the view last: the view needs its model
    // and both cap templates before create(), and the delay of its caps runs from there. Group 2
    // is the default because it puts all three test lines in play.
    void open(const std::string& modelText, int32_t group = 2)
    {
        model->create();
        ASSERT_TRUE(model->init(Common::BVData::bvDataFromString(modelText)));
        model->groupCurrentSet(group);
        window = scene.root()->addChild("Window");
        // The window measures 1000 by 300, over five reels and three rows, so one cell is 200 wide
        // and 100 high. A point at (2.5, 1.5) must land on (500, 150).
        Views::Kit::place(window, {0.0f, 0.0f}, {1000.0f, 300.0f}, {40.0f, 30.0f});
        lines = window->addComponent<BVVSlotLines>();
        lines->m_model = model;
        lines->m_capLeft = Game::Slots::BVSlotPresentTemplate::capTemplate(true);
        lines->m_capRight = Game::Slots::BVSlotPresentTemplate::capTemplate(false);
        tick(1);
        lines->create();
    }
    void TearDown() override
    {
        // The window is still null if a test ended before open() made it.
        if (window)
            window->destroy();
        tick(1);
    }
    // Lists the caps in the order of the group's children, which the test below compares entry by
    // entry. Before the caps are first placed there may be no group, and then the list is empty.
    std::vector<std::shared_ptr<BVVSlotCapOver>> caps() const
    {
        std::vector<std::shared_ptr<BVVSlotCapOver>> out;
        if (lines->m_parentCaps)
            for (const auto& c : lines->m_parentCaps->children())
                if (auto over = c->component<BVVSlotCapOver>())
                    out.push_back(over);
        return out;
    }
    // Line `id`'s points as drawn, from the window's lower-left corner.
    std::vector<Platform::BVVector2> pointsOf(const Platform::BVNodePtr& group, int32_t id) const
    {
        auto n = group ? group->find(std::to_string(id) + "_glow") : nullptr;
        auto r = n ? n->component<Platform::BVLineRenderer>() : nullptr;
        std::vector<Platform::BVVector2> out;
        if (!r)
            return out;
        // The drawn positions are in world space and the window need not begin at the world's
        // origin, so its corner is subtracted to get coordinates inside the window.
        const auto origin = window->worldRect();
        for (auto p : r->worldPositions())
            out.push_back({p.x - origin.x, p.y - origin.y});
        return out;
    }
};

const char* kThreeLines = R"(  <lines>
    <view>
      <v type="line" glow="0xFFFFFF" thickness="4"/>
      <v type="lineWinActiv" glow="0xFFCC00" thickness="8"/>
      <v type="lineWinPassiv" glow="0x00FF00" thickness="6"/>
    </view>
    <cap left="-10" right="10"/>
    <coordinates>
      <l id="1" cap="left" t_1="0,1.5" t_2="2.5,1.5" t_3="5,1.5"/>
      <l id="2" cap="right" t_1="0,2.5" t_2="2.5,2.5" t_3="5,2.2"/>
      <l id="3" t_1="0,0.5" t_2="2.5,0.5" t_3="5,0.5"/>
    </coordinates>
  </lines>)";

TEST_F(SlotPayLines, CapsStandAtTheEndsTheirSideNamesOnePerLineDeeper)
{
    open(withLines(kThreeLines)); // group 2: lines 1 to 5, of which 4 and 5 are not drawn
    // One tick is 0.02 s: 19 ticks are 0.38 s, just short of the delay, and two more make 0.42 s,
    // just past it.
    tick(19);
    EXPECT_TRUE(caps().empty()) << "the caps come 0.4 s after the view";
    tick(2);
    auto all = caps();
    // Line 1: left only; line 2: right only; line 3: both; lines 4 and 5: none.
    struct Want {
        int32_t id;
        std::string side;
        Platform::BVVector2 at;
        float depth;
    };
    const std::vector<Want> want = {{1, "CapLeft", {-10.0f, 150.0f}, -1.5f},
                                    {2, "CapRight", {1010.0f, 220.0f}, -0.5f},
                                    {3, "CapLeft", {-10.0f, 50.0f}, 0.5f},
                                    {3, "CapRight", {1010.0f, 50.0f}, 0.5f}};
    // Stops on a wrong count, since the loop below reads `all` by the indexes of `want`.
    ASSERT_EQ(all.size(), want.size());
    const auto origin = window->worldRect();
    for (size_t i = 0; i < want.size(); ++i) {
        auto n = all[i]->node();
        EXPECT_EQ(all[i]->m_id, want[i].id);
        EXPECT_EQ(n->name(), want[i].side) << want[i].id;
        // Compares the centre of the cap, not its corner, so the size of the template does not
        // matter.
        const auto r = n->worldRect();
        EXPECT_NEAR(r.x + r.width / 2.0f - origin.x, want[i].at.x, 0.01f) << want[i].id;
        EXPECT_NEAR(r.y + r.height / 2.0f - origin.y, want[i].at.y, 0.01f) << want[i].id;
        EXPECT_FLOAT_EQ(all[i]->m_depth, want[i].depth) << want[i].id;
        EXPECT_EQ(n->componentInChildren<Platform::BVLabel>(true)->text(), std::to_string(want[i].id));
        // Anchored to its corners: no offsets left.
        EXPECT_EQ(n->transform().offsetMin(), (Platform::BVVector2{0.0f, 0.0f}));
    }
    // A change of the line count places them anew.
    model->groupCurrentSet(1);
    lines->showCaps();
    ASSERT_EQ(caps().size(), 1u);
    EXPECT_EQ(caps()[0]->m_id, 1);
}

TEST_F(SlotPayLines, PointsInCellsLandOnTheWindowAndKindsKeepTheirOwnGroups)
{
    open(withLines(kThreeLines));
    lines->showLinePassive(1);
    auto at = pointsOf(lines->m_parentPassive, 1);
    ASSERT_EQ(at.size(), 3u);
    EXPECT_NEAR(at[1].x, 500.0f, 0.01f) << "(2.5, 1.5) in a 1000 x 300 window";
    EXPECT_NEAR(at[1].y, 150.0f, 0.01f);
    EXPECT_NEAR(at[2].x, 1000.0f, 0.01f);
    auto line = lines->m_parentPassive->find("1_glow")->component<Platform::BVLineRenderer>();
    // The configured thickness of 6 for the passive kind becomes a width of 0.06, a hundredth of
    // it.
    EXPECT_FLOAT_EQ(line->width, 0.06f);
    EXPECT_EQ(line->color().g, 1.0f);
    EXPECT_EQ(line->color().r, 0.0f) << "the kind's glow colour";

    // Showing a second line of a kind adds to the first. To have just one line, the caller clears
    // the kind first, as is done with the active lines next.
    lines->showLinePassive(3);
    EXPECT_EQ(drawn(lines->m_parentPassive), (std::vector<std::string>{"1_glow", "3_glow"}));
    lines->showLineActive(1);
    lines->deleteLinesActive();
    lines->showLineActive(2);
    EXPECT_EQ(drawn(lines->m_parentActive), (std::vector<std::string>{"2_glow"}));
    lines->showLineActive(7); // no such line: nothing
    EXPECT_EQ(drawn(lines->m_parentActive), (std::vector<std::string>{"2_glow"}));

    // A spin start clears every kind; the caps stay.
    tick(25);
    // 25 ticks are 0.5 s, so the caps have arrived by now. The count must not be 0, or the
    // comparison after the spin start would prove nothing.
    const size_t capCount = caps().size();
    ASSERT_GT(capCount, 0u);
    send(BVES::eSpinStart, Game::Slots::slotBox<std::string>("spin"));
    EXPECT_TRUE(drawn(lines->m_parentActive).empty());
    EXPECT_TRUE(drawn(lines->m_parentPassive).empty());
    EXPECT_EQ(caps().size(), capCount);
}

TEST_F(SlotPayLines, PointingAtCapsDrawsTheirLinesAndABigWinHidesEverything)
{
    open(withLines(kThreeLines));
    tick(25);
    auto all = caps();
    ASSERT_EQ(all.size(), 4u);
    Platform::BVPointerEvent e;
    // Overlapping caps: two enters without an exit draw both; one exit takes all away.
    all[0]->onPointerEnter(e);
    all[1]->onPointerEnter(e);
    EXPECT_EQ(drawn(lines->m_parentNormal), (std::vector<std::string>{"1_glow", "2_glow"}));
    // The pointer leaves the second cap, and the line of the first goes too: an exit clears the
    // whole group and does not look at which cap it came from.
    all[1]->onPointerExit(e);
    EXPECT_TRUE(drawn(lines->m_parentNormal).empty());

    lines->showLinePassive(1);
    // The event also clears the passive lines, not just the window that shows them, so the old win
    // does not return when the window does.
    send(BVES::eAnimBigwin);
    EXPECT_FALSE(window->activeSelf()) << "lines and caps hidden";
    EXPECT_TRUE(drawn(lines->m_parentPassive).empty());
    send(BVES::eAnimBigwinEnd);
    EXPECT_TRUE(window->activeSelf());
    // Asks for visibility through all parents: the caps' group may be active itself and still be
    // hidden by the window.
    EXPECT_TRUE(lines->m_parentCaps->activeInHierarchy());
}

// ---------------------------------------------------------------- in the machine

// Rows from the top.
const std::vector<std::string> kLoss = {"9", "4", "5", "6", "7", "9", "5", "6", "7", "8", "9", "6", "7", "8", "3"};
// Three bells on the top row (line 2).
const std::vector<std::string> kTopBells = {"3", "3", "3", "4", "5", "4", "5", "6", "7", "8", "5", "6", "7", "8", "4"};
// Five bells on the middle row (line 1).
const std::vector<std::string> kMiddleBells = {"4", "5", "6", "7", "8", "3", "3", "3", "3", "3",
                                               "5", "6", "7", "8", "4"};

// Runs a whole machine on the manual clock, with the test supplying each result. The usual path is
// spinTo(), which spins, delivers a result and waits for the reels to stop, followed by until(),
// which waits for a phase event that the listener counts.
struct SlotPresentation : SlotKitFixture {
    Platform::BVNodePtr n;
    std::shared_ptr<BVWSlot> w;
    int64_t balance = 123456;

    void SetUp() override
    {
        useShipped();
        // Both flags are static and outlive a machine, so they are put back to a known state
        // before each test.
        BVWSlot::autoplayFlag() = false;
        BVWSlot::botFlag() = false;
        // Registered before the machine exists, so the counts include whatever it sends from its
        // first moment on.
        for (const char* e : {BVES::eSpinStart, BVES::eSpinStop, BVES::eAnimActive, BVES::eAnimPassive,
                              BVES::eAnimBigwin, BVES::eAnimBigwinEnd, BVES::ePopupFreespinResult})
            listener->hear(e);
        n = BVWSlot::registerTemplate()->build();
        scene.root()->addChild(n);
        w = n->component<BVWSlot>();
        w->m_handle = "slots_paradise";
        // The callback reads the member at each call, so a test can change `balance` later and the
        // machine sees the new amount.
        w->m_balance = [this] { return balance; };
        w->initTemplate(nullptr);
        w->m_modelSlot->stateScriptSet("spin");
        tick(2);
    }
    void TearDown() override
    {
        if (n)
            n->destroy();
        tick(1);
    }
    // Ticks until the condition holds or the time runs out, at 50 ticks a second: the default of
    // 10 s is at most 500 ticks. A condition that already holds costs no time. Running out is not
    // a failure here, so the callers check the count or the state afterwards.
    void until(const std::function<bool()>& pred, double seconds = 10.0)
    {
        for (int32_t f = 0; !pred() && f < seconds * 50; ++f)
            tick(1);
    }
    // Spins and lets the reels stop on the window given. `change` may alter the result, and it
    // runs before the win is stored and the event sent, so the machine only ever sees the altered
    // one.
    void spinTo(const std::vector<std::string>& window,
                const std::function<void(Game::Slots::BVMSlotSpinResult&)>& change = nullptr)
    {
        // Remembered before the spin, because a test may spin several times and the wait has to be
        // for this spin's stop and not an earlier one.
        const size_t stops = listener->count(BVES::eSpinStop);
        w->spin();
        auto r = w->m_modelSlot->spinResult(window);
        ASSERT_TRUE(r);
        if (change)
            change(*r);
        w->m_modelSlot->winSet(r->win());
        w->m_modelSlot->eventSend(BVES::eSpinResult, r);
        until([&] { return listener->count(BVES::eSpinStop) > stops; });
        ASSERT_GT(listener->count(BVES::eSpinStop), stops);
    }
};

TEST_F(SlotPresentation, AWinDrawsItsLineActiveThenPassiveAndTheNextSpinClearsIt)
{
    ASSERT_TRUE(w->m_lines && w->m_bigwin && w->m_popup && w->m_freegames);
    w->m_modelSlot->groupCurrentSet(5);
    spinTo(kTopBells);
    until([&] { return listener->count(BVES::eAnimActive) == 1; }, 1.0);
    EXPECT_EQ(drawn(w->m_lines->m_parentActive), (std::vector<std::string>{"2_glow"}));
    until([&] { return listener->count(BVES::eAnimPassive) == 1; }, 2.0);
    EXPECT_TRUE(drawn(w->m_lines->m_parentActive).empty());
    EXPECT_EQ(drawn(w->m_lines->m_parentPassive), (std::vector<std::string>{"2_glow"}));

    spinTo(kLoss);
    EXPECT_TRUE(drawn(w->m_lines->m_parentPassive).empty()) << "the spin start cleared it";
    until([&] { return listener->count(BVES::eAnimPassive) == 2; }, 2.0);
    EXPECT_TRUE(drawn(w->m_lines->m_parentPassive).empty());

    // Under autoplay the passive display leaves no lines.
    BVWSlot::autoplayFlag() = true;
    spinTo(kTopBells);
    // The third passive event belongs to this spin: the phase is reached as usual under autoplay,
    // and just the drawing of its lines is left out.
    until([&] { return listener->count(BVES::eAnimPassive) == 3; }, 2.0);
    EXPECT_TRUE(drawn(w->m_lines->m_parentPassive).empty());
    BVWSlot::autoplayFlag() = false;
}

TEST_F(SlotPresentation, ExpandingSymbolsShadowExpandReelByReelAndPayLineByLine)
{
    for (const char* e : {BVES::eShowShadow, BVES::eShowExpanding})
        listener->hear(e);
    auto* m = w->m_modelSlot.get();
    const auto ids = m->groupCurrentList();
    ASSERT_GE(ids.size(), 2u);
    // The expanding win is divided evenly over the lines in play by integer division: with five
    // lines each pays 200, with three each would pay 333 and the remainder of 1 is not part of any
    // share.
    const int32_t perLine = 1000 / static_cast<int32_t>(ids.size());
    int64_t lineWin = 0;
    // spinTo() does not return its result, so the ordinary win of the bells is taken out through
    // the callback. The amounts checked below are counted up from it.
    spinTo(kTopBells, [&](Game::Slots::BVMSlotSpinResult& r) {
        r.symbolExpanding = 3; // the bells: on reels 1 to 3
        r.winExpanding = 1000;
        lineWin = r.combination(0)->win;
    });
    until([&] { return listener->count(BVES::eShowShadow) == 1; }, 2.0);
    ASSERT_EQ(listener->count(BVES::eShowShadow), 1u);
    // Reads the data of the last event heard, which holds because the shadow event is the newest
    // at this moment.
    EXPECT_EQ(Game::Slots::slotUnbox<int32_t>(listener->data.back()), 3);
    EXPECT_TRUE(drawn(w->m_lines->m_parentActive).empty()) << "the shadow step clears the lines";
    until([&] { return listener->count(BVES::eShowExpanding) == 3; }, 5.0);
    std::vector<int32_t> reels;
    // The two lists run in parallel: entry i of `heard` has its data at i. The "@" that follows
    // the name in each entry keeps an event with a longer name from matching.
    for (size_t i = 0; i < listener->heard.size(); ++i)
        if (listener->heard[i].rfind(std::string(BVES::eShowExpanding) + "@", 0) == 0)
            reels.push_back(Game::Slots::slotUnbox<int32_t>(listener->data[i]));
    EXPECT_EQ(reels, (std::vector<int32_t>{1, 2, 3}));
    // 1.2 s after the last reel the lines pay one by one, 0.2 s apart.
    tick(72);
    EXPECT_EQ(drawn(w->m_lines->m_parentActive), (std::vector<std::string>{std::to_string(ids[0]) + "_glow"}));
    // The text shows a running total: the ordinary win plus one share after the first line, plus
    // two after the second. With five lines that is 200 and then 400 on top.
    EXPECT_EQ(w->m_txtInfo->text(),
              Game::Slots::BVMSlotUtil::points(lineWin + perLine, true) + " points won.");
    // Ten ticks are 0.2 s, exactly one line's step. The second line is then drawn alone, so the
    // first was removed, and the total has grown by one share.
    tick(10);
    EXPECT_EQ(drawn(w->m_lines->m_parentActive), (std::vector<std::string>{std::to_string(ids[1]) + "_glow"}));
    EXPECT_EQ(w->m_txtInfo->text(),
              Game::Slots::BVMSlotUtil::points(lineWin + 2 * perLine, true) + " points won.");
    // The passive phase has to wait until the last line has paid, which is why it is still at 0
    // here and comes once afterwards.
    EXPECT_EQ(listener->count(BVES::eAnimPassive), 0u);
    until([&] { return listener->count(BVES::eAnimPassive) == 1; }, 10.0);
    EXPECT_EQ(listener->count(BVES::eAnimPassive), 1u);
}

TEST_F(SlotPresentation, TheEndOfTheFreeGamesShowsTheirResult)
{
    auto* m = w->m_modelSlot.get();
    // The machine goes into the free games and out again, so the model's last change of state is
    // the one that ends them. The next spin is then the one after which the result is due.
    m->stateScriptSet("freespin");
    m->stateScriptSet("spin");
    // No free game is left of 10, and the win of 50000 is in hundredths: it reads 500 both in the
    // info line and in the pop-up.
    m->freeroundSet(0, 10, 50000, 1);
    spinTo(kLoss);
    until([&] { return listener->count(BVES::eAnimPassive) == 1; }, 2.0);
    EXPECT_EQ(listener->count(BVES::ePopupFreespinResult), 1u);
    EXPECT_EQ(w->m_txtInfo->text(), "Free Games Result: 500");
    EXPECT_TRUE(w->m_popup->node()->activeSelf());
    EXPECT_EQ(w->m_popup->m_text->text(), "Free games won\n500 points");
    EXPECT_EQ(std::count(w->m_soundsPlayed.begin(), w->m_soundsPlayed.end(), "free_spin_result"), 1);
}

TEST_F(SlotPresentation, ABigWinShowsItsAmountAndThePassiveDisplayWaitsForItsEnd)
{
    auto* m = w->m_modelSlot.get();
    // One line at the lowest coin keeps the bet small, so that five bells are many times the bet.
    m->groupCurrentSet(1);
    m->coinCurrentSet(1);
    auto r = m->spinResult(kMiddleBells);
    // Checks the premise on a separate result before any spin: were this window no big win, the
    // waits below would run out for a reason that has nothing to do with the show.
    ASSERT_TRUE(Game::Slots::BVSlotWinPlan::isBigwin(r->win(), m->betCurrent(), m->linesCurrent()))
        << r->win() << " on " << m->betCurrent();
    spinTo(kMiddleBells);
    until([&] { return listener->count(BVES::eAnimBigwin) == 1; }, 2.0);
    ASSERT_EQ(listener->count(BVES::eAnimBigwin), 1u);
    EXPECT_TRUE(w->isBigWinAnim());
    EXPECT_TRUE(w->m_bigwin->node()->activeSelf());
    EXPECT_EQ(w->m_bigwin->m_txtWin->text(), Game::Slots::BVMSlotUtil::points(r->win(), false) + " points");
    EXPECT_FALSE(w->m_lines->node()->activeSelf());
    EXPECT_EQ(std::count(w->m_soundsPlayed.begin(), w->m_soundsPlayed.end(), "bigwin"), 1);
    // Half a second into the show, well before its end, the passive phase must not have begun.
    tick(25);
    EXPECT_EQ(listener->count(BVES::eAnimPassive), 0u) << "waits for the show";
    until([&] { return listener->count(BVES::eAnimBigwinEnd) == 1; }, 4.0);
    // The passive phase follows the end of the show directly: no tick is run between hearing the
    // end and this check.
    EXPECT_EQ(listener->count(BVES::eAnimPassive), 1u);
    EXPECT_FALSE(w->m_bigwin->node()->activeSelf());
    EXPECT_TRUE(w->m_lines->node()->activeSelf());
    EXPECT_EQ(drawn(w->m_lines->m_parentPassive), (std::vector<std::string>{"1_glow"}));

    // A later show's end starts no second passive phase.
    w->m_bigwin->onAnimBigwin(nullptr);
    w->m_bigwin->onAnimEnd();
    tick(2);
    EXPECT_EQ(listener->count(BVES::eAnimPassive), 1u);
}

TEST_F(SlotPresentation, ABigWinsAmountIsThePointsTextAndAShowWithoutItsStateEndsAtOnce)
{
    auto& big = *w->m_bigwin;
    struct Case {
        int32_t win;
        std::string text;
    };
    // The win of a spin result is in whole points, unlike the hundredths of the free-game win, so
    // 1234567 prints undivided with its thousands spaced. A win of 0 prints as no digits at all,
    // which leaves the space before "points".
    for (const auto& [win, text] : std::vector<Case>{{1234567, "1 234 567 points"}, {0, " points"}}) {
        auto r = w->m_modelSlot->spinResult(kLoss);
        r->m_win = win;
        send(BVES::eAnimBigwin, r);
        EXPECT_EQ(big.m_txtWin->text(), text);
        EXPECT_TRUE(big.isAnim());
        big.onAnimEnd();
    }
    // A template without the "bigwin" state: the show ends at once and nothing waits.
    const size_t ends = listener->count(BVES::eAnimBigwinEnd);
    // With no animator nothing could ever report the end of the show. It must therefore send its
    // end event itself, or the machine would wait for good.
    big.m_animator = nullptr;
    send(BVES::eAnimBigwin, w->m_modelSlot->spinResult(kLoss));
    EXPECT_FALSE(big.isAnim());
    // Counts from `ends`, because the two shows above have already sent their own end events.
    EXPECT_EQ(listener->count(BVES::eAnimBigwinEnd), ends + 1);
}

TEST_F(SlotPresentation, TheFreeGamePanelReadsTheRoundTheCountAndTheMultiplier)
{
    auto& panel = *w->m_freegames;
    auto* m = w->m_modelSlot.get();
    EXPECT_FALSE(panel.node()->activeSelf());
    // Joins the three labels as current game, all games and multiplier, so "5/10/3" is the fifth
    // game of ten at a multiplier of 3.
    auto reads = [&] {
        return panel.m_txtFreespinCurrent->text() + "/" + panel.m_txtFreespinAll->text() + "/" +
               panel.m_txtMulti->text();
    };
    m->freeroundSet(10, 10, 0, 3);
    m->stateScriptSet("freespin"); // after "spin"
    send(BVES::eFreespinFirst);
    EXPECT_TRUE(panel.node()->activeSelf());
    EXPECT_EQ(reads(), "1/10/3");
    send(BVES::eFreespinResult);
    EXPECT_EQ(reads(), "1/10/3") << "nothing in the first free game";
    // Set a second time, so that the previous state is a free game as well. This is what separates
    // a later free game from the first, in which the result event changes nothing.
    m->stateScriptSet("freespin");
    // The first number is the games left: 10 - 5 = 5 have been played, and the panel shows 5. With
    // 0 left, further down, it shows 10.
    m->freeroundSet(5, 10, 12300, 3);
    send(BVES::eFreespinResult);
    EXPECT_EQ(reads(), "5/10/3");
    // The win is written in the passive phase and not with the result: 12300 hundredths read as
    // 123.
    send(BVES::eAnimPassive);
    EXPECT_EQ(panel.m_txtWin->text(), "123");
    m->stateScriptSet("spin"); // the free games have ended
    m->freeroundSet(0, 10, 45600, 3);
    send(BVES::eFreespinResult);
    EXPECT_EQ(reads(), "10/10/3");
    send(BVES::ePopupFreespinResult);
    EXPECT_FALSE(panel.node()->activeSelf());
}

TEST_F(SlotPresentation, TheAutoplayGlowPulsesOnlyWhileAutoplayIsOn)
{
    auto glow = n->componentInChildren<Game::Slots::BVVSlotAutoplayAnim>(true);
    ASSERT_TRUE(glow && glow->m_image);
    tick(5);
    EXPECT_EQ(glow->m_image->color().a, 0.0f);
    // No change handler runs, so the glow has to find out by looking at the toggle itself as the
    // frames pass.
    w->m_toggleAutospin->setIsOnWithoutNotify(true);
    tick(4);
    EXPECT_TRUE(glow->m_isAnim);
    EXPECT_GT(glow->m_image->color().a, 0.0f);
    w->m_toggleAutospin->setIsOnWithoutNotify(false);
    tick(1);
    EXPECT_EQ(glow->m_image->color().a, 0.0f) << "transparent at once";
    EXPECT_FALSE(glow->m_isAnim);
}

// Holding the cap of line 1 (or 2) for 3 to 6 s arms (disarms) the bot spins, and only where
// the developer tools are built in.
TEST_F(SlotPresentation, HeldCapsSwitchTheBotSpinsOnlyWithTheDeveloperTools)
{
    scene.setSize(420.0f, 900.0f); // a portrait phone's, high enough for every cap
    tick(2);
    // The caps were placed for the previous window size, so they are placed again for the new one
    // before any of them is looked up.
    w->m_lines->showCaps();
    ASSERT_TRUE(w->m_lines->m_parentCaps) << "no caps on this window";
    // Finds the first cap of a line by its id. A line may have two, and either will do here, since
    // both carry the same id.
    auto cap = [&](int32_t id) -> std::shared_ptr<BVVSlotCapOver> {
        for (const auto& c : w->m_lines->m_parentCaps->children())
            if (auto over = c->component<BVVSlotCapOver>(); over && over->m_id == id)
                return over;
        return nullptr;
    };
    ASSERT_TRUE(cap(1) && cap(2) && cap(3));
    Platform::BVPointerEvent e;
    // 50 ticks are a second, so 100, 200 and 350 ticks hold a cap for 2, 4 and 7 s. Just the
    // middle one falls between 3 and 6 s.
    auto hold = [&](int32_t id, int32_t frames) {
        cap(id)->onPointerDown(e);
        tick(frames);
        cap(id)->onPointerUp(e);
    };
    BVWSlot::botFlag() = false;
    hold(1, 100); // 2 s: too short
    EXPECT_FALSE(BVWSlot::botFlag());
    hold(3, 200); // another line's cap
    EXPECT_FALSE(BVWSlot::botFlag());
    hold(1, 200); // 4 s
#if defined(BV_DEV_TOOLS)
    EXPECT_TRUE(BVWSlot::botFlag());
    hold(2, 350); // 7 s: too long
    EXPECT_TRUE(BVWSlot::botFlag());
    hold(2, 200);
    EXPECT_FALSE(BVWSlot::botFlag());
#else
    EXPECT_FALSE(BVWSlot::botFlag()) << "a plain build has no bot switch";
#endif
    // The flag is static, so it is cleared for whatever runs next.
    BVWSlot::botFlag() = false;
}

// ---------------------------------------------------------------- the pop-up

TEST_F(SlotPresentation, APopupClosesAtASpinStartAndItsCancelledCloseNeverFires)
{
    auto& popup = *w->m_popup;
    auto shown = [&] { return popup.node()->activeSelf(); };
    auto close = popup.node()->find("Panel/Buttons/Close");
    ASSERT_FALSE(shown());
    send(BVES::eBalanceLessBet, Game::Slots::slotBox<int64_t>(3));
    EXPECT_TRUE(shown());
    EXPECT_EQ(popup.m_text->text(), "Not enough money for this bet");
    // The pop-up's node being active does not show that its button is, so the button's own flag is
    // read.
    EXPECT_TRUE(close->activeSelf()) << "the first button comes with the notice";
    EXPECT_FALSE(w->m_lines->node()->activeSelf()) << "line numbers hidden";
    tick(50); // 1 s
    // Closes the notice after 1 s, although its own close is due at 10 s. That pending close must
    // be cancelled with it, or it would hit a later notice.
    send(BVES::eSpinStart, Game::Slots::slotBox<std::string>("spin"));
    EXPECT_FALSE(shown());
    EXPECT_TRUE(w->m_lines->node()->activeSelf());
    tick(250); // 6 s
    // A bet that the balance covers closes a money notice.
    send(BVES::eBalanceLessBet, Game::Slots::slotBox<int64_t>(3));
    ASSERT_TRUE(shown());
    // The balance of 123456 hundredths covers the present bet, so the change of bet alone takes
    // the notice away.
    w->onBetChange();
    EXPECT_FALSE(shown());
    w->m_modelSlot->freeroundSet(7, 7, 0, 2);
    // Opened 6 s after the first notice and due to close 5 s later, at 11 s. After 210 more ticks
    // the clock is at 10.2 s, where a leftover close of the first notice would already have hidden
    // it; 50 more bring it to 11.2 s.
    send(BVES::eFreespinFirst);
    EXPECT_EQ(popup.m_text->text(), "7 free games!\nMultiplier 2");
    tick(210); // 10.2 s: the first notice's close was cancelled
    EXPECT_TRUE(shown());
    tick(50); // past 11 s
    EXPECT_FALSE(shown());
}

TEST_F(SlotPresentation, AFreeGameNoticeReplacesTheMoneyNoticeAndClosesFiveSecondsLater)
{
    auto& popup = *w->m_popup;
    send(BVES::eBalanceLessBet, Game::Slots::slotBox<int64_t>(3));
    tick(100); // 2 s
    w->m_modelSlot->freeroundSet(10, 10, 0, 1);
    send(BVES::eFreespinFirst);
    EXPECT_EQ(popup.m_text->text(), "10 free games!\nMultiplier 1");
    // The new notice came at 2 s and lasts 5 s, so it ends at 7 s. The two checks stand at 6.9 s
    // and 7.1 s, and the first notice's close at 10 s plays no part.
    tick(245); // 6.9 s
    EXPECT_TRUE(popup.node()->activeSelf());
    tick(10);
    EXPECT_FALSE(popup.node()->activeSelf());
}

// The bank machine's money notice closes after 4.5 s and leaves an earlier close standing.
TEST_F(SlotPresentation, TheBankMachinesMoneyNoticeKeepsAnEarlierClose)
{
    auto& popup = *w->m_popup;
    auto shown = [&] { return popup.node()->activeSelf(); };
    send(BVES::eNotMoneyRoridu);
    EXPECT_EQ(popup.m_text->text(), "Your balance is below 521 points");
    // This notice shares the pop-up with the bet offers but makes none, so both offer buttons must
    // be off.
    EXPECT_FALSE(popup.m_btnBet1->node()->activeSelf());
    EXPECT_FALSE(popup.m_btnBet2->node()->activeSelf());
    EXPECT_FALSE(w->m_lines->node()->activeSelf());
    // The checks are at 4.4 s and 4.6 s, on either side of the 4.5 s close.
    tick(220); // 4.4 s
    EXPECT_TRUE(shown());
    tick(10);
    EXPECT_FALSE(shown());

    // Two closes are pending at once in this part, at 10 s and at 12.5 s. The later notice does
    // not cancel the earlier close, so the first to fall due hides the pop-up.
    send(BVES::eBalanceLessBet, Game::Slots::slotBox<int64_t>(3)); // closes at 10 s
    tick(400);                                                     // 8 s
    send(BVES::eNotMoneyRoridu);                                   // its own close at 12.5 s
    tick(105);                                                     // 10.1 s
    EXPECT_FALSE(shown()) << "the money notice's 10 s close still came";
}

TEST_F(SlotPresentation, AFeatureResultShowsItsWinAndNoneOpensNothingButTheButtonGoes)
{
    auto& popup = *w->m_popup;
    auto close = popup.node()->find("Panel/Buttons/Close");
    // Showing and hiding a money notice first leaves the close button switched on. Without this
    // step, finding it off below would prove nothing.
    send(BVES::eBalanceLessBet, Game::Slots::slotBox<int64_t>(3));
    popup.hidePopup();
    // A round with a win of 0 has nothing to announce: the pop-up stays shut, but the event still
    // switches the button off.
    w->m_modelSlot->freeroundSet(0, 10, 0, 1);
    send(BVES::ePopupFreespinResult);
    EXPECT_FALSE(popup.node()->activeSelf());
    EXPECT_FALSE(close->activeSelf());

    w->m_modelSlot->freeroundSet(0, 10, 1234500, 1);
    send(BVES::ePopupFreespinResult);
    EXPECT_TRUE(popup.node()->activeSelf());
    EXPECT_EQ(popup.m_text->text(), "Free games won\n12 345 points");
    // A result is shown on the win background, and the plain notice background has to be off so
    // that the two do not overlap.
    EXPECT_TRUE(popup.m_backWin->activeSelf());
    EXPECT_FALSE(popup.m_backInfo->activeSelf());
    // 255 ticks are 5.1 s, just past the 5 s after which the result closes by itself.
    tick(255);
    EXPECT_FALSE(popup.node()->activeSelf());
    EXPECT_FALSE(popup.m_backWin->activeSelf());
}

TEST_F(SlotPresentation, TheBankMachinesOffersAreTheBetsItsBalanceAffords)
{
    auto& popup = *w->m_popup;
    auto* m = w->m_modelSlot.get();
    m->groupCurrentSet(1);
    const int32_t lines = m->linesCurrent();
    auto bet = [&](int32_t step) { return m->coin(step)->price * lines; };
    // What a step requires is its bet plus its bank amount, turned into hundredths: a bet of 10
    // with a bank of 5 would need 1500.
    auto need = [&](int32_t step) { return 100 * static_cast<int64_t>(bet(step) + m->coin(step)->bank); };
    struct Case {
        int64_t balance;        // hundredths
        int32_t k;              // the highest step it affords
        bool second;            // a second offer
        std::string bet1, bet2; // the offers' texts
        int32_t chosen;         // the step button 1 sets
    };
    // The first balance meets step 3 exactly, so steps 2 and 3 are offered and the first button
    // takes the lower. The second is one hundredth short of step 2, which leaves step 1 as the
    // single offer.
    for (const auto& c : std::vector<Case>{
             {need(3), 3, true, std::to_string(bet(2)), std::to_string(bet(3)), 2},
             {need(2) - 1, 1, false, std::to_string(bet(1)), "", 1}}) {
        balance = c.balance;
        // Starts from step 4, above what either balance affords, so the press has to change the
        // coin in both cases.
        m->coinCurrentSet(4);
        ASSERT_EQ(m->CoinFindForBalance(), c.k);
        // Cleared in each round: the second case expects an empty second offer, and the text of
        // the first case would otherwise still be there.
        popup.m_txtBet1->setText("");
        popup.m_txtBet2->setText("");
        send(BVES::eNotEnoughForBankRoridu);
        EXPECT_TRUE(popup.node()->activeSelf());
        EXPECT_TRUE(popup.m_btnBet1->node()->activeSelf());
        EXPECT_EQ(popup.m_btnBet2->node()->activeSelf(), c.second) << c.k;
        EXPECT_EQ(popup.m_txtBet1->text(), c.bet1);
        EXPECT_EQ(popup.m_txtBet2->text(), c.bet2);
        tick(2);
        ASSERT_TRUE(probe.press(popup.m_btnBet1->node()));
        tick(2);
        EXPECT_EQ(m->coinCurrent(), c.chosen) << c.k;
        // Choosing an offer also closes the pop-up and switches its button off, so the next case
        // starts from a shut pop-up.
        EXPECT_FALSE(popup.node()->activeSelf());
        EXPECT_FALSE(popup.m_btnBet1->node()->activeSelf());
    }
}

} // namespace
} // namespace BV::Test::SlotKit
