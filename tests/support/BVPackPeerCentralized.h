#pragma once
// BVPackPeerCentralized: the server's side of a centralized (server-ruled) card game at a
// scripted table. It keeps every seated user's seat data as the server reports it (the "game"
// attributes and the cards "onhands", the other users' cards as 0s) and builds the game's
// commands from it: the deal (round begin), offers to one or several users, moves that carry
// every seated user with the mover's "turn", the round end, and the context of a returning
// player with the board. Attributes keep the order they were set in. Used from the test's
// thread; the pushes go through the table's peer.

#include "tests/support/BVPackPeerTable.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace BV::Test {

class BVPackPeerCentralized {
public:
    using Attrs = std::vector<std::pair<std::string, std::string>>;

    struct Seat {
        // The "game" element's attributes; a flag (turn, clear, firsthand...) is present or not.
        Attrs game;
        // The "points" element's attributes (games that report scores there); none: no element.
        Attrs points;
        // The "onhands" list of the "cards" element; none: no cards element.
        std::string cards;
        bool hasCards = false;
        void set(const std::string& name, const std::string& value);
        void flag(const std::string& name, bool on);
        void erase(const std::string& name);
    };

    // The seated users in seat order (their user ids), as the table's players list them.
    BVPackPeerCentralized(BVPackPeerTable& table, std::vector<int32_t> users);

    Seat& seat(int32_t uid) { return m_seats[uid]; }
    // Sets the user's hand; every other user sees as many 0s.
    void hand(int32_t uid, const std::string& cards);
    // Clears the "turn" flag of every seat and sets it on these users.
    void turnTo(const std::vector<int32_t>& uids);

    // ---- The elements
    static std::string attrs(const Attrs& list);
    // The user's element for the client `viewer`: timer, game, cards (hidden unless the viewer
    // is the user or shown), and a "turn" child with these attributes when given.
    std::string user(int32_t uid, const std::optional<Attrs>& turn = std::nullopt) const;
    std::string users() const;

    // ---- The commands' contents, to push or to send in a frame of one's own
    std::string dealPayload() const { return users() + "<game state=\"round_run\"/>"; }
    std::string offerPayload(int32_t uid, const Attrs& turn) const { return user(uid, turn); }
    std::string movePayload(int32_t uid, const Attrs& turn) const;

    // ---- Commands to the client (the viewer)
    bool deal();
    bool offer(int32_t uid, const Attrs& turn);
    // One offer to several users; those without attributes come without a "turn".
    bool offers(const std::vector<std::pair<int32_t, std::optional<Attrs>>>& list);
    bool move(int32_t uid, const Attrs& turn);
    bool roundEnd();
    // The context a returning player reads: every user's seat data and the board element.
    void context(const Attrs& board);

    // Users whose cards the viewer sees (its own always).
    std::vector<int32_t> m_shown;
    int32_t m_viewer = 0;

private:
    BVPackPeerTable& m_table;
    std::vector<int32_t> m_users;
    std::map<int32_t, Seat> m_seats;
    std::string children(int32_t uid) const;
};

} // namespace BV::Test
