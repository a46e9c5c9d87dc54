#pragma once
// BVDurakRecords: the wire form of the Durak game records ("ShuffleDeck", "Turn", "Take",
// "Phase", "Pass") and of the "RecoverData" snapshot. Everything that comes from a peer or the
// server is read strictly: a record that does not parse or names a seat or card outside the
// table is refused with a message, and a refused snapshot changes nothing.

#include "games/durak/BVDurakTable.h"

#include "core/BVData.h"

#include <optional>
#include <string>
#include <vector>

namespace BV::Game::Durak {

using BV::Common::BVData;
using BV::Common::BVDataPtr;

// Occupants written into the snapshot's "player" children.
struct BVDurakOccupant {
    int32_t userId = 0;
    int32_t placeId = 0;
    bool misser = false;
};

namespace BVDurakRecords {

// ---- Moves
BVDataPtr turn(int32_t card, int32_t place, int32_t player);
BVDataPtr take(int32_t player);
BVDataPtr phase(int32_t player);
BVDataPtr pass(int32_t player);
BVDataPtr move(const BVDurakMove& move);
// A move record for this table, or none with the reason in error.
std::optional<BVDurakMove> readMove(const BVData& record, const BVDurakTable& table, std::string& error);
// The card ids of a "ShuffleDeck" record in order, or none (error set) when an attribute is
// missing or not a card id.
std::optional<std::vector<int32_t>> readShuffle(const BVData& record, int32_t size, std::string& error);
BVDataPtr shuffle(const std::vector<int32_t>& order);

// What a received record did, for the caller's saves, votes and views.
struct BVDurakStep {
    enum Kind : int32_t { Ignored, Deal, Turn, Take, Phase, Pass };
    Kind kind = Ignored;
    bool accepted = false;
    bool save = false;    // a snapshot is due
    bool done = false;    // a pass that ended the bout or moved the priority on
    bool gameEnd = false; // this pass ended the game (the controller's state is now 5)
    std::string error;    // why a record was refused or ignored
};
// Reads and applies one relayed record to the table, as every seat does in arrival order.
BVDurakStep applyRecord(BVDurakTable& table, const BVData& record);

// ---- Snapshot
// The "RecoverData" record of the table; the occupants are written while a game runs.
BVDataPtr saveRecoverData(const BVDurakTable& table, const std::vector<BVDurakOccupant>& occupants = {});
// Adds everything from "team" on to the given record.
void saveRecoverData(const BVDurakTable& table, BVData& record, const std::vector<BVDurakOccupant>& occupants);
// Applies the "RecoverData" child of data (or data itself when it is one) to the table: all
// or nothing. false with the reason in error; queued moves are replayed on success.
bool loadRecoverData(BVDurakTable& table, const BVData& data, std::string& error);
// Two snapshots describe the same game (all cards compared, the controller's state and the
// occupants aside).
bool sameRecoverData(const BVData& a, const BVData& b);

} // namespace BVDurakRecords

} // namespace BV::Game::Durak
