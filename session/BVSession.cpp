#include "session/BVSession.h"

#include "core/BVCommon.h"
#include "core/BVEvent.h"

#include <algorithm>

namespace BV::Modules {

using Common::BVAction;
using Common::BVCommon;
using Common::BVData;
using Common::BVDataPtr;
using Common::BVEventPtr;
using Common::BVObjectPtr;
using Common::BVStateMachine2;

namespace {

constexpr int64_t kMachineTimeout = 25000;

struct PathDef {
    const char* name;
    std::string script;
    int64_t timer;
};

std::string signInScript(const char* query)
{
    return std::string("ctSessionOpen;ctGlobalQuery+5:5000;ctLocatorQuery+5:5000;ctSocketOpen;"
                       "ctSocketConnect+5:5000*500;") +
           query + ";ctTopStarsQuery;ctSessionReady;ctSessionCreate";
}

std::string externalScript(const char* query)
{
    return std::string("ctSessionOpen;ctGlobalQuery+5:15000;ctLocatorQuery+5:15000;ctSocketOpen;"
                       "ctSocketConnect+5:5000*500;") +
           query + ";ctTopStarsQuery;ctSessionReady;ctSessionCreate";
}

std::vector<PathDef> pathDefs()
{
    return {
        {BVSession::m_ptClose, "ctSocketClose;ctSessionClose", 15000},
        {BVSession::m_ptLast, "ctGlobalQuery+5:5000;ctLocatorQuery+5:5000;ctLastQuery+1:10000", 15000},
        {BVSession::m_ptRemind, "ctGlobalQuery+5:5000;ctLocatorQuery+5:5000;ctRemindQuery+1:10000", 15000},
        {BVSession::m_ptSecret, "ctGlobalQuery+5:5000;ctLocatorQuery+5:5000;ctSecretQuery+1:10000", 15000},
        {BVSession::m_ptRegister, signInScript("ctRegisterQuery"), 35000},
        {BVSession::m_ptLogonGuest, signInScript("ctLogonGuestQuery"), 35000},
        {BVSession::m_ptLogonBrisvane, signInScript("ctLogonBrisvaneQuery"), 35000},
        {BVSession::m_ptLogonQuick, signInScript("ctLogonQuickQuery"), 35000},
        {BVSession::m_ptLogonGamecenter, signInScript("ctLogonGamecenterQuery"), 35000},
        {BVSession::m_ptLogonSecret,
         "ctSessionOpen;ctGlobalQuery+5:5000;ctLocatorQuery+5:5000;ctSecretQuery+1:15000;ctSocketOpen;"
         "ctSocketConnect+5:5000*500;ctLogonExternalQuery;ctTopStarsQuery;ctSessionReady;ctSessionCreate",
         35000},
        {BVSession::m_ptLogonExternal, externalScript("ctLogonExternalQuery"), 35000},
        {BVSession::m_ptLogonSession, externalScript("ctLogonSessionQuery"), 35000},
        {BVSession::m_ptLogonLast, externalScript("ctLogonLastQuery"), 35000},
        {BVSession::m_ptShutdown, "ctLogoutQuery;ctSocketClose;ctSessionShutdown;ctSessionClose", 15000},
        {BVSession::m_ptSleep, "ctSleepQuery;ctSocketClose;ctSessionSleep", 15000},
        {BVSession::m_ptSleepContinue, "ctSocketClose;ctSessionSleep", 15000},
        {BVSession::m_ptWake,
         "ctSocketOpen;ctSocketConnect+5:5000*1000;ctWakeQuery;ctProfileQuery;ctBalanceQuery;ctSessionReady;"
         "ctSessionWake",
         15000},
        {BVSession::m_ptDisconnect, "ctSocketDisconnect", 25000},
        {BVSession::m_ptReconnect, "ctSocketReconnect+6:17000.1000*2500;ctRestoreQuery;ctSessionReady;ctSessionRestore",
         25000},
        {BVSession::m_ptLost, "ctSocketClose;ctSessionLost;ctSessionClose", 15000},
    };
}

const char* const kConditions[] = {
    BVSession::m_ctSessionOpen,        BVSession::m_ctSessionCreate,        BVSession::m_ctSessionRestore,
    BVSession::m_ctSessionSleep,       BVSession::m_ctSessionWake,          BVSession::m_ctSessionReady,
    BVSession::m_ctSessionShutdown,    BVSession::m_ctSessionLost,          BVSession::m_ctSessionClose,
    BVSession::m_ctGlobalQuery,        BVSession::m_ctLocatorQuery,         BVSession::m_ctLastQuery,
    BVSession::m_ctRemindQuery,        BVSession::m_ctSecretQuery,          BVSession::m_ctRegisterQuery,
    BVSession::m_ctLogonGuestQuery,    BVSession::m_ctLogonBrisvaneQuery,   BVSession::m_ctLogonQuickQuery,
    BVSession::m_ctLogonGamecenterQuery, BVSession::m_ctLogonExternalQuery, BVSession::m_ctLogonSessionQuery,
    BVSession::m_ctLogonLastQuery,     BVSession::m_ctBalanceQuery,         BVSession::m_ctTopStarsQuery,
    BVSession::m_ctProfileQuery,       BVSession::m_ctLogoutQuery,          BVSession::m_ctSleepQuery,
    BVSession::m_ctWakeQuery,          BVSession::m_ctRestoreQuery,         BVSession::m_ctSocketOpen,
    BVSession::m_ctSocketConnect,      BVSession::m_ctSocketDisconnect,     BVSession::m_ctSocketReconnect,
    BVSession::m_ctSocketClose,
};

} // namespace

// ---------------------------------------------------------------- deployment

const BVSession::Deployment& BVSession::deployment()
{
    // The addresses are a setting of the deployment; this build has none.
    static const Deployment s_deployment{};
    return s_deployment;
}

std::string BVSession::globalConfigBuiltIn()
{
    std::string text = "<d><gs>";
    for (const auto& g : deployment().globals)
        text += "<g u=\"" + BVCommon::urlEncode(g) + "\"/>";
    text += "</gs><ls>";
    for (const auto& l : deployment().locators)
        text += "<l u=\"" + BVCommon::urlEncode(l) + "\"/>";
    text += "</ls></d>";
    return text;
}

// ---------------------------------------------------------------- construction

BVSession::BVSession() : BVSession(std::make_shared<BVSessionHost>()) {}

BVSession::BVSession(std::shared_ptr<BVSessionHost> host)
    : BVObjectUpdate("BVSession"), m_host(host ? std::move(host) : std::make_shared<BVSessionHost>()),
      m_state(std::make_shared<BVStateMachine2>("BVSession.machine")), m_locatorData(BVData::bvData("locator")),
      m_globalConfig(globalConfigBuiltIn())
{
    m_urlUpdate = deployment().urlUpdate;
    defineMachine();
}

BVSession::~BVSession() = default;

void BVSession::hostSet(std::shared_ptr<BVSessionHost> host)
{
    if (host)
        m_host = std::move(host);
}

void BVSession::defineMachine()
{
    auto& m = *m_state;
    m.defaultTimeout(kMachineTimeout);
    m.stateDefault(m_stClose);
    m.stateNew(m_stOpen);
    m.stateNew(m_stSleep);
    m.stateNew(m_stDisconnect);
    m.stateNew(m_stReconnect);
    for (const char* c : kConditions)
        m.conditionNew(c);
    for (const auto& p : pathDefs())
        m.pathNew(p.name, p.script, std::string(), std::string(), p.timer);

    for (const char* s : {m_stClose, m_stOpen, m_stSleep, m_stDisconnect, m_stReconnect})
        m.pathAdd(m_ptClose, s, m_stClose);
    for (const char* s : {m_stOpen, m_stSleep, m_stDisconnect, m_stReconnect})
        m.pathAdd(m_ptLost, s, m_stClose);
    m.pathAdd(m_ptLast, m_stClose, m_stClose);
    m.pathAdd(m_ptRemind, m_stClose, m_stClose);
    m.pathAdd(m_ptSecret, m_stClose, m_stClose);
    for (const char* p : {m_ptRegister, m_ptLogonGuest, m_ptLogonQuick, m_ptLogonSecret, m_ptLogonExternal,
                          m_ptLogonSession, m_ptLogonBrisvane, m_ptLogonGamecenter, m_ptLogonLast})
        m.pathAdd(p, m_stClose, m_stOpen);
    m.pathAdd(m_ptShutdown, m_stOpen, m_stClose);
    m.pathAdd(m_ptSleep, m_stOpen, m_stSleep);
    m.pathAdd(m_ptSleepContinue, m_stSleep, m_stSleep);
    m.pathAdd(m_ptWake, m_stSleep, m_stOpen);
    m.pathAdd(m_ptDisconnect, m_stOpen, m_stDisconnect);
    m.pathAdd(m_ptReconnect, m_stDisconnect, m_stOpen);
}

void BVSession::signMachine()
{
    struct CondSign {
        const char* condition;
        BVAction action;
    };
    const CondSign conds[] = {
        {m_ctSessionOpen, BVAction::of(&BVSession::onEventSessionOpen)},
        {m_ctSessionCreate, BVAction::of(&BVSession::onEventSessionCreate)},
        {m_ctSessionRestore, BVAction::of(&BVSession::onEventSessionRestore)},
        {m_ctSessionSleep, BVAction::of(&BVSession::onEventSessionSleep)},
        {m_ctSessionWake, BVAction::of(&BVSession::onEventSessionWake)},
        {m_ctSessionReady, BVAction::of(&BVSession::onEventSessionReady)},
        {m_ctSessionShutdown, BVAction::of(&BVSession::onEventSessionShutdown)},
        {m_ctSessionLost, BVAction::of(&BVSession::onEventSessionLost)},
        {m_ctSessionClose, BVAction::of(&BVSession::onEventSessionClose)},
        {m_ctGlobalQuery, BVAction::of(&BVSession::onEventGlobalQuery)},
        {m_ctLocatorQuery, BVAction::of(&BVSession::onEventLocatorQuery)},
        {m_ctLastQuery, BVAction::of(&BVSession::onEventLastQuery)},
        {m_ctRemindQuery, BVAction::of(&BVSession::onEventRemindQuery)},
        {m_ctSecretQuery, BVAction::of(&BVSession::onEventSecretQuery)},
        {m_ctRegisterQuery, BVAction::of(&BVSession::onEventRegisterQuery)},
        {m_ctLogonGuestQuery, BVAction::of(&BVSession::onEventLogonGuestQuery)},
        {m_ctLogonBrisvaneQuery, BVAction::of(&BVSession::onEventLogonBrisvaneQuery)},
        {m_ctLogonQuickQuery, BVAction::of(&BVSession::onEventLogonQuickQuery)},
        {m_ctLogonGamecenterQuery, BVAction::of(&BVSession::onEventLogonGamecenterQuery)},
        {m_ctLogonExternalQuery, BVAction::of(&BVSession::onEventLogonExternalQuery)},
        {m_ctLogonSessionQuery, BVAction::of(&BVSession::onEventLogonSessionQuery)},
        {m_ctLogonLastQuery, BVAction::of(&BVSession::onEventLogonLastQuery)},
        {m_ctBalanceQuery, BVAction::of(&BVSession::onEventBalanceQuery)},
        {m_ctTopStarsQuery, BVAction::of(&BVSession::onEventTopStarsQuery)},
        {m_ctProfileQuery, BVAction::of(&BVSession::onEventProfileQuery)},
        {m_ctLogoutQuery, BVAction::of(&BVSession::onEventLogoutQuery)},
        {m_ctSleepQuery, BVAction::of(&BVSession::onEventSleepQuery)},
        {m_ctWakeQuery, BVAction::of(&BVSession::onEventWakeQuery)},
        {m_ctRestoreQuery, BVAction::of(&BVSession::onEventRestoreQuery)},
        {m_ctSocketOpen, BVAction::of(&BVSession::onEventSocketOpen)},
        {m_ctSocketConnect, BVAction::of(&BVSession::onEventSocketConnect)},
        {m_ctSocketDisconnect, BVAction::of(&BVSession::onEventSocketDisconnect)},
        {m_ctSocketReconnect, BVAction::of(&BVSession::onEventSocketReconnect)},
        {m_ctSocketClose, BVAction::of(&BVSession::onEventSocketClose)},
    };
    for (const auto& c : conds)
        if (auto name = m_state->conditionEvent(c.condition))
            eventSign(*name, c.action);

    struct PathSign {
        const char* path;
        BVAction begin;
        BVAction end;
    };
    const BVAction signInBegin = BVAction::of(&BVSession::onEventSignInBegin);
    const BVAction signInEnd = BVAction::of(&BVSession::onEventSignInEnd);
    const PathSign paths[] = {
        {m_ptClose, BVAction::of(&BVSession::onEventCloseBegin), BVAction::of(&BVSession::onEventCloseEnd)},
        {m_ptLast, BVAction::of(&BVSession::onEventLastBegin), BVAction::of(&BVSession::onEventLastEnd)},
        {m_ptRemind, BVAction::of(&BVSession::onEventRemindBegin), BVAction::of(&BVSession::onEventRemindEnd)},
        {m_ptSecret, BVAction::of(&BVSession::onEventSecretBegin), BVAction::of(&BVSession::onEventSecretEnd)},
        {m_ptRegister, signInBegin, signInEnd},
        {m_ptLogonGuest, signInBegin, signInEnd},
        {m_ptLogonBrisvane, signInBegin, signInEnd},
        {m_ptLogonQuick, signInBegin, signInEnd},
        {m_ptLogonGamecenter, signInBegin, signInEnd},
        {m_ptLogonSecret, signInBegin, signInEnd},
        {m_ptLogonExternal, signInBegin, signInEnd},
        {m_ptLogonSession, signInBegin, signInEnd},
        {m_ptLogonLast, signInBegin, signInEnd},
        {m_ptShutdown, BVAction::of(&BVSession::onEventShutdownBegin), BVAction::of(&BVSession::onEventShutdownEnd)},
        {m_ptSleep, BVAction::of(&BVSession::onEventSleepBegin), BVAction::of(&BVSession::onEventSleepEnd)},
        {m_ptSleepContinue, BVAction::of(&BVSession::onEventSleepBegin), BVAction::of(&BVSession::onEventSleepEnd)},
        {m_ptWake, BVAction::of(&BVSession::onEventWakeBegin), BVAction::of(&BVSession::onEventWakeEnd)},
        {m_ptDisconnect, BVAction::of(&BVSession::onEventDisconnectBegin),
         BVAction::of(&BVSession::onEventDisconnectEnd)},
        {m_ptReconnect, BVAction::of(&BVSession::onEventReconnectBegin), BVAction::of(&BVSession::onEventReconnectEnd)},
        {m_ptLost, BVAction::of(&BVSession::onEventLostBegin), BVAction::of(&BVSession::onEventLostEnd)},
    };
    for (const auto& p : paths) {
        if (auto name = m_state->pathEventBegin(p.path))
            eventSign(*name, p.begin);
        if (auto name = m_state->pathEventEnd(p.path))
            eventSign(*name, p.end);
    }
}

// ---------------------------------------------------------------- life cycle

bool BVSession::onCreate()
{
    logMsg("create...");
    if (!BVObjectUpdate::onCreate()) {
        logErr("create failed");
        return false;
    }
    signMachine();
    logMsg("event signing...");
    eventSign(eventApplicationWake, BVAction::of(&BVSession::onWake));
    eventSign(eventApplicationSleep, BVAction::of(&BVSession::onSleep));
    logMsg("event signed");
    BVCommon::logSecret(m_host->deviceCode());
    poolsCreate();
    logMsg("global loading...");
    globalLoad();
    logMsg("global loaded");
    logMsg("create ok");
    m_host->pushStart();
    return true;
}

void BVSession::onDestroy()
{
    logMsg("destroy...");
    close();
    eventUnsignAll();
    eventUnscheduleAll();
    poolsDestroy();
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
    m_locatorTime = 0;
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
    if (active || foreground)
        return;
    if (m_state->pathBegin(m_ptSleep))
        return;
    if (!m_state->pathIsRun() || m_state->pathIsRun(m_ptSleep))
        return;
    if (m_state->pathIsRun(m_ptWake)) {
        m_state->pathFail(10010);
        m_state->pathBegin(m_state->stateIsCurrent(m_stSleep) ? m_ptSleepContinue : m_ptSleep);
        return;
    }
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
    if (!m_open || m_user < 1)
        return true;
    if (m_sleepTime < 1)
        return false;
    return BVCommon::now() - m_sleepTime > m_sleepTimeout;
}

bool BVSession::isProxySelect() const
{
    return m_proxyId >= 0 && m_proxyId < static_cast<int32_t>(m_proxyUrlHttp.size()) &&
           m_proxyId < static_cast<int32_t>(m_proxyUrlSock.size());
}

bool BVSession::versionUpToDate() const
{
    return !(m_versionClient < m_versionUpdate);
}

int32_t BVSession::seq(bool next)
{
    if (next)
        ++m_seq;
    return m_seq;
}

int32_t BVSession::cmdServer(bool next)
{
    if (next)
        ++m_srvRequestCount;
    return m_srvRequestCount;
}

int32_t BVSession::cmdProxy(bool next)
{
    if (next)
        ++m_prxRequestCount;
    return m_prxRequestCount;
}

// ---------------------------------------------------------------- proxy choice

std::string BVSession::proxyUrlHttp() const
{
    if (m_proxyId < 0 || m_proxyId >= static_cast<int32_t>(m_proxyUrlHttp.size()))
        return {};
    return m_proxyUrlHttp[m_proxyId];
}

std::string BVSession::proxyUrlSock() const
{
    if (m_proxyId < 0 || m_proxyId >= static_cast<int32_t>(m_proxyUrlSock.size()))
        return {};
    return m_proxyUrlSock[m_proxyId];
}

int32_t BVSession::proxySelect()
{
    if (m_proxyUrlHttp.empty()) {
        m_proxyId = -1;
        logMsg("proxy selected id = '-1'");
        return m_proxyId;
    }
    int32_t count = static_cast<int32_t>(m_proxyUrlHttp.size());
    int32_t id = 0;
    if (count >= 2 && m_proxyUrlHttp.size() == m_proxyUrlSock.size()) {
        for (int i = 0; i < 20; ++i) {
            id = BVCommon::getRnd(0, count);
            if (id >= 0 && id < count && id != m_proxyId)
                break;
        }
    }
    m_proxyId = id;
    if (!isProxySelect())
        m_proxyId = 0;
    std::string url = m_proxyUrlHttp[m_proxyId];
    logMsg("proxy selected id = '" + std::to_string(m_proxyId) + "' name = " + (url.size() > 8 ? url.substr(8, 3) : ""));
    return m_proxyId;
}

int32_t BVSession::proxySelect(const std::string& http, const std::string& sock)
{
    logMsg("proxy selecting '" + http + "' and '" + sock + "'");
    size_t n = std::min(m_proxyUrlHttp.size(), m_proxyUrlSock.size());
    for (size_t i = 0; i < n; ++i) {
        if (m_proxyUrlHttp[i] == http && m_proxyUrlSock[i] == sock) {
            m_proxyId = static_cast<int32_t>(i);
            logMsg("proxy selected id = '" + std::to_string(m_proxyId) + "'");
            return m_proxyId;
        }
    }
    m_proxyId = -1;
    if (m_proxyUrlHttp.empty() && m_proxyUrlSock.empty())
        logMsg("cant select proxy - no proxy urls in config");
    else
        logMsg("cant select proxy - no appropriate urls");
    return -1;
}

int32_t BVSession::proxySelectNotCurrent()
{
    if (m_proxyUrlHttp.empty())
        return proxySelect();
    int32_t entry = m_proxyId;
    int32_t id = entry;
    for (int i = 0; i < 20 && id == entry; ++i)
        id = proxySelect();
    return id;
}

// ---------------------------------------------------------------- addresses

std::string BVSession::urlAward(int32_t aid) const
{
    std::string id = std::to_string(aid);
    if (m_host->isPhone())
        return "https://" + m_hostImg + "/apple/award/iphone/award_" + id + "_120.png?";
    return "https://" + m_hostImg + "/apple/award/ipad/award_" + id + "_240.png?";
}

std::string BVSession::urlGift(int32_t gid) const
{
    std::string id = std::to_string(gid);
    if (m_host->isPhone())
        return "https://" + m_hostImg + "/apple/gift/iphone/gift_" + id + "_120.png?";
    return "https://" + m_hostImg + "/apple/gift/ipad/gift_" + id + "_240.png?";
}

std::string BVSession::getDefaultPhotoUrlUpload(const std::string& key) const
{
    return "https://" + m_hostImg + "/tools/adduserpic.php?AddUserpic&key=" + key + "&type=0";
}

std::string BVSession::getDefaultPhotoUrlDel(const std::string& key, const std::string& images) const
{
    return "https://" + m_hostImg + "/tools/adduserpic.php?DelUserpic&images=" + images + "&key=" + key;
}

std::optional<std::string> BVSession::photoUrlUpload() const
{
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
    if (!m_open || m_user < 1 || !m_valid || !isActive() || http.empty() || sock.empty())
        return nullptr;
    auto root = BVData::bvData("user");
    root->attrAddInt("id", m_user);
    auto proxy = BVData::bvData("proxy");
    proxy->attrAddStr("http", http);
    proxy->attrAddStr("sock", sock);
    root->nodeAdd(proxy);
    auto session = BVData::bvData("session");
    session->attrAddStr("code", m_host->deviceCode());
    session->attrAddStr("device", m_host->deviceSummary());
    session->attrAddStr("partner", m_host->partner());
    session->attrAddStr("key", m_key);
    session->attrAddStr("sid", m_sid);
    session->attrAddStr("hsh", m_hsh);
    root->nodeAdd(session);
    root->nodeAdd(m_locatorData ? m_locatorData->clone() : BVData::bvData("locator"));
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
    data->attrAddStr("context", context);
    return BVCommon::urlEncode(data->toString());
}

// ---------------------------------------------------------------- helpers

void BVSession::send(const std::string& event, int64_t error, const BVObjectPtr& data)
{
    eventSend(event, data ? data : self(), error);
}

void BVSession::track(const std::string& category, const std::string& action, int64_t error)
{
    m_host->trackEvent(category, action, "", error);
}

void BVSession::logMachine(const BVEventPtr& event)
{
    logMsg("STATEMACHINE(" + m_state->stateCurrent().value_or("") + ")--(" + m_state->pathCurrent().value_or("") +
           ")--(" + m_state->stateNext().value_or("") + ")-> " + (event ? event->m_name : std::string()));
}

bool BVSession::conditionRun(const BVEventPtr& event, const char* condition)
{
    logMachine(event);
    return m_state->conditionIsRun(condition);
}

BVDataPtr BVSession::pathContextData() const
{
    auto path = m_state->pathCurrent();
    if (!path)
        return nullptr;
    return std::dynamic_pointer_cast<BVData>(m_state->pathContext(*path));
}

std::string BVSession::pathName() const
{
    return m_state->pathCurrent().value_or("");
}

void BVSession::clear()
{
    bool wasValid = m_open && m_user > 0 && m_valid;
    m_valid = false;
    if (wasValid)
        send(eventShutdown, 0);
    send(eventClose, 0);
    stop();
    m_pingTime = 0;
    m_sleepTime = 0;
    m_freezeTime = 0;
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
    m_open = false;
}

} // namespace BV::Modules
