#pragma once
// BVPlatform: what the host gives one client: the presented device (profile, screen, facts),
// pause and resume, the data and resources folders, the protected credential store and the
// SDK services. One per client, made by the host (or a test) and installed for the client's
// runtime with BVPlatform::Install; code reaches it through BVPlatform::current(), which reads
// the calling thread's current runtime, so two clients in one process never share one.
// Main thread of its client.

#include "platform/device/BVDeviceProfile.h"
#include "platform/device/BVLifecycle.h"
#include "platform/device/BVScreen.h"

#include <filesystem>
#include <memory>
#include <string>

namespace BV::Common {
class BVRuntime;
}

namespace BV::Platform {

class BVDataFolder;
class BVResourceDir;
class BVCredentialStore;
class BVSocialSdk;
class BVPushSdk;
class BVAnalyticsSdk;
class BVGameServicesSdk;
class BVWebHost;

class BVPlatform {
public:
    explicit BVPlatform(const BVDeviceProfile& profile = BVDeviceProfile::phonePortrait());
    ~BVPlatform();

    // The product's platform: the data folder, the resources folder, and the encrypted
    // credential store whose key and store files live in `secureFolder` (outside the data
    // folder); SDK services are the recording ones of this build until real ones are set.
    static std::shared_ptr<BVPlatform> makeForHost(const BVDeviceProfile& profile, const std::filesystem::path& dataRoot,
                                                   const std::filesystem::path& resourcesRoot,
                                                   const std::filesystem::path& secureFolder);
    // A test platform: the given folders, an in-memory credential store, recording SDKs.
    static std::shared_ptr<BVPlatform> makeForTests(const std::filesystem::path& dataRoot,
                                                    const std::filesystem::path& resourcesRoot = {},
                                                    const BVDeviceProfile& profile = BVDeviceProfile::phonePortrait());

    // ---- Per client
    static std::shared_ptr<BVPlatform> current();
    static std::shared_ptr<BVPlatform> forRuntime(const Common::BVRuntime& runtime);
    // Binds a platform to the calling thread's current runtime (and installs its resources
    // folder there) for the guard's life; the earlier binding comes back afterwards.
    class Install {
    public:
        explicit Install(std::shared_ptr<BVPlatform> platform);
        ~Install();
        Install(const Install&) = delete;
        Install& operator=(const Install&) = delete;

    private:
        Common::BVRuntime* m_runtime;
        std::shared_ptr<BVPlatform> m_previous;
    };

    // ---- Device
    const BVDeviceProfile& profile() const { return m_profile; }
    const BVDeviceFacts& facts() const { return m_profile.facts; }
    const std::shared_ptr<BVScreen>& screen() const { return m_screen; }
    BVLifecycle& lifecycle() { return m_lifecycle; }
    // The person plays with a pointer (a desktop window's mouse) rather than a finger: the
    // games' hands take clicks. A desktop platform always does.
    bool pointerInput() const { return m_pointerInput || !m_profile.mobile; }
    void setPointerInput(bool on) { m_pointerInput = on; }
    // The application's bundle identifier ("" until the host sets it).
    const std::string& applicationId() const { return m_applicationId; }
    void setApplicationId(std::string id) { m_applicationId = std::move(id); }

    // ---- Folders and secrets
    const std::shared_ptr<BVDataFolder>& dataFolder() const { return m_dataFolder; }
    void setDataFolder(std::shared_ptr<BVDataFolder> folder) { m_dataFolder = std::move(folder); }
    const std::shared_ptr<BVResourceDir>& resources() const { return m_resources; }
    void setResources(std::shared_ptr<BVResourceDir> folder) { m_resources = std::move(folder); }
    const std::shared_ptr<BVCredentialStore>& credentials() const { return m_credentials; }
    void setCredentials(std::shared_ptr<BVCredentialStore> store) { m_credentials = std::move(store); }

    // ---- SDK services
    const std::shared_ptr<BVSocialSdk>& social() const { return m_social; }
    void setSocial(std::shared_ptr<BVSocialSdk> sdk) { m_social = std::move(sdk); }
    const std::shared_ptr<BVPushSdk>& push() const { return m_push; }
    void setPush(std::shared_ptr<BVPushSdk> sdk) { m_push = std::move(sdk); }
    const std::shared_ptr<BVAnalyticsSdk>& analytics() const { return m_analytics; }
    void setAnalytics(std::shared_ptr<BVAnalyticsSdk> sdk) { m_analytics = std::move(sdk); }
    const std::shared_ptr<BVGameServicesSdk>& gameServices() const { return m_gameServices; }
    void setGameServices(std::shared_ptr<BVGameServicesSdk> sdk) { m_gameServices = std::move(sdk); }
    const std::shared_ptr<BVWebHost>& webHost() const { return m_webHost; }
    void setWebHost(std::shared_ptr<BVWebHost> host) { m_webHost = std::move(host); }

private:
    BVDeviceProfile m_profile;
    std::shared_ptr<BVScreen> m_screen;
    BVLifecycle m_lifecycle;
    bool m_pointerInput = false;
    std::string m_applicationId;
    std::shared_ptr<BVDataFolder> m_dataFolder;
    std::shared_ptr<BVResourceDir> m_resources;
    std::shared_ptr<BVCredentialStore> m_credentials;
    std::shared_ptr<BVSocialSdk> m_social;
    std::shared_ptr<BVPushSdk> m_push;
    std::shared_ptr<BVAnalyticsSdk> m_analytics;
    std::shared_ptr<BVGameServicesSdk> m_gameServices;
    std::shared_ptr<BVWebHost> m_webHost;
};

} // namespace BV::Platform
