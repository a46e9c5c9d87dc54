#pragma once
// The bonus games' script endpoints of the scripted service, JSON over POST: a five-letter
// word game whose server keeps the tries, colours them and hands out the wheel as the reward
// of a win, and a wheel of fortune with its sector texts, the winning sector and the end
// report. Served on the peer that plays the cgi host, below "/bonus/".

#include "tests/peer/BVPeer.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace BV::Test {

struct BVBonusScript {
    std::string secret = "шапка";                 // the word, lower case
    std::vector<std::string> dictionary = {"шапка", "палка", "лампа", "касса", "ветер", "актер", "казак"};
    int32_t winPosition = 3;
    std::vector<std::string> sectors = {"10", "20", "50", "100", "200", "500", "1000", "5000"};
    std::string rewardScreen = "BVSWheel";
};

class BVBonusPeer {
public:
    static constexpr const char* lettersInfo = "/bonus/letters/info";
    static constexpr const char* lettersTurn = "/bonus/letters/turn";
    static constexpr const char* wheelInfo = "/bonus/wheel/info";
    static constexpr const char* wheelTurn = "/bonus/wheel/turn";
    static constexpr const char* wheelEnd = "/bonus/wheel/end";

    BVBonusPeer(BVPeer& peer, BVBonusScript script = {});
    // A bank list with the two games' activity offers added, their api on the "cgi" host.
    static std::string withActivities(const std::string& list);
    // The bodies the client posted to a path, in order.
    std::vector<std::string> bodies(const std::string& path) const;

    struct State;

private:
    BVPeer& m_peer;
    std::shared_ptr<State> m_state;
};

} // namespace BV::Test
