#pragma once
// BVPackPeerKinds: the local service's tables of the other adapter kinds, so that their
// games can sit down: a poker table (nine places; heads-up hands against a bot, each hand's
// state changes, offers and moves as the casino server sends them), a slot machine (one place; a spin is offered,
// played back and offered again) and the dice game's table with its game node (a TLS
// WebSocket of its own whose host the locator names).
#include "tests/support/BVPackPeer.h"
#include "tests/support/BVPackPeerNode.h"
#include "tests/support/BVPackPeerTable.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace BV::Test {

class BVPackPeerKinds {
public:
    // The table a room lists first and the run command's --seat takes: made after the
    // service's plain table of the same place, these answers are the ones that count.
    static constexpr int32_t kRoom = 1;
    static constexpr int32_t kTable = 1;
    // The poker table's bot (its user, so that its badge names a player).
    static constexpr int32_t kPokerBot = 9001;
    // Its name, which its seat's user node carries (the service's profile of it says the same).
    static constexpr const char* kPokerBotNick = "Nina";

    // Told each move a player makes at the poker table (its path, "turn ACTION").
    using Told = std::function<void(const std::string& path, const std::string& line)>;

    explicit BVPackPeerKinds(BVPackPeer& service, Told told = {});
    ~BVPackPeerKinds();

    BVPackPeerNode& node() { return *m_node; }
    // Another poker table of the room, table `id`, dealt the same way (before any client comes).
    BVPackPeerTable& addPokerTable(int32_t id);
    // Another Yahtzee table of the room, table `id`, begun the same way; the node's second
    // player sits down there once the creator's settings are in.
    BVPackPeerTable& addYahtzeeTable(int32_t id);

private:
    std::vector<std::unique_ptr<BVPackPeerTable>> m_tables;
    std::unique_ptr<BVPackPeerNode> m_node;
    std::vector<std::function<void()>> m_closePoker;
    Told m_told;
    BVPackPeer* m_service;
};

} // namespace BV::Test
