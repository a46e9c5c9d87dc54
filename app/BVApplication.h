#pragma once
// BVApplication: the application object of one client and the way every part of it reaches
// the shared services. It owns the platform-level services (event bus, open/close state
// machine, screen watcher, asset storage, localizer, game services, social sign-in, tracker)
// and refers to the web bridge; it creates them in that order and destroys them in reverse.
// The edition layer (BVApplicationBase) adds the session, request cache, contacts, bank,
// news, modal manager and navigator behind the abstract getters.
//
// One application per client: appCreate() makes it for the calling client and app() finds
// it again; appDestroy() stops and destroys it. The root view drives it every frame. Main
// thread only; services that get results on other threads hand them over through the bus.

#include "app/BVApplicationServices.h"
#include "app/BVLastAccount.h"
#include "app/BVVRoot.h"

#include "core/BVObjectUpdate.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace BV::Common {
class BVRuntime;
class BVEventManager;
class BVStateMachine2;
} // namespace BV::Common

namespace BV::Platform {
class BVDataFolder;
} // namespace BV::Platform

namespace BV::Modules {

class BVApplicationUpdator;
class BVWebBridge;
class BVLocalizator;
class BVGameCenter;

class BVApplication : public Common::BVObjectUpdate {
public:
    using Services = BVApplicationServices;

    // ---- Names of the open/close machine
    static constexpr const char* m_stClose = "stClose";
    static constexpr const char* m_stOpen = "stOpen";
    static constexpr const char* m_ptOpen = "ptOpen";
    static constexpr const char* m_ptClose = "ptClose";
    static constexpr const char* m_ctInitAssetStorage = "ctInitAssetStorage";
    static constexpr const char* m_ctInitLocalizator = "ctInitLocalizator";
    static constexpr const char* m_ctInitWebBridge = "ctInitWebBridge";
    static constexpr const char* m_ctInitGameCenter = "ctInitGameCenter";
    static constexpr const char* m_ctInitGooglePlay = "ctInitGooglePlay";
    static constexpr const char* m_ctInitSocial = "ctInitSocial";
    static constexpr const char* m_ctInitTracker = "ctInitTracker";
    static constexpr const char* m_ctShutdown = "ctShutdown";
    static constexpr const char* m_psOpen =
        "ctInitAssetStorage+1:15000;ctInitLocalizator+1:15000;ctInitWebBridge+1:15000;ctInitGameCenter+1:15000;"
        "ctInitGooglePlay+1:15000;ctInitSocial+1:15000;ctInitTracker+1:15000";
    static constexpr const char* m_psClose = "ctShutdown+1:5000";
    static constexpr int64_t openPathTimeout = 35000;
    static constexpr int64_t closePathTimeout = 15000;
    static constexpr int64_t conditionTimeoutDefault = 25000;

    // ---- Events
    static constexpr const char* eventScreen = "/event/application/screen";
    static constexpr const char* eventWake = "/event/application/wake";
    static constexpr const char* eventSleep = "/event/application/sleep";
    static constexpr const char* eventCrash = "/event/application/crash";
    static constexpr const char* eventOpenTry = "/event/application/open/try";
    static constexpr const char* eventOpen = "/event/application/open";
    static constexpr const char* eventCloseTry = "/event/application/close/try";
    static constexpr const char* eventClose = "/event/application/close";
    static constexpr const char* eventEscape = "escape";

    // ---- Platform words
    static constexpr const char* platformAnd = "and";
    static constexpr const char* platformIos = "ios";
    static constexpr const char* platformWin = "win";
    static constexpr const char* platformWeb = "web";
    static constexpr const char* platformOsx = "osx";

    // ---- Logging mode
    static constexpr int32_t logsUndefined = 0;
    static constexpr int32_t logsEnabled = 1;
    static constexpr int32_t logsDisabled = 2;

    // A second application of the same client is refused at creation ("application alredy
    // created"); it never replaces the first.
    explicit BVApplication(const char* className);
    ~BVApplication() override;

    // ---- Singleton and life cycle
    static std::shared_ptr<BVApplication> appCreate(const std::optional<std::string>& targetName);
    static void appDestroy();
    static std::shared_ptr<BVApplication> app();
    static BVVRoot* root();

    bool open();
    void close();
    bool isOpen() const;
    bool isClose() const { return !isOpen(); }
    bool isActive() const { return m_active; }
    void wake();
    void sleep();
    void sleepDisable() { m_sleepDisable = true; }
    void sleepEnable() { m_sleepDisable = false; }
    bool isSleepDisable() const { return m_sleepDisable; }
    void escape(const Common::BVEventPtr& e);
    void lockBackButton() { m_lockBackButton = true; }
    void unlockBackButton() { m_lockBackButton = false; }
    bool isBackButtonLock() const { return m_lockBackButton; }
    static bool isLogs();
    static void setLogs(bool logs);

    bool onCreate() override;
    void onDestroy() override;
    // Also tears down what a failed creation made.
    void destroy() override;
    bool onStart() override;
    void onStop() override;
    void onUpdate(int64_t now) override;

    // ---- Edition hooks
    virtual void onEscape(bool buttonHardBackPress, bool buttonHardBackDoublePress) {}
    virtual void onWake() {}
    virtual void onSleep() {}
    virtual void readUser() {}
    virtual void saveUser() {}
    virtual bool option() { return m_option; }
    virtual void setOption(bool o) { m_option = o; }
    virtual std::shared_ptr<Services::Storage> storage() const = 0;
    virtual std::shared_ptr<Services::Contact> contact() const = 0;
    virtual std::shared_ptr<Services::Session> session() const = 0;
    virtual std::shared_ptr<Services::Bank> bank() const = 0;
    virtual std::shared_ptr<Services::News> news() const = 0;
    virtual std::shared_ptr<Services::Navigator> navigator() const = 0;
    virtual std::shared_ptr<Services::ModalManager> modalmanager() const = 0;

    // ---- Services and switches
    const std::shared_ptr<Common::BVEventManager>& manager() const { return m_manager; }
    const std::shared_ptr<Common::BVStateMachine2>& machine() const { return m_state; }
    const std::shared_ptr<BVApplicationUpdator>& updator() const { return m_updator; }
    const std::shared_ptr<Services::AssetStorage>& assets() const { return m_assets; }
    BVWebBridge* webBridge() const { return m_webBridge; }
    const std::shared_ptr<BVLocalizator>& localizator() const { return m_localizator; }
    const std::shared_ptr<BVGameCenter>& gameCenter() const { return m_gameCenter; }
    const std::shared_ptr<Services::Social>& social() const { return m_social; }
    const std::shared_ptr<Services::Tracker>& tracker() const { return m_tracker; }
    std::string gcId() const;
    const std::shared_ptr<Services::Sounds>& sounds() const { return m_sounds; }
    void setSounds(std::shared_ptr<Services::Sounds> sounds) { m_sounds = std::move(sounds); }
    bool sound();
    void setSound(bool r);
    bool remember() const { return m_remember; }
    void setRemember(bool r) { m_remember = r; }
    bool isSocial() const { return m_isSocial; }
    void setSocial() { m_isSocial = true; }

    // ---- Screen and device class (from the root view)
    BVVRoot::BVTType type() const;
    BVVRoot::BVTScreen screen() const;
    BVVRoot::BVTOrientation orientation() const;
    bool isPhone() const { return type() == BVVRoot::BVTTypePhone; }
    bool isPad() const { return type() == BVVRoot::BVTTypePad; }
    bool isPc() const { return type() == BVVRoot::BVTTypePc; }
    bool isMobile() const { return !isPc(); }
    bool isOrdinary() const { return screen() == BVVRoot::BVTScreenOrdinary; }
    bool isWide() const { return screen() == BVVRoot::BVTScreenWide; }
    bool isLong() const { return screen() == BVVRoot::BVTScreenLong; }
    bool isUniversal() const { return orientation() == BVVRoot::BVTOrientationUniversal; }
    bool isPortrait() const { return orientation() == BVVRoot::BVTOrientationPortrait; }
    bool isLandscape() const { return orientation() == BVVRoot::BVTOrientationLandscape; }
    float scale() const;
    bool isLD() const { return scale() <= 1.0f; }
    bool isSD() const { return scale() > 1.0f && scale() <= 2.0f; }
    bool isHD() const { return scale() > 2.0f; }
    float width() const;
    float height() const;
    int32_t dpi() const;
    std::string targetName() const;

    // ---- Platform and project
    const std::string& platform() const { return m_platform; }
    bool platformIsAndroid() const { return m_platform == platformAnd; }
    bool platformIsIos() const { return m_platform == platformIos; }
    bool platformIsMac() const { return m_platform == platformOsx; }
    bool platformIsWeb() const { return m_platform == platformWeb; }
    bool platformIsWindows() const { return m_platform == platformWin; }
    bool platformIsHuawei() const;
    bool platformIsRus() const { return false; }
    bool isEditor() const { return false; }
    bool isWeb() const;
    bool isTest() const;
    bool isEmulator() const;
    const std::string& version() const { return m_version; }
    const std::string& projectName() const { return m_projectName; }
    const std::string& projectId() const { return m_projectId; }
    const std::string& partner() const { return m_partner; }
    const std::string& friend_() const { return m_friend; }
    const std::string& info() const { return m_info; }
    const std::string& projectUpdateUrl() const { return m_projectUpdateUrl; }
    void projectUpdateUrl(const std::string& url) { m_projectUpdateUrl = url; }
    std::string companyPrefix() const;
    int32_t launchCount() const { return m_launchCount; }
    std::string language() const;
    std::string languageSystem() const;
    std::string languageDefault() const;
    std::string locale() const;
    // The application's bundle identifier (empty when the build names none).
    std::string bundleId() const;

    // ---- Device texts
    const std::string& device() const { return m_device; }
    const std::string& os() const { return m_os; }
    const std::string& cpu() const { return m_cpu; }
    const std::string& gpu() const { return m_gpu; }
    const std::string& display() const { return m_display; }
    std::string localIP() const { return m_localIp.value_or(""); }
    std::string localCountry() const { return m_localCountry.value_or(""); }
    std::string localCity() const { return m_localCity.value_or(""); }
    std::string localLanguage() const { return m_localLanguage.value_or(""); }
    void localIP(const std::string& ip) { m_localIp = ip; }
    void localCountry(const std::string& country) { m_localCountry = country; }
    void localCity(const std::string& city) { m_localCity = city; }
    void localLanguage(const std::string& language) { m_localLanguage = language; }
    std::string local() const;
    std::string system(bool encode, bool json) const;
    std::string description() const;

    // ---- Resource paths by device class
    std::string getPathToAtlas() const;
    std::string getPathToAtlas2() const;
    std::string getPathToAtlas3() const;
    std::string getPathToNardiAtlas() const;
    std::string getPathToRusDeckAtlas() const;
    std::string getPathToGameAtlas() const;
    std::string getPathToBgAtlas() const;
    std::string getPathToSliceAtlas() const;
    std::string getPathToImg(const std::string& name) const;
    std::string getPathToUniImg(const std::string& name) const;
    std::string getPathToProjectsImg(const std::string& name) const;
    std::string getPathToFlag(const std::string& name) const;
    std::string getPathToPrefab(const std::string& name) const;

    // ---- Device identity
    const std::string& unique() const { return m_unique; }
    const std::string& code() const { return m_code; }
    const std::string& hash() const { return m_hash; }

    // ---- Remembered account (loaded at creation; none before)
    BVLastAccount* lastAccount() const { return m_last.get(); }
    bool isLast() const { return m_last && m_last->isLast(); }
    bool isLast(int32_t uid) const { return m_last && m_last->isLast(uid); }

    // ---- Run command
    // Lines for the console of whoever runs the client (the host's run command): the
    // session's life as the application hears it, so the runner needs no event names of its
    // own. Called on the main thread; an empty function prints nowhere.
    void runPrint(std::function<void(const std::string&)> print) { m_runPrint = std::move(print); }

    // ---- Data folder helpers (paths relative to the client's data folder)
    static std::optional<std::string> readString(const std::string& path);
    static bool writeString(const std::string& path, const std::string& data);
    static std::string md5hash(const std::string& input, int32_t outputLength);
    // The client's data folder (null when its platform has none).
    static std::shared_ptr<Platform::BVDataFolder> dataFolder();

protected:
    // ---- Seams: how each platform-level service is made (tests replace one to fail it)
    virtual std::shared_ptr<Common::BVEventManager> newEventManager();
    virtual std::shared_ptr<BVApplicationUpdator> newUpdator();
    virtual std::shared_ptr<Services::AssetStorage> newAssetStorage();
    virtual std::shared_ptr<BVLocalizator> newLocalizator();
    virtual std::shared_ptr<BVGameCenter> newGameCenter();
    virtual std::shared_ptr<Services::Social> newSocial();
    virtual std::shared_ptr<Services::Tracker> newTracker();

    // ---- The per-user switches and the launch counter as held, for the edition layer
    // that reads and saves them per user (sound() and option() read the user's files first).
    bool soundHeld() const { return m_sound; }
    void soundHeld(bool on) { m_sound = on; }
    bool optionHeld() const { return m_option; }
    void optionHeld(bool on) { m_option = on; }
    void launchCount(int32_t count) { m_launchCount = count; }
    // Hands a line to the run command's console, if one is installed.
    void runLine(const std::string& line) const
    {
        if (m_runPrint)
            m_runPrint(line);
    }

private:
    void initMachine();
    std::string stateLine(const std::string& handler, const Common::BVEventPtr& e) const;
    void describeDevice();
    // The edition and device facts, to the log once at start.
    void logStartFacts(const std::string& target) const;
    void loadPathParts() const;
    void establishIdentity();

    void onEventInitAssetStorage(const Common::BVEventPtr& e);
    void onEventInitLocalizator(const Common::BVEventPtr& e);
    void onEventInitWebBridge(const Common::BVEventPtr& e);
    void onEventInitGameCenter(const Common::BVEventPtr& e);
    void onEventInitGooglePlay(const Common::BVEventPtr& e);
    void onEventInitSocial(const Common::BVEventPtr& e);
    void onEventInitTracker(const Common::BVEventPtr& e);
    void onEventShutdown(const Common::BVEventPtr& e);
    void onEventAssetStorage(const Common::BVEventPtr& e);
    void onEventLocalizator(const Common::BVEventPtr& e);
    void onGameCenterAuth(const Common::BVEventPtr& e);
    void onEventOpenBegin(const Common::BVEventPtr& e);
    void onEventOpenEnd(const Common::BVEventPtr& e);
    void onEventCloseBegin(const Common::BVEventPtr& e);
    void onEventCloseEnd(const Common::BVEventPtr& e);
    void onEventEscape(const Common::BVEventPtr& e) { escape(e); }
    // Completes (or fails) a condition of the running path when it is in work.
    void conditionReport(const char* condition, int64_t error);
    void conditionAtOnce(const char* condition);

    // The device and edition facts are described once at start.
    bool m_sleepDisable = false;
    int64_t m_timeButtonHardBackPress = 0;
    int64_t m_timeButtonHardBackDoublePress = 0;
    bool m_active = false;
    std::optional<std::string> m_localIp;
    std::optional<std::string> m_localCountry;
    std::optional<std::string> m_localCity;
    std::optional<std::string> m_localLanguage;
    std::string m_friend;
    std::string m_info;
    std::string m_device;
    std::string m_os;
    std::string m_cpu;
    std::string m_gpu;
    std::string m_display;
    std::string m_version;
    std::string m_platform;
    std::string m_projectName;
    std::string m_projectId;
    std::string m_projectUpdateUrl;
    std::string m_partner;
    std::string m_unique;
    std::string m_code;
    std::string m_hash;
    int32_t m_launchCount = 0;
    bool m_lockBackButton = false;
    bool m_remember = true;
    bool m_sound = true;
    bool m_option = true;
    bool m_isSocial = false;

    // The services, owned and destroyed in reverse order of creation.
    std::shared_ptr<Common::BVStateMachine2> m_state;
    std::shared_ptr<BVApplicationUpdator> m_updator;
    std::shared_ptr<Common::BVEventManager> m_manager;
    std::shared_ptr<Services::AssetStorage> m_assets;
    BVWebBridge* m_webBridge = nullptr;
    std::shared_ptr<BVLocalizator> m_localizator;
    std::shared_ptr<BVGameCenter> m_gameCenter;
    std::shared_ptr<Services::Social> m_social;
    std::shared_ptr<Services::Tracker> m_tracker;
    std::shared_ptr<Services::Sounds> m_sounds;
    std::unique_ptr<BVLastAccount> m_last;
    std::function<void(const std::string&)> m_runPrint;
    Common::BVRuntime* m_runtime = nullptr; // the client it belongs to
    bool m_single = false;   // this object is its client's application
    bool m_teardown = false; // a failed creation's services were destroyed
};

} // namespace BV::Modules
