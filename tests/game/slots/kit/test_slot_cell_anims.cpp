// The win presentation's cell animators: the choice of a cell's animation, the start reports of
// its clips, a cell mirroring another, the pulse that draws it, and the machine animating the
// cells of each winning line and of the passive display, on the manual clock.
#include "tests/game/slots/kit/BVSlotKitFixture.h"

#include "core/BVData.h"
#include "core/BVResources.h"
#include "game/slots/kit/BVES.h"
#include "game/slots/script/BVMSlotModel.h"
#include "game/slots/kit/BVMSlotUtil.h"
#include "game/slots/kit/BVSlotValue.h"
#include "game/slots/kit/views/BVVSlotAnimCell.h"
#include "game/slots/script/BVWSlot.h"
#include "platform/files/BVResourceDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace BV::Test::SlotKit {
namespace {

using Game::Slots::BVES;
using Game::Slots::BVVSlotAnimCell;
using Game::Slots::BVVSlotAnimRepeat;
using Game::Slots::BVVSlotCellPulse;
using Game::Slots::BVWSlot;

// Relies on the listener adding to `heard` and `data` together, so that entry i of both belongs to
// the same event.
struct CellAnims : SlotKitFixture {
    // The positions "/event/slot/anim/start" carried, in order.
    std::vector<int32_t> starts(const char* name = BVES::eAnimStart) const
    {
        std::vector<int32_t> out;
        // The "@" belongs to the compared prefix, so an event whose name merely begins with `name`
        // is not counted.
        for (size_t i = 0; i < listener->heard.size(); ++i)
            if (listener->heard[i].rfind(std::string(name) + "@", 0) == 0)
                out.push_back(Game::Slots::slotUnbox<int32_t>(listener->data[i]));
        return out;
    }
    // A cell as the machine holds it: built, then switched off once by the machine's creation.
    std::shared_ptr<Platform::BVAnimator> cell(int32_t coord = 4)
    {
        auto n = BVVSlotAnimCell::build(scene.root(), "Cell", 20);
        auto a = n->component<Platform::BVAnimator>();
        // A state named after combination 7, for the case in which a combination has an animation
        // of its own. No symbol number leads to it.
        a->addState("comb_07", {"comb_07", 1.0f, true, {}});
        auto c = n->component<BVVSlotAnimCell>();
        // The position is what the cell's start events carry, whatever symbol it plays.
        c->m_coord = coord;
        c->create();
        // Leaves the object inactive, so a test has to switch it on before animSlot can start
        // anything.
        BVVSlotAnimCell::stop(a);
        return a;
    }
};

// animSlot refuses a cell whose animator is disabled. Switching the object off and then on again
// enables the animator, after which the very same call succeeds. That is why cell() ends with a
// stop.
TEST_F(CellAnims, ABuiltCellRestsUntilTheMachineSwitchesItOffOnce)
{
    auto n = BVVSlotAnimCell::build(scene.root(), "Cell", 20);
    auto a = n->component<Platform::BVAnimator>();
    EXPECT_FALSE(a->isEnabled()) << "the repeat component rests its animator as it wakes";
    EXPECT_FALSE(BVVSlotAnimCell::animSlot(a, 3, 1, "", {}, true));
    BVVSlotAnimCell::stop(a);
    EXPECT_FALSE(n->activeSelf());
    n->setActive(true);
    EXPECT_TRUE(a->isEnabled());
    EXPECT_TRUE(BVVSlotAnimCell::animSlot(a, 3, 1, "", {}, true));
}

TEST_F(CellAnims, AnimSlotChoosesTheStateOrTheParameter)
{
    // `state` and `id` are read after one step of the animator. An `id` of 0 means that the
    // parameter was not used, even if an animation started.
    struct Case {
        const char* name;
        bool active, enabled, isTransition;
        std::vector<int32_t> combs;
        int32_t symbol, comb;
        const char* ending;
        bool started;
        const char* state; // after one frame
        int32_t id;
    };
    // With `isTransition`, symbol 5 sets "id" to 5 and the animator moves to "05". If the list
    // holds the combination (7 in {3, 7}), "comb_07" plays instead and "id" stays 0. Without
    // `isTransition` the state is looked up by name: 5 and "c" make "05c", while 33 has no state,
    // so the call returns false and the cell stays in "idle".
    const Case cases[] = {
        {"inactive object", false, true, true, {}, 5, 1, "", false, "idle", 0},
        {"disabled animator", true, false, true, {}, 5, 1, "", false, "idle", 0},
        {"parameter chooses", true, true, true, {}, 5, 1, "", true, "05", 5},
        {"two digits past 9", true, true, true, {}, 12, 1, "", true, "12", 12},
        {"own combination state", true, true, true, {3, 7}, 5, 7, "", true, "comb_07", 0},
        {"combination without one", true, true, true, {3}, 5, 7, "", true, "05", 5},
        {"state by name", true, true, false, {}, 5, 1, "", true, "05", 0},
        {"state by name and ending", true, true, false, {}, 5, 1, "c", true, "05c", 0},
        {"no such state", true, true, false, {}, 33, 1, "", false, "idle", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto a = cell();
        // Activity first, then the animator: switching a cell's object on can enable its animator,
        // which would undo the "disabled animator" case.
        a->node()->setActive(c.active);
        a->setEnabled(c.enabled);
        EXPECT_EQ(BVVSlotAnimCell::animSlot(a, c.symbol, c.comb, c.ending, c.combs, c.isTransition), c.started);
        // Setting the parameter alone does not change the state; the animator follows it when it
        // advances.
        a->advance(0.02f);
        EXPECT_EQ(a->currentState(), c.state);
        EXPECT_EQ(a->getInteger("id"), c.id);
        a->node()->destroy();
    }
    // A missing animator is refused with false, like one that has nothing to play.
    EXPECT_FALSE(BVVSlotAnimCell::animSlot(nullptr, 5, 1, "", {}, true));
    auto bare = node("Bare")->addComponent<Platform::BVAnimator>();
    EXPECT_FALSE(BVVSlotAnimCell::animSlot(bare, 5, 1, "", {}, false)) << "no states: nothing to start";
}

// The clip itself sends the start event, once as it begins and again each time it comes round,
// with the cell's position and not the symbol.
TEST_F(CellAnims, ACellsClipReportsEveryStartWithItsPosition)
{
    listener->hear(BVES::eAnimStart);
    // Position 9 and symbol 4 differ, so the reported 9 can only be the position.
    auto a = cell(9);
    a->node()->setActive(true);
    ASSERT_TRUE(BVVSlotAnimCell::animSlot(a, 4, 1, "", {}, true));
    tick(1);
    EXPECT_EQ(starts(), std::vector<int32_t>({9})) << "the clip's first frame";
    // This makes 39 ticks, or 0.78 s, still inside the first round. The second report has to come
    // within the next two ticks, so a round takes about 0.8 s.
    tick(38);
    EXPECT_EQ(starts(), std::vector<int32_t>({9}));
    tick(2); // the clip came round once
    EXPECT_EQ(starts(), std::vector<int32_t>({9, 9}));
    BVVSlotAnimCell::stop(a);
    // 1.2 s is longer than a round, so a clip still running would have reported by then.
    tick(60);
    EXPECT_EQ(starts().size(), 2u) << "a stopped cell reports nothing";
    EXPECT_FALSE(a->node()->activeSelf());
}

// A mirroring cell does not animate: its animator is off, and its scale and opacity are taken from
// the donor's picture while the frames run.
TEST_F(CellAnims, AMirroringCellCopiesItsDonorUntilItIsSwitchedOff)
{
    auto lead = cell(1);
    auto other = cell(2);
    lead->node()->setActive(true);
    other->node()->setActive(true);
    ASSERT_TRUE(BVVSlotAnimCell::animSlot(lead, 4, 1, "", {}, true));
    auto repeat = other->node()->component<BVVSlotAnimRepeat>();
    auto donor = lead->node()->component<Platform::BVImageGraphic>();
    repeat->donorSet(donor);
    EXPECT_FALSE(other->isEnabled());
    // 0.2 s into the lead's clip, while its scale is above the resting value.
    tick(10);
    const auto scale = lead->node()->transform().localScale();
    EXPECT_GT(scale.x, 1.0f) << "the lead pulses";
    // Compared exactly, because the value is copied. As the lead's scale changes from frame to
    // frame, a copy that lags by one frame would fail here.
    EXPECT_EQ(other->node()->transform().localScale().x, scale.x);
    EXPECT_FLOAT_EQ(other->node()->component<Platform::BVImageGraphic>()->alpha(), donor->alpha());
    EXPECT_EQ(other->currentState(), "idle") << "its own animator rests";

    // Switching the object off ends the mirroring: donor and flag are cleared and the animator is
    // enabled, so the cell can play its own animation the next time it is used.
    other->node()->setActive(false);
    EXPECT_FALSE(repeat->m_isDonor);
    EXPECT_FALSE(repeat->m_donor);
    EXPECT_TRUE(other->isEnabled());
}

// Time is counted in clips: 0.5 is the top, whole numbers are the rest, and 1.5 gives the same as
// 0.5 because only the place within the clip matters.
TEST_F(CellAnims, ThePulseRisesAndFallsOverEachClip)
{
    const struct {
        float t, scale, glow;
    } cases[] = {
        {0.0f, 1.0f, BVVSlotCellPulse::glowRest},
        {0.5f, BVVSlotCellPulse::scaleTop, BVVSlotCellPulse::glowTop},
        {1.0f, 1.0f, BVVSlotCellPulse::glowRest},
        {1.5f, BVVSlotCellPulse::scaleTop, BVVSlotCellPulse::glowTop},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.t);
        EXPECT_NEAR(BVVSlotCellPulse::scaleAt(c.t), c.scale, 1e-4f);
        EXPECT_NEAR(BVVSlotCellPulse::glowAt(c.t), c.glow, 1e-4f);
    }
    // A time that is not a number gives the resting scale, so it never reaches the picture's
    // transform.
    EXPECT_NEAR(BVVSlotCellPulse::scaleAt(std::nanf("")), 1.0f, 1e-6f);
    // A resting cell stands still.
    auto a = cell();
    // Active, but without animSlot: the cell stays in its resting state, and its scale must be
    // exactly 1, not merely close to it.
    a->node()->setActive(true);
    tick(10);
    EXPECT_EQ(a->node()->transform().localScale().x, 1.0f);
}

// ---------------------------------------------------------------- the machine

// Rows from the top. A loss: reel 1 shows only stars.
const std::vector<std::string> kLoss = {"9", "4", "5", "6", "7", "9", "5", "6", "7", "8", "9", "6", "7", "8", "3"};
// Three bells on the top row (line 2): cells 1, 2, 3.
const std::vector<std::string> kBells = {"3", "3", "3", "4", "5", "4", "5", "6", "7", "8", "5", "6", "7", "8", "4"};
// The same with a wild in front.
const std::vector<std::string> kWildBells = {"1", "3", "3", "4", "5", "4", "5", "6", "7", "8",
                                             "5", "6", "7", "8", "4"};

// A whole machine over the cell helpers. spin() carries it to the stop of the reels, untilHeard()
// into the presentation, and the small readers below tell which cells are on and whom they mirror.
struct CellAnimsMachine : CellAnims {
    Platform::BVNodePtr n;
    std::shared_ptr<BVWSlot> w;

    // The handle and the resources are virtual so that a derived fixture can run another machine.
    // SetUp() asks for them after construction, when the overrides are in force.
    virtual const char* handle() const { return "slots_paradise"; }
    virtual std::shared_ptr<Common::BVResourceFolder> resources() const
    {
        return std::make_shared<Platform::BVResourceDir>(std::filesystem::path(BV_SOURCE_DIR) / "resources");
    }
    void SetUp() override
    {
        // Has to come before initTemplate(), which finds the machine's model in these resources by
        // its handle.
        runtime.setResources(resources());
        // Both flags are static and would otherwise carry over from a test that ran earlier in the
        // same process.
        BVWSlot::autoplayFlag() = false;
        BVWSlot::botFlag() = false;
        // Events not listed here are not written down, and a count of them stays 0; a test that
        // needs others adds them itself.
        for (const char* e : {BVES::eSpinStop, BVES::eAnimPassive, BVES::eAnimActive, BVES::eAnimStart,
                              BVES::eAnimStop})
            listener->hear(e);
        n = BVWSlot::registerTemplate()->build();
        scene.root()->addChild(n);
        w = n->component<BVWSlot>();
        w->m_handle = handle();
        w->m_balance = [] { return int64_t{123456}; };
        w->initTemplate(nullptr);
        w->m_modelSlot->stateScriptSet("spin");
        tick(2);
    }
    void TearDown() override
    {
        // The node is still null if SetUp() did not get as far as building it.
        if (n)
            n->destroy();
        tick(1);
    }
    // Spins and hands in the result for `window` (changed by `edit` first); returns at the stop.
    void spin(const std::vector<std::string>& window,
              const std::function<void(Game::Slots::BVMSlotSpinResult&)>& edit = nullptr)
    {
        // Counted before the spin, so that the wait below ends with this spin's stop and not with
        // an earlier one.
        const size_t stops = listener->count(BVES::eSpinStop);
        w->m_modelSlot->stateScriptSet("spin");
        w->spin();
        // The combinations are worked out from the window here. `edit` comes after that, so
        // changing the window's symbols in it leaves the combinations as they were.
        auto r = w->m_modelSlot->spinResult(window);
        ASSERT_TRUE(r);
        if (edit)
            edit(*r);
        // The win is read after `edit` and set before the result event goes out.
        w->m_modelSlot->winSet(r->win());
        w->m_modelSlot->eventSend(BVES::eSpinResult, r);
        // At most 500 ticks, which is 10 s on the manual clock. It returns on the tick of the
        // stop, before the presentation has shown its first line, so a test can still prepare
        // something.
        for (int32_t f = 0; f < 500 && listener->count(BVES::eSpinStop) == stops; ++f)
            tick(1);
        ASSERT_EQ(listener->count(BVES::eSpinStop), stops + 1);
    }
    // `count` is a total since the start of the test, so callers pass the present count plus one.
    // A failed assertion leaves only this helper, and the calling test goes on.
    void untilHeard(const char* e, size_t count)
    {
        for (int32_t f = 0; f < 500 && listener->count(e) < count; ++f)
            tick(1);
        ASSERT_GE(listener->count(e), count);
    }
    std::shared_ptr<Platform::BVAnimator> at(int32_t p) const
    {
        // Positions start at 1 and the list at 0: position 1 is entry 0. Anything out of range
        // gives null.
        return p >= 1 && p <= static_cast<int32_t>(w->m_animators.size()) ? w->m_animators[p - 1] : nullptr;
    }
    bool active(int32_t p) const { return at(p) && at(p)->node()->activeSelf(); }
    std::shared_ptr<Platform::BVImageGraphic> donorOf(int32_t p) const
    {
        auto r = at(p) ? at(p)->node()->component<BVVSlotAnimRepeat>() : nullptr;
        // Null means that the cell plays its own animation, is at rest, or does not exist.
        return r && r->m_isDonor ? r->m_donor : nullptr;
    }
    std::shared_ptr<Platform::BVImageGraphic> imageOf(int32_t p) const
    {
        // Takes no care of a missing cell: `p` has to be a position the machine has.
        return at(p)->node()->component<Platform::BVImageGraphic>();
    }
    std::vector<int32_t> activeCells() const
    {
        // Always in rising order, whatever the order in the combination, so expected lists must be
        // sorted too.
        std::vector<int32_t> out;
        for (int32_t p = 1; p <= static_cast<int32_t>(w->m_animators.size()); ++p)
            if (active(p))
                out.push_back(p);
        return out;
    }
};

TEST_F(CellAnimsMachine, EveryWindowPositionHasItsCellOverItsReelRow)
{
    ASSERT_EQ(w->m_animators.size(), 15u);
    // One frame lays the screen out before positions are compared.
    scene.frame();
    const auto reels = n->find("SafeArea/Content/Reels");
    ASSERT_TRUE(reels);
    for (int32_t p = 1; p <= 15; ++p) {
        SCOPED_TRACE(p);
        ASSERT_TRUE(at(p));
        EXPECT_EQ(at(p)->node()->component<BVVSlotAnimCell>()->m_coord, p);
        // Position 8, for example, is reel 7 % 5 + 1 = 3 and row 7 / 5 + 1 = 2.
        EXPECT_FALSE(active(p)) << "inactive until it shows a winning cell";
        // Position p is reel (p - 1) % 5 + 1, row (p - 1) / 5 + 1 from the top.
        const auto reel = reels->find("Reel" + std::to_string((p - 1) % 5 + 1));
        const auto row = reel->find("Row" + std::to_string((p - 1) / 5 + 1));
        // The cell is switched on and given a frame before it is measured. Centres and heights are
        // compared, the widths are not.
        at(p)->node()->setActive(true);
        scene.frame();
        const auto cellBox = at(p)->node()->worldRect();
        const auto rowBox = row->worldRect();
        EXPECT_NEAR(cellBox.x + cellBox.width / 2, rowBox.x + rowBox.width / 2, 1.0f);
        EXPECT_NEAR(cellBox.y + cellBox.height / 2, rowBox.y + rowBox.height / 2, 1.0f);
        EXPECT_NEAR(cellBox.height, rowBox.height, 1.0f);
        at(p)->node()->setActive(false);
    }
}

TEST_F(CellAnimsMachine, AWinningLinesCellsAnimateFromItsLeadAndThePassiveDisplayAgain)
{
    const struct Case {
        // The active display is led by the last cell that is no wild, the passive one by the
        // first: 3 and then 1 for three bells, 3 and then 2 behind a wild. With only wilds the
        // lead is itself among them and adds nothing.
        const char* name;
        const std::vector<std::string>& window;
        int32_t lead, passiveLead;
        std::vector<int32_t> wild;
        bool onlyWilds = false;
    } cases[] = {
        {"three bells", kBells, 3, 1, {}},
        {"a wild in front", kWildBells, 3, 2, {1}},
        // The bells' line with wilds in their place: no cell to mirror, each plays its own.
        {"only wilds", kBells, 1, 1, {1, 2, 3}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the symbols in the window become wilds; the bells' combination over cells 1, 2 and
        // 3 is already worked out and stays.
        spin(c.window, [&](Game::Slots::BVMSlotSpinResult& r) {
            if (c.onlyWilds)
                for (int32_t p : {1, 2, 3})
                    r.m_window[static_cast<size_t>(p - 1)] = 1;
        });
        auto r = w->m_modelSlot->result();
        ASSERT_EQ(r->combinationCount(), 1);
        ASSERT_EQ(r->combination(0)->cells, std::vector<int32_t>({1, 2, 3}));
        // The listener keeps what earlier cases heard, so the starts of this case are those beyond
        // this index.
        const size_t before = starts().size();
        const size_t passives = listener->count(BVES::eAnimPassive);
        untilHeard(BVES::eAnimActive, listener->count(BVES::eAnimActive) + 1);
        EXPECT_EQ(activeCells(), std::vector<int32_t>({1, 2, 3}));
        // The lead and the wilds start on their own, then the others mirror the lead.
        std::vector<int32_t> expected = {};
        // Two passes, first the cells that play on their own, then the mirrors. Three bells give
        // 3, 1, 2; a wild in front gives 1, 3, 2; only wilds give 1, 2, 3.
        for (int32_t p : {1, 2, 3})
            if (p == c.lead || std::count(c.wild.begin(), c.wild.end(), p))
                expected.push_back(p);
        for (int32_t p : {1, 2, 3})
            if (p != c.lead && !std::count(c.wild.begin(), c.wild.end(), p))
                expected.push_back(p);
        auto line = starts();
        line.erase(line.begin(), line.begin() + static_cast<long>(before));
        // Must hold before the first three entries are copied out below.
        ASSERT_GE(line.size(), 3u);
        EXPECT_EQ(std::vector<int32_t>(line.begin(), line.begin() + 3), expected);
        // Time for the animators to follow "id" into their states.
        tick(2);
        for (int32_t p : {1, 2, 3}) {
            SCOPED_TRACE(p);
            const bool own = p == c.lead || std::count(c.wild.begin(), c.wild.end(), p);
            // A bell that leads has "id" 3 and state "03", a wild 1 and "01". A mirror keeps 0 and
            // "idle", as its picture comes from the lead.
            EXPECT_EQ(at(p)->getInteger("id"), own ? r->symbol(p) : 0);
            EXPECT_EQ(at(p)->currentState(), own ? BVVSlotAnimCell::twoDigits(r->symbol(p)) : "idle");
            EXPECT_EQ(donorOf(p), own ? nullptr : imageOf(c.lead));
        }
        // The lead's clip reports its own start.
        line = starts();
        EXPECT_GT(line.size(), before + 3);

        // The lead changes between the two displays, so the cells are assigned anew: cell 1
        // mirrored cell 3 before and now leads the three bells itself.
        untilHeard(BVES::eAnimPassive, passives + 1);
        tick(2);
        EXPECT_EQ(activeCells(), std::vector<int32_t>({1, 2, 3}));
        for (int32_t p : {1, 2, 3}) {
            SCOPED_TRACE(p);
            const bool own = p == c.passiveLead || std::count(c.wild.begin(), c.wild.end(), p);
            EXPECT_EQ(donorOf(p), own ? nullptr : imageOf(c.passiveLead));
            EXPECT_EQ(at(p)->currentState(), own ? BVVSlotAnimCell::twoDigits(r->symbol(p)) : "idle");
        }
        EXPECT_GT(at(c.passiveLead)->node()->transform().localScale().x, 1.0f) << "it pulses";
    }
    // The next spin switches every cell off; a loss animates none.
    spin(kLoss);
    EXPECT_TRUE(activeCells().empty());
    untilHeard(BVES::eAnimPassive, listener->count(BVES::eAnimPassive) + 1);
    EXPECT_TRUE(activeCells().empty());
    // "id" is back at 0 on all cells, or a cell would jump into its old symbol when it is next
    // switched on.
    for (int32_t p = 1; p <= 15; ++p)
        EXPECT_EQ(at(p)->getInteger("id"), 0);
}

// Two lines are the same only if their cells match in order too. Then the animation runs on
// untouched; otherwise the old cells are stopped before the next line starts.
TEST_F(CellAnimsMachine, TheNextLineKeepsTheSameCellsRunningAndStopsOthers)
{
    const struct Case {
        const char* name;
        std::vector<int32_t> secondCells;
        std::vector<int32_t> stopped;
        std::vector<int32_t> animated; // after the second line
    } cases[] = {
        {"same cells in the same order", {1, 2, 3}, {}, {1, 2, 3}},
        {"the same cells reversed", {3, 2, 1}, {1, 2, 3}, {1, 2, 3}},
        {"other cells", {6, 7, 8}, {1, 2, 3}, {6, 7, 8}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        spin(kBells, [&](Game::Slots::BVMSlotSpinResult& r) {
            ASSERT_EQ(r.combinationCount(), 1);
            // The second line is a copy of the first, so only its place in the list and its cells
            // differ.
            auto second = r.m_combinations[0];
            second.position = 1;
            second.cells = c.secondCells;
            r.m_combinations.push_back(second);
        });
        const size_t stopsBefore = starts(BVES::eAnimStop).size();
        untilHeard(BVES::eAnimActive, listener->count(BVES::eAnimActive) + 1);
        tick(2);
        const auto firstState = at(3)->currentState();
        const float firstTime = at(3)->stateTime();
        // With the two ticks above this makes 0.54 s since the first line, just past its pause.
        tick(25); // the first line's 500 ms pause
        auto stops = starts(BVES::eAnimStop);
        stops.erase(stops.begin(), stops.begin() + static_cast<long>(stopsBefore));
        // For the reversed line cells 1, 2 and 3 are active before and after; only these stop
        // events show that they were started afresh.
        EXPECT_EQ(stops, c.stopped);
        EXPECT_EQ(activeCells(), c.animated);
        if (c.stopped.empty()) {
            EXPECT_EQ(at(3)->currentState(), firstState);
            // A restarted state would have its time back near zero, so a greater time means that
            // nothing was restarted.
            EXPECT_GT(at(3)->stateTime(), firstTime) << "still the first line's animation";
        }
        // Lets the presentation reach its passive display before the next case spins.
        untilHeard(BVES::eAnimPassive, listener->count(BVES::eAnimPassive) + 1);
    }
}

// A machine of its own for the double symbols: the paradise model with one combination more, two
// cherries from the left, shown on the double cells.
class DoublesResources : public Common::BVResourceFolder {
public:
    // Answers for a model that has no file of its own; all other paths go to the real folder.
    std::optional<std::string> loadText(const std::string& path) override
    {
        if (path != "xml/slots/slots_doubles_model")
            return m_dir.loadText(path);
        auto text = m_dir.loadText("xml/slots/slots_paradise_model");
        // The search text includes the indentation, so the new entry goes in as a line of its own
        // before the closing tag. If the model or the tag is not found, the text is handed back
        // unchanged and no combination 22 exists.
        const auto at = text ? text->find("  </combinations>") : std::string::npos;
        if (at != std::string::npos)
            text->insert(at, "    <k id=\"22\" pay=\"30:0\" symbols=\"6:2\" positions=\"except:21\" type=\"left\" "
                             "multi=\"1\"/>\n");
        return text;
    }

private:
    Platform::BVResourceDir m_dir{std::filesystem::path(BV_SOURCE_DIR) / "resources"};
};

// The handle and the resources belong together: this handle makes the machine ask for the model
// that DoublesResources puts together.
struct CellAnimsDoubles : CellAnimsMachine {
    const char* handle() const override { return "slots_doubles"; }
    std::shared_ptr<Common::BVResourceFolder> resources() const override
    {
        return std::make_shared<DoublesResources>();
    }
    std::shared_ptr<Platform::BVAnimator> doubleAt(int32_t p) const
    {
        // Null also for positions 1 to 5, whose entries in the list are empty.
        return p >= 1 && p <= static_cast<int32_t>(w->m_animatorsDouble.size()) ? w->m_animatorsDouble[p - 1]
                                                                                 : nullptr;
    }
    static bool shown(const std::shared_ptr<Platform::BVAnimator>& a) { return a && a->node()->activeSelf(); }
    // Ticks until `e` has been heard `count` times; the ticks it took.
    int32_t ticksUntil(const char* e, size_t count)
    {
        // Gives 500 if the event never comes and asserts nothing, so the caller has to check the
        // result; times 0.02 it is seconds.
        int32_t f = 0;
        for (; f < 500 && listener->count(e) < count; ++f)
            tick(1);
        return f;
    }
};

// Bells across the top row; reel 2 shows a bell on its middle row too: a double bell over
// positions 2 and 7.
const std::vector<std::string> kDoubleBell = {"3", "3", "3", "4", "5", "4", "3", "6", "7", "8",
                                              "5", "6", "7", "8", "4"};
// Two cherries from the left on the middle row, and nothing else.
const std::vector<std::string> kTwoCherries = {"3", "4", "5", "7", "8", "6", "6", "7", "8", "4",
                                               "5", "3", "4", "7", "8"};

TEST_F(CellAnimsDoubles, EachPositionBelowTheTopRowHasADoubleOverItsCellAndTheOneAbove)
{
    // The list has an entry for the top row too, though an empty one, so that position p is entry
    // p - 1 as with the single cells.
    ASSERT_EQ(w->m_animatorsDouble.size(), 15u);
    scene.frame();
    for (int32_t p = 1; p <= 15; ++p) {
        SCOPED_TRACE(p);
        const auto d = doubleAt(p);
        if (p <= 5) {
            EXPECT_FALSE(d) << "no cell above the top row";
            continue;
        }
        ASSERT_TRUE(d);
        EXPECT_FALSE(shown(d)) << "inactive until a double symbol uses it";
        // All three are switched on before the frame that lays them out. For p = 7 the double has
        // to cover cells 7 and 2.
        d->node()->setActive(true);
        at(p)->node()->setActive(true);
        at(p - 5)->node()->setActive(true);
        scene.frame();
        const auto box = d->node()->worldRect();
        const auto lower = at(p)->node()->worldRect();
        const auto upper = at(p - 5)->node()->worldRect();
        EXPECT_NEAR(box.x, lower.x, 1.0f);
        EXPECT_NEAR(box.width, lower.width, 1.0f);
        // The double's edges are taken with min and max, so they come out right whichever way its
        // height runs.
        EXPECT_NEAR(std::min(box.y, box.y + box.height), std::min(upper.y, lower.y), 1.5f);
        EXPECT_NEAR(std::max(box.y, box.y + box.height), std::max(upper.y + upper.height, lower.y + lower.height),
                    1.5f);
        for (int32_t q : {p, p - 5})
            at(q)->node()->setActive(false);
        d->node()->setActive(false);
    }
    ASSERT_TRUE(w->m_lightning);
    EXPECT_FALSE(shown(w->m_lightning));
}

// A combination of this kind leaves the single cells off and plays on the doubles at its
// positions, here 6 and 7 for the two cherries in the middle row.
TEST_F(CellAnimsDoubles, AMultiSymbolLineAnimatesItsDoubleCellsAndNoCellOfItsOwn)
{
    spin(kTwoCherries, [](Game::Slots::BVMSlotSpinResult& r) {
        ASSERT_GE(r.combinationCount(), 1);
        EXPECT_EQ(r.combination(0)->id, 22);
        EXPECT_EQ(r.combination(0)->cells, (std::vector<int32_t>{6, 7}));
    });
    untilHeard(BVES::eAnimActive, listener->count(BVES::eAnimActive) + 1);
    tick(2);
    for (int32_t p : {6, 7}) {
        SCOPED_TRACE(p);
        ASSERT_TRUE(shown(doubleAt(p)));
        EXPECT_TRUE(doubleAt(p)->isEnabled());
        EXPECT_EQ(doubleAt(p)->currentState(), "06") << "the cherry's state, chosen by \"id\"";
    }
    EXPECT_EQ(activeCells(), std::vector<int32_t>{}) << "the double cells show it, not the single ones";
    // The cells are taken in order, 6 and then 7, and each replaces the one remembered before.
    EXPECT_EQ(w->m_animatorDouble, doubleAt(7)) << "the last one taken into use";
    // The next spin switches them off; the last one taken stays remembered.
    w->m_modelSlot->stateScriptSet("spin");
    // Called directly, without a result: only what the start of a spin switches off matters here.
    w->spin();
    tick(1);
    EXPECT_FALSE(shown(doubleAt(6)));
    EXPECT_FALSE(shown(doubleAt(7)));
    EXPECT_EQ(w->m_animatorDouble, doubleAt(7));
}

TEST_F(CellAnimsDoubles, AFreezeFlashesOverTheFirstDoubleAndSendsItsTwoStepsOnTheClock)
{
    // The fixture does not listen for these two, and the waits below depend on their counts.
    for (const char* e : {BVES::eFreezeOther, BVES::eFreezeEnd})
        listener->hear(e);
    spin(kDoubleBell);
    // Of the two positions a double symbol covers, 2 and 7, the lower one is its position.
    ASSERT_EQ(w->m_modelSlot->result()->posDouble(0), 7);
    // Taken at the stop, so that both counts can show later that the freeze kept the presentation
    // from running.
    const size_t actives = listener->count(BVES::eAnimActive), passives = listener->count(BVES::eAnimPassive);
    // At the stop, before the presentation's first line.
    w->eventSend(BVES::eFreeze);
    tick(1);
    ASSERT_TRUE(shown(w->m_lightning));
    // The flash is moved to the anchors of cell 7, and the double over 7 and 2 shows the bell
    // through "id" 3.
    EXPECT_EQ(w->m_lightning->node()->transform().anchorMin().x, at(7)->node()->transform().anchorMin().x);
    EXPECT_EQ(w->m_lightning->node()->transform().anchorMax().y, at(7)->node()->transform().anchorMax().y);
    ASSERT_EQ(w->m_animatorDouble, doubleAt(7));
    EXPECT_TRUE(shown(doubleAt(7)));
    EXPECT_EQ(doubleAt(7)->getInteger("id"), 3);

    // 2 s are 100 ticks. The tolerance of 0.05 s allows two ticks either way.
    const int32_t toOther = ticksUntil(BVES::eFreezeOther, 1);
    EXPECT_NEAR(toOther * 0.02, 2.0, 0.05);
    EXPECT_EQ(listener->count(BVES::eFreezeEnd), 0u);
    // Counted from the first step, not from the freeze: 2.5 s are another 125 ticks, so the whole
    // freeze lasts about 4.5 s.
    const int32_t toEnd = ticksUntil(BVES::eFreezeEnd, 1);
    EXPECT_NEAR(toEnd * 0.02, 2.5, 0.05);
    EXPECT_FALSE(shown(doubleAt(7)));
    EXPECT_FALSE(shown(w->m_lightning));
    EXPECT_EQ(w->m_animatorDouble, doubleAt(7)) << "remembered after the freeze";
    EXPECT_EQ(listener->count(BVES::eAnimActive), actives) << "the freeze switched the presentation off";
    EXPECT_EQ(listener->count(BVES::eAnimPassive), passives);

    // A later freeze over another double keeps the remembered one and takes no other.
    const std::vector<std::string> otherDouble = {"3", "4", "5", "7", "8", "6", "3", "7", "8", "8",
                                                  "5", "6", "4", "7", "4"};
    spin(otherDouble);
    // The only equal neighbours in a column are now the eights on reel 5, at positions 5 and 10.
    const int32_t p = w->m_modelSlot->result()->posDouble(0);
    ASSERT_NE(p, 7);
    ASSERT_TRUE(doubleAt(p));
    w->eventSend(BVES::eFreeze);
    tick(1);
    EXPECT_TRUE(shown(w->m_lightning));
    // The freeze takes a double only when none is remembered. Cell 7's is still kept from before,
    // so the flash shows alone.
    EXPECT_FALSE(shown(doubleAt(p)));
    EXPECT_EQ(w->m_animatorDouble, doubleAt(7));
    // The count is a total, and the first freeze has already sent one.
    ticksUntil(BVES::eFreezeEnd, 2);
    EXPECT_FALSE(shown(w->m_lightning));
}

// Bells on the top row and plums on the middle row of reels 1 to 3: two ways to win.
const std::vector<std::string> kTwoWays = {"3", "3", "3", "9", "9", "4", "4", "4", "9", "9",
                                           "5", "6", "7", "8", "9"};

struct CellAnimsAllWays : CellAnimsMachine {
    const char* handle() const override { return "slots_orchard"; }
    std::string labelOf(int32_t p) const
    {
        // A cell without a label and one whose label is empty both read as "".
        auto l = at(p)->node()->componentInChildren<Platform::BVLabel>(true);
        return l ? l->text() : std::string();
    }
};

TEST_F(CellAnimsAllWays, ThePassiveDisplayCyclesThroughTheCombinationsWithTheWinOnTheMiddleCell)
{
    // The cycle checked here belongs to a machine that pays all ways, so this has to hold for its
    // model.
    ASSERT_TRUE(w->m_modelSlot->isLinesAll());
    spin(kTwoWays);
    auto r = w->m_modelSlot->result();
    ASSERT_GE(r->combinationCount(), 2);
    // The machine pays each way through the same cells apart: the ways of the same cells show as one.
    int32_t other = 1;
    // Finds the first combination with other cells than combination 0. The assertion below makes
    // sure there is one.
    while (other < r->combinationCount() && r->combination(other)->cells == r->combination(0)->cells)
        ++other;
    ASSERT_LT(other, r->combinationCount());
    untilHeard(BVES::eAnimPassive, listener->count(BVES::eAnimPassive) + 1);
    EXPECT_TRUE(activeCells().empty()) << "the cycle's first tick comes 0.5 s later";
    const size_t stopsBefore = starts(BVES::eAnimStop).size();

    auto check = [&](int32_t index) {
        const auto& rc = *r->combination(index);
        auto cells = rc.cells;
        // activeCells() lists positions in rising order, while a combination may not.
        std::sort(cells.begin(), cells.end());
        EXPECT_EQ(activeCells(), cells);
        // Only one cell carries the win: of three cells it is the one with k = 3 / 2 = 1, the
        // second. The others must have an empty label.
        for (int32_t k = 0; k < rc.cellCount(); ++k)
            EXPECT_EQ(labelOf(rc.cell(k)),
                      k == rc.cellCount() / 2 ? Game::Slots::BVMSlotUtil::moneyShort(int64_t{rc.win}) : "")
                << "place " << k;
    };
    // 25 ticks are the 0.5 s before the first combination; from then on one follows every 75
    // ticks, or 1.5 s.
    tick(25);
    {
        SCOPED_TRACE("first tick");
        check(0);
    }
    // Goes on to combination `other` - 1, the last with the same cells. With `other` = 3 that is
    // 150 ticks; with 1 it is none. Checking against combination 0 also demands that these ways
    // show the same win.
    tick(75 * (other - 1));
    {
        SCOPED_TRACE("the ways through the same cells");
        check(0);
        EXPECT_EQ(starts(BVES::eAnimStop).size(), stopsBefore) << "the same cells keep running";
    }
    tick(75);
    {
        SCOPED_TRACE("the next cells, 1.5 s after the last tick");
        check(other);
        auto stops = starts(BVES::eAnimStop);
        stops.erase(stops.begin(), stops.begin() + static_cast<long>(stopsBefore));
        EXPECT_EQ(stops, r->combination(0)->cells) << "the first combination's cells stop";
    }
    // A spin ends the cycle.
    spin(kLoss);
    const size_t startsAtSpin = starts().size();
    // 4 s would hold at least two more steps of the cycle if it were still running.
    tick(200);
    EXPECT_TRUE(activeCells().empty());
    EXPECT_EQ(starts().size(), startsAtSpin);
}

TEST_F(CellAnimsMachine, AMatch3GameStartingSwitchesTheCellsOff)
{
    spin(kBells);
    untilHeard(BVES::eAnimPassive, listener->count(BVES::eAnimPassive) + 1);
    ASSERT_FALSE(activeCells().empty());
    // No tick follows, so the cells have to be off by the time the send returns.
    send(BVES::eMatch3InitEnd);
    EXPECT_TRUE(activeCells().empty());
}

TEST_F(CellAnimsMachine, CellStartsInThePassiveDisplayPlayTheCombinationsSounds)
{
    spin(kBells);
    const int32_t id = w->m_modelSlot->result()->combination(0)->id;
    ASSERT_TRUE(w->m_sounds);
    // A repeat sound and a once sound for the bells' combination.
    Game::Slots::BVSlotSoundDesk::Clips clips;
    // One clip name of each kind for the same combination, so that both rules apply to the same
    // cell starts.
    clips.combinationArray = {"repeat_" + std::to_string(id), "once_" + std::to_string(id) + "-1"};
    // Replaced while the reels have just stopped, before the presentation asks the desk for its
    // sounds.
    w->m_sounds = std::make_unique<Game::Slots::BVSlotSoundDesk>(clips);
    ASSERT_TRUE(w->m_sounds->isCombinationSoundRepeat(id));
    ASSERT_TRUE(w->m_sounds->isCombinationSoundOnce(id));
    // The name handed in is only the front part; the combination's id is added to it.
    auto played = [&](const std::string& name) {
        return std::count(w->m_soundsPlayed.begin(), w->m_soundsPlayed.end(), name + std::to_string(id));
    };
    untilHeard(BVES::eAnimActive, listener->count(BVES::eAnimActive) + 1);
    tick(5);
    EXPECT_EQ(played("combination_repeat_"), 0) << "not in the active display";
    // Cell starts are counted from here. The equality below holds only if none of them falls in
    // the rest of the active display, where the repeat sound is not played.
    const size_t before = starts().size();
    untilHeard(BVES::eAnimPassive, listener->count(BVES::eAnimPassive) + 1);
    EXPECT_GE(played("combination_repeat_"), 3) << "one for each cell the display starts";
    EXPECT_EQ(played("combination_repeat_"), static_cast<long>(starts().size() - before));
    // 0.4 s into the passive display, still short of the half second.
    tick(20);
    EXPECT_EQ(played("combination_once_"), 0) << "the once sound waits half a second";
    // 2.4 s in all, about three rounds of the clips: the repeat sound keeps pace with the starts,
    // while the once sound is used up by the first that qualifies.
    tick(100);
    EXPECT_EQ(played("combination_once_"), 1) << "the first start after that, only";
    EXPECT_EQ(played("combination_repeat_"), static_cast<long>(starts().size() - before))
        << "every start repeats it, the clips' own too";
    // A spin start ends both.
    spin(kLoss);
    // Read after the new spin has stopped; 2 s more would bring further clip rounds if the bells
    // were still being animated.
    const auto repeats = played("combination_repeat_");
    tick(100);
    EXPECT_EQ(played("combination_repeat_"), repeats);
}

} // namespace
} // namespace BV::Test::SlotKit
