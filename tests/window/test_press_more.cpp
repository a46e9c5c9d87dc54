// Every control does something, on the create-table and quick-play screens of more games and at
// a trick and a domino table seated (Thousand's bid window over its table): each pressed by the
// mouse on the screen as it opens, against the local game service, in two device profiles. What each does is kept in the table below; a
// control after which nothing follows fails by its name unless it is drawn disabled.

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
                {"Time/Back", "change"}, {"Time/On", "change"}, {"TypeBet/Option#", "change|selected"}});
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
    return t;
}

const std::vector<Expected> kTable = table();

struct GameStop {
    const char* edition;
    PressStop stop;
};

// The walk to a game's room from the lobby: its category's cell, the game's, its first room's.
std::vector<std::string> room(const char* category, const char* game)
{
    return {std::string("@") + category, std::string("*") + game, std::string("*") + game + ".1"};
}

std::vector<std::string> then(std::vector<std::string> route, std::initializer_list<const char*> more)
{
    for (auto* m : more)
        route.emplace_back(m);
    return route;
}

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
};

void PrintTo(const GameStop& g, std::ostream* os)
{
    *os << g.edition << " / " << g.stop.name;
}

class PressMoreScreens : public testing::TestWithParam<std::tuple<const char*, GameStop>> {};

TEST_P(PressMoreScreens, EveryControlDoesSomething)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "pressed in the plain run";
#endif
    const auto& [device, game] = GetParam();
    pressAll(device, {game.stop}, game.edition, kTable);
}

std::string stopName(const testing::TestParamInfo<PressMoreScreens::ParamType>& info)
{
    const std::string name = std::string(std::get<0>(info.param)) + "_" + std::get<1>(info.param).stop.name;
    std::string out;
    for (char c : name) {
        const char k = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        if (k != '_' || out.empty() || out.back() != '_')
            out += k;
    }
    return out;
}

INSTANTIATE_TEST_SUITE_P(Screens, PressMoreScreens,
                         testing::Combine(testing::Values("phone-portrait", "tablet-landscape"),
                                          testing::ValuesIn(kStops)),
                         stopName);

} // namespace
} // namespace BV::Test::More

#endif
