/*
 * Carries turn offers, moves and place changes of a running table in both directions. A request of
 * the controller passes mayMove(), enters the adapter machine as a short-lived state whose action
 * sends it, and the answer comes back to a handler here. Server commands enter through
 * onKindCommand() and go on to the table, the seat clocks and the controller. The turnOffer state
 * joins the two directions: an offer to this user sets it, an accepted move or a state change
 * clears it.
 */
#include "game/adapters/BVAdapterCasinoTurns.h"

#include "core/BVError.h"
#include "core/BVStateMachine.h"
#include "game/adapters/BVAdapterCoreParts.h"
#include "model/tables/BVMPlace.h"
#include "model/tables/BVMTable.h"
#include "session/BVSessionRequest.h"

namespace BV::Game {

namespace {
constexpr const char* placeJoin = "state_adapter_place_join";
constexpr const char* placeLeave = "state_adapter_place_leave";

BVDataPtr payloadOf(const BVObjectPtr& arg)
{
    // An argument that is null or no BVData leaves the "data" node empty, so the request still
    // goes out with a payload.
    auto payload = BVData::bvData("data");
    if (auto node = std::dynamic_pointer_cast<BVData>(arg))
        payload->nodeAdd(node);
    return payload;
}
} // namespace

BVAdapterCasinoTurns::BVAdapterCasinoTurns(std::string handle, BVAdapterPolicy policy)
    : BVAdapterCore(std::move(handle), std::move(policy))
{
}

void BVAdapterCasinoTurns::addKindStates()
{
    addPlain(S::turnOffer);
    addAction(S::turnMake, 1, &BVAdapterCasinoTurns::sendTurnMake);
    // Without placeMoves the two place states stay out of the library, which is why
    // gamePlaceJoin() and gamePlaceLeave() test the policy before they add them.
    if (!m_policy.placeMoves)
        return;
    addAction(placeJoin, 1, &BVAdapterCasinoTurns::sendPlaceJoin);
    addAction(placeLeave, 1, &BVAdapterCasinoTurns::sendPlaceLeave);
}

// ---- The controller's requests

bool BVAdapterCasinoTurns::mayMove() const
{
    // An offer made to other users opens nothing here, since cmdTurnOffer() sets turnOffer for the
    // own id alone.
    return !dropped() && m_adapterMachine->checkState(S::gameRun) && has(S::turnOffer) && isPlayer();
}

void BVAdapterCasinoTurns::gameTurnMake(IBVAdapterData data)
{
    if (!mayMove())
        return;
    if (!data || !data->isName("turn"))
        logErr("gameTurnMake only data with 'turn' name is allowed!");
    // Added and dropped at once: several moves may be on their way.
    m_adapterMachine->addState(S::turnMake, data);
    // Adding the state runs sendTurnMake(); a teardown during that call resets the machine, so the
    // pointer is tested again.
    if (m_adapterMachine)
        m_adapterMachine->delState(S::turnMake);
}

void BVAdapterCasinoTurns::gamePlaceJoin(const BVDataPtr& data)
{
    if (!m_policy.placeMoves || !mayMove())
        return;
    if (!data || !data->isName("place"))
        logErr("gamePlaceJoin only data with 'place' is allowed!");
    m_adapterMachine->addState(placeJoin, data);
    if (m_adapterMachine)
        m_adapterMachine->delState(placeJoin);
}

void BVAdapterCasinoTurns::gamePlaceLeave(const BVDataPtr& data)
{
    if (!m_policy.placeMoves || !mayMove())
        return;
    if (!data || !data->isName("place"))
        logErr("gamePlaceLeave only data with 'place' is allowed!");
    m_adapterMachine->addState(placeLeave, data);
    if (m_adapterMachine)
        m_adapterMachine->delState(placeLeave);
}

void BVAdapterCasinoTurns::sendTurnMake(const BVObjectPtr& arg)
{
    send("/turn_make", payloadOf(arg), &BVAdapterCasinoTurns::onTurnMake);
}

void BVAdapterCasinoTurns::sendPlaceJoin(const BVObjectPtr& arg)
{
    send("/place_join", payloadOf(arg), &BVAdapterCasinoTurns::onPlaceMove);
}

void BVAdapterCasinoTurns::sendPlaceLeave(const BVObjectPtr& arg)
{
    send("/place_leave", payloadOf(arg), &BVAdapterCasinoTurns::onPlaceMove);
}

int64_t BVAdapterCasinoTurns::turnMakeError(const Modules::BVSessionRequest& request) const
{
    // The answer's own error node tells more than the request's code.
    if (auto msg = request.msg())
        return msg->attrInt("error.id");
    return request.error();
}

void BVAdapterCasinoTurns::onTurnMake(const BVEventPtr& e)
{
    auto r = request(e);
    if (!m_game || !r || !m_adapterMachine)
        return;
    if (!r->isError()) {
        // With the offer gone mayMove() refuses further moves until the next "/turn_offer". The
        // controller hears nothing here; made moves are reported by cmdTurnMake().
        m_adapterMachine->delState(S::turnOffer);
        return;
    }
    // The offer stays open: the user may move again.
    tellTurnMake(err(turnMakeError(*r)), nullptr, myPlace());
}

void BVAdapterCasinoTurns::onPlaceMove(const BVEventPtr& e)
{
    // The answer is just logged: seats change and the controller is told when the "/place_join" or
    // "/place_leave" command arrives.
    if (auto r = request(e))
        logMsg("place move answered " + std::to_string(r->error()));
}

// ---- Commands

void BVAdapterCasinoTurns::onKindCommand(const std::string& suffix, const BVDataPtr& cmd)
{
    // The placeMoves test sits in the middle of the chain on purpose: the commands above it serve
    // every policy, those below it are ignored without place moves.
    if (suffix == "/turn_offer")
        cmdTurnOffer(cmd);
    else if (suffix == "/turn_make")
        cmdTurnMake(cmd);
    else if (!m_policy.placeMoves)
        return;
    else if (suffix == "/change_state")
        cmdChangeState(cmd);
    else if (suffix == "/place_join")
        cmdPlaceJoin(cmd);
    else if (suffix == "/place_leave")
        cmdPlaceLeave(cmd);
}

void BVAdapterCasinoTurns::cmdChangeState(const BVDataPtr& cmd)
{
    if (auto users = cmd->node("users"))
        m_table->updateUsersDataByXmlDataWithTimeUpdate(users, true);
    m_table->m_gameNode = cmd->node("game");
    // Clocks and offer are cleared before the controller is told, so whatever it starts in
    // response to the new state is not wiped afterwards.
    stopAllClocks();
    m_adapterMachine->delState(S::turnOffer);
    tellStateChange(cmd);
}

void BVAdapterCasinoTurns::cmdTurnOffer(const BVDataPtr& cmd)
{
    auto users = cmd->node("users");
    if (!users) {
        logErr("receiveCmdTurnOffer empty turn_offer packet!");
        return;
    }
    // Runs parallel to the children of "users": three users of whom the second holds no seat give
    // {place, null, place}, so the receiver must expect null entries.
    BVMPlaces places;
    std::string ids;
    for (int32_t i = 0; i < users->nodeCount(); ++i) {
        auto user = users->node(i);
        m_table->updateUserDataByXmlDataWithTimeUpdate(user, true);
        auto place = userPlace(user);
        // A user who holds no place keeps the list's pairing with the children by position.
        if (place) {
            place->m_running = true;
            ids += (ids.empty() ? "" : ", ") + std::to_string(place->id());
        }
        // Set before tellTurnOffers(), so the controller can already move from inside that call.
        // The has() test keeps a repeated offer from adding the state twice.
        if (user->attrInt("id") == m_selfId && !has(S::turnOffer))
            m_adapterMachine->addState(S::turnOffer);
        places.push_back(place);
    }
    logMsg("receiveCmdTurnOffer places " + ids);
    tellTurnOffers(cmd, places);
}

void BVAdapterCasinoTurns::cmdTurnMake(const BVDataPtr& cmd)
{
    // Every user is brought up to date before a mover is looked for, so the later clock stops work
    // on the finished data.
    for (int32_t i = 0; i < cmd->nodeCount(); ++i)
        m_table->updateUserDataByXmlDataWithTimeUpdate(cmd->node(i), true);
    BVMPlacePtr mover;
    for (int32_t i = 0; i < cmd->nodeCount(); ++i) {
        auto user = cmd->node(i);
        // A "place.turn" node marks a user who has moved. Each such place has its clock stopped,
        // and the last one found is reported as the mover; with none the mover is null.
        if (!user->node("place.turn"))
            continue;
        if (auto place = userPlace(user)) {
            place->m_running = false;
            mover = place;
        }
    }
    auto data = m_table->toXml();
    if (data)
        data->nameSet("data");
    tellTurnMake(nullptr, data, mover);
}

void BVAdapterCasinoTurns::cmdPlaceJoin(const BVDataPtr& cmd)
{
    auto user = cmd->node("user");
    if (!user)
        return;
    // The seat is named by the command itself, because a player may hold several and userPlace()
    // would return just the last one. The own user's joins are reported too.
    const int32_t pid = user->attrInt("place.id");
    m_table->playerSeat(user->attrInt("id"), pid);
    m_game->rootPlayerAddToPlace(m_table->placeById(pid), nullptr);
}

void BVAdapterCasinoTurns::cmdPlaceLeave(const BVDataPtr& cmd)
{
    // Only the controller hears of it: the place stays taken in the table until the server
    // says otherwise.
    auto user = cmd->node("user");
    if (user)
        m_game->rootPlayerDelFromPlace(m_table->placeById(user->attrInt("place.id")), nullptr);
}

BVMPlacePtr BVAdapterCasinoTurns::placeOf(const BVDataPtr& user) const
{
    return user && m_table ? m_table->placeById(user->attrInt("place.id")) : nullptr;
}

} // namespace BV::Game
