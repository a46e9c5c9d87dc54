// The Devatka create-table screen: the deck group starts on the stored deck and writes the
// chosen option's code into the settings.

#include "tests/games/durak/ui/BVConventionFixture.h"

#include "games/devatka/BVMDevatkaConvention.h"
#include "games/devatka/views/BVVDevatkaConvention.h"

#include "ui/view/BVVSelectable.h"

#include <gtest/gtest.h>

namespace BV::Test {
namespace {

using Game::Devatka::Convention::BVMDevatkaConvention;
using Game::Devatka::Convention::BVVDevatkaConvention;

// Stores a set of options with deck code 2, opens the create-table screen and checks that both its
// model and its deck group took up that code. It then picks another option and follows it through
// the model into the saved data.
struct DevatkaConventionScreen : BVConventionFixture {};

TEST_F(DevatkaConventionScreen, AStoredDeckIsPreselectedAndAChoiceIsKept)
{
    {
        // The inner block ends this object's life before the screen is made, so the 2 found later
        // can only have come through storage.
        BVMDevatkaConvention stored("devatka");
        stored.useDefault();
        stored.m_deck = 2;
        ASSERT_TRUE(stored.storeConvention(stored.saveConvention(false)));
    }
    auto s = createScreen<BVVDevatkaConvention>(BVVDevatkaConvention::convention(), "devatka");
    ASSERT_TRUE(s);
    auto model = std::dynamic_pointer_cast<BVMDevatkaConvention>(s->m_model);
    ASSERT_TRUE(model);
    EXPECT_EQ(model->m_deck, 2);
    ASSERT_TRUE(s->m_deckSelectable);
    EXPECT_EQ(s->m_deckSelectable->selectedValue(), "2");

    s->m_deckSelectable->setSelected("1");
    s->onMaxscoreChange(true);
    EXPECT_EQ(model->m_deck, 1);
    // Saving again shows that the choice reaches the data under "deck", beyond the model's field.
    auto wire = model->saveConvention(false);
    ASSERT_TRUE(wire);
    EXPECT_EQ(wire->attrInt("deck"), 1);
}

} // namespace
} // namespace BV::Test
