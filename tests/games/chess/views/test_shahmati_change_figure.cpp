// The promotion prompt drawn over a table view: the own colour's four pieces only, a button
// sending its piece and hiding the window, the time-out sending the queen, one answer only,
// the countdown, and the window's geometry on every device profile.

#include "tests/game/views/BVGameViewFixture.h"
#include "tests/support/BVGeometryCheck.h"
#include "tests/support/BVOnDevice.h"
#include "tests/support/BVTableShots.h"

#include "games/chess/BVMShahmatiPlace.h"
#include "games/chess/modal/BVMShahmatiChangeFigure.h"
#include "games/chess/views/BVVShahmatiChangeFigure.h"
#include "model/tables/BVMPlace.h"
#include "ui/style/BVVStyle.h"

#include <gtest/gtest.h>

namespace BV::Test {
namespace {

using namespace Game::Shahmati;
using Modal::BVMShahmatiChangeFigure;
using Modal::BVVShahmatiShahmatiChangeFigure;

// The own seat's records, caught where the controller would send them.
class SeatRecorder : public BVMShahmatiPlaceMy {
public:
    // The seat gets a BVMPlace of its own, and open() sets the clock fields on it before each
    // prompt.
    SeatRecorder() : BVMShahmatiPlaceMy(2, std::make_shared<Models::BVMPlace>(), nullptr) {}
};

struct ChangeFigure : BVGameViewFixture {
    std::shared_ptr<BVMShahmatiPlaceMy> seat = std::make_shared<SeatRecorder>();

    // Asks for the promotion of the move 12 to 4 with path id 7. Colour and clock go on the seat
    // before the choice is made from it: with a turn time of 0, `seconds` alone is the period, so
    // 3 gives 3.0. The result can be null, so callers assert it first.
    std::shared_ptr<BVVShahmatiShahmatiChangeFigure> open(int32_t color, int32_t seconds)
    {
        seat->m_color = color;
        seat->m_place->m_gameTime = seconds;
        seat->m_place->m_turnTime = 0;
        auto choice = std::make_shared<BVMShahmatiChangeFigure>(seat, 12, 4, 7);
        auto prompt = Modal::showChangeFigure(*view, choice);
        run(100);
        return prompt;
    }
    // A missing button counts as not shown, and so does one whose parent is switched off. For the
    // seat's own colour a missing button therefore fails the comparison with true.
    bool shown(const std::shared_ptr<Platform::BVButton>& b) const { return b && b->node()->activeInHierarchy(); }
};

TEST_F(ChangeFigure, OnlyTheOwnColoursPiecesShowAndAButtonAnswersOnce)
{
    for (int32_t color : {1, 2}) {
        auto p = open(color, 30);
        ASSERT_TRUE(p);
        EXPECT_TRUE(p->isShowModal());
        // Comparing with `color == 1` checks both directions: the white button must show for
        // colour 1 and must not show for colour 2.
        EXPECT_EQ(shown(p->m_buttonQueen), color == 1);
        EXPECT_EQ(shown(p->m_buttonKnight), color == 1);
        EXPECT_EQ(shown(p->m_buttonQueenBlack), color == 2);
        EXPECT_EQ(shown(p->m_buttonRookBlack), color == 2);
        EXPECT_EQ(p->m_from, 12);
        EXPECT_EQ(p->m_to, 4);
        EXPECT_EQ(p->m_pathId, 7);
        EXPECT_FALSE(p->m_buttonRookLabel->text().empty());
        // Taken before the press, so the answer can still be asked for once the window has hidden.
        auto choice = p->choice();
        ASSERT_TRUE(probe.press(color == 2 ? p->m_buttonRookBlack->node() : p->m_buttonRook->node()));
        run(200);
        EXPECT_TRUE(choice->answered());
        EXPECT_FALSE(p->isShowModal()) << "the window hides after the choice";
    }
}

TEST_F(ChangeFigure, TheTimeOutSendsTheQueenAndTheCountdownRuns)
{
    // Three seconds in all: open() runs 100 ms, the next run brings it to 1100 with the prompt
    // still open, and the last to 3600, past the period.
    auto p = open(1, 3);
    ASSERT_TRUE(p);
    auto choice = p->choice();
    EXPECT_EQ(choice->period(), 3.0);
    run(1000);
    ASSERT_TRUE(p->timerLabel);
    // Only the minutes part is compared, so the test does not depend on which second the label has
    // reached.
    EXPECT_EQ(p->timerLabel->text().substr(0, 2), "0:");
    EXPECT_FALSE(choice->answered());
    run(2500);
    EXPECT_TRUE(choice->answered()) << "the queen went at the time-out";
    // A press that comes after the time-out must not send a second piece for the same move.
    EXPECT_FALSE(choice->choose(2)) << "nothing after the answer";
}

// The test parameter is the name of the device profile. GetParam() is static and gtest sets the
// value before it makes the fixture, so it can be read here although WithParamInterface is the
// later base.
struct ChangeFigureOnDevice : BVOnDevice<ChangeFigure>, ::testing::WithParamInterface<const char*> {
    ChangeFigureOnDevice() : BVOnDevice(GetParam(), true) {}
};

TEST_P(ChangeFigureOnDevice, TheWindowFits)
{
    for (int32_t color : {1, 2}) {
        auto p = open(color, 30);
        ASSERT_TRUE(p);
        // check() answers with the problems as text, empty when there are none, so a failure
        // prints what does not fit.
        EXPECT_EQ(check(p->node()), "") << color;
        p->hideModal();
        run(100);
    }
}

INSTANTIATE_TEST_SUITE_P(Profiles, ChangeFigureOnDevice,
                         ::testing::Values("phone-portrait", "phone-landscape", "tablet-portrait", "tablet-landscape"),
                         BV::Test::profileTestName);

} // namespace
} // namespace BV::Test

#ifdef BV_CHESS_VIEWS_WINDOW
#include "tests/window/BVWindowFixture.h"
#include "tests/support/BVDrawnCheck.h"

#include <filesystem>

namespace BV::Test {
namespace {

// A suite name of its own lets the drawing run on a shorter list of profiles. The tests of
// ChangeFigureOnDevice are not repeated under it, because gtest ties a test to the fixture it
// names.
struct ChangeFigureShots : ChangeFigureOnDevice {};

// Drawn to be looked at; the pictures go to BV_SHOTS_DIR when it is set.
TEST_P(ChangeFigureShots, BothColoursDrawn)
{
    if (!haveDisplay())
        GTEST_SKIP() << "no display (DISPLAY unset): the window tests run under xvfb-run";
    const auto dir = shotsDir(tmp);
    Platform::BVWindow window(scene, profile);
    std::string error;
    if (!window.open("chess", error))
        GTEST_SKIP() << "no window: " << error;
    for (int32_t color : {1, 2}) {
        auto p = open(color, 30);
        ASSERT_TRUE(p);
        probe.step(3);
        // Colour and profile are both in the name, so no run overwrites another's picture: colour
        // 1 on the first profile gives shahmati-promotion-1-phone-portrait.png.
        auto file = dir / ("shahmati-promotion-" + std::to_string(color) + "-" + GetParam() + ".png");
        ASSERT_TRUE(window.draw(file, &error)) << error;
        EXPECT_GT(std::filesystem::file_size(file), 0u);
        // The window and the four pieces of my colour to choose from, drawn on the screen.
        EXPECT_TRUE(drawnOnScreen(scene, p->node(), "the window")) << color;
        const auto buttons =
            color == 1 ? std::vector{p->m_buttonQueen, p->m_buttonRook, p->m_buttonBishop, p->m_buttonKnight}
                       : std::vector{p->m_buttonQueenBlack, p->m_buttonRookBlack, p->m_buttonBishopBlack,
                                     p->m_buttonKnightBlack};
        for (const auto& b : buttons)
            EXPECT_TRUE(drawnOnScreen(scene, b ? b->node() : nullptr, "a piece to choose")) << color;
        // The prompt is hidden before the next colour opens, so that each picture holds one
        // window.
        p->hideModal();
        run(100);
    }
}

INSTANTIATE_TEST_SUITE_P(Profiles, ChangeFigureShots, ::testing::Values("phone-portrait", "tablet-landscape"),
                         BV::Test::profileTestName);

} // namespace
} // namespace BV::Test
#endif
