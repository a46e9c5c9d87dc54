#pragma once
// BVSession: the client's one connection to the game service. It owns the session state
// machine "BVSession.machine" that carries every session flow (logon, registration, account
// queries, sleep, wake, disconnect, reconnect, logout, loss), the identity the logon answer
// hands out, the service's host table, the proxy list, the server-channel WebSocket, the HTTP
// pools and the request queues of both channels.
//
// One session per client, held by std::shared_ptr and owned by the application, which creates
// it, updates it (at most every 500 ms), stops and destroys it. Main thread only: networking
// results reach it through the transport's locked queue and delayed bus events. Request
// callbacks hold their receivers weakly; pending callbacks are dropped, never called, when the
// session is cleaned or destroyed. What the session needs from the application comes through
// its BVSessionHost.

#include "core/BVData.h"
#include "core/BVObjectUpdate.h"
#include "core/BVStateMachine2.h"
#include "session/BVPackOwner.h"
#include "session/BVSessionHost.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace BV::Common::Http {
class BVHttp;
}

namespace BV::Modules {

class BVHttpPack;
class BVSessionRequest;
class BVSessionPack;
class BVSocketPack;
using BVSessionRequestPtr = std::shared_ptr<BVSessionRequest>;

class BVSession : public Common::BVObjectUpdate, public BVPackOwner {
public:
    // ---- Errors of the session itself
    static constexpr int64_t errorNone = 0;
    static constexpr int64_t errorUnknown = 1;
    static constexpr int64_t errorConfig = 2;
    static constexpr int64_t errorLost = 3;

    // ---- Pack fillers and HTTP pack header names
    static constexpr const char* m_hshDefault = "00000000";
    static constexpr const char* m_lenDefault = "00000000";
    static constexpr const char* m_seqDefault = "00000000";
    static constexpr const char* m_sidDefault = "00000000";
    static constexpr const char* m_ctpHeadDefault = "x-tovkcmd";
    static constexpr const char* m_cidHeadDefault = "x-tovkcmdid";
    static constexpr const char* m_cptHeadDefault = "x-tovkcmdpath";
    static constexpr const char* m_lenHeadDefault = "x-tovkpacklen";
    static constexpr const char* m_seqHeadDefault = "x-tovkpackseq";
    static constexpr const char* m_hshHeadDefault = "x-tovkpackhsh";
    static constexpr const char* m_sgnHeadDefault = "x-tovkpacksgn";

    // ---- States, paths, conditions
    static constexpr const char* m_stClose = "stClose";
    static constexpr const char* m_stOpen = "stOpen";
    static constexpr const char* m_stSleep = "stSleep";
    static constexpr const char* m_stDisconnect = "stDisconnect";
    static constexpr const char* m_stReconnect = "stReconnect";

    static constexpr const char* m_ptClose = "ptClose";
    static constexpr const char* m_ptLast = "ptLast";
    static constexpr const char* m_ptRemind = "ptRemind";
    static constexpr const char* m_ptSecret = "ptSecret";
    static constexpr const char* m_ptRegister = "ptRegister";
    static constexpr const char* m_ptLogonGuest = "ptLogonGuest";
    static constexpr const char* m_ptLogonBrisvane = "ptLogonBrisvane";
    static constexpr const char* m_ptLogonQuick = "ptLogonQuick";
    static constexpr const char* m_ptLogonGamecenter = "ptLogonGamecenter";
    static constexpr const char* m_ptLogonSecret = "ptLogonSecret";
    static constexpr const char* m_ptLogonExternal = "ptLogonExternal";
    static constexpr const char* m_ptLogonSession = "ptLogonSession";
    static constexpr const char* m_ptLogonLast = "ptLogonLast";
    static constexpr const char* m_ptShutdown = "ptShutdown";
    static constexpr const char* m_ptSleep = "ptSleep";
    static constexpr const char* m_ptSleepContinue = "ptSleepContinue";
    static constexpr const char* m_ptWake = "ptWake";
    static constexpr const char* m_ptDisconnect = "ptDisconnect";
    static constexpr const char* m_ptReconnect = "ptReconnect";
    static constexpr const char* m_ptLost = "ptLost";
    static constexpr const char* m_ptGlobal = "ptGlobal";

    static constexpr const char* m_ctSessionOpen = "ctSessionOpen";
    static constexpr const char* m_ctSessionCreate = "ctSessionCreate";
    static constexpr const char* m_ctSessionRestore = "ctSessionRestore";
    static constexpr const char* m_ctSessionSleep = "ctSessionSleep";
    static constexpr const char* m_ctSessionWake = "ctSessionWake";
    static constexpr const char* m_ctSessionReady = "ctSessionReady";
    static constexpr const char* m_ctSessionShutdown = "ctSessionShutdown";
    static constexpr const char* m_ctSessionLost = "ctSessionLost";
    static constexpr const char* m_ctSessionClose = "ctSessionClose";
    static constexpr const char* m_ctGlobalQuery = "ctGlobalQuery";
    static constexpr const char* m_ctLocatorQuery = "ctLocatorQuery";
    static constexpr const char* m_ctLastQuery = "ctLastQuery";
    static constexpr const char* m_ctRemindQuery = "ctRemindQuery";
    static constexpr const char* m_ctSecretQuery = "ctSecretQuery";
    static constexpr const char* m_ctRegisterQuery = "ctRegisterQuery";
    static constexpr const char* m_ctLogonGuestQuery = "ctLogonGuestQuery";
    static constexpr const char* m_ctLogonBrisvaneQuery = "ctLogonBrisvaneQuery";
    static constexpr const char* m_ctLogonQuickQuery = "ctLogonQuickQuery";
    static constexpr const char* m_ctLogonGamecenterQuery = "ctLogonGamecenterQuery";
    static constexpr const char* m_ctLogonExternalQuery = "ctLogonExternalQuery";
    static constexpr const char* m_ctLogonSessionQuery = "ctLogonSessionQuery";
    static constexpr const char* m_ctLogonLastQuery = "ctLogonLastQuery";
    static constexpr const char* m_ctBalanceQuery = "ctBalanceQuery";
    static constexpr const char* m_ctTopStarsQuery = "ctTopStarsQuery";
    static constexpr const char* m_ctProfileQuery = "ctProfileQuery";
    static constexpr const char* m_ctLogoutQuery = "ctLogoutQuery";
    static constexpr const char* m_ctSleepQuery = "ctSleepQuery";
    static constexpr const char* m_ctWakeQuery = "ctWakeQuery";
    static constexpr const char* m_ctRestoreQuery = "ctRestoreQuery";
    static constexpr const char* m_ctSocketOpen = "ctSocketOpen";
    static constexpr const char* m_ctSocketConnect = "ctSocketConnect";
    static constexpr const char* m_ctSocketDisconnect = "ctSocketDisconnect";
    static constexpr const char* m_ctSocketReconnect = "ctSocketReconnect";
    static constexpr const char* m_ctSocketClose = "ctSocketClose";

    // ---- Events
    static constexpr const char* eventOpen = "/event/session/open";
    static constexpr const char* eventCreate = "/event/session/create";
    static constexpr const char* eventCreateTry = "/event/session/create/try";
    static constexpr const char* eventClose = "/event/session/close";
    static constexpr const char* eventShutdown = "/event/session/shutdown";
    static constexpr const char* eventShutdownTry = "/event/session/shutdown/try";
    static constexpr const char* eventLost = "/event/session/lost";
    static constexpr const char* eventUserTimeout = "/event/session/user/timeout";
    static constexpr const char* eventUserBan = "/event/session/user/ban";
    static constexpr const char* eventBlock = "/event/session/block";
    static constexpr const char* eventUserKill = "/event/session/user/kill";
    static constexpr const char* eventUserDrop = "/event/session/user/drop";
    static constexpr const char* eventMessage = "/event/session/message";
    static constexpr const char* eventLocation = "/event/session/location";
    static constexpr const char* eventSleep = "/event/session/sleep";
    static constexpr const char* eventSleepTry = "/event/session/sleep/try";
    static constexpr const char* eventWake = "/event/session/wake";
    static constexpr const char* eventWakeTry = "/event/session/wake/try";
    static constexpr const char* eventExpire = "/event/session/expire";
    static constexpr const char* eventRestore = "/event/session/restore";
    static constexpr const char* eventDisconnect = "/event/session/disconnect";
    static constexpr const char* eventDisconnectTry = "/event/session/disconnect/try";
    static constexpr const char* eventReconnect = "/event/session/reconnect";
    static constexpr const char* eventReconnectTry = "/event/session/reconnect/try";
    static constexpr const char* eventSocketConnect = "/event/session/socket/connect";
    static constexpr const char* eventSocketConnectTry = "/event/session/socket/connect/try";
    static constexpr const char* eventSocketReconnect = "/event/session/socket/reconnect";
    static constexpr const char* eventSocketReconnectTry = "/event/session/socket/reconnect/try";
    static constexpr const char* eventSocketDisconnect = "/event/session/socket/disconnect";
    static constexpr const char* eventSocketClose = "/event/session/socket/close";
    static constexpr const char* eventGlobal = "/event/session/global";
    static constexpr const char* eventGlobalTry = "/event/session/global/try";
    static constexpr const char* eventLocator = "/event/session/locator";
    static constexpr const char* eventLocatorTry = "/event/session/locator/try";
    static constexpr const char* eventLast = "/event/session/last";
    static constexpr const char* eventLastTry = "/event/session/last/try";
    static constexpr const char* eventRemind = "/event/session/remind";
    static constexpr const char* eventRemindTry = "/event/session/remind/try";
    static constexpr const char* eventSecret = "/event/session/secret";
    static constexpr const char* eventSecretTry = "/event/session/secret/try";
    static constexpr const char* eventRegister = "/event/session/register";
    static constexpr const char* eventRegisterTry = "/event/session/register/try";
    static constexpr const char* eventLogon = "/event/session/logon";
    static constexpr const char* eventLogonTry = "/event/session/logon/try";
    static constexpr const char* eventLogout = "/event/session/logout";
    static constexpr const char* eventLogoutTry = "/event/session/logout/try";
    static constexpr const char* eventQuery = "/event/session/query";
    static constexpr const char* eventQueryTry = "/event/session/query/try";
    static constexpr const char* eventBalanceLoad = "/event/session/balance/load";
    static constexpr const char* eventBalanceLoadTry = "/event/session/balance/load/try";
    static constexpr const char* eventBalanceUpdate = "/event/session/balance/update";
    static constexpr const char* eventBalanceUpdate2 = "/event/session/balance/update2";
    static constexpr const char* eventProfileLoad = "/event/session/profile/load";
    static constexpr const char* eventProfileLoadTry = "/event/session/profile/load/try";
    static constexpr const char* eventProfileSave = "/event/session/profile/save";
    static constexpr const char* eventProfileSaveTry = "/event/session/profile/save/try";
    static constexpr const char* eventProfileUpdate = "/event/session/profile/update";
    static constexpr const char* eventStatusUpdate = "/event/session/status/update";
    static constexpr const char* eventRatingUpdate = "/event/session/rating/update";
    static constexpr const char* eventAvatarRefresh = "/event/session/avatar/refresh";

    // Events of the server-channel socket and the application that the session listens to.
    static constexpr const char* eventSocketPackConnect = "/event/socketpack/connect";
    static constexpr const char* eventSocketPackDisconnect = "/event/socketpack/disconnect";
    static constexpr const char* eventSocketPackLost = "/event/socketpack/lost";
    static constexpr const char* eventApplicationWake = "/event/application/wake";
    static constexpr const char* eventApplicationSleep = "/event/application/sleep";

    // Default addresses of a deployment; this build carries none (the cached global document
    // in the data folder points the client at its servers).
    struct Deployment {
        std::vector<std::string> globals;  // global-document addresses, each ending in "/locator.xml"
        std::vector<std::string> locators; // locator addresses, each ending in "/locator.php"
        std::string urlUpdate;
    };
    static const Deployment& deployment();
    // The built-in global document built from the deployment's addresses.
    static std::string globalConfigBuiltIn();

    BVSession();
    explicit BVSession(std::shared_ptr<BVSessionHost> host);
    ~BVSession() override;

    const std::shared_ptr<BVSessionHost>& host() const { return m_host; }
    void hostSet(std::shared_ptr<BVSessionHost> host);
    const Common::BVStateMachine2Ptr& machine() const { return m_state; }

    // ---- Life cycle
    bool onCreate() override;
    void onDestroy() override;
    bool onStart() override;
    void onStop() override;
    void onPause() override;
    void onResume() override;
    void onUpdate(int64_t now) override;

    void onWake(const Common::BVEventPtr& event);
    void onSleep(const Common::BVEventPtr& event);
    void sleep(bool active, bool foreground);
    void wake(bool active, bool foreground);
    void close();

    // ---- State queries
    bool isOpen() const { return m_open; }
    bool isGuest() const { return m_guest; }
    bool isLogon() const { return m_user > 0; }
    bool isValid() const { return m_open && m_user > 0 && m_valid; }
    bool isActive() const;
    bool isSleep() const;
    bool isExpire() const;
    bool isConnect() const;
    bool isEmergency() const { return m_emergencyShow; }
    bool isAnnounce() const { return m_announceShow; }
    int64_t announcePeriod() const { return m_announcePeriod; }
    bool isProxySelect() const;
    bool versionUpToDate() const;

    // ---- Identity and counters
    int32_t id() const { return m_user; }
    const std::string& sid() const override { return m_sid; }
    const std::string& key() const override { return m_key; }
    const std::string& hsh() const override { return m_hsh; }
    int32_t seq(bool next) override;
    int32_t cmdServer(bool next) override;
    int32_t cmdProxy(bool next) override;
    const std::optional<std::string>& location() const { return m_location; }

    // ---- Host table (host names without scheme; empty until the locator answer fills them)
    const std::string& getUrlAuth() const { return m_hostAuth; }
    const std::string& getUrlCgi() const { return m_hostCgi; }
    const std::string& getUrlImg() const { return m_hostImg; }
    const std::string& getUrlPs() const { return m_hostPs; }
    const std::string& getUrlSingle() const { return m_hostSingle; }
    const std::string& getUrlNodejs() const { return m_hostNodejs; }

    // ---- Proxy choice
    std::string proxyUrlHttp() const;
    std::string proxyUrlSock() const;
    int32_t proxySelect();
    int32_t proxySelect(const std::string& proxyUrlHttp, const std::string& proxyUrlSock);
    int32_t proxySelectNotCurrent();
    const std::vector<std::string>& proxyListHttp() const { return m_proxyUrlHttp; }
    const std::vector<std::string>& proxyListSock() const { return m_proxyUrlSock; }
    int32_t proxyId() const { return m_proxyId; }

    // ---- Addresses
    std::string urlAward(int32_t aid) const;
    std::string urlGift(int32_t gid) const;
    std::string getDefaultPhotoUrlUpload(const std::string& key) const;
    std::string getDefaultPhotoUrlDel(const std::string& key, const std::string& images) const;
    std::optional<std::string> photoUrlUpload() const;
    std::string photoUrlUpload(const std::string& key) const;
    std::optional<std::string> photoUrlDel(const std::string& images) const;
    std::string photoUrlDel(const std::string& key, const std::string& images) const;
    const std::string& urlUpdate() const { return m_urlUpdate; }

    // ---- Session description for a hosting page
    Common::BVDataPtr info() const;
    std::optional<std::string> infoUrlParam() const;
    std::optional<std::string> infoUrlParam(const std::string& context) const;

    // ---- Sending (request queues)
    bool sendServer(const std::string& path, const Common::BVDataPtr& data, const Common::BVObjectPtr& receiver,
                    const Common::BVAction& method);
    bool sendServer(const std::string& type, const std::string& path, const Common::BVDataPtr& data,
                    const Common::BVObjectPtr& receiver, const Common::BVAction& method);
    bool sendServer(const BVSessionRequestPtr& request);
    bool sendProxy(const std::string& path, const Common::BVDataPtr& data, const Common::BVObjectPtr& receiver,
                   const Common::BVAction& method, bool websocket);
    bool sendProxy(const std::string& type, const std::string& path, const Common::BVDataPtr& data,
                   const Common::BVObjectPtr& receiver, const Common::BVAction& method, bool websocket);
    bool sendProxy(const BVSessionRequestPtr& request, bool websocket);

    // ---- Plain HTTP sends (pooled; the answer must be read inside the callback)
    bool httpSend(const std::string& url, const Common::BVCallbackPtr& cb);
    bool httpSend(const std::string& url, const Common::BVDataPtr& data, const Common::BVCallbackPtr& cb);
    bool httpSend(const std::string& url, const std::optional<std::string>& text, const Common::BVCallbackPtr& cb,
                  bool json);

    // ---- Receiving
    void onServerRecv(const Common::BVEventPtr& event);
    void onServerMsg(const BVSessionRequestPtr& request);
    void onServerCmd(const BVSessionRequestPtr& request);
    void onProxyRecv(const Common::BVEventPtr& event);
    void onHttpRecv(const Common::BVEventPtr& event);
    bool nextServerSend();
    bool nextProxySend();
    void onLog(const Common::BVEventPtr& event);

    // ---- Liveness
    bool lost();
    bool lost(int64_t error);
    bool timeout(bool freeze);
    bool interrupt();
    bool interrupt(int64_t error);
    bool interrupt(int64_t error, const std::string& event1);
    bool interrupt(int64_t error, const std::string& event1, const std::string& event2);
    bool ban();
    bool block();
    bool kill();
    bool drop();
    bool message(const Common::BVObjectPtr& data);
    void pong(int64_t value);
    void onPing(const Common::BVEventPtr& event);
    void onPong(const Common::BVEventPtr& event);
    void onBan(const Common::BVEventPtr& event);
    void onBlock(const Common::BVEventPtr& event);
    void onKill(const Common::BVEventPtr& event);
    void onDrop(const Common::BVEventPtr& event);
    void onTimeout(const Common::BVEventPtr& event);
    void onMessage(const Common::BVEventPtr& event);

    // ---- Balance, profile, top stars and user pushes
    bool balanceQuery();
    int64_t balance() const { return m_balance; }
    int64_t balance(bool query);
    bool isBalanceLow() const { return m_balance < 5000; }
    bool topStarsQuery();
    bool profileLoad();
    // Absent texts (none) and numbers out of range take the own user's values.
    bool profileSave(const std::optional<std::string>& login, const std::optional<std::string>& password,
                     const std::optional<std::string>& nick, int32_t gender, const std::optional<std::string>& birthday,
                     int32_t language, int32_t country, int32_t avatar, const std::optional<std::string>& color);
    void setRating(int32_t rating);
    void onBalanceQuery(const Common::BVEventPtr& event);
    void onTopStarsQuery(const Common::BVEventPtr& event);
    void onProfileLoad(const Common::BVEventPtr& event);
    void onProfileSave(const Common::BVEventPtr& event);
    void onBalanceUpdate(const Common::BVEventPtr& event);
    void onStatusUpdate(const Common::BVEventPtr& event);
    void onRatingUpdate(const Common::BVEventPtr& event);
    void onTopUpdate(const Common::BVEventPtr& event);
    void onAvatarRefresh(const Common::BVEventPtr& event);

    // ---- Endpoint chain
    bool globalConfigUpdate(const std::string& cfg, bool top);
    bool globalConfigSave();
    int32_t globalFind(const std::string& url) const;
    int32_t locatorFind(const std::string& url) const;
    std::optional<std::string> globalCurrent() const;
    std::optional<std::string> locatorCurrent() const;
    std::optional<std::string> globalUrl() const { return globalCurrent(); }
    std::optional<std::string> locatorUrl() const { return locatorCurrent(); }
    bool globalUrl(const std::string& url);
    bool isGlobalExpire() const;
    bool isLocatorExpire() const;
    bool globalReconfig();
    bool locatorReconfig();
    bool globalQuery();
    void onGlobalQuery(const Common::BVEventPtr& event);
    bool locatorQuery();
    void onLocatorQuery(const Common::BVEventPtr& event);
    bool locatorConfig(const Common::BVDataPtr& data);
    bool global();
    bool locator();
    const std::vector<std::string>& globalList() const { return m_globalUrl; }
    const std::vector<std::string>& locatorList() const { return m_locatorUrl; }
    const Common::BVDataPtr& locatorData() const { return m_locatorData; }
    int64_t globalError() const { return m_globalError; }
    int64_t locatorError() const { return m_locatorError; }

    // ---- Logon
    bool logonGuest();
    bool logonQuick(const std::string& quick);
    bool logonGameCenter(const std::string& quick, const std::string& gcid);
    bool logonBrisvane(const std::string& login, const std::string& password);
    bool logonLast(const std::string& login, const std::string& password);
    bool logonSecret(const std::string& social, const std::string& token, const std::string& socid);
    bool logonExternal(const std::string& secret);
    bool logonSession(const std::string& http, const std::string& sock, int32_t user, const std::string& key,
                      const std::string& sid, const std::string& hsh, const Common::BVDataPtr& locator);
    bool logonQuery(const Common::BVDataPtr& logon);
    void onLogonQuery(const Common::BVEventPtr& event);

    // ---- Account flows
    bool lastQuick(const std::string& quick);
    bool lastGcid(const std::string& quick, const std::string& gcid);
    bool remind(const std::string& email);
    bool secret(const std::string& social, const std::string& token, const std::string& socid);
    bool registrationBrisvane(const std::string& login, const std::string& password, const std::string& nick);
    bool lastQuery(const Common::BVDataPtr& context);
    bool lastGcidQuery(const std::string& quick, const std::optional<std::string>& gcid);
    void onLastGcid(const Common::BVEventPtr& event);
    bool remindQuery(const Common::BVDataPtr& remind);
    void onRemindQuery(const Common::BVEventPtr& event);
    bool secretQuery(const Common::BVDataPtr& secret);
    void onSecretQuery(const Common::BVEventPtr& event);
    bool registrationQuery(const Common::BVDataPtr& registration);
    void onRegistrationQuery(const Common::BVEventPtr& event);
    bool tokenQuery();
    void onTokenQuery(const Common::BVEventPtr& event);
    bool linkQuickQuery(const std::string& quick);
    void onLinkQuick(const Common::BVEventPtr& event);
    bool linkGcidQuery(const std::string& quick, const std::string& gcid);
    void onLinkGcid(const Common::BVEventPtr& event);
    // The polling query over the proxy channel, for a transport without a socket.
    bool sessionQuery();
    void onSessionQuery(const Common::BVEventPtr& event);

    // ---- Session paths
    bool shutdown();
    bool sessionOpen();
    bool sessionCreate();
    bool sessionReady();
    bool sessionRestore();
    bool sessionSleep();
    bool sessionWake();
    bool sessionShutdown();
    bool sessionLost();
    bool sessionClose();
    bool socketOpen();
    bool socketConnect();
    bool socketDisconnect();
    bool socketReconnect();
    bool socketClose();
    bool logoutQuery();
    void onLogoutQuery(const Common::BVEventPtr& event);
    bool sleepQuery();
    void onSleepQuery(const Common::BVEventPtr& event);
    bool wakeQuery();
    void onWakeQuery(const Common::BVEventPtr& event);
    bool restoreQuery();
    void onRestoreQuery(const Common::BVEventPtr& event);
    void onSocketConnect(const Common::BVEventPtr& event);
    void onSocketDisconnect(const Common::BVEventPtr& event);
    void onSocketLost(const Common::BVEventPtr& event);

    // ---- Queue introspection (diagnostics and tests)
    size_t serverWaitCount() const { return m_srvRequestWait.size(); }
    size_t serverQueryCount() const { return m_srvRequestQuery.size(); }
    size_t serverTableCount() const { return m_srvRequest.size(); }
    size_t proxyWaitCount() const { return m_prxRequestWait.size(); }
    size_t proxyQueryCount() const { return m_prxRequestQuery.size(); }
    size_t proxyTableCount() const { return m_prxRequest.size(); }
    const std::shared_ptr<BVSocketPack>& socket() const { return m_socket; }

    // ---- Own profile (read by other subsystems)
    int32_t m_user = 0;
    std::string m_key;
    std::string m_sid;
    std::string m_hsh;
    int64_t m_balance = 0;
    std::string m_urlUpdate;
    std::string m_version;
    std::string m_versionClient;
    std::string m_versionUpdate;
    bool m_guest = false;
    std::string m_authdate, m_authtime, m_regdate, m_regtime;
    std::string m_secret, m_quick, m_gcid, m_login, m_password, m_nick;
    int32_t m_gender = 0;
    std::string m_birthday;
    int32_t m_language = 0;
    int32_t m_country = 0;
    int32_t m_avatar = 0;
    std::string m_color;
    int32_t m_status = 0;
    int32_t m_rating = 0;
    int32_t m_level = 0, m_levelNext = 0, m_levelNextProgress = 0;
    std::string m_localIp = "0.0.0.0";
    int32_t m_localCountry = 0, m_localCity = 0, m_localLanguage = 0;
    std::string m_localGeo, m_localGui;

private:
    using RequestQueue = std::deque<BVSessionRequestPtr>;
    using RequestTable = std::unordered_map<std::string, BVSessionRequestPtr>;
    using HttpPtr = std::shared_ptr<Common::Http::BVHttp>;
    using HttpPackPtr = std::shared_ptr<BVHttpPack>;

    void defineMachine();
    void signMachine();
    void logMachine(const Common::BVEventPtr& event);
    bool conditionRun(const Common::BVEventPtr& event, const char* condition);
    Common::BVDataPtr pathContextData() const;
    std::string pathName() const;
    void clean();
    void clear();
    void send(const std::string& event, int64_t error = 0, const Common::BVObjectPtr& data = nullptr);
    void track(const std::string& category, const std::string& action, int64_t error);
    void poolsCreate();
    void poolsDestroy();
    void socketDrop();

    // Queues
    void tableRemove(RequestTable& table, const BVSessionRequestPtr& request);
    static void releaseHeads(RequestQueue& query, RequestQueue& ready);
    bool checkQueryHead(RequestQueue& query, RequestQueue& ready, const char* what, int64_t now, bool frozen);
    void timeoutDecision(int64_t now, bool frozen);
    void callReady(RequestQueue& ready, RequestTable& table, bool server);
    BVSessionRequestPtr makeRequest(const std::string& type, const std::string& path, const Common::BVDataPtr& data,
                                    const Common::BVObjectPtr& receiver, const Common::BVAction& method);

    // Endpoint chain
    bool addressAccepted(const std::string& url, bool socket) const;
    static bool hostAccepted(const std::string& host);
    void globalLoad();
    void locatorStaleReset();
    void locatorComplete();
    void locatorApplyFail(int64_t code);
    Common::BVDataPtr locatorRequestTree() const;
    std::string proxyPostUrl() const;

    // Logon
    Common::BVDataPtr sessionNode() const;
    bool logonTakeOver(const Common::BVDataPtr& ok, const BVSessionRequestPtr& request, bool registration);
    std::string locationOf(const Common::BVDataPtr& ok) const;

    // Account flows
    bool linkQuery(const std::string& file, const std::string& quick, const std::optional<std::string>& gcid,
                   const Common::BVAction& answer);
    Common::BVDataPtr ownUserValues() const;

    // Path handlers (begin and end of every path, one per condition)
    void onEventSessionOpen(const Common::BVEventPtr& e);
    void onEventSessionCreate(const Common::BVEventPtr& e);
    void onEventSessionRestore(const Common::BVEventPtr& e);
    void onEventSessionSleep(const Common::BVEventPtr& e);
    void onEventSessionWake(const Common::BVEventPtr& e);
    void onEventSessionReady(const Common::BVEventPtr& e);
    void onEventSessionShutdown(const Common::BVEventPtr& e);
    void onEventSessionLost(const Common::BVEventPtr& e);
    void onEventSessionClose(const Common::BVEventPtr& e);
    void onEventGlobalQuery(const Common::BVEventPtr& e);
    void onEventLocatorQuery(const Common::BVEventPtr& e);
    void onEventLastQuery(const Common::BVEventPtr& e);
    void onEventRemindQuery(const Common::BVEventPtr& e);
    void onEventSecretQuery(const Common::BVEventPtr& e);
    void onEventRegisterQuery(const Common::BVEventPtr& e);
    void onEventLogonGuestQuery(const Common::BVEventPtr& e);
    void onEventLogonBrisvaneQuery(const Common::BVEventPtr& e);
    void onEventLogonQuickQuery(const Common::BVEventPtr& e);
    void onEventLogonGamecenterQuery(const Common::BVEventPtr& e);
    void onEventLogonExternalQuery(const Common::BVEventPtr& e);
    void onEventLogonSessionQuery(const Common::BVEventPtr& e);
    void onEventLogonLastQuery(const Common::BVEventPtr& e);
    void onEventBalanceQuery(const Common::BVEventPtr& e);
    void onEventTopStarsQuery(const Common::BVEventPtr& e);
    void onEventProfileQuery(const Common::BVEventPtr& e);
    void onEventLogoutQuery(const Common::BVEventPtr& e);
    void onEventSleepQuery(const Common::BVEventPtr& e);
    void onEventWakeQuery(const Common::BVEventPtr& e);
    void onEventRestoreQuery(const Common::BVEventPtr& e);
    void onEventSocketOpen(const Common::BVEventPtr& e);
    void onEventSocketConnect(const Common::BVEventPtr& e);
    void onEventSocketDisconnect(const Common::BVEventPtr& e);
    void onEventSocketReconnect(const Common::BVEventPtr& e);
    void onEventSocketClose(const Common::BVEventPtr& e);

    void onEventCloseBegin(const Common::BVEventPtr& e);
    void onEventCloseEnd(const Common::BVEventPtr& e);
    void onEventLastBegin(const Common::BVEventPtr& e);
    void onEventLastEnd(const Common::BVEventPtr& e);
    void onEventRemindBegin(const Common::BVEventPtr& e);
    void onEventRemindEnd(const Common::BVEventPtr& e);
    void onEventSecretBegin(const Common::BVEventPtr& e);
    void onEventSecretEnd(const Common::BVEventPtr& e);
    void onEventSignInBegin(const Common::BVEventPtr& e);
    void onEventSignInEnd(const Common::BVEventPtr& e);
    void onEventShutdownBegin(const Common::BVEventPtr& e);
    void onEventShutdownEnd(const Common::BVEventPtr& e);
    void onEventSleepBegin(const Common::BVEventPtr& e);
    void onEventSleepEnd(const Common::BVEventPtr& e);
    void onEventWakeBegin(const Common::BVEventPtr& e);
    void onEventWakeEnd(const Common::BVEventPtr& e);
    void onEventDisconnectBegin(const Common::BVEventPtr& e);
    void onEventDisconnectEnd(const Common::BVEventPtr& e);
    void onEventReconnectBegin(const Common::BVEventPtr& e);
    void onEventReconnectEnd(const Common::BVEventPtr& e);
    void onEventLostBegin(const Common::BVEventPtr& e);
    void onEventLostEnd(const Common::BVEventPtr& e);

    std::shared_ptr<BVSessionHost> m_host;
    Common::BVStateMachine2Ptr m_state;

    // HTTP pools
    std::deque<HttpPtr> m_buzyHttp, m_freeHttp;
    std::deque<HttpPackPtr> m_buzyProxy, m_freeProxy;
    HttpPackPtr m_lastHttp; // the last-account lookup, outside the pools

    // Request queues of both channels
    RequestTable m_prxRequest;
    RequestQueue m_prxRequestWait, m_prxRequestQuery, m_prxRequestReady;
    int32_t m_prxRequestCount = 0;
    RequestTable m_srvRequest;
    RequestQueue m_srvRequestWait, m_srvRequestQuery, m_srvRequestReady;
    int32_t m_srvRequestCount = 0;

    // Proxies, endpoint lists and locator facts
    int32_t m_proxyId = -1;
    std::vector<std::string> m_proxyUrlHttp, m_proxyUrlSock;
    std::vector<std::string> m_globalUrl;
    int64_t m_globalTime = 0, m_globalTimeout = 30000, m_globalError = 0;
    std::vector<std::string> m_locatorUrl;
    int64_t m_locatorTime = 0, m_locatorTimeout = 30000, m_locatorError = 0;
    Common::BVDataPtr m_locatorData;
    bool m_announceShow = false;
    int64_t m_announcePeriod = 0;
    bool m_emergencyShow = false;
    std::string m_globalConfig; // the built-in global document (replaced by globalUrl(url))

    // The service's host table, one per client.
    std::string m_hostAuth, m_hostCgi, m_hostImg, m_hostPs, m_hostSingle, m_hostNodejs;

    // Session state
    bool m_open = false;
    bool m_valid = false;
    int64_t m_requestTimeout = 50000;
    int64_t m_commandTimeout = 35000;
    int64_t m_pingTime = 0, m_pingTimeout = 120000;
    int64_t m_sleepTime = 0, m_sleepTimeout = 120000;
    int64_t m_freezeTime = 0, m_freezeTimeout = 10000, m_freezePeriod = 2500;
    int64_t m_queryWait = 0, m_querySend = 0, m_queryRecv = 0, m_queryPeriod = 0;
    int32_t m_seq = 0;
    std::shared_ptr<BVSocketPack> m_socket;
    std::optional<std::string> m_location; // handed out once, by the ready step
    uint64_t m_cleanSerial = 0;            // advances with every clean(): a pass in progress stops
};

} // namespace BV::Modules
