#pragma once
// BVApplicationSessionHost: what the session needs from the application it runs in, answered
// by the client's application: device and edition facts, the data folder, the remembered
// account, the protected credential store and the facts of the locator answer. Services
// that have not landed yet (navigator, flag views) keep the session's harmless defaults.
// Holds the application weakly: the application owns the session that owns this.

#include "session/BVSessionHost.h"

#include <memory>

namespace BV::Modules {

class BVApplication;
class BVPush;
class BVTracker;

class BVApplicationSessionHost : public BVSessionHost {
public:
    explicit BVApplicationSessionHost(std::weak_ptr<BVApplication> app) : m_app(std::move(app)) {}
    ~BVApplicationSessionHost() override;

    std::string deviceCode() const override;
    std::string deviceSummary() const override;
    std::string partner() const override;
    std::string friendText() const override;
    std::string projectId() const override;
    std::string projectName() const override;
    std::string version() const override;
    std::string interfaceLanguage() const override;
    std::string gcId() const override;
    bool isPhone() const override;

    std::optional<std::string> readString(const std::string& path) override;
    bool writeString(const std::string& path, const std::string& data) override;

    void localFacts(const std::string& ip, const std::string& country, const std::string& city,
                    const std::string& language) override;
    void projectUpdateUrl(const std::string& url) override;
    void interfaceLanguageSystemSet(const std::string& language) override;
    void navigatorApps(const Common::BVDataPtr& apps) override;

    void lastRemember(const Models::BVMUser& user) override;
    bool protectedWrite(const std::string& name, const std::string& value) override;

    void trackConfigure(const Common::BVDataPtr& tracker) override;
    void supportConfigure(const Common::BVDataPtr& support) override;
    void trackInstall() override;
    void trackLaunch() override;
    void trackEvent(const std::string& category, const std::string& action, const std::string& info,
                    int64_t error) override;
    void supportLogUpload(const std::string& mode) override;

    // The session's push registration: made when the session is, ended with it.
    void pushStart() override;
    std::optional<std::string> pushToken() const override;
    std::string pushReferral() const override;

private:
    std::shared_ptr<BVApplication> app() const { return m_app.lock(); }
    // A text the application answers; empty once it is gone.
    template <class F>
    std::string ask(F&& f) const
    {
        auto a = app();
        return a ? std::string(f(*a)) : std::string();
    }

    std::shared_ptr<BVTracker> tracker() const;

    std::weak_ptr<BVApplication> m_app;
    std::shared_ptr<BVPush> m_push;
};

} // namespace BV::Modules
