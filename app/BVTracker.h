#pragma once
// BVTracker: usage tracking and the support channel. Every report goes to the analytics
// service and, when the device holds a tracker id, as a small XML record to the tracker
// endpoint named by the locator answer (through the session's plain HTTP sends). The same
// object posts the support mail, the log upload and the complaint and problem reports to the
// support addresses of the locator answer.
//
// One per client, owned by the application. Main thread only: answers arrive through the bus.
// Addresses from the locator or the data folder are checked before use (https, or plain http
// to a loopback host). The session key travels only inside the three support upload
// addresses and is never logged. Pending uploads die with the tracker; their callbacks are
// then not called.

#include "core/BVData.h"
#include "core/BVEvent.h"
#include "core/BVObject.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace BV::Common::Http {
class BVHttp;
class BVHttpString;
} // namespace BV::Common::Http

namespace BV::Modules {

class BVSession;

class BVTracker : public Common::BVObject {
public:
    static constexpr const char* fileUrl = "device.tracker.url";
    static constexpr const char* fileId = "device.tracker.id";
    static constexpr const char* eventLogSent = "/event/tracker/log/sent";
    static constexpr const char* eventComplaintSent = "/event/tracker/complaint/sent";
    static constexpr const char* eventProblemSent = "/event/tracker/problem/sent";
    static constexpr int64_t launchGap = 60;

    // The application facts the records and the support texts carry.
    struct Facts {
        std::string code;        // device code
        std::string device;      // device summary, URL-encoded
        std::string projectId;
        std::string projectName;
        std::string version;
        std::string language;    // system interface language
        std::string target;      // build target name
        std::string platform;    // platform word
        std::string deviceText;
        std::string os;
        std::string width;       // logical screen size as text
        std::string height;
        int32_t dpi = 0;
        std::string local;       // local-place text
        std::string description; // the application's description
    };

    // Where the facts and the session come from: the client's application by default.
    class Source {
    public:
        virtual ~Source() = default;
        virtual Facts facts() const;
        virtual std::shared_ptr<BVSession> session() const;
    };

    explicit BVTracker(std::shared_ptr<Source> source = nullptr);

    void onDestroy() override;

    // ---- Tracking state
    bool isValid() const;
    bool isInstalled() const { return m_id && !m_id->empty(); }
    bool isLaunched() const { return isInstalled() && m_launch > 0; }
    int32_t userId() const;
    const std::optional<std::string>& id() const { return m_id; }

    // ---- Tracking
    void trackConfigure(const Common::BVDataPtr& tracker);
    void trackInstall();
    void trackLaunch();
    void trackShutdown();
    void trackEvent(const std::string& category, const std::string& action, const std::string& info, int64_t error);
    void trackBuy(const std::string& category, const std::string& action, const std::string& tr,
                  const std::string& name, const std::string& purchase, const std::string& currency,
                  const std::string& cash, const std::string& amount, int64_t error);
    void trackRemove();
    void trackScreen(const std::string& screen);
    void analyticsTrackLaunch();
    void analyticsTrackShutdown();
    // Posts a log record when the tracker is valid; `log` is the log text to attach (the last
    // entries), none for a record without one. The outcome goes out as eventLogSent on the bus
    // with the answer's log address as data (read it with guidOf).
    void trackLog(const std::string& category, const std::string& event, const std::optional<std::string>& log);

    // ---- Analytics forwards
    void analyticsTrackEvent(const std::string& category, const std::string& action, const std::string& info,
                             int64_t error);
    void analyticsTrackBuy(const std::string& category, const std::string& action, const std::string& name,
                           const std::string& purchase, const std::string& currency, const std::string& cash,
                           const std::string& amount, int64_t error);
    void analyticsTrackScreen(const std::string& screen);

    // ---- Support
    // The session key for the upload addresses; set by the application.
    void sessionKeyProvider(std::function<std::string()> provider) { m_sessionKey = std::move(provider); }
    void supportConfigure(const Common::BVDataPtr& support);
    // `callback` gets the HTTP request's own answer event.
    void sendMailToSupport(const std::string& name, const std::string& sender, const std::string& copy,
                           const std::string& subject, const std::string& description, const std::string& logUrl,
                           const Common::BVCallbackPtr& callback);
    // The callbacks below get eventLogSent / eventComplaintSent / eventProblemSent, error 0 or
    // 1, with the upload's guid as data (read it with guidOf); a failure of any kind reports
    // error 1 with an empty guid.
    void sendLogToSupport(const std::string& lines, const Common::BVCallbackPtr& callback);
    void sendComplaintToSupport(const std::string& email, const std::string& log, const std::string& message,
                                int64_t uid, const Common::BVCallbackPtr& callback);
    void sendProblemToSupport(const std::string& email, const std::string& log, const std::string& message,
                              const Common::BVCallbackPtr& callback);
    static std::string guidOf(const Common::BVEventPtr& e);
    // The text uploaded as the log: the description block and `log` (the whole log archive
    // when none is given).
    std::string supportDescription(const std::optional<std::string>& log = std::nullopt) const;

    // ---- Tracking settings (from the locator answer)
    bool trackerDisable = false;
    std::optional<std::string> trackerUrl;

    // ---- Support settings (from the locator answer)
    std::optional<std::string> supportMailUrl;
    std::optional<std::string> supportProblemUrl;
    std::optional<std::string> supportComplaintUrl;
    std::optional<std::string> supportLogUrl;
    std::optional<std::string> chatBanUrl;
    std::string supportMailBugReport;
    std::string supportMailFromDefault;
    std::string supportMailBugReportCC;

private:
    struct Upload;

    Facts facts() const;
    std::shared_ptr<BVSession> session() const;
    std::string sessionKey() const;
    static bool addressAccepted(const std::string& url);
    Common::BVDataPtr record(const std::string& cm, const std::optional<int64_t>& error, bool install) const;
    bool post(const Common::BVDataPtr& data, void (BVTracker::*handler)(const Common::BVEventPtr&));
    void onInstall(const Common::BVEventPtr& e);
    void onReport(const Common::BVEventPtr& e);
    void onRemove(const Common::BVEventPtr& e);
    void upload(int32_t kind, const std::optional<std::string>& address, const std::string& body,
                const Common::BVCallbackPtr& callback);
    // The upload an answer belongs to, taken off the list; null for an answer of no upload.
    std::shared_ptr<Upload> takeUpload(const Common::BVEventPtr& e);
    void onUpload(const Common::BVEventPtr& e);
    void onMail(const Common::BVEventPtr& e);
    void onTrackLog(const Common::BVEventPtr& e);
    void report(const Common::BVCallbackPtr& callback, int32_t kind, int64_t error, const std::string& guid);
    std::string scrubbed(std::string text) const;

    std::shared_ptr<Source> m_source;
    std::function<std::string()> m_sessionKey;
    std::optional<std::string> m_id;
    int64_t m_launch = 0;
    std::vector<std::shared_ptr<Upload>> m_uploads;
};

} // namespace BV::Modules
