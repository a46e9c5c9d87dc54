// The endpoint chain: global-document and locator lists, the cached copy, the global and
// locator steps and the locator answer.

#include "session/BVSession.h"

#include "core/BVCallback.h"
#include "core/BVCommon.h"
#include "core/BVEvent.h"
#include "core/BVText.h"
#include "platform/net/BVUrl.h"
#include "common/http/BVHttpData.h"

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

// ---------------------------------------------------------------- address checks

bool BVSession::addressAccepted(const std::string& url, bool socket) const
{
    std::string why;
    auto parsed = BVUrl::checked(url, &why);
    if (!parsed || parsed->isWebSocket() != socket) {
        logWrn("address refused: " + BVUrl::forLog(url) + (why.empty() ? "" : " (" + why + ")"));
        return false;
    }
    return true;
}

bool BVSession::hostAccepted(const std::string& host)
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

bool BVSession::globalConfigUpdate(const std::string& cfg, bool top)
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

bool BVSession::globalConfigSave()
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
    return m_host->writeString(kGlobalFile, doc->toString());
}

void BVSession::globalLoad()
{
    auto saved = m_host->readString(kGlobalFile);
    if (saved && !saved->empty() && globalConfigUpdate(*saved, false))
        return;
    if (saved && !saved->empty())
        logWrn("global config in the data folder not accepted");
    globalConfigUpdate(m_globalConfig, false);
}

int32_t BVSession::globalFind(const std::string& url) const
{
    auto it = std::find(m_globalUrl.begin(), m_globalUrl.end(), url);
    return it == m_globalUrl.end() ? -1 : static_cast<int32_t>(it - m_globalUrl.begin());
}

int32_t BVSession::locatorFind(const std::string& url) const
{
    auto it = std::find(m_locatorUrl.begin(), m_locatorUrl.end(), url);
    return it == m_locatorUrl.end() ? -1 : static_cast<int32_t>(it - m_locatorUrl.begin());
}

std::optional<std::string> BVSession::globalCurrent() const
{
    if (m_globalUrl.empty())
        return std::nullopt;
    return m_globalUrl.front();
}

std::optional<std::string> BVSession::locatorCurrent() const
{
    if (m_locatorUrl.empty())
        return std::nullopt;
    return m_locatorUrl.front();
}

bool BVSession::globalUrl(const std::string& url)
{
    m_globalConfig.clear();
    m_host->writeString(kGlobalFile, "");
    m_globalUrl.clear();
    m_locatorUrl.clear();
    if (url.empty())
        return false;
    m_globalConfig = "<d><gs><g u=\"" + BVCommon::urlEncode(url) + "\"/></gs><ls></ls></d>";
    return true;
}

bool BVSession::isGlobalExpire() const
{
    return BVCommon::now() - m_globalTime > m_globalTimeout;
}

bool BVSession::isLocatorExpire() const
{
    return BVCommon::now() - m_locatorTime > m_locatorTimeout;
}

bool BVSession::globalReconfig()
{
    return reconfig(m_globalUrl);
}

bool BVSession::locatorReconfig()
{
    return reconfig(m_locatorUrl);
}

bool BVSession::global()
{
    if (!m_state->stateIsCurrent(m_stClose) || m_state->pathIsRun())
        return false;
    return m_state->pathBegin(m_ptGlobal);
}

bool BVSession::locator()
{
    return locatorQuery();
}

// ---------------------------------------------------------------- global step

bool BVSession::globalQuery()
{
    logMsg("global query...");
    if (!m_state->conditionWork(m_ctGlobalQuery))
        return false;
    send(eventGlobalTry, 0);
    auto url = globalCurrent();
    bool stale = isGlobalExpire();
    if (pathName() != m_ptLogonSession && stale && url) {
        m_globalTime = 0;
        m_globalError = 0;
        httpSend(*url, BVCallback::bvCallback(self(), BVAction::of(&BVSession::onGlobalQuery)));
        return true;
    }
    if (stale) {
        m_globalTime = BVCommon::now();
        m_globalError = 0;
    }
    send(eventGlobal, 0);
    m_state->conditionDone(m_ctGlobalQuery);
    return true;
}

void BVSession::onGlobalQuery(const BVEventPtr& event)
{
    if (!m_state->conditionIsWork(m_ctGlobalQuery))
        return;
    auto http = event ? event->dataAs<BVHttpData>() : nullptr;
    bool failed = !http || http->isError();
    logMsg(std::string("global query, error=") + (failed ? "1" : "0"));
    int64_t code = 0;
    if (failed)
        code = errorUnknown;
    else if (!globalConfigUpdate(http->responseString(), false) || !globalCurrent() || !locatorCurrent())
        code = 10007;
    if (code == 0) {
        m_globalTime = BVCommon::now();
        m_globalError = 0;
        track("app", "global", 0);
        send(eventGlobal, 0);
        m_state->conditionDone(m_ctGlobalQuery);
        return;
    }
    if (globalCurrent() && locatorCurrent() && m_state->conditionAttemptsLeft(m_ctGlobalQuery) < 1) {
        // Last attempt: go on with the addresses already known; the next path fetches again.
        m_globalTime = 0;
        m_globalError = 0;
        track("app", "global", 0);
        send(eventGlobal, 0);
        m_state->conditionDone(m_ctGlobalQuery);
        return;
    }
    globalReconfig();
    m_globalTime = 0;
    m_globalError = code;
    track("app", "global", code);
    send(eventGlobal, code);
    m_state->conditionFail(m_ctGlobalQuery, static_cast<int32_t>(code));
}

// ---------------------------------------------------------------- locator step

BVDataPtr BVSession::locatorRequestTree() const
{
    auto data = BVData::bvData("data");
    auto client = BVData::bvData("client");
    client->attrAddStr("url", std::string());
    client->attrAddStr("device", BVCommon::urlEncode(m_host->deviceSummary()));
    client->attrAddStr("code", m_host->deviceCode());
    client->attrAddStr("partner", m_host->partner());
    client->attrAddStr("project", m_host->projectId());
    client->attrAddStr("version", m_host->version());
    client->attrAddStr("interface", m_host->interfaceLanguage());
    data->nodeAdd(client);
    return data;
}

void BVSession::locatorStaleReset()
{
    m_locatorTime = 0;
    m_locatorError = 0;
    m_locatorData = BVData::bvData("locator");
    m_localCountry = 0;
    m_localCity = 0;
    m_localLanguage = 0;
    m_localIp = "0.0.0.0";
    m_announceShow = false;
    m_announcePeriod = 0;
    m_emergencyShow = false;
    m_proxyUrlHttp.clear();
    m_proxyUrlSock.clear();
}

void BVSession::locatorComplete()
{
    if (isProxySelect() || proxySelect() >= 0) {
        if (isLocatorExpire()) {
            m_locatorTime = BVCommon::now();
            m_locatorError = 0;
        }
        send(eventLocator, 0);
        m_state->conditionDone(m_ctLocatorQuery);
        return;
    }
    send(eventLocator, 10007);
    m_state->conditionFail(m_ctLocatorQuery, 10007);
}

bool BVSession::locatorQuery()
{
    logMsg("locator query...");
    if (!m_state->conditionWork(m_ctLocatorQuery))
        return false;
    send(eventLocatorTry, 0);

    auto context = pathContextData();
    if (pathName() == m_ptLogonSession && context && context->isName("logon_session") &&
        context->isNode("locator.resp.ok")) {
        // The context's text carries the session identity: it stays out of the log.
        logMsg("session context is given");
        bool ok = locatorConfig(context->node("locator.resp.ok")) &&
                  proxySelect(context->attrStr("http").value_or(""), context->attrStr("sock").value_or("")) >= 0;
        if (!ok) {
            send(eventLocator, 10007);
            m_state->conditionFail(m_ctLocatorQuery, 10007);
            return true;
        }
        m_locatorData = context->node("locator")->clone();
        logMsg("locator data = \n" + m_locatorData->toString());
        locatorComplete();
        return true;
    }

    if (isLocatorExpire()) {
        locatorStaleReset();
        if (auto url = locatorCurrent()) {
            httpSend(*url, locatorRequestTree(), BVCallback::bvCallback(self(), BVAction::of(&BVSession::onLocatorQuery)));
            return true;
        }
    }
    locatorComplete();
    return true;
}

void BVSession::onLocatorQuery(const BVEventPtr& event)
{
    auto http = event ? event->dataAs<BVHttpData>() : nullptr;
    bool failed = !http || http->isError();
    logMsg(std::string("locator query, error=") + (failed ? "1" : "0"));
    if (!m_state->conditionIsWork(m_ctLocatorQuery))
        return;

    int64_t code = 0;
    BVDataPtr answer;
    if (failed) {
        code = errorUnknown;
    } else {
        answer = http->responseData();
        if (answer) {
            auto update = answer->attrStr("config.update.url");
            if (update) {
                std::string url = BVCommon::urlDecode(*update);
                if (!url.empty())
                    m_host->projectUpdateUrl(url);
            }
        }
        if (answer && answer->isName("ok")) {
            locatorConfig(answer);
            int32_t id = -1;
            auto context = pathContextData();
            if (pathName() != m_ptLogonSession) {
                id = proxySelect();
            } else if (context && context->isName("logon_session")) {
                logMsg("session context is given");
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
        logMsg("locator data = \n" + m_locatorData->toString());
        track("app", "locator", 0);
        send(eventLocator, 0);
        m_state->conditionDone(m_ctLocatorQuery);
        return;
    }

    bool fatal = code == 10007 || code == 10008;
    if (code == 10020 && m_state->conditionAttemptsLeft(m_ctLocatorQuery) < 1)
        code = 10007;
    m_locatorTime = 0;
    m_locatorError = code;
    track("app", "locator", code);
    send(eventLocator, code);
    if (fatal) {
        m_state->pathFail(code);
        return;
    }
    // A dead first locator must not block every logon: try the next address next time.
    locatorReconfig();
    m_state->conditionFail(m_ctLocatorQuery, static_cast<int32_t>(code));
}

bool BVSession::locatorConfig(const BVDataPtr& data)
{
    if (!data || !data->isName("ok"))
        return false;

    if (auto apps = data->node("apps"))
        m_host->navigatorApps(apps);

    m_versionClient = data->attrStr("client.version").value_or("");
    m_localIp = data->attrStr("client.ip").value_or("0.0.0.0");
    m_localCountry = data->attrInt("client.country");
    m_localCity = data->attrInt("client.city");
    m_localLanguage = data->attrInt("client.language");
    m_localGeo = data->attrStr("client.geo").value_or("");
    if (m_localGeo == "no" || m_localGeo == "0")
        m_host->flagsDisable();
    m_localGui = data->attrStr("client.gui").value_or("");
    if (m_localGui == "ru" || m_localGui == "en")
        m_host->interfaceLanguageSystemSet(m_localGui);
    m_host->localFacts(m_localIp, BVCommon::countryById(m_localCountry), std::to_string(m_localCity),
                       BVCommon::languageById(m_localLanguage));

    auto config = data->node("config");
    auto cfg = config ? config : BVData::bvData("config");
    if (auto version = cfg->node("version")) {
        m_versionUpdate = version->attrStr("v").value_or("");
        std::string content = version->attrStr("content").value_or("");
        // The update page opens in the system browser: only a secure or store address.
        if (content.rfind("https://", 0) == 0 || content.rfind("market:", 0) == 0)
            m_urlUpdate = content;
        else if (!content.empty())
            logWrn("update address refused: " + BVUrl::forLog(content));
    } else {
        m_versionUpdate = m_versionClient;
    }
    if (auto show = cfg->node("show")) {
        m_announceShow = show->attrStr("announce").value_or("") == "yes";
        m_emergencyShow = show->attrStr("emergency").value_or("") == "yes";
        m_announcePeriod = show->attrLong("announce_period");
        std::string project = m_host->projectId();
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

    logMsg("locator ip=" + m_localIp + " country=" + std::to_string(m_localCountry) +
           " city=" + std::to_string(m_localCity) + " language=" + std::to_string(m_localLanguage));

    if (auto urls = cfg->node("urls")) {
        auto take = [&](const char* name, std::string& host) {
            auto value = urls->attrStr(name);
            if (!value || value->size() < 4)
                return;
            if (!hostAccepted(*value)) {
                logWrn(std::string("host refused for ") + name);
                return;
            }
            host = *value;
        };
        if (urls->isAttr("auth") && urls->isAttr("cgi") && urls->isAttr("img") && urls->isAttr("ps") &&
            urls->isAttr("single")) {
            take("auth", m_hostAuth);
            take("cgi", m_hostCgi);
            take("img", m_hostImg);
            take("ps", m_hostPs);
            take("single", m_hostSingle);
        }
        take("nodejs", m_hostNodejs);
    }

    m_host->trackConfigure(cfg->node("tracker"));
    m_host->supportConfigure(cfg->node("support"));
    m_host->trackInstall();
    m_host->trackLaunch();
    return true;
}

} // namespace BV::Modules
