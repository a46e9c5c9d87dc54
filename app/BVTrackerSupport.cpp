// The support channel of the tracker: mail, log upload, complaint and problem reports.

#include "app/BVTracker.h"

#include "core/BVCallback.h"
#include "core/BVCommon.h"
#include "core/BVText.h"
#include "platform/net/BVUrl.h"
#include "common/http/BVHttpString.h"
#include "session/BVSession.h"

#include <algorithm>

namespace BV::Modules {

using Common::BVAction;
using Common::BVCallback;
using Common::BVCallbackPtr;
using Common::BVCommon;
using Common::BVData;
using Common::BVDataPtr;
using Common::BVEvent;
using Common::BVEventPtr;
using Common::BVText;
using Common::Http::BVHttp;
using Common::Http::BVHttpString;

namespace {

// Passed as the second argument of logMsg and logErr below: successes and configured addresses are
// written with this one, failures with kRed.
constexpr const char* kGreen = "green";
constexpr const char* kRed = "red";

// The values index the table in textsOf, so a new kind needs a row at the same position there and
// a higher clamp bound. The kind also decides in upload whether the session key joins the address
// and which handler takes the answer.
enum Kind : int32_t { kindLog = 0, kindComplaint = 1, kindProblem = 2, kindMail = 3, kindTrackLog = 4 };

// transportError is logged when there is no usable address or no connection, ok and fail after an
// answer has been judged. event is the name report() puts on the caller's event; it is empty for
// mail, whose callers get the HTTP event instead.
struct KindTexts {
    const char* transportError;
    const char* ok;
    const char* fail;
    const char* event;
};

const KindTexts& textsOf(int32_t kind)
{
    static const KindTexts texts[] = {
        {"send log to support, error", "send log to support ok.", "send log to support error.",
         BVTracker::eventLogSent},
        {"send complaint to support error", "send complaint to support ok.", "send complaint to support error.",
         BVTracker::eventComplaintSent},
        {"send problem to support error", "send problem to support ok.", "send problem to support error.",
         BVTracker::eventProblemSent},
        {"send email to support error", "send email to support ok.", "send email to support error.", ""},
        {"send log failed", "send log ok", "send log failed", BVTracker::eventLogSent},
    };
    // An out-of-range kind is clamped instead of reading past the table: 7 gives the row of
    // kindTrackLog, -1 that of kindLog.
    return texts[std::clamp(kind, 0, 4)];
}

// One CDATA element; a "]]>" inside the value is split so it cannot end the section.
std::string cdataElement(const std::string& name, const std::string& value)
{
    // For the value "a]]>b" the loop closes the section after "a]]" and opens a new one starting
    // with ">b". An XML parser joins the two and gets "a]]>b" back. The name is written as it
    // stands, so it has to be a valid element name.
    std::string safe;
    size_t from = 0;
    for (size_t at; (at = value.find("]]>", from)) != std::string::npos; from = at + 3)
        safe += value.substr(from, at - from) + "]]]]><![CDATA[>";
    safe += value.substr(from);
    return "<" + name + "><![CDATA[" + safe + "]]></" + name + ">";
}

// Calls a caller's callback (if any) with an event.
void deliver(const BVCallbackPtr& cb, const BVEventPtr& e)
{
    if (cb)
        cb->deliver(e);
}

void replaceAll(std::string& text, const std::string& what, const std::string& with)
{
    // An empty search text is found at every position, so without this return the loop would
    // insert without end.
    if (what.empty())
        return;
    // The search goes on behind the inserted text, so a replacement that contains the search text
    // is not replaced again: "a" to "aa" turns "a" into "aa" and stops.
    for (size_t at = 0; (at = text.find(what, at)) != std::string::npos; at += with.size())
        text.replace(at, what.size(), with);
}

} // namespace

// One request under way. The entry in m_uploads keeps the request alive until its answer is taken
// by takeUpload or the tracker is destroyed.
struct BVTracker::Upload {
    std::shared_ptr<BVHttpString> http;
    int32_t kind = kindLog;
    BVCallbackPtr callback;
    std::string endpoint; // the address as logs may show it
};

void BVTracker::onDestroy()
{
    // The list is emptied before the requests are destroyed, so an answer arriving meanwhile finds
    // no upload in takeUpload and no caller is called from a dying tracker.
    auto uploads = std::move(m_uploads);
    m_uploads.clear();
    for (auto& u : uploads)
        u->http->destroy();
    BVObject::onDestroy();
}

std::string BVTracker::sessionKey() const
{
    // A provider that is set has the last word, even when it returns an empty key; the session is
    // asked only when there is no provider.
    if (m_sessionKey)
        return m_sessionKey();
    auto s = session();
    return s ? s->key() : std::string();
}

std::string BVTracker::scrubbed(std::string text) const
{
    // The archive is redacted at the writer; this also covers an entry written before the
    // key was known as a secret.
    std::string key = sessionKey();
    // A key of one or two characters, or none, is not searched for, since it would blank out
    // ordinary text all over the log. A longer key is removed in its plain form and in both
    // URL-encoded forms, because addresses in the log may carry it encoded.
    if (key.size() >= 3) {
        replaceAll(text, key, "***");
        replaceAll(text, BVCommon::urlEncodeStd(key), "***");
        replaceAll(text, BVCommon::urlEncode(key), "***");
    }
    return text;
}

std::string BVTracker::guidOf(const BVEventPtr& e)
{
    // A null event, data of another type and a record without a value all give an empty string, so
    // callers need no checks of their own.
    auto data = e ? e->dataAs<BVData>() : nullptr;
    return data ? data->data().value_or("") : std::string();
}

// ---- Configuration

void BVTracker::supportConfigure(const BVDataPtr& support)
{
    // A missing node, or a null answer, resets its settings: addresses become unset and mail texts
    // empty. A send after that ends in the error branch of upload. The addresses are not checked
    // here but each time one is used.
    auto path = support ? support->node("path") : nullptr;
    auto email = support ? support->node("email") : nullptr;
    auto pathAttr = [&](const char* name) { return path ? path->attrStr(name) : std::nullopt; };
    auto emailAttr = [&](const char* name) { return email ? email->attrStr(name).value_or("") : std::string(); };
    supportMailUrl = pathAttr("send_email");
    supportProblemUrl = pathAttr("send_problem");
    supportComplaintUrl = pathAttr("send_problem");
    supportLogUrl = pathAttr("send_log");
    chatBanUrl = pathAttr("chat_ban");
    supportMailBugReport = emailAttr("bug_report");
    supportMailFromDefault = emailAttr("from_default");
    supportMailBugReportCC = emailAttr("bug_report_cc");
    // These are the addresses as configured. The session key is not part of them yet; upload adds
    // it to its own copy.
    logMsg("support email url is '" + supportMailUrl.value_or("") + "'", kGreen);
    logMsg("support problem url is '" + supportProblemUrl.value_or("") + "'", kGreen);
    logMsg("support complaint url is '" + supportComplaintUrl.value_or("") + "'", kGreen);
    logMsg("support log url is '" + supportLogUrl.value_or("") + "'", kGreen);
}

// ---- Texts

std::string BVTracker::supportDescription(const std::optional<std::string>& log) const
{
    // The facts are read anew for each text. A screen of 1080 by 1920 at 320 dpi gives the line
    // "[1080x1920.320]".
    Facts f = facts();
    const std::string lines[] = {
        "LOG DESCRIPTION:",
        "",
        "[UTC:" + BVCommon::nowUtcDateTime() + "].[LOCAL:" + BVCommon::nowDateTime() + "]",
        "[" + f.target + "].[" + f.projectName + "].[" + f.version + "]",
        "[" + f.platform + "].[" + f.deviceText + "]",
        "[" + f.width + "x" + f.height + "." + std::to_string(f.dpi) + "]",
        "[" + f.os + "]",
        "",
        "NAVIGATOR STACK:",
        "[path=unknown]",
        "",
        "USER DETAILS:",
        "[userID=" + std::to_string(userId()) + "]",
        "[local=" + f.local + "]",
        "",
        "LOG:",
        "",
    };
    std::string text;
    for (const auto& line : lines)
        text += line + "\n";
    // Only an absent log brings in the archive; an empty string counts as given and leaves the
    // section blank. The scrubbing runs over the finished text, so it covers a log passed by the
    // caller as well as the archive.
    text += (log ? *log : BVCommon::logHistory()) + "\n";
    return scrubbed(std::move(text));
}

// ---- Uploads

void BVTracker::upload(int32_t kind, const std::optional<std::string>& address, const std::string& body,
                       const BVCallbackPtr& callback)
{
    const KindTexts& texts = textsOf(kind);
    std::string url;
    if (address) {
        url = *address;
        // Mail and tracker records go to the plain address. For the other kinds the encoded key is
        // put straight after the last character, with no separator, so the configured address has
        // to bring its own.
        if (kind != kindMail && kind != kindTrackLog) {
            std::string key = sessionKey();
            // The key is registered as a secret before it becomes part of an address, so that log
            // entries about the request can be redacted from the start.
            BVCommon::logSecret(key);
            url += BVCommon::urlEncodeStd(key);
        }
    }
    // The configured address is tested for emptiness on its own, because by now url may hold the
    // key and no longer look empty. The check for an accepted address runs on the full url, while
    // the log gets the address without the key.
    if (!address || address->empty() || !addressAccepted(url)) {
        // Report it instead of leaving the caller waiting for an answer that never comes.
        logErr(std::string(texts.transportError) + " - no valid address '" +
                   (address ? Platform::BVUrl::forLog(*address) : std::string()) + "'",
               kRed);
        // The failure takes the same way as the real answer of that kind: an HTTP answer event for
        // mail, the bus for a tracker record, report() for the rest. The callback is called before
        // upload returns, so a caller must be ready for it at that point.
        if (kind == kindMail)
            deliver(callback, BVEvent::bvEvent(BVHttp::eventAnswReceive, 1, self(), nullptr));
        else if (kind == kindTrackLog)
            eventSend(BVTracker::eventLogSent, BVData::bvData("url"), 1);
        else
            report(callback, kind, 1, "");
        return;
    }
    auto u = std::make_shared<Upload>();
    u->http = std::make_shared<BVHttpString>();
    u->http->create();
    u->kind = kind;
    u->callback = callback;
    // Made from the configured address and not from url, so the key stays out of later error
    // messages.
    u->endpoint = Platform::BVUrl::forLog(*address);
    u->http->headerAddStandart();
    u->http->m_cbEvent = callback;
    // The upload is listed before the query starts, because takeUpload finds an answer only
    // through this list; an answer that came first would be dropped.
    m_uploads.push_back(u);
    auto done = kind == kindMail       ? BVAction::of(&BVTracker::onMail)
                : kind == kindTrackLog ? BVAction::of(&BVTracker::onTrackLog)
                                       : BVAction::of(&BVTracker::onUpload);
    u->http->queryStr(url, body, BVCallback::bvCallback(self(), done));
}

void BVTracker::report(const BVCallbackPtr& callback, int32_t kind, int64_t error, const std::string& guid)
{
    // Without a callback there is nobody to tell, and no event is built. The guid travels in a
    // record that guidOf can read back.
    if (!callback)
        return;
    auto data = BVData::bvData("guid");
    data->dataSet(guid);
    deliver(callback, BVEvent::bvEvent(textsOf(kind).event, error, self(), data));
}

std::shared_ptr<BVTracker::Upload> BVTracker::takeUpload(const BVEventPtr& e)
{
    // The answer is matched by the identity of the request that sent it, so several uploads of the
    // same kind can run side by side.
    auto http = e ? e->senderAs<BVHttpString>() : nullptr;
    auto it = std::find_if(m_uploads.begin(), m_uploads.end(), [&](const auto& u) { return u->http == http; });
    if (!http || it == m_uploads.end())
        return nullptr;
    // The pointer is copied before the erase, which invalidates the iterator. From then on the
    // caller's copy keeps the request alive, and a second answer of the same request finds
    // nothing.
    auto u = *it;
    m_uploads.erase(it);
    return u;
}

void BVTracker::onUpload(const BVEventPtr& e)
{
    auto u = takeUpload(e);
    if (!u)
        return;
    const auto& http = u->http;
    const KindTexts& texts = textsOf(u->kind);

    int64_t error = 1;
    std::string guid;
    // An error with code 0 means that no HTTP answer came, so there is no body to show and the
    // endpoint is logged. An error with another code, say 500, falls to the other branch, where
    // its body is logged but not parsed.
    if (http->isError() && http->code() == 0) {
        logErr(std::string(texts.transportError) + " '" + u->endpoint + "'", kRed);
    } else {
        std::string raw = http->responseString();
        auto answer = http->isError() ? nullptr : BVData::bvDataFromString(raw);
        // Success needs a body that parses and whose root element is "ok". An "ok" without a guid
        // still reports error 0 with an empty guid, so callers should judge by the error and not
        // by the guid.
        if (answer && answer->isName("ok")) {
            error = 0;
            guid = answer->attrStr("guid").value_or("");
            logMsg(std::string(texts.ok) + "\nthe answer is '" + answer->toString() + "'", kGreen);
        } else {
            logErr(std::string(texts.fail) + "\nthe answer is '" + raw + "'", kRed);
        }
    }
    report(u->callback, u->kind, error, guid);
    u->http->destroy();
}

void BVTracker::onMail(const BVEventPtr& e)
{
    auto u = takeUpload(e);
    if (!u)
        return;
    // The caller gets the request's own event and may read the answer through its sender, so the
    // request is destroyed only after the delivery.
    deliver(u->callback, e);
    u->http->destroy();
}

// ---- Log record to the tracker

void BVTracker::trackLog(const std::string& category, const std::string& event, const std::optional<std::string>& log)
{
    // An invalid tracker sends nothing and raises no eventLogSent either, so a listener must not
    // count on an outcome for each call.
    if (!isValid())
        return;
    Facts f = facts();
    auto data = BVData::bvData("data");
    if (log)
        data->attrAddStr("log", *log);
    auto track = data->nodeAdd("track");
    track->attrAddStr("id", m_id.value_or(""));
    track->attrAddStr("ct", category);
    track->attrAddStr("cm", event);
    track->attrAddStr("error", std::string("0"));
    track->attrAddStr("code", f.code);
    track->attrAddStr("device", f.device);
    track->attrAddStr("app", f.projectName);
    track->attrAddStr("project", f.projectId);
    track->attrAddStr("version", f.version);
    track->attrAddStr("interface", f.language);
    // No screen names reach the tracker; a record with a log says only that it has one.
    track->attrAddStr("info", log ? std::string("none;unknown") : std::string("none"));
    // The user node is left out while no user id above 0 is known.
    if (int32_t uid = userId(); uid > 0)
        data->nodeAdd("user")->attrAddStr("id", std::to_string(uid));
    std::string text = data->toString();
    // The text "none" is passed on purpose: without an argument supportDescription would attach
    // the whole archive to the record.
    std::string block = cdataElement("log", BVCommon::urlEncodeStd(supportDescription(std::string("none"))));
    // The block is inserted as text in front of the closing tag of the root, which has 7
    // characters: in a text of 50 it goes in at 43. This relies on the serialized text ending with
    // that tag; the track node added above keeps the root from being empty.
    text.insert(text.size() - std::string("</data>").size(), block);
    // No callback is passed, since the outcome goes out on the bus from onTrackLog, or from upload
    // itself when the address is refused.
    upload(kindTrackLog, trackerUrl, text, nullptr);
}

void BVTracker::onTrackLog(const BVEventPtr& e)
{
    auto u = takeUpload(e);
    if (!u)
        return;
    const auto& http = u->http;
    auto answer = http->isError() ? nullptr : BVData::bvDataFromString(http->responseString());
    bool transport = http->isError() && http->code() == 0;
    bool errorElement = answer && answer->isError();
    auto id = answer ? answer->attrStr("track.id") : std::nullopt;
    auto url = BVData::bvData("url");
    if (answer && !errorElement && id != m_id && answer->isAttr("track.log_id")) {
        url->dataSet(answer->attrStr("track.url").value_or(""));
        logMsg("send log ok", kGreen);
        eventSend(eventLogSent, url, 0);
    } else {
        // A lost connection or an error element drops the tracker id, so isInstalled() is false
        // from here on. An HTTP error that has a code leaves the id in place.
        if (transport || errorElement)
            m_id.reset();
        logErr("send log failed", kRed);
        eventSend(eventLogSent, url, 1);
    }
    u->http->destroy();
}

void BVTracker::sendLogToSupport(const std::string& lines, const BVCallbackPtr& callback)
{
    logMsg("send log to support, sending " + lines + "...");
    // The body is the plain description text with the archive, not an XML record as in the two
    // reports below.
    upload(kindLog, supportLogUrl, supportDescription(), callback);
}

void BVTracker::sendComplaintToSupport(const std::string& email, const std::string& log, const std::string& message,
                                       int64_t uid, const BVCallbackPtr& callback)
{
    logMsg("send complaint to user " + std::to_string(uid) + " to support, sending problem with log...");
    auto data = BVData::bvData("data");
    auto complaint = BVData::bvData("complaint");
    complaint->attrAddStr("uid", std::to_string(uid));
    complaint->attrAddStr("email", email);
    complaint->attrAddStr("log", log);
    // The message is free text from the user and is URL-encoded before it becomes an attribute;
    // the receiver has to decode it. The other attributes go in as given.
    complaint->attrAddStr("message", BVCommon::urlEncodeStd(message));
    data->nodeAdd(complaint);
    upload(kindComplaint, supportComplaintUrl, data->toString(), callback);
}

void BVTracker::sendProblemToSupport(const std::string& email, const std::string& log, const std::string& message,
                                     const BVCallbackPtr& callback)
{
    logMsg("send problem to support, sending problem with log...");
    auto data = BVData::bvData("data");
    auto problem = BVData::bvData("problem");
    problem->attrAddStr("email", email);
    problem->attrAddStr("log", log);
    problem->attrAddStr("message", BVCommon::urlEncodeStd(message));
    data->nodeAdd(problem);
    // The answer is judged in onUpload, as for the log and the complaint; the kind alone makes the
    // caller's event eventProblemSent.
    upload(kindProblem, supportProblemUrl, data->toString(), callback);
}

void BVTracker::sendMailToSupport(const std::string& name, const std::string& sender, const std::string& copy,
                                  const std::string& subject, const std::string& description,
                                  const std::string& logUrl, const BVCallbackPtr& callback)
{
    logMsg("send email to support...");
    std::string from = BVText::utf16Length(sender) > 5 ? sender : supportMailFromDefault;
    std::string copies = supportMailBugReport;
    if (BVText::utf16Length(copy) > 5)
        copies += "," + copy;
    Facts f = facts();
    // The key is removed before the encoding further down. Encoding first would encode an already
    // encoded key a second time, and scrubbed would no longer recognise it.
    std::string body = scrubbed(BVCommon::logHistory(350, 500000));
    // The log address comes first, then a blank line, then the description, so the mail has a
    // description part even when the user wrote nothing.
    std::string descr = logUrl + "\n\n" + (description.empty() ? std::string("no description") : description);

    logMsg("send email to support, prepare...");
    std::string nameEnc = BVCommon::urlEncodeStd(name);
    std::string subjectEnc = BVCommon::urlEncodeStd(subject);
    std::string descrEnc = BVCommon::urlEncodeStd(descr);
    std::string infoEnc = BVCommon::urlEncodeStd(f.description);
    std::string bodyEnc = BVCommon::urlEncodeStd(body);

    logMsg("send email to support, make description...");
    // The address fields go in unencoded, so for them the splitting in cdataElement is what keeps
    // a "]]>" from breaking the message.
    std::string text = "<message>" + cdataElement("email_to", supportMailBugReport) + cdataElement("email_from", from) +
                       cdataElement("email_cc", copies) + cdataElement("reply_to", from) +
                       cdataElement("name", nameEnc) + cdataElement("subj", subjectEnc) +
                       cdataElement("descr", descrEnc) + cdataElement("info", infoEnc);
    logMsg("send email to support, make report...");
    text += cdataElement("body", bodyEnc) + "</message>";

    logMsg("send email to support, sending...");
    // With kindMail the address stays without the session key, and the callback gets the HTTP
    // answer event through onMail.
    upload(kindMail, supportMailUrl, text, callback);
}

} // namespace BV::Modules
