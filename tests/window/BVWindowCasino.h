#pragma once
// What the casino tables' window tests read alike: the round the local service paid, and a
// seat's name as its badge draws it.

#include "tests/window/BVChildProcess.h"

#include "game/views/BVVGame.h"
#include "game/views/BVVGamePlace.h"
#include "game/views/BVVGamePlaceParts.h"
#include "game/views/BVVGameUser.h"

#include <cstdint>
#include <regex>
#include <string>

namespace BV::Test {

// What the service paid the client for its last round: stakes, win and balance after, in cents.
struct Paid {
    int64_t bet = -1, win = -1, balance = -1;
};

// From the service's "road: GAME paid [place=N ]bet=B win=W balance=C" lines, the last one.
inline Paid paidBy(Child& service, const std::string& game)
{
    service.waitFor("road: " + game + " paid ", 10);
    const std::regex line("road: " + game + " paid (?:place=\\d+ )?bet=(\\d+) win=(\\d+) balance=(\\d+)");
    Paid last;
    for (auto it = std::sregex_iterator(service.text.begin(), service.text.end(), line); it != std::sregex_iterator();
         ++it)
        last = {std::stoll((*it)[1]), std::stoll((*it)[2]), std::stoll((*it)[3])};
    return last;
}

// The house's player sits here at the local service's casino tables.
constexpr int32_t kHousePlace = 2;

// The name on the badge of seat `id` as drawn; empty when none shows.
inline std::string nameOn(Game::BVVGame& g, int32_t id)
{
    auto seat = g.place(id);
    auto base = seat ? seat->m_placeBase : nullptr;
    auto user = base ? base->m_user : nullptr;
    auto nick = user ? user->m_nick : nullptr;
    return nick && nick->node() && nick->node()->activeInHierarchy() ? nick->text() : std::string();
}

} // namespace BV::Test
