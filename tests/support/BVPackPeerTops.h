#pragma once
// The tops, competitions and user search of the game service, as the scripted peers play them.
// BVCompetitionBoard holds, per game id and competition name ("win", "rate"), the element the
// server answers to "/gamer/competition_info" and to "/gamer/competition_result"; tests and
// the local service change it under its lock and push "/gamer/competition_update", "_run" and
// "_end" with competitionPush(). serveTops() answers the competitions and, with `found` above 0,
// "/user/find" by nick (case as typed, a part of the nick matches) over a numbered population
// of `found` users ("Player 1" is user 2001). serveTopRows() answers the four top paths with
// `count` rows of that population.

#include "tests/support/BVPackPeer.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace BV::Test {

// One competition's attributes as the server writes them.
struct BVCompetitionState {
    int32_t id = 1;
    int32_t prize = 150000;      // hundredths
    int64_t elapsed = 0;         // "duration" = elapsed:total, in ms
    int64_t total = 4500000;
    std::string progress = "5:5"; // done:needed
    std::string userProgress = "1:5:20";
    double userValue = 0;
    int32_t userPlace = 0;
    std::string chart;           // rows "place:uid:value[:progress:of:percent]" joined by ";"
    std::string list;
};

struct BVCompetitionBoard {
    std::mutex mutex;
    std::map<std::pair<int32_t, std::string>, BVCompetitionState> info;
    std::map<std::pair<int32_t, std::string>, BVCompetitionState> result;
    // Answer "/gamer/competition_info" with an error element instead.
    bool refuseInfo = false;
};

// The "competition" element of a state.
std::string competitionElement(int32_t game, const std::string& name, const BVCompetitionState& s);
// Chart rows for users first..first+count-1, values falling from `top`, percent as given.
std::string competitionRows(int32_t first, int32_t count, double top, int32_t percent = 100);

void serveTops(BVPackPeer& peer, const std::shared_ptr<BVCompetitionBoard>& board, int32_t found = 120);
void serveTopRows(BVPackPeer& peer, int32_t count);
// Pushes one of "/gamer/competition_update", "/gamer/competition_run", "/gamer/competition_end".
bool competitionPush(BVPackPeer& peer, const std::string& path, int32_t game, const std::string& name,
                     const BVCompetitionState& s);
// A board with both competitions of every game with an id: "win" counting down from 75 minutes,
// "rate" still filling (3 of 5), each with a chart of the service's population.
std::shared_ptr<BVCompetitionBoard> serviceBoard(const std::vector<int32_t>& users);

// The local service's competitions move on: call once a second. Every 10 s the "rate"
// competition of each handle fills one step (an update push), at 5 of 5 it runs a 60 s
// countdown (a run push) and then ends (an end push), its results answered, and starts over.
// The board changes with it, so info requests read the same state.
void competitionTick(BVPackPeer& peer, BVCompetitionBoard& board, const std::vector<std::string>& handles,
                     int64_t second);

} // namespace BV::Test
