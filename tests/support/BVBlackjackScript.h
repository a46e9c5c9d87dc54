#pragma once
// The blackjack table's side of a round, as the server writes it: seat nodes, the state
// messages (bet, game with the deal and split lists and the values, finish with the dealer's
// cards and the wins, a reshuffle), the offers and the turns made. Tests push these through
// the scripted table (BVPackPeerTable::push) or the local service sends them.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace BV::Test::Blackjack {

// One seat node: each part is the attribute text of its child element, left out when empty.
struct BJSeat {
    int32_t pid = 1;
    int32_t uid = 0;
    std::string game;
    std::string win;
    std::string cards;
    std::string turn;
    std::string timer;

    std::string node() const
    {
        auto part = [](const char* name, const std::string& attrs) {
            return attrs.empty() ? std::string() : "<" + std::string(name) + " " + attrs + "/>";
        };
        return "<place id=\"" + std::to_string(pid) + "\">" + part("game", game) + part("win", win) +
               part("cards", cards) + part("turn", turn) + part("timer", timer) + "</place>";
    }
};

// The seats grouped by user, in the order their users first appear.
inline std::string bjUsers(const std::vector<BJSeat>& seats)
{
    std::vector<int32_t> order;
    std::map<int32_t, std::string> places, inner;
    for (const auto& s : seats) {
        if (!inner.count(s.uid))
            order.push_back(s.uid);
        places[s.uid] += (places[s.uid].empty() ? "" : ",") + std::to_string(s.pid);
        inner[s.uid] += s.node();
    }
    std::string out;
    for (int32_t uid : order)
        out += "<user id=\"" + std::to_string(uid) + "\" places=\"" + places[uid] + "\">" + inner[uid] + "</user>";
    return out;
}

// A "/change_state" payload: the seats and the table's blackjack node.
inline std::string bjState(const std::string& blackjack, const std::vector<BJSeat>& seats = {})
{
    return "<users>" + bjUsers(seats) + "</users><game><blackjack " + blackjack + "/></game>";
}

// A "/turn_offer" payload.
inline std::string bjOffer(const std::vector<BJSeat>& seats)
{
    return "<users>" + bjUsers(seats) + "</users>";
}

// A "/turn_make" payload: the mover's seat with its turn, others' seats alongside.
inline std::string bjTurn(const std::vector<BJSeat>& seats)
{
    return bjUsers(seats);
}

// The snapshot a client entering the table gets (the "data" of the context answer).
inline std::string bjSnapshot(const std::string& blackjack, const std::vector<BJSeat>& seats)
{
    return "<table_data><data><users>" + bjUsers(seats) + "</users><game><blackjack " + blackjack +
           "/></game></data></table_data>";
}

} // namespace BV::Test::Blackjack
