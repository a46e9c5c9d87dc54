/*
 * Reports application events and purchases to a tracker server as data trees and forwards them to
 * the platform's analytics SDK. trackConfigure() sets the address and the switch, trackInstall()
 * settles the address and obtains an id, and later records carry that id. Requests leave through
 * post(), and their answers come back to onInstall(), onReport() or onRemove(), which replace or
 * drop m_id. The address and the id are also kept in files, so a later trackInstall() can pick
 * them up again.
 */
#include "app/BVTracker.h"

#include "app/BVApplication.h"

#include "core/BVCallback.h"
#include "core/BVCommon.h"
#include "platform/device/BVPlatform.h"
#include "platform/net/BVUrl.h"
#include "platform/sdk/BVAnalyticsSdk.h"
#include "common/http/BVHttpData.h"
#include "session/BVSession.h"

#include <algorithm>
#include <charconv>

namespace BV::Modules {

using Common::BVAction;
using Common::BVCallback;
using Common::BVCommon;
using Common::BVData;
using Common::BVDataPtr;
using Common::BVEventPtr;
using Common::Http::BVHttpData;

namespace {

constexpr const char* kGreen = "green";
constexpr const char* kRed = "red";
constexpr const char* kAnalytics = "analytics";

// Uses to_chars for the shortest text that reads back as the same value, independent of the
// locale: 1080 gives "1080" and 1.5 gives "1.5", but 100000 gives the shorter "1e+05". The buffer
// is not null-terminated, hence the explicit end pointer.
std::string floatText(float value)
{
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof(buf), value);
    return res.ec == std::errc() ? std::string(buf, res.ptr) : std::string("0");
}

// The server writes these words exactly; another spelling ("True", "YES") leaves tracking off.
bool isOn(const std::optional<std::string>& value)
{
    return value && (*value == "1" || *value == "true" || *value == "yes");
}

// Turns a version into a part of an event name: "1.2.3" becomes "1_2_3".
std::string versionWord(std::string version)
{
    std::replace(version.begin(), version.end(), '.', '_');
    return version;
}

std::shared_ptr<Platform::BVAnalyticsSdk> analyticsSdk()
{
    auto platform = Platform::BVPlatform::current();
    return platform ? platform->analytics() : nullptr;
}

// The id an accepted tracker answer carries: the request finished without error, an answer
// tree exists and it is not an error element. None otherwise; the id itself may be absent.
struct Answer {
    bool accepted = false;
    std::optional<std::string> id;
};

Answer answerOf(const BVEventPtr& e)
{
    auto http = e ? e->dataAs<BVHttpData>() : nullptr;
    Answer a;
    // An empty response is refused before the tree is asked for, so a request that merely went
    // through does not count as accepted.
    if (!http || http->isError() || e->m_error != 0 || http->responseString().empty())
        return a;
    auto root = http->responseData();
    if (!root || root->name().empty() || root->isError())
        return a;
    a.accepted = true;
    // The handlers differ here: onInstall() and onReport() need the id, while onRemove() is
    // content with acceptance alone.
    a.id = root->attrStr("track.id");
    return a;
}

} // namespace

// ---- Source of facts: the client's application

BVTracker::Facts BVTracker::Source::facts() const
{
    Facts f;
    auto app = BVApplication::app();
    // Before there is an application the facts keep their initial values; callers get no error.
    if (!app)
        return f;
    f.code = app->code();
    f.device = app->system(true, false);
    f.projectId = app->projectId();
    f.projectName = app->projectName();
    f.version = app->version();
    f.language = app->languageSystem();
    f.target = app->targetName();
    f.platform = app->platform();
    f.deviceText = app->device();
    f.os = app->os();
    f.width = floatText(app->width());
    f.height = floatText(app->height());
    f.dpi = app->dpi();
    f.local = app->local();
    f.description = app->description();
    return f;
}

std::shared_ptr<BVSession> BVTracker::Source::session() const
{
    auto app = BVApplication::app();
    return app ? app->session() : nullptr;
}

BVTracker::BVTracker(std::shared_ptr<Source> source)
    : BVObject("BVTracker"), m_source(source ? std::move(source) : std::make_shared<Source>())
{
}

BVTracker::Facts BVTracker::facts() const
{
    return m_source->facts();
}

std::shared_ptr<BVSession> BVTracker::session() const
{
    return m_source->session();
}

// The address has to pass BVUrl's check and must not be a WebSocket one, since records are sent as
// HTTP requests.
bool BVTracker::addressAccepted(const std::string& url)
{
    auto parsed = Platform::BVUrl::checked(url);
    return parsed && !parsed->isWebSocket();
}

// ---- State

bool BVTracker::isValid() const
{
    return !trackerDisable && trackerUrl && !trackerUrl->empty() && isInstalled();
}

int32_t BVTracker::userId() const
{
    // Gives 0 for no session, a session not logged on and a non-positive id alike; record() then
    // leaves the user element out.
    auto s = session();
    return s && s->isLogon() && s->id() > 0 ? s->id() : 0;
}

// ---- Configuration and install

void BVTracker::trackConfigure(const BVDataPtr& tracker)
{
    auto bv = tracker ? tracker->node("bv") : nullptr;
    // Without a "bv" element or a recognised "enable" word tracking is switched off, so a missing
    // configuration never enables it.
    trackerDisable = !(bv && isOn(bv->attrStr("enable")));
    trackerUrl = bv ? bv->attrStr("url") : std::nullopt;
    // An empty address is not logged as refused. It stays as it is, and isValid() and post() turn
    // it down later.
    if (trackerUrl && !trackerUrl->empty() && !addressAccepted(*trackerUrl)) {
        logErr("tracker address refused: " + Platform::BVUrl::forLog(*trackerUrl), kRed);
        trackerUrl.reset();
    }
    logMsg("reconfig to '" + trackerUrl.value_or("") + "'", kGreen);
}

void BVTracker::trackInstall()
{
    // The address is looked for in order: the configured one, the one saved in the file, then one
    // built from the session's host. A later source is tried only while trackerUrl has no value,
    // and each candidate is checked before use.
    if (!trackerUrl) {
        auto kept = BVApplication::readString(fileUrl);
        if (kept && !kept->empty() && !addressAccepted(*kept)) {
            logErr("tracker address refused: " + Platform::BVUrl::forLog(*kept), kRed);
            kept.reset();
        }
        trackerUrl = kept;
    }
    if (!trackerUrl) {
        auto s = session();
        if (s && !s->getUrlCgi().empty()) {
            std::string url = "https://" + s->getUrlCgi() + "/tracker.php";
            if (addressAccepted(url))
                trackerUrl = url;
        }
    }
    if (!trackerUrl) {
        logErr("tracker is disabled, url is invalid", kRed);
        return;
    }
    logMsg("url is '" + *trackerUrl + "'");
    logMsg("tracker init...", kGreen);
    // The saved id has to be read before isValid() is asked, because that answer depends on the
    // installation as well as on the address.
    m_id = BVApplication::readString(fileId);
    if (isValid()) {
        logMsg("tracker init ok", kGreen);
        // Saved so that a later run without a configured address can still find one.
        BVApplication::writeString(fileUrl, *trackerUrl);
        return;
    }
    // Installed yet not valid means the tracker is switched off or its address is empty; a second
    // install would change neither.
    if (isInstalled())
        return;
    // No error value is passed, so the install record has no "error" attribute at all.
    post(record("install", std::nullopt, true), &BVTracker::onInstall);
}

void BVTracker::onInstall(const BVEventPtr& e)
{
    // A late or second answer must not replace the id of a tracker that is already installed.
    if (isInstalled())
        return;
    auto answer = answerOf(e);
    auto http = e ? e->dataAs<BVHttpData>() : nullptr;
    if (answer.accepted && answer.id) {
        m_id = answer.id;
        if (isValid()) {
            logMsg("tracker init ok", kGreen);
            BVApplication::writeString(fileId, *m_id);
            // Saved together with the id, so that the next trackInstall() finds both and needs no
            // new install request.
            if (http)
                BVApplication::writeString(fileUrl, http->url());
            return;
        }
    }
    // Reached for a refused answer, an answer without an id and a tracker that is still not valid
    // with the new id.
    m_id.reset();
    logErr("tracker init failed - send install failed", kRed);
}

// ---- Reports

void BVTracker::trackLaunch()
{
    if (isLaunched())
        return;
    int64_t now = BVCommon::now();
    // Launches closer together than launchGap are not reported; m_launch moves only when one is.
    if (now - m_launch >= launchGap) {
        m_launch = now;
        trackEvent("app", "launch", "", 0);
    }
}

void BVTracker::trackShutdown()
{
    if (!isLaunched())
        return;
    // Back to 0, so the next trackLaunch() measures its gap from zero and not from the launch that
    // has just ended.
    m_launch = 0;
    trackEvent("app", "shutdown", "", 0);
}

void BVTracker::trackEvent(const std::string& category, const std::string& action, const std::string& info,
                           int64_t error)
{
    // Analytics comes before the installation check, so the event reaches the SDK even if the
    // tracker has no id.
    analyticsTrackEvent(category, action, info, error);
    if (!isInstalled())
        return;
    // The parts are joined even when info is empty: trackLaunch() is recorded as "app.launch."
    // with a final dot.
    post(record(category + "." + action + "." + info, error, false), &BVTracker::onReport);
}

void BVTracker::trackBuy(const std::string& category, const std::string& action, const std::string& tr,
                         const std::string& name, const std::string& purchase, const std::string& currency,
                         const std::string& cash, const std::string& amount, int64_t error)
{
    // The two receivers get different details: tr goes only to the tracker record, name only to
    // analytics.
    analyticsTrackBuy(category, action, name, purchase, currency, cash, amount, error);
    if (!isInstalled())
        return;
    auto data = record(category + "." + action, error, false);
    auto buy = BVData::bvData("buy");
    buy->attrAddStr("tr", tr);
    buy->attrAddStr("purchase", purchase);
    buy->attrAddStr("currency", currency);
    buy->attrAddStr("cash", cash);
    buy->attrAddStr("amount", amount);
    data->nodeAdd(buy);
    post(data, &BVTracker::onReport);
}

void BVTracker::onReport(const BVEventPtr& e)
{
    // With several reports under way, one failure drops the id; the answers that follow are then
    // ignored and cannot bring it back.
    if (!isInstalled())
        return;
    auto http = e ? e->dataAs<BVHttpData>() : nullptr;
    auto request = http ? http->requestData() : nullptr;
    // The record's name is read back from the request that was sent, since the handler is shared
    // by all reports and the log has to tell which one it was.
    std::string cm = request ? request->attrStr("track.cm").value_or("") : std::string();
    auto answer = answerOf(e);
    if (answer.accepted && answer.id) {
        m_id = answer.id;
        if (isValid()) {
            logMsg("send '" + cm + "' event ok", kGreen);
            return;
        }
    }
    // Only the id in memory is dropped. The file is left alone, so trackInstall() can load the
    // saved id again.
    m_id.reset();
    logErr("send '" + cm + "' event failed", kRed);
}

void BVTracker::trackRemove()
{
    if (!isInstalled())
        return;
    post(record("remove", 0, false), &BVTracker::onRemove);
}

void BVTracker::onRemove(const BVEventPtr& e)
{
    if (answerOf(e).accepted) {
        // Acceptance leaves an empty id in memory and in the file, so the removed id is not loaded
        // at the next trackInstall(). A refusal clears the one in memory and leaves the file as it
        // was.
        m_id = std::string();
        logMsg("send remove ok", kGreen);
        BVApplication::writeString(fileId, "");
        return;
    }
    m_id.reset();
    logErr("send remove failed", kRed);
}

void BVTracker::trackScreen(const std::string& screen)
{
    analyticsTrackScreen(screen);
}

// Builds a "data" element with a "track" child and, for a logged-on user, a "user" child. The
// facts are read anew for each record, so a changed language or version shows up in the next one.
BVDataPtr BVTracker::record(const std::string& cm, const std::optional<int64_t>& error, bool install) const
{
    Facts f = facts();
    auto data = BVData::bvData("data");
    auto track = BVData::bvData("track");
    // An install record asks for a new id and so sends an empty one, whatever m_id holds.
    track->attrAddStr("id", install ? std::string() : m_id.value_or(""));
    track->attrAddStr("cm", cm);
    // An error of 0 is still written as "0"; only an absent value leaves the attribute out.
    if (error)
        track->attrAddStr("error", std::to_string(*error));
    track->attrAddStr("code", f.code);
    track->attrAddStr("device", f.device);
    track->attrAddStr("project", f.projectId);
    track->attrAddStr("version", f.version);
    track->attrAddStr("interface", f.language);
    data->nodeAdd(track);
    int32_t uid = userId();
    if (uid > 0) {
        auto user = BVData::bvData("user");
        user->attrAddStr("id", std::to_string(uid));
        data->nodeAdd(user);
    }
    return data;
}

// The early returns do not call the handler, so m_id is neither replaced nor dropped when nothing
// was sent.
bool BVTracker::post(const BVDataPtr& data, void (BVTracker::*handler)(const BVEventPtr&))
{
    std::string url = trackerUrl.value_or("");
    if (url.empty())
        return false; // no address: nothing to send, no answer, the id stays
    // Checked again at the point of sending, whichever way trackerUrl got its value.
    if (!addressAccepted(url)) {
        logErr("tracker address refused: " + Platform::BVUrl::forLog(url), kRed);
        return false;
    }
    auto s = session();
    if (!s) {
        logErr("tracker record not sent - no session", kRed);
        return false;
    }
    return s->httpSend(url, data, BVCallback::bvCallback(self(), BVAction::of(handler)));
}

// ---- Analytics forwards

void BVTracker::analyticsTrackEvent(const std::string& category, const std::string& action, const std::string& info,
                                    int64_t error)
{
    // An error of 5 gives "error=5" without info, and "menu; error=5" with the info "menu".
    std::string parameter =
        info.empty() ? "error=" + std::to_string(error) : info + "; error=" + std::to_string(error);
    if (auto sdk = analyticsSdk())
        sdk->logEvent(action + "_" + versionWord(facts().version), parameter, 1);
    logMsg(std::string(kAnalytics) + " " + category + "/" + action + " ok", kGreen);
}

void BVTracker::analyticsTrackBuy(const std::string& category, const std::string& action, const std::string& name,
                                  const std::string& purchase, const std::string& currency, const std::string& cash,
                                  const std::string& amount, int64_t error)
{
    // Only these two actions go to the SDK; any other purchase step just leaves the log line
    // below.
    if (action == "buy_cash" || action == "buy_free") {
        std::string parameter = "name:" + name + "; purchase:" + purchase + "; currency:" + currency +
                                "; cash:" + cash + "; amount:" + amount + "; error:" + std::to_string(error);
        if (auto sdk = analyticsSdk())
            sdk->logEvent(action, parameter, 1);
    }
    logMsg(std::string(kAnalytics) + " " + category + "/" + action + " ok for " + purchase, kGreen);
}

void BVTracker::analyticsTrackScreen(const std::string& screen)
{
    logMsg(std::string(kAnalytics) + " track screen '" + screen + "'", kGreen);
}

// Sends the launch straight to analytics, without a tracker record and without touching m_launch;
// version 1.2.3 gives the event "launch_1_2_3".
void BVTracker::analyticsTrackLaunch()
{
    if (auto sdk = analyticsSdk())
        sdk->logEvent("launch_" + versionWord(facts().version), "launch application", 1);
    logMsg(std::string(kAnalytics) + " launch ok", kGreen);
}

void BVTracker::analyticsTrackShutdown()
{
    if (auto sdk = analyticsSdk())
        sdk->logEvent("shutdown_" + versionWord(facts().version), "shutdown application", 1);
    logMsg(std::string(kAnalytics) + " shutdown ok", kGreen);
}

} // namespace BV::Modules
