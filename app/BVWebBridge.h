#pragma once
// BVWebBridge: the bridge to a web page that hosts the application in web builds. This
// build is not a web build: the bridge says so, and every call to the page answers its fixed
// failure value. A component of the root scene: the first bridge that starts becomes the
// client's single bridge (webBridge()); the scene owns it, the application only refers to it.
// Main thread only.

#include "platform/scene/BVComponent.h"

#include "core/BVObject.h"

#include <map>
#include <optional>
#include <string>

namespace BV::Common {
class BVRuntime;
}

namespace BV::Modules {

class BVWebBridge : public Platform::BVComponent, public Common::BVObject {
public:
    // Side and offsets of the square cut from an uploaded picture.
    struct Square {
        int32_t x = 0;
        int32_t y = 0;
        int32_t side = 0;
        bool operator==(const Square&) const = default;
    };

    BVWebBridge();
    ~BVWebBridge() override;

    // The client's single bridge, null when the scene has none.
    static BVWebBridge* webBridge();

    // ---- View life cycle
    void onStart();
    bool onCreate() override;
    void onRetire() {}
    // Per frame: acts on a shut-down request once both halves have arrived.
    void update();
    void sceneStart() override { onStart(); }
    void sceneUpdate() override { update(); }

    void shutdownSession() { m_shutdownSession = true; }
    void shutdownNavigation() { m_shutdownNavigation = true; }

    bool isWeb() const { return false; }
    bool isLoaded() const { return false; }

    void callOnFileUpload(const std::string& address);
    // The square a picture of the given size is cut to; none below 16 pixels of width.
    static std::optional<Square> uploadSquare(int32_t width, int32_t height);
    void test(const std::string& address) {}

    // ---- Page calls (fixed answers: there is no page)
    std::optional<std::string> jsTargetShow(const std::string& parent, const std::string& target,
                                            const std::string& context);
    std::optional<std::string> jsTargetLoad();
    std::optional<std::string> jsClientInit();
    bool jsTargetInfo() { return false; }
    // The platform's web window (Platform::BVWebWindow): none in this build, so false, unless
    // the host gave the desktop's browser window.
    bool jsWindowOpen(const std::string& path, const std::string& caption, const std::string& forwardCaption,
                      const std::string& backCaption);
    std::optional<std::string> jsModalCreate(const std::string& address, bool onlyModal) { return std::nullopt; }
    std::optional<std::string> jsModalUrl(const std::string& guid) { return std::nullopt; }
    bool jsModalDestroy(const std::string& guid) { return false; }
    bool jsLogonVK(const std::string& context) { return false; }
    bool jsLogonFB(const std::string& context) { return false; }
    bool jsLogonOK(const std::string& context) { return false; }
    bool jsLogonRB(const std::string& context) { return false; }
    bool jsLogonSocial(const std::string& method, const std::string& context) { return false; }
    bool jsRegisterUser(int32_t userId, const std::string& sessionKey, const std::string& kind) { return false; }
    bool jsLogonUser(int32_t userId, const std::string& sessionKey, const std::string& kind) { return false; }
    bool jsConfigSave(const std::string& context) { return false; }
    bool jsFileOpen(const std::string& context) { return false; }
    bool jsFileOpenImage(const std::string& name, const std::string& eventName, int32_t dimension) { return false; }
    bool jsFileOpenText(const std::string& name, const std::string& eventName, int32_t length) { return false; }
    void jsCall(const std::string& context) {}
    void jsLogMsg(const std::string& text) {}
    void jsLogWrn(const std::string& text) {}
    void jsLogErr(const std::string& text) {}
    void jsTrackInstall(const Common::BVObjectPtr& data) {}
    void jsTrackRemove(const Common::BVObjectPtr& data) {}
    void jsTrackEvent(const std::string& category, const std::string& action, const std::string& info,
                      int64_t error) {}
    void jsTrackBuy(const std::string& category, const std::string& action, const std::string& transactionId,
                    const std::string& name, const std::string& purchase, const std::string& currency,
                    const std::string& cash) {}
    void jsTrackException(const std::string& description, bool fatal) {}

    std::optional<std::string> themeColor() const { return contextValue("themeColor"); }
    std::optional<std::string> themeArt() const { return contextValue("themeArt"); }
    std::optional<std::string> themeGradient() const { return contextValue("themeGradient"); }

    bool isLogsEnabled() const { return m_logs; }
    bool isLogsDisabled() const { return !m_logs; }
    bool isRelease() const { return m_release; }
    bool isTest() const { return !m_release; }
    bool isDevicePhone() const { return m_device == "phone"; }
    bool isDevicePad() const { return m_device == "pad"; }
    bool isDeviceDesktop() const { return m_device == "desktop"; }
    bool isDeviceUnknown() const { return !isDevicePhone() && !isDevicePad() && !isDeviceDesktop(); }
    bool isOrientationLandscape() const { return m_orientation == "landscape"; }
    bool isOrientationPortrait() const { return m_orientation == "portrait"; }
    bool isOrientationUnknown() const { return !isOrientationLandscape() && !isOrientationPortrait(); }

    std::optional<std::string> m_target;
    bool m_targetCreated = false;
    bool m_targetLoaded = false;
    std::map<std::string, std::string> m_targetContext;
    bool m_shutdownSession = false;
    bool m_shutdownNavigation = false;

    // Page settings (what a hosting page would have told); their start values here.
    std::string m_guid;
    std::string m_targetName;
    std::string m_projectId;
    std::string m_projectName;
    std::string m_code;
    std::string m_partner;
    std::string m_languageExt = "no";
    bool m_release = false;
    bool m_logs = true;
    std::string m_device = "unknown";
    std::string m_orientation = "unknown";

private:
    std::optional<std::string> contextValue(const std::string& key) const;

    const Common::BVRuntime* m_runtime = nullptr; // the client this bridge is registered for
};

} // namespace BV::Modules
