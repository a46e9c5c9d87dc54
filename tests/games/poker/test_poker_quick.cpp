// The poker quick-play screen through its template: what it preselects for an entry, how
// several switched-on values resolve into one table's players and betting type, and the
// bet title it shows.
#include "tests/game/conventions/BVConventionPages.h"

#include "games/poker/BVMPokerConvention.h"
#include "game/conventions/BVVConventionChoice.h"
#include "games/poker/views/BVVPokerConvention.h"
#include "games/poker/views/BVVPokerQuickConvention.h"

#include <gtest/gtest.h>

namespace BV::Test {
namespace {

using Game::Poker::BVVPokerQuickConvention;
using Game::Poker::Convention::BVMPokerConvention;
using Multi = Views::BVVSelectableMultiGroup;
using Values = std::vector<std::string>;

// Opens the poker screens through the shared page fixture, works their controls and reads the
// convention behind them. The quick-play tests go from an entry key to the switched-on groups and
// on to the model's places and betting type. The create-screen test calls the change handlers
// directly and then reads the model and the button. Each opened screen must be closed before the
// next one opens, because the fixture keeps a single current screen that the group lookups depend
// on.
const QuickOpener poker = quickOf<BVVPokerQuickConvention>();

struct PokerQuick : BVConventionFixture {
    void close()
    {
        // The screen may be null when an opening failed, so only a real one is destroyed. Dropping
        // the pointer lets the next loop pass start without the old screen.
        if (screen)
            screen->destroy();
        screen = nullptr;
        probe.step();
    }
};

TEST_F(PokerQuick, SeveralValuesResolve)
{
    struct Case {
        const char* group;
        Values on;
        int32_t places, typeBet; // -1: not checked
    };
    // For places, 6 wins wherever it is switched on, and otherwise 2 wins over 4, so neither the
    // largest value nor the first one listed decides. For the betting type the smallest number
    // wins: 3, 2 and 1 together give 1.
    for (const Case& c : std::vector<Case>{
             {"Places", {"4", "6"}, 6, -1},
             {"Places", {"2", "4"}, 2, -1},
             {"Places", {"6", "2", "4"}, 6, -1},
             {"Places", {"4"}, 4, -1},
             {"Type", {"3", "1"}, -1, 1},
             {"Type", {"2"}, -1, 2},
             {"Type", {"3", "2", "1"}, -1, 1},
         }) {
        // The "unl" entry starts at type 3, so the expected 1 and 2 can come only from the
        // selection made below.
        auto s = poker(*this, "pokers_texas", "unl");
        ASSERT_TRUE(s && s->m_model);
        auto g = groupOf<Multi>(*this, c.group);
        ASSERT_TRUE(g) << c.group;
        g->setSelected(c.on);
        // The model is read only after this step, once the new selection has been through a frame.
        probe.step();
        auto& m = as<BVMPokerConvention>(*s->m_model);
        if (c.places >= 0) {
            EXPECT_EQ(m.m_placeCount, c.places) << c.group << " " << c.on.size();
        }
        if (c.typeBet >= 0) {
            EXPECT_EQ(m.m_typeBet, c.typeBet) << c.group << " " << c.on.size();
        }
        close();
    }
}

TEST_F(PokerQuick, StartSwitchesOnTheEntrysPresets)
{
    struct Case {
        const char* key;
        Values type;
        int32_t typeBet;
    };
    // The group holds the type as text and the model as a number; both must agree with the entry,
    // while places start at 6 for all three.
    for (const Case& c : std::vector<Case>{{"lim", {"1"}, 1}, {"pot", {"2"}, 2}, {"unl", {"3"}, 3}}) {
        auto s = poker(*this, "pokers_texas", c.key);
        ASSERT_TRUE(s && s->m_model) << c.key;
        EXPECT_EQ(groupOf<Multi>(*this, "Places")->selectedValues(), Values{"6"}) << c.key;
        EXPECT_EQ(groupOf<Multi>(*this, "Type")->selectedValues(), c.type) << c.key;
        EXPECT_EQ(as<BVMPokerConvention>(*s->m_model).m_typeBet, c.typeBet) << c.key;
        EXPECT_EQ(s->m_model->m_placeCount, 6) << c.key;
        ASSERT_TRUE(s->m_betTitle);
        EXPECT_EQ(s->m_betTitle->text(), "Max Buy-in");
        close();
    }
}

} // namespace
} // namespace BV::Test

namespace BV::Test {
namespace {

using Game::Poker::BVVPokerConvention;
// The create screen has its own opener but shares the fixture, and with it close().
const CreateOpener pokerCreate = createOf<BVVPokerConvention>();

TEST_F(PokerQuick, TheCreateScreenShowsTheBlindsAndNeedsTheBuyIn)
{
    // The balance lies between the two buy-ins picked below, 25000 and 500000, so one enables the
    // button and the other disables it.
    host->money = 200000;
    auto s = std::dynamic_pointer_cast<BVVPokerConvention>(pokerCreate(*this, "pokers_texas"));
    ASSERT_TRUE(s && s->m_model && s->m_betDropdown);
    auto& m = as<BVMPokerConvention>(*s->m_model);
    ASSERT_FALSE(s->m_betDropdown->options().empty());
    // The chip price is 10000 / 50 = 200, shown over 100 as 2 and then doubled. The fourth option
    // works the same way: 500000 / 50 = 10000 gives 100/200.
    EXPECT_EQ(s->m_betDropdown->options().front(), "2/4"); // 10000 at 50 chips
    EXPECT_EQ(s->m_betDropdown->options()[3], "100/200");
    EXPECT_EQ(s->m_typeBetSelectable->selectedValue(), "3");
    s->onBetChangePoker(1); // 25000: within the balance
    EXPECT_EQ(m.m_bet, 25000);
    EXPECT_EQ(m.m_chipPrice, 500);
    EXPECT_TRUE(s->m_createButton->interactable());
    // The model takes the bet even though the balance can't cover it; only the create button holds
    // the player back.
    s->onBetChangePoker(3); // 500000: above it
    EXPECT_EQ(m.m_bet, 500000);
    EXPECT_FALSE(s->m_createButton->interactable());
    s->m_typeBetSelectable->setSelected("1");
    s->onTypeBetChange(true);
    EXPECT_EQ(m.m_typeBet, 1);
    close();
}

} // namespace
} // namespace BV::Test
