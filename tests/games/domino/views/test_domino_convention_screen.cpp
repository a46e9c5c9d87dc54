// The create-table screen of the domino games: classical offers the score and the drawing,
// the other games show 100 and drawing on and let neither be changed.
#include "tests/games/durak/ui/BVConventionFixture.h"

#include "games/domino/BVMDominoConvention.h"
#include "games/domino/views/BVVDominoConvention.h"

#include "ui/view/BVVSelectable.h"

#include <gtest/gtest.h>

namespace BV::Test {
namespace {

using Game::Domino::BVVDominoConvention;
using Game::Domino::Convention::BVMDominoConvention;

struct DominoConventionScreen : BVConventionFixture {
    // Each call builds a new screen for the given game; the fixture's `screen` must be destroyed
    // before the next call in the same test.
    std::shared_ptr<BVVDominoConvention> open(const char* handle)
    {
        return createScreen<BVVDominoConvention>(BVVDominoConvention::registerTemplate(), handle);
    }
    // Null when the screen's model is of another type, so the tests assert it before reading any
    // field.
    static std::shared_ptr<BVMDominoConvention> modelOf(const std::shared_ptr<BVVDominoConvention>& s)
    {
        return std::dynamic_pointer_cast<BVMDominoConvention>(s->m_model);
    }
};

TEST_F(DominoConventionScreen, ClassicalOffersTheScoreAndTheDrawing)
{
    auto s = open("domino_classical");
    ASSERT_TRUE(s && modelOf(s));
    EXPECT_EQ(s->m_maxscoreSelectable->selectedValue(), "100");
    EXPECT_EQ(s->m_doborSelectable->selectedValue(), "2");
    for (const char* v : {"50", "100", "150"})
        EXPECT_TRUE(s->m_maxscoreSelectable->getSelectable(std::string(v))->interactable()) << v;
    // The selection is set first and the change handler is called by hand after it; the model is
    // checked only once both handlers have run.
    s->m_maxscoreSelectable->setSelected(std::string("150"));
    s->onMaxscoreChange(true);
    s->m_doborSelectable->setSelected(std::string("1"));
    s->onDoborChange(true);
    EXPECT_EQ(modelOf(s)->m_maxScore, 150);
    // The option's value is not the model's value: choosing "1" stores 0, which is drawing
    // switched off, while "2" is the option for drawing on.
    EXPECT_EQ(modelOf(s)->m_dobor, 0);
}

TEST_F(DominoConventionScreen, TheOtherGamesShowAHundredWithDrawingFixed)
{
    for (const char* handle : {"domino_osel", "domino_kozel"}) {
        auto s = open(handle);
        ASSERT_TRUE(s && modelOf(s)) << handle;
        EXPECT_EQ(s->m_maxscoreSelectable->selectedValue(), "100") << handle;
        EXPECT_EQ(s->m_doborSelectable->selectedValue(), "2") << handle;
        // Only the options that are not selected are locked. The fixed drawing option "2" stays
        // interactable, as the last check of the loop expects.
        EXPECT_FALSE(s->m_maxscoreSelectable->getSelectable(std::string("50"))->interactable()) << handle;
        EXPECT_FALSE(s->m_maxscoreSelectable->getSelectable(std::string("150"))->interactable()) << handle;
        EXPECT_FALSE(s->m_doborSelectable->getSelectable(std::string("1"))->interactable()) << handle;
        EXPECT_TRUE(s->m_doborSelectable->getSelectable(std::string("2"))->interactable()) << handle;
        // The loop opens one screen per game, so the first is taken down before the second is
        // built.
        screen->destroy();
        screen.reset();
    }
}

} // namespace
} // namespace BV::Test
