// The accumulator machine on the manual clock: the counter and the bet-plus hint from the
// accumulator records and the flasks' events, the level view and the level-complete panel, the
// flasks' jumps, fill steps, glows and boil-overs, the clip relay and the mascot.
#include "tests/game/slots/script/accum/BVSlotAccumFixture.h"

#include "game/slots/script/BVMSlotModel.h"
#include "game/slots/kit/BVSlotValue.h"
#include "game/slots/kit/BVSlotWidgets.h"

#include <gtest/gtest.h>

namespace BV::Test::SlotAccum {
namespace {

using Game::Slots::BVMSlotLevelResult;
using Game::Slots::BVVSlotBonusWitch;
using Game::Slots::BVVSlotBowlerSystem;
using Game::Slots::BVVSlotElixirAnimEvents;
using Game::Slots::BVVSlotElixirLevelComplete;
using Game::Slots::slotBox;

// Opens the machine and catches what its flasks do in two ways: sounds go into a list, and slot
// events go to the listener, which has to be subscribed to a name before the tests can count it.
struct ElixirMachine : AccumFixture {
    std::shared_ptr<BVVSlotBowlerSystem> flasks;
    std::vector<std::string> sounds;
    void SetUp() override
    {
        AccumFixture::SetUp();
        openElixir();
        flasks = e->m_bowlerSystem;
        ASSERT_TRUE(flasks);
        // The flasks' sound hook is replaced, so the tests can compare sound names in the order
        // they were asked for.
        flasks->m_sound = [this](const std::string& s) { sounds.push_back(s); };
        for (const char* ev : {BVES::eBonusStart, BVES::eGreenGlowStart, BVES::eRedGlowStart,
                               BVES::eBowlerBubblesBigStart})
            listener->hear(ev);
    }
    // A missing label gives a text no test expects, so a comparison fails with a readable message
    // instead of reading through null.
    std::string counter() const { return e->m_txtGreenSteps ? e->m_txtGreenSteps->text() : "<none>"; }
    // The default id 26 is the bonus the counter follows. A show record takes effect at once,
    // while an update record is held until an event lets the views catch up.
    void show(int32_t colors, int32_t done, int32_t current, int32_t percent, int32_t id = 26)
    {
        send(BVES::eBonusAccumShow, record(id, colors, done, current, percent));
    }
    void update(int32_t colors, int32_t done, int32_t current, int32_t percent, int32_t id = 26)
    {
        send(BVES::eBonusAccumUpdate, record(id, colors, done, current, percent));
    }
};

// The counter reads current / (colors - done). Five colours with one done leave 4 to reach, so a
// current of 2 gives "2 / 4".
TEST_F(ElixirMachine, TheCounterFollowsShowRecordsAndAnUpdateWaitsForTheFlasks)
{
    ASSERT_TRUE(e->m_txtGreenSteps);
    show(5, 1, 2, 10);
    EXPECT_EQ(counter(), "2 / 4");
    // With another id the values must be ignored; taken in, they would read "7 / 9".
    show(9, 0, 7, 90, 25);
    EXPECT_EQ(counter(), "2 / 4") << "another bonus's record";

    update(5, 1, 3, 40);
    EXPECT_EQ(counter(), "2 / 4") << "the text follows the flasks, not the record";
    // The rises are measured against the last record: current from 2 to 3 is 1, and percent from
    // 10 to 40 is 30.
    EXPECT_EQ(e->m_currentPlus, 1);
    EXPECT_EQ(e->m_percentPlus, 30);
    send(BVES::eRedGlowStart);
    EXPECT_EQ(counter(), "2 / 4") << "a red glow only runs the hint";
    send(BVES::eGreenGlowStart);
    EXPECT_EQ(counter(), "3 / 4");

    // One more colour done lowers the target to 5 - 2 = 3, and the big bubbles bring the new text
    // on screen.
    update(5, 2, 1, 40);
    send(BVES::eBowlerBubblesBigStart);
    EXPECT_EQ(counter(), "1 / 3");
    update(5, 2, 2, 45);
    // This event refreshes the counter as well, so a held record also gets through without a glow
    // or bubbles.
    send(BVES::eAnimPassive);
    EXPECT_EQ(counter(), "2 / 3");
    // A record without attributes reads 0s: the counter shows "0 / 0" and nothing breaks.
    send(BVES::eBonusAccumShow, Common::BVData::bvDataFromString("<g id=\"26\"/>"));
    EXPECT_EQ(counter(), "0 / 0");
}

// The hint needs three things: a rise in the last update, the script in its spin state, and a glow
// to set it off. Each part of the test takes one of them away or repeats it.
TEST_F(ElixirMachine, TheHintPlaysOnGlowsAndSpinsOnlyInTheSpinStateAndIsNotRestarted)
{
    auto hint = e->m_betPlusAnimator;
    ASSERT_TRUE(hint);
    // A known state that is not the hint's own makes it visible whether a glow started anything.
    hint->play("idle");
    show(10, 0, 5, 10);
    update(10, 0, 9, 10); // green up 4 to 0.9 with red at 10
    e->m_modelSlot->stateScriptSet("bonus");
    send(BVES::eGreenGlowStart);
    send(BVES::eRedGlowStart);
    EXPECT_EQ(hint->currentState(), "idle") << "outside the spin state";

    e->m_modelSlot->stateScriptSet("spin");
    // The red glow is enough to start the hint, although only the green value rose in the last
    // update.
    send(BVES::eRedGlowStart);
    EXPECT_EQ(hint->currentState(), "plus");
    // Some time must pass in the state first; at zero a restarted hint would look the same as one
    // that ran on.
    tick(10);
    const float t = hint->stateTime();
    ASSERT_GT(t, 0.0f);
    send(BVES::eGreenGlowStart);
    EXPECT_GE(hint->stateTime(), t) << "a running hint is not restarted";

    // The change keeps its value until the next update: a later glow hints again.
    hint->play("idle");
    send(BVES::eGreenGlowStart);
    EXPECT_EQ(hint->currentState(), "plus");

    // An update with no rise hints no more.
    hint->play("idle");
    // The same record again makes both differences zero, 9 - 9 and 10 - 10, so neither glow may
    // start the hint, even in the spin state.
    update(10, 0, 9, 10);
    send(BVES::eGreenGlowStart);
    send(BVES::eRedGlowStart);
    EXPECT_EQ(hint->currentState(), "idle");
}

// The level number and the progress marks come by separate events: eLevelSet carries a boxed
// number, and the accumulator records carry done and colors.
TEST_F(ElixirMachine, TheLevelViewJumpsFirstAnimatesLaterAndShowsNoLevelZero)
{
    auto level = e->m_level;
    ASSERT_TRUE(level);
    ASSERT_TRUE(level->m_txtLevel);
    EXPECT_EQ(level->m_txtLevel->text(), "");
    send(BVES::eLevelSet, slotBox<int32_t>(7));
    EXPECT_EQ(level->m_txtLevel->text(), "7");
    // Null data must leave the stored level alone and not be read as zero, which would clear the
    // text.
    send(BVES::eLevelSet, nullptr);
    EXPECT_EQ(level->m_level, 7) << "an event without a number";
    send(BVES::eLevelSet, slotBox<int32_t>(0));
    EXPECT_EQ(level->m_txtLevel->text(), "");

    show(6, 2, 0, 0, 25); // any bonus's record moves the level view
    EXPECT_EQ(level->m_color, 2);
    EXPECT_EQ(level->m_colors, 6);
    // There is no earlier progress to animate from, so the first record sets the marks directly
    // and later ones animate.
    EXPECT_FALSE(level->m_lastAnim) << "the first progress jumps";
    EXPECT_EQ(level->m_progress->m_done, 2);
    EXPECT_EQ(level->m_progress->m_count, 6);
    show(6, 3, 0, 0);
    EXPECT_TRUE(level->m_lastAnim);
    EXPECT_EQ(level->m_progress->m_done, 3);
}

// The first result starts the six seconds, and a second one arriving meanwhile changes the texts
// without extending the time. Once hidden, the panel can be opened again with a full period of its
// own.
TEST_F(ElixirMachine, TheLevelCompletePanelShowsSixSecondsFromItsFirstResult)
{
    auto panel = e->m_levelComplete;
    ASSERT_TRUE(panel);
    EXPECT_FALSE(panel->isShow());
    EXPECT_EQ(panel->m_txtReward->text(), "");
    // The values are the reward, the next level and the bonus count, in that order.
    send(BVES::eLevelResult, std::make_shared<BVMSlotLevelResult>(1500, 4, 3));
    EXPECT_TRUE(panel->isShow());
    EXPECT_FALSE(panel->m_txtReward->text().empty());
    EXPECT_EQ(panel->m_txtBonusCount->text(), "3");
    EXPECT_EQ(panel->m_txtNextLevel->text(), "4");
    seconds(3.0);
    send(BVES::eLevelResult, std::make_shared<BVMSlotLevelResult>(20, 5, 2));
    EXPECT_EQ(panel->m_txtNextLevel->text(), "5") << "a new result re-sets the texts";
    // 3.0 + 2.9 is 5.9 s, still inside the period; the next 0.2 s passes its end.
    seconds(2.9);
    EXPECT_TRUE(panel->isShow());
    seconds(0.2);
    EXPECT_FALSE(panel->isShow()) << "hidden 6 s after the earlier result";
    // This goes beyond 9 s, where a timer started by the second result would have ended, and
    // nothing may change there.
    seconds(4.0);
    EXPECT_FALSE(panel->isShow());
    panel->hideLevelComplete(); // a hidden panel ignores a further hide
    EXPECT_FALSE(panel->isShow());
    send(BVES::eLevelResult, std::make_shared<BVMSlotLevelResult>(20, 6, 2));
    EXPECT_TRUE(panel->isShow());
    seconds(6.1);
    EXPECT_FALSE(panel->isShow());
}

// Green fills to current / (colors - done) and red to percent / 100, so this record puts them at 2
// / 4 = 0.5 and 30 / 100 = 0.3.
TEST_F(ElixirMachine, AShowRecordAndASpinStartJumpTheFlasksToTheirFills)
{
    auto green = flasks->m_animatorGreenProgress, red = flasks->m_animatorRedProgress;
    ASSERT_TRUE(green && red);
    show(4, 0, 2, 30);
    EXPECT_EQ(green->currentState(), "progress");
    EXPECT_NEAR(green->normalizedTime(), 0.5f, 1e-3);
    EXPECT_NEAR(red->normalizedTime(), 0.3f, 1e-3);
    EXPECT_EQ(flasks->m_animatorGreenBubbles->currentState(), "empty");
    // The jump leaves the animator standing at its target. Within two ticks it must be disabled,
    // or it would run on past the fill.
    tick(2);
    EXPECT_FALSE(green->isEnabled()) << "the watch stops a jump at once";
    EXPECT_FALSE(flasks->m_isAnimProgressGreen);
    EXPECT_NE(flasks->m_animatorGreenUp->currentState(), "glow_norm") << "a jump does not glow";

    // The new fills are 3 / 4 = 0.75 and 0.6, but they are only stored until the spin starts.
    update(4, 0, 3, 60);
    EXPECT_FALSE(green->isEnabled()) << "an update changes nothing on screen";
    send(BVES::eSpinStart);
    EXPECT_TRUE(flasks->m_isSpin);
    // The flasks wait a little after the spin start: at 0.2 s green is still stopped, and by 0.3 s
    // it is near its new fill.
    seconds(0.2);
    EXPECT_FALSE(green->isEnabled());
    seconds(0.1);
    EXPECT_NEAR(green->normalizedTime(), 0.75f, 0.05f);
    EXPECT_NEAR(red->normalizedTime(), 0.6f, 0.05f);
    send(BVES::eSpinStop);
    EXPECT_FALSE(flasks->m_isSpin);
}

// An update's rise is shared among three drops. From 2 / 4 to 4 / 4 it is 0.5, so each drop adds a
// sixth, and the third one ends at the full flask and brings the glow.
TEST_F(ElixirMachine, GreenDropsFillInThreeStepsAndTheLastGlowsThenTheFullFlaskBoils)
{
    show(4, 0, 2, 10);
    update(4, 0, 4, 10);
    auto green = flasks->m_animatorGreenProgress;
    struct Step {
        int32_t step;
        float begin, end;
        bool glow;
    };
    // Each step begins where the one before it ended, so the steps have to be played in order.
    const Step steps[] = {{1, 0.5f, 2.0f / 3.0f, false}, {2, 2.0f / 3.0f, 5.0f / 6.0f, false}, {3, 5.0f / 6.0f, 1.0f, true}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        flasks->progressGreenStep(s.step);
        EXPECT_NEAR(green->normalizedTime(), s.begin, 1e-3);
        EXPECT_NEAR(flasks->m_animGreenEnd, s.end, 1e-3);
        EXPECT_EQ(flasks->m_isAnimProgressGreenWithUp, s.glow);
        EXPECT_EQ(flasks->m_animatorGreenBubbles->currentState(), "bubbles");
        // The limit of 200 ticks, 4 s, turns an animator that does not stop into a failed check
        // and not an endless loop.
        for (int i = 0; i < 200 && green->isEnabled(); ++i)
            tick(1);
        EXPECT_FALSE(green->isEnabled());
        EXPECT_NEAR(green->normalizedTime(), s.end, 0.031f);
    }
    // The glow is the big one because this fill reached 1.0.
    EXPECT_EQ(flasks->m_animatorGreenUp->currentState(), "glow_big");
    EXPECT_EQ(sounds, (std::vector<std::string>{"drop_green_1", "drop_green_2", "drop_green_3"}));
    // When the glow ends, the bubbles in the green flask clear and the middle animator takes up
    // its green bubbles.
    flasks->greenGlowEnd();
    EXPECT_EQ(flasks->m_animatorGreenBubbles->currentState(), "empty");
    EXPECT_EQ(flasks->m_animatorBubbles->currentState(), "bubbles_norm_green");

    // A new level: the counter fell, so the fill starts from empty.
    update(5, 0, 1, 10);
    flasks->progressGreenStep(1);
    EXPECT_NEAR(green->normalizedTime(), 0.0f, 1e-3);
    EXPECT_NEAR(flasks->m_animGreenEnd, 0.2f / 3.0f, 1e-3);
    // A zero counter fills nothing.
    update(5, 0, 0, 10);
    // With start and target both zero, even the second step must end at zero.
    flasks->progressGreenStep(2);
    EXPECT_FLOAT_EQ(flasks->m_animGreenEnd, 0.0f);
}

// Animation clips call the relay by name, and clipEvent answers whether it knew the name. Known
// names become slot events, flask steps or sounds, and some do more than one of these.
TEST_F(ElixirMachine, TheRelayTurnsClipEventsIntoFlaskStepsSlotEventsAndSounds)
{
    auto relayNode = n->find("SafeArea/Content/frame/Flasks/Relay");
    ASSERT_TRUE(relayNode);
    auto relay = relayNode->component<BVVSlotElixirAnimEvents>();
    ASSERT_TRUE(relay);
    std::vector<std::string> named;
    // The relay's own sounds go to a separate list, so they do not mix with the drop sounds the
    // flasks put into the fixture's list.
    relay->m_sounds = [&](const std::string& s) { named.push_back(s); };
    bool exited = false;
    relay->m_bonusExit = [&] { exited = true; };

    EXPECT_TRUE(relay->clipEvent("bonusLoad"));
    ASSERT_EQ(count(BVES::eBonusStart), 1u);
    // The start event carries the id of this machine's bonus as a boxed number.
    EXPECT_EQ(Game::Slots::slotUnbox<int32_t>(listener->data.back()), 26);
    EXPECT_TRUE(relay->clipEvent("greenGlowStart"));
    EXPECT_TRUE(relay->clipEvent("redGlowStart"));
    EXPECT_TRUE(relay->clipEvent("bowlerBubblesBigStart"));
    EXPECT_EQ(count(BVES::eGreenGlowStart), 1u);
    EXPECT_EQ(count(BVES::eRedGlowStart), 1u);
    EXPECT_EQ(count(BVES::eBowlerBubblesBigStart), 1u);
    EXPECT_TRUE(relay->clipEvent("bonusBubblesWin"));
    EXPECT_TRUE(relay->clipEvent("bonusExit"));
    EXPECT_TRUE(exited);
    // Only the big bubbles and the bonus win have sounds here, and they come in the order of the
    // calls; the glows add nothing to this list.
    EXPECT_EQ(named, (std::vector<std::string>{"bonus_in_boiling", "bonus_bubbles_win"}));

    // The red drop flies from the cell whose animation started last.
    send(BVES::eAnimStart, slotBox<int32_t>(7));
    EXPECT_TRUE(relay->clipEvent("redDropStart"));
    EXPECT_EQ(flasks->m_animatorRedDrop->currentState(), "7");
    // A drop's end is a fill step.
    show(4, 0, 1, 0);
    update(4, 0, 4, 0);
    // The digit at the end of the name picks the step, which is seen from the second drop's sound
    // reaching the flasks' hook.
    EXPECT_TRUE(relay->clipEvent("greenDropEnd2"));
    EXPECT_EQ(sounds.back(), "drop_green_2");
    EXPECT_TRUE(relay->clipEvent("elixirProgress"));
    // A name that merely resembles a clip event is refused in the same way as an unknown one.
    EXPECT_FALSE(relay->clipEvent("greenDropStartX"));
    EXPECT_FALSE(relay->clipEvent("nothing"));
    // Without sounds the named ones are silent and nothing else changes.
    relay->m_sounds = nullptr;
    EXPECT_TRUE(relay->clipEvent("bowlerBubblesBigStart"));
    EXPECT_EQ(count(BVES::eBowlerBubblesBigStart), 2u);
}

// The machine owns the retirement of its parts: closing it must reach the flasks, the level view
// and the panel.
TEST_F(ElixirMachine, RetiringTheMachineRetiresItsFlasksAndViews)
{
    // These copies keep the objects alive after the close, so that they can still be asked for
    // their state.
    auto f = flasks;
    auto level = e->m_level;
    auto panel = e->m_levelComplete;
    // TearDown closes once more after the test, so close has to bear a second call.
    close();
    EXPECT_TRUE(f->isRetire());
    EXPECT_TRUE(level->isRetire());
    EXPECT_TRUE(panel->isRetire());
    send(BVES::eBonusAccumShow, record(26, 4, 0, 2, 10)); // reaches nothing
    tick(2);
}

// ---------------------------------------------------------------- mascot

struct Witch : AccumFixture {
    std::shared_ptr<BVVSlotBonusWitch> witch;
    std::vector<std::string> sounds;
    // Builds an animator with bare named states, enough for the tests to see which one is playing.
    std::shared_ptr<Platform::BVAnimator> anim(const std::string& name, const std::vector<std::string>& states)
    {
        auto a = node(name)->addComponent<Platform::BVAnimator>();
        for (const auto& s : states)
            a->addState(s, {s, 1.0f, false, {}});
        return a;
    }
    void SetUp() override
    {
        AccumFixture::SetUp();
        witch = node("Witch")->addComponent<BVVSlotBonusWitch>();
        witch->m_animatorWitch = anim("W", {"standby1", "smile1", "smile2", "sad2", "standby2", "standby3"});
        witch->m_animatorProgress = anim("P", {"progress"});
        witch->m_animatorBubbles = anim("B", {"idle", "bubbles", "bubbles_small"});
        witch->m_animatorBottleFinal = anim("F", {"idle", "begin"});
        witch->m_sounds = [this](const std::string& s) { sounds.push_back(s); };
        witch->m_random = [](int32_t) { return 2; }; // never one frame in nine
        // The animators and hooks are set before create, which leaves the progress animator
        // stopped until a fill is asked for.
        witch->create();
    }
};

// Reaching 1.0 gives the winning mood, a tiny rise such as 0.005 the sad one, and other rises the
// second smile. The bubbles depend on the size of the rise alone: 0.2 and 0.5 give the large ones,
// 0.05 and 0.005 the small.
TEST_F(Witch, TheMoodFollowsTheFillAndTheBottleFillsAfterTheDelay)
{
    EXPECT_FALSE(witch->m_animatorProgress->isEnabled());
    struct Case {
        float begin, end;
        const char* mood;
        // The mood's sounds are asked for at once, before the delay, and the bonus loop is stopped
        // first.
        std::vector<std::string> sounds;
        const char* bubbles;
    };
    const Case cases[] = {
        {0.5f, 1.0f, "smile1", {"bonus_loop_stop", "witch_win_level", "bonus_win_level"}, "bubbles"},
        {0.5f, 0.505f, "sad2", {"bonus_loop_stop", "witch_lose", "bonus_lose"}, "bubbles_small"},
        {0.2f, 0.4f, "smile2", {"bonus_loop_stop", "bonus_win_26"}, "bubbles"},
        {0.2f, 0.25f, "smile2", {"bonus_loop_stop", "bonus_win_26"}, "bubbles_small"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mood);
        sounds.clear();
        // The animators are shared by all the cases, so both go back to idle; otherwise a full
        // bottle from the first case would still read "begin" in the next.
        witch->m_animatorBottleFinal->play("idle");
        witch->m_animatorBubbles->play("idle");
        witch->progressAnim(c.begin, c.end, 1.4f);
        EXPECT_EQ(witch->m_animatorWitch->currentState(), c.mood);
        EXPECT_EQ(sounds, c.sounds);
        // The delay is 1.4 s: at 1.3 s nothing has moved, and at 1.5 s the bubbles have started.
        seconds(1.3);
        EXPECT_FALSE(witch->m_animatorProgress->isEnabled()) << "the bottle waits for the delay";
        EXPECT_EQ(witch->m_animatorBubbles->currentState(), "idle");
        seconds(0.2);
        EXPECT_EQ(witch->m_animatorBubbles->currentState(), c.bubbles);
        for (int i = 0; i < 200 && witch->m_animatorProgress->isEnabled(); ++i)
            tick(1);
        EXPECT_FALSE(witch->m_animatorProgress->isEnabled());
        // The final bottle is started by a fill that ends at 1.0 and by no other.
        EXPECT_EQ(witch->m_animatorBottleFinal->currentState(), c.end >= 1.0f ? "begin" : "idle");
    }
    // progressSet settles just below the value and runs up to it, silently.
    sounds.clear();
    // Set to 0.5, the animator starts at 0.45 and is left enabled, so the bottle covers the last
    // part by itself.
    witch->progressSet(0.5f);
    EXPECT_NEAR(witch->m_animatorProgress->normalizedTime(), 0.45f, 1e-3);
    EXPECT_TRUE(witch->m_animatorProgress->isEnabled());
    EXPECT_TRUE(sounds.empty());
}

} // namespace
} // namespace BV::Test::SlotAccum

namespace BV::Test::SlotAccum {
namespace {

using Game::Slots::BVVSlotPayTableElixir;

// The columns are indexed by symbol id and filled from the model's pays, and the three pages form
// a ring in which one is visible at a time.
TEST_F(ElixirMachine, ThePayTableFillsItsTextsAndColumnsAndWrapsItsPages)
{
    auto root = node("PayTable");
    auto table = root->addComponent<BVVSlotPayTableElixir>();
    auto label = [&](const std::string& name) {
        return root->addChild(name)->addComponent<Platform::BVLabel>();
    };
    table->m_txtWild = label("Wild");
    const auto& symbols = e->m_modelSlot->symbols();
    ASSERT_FALSE(symbols.empty());
    // The labels run up to the highest id and not to the number of symbols, because the id itself
    // is the index.
    const int32_t top = *std::max_element(symbols.begin(), symbols.end());
    for (int32_t id = 0; id <= top; ++id) {
        table->m_txtCounts.push_back(label("Counts" + std::to_string(id)));
        table->m_txtPays.push_back(label("Pays" + std::to_string(id)));
    }
    table->m_txtPays.pop_back(); // the last symbol has counts but no pays text: both stay empty
    // Old text in the label proves that create clears it, and does not merely skip a symbol
    // without both columns.
    table->m_txtCounts.back()->setText("stale");
    table->m_page1 = root->addChild("Page1");
    table->m_page2 = root->addChild("Page2");
    table->m_page3 = root->addChild("Page3");
    table->create(e->m_modelSlot);

    const auto* bell = e->m_modelSlot->symbolObject(3);
    ASSERT_TRUE(bell);
    // The expected texts come from the same function that turns pays into columns, so this checks
    // that they reach the right labels and not how they are worded.
    const auto [counts, pays] = Game::Slots::elixirPayColumns(bell->pays);
    EXPECT_FALSE(counts.empty());
    EXPECT_EQ(table->m_txtCounts[3]->text(), counts);
    EXPECT_EQ(table->m_txtPays[3]->text(), pays);
    EXPECT_EQ(table->m_txtCounts.back()->text(), "");
    EXPECT_EQ(table->m_txtWild->text(), "") << "no text for the key: the empty fallback";

    auto pages = [&] {
        // A bool becomes "1" or "0" here, so "100" means that the first page alone is visible.
        return std::to_string(table->m_page1->activeSelf()) + std::to_string(table->m_page2->activeSelf()) +
               std::to_string(table->m_page3->activeSelf());
    };
    EXPECT_EQ(pages(), "100");
    // Back from the first page leads to the third. Two steps forward then pass the first page and
    // stop at the second.
    table->onPrev();
    EXPECT_EQ(pages(), "001");
    table->onNext();
    table->onNext();
    EXPECT_EQ(pages(), "010");
    table->onNext();
    EXPECT_EQ(pages(), "001");
    table->onNext();
    EXPECT_EQ(pages(), "100") << "from the last page to the first";
}

} // namespace
} // namespace BV::Test::SlotAccum

#if defined(BV_DEV_TOOLS)
namespace BV::Test::SlotAccum {
namespace {

// The panel starts hidden, is opened by a key chord, and sends one request built from its fields.
// The number of posted requests is compared with the count at the start to see whether anything
// went out.
TEST_F(ElixirMachine, TheTestPanelOpensByItsChordAndAsksTheScriptToSetTheAccumulator)
{
    std::vector<std::shared_ptr<Platform::BVInputField>> fields;
    for (int i = 0; i < 6; ++i) {
        auto f = node("Field" + std::to_string(i))->addComponent<Platform::BVInputField>();
        // Fields and button are hidden by hand, so their being visible later can only come from
        // the chord.
        f->node()->setActive(false);
        fields.push_back(f);
    }
    e->m_testButton = node("TestButton")->addComponent<Platform::BVButton>();
    e->m_testButton->node()->setActive(false);

    // Too few fields: a warning and nothing sent.
    e->m_inputFields = {fields[0], fields[1]};
    const size_t sent0 = posted.size();
    e->testElixir();
    EXPECT_EQ(posted.size(), sent0);

    e->m_inputFields = fields;
    auto& input = scene.input();
    using Platform::BVKey;
    // The letter alone does nothing; with the three modifiers held it arms, and its release opens.
    input.keyDown(BVWSlotElixir::kChordKey);
    tick(1);
    input.keyUp(BVWSlotElixir::kChordKey);
    tick(1);
    EXPECT_FALSE(fields[0]->node()->activeSelf());
    for (auto k : {BVKey::LeftControl, BVKey::RightControl, BVKey::LeftShift})
        input.keyDown(k);
    tick(1);
    // The letter arms the chord only when it goes down with all three modifiers already held, so
    // they get a tick of their own first.
    input.keyDown(BVWSlotElixir::kChordKey);
    tick(1);
    EXPECT_TRUE(e->m_keyDown);
    // The modifiers are let go before the letter. Once armed, the chord needs just the letter's
    // release to open the panel.
    for (auto k : {BVKey::LeftControl, BVKey::RightControl, BVKey::LeftShift})
        input.keyUp(k);
    tick(1);
    input.keyUp(BVWSlotElixir::kChordKey);
    tick(1);
    EXPECT_FALSE(e->m_keyDown);
    for (const auto& f : fields)
        EXPECT_TRUE(f->node()->activeSelf());
    EXPECT_TRUE(e->m_testButton->node()->activeSelf());

    fields[0]->setText("3");
    // One field that is not a number must stop the whole request, even though the fields around it
    // are valid.
    fields[1]->setText("x");
    fields[2]->setText("40");
    e->testElixir();
    EXPECT_EQ(posted.size(), sent0) << "a field that is no whole number sends nothing";
    fields[1]->setText("2");
    e->testElixir();
    // Exactly one request has gone out, so the refused tries before it left nothing waiting.
    ASSERT_EQ(posted.size(), sent0 + 1);
    const auto& p = posted.back();
    EXPECT_EQ(p.attr("act"), "test_elixir");
    EXPECT_EQ(p.attr("level"), "3");
    EXPECT_EQ(p.attr("current"), "2");
    EXPECT_EQ(p.attr("percent"), "40");
    // The colour count and the bonus id are sent although nothing was typed into the last three
    // fields.
    EXPECT_EQ(p.attr("colors"), "5");
    EXPECT_EQ(p.attr("bonus_id"), "26");
    p.done(Common::BVData::bvDataFromString("<data><ok/></data>"));
    // A successful answer changes nothing by itself; the counter keeps its empty text until an
    // accumulator record arrives.
    EXPECT_EQ(e->m_txtGreenSteps->text(), "") << "the views wait for a later record";
}

} // namespace
} // namespace BV::Test::SlotAccum
#endif
