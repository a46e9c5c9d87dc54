#pragma once
// BVBankHost: what the bank needs of the application above it: the session, the platform and
// edition facts of its requests, the launch count, the edition's advertising id, the usage
// tracker, the web bridge and the names of the bonus-game screens. The application installs
// one per client (a slot of the client's runtime); tests install their own. The defaults
// answer from the session's own host where it has the fact. Main thread only.

#include <cstdint>
#include <memory>
#include <string>

namespace BV::Modules {
class BVSession;
}

namespace BV::Modules::Bank {

class BVBank;

class BVBankHost {
public:
    virtual ~BVBankHost() = default;

    // The calling client's host; a default one when none was installed (never null).
    static std::shared_ptr<BVBankHost> current();
    // Null brings back the default host.
    static void setCurrent(std::shared_ptr<BVBankHost> host);

    enum class Platform : int32_t { none, development, windows, web, macos, ios, android, windowsArm };

    virtual std::shared_ptr<BVSession> session() const { return nullptr; }
    // The application's bank service.
    virtual std::shared_ptr<BVBank> bank() const { return nullptr; }
    virtual Platform platform() const { return Platform::android; }
    virtual bool platformIsHuawei() const { return false; }
    virtual std::string projectId() const;
    virtual std::string deviceCode() const;
    // `system(encode = true, json = false)` of the application.
    virtual std::string deviceSummary() const;
    virtual std::string version() const;
    virtual std::string language() const;
    virtual int32_t launchCount() const { return 0; }
    // The edition's numeric advertising id.
    virtual std::string advertisingId() const { return {}; }

    virtual void trackEvent(const std::string& category, const std::string& action, const std::string& info,
                            int64_t error);
    virtual void trackBuy(const std::string& category, const std::string& action, const std::string& tr,
                          const std::string& name, const std::string& purchase, const std::string& currency,
                          const std::string& cash, const std::string& amount, int64_t error)
    {
    }
    // The web build's script bridge; nothing outside web builds.
    virtual void jsCall(const std::string& param) {}
    // Whether the navigator knows `screen` as a bonus game's screen.
    virtual bool isBonusGameScreen(const std::string& screen) const { return false; }
};

} // namespace BV::Modules::Bank
