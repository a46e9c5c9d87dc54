// The reel-spin sound the server-family model announces at each spin start: the emotion scheme
// from the recent-spin histories, the random scheme of one handle and the free-round silence.
#include "tests/game/slots/server/BVSlotServerFixture.h"

#include <map>

namespace BV::Test::SlotServer {
namespace {

using Game::Slots::BVMSlotBonusOrGambleResult;
using Game::Slots::slotBox;
using Game::Slots::slotUnbox;

struct ServerSound : SlotServerFixture {
    BVMSlotModelPtr m;
    void SetUp() override
    {
        m = shipped();
        rec->hear(BVES::ePlayReelSpin);
    }
    // The group with `lines` lines of the shipped machine (1, 3, 5, 7 or 10).
    void lines(int n)
    {
        for (int g = 1; g <= m->groupCount(); ++g)
            if (m->group(g)->count() == n)
                m->groupCurrentSet(g);
        ASSERT_EQ(m->linesCurrent(), n);
    }
    // One spin: its start (the sound it announces) and its result with `win`.
    int spin(int win)
    {
        int sound = start();
        result(m, win, window("1:4"));
        return sound;
    }
    int start()
    {
        rec->heard.clear();
        m->eventSend(BVES::eSpinStart, slotBox<std::string>("bet"));
        EXPECT_EQ(rec->heard.size(), 1u);
        return rec->heard.empty() ? -1 : slotUnbox<int32_t>(rec->heard.back().data, -1);
    }
};

TEST_F(ServerSound, LossRunsByLineCount)
{
    m->coinCurrentSet(1);
    lines(10); // bet 10; 20 lines are out of reach on this machine, 15 too
    // Row 9 (1) after the fourth loss at 10 lines; row 7 (5) after the sixth.
    std::vector<int> heard;
    for (int i = 0; i < 6; ++i)
        spin(0), heard.push_back(start());
    EXPECT_EQ(heard[3], 1);
    EXPECT_EQ(heard[5], 5);
}

TEST_F(ServerSound, BigWinThenUniqueWin)
{
    m->coinCurrentSet(1);
    lines(10);
    // 4 x bet at 10 lines marks a big win: the next start gives 3.
    spin(40);
    EXPECT_EQ(start(), 3);
    // A bonus paying 3 x the last bet gives 4 until five spins that won less than their bet.
    m->eventSend(BVES::eBonusEnd, std::make_shared<BVMSlotBonusOrGambleResult>(19, 30));
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(start(), 4) << i;
        result(m, i == 2 ? 50 : 0, window("1:4")); // a winning spin pushes nothing out
    }
    // Five spins under their bet have followed the bonus.
    EXPECT_NE(start(), 4);
    EXPECT_EQ(m->m_wins[6], 30);
}

TEST_F(ServerSound, FreeRoundsAndTheRandomScheme)
{
    offer(m, "round", "freeround=\"3\" allround=\"3\"");
    EXPECT_EQ(start(), 0);
    EXPECT_EQ(m->m_currentSpinSound, 0);

    m->clear();
    auto r = shipped("slots_m3roridu");
    rec->heard.clear();
    std::vector<int> got;
    for (int i = 0; i < 30; ++i) {
        r->eventSend(BVES::eSpinStart, slotBox<std::string>("bet"));
        got.push_back(slotUnbox<int32_t>(rec->heard.back().data, -1));
    }
    EXPECT_EQ(got[0], 1);
    EXPECT_EQ(got[1], 1);
    EXPECT_GE(got[2], 2);
    EXPECT_LE(got[2], 5);
    for (size_t i = 3; i < got.size(); ++i) {
        EXPECT_GE(got[i], 1);
        EXPECT_LE(got[i], 10);
        if (got[i - 1] != 1 && !(i >= 2 && got[i - 2] == 1 && got[i - 1] == 1)) {
            EXPECT_NE(got[i], got[i - 1]) << i;
        }
    }
}

TEST_F(ServerSound, RandomRangeEndsAreHalfAsLikely)
{
    std::map<int, int> seen;
    for (int i = 0; i < 20000; ++i)
        ++seen[BVMSlotModel::random(1, 3)];
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_NEAR(seen[2] / 20000.0, 0.5, 0.03);
    EXPECT_NEAR(seen[1] / 20000.0, 0.25, 0.03);
    EXPECT_EQ(BVMSlotModel::random(4, 4), 4);
    for (int i = 0; i < 200; ++i) {
        EXPECT_NE(BVMSlotModel::random(1, 2, 2), 2);
    }
}

TEST_F(ServerSound, LongLosingStretchDrawsFiveTwoOrOne)
{
    m->coinCurrentSet(1);
    lines(10);
    // Twenty spins that won under their bet, none of them a normal win: wins 1 against bets 10.
    for (int i = 0; i < 20; ++i)
        spin(1);
    // A loss run is broken by the small wins: row 11 draws.
    std::map<int, int> seen;
    for (int i = 0; i < 600; ++i)
        ++seen[m->playSpinEmotionSheme()];
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_NEAR(seen[5] / 600.0, 0.6, 0.07);
    EXPECT_NEAR(seen[2] / 600.0, 0.2, 0.06);
    EXPECT_NEAR(seen[1] / 600.0, 0.2, 0.06);
    EXPECT_EQ(m->lossCount(), 0);
}

} // namespace
} // namespace BV::Test::SlotServer
