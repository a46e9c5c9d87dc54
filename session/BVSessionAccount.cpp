// Account flows: last-account lookup, password reminder, social secret, registration, and
// the push token and device links sent after every sign-in.

#include "session/BVSession.h"

#include "core/BVCallback.h"
#include "core/BVCommon.h"
#include "core/BVError.h"
#include "core/BVEvent.h"
#include "common/http/BVHttpData.h"
#include "model/users/BVMUser.h"
#include "session/BVSessionPack.h"
#include "session/BVSessionRequest.h"

namespace BV::Modules {

using Common::BVAction;
using Common::BVCallback;
using Common::BVCommon;
using Common::BVData;
using Common::BVDataPtr;
using Common::BVError;
using Common::BVEventPtr;
using Common::Http::BVHttpData;

namespace {

std::string quickFile(const std::string& quick)
{
    return "user.link.quick." + BVCommon::urlEncode(quick);
}

std::string gcidFile(const std::string& gcid)
{
    return "user.link.gcid." + BVCommon::urlEncode(gcid);
}

} // namespace

// ---------------------------------------------------------------- starters

bool BVSession::lastQuick(const std::string& quick)
{
    if (!m_state->stateIsCurrent(m_stClose) || m_state->pathIsRun())
        return false;
    secretRegister(quick);
    auto context = BVData::bvData("last_quick");
    context->attrAddStr("quick", quick);
    return m_state->pathBegin(m_ptLast, context);
}

bool BVSession::lastGcid(const std::string& quick, const std::string& gcid)
{
    if (!m_state->stateIsCurrent(m_stClose) || m_state->pathIsRun())
        return false;
    secretRegister(quick);
    auto context = BVData::bvData("last_gcid");
    context->attrAddStr("quick", quick);
    context->attrAddStr("gcid", gcid);
    return m_state->pathBegin(m_ptLast, context);
}

bool BVSession::remind(const std::string& email)
{
    if (!m_state->stateIsCurrent(m_stClose) || m_state->pathIsRun())
        return false;
    auto context = BVData::bvData("remind");
    context->attrAddStr("email", email);
    return m_state->pathBegin(m_ptRemind, context);
}

bool BVSession::secret(const std::string& social, const std::string& token, const std::string& socid)
{
    if (!m_state->stateIsCurrent(m_stClose) || m_state->pathIsRun())
        return false;
    BVCommon::logSecret(token);
    auto context = BVData::bvData("secret");
    context->attrAddStr("social", social);
    context->attrAddStr("token", token);
    context->attrAddStr("socid", socid);
    return m_state->pathBegin(m_ptSecret, context);
}

bool BVSession::registrationBrisvane(const std::string& login, const std::string& password, const std::string& nick)
{
    if (login.empty() || password.empty())
        return false;
    BVCommon::logSecret(password);
    auto context = BVData::bvData("registration_brisvane");
    context->attrAddStr("login", login);
    context->attrAddStr("password", password);
    context->attrAddStr("nick", nick);
    return m_state->pathBegin(m_ptRegister, context);
}

// ---------------------------------------------------------------- last-account lookup

bool BVSession::lastQuery(const BVDataPtr& context)
{
    if (!context || !context->isAttr("quick"))
        return false;
    if (context->isAttr("gcid"))
        return lastGcidQuery(attr(context, "quick"), attr(context, "gcid"));
    return lastGcidQuery(attr(context, "quick"), std::nullopt);
}

bool BVSession::lastGcidQuery(const std::string& quick, const std::optional<std::string>& gcid)
{
    if (!m_state->conditionWork(m_ctLastQuery))
        return false;
    if (quick.empty() || proxySelect() < 0) {
        m_state->conditionFail(m_ctLastQuery, static_cast<int32_t>(errorUnknown));
        return true;
    }
    secretRegister(quick);
    m_quick = quick;
    m_gcid = gcid.value_or("");
    logMsg("last quick/gcid query");
    auto data = BVData::bvData("data");
    auto user = BVData::bvData("user");
    user->attrAddStr("quick", BVCommon::urlEncode(quick));
    if (gcid)
        user->attrAddStr("gcid", BVCommon::urlEncode(BVCommon::xorEncode3(*gcid, quick, 4)));
    data->nodeAdd(user);
    auto request = BVSessionRequest::bvRequest("cmd_ctr", "/session/user/last", data);
    auto pack = BVSessionPack::bvPack(std::static_pointer_cast<BVSession>(self()));
    pack->requestAdd(request);
    m_pools.lastSend(m_endpoints.proxyPostUrl(), pack, BVAction::of(&BVSession::onLastGcid));
    return true;
}

void BVSession::onLastGcid(const BVEventPtr& event)
{
    auto request = requestOf(event);
    if (request) {
        request->m_timeMsg = BVCommon::now();
        request->complete(true);
    }
    // The lookup's pack refers to the session; let go of it once the answer is in.
    m_pools.lastRelease(event);
    if (!m_state->conditionIsWork(m_ctLastQuery))
        return;
    int64_t error = request ? request->error() : errorUnknown;
    logMsg("last error=" + std::to_string(error));
    auto answer = request && error == 0 ? request->msg(true) : nullptr;
    if (answer && !answer->isName("error")) {
        int32_t id = answer->attrInt("user.id");
        std::string login = BVCommon::urlDecode(answer->attrStr("user.login"));
        std::string password = BVCommon::urlDecode(answer->attrStr("user.password"));
        std::string nick = BVCommon::urlDecode(answer->attrStr("user.nick"));
        int32_t avatar = answer->attrInt("user.avatar");
        BVCommon::logSecret(password);
        if (id > 0 && !login.empty() && !password.empty() && !nick.empty()) {
            logMsg("last uid=" + std::to_string(id) + " nick=" + nick);
            // The account for the entry screen: a model of its own, not the cached user.
            auto user = Models::BVMUser::bvUser();
            user->setId(id);
            user->setLogin(login);
            user->setPassword(password);
            user->setNick(nick);
            user->setAvatar(avatar);
            user->setEnterLast(std::string());
            m_host->lastRemember(*user);
            m_state->conditionDone(m_ctLastQuery);
            eventSend(eventLast, user, 0);
            return;
        }
    }
    if (answer)
        logMsg("last not found");
    m_state->conditionFail(m_ctLastQuery, static_cast<int32_t>(errorUnknown));
}

// ---------------------------------------------------------------- password reminder

bool BVSession::remindQuery(const BVDataPtr& remind)
{
    if (!m_state->conditionWork(m_ctRemindQuery))
        return false;
    std::string email = attr(remind, "email");
    if (email.empty()) {
        m_state->conditionFail(m_ctRemindQuery, static_cast<int32_t>(errorUnknown));
        return true;
    }
    logMsg("remind password query...");
    auto data = BVData::bvData("data");
    data->attrAddStr("email", BVCommon::urlEncode(email));
    httpSend("https://" + m_endpoints.hostCgi() + "/passremind.php?RemindPasswd&email=" + BVCommon::urlEncode(email),
             data,
             BVCallback::bvCallback(self(), BVAction::of(&BVSession::onRemindQuery)));
    return true;
}

void BVSession::onRemindQuery(const BVEventPtr& event)
{
    if (!m_state->conditionIsWork(m_ctRemindQuery))
        return;
    auto http = event ? event->dataAs<BVHttpData>() : nullptr;
    if (!http || http->isError()) {
        logErr("remind password failed, error=1");
        m_state->conditionFail(m_ctRemindQuery, static_cast<int32_t>(errorUnknown));
        return;
    }
    auto answer = http->responseData();
    if (answer && answer->isName("error")) {
        logErr("remind password failed");
        m_state->conditionFail(m_ctRemindQuery, static_cast<int32_t>(errorUnknown));
        return;
    }
    logMsg("remind password ok");
    m_state->conditionDone(m_ctRemindQuery);
}

// ---------------------------------------------------------------- social secret

bool BVSession::secretQuery(const BVDataPtr& secret)
{
    if (!m_state->conditionWork(m_ctSecretQuery))
        return false;
    std::string social = attr(secret, "social");
    std::string token = attr(secret, "token");
    std::string socid = attr(secret, "socid");
    if (social.empty() || token.empty() || socid.empty()) {
        m_state->conditionFail(m_ctSecretQuery, static_cast<int32_t>(errorUnknown));
        return true;
    }
    logMsg("secret key query for " + social + "/" + socid + " ...");
    send(eventSecretTry, 0);
    auto data = BVData::bvData("data");
    auto user = BVData::bvData("user");
    user->attrAddStr("social", social);
    user->attrAddStr("token", token);
    user->attrAddStr("socid", socid);
    user->attrAddStr("project", m_host->projectId());
    data->nodeAdd(user);
    return httpSend("https://" + m_endpoints.hostAuth() + "/auth/index.php", data,
                    BVCallback::bvCallback(self(), BVAction::of(&BVSession::onSecretQuery)));
}

void BVSession::onSecretQuery(const BVEventPtr& event)
{
    if (!m_state->conditionIsWork(m_ctSecretQuery))
        return;
    auto http = event ? event->dataAs<BVHttpData>() : nullptr;
    auto sent = http ? http->requestData() : nullptr;
    std::string word = attr(sent, "user.social");
    if (!http || http->isError()) {
        logErr("secret key error=1");
        track("auth", "login_" + word + "_error", 1);
        m_state->conditionFail(m_ctSecretQuery, static_cast<int32_t>(errorUnknown));
        return;
    }
    auto answer = http->responseData();
    if (answer && answer->isName("ok")) {
        auto key = answer->attrStr("user.external_key");
        if (key && !key->empty()) {
            BVCommon::logSecret(*key);
            track("auth", "login_" + word, 0);
            logMsg("secret key ok");
            auto context = pathContextData();
            if (context && context->isName("logon_external")) {
                context->attrDel("social");
                context->attrDel("token");
                context->attrDel("socid");
                context->attrAddStr("secret", *key);
            }
            m_state->conditionDone(m_ctSecretQuery);
            return;
        }
        if (key)
            logMsg("secret key not found");
        else
            logErr("secret key not found");
        m_state->conditionFail(m_ctSecretQuery, static_cast<int32_t>(errorUnknown));
        return;
    }
    logErr("secret key error=0");
    m_state->conditionFail(m_ctSecretQuery, static_cast<int32_t>(errorUnknown));
}

// ---------------------------------------------------------------- registration

bool BVSession::registrationQuery(const BVDataPtr& registration)
{
    if (!registration || !registration->isName("registration_brisvane"))
        return false;
    logMsg("registration query " + attr(registration, "login") + " " + attr(registration, "nick"));
    if (!m_state->conditionWork(m_ctRegisterQuery))
        return false;
    send(eventRegisterTry, 0);
    auto data = BVData::bvData("data");
    data->nodeAdd(sessionNode());
    auto user = BVData::bvData("user");
    user->attrAddStr("login", BVCommon::urlEncode(attr(registration, "login")));
    user->attrAddStr("password", BVCommon::urlEncode(attr(registration, "password")));
    user->attrAddStr("nick", BVCommon::urlEncode(attr(registration, "nick")));
    data->nodeAdd(user);
    auto code = BVData::bvData("code");
    code->attrAddStr("check", std::string("0"));
    code->attrAddStr("value", std::string("0"));
    code->attrAddStr("hash", std::string("0"));
    data->nodeAdd(code);
    sendProxy("cmd_ctr", "/session/user/register", data, self(), BVAction::of(&BVSession::onRegistrationQuery), true);
    return true;
}

void BVSession::onRegistrationQuery(const BVEventPtr& event)
{
    auto request = requestOf(event);
    int64_t code = event ? event->m_error : errorUnknown;
    logMsg("registration error=" + std::to_string(code));
    if (!m_state->conditionIsWork(m_ctRegisterQuery))
        return;
    auto ok = code == 0 && request ? request->msg() : nullptr;
    if (code == 0 && (!ok || !ok->isName("ok")))
        code = errorUnknown;
    if (code != 0) {
        if (code == 1001)
            code = BVError::errorSessionRegister;
        else if (code == 1002)
            code = BVError::errorSessionLoginPassword;
        else if (code == 1003)
            code = BVError::errorUserBlock;
        track("auth", "registration_brisvane", code);
        send(eventRegister, code);
        m_state->conditionFail(m_ctRegisterQuery, static_cast<int32_t>(code));
        return;
    }
    logonTakeOver(ok, request, true);
    track("auth", "register_brisvane", 0);
    m_state->conditionDone(m_ctRegisterQuery);
    send(eventProfileLoad, 0);
    send(eventProfileUpdate, 0);
    send(eventBalanceLoad, 0);
    send(eventBalanceUpdate, 0);
}

// ---------------------------------------------------------------- push token

bool BVSession::tokenQuery()
{
    auto token = m_host->pushToken();
    if (!token || token->empty()) {
        logMsg("token query failed - no token");
        return false;
    }
    BVCommon::logSecret(*token);
    logMsg("token query...");
    secretsRegister();
    auto data = BVData::bvData("data");
    data->nodeAdd(identityNode());
    auto user = BVData::bvData("user");
    user->attrAddInt("id", m_user);
    user->attrAddStr("guest", std::string("0"));
    user->attrAddStr("project", m_host->projectId());
    user->attrAddStr("code", m_host->deviceCode());
    user->attrAddStr("partner", m_host->partner());
    user->attrAddStr("language", m_host->interfaceLanguage());
    user->attrAddStr("token", BVCommon::urlEncode(*token));
    std::string ref = m_host->pushReferral();
    if (ref.size() > 1)
        user->attrAddStr("ref_url", BVCommon::urlEncode(ref));
    data->nodeAdd(user);
    return httpSend("https://" + m_endpoints.hostAuth() + "/social/push.php", data,
                    BVCallback::bvCallback(self(), BVAction::of(&BVSession::onTokenQuery)));
}

void BVSession::onTokenQuery(const BVEventPtr& event)
{
    auto http = event ? event->dataAs<BVHttpData>() : nullptr;
    if (!http || http->isError()) {
        if (http)
            http->cancel();
        logWrn("token query failed - connection error");
        return;
    }
    logMsg("token query complete: " + http->responseString());
}

// ---------------------------------------------------------------- links

// Sends a link unless its counter file says it is done (0 or more) or still counts up (below
// 0, moved one step towards 0); a missing file starts the count at -10.
bool BVSession::linkQuery(const std::string& file, const std::string& quick, const std::optional<std::string>& gcid,
                          const BVAction& answer)
{
    auto counter = m_host->readString(file);
    if (!counter) {
        m_host->writeString(file, "-10");
    } else if (!counter->empty()) {
        int32_t n = BVCommon::stringToInt(*counter);
        if (n >= 0)
            return true;
        m_host->writeString(file, std::to_string(n + 1));
        return false;
    }
    secretRegister(quick);
    auto data = BVData::bvData("data");
    data->nodeAdd(identityNode());
    auto user = BVData::bvData("user");
    user->attrAddInt("id", m_user);
    user->attrAddStr("quick", BVCommon::urlEncode(quick));
    if (gcid)
        user->attrAddStr("gcid", BVCommon::urlEncode(BVCommon::xorEncode3(*gcid, quick, 4)));
    data->nodeAdd(user);
    sendProxy("cmd_ctp", "/session/user/link", data, self(), answer, true);
    return true;
}

bool BVSession::linkQuickQuery(const std::string& quick)
{
    if (quick.empty() || m_user < 1)
        return false;
    logMsg("link quick");
    return linkQuery(quickFile(quick), quick, std::nullopt, BVAction::of(&BVSession::onLinkQuick));
}

namespace {

void linkAnswer(BVSessionHost& host, const std::string& file, int64_t error, const std::string& userId)
{
    if (error == 0) {
        host.writeString(file, userId);
        return;
    }
    int32_t n = BVCommon::stringToInt(host.readString(file).value_or(""));
    if (n < 0)
        host.writeString(file, std::to_string(n + 1));
}

} // namespace

void BVSession::onLinkQuick(const BVEventPtr& event)
{
    auto request = requestOf(event);
    auto cmd = request ? request->cmd() : nullptr;
    if (!cmd)
        return;
    std::string quick = BVCommon::urlDecode(cmd->attrStr("user.quick"));
    logMsg("link quick error=" + std::to_string(event->m_error));
    linkAnswer(*m_host, quickFile(quick), event->m_error, attr(cmd, "user.id"));
}

bool BVSession::linkGcidQuery(const std::string& quick, const std::string& gcid)
{
    if (quick.empty() || gcid.empty() || m_user < 1)
        return false;
    logMsg("link quick/gcid");
    return linkQuery(gcidFile(gcid), quick, gcid, BVAction::of(&BVSession::onLinkGcid));
}

void BVSession::onLinkGcid(const BVEventPtr& event)
{
    auto request = requestOf(event);
    auto cmd = request ? request->cmd() : nullptr;
    if (!cmd)
        return;
    std::string quick = BVCommon::urlDecode(cmd->attrStr("user.quick"));
    std::string gcid = BVCommon::xorDecode3(BVCommon::urlDecode(cmd->attrStr("user.gcid")), quick);
    logMsg("link gcid error=" + std::to_string(event->m_error));
    linkAnswer(*m_host, gcidFile(gcid), event->m_error, attr(cmd, "user.id"));
}

// ---------------------------------------------------------------- polling query

bool BVSession::sessionQuery()
{
    if (!isActive())
        return false;
    int64_t now = BVCommon::now();
    if (m_querySend > 0 && m_queryRecv < 1)
        return true; // the last one is still out
    if (m_queryRecv > 0 && now - m_queryRecv < m_queryPeriod &&
        (!m_queues.serverWaiting() || now - m_queryRecv < m_queryWait))
        return true;
    send(eventQueryTry, 0);
    m_querySend = now;
    m_queryRecv = 0;
    auto query = BVData::bvData("query");
    query->attrAddLong("wait", m_queryWait);
    m_queues.serverWaitsTake(now, query);
    auto data = BVData::bvData("data");
    data->nodeAdd(query);
    return sendProxy("cmd_ctp", "/session/query", data, self(), BVAction::of(&BVSession::onSessionQuery), false);
}

void BVSession::onSessionQuery(const BVEventPtr& event)
{
    m_queryRecv = BVCommon::now();
    auto request = requestOf(event);
    auto answer = request && !request->isError() ? request->msg() : nullptr;
    if (!answer || !answer->isName("ok")) {
        logErr(!request || request->isError() ? "query failed - unknown error" : "query failed - answer error");
        send(eventQuery, BVError::errorSessionLost);
        lost(errorLost);
        return;
    }
    send(eventQuery, request->error());
    for (int32_t i = 0; i < answer->nodeCount(); ++i)
        if (auto received = BVSessionRequest::bvRequest(answer->node(i)))
            m_queues.receive(received);
}

} // namespace BV::Modules
