/*
 * Builds the room request sent to the server, reads what comes back, and carries two shared
 * actions: opening the password window and applying pushed table changes. Functions keep no state
 * of their own; they work on the event, table or callback passed in. For a reply, answerOf gives
 * the element or an error code, while commandOf gives the element of a push, which
 * applyTableUpdate can then walk.
 */
#include "lobby/rooms/BVLobbyWire.h"

#include <algorithm>

#include "lobby/rooms/BVVModalTablePassword.h"
#include "session/BVSessionRequest.h"
#include "core/BVCommon.h"
#include "model/tables/BVMTable.h"
#include "ui/modals/BVVModalManager.h"
#include "ui/navigation/BVVNavigator.h"
#include "ui/templates/BVVGameStorage.h"

namespace BV::Lobby::BVLobbyWire {

using Common::BVData;
using Common::BVDataPtr;

std::string serverVersion(const std::string& handle) { return Views::BVVGameStorage::serverVersionOf(handle); }

std::string clientVersion(const std::string& handle) { return Views::BVVGameStorage::clientVersionOf(handle); }

// `enter` and `leave` are tested separately, so with both false the room element carries just id
// and handle.
BVDataPtr roomPayload(int32_t id, const std::string& handle, bool enter, bool leave)
{
    auto data = BVData::bvData("data");
    auto room = data->nodeAdd("room");
    room->attrAdd("id", id);
    room->attrAdd("handle", handle);
    if (enter) {
        room->attrAdd("update", "on");
        room->attrAdd("version", serverVersion(handle));
    }
    if (leave)
        room->attrAdd("return", "1");
    return data;
}

// The first nonzero code wins: event, then request, then an "error" element. A null event, or
// success without a message, becomes -1, so a null return comes with a nonzero `error`.
BVDataPtr answerOf(const Common::BVEventPtr& e, int64_t& error)
{
    error = e ? e->m_error : -1;
    auto request = e ? e->dataAs<Modules::BVSessionRequest>() : nullptr;
    if (request && request->isError() && error == 0)
        error = request->error();
    auto msg = request ? request->msg() : nullptr;
    if (error == 0 && msg && msg->isNode("error"))
        error = msg->attrInt("error.code");
    if (error == 0 && !msg)
        error = -1;
    return error == 0 ? msg : nullptr;
}

BVDataPtr commandOf(const Common::BVEventPtr& e)
{
    if (!e)
        return nullptr;
    if (auto request = e->dataAs<Modules::BVSessionRequest>())
        return request->cmd();
    return std::dynamic_pointer_cast<BVData>(e->m_data);
}

// True means the window is up, not that the user joined.
bool askPassword(const Models::BVMTablePtr& table, std::weak_ptr<Common::BVObject> guard,
                 std::function<void(const Models::BVMTablePtr&)> join)
{
    auto manager = Views::BVVModalManager::manager();
    auto modal = manager ? manager->modalShow<BVVModalTablePassword>(nullptr, true) : nullptr;
    if (!modal)
        return false;
    modal->m_table = table;
    modal->onJoinPressDelegate = [guard = std::move(guard), join = std::move(join)](const Models::BVMTablePtr& t) {
        // The locked pointer keeps the guard object alive until `join` returns.
        auto alive = guard.lock();
        if (alive && !alive->isDestroy())
            join(t);
    };
    return true;
}

bool applyTableUpdate(Models::BVMTable& table, const Common::BVDataPtr& command)
{
    bool applied = false;
    for (int32_t i = 0; command && i < command->nodeCount(); ++i) {
        auto change = command->node(i);
        auto user = change ? change->node("user") : nullptr;
        const std::string& name = change ? change->name() : std::string();
        static const char* const known[] = {"waiter_add",  "waiter_del", "watcher_add",
                                            "watcher_del", "player_add", "player_del"};
        // Names are filtered before the user check, so unrelated children aren't logged. The final
        // else below relies on this list: a name added here without its own branch would run
        // playerDel.
        if (std::find(std::begin(known), std::end(known), name) == std::end(known))
            continue;
        const int32_t uid = user ? user->attrInt("id") : 0;
        if (uid == 0) {
            Common::BVCommon::log("BVLobbyWire", "table update " + name + " without a user");
            continue;
        }
        if (name == "waiter_add")
            table.waiterAdd(uid);
        else if (name == "waiter_del")
            table.waiterDel(uid);
        else if (name == "watcher_add")
            table.watcherAdd(uid);
        else if (name == "watcher_del")
            table.watcherDel(uid);
        else if (name == "player_add")
            table.playerAdd(uid);
        else
            table.playerDel(uid);
        applied = true;
    }
    return applied;
}

bool isGame()
{
    // dynamic_cast of a null navigator gives null, which reads as no game.
    auto* nav = dynamic_cast<Views::BVVNavigator*>(Views::BVNavigatorBase::navigator());
    return nav && nav->isGame();
}

} // namespace BV::Lobby::BVLobbyWire
