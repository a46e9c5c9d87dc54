#pragma once
// Blackjack's rows: what the client keys on its handles (id, editions, kind, seats and prices, the
// several boxes a player holds, table-information lines). The build lists this file.

#include "core/BVGameRows.h"

namespace BV::Game::Blackjack {

inline std::vector<Common::BVGameRow> gameRows()
{
    using namespace Common;
    using S = BVInfoShow;
    using V = BVInfoValue;
    std::vector<BVInfoLine> info{
        {"blackjack.convention.bet_size", S::fixed, V::bet},
        {"blackjack.convention.places", S::fixed, V::seats},
        {"blackjack.convention.hidebet", S::present, V::prefixKey, "hidebet", nullptr, "blackjack.convention.hidebet_"},
        {"blackjack.convention.time_bet", S::present, V::speed, "timebet", nullptr, "blackjack.convention.game_speed_"},
        {"blackjack.convention.time_round", S::present, V::speed, "roundtime", nullptr,
         "blackjack.convention.game_speed_"},
    };
    // A player bets on several boxes of the table at once, at every blackjack table of the service.
    auto other = [](const char* handle) {
        return BVGameRow{.handle = handle, .severalPlaces = true, .lobbyIcon = "lobby_casino"};
    };
    return {
        other("blackjack_exposure"),
        other("blackjack_onedeck"),
        BVGameRow{.handle = "blackjack_sixdeck",
                  .id = 54,
                  .listed = true,
                  .help = "blackjack_sixdeck",
                  .editions = BVGameEditions::casino,
                  .kind = BVGameKind::casino,
                  .places = {3},
                  .prices = {1000, 5000, 25000, 100000, 500000},
                  .severalPlaces = true,
                  .lobbyIcon = "lobby_casino",
                  .info = std::move(info)},
        other("blackjack_twodeck"),
    };
}

} // namespace BV::Game::Blackjack
