#pragma once
// BVLobbyWire: the request payloads and answer reading that the room and table screens share,
// and the password window they both open for a private table.

#include "core/BVData.h"
#include "core/BVEvent.h"
#include "model/tables/BVTableTypes.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace BV::Lobby::BVLobbyWire {

// The protocol versions this edition announces for a game: its description's texts, "1.0"
// for a game it has no description of or whose description sets none. The room request and
// every table request (through BVGames) read them here, so the server sees one version.
std::string serverVersion(const std::string& handle);
std::string clientVersion(const std::string& handle);
// A "data" payload with one "room" element: id and handle, then for an enter update = "on"
// and the game's version, for a leave return = "1".
Common::BVDataPtr roomPayload(int32_t id, const std::string& handle, bool enter, bool leave);
// The answer element of a server request, or none with the failure's code in `error` (the
// event's, the request's, or an "error" child's).
Common::BVDataPtr answerOf(const Common::BVEventPtr& e, int64_t& error);
// The command element of a pushed server command (or the event's data tree).
Common::BVDataPtr commandOf(const Common::BVEventPtr& e);
// Applies a game's "/table_update" children to the table in order: waiter, watcher and player
// additions and removals by the child's user id; other children and a child without a user id
// are skipped (the latter logged). False when nothing applied.
bool applyTableUpdate(Models::BVMTable& table, const Common::BVDataPtr& command);
// A game screen is on the navigator's stack.
bool isGame();
// Shows the single password window for a private table; `join` runs with the table when the
// user confirms, unless `guard` is gone by then. False without a modal manager.
bool askPassword(const Models::BVMTablePtr& table, std::weak_ptr<Common::BVObject> guard,
                 std::function<void(const Models::BVMTablePtr&)> join);

} // namespace BV::Lobby::BVLobbyWire
