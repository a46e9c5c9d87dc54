#include "session/BVSessionEndpoints.h"

#include "core/BVCallback.h"
#include "core/BVCommon.h"
#include "core/BVEvent.h"
#include "core/BVRuntime.h"
#include "core/BVText.h"
#include "platform/net/BVUrl.h"
#include "common/http/BVHttpData.h"
#include "session/BVSession.h"

#include <algorithm>

namespace BV::Modules {

using Common::BVAction;
using Common::BVCallback;
using Common::BVCommon;
using Common::BVData;
using Common::BVDataPtr;
using Common::BVEventPtr;
using Common::Http::BVHttpData;
using Platform::BVUrl;

namespace {

constexpr const char* kGlobalFile = "app.global.config";

// Merges the counting children of `list` into `urls`: named `child`, with a decoded `u`
// longer than 9 characters that is not listed yet and that `accept` takes.
template <class Accept>
void mergeList(const BVDataPtr& list, const char* child, bool top, std::vector<std::string>& urls, Accept accept)
{
    if (!list)
        return;
    std::vector<std::string> added;
    for (int32_t i = 0; i < list->nodeCount(); ++i) {
        auto node = list->node(i);
        if (!node || !node->isName(child) || !node->isAttr("u"))
            continue;
        std::string url = BVCommon::urlDecode(node->attrStr("u"));
        if (Common::BVText::utf16Length(url) <= 9)
            continue;
        if (std::find(urls.begin(), urls.end(), url) != urls.end() ||
            std::find(added.begin(), added.end(), url) != added.end())
            continue;
        if (!accept(url))
            continue;
        added.push_back(url);
    }
    if (top)
        urls.insert(urls.begin(), added.begin(), added.end());
    else
        urls.insert(urls.end(), added.begin(), added.end());
}

// Rotation after a failure: a list of five or more loses its first address, a shorter one
// moves it to the end.
bool reconfig(std::vector<std::string>& urls)
{
    if (urls.empty())
        return false;
    if (urls.size() == 1)
        return true;
    std::string first = urls.front();
    urls.erase(urls.begin());
    if (urls.size() <= 4)
        urls.push_back(first);
    return true;
}

} // namespace

// ---------------------------------------------------------------- deployment and the built-in document

std::string BVSessionEndpoints::globalConfigBuiltIn() const
{
    std::string text = "<d><gs>";
    for (const auto& g : m_deployment.globals)
        text += "<g u=\"" + BVCommon::urlEncode(g) + "\"/>";
    text += "</gs><ls>";
    for (const auto& l : m_deployment.locators)
        text += "<l u=\"" + BVCommon::urlEncode(l) + "\"/>";
    text += "</ls></d>";
    return text;
}

bool BVSessionEndpoints::deploymentEntry(const BVDataPtr& entry)
{
    // A web address of the given kind whose path ends as the document's path must.
    auto address = [](const std::string& url, const char* ending) {
        auto parsed = BVUrl::checked(url);
        if (!parsed || parsed->isWebSocket())
            return false;
        std::string path = parsed->path();
        std::string end = ending;
        return path.size() >= end.size() && path.compare(path.size() - end.size(), end.size(), end) == 0;
    };
    std::string url = entry->attrStr("url").value_or("");
    if (entry->isName("global")) {
        if (!address(url, "/locator.xml"))
            return false;
        m_deployment.globals.push_back(url);
        return true;
    }
    if (entry->isName("locator")) {
        if (!address(url, "/locator.php"))
            return false;
        m_deployment.locators.push_back(url);
        return true;
    }
    if (entry->isName("update")) {
        // The update page opens in the system browser: only a secure or store address.
        auto parsed = BVUrl::checked(url);
        if (!(parsed && parsed->scheme == "https") && url.rfind("market:", 0) != 0)
            return false;
        m_deployment.urlUpdate = url;
        return true;
    }
    if (entry->isName("hosts")) {
        std::pair<const char*, std::string*> hosts[] = {{"auth", &m_deployment.hostAuth},
                                                        {"cgi", &m_deployment.hostCgi},
                                                        {"img", &m_deployment.hostImg},
                                                        {"ps", &m_deployment.hostPs}};
        // Each host stands on its own: a refused one leaves its place empty.
        for (auto [name, host] : hosts) {
            auto value = entry->attrStr(name);
            if (!value)
                continue;
            if (hostAccepted(*value))
                *host = *value;
            else
                m_session.logWrn(std::string("deployment entry refused: <hosts> ") + name);
        }
        return true;
    }
    return false;
}

void BVSessionEndpoints::deploymentLoad()
{
    m_deployment = {};
    const auto& folder = Common::BVRuntime::current().resources();
    auto text = folder ? folder->loadText(deploymentResource) : std::nullopt;
    std::string missing;
    if (!text) {
        missing = std::string("no resource '") + deploymentResource + "'";
    } else if (auto root = BVData::bvDataFromString(*text); !root || !root->isName("deployment")) {
        missing = std::string("resource '") + deploymentResource + "' is not a deployment";
    } else {
        for (int32_t i = 0; i < root->nodeCount(); ++i) {
            auto entry = root->node(i);
            if (entry && !deploymentEntry(entry))
                m_session.logWrn("deployment entry refused: <" + entry->name() + "> " +
                                 BVUrl::forLog(entry->attrStr("url").value_or("")));
        }
        if (m_deployment.globals.empty() || m_deployment.locators.empty())
            missing = std::string("resource '") + deploymentResource + "' gives no accepted " +
                      (m_deployment.globals.empty() ? "global" : "locator") + " address";
    }
    if (!missing.empty())
        m_session.logWrn("deployment: " + missing + "; sign-in needs a cached global document (" + kGlobalFile +
                         ")");
    m_globalConfig = globalConfigBuiltIn();
    m_urlUpdate = m_deployment.urlUpdate;
    m_hostAuth = m_deployment.hostAuth;
    m_hostCgi = m_deployment.hostCgi;
    m_hostImg = m_deployment.hostImg;
    m_hostPs = m_deployment.hostPs;
}

BVSessionEndpoints::BVSessionEndpoints(BVSession& session)
    : m_session(session), m_locatorData(BVData::bvData("locator"))
{
}

Common::BVStateMachine2& BVSessionEndpoints::machine() const
{
    return *m_session.m_state;
}

Common::BVCallbackPtr BVSessionEndpoints::answerTo(const BVAction& action) const
{
    return BVCallback::bvCallback(m_session.weak_from_this().lock(), action);
}

// ---------------------------------------------------------------- address checks

bool BVSessionEndpoints::addressAccepted(const std::string& url, bool socket) const
{
    std::string why;
    auto parsed = BVUrl::checked(url, &why);
    if (!parsed || parsed->isWebSocket() != socket) {
        m_session.logWrn("address refused: " + BVUrl::forLog(url) + (why.empty() ? "" : " (" + why + ")"));
        return false;
    }
    return true;
}

bool BVSessionEndpoints::hostAccepted(const std::string& host)
{
    if (host.empty() || host.size() > 255)
        return false;
    for (char c : host) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                  c == '-' || c == ':';
        if (!ok)
            return false;
    }
    auto parsed = BVUrl::parse("https://" + host + "/");
    return parsed && parsed->target == "/" && parsed->userInfo.empty();
}

// ---------------------------------------------------------------- lists and the cached copy

bool BVSessionEndpoints::globalConfigUpdate(const std::string& cfg, bool top)
{
    auto doc = BVData::bvDataFromString(cfg);
    if (!doc || !doc->isName("d"))
        return false;
    auto web = [this](const std::string& url) { return addressAccepted(url, false); };
    mergeList(doc->node("gs"), "g", top, m_globalUrl, web);
    mergeList(doc->node("ls"), "l", top, m_locatorUrl, web);
    if (m_globalUrl.empty() || m_locatorUrl.empty())
        return false;
    globalConfigSave();
    return true;
}

bool BVSessionEndpoints::globalConfigSave()
{
    auto doc = BVData::bvData("d");
    auto gs = BVData::bvData("gs");
    for (const auto& url : m_globalUrl) {
        auto g = BVData::bvData("g");
        g->attrAddStr("u", BVCommon::urlEncode(url));
        gs->nodeAdd(g);
    }
    auto ls = BVData::bvData("ls");
    for (const auto& url : m_locatorUrl) {
        auto l = BVData::bvData("l");
        l->attrAddStr("u", BVCommon::urlEncode(url));
        ls->nodeAdd(l);
    }
    doc->nodeAdd(gs);
    doc->nodeAdd(ls);
    return m_session.m_host->writeString(kGlobalFile, doc->toString());
}

void BVSessionEndpoints::globalLoad()
{
    auto saved = m_session.m_host->readString(kGlobalFile);
    if (saved && !saved->empty() && globalConfigUpdate(*saved, false))
        return;
    if (saved && !saved->empty())
        m_session.logWrn("global config in the data folder not accepted");
    globalConfigUpdate(m_globalConfig, false);
}

int32_t BVSessionEndpoints::globalFind(const std::string& url) const
{
    auto it = std::find(m_globalUrl.begin(), m_globalUrl.end(), url);
    return it == m_globalUrl.end() ? -1 : static_cast<int32_t>(it - m_globalUrl.begin());
}

int32_t BVSessionEndpoints::locatorFind(const std::string& url) const
{
    auto it = std::find(m_locatorUrl.begin(), m_locatorUrl.end(), url);
    return it == m_locatorUrl.end() ? -1 : static_cast<int32_t>(it - m_locatorUrl.begin());
}

std::optional<std::string> BVSessionEndpoints::globalCurrent() const
{
    if (m_globalUrl.empty())
        return std::nullopt;
    return m_globalUrl.front();
}

std::optional<std::string> BVSessionEndpoints::locatorCurrent() const
{
    if (m_locatorUrl.empty())
        return std::nullopt;
    return m_locatorUrl.front();
}

bool BVSessionEndpoints::globalUrl(const std::string& url)
{
    m_globalConfig.clear();
    m_session.m_host->writeString(kGlobalFile, "");
    m_globalUrl.clear();
    m_locatorUrl.clear();
    if (url.empty())
        return false;
    m_globalConfig = "<d><gs><g u=\"" + BVCommon::urlEncode(url) + "\"/></gs><ls></ls></d>";
    return true;
}

bool BVSessionEndpoints::isGlobalExpire() const
{
    return BVCommon::now() - m_globalTime > m_globalTimeout;
}

bool BVSessionEndpoints::isLocatorExpire() const
{
    return BVCommon::now() - m_locatorTime > m_locatorTimeout;
}

bool BVSessionEndpoints::globalReconfig()
{
    return reconfig(m_globalUrl);
}

bool BVSessionEndpoints::locatorReconfig()
{
    return reconfig(m_locatorUrl);
}

bool BVSessionEndpoints::global()
{
    if (!machine().stateIsCurrent(BVSession::m_stClose) || machine().pathIsRun())
        return false;
    return machine().pathBegin(BVSession::m_ptGlobal);
}

// ---------------------------------------------------------------- proxy choice

std::string BVSessionEndpoints::proxyUrlHttp() const
{
    if (m_proxyId < 0 || m_proxyId >= static_cast<int32_t>(m_proxyUrlHttp.size()))
        return {};
    return m_proxyUrlHttp[m_proxyId];
}

std::string BVSessionEndpoints::proxyUrlSock() const
{
    if (m_proxyId < 0 || m_proxyId >= static_cast<int32_t>(m_proxyUrlSock.size()))
        return {};
    return m_proxyUrlSock[m_proxyId];
}

int32_t BVSessionEndpoints::proxySelect()
{
    if (m_proxyUrlHttp.empty()) {
        m_proxyId = -1;
        m_session.logMsg("proxy selected id = '-1'");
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
    m_session.logMsg("proxy selected id = '" + std::to_string(m_proxyId) +
                     "' name = " + (url.size() > 8 ? url.substr(8, 3) : ""));
    return m_proxyId;
}

int32_t BVSessionEndpoints::proxySelect(const std::string& http, const std::string& sock)
{
    m_session.logMsg("proxy selecting '" + http + "' and '" + sock + "'");
    size_t n = std::min(m_proxyUrlHttp.size(), m_proxyUrlSock.size());
    for (size_t i = 0; i < n; ++i) {
        if (m_proxyUrlHttp[i] == http && m_proxyUrlSock[i] == sock) {
            m_proxyId = static_cast<int32_t>(i);
            m_session.logMsg("proxy selected id = '" + std::to_string(m_proxyId) + "'");
            return m_proxyId;
        }
    }
    m_proxyId = -1;
    if (m_proxyUrlHttp.empty() && m_proxyUrlSock.empty())
        m_session.logMsg("cant select proxy - no proxy urls in config");
    else
        m_session.logMsg("cant select proxy - no appropriate urls");
    return -1;
}

int32_t BVSessionEndpoints::proxySelectNotCurrent()
{
    if (m_proxyUrlHttp.empty())
        return proxySelect();
    int32_t entry = m_proxyId;
    int32_t id = entry;
    for (int i = 0; i < 20 && id == entry; ++i)
        id = proxySelect();
    return id;
}

bool BVSessionEndpoints::isProxySelect() const
{
    return m_proxyId >= 0 && m_proxyId < static_cast<int32_t>(m_proxyUrlHttp.size()) &&
           m_proxyId < static_cast<int32_t>(m_proxyUrlSock.size());
}

std::string BVSessionEndpoints::proxyPostUrl() const
{
    return proxyUrlHttp() + "?rndwrd=" + BVCommon::getRndWord(8) + "&";
}

// ---------------------------------------------------------------- global step

bool BVSessionEndpoints::globalQuery()
{
    m_session.logMsg("global query...");
    if (!machine().conditionWork(BVSession::m_ctGlobalQuery))
        return false;
    m_session.send(BVSession::eventGlobalTry, 0);
    auto url = globalCurrent();
    bool stale = isGlobalExpire();
    if (m_session.pathName() != BVSession::m_ptLogonSession && stale && url) {
        m_globalTime = 0;
        m_globalError = 0;
        m_session.httpSend(*url, answerTo(BVAction::of(&BVSession::onGlobalQuery)));
        return true;
    }
    if (stale) {
        m_globalTime = BVCommon::now();
        m_globalError = 0;
    }
    m_session.send(BVSession::eventGlobal, 0);
    machine().conditionDone(BVSession::m_ctGlobalQuery);
    return true;
}

void BVSessionEndpoints::globalAnswer(const BVEventPtr& event)
{
    if (!machine().conditionIsWork(BVSession::m_ctGlobalQuery))
        return;
    auto http = event ? event->dataAs<BVHttpData>() : nullptr;
    bool failed = !http || http->isError();
    m_session.logMsg(std::string("global query, error=") + (failed ? "1" : "0"));
    int64_t code = 0;
    if (failed)
        code = BVSession::errorUnknown;
    else if (!globalConfigUpdate(http->responseString(), false) || !globalCurrent() || !locatorCurrent())
        code = 10007;
    if (code == 0) {
        m_globalTime = BVCommon::now();
        m_globalError = 0;
        m_session.track("app", "global", 0);
        m_session.send(BVSession::eventGlobal, 0);
        machine().conditionDone(BVSession::m_ctGlobalQuery);
        return;
    }
    if (globalCurrent() && locatorCurrent() && machine().conditionAttemptsLeft(BVSession::m_ctGlobalQuery) < 1) {
        // Last attempt: go on with the addresses already known; the next path fetches again.
        m_globalTime = 0;
        m_globalError = 0;
        m_session.track("app", "global", 0);
        m_session.send(BVSession::eventGlobal, 0);
        machine().conditionDone(BVSession::m_ctGlobalQuery);
        return;
    }
    globalReconfig();
    m_globalTime = 0;
    m_globalError = code;
    m_session.track("app", "global", code);
    m_session.send(BVSession::eventGlobal, code);
    machine().conditionFail(BVSession::m_ctGlobalQuery, static_cast<int32_t>(code));
}

// ---------------------------------------------------------------- locator step

BVDataPtr BVSessionEndpoints::locatorRequestTree() const
{
    m_session.secretsRegister();
    auto data = BVData::bvData("data");
    auto client = BVData::bvData("client");
    client->attrAddStr("url", std::string());
    client->attrAddStr("device", BVCommon::urlEncode(m_session.m_host->deviceSummary()));
    client->attrAddStr("code", m_session.m_host->deviceCode());
    client->attrAddStr("partner", m_session.m_host->partner());
    client->attrAddStr("project", m_session.m_host->projectId());
    client->attrAddStr("version", m_session.m_host->version());
    client->attrAddStr("interface", m_session.m_host->interfaceLanguage());
    data->nodeAdd(client);
    return data;
}

void BVSessionEndpoints::locatorStaleReset()
{
    m_locatorTime = 0;
    m_locatorError = 0;
    m_locatorData = BVData::bvData("locator");
    m_session.m_localCountry = 0;
    m_session.m_localCity = 0;
    m_session.m_localLanguage = 0;
    m_localIp = "0.0.0.0";
    m_announceShow = false;
    m_announcePeriod = 0;
    m_emergencyShow = false;
    m_proxyUrlHttp.clear();
    m_proxyUrlSock.clear();
}

void BVSessionEndpoints::locatorComplete()
{
    if (isProxySelect() || proxySelect() >= 0) {
        if (isLocatorExpire()) {
            m_locatorTime = BVCommon::now();
            m_locatorError = 0;
        }
        m_session.send(BVSession::eventLocator, 0);
        machine().conditionDone(BVSession::m_ctLocatorQuery);
        return;
    }
    m_session.send(BVSession::eventLocator, 10007);
    machine().conditionFail(BVSession::m_ctLocatorQuery, 10007);
}

bool BVSessionEndpoints::locatorQuery()
{
    m_session.logMsg("locator query...");
    if (!machine().conditionWork(BVSession::m_ctLocatorQuery))
        return false;
    m_session.send(BVSession::eventLocatorTry, 0);

    auto context = m_session.pathContextData();
    if (m_session.pathName() == BVSession::m_ptLogonSession && context && context->isName("logon_session") &&
        context->isNode("locator.resp.ok")) {
        // The context's text carries the session identity: it stays out of the log.
        m_session.logMsg("session context is given");
        bool ok = locatorConfig(context->node("locator.resp.ok")) &&
                  proxySelect(context->attrStr("http").value_or(""), context->attrStr("sock").value_or("")) >= 0;
        if (!ok) {
            m_session.send(BVSession::eventLocator, 10007);
            machine().conditionFail(BVSession::m_ctLocatorQuery, 10007);
            return true;
        }
        m_locatorData = context->node("locator")->clone();
        m_session.logMsg("locator data = \n" + m_locatorData->toString());
        locatorComplete();
        return true;
    }

    if (isLocatorExpire()) {
        locatorStaleReset();
        if (auto url = locatorCurrent()) {
            m_session.httpSend(*url, locatorRequestTree(), answerTo(BVAction::of(&BVSession::onLocatorQuery)));
            return true;
        }
    }
    locatorComplete();
    return true;
}

void BVSessionEndpoints::locatorAnswer(const BVEventPtr& event)
{
    auto http = event ? event->dataAs<BVHttpData>() : nullptr;
    bool failed = !http || http->isError();
    if (!machine().conditionIsWork(BVSession::m_ctLocatorQuery)) {
        m_session.logMsg(std::string("locator query, error=") + (failed ? "1" : "0") + ", no step waits: ignored");
        return;
    }

    int64_t code = 0;
    BVDataPtr answer;
    if (failed) {
        code = BVSession::errorUnknown;
    } else {
        answer = http->responseData();
        if (answer) {
            auto update = answer->attrStr("config.update.url");
            if (update) {
                std::string url = BVCommon::urlDecode(*update);
                if (!url.empty())
                    m_session.m_host->projectUpdateUrl(url);
            }
        }
        if (answer && answer->isName("ok")) {
            locatorConfig(answer);
            int32_t id = -1;
            auto context = m_session.pathContextData();
            if (m_session.pathName() != BVSession::m_ptLogonSession) {
                id = proxySelect();
            } else if (context && context->isName("logon_session")) {
                m_session.logMsg("session context is given");
                id = proxySelect(context->attrStr("http").value_or(""), context->attrStr("sock").value_or(""));
            }
            if (id < 0)
                code = 10007;
        } else if (answer && answer->isName("error")) {
            code = answer->error();
            if (code < 1)
                code = 10007;
        } else {
            code = 10020;
        }
    }
    // The answer's own code, so a refusal shows in the log.
    m_session.logMsg("locator query, error=" + std::to_string(code));

    if (code == 0) {
        m_locatorTime = BVCommon::now();
        m_locatorError = 0;
        auto record = BVData::bvData("locator");
        auto reqv = BVData::bvData("reqv");
        if (auto request = http->requestData())
            reqv->nodeAdd(request->clone());
        auto resp = BVData::bvData("resp");
        resp->nodeAdd(answer->clone());
        record->nodeAdd(reqv);
        record->nodeAdd(resp);
        m_locatorData = record;
        m_session.logMsg("locator data = \n" + m_locatorData->toString());
        m_session.track("app", "locator", 0);
        m_session.send(BVSession::eventLocator, 0);
        machine().conditionDone(BVSession::m_ctLocatorQuery);
        return;
    }

    bool fatal = code == 10007 || code == 10008;
    if (code == 10020 && machine().conditionAttemptsLeft(BVSession::m_ctLocatorQuery) < 1)
        code = 10007;
    m_locatorTime = 0;
    m_locatorError = code;
    m_session.track("app", "locator", code);
    m_session.send(BVSession::eventLocator, code);
    if (fatal) {
        machine().pathFail(code);
        return;
    }
    // A dead first locator must not block every logon: try the next address next time.
    locatorReconfig();
    machine().conditionFail(BVSession::m_ctLocatorQuery, static_cast<int32_t>(code));
}

bool BVSessionEndpoints::locatorConfig(const BVDataPtr& data)
{
    if (!data || !data->isName("ok"))
        return false;

    if (auto apps = data->node("apps"))
        m_session.m_host->navigatorApps(apps);

    m_versionClient = data->attrStr("client.version").value_or("");
    m_localIp = data->attrStr("client.ip").value_or("0.0.0.0");
    m_session.m_localCountry = data->attrInt("client.country");
    m_session.m_localCity = data->attrInt("client.city");
    m_session.m_localLanguage = data->attrInt("client.language");
    m_localGeo = data->attrStr("client.geo").value_or("");
    if (m_localGeo == "no" || m_localGeo == "0")
        m_session.m_host->flagsDisable();
    m_localGui = data->attrStr("client.gui").value_or("");
    if (m_localGui == "ru" || m_localGui == "en")
        m_session.m_host->interfaceLanguageSystemSet(m_localGui);
    m_session.m_host->localFacts(m_localIp, BVCommon::countryById(m_session.m_localCountry),
                                 std::to_string(m_session.m_localCity),
                                 BVCommon::languageById(m_session.m_localLanguage));

    auto config = data->node("config");
    auto cfg = config ? config : BVData::bvData("config");
    if (auto version = cfg->node("version")) {
        m_versionUpdate = version->attrStr("v").value_or("");
        std::string content = version->attrStr("content").value_or("");
        // The update page opens in the system browser: only a secure or store address.
        if (content.rfind("https://", 0) == 0 || content.rfind("market:", 0) == 0)
            m_urlUpdate = content;
        else if (!content.empty())
            m_session.logWrn("update address refused: " + BVUrl::forLog(content));
    } else {
        m_versionUpdate = m_versionClient;
    }
    if (auto show = cfg->node("show")) {
        m_announceShow = show->attrStr("announce").value_or("") == "yes";
        m_emergencyShow = show->attrStr("emergency").value_or("") == "yes";
        m_announcePeriod = show->attrLong("announce_period");
        std::string project = m_session.m_host->projectId();
        if (auto v = show->attrStr("announce" + project); v && !v->empty())
            m_announceShow = *v == "yes";
        if (auto v = show->attrStr("announce_period" + project); v && !v->empty())
            m_announcePeriod = BVCommon::stringToLong(*v);
        if (auto v = show->attrStr("emergency" + project); v && !v->empty())
            m_emergencyShow = *v == "yes";
    }
    if (auto connect = cfg->node("connect")) {
        for (int32_t i = 0; i < connect->nodeCount(); ++i) {
            auto proxy = connect->node(i);
            if (!proxy || !proxy->isName("proxy"))
                continue;
            std::string http = proxy->attrStr("cgi").value_or("");
            std::string sock = proxy->attrStr("sock").value_or("");
            if (!addressAccepted(http, false) || !addressAccepted(sock, true))
                continue;
            m_proxyUrlHttp.push_back(http);
            m_proxyUrlSock.push_back(sock);
        }
    }

    m_session.logMsg("locator ip=" + m_localIp + " country=" + std::to_string(m_session.m_localCountry) +
                     " city=" + std::to_string(m_session.m_localCity) +
                     " language=" + std::to_string(m_session.m_localLanguage));

    if (auto urls = cfg->node("urls")) {
        auto take = [&](const char* name, std::string& host) {
            auto value = urls->attrStr(name);
            if (!value || value->size() < 4)
                return;
            if (!hostAccepted(*value)) {
                m_session.logWrn(std::string("host refused for ") + name);
                return;
            }
            host = *value;
        };
        // The four main hosts change only together, when the answer names all five; the
        // single-request and node hosts are taken whenever they are given.
        if (urls->isAttr("auth") && urls->isAttr("cgi") && urls->isAttr("img") && urls->isAttr("ps") &&
            urls->isAttr("single")) {
            take("auth", m_hostAuth);
            take("cgi", m_hostCgi);
            take("img", m_hostImg);
            take("ps", m_hostPs);
        }
        take("single", m_hostSingle);
        take("nodejs", m_hostNodejs);
    }

    m_session.m_host->trackConfigure(cfg->node("tracker"));
    m_session.m_host->supportConfigure(cfg->node("support"));
    m_session.m_host->trackInstall();
    m_session.m_host->trackLaunch();
    return true;
}

} // namespace BV::Modules
