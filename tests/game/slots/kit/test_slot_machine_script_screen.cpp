// The script machine's screen on each device profile the editions use: the checks of what a
// person meets (targets, texts, contrast) with a long name and a large balance, idle and with
// its reels at rest on a result.
#include "tests/game/slots/kit/BVSlotKitFixture.h"
#include "tests/support/BVOnDevice.h"
#include "tests/support/BVShippedTexts.h"

#include "core/BVEventManager.h"
#include "game/framework/IBVGameHost.h"
#include "game/slots/kit/BVES.h"
#include "game/slots/script/BVMSlotModel.h"
#include "game/slots/script/BVVSlotLevels.h"
#include "game/slots/kit/views/BVVSlotPopup.h"
#include "game/slots/script/BVVSlotReel.h"
#include "game/slots/script/BVWSlot.h"
#include "platform/files/BVResourceDir.h"
#include "ui/style/BVVStyle.h"

#ifdef BV_SLOTS_WINDOW
#include "tests/support/BVWindowShot.h"
#include "tests/window/BVWindowFixture.h"
#include "platform/window/BVWindow.h"
#endif

#include <filesystem>

namespace BV::Test::SlotKit {
namespace {

using Game::Slots::BVWSlot;

struct Host : Game::IBVGameHost {
    int64_t balance() const override { return 98765432100000; }
};

struct ScriptMachineScreen : BVOnDevice<SlotKitClient>, ::testing::TestWithParam<const char*> {
    std::shared_ptr<Host> host = std::make_shared<Host>();
    std::shared_ptr<BVWSlot> machine;
    Platform::BVNodePtr root;

    ScriptMachineScreen() : BVOnDevice(GetParam(), false)
    {
        useResources();
        Game::IBVGameHost::install(host);
        root = BVWSlot::registerTemplate()->build();
        scene.root()->addChild(root);
        machine = root->component<BVWSlot>();
        machine->m_handle = "slots_paradise";
        machine->initTemplate(nullptr);
        machine->m_title->setText("Paradise Island Deluxe");
        machine->m_modelSlot->stateScriptSet("spin");
        tick(2);
    }
    ~ScriptMachineScreen() override
    {
        root->destroy();
        Game::IBVGameHost::install(nullptr);
    }
};

TEST_P(ScriptMachineScreen, PassesTheChecksIdleAndAfterASpin)
{
    EXPECT_EQ(machine->m_txtBalance->text(), "987654 321 000");
    EXPECT_EQ(check(root), "") << "idle";
    machine->spin();
    auto r = machine->m_modelSlot->spinResult(
        {"3", "3", "3", "4", "5", "4", "5", "6", "7", "8", "5", "6", "7", "8", "4"});
    ASSERT_TRUE(r);
    machine->m_modelSlot->winSet(r->win());
    machine->m_modelSlot->eventSend(Game::Slots::BVES::eSpinResult, r);
    int32_t took = 0;
    while (machine->m_reelStopCount < 5 && took < 600) {
        tick(1);
        ++took;
    }
    // The 2 s timer, the stop stagger and the braking: well under a second after the timer.
    EXPECT_LT(took, 200);
    std::string states;
    for (const auto& reel : machine->m_reels)
        states += std::to_string(static_cast<int>(reel->motion()->state())) + "/" +
                  std::to_string(reel->motion()->reelStop().size()) + " ";
    ASSERT_EQ(machine->m_reelStopCount, 5) << states;
    EXPECT_NE(machine->m_txtWin->text(), "");
    EXPECT_EQ(check(root), "") << "after a winning spin";
}

TEST_P(ScriptMachineScreen, PassesTheChecksWithThePayTableOpen)
{
    runtime.setLocalize(shippedEnglishLocalize());
    machine->initTemplate(nullptr);
    tick(1);
    machine->info();
    tick(2);
    ASSERT_TRUE(machine->m_payTable && machine->m_payTable->node()->activeInHierarchy());
    EXPECT_EQ(check(root), "");
}

// The jackpots and the level row stand in their band under the notice once the script has
// reported its start: both counters readable with large values, the row on the machine's level.
TEST_P(ScriptMachineScreen, PassesTheChecksWithItsJackpotsAndLevels)
{
    runtime.setLocalize(shippedEnglishLocalize());
    machine->initTemplate(nullptr);
    auto& model = *machine->m_modelSlot;
    model.jackpotLiteSet(123456789);    // 1 234 567 points
    model.jackpotMegaSet(98765432100); // 987 654 321 points
    model.levelCurrentSet(4);
    model.eventSend(Game::Slots::BVES::eScriptInitEnd);
    tick(30);
    auto lite = root->find("SafeArea/Content/Jackpots/JackpotLite");
    auto mega = root->find("SafeArea/Content/Jackpots/JackpotMega");
    ASSERT_TRUE(lite && mega);
    EXPECT_EQ(lite->find("Value")->component<Platform::BVLabel>()->text(), "1 234 567");
    EXPECT_EQ(mega->find("Value")->component<Platform::BVLabel>()->text(), "987 654 321");
    EXPECT_EQ(lite->find("Caption")->component<Platform::BVLabel>()->text(), "Lite");
    auto levels = root->find("SafeArea/Content/Jackpots/Levels")->component<Game::Slots::BVVSlotLevels>();
    ASSERT_TRUE(levels && levels->isCreate());
    EXPECT_EQ(levels->levelCurrent(), 4);
    EXPECT_EQ(check(root), "");
    // The band's parts keep clear of the reels, the notice, the title and the balance.
    auto rect = [&](const char* path) { return root->find(std::string("SafeArea/Content/") + path)->worldRect(); };
    for (const char* part : {"Jackpots/JackpotLite", "Jackpots/Levels", "Jackpots/JackpotMega"})
        for (const char* other : {"Reels", "Info", "Title", "Texts/Balance", "Texts/Win"})
            EXPECT_FALSE(rect(part).overlaps(rect(other))) << part << " over " << other;
}

// Every row of the reels shows its symbol at least a touch target high, on a sideways phone too
// (where the controls' bands stand beside the reels), and nothing of the controls lies on them.
TEST_P(ScriptMachineScreen, TheReelsSymbolsAreLargeAndClearOfTheControls)
{
    tick(2);
    auto content = root->find("SafeArea/Content");
    const auto reels = content->find("Reels")->worldRect();
    for (int32_t k = 1; k <= 5; ++k)
        for (int32_t row = 1; row <= 3; ++row) {
            SCOPED_TRACE("reel " + std::to_string(k) + " row " + std::to_string(row));
            auto picture = content->find("Reels/Reel" + std::to_string(k) + "/Row" + std::to_string(row) + "/Picture");
            ASSERT_TRUE(picture);
            const auto box = picture->worldRect();
            EXPECT_GE(std::min(box.width, box.height), Views::Style::touchMin);
        }
    for (const char* band : {"Bets", "Controls", "SpinBand", "Info", "Texts"}) {
        auto n = content->find(band);
        ASSERT_TRUE(n) << band;
        EXPECT_FALSE(reels.overlaps(n->worldRect())) << band << " over the reels";
    }
    EXPECT_EQ(check(root), "");
}

// The bet and lines figures have their captions: "Bet" over the bet steps and the total, "Lines"
// over the line steps, each just above its figures and clear of the reels, on every device.
TEST_P(ScriptMachineScreen, TheBetAndLinesFiguresHaveTheirCaptions)
{
    tick(2);
    auto content = root->find("SafeArea/Content");
    const auto reels = content->find("Reels")->worldRect();
    struct Case {
        const char* caption;
        const char* text;
        std::vector<const char*> figures;
    };
    for (const Case& c : {Case{"BetTitles/BetTitle", "Bet", {"Bets/BetLine", "Bets/Bet"}},
                          Case{"BetTitles/LinesTitle", "Lines", {"Bets/Lines"}}}) {
        auto n = content->find(c.caption);
        ASSERT_TRUE(n && n->activeInHierarchy()) << c.caption;
        auto label = n->component<Platform::BVLabel>();
        ASSERT_TRUE(label) << c.caption;
        EXPECT_EQ(label->text(), c.text);
        const auto box = n->worldRect();
        EXPECT_FALSE(box.overlaps(reels)) << c.caption << " over the reels";
        for (const char* figure : c.figures) {
            const auto f = content->find(figure)->worldRect();
            EXPECT_TRUE(f.x + f.width > box.x && f.x < box.x + box.width) << c.caption << " not over " << figure;
            EXPECT_FALSE(box.overlaps(f)) << c.caption << " over " << figure;
            EXPECT_LT(std::abs(box.y - f.y), f.height + box.height + Views::Style::gap) << c.caption << " far from " << figure;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Profiles, ScriptMachineScreen, ::testing::ValuesIn(kEveryProfile), profileTestName);

#ifdef BV_SLOTS_WINDOW
// The machine with its jackpots and level row as a person sees it on each device.
TEST(SlotKitWindow, TheScriptMachinesJackpotsAndLevelRowAreDrawnOnEachDevice)
{
    if (!haveDisplay())
        GTEST_SKIP() << "no display (DISPLAY unset): the window tests run under xvfb-run";
    auto host = std::make_shared<Host>();
    Game::IBVGameHost::install(host);
    for (const char* profile : {"phone-portrait", "phone-landscape", "tablet-portrait", "tablet-landscape"}) {
        SlotKitClient k;
        k.useShipped();
        BVShotDevice device(profile, true);
        device.fit(k.scene);
        auto root = BVWSlot::registerTemplate()->build();
        k.scene.root()->addChild(root);
        auto w = root->component<BVWSlot>();
        w->m_handle = "slots_paradise";
        w->initTemplate(nullptr);
        w->m_title->setText("Paradise Island Deluxe");
        w->m_modelSlot->stateScriptSet("spin");
        w->m_modelSlot->jackpotLiteSet(2512300);
        w->m_modelSlot->jackpotMegaSet(25001700);
        w->m_modelSlot->levelCurrentSet(3);
        w->m_modelSlot->eventSend(Game::Slots::BVES::eScriptInitEnd);
        k.frames(40);
        Platform::BVWindow window(k.scene, device.profile);
        std::string error;
        if (!window.open("slot jackpots", error))
            GTEST_SKIP() << "no window: " << error;
        auto shoot = [&](const std::string& name) {
            drawnNotBlank(window, shotsDir(k.tmp) / (name + "-" + profile + ".png"), 8, name);
        };
        shoot("slot-script-jackpots");
        // The free-game panel in the title's place beside the jackpots.
        w->m_modelSlot->freeroundSet(10, 10, 1234500, 3);
        w->m_modelSlot->stateScriptSet("freespin");
        k.send(Game::Slots::BVES::eFreespinFirst);
        k.frames(2);
        shoot("slot-script-jackpots-freegames");
        // A free game stopping on a double bell (reel 2), frozen: the lightning over it, the
        // frame round the reels and the notice's background.
        if (w->m_popup)
            w->m_popup->hidePopup();
        w->freespin();
        auto r = w->m_modelSlot->spinResult({"3", "3", "3", "4", "5", "4", "3", "6", "7", "8", "5", "6", "7", "8", "4"});
        ASSERT_TRUE(r);
        w->m_modelSlot->eventSend(Game::Slots::BVES::eSpinResult, r);
        auto tick = [&](int32_t n) { k.tick(n); };
        for (int32_t f = 0; f < 400 && (w->m_reelStopCount < 5 || w->isSpinOrStopping()); ++f)
            tick(1);
        k.send(Game::Slots::BVES::eFreeze);
        tick(20);
        EXPECT_TRUE(w->m_lightning && w->m_lightning->node()->activeInHierarchy());
        shoot("slot-script-freeze");
        root->destroy();
        k.frames(1);
    }
    Game::IBVGameHost::install(nullptr);
}
#endif

} // namespace
} // namespace BV::Test::SlotKit
