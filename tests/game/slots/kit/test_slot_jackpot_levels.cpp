// The jackpot counters, the jackpot window and the level row: the count-up's ticks and steps
// for each band of growth, the flash and the blink, the stop and continue of changes, the
// window's hiding time, and the level row's states on creation, on a rise and on the walk down
// with its timing and sounds. The machine creates the level row and the counters when the
// script reports its start, and retires the counters with itself.
#include "tests/game/slots/kit/BVSlotKitFixture.h"

#include "game/slots/kit/BVES.h"
#include "game/slots/script/BVMSlotModel.h"
#include "game/slots/kit/BVSlotValue.h"
#include "game/slots/script/BVVSlotJackpot.h"
#include "game/slots/script/BVVSlotLevels.h"
#include "game/slots/script/BVWSlot.h"
#include "platform/engine/BVAnimator.h"
#include "platform/files/BVResourceDir.h"

#include <filesystem>

namespace BV::Test::SlotKit {
namespace {

using Game::Slots::BVES;
using Game::Slots::BVMSlotModel;
using Game::Slots::BVVSlotJackpotField;
using Game::Slots::BVVSlotJackpotWindow;
using Game::Slots::BVVSlotLevels;
using Game::Slots::BVWSlot;

// What a counter showed, and when (seconds since the change), each time it changed.
struct Shown {
    double at;
    std::string text;
};

struct JackpotClient : SlotKitClient {
    std::shared_ptr<BVMSlotModel> model = std::make_shared<BVMSlotModel>("slots_paradise");
    Platform::BVNodePtr n = node("JackpotLite");
    std::shared_ptr<Platform::BVLabel> label = n->addComponent<Platform::BVLabel>();
    std::shared_ptr<Platform::BVOutline> outline = n->addComponent<Platform::BVOutline>();
    std::shared_ptr<BVVSlotJackpotField> field = n->addComponent<BVVSlotJackpotField>();
    std::vector<Shown> shown;
    // Each switch of the outline, with its time.
    std::vector<std::pair<double, bool>> flashes;

    JackpotClient()
    {
        model->create();
        model->jackpotLiteSet(100000); // 1000 points
        field->m_text = label;
        field->m_outline = outline;
        outline->setEnabled(false);
        frames(1);
        field->create(model);
    }
    void tick()
    {
        probe.advance(20);
        bus->update();
        scene.frame();
    }
    // Frames for `seconds`, noting what changed.
    void watch(double seconds)
    {
        const double from = time().unscaledTime();
        auto note = [&] {
            if (label->text() != last)
                shown.push_back({time().unscaledTime() - from, last = label->text()});
            if (outline->isEnabled() != lit)
                flashes.push_back({time().unscaledTime() - from, lit = outline->isEnabled()});
        };
        note(); // what the change itself showed
        while (time().unscaledTime() - from < seconds) {
            tick();
            note();
        }
    }
    std::string last;
    bool lit = false;
    void idle(double seconds)
    {
        const double from = time().unscaledTime();
        while (time().unscaledTime() - from < seconds)
            tick();
    }
    // Sets the model's lite jackpot to `points` whole points (the model sends the change).
    void grow(int64_t points)
    {
        shown.clear();
        flashes.clear();
        last = label->text();
        lit = outline->isEnabled();
        model->jackpotLiteSet(points * 100);
    }
};

int64_t number(const std::string& text)
{
    std::string digits;
    for (char c : text)
        if (c >= '0' && c <= '9')
            digits += c;
    return digits.empty() ? 0 : std::stoll(digits);
}

TEST(SlotJackpotField, AGrowthCountsUpInTheStepsOfItsBand)
{
    struct Case {
        int64_t growth;
        size_t ticks;
        int64_t firstStep;
        int64_t shownAtEnd; // above the old 1000
        size_t flashSwitches;
    };
    for (const auto& c : std::initializer_list<Case>{
             {10, 10, 1, 10, 0},
             {20, 20, 1, 20, 0}, // no flash below 24
             {27, 13, 2, 26, 2}, // 13 ticks of 2 stop one short of the model's value
             {60, 30, 2, 60, 4},
             {250, 50, 5, 250, 8},
             {700, 70, 10, 700, 20}, // the 70th reaches the model's value; the 71st holds it
         }) {
        JackpotClient j;
        j.idle(5.0);
        j.grow(1000 + c.growth);
        j.watch(7.0);
        ASSERT_EQ(j.shown.size(), c.ticks) << c.growth;
        EXPECT_EQ(number(j.shown[0].text), 1000 + c.firstStep) << c.growth;
        EXPECT_EQ(number(j.shown.back().text), 1000 + c.shownAtEnd) << c.growth;
        EXPECT_EQ(j.flashes.size(), c.flashSwitches) << c.growth;
        if (!j.flashes.empty()) {
            EXPECT_TRUE(j.flashes.front().second);
            EXPECT_FALSE(j.flashes.back().second) << "the flash ends dark";
        }
        // The count-up spreads over about the 5 s since the field began.
        EXPECT_GT(j.shown.back().at, 3.0) << c.growth;
        EXPECT_LT(j.shown.back().at, 6.0) << c.growth;
    }
}

TEST(SlotJackpotField, TenPointsFiveSecondsOnTickOnceEveryThirdToHalfSecond)
{
    JackpotClient j;
    j.idle(5.0);
    j.grow(1010);
    j.watch(6.0);
    ASSERT_EQ(j.shown.size(), 10u);
    for (size_t i = 1; i < j.shown.size(); ++i) {
        EXPECT_EQ(number(j.shown[i].text) - number(j.shown[i - 1].text), 1);
        const double gap = j.shown[i].at - j.shown[i - 1].at;
        EXPECT_GE(gap, 0.35 - 0.021) << i;
        EXPECT_LE(gap, 0.5 + 0.021) << i;
    }
}

TEST(SlotJackpotField, AGreatGrowthStepsUpFasterAndEndsOnTheModelValue)
{
    JackpotClient j;
    j.idle(2.0);
    j.grow(3000);
    j.watch(3.0);
    ASSERT_GE(j.shown.size(), 3u);
    EXPECT_EQ(number(j.shown[0].text), 1020);
    EXPECT_EQ(number(j.shown[1].text), 1041);
    EXPECT_EQ(number(j.shown[2].text), 1063);
    EXPECT_EQ(number(j.shown.back().text), 3000);
    EXPECT_EQ(j.label->text(), "3 000");
    EXPECT_FALSE(j.outline->isEnabled());
    EXPECT_EQ(j.flashes.size(), 20u);
}

TEST(SlotJackpotField, AFallJumpsAndOnlyALargeOneBlinks)
{
    for (auto [fall, blinks] : std::initializer_list<std::pair<int64_t, size_t>>{{50, 0}, {99, 0}, {100, 4}, {150, 4}}) {
        JackpotClient j;
        j.idle(1.0);
        j.grow(1000 - fall);
        EXPECT_EQ(number(j.label->text()), 1000 - fall) << "at once, " << fall;
        j.watch(2.0);
        EXPECT_EQ(j.shown.size(), 1u) << "the jump only, " << fall;
        EXPECT_EQ(j.flashes.size(), blinks) << fall;
        for (size_t i = 1; i < j.flashes.size(); ++i) {
            EXPECT_NEAR(j.flashes[i].first - j.flashes[i - 1].first, 0.4, 0.021);
        }
    }
}

TEST(SlotJackpotField, ChangesBetweenStopAndContinueAreDropped)
{
    JackpotClient j;
    j.idle(1.0);
    j.send(BVES::eJackpotChangeStop);
    j.grow(1100);
    j.watch(2.0);
    EXPECT_TRUE(j.shown.empty());
    EXPECT_EQ(j.label->text(), "1 000");
    j.send(BVES::eJackpotChangeContinue);
    j.grow(1110);
    j.watch(4.0);
    EXPECT_EQ(j.label->text(), "1 110") << "the next change catches up with the model";
    // An inactive field hears nothing either.
    j.n->setActive(false);
    j.grow(1200);
    j.n->setActive(true);
    j.watch(2.0);
    EXPECT_EQ(j.label->text(), "1 110");
}

TEST(SlotJackpotWindow, ShowsTheWonValueInPointsAndHidesItselfLater)
{
    SlotKitClient c;
    auto n = c.node("JackpotWindow");
    auto w = n->addComponent<BVVSlotJackpotWindow>();
    w->m_txtTitle = c.node("Title", n)->addComponent<Platform::BVLabel>();
    w->m_txtValue = c.node("Value", n)->addComponent<Platform::BVLabel>();
    c.frames(1);
    w->create();
    w->hide();
    w->showJackpot(1234599, "Mega jackpot", 6.0f);
    EXPECT_TRUE(n->activeSelf());
    EXPECT_EQ(w->m_txtValue->text(), "12 345");
    EXPECT_EQ(w->m_txtTitle->text(), "Mega jackpot");
    c.probe.step(295, 20);
    EXPECT_TRUE(n->activeSelf());
    c.probe.step(10, 20);
    EXPECT_FALSE(n->activeSelf());
    // A hidden window stays hidden; a shown one hides at once.
    w->hideWindow();
    EXPECT_FALSE(n->activeSelf());
    w->showJackpot(100, "Lite", 6.0f);
    w->hideWindow();
    EXPECT_FALSE(n->activeSelf());
    w->showJackpot(0, "Lite", 6.0f);
    EXPECT_EQ(w->m_txtValue->text(), "0");
}

// A machine with a level row of seven indicators and a lite counter under it.
struct SlotLevelRow : SlotKitFixture {
    Platform::BVNodePtr n;
    std::shared_ptr<BVWSlot> w;
    std::shared_ptr<BVVSlotLevels> levels;
    std::shared_ptr<BVVSlotJackpotField> field;
    std::vector<Platform::BVNodePtr> indicators;

    void open(int32_t level)
    {
        useResources();
        n = BVWSlot::registerTemplate()->build();
        scene.root()->addChild(n);
        // The screen's own row of seven, each indicator with its five states.
        levels = n->componentInChildren<BVVSlotLevels>(true);
        ASSERT_TRUE(levels);
        for (const auto& a : levels->m_animators) {
            for (const char* s : {"anim_first", "anim", "current", "prev", "next"}) {
                ASSERT_TRUE(a->hasState(s)) << s;
            }
            indicators.push_back(a->node());
        }
        ASSERT_EQ(indicators.size(), 7u);
        auto jn = n->addChild("JackpotMega");
        field = jn->addComponent<BVVSlotJackpotField>();
        field->m_type = "mega";
        field->m_text = jn->addComponent<Platform::BVLabel>();
        w = n->component<BVWSlot>();
        w->m_handle = "slots_paradise";
        w->m_balance = [] { return int64_t{123456}; };
        w->initTemplate(nullptr);
        w->m_modelSlot->stateScriptSet("spin");
        w->m_modelSlot->levelCurrentSet(level);
        frames(2);
        EXPECT_FALSE(levels->isCreate());
        w->m_modelSlot->jackpotMegaSet(5000000);
        w->m_modelSlot->eventSend(BVES::eScriptInitEnd);
    }
    void TearDown() override
    {
        if (n)
            n->destroy();
        frames(1);
    }
    std::string states() const
    {
        std::string s;
        for (const auto& a : levels->m_animators)
            s += (s.empty() ? "" : " ") + a->currentState();
        return s;
    }
};

TEST_F(SlotLevelRow, TheRowStartsFromNothingOnTheModelsLevel)
{
    open(1);
    EXPECT_TRUE(levels->isCreate());
    EXPECT_EQ(states(), "anim_first next next next next next next");
    EXPECT_EQ(field->m_text->text(), "50 000") << "the counter starts on the model's value";
}

TEST_F(SlotLevelRow, ARiseAnimatesTheNewIndicatorOnTopAndABetChangeFollowsQuietly)
{
    open(3);
    EXPECT_EQ(states(), "prev prev anim next next next next");
    EXPECT_EQ(indicators[2]->siblingIndex(), 6);
    send(BVES::eLevelAnim, Game::Slots::slotBox<int32_t>(4));
    EXPECT_EQ(states(), "prev prev prev anim next next next");
    EXPECT_EQ(indicators[3]->siblingIndex(), 6);
    w->m_modelSlot->levelCurrentSet(5);
    send(BVES::eBetChange);
    EXPECT_EQ(states(), "prev prev prev prev current next next");
    // Level 0 from the event means the model's.
    w->m_modelSlot->levelCurrentSet(6);
    send(BVES::eLevelAnim, Game::Slots::slotBox<int32_t>(0));
    EXPECT_EQ(states(), "prev prev prev prev prev anim next");
}

TEST_F(SlotLevelRow, AFallToOneWalksDownAStepAtATimeWithTheLevelSound)
{
    open(3);
    send(BVES::eLevelAnim, Game::Slots::slotBox<int32_t>(4));
    w->m_soundsPlayed.clear();
    send(BVES::eLevelAnim, Game::Slots::slotBox<int32_t>(1));
    EXPECT_EQ(states(), "prev prev anim_first next next next next");
    std::vector<std::pair<double, int32_t>> steps{{0.0, 3}};
    const double from = time().time();
    while (time().time() - from < 2.0) {
        const int32_t before = levels->levelCurrent();
        frames(1);
        if (levels->levelCurrent() != before)
            steps.push_back({time().time() - from, levels->levelCurrent()});
    }
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_NEAR(steps[1].first, 0.57, 0.021);
    EXPECT_EQ(steps[1].second, 2);
    EXPECT_NEAR(steps[2].first, 1.04, 0.041);
    EXPECT_EQ(steps[2].second, 1);
    EXPECT_EQ(states(), "anim_first next next next next next next");
    EXPECT_EQ(w->m_soundsPlayed, (std::vector<std::string>{"level_3", "level_2", "level_1"}));
}

TEST_F(SlotLevelRow, AnIndicatorWithoutAnAnimatorIsSkippedAndRetiringEndsTheWalk)
{
    open(5);
    levels->m_animators[1] = nullptr;
    levels->m_animators[5]->setEnabled(false);
    send(BVES::eLevelAnim, Game::Slots::slotBox<int32_t>(1));
    EXPECT_EQ(levels->levelCurrent(), 4);
    levels->retire(false);
    frames(200);
    EXPECT_EQ(levels->levelCurrent(), 4) << "no step after retirement";
}

TEST_F(SlotLevelRow, TheMachineRetiresItsCountersWithItself)
{
    open(1);
    w->retire(false);
    EXPECT_TRUE(field->isRetire());
}

// The machine's own band: without a jackpot at the script's start its two counters stay hidden
// and the level row shows; with one both counters show the model's values.
TEST_F(SlotKitFixture, TheMachinesBandShowsItsCountersOnlyWithJackpots)
{
    useResources();
    for (const int64_t lite : {int64_t{0}, int64_t{123400}}) {
        auto n = BVWSlot::registerTemplate()->build();
        scene.root()->addChild(n);
        auto w = n->component<BVWSlot>();
        w->m_handle = "slots_paradise";
        w->m_balance = [] { return int64_t{123456}; };
        w->initTemplate(nullptr);
        w->m_modelSlot->stateScriptSet("spin");
        w->m_modelSlot->jackpotLiteSet(lite);
        frames(1);
        w->m_modelSlot->eventSend(BVES::eScriptInitEnd);
        frames(2);
        auto band = n->find("SafeArea/Content/Jackpots");
        ASSERT_TRUE(band);
        EXPECT_EQ(band->find("JackpotLite")->activeInHierarchy(), lite > 0) << lite;
        EXPECT_EQ(band->find("JackpotMega")->activeInHierarchy(), lite > 0) << lite;
        EXPECT_TRUE(band->find("Levels")->activeInHierarchy());
        if (lite > 0) {
            EXPECT_EQ(band->find("JackpotLite/Value")->component<Platform::BVLabel>()->text(), "1 234");
        }
        n->destroy();
        frames(1);
    }
}

} // namespace
} // namespace BV::Test::SlotKit
