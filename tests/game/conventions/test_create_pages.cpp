// The create-table screens of Thousand, Joker and Debertz, driven as a person would (presses on
// the options, typing the password): what they preselect from the stored or default settings,
// what each press writes, and the settings element the create button hands on.
#include "tests/game/conventions/BVConventionPages.h"

#include "games/debertz/BVMDebertzConvention.h"
#include "games/debertz/views/BVVDebertzConvention.h"
#include "games/joker/BVMJokerConvention.h"
#include "games/joker/views/BVVJokerConvention.h"
#include "games/thousand/BVMTysachaConvention.h"
#include "games/thousand/views/BVVTysachaConvention.h"

#include "core/BVData.h"
#include "game/conventions/BVVConventionChoice.h"

#include <gtest/gtest.h>

namespace BV::Test {
namespace {

using namespace Game;
using Radio = Views::BVVSelectableGroup;

// Plays a person at the create pages and then reads the result in two places: the page's model,
// and the settings element that convAdapter receives from the create button. These openers hold no
// page and register no template until they are called, so defining them at namespace scope touches
// no fixture. Controls are found by node path under SafeArea/Viewport/Content, which ties the
// tests to the node names in the templates. Tests that go through several games close one page
// before opening the next, since the page, probe and adapter are shared fixture state.
const CreateOpener tysacha = createOf<Tysacha::BVVTysachaConvention>();
const CreateOpener joker = createOf<Joker::BVVJokerConvention>();
const CreateOpener debertz = createOf<Debertz::BVVDebertzConvention>();

struct CreatePages : BVConventionFixture {
    // Drops the reference after destroying the page and then steps once, so the next page opens in
    // a later frame than the one that went.
    void close()
    {
        if (screen)
            screen->destroy();
        screen = nullptr;
        probe.step();
    }
};

TEST_F(CreatePages, DefaultsAreSelectedOnStart)
{
    struct Case {
        const char* what;
        CreateOpener open;
        const char* handle;
        std::vector<std::pair<const char*, int32_t>> selected; // group, option index
    };
    // Indexes count the options as they stand in the group, so for a yes/no rule 0 is on and 1 is
    // off. Debertz starts with Kharkov and Greedy at 1, that is off; pressing their Option0 in the
    // presses test below sends 1.
    const std::vector<Case> cases{
        // Thousand: every rule on but the penalty and the triple five; option 0 is on.
        {"thousand", tysacha, "thousand",
         {{"Tuzovy", 0}, {"Raspisat", 0}, {"Shtraf", 1}, {"Peresdacha", 0}, {"Prikup", 0}, {"Zolotoy", 0},
          {"Bochka", 0}, {"Minus", 0}, {"Samosval", 1}}},
        {"joker", joker, "joker", {{"Places", 0}, {"GameType", 0}}},
        {"debertz", debertz, "debertz",
         {{"Places", 0}, {"Kharkov", 1}, {"Score", 0}, {"Greedy", 1}, {"Multihang", 0}, {"Responsibility", 0}, {"Replace", 0}}},
    };
    for (const auto& c : cases) {
        auto s = c.open(*this, c.handle);
        ASSERT_TRUE(s && s->m_model) << c.what;
        EXPECT_TRUE(s->isShowConvention()) << c.what << ": the countdown runs";
        for (auto [name, index] : c.selected) {
            auto g = groupOf<Radio>(*this, name);
            // groupOf gives null for a missing node, so a renamed group stops here with its name
            // and is not dereferenced.
            ASSERT_TRUE(g) << c.what << " " << name;
            EXPECT_EQ(g->selectedIndex(), index) << c.what << " " << name;
        }
        close();
    }
}

TEST_F(CreatePages, ThousandSeatsAreFixedAndTimesAChoice)
{
    auto s = tysacha(*this, "thousand");
    // The two ways of showing seats exclude each other here: no selectable group, but a fixed
    // label.
    EXPECT_FALSE(s->m_placeCountSelectable);
    ASSERT_TRUE(s->m_placeCountFixed);
    EXPECT_EQ(s->m_placeCountFixed->text(), "3 players");
    ASSERT_TRUE(s->m_timeGameDropdown);
    EXPECT_EQ(s->m_model->m_timeGame, 300);
    // One press sets both times: the game goes from 300 to 180 and the turn becomes 20.
    ASSERT_TRUE(press("SafeArea/Viewport/Content/Time/On"));
    EXPECT_EQ(s->m_model->m_timeGame, 180);
    EXPECT_EQ(s->m_model->m_timeTurn, 20);
}

TEST_F(CreatePages, PressesWriteTheSettingsTheCreateButtonSends)
{
    struct Press {
        const char* option; // below the column
        const char* attr;   // the attribute of the sent settings
        std::string want;
    };
    struct Case {
        const char* what;
        CreateOpener open;
        const char* handle;
        std::vector<Press> presses;
    };
    // What is sent is the option's value, not its position: GameType/Option1 sends 7 and
    // Places/Option2 sends 4. For the yes/no rules Option0 sends 1 and Option1 sends 0. The
    // presses pick options other than the preselected ones, so an ignored press shows up.
    const std::vector<Case> cases{
        {"thousand",
         tysacha,
         "thousand",
         {{"Shtraf/Option0", "raspisat_forfeit", "1"},
          {"Tuzovy/Option1", "ace_marriage", "0"},
          {"Minus/Option1", "bidding_minus", "0"},
          {"Samosval/Option0", "triple_five_nullify", "1"},
          {"Prikup/Option1", "sotnya_public_talon", "0"}}},
        {"joker", joker, "joker", {{"GameType/Option1", "type_game", "7"}, {"Places/Option2", "places", "4"}}},
        {"debertz",
         debertz,
         "debertz",
         {{"Score/Option1", "score_party", "501"},
          {"Kharkov/Option0", "kharkov", "1"},
          {"Greedy/Option0", "gredy", "1"},
          {"Places/Option1", "places", "3"}}},
    };
    for (const auto& c : cases) {
        c.open(*this, c.handle);
        for (const auto& p : c.presses)
            ASSERT_TRUE(press(std::string("SafeArea/Viewport/Content/") + p.option)) << c.what << " " << p.option;
        // Cleared so that the element found below must come from this press of the button and not
        // from an earlier case.
        convAdapter->applied = nullptr;
        ASSERT_TRUE(press("SafeArea/Bottom/Inner/CreateButton")) << c.what;
        ASSERT_TRUE(convAdapter->applied) << c.what;
        // Compared after all the presses, so one that undid another would be noticed. The dash
        // stands for a missing attribute and equals no wanted value.
        for (const auto& p : c.presses)
            EXPECT_EQ(convAdapter->applied->attrStr(p.attr).value_or("-"), p.want) << c.what << " " << p.attr;
        close();
    }
}

TEST_F(CreatePages, MinusIsPointsNotAFlag)
{
    auto s = tysacha(*this, "thousand");
    auto& m = as<Tysacha::Convention::BVMTysachaConvention>(*s->m_model);
    // Off is pressed first because on is the default; the second press then has a change to make.
    ASSERT_TRUE(press("SafeArea/Viewport/Content/Minus/Option1"));
    EXPECT_EQ(m.m_minus, 0);
    ASSERT_TRUE(press("SafeArea/Viewport/Content/Minus/Option0"));
    EXPECT_EQ(m.m_minus, Tysacha::Convention::BVMTysachaConvention::kMinusOn);
}

TEST_F(CreatePages, APrivateTableTakesTheTypedPassword)
{
    // The first element names std::pair so that the braced ones after it can take their type from
    // it.
    for (auto [open, handle] : {std::pair{&tysacha, "thousand"}, {&joker, "joker"}, {&debertz, "debertz"}}) {
        auto s = (*open)(*this, handle);
        ASSERT_TRUE(press("SafeArea/Viewport/Content/Private/Slider")) << handle;
        EXPECT_TRUE(s->m_model->m_private) << handle;
        ASSERT_TRUE(probe.type(part("SafeArea/Viewport/Content/PasswordInputField")->path(), "пароль7")) << handle;
        EXPECT_EQ(s->m_model->m_password, "пароль7") << handle;
        // The same slider switches the private table off again, and the model must not keep a
        // password for an open table.
        ASSERT_TRUE(press("SafeArea/Viewport/Content/Private/Slider")) << handle;
        EXPECT_EQ(s->m_model->m_password, "") << handle << ": switched off, the password goes";
        close();
    }
}

TEST_F(CreatePages, TheNextScreenStartsFromTheStoredSettings)
{
    auto s = debertz(*this, "debertz");
    ASSERT_TRUE(press("SafeArea/Viewport/Content/Score/Option1"));
    // The controller stores what it is handed; here the stand-in does what it would.
    s->m_model->storeConvention(s->m_model->saveConvention(false));
    // The first page is closed before the second opens, so the choice has to travel through the
    // stored settings. Score starts at option 0 by default, so 501 cannot be a default.
    close();
    debertz(*this, "debertz");
    EXPECT_EQ(groupOf<Radio>(*this, "Score")->selectedValue(), "501");
}

} // namespace
} // namespace BV::Test
