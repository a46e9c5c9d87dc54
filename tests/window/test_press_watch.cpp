// Every control does something at a table watched: stood up from my seat by the table menu's
// Watch, the free seat's join sits me down again, the seats' avatars open the players' cards, the
// bars' icons their windows, and the menu its entries. Each pressed by the mouse as a watcher sees
// the table, against the local game service, in two device profiles. What each does is kept in
// the table below; a control after which nothing follows fails by its name unless it is drawn
// disabled.

#include "tests/window/BVWindowPressRun.h"

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#if defined(BV_SERVICE_BIN)

namespace BV::Test::Watch {
namespace {

// A watched table's rows: the bars as at a seat (the back arrow leaves or asks first), a free
// seat's join sends the request to sit, an occupied seat's avatar opens its player's card.
void watchRows(std::vector<Expected>& out, const std::string& stop, const std::string& view, bool seatJoins = true)
{
    const std::string game = "BVVGameWindow/Game/";
    out.push_back({stop, game + "NavbarPlace/BVVGameNavBar/BackButton", "modal|screen", true});
    out.push_back({stop, game + "NavbarPlace/BVVGameNavBar/InfoButton", "modal", true});
    out.push_back({stop, game + "ToolbarPlace/BVVGameToolBar/ProfileButton", "modal", true});
    out.push_back({stop, game + "ToolbarPlace/BVVGameToolBar/MessagesButton", "modal", true});
    out.push_back({stop, game + "ToolbarPlace/BVVGameToolBar/BankButton", "modal", true});
    const std::string seats = game + "GamePlace/" + view + "/SafeArea/LayoutW_#/Place#/Place#/Badge/BasePlace/";
    // The seat I stood up from is free: its join is there to press; the other player sits on.
    out.push_back({stop, seats + "GameSeatBase/Join", "request", seatJoins});
    out.push_back({stop, seats + "GameSeatBase/User/AvatarFrame", "modal", true});
}

std::vector<Expected> table()
{
    std::vector<Expected> t;
    watchRows(t, "watch: chess", "BVVShahmati");
    watchRows(t, "watch: backgammon", "BVVNardi");
    watchRows(t, "watch: domino", "BVVDomino");
    watchRows(t, "watch: poker", "BVVPoker", false);
    // Poker's free seats are taken by the table's Sit down, not by a seat's own join.
    t.push_back({"watch: poker", "BVVGameWindow/Game/GamePlace/BVVPoker/SafeArea/Table/GameLayer/Buttons/Button2#",
                 "request", true});
    return t;
}

const std::vector<Expected> kTable = table();

// Seated first (a table of my own, or the room's Play), then stood up by the menu's Watch.

// Most asked for first: poker's Sit down, then the board games and a domino game.
const GameStop kStops[] = {
    {"poker", {"watch: poker",
               then(room("casino", "pokers_texas"), {"@CreateButton", "@CreateButton", "=BVSGame", kMenu, "@WatchButton"}),
               false, true}},
    {"shahmati", {"watch: chess", then(room("board", "shahmati"), {"@CreateButton", "@CreateButton", kMenu, "@WatchButton"}),
                  false, true}},
    {"nardi", {"watch: backgammon",
               then(room("board", "nardik"), {"@CreateButton", "@CreateButton", "!BVVNardiFirstDice", kMenu, "@WatchButton"}),
               false, true}},
    {"domino", {"watch: domino", then(room("domino", "domino_classical"), {"@PlayQuickButton", kMenu, "@WatchButton"}),
                false, true}},
};

class PressWatchedTables : public testing::TestWithParam<std::tuple<const char*, GameStop>> {};

TEST_P(PressWatchedTables, EveryControlDoesSomething)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "pressed in the plain run";
#endif
    const auto& [device, game] = GetParam();
    pressAll(device, {game.stop}, game.edition, kTable);
}

INSTANTIATE_TEST_SUITE_P(Screens, PressWatchedTables,
                         testing::Combine(testing::Values("phone-portrait", "tablet-landscape"),
                                          testing::ValuesIn(kStops)),
                         stopName<testing::TestParamInfo<PressWatchedTables::ParamType>>);

} // namespace
} // namespace BV::Test::Watch

#endif
