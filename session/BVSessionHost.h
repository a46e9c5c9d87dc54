#pragma once
// BVSessionHost: what the session needs from the application it runs in: device and edition
// facts, the data folder, the remembered account, the protected storage, the tracker, support
// and push services (the own user lives in the data model, which the session fills itself).
// The application shell implements it and hands one to the session it creates; every
// operation has a harmless default, so a host overrides only the services it has. Called on
// the client's main thread only.

#include "core/BVData.h"

#include <cstdint>
#include <optional>
#include <string>

namespace BV::Models {
class BVMUser;
}

namespace BV::Modules {

class BVSessionHost {
public:
    virtual ~BVSessionHost() = default;

    // ---- Device and edition
    virtual std::string deviceCode() const { return {}; }
    // The device summary sent to the locator and the logon (`system(true, false)`).
    virtual std::string deviceSummary() const { return {}; }
    virtual std::string partner() const { return {}; }
    virtual std::string friendText() const { return {}; }
    virtual std::string projectId() const { return {}; }
    virtual std::string projectName() const { return {}; }
    virtual std::string version() const { return {}; }
    // The current interface language code ("ru", "en" ...).
    virtual std::string interfaceLanguage() const { return {}; }
    virtual std::string gcId() const { return {}; }
    virtual bool isPhone() const { return true; }

    // ---- Data folder (paths relative to it; a missing file reads as none)
    virtual std::optional<std::string> readString(const std::string& path) { return std::nullopt; }
    virtual bool writeString(const std::string& path, const std::string& data) { return false; }

    // ---- Facts from the locator answer
    // The client's address, country name, city (decimal) and language name.
    virtual void localFacts(const std::string& ip, const std::string& country, const std::string& city,
                            const std::string& language) {}
    virtual void projectUpdateUrl(const std::string& url) {}
    virtual void interfaceLanguageSystemSet(const std::string& language) {}
    virtual void flagsDisable() {}
    virtual void navigatorApps(const Common::BVDataPtr& apps) {}
    virtual void trackConfigure(const Common::BVDataPtr& tracker) {}
    virtual void supportConfigure(const Common::BVDataPtr& support) {}
    virtual void trackInstall() {}
    virtual void trackLaunch() {}

    // ---- Usage tracking and support
    virtual void trackEvent(const std::string& category, const std::string& action, const std::string& info,
                            int64_t error) {}
    virtual void supportLogUpload(const std::string& mode) {}

    // ---- Remembered account: forget it unless it is `user`'s, then keep this one (saved only
    // when complete): id, login, password, nick, large avatar address and last-entry date of
    // the model. For the own user (`isMe`) the model has already written its login, nick and
    // password items itself.
    virtual void lastRemember(const Models::BVMUser& user) {}

    // ---- Protected credential storage (never a plain file)
    virtual bool protectedWrite(const std::string& name, const std::string& value) { return false; }

    // ---- Push messaging
    virtual void pushStart() {}
    virtual std::optional<std::string> pushToken() const { return std::nullopt; }
    virtual std::string pushReferral() const { return {}; }

    // ---- Web bridge: the server dropped the session
    virtual void webBridgeSessionEnded() {}
};

} // namespace BV::Modules
