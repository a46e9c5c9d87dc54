/*
 * Runs the session's life cycle and its update pass, and holds the small builders for addresses,
 * the session description and events. Sleep, wake and close requests become paths of the state
 * machine. In each pass onUpdate() reads the socket first, whose packs come back through
 * packReceive() into the queues, then lets the queues work, then checks the ping time. Both
 * methods compare m_cleanSerial with the value they started from, because a handler may end in
 * clean() and make the rest of the pass stale. clear() wipes the identity and calls clean(), which
 * drops the pending requests.
 */
#include "session/BVSession.h"

#include "core/BVCommon.h"
#include "core/BVError.h"
#include "core/BVEvent.h"
#include "session/BVSessionPack.h"
#include "session/BVSessionRequest.h"
#include "session/BVSocketPack.h"

namespace BV::Modules {

using Common::BVAction;
using Common::BVCommon;
using Common::BVData;
using Common::BVDataPtr;
using Common::BVEventPtr;
using Common::BVObjectPtr;
using Common::BVError;
using Common::BVStateMachine2;

// ---------------------------------------------------------------- construction

BVSession::BVSession() : BVSession(std::make_shared<BVSessionHost>()) {}

// The parts are built after m_host and m_state, in declaration order, so define() in the body
// finds the whole session initialised.
BVSession::BVSession(std::shared_ptr<BVSessionHost> host)
    : BVObjectUpdate("BVSession"), m_host(host ? std::move(host) : std::make_shared<BVSessionHost>()),
      m_state(std::make_shared<BVStateMachine2>("BVSession.machine"))
{
    m_paths.define();
}

BVSession::~BVSession() = default;

void BVSession::hostSet(std::shared_ptr<BVSessionHost> host)
{
    if (host)
        m_host = std::move(host);
}

// ---------------------------------------------------------------- life cycle

bool BVSession::onCreate()
{
    logMsg("create...");
    // When the base refuses, nothing has been signed or loaded yet, so there is nothing to undo.
    if (!BVObjectUpdate::onCreate()) {
        logErr("create failed");
        return false;
    }
    m_paths.sign();
    logMsg("event signing...");
    eventSign(eventApplicationWake, BVAction::of(&BVSession::onWake));
    eventSign(eventApplicationSleep, BVAction::of(&BVSession::onSleep));
    logMsg("event signed");
    m_pools.create();
    // Comes before globalLoad(), because the built-in global document is made of these deployment
    // values.
    m_endpoints.deploymentLoad();
    logMsg("global loading...");
    m_endpoints.globalLoad();
    logMsg("global loaded");
    logMsg("create ok");
    m_host->pushStart();
    return true;
}

void BVSession::onDestroy()
{
    logMsg("destroy...");
    // Closing comes first, while the signed events, the pools and the socket are still there for
    // the close path; they are taken down after it.
    close();
    eventUnsignAll();
    eventUnscheduleAll();
    m_pools.destroy();
    socketDrop();
    BVObjectUpdate::onDestroy();
    logMsg("destroy ok");
}

bool BVSession::onStart()
{
    logMsg("start...");
    bool ok = BVObjectUpdate::onStart();
    logMsg(ok ? "start ok" : "start failed");
    return ok;
}

void BVSession::onStop()
{
    logMsg("stop...");
    BVObjectUpdate::onStop();
    m_endpoints.locatorExpire();
    logMsg("stop ok");
}

void BVSession::onPause()
{
    sleep(false, false);
}

void BVSession::onResume()
{
    wake(true, true);
}

void BVSession::onWake(const BVEventPtr&)
{
    logMsg("wake event receved");
    wake(true, true);
}

void BVSession::onSleep(const BVEventPtr&)
{
    logMsg("sleep event receved");
    sleep(false, false);
}

void BVSession::sleep(bool active, bool foreground)
{
    logMsg(std::string("sleep active=") + (active ? "yes" : "no") + " foreground=" + (foreground ? "yes" : "no"));
    // Sleep needs both flags false; an application still active or in the foreground stays awake.
    if (active || foreground)
        return;
    if (m_state->pathBegin(m_ptSleep))
        return;
    // The machine did not take ptSleep. If nothing is running, or sleep is already under way,
    // there is no path to cut.
    if (!m_state->pathIsRun() || m_state->pathIsRun(m_ptSleep))
        return;
    // A wake in progress is cut with 10010. If the state is still stSleep the session has not come
    // out of sleep, so ptSleepContinue is begun instead of a full ptSleep.
    if (m_state->pathIsRun(m_ptWake)) {
        m_state->pathFail(10010);
        m_state->pathBegin(m_state->stateIsCurrent(m_stSleep) ? m_ptSleepContinue : m_ptSleep);
        return;
    }
    // Any other running flow, such as a logon, is given up: it fails with 10009, listeners of
    // eventSleep get the same code, and the session closes.
    m_state->pathFail(10009);
    send(eventSleep, 10009);
    m_state->pathBegin(m_ptClose);
}

void BVSession::wake(bool active, bool foreground)
{
    logMsg(std::string("wake active=") + (active ? "yes" : "no") + " foreground=" + (foreground ? "yes" : "no"));
    if (active && foreground)
        m_state->pathBegin(m_ptWake);
}

void BVSession::close()
{
    // The running path is failed first, as it would stand in the way of ptClose.
    m_state->pathFail(errorUnknown);
    m_state->pathBegin(m_ptClose);
}

// ---------------------------------------------------------------- state queries

bool BVSession::isActive() const
{
    return m_state->stateIsCurrent(m_stOpen);
}

bool BVSession::isSleep() const
{
    return m_state->stateIsCurrent(m_stSleep);
}

bool BVSession::isExpire() const
{
    // Without an open session or a user there is nothing to resume, so it counts as expired. With
    // no sleep time recorded it has not expired. Otherwise the limit is strict: at the default
    // 120000, a sleep of 120000 is still good and one of 120001 is expired.
    if (!m_open || m_user < 1)
        return true;
    if (m_sleepTime < 1)
        return false;
    return BVCommon::now() - m_sleepTime > m_sleepTimeout;
}

bool BVSession::versionUpToDate() const
{
    return !(m_endpoints.versionClient() < m_endpoints.versionUpdate());
}

int32_t BVSession::seq(bool next)
{
    // Counts before it reads: from 0, seq(true) gives 1, and seq(false) then gives 1 again.
    if (next)
        ++m_seq;
    return m_seq;
}

// ---------------------------------------------------------------- addresses

std::string BVSession::urlAward(int32_t aid) const
{
    std::string id = std::to_string(aid);
    // Phones get the 120 picture and other devices the 240 one: award 7 is award_7_120.png on a
    // phone and award_7_240.png elsewhere.
    if (m_host->isPhone())
        return "https://" + m_endpoints.hostImg() + "/apple/award/iphone/award_" + id + "_120.png?";
    return "https://" + m_endpoints.hostImg() + "/apple/award/ipad/award_" + id + "_240.png?";
}

std::string BVSession::urlGift(int32_t gid) const
{
    std::string id = std::to_string(gid);
    if (m_host->isPhone())
        return "https://" + m_endpoints.hostImg() + "/apple/gift/iphone/gift_" + id + "_120.png?";
    return "https://" + m_endpoints.hostImg() + "/apple/gift/ipad/gift_" + id + "_240.png?";
}

std::string BVSession::getDefaultPhotoUrlUpload(const std::string& key) const
{
    return "https://" + m_endpoints.hostImg() + "/tools/adduserpic.php?AddUserpic&key=" + key + "&type=0";
}

std::string BVSession::getDefaultPhotoUrlDel(const std::string& key, const std::string& images) const
{
    return "https://" + m_endpoints.hostImg() + "/tools/adduserpic.php?DelUserpic&images=" + images + "&key=" + key;
}

std::optional<std::string> BVSession::photoUrlUpload() const
{
    // m_key belongs to a signed-in user, so there is no address without one; the overload taking a
    // key leaves that check to its caller.
    if (m_user < 1)
        return std::nullopt;
    return getDefaultPhotoUrlUpload(m_key);
}

std::string BVSession::photoUrlUpload(const std::string& key) const
{
    return getDefaultPhotoUrlUpload(key);
}

std::optional<std::string> BVSession::photoUrlDel(const std::string& images) const
{
    if (m_user < 1)
        return std::nullopt;
    return getDefaultPhotoUrlDel(m_key, images);
}

std::string BVSession::photoUrlDel(const std::string& key, const std::string& images) const
{
    return getDefaultPhotoUrlDel(key, images);
}

// ---------------------------------------------------------------- description

BVDataPtr BVSession::info() const
{
    std::string http = proxyUrlHttp();
    std::string sock = proxyUrlSock();
    // The description is all or nothing: it exists only for a valid session in stOpen with both
    // proxy addresses known.
    if (!m_open || m_user < 1 || !m_valid || !isActive() || http.empty() || sock.empty())
        return nullptr;
    auto root = BVData::bvData("user");
    root->attrAddInt("id", m_user);
    auto proxy = BVData::bvData("proxy");
    proxy->attrAddStr("http", http);
    proxy->attrAddStr("sock", sock);
    root->nodeAdd(proxy);
    // Registers the device code with the log before it goes into a document that may be printed.
    secretsRegister();
    auto session = BVData::bvData("session");
    session->attrAddStr("code", m_host->deviceCode());
    session->attrAddStr("device", m_host->deviceSummary());
    session->attrAddStr("partner", m_host->partner());
    session->attrAddStr("key", m_key);
    session->attrAddStr("sid", m_sid);
    session->attrAddStr("hsh", m_hsh);
    root->nodeAdd(session);
    const auto& locator = m_endpoints.locatorData();
    // The clone keeps the endpoints' own tree separate from this document; without a locator, an
    // empty element keeps the layout the same.
    root->nodeAdd(locator ? locator->clone() : BVData::bvData("locator"));
    return root;
}

std::optional<std::string> BVSession::infoUrlParam() const
{
    auto data = info();
    if (!data)
        return std::nullopt;
    return BVCommon::urlEncode(data->toString());
}

std::optional<std::string> BVSession::infoUrlParam(const std::string& context) const
{
    auto data = info();
    if (!data)
        return std::nullopt;
    // info() builds a new tree on each call, so the extra attribute stays in this result.
    data->attrAddStr("context", context);
    return BVCommon::urlEncode(data->toString());
}

// ---------------------------------------------------------------- sending

bool BVSession::sendServer(const std::string& path, const BVDataPtr& data, const BVObjectPtr& receiver,
                           const BVAction& method)
{
    return sendServer("cmd_cts", path, data, receiver, method);
}

bool BVSession::sendServer(const std::string& type, const std::string& path, const BVDataPtr& data,
                           const BVObjectPtr& receiver, const BVAction& method)
{
    return sendServer(makeRequest(type, path, data, receiver, method));
}

bool BVSession::sendServer(const BVSessionRequestPtr& request)
{
    // The connection is checked at queueing time: true means that the request was queued, not that
    // it was sent.
    if (!request || !m_socket || !m_socket->isConnect())
        return false;
    m_queues.sendServer(request);
    return true;
}

bool BVSession::sendProxy(const std::string& path, const BVDataPtr& data, const BVObjectPtr& receiver,
                          const BVAction& method, bool websocket)
{
    return sendProxy("cmd_ctp", path, data, receiver, method, websocket);
}

bool BVSession::sendProxy(const std::string& type, const std::string& path, const BVDataPtr& data,
                          const BVObjectPtr& receiver, const BVAction& method, bool websocket)
{
    return sendProxy(makeRequest(type, path, data, receiver, method), websocket);
}

bool BVSession::sendProxy(const BVSessionRequestPtr& request, bool websocket)
{
    if (!request)
        return false;
    // The websocket branch does not look at the socket, unlike sendServer(), so a request may
    // enter the server queue before a connection exists.
    if (websocket)
        m_queues.sendServer(request);
    else
        m_queues.sendProxy(request);
    return true;
}

// ---------------------------------------------------------------- receiving

bool BVSession::packReceive(const std::shared_ptr<BVSessionPack>& pack)
{
    // A handler may clean the session while this loop runs. The remaining requests of the pack
    // then belong to a session already dropped and are left out.
    uint64_t serial = m_cleanSerial;
    for (int32_t i = 0; i < pack->requestCount() && serial == m_cleanSerial; ++i) {
        auto request = pack->request(i);
        if (request && (request->isServer() || request->isProxy()))
            m_queues.receive(request);
    }
    // True in every case, so the pack is not left queued on the socket.
    return true;
}

// ---------------------------------------------------------------- update loop

void BVSession::onUpdate(int64_t now)
{
    uint64_t serial = m_cleanSerial;
    // The socket's one poll hands every pack it reads to packReceive; held here, as a pack
    // may end the session and drop the socket.
    if (auto socket = m_socket)
        socket->update();
    bool frozen = m_queues.frozen(now, timeLastPeriod());
    // Reading a pack may have cleaned the session; its queues and times are then no longer those
    // this pass began with.
    if (serial != m_cleanSerial)
        return;
    if (!m_queues.update(now, frozen, serial))
        return;
    // Only stOpen is watched. At the default limit a gap of 120000 passes and one of 120001 does
    // not; a frozen pass then goes to timeout(true), any other to lost().
    if (m_state->stateIsCurrent(m_stOpen) && now - m_pingTime > m_pingTimeout) {
        logErr("timeout ping " + std::to_string(now - m_pingTime));
        if (frozen)
            timeout(true);
        else
            lost(BVError::errorSessionLost);
    }
}

// ---------------------------------------------------------------- helpers

std::string BVSession::attr(const BVDataPtr& node, const char* path)
{
    return node ? node->attrStr(path).value_or("") : std::string();
}

BVSessionRequestPtr BVSession::requestOf(const BVEventPtr& event)
{
    return event ? event->dataAs<BVSessionRequest>() : nullptr;
}

BVDataPtr BVSession::identityNode() const
{
    auto session = BVData::bvData("session");
    session->attrAddStr("hsh", m_hsh);
    session->attrAddStr("sid", m_sid);
    session->attrAddStr("key", m_key);
    return session;
}

BVDataPtr BVSession::identityPayload() const
{
    auto data = BVData::bvData("data");
    data->nodeAdd(identityNode());
    auto user = BVData::bvData("user");
    user->attrAddInt("id", m_user);
    data->nodeAdd(user);
    return data;
}

void BVSession::secretRegister(const std::string& value)
{
    if (value.empty())
        return;
    // Each registration also covers the value's encoded forms.
    BVCommon::logSecret(value);
    // Example: a%b is registered first, then a%25b; the encoded form of the second covers a%2525b.
    BVCommon::logSecret(BVCommon::urlEncode(value));
}

void BVSession::secretsRegister() const
{
    secretRegister(m_host->deviceCode());
}

void BVSession::send(const std::string& event, int64_t error, const BVObjectPtr& data)
{
    eventSend(event, data ? data : self(), error);
}

void BVSession::track(const std::string& category, const std::string& action, int64_t error)
{
    m_host->trackEvent(category, action, "", error);
}

BVDataPtr BVSession::pathContextData() const
{
    auto path = m_state->pathCurrent();
    if (!path)
        return nullptr;
    // The cast gives null for a context of another type, so callers test one pointer for all
    // cases.
    return std::dynamic_pointer_cast<BVData>(m_state->pathContext(*path));
}

std::string BVSession::pathName() const
{
    return m_state->pathCurrent().value_or("");
}

void BVSession::clear()
{
    // Taken before m_valid is reset, since eventShutdown goes out only for a session that had
    // become valid.
    bool wasValid = m_open && m_user > 0 && m_valid;
    m_valid = false;
    if (wasValid)
        send(eventShutdown, 0);
    send(eventClose, 0);
    stop();
    // The fields are wiped only after the events and stop(), so code run by those can still read
    // whose session is ending.
    m_pingTime = 0;
    m_sleepTime = 0;
    m_user = 0;
    m_guest = false;
    m_location.reset();
    m_balance = 0;
    m_hsh.clear();
    m_seq = 0;
    m_sid.clear();
    m_key.clear();
    m_authdate.clear();
    m_authtime.clear();
    m_regdate.clear();
    m_regtime.clear();
    m_secret.clear();
    m_quick.clear();
    m_gcid.clear();
    m_login.clear();
    m_password.clear();
    m_nick.clear();
    m_gender = 0;
    m_birthday.clear();
    m_language = 0;
    m_country = 0;
    m_avatar = 0;
    m_color.clear();
    m_status = 0;
    m_rating = 0;
    m_level = 0;
    m_levelNext = 0;
    m_levelNextProgress = 0;
    // A polling query lost with the session must not hold back the next session's.
    m_querySend = 0;
    m_queryRecv = 0;
    clean();
    // Comes last, so the callbacks run by clean() still see isOpen() true although the user id is
    // already 0.
    m_open = false;
}

void BVSession::clean()
{
    m_queues.clear();
    m_pingTime = 0;
    m_sleepTime = 0;
    ++m_cleanSerial;
    m_pools.clean();
    // A copy is walked, as a callback may add another listener and so reallocate the vector under
    // the loop.
    const auto listeners = m_requestsCleared;
    for (const auto& cleared : listeners)
        cleared();
}

} // namespace BV::Modules
