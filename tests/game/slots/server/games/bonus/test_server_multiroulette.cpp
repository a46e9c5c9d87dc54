// The multi-roulette on a server machine: the countdown, the spins asked for by the offered
// action (only "start" or "continue"), both wheels onto the server's values, the status lines
// of a win and of a loss, the "end" offer during the last spin, the end record after the
// machine's spin offer, and a resume whose first offer is "end".
#include "tests/game/slots/server/games/bonus/BVSlotServerBonusFixture.h"

#include "game/slots/kit/BVSlotWidgets.h"
#include "game/slots/server/games/BVVSlotBonusMultiRoulette.h"
#include "platform/scene/BVControls.h"

namespace BV::Test::SlotServerBonus {
namespace {

using Slot::Bonus::BVVSlotBonusMultiRoulette;

constexpr int32_t kId = 15;

struct MultiRoulette : BonusMachineFixture {
    std::shared_ptr<BVVSlotBonusMultiRoulette> r;
    virtual std::string handle() const { return "slots_kingocean"; }
    void SetUp() override
    {
        r = openWith<BVVSlotBonusMultiRoulette>(
            [](const Platform::BVNodePtr& n) { return BVVSlotBonusMultiRoulette::build(n); }, handle());
        ASSERT_TRUE(r && r->isCreate());
        // The machine's bet, as the server's offers carry it.
        offer("bet", "bet=\"20\"");
        rec->heard.clear();
    }
    // The bonus offer with the machine's game node (bet 20).
    void bonusOffer20(const std::string& turn)
    {
        auto place = BVData::bvDataFromString("<place id=\"1\"><turn actions=\"15\"/><game bet=\"20\"/><bonus id=\"15\"><turn " +
                                              turn + "/></bonus></place>");
        server->eventSend(Game::BVGameCentralizedSlot::eventTurnOffer, place);
    }
    int32_t runToRest()
    {
        int32_t f = 0;
        while ((r->m_isSpin || r->m_isSpinMin) && f < 5000)
            frame(), ++f;
        return f;
    }
};

TEST_F(MultiRoulette, CountdownThenSpinsOntoTheServersValuesWithTheirLinesUntilTheEnd)
{
    init(kId);
    ASSERT_TRUE(r->isShow());
    EXPECT_EQ(r->m_win->text(), "0");
    bonusOffer20("actions=\"start\"");
    EXPECT_EQ(r->m_bet->text(), "20");
    EXPECT_EQ(r->m_info->text(), "3");
    run(1.0);
    EXPECT_EQ(r->m_info->text(), "2");
    run(1.0);
    EXPECT_EQ(r->m_info->text(), "1");
    EXPECT_EQ(playedCount("hit"), 3);
    EXPECT_TRUE(turns.empty());
    run(1.0);
    ASSERT_EQ(turnTexts(), (std::vector<std::string>{"start"}));

    // Spin 1: 10 x 4.
    bonusResult(kId, "action=\"start\" points=\"10\" multi=\"4\"");
    bonusOffer20("actions=\"continue\" history=\"10:4\"");
    EXPECT_FLOAT_EQ(r->wheels().outer.t1, 570.0f);
    EXPECT_FLOAT_EQ(r->wheels().outer.t2, 928.0f);
    EXPECT_FLOAT_EQ(r->wheels().inner.t1, 1020.0f);
    EXPECT_FLOAT_EQ(r->wheels().inner.t2, 1378.0f);
    run(0.2);
    EXPECT_EQ(r->m_info->text(), "Spin 1 of 3");
    runToRest();
    EXPECT_FLOAT_EQ(r->angle(), 210.0f);
    EXPECT_FLOAT_EQ(r->angleIn(), 120.0f);
    EXPECT_EQ(r->m_info->text(), "Spin 1 of 3. Win 10*4*20 = 800 points");
    EXPECT_EQ(r->m_win->text(), "800");
    EXPECT_EQ(playedCount("bonus_win"), 1);
    run(1.9);
    EXPECT_EQ(turns.size(), 1u);
    run(0.2);
    ASSERT_EQ(turnTexts().back(), "continue");

    // Spin 2: points 0, a loss; 3 is not on the outer wheel: sector 0.
    bonusResult(kId, "action=\"continue\" points=\"0\" multi=\"2\"");
    bonusOffer20("actions=\"continue\" history=\"10:4,0:2\"");
    runToRest();
    EXPECT_FLOAT_EQ(r->angle(), 0.0f);
    EXPECT_EQ(r->m_info->text(), "Spin 2 of 3 no win");
    EXPECT_EQ(playedCount("bonus_zero"), 1);
    run(2.1);

    // Spin 3 is the last: the "end" offer comes during it, the end turn 1.5 s after it shows.
    bonusResult(kId, "action=\"continue\" points=\"50\" multi=\"1\"");
    bonusOffer20("actions=\"end\" history=\"10:4,0:2,50:1\"");
    runToRest();
    EXPECT_FLOAT_EQ(r->angle(), 330.0f);
    EXPECT_FLOAT_EQ(r->angleIn(), 0.0f) << "x1 sits on sector 0, half a turn later";
    EXPECT_EQ(r->m_win->text(), "1 800");
    run(1.4);
    EXPECT_EQ(turnTexts().back(), "continue");
    run(0.2);
    EXPECT_EQ(turnTexts().back(), "end");
    EXPECT_EQ(turns.size(), 4u);
    // The server's end result: the record 2 s + 0.5 s later off this machine's own handle.
    bonusResult(kId, "action=\"end\" game=\"end\" win=\"1800\"");
    run(2.4);
    EXPECT_TRUE(ends.empty());
    run(0.2);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0]->id(), kId);
    EXPECT_EQ(ends[0]->win(), 1800);
    EXPECT_FALSE(r->isShow());
    EXPECT_EQ(playedCount("bonus_end"), 1);
}

// On its own machine the record waits 4.5 s after the end, or 1 s after a spin offer that
// comes once the end is known.
struct MultiRouletteHome : MultiRoulette {
    std::string handle() const override { return "slots_gusar"; }
};

TEST_F(MultiRouletteHome, TheRecordWaitsForTheLongDelayOrASecondAfterTheMachinesSpinOffer)
{
    struct Case {
        double offerAt; // seconds after the end result; < 0: no spin offer
        double endAt;
    };
    for (const Case c : {Case{-1.0, 6.5}, Case{3.0, 4.0}, Case{1.0, 6.5}}) {
        SCOPED_TRACE(c.offerAt);
        ends.clear();
        init(kId);
        bonusOffer20("actions=\"continue\" history=\"5:2\"");
        bonusResult(kId, "action=\"end\" game=\"end\" win=\"400\"");
        double t = 0.0;
        if (c.offerAt >= 0.0) {
            run(c.offerAt);
            offer("bet");
            t = c.offerAt;
        }
        run(c.endAt - t - 0.1);
        EXPECT_TRUE(ends.empty());
        run(0.2);
        ASSERT_EQ(ends.size(), 1u);
        EXPECT_EQ(ends[0]->win(), 400);
        run(6.0);
        EXPECT_EQ(ends.size(), 1u) << "once";
    }
}

TEST_F(MultiRoulette, OnlyStartAndContinueAreSentBackAsTheSpinsAction)
{
    const char* offered[] = {"start,exit", "collect", "x\" evil=\"1", "bet"};
    for (const char* a : offered) {
        SCOPED_TRACE(a);
        turns.clear();
        init(kId);
        bonusOffer20(std::string("actions=\"") + a + "\"");
        r->callNextSpin();
        EXPECT_TRUE(turns.empty());
    }
    EXPECT_EQ(logged("is not a spin").size(), 4u);
    turns.clear();
    init(kId);
    bonusOffer20("actions=\"continue\"");
    r->callNextSpin();
    EXPECT_EQ(turnTexts(), (std::vector<std::string>{"continue"}));
}

TEST_F(MultiRoulette, AResumeOnEndTurnsToTheLastSpinAndSendsTheEndOnce)
{
    init(kId);
    bonusOffer20("actions=\"end\" history=\"2:4,10:2\"");
    ASSERT_EQ(turnTexts(), (std::vector<std::string>{"end"})) << "at once";
    EXPECT_EQ(r->m_attemptCurrent, 2);
    runToRest();
    EXPECT_FLOAT_EQ(r->angle(), 210.0f);  // points 10: sector 7
    EXPECT_FLOAT_EQ(r->angleIn(), 60.0f); // x2: sector 1
    EXPECT_EQ(r->m_win->text(), "560"); // (2 x 4 + 10 x 2) x 20
    run(3.0);
    EXPECT_EQ(turns.size(), 1u) << "not a second time after the wheels stop";
    bonusResult(kId, "action=\"end\" game=\"end\" win=\"560\"");
    run(2.6);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0]->win(), 560);
}

TEST_F(MultiRoulette, AResumeOnContinueWithoutAHistoryTurnsBothWheelsToSectorZero)
{
    init(kId);
    bonusOffer20("actions=\"continue\"");
    EXPECT_TRUE(r->m_isSpin);
    runToRest();
    EXPECT_FLOAT_EQ(r->angle(), 0.0f);
    EXPECT_FLOAT_EQ(r->angleIn(), 0.0f);
    run(2.1);
    EXPECT_EQ(turnTexts(), (std::vector<std::string>{"continue"}));
}

TEST_F(MultiRoulette, RetiredDuringTheCountdownNothingMoreGoesOut)
{
    init(kId);
    bonusOffer20("actions=\"start\"");
    run(1.5);
    r->retire(false);
    run(10.0);
    EXPECT_TRUE(turns.empty()) << ::testing::PrintToString(turnTexts());
}

TEST_F(MultiRoulette, RetiredAfterItsEndResultItSendsNoEndRecord)
{
    init(kId);
    bonusOffer20("actions=\"continue\" history=\"5:2\"");
    bonusResult(kId, "action=\"continue\" points=\"5\" multi=\"2\" game=\"end\" win=\"200\"");
    run(1.5);
    r->retire(false);
    offer("bet");
    run(10.0);
    EXPECT_TRUE(ends.empty());
}

} // namespace
} // namespace BV::Test::SlotServerBonus
