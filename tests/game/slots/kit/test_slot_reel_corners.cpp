// The corner reels on a test machine of the script family on the manual clock: its rows stand
// on rectangle anchors and it has double pictures. A double at rest stretches over the row
// below and is drawn on top, and turns back into its own row in the next spin; a spin start
// while a row is stretched keeps the geometry; the stop waits and speed-ups of roridu and
// z3ivazuru over whole spins; the freeze's cross-fade and the win display's tint.
#include "tests/game/slots/kit/BVSlotReelFixture.h"
#include "tests/support/BVOnDevice.h"
#include "tests/support/BVShippedTexts.h"

#include "core/BVData.h"
#include "core/BVEvent.h"
#include "game/slots/kit/BVES.h"
#include "game/slots/script/BVMSlotModel.h"
#include "game/slots/kit/BVSlotValue.h"
#include "game/slots/kit/BVSlotWidgets.h"
#include "game/slots/script/BVVSlotReelCorners.h"
#include "game/slots/script/BVWSlot.h"
#include "platform/files/BVResourceDir.h"
#include "platform/media/BVAudio.h"
#include "platform/scene/BVSprite.h"

#ifdef BV_SLOTS_WINDOW
#include "tests/support/BVWindowShot.h"
#include "tests/window/BVWindowFixture.h"
#include "platform/window/BVWindow.h"
#endif

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace BV::Test::SlotKit {
namespace {

using Game::Slots::BVES;
using Game::Slots::BVSlotReelMotion;
using Game::Slots::BVVSlotReelCorners;
using Game::Slots::BVWSlot;
using State = BVSlotReelMotion::State;

// Rows from the top. Reel 2 holds pear (5) on rows 1 and 2: a double headed by row 1.
const std::vector<std::string> kDouble = {"3", "5", "6", "7", "8", "4", "5", "7", "8", "3", "6", "4", "3", "6", "7"};
// No reel holds a symbol twice in a row, no wild, no star.
const std::vector<std::string> kPlain = {"3", "4", "6", "7", "8", "4", "5", "7", "8", "3", "6", "3", "5", "6", "7"};
// The wild (the machine's bonus symbol) on reel 2, nothing stacked.
const std::vector<std::string> kBonusOn2 = {"3", "1", "6", "7", "8", "4", "5", "7", "8", "3", "6", "4", "5", "6", "7"};
// Three wilds on reels 1 and 2.
const std::vector<std::string> kThreeBonus = {"1", "1", "6", "7", "8", "4", "5", "7", "8", "3", "1", "4", "5", "6", "7"};

std::string meadowText() { return slotModelText("slots_meadow"); }

struct SlotReelCorners : SlotReelMachine {
    std::vector<std::shared_ptr<BVVSlotReelCorners>> reels;

    // The test machine: the script machine's screen with corner reels and double pictures
    // ("double_N"; `withoutDouble` has none), shadows and expanding pictures for every symbol.
    void open(const std::string& handle, int32_t withoutDouble = 0)
    {
        openMachine(handle, meadowText(), true, withoutDouble);
        if (HasFatalFailure())
            return;
        for (auto& r : w->m_reels)
            reels.push_back(std::dynamic_pointer_cast<BVVSlotReelCorners>(r));
        for (auto& r : reels) {
            ASSERT_TRUE(r);
        }
    }
    Platform::BVNodePtr row(int32_t reel, size_t i) const { return reels[static_cast<size_t>(reel - 1)]->m_slots[i]; }
    Platform::BVSpritePtr shownSprite(int32_t reel, size_t i) const
    {
        auto p = row(reel, i)->find("Picture");
        auto g = p ? p->component<Platform::BVImageGraphic>() : nullptr;
        return g ? g->sprite() : nullptr;
    }
    bool onTop(const Platform::BVNodePtr& node) const
    {
        const auto& siblings = node->parent()->children();
        return !siblings.empty() && siblings.back() == node;
    }
};

TEST_F(SlotReelCorners, ADoubleAtRestStretchesOverTheRowBelowOnTopAndLeavesItsRowInTheNextSpin)
{
    open("slots_paradise");
    const auto rect = reels[1]->rects()[0];
    spinTo(kDouble);
    auto& reel = *reels[1];
    ASSERT_EQ(reel.indexSymbolDouble(), 0);
    auto head = row(2, 0);
    const auto& t = head->transform();
    const float height = rect.anchorMax.y - rect.anchorMin.y;
    EXPECT_NEAR(t.anchorMin().y, rect.anchorMin.y - height, 1e-4f) << "lowered by its own height";
    EXPECT_NEAR(t.anchorMax().y, rect.anchorMax.y, 1e-4f);
    EXPECT_TRUE(onTop(head)) << "drawn above the row it covers";
    ASSERT_TRUE(shownSprite(2, 0));
    EXPECT_EQ(shownSprite(2, 0)->name, "double_5");
    // The other reels rest on their own rectangles.
    for (int32_t k : {1, 3, 4, 5}) {
        EXPECT_EQ(reels[static_cast<size_t>(k - 1)]->indexSymbolDouble(), -1) << k;
        EXPECT_NEAR(row(k, 0)->transform().anchorMin().y, reels[static_cast<size_t>(k - 1)]->rects()[0].anchorMin.y,
                    1e-4f);
    }

    // The next spin: it rolls stretched until it leaves the window, then has its row's rectangle.
    spinToStopping(kPlain);
    until([&] { return reel.indexSymbolDouble() < 0; }, 2.0);
    EXPECT_EQ(reel.indexSymbolDouble(), -1);
    tick(1);
    EXPECT_NEAR(head->transform().anchorMin().y, rect.anchorMin.y, 1e-4f) << "its rectangle restored";
    until([&] { return listener->count(BVES::eSpinStop) == 2; });
    tick(25);
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_NEAR(row(2, i)->transform().anchorMin().y, reel.rects()[i].anchorMin.y, 1e-4f) << i;
    }
    EXPECT_EQ(reel.indexSymbolDouble(), -1);
}

TEST_F(SlotReelCorners, AMachineWithoutADoublePictureForASymbolShowsSymbol2s)
{
    open("slots_paradise", 5);
    spinTo(kDouble);
    ASSERT_EQ(reels[1]->indexSymbolDouble(), 0);
    ASSERT_TRUE(shownSprite(2, 0));
    EXPECT_EQ(shownSprite(2, 0)->name, "double_2");
}

TEST_F(SlotReelCorners, ASpinStartWhileARowIsStretchedKeepsTheGeometry)
{
    open("slots_paradise");
    spinTo(kDouble);
    ASSERT_EQ(reels[1]->indexSymbolDouble(), 0);
    const float pitch2 = reels[1]->motion()->betweenY();
    const float pitch3 = reels[2]->motion()->betweenY();
    ASSERT_GT(pitch2, 10.0f);
    // The reels grow by half (a new layout).
    for (int32_t k = 1; k <= 5; ++k) {
        auto r = reels[static_cast<size_t>(k - 1)]->node();
        r->transform().setSizeDelta({r->transform().sizeDelta().x, r->localRect().height * 0.5f});
    }
    w->spin();
    tick(1);
    EXPECT_FLOAT_EQ(reels[1]->motion()->betweenY(), pitch2) << "the stretched reel keeps its rows";
    EXPECT_NEAR(reels[2]->motion()->betweenY(), pitch3 * 1.5f, 1.0f) << "the others follow the layout";
}

TEST_F(SlotReelCorners, OffsetsBothBelowATenthReadAsNone)
{
    n = BVWSlot::registerTemplate()->build();
    w = n->component<BVWSlot>();
    BVVSlotReelCorners::takeOver(*w);
    auto reel = std::dynamic_pointer_cast<BVVSlotReelCorners>(w->m_reels[0]);
    ASSERT_TRUE(reel);
    reel->m_slots[0]->transform().setOffsetMin({-5.0f, -5.0f});
    reel->m_slots[1]->transform().setOffsetMin({-5.0f, 3.0f});
    scene.root()->addChild(n);
    w->m_handle = "slots_paradise";
    w->m_balance = [] { return int64_t{10000000}; };
    w->initTemplate(nullptr);
    tick(2);
    ASSERT_GE(reel->rects().size(), 5u);
    EXPECT_FLOAT_EQ(reel->rects()[0].offsetMin.x, 0.0f);
    EXPECT_FLOAT_EQ(reel->rects()[0].offsetMin.y, 0.0f);
    EXPECT_FLOAT_EQ(reel->rects()[1].offsetMin.x, -5.0f) << "one component above 0.1 keeps both";
    EXPECT_FLOAT_EQ(reel->rects()[1].offsetMin.y, 3.0f);
    // The spares stand one and two rows above the top row, the nearer one last in the list.
    const float pitch = reel->rects()[0].anchorMin.y - reel->rects()[1].anchorMin.y;
    EXPECT_NEAR(reel->rects()[3].anchorMin.y, reel->rects()[0].anchorMin.y + 2 * pitch, 1e-4f);
    EXPECT_NEAR(reel->rects()[4].anchorMin.y, reel->rects()[0].anchorMin.y + pitch, 1e-4f);
}

// Seconds from the stop request until each reel fills, and the speed each reel has at every frame.
struct StopRun {
    std::vector<double> fills = std::vector<double>(5, -1.0);
    std::vector<std::vector<float>> speeds = std::vector<std::vector<float>>(5);
};

TEST_F(SlotReelCorners, OnRoriduABonusOnReel2HoldsReels3And4AndHurriesThemAfterReel2Overshoots)
{
    open("slots_m3roridu");
    spinToStopping(kBonusOn2);
    StopRun run;
    double speedCall = -1.0;
    for (int32_t f = 1; f <= 250 && listener->count(BVES::eSpinStop) == 0; ++f) {
        tick(1);
        if (speedCall < 0 && listener->count(BVES::eReelSpeedIncrease) > 0)
            speedCall = f * 0.02;
        for (size_t k = 0; k < 5; ++k) {
            if (run.fills[k] < 0 && reels[k]->motion()->state() >= State::Filling)
                run.fills[k] = f * 0.02;
            run.speeds[k].push_back(reels[k]->motion()->settings().speed);
        }
    }
    ASSERT_EQ(listener->count(BVES::eSpinStop), 1u);
    // d = 0.15: reel 3 at 0.99 s, reel 4 at 1.26 s, reel 5 with its stagger only (0.6 s).
    EXPECT_NEAR(run.fills[2], 0.99, 0.03);
    EXPECT_NEAR(run.fills[3], 1.26, 0.03);
    EXPECT_NEAR(run.fills[4], 0.6, 0.03);
    EXPECT_LT(run.fills[4], run.fills[2]) << "reel 5 before reels 3 and 4";
    ASSERT_GT(speedCall, 0.0) << "reel 2 calls the speed-up when it overshoots";
    EXPECT_EQ(listener->count(BVES::eReelSpeedIncrease), 1u);
    // The moment each reel's speed doubled, from reel 2's call.
    auto doubledAt = [&](size_t k) {
        for (size_t f = 0; f < run.speeds[k].size(); ++f)
            if (run.speeds[k][f] > 1800.0f)
                return (static_cast<double>(f) + 1) * 0.02 - speedCall;
        return -1.0;
    };
    EXPECT_NEAR(doubledAt(2), 0.0, 0.021) << "reel 3 at once";
    EXPECT_NEAR(doubledAt(3), 0.4, 0.041) << "reel 4 0.4 s later";
    EXPECT_NEAR(doubledAt(4), 0.6, 0.041) << "reel 5 0.6 s later";
    EXPECT_LT(doubledAt(0), 0.0);
    EXPECT_LT(doubledAt(1), 0.0);

    // The next spin starts every reel at the template's speed.
    w->spin();
    tick(2);
    for (auto& r : reels) {
        EXPECT_FLOAT_EQ(r->motion()->settings().speed, 1800.0f);
    }
}

TEST_F(SlotReelCorners, TheBonusStoppingSoundPlaysOnZ3ivazuruOnlyAfterABonusOnReel2)
{
    struct Case {
        const char* what;
        const std::vector<std::string>* window;
        double reel4, reel5;
        size_t sounds;
    } cases[] = {
        {"no bonus on reel 2: no extra wait, no sound", &kPlain, 0.45, 0.6, 0},
        {"a bonus on reel 2", &kBonusOn2, 1.95, 2.1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        reels.clear();
        if (n)
            n->destroy();
        tick(1);
        main = std::make_shared<Platform::BVRecordingAudioSource>();
        open("slots_z3ivazuru");
        spinToStopping(*c.window);
        StopRun run;
        double soundAt = -1.0;
        for (int32_t f = 1; f <= 200; ++f) {
            tick(1);
            for (size_t k = 0; k < 5; ++k)
                if (run.fills[k] < 0 && reels[k]->motion()->state() >= State::Filling)
                    run.fills[k] = f * 0.02;
            const auto& calls = main->calls();
            if (soundAt < 0 && std::find(calls.begin(), calls.end(), "oneshot reel_bonus_stopping 1") != calls.end())
                soundAt = f * 0.02;
        }
        EXPECT_NEAR(run.fills[3], c.reel4, 0.03);
        EXPECT_NEAR(run.fills[4], c.reel5, 0.03);
        const auto& calls = main->calls();
        const auto played = std::count(calls.begin(), calls.end(), "oneshot reel_bonus_stopping 1");
        EXPECT_EQ(static_cast<size_t>(played), c.sounds);
        if (c.sounds) {
            EXPECT_NEAR(soundAt, 1.2, 0.03);
        }
    }
}

TEST_F(SlotReelCorners, ThreeBonusSymbolsToTheLeftHoldReel3ByHalfADelayEach)
{
    open("slots_paradise");
    spinToStopping(kThreeBonus);
    ASSERT_EQ(w->m_modelSlot->result()->countBonus(2), 3);
    StopRun run;
    for (int32_t f = 1; f <= 100; ++f) {
        tick(1);
        for (size_t k = 0; k < 5; ++k)
            if (run.fills[k] < 0 && reels[k]->motion()->state() >= State::Filling)
                run.fills[k] = f * 0.02;
    }
    // Reel 2 waits d × 0.5 × 2 (two wilds on reel 1), reel 3 d × 2 + d × 1.5.
    EXPECT_NEAR(run.fills[1], 0.15 + 0.15, 0.03);
    EXPECT_NEAR(run.fills[2], 0.3 + 0.225, 0.03);
}

TEST_F(SlotReelCorners, TheFreezeCrossFadesTheDoubleToTheExpandingPictureAndTintsTheRest)
{
    open("slots_paradise");
    // The first double on reel 1: bell on its rows 2 and 3.
    const std::vector<std::string> window = {"4", "5", "6", "7", "8", "3", "4", "7", "8", "3", "3", "6", "5", "6", "7"};
    spinTo(window);
    ASSERT_EQ(reels[0]->indexSymbolDouble(), 1);
    w->eventSend(BVES::eFreeze, Game::Slots::slotBox<int32_t>(6));
    tick(1);
    auto image = std::dynamic_pointer_cast<Game::Slots::BVVSlotImage>(
        row(1, 1)->find("Picture")->component<Platform::BVImageGraphic>());
    ASSERT_TRUE(image) << "the rows' pictures can cross-fade";
    EXPECT_TRUE(image->m_isGoto);
    auto tinted = [&](int32_t reel, size_t i) {
        return reels[static_cast<size_t>(reel - 1)]->motion()->images()[i].tint;
    };
    EXPECT_FALSE(tinted(1, 1)) << "the double keeps its colours";
    EXPECT_FALSE(tinted(4, 0)) << "reel 4's row above it too";
    for (auto [reel, i] : {std::pair{1, size_t{0}}, {1, 2}, {2, 1}, {4, 1}, {5, 0}}) {
        EXPECT_TRUE(tinted(reel, i)) << reel << " " << i;
    }
    tick(70);
    EXPECT_FALSE(image->m_isGoto);
    ASSERT_TRUE(shownSprite(1, 1));
    EXPECT_EQ(shownSprite(1, 1)->name, "expanding_6") << "the fade's picture stays";

    // The others' freeze, which the machine's presentation sends 2 s after the freeze: each bell
    // row fades too, the rest turns to shadows; 0.8 s later the rows outside the window take
    // drawn shadows.
    EXPECT_NE(reels[4]->motion()->images()[0].base.kind, BVSlotReelMotion::Picture::Kind::Shadow);
    tick(30);
    EXPECT_EQ(reels[4]->motion()->images()[0].base.kind, BVSlotReelMotion::Picture::Kind::Shadow);
    EXPECT_FALSE(tinted(5, 0));
    EXPECT_NE(reels[0]->motion()->images()[3].base.kind, BVSlotReelMotion::Picture::Kind::Shadow);
    tick(45);
    EXPECT_EQ(reels[0]->motion()->images()[3].base.kind, BVSlotReelMotion::Picture::Kind::Shadow);
    EXPECT_EQ(reels[0]->motion()->images()[4].over.kind, BVSlotReelMotion::Picture::Kind::Shadow);
}

TEST_F(SlotReelCorners, TheActiveWinDisplayTintsEveryRowAndTheNextSpinClearsIt)
{
    open("slots_paradise");
    spinTo(kPlain);
    w->eventSend(BVES::eAnimActive);
    for (auto& r : reels)
        for (int32_t i = 0; i < r->motion()->count(); ++i) {
            EXPECT_TRUE(r->motion()->images()[static_cast<size_t>(i)].tint) << r->m_id << " " << i;
        }
    w->spin();
    tick(1);
    for (auto& r : reels)
        for (int32_t i = 0; i < r->motion()->count(); ++i) {
            EXPECT_FALSE(r->motion()->images()[static_cast<size_t>(i)].tint) << r->m_id << " " << i;
        }
}


// A win animation plays in its cell's place: the row under it is hidden until it stops (window
// cell 7 is reel 2's middle row).
TEST_F(SlotReelCorners, ARowIsHiddenWhileTheWinAnimationOfItsCellPlays)
{
    open("slots_paradise");
    spinTo(kPlain);
    auto shown = [&](int32_t reel, size_t i) {
        return reels[static_cast<size_t>(reel - 1)]->motion()->images()[i].active;
    };
    w->eventSend(BVES::eAnimStart, Game::Slots::slotBox<int32_t>(7));
    EXPECT_FALSE(shown(2, 1));
    EXPECT_TRUE(shown(2, 0));
    EXPECT_TRUE(shown(2, 2));
    EXPECT_TRUE(shown(1, 1)) << "another reel's row stays";
    w->eventSend(BVES::eAnimStop, Game::Slots::slotBox<int32_t>(7));
    EXPECT_TRUE(shown(2, 1));
}

// Beside the expanding symbol the rows show their shadows; the expanding display turns the
// reel's other rows one by one, 0.4 s and then 0.3 s apart, each with the machine's sound.
TEST_F(SlotReelCorners, TheShadowAndExpandingDisplaysOfAnExpandingSymbol)
{
    open("slots_paradise");
    spinTo(kPlain); // reel 3 top-first: 6, 7, 5
    auto r = w->m_modelSlot->result();
    r->symbolExpanding = 7;
    w->eventSend(BVES::eShowShadow, Game::Slots::slotBox<int32_t>(7));
    const auto& images = reels[2]->motion()->images();
    EXPECT_EQ(images[0].base, (BVSlotReelMotion::Picture{BVSlotReelMotion::Picture::Kind::Shadow, 6}));
    EXPECT_EQ(images[1].base, (BVSlotReelMotion::Picture{BVSlotReelMotion::Picture::Kind::Expanding, 7}));
    EXPECT_FALSE(images[0].tint);

    const auto expanding = BVSlotReelMotion::Picture{BVSlotReelMotion::Picture::Kind::Expanding, 7};
    std::vector<double> turned(3, -1.0);
    auto sounds = [&] {
        const auto& calls = main->calls();
        return std::count(calls.begin(), calls.end(), "oneshot expanding 1");
    };
    w->eventSend(BVES::eShowExpanding, Game::Slots::slotBox<int32_t>(3));
    for (int32_t f = 1; f <= 60; ++f) {
        tick(1);
        for (size_t i : {size_t{0}, size_t{2}})
            if (turned[i] < 0 && images[i].base == expanding)
                turned[i] = f * 0.02;
    }
    EXPECT_NEAR(turned[0], 0.4, 0.021);
    EXPECT_NEAR(turned[2], 0.7, 0.021);
    EXPECT_EQ(sounds(), 2);
    EXPECT_EQ(reels[1]->motion()->images()[0].base.kind, BVSlotReelMotion::Picture::Kind::Shadow)
        << "another reel's rows are not turned";
}

// The test machine with its kit pictures, a double on reel 2 at rest: the checks of what a
// person meets on each device profile.
struct CornerMachineScreen : BVOnDevice<SlotKitClient>, ::testing::TestWithParam<const char*> {
    Platform::BVNodePtr root;
    std::shared_ptr<BVWSlot> machine;

    CornerMachineScreen() : BVOnDevice(GetParam(), false) { root = openCorners(*this); }
    ~CornerMachineScreen() override { root->destroy(); }

    // Builds and opens the test machine in `k`'s scene and brings its reels to rest on kDouble.
    static Platform::BVNodePtr openCorners(SlotKitClient& k)
    {
        k.useShipped();
        auto tick = [&k](int32_t count) { k.tick(count); };
        auto n = BVWSlot::registerTemplate()->build();
        auto w = n->component<BVWSlot>();
        BVVSlotReelCorners::takeOver(*w);
        k.scene.root()->addChild(n);
        w->m_handle = "slots_paradise";
        w->m_balance = [] { return int64_t{12345600}; };
        w->initTemplate(nullptr);
        if (!w->m_modelSlot->init(Common::BVData::bvDataFromString(meadowText())))
            return n;
        for (int32_t s = 1; s <= 9; ++s)
            if (const auto* symbol = w->m_modelSlot->symbolObject(s))
                w->m_symbolsDouble.push_back(Game::Slots::BVVSlotReel::pictureNamed(symbol->name));
        w->m_modelSlot->stateScriptSet("spin");
        tick(2);
        w->spin();
        auto r = w->m_modelSlot->spinResult(kDouble);
        if (!r)
            return n;
        w->m_modelSlot->winSet(r->win());
        w->m_modelSlot->eventSend(BVES::eSpinResult, r);
        for (int32_t f = 0; f < 600 && w->m_reelStopCount < 5; ++f)
            tick(1);
        tick(30);
        return n;
    }
};

TEST_P(CornerMachineScreen, PassesTheChecksWithADoubleAtRest)
{
    auto w = root->component<BVWSlot>();
    ASSERT_EQ(w->m_reelStopCount, 5);
    auto reel = std::dynamic_pointer_cast<BVVSlotReelCorners>(w->m_reels[1]);
    ASSERT_TRUE(reel);
    ASSERT_EQ(reel->indexSymbolDouble(), 0);
    // The stretched row spans its own row and the one below, inside the reel.
    const auto head = reel->m_slots[0]->worldRect();
    const auto below = reel->m_slots[1]->worldRect();
    const auto area = reel->node()->worldRect();
    EXPECT_NEAR(head.height, below.height * 2.0f, 1.0f);
    EXPECT_TRUE(head.overlaps(below));
    EXPECT_GE(head.y, area.y - 0.5f);
    EXPECT_LE(head.y + head.height, area.y + area.height + 0.5f);
    EXPECT_EQ(check(root), "");
}

INSTANTIATE_TEST_SUITE_P(Profiles, CornerMachineScreen, ::testing::ValuesIn(kEveryProfile), profileTestName);

#ifdef BV_SLOTS_WINDOW
TEST(SlotKitWindow, TheCornerReelsDoubleIsDrawnOverTwoRows)
{
    if (!haveDisplay()) {
        GTEST_SKIP() << "no display (DISPLAY unset): the window tests run under xvfb-run";
    }
    for (const char* profile : {"phone-portrait", "tablet-landscape"}) {
        SlotKitClient k;
        BVShotDevice device(profile, true);
        device.fit(k.scene);
        auto root = CornerMachineScreen::openCorners(k);
        Platform::BVWindow window(k.scene, device.profile);
        std::string error;
        if (!window.open("slot corner reels", error)) {
            GTEST_SKIP() << "no window: " << error;
        }
        ASSERT_NO_FATAL_FAILURE(
            drawnNotBlank(window, shotsDir(k.tmp) / (std::string("slot-corner-double-") + profile + ".png")));
        root->destroy();
        k.frames(1);
    }
}
#endif

} // namespace
} // namespace BV::Test::SlotKit
