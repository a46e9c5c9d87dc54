// The kit machine's colour roulette on each device profile: the checks of what a person meets
// (targets, safe area, texts, contrast) with the lights flashing, the wheel in place, the wheel
// turning and the result over the closed coffins; the lights take their order's colours; the
// kit's buttons answer the game once per offer; with a display, drawn to be looked at.
#include "tests/game/slots/kit/BVSlotKitFixture.h"
#include "tests/game/slots/server/games/bonus/BVSlotServerBonusFixture.h"

#include "game/framework/BVGameCentralizedSlot.h"
#include "game/slots/kit/BVES.h"
#include "game/slots/kit/BVSlotValue.h"
#include "game/slots/kit/BVSlotWidgets.h"
#include "game/slots/server/games/BVVSlotBonusColorRoulette.h"
#include "game/slots/server/machine/BVWSlot.h"
#include "platform/scene/BVControls.h"
#include "platform/scene/BVGraphics.h"
#include "platform/scene/BVSprite.h"
#include "ui/style/BVVStyle.h"

#include <functional>

namespace BV::Test::SlotKit {
namespace {

using Slot::Bonus::BVVSlotBonusRGB;
using Slot::Slots::BVWSlot;

struct RgbScreen : KitBonusScreen {
    std::shared_ptr<BVVSlotBonusRGB> g = game<BVVSlotBonusRGB>();

    RgbScreen()
    {
        // Every draw gives 1: the wheel rests on sector 1, the lights show order "2,3,1".
        if (g) {
            g->m_random = [](int32_t) { return 1; };
            g->m_frameMs = [] { return 20.0f; };
        }
    }
    void run(double seconds) { tick(static_cast<int32_t>(seconds * 50.0 + 0.5)); }
    void rgbOffer(const std::string& turn) { bonusOffer(17, turn); }
    void rgbResult(const std::string& turn) { bonusResult(17, turn); }
    // Opened, its spin offered and the lights flashing.
    void flashing()
    {
        open(17);
        run(6.1);
        rgbOffer("actions=\"spin\" cells=\"5,10,20\"");
        run(2.6);
    }
    // The lights stopped and the wheel in its place.
    void wheelIn()
    {
        flashing();
        g->stopFlash();
        run(1.2);
    }
    void spinning()
    {
        wheelIn();
        g->onSpin();
        run(0.5);
    }
    // Colour 3 with value 2: sector 3, the coffins of colours 2 and 1 close.
    void result()
    {
        spinning();
        rgbResult("action=\"spin\" color=\"3\" multi=\"2\" win=\"240\"");
        run(8.0);
    }
    std::vector<std::shared_ptr<Game::Slots::BVGameButton>> buttons() const
    {
        return {g->m_chColorsButton, g->m_spinButton, g->m_stopButton, g->m_collectButton};
    }
    std::string shownButtons() const
    {
        std::string s;
        for (const auto& b : buttons())
            s += b->node()->activeSelf() && b->isEnable() ? "1" : "0";
        return s;
    }
};

TEST_P(RgbScreen, EachStepPassesTheChecksWithItsButtons)
{
    ASSERT_TRUE(g);
    struct Case {
        const char* what;
        std::function<void()> step;
        const char* buttons; // change colours, spin, stop, collect
        bool wheel, lights;
    };
    const std::vector<Case> steps = {
        {"flashing", [this] { flashing(); }, "0010", false, true},
        {"wheel in", [this] { g->stopFlash(); run(1.2); }, "1100", true, false},
        {"spinning", [this] { g->onSpin(); run(0.5); }, "0000", true, false},
        {"result", [this] { rgbResult("action=\"spin\" color=\"3\" multi=\"2\" win=\"240\""); run(8.0); }, "0001", true,
         false}};
    for (const Case& c : steps) {
        SCOPED_TRACE(c.what);
        c.step();
        ASSERT_TRUE(g->isShow());
        EXPECT_EQ(shownButtons(), c.buttons);
        EXPECT_EQ(g->m_wheelBlock->activeSelf(), c.wheel);
        EXPECT_EQ(g->m_lightNodes[0]->activeSelf(), c.lights);
        EXPECT_TRUE(g->m_coffinNodes[1]->activeSelf());
        EXPECT_EQ(g->m_lblBets[2]->text(), "20");
        EXPECT_FALSE(g->m_lblInfo->text().empty());
        pressable(buttons());
        EXPECT_EQ(check(root), "");
    }
}

TEST_P(RgbScreen, TheResultShowsTheWinAndClosesTheLosingColoursCoffins)
{
    ASSERT_TRUE(g);
    result();
    ASSERT_TRUE(g->m_winPanel->activeInHierarchy());
    EXPECT_EQ(g->m_lblWin->text(), "240");
    EXPECT_EQ(g->m_lblInfo->text(), "240 points won, press COLLECT");
    // Order "2,3,1" and colour 3: the first and the last coffin close, the middle one stays open.
    std::vector<std::string> sprites;
    for (const auto& c : g->m_coffinImages)
        sprites.push_back(c->sprite() ? c->sprite()->name : "");
    EXPECT_EQ(sprites, (std::vector<std::string>{"slot_rgb_coffin_closed", "slot_rgb_coffin", "slot_rgb_coffin_closed"}));
    // The wheel rests on sector 3 under the pointer.
    EXPECT_FLOAT_EQ(g->m_reel->transform().rotation(), 90.0f);
}

TEST_P(RgbScreen, TheLightsTakeTheColoursOfTheOrderShown)
{
    ASSERT_TRUE(g);
    flashing();
    ASSERT_TRUE(g->m_lightNodes[0]->activeSelf());
    // Order "2,3,1": green, blue, red; the rims the same.
    const std::array<Platform::BVColor, 3> want = {Views::Style::success, Views::Style::primary, Views::Style::danger};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(g->m_lights[i]->color(), want[i]) << i;
        EXPECT_EQ(g->m_rims[i]->color(), want[i]) << i;
    }
    // Stopped, the lights and beams go out; the rims keep the colours.
    g->stopFlash();
    tick(2);
    EXPECT_FALSE(g->m_lightNodes[0]->activeSelf());
    EXPECT_FALSE(g->m_beamNodes[0]->activeSelf());
    EXPECT_TRUE(g->m_rimNodes[0]->activeSelf());
    EXPECT_EQ(g->m_rims[1]->color(), Views::Style::primary);
}

INSTANTIATE_TEST_SUITE_P(Profiles, RgbScreen, ::testing::ValuesIn(kEveryProfile), profileTestName);

} // namespace
} // namespace BV::Test::SlotKit

namespace BV::Test::SlotServerBonus {
namespace {

using Slot::Bonus::BVVSlotBonusRGB;

// The kit's buttons reach the game: Stop, Change colours, Stop again, Spin (pressed twice) and
// Collect (pressed twice) send the spin with the order shown and one end; a press on a button
// the game has not offered does nothing.
TEST(KitColorRouletteButtons, PressesPlayTheBonusAndASecondPressSendsNothing)
{
    BonusMachineClient c;
    auto g = c.openWith<BVVSlotBonusRGB>([](const Platform::BVNodePtr& n) { return BVVSlotBonusRGB::buildKit(n); });
    ASSERT_TRUE(g);
    g->m_random = [](int32_t) { return 1; };
    g->m_frameMs = [] { return 10.0f; };
    c.init(17);
    c.run(6.1);
    c.bonusOffer(17, "actions=\"spin\" cells=\"5,10,20\"");
    // Spin is not offered while the lights wait to flash.
    g->m_spinButton->m_btn->press();
    c.run(2.5);
    g->m_stopButton->m_btn->press();
    EXPECT_EQ(g->numOfStopFlash, 1);
    c.run(1.2);
    g->m_chColorsButton->m_btn->press();
    EXPECT_TRUE(g->m_rules.m_isLight);
    c.run(1.0);
    g->m_stopButton->m_btn->press();
    EXPECT_FALSE(g->m_btnChColors);
    c.frame();
    g->m_spinButton->m_btn->press();
    g->m_spinButton->m_btn->press();
    c.bonusResult(17, "action=\"spin\" color=\"3\" multi=\"2\" win=\"240\"");
    c.run(8.0);
    ASSERT_TRUE(g->m_btnCollect);
    g->m_collectButton->m_btn->press();
    g->m_collectButton->m_btn->press();
    EXPECT_EQ(c.turnTexts(), (std::vector<std::string>{"", "(first action=spin) colors=2,3,1 place=1", "end"}));
}

} // namespace
} // namespace BV::Test::SlotServerBonus

#ifdef BV_SLOTS_SERVER_BONUS_WINDOW
#include "tests/window/BVDeviceShots.h"

namespace BV::Test::SlotKit {
namespace {

using RgbServerBonusShots = BVDeviceShots<RgbScreen>;

// Drawn to be looked at; the pictures go to BV_SHOTS_DIR when it is set.
TEST_P(RgbServerBonusShots, TheColourRouletteDrawn)
{
    ASSERT_TRUE(g);
    flashing();
    shoot("slot_server_rgb_ready");
    g->stopFlash();
    run(1.2);
    g->onSpin();
    run(0.5);
    shoot("slot_server_rgb_spinning");
    rgbResult("action=\"spin\" color=\"1\" multi=\"9\" win=\"360\"");
    run(8.0);
    shoot("slot_server_rgb_result");
}

INSTANTIATE_TEST_SUITE_P(Profiles, RgbServerBonusShots, ::testing::ValuesIn(kEveryProfile), profileTestName);

} // namespace
} // namespace BV::Test::SlotKit
#endif
