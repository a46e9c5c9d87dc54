// The roulette table's panels over a real table model: the info line tells the drawn number in
// its words with my stake and win of that spin, my stake while bets are taken and at bet_stop,
// and stays as it was when a deletion leaves my stake unchanged; the bet timer's strip follows
// the model's countdown and loses a second of betting time each real second; a watcher's table
// has no info line.
#include "tests/games/roulette/views/BVRouletteViewsFixture.h"
#include "tests/support/BVShippedTexts.h"

#include "games/roulette/views/BVRouletteCommonModule.h"
#include "games/roulette/views/BVVRoulettePanels.h"
#include "games/roulette/views/BVVRouletteWheel.h"

#include "game/casino/BVVCarpet.h"

#include "core/BVCommon.h"

#include <gtest/gtest.h>

namespace BV::Test {
namespace {

using namespace Game::Roulette;

struct RoulettePanels : RouletteViews {
    RoulettePanels()
    {
        runtime.setLocalize(shippedEnglishLocalize());
        enterAs(Game::BVAGame::playerType, 1);
    }
    std::string info() const { return table->m_info ? table->m_info->text() : "?"; }
    std::string money(int64_t units) const { return Common::BVCommon::moneyFormatted2(roulette->unitsToCents(units)); }
};

TEST_F(RoulettePanels, TheWheelsStopTellsTheNumberMyStakeAndMyWin)
{
    struct Case {
        int32_t number, lastBet, lastWin;
        std::string want;
    };
    const Case cases[] = {
        {0, 2, 72, "Zero.\nYour bet: " + money(2) + "  Your win: " + money(72)},
        {17, 1, 36, "Number 17 , black, Odd.\nYour bet: " + money(1) + "  Your win: " + money(36)},
        {12, 3, 0, "Number 12 , red, Even.\nYour bet: " + money(3) + "  Your win: " + money(0)},
        // No stake of mine in that spin: the text ends after the two spaces.
        {5, 0, 0, "Number 5 , red, Odd.\nYour bet: " + money(0) + "  "},
    };
    for (const auto& c : cases) {
        roulette->m_numberLastOnRoulette = c.number;
        seat(1)->m_lastBet = c.lastBet;
        seat(1)->m_lastWin = c.lastWin;
        table->eventSend(BVER::eWheelStop);
        EXPECT_EQ(info(), c.want) << c.number;
    }
}

TEST_F(RoulettePanels, MyStakeWhileBetsAreTakenAndAtBetStop)
{
    offer();
    // A deletion before any stake of mine since the table opened changes nothing.
    table->eventSend(BVER::eStakeDel, std::make_shared<BVRouletteValue>(18));
    EXPECT_EQ(info(), "");
    stake(1, 18, 2);
    seat(1)->m_bet = 2;
    table->eventSend(BVER::eStakeAddMy, std::make_shared<BVRouletteValue>(18));
    EXPECT_EQ(info(), "Your bet: " + money(2) + "\n");
    // A deletion that leaves my stake as it was leaves the text.
    table->eventSend(BVER::eStakeDel, std::make_shared<BVRouletteValue>(5));
    EXPECT_EQ(info(), "Your bet: " + money(2) + "\n");
    seat(1)->m_bet = 0;
    table->eventSend(BVER::eStakesDelAll, std::make_shared<BVRouletteValue>(1));
    EXPECT_EQ(info(), "Your bet: " + money(0) + "\n");
    seat(1)->m_bet = 4;
    roulette->m_state = BVMRoulette::BVRouletteStateBetStop;
    table->eventSend(BVER::eChangeState, roulette);
    EXPECT_EQ(info(), "No more bets\nYour bet: " + money(4));
}

TEST_F(RoulettePanels, TheTimerFollowsTheCountdownAndLosesASecondEachSecond)
{
    auto& timer = *table->m_timer;
    ASSERT_TRUE(timer.m_strip && timer.fullWidth() > 0.0f);
    EXPECT_EQ(timer.m_text1->text(), "30 sec");
    EXPECT_EQ(timer.m_text2->text(), "15 sec");
    EXPECT_EQ(timer.m_text3->text(), "7 sec");
    struct Case {
        int32_t left;
        float ratio;
    };
    for (const auto& c : {Case{30, 0.0f}, Case{15, 0.5f}, Case{0, 1.0f}, Case{24, 0.2f}}) {
        roulette->m_timerSpin = c.left;
        table->eventSend(BVER::eUpdateTimerSpin, std::make_shared<BVRouletteValue>(c.left));
        EXPECT_NEAR(timer.ratio(), c.ratio, 1e-4) << c.left;
        EXPECT_NEAR(timer.stripWidth(), timer.fullWidth() * c.ratio, 0.01f) << c.left;
    }
    // Six real seconds at the table's three-fold game time: six seconds less, not eighteen.
    probe.step(60, 100);
    EXPECT_EQ(timer.m_timeCurrent, 18);
    EXPECT_NEAR(timer.ratio(), 0.4f, 1e-4);
}

TEST_F(RoulettePanels, TheLimitsAndTheirTableShowAndHideByPresses)
{
    auto& mm = *table->m_minMax;
    auto& t = *table->m_minMaxTable;
    const auto cents = [&](int64_t units) { return Common::BVCommon::moneyFormatted3(roulette->unitsToCents(units)); };
    EXPECT_EQ(mm.m_min->text(), cents(1));
    EXPECT_EQ(mm.m_max->text(), cents(100));
    // The kinds of bet the board offers with the layout's limits of each.
    EXPECT_EQ(t.m_captions->text(), "A number\nA column\nA dozen\nRed or black\nEven or odd\n1-18 or 19-36");
    EXPECT_EQ(t.m_min->text(), cents(1) + "\n" + cents(1) + "\n" + cents(1) + "\n" + cents(1) + "\n" + cents(1) + "\n" +
                                   cents(1));
    EXPECT_EQ(t.m_max->text(), cents(100) + "\n" + cents(500) + "\n" + cents(500) + "\n" + cents(500) + "\n" +
                                   cents(500) + "\n" + cents(500));
    EXPECT_FALSE(t.isShow()) << "hidden until asked for";
    ASSERT_TRUE(probe.press(mm.node()));
    probe.step();
    EXPECT_TRUE(t.isShow());
    ASSERT_TRUE(probe.press(mm.node()));
    probe.step();
    EXPECT_FALSE(t.isShow());
}

TEST(RouletteWatcherPanels, AWatchersTableHasNoInfoLine)
{
    struct Watching : RouletteViews {
        Watching() { enterAs(Game::BVAGame::watcherType, 0); }
        void TestBody() override {}
    } f;
    ASSERT_TRUE(f.table->m_info);
    EXPECT_FALSE(f.table->m_info->isShow());
    f.roulette->m_numberLastOnRoulette = 17;
    f.table->eventSend(BVER::eWheelStop);
    EXPECT_EQ(f.table->m_info->text(), "");
}

} // namespace
} // namespace BV::Test

namespace BV::Test {
namespace {

using namespace Game::Roulette;

struct RouletteLights : RouletteViews {
    ~RouletteLights() override { Game::Casino::BVCasinoHost::current().isPc = nullptr; }
};

TEST_F(RouletteLights, EnteringLightsTheTableTheWheelAndTheChipsLeavingPutsThemOut)
{
    struct Case {
        bool pc;
        float direction, wheel, chips;
    };
    for (const auto& c : {Case{true, 0.4f, 0.6f, 0.6f}, Case{false, 0.7f, 0.6f, 0.8f}}) {
        Game::Casino::BVCasinoHost::current().isPc = [pc = c.pc] { return pc; };
        enterAs(Game::BVAGame::playerType, 1);
        struct Lit {
            std::shared_ptr<BVVRouletteLight> light;
            Platform::BVNodePtr under;
            float want;
        };
        const Lit lit[] = {{table->m_directionLight, table->m_content, c.direction},
                           {table->m_wheelLight, table->m_wheel->node(), c.wheel},
                           {table->m_chipSelectorLight, table->m_content->find("Coins"), c.chips}};
        for (const auto& l : lit) {
            ASSERT_TRUE(l.light) << c.pc;
            auto n = l.light->node();
            ASSERT_TRUE(n);
            // Behind what it lights, and no press stops at its glow.
            EXPECT_EQ(n->parent(), l.under) << n->name();
            EXPECT_EQ(n->siblingIndex(), 0) << n->name();
            EXPECT_FLOAT_EQ(l.light->intensity(), l.want) << n->name() << " pc " << c.pc;
            ASSERT_TRUE(l.light->m_glow);
            EXPECT_GT(l.light->m_glow->color().a, 0.0f) << n->name();
            EXPECT_FALSE(l.light->m_glow->raycastTarget()) << n->name();
        }
        // Each lights its parts: they are drawn as bright as its intensity says, and follow it.
        struct Part {
            std::shared_ptr<BVVRouletteLight> light;
            Platform::BVNodePtr node;
            Platform::BVColor own;
        };
        const Part parts[] = {{table->m_directionLight, table->space(19)->node(), {0.698f, 0.106f, 0.106f, 1.0f}},
                              {table->m_wheelLight, table->m_wheel->node(), {1.0f, 1.0f, 1.0f, 1.0f}},
                              {table->m_chipSelectorLight, table->m_coins[2]->node()->find("Face"),
                               {1.0f, 1.0f, 1.0f, 1.0f}}};
        for (const auto& p : parts) {
            auto g = p.node ? p.node->component<Platform::BVImageGraphic>() : nullptr;
            ASSERT_TRUE(g) << c.pc;
            const float want = BVVRouletteLight::brightness(p.light->intensity());
            EXPECT_NEAR(g->color().r, p.own.r * want, 1e-4f) << p.node->name() << " pc " << c.pc;
            EXPECT_FLOAT_EQ(g->color().a, 1.0f);
            const float was = p.light->intensity();
            p.light->setIntensity(0.1f);
            EXPECT_NEAR(g->color().r, p.own.r * BVVRouletteLight::brightness(0.1f), 1e-4f) << "dimmed";
            p.light->setIntensity(was);
        }
        EXPECT_LT(BVVRouletteLight::brightness(0.4f), BVVRouletteLight::brightness(0.7f));
        table->onLeaveAsPlayer();
        probe.step();
        for (const auto& p : parts)
            EXPECT_NEAR(p.node->component<Platform::BVImageGraphic>()->color().r, p.own.r, 1e-4f)
                << p.node->name() << ": its own colour once the light is out";
        EXPECT_FALSE(table->m_directionLight || table->m_wheelLight || table->m_chipSelectorLight);
        for (const auto& l : lit)
            EXPECT_FALSE(l.light->node() && l.light->node()->parent()) << "a light left on after leaving";
    }
}

} // namespace
} // namespace BV::Test
