// The lock of "domino_osel" on the own seat: offered with a 12-step blink of 210 ms on the
// manual clock, switched by the button touches, hidden when the move goes out; the other
// games never show it.
#include "tests/games/domino/BVDominoFixture.h"

namespace BV::Test::Domino {
namespace {

const int32_t me = BVPackPeer::kUser;

// The default argument lets the test framework build the fixture with no arguments, while a
// derived fixture can pass another game's handle. The handle goes both to the table and, through
// m_handle, to the view's start().
struct DominoLocks : DominoTest {
    explicit DominoLocks(const char* handle = "domino_osel") : DominoTest(dominoTable(handle)), m_handle(handle) {}
    void SetUp() override
    {
        // A fatal failure here ends the set-up, so my() is known to be non-null before it is
        // dereferenced below.
        ASSERT_TRUE(begin());
        ASSERT_TRUE(deal("33,44,26"));
        ASSERT_TRUE(my());
        my()->m_placeDomino = locks;
        locks->start(my(), m_handle, true);
        // The line now shows 3 and 4 at its ends, so of the dealt hand the doubles 33 and 44 fit
        // and 26 does not.
        ASSERT_TRUE(move(kLeft, R"(end1="34")"));
    }
    // "Y", "R", "G" for the buttons shown, "N" for the nick, then the lock icons shown.
    std::string state() const
    {
        // The letters keep a fixed order and add up, so comparing with "Y0" also proves that red,
        // green and the nick are hidden.
        std::string s = std::string(locks->m_yellow ? "Y" : "") + (locks->m_red ? "R" : "") + (locks->m_green ? "G" : "") +
                        (locks->m_nick ? "N" : "");
        int32_t icons = 0;
        for (const auto& b : my()->m_hand->bones())
            icons += locks->isLockIcon(b) ? 1 : 0;
        return s + std::to_string(icons);
    }
    // Runs the clock to the blink's next step.
    bool nextStep()
    {
        // The schedule is looked up afresh on each call. Once the blink has ended there is none,
        // and the result is false with the clock left alone.
        auto s = schedule(BVVDominoLocks::kAnimateEvent);
        if (!s)
            return false;
        client.stepTo(s->dueTime());
        return true;
    }
    // The seat holds this same object through m_placeDomino, so the tests read the very view that
    // the game drives.
    std::shared_ptr<BVVDominoLocks> locks = std::make_shared<BVVDominoLocks>();
    std::string m_handle;
};

struct DominoLocksClassical : DominoLocks {
    DominoLocksClassical() : DominoLocks("domino_classical") {}
};

TEST_F(DominoLocks, TheBlinkRunsTwelveStepsAndEndsOnYellowWithTheLockOff)
{
    EXPECT_EQ(state(), "N0");
    EXPECT_EQ(locks->m_titleYellow, "unlock");
    EXPECT_EQ(locks->m_titleRed, "lock");
    EXPECT_EQ(locks->m_titleGreen, "Lock?") << "the blink's green button reads words";
    ASSERT_TRUE(offer(me, R"(set1="33" set2="44")"));
    EXPECT_TRUE(my()->m_lockShow);
    EXPECT_EQ(state(), "Y0");
    auto first = schedule(BVVDominoLocks::kAnimateEvent);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->m_delay, 210);
    EXPECT_EQ(first->m_period, 210);
    // Each entry is the state after that step. Yellow already stands before step 0, so each colour
    // holds for two periods, 420 ms, and the last step leaves yellow in place.
    const char* steps[] = {"Y0", "R2", "R2", "G2", "G2", "Y0", "Y0", "R2", "R2", "G2", "G2", "Y0"};
    for (int32_t n = 0; n < 12; ++n) {
        ASSERT_TRUE(nextStep()) << n;
        EXPECT_EQ(state(), steps[n]) << "step " << n;
    }
    EXPECT_FALSE(schedule(BVVDominoLocks::kAnimateEvent));
    EXPECT_EQ(locks->m_animCount, 0);
    EXPECT_FALSE(my()->m_lock);
    EXPECT_TRUE(my()->m_lockShow);
}

TEST_F(DominoLocks, AnyTouchDuringTheBlinkSwitchesTheLockOnAndStopsIt)
{
    struct Case {
        const char* button;
        int32_t steps;
    };
    // The last case touches red after one step, when yellow is still the button shown: the handler
    // called does not have to match the visible colour.
    for (const auto& c : std::vector<Case>{{"red", 2}, {"green", 4}, {"yellow", 6}, {"red", 1}}) {
        // The blink is started directly, with no offer of doubles, which is why the red state
        // below counts no icons: "R0" and not "R2". Each pass also starts with the lock left on by
        // the one before.
        model()->locksOffer();
        for (int32_t n = 0; n < c.steps; ++n)
            ASSERT_TRUE(nextStep());
        const std::string b = c.button;
        if (b == "red")
            locks->onButtonRedTouch(*model());
        else if (b == "green")
            locks->onButtonGreenTouch(*model());
        else
            locks->onButtonYellowTouch(*model());
        EXPECT_TRUE(my()->m_lock) << b << " " << c.steps;
        EXPECT_FALSE(schedule(BVVDominoLocks::kAnimateEvent)) << b;
        EXPECT_EQ(locks->m_animCount, 0);
        EXPECT_EQ(state(), "R0") << b;
    }
    // Without a blink the red button switches the lock off.
    locks->onButtonRedTouch(*model());
    // The same red touch switched the lock on in the loop above; the running blink makes the
    // difference.
    EXPECT_FALSE(my()->m_lock);
    EXPECT_EQ(state(), "Y0");
}

TEST_F(DominoLocks, TheLockIconsShowOnThePlayableDoublesWhileTheLockIsOn)
{
    ASSERT_TRUE(offer(me, R"(set1="33" set2="44")"));
    model()->lockOn();
    EXPECT_EQ(state(), "R2");
    EXPECT_TRUE(locks->isLockIcon(mine("33")));
    EXPECT_FALSE(locks->isLockIcon(mine("26")));
    model()->lockOff();
    EXPECT_EQ(state(), "Y0");
    // The move goes out: the buttons are hidden and the nick is back.
    model()->lockOn();
    model()->myTurnWithBone(mine("33"), 0);
    ASSERT_TRUE(sent(1));
    EXPECT_FALSE(my()->m_lockShow);
    EXPECT_FALSE(my()->m_lock);
    EXPECT_EQ(state(), "N0");
}

TEST_F(DominoLocks, ARestartedSeatViewRestoresTheButtonsWithoutTheBlink)
{
    ASSERT_TRUE(offer(me, R"(set1="33" set2="44")"));
    model()->lockOn();
    auto again = std::make_shared<BVVDominoLocks>();
    my()->m_placeDomino = again;
    // The new view saw neither the offer nor lockOn(), so red can only come from state kept
    // outside the view. The checks read it directly because state() still looks at the old one.
    again->start(my(), "domino_osel", true);
    EXPECT_TRUE(again->m_red);
    EXPECT_FALSE(again->m_yellow);
    EXPECT_FALSE(again->m_nick);
    EXPECT_EQ(again->m_animCount, 0);
    EXPECT_FALSE(schedule(BVVDominoLocks::kAnimateEvent));
}

TEST_F(DominoLocksClassical, TheButtonsStayHiddenWithTheirDefaultTitles)
{
    EXPECT_EQ(locks->m_titleYellow, "");
    EXPECT_EQ(locks->m_titleRed, "");
    EXPECT_EQ(locks->m_titleGreen, "");
    ASSERT_TRUE(offer(me, R"(set1="33" set2="44")"));
    // The offer is the same as in the other tests, but this game records no doubles from it, so
    // neither lock nor blink begins.
    EXPECT_TRUE(game->m_doubles.empty());
    EXPECT_FALSE(my()->m_lockShow);
    EXPECT_EQ(state(), "N0");
    EXPECT_FALSE(schedule(BVVDominoLocks::kAnimateEvent));
    model()->myTurnWithBone(mine("33"), 0);
    ASSERT_TRUE(sent(1));
    EXPECT_EQ(lastTurn(), R"(<turn end1="33"/>)");
}

} // namespace
} // namespace BV::Test::Domino
