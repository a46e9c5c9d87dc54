// Every control does something, on the create-table and quick-play screens of more games and at
// the trick, domino and Yahtzee tables seated: the windows a deal opens on (bids, trumps, the
// start vote, the whist question), the tables once they play, Preference's score sheet and each
// table's menu; each control pressed by the mouse on the screen as it opens, against the local
// game service, in two device profiles. What each does is kept in the table below; a control
// after which nothing follows fails by its name unless it is drawn disabled.

#include "tests/window/BVWindowPressRun.h"

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#if defined(BV_SERVICE_BIN)

namespace BV::Test::More {
namespace {

// A game's create-table settings: each choice changes them, the bounds of a stepper are drawn
// disabled, Create sends the table's request; the bars as at a table (back to the room).
void createRows(std::vector<Expected>& out, const std::string& stop, const std::string& view,
                std::initializer_list<std::pair<const char*, const char*>> choices)
{
    const std::string at = "BVVGameWindow/Convention/ConventionPlace/" + view + "/SafeArea/";
    out.push_back({stop, at + "Bottom/Inner/CreateButton", "request", true});
    for (auto& [control, follows] : choices)
        out.push_back({stop, at + "Viewport/Content/" + control, follows});
    const std::string bars = "BVVGameWindow/Convention/";
    out.push_back({stop, bars + "NavbarPlace/BVVGameNavBar/BackButton", "screen", true});
    out.push_back({stop, bars + "NavbarPlace/BVVGameNavBar/InfoButton", "modal", true});
    out.push_back({stop, bars + "ToolbarPlace/BVVGameToolBar/ProfileButton", "modal"});
    // Over the settings the table's chat panel is hidden: the messages screen opens instead.
    out.push_back({stop, bars + "ToolbarPlace/BVVGameToolBar/MessagesButton", "screen"});
    out.push_back({stop, bars + "ToolbarPlace/BVVGameToolBar/BankButton", "modal"});
}

// The trick tables and Yahtzee's: the windows a deal opens on, the tables once the game runs,
// and their menus.
void tableRows(std::vector<Expected>& t)
{
    // My bid in Preference: a step that has nowhere to go is drawn disabled, the others change
    // the bid, Pass and Bid send the turn; the bar's back arrow over the window asks to leave.
    const std::string pref = "Canvas/ModalPlace/BVVPrefBidBid/SafeArea/Panel/";
    t.push_back({"table: preference", pref + "Bid/Row/RangDown", "disabled", true});
    t.push_back({"table: preference", pref + "Bid/Row/RangUp", "change", true});
    t.push_back({"table: preference", pref + "Suits/Row/SuitDown", "disabled"});
    t.push_back({"table: preference", pref + "Suits/Row/SuitUp", "change", true});
    // Misere is open to the first bid only.
    t.push_back({"table: preference", pref + "Misere/Row/Misere", "disabled|modal|request"});
    t.push_back({"table: preference", pref + "Misere/Row/MisereNoPrikup", "disabled|modal|request"});
    t.push_back({"table: preference", pref + "Buttons/Row/Pass", "request", true});
    t.push_back({"table: preference", pref + "Buttons/Row/Bid", "request", true});
    t.push_back({"table: preference", "Canvas/BackPass", "modal", true});
    // My bid in Joker: no fewer than none, Pass and Bet send it.
    const std::string joker = "Canvas/ModalPlace/BVVJokerBet/SafeArea/Panel/";
    t.push_back({"table: joker", joker + "Steps/Row/Minus", "disabled", true});
    t.push_back({"table: joker", joker + "Steps/Row/Plus", "change", true});
    t.push_back({"table: joker", joker + "Buttons/Row/Pass", "request", true});
    t.push_back({"table: joker", joker + "Buttons/Row/Bet", "request", true});
    t.push_back({"table: joker", "Canvas/BackPass", "modal", true});
    // Debertz's trump: the open card's suit cannot be named (drawn disabled), Pass and Bet send.
    const std::string debertz = "Canvas/ModalPlace/BVVDebertzBetPass/SafeArea/Panel/";
    t.push_back({"table: debertz", debertz + "Suits/Row/Suit#", "disabled|request"});
    t.push_back({"table: debertz", debertz + "Buttons/Row/Pass", "request", true});
    t.push_back({"table: debertz", debertz + "Buttons/Row/Bet", "request"});
    t.push_back({"table: debertz", "Canvas/BackPass", "modal", true});
    // Bura and Kozel open on the start vote: Ok sends the vote, Cancel leaves the table.
    for (const char* stop : {"table: bura", "table: kozel"}) {
        const std::string vote = "Canvas/ModalPlace/BVVGameVoteBegin/SafeArea/Panel/Buttons/Row/";
        t.push_back({stop, vote + "Ok", "request", true});
        t.push_back({stop, vote + "Cancel", "screen|request", true});
    }
    // At a table: the back arrow asks whether to leave, the bar's info opens the table menu,
    // the toolbar its profile, messages and bank windows, a seat the player's card.
    const std::string game = "BVVGameWindow/Game/";
    const std::pair<const char*, const char*> views[] = {
        {"table: devatka", "BVVDevatka"},         {"table: preference, playing", "BVVPref"},
        {"table: joker, playing", "BVVJoker"},    {"table: debertz, playing", "BVVDebertz"},
        {"table: bura, playing", "BVVBuraView"},  {"table: kozel, playing", "BVVBuraView"},
        {"table: yahtzee", "BVVYahtzee"}};
    for (auto [stop, view] : views) {
        for (const char* b : {"NavbarPlace/BVVGameNavBar/BackButton", "NavbarPlace/BVVGameNavBar/InfoButton",
                              "ToolbarPlace/BVVGameToolBar/ProfileButton",
                              "ToolbarPlace/BVVGameToolBar/MessagesButton", "ToolbarPlace/BVVGameToolBar/BankButton"})
            t.push_back({stop, game + b, "modal", true});
        const std::string seats = game + "GamePlace/" + view + "/SafeArea/LayoutP_#/Place#/Place#/Badge/BasePlace/";
        t.push_back({stop, seats + "GameSeatBaseMy/User/AvatarFrame", "modal"});
        t.push_back({stop, seats + "GameSeatBase/User/AvatarFrame", "modal"});
    }
    // Preference's score sheet opens from its button on the table.
    t.push_back({"table: preference, playing",
                 game + "GamePlace/BVVPref/SafeArea/Table/GameLayer/PulyaButtonPlace/PulyaButton", "modal", true});
    t.push_back({"sheet: preference", "SafeArea/Panel/Buttons/Row/Close", "modal", true});
    // Preference after my pass: the whist question's answers each send it.
    for (const char* b : {"Button1", "Button2"})
        t.push_back({"table: preference, whist", std::string("Canvas/ModalPlace/BVVPrefVote2/SafeArea/Panel/Buttons/Row/") + b,
                     "request", true});
    t.push_back({"table: preference, whist", "Canvas/BackPass", "modal", true});
    // Yahtzee: before the throw my dice are drawn disabled and the throw shows them (holding a
    // die and writing a category are the Yahtzee window test's road: each is a walk afresh).
    // My box stands in a row of its own upright and among the boxes sideways.
    for (const char* place : {"BoxMine", "Boxes"}) {
        const std::string box = game + "GamePlace/BVVYahtzee/SafeArea/Yahtzee/" + place + "/BoxMy/";
        t.push_back({"table: yahtzee", box + "Dice#", "disabled"});
        t.push_back({"table: yahtzee", box + "Throw#", "change|request"});
    }
    // The table menu: each entry opens what it names; give up and draw ask first where the game
    // has them and are drawn disabled where it has not; the table's own options are none here.
    const std::pair<const char*, bool> menus[] = {{"menu: preference", false}, {"menu: joker", false},
                                                  {"menu: debertz", false},    {"menu: devatka", false},
                                                  {"menu: bura", false},       {"menu: kozel", false},
                                                  {"menu: yahtzee", true}};
    for (auto [stop, offers] : menus) {
        const std::string e = "SafeArea/Panel/Entries/";
        t.push_back({stop, "SafeArea/Panel/Head/CloseButton", "modal", true});
        t.push_back({stop, e + "ProfileButton", "modal", true});
        t.push_back({stop, e + "OptionsButton", "disabled"});
        t.push_back({stop, e + "HelpButton", "screen|modal", true});
        t.push_back({stop, e + "SurrenderButton", offers ? "modal" : "disabled", true});
        t.push_back({stop, e + "DrawButton", offers ? "modal" : "disabled", true});
        t.push_back({stop, e + "WatchButton", "request", true});
        t.push_back({stop, e + "ExitButton", "modal", true});
        t.push_back({stop, e + "TableInfoButton", "screen", true});
    }
}

std::vector<Expected> table()
{
    std::vector<Expected> t;
    createRows(t, "create: chess", "BVVShahmatiConvention",
               {{"Bet/Back", "disabled"}, {"Bet/On", "change"}, {"TimeGameDropdownShahmati/Back", "disabled"},
                {"TimeGameDropdownShahmati/On", "change"}, {"TimeTurnDropdownShahmati/Back", "disabled"},
                {"TimeTurnDropdownShahmati/On", "change"}, {"VyborCveta/Option0", "selected"},
                {"VyborCveta/Option1", "change"}});
    createRows(t, "create: domino", "BVVDominoConvention",
               {{"Places/Option0", "selected"}, {"Places/Option#", "change|selected"}, {"Bet/Back", "disabled"},
                {"Bet/On", "change"}, {"Maxscore/Option#", "change|selected"}, {"Dobor/Option#", "change|selected"}});
    createRows(t, "create: thousand", "BVVTysachaConvention",
               {{"Bet/Back", "disabled"}, {"Bet/On", "change"}, {"Time/Back", "disabled"}, {"Time/On", "change"},
                {"Tuzovy/Option#", "change|selected"}, {"Raspisat/Option#", "change|selected"},
                {"Shtraf/Option#", "change|selected"}});
    createRows(t, "create: preference", "BVVPrefConvention",
               {{"Bet/Back", "disabled"}, {"Bet/On", "change"}, {"WhistPrice/Back", "disabled"},
                {"WhistPrice/On", "change"}, {"GameType/Option0", "selected"}, {"GameType/Option#", "change"},
                {"PulyaDlina/Option0", "selected"}, {"PulyaDlina/Option#", "change"},
                {"RaspasyProgress/Option0", "selected"}, {"RaspasyProgress/Option1", "change"},
                // The game type chosen decides which passing-round choices are open.
                {"RaspasyProgress/Option#", "disabled"}, {"RaspasyExit/Option0", "selected"},
                {"RaspasyExit/Option1", "change"}, {"RaspasyExit/Option#", "disabled"}});
    // Quick play's settings: each choice changes them, Join sends the chosen conditions.
    const std::string quick = "Canvas/ModalPlace/BVVShahmatiQuickConvention/SafeArea/";
    t.push_back({"quick: chess", quick + "Bottom/Inner/JoinButton", "request", true});
    for (const char* o : {"Time/Option#", "Color/Option#", "Swap/Option#"})
        t.push_back({"quick: chess", quick + "Viewport/Content/" + o, "change|selected"});
    // At the lowest stake the step down has nowhere to go.
    t.push_back({"quick: chess", quick + "Viewport/Content/Bet/Down", "disabled", true});
    t.push_back({"quick: chess", quick + "Viewport/Content/BetMax/Up", "change"});
    // Corners plays one time control: both its steps are drawn disabled.
    createRows(t, "create: corners", "BVVUgolkiConvention",
               {{"Bet/Back", "disabled"}, {"Bet/On", "change"}, {"TimeGameDropdownShashki/Back", "disabled"},
                {"TimeGameDropdownShashki/On", "disabled"}, {"TimeTurnDropdownShashki/Back", "disabled"},
                {"TimeTurnDropdownShashki/On", "disabled"}, {"VyborCveta/Option0", "selected"},
                {"VyborCveta/Option1", "change"}});
    // Poker's and pool's own settings screens (their rooms' Create opened none before).
    createRows(t, "create: poker", "BVVPokerConvention",
               {{"Places/Option#", "change|selected"}, {"Bet/Back", "change"}, {"Bet/On", "change"},
                {"TypeBet/Option#", "change|selected"}});
    // Pool's clock starts at its longest: the step up is drawn disabled.
    createRows(t, "create: pool", "BVVPool8Convention",
               {{"Bet/Back", "disabled"}, {"Bet/On", "change"}, {"Time/Back", "change"}, {"Time/On", "disabled"},
                {"SwapSides/Option0", "selected"}, {"SwapSides/Option1", "change"}});
    // My bid: the step down from the lowest bid is drawn disabled, up raises it, Pass and Bet
    // send the turn; the bar's back arrow over the window does what Escape does (asks whether
    // to leave).
    const std::string bid = "Canvas/ModalPlace/BVVTysachaBetMake/SafeArea/Panel/";
    t.push_back({"table: thousand", bid + "Steps/Row/Minus", "disabled", true});
    t.push_back({"table: thousand", bid + "Steps/Row/Plus", "change", true});
    t.push_back({"table: thousand", bid + "Buttons/Row/Pass", "request", true});
    t.push_back({"table: thousand", bid + "Buttons/Row/Bet", "request", true});
    t.push_back({"table: thousand", "Canvas/BackPass", "modal", true});
    // At a table: the back arrow asks whether to leave, the bar's info opens the table menu,
    // the toolbar its profile, messages and bank windows, a seat the player's card.
    const std::string game = "BVVGameWindow/Game/";
    for (const char* b : {"NavbarPlace/BVVGameNavBar/BackButton", "NavbarPlace/BVVGameNavBar/InfoButton",
                          "ToolbarPlace/BVVGameToolBar/ProfileButton", "ToolbarPlace/BVVGameToolBar/MessagesButton",
                          "ToolbarPlace/BVVGameToolBar/BankButton"})
        t.push_back({"table: domino", game + b, "modal", true});
    const std::string seats = game + "GamePlace/BVVDomino/SafeArea/LayoutP_#/Place#/Place#/Badge/BasePlace/";
    t.push_back({"table: domino", seats + "GameSeatBaseMy/User/AvatarFrame", "modal", true});
    t.push_back({"table: domino", seats + "GameSeatBase/User/AvatarFrame", "modal", true});
    // The create screens pressed once before and found clean.
    createRows(t, "create: debertz", "BVVDebertzConvention",
               {{"Places/Option0", "selected"}, {"Places/Option1", "change"}, {"Bet/Back", "disabled"},
                {"Bet/On", "change"}, {"Time/Back", "disabled"}, {"Time/On", "change"},
                {"Kharkov/Option#", "change|selected"}, {"Score/Option#", "change|selected"},
                {"Multihang/Option#", "change|selected"}});
    createRows(t, "create: devatka", "BVVDevatkaConvention",
               {{"Places/Option0", "selected"}, {"Places/Option1", "change"}, {"Bet/Back", "disabled"},
                {"Bet/On", "change"}, {"Time/Back", "disabled"}, {"Time/On", "change"},
                {"Deck/Option#", "change|selected"}});
    // Bura and Kozel share one settings screen.
    for (const char* stop : {"create: bura", "create: kozel"})
        createRows(t, stop, "BVVBuraConvention",
                   {{"Places/Option0", "selected"}, {"Places/Option#", "change"}, {"Bet/Back", "disabled"},
                    {"Bet/On", "change"}, {"Maxscore/Option0", "selected"}, {"Maxscore/Option#", "change"},
                    {"Facedown/Option#", "change|selected"}});
    createRows(t, "create: long backgammon", "BVVNardidConvention",
               {{"Bet/Back", "disabled"}, {"Bet/On", "change"}, {"Time/Back", "disabled"}, {"Time/On", "change"},
                {"VyborCveta/Option0", "selected"}, {"VyborCveta/Option1", "change"},
                {"ChangeColor/Option#", "change|selected"}, {"ChangeMars/Option#", "change|selected"}});
    tableRows(t);
    return t;
}

const std::vector<Expected> kTable = table();

// One stop a test, each about two minutes: the create-table screens whose parts differ (a board
// game's, domino's, the trick games' with their bid and game-type rules, corners' fixed times).
// The rooms are one screen for every game (the lobby's check presses it for checkers and Durak);
// their game's own parts (Create, the quick modes) are on these roads.
const GameStop kStops[] = {
    {"shahmati", {"create: chess", then(room("board", "shahmati"), {"@CreateButton"})}},
    {"shahmati", {"quick: chess", then(room("board", "shahmati"), {"@PlayQuick1Button"})}},
    {"domino", {"create: domino", then(room("domino", "domino_classical"), {"@CreateButton"})}},
    {"tysacha", {"create: thousand", then(room("cards", "thousand"), {"@CreateButton"})}},
    {"pref", {"create: preference", then(room("cards", "preference"), {"@CreateButton"})}},
    {"shashki", {"create: corners", then(room("board", "ugolki"), {"@CreateButton"})}},
    {"poker", {"create: poker", then(room("casino", "pokers_texas"), {"@CreateButton"})}},
    {"pool", {"create: pool", then(room("billiards", "pool_8"), {"@CreateButton"})}},
    // Seated by the room's Play: Thousand's deal opens on my bid.
    {"tysacha", {"table: thousand", then(room("cards", "thousand"), {"@PlayQuickButton"}), false, true}},
    {"domino", {"table: domino", then(room("domino", "domino_classical"), {"@PlayQuickButton"}), false, true}},
    // Create screens pressed once before and found clean, in the run again.
    {"debertz", {"create: debertz", then(room("cards", "debertz"), {"@CreateButton"})}},
    {"devatka", {"create: devatka", then(room("cards", "devatka"), {"@CreateButton"})}},
    {"bura", {"create: bura", then(room("cards", "bura"), {"@CreateButton"})}},
    {"bura", {"create: kozel", then(room("cards", "bkozel2"), {"@CreateButton"})}},
    {"nardi", {"create: long backgammon", then(room("board", "nardid"), {"@CreateButton"})}},
    // The trick tables and Yahtzee's seated by the room's Play: the window the deal opens on
    // (my bid, the trump, the start vote), the table once it is answered, and the table's menu.
    // A bid window's lowest step, drawn disabled, is clicked to wait for the window (the click
    // does nothing), so that a walk afresh finds the stop as the first walk did.
    {"pref", {"table: preference", then(room("cards", "preference"), {"@PlayQuickButton", "@RangDown"}), false, true}},
    {"joker", {"table: joker", then(room("cards", "joker"), {"@PlayQuickButton", "@Minus"}), false, true}},
    {"debertz", {"table: debertz", then(room("cards", "debertz"), {"@PlayQuickButton"}), false, true}},
    {"bura", {"table: bura", then(room("cards", "bura"), {"@PlayQuickButton"}), false, true}},
    {"bura", {"table: kozel", then(room("cards", "bkozel2"), {"@PlayQuickButton"}), false, true}},
    // Preference's deal goes on after my pass with the whist question; passed too, the others play.
    {"pref", {"table: preference, whist", then(room("cards", "preference"), {"@PlayQuickButton", "@Pass"}), false, true}},
    {"pref", {"table: preference, playing", then(room("cards", "preference"), {"@PlayQuickButton", "@Pass", "@Button2"}), false, true}},
    {"joker", {"table: joker, playing", then(room("cards", "joker"), {"@PlayQuickButton", "@Pass"}), false, true}},
    {"debertz", {"table: debertz, playing", then(room("cards", "debertz"), {"@PlayQuickButton", "@Pass"}), false, true}},
    {"devatka", {"table: devatka", then(room("cards", "devatka"), {"@PlayQuickButton"}), false, true}},
    {"bura", {"table: bura, playing", then(room("cards", "bura"), {"@PlayQuickButton", "@Ok"}), false, true}},
    {"bura", {"table: kozel, playing", then(room("cards", "bkozel2"), {"@PlayQuickButton", "@Ok"}), false, true}},
    // Yahtzee's table comes after its loading area: its menu opened and closed is the wait.
    {"yahtzee", {"table: yahtzee", then(room("dice", "yahtzee"), {"@PlayQuickButton", kMenu, "@CloseButton"}), false, true}},
    {"pref", {"sheet: preference", then(room("cards", "preference"), {"@PlayQuickButton", "@Pass", "@Button2", "@PulyaButton"}), true, true}},
    {"pref", {"menu: preference", then(room("cards", "preference"), {"@PlayQuickButton", "@Pass", "@Button2", kMenu}), true, true}},
    {"joker", {"menu: joker", then(room("cards", "joker"), {"@PlayQuickButton", "@Pass", kMenu}), true, true}},
    {"debertz", {"menu: debertz", then(room("cards", "debertz"), {"@PlayQuickButton", "@Pass", kMenu}), true, true}},
    {"devatka", {"menu: devatka", then(room("cards", "devatka"), {"@PlayQuickButton", kMenu}), true, true}},
    {"bura", {"menu: bura", then(room("cards", "bura"), {"@PlayQuickButton", "@Ok", kMenu}), true, true}},
    {"bura", {"menu: kozel", then(room("cards", "bkozel2"), {"@PlayQuickButton", "@Ok", kMenu}), true, true}},
    {"yahtzee", {"menu: yahtzee", then(room("dice", "yahtzee"), {"@PlayQuickButton", kMenu}), true, true}},
};

class PressMoreScreens : public testing::TestWithParam<std::tuple<const char*, GameStop>> {};

TEST_P(PressMoreScreens, EveryControlDoesSomething)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "pressed in the plain run";
#endif
    const auto& [device, game] = GetParam();
    pressAll(device, {game.stop}, game.edition, kTable);
}

INSTANTIATE_TEST_SUITE_P(Screens, PressMoreScreens,
                         testing::Combine(testing::Values("phone-portrait", "tablet-landscape"),
                                          testing::ValuesIn(kStops)),
                         stopName<testing::TestParamInfo<PressMoreScreens::ParamType>>);

} // namespace
} // namespace BV::Test::More

#endif
