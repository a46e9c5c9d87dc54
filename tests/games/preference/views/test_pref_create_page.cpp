// The Preference create-table page on screen: a variant chosen on the page brings its choices
// and fixes its rules a moment later; the bet and the whist price move together.
#include "tests/games/durak/ui/BVConventionFixture.h"

#include "games/preference/BVMPrefConvention.h"
#include "games/preference/views/BVVPrefConvention.h"

#include "game/conventions/BVVConventionChoice.h"
#include "ui/view/BVVSelectable.h"

#include <gtest/gtest.h>

namespace BV::Test {
namespace {

using namespace Game::Pref;

// The page is opened in the constructor, where a gtest assertion cannot stop the test, so each
// test on it begins by asserting `page && model()`. The order matters, since model() dereferences
// the page.
struct PrefCreatePage : BVConventionFixture {
    std::shared_ptr<BVVPrefConvention> page;
    PrefCreatePage() { page = createScreen<BVVPrefConvention>(BVVPrefConvention::registerTemplate(), "preference"); }
    std::shared_ptr<Convention::BVMPrefConvention> model() const
    {
        // Gives null when the page's model is of another type, which the opening assertion turns
        // into a clear failure.
        return std::dynamic_pointer_cast<Convention::BVMPrefConvention>(page->m_model);
    }
    // One flag for each option in the group's order, so comparing whole vectors checks the number
    // of options as well as which can be pressed.
    static std::vector<bool> pressable(const std::shared_ptr<Views::BVVSelectableGroup>& g)
    {
        std::vector<bool> out;
        for (int32_t i = 0; i < g->getSelectableCount(); ++i)
            out.push_back(g->getSelectable(i)->interactable());
        return out;
    }
};

TEST_F(PrefCreatePage, ChoosingPiterFixesItsRules)
{
    ASSERT_TRUE(page && model());
    page->m_gameTypeSelectableGroup->setSelected("2");
    run(200);
    auto m = model();
    EXPECT_EQ(m->m_gameType, 2);
    EXPECT_EQ(m->m_raspasyProgress, 2);
    EXPECT_EQ(m->m_raspasyExit, 2);
    EXPECT_FALSE(m->m_whist10);
    EXPECT_TRUE(m->m_exitWithout3);
    EXPECT_EQ(page->m_raspasyProgressSelectableGroup->selectedValue(), "2");
    // Progress values count from 0, so value "2" is the third flag; options 2 and 3 stay open and
    // the selected one is among them.
    EXPECT_EQ(pressable(page->m_raspasyProgressSelectableGroup),
              (std::vector<bool>{false, false, true, true, false}));
    // Exit values count from 1, so exit 2 is the flag at index 1.
    EXPECT_EQ(pressable(page->m_raspasyExitSelectableGroup), (std::vector<bool>{false, true, true}));
    // whist10 off and locked: only "off" can be pressed; exitWithout3 on and locked.
    EXPECT_EQ(pressable(page->m_ruleGroups[0]), (std::vector<bool>{false, true}));
    // In a rule group index 0 is "on" and index 1 is "off": m_whist10 is false, so index 1 is
    // selected, while m_exitWithout3 is true and selects index 0 below.
    EXPECT_EQ(page->m_ruleGroups[0]->selectedIndex(), 1);
    EXPECT_EQ(pressable(page->m_ruleGroups[2]), (std::vector<bool>{true, false}));
    EXPECT_EQ(page->m_ruleGroups[2]->selectedIndex(), 0);
}

TEST_F(PrefCreatePage, ChoosingRostovGivesItsAllPassSettings)
{
    ASSERT_TRUE(page && model());
    page->m_gameTypeSelectableGroup->setSelected("3");
    run(200);
    // Progress 4 is the last of the five options, and exit 1 is the first of its three.
    EXPECT_EQ(model()->m_raspasyProgress, 4);
    EXPECT_EQ(model()->m_raspasyExit, 1);
    EXPECT_FALSE(model()->m_raspasySlide);
    EXPECT_EQ(page->m_raspasyExitSelectableGroup->selectedValue(), "1");
}

TEST_F(PrefCreatePage, TheBetAndTheWhistPriceMoveTogether)
{
    ASSERT_TRUE(page && model());
    ASSERT_TRUE(page->m_whistPriceDropdown);
    EXPECT_EQ(page->m_whistPriceDropdown->options().front(), "0.2");
    // The handlers take a position in the list, not an amount. They are called directly here, and
    // the other dropdown is read to see that it followed.
    page->onBetChangePref(3);
    EXPECT_EQ(page->m_whistPriceDropdown->value(), 3);
    EXPECT_EQ(page->m_whistPriceDropdown->options()[3], "10");
    // Position 4 is the price 2000, shown as "20"; the model's bet becomes 1000000 and the bet
    // dropdown moves to position 4 as well.
    page->onWhistPriceChange(4);
    EXPECT_EQ(model()->m_bet, 1000000);
    EXPECT_EQ(page->m_betDropdown->value(), 4);
}

} // namespace
} // namespace BV::Test

#include "games/preference/views/BVVPrefQuickConvention.h"

namespace BV::Test {
namespace {

// The quick-play screen: the Sochi keys show the Sochi pair and no bonus; several options on
// resolve to the key's preferred value.
TEST_F(PrefCreatePage, QuickPlayShowsTheGroupsOfItsKey)
{
    // `progress` and `exit` are the single values expected after two options were switched on;
    // `bonus` is compared only for a key that is not Sochi's.
    struct Case {
        const char* key;
        bool sochi;
        int32_t progress, exit;
        bool bonus;
    };
    for (const auto& k : std::vector<Case>{{"soch", true, 0, 1, false}, {"leningrad", false, 2, 2, true}}) {
        // The constructor has already opened the create-table page, and the second turn follows
        // the first quick screen, so the standing screen is destroyed before another is made.
        if (screen)
            screen->destroy();
        auto q = quickScreen<Game::Pref::BVVPrefQuickConvention>(Game::Pref::BVVPrefQuickConvention::registerTemplate(),
                                                                 "preference", k.key);
        ASSERT_TRUE(q && q->m_model) << k.key;
        // Both progress groups exist for either key and differ in which node is active. The bonus
        // group differs in kind: for the Sochi key its pointer is null, so it must not be touched
        // without the check further down.
        EXPECT_EQ(q->m_raspasyProgressSelectableSochi->node()->activeSelf(), k.sochi) << k.key;
        EXPECT_EQ(q->m_raspasyProgressSelectablePiter->node()->activeSelf(), !k.sochi) << k.key;
        EXPECT_EQ(q->m_bonusForPrikupSelectable != nullptr, !k.sochi) << k.key;
        auto* progress = q->m_raspasyProgressSelectable.get();
        auto* exit = q->m_raspasyExitSelectable.get();
        ASSERT_TRUE(progress && exit);
        // Two options are on in each group. For "soch" progress {0, 1} resolves to 0 and exit {1,
        // 2} to 1; for "leningrad" {2, 3} resolves to 2 in both.
        progress->setSelected(k.sochi ? std::vector<std::string>{"0", "1"} : std::vector<std::string>{"2", "3"});
        exit->setSelected(k.sochi ? std::vector<std::string>{"1", "2"} : std::vector<std::string>{"2", "3"});
        q->onProgressChange(true);
        q->onExitChange(true);
        auto m = std::dynamic_pointer_cast<Convention::BVMPrefConvention>(q->m_model);
        EXPECT_EQ(m->m_raspasyProgress, k.progress) << k.key;
        EXPECT_EQ(m->m_raspasyExit, k.exit) << k.key;
        if (!k.sochi) {
            // Here the higher value wins: with "0" and "1" both on, the bonus resolves to true, so
            // the preferred value is not simply the lowest.
            q->m_bonusForPrikupSelectable->setSelected(std::vector<std::string>{"0", "1"});
            q->onBonusChange(true);
            EXPECT_EQ(m->m_bonusForPrikup, k.bonus);
        }
    }
}

} // namespace
} // namespace BV::Test
