#pragma once
// The end of a game the local service plays as one short deal: after the deal's round end the
// game ends, so that a person reaches the game's result; the seat that scored most wins.

#include <cstdint>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

namespace BV::Test {

// A loser's result carries `loserReason` when one is given ("surrender_offer": it gave up).
inline std::string gameEndUsers(const std::vector<int32_t>& uids, int32_t winner, const std::string& loserReason = {})
{
    std::string out = "<users>";
    for (int32_t uid : uids) {
        const bool won = uid == winner;
        out += "<user id=\"" + std::to_string(uid) + "\"><result result=\"" + (won ? "win" : "lose") + "\" cash=\"" +
               (won ? "90" : "-100") + "\" rate_before=\"1500\" rate_after=\"" + (won ? "1512" : "1488") + "\"" +
               (!won && !loserReason.empty() ? " reason=\"" + loserReason + "\"" : std::string()) + "/></user>";
    }
    return out + "</users>";
}

// The points each player ends the game with, as a line of the service's log that the window tests
// read: "road: GAME points UID=POINTS ...".
inline void tellPoints(const std::string& game, const std::vector<std::pair<int32_t, int32_t>>& points)
{
    std::string line = "road: " + game + " points";
    for (const auto& [uid, p] : points)
        line += " " + std::to_string(uid) + "=" + std::to_string(p);
    std::cout << line << std::endl;
}

} // namespace BV::Test
