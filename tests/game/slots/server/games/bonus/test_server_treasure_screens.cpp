// The kit machine's two pick bonuses on each device profile: the checks of what a person meets
// (targets, safe area, texts, contrast) with the row of treasures picking, deciding and over,
// the boxes opening and showing their win, and the same for the box bonus of the diamonds
// machine; the kit's buttons answer the games; with a
// display, drawn to be looked at.
#include "tests/game/slots/kit/BVSlotKitFixture.h"
#include "tests/game/slots/server/games/bonus/BVSlotServerBonusFixture.h"
#include "tests/support/BVOnDevice.h"
#include "tests/support/BVShippedTexts.h"

#include "core/BVData.h"
#include "game/framework/BVGameCentralizedSlot.h"
#include "game/framework/IBVGameHost.h"
#include "game/slots/kit/BVES.h"
#include "game/slots/kit/BVSlotValue.h"
#include "game/slots/kit/BVSlotWidgets.h"
#include "game/slots/server/games/BVSlotBonusesInstall.h"
#include "game/slots/server/games/BVVSlotBonusBoxWd.h"
#include "game/slots/server/games/BVVSlotBonusTreasure.h"
#include "game/slots/server/machine/BVWSlot.h"
#include "platform/engine/BVAnimator.h"
#include "platform/files/BVResourceDir.h"
#include "platform/scene/BVButtonLook.h"
#include "platform/scene/BVControls.h"
#include "platform/scene/BVGraphics.h"
#include "ui/style/BVVStyle.h"

#include <filesystem>

namespace BV::Test::SlotKit {
namespace {

using Slot::Bonus::BVVSlotBonusTreasure;
using Slot::Bonus::BVVSlotBonusTreasuryfind;
using Slot::Bonus::BVVSlotBonusWD;
using Slot::Slots::BVWSlot;

// The texts shown under `n`, in drawing order.
std::vector<std::string> shownTexts(const Platform::BVNodePtr& n)
{
    std::vector<std::string> out;
    if (!n || !n->activeInHierarchy())
        return out;
    if (auto l = n->component<Platform::BVLabel>(); l && !l->text().empty())
        out.push_back(l->text());
    for (const auto& c : n->children())
        for (auto& t : shownTexts(c))
            out.push_back(std::move(t));
    return out;
}

struct TreasureScreen : KitBonusScreen {
    std::shared_ptr<BVVSlotBonusTreasuryfind> picks(const std::string& turn)
    {
        auto g = game<BVVSlotBonusTreasuryfind>();
        open(8);
        bonusOffer(8, turn);
        tick(80);
        return g;
    }
    std::shared_ptr<BVVSlotBonusTreasure> boxes(const std::string& actions, const std::string& table)
    {
        auto g = game<BVVSlotBonusTreasure>();
        open(3);
        bonusOffer(3, "actions=\"" + actions + "\" table=\"" + table + "\"");
        tick(2);
        return g;
    }
    std::shared_ptr<BVVSlotBonusWD> wdBoxes(const std::string& turn)
    {
        auto g = game<BVVSlotBonusWD>();
        open(21);
        bonusOffer(21, turn);
        tick(80);
        return g;
    }
};

TEST_P(TreasureScreen, TheTreasurePicksPassTheChecksPickingDecidingAndOver)
{
    struct Case {
        const char* what;
        const char* turn;
        bool cellsOpen, decide;
    };
    for (const Case c : {Case{"fresh", "actions=\"select\" history=\"\"", true, false},
                         Case{"again", "actions=\"select\" history=\"3:1:500\"", true, false},
                         Case{"deciding", "actions=\"collect,decline\" history=\"3:1:500,5:2:1200\"", false, true}}) {
        SCOPED_TRACE(c.what);
        auto g = picks(c.turn);
        ASSERT_TRUE(g);
        ASSERT_TRUE(g->isShow());
        EXPECT_EQ(g->m_buttons[0]->isEnable(), c.cellsOpen);
        EXPECT_EQ(g->m_btnCollect->isEnable(), c.decide);
        // The choices look off while they are off.
        for (const auto& b : {g->m_btnCollect, g->m_btnDecline}) {
            auto image = b->node()->component<Platform::BVImageGraphic>();
            EXPECT_EQ(Platform::shownSprite(*image)->name, c.decide ? "button" : "button_disabled")
                << b->node()->name();
        }
        pressable(g->m_buttons);
        EXPECT_EQ(g->m_txtAttemptsTitle->text(), "Attempts left:");
        // Only the picked cells show their treasures.
        EXPECT_FALSE(g->m_treasureImage[0]->node()->activeSelf());
        EXPECT_EQ(g->m_treasureImage[2]->node()->activeSelf(), std::string(c.what) != "fresh");
        EXPECT_EQ(check(root), "");
    }
    // The last pick's win on the game-over panel.
    auto g = game<BVVSlotBonusTreasuryfind>();
    bonusResult(8, "action=\"collect\" pos=\"5\" win=\"1200\" game=\"end\"");
    tick(80);
    ASSERT_TRUE(g->m_gameover->activeSelf());
    EXPECT_EQ(Slot::Bonus::Board::textIn(g->m_gameover)->text(), "1 200");
    // The figure says what it is.
    EXPECT_EQ(shownTexts(g->m_gameover), (std::vector<std::string>{"1 200", "You won in the bonus game"}));
    // ... alone: the row and its buttons make way, and come back for the next bonus.
    for (const auto& b : g->m_buttons)
        EXPECT_FALSE(b->node()->activeInHierarchy()) << b->node()->name();
    EXPECT_EQ(check(root), "") << "over";
    tick(200);
    ASSERT_FALSE(g->isOpen());
    picks("actions=\"select\" history=\"\"");
    for (const auto& b : g->m_buttons)
        EXPECT_TRUE(b->node()->activeInHierarchy()) << b->node()->name();
    EXPECT_EQ(check(root), "") << "again";
}

TEST_P(TreasureScreen, TheBoxesPassTheChecksOpeningAndShowingTheirWin)
{
    auto g = boxes("open", "0:0,2:150,3:2,1:0,0:0,0:0,0:0,0:0,0:0");
    ASSERT_TRUE(g);
    ASSERT_TRUE(g->isShow());
    EXPECT_TRUE(g->m_boxes[0]->isEnable());
    EXPECT_FALSE(g->m_boxes[1]->node()->activeSelf());
    EXPECT_EQ(g->m_roundText->text(), "2");
    EXPECT_EQ(g->m_winText->text(), "150");
    // The heading is the boxes' own, not the free spins' of the same machine.
    EXPECT_EQ(g->m_headText->text(), "Open the boxes for points and extra attempts");
    // Each figure stands a space after its caption's colon.
    for (const char* name : {"Rounds", "Win"}) {
        auto caption = g->m_roundText->node()->parent()->find(std::string(name) + "Title");
        auto figure = g->m_roundText->node()->parent()->find(name);
        ASSERT_TRUE(caption && figure) << name;
        EXPECT_GE(figure->worldRect().x - (caption->worldRect().x + caption->worldRect().width),
                  Views::Style::gap - 0.01f)
            << name;
    }
    pressable(g->m_boxes);
    EXPECT_EQ(check(root), "") << "opening";
    g = boxes("exit", "2:150,1:0,1:0,1:0,2:50,0:0,0:0,0:0,0:0");
    tick(80);
    ASSERT_TRUE(g->m_winPopup->activeSelf());
    EXPECT_EQ(Slot::Bonus::Board::textIn(g->m_winPopup)->text(), "200");
    EXPECT_EQ(shownTexts(g->m_winPopup), (std::vector<std::string>{"200", "You won in the bonus game"}));
    EXPECT_EQ(check(root), "") << "win";
}

TEST_P(TreasureScreen, TheWdBoxesPassTheChecksPickingAndShowingTheirWin)
{
    auto g = wdBoxes("actions=\"select\" game=\"continue\" win=\"190\" history=\"2:0:150,5:0:0,4:0:40\"");
    ASSERT_TRUE(g);
    ASSERT_TRUE(g->isShow());
    EXPECT_TRUE(g->m_boxes[0]->isEnable());
    EXPECT_FALSE(g->m_boxes[3]->node()->activeSelf());
    EXPECT_EQ(Slot::Bonus::Board::textIn(g->m_boxesContent[3]->node())->text(), "40");
    EXPECT_EQ(g->m_winText->text(), "190");
    pressable(g->m_boxes);
    EXPECT_EQ(check(root), "") << "picking";
    bonusResult(21, "action=\"select\" game=\"end\" pos=\"6\" plus=\"150\" win=\"340\"");
    tick(80);
    ASSERT_TRUE(g->m_winPopup->activeSelf());
    EXPECT_NE(Slot::Bonus::Board::textIn(g->m_winPopup)->text().find("340"), std::string::npos);
    EXPECT_EQ(check(root), "") << "win";
}

INSTANTIATE_TEST_SUITE_P(Profiles, TreasureScreen, ::testing::ValuesIn(kEveryProfile), profileTestName);

} // namespace
} // namespace BV::Test::SlotKit

namespace BV::Test::SlotServerBonus {
namespace {

using Slot::Bonus::BVVSlotBonusTreasure;
using Slot::Bonus::BVVSlotBonusTreasuryfind;

// The kit's buttons reach the games: a press on a cell, on the two choices and on a box sends
// the turn the plain builds send.
TEST(KitTreasureButtons, PressesSendThePicksTheDecisionsAndTheBoxes)
{
    BonusMachineClient c;
    auto t = c.openWith<BVVSlotBonusTreasuryfind>(
        [](const Platform::BVNodePtr& n) { return BVVSlotBonusTreasuryfind::buildKit(n); });
    ASSERT_TRUE(t);
    c.init(8);
    c.bonusOffer(8, "actions=\"select\" history=\"\"");
    t->m_buttons[3]->m_btn->press();
    // A cell pressed twice sends once: the row closes on the first.
    t->m_buttons[3]->m_btn->press();
    c.bonusOffer(8, "actions=\"collect,decline\" history=\"4:1:300\"");
    t->m_btnDecline->m_btn->press();
    EXPECT_EQ(c.turnTexts(), (std::vector<std::string>{"select pos=4", "decline"}));

    BonusMachineClient d;
    auto b = d.openWith<BVVSlotBonusTreasure>(
        [](const Platform::BVNodePtr& n) { return BVVSlotBonusTreasure::buildKit(n, 4); });
    ASSERT_TRUE(b);
    d.init(3);
    d.bonusOffer(3, "actions=\"open\" table=\"0:0,2:150,0:0,0:0\"");
    b->m_boxes[1]->m_btn->press();
    b->m_boxes[2]->m_btn->press();
    EXPECT_EQ(d.turnTexts(), (std::vector<std::string>{"open coord=3"}));

    BonusMachineClient e;
    auto w = e.openWith<Slot::Bonus::BVVSlotBonusWD>(
        [](const Platform::BVNodePtr& n) { return Slot::Bonus::BVVSlotBonusWD::buildKit(n); });
    ASSERT_TRUE(w);
    e.init(21);
    e.bonusOffer(21, "actions=\"select\" game=\"start\" win=\"0\"");
    w->m_boxes[4]->m_btn->press();
    w->m_boxes[4]->m_btn->press();
    EXPECT_FALSE(w->m_boxes[4]->node()->activeSelf());
    EXPECT_EQ(e.turnTexts(), (std::vector<std::string>{"select pos=5"}));
}

} // namespace
} // namespace BV::Test::SlotServerBonus

#ifdef BV_SLOTS_SERVER_BONUS_WINDOW
#include "tests/window/BVDeviceShots.h"

namespace BV::Test::SlotKit {
namespace {

struct TreasureServerBonusShots : BVDeviceShots<TreasureScreen> {};

// Drawn to be looked at; the pictures go to BV_SHOTS_DIR when it is set.
TEST_P(TreasureServerBonusShots, TheTreasureBonusesDrawn)
{
    auto p = picks("actions=\"collect,decline\" history=\"3:1:500,5:2:1200\"");
    shoot("slot_server_treasure_picks");
    p->hide();
    auto b = boxes("open", "0:0,2:150,3:2,1:0,0:0,0:0,0:0,0:0,0:0");
    shoot("slot_server_treasure_boxes");
    b->hide();
    wdBoxes("actions=\"select\" game=\"continue\" win=\"190\" history=\"2:0:150,5:0:0,4:0:40\"");
    shoot("slot_server_wd_boxes");
}

INSTANTIATE_TEST_SUITE_P(Profiles, TreasureServerBonusShots, ::testing::ValuesIn(kEveryProfile), profileTestName);

} // namespace
} // namespace BV::Test::SlotKit
#endif
