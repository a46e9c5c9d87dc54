// Logon: the starters of every variant, the logon step and its answer.

#include "session/BVSession.h"

#include "core/BVCommon.h"
#include "core/BVEvent.h"
#include "model/users/BVMUser.h"
#include "session/BVSessionRequest.h"

namespace BV::Modules {

using Common::BVAction;
using Common::BVCommon;
using Common::BVData;
using Common::BVDataPtr;
using Common::BVEventPtr;

namespace {

// One sign-in variant: its context element, condition, event word, usage actions and the
// client codes that the server's 1001, 1002 and 1003 become.
struct Variant {
    const char* context;
    const char* condition;
    const char* word;
    const char* trackOk;
    const char* trackFail;
    int64_t codes[3];
};

const Variant kVariants[] = {
    {"logon_guest", BVSession::m_ctLogonGuestQuery, "guest", "login_guest", "login_guest", {10012, 10012, 10012}},
    {"logon_quick", BVSession::m_ctLogonQuickQuery, "quick", "logon_quick", "login_quick", {10013, 10013, 11011}},
    {"logon_gamecenter", BVSession::m_ctLogonGamecenterQuery, "gamecenter", "logon_gamecenter", "login_gamecenter",
     {10014, 10014, 11011}},
    {"logon_brisvane", BVSession::m_ctLogonBrisvaneQuery, "brisvane", "logon_brisvane", "login_brisvane",
     {10015, 10018, 11011}},
    {"logon_last", BVSession::m_ctLogonLastQuery, "last", "logon_last", "login_last", {10016, 10018, 11011}},
    {"logon_external", BVSession::m_ctLogonExternalQuery, "external", "logon_external", "logon_external",
     {10017, 10017, 11011}},
    {"logon_session", BVSession::m_ctLogonSessionQuery, "session", "logon_session", "logon_session",
     {10017, 10017, 11011}},
};

const Variant* variantOf(const std::string& context)
{
    for (const auto& v : kVariants)
        if (context == v.context)
            return &v;
    return nullptr;
}

} // namespace

// ---------------------------------------------------------------- starters

bool BVSession::logonGuest()
{
    auto context = BVData::bvData("logon_guest");
    context->attrAddStr("guest", std::string("guest"));
    return m_state->pathBegin(m_ptLogonGuest, context);
}

bool BVSession::logonQuick(const std::string& quick)
{
    secretRegister(quick);
    auto context = BVData::bvData("logon_quick");
    context->attrAddStr("quick", quick);
    return m_state->pathBegin(m_ptLogonQuick, context);
}

bool BVSession::logonGameCenter(const std::string& quick, const std::string& gcid)
{
    secretRegister(quick);
    auto context = BVData::bvData("logon_gamecenter");
    context->attrAddStr("quick", quick);
    context->attrAddStr("gcid", gcid);
    return m_state->pathBegin(m_ptLogonGamecenter, context);
}

bool BVSession::logonBrisvane(const std::string& login, const std::string& password)
{
    if (login.empty() || password.empty())
        return false;
    BVCommon::logSecret(password);
    auto context = BVData::bvData("logon_brisvane");
    context->attrAddStr("login", login);
    context->attrAddStr("password", password);
    return m_state->pathBegin(m_ptLogonBrisvane, context);
}

bool BVSession::logonLast(const std::string& login, const std::string& password)
{
    if (login.empty() || password.empty())
        return false;
    BVCommon::logSecret(password);
    auto context = BVData::bvData("logon_last");
    context->attrAddStr("login", login);
    context->attrAddStr("password", password);
    return m_state->pathBegin(m_ptLogonLast, context);
}

bool BVSession::logonSecret(const std::string& social, const std::string& token, const std::string& socid)
{
    BVCommon::logSecret(token);
    auto context = BVData::bvData("logon_external");
    context->attrAddStr("social", social);
    context->attrAddStr("token", token);
    context->attrAddStr("socid", socid);
    return m_state->pathBegin(m_ptLogonSecret, context);
}

bool BVSession::logonExternal(const std::string& secret)
{
    BVCommon::logSecret(secret);
    auto context = BVData::bvData("logon_external");
    context->attrAddStr("secret", secret);
    return m_state->pathBegin(m_ptLogonExternal, context);
}

bool BVSession::logonSession(const std::string& http, const std::string& sock, int32_t user, const std::string& key,
                             const std::string& sid, const std::string& hsh, const BVDataPtr& locator)
{
    BVCommon::logSecret(key);
    BVCommon::logSecret(sid);
    BVCommon::logSecret(hsh);
    auto context = BVData::bvData("logon_session");
    context->attrAddStr("http", http);
    context->attrAddStr("sock", sock);
    context->attrAddInt("id", user);
    context->attrAddStr("key", key);
    context->attrAddStr("sid", sid);
    context->attrAddStr("hsh", hsh);
    if (locator)
        context->nodeAdd(locator->clone());
    return m_state->pathBegin(m_ptLogonSession, context);
}

// ---------------------------------------------------------------- request

BVDataPtr BVSession::sessionNode() const
{
    secretsRegister();
    auto session = BVData::bvData("session");
    session->attrAddStr("url", std::string());
    session->attrAddStr("code", m_host->deviceCode());
    session->attrAddStr("device", BVCommon::urlEncode(m_host->deviceSummary()));
    session->attrAddStr("partner", m_host->partner());
    session->attrAddStr("friend", m_host->friendText());
    session->attrAddStr("project", m_host->projectId());
    session->attrAddStr("name", m_host->projectName());
    session->attrAddStr("version", m_host->version());
    session->attrAddInt("language", m_localLanguage);
    session->attrAddInt("country", m_localCountry);
    session->attrAddInt("city", m_localCity);
    return session;
}

bool BVSession::logonQuery(const BVDataPtr& logon)
{
    const Variant* variant = logon ? variantOf(logon->name()) : nullptr;
    if (!variant)
        return false;

    auto data = BVData::bvData("data");
    data->nodeAdd(sessionNode());
    auto user = BVData::bvData("user");
    data->nodeAdd(user);
    auto enc = [](const std::string& v) { return BVCommon::urlEncode(v); };
    const std::string name = logon->name();
    if (name == "logon_brisvane" || name == "logon_last") {
        logMsg(std::string(name == "logon_brisvane" ? "logon brisvane query '" : "logon last query '") +
               attr(logon, "login") + "'");
        user->attrAddStr("login", enc(attr(logon, "login")));
        user->attrAddStr("password", enc(attr(logon, "password")));
    } else if (name == "logon_gamecenter") {
        logMsg("logon query gamecenter");
        std::string quick = attr(logon, "quick");
        user->attrAddStr("quick", enc(quick));
        user->attrAddStr("gcid", enc(BVCommon::xorEncode3(attr(logon, "gcid"), quick, 4)));
    } else if (name == "logon_quick") {
        logMsg("logon query quick");
        user->attrAddStr("quick", enc(attr(logon, "quick")));
    } else if (name == "logon_external") {
        logMsg("logon external query");
        user->attrAddStr("secret", enc(attr(logon, "secret")));
    } else if (name == "logon_session") {
        logMsg("logon session query for user " + attr(logon, "id"));
        user->attrAddStr("id", enc(attr(logon, "id")));
        user->attrAddStr("key", enc(attr(logon, "key")));
        user->attrAddStr("sid", enc(attr(logon, "sid")));
        user->attrAddStr("hsh", enc(attr(logon, "hsh")));
    } else {
        logMsg("logon guest query 'guest'");
        user->attrAddStr("guest", std::string());
    }
    user->attrAddStr("action", name);

    if (!m_state->conditionWork(variant->condition))
        return false;
    if (name == "logon_session" &&
        (proxyUrlHttp() != attr(logon, "http") || proxyUrlSock() != attr(logon, "sock"))) {
        m_state->conditionFail(variant->condition, 10019);
        return false;
    }
    send(eventLogonTry, 0);
    send(std::string(eventLogon) + "/" + variant->word + "/try", 0);
    sendProxy("cmd_ctr", "/session/user/logon", data, self(), BVAction::of(&BVSession::onLogonQuery), true);
    return true;
}

// ---------------------------------------------------------------- answer

std::string BVSession::locationOf(const BVDataPtr& ok) const
{
    std::string handle = attr(ok, "location.handle");
    if (handle.empty())
        return {};
    std::string location = "/" + handle;
    std::string room = attr(ok, "location.room");
    if (!room.empty()) {
        location += "/" + room;
        std::string table = attr(ok, "location.table");
        if (!table.empty())
            location += "/" + table;
    }
    return location;
}

bool BVSession::logonTakeOver(const BVDataPtr& ok, const BVSessionRequestPtr& request, bool registration)
{
    m_version = attr(ok, "project.version");
    m_hsh = attr(ok, "session.hsh");
    m_sid = attr(ok, "session.sid");
    m_key = attr(ok, "session.key");
    BVCommon::logSecret(m_hsh);
    BVCommon::logSecret(m_sid);
    BVCommon::logSecret(m_key);
    m_user = ok->attrInt("user.id");
    auto cmd = request ? request->cmd() : nullptr;
    m_guest = !registration && cmd && cmd->isAttr("user.guest");
    m_balance = BVCommon::balanceDecode(ok->attrStr("user.balance"), m_key);
    logMsg("logon ok, user=" + std::to_string(m_user) + " balance=" + std::to_string(m_balance));

    m_regdate = attr(ok, "user.register");
    m_regtime = m_regdate.size() > 11 ? m_regdate.substr(11) : std::string();
    m_login = BVCommon::urlDecode(ok->attrStr("user.login"));
    m_password = BVCommon::urlDecode(ok->attrStr("user.password"));
    BVCommon::logSecret(m_password);
    m_nick = BVCommon::urlDecode(ok->attrStr("user.nick"));
    m_gender = ok->attrInt("user.gender");
    m_birthday = attr(ok, "user.birthday");
    m_language = ok->attrInt("user.language");
    m_country = ok->attrInt("user.country");
    m_avatar = ok->attrInt("user.avatar");
    m_color = attr(ok, "user.color");
    m_status = ok->attrInt("user.status");
    m_rating = ok->attrInt("user.rating");
    m_localLanguage = ok->attrInt("user.place_language");
    m_localCountry = ok->attrInt("user.place_country");
    m_localCity = ok->attrInt("user.place_city");

    ownUserFill(ok->node("user"));
    if (auto own = ownUser())
        m_host->lastRemember(*own);
    if (!registration && !m_secret.empty())
        m_host->protectedWrite("external.secret.user_" + std::to_string(m_user), m_secret);
    m_location = locationOf(ok);
    return true;
}

void BVSession::onLogonQuery(const BVEventPtr& event)
{
    int64_t code = event ? event->m_error : errorUnknown;
    logMsg("logon error=" + std::to_string(code), "blue");
    auto request = requestOf(event);
    auto cmd = request ? request->cmd() : nullptr;
    const Variant* variant = cmd ? variantOf(attr(cmd, "user.action")) : nullptr;
    if (!variant || !m_state->conditionIsWork(variant->condition))
        return;

    BVDataPtr ok = code == 0 ? request->msg() : nullptr;
    if (code == 0) {
        bool valid = ok && ok->isName("ok") && !attr(ok, "session.hsh").empty() && !attr(ok, "session.sid").empty() &&
                     !attr(ok, "session.key").empty() && ok->attrInt("user.id") >= 1;
        if (!valid) {
            logErr("logon answer is incomplete");
            code = errorUnknown;
        }
    }

    std::string variantEvent = std::string(eventLogon) + "/" + variant->word;
    if (code == 0) {
        logonTakeOver(ok, request, false);
        track("auth", variant->trackOk, 0);
        send(variantEvent, 0);
        send(eventLogon, 0);
        m_state->conditionDone(variant->condition);
        if (auto own = ownUser()) {
            own->setStat(ok->node("rates"));
            own->setAwards(ok->node("awards"));
            own->setGifts(ok->node("gifts"));
        }
        send(eventProfileLoad, 0);
        send(eventProfileUpdate, 0);
        send(eventBalanceLoad, 0);
        send(eventBalanceUpdate, 0);
        return;
    }

    if (code >= 1001 && code <= 1003)
        code = variant->codes[code - 1001];
    track("auth", variant->trackFail, code);
    send(variantEvent, code);
    send(eventLogon, code);
    m_state->conditionFail(variant->condition, static_cast<int32_t>(code));
}

} // namespace BV::Modules
