/*
 * Turns bus events, window calls and server replies into calls on the exchange and carries out the
 * list of outputs each call returns. A request among them goes out through send(), and its answer
 * comes back through onScriptReply(), which asks the exchange for the next outputs, so a round is
 * a chain of such steps. The m_alive flag, set in onCreate and cleared in onDestroy, cuts that
 * chain. The handlers for the end of a move or a round also need the window to have handed over
 * its model through modelMatch3Set().
 */
#include "games/match3/controller/BVAMatch3.h"

#include "common/http/BVHttpData.h"
#include "core/BVCallback.h"
#include "core/BVCommon.h"
#include "core/BVData.h"
#include "core/BVEvent.h"
#include "game/adapters/BVAdapterServices.h"
#include "game/framework/BVGames.h"
#include "game/framework/BVMGame.h"
#include "game/framework/IBVGameHost.h"
#include "game/framework/IBVVGameWindow.h"
#include "game/match3/engine/BVMMatch3Model.h"
#include "game/match3/exchange/BVEM.h"
#include "games/match3/options/BVMMatch3Convention.h"
#include "session/BVSession.h"

namespace BV::Game::Match3 {

using Common::BVCommon;
using Common::BVData;
using Common::BVDataPtr;
using Common::BVEventPtr;

namespace {

// The services hold the session weakly, so the result can be null and each caller tests it.
std::shared_ptr<Modules::BVSession> session()
{
    return BVAdapterServices::current()->session.lock();
}

std::string language()
{
    const auto services = BVAdapterServices::current();
    return services->language ? services->language() : std::string("en");
}

// The number an event carries: a value's number, or its text read as one.
std::optional<double> numberOf(const BVEventPtr& e)
{
    auto value = e ? e->dataAs<BVMatch3Value>() : nullptr;
    if (!value)
        return std::nullopt;
    // A number wins over text. The text "true" counts as 1, so a flag sent as text still reads as
    // set in onGameRoundSend.
    if (value->number)
        return value->number;
    if (value->text)
        return *value->text == "true" ? 1.0 : BVCommon::stringToDouble(*value->text);
    return std::nullopt;
}

} // namespace

// An exchange without a handle exists from the start because the getters in the header dereference
// m_exchange without a test; onCreate replaces it with one for the real handle.
BVAMatch3::BVAMatch3()
    : BVGameCentralizedSlot(kClassName), m_exchange(std::make_unique<BVMatch3Exchange>(std::string(), "en"))
{
}

void BVAMatch3::registerController()
{
    BVGames::registerController(kClassName, [] { return std::make_shared<BVAMatch3>(); });
}

bool BVAMatch3::signAll(bool sign)
{
    using Handler = void (BVAMatch3::*)(const BVEventPtr&);
    const std::pair<const char*, Handler> events[] = {
        {BVEM::eWindowCreate, &BVAMatch3::onWindowCreate},
        {BVEM::eGameStartSend, &BVAMatch3::onGameStartSend},
        {BVEM::eGameDoubleSend, &BVAMatch3::onGameDoubleSend},
        {BVEM::eGameBetAddSend, &BVAMatch3::onGameBetAddSend},
        {eventTurnRecv, &BVAMatch3::onTurnRecv},
        {BVEM::eModelTurnEnd, &BVAMatch3::onModelTurnEnd},
        {BVEM::eGameRoundSend, &BVAMatch3::onGameRoundSend},
        {BVEM::eGameFinishSend, &BVAMatch3::onGameFinishSend},
    };
    bool ok = true;
    // The sign or unsign call stands before "&& ok", so one failure does not keep the remaining
    // events from being handled.
    for (const auto& [name, handler] : events)
        ok = (sign ? eventSign(name, handler) : eventUnsign(name, handler)) && ok;
    return ok;
}

bool BVAMatch3::onCreate()
{
    if (auto w = window())
        w->destroyGameView();
    m_view = nullptr;
    m_handle = gameHandle();
    m_exchange = std::make_unique<BVMatch3Exchange>(m_handle, language());
    m_modelMatch3 = nullptr;
    // Must be true before a handler can run: run() and initFromScript() do nothing while it is
    // false.
    m_alive = true;
    signAll(true);
    buildModelAndView(std::make_shared<BVMGame>());
    return BVGameCentralizedSlot::onCreate();
}

void BVAMatch3::onDestroy()
{
    // Replies still on their way find the controller gone: nothing more is sent.
    m_alive = false;
    signAll(false);
    m_modelMatch3 = nullptr;
    // The exchange object lives on after this method, so its pointer to the window's model is
    // cleared along with the controller's own.
    if (m_exchange)
        m_exchange->modelMatch3Set(nullptr);
    BVGameCentralizedSlot::onDestroy();
}

void BVAMatch3::onEnterAsCreator(const BVErrorPtr& error, const BVMTablePtr& table, const BVDataPtr& data)
{
    logMsg("onEnterAsCreator");
    BVGameCentralizedSlot::onEnterAsCreator(error, table, data);
}

BVMGameConventionPtr BVAMatch3::onConventionReceive(const BVDataPtr& data)
{
    auto convention = std::make_shared<BVMMatch3Convention>(gameHandle());
    // Without data the convention stays as its constructor made it for this handle.
    if (data)
        convention->loadConvention(data);
    return convention;
}

BVMGameContextPtr BVAMatch3::onContextReceive(const BVDataPtr& data)
{
    return std::make_shared<BVMMatch3Context>(nullptr, data);
}

// The slot base's own offer event is not sent for this game: the exchange forwards the offer.
void BVAMatch3::onTurnOffers(const BVErrorPtr&, const BVDataPtr& data, const BVMPlaces&)
{
    if (m_exchange)
        run(m_exchange->onTurnOffers(data));
}

int64_t BVAMatch3::balance() const
{
    auto s = session();
    // Without a session the balance comes from the game host.
    return s ? s->balance() : IBVGameHost::current()->balance();
}

bool BVAMatch3::isMoneyLessBet() const
{
    return m_exchange->bets().isMoneyLessBet(balance(), isSupportSuperGame());
}

// The model is not owned here, only pointed to, so its owner has to pass null before destroying
// it.
void BVAMatch3::modelMatch3Set(BVMMatch3Model* model)
{
    m_modelMatch3 = model;
    if (m_exchange)
        m_exchange->modelMatch3Set(model);
}

void BVAMatch3::refreshCaller()
{
    // Starts from a blank record, so without a session the key, balance and device code fall back
    // to their defaults instead of keeping older values. The log id is the exchange's own and is
    // copied back in.
    BVMatch3Caller c;
    if (auto s = session()) {
        c.key = s->key();
        c.balance = s->balance();
        if (s->host())
            c.deviceId = s->host()->deviceCode();
    }
    c.userId = IBVGameHost::current()->userId();
    c.handle = m_handle;
    c.logId = m_exchange->logId();
    m_exchange->callerSet(c);
}

// ---- Opening

void BVAMatch3::onWindowCreate(const BVEventPtr&)
{
    initFromScript();
}

void BVAMatch3::initFromScript()
{
    if (!m_alive)
        return;
    refreshCaller();
    auto s = session();
    run(m_exchange->windowCreate(s ? s->getUrlNodejs() : std::string()));
}

void BVAMatch3::ping()
{
    // Until the exchange has a script address there is nowhere to send a ping.
    if (!m_alive || m_exchange->scriptUrl().empty())
        return;
    // A ping fills its own small record and leaves the caller values stored in the exchange as
    // they are.
    BVMatch3Caller c;
    if (auto s = session())
        c.key = s->key();
    c.userId = IBVGameHost::current()->userId();
    c.handle = m_handle;
    c.logId = m_exchange->logId();
    send({BVMatch3Out::Request, "ping", BVMatch3Script::ping(c), std::nullopt, std::nullopt});
}

// ---- Round

void BVAMatch3::onGameStartSend(const BVEventPtr&)
{
    run(m_exchange->gameStartSend(false));
}

void BVAMatch3::onGameDoubleSend(const BVEventPtr&)
{
    run(m_exchange->gameStartSend(true));
}

void BVAMatch3::onGameBetAddSend(const BVEventPtr&)
{
    run(m_exchange->gameBetAddSend());
}

void BVAMatch3::onTurnRecv(const BVEventPtr& e)
{
    // Key and balance can change between two steps, so they are renewed before the exchange works
    // out its next outputs.
    refreshCaller();
    run(m_exchange->onTurnMake(e ? e->dataAs<BVData>() : nullptr));
}

void BVAMatch3::onModelTurnEnd(const BVEventPtr&)
{
    if (!m_modelMatch3) {
        logErr("a move ended without the window's model");
        return;
    }
    refreshCaller();
    run(m_exchange->onModelTurnEnd(*m_modelMatch3));
}

void BVAMatch3::onGameRoundSend(const BVEventPtr& e)
{
    if (!m_modelMatch3) {
        logErr("a round ended without the window's model");
        return;
    }
    refreshCaller();
    // A missing or unreadable number counts as 0 and so as false.
    run(m_exchange->gameRoundSend(*m_modelMatch3, numberOf(e).value_or(0) != 0));
}

void BVAMatch3::onGameFinishSend(const BVEventPtr& e)
{
    if (!m_modelMatch3) {
        logErr("a round finished without the window's model");
        return;
    }
    // The score travels as a 32-bit integer; anything else (NaN among it) reads as 0.
    double score = numberOf(e).value_or(0);
    // NaN is the one value that differs from itself. It has to go before the limits below, since
    // both comparisons are false for it and casting it to an integer is undefined.
    if (!(score == score))
        score = 0;
    // A score out of range is held at the nearest limit: 3000000000 becomes 2147483647. The cast
    // below then drops any fraction, so 12.9 is sent as 12.
    if (score > INT32_MAX)
        score = INT32_MAX;
    if (score < INT32_MIN)
        score = INT32_MIN;
    refreshCaller();
    run(m_exchange->gameFinishSend(*m_modelMatch3, static_cast<int32_t>(score)));
}

// ---- Leaving

void BVAMatch3::gameExit()
{
    if (!m_exchange) {
        gameDrop();
        return;
    }
    refreshCaller();
    // The table is left when a Leave output reaches run(), which may be in this call or after the
    // answer to a later request.
    run(m_exchange->gameExit());
}

// ---- Carrying the outputs

void BVAMatch3::run(const BVMatch3Outs& outs)
{
    if (!m_alive)
        return;
    for (const BVMatch3Out& out : outs) {
        switch (out.kind) {
        case BVMatch3Out::Request:
            send(out);
            break;
        case BVMatch3Out::Record:
            gameTurnMake(out.data);
            break;
        case BVMatch3Out::Event:
            // An event carries one payload: the text if there is one, else the number, else the
            // data node.
            if (out.text)
                eventSend(out.name, BVMatch3Value::ofText(*out.text));
            else if (out.number)
                eventSend(out.name, BVMatch3Value::ofNumber(*out.number));
            else
                eventSend(out.name, out.data);
            break;
        case BVMatch3Out::Leave:
            gameDrop();
            break;
        }
    }
}

void BVAMatch3::send(const BVMatch3Out& request)
{
    auto s = session();
    const std::string act = request.name;
    if (!s || !request.data) {
        logErr("script request \"" + act + "\" not sent: no session");
        // A request that cannot be sent is reported to the exchange just like a failed reply. The
        // outputs for that run inside this call, before the run() loop that called send() moves on
        // to its next output.
        run(m_exchange->onScriptFailed(act));
        return;
    }
    // The reply may come after the controller is gone. The weak reference does not keep it alive,
    // and the callback then does nothing.
    std::weak_ptr<Common::BVObject> weak = self();
    auto answer = Common::BVAction::fn([weak, act](const BVEventPtr& e) {
        if (auto me = std::dynamic_pointer_cast<BVAMatch3>(weak.lock()))
            me->onScriptReply(act, e);
    });
    if (!s->httpSend(m_exchange->scriptUrl(), request.data, Common::BVCallback::bvCallback(answer, nullptr))) {
        logErr("script request \"" + act + "\" not sent");
        run(m_exchange->onScriptFailed(act));
    }
}

void BVAMatch3::onScriptReply(const std::string& act, const BVEventPtr& e)
{
    // Something else may still hold the controller after onDestroy, so a live pointer alone is not
    // enough to accept a reply.
    if (!m_alive)
        return;
    // An error event, data of another type and a missing body all end as a null reply.
    auto http = e && !e->isError() ? e->dataAs<Common::Http::BVHttpData>() : nullptr;
    BVDataPtr reply = http ? http->responseData() : nullptr;
    // Ping answers are dropped before the failure test, so a bad one does not disturb the round.
    if (act == "ping")
        return;
    if (!reply || reply->name().empty()) {
        run(m_exchange->onScriptFailed(act));
        return;
    }
    // The reply is routed by the name its request was sent under, not by its own content; a name
    // not listed here is ignored.
    if (act == "init")
        run(m_exchange->onScriptInit(reply));
    else if (act == "start")
        run(m_exchange->onScriptStart(reply));
    else if (act == "bet_add")
        run(m_exchange->onScriptBetAdd(reply));
    else if (act == "step")
        run(m_exchange->onScriptStep(reply));
    else if (act == "round")
        run(m_exchange->onScriptRound(reply));
    else if (act == "finish")
        run(m_exchange->onScriptFinish(reply));
    else if (act == "escape")
        run(m_exchange->onScriptEscape(reply));
}

} // namespace BV::Game::Match3
