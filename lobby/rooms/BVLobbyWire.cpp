#include "lobby/rooms/BVLobbyWire.h"

#include "lobby/rooms/BVVModalTablePassword.h"
#include "session/BVSessionRequest.h"
#include "ui/modals/BVVModalManager.h"
#include "ui/templates/BVVPrefabStorage.h"

namespace BV::Lobby::BVLobbyWire {

using Common::BVData;
using Common::BVDataPtr;

std::string serverVersion(const std::string& handle)
{
    auto game = Views::BVVGameStorage::getGameDescription(handle);
    return game && !game->serverVersion.empty() ? game->serverVersion : "1.0";
}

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

bool askPassword(const Models::BVMTablePtr& table, std::weak_ptr<Common::BVObject> guard,
                 std::function<void(const Models::BVMTablePtr&)> join)
{
    auto manager = Views::BVVModalManager::manager();
    auto modal = manager ? manager->modalShow<BVVModalTablePassword>(nullptr, true) : nullptr;
    if (!modal)
        return false;
    modal->m_table = table;
    modal->onJoinPressDelegate = [guard = std::move(guard), join = std::move(join)](const Models::BVMTablePtr& t) {
        auto alive = guard.lock();
        if (alive && !alive->isDestroy())
            join(t);
    };
    return true;
}

} // namespace BV::Lobby::BVLobbyWire
