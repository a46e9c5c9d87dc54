// The reel-spin sound: the mood scheme over the recent results and the rotating scheme.
#include "tests/game/slots/script/BVSlotModelFixture.h"

#include "game/slots/kit/BVES.h"

#include <set>

namespace BV::Test::SlotModel {
namespace {

using Game::Slots::BVES;
using Game::Slots::BVMSlotBonusOrGambleResult;
using Game::Slots::slotUnbox;

// 20 lines, coin price 1: total bet 20.
std::string machine()
{
    std::string x = "<m><positions>";
    std::string list;
    for (int i = 1; i <= 20; ++i) {
        x += "<p id=\"" + std::to_string(i) + "\" coords=\"6,7,8,9,10\"/>";
        list += (i > 1 ? "," : "") + std::to_string(i);
    }
    x += "</positions><groups><g id=\"1\" positions=\"" + list + "\"/></groups><drums>";
    for (int r = 1; r <= 5; ++r)
        x += "<d id=\"" + std::to_string(r) + "\" window=\"3\" symbols=\"1\"/>";
    return x + "</drums><symbols><s id=\"1\"/></symbols><coins><c id=\"1\" price=\"1\"/></coins></m>";
}

struct SlotSound : SlotModelFixture {
    BVMSlotModelPtr m;
    std::vector<int> played;
    void SetUp() override
    {
        rec->hear(BVES::ePlayReelSpin);
        m = fromText(machine());
    }
    int spin(int win)
    {
        rec->heard.clear();
        m->eventSend(BVES::eSpinStart);
        EXPECT_EQ(rec->heard.size(), 1u);
        int n = rec->heard.empty() ? -1 : slotUnbox<int32_t>(rec->heard[0].data, -1);
        m->winSet(win);
        m->statisticsUpdate();
        return n;
    }
};

TEST_F(SlotSound, MoodSchemeFollowsTheRecentResults)
{
    EXPECT_EQ(spin(0), 2);  // initial histories: Normal[0]
    EXPECT_EQ(spin(0), 2);  // Normal[1] still true
    EXPECT_EQ(spin(0), 1);  // three losses on 20 lines
    EXPECT_EQ(spin(0), 1);
    EXPECT_EQ(spin(0), 5);  // four losses on 20 lines
    EXPECT_EQ(spin(60), 5); // the big win is not known before this spin ends
    EXPECT_EQ(spin(14), 3); // Big[0]
    EXPECT_EQ(spin(14), 3); // Big[1]
    EXPECT_EQ(spin(14), 3); // Big[2] with a normal win
}

TEST_F(SlotSound, ABonusWinPlaysFourUntilFiveSmallSpins)
{
    spin(0);
    m->eventSend(BVES::eBonusEnd, std::make_shared<BVMSlotBonusOrGambleResult>(23, 60)); // 3 bets
    EXPECT_EQ(spin(20), 4); // a spin winning its bet does not count
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(spin(0), 4) << i;
    EXPECT_NE(spin(0), 4);
}

TEST_F(SlotSound, FreeRoundsPlayZero)
{
    m->freeroundSet(3, 3, 0, 1);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(spin(0), 0);
}

TEST_F(SlotSound, BonusEndRowsReplaceTheNewestEntries)
{
    struct Case {
        int64_t win; // whole units; the last bet is 20
        bool unique, big, normal, loss;
        size_t uniqueGrows;
    } cases[] = {
        {50, true, true, false, false, 1},  // 2.5 bets and more: a unique entry
        {40, false, true, false, false, 0}, // 2 bets: the newest unique entry cleared
        {20, true, false, true, false, 0},  // 1 bet: unique left as it was
        {19, true, false, false, true, 0},  // less: nothing but the win
    };
    for (auto c : cases) {
        auto model = fromText(machine());
        model->winSet(0);
        model->statisticsUpdate();
        model->m_isUniqueWinList[0] = true;
        size_t before = model->m_isUniqueWinList.size();
        model->eventSend(BVES::eBonusEnd, std::make_shared<BVMSlotBonusOrGambleResult>(23, c.win));
        EXPECT_EQ(model->m_wins[0], c.win);
        EXPECT_EQ(model->m_isUniqueWinList.size(), before + c.uniqueGrows) << c.win;
        EXPECT_EQ(model->m_isUniqueWinList[0], c.unique) << c.win;
        EXPECT_EQ(model->m_isBigWinList[0], c.big) << c.win;
        EXPECT_EQ(model->m_isNormalWinList[0], c.normal) << c.win;
        EXPECT_EQ(model->m_isLossList[0], c.loss) << c.win;
    }
}

TEST_F(SlotSound, RotatingSchemeOfTheRotatingMachine)
{
    auto r = model("slots_m3roridu");
    ASSERT_TRUE(r->init(Common::BVData::bvDataFromString(machine())));
    EXPECT_EQ(r->playSpinSound(), 1);
    EXPECT_EQ(r->playSpinSound(), 1);
    int third = r->playSpinSound();
    EXPECT_GE(third, 2);
    EXPECT_LE(third, 5);
    // After that: 1-10 differing from the last, where a drawn 1 is followed by a second 1
    // and then by 2-5.
    enum { Drawn, SecondOne, LowAgain } next = Drawn;
    int prev = third;
    int ones = 0;
    for (int i = 0; i < 300; ++i) {
        int n = r->playSpinSound();
        if (next == SecondOne) {
            EXPECT_EQ(n, 1);
            next = LowAgain;
        } else if (next == LowAgain) {
            EXPECT_GE(n, 2);
            EXPECT_LE(n, 5);
            next = Drawn;
        } else {
            EXPECT_NE(n, prev);
            EXPECT_GE(n, 1);
            EXPECT_LE(n, 10);
            if (n == 1) {
                next = SecondOne;
                ++ones;
            }
        }
        prev = n;
    }
    EXPECT_GT(ones, 0);
    EXPECT_EQ(BVMSlotModel::random(4, 4, 4), 4);
}

TEST_F(SlotSound, LongRunsBelowSeventyPercentDraw)
{
    std::set<int> seen;
    for (int round = 0; round < 40; ++round) {
        auto model = fromText(machine());
        for (int i = 0; i < 25; ++i) {
            model->winSet(i % 5 == 0 ? 60 : 0); // 60% of the bets
            model->statisticsUpdate();
        }
        std::fill(model->m_isLossList.begin(), model->m_isLossList.end(), false);
        std::fill(model->m_isBigWinList.begin(), model->m_isBigWinList.end(), false);
        std::fill(model->m_isNormalWinList.begin(), model->m_isNormalWinList.end(), false);
        std::fill(model->m_isUniqueWinList.begin(), model->m_isUniqueWinList.end(), false);
        seen.insert(model->playSpinEmotionSheme());
    }
    EXPECT_EQ(seen, (std::set<int>{1, 2, 5}));

    auto fair = fromText(machine());
    for (int i = 0; i < 25; ++i) {
        fair->winSet(i % 5 == 0 ? 70 : 0);
        fair->statisticsUpdate();
    }
    std::fill(fair->m_isLossList.begin(), fair->m_isLossList.end(), false);
    std::fill(fair->m_isNormalWinList.begin(), fair->m_isNormalWinList.end(), false);
    std::fill(fair->m_isBigWinList.begin(), fair->m_isBigWinList.end(), false);
    EXPECT_EQ(fair->playSpinEmotionSheme(), 1);
}

} // namespace
} // namespace BV::Test::SlotModel
