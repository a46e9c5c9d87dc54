// The script machine's root view on the manual clock: press times, autoplay after a loss and a
// win, the stop press, free spins, the order of the stop events and sounds, bets and lines, the
// balance checks and the retirement. The model's results are handed in as the finished turn
// would bring them; the reels run on real frames.
#include "tests/game/slots/kit/BVSlotKitFixture.h"

#include "core/BVData.h"
#include "core/BVEvent.h"
#include "core/BVEventManager.h"
#include "game/framework/BVGameCentralizedSlot.h"
#include "game/slots/kit/BVES.h"
#include "game/slots/script/BVMSlotModel.h"
#include "game/slots/kit/BVMSlotUtil.h"
#include "game/slots/kit/BVSlotValue.h"
#include "game/slots/script/BVVSlotReel.h"
#include "game/slots/script/BVVSlotReelCorners.h"
#include "game/slots/kit/BVVSlotState.h"
#include "game/slots/script/BVWSlot.h"
#include "platform/files/BVResourceDir.h"
#include "platform/media/BVAudio.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace BV::Test::SlotKit {
namespace {

using Game::Slots::BVES;
using Game::Slots::BVWSlot;

// Rows from the top. Reel 1 shows only stars (no pay, no wild, no scatter): a loss.
const std::vector<std::string> kLoss = {"9", "4", "5", "6", "7", "9", "5", "6", "7", "8", "9", "6", "7", "8", "3"};
// Three bells on the top row (line 2).
const std::vector<std::string> kWin = {"3", "3", "3", "4", "5", "4", "5", "6", "7", "8", "5", "6", "7", "8", "4"};

// Writes down, for each stop event, how many sounds the machine had played.
class StopOrder : public Views::BVVObject {
public:
    StopOrder() : BVVObject("StopOrder") {}
    std::vector<std::pair<std::string, size_t>> seen;
    std::shared_ptr<BVWSlot> w;
};

struct SlotMachineScript : SlotKitFixture {
    Platform::BVNodePtr n;
    std::shared_ptr<BVWSlot> w;
    int64_t balance = 123456;

    void SetUp() override
    {
        useResources();
        BVWSlot::autoplayFlag() = false;
        BVWSlot::botFlag() = false;
        for (const char* e : {BVES::eSpinStart, BVES::eSpin, BVES::eSpinResultWait, BVES::eStopping, BVES::eReelStop,
                              BVES::eSpinStopWin, BVES::eSpinStopLose, BVES::eSpinStop, BVES::eAnimPassive,
                              BVES::eBalanceMinusBet, BVES::eBalanceLessBet, BVES::eNotMoneyRoridu,
                              BVES::eNotEnoughForBankRoridu, BVES::eBonusOrGambleInit, BVES::eFreespinFirst,
                              BVES::eAnimActive})
            listener->hear(e);
    }
    void open(const std::string& handle = "slots_paradise", const std::string& modelText = {})
    {
        n = BVWSlot::registerTemplate()->build();
        scene.root()->addChild(n);
        w = n->component<BVWSlot>();
        w->m_handle = handle;
        w->m_balance = [this] { return balance; };
        w->initTemplate(nullptr);
        if (!modelText.empty()) {
            ASSERT_TRUE(w->m_modelSlot->init(Common::BVData::bvDataFromString(modelText)));
        }
        w->m_modelSlot->stateScriptSet("spin");
        tick(2);
        ASSERT_TRUE(w->m_modelSlot->isInit());
    }
    void TearDown() override
    {
        if (n)
            n->destroy();
        tick(1);
    }
    // The finished turn's result for `window`.
    void result(const std::vector<std::string>& window)
    {
        auto r = w->m_modelSlot->spinResult(window);
        ASSERT_TRUE(r);
        w->m_modelSlot->winSet(r->win());
        w->m_modelSlot->eventSend(BVES::eSpinResult, r);
    }
    size_t count(const char* e) const { return listener->count(e); }
    // Frames until `pred` or `seconds` pass; the frames taken.
    int32_t until(const std::function<bool()>& pred, double seconds = 10.0)
    {
        int32_t f = 0;
        while (!pred() && f < seconds * 50) {
            tick(1);
            ++f;
        }
        return f;
    }
    // Frames of 20 ms, the bus running its schedules on the same clock.
    bool buttonShown(const std::shared_ptr<Platform::BVButton>& b) const { return b && b->node()->activeSelf(); }
};

std::string meadowText()
{
    std::ifstream in(std::string(BV_SOURCE_DIR) + "/resources/xml/slots/slots_meadow_model.xml");
    std::stringstream t;
    t << in.rdbuf();
    return t.str();
}

TEST_F(SlotMachineScript, AShortPressSpinsOnceAndALongOneStartsAutoplayWithOneSpin)
{
    open();
    w->onSpinPointerDown();
    tick(20); // 0.4 s
    w->onSpinPointerUp();
    w->spin(); // the click of that press
    tick(5);
    EXPECT_EQ(count(BVES::eSpinStart), 1u);
    EXPECT_FALSE(w->isAutoplay());
    result(kLoss);
    until([&] { return count(BVES::eAnimPassive) == 1; });
    ASSERT_EQ(count(BVES::eAnimPassive), 1u);

    w->onSpinPointerDown();
    tick(30); // 0.6 s
    EXPECT_TRUE(w->isAutoplay());
    EXPECT_EQ(count(BVES::eSpinStart), 2u) << "exactly one spin for the long press";
    EXPECT_FALSE(w->m_btnSpin->interactable()) << "shown, but not to be pressed, while autoplay runs";
    EXPECT_FALSE(buttonShown(w->m_btnStop));
    EXPECT_TRUE(buttonShown(w->m_btnAuto));
    w->onSpinPointerUp();
    tick(5);
    EXPECT_EQ(count(BVES::eSpinStart), 2u);
}

// The same press times, pressed on the spin button itself: its press and release reach the
// machine, and the click that ends a long press starts no second spin.
TEST_F(SlotMachineScript, TheSpinButtonsOwnPressAndReleaseTellALongPressFromAClick)
{
    open();
    auto spinNode = w->m_btnSpin->node();
    ASSERT_TRUE(probe.pointerDown(spinNode));
    tick(20); // 0.4 s
    ASSERT_TRUE(probe.pointerUp(spinNode));
    tick(5);
    EXPECT_EQ(count(BVES::eSpinStart), 1u);
    EXPECT_FALSE(w->isAutoplay());
    result(kLoss);
    until([&] { return count(BVES::eAnimPassive) == 1; });
    ASSERT_EQ(count(BVES::eAnimPassive), 1u);

    ASSERT_TRUE(probe.pointerDown(spinNode));
    tick(30); // 0.6 s
    EXPECT_TRUE(w->isAutoplay());
    EXPECT_TRUE(w->m_toggleAutospin->isOn());
    EXPECT_EQ(count(BVES::eSpinStart), 2u);
    probe.pointerUp(spinNode);
    tick(5);
    EXPECT_EQ(count(BVES::eSpinStart), 2u) << "the release's click starts nothing more";
}

TEST_F(SlotMachineScript, AutoplayFollowsALossInThePassiveFrameAndAWin1Point5SecondsLater)
{
    open();
    ASSERT_EQ(w->m_modelSlot->spinResult(kLoss)->win(), 0);
    ASSERT_GT(w->m_modelSlot->spinResult(kWin)->win(), 0);
    w->m_toggleAutospin->setIsOn(true); // the switch spins at once
    ASSERT_TRUE(w->isAutoplay());
    ASSERT_EQ(count(BVES::eSpinStart), 1u);
    result(kLoss);
    until([&] { return count(BVES::eAnimPassive) == 1; });
    EXPECT_EQ(count(BVES::eSpinStart), 2u) << "in the passive frame";

    result(kWin);
    until([&] { return count(BVES::eAnimPassive) == 2; });
    EXPECT_EQ(count(BVES::eSpinStart), 2u);
    tick(74); // 1.48 s
    EXPECT_EQ(count(BVES::eSpinStart), 2u);
    tick(2);
    EXPECT_EQ(count(BVES::eSpinStart), 3u);

    w->autoStop();
    EXPECT_FALSE(w->isAutoplay());
}

TEST_F(SlotMachineScript, AStopPressCancelsTheTimerAndTheReelsStopOnTheResult)
{
    open();
    w->spin();
    tick(5);
    result(kWin);
    tick(20); // 0.5 s after the start
    w->stop();
    EXPECT_EQ(count(BVES::eSpinResultWait), 1u);
    tick(1);
    EXPECT_EQ(count(BVES::eStopping), 1u) << "at the end of the frame that had both";
    tick(150); // past the 2 s timer
    EXPECT_EQ(count(BVES::eSpinResultWait), 1u) << "the timer was cancelled";
    ASSERT_EQ(count(BVES::eReelStop), 5u);
    // Every reel rests on the result's column, top row first.
    for (int32_t k = 1; k <= 5; ++k) {
        auto shown = w->m_reels[static_cast<size_t>(k - 1)]->shown();
        EXPECT_EQ(shown, w->m_modelSlot->result()->reelTopDown(k)) << "reel " << k;
    }
    EXPECT_EQ(w->m_reels[0]->shown(), (std::vector<int32_t>{3, 4, 5}));
    EXPECT_NE(w->m_txtWin->text(), "");
}

TEST_F(SlotMachineScript, StopEventsComeBeforeTheLastReelsStopSound)
{
    open();
    auto order = n->addChild("Order")->addComponent<StopOrder>();
    for (const char* e : {BVES::eSpinStopWin, BVES::eSpinStopLose, BVES::eSpinStop})
        order->eventSign(e, Common::BVAction::fn([order, this, e](const Common::BVEventPtr&) {
            order->seen.emplace_back(e, w->m_soundsPlayed.size());
        }));
    w->spin();
    result(kLoss);
    until([&] { return count(BVES::eSpinStop) == 1; });
    ASSERT_EQ(order->seen.size(), 2u);
    EXPECT_EQ(order->seen[0].first, BVES::eSpinStopLose);
    EXPECT_EQ(order->seen[1].first, BVES::eSpinStop);
    size_t stops = 0;
    for (size_t i = 0; i < order->seen[1].second; ++i)
        stops += w->m_soundsPlayed[i].rfind("reel_stop", 0) == 0;
    EXPECT_EQ(stops, 4u) << "the fifth reel's sound follows both events";
    EXPECT_EQ(w->m_soundsPlayed.back(), "reel_stop");
}

// The machine's sounds reach the template's audio sources: the loop at once, the spin sound on
// the fade source, each reel's stop on the main one, the loop lowered during the spin and
// raised after it; a clip the template does not have stays silent.
TEST_F(SlotMachineScript, TheMachinesSoundsPlayThroughItsAudioSources)
{
    auto rec = [] { return std::make_shared<Platform::BVRecordingAudioSource>(); };
    auto main = rec(), fade = rec(), loop = rec(), special = rec();
    n = BVWSlot::registerTemplate()->build();
    w = n->component<BVWSlot>();
    w->m_soundOut.source = main;
    w->m_soundOut.sourceFade = fade;
    w->m_soundOut.sourceDoubleLoop = loop;
    w->m_soundOut.sourceSpecial = special;
    for (auto [name, length] : {std::pair{"slot_loop", 8.0f}, {"reel_spin_1", 3.0f}, {"reel_stop", 0.3f}})
        w->m_soundOut.clips[name] = Platform::BVAudioClip::make(name, length);
    scene.root()->addChild(n);
    w->m_handle = "slots_paradise";
    w->m_balance = [this] { return balance; };
    w->initTemplate(nullptr);
    w->m_modelSlot->stateScriptSet("spin");
    tick(10);
    ASSERT_EQ(loop->calls(), (std::vector<std::string>{"play slot_loop loop"}));
    const float idle = loop->volume();
    EXPECT_NEAR(idle, 0.5f, 0.06f);

    w->onBetPlus(); // "bet" is not among the clips
    tick(1);
    EXPECT_TRUE(main->calls().empty());

    w->spin();
    tick(5);
    ASSERT_EQ(fade->calls(), (std::vector<std::string>{"play reel_spin_1"}));
    result(kLoss);
    tick(20);
    EXPECT_LT(loop->volume(), idle - 0.05f) << "lowered while the reels spin";
    until([&] { return count(BVES::eSpinStop) == 1; });
    tick(1);
    ASSERT_EQ(count(BVES::eSpinStop), 1u);
    EXPECT_EQ(main->calls(), std::vector<std::string>(5, "oneshot reel_stop 1"));
    tick(100);
    EXPECT_GT(loop->volume(), 0.45f) << "raised again after the spin";
    EXPECT_EQ(loop->calls().size(), 1u) << "the loop plays on, never restarted";
    EXPECT_TRUE(special->calls().empty());

    n->destroy();
    n = nullptr;
    tick(1);
    EXPECT_EQ(loop->calls().back(), "stop") << "a retired machine leaves nothing sounding";
}

// A reel that brings the n-th jackpot symbol of the spin on the n-th reel plays entry n of the
// jackpot stop list through the main source; an unset entry leaves that reel silent; reels
// without a jackpot symbol stop as ever.
TEST_F(SlotMachineScript, JackpotSymbolsStopWithTheirEntryOfTheJackpotStopList)
{
    auto main = std::make_shared<Platform::BVRecordingAudioSource>();
    n = BVWSlot::registerTemplate()->build();
    w = n->component<BVWSlot>();
    w->m_soundOut.source = main;
    w->m_soundOut.clips["reel_stop"] = Platform::BVAudioClip::make("reel_stop", 0.3f);
    w->m_soundOut.reelJackpotStopArray = {Platform::BVAudioClip::make("jackpot_stop_1", 0.5f), nullptr,
                                          Platform::BVAudioClip::make("jackpot_stop_3", 0.5f)};
    scene.root()->addChild(n);
    w->m_handle = "slots_paradise";
    w->m_balance = [this] { return balance; };
    w->initTemplate(nullptr);
    w->m_modelSlot->stateScriptSet("spin");
    tick(2);

    w->spin();
    tick(5);
    // A star on reel 1, on reel 2 and on reel 3, none after.
    result({"9", "4", "5", "6", "7", "4", "9", "6", "7", "8", "5", "6", "9", "8", "3"});
    std::vector<size_t> soundsAtStop;
    auto order = n->addChild("Order")->addComponent<StopOrder>();
    order->eventSign(BVES::eReelStop, Common::BVAction::fn([&](const Common::BVEventPtr&) {
                         soundsAtStop.push_back(main->calls().size());
                     }));
    until([&] { return w->m_reelStopCount == 5; });
    tick(1);
    ASSERT_EQ(w->m_reelStopCount, 5);
    std::vector<std::string> stops;
    for (const auto& sound : w->m_soundsPlayed)
        if (sound.rfind("stop_", 0) == 0 || sound.rfind("reel_stop", 0) == 0)
            stops.push_back(sound);
    EXPECT_EQ(stops,
              (std::vector<std::string>{"stop_jackpot_1", "stop_jackpot_2", "stop_jackpot_3", "reel_stop", "reel_stop"}));
    EXPECT_EQ(main->calls(), (std::vector<std::string>{"oneshot jackpot_stop_1 1", "oneshot jackpot_stop_3 1",
                                                       "oneshot reel_stop 1", "oneshot reel_stop 1"}));
    // Each reel's sound reaches the source on the frame after its stop, not all at the end.
    ASSERT_EQ(soundsAtStop.size(), 5u);
    EXPECT_EQ(soundsAtStop[1], 1u) << "reel 1's jackpot stop sounded before reel 2 stopped";
}

// The level row's sounds reach the main source from the machine's level list.
TEST_F(SlotMachineScript, LevelSoundsPlayTheirEntryOfTheLevelList)
{
    auto main = std::make_shared<Platform::BVRecordingAudioSource>();
    n = BVWSlot::registerTemplate()->build();
    w = n->component<BVWSlot>();
    w->m_soundOut.source = main;
    w->m_soundOut.levelArray = {Platform::BVAudioClip::make("level_one", 0.5f), nullptr,
                                Platform::BVAudioClip::make("level_three", 0.5f)};
    scene.root()->addChild(n);
    w->m_handle = "slots_paradise";
    w->m_balance = [this] { return balance; };
    w->initTemplate(nullptr);
    tick(2);
    for (int32_t level : {3, 2, 1, 9})
        w->playLevel(level);
    tick(1);
    EXPECT_EQ(main->calls(), (std::vector<std::string>{"oneshot level_three 1", "oneshot level_one 1"}));
    EXPECT_EQ(w->m_soundsPlayed.back(), "level_9") << "each asked level is noted";
}

// Bot mode is a developer's hook: a plain build has no way to arm it, and a set flag does
// nothing there; with the developer tools an armed bot under autoplay makes no spin request.
template <typename W>
constexpr bool kHasBotHook = requires(W& w) { w.botModeSwitch(true); };

TEST_F(SlotMachineScript, BotModeExistsOnlyWithTheDeveloperTools)
{
    open();
#if defined(BV_DEV_TOOLS)
    static_assert(kHasBotHook<BVWSlot>);
    w->botModeSwitch(true);
#else
    static_assert(!kHasBotHook<BVWSlot>, "a plain build carries no bot hook");
    BVWSlot::botFlag() = true;
#endif
    w->m_toggleAutospin->setIsOn(true);
    ASSERT_TRUE(w->isAutoplay());
#if defined(BV_DEV_TOOLS)
    EXPECT_TRUE(BVWSlot::isBotSpin());
    EXPECT_EQ(count(BVES::eSpinStart), 0u) << "an armed bot sends no spin";
#else
    EXPECT_FALSE(BVWSlot::isBotSpin());
    EXPECT_EQ(count(BVES::eSpinStart), 1u) << "autoplay spins as ever";
#endif
    w->m_toggleAutospin->setIsOn(false);
    BVWSlot::botFlag() = false;
}

// The machine's reels as corner reels (the same rows and settings).
std::vector<std::shared_ptr<Game::Slots::BVVSlotReelCorners>> cornerReels(const std::shared_ptr<BVWSlot>& w)
{
    std::vector<std::shared_ptr<Game::Slots::BVVSlotReelCorners>> out;
    for (auto& r : w->m_reels) {
        auto node = r->node();
        auto c = node->addComponent<Game::Slots::BVVSlotReelCorners>();
        c->m_id = r->m_id;
        c->m_settings = r->m_settings;
        c->m_slots = r->m_slots;
        c->m_pitch = r->m_pitch;
        node->removeComponent(r);
        r = c;
        out.push_back(c);
    }
    return out;
}

// Corner reels wait longer before filling for every jackpot symbol to their left (reel 1 of
// the loss holds three stars, the machine's jackpot symbol), and speed up on a reel's call.
TEST_F(SlotMachineScript, CornerReelsWaitForTheJackpotsToTheirLeftAndSpeedUpWhenCalled)
{
    n = BVWSlot::registerTemplate()->build();
    w = n->component<BVWSlot>();
    auto reels = cornerReels(w);
    scene.root()->addChild(n);
    w->m_handle = "slots_paradise";
    w->m_balance = [this] { return balance; };
    w->initTemplate(nullptr);
    ASSERT_TRUE(w->m_modelSlot->init(Common::BVData::bvDataFromString(meadowText())));
    w->m_modelSlot->stateScriptSet("spin");
    tick(2);
    ASSERT_TRUE(w->m_modelSlot->isInit());

    w->spin();
    tick(5);
    result(kLoss);
    ASSERT_EQ(w->m_modelSlot->result()->countJackpot(1), 3);
    tick(20);
    w->stop();
    until([&] { return count(BVES::eStopping) == 1; });
    ASSERT_EQ(count(BVES::eStopping), 1u);
    // Seconds from the stop request until each reel fills.
    std::vector<double> fills(5, -1.0);
    for (int32_t f = 1; f <= 150; ++f) {
        tick(1);
        for (size_t k = 0; k < 5; ++k)
            if (fills[k] < 0 && reels[k]->motion()->state() >= Game::Slots::BVSlotReelMotion::State::Filling)
                fills[k] = f * 0.02;
    }
    // d = 0.15 (a quick stop): reel k waits d × 3 for the stars, then d × (k - 1).
    EXPECT_LT(fills[0], 0.1);
    for (size_t k = 1; k < 5; ++k) {
        EXPECT_NEAR(fills[k], 0.45 + 0.15 * static_cast<double>(k), 0.05) << "reel " << k + 1;
    }
    until([&] { return count(BVES::eSpinStop) == 1; });
    ASSERT_EQ(count(BVES::eReelStop), 5u);

    // A call from reel 2: reel 3 doubles at once, reel 4 after 0.4 s, reel 5 after 0.6 s.
    std::vector<float> speed;
    for (auto& r : reels)
        speed.push_back(r->motion()->settings().speed);
    w->eventSend(BVES::eReelSpeedIncrease, Game::Slots::slotBox<int32_t>(2));
    tick(1);
    EXPECT_FLOAT_EQ(reels[2]->motion()->settings().speed, speed[2] * 2);
    EXPECT_FLOAT_EQ(reels[3]->motion()->settings().speed, speed[3]);
    tick(20);
    EXPECT_FLOAT_EQ(reels[3]->motion()->settings().speed, speed[3] * 2);
    EXPECT_FLOAT_EQ(reels[4]->motion()->settings().speed, speed[4]);
    tick(10);
    EXPECT_FLOAT_EQ(reels[4]->motion()->settings().speed, speed[4] * 2);
    EXPECT_FLOAT_EQ(reels[0]->motion()->settings().speed, speed[0]);
    EXPECT_FLOAT_EQ(reels[1]->motion()->settings().speed, speed[1]) << "the caller and those before it keep theirs";
}

// In a free game the multiplier is in the line's total: three times each line's win.
TEST_F(SlotMachineScript, TheLinesTotalCountsTheFreeGamesMultiplier)
{
    open();
    w->m_modelSlot->freeroundSet(4, 10, 0, 3);
    w->spin();
    result(kWin);
    until([&] { return count(BVES::eAnimActive) == 1; });
    ASSERT_EQ(count(BVES::eAnimActive), 1u);
    auto r = w->m_modelSlot->result();
    ASSERT_TRUE(r);
    ASSERT_EQ(r->combinationCount(), 1);
    const int64_t line = r->combination(0)->win;
    ASSERT_GT(line, 0);
    EXPECT_EQ(w->m_txtInfo->text(), Game::Slots::BVMSlotUtil::points(3 * line, true) + " points won.");
}

// The win presentation on the manual clock: a loss reaches its passive phase after 400 ms; a
// win shows its line 200 ms after the stop, with the running total, and its passive phase
// after the line's 500 ms.
TEST_F(SlotMachineScript, TheWinIsPresentedLineByLineBeforeThePassivePhase)
{
    open();
    auto framesAfterStop = [&](const char* e) {
        const size_t before = count(e);
        int32_t f = 0;
        while (count(e) == before && f < 200) {
            tick(1);
            ++f;
        }
        return f * 0.02;
    };
    w->spin();
    result(kLoss);
    until([&] { return count(BVES::eSpinStop) == 1; });
    ASSERT_EQ(count(BVES::eSpinStop), 1u);
    EXPECT_NEAR(framesAfterStop(BVES::eAnimPassive), 0.4, 0.03);
    EXPECT_EQ(count(BVES::eAnimActive), 0u);
    EXPECT_EQ(w->m_txtInfo->text(), "No win this time");
    EXPECT_EQ(w->m_txtWin->text(), "0") << "a losing spin's win field";

    w->spin();
    result(kWin);
    until([&] { return count(BVES::eSpinStop) == 2; });
    ASSERT_EQ(count(BVES::eSpinStop), 2u);
    auto r = w->m_modelSlot->result();
    ASSERT_EQ(r->combinationCount(), 1);
    EXPECT_NEAR(framesAfterStop(BVES::eAnimActive), 0.2, 0.03);
    EXPECT_EQ(w->m_txtInfo->text(), Game::Slots::BVMSlotUtil::points(r->win(), true) + " points won.");
    EXPECT_EQ(count(BVES::eAnimPassive), 1u) << "not before the line's pause";
    EXPECT_NEAR(framesAfterStop(BVES::eAnimPassive), 0.5, 0.03);
    EXPECT_NE(std::find(w->m_soundsPlayed.begin(), w->m_soundsPlayed.end(), "line_win"), w->m_soundsPlayed.end());

    // A spin start drops what is left of a presentation.
    w->spin();
    result(kWin);
    until([&] { return count(BVES::eSpinStop) == 3; });
    tick(12); // past the line
    ASSERT_EQ(count(BVES::eAnimActive), 2u);
    w->m_modelSlot->stateScriptSet("spin");
    w->spin();
    tick(60);
    EXPECT_EQ(count(BVES::eAnimPassive), 2u) << "the third spin's presentation was dropped";
}

TEST_F(SlotMachineScript, AFreeSpinDeductsNothingAndShowsNoStop)
{
    open();
    w->freespin();
    tick(15);
    EXPECT_EQ(count(BVES::eSpinStart), 1u);
    EXPECT_EQ(count(BVES::eBalanceMinusBet), 0u);
    EXPECT_TRUE(buttonShown(w->m_btnSpin));
    EXPECT_FALSE(w->m_btnSpin->interactable());
    EXPECT_FALSE(buttonShown(w->m_btnStop));

    // A paid spin takes the bet off the shown balance 0.2 s in.
    result(kLoss);
    until([&] { return count(BVES::eAnimPassive) == 1; });
    w->spin();
    tick(11);
    ASSERT_EQ(count(BVES::eBalanceMinusBet), 1u);
    auto sent = std::dynamic_pointer_cast<Game::Slots::BVSlotValue<int64_t>>(listener->data.back());
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->m_value, balance - 100 * w->m_modelSlot->betCurrent());
}

// The notice at a spin's start: "spin..." for a paid spin; in the free games which one runs of
// all of them, with the multiplier and the series' win when a multiplier counts. The frame round
// the reels and the notice's background stand while the free games run.
TEST_F(SlotMachineScript, TheNoticeTellsWhichFreeGameRuns)
{
    open();
    ASSERT_TRUE(w->m_freespinBorder && w->m_infoBack);
    auto freeGamesShown = [&] {
        EXPECT_EQ(w->m_freespinBorder->activeSelf(), w->m_infoBack->activeSelf());
        return w->m_freespinBorder->activeSelf();
    };
    EXPECT_FALSE(freeGamesShown()) << "hidden as the machine opens";
    w->spin();
    tick(1);
    EXPECT_EQ(w->m_txtInfo->text(), "spin...");
    EXPECT_FALSE(freeGamesShown());
    result(kLoss);
    until([&] { return count(BVES::eAnimPassive) == 1; });

    struct Case {
        int32_t left, all, multi;
        const char* notice;
    };
    for (const Case& c : {Case{10, 10, 1, "FREE GAME 1 OF 10"}, Case{4, 10, 1, "FREE GAME 7 OF 10"},
                          Case{1, 15, 3, "free game: 15 of 15, multiplier:3, win: 12 345"}}) {
        w->m_modelSlot->freeroundSet(c.left, c.all, 1234500, c.multi);
        w->m_modelSlot->stateScriptSet("freespin");
        w->freespin();
        tick(1);
        EXPECT_EQ(w->m_txtInfo->text(), c.notice);
        EXPECT_TRUE(freeGamesShown());
        result(kLoss);
        until([&] { return !w->isSpinOrStopping(); });
        tick(2);
    }
    // The first paid spin after the series takes them away.
    w->m_modelSlot->stateScriptSet("spin");
    w->spin();
    tick(1);
    EXPECT_FALSE(freeGamesShown());
    result(kLoss);
    until([&] { return !w->isSpinOrStopping(); });
}

// A jackpot that falls by more than 99.99 points was won by someone, unless this machine is in
// its own bonus; a smaller fall or a growth leaves the notice.
TEST_F(SlotMachineScript, AJackpotsFallTellsThatSomeoneHasWonIt)
{
    open();
    const struct Case {
        const char* name;
        bool mega;
        int64_t change;
        const char* state;
        bool told;
    } cases[] = {
        {"lite falls by 99.99", false, -9999, "spin", false},
        {"lite falls by 100", false, -10000, "spin", true},
        {"mega falls by 100", true, -10000, "freespin", true},
        {"mega grows", true, 500000, "spin", false},
        {"a fall in the bonus", false, -1000000, "bonus", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        w->m_txtInfo->setText("before");
        w->m_modelSlot->stateScriptSet(c.state);
        auto& model = *w->m_modelSlot;
        if (c.mega) {
            model.jackpotMegaSet(50000000);
            w->m_txtInfo->setText("before");
            model.jackpotMegaSet(50000000 + c.change);
        } else {
            model.jackpotLiteSet(2500000);
            w->m_txtInfo->setText("before");
            model.jackpotLiteSet(2500000 + c.change);
        }
        EXPECT_EQ(w->m_txtInfo->text(), c.told ? "Someone has won the jackpot!" : "before");
    }
}

// The notice and the win field as the machine opens: a welcome with the machine's name before any
// spin, else what the last spin left, a loss in the one text of a lost spin.
TEST_F(SlotMachineScript, TheNoticeAsTheMachineOpensWelcomesOrTellsTheLastSpin)
{
    const struct Case {
        const char* name;
        std::vector<std::string> window;
        const char* info;
        bool winShown;
    } cases[] = {
        {"no spin yet", {}, nullptr, false},
        {"a lost spin", kLoss, "No win this time", false},
        {"a won spin", kWin, nullptr, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        n = BVWSlot::registerTemplate()->build();
        scene.root()->addChild(n);
        w = n->component<BVWSlot>();
        w->m_handle = "slots_paradise";
        w->m_balance = [this] { return balance; };
        w->initTemplate(nullptr);
        ASSERT_TRUE(w->m_modelSlot->isInit());
        int64_t win = 0;
        if (!c.window.empty()) {
            auto r = w->m_modelSlot->spinResult(c.window);
            ASSERT_TRUE(r);
            win = r->win();
            ASSERT_EQ(win > 0, c.winShown);
        }
        tick(2);
        ASSERT_TRUE(w->isCreate());
        const std::string points = Game::Slots::BVMSlotUtil::points(win, true);
        if (c.window.empty()) {
            EXPECT_EQ(w->m_txtInfo->text(), "Welcome to \"" + w->m_title->text() + "\"!");
        }
        else if (c.info) {
            EXPECT_EQ(w->m_txtInfo->text(), c.info);
        }
        else {
            EXPECT_EQ(w->m_txtInfo->text(), points + " points won.");
        }
        EXPECT_EQ(w->m_txtWin->text(), c.winShown ? points : "");
        EXPECT_FALSE(w->m_title->text().empty());
        n->destroy();
        n = nullptr;
        tick(1);
    }
}

// The notice and the win field after a bonus or a gamble: its win, or that it ended with none; the
// multiplied free games' bonus announces the series instead.
TEST_F(SlotMachineScript, TheNoticeAfterABonusOrAGambleTellsItsWin)
{
    open();
    const struct Case {
        const char* name;
        const char* event;
        int32_t id;
        int64_t bonusWinHundredths;
        int32_t win, freeAll, multi;
        const char* info;
        const char* winField;
    } cases[] = {
        {"a bonus with a win", BVES::eBonusEnd, 23, 123400, 1234, 0, 1, "1 234 points won.", "1 234"},
        {"a bonus without", BVES::eBonusEnd, 23, 0, 0, 0, 1, "The bonus is over", "0"},
        {"the multiplied free games", BVES::eBonusEnd, 9, 0, 0, 10, 3, "free game: 1 of 10, multiplier:3", nullptr},
        {"the free games with no multiplier", BVES::eBonusEnd, 9, 0, 0, 10, 1, "", nullptr},
        {"a gamble won", BVES::eGambleEnd, 4, 0, 240, 0, 1, "Gamble succeed! Doubled to 240", "240"},
        {"a gamble lost", BVES::eGambleEnd, 4, 0, 0, 0, 1, "The gamble is lost", "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& model = *w->m_modelSlot;
        model.stateScriptSet("spin");
        model.bonusWinSet(c.bonusWinHundredths);
        model.winSet(c.win);
        model.freeroundSet(c.freeAll, c.freeAll, 0, c.multi);
        w->m_txtWin->setText("before");
        model.eventSend(c.event, std::make_shared<Game::Slots::BVMSlotBonusOrGambleResult>(c.id, c.win));
        EXPECT_EQ(w->m_txtInfo->text(), c.info);
        EXPECT_EQ(w->m_txtWin->text(), c.winField ? c.winField : "before");
    }
}

TEST_F(SlotMachineScript, BetsLinesAndTheMaximalBet)
{
    EXPECT_EQ(BVWSlot::toggleCaption(999), "999");
    EXPECT_EQ(BVWSlot::toggleCaption(1000), "1k");
    EXPECT_EQ(BVWSlot::toggleCaption(2500), "2k");
    balance = 10000; // 100 units: the maximal bet of 10 × 20 is not covered
    open();
    w->onBetMax();
    EXPECT_EQ(w->m_modelSlot->coinCurrent(), w->m_modelSlot->coinCount());
    EXPECT_EQ(w->m_modelSlot->groupCurrent(), w->m_modelSlot->groupCount());
    tick(30);
    EXPECT_EQ(count(BVES::eSpinStart), 0u) << "no spin below the maximal bet";
    EXPECT_EQ(w->m_txtBet->text(), "200");
    w->onLinesMinus();
    EXPECT_EQ(w->m_txtLines->text(), "15");
    EXPECT_EQ(count(BVES::eBalanceLessBet), 1u) << "150 is still above 100";

    balance = 100000;
    w->onBetMax();
    tick(19);
    EXPECT_EQ(count(BVES::eSpinStart), 0u);
    tick(2);
    EXPECT_EQ(count(BVES::eSpinStart), 1u) << "0.4 s after the press";
}

TEST_F(SlotMachineScript, RoriduReportsItsShortages)
{
    std::string text = meadowText();
    const std::string coin = R"(<c id="4" price="10" count="1,2,3"/>)";
    ASSERT_NE(text.find(coin), std::string::npos);
    text.replace(text.find(coin), coin.size(), R"(<c id="4" price="10" bank="400" count="1,2,3"/>)");
    open("slots_m3roridu", text);
    w->m_modelSlot->coinCurrentSet(4); // bank 400 + bet 200
    balance = 52099;
    w->spin();
    EXPECT_EQ(count(BVES::eNotMoneyRoridu), 1u);
    balance = 52100;
    w->spin();
    EXPECT_EQ(count(BVES::eNotEnoughForBankRoridu), 1u);
    EXPECT_EQ(count(BVES::eSpinStart), 0u);
    balance = 60100;
    w->spin();
    EXPECT_EQ(count(BVES::eSpinStart), 1u);
}

TEST_F(SlotMachineScript, ABonusStartWithIdZeroSendsNoInit)
{
    open();
    BVWSlot::autoplayFlag() = true;
    w->m_modelSlot->bonusIdSet(0);
    w->eventSend(BVES::eBonusStart, Game::Slots::slotBox<int32_t>(0));
    EXPECT_EQ(count(BVES::eBonusOrGambleInit), 0u);
    EXPECT_TRUE(w->isAutoplay()) << "autoplay as it was";
    w->m_modelSlot->bonusIdSet(23);
    w->eventSend(BVES::eBonusStart, Game::Slots::slotBox<int32_t>(0));
    EXPECT_EQ(count(BVES::eBonusOrGambleInit), 1u);
    EXPECT_FALSE(w->isAutoplay());
}

TEST_F(SlotMachineScript, ASpinTheScriptNeverAnsweredStopsOnTheFallbackAndTheMachineIsIdleAgain)
{
    open();
    int finishes = 0;
    auto done = [&](const Common::BVDataPtr&) { ++finishes; };
    w->spin();
    tick(5);
    w->onScriptAnswer("spin", true, nullptr, done);
    EXPECT_EQ(finishes, 0) << "no finish record for a spin nobody answered";
    EXPECT_EQ(w->m_txtInfo->text(), "The game did not answer");
    ASSERT_TRUE(w->m_modelSlot->result());
    until([&] { return count(BVES::eAnimPassive) == 1; });
    EXPECT_EQ(count(BVES::eReelStop), 5u);
    EXPECT_TRUE(w->m_btnSpin->interactable()) << "idle again";
    EXPECT_FALSE(logged("no answer").empty());

    // An answer that came, even without text, goes on to the model as before.
    w->onScriptAnswer("spin", false, nullptr, done);
    EXPECT_EQ(finishes, 1);
}

// Subscriptions on every slot event the machine, its model, state and reels hear.
int64_t slotSubscriptions(Common::BVEventManager& bus)
{
    int64_t n = 0;
    for (const char* e :
         {Game::BVGameCentralizedSlot::eventContext, Game::BVGameCentralizedSlot::eventTurnOffer,
          Game::BVGameCentralizedSlot::eventTurnRecv, BVES::eScriptInitEnd, BVES::eBetSetFromServer, BVES::eSpinStart,
          BVES::eSpin, BVES::ePlayReelSpin, BVES::eSpinResult, BVES::eSpinResultWait, BVES::eStopping, BVES::eReelStop,
          BVES::eSpinStop, BVES::eSpinStopWin, BVES::eSpinStopLose, BVES::eAnimPassive, BVES::eBonusStart,
          BVES::eBonusEnd, BVES::eBonusToSpin, BVES::eGambleStart, BVES::eGambleEnd, BVES::eLinesChange,
          BVES::eSessionBalanceUpdate})
        n += bus.eventSignCount(e);
    return n;
}

TEST_F(SlotMachineScript, RetiringLeavesNoSubscriptionBehind)
{
    for (bool viaExit : {false, true}) {
        const auto before = slotSubscriptions(*bus);
        open();
        ASSERT_GT(slotSubscriptions(*bus), before);
        if (viaExit)
            w->exit(); // no table: only its warning
        n->destroy();
        tick(2);
        n = nullptr;
        EXPECT_EQ(slotSubscriptions(*bus), before) << (viaExit ? "after exit" : "without exit");
    }
}

// The rows show every symbol of the configuration as its kit picture; the name is left for a
// symbol without one.
TEST_F(SlotMachineScript, RowsShowEverySymbolAsAPictureAndANameWithout)
{
    const auto rowsOf = [](const Game::Slots::BVVSlotReel& reel) {
        std::vector<std::pair<std::shared_ptr<Platform::BVImageGraphic>, std::string>> out;
        for (size_t i = 0; i < reel.shown().size(); ++i) {
            auto picture = reel.m_slots[i]->find("Picture");
            auto label = reel.m_slots[i]->find("Label");
            out.emplace_back(picture && picture->activeSelf() ? picture->component<Platform::BVImageGraphic>() : nullptr,
                             label ? label->component<Platform::BVLabel>()->text() : std::string("?"));
        }
        return out;
    };
    {
        open();
        ASSERT_EQ(w->m_modelSlot->symbols().size(), 9u);
        for (int32_t s : w->m_modelSlot->symbols()) {
            auto picture = w->m_reels[0]->pictureOf(s);
            ASSERT_TRUE(picture) << w->m_modelSlot->symbolObject(s)->name;
            EXPECT_EQ(picture->textureName, "kit/slot_paradise_" + w->m_modelSlot->symbolObject(s)->name + ".svg");
        }
        for (const auto& reel : w->m_reels) {
            const auto shown = reel->shown();
            const auto rows = rowsOf(*reel);
            ASSERT_EQ(rows.size(), 3u);
            for (size_t i = 0; i < rows.size(); ++i) {
                ASSERT_TRUE(rows[i].first) << "reel " << reel->m_id << " row " << i;
                EXPECT_EQ(rows[i].first->sprite(), reel->pictureOf(shown[i]));
                EXPECT_EQ(rows[i].second, "");
            }
        }
        n->destroy();
        n = nullptr;
        tick(1);
    }
    // The same machine with one symbol renamed to a name the kit has no picture for.
    std::ifstream in(std::filesystem::path(BV_SOURCE_DIR) / "resources/xml/slots/slots_paradise_model.xml");
    std::stringstream text;
    text << in.rdbuf();
    std::string model = text.str();
    const auto at = model.find("name=\"bell\"");
    ASSERT_NE(at, std::string::npos);
    model.replace(at, 11, "name=\"gong\"");
    open("slots_paradise", model);
    EXPECT_FALSE(w->m_reels[0]->pictureOf(3));
    EXPECT_TRUE(w->m_reels[0]->pictureOf(4));
    size_t named = 0;
    for (const auto& reel : w->m_reels) {
        const auto shown = reel->shown();
        const auto rows = rowsOf(*reel);
        for (size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].first == nullptr, shown[i] == 3) << "reel " << reel->m_id << " row " << i;
            EXPECT_EQ(rows[i].second, shown[i] == 3 ? "gong" : "");
            named += shown[i] == 3 ? 1 : 0;
        }
    }
    EXPECT_GT(named, 0u) << "the start window shows a bell somewhere";
}

} // namespace
} // namespace BV::Test::SlotKit
