// The quick-play screens of Thousand, Joker, Debertz, the domino games, Devatka and Yahtzee,
// driven through their templates: what each preselects for a quick-play entry, how several
// switched-on values resolve into one table's settings, the domino locks, and what a join
// stores and sends.
#include "tests/game/conventions/BVConventionPages.h"

#include "games/debertz/BVMDebertzConvention.h"
#include "games/debertz/views/BVVDebertzQuickConvention.h"
#include "games/devatka/BVMDevatkaConvention.h"
#include "games/devatka/views/BVVDevatkaQuickConvention.h"
#include "games/domino/BVMDominoConvention.h"
#include "games/domino/views/BVVDominoQuickConvention.h"
#include "games/joker/BVMJokerConvention.h"
#include "games/joker/views/BVVJokerQuickConvention.h"
#include "games/thousand/BVMTysachaConvention.h"
#include "games/thousand/views/BVVTysachaQuickConvention.h"
#include "games/yahtzee/BVMYahtzeeConvention.h"
#include "games/yahtzee/views/BVVYahtzeeQuickConvention.h"

#include "core/BVData.h"

#include <gtest/gtest.h>

namespace BV::Test {
namespace {

using namespace Game;
using Values = std::vector<std::string>;
using Multi = Views::BVVSelectableMultiGroup;
using Field = std::function<int32_t(BVMGameConvention&)>;

// Each opener takes the fixture, a game handle and an entry key, and gives back the opened screen
// with its m_model. Holding them as values of one type lets a case table mix games row by row.
const QuickOpener tysacha = quickOf<Tysacha::BVVTysachaQuickConvention>();
const QuickOpener joker = quickOf<Joker::BVVJokerQuickConvention>();
const QuickOpener debertz = quickOf<Debertz::BVVDebertzQuickConvention>();
const QuickOpener domino = quickOf<Domino::BVVDominoQuickConvention>();
const QuickOpener devatka = quickOf<Devatka::BVVDevatkaQuickConvention>();
const QuickOpener yahtzee = quickOf<Yahtzee::BVVYahtzeeQuickConvention>();

// A Field reads one setting out of the base model as int32_t, so a single comparison in the loops
// serves seats, times and switches alike.
const Field placeCount = [](BVMGameConvention& m) { return m.m_placeCount; };
const Field turnTime = [](BVMGameConvention& m) { return m.m_timeTurn; };
const Field gameTime = [](BVMGameConvention& m) { return m.m_timeGame; };
// Readers of a game's own setting go through as<> to that game's model, so a row must pair such a
// field with an opener of the same game. The seat and time readers work on the base model and fit
// each game.
const Field jokerType = [](BVMGameConvention& m) { return as<Joker::Convention::BVMJokerConvention>(m).m_gameType; };
// The cast turns the setting into the number a row expects: 1 for on, 0 for off.
const Field shtraf = [](BVMGameConvention& m) { return int32_t(as<Tysacha::Convention::BVMTysachaConvention>(m).m_shtraf); };
const Field raspisat = [](BVMGameConvention& m) {
    return int32_t(as<Tysacha::Convention::BVMTysachaConvention>(m).m_raspisat);
};
const Field tysovy = [](BVMGameConvention& m) { return int32_t(as<Tysacha::Convention::BVMTysachaConvention>(m).m_tysovy); };
const Field kharkov = [](BVMGameConvention& m) {
    return int32_t(as<Debertz::Convention::BVMDebertzConvention>(m).m_kharkov);
};
const Field score = [](BVMGameConvention& m) { return as<Debertz::Convention::BVMDebertzConvention>(m).m_score; };
const Field maxScore = [](BVMGameConvention& m) { return as<Domino::Convention::BVMDominoConvention>(m).m_maxScore; };
const Field dobor = [](BVMGameConvention& m) { return as<Domino::Convention::BVMDominoConvention>(m).m_dobor; };
const Field deck = [](BVMGameConvention& m) { return as<Devatka::Convention::BVMDevatkaConvention>(m).m_deck; };
const Field doubling = [](BVMGameConvention& m) { return int32_t(as<Yahtzee::Convention::BVMYahtzeeConvention>(m).m_double); };

// Adds to the convention fixture a listener that catches what a join sends out, and a way to take
// one screen down before the next case opens another.
struct QuickScreens : BVConventionFixture {
    std::shared_ptr<ApplyListener> listener;
    QuickScreens()
    {
        listener = node("Listener")->addComponent<ApplyListener>();
        // Signed up once per test, before a screen is opened. The join checks depend on it: the
        // table they look at is the one found in listener->table afterwards.
        listener->eventSign(BVVGameQuickConvention::kApplyEvent, &ApplyListener::onApply);
    }
    // Ends one case inside a loop. Cases share the fixture, and groupOf and press look things up
    // through it, so a screen left open could be found in place of the next one.
    void close()
    {
        if (screen)
            screen->destroy();
        // Clearing the pointer makes a second close() skip the destroy instead of calling it on a
        // screen already taken down.
        screen = nullptr;
        // The step runs after the destroy, so work put off to the next step is done before another
        // screen opens.
        probe.step();
    }
};

// Opens a screen per row, switches on the row's values in one group and reads the single setting
// the model ends up with. The entry key can tip the choice; without a matching key each group
// falls back on its own preference.
TEST_F(QuickScreens, SeveralValuesResolveByKeyThenPreference)
{
    // The order inside "on" is part of the test. Joker with {"7", "6"} gives 7 for the key "mini"
    // but 6 for the key "x", so the result follows the key and not the value listed first.
    struct Case {
        const char* what;
        QuickOpener open;
        const char* handle;
        const char* key;
        const char* group;
        Values on;
        Field field;
        int32_t want;
    };
    // The fallback is not one rule for all groups. With both switches on and no matching key,
    // Shtraf and Double give 0 while Raspisat, Kharkov and Dobor give 1. Number groups tend to the
    // smaller value: {"501", "301"} gives 301. A time such as "180+50" holds the game time, then
    // the turn time, hence the paired rows wanting 180 from gameTime and 50 from turnTime.
    const std::vector<Case> cases{
        {"joker both types, classic", joker, "joker", "classic", "Type", {"6", "7"}, jokerType, 6},
        {"joker both types, duel", joker, "joker", "duel", "Type", {"6", "7"}, jokerType, 7},
        {"joker both types, mini", joker, "joker", "mini", "Type", {"7", "6"}, jokerType, 7},
        {"joker both types, other key", joker, "joker", "x", "Type", {"7", "6"}, jokerType, 6},
        {"joker seats 2 and 4, duel", joker, "joker", "duel", "Places", {"4", "2"}, placeCount, 2},
        {"joker seats 2 and 4, mini", joker, "joker", "mini", "Places", {"2", "4"}, placeCount, 4},
        {"joker seats 3 and 4, other key", joker, "joker", "x", "Places", {"4", "3"}, placeCount, 3},
        {"joker quick and long time", joker, "joker", "x", "Time", {"180+50", "60+20"}, turnTime, 20},
        {"joker long time alone: turnTime", joker, "joker", "x", "Time", {"180+50"}, turnTime, 50},
        {"thousand both penalties, shtraf", tysacha, "thousand", "shtraf", "Shtraf", {"0", "1"}, shtraf, 1},
        {"thousand both penalties, other key", tysacha, "thousand", "x", "Shtraf", {"0", "1"}, shtraf, 0},
        {"thousand both write-offs", tysacha, "thousand", "x", "Raspisat", {"0", "1"}, raspisat, 1},
        {"thousand ace marriage no", tysacha, "thousand", "x", "Tuzovy", {"0"}, tysovy, 0},
        {"debertz both kharkov, moscow", debertz, "debertz", "moscow", "Kharkov", {"1", "0"}, kharkov, 0},
        {"debertz both kharkov, other key", debertz, "debertz", "win", "Kharkov", {"1", "0"}, kharkov, 1},
        {"debertz both lengths", debertz, "debertz", "win", "Maxscore", {"501", "301"}, score, 301},
        {"debertz seats, first two", debertz, "debertz", "win", "Places", {"3", "2"}, placeCount, 2},
        {"domino seats 2 and 3, p3", domino, "domino_classical", "p3", "Places", {"2", "3"}, placeCount, 3},
        {"domino seats 2 and 3, p2", domino, "domino_classical", "p2", "Places", {"3", "2"}, placeCount, 2},
        {"domino seats 3 and 4, other key", domino, "domino_classical", "p4", "Places", {"4", "3"}, placeCount, 3},
        {"domino seats, more than three", domino, "domino_classical", "p4", "Places", {"2", "3", "4"}, placeCount, 2},
        {"domino scores, shortest", domino, "domino_classical", "p2", "Maxscore", {"150", "50"}, maxScore, 50},
        {"domino drawing both", domino, "domino_classical", "p2", "Dobor", {"0", "1"}, dobor, 1},
        {"domino drawing off", domino, "domino_classical", "p2", "Dobor", {"0"}, dobor, 0},
        {"devatka long time alone: gameTime", devatka, "devatka", "d36", "Time", {"180+50"}, gameTime, 180},
        {"devatka long time alone: turnTime", devatka, "devatka", "d36", "Time", {"180+50"}, turnTime, 50},
        {"devatka both times: gameTime", devatka, "devatka", "d36", "Time", {"180+50", "60+20"}, gameTime, 60},
        {"devatka both times: turnTime", devatka, "devatka", "d36", "Time", {"60+20", "180+50"}, turnTime, 20},
        {"devatka 36 and 52, d52", devatka, "devatka", "d52", "Deck", {"0", "1"}, deck, 1},
        {"devatka all decks, d40", devatka, "devatka", "d40", "Deck", {"0", "1", "2"}, deck, 2},
        {"devatka 52 and 40, other key", devatka, "devatka", "x", "Deck", {"2", "1"}, deck, 1},
        {"devatka seats", devatka, "devatka", "x", "Places", {"4", "3"}, placeCount, 3},
        {"yahtzee doubling yes", yahtzee, "yahtzee", "p2", "Double", {"1"}, doubling, 1},
        {"yahtzee doubling no", yahtzee, "yahtzee", "p2", "Double", {"0"}, doubling, 0},
        {"yahtzee doubling both", yahtzee, "yahtzee", "p2", "Double", {"1", "0"}, doubling, 0},
        {"yahtzee seats, first two", yahtzee, "yahtzee", "p3", "Places", {"3", "2"}, placeCount, 2},
    };
    for (const auto& c : cases) {
        auto s = c.open(*this, c.handle, c.key);
        // ASSERT leaves the whole test at the first screen that fails to open, because the lines
        // below dereference it. The EXPECT further down lets the remaining rows run.
        ASSERT_TRUE(s && s->m_model) << c.what;
        auto g = groupOf<Multi>(*this, c.group);
        ASSERT_TRUE(g) << c.what;
        // This replaces the presets instead of adding to them: the "long time alone" rows would
        // otherwise still have a preselected short time switched on.
        g->setSelected(c.on);
        // The model is read after a step, so that handling put off by the selection change has run
        // by then.
        probe.step();
        EXPECT_EQ(c.field(*s->m_model), c.want) << c.what;
        close();
    }
}

// Checks what is switched on right after opening, before anything is pressed. A row names just the
// groups it cares about: "joker duel" makes no claim about the Time group.
TEST_F(QuickScreens, StartSwitchesOnTheEntrysPresets)
{
    // Here "on" is the expected result, as pairs of group name and values, where the test above
    // uses it as input.
    struct Case {
        const char* what;
        QuickOpener open;
        const char* handle;
        const char* key;
        std::vector<std::pair<const char*, Values>> on;
    };
    // The key decides some presets and not others. In Thousand, "shtraf" switches Shtraf to 1 and
    // another key leaves it at 0; in domino and Yahtzee, p3 and p2 show up as the seat counts 3
    // and 2.
    const std::vector<Case> cases{
        {"joker classic", joker, "joker", "classic", {{"Places", {"4"}}, {"Type", {"6"}}, {"Time", {"60+20"}}}},
        {"joker duel", joker, "joker", "duel", {{"Places", {"2"}}, {"Type", {"7"}}}},
        {"thousand shtraf", tysacha, "thousand", "shtraf", {{"Tuzovy", {"1"}}, {"Raspisat", {"1"}}, {"Shtraf", {"1"}}}},
        {"thousand other", tysacha, "thousand", "x", {{"Shtraf", {"0"}}}},
        {"debertz", debertz, "debertz", "win", {{"Places", {"2"}}, {"Maxscore", {"301"}}}},
        {"domino classical p3", domino, "domino_classical", "p3",
         {{"Places", {"3"}}, {"Maxscore", {"100"}}, {"Dobor", {"1"}}}},
        {"devatka d40", devatka, "devatka", "d40", {{"Places", {"3"}}, {"Deck", {"2"}}, {"Time", {"60+20"}}}},
        {"yahtzee p2", yahtzee, "yahtzee", "p2", {{"Places", {"2"}}, {"Double", {"1"}}}},
    };
    for (const auto& c : cases) {
        auto s = c.open(*this, c.handle, c.key);
        ASSERT_TRUE(s && s->m_model) << c.what;
        for (const auto& [name, values] : c.on) {
            auto g = groupOf<Multi>(*this, name);
            ASSERT_TRUE(g) << c.what << " " << name;
            // The whole list is compared, so a second value switched on beside the expected one
            // fails as well.
            EXPECT_EQ(g->selectedValues(), values) << c.what << " " << name;
        }
        close();
    }
}

// The toggles showing a preset is not enough, since a join sends the model. This reads the fields
// after opening, with no selection made by the test.
TEST_F(QuickScreens, PresetsSetTheFieldsAtStart)
{
    auto s = yahtzee(*this, "yahtzee", "p2");
    EXPECT_EQ(doubling(*s->m_model), 1) << "the model's own preset shows as doubling on";
    // Position and value run in opposite directions in this group: the option at index 0 carries
    // the value "1", so comparing an index with a value here would read the answer backwards.
    EXPECT_EQ(groupOf<Multi>(*this, "Double")->selected().front()->m_index, 0) << "option 0 reads yes";
    close();
    auto t = tysacha(*this, "thousand", "shtraf");
    EXPECT_EQ(shtraf(*t->m_model), 1);
    close();
    // One key settles two fields at once: "duel" gives 2 seats and game type 7, the same pair the
    // preset table above expects in the toggles.
    auto j = joker(*this, "joker", "duel");
    EXPECT_EQ(placeCount(*j->m_model), 2);
    EXPECT_EQ(jokerType(*j->m_model), 7);
    close();
}

// The two locked games still show a score and a drawing choice, but as fixed values that must stay
// out of what is sent. The classical game at the end is the counterpart: there the same score
// group can be changed and its value travels.
TEST_F(QuickScreens, OtherDominoGamesLockScoreAndDrawingAndSendNeither)
{
    for (const char* handle : {"domino_osel", "domino_kozel"}) {
        auto s = domino(*this, handle, "p2");
        auto scores = groupOf<Multi>(*this, "Maxscore");
        auto drawing = groupOf<Multi>(*this, "Dobor");
        // A locked group keeps its value visible: 100 points and drawing on.
        EXPECT_EQ(scores->selectedValues(), Values{"100"}) << handle;
        EXPECT_EQ(drawing->selectedValues(), Values{"1"}) << handle;
        // Goes over each toggle, the unselected ones included, since one left open would let the
        // player move away from the fixed value.
        for (auto& o : scores->m_toggles)
            EXPECT_FALSE(o->interactable()) << handle << " " << o->m_value;
        for (auto& o : drawing->m_toggles)
            EXPECT_FALSE(o->interactable()) << handle << " " << o->m_value;
        // The result of press is not checked here; what counts is that the selection is still 100
        // afterwards.
        press("SafeArea/Viewport/Content/Maxscore/Option0");
        EXPECT_EQ(scores->selectedValues(), Values{"100"}) << handle << ": a locked option does not switch";
        ASSERT_TRUE(press("SafeArea/Bottom/Inner/JoinButton"));
        // The table is set by the apply event, so a null here means the join did not reach the
        // listener.
        ASSERT_TRUE(listener->table) << handle;
        auto sent = listener->table->convention()->xml();
        // The filters node must exist before its attributes are tested for absence, or the checks
        // below would have nothing to look at.
        ASSERT_TRUE(sent && sent->node("filters")) << handle;
        EXPECT_FALSE(sent->node("filters")->attrStr("max_score")) << handle;
        EXPECT_FALSE(sent->node("filters")->attrStr("dobor")) << handle;
        // The score could also travel on the convention itself, as it does for the classical game
        // below, so that level is checked too.
        EXPECT_FALSE(sent->attrStr("max_score")) << handle;
        // Dropped between the handles, so that the second game cannot pass on the table left by
        // the first.
        listener->table = nullptr;
        close();
    }
    auto s = domino(*this, "domino_classical", "p2");
    EXPECT_TRUE(groupOf<Multi>(*this, "Maxscore")->getSelectable(0)->interactable());
    // The group opens with 100 on. Adding 150 first and then switching 100 off goes from {100} to
    // {100, 150} to {150}, so the selection is not empty at any point.
    ASSERT_TRUE(press("SafeArea/Viewport/Content/Maxscore/Option2"));
    ASSERT_TRUE(press("SafeArea/Viewport/Content/Maxscore/Option1")); // 100 off: 150 alone
    EXPECT_EQ(maxScore(*s->m_model), 150);
    ASSERT_TRUE(press("SafeArea/Bottom/Inner/JoinButton"));
    auto sent = listener->table->convention()->xml();
    // The score goes out twice: resolved to one number on the convention, and as the selection in
    // the filters. With one value switched on, both read 150.
    EXPECT_EQ(sent->attrInt("max_score"), 150);
    EXPECT_EQ(sent->node("filters")->attrStr("max_score").value_or(""), "150");
}

// A join has two effects checked here: the resolved value leaves in the convention, and the
// selection itself is kept for the next opening of the same entry.
TEST_F(QuickScreens, JoinStoresTheSelectionAndTheNextOpeningShowsIt)
{
    // "on" and "sent" are kept apart because they can differ: Devatka with {"1", "2"} sends deck
    // 1, yet must reopen with both values on.
    struct Case {
        const char* what;
        QuickOpener open;
        const char* handle;
        const char* key;
        const char* group;
        Values on;
        const char* attr; // the convention attribute the resolved value travels in
        int32_t sent;
    };
    // Thousand and Debertz use values other than their presets for the same key (1 against 0, 501
    // against 301), so those rows cannot pass by the screen simply showing its presets again.
    const std::vector<Case> cases{
        {"joker", joker, "joker", "x", "Type", {"7"}, "type_game", 7},
        {"thousand", tysacha, "thousand", "x", "Shtraf", {"1"}, "raspisat_forfeit", 1},
        {"debertz", debertz, "debertz", "win", "Maxscore", {"501"}, "score_party", 501},
        {"devatka", devatka, "devatka", "d36", "Deck", {"1", "2"}, "deck", 1},
        {"yahtzee", yahtzee, "yahtzee", "p3", "Double", {"0"}, "double", 0},
    };
    for (const auto& c : cases) {
        c.open(*this, c.handle, c.key);
        groupOf<Multi>(*this, c.group)->setSelected(c.on);
        // Stepped before the press, so the join works from the new selection.
        probe.step();
        ASSERT_TRUE(press("SafeArea/Bottom/Inner/JoinButton")) << c.what;
        ASSERT_TRUE(listener->table) << c.what;
        // Marks the table as a quick-play request, which the listener's table must carry along
        // with its convention.
        EXPECT_TRUE(listener->table->m_wantToQuickPlay) << c.what;
        auto sent = listener->table->convention()->xml();
        ASSERT_TRUE(sent) << c.what;
        EXPECT_EQ(sent->attrInt(c.attr), c.sent) << c.what;
        close();
        // Cleared so that the null check in the next row proves a new event and not this one.
        listener->table = nullptr;
        // Same handle and key as before, on a new screen: the values it shows have to come from
        // what the join stored, as the first screen is gone.
        c.open(*this, c.handle, c.key);
        EXPECT_EQ(groupOf<Multi>(*this, c.group)->selectedValues(), c.on) << c.what << ": reopened";
        close();
    }
}

} // namespace
} // namespace BV::Test
