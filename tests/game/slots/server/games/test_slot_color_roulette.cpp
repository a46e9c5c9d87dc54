// The colour roulette bonus inside a machine, the server played on the bus: the opening with
// its coffins and first turn, the lights stopped by the player or after 10 s, the spin sent with
// the colour order shown, the wheel braking at once on the stop or, with a late result, when it
// reaches its braking angle, the coffins of the losing colours, the end after the machine's
// next offer, and a bonus resumed at its end.

#include "tests/game/slots/server/games/BVSlotGamesFixture.h"

#include "game/slots/server/games/BVVSlotBonusColorRoulette.h"

namespace BV::Test::SlotGames {
namespace {

using Slot::Bonus::BVVSlotBonusRGB;

struct SlotColorRoulette : SlotGamesFixture {
    std::shared_ptr<BVVSlotBonusRGB> g;
    void SetUp() override
    {
        open("slots_kingocean", [this](BVWSlot& s) {
            realSounds(s);
            desk->clips["bonus_loop"] = Platform::BVAudioClip::make("bonus_loop", 1.0f);
            g = node("ColorRoulette", s.node())->addComponent<BVVSlotBonusRGB>();
        });
        ASSERT_TRUE(g && g->isCreate());
        g->m_frameMs = [] { return 10.0f; };
        // Every draw gives 1: the wheel rests on sector 1, the lights show order "2,3,1".
        g->m_random = [](int32_t) { return 1; };
        server->eventSend(BVES::eBonusOrGambleInit, Game::Slots::slotBox<int32_t>(17));
        ASSERT_TRUE(g->isOpen());
        turns.clear();
    }
    std::string key(const std::string& suffix) const { return g->localizable("slots.slots_kingocean." + suffix); }
    void spinOffer() { bonusOffer("", 17, "actions=\"spin\" cells=\"5,10,20\""); }
    void spinResult(int color, int multi, const std::string& win = "120")
    {
        bonusResult(17, "action=\"spin\" color=\"" + std::to_string(color) + "\" multi=\"" + std::to_string(multi) +
                            "\" win=\"" + win + "\"");
    }
    std::string buttons() const
    {
        std::string s;
        s += g->m_btnChColors ? "C" : "-";
        s += g->m_btnSpin ? "S" : "-";
        s += g->m_btnStop ? "T" : "-";
        s += g->m_btnCollect ? "L" : "-";
        return s;
    }
    // Through the opening to the wheel in place, the lights stopped once.
    void toSpin()
    {
        run(6.0);
        spinOffer();
        run(2.5);
        ASSERT_TRUE(g->m_lightsShown);
        g->stopFlash();
        run(1.1);
        turns.clear();
    }
};

TEST_F(SlotColorRoulette, OpeningShowsTheCoffinsThenSendsTheFirstTurn)
{
    EXPECT_EQ(g->m_coffins[0], "");
    EXPECT_EQ(buttons(), "----");
    EXPECT_FLOAT_EQ(g->m_rules.angle, 30.0f);
    EXPECT_EQ(loopClip(), "bonus_loop");
    run(0.99);
    EXPECT_EQ(g->m_coffins[0], "");
    run(0.02);
    EXPECT_EQ(g->m_coffins, (std::array<std::string, 3>{"tombopen", "tombopen", "tombopen"}));
    run(4.9);
    EXPECT_TRUE(turns.empty());
    run(0.2);
    ASSERT_EQ(turns.size(), 1u);
    EXPECT_EQ(turnText(turns[0]), "<turn place=\"1\"/>");
}

TEST_F(SlotColorRoulette, LightsFlashAfterTheOfferAndStopByThemselvesAfterTenSeconds)
{
    run(6.0);
    spinOffer();
    EXPECT_EQ(g->m_cells, (std::array<std::string, 3>{"5", "10", "20"}));
    EXPECT_FALSE(g->m_betsShown);
    run(2.01);
    EXPECT_TRUE(g->m_betsShown);
    EXPECT_EQ(buttons(), "--T-");
    EXPECT_EQ(g->m_info, key("bonusrgb_press_stop"));
    EXPECT_TRUE(g->m_rules.m_isLight);
    run(0.3);
    EXPECT_TRUE(g->m_lightsShown);
    // Nobody presses stop: 10 s after the offer the lights stop and the wheel slides in.
    run(7.6);
    EXPECT_TRUE(g->m_rules.m_isLight);
    run(0.1);
    EXPECT_FALSE(g->m_rules.m_isLight);
    EXPECT_FALSE(g->m_lightsShown);
    EXPECT_EQ(buttons(), "CS--");
    EXPECT_EQ(g->m_info, key("bonusrgb_press_color_spin"));
    EXPECT_FALSE(g->m_wheelShown);
    run(1.1);
    EXPECT_TRUE(g->m_wheelShown);
    // Flashing once more and stopping again leaves only the spin.
    g->beginFlash();
    run(0.5);
    g->stopFlash();
    EXPECT_EQ(buttons(), "-S--");
    EXPECT_EQ(g->m_info, key("bonusrgb_press_spin"));
    EXPECT_EQ(g->numOfStopFlash, 1);
}

TEST_F(SlotColorRoulette, TheSpinBrakesOnTheStopAndTheLosingCoffinsClose)
{
    toSpin();
    g->onSpin();
    EXPECT_EQ(buttons(), "----");
    ASSERT_EQ(turns.size(), 1u);
    EXPECT_EQ(turnText(turns[0]), "<turn action=\"spin\" colors=\"2,3,1\" place=\"1\"/>");
    spinResult(3, 2);
    EXPECT_EQ(g->m_rules.m_symbolReelIndex, 3);
    // Free turning past T2 until the stop 4 s after the press throws it back onto T1.
    run(3.9);
    EXPECT_GT(g->m_rules.angle, g->m_rules.t2);
    run(0.2);
    EXPECT_EQ(g->m_rules.speed, 1);
    EXPECT_LT(g->m_rules.angle, g->m_rules.t2);
    run(2.5);
    EXPECT_FALSE(g->m_rules.isSpin());
    EXPECT_FLOAT_EQ(g->m_rules.angle, 90.0f);
    EXPECT_EQ(buttons(), "---L");
    EXPECT_EQ(g->m_info, "120 " + key("bonusrgb_points_win") + ", " + key("bonusrgb_press_collect"));
    // Order "2,3,1", colour 3: coffins 0 and 2 close, coffin 1 stays open.
    EXPECT_EQ(g->m_coffins, (std::array<std::string, 3>{"tombclose", "tombopen", "tombclose"}));

    turns.clear();
    rec->heard.clear();
    g->clickCollect();
    ASSERT_EQ(turns.size(), 1u);
    EXPECT_EQ(turnText(turns[0]), "<turn place=\"1\" action=\"end\"/>");
    EXPECT_TRUE(g->isOpen());
    EXPECT_FALSE(heardAny(BVES::eBonusEnd));
    // The machine's next offer carries the win; then the bonus ends with 0 and hides.
    offer("bet");
    auto res = lastResult(BVES::eBonusEnd);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->id(), 17);
    EXPECT_EQ(res->win(), 0);
    EXPECT_FALSE(g->isOpen());
    EXPECT_FALSE(g->node()->activeSelf());
    // Its 10 s wait was dropped with it.
    turns.clear();
    run(11.0);
    EXPECT_TRUE(turns.empty());
}

TEST_F(SlotColorRoulette, ALateResultBrakesAtItsBrakingAngleWithoutAJump)
{
    toSpin();
    g->onSpin();
    run(4.1);
    EXPECT_EQ(g->m_rules.speed, 1);
    EXPECT_FLOAT_EQ(g->m_rules.angle, 30.0f);
    spinResult(1, 9);
    EXPECT_FLOAT_EQ(g->m_rules.t1, 660.0f);
    EXPECT_FLOAT_EQ(g->m_rules.t2, 1018.0f);
    float before = g->m_rules.angle;
    int frames = 0;
    for (; frames < 1000 && g->m_rules.isSpin(); ++frames) {
        run(0.01);
        if (g->m_rules.isSpin()) {
            EXPECT_GT(g->m_rules.angle, before);
            EXPECT_LE(g->m_rules.angle - before, 3.1f + 1e-3f);
            before = g->m_rules.angle;
        }
    }
    ASSERT_FALSE(g->m_rules.isSpin());
    EXPECT_FLOAT_EQ(g->m_rules.angle, 300.0f); // sector 10
    // Nobody collects: the end turn goes 10 s after the wheel stopped.
    turns.clear();
    run(9.9);
    EXPECT_TRUE(turns.empty());
    run(0.2);
    ASSERT_EQ(turns.size(), 1u);
    EXPECT_EQ(turns[0]->attrStr("action").value_or(""), "end");
}

TEST_F(SlotColorRoulette, ABonusResumedAtItsEndSkipsTheOpening)
{
    bonusOffer("", 17, "actions=\"end\"");
    EXPECT_TRUE(g->m_isReplace);
    run(1.5);
    EXPECT_EQ(g->m_coffins[0], "");
    EXPECT_TRUE(turns.empty());
    run(0.6);
    ASSERT_EQ(turns.size(), 1u);
    EXPECT_EQ(turnText(turns[0]), "<turn place=\"1\" action=\"end\"/>");
    run(5.0);
    EXPECT_EQ(turns.size(), 1u); // no first turn
    offer("bet");
    EXPECT_FALSE(g->isOpen());
}

TEST_F(SlotColorRoulette, NodesForOtherIdsChangeNothing)
{
    run(6.0);
    bonusOffer("", 7, "actions=\"spin\" cells=\"5,10,20\"");
    bonusOffer("", 17, "actions=\"dice\"");
    run(12.0);
    EXPECT_FALSE(g->m_betsShown);
    EXPECT_EQ(buttons(), "----");
    toSpin();
    g->onSpin();
    bonusResult(7, "action=\"spin\" color=\"1\" multi=\"9\" win=\"5\"");
    bonusResult(17, "action=\"end\" color=\"1\" multi=\"9\" win=\"5\"");
    EXPECT_FALSE(g->m_rules.isSpin());
}

} // namespace
} // namespace BV::Test::SlotGames
