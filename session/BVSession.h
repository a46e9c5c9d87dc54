/*
 * Gathers the session's whole surface in one class, with many methods that are thin forwards into
 * its parts. The state is kept here, and the parts reach it through a reference and friendship, so
 * a change to a field can affect code in any of them. Requests enter the queues through
 * sendServer() or sendProxy() and are moved on by onUpdate(); answers return from the socket
 * through packReceive() and from the proxy channel through onProxyRecv(). There are two levels of
 * teardown: clean() drops what is pending, and clear() also wipes the identity and the profile.
 */
#pragma once
// BVSession: the client's one connection to the game service. It owns the session state
// machine "BVSession.machine" that carries every session flow (logon, registration, account
// queries, sleep, wake, disconnect, reconnect, logout, loss), the identity the logon answer
// hands out and the server-channel socket, and the parts that do the rest: the machine's
// table (BVSessionPaths), the endpoint chain with the proxy choice (BVSessionEndpoints), the
// HTTP pools (BVSessionPools), the request queues of both channels (BVSessionQueues) and the
// server-command routes (BVSessionCommands). The parts live exactly as long as the session.
//
// One session per client, held by std::shared_ptr and owned by the application, which creates
// it, updates it (at most every 500 ms), stops and destroys it. Main thread only: networking
// results reach it through the transport's locked queue and the client's mailbox. Request
// callbacks hold their receivers weakly; pending callbacks are dropped, never called, when the
// session is cleaned or destroyed. What the session needs from the application comes through
// its BVSessionHost.
//
// Each heading below names the file that holds its operations; a forward names its part.

#include "core/BVData.h"
#include "core/BVObjectUpdate.h"
#include "core/BVStateMachine2.h"
#include "model/users/BVModelTypes.h"
#include "session/BVPackOwner.h"
#include "session/BVSessionCommands.h"
#include "session/BVSessionEndpoints.h"
#include "session/BVSessionHost.h"
#include "session/BVSessionPaths.h"
#include "session/BVSessionPools.h"
#include "session/BVSessionQueues.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace BV::Modules {

// Forward declarations are enough, because this header holds and passes these types only through
// shared_ptr.
class BVSessionRequest;
class BVSessionPack;
class BVSocketPack;
using BVSessionRequestPtr = std::shared_ptr<BVSessionRequest>;

// BVObjectUpdate brings creation, start, update and events; BVPackOwner lets a pack take its
// counters and identity from the session without knowing this class.
class BVSession : public Common::BVObjectUpdate, public BVPackOwner {
public:
    // ---- Errors of the session itself
    static constexpr int64_t errorNone = 0;
    // The code that close() gives to the path it cuts short.
    static constexpr int64_t errorUnknown = 1;
    static constexpr int64_t errorConfig = 2;
    // Not the code of a missed ping: onUpdate() ends the session with BVError::errorSessionLost
    // instead.
    static constexpr int64_t errorLost = 3;

    // ---- Pack fillers and HTTP pack header names
    static constexpr const char* m_hshDefault = "00000000";
    // Eight characters, like the other fillers here: the pack signature takes length and sequence
    // as eight zero-padded digits and a sid of exactly eight characters.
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
    // isActive() and info() ask for exactly this state, and onUpdate() watches the ping time only
    // in it. m_open is a separate flag, so isOpen() alone does not tell that the machine is here.
    static constexpr const char* m_stOpen = "stOpen";
    // isSleep() tests this state, and sleep() uses it to choose between ptSleepContinue and
    // ptSleep after cutting a wake.
    static constexpr const char* m_stSleep = "stSleep";
    static constexpr const char* m_stDisconnect = "stDisconnect";
    static constexpr const char* m_stReconnect = "stReconnect";

    // Begun by close(), and by sleep() when a flow other than a wake has to be cut. In both places
    // the running path is failed first.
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
    // Begun by sleep(); a further call to sleep() while it runs has no effect.
    static constexpr const char* m_ptSleep = "ptSleep";
    // Begun by sleep() in place of ptSleep when it cuts a wake and the state is still stSleep.
    static constexpr const char* m_ptSleepContinue = "ptSleepContinue";
    // Begun by wake() when the application is both active and in the foreground; sleep() may cut
    // it with 10010.
    static constexpr const char* m_ptWake = "ptWake";
    static constexpr const char* m_ptDisconnect = "ptDisconnect";
    static constexpr const char* m_ptReconnect = "ptReconnect";
    static constexpr const char* m_ptLost = "ptLost";
    static constexpr const char* m_ptGlobal = "ptGlobal";

    // The machine knows its states, paths and conditions by text, so a name must be the same
    // wherever it is defined, begun or compared. Use these constants rather than literals.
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
    // An event sent without data of its own carries the session itself, so a listener can read the
    // state from it.
    static constexpr const char* eventCreate = "/event/session/create";
    static constexpr const char* eventCreateTry = "/event/session/create/try";
    // Sent by every clear(), whether the session was valid or not, and after eventShutdown when
    // both go out.
    static constexpr const char* eventClose = "/event/session/close";
    // Sent by clear() only if the session was open, had a user and was valid. isValid() is already
    // false when listeners run, but the identity and the profile are still filled.
    static constexpr const char* eventShutdown = "/event/session/shutdown";
    static constexpr const char* eventShutdownTry = "/event/session/shutdown/try";
    static constexpr const char* eventLost = "/event/session/lost";
    static constexpr const char* eventUserTimeout = "/event/session/user/timeout";
    static constexpr const char* eventUserBan = "/event/session/user/ban";
    static constexpr const char* eventBlock = "/event/session/block";
    static constexpr const char* eventUserKill = "/event/session/user/kill";
    static constexpr const char* eventUserDrop = "/event/session/user/drop";
    static constexpr const char* eventMessage = "/event/session/message";
    // Data: a BVMObject whose key is the location text ("" or "/handle[/room[/table]]").
    static constexpr const char* eventLocation = "/event/session/location";
    // Carries 10009 when sleep() had to cut a running flow and close the session instead.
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
    // Data: the found account as a detached BVMUser (none on failure).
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
    // This event and the next are signed in onCreate() and dropped in onDestroy(). They lead to
    // the same wake() and sleep() calls as onResume() and onPause().
    static constexpr const char* eventApplicationWake = "/event/application/wake";
    static constexpr const char* eventApplicationSleep = "/event/application/sleep";

    // ---- Deployment (BVSessionEndpoints.cpp): the default addresses and hosts read from the
    // client's resources at creation, and the built-in global document made of them.
    using Deployment = BVSessionEndpoints::Deployment;
    // Filled during onCreate(), so ask for it only after creation.
    const Deployment& deployment() const { return m_endpoints.deployment(); }
    std::string globalConfigBuiltIn() const { return m_endpoints.globalConfigBuiltIn(); }

    // ---- Construction and life cycle (BVSession.cpp)
    BVSession();
    // A null host is replaced by a default BVSessionHost. The class calls m_host without a check,
    // so it must never be null; hostSet() keeps that rule by ignoring null.
    explicit BVSession(std::shared_ptr<BVSessionHost> host);
    ~BVSession() override;

    // Returns a reference to the member, which shows the new host after hostSet(). Copy the
    // pointer to hold on to the old one.
    const std::shared_ptr<BVSessionHost>& host() const { return m_host; }
    // Call it before creation if the host has to start push: onCreate() calls pushStart() on the
    // host held at that moment, and hostSet() does not repeat the call.
    void hostSet(std::shared_ptr<BVSessionHost> host);
    // The machine is shared with the caller, who can read its states and paths. Starting a path on
    // it directly skips the rules that sleep(), wake() and close() apply.
    const Common::BVStateMachine2Ptr& machine() const { return m_state; }

    // Signs the paths and events, creates the pools, loads the deployment and global data, and
    // starts push as the last step. Returns false, before any of this, when the base creation
    // fails.
    bool onCreate() override;
    void onDestroy() override;
    bool onStart() override;
    void onStop() override;
    void onPause() override;
    void onResume() override;
    // The value of now must come from the same clock as the stored ping time, since one is
    // subtracted from the other.
    void onUpdate(int64_t now) override;

    // The content of the event is not read; its arrival is the whole signal. The same holds for
    // onSleep().
    void onWake(const Common::BVEventPtr& event);
    void onSleep(const Common::BVEventPtr& event);
    // Acts only when both flags are false, as wake() acts only when both are true. A mixed pair,
    // such as active but not in the foreground, changes nothing in either method.
    void sleep(bool active, bool foreground);
    void wake(bool active, bool foreground);
    void close();

    // ---- State queries (BVSession.cpp)
    bool isOpen() const { return m_open; }
    bool isGuest() const { return m_guest; }
    // Looks only at the id, so it says less than isValid(), which also wants m_open and m_valid.
    bool isLogon() const { return m_user > 0; }
    // Does not look at the machine's state, so it does not tell whether the session is active or
    // asleep. info() asks for these three conditions and for isActive() as well.
    bool isValid() const { return m_open && m_user > 0 && m_valid; }
    bool isActive() const;
    bool isSleep() const;
    bool isExpire() const;
    bool isConnect() const;
    bool isEmergency() const { return m_endpoints.isEmergency(); }
    bool isAnnounce() const { return m_endpoints.isAnnounce(); }
    int64_t announcePeriod() const { return m_endpoints.announcePeriod(); }
    bool isProxySelect() const { return m_endpoints.isProxySelect(); }
    bool versionUpToDate() const;

    // ---- Identity and counters (BVSession.cpp)
    int32_t id() const { return m_user; }
    // This method, key() and hsh() return references to members that clear() empties. Copy the
    // text if it must outlive a call that can end the session.
    const std::string& sid() const override { return m_sid; }
    const std::string& key() const override { return m_key; }
    const std::string& hsh() const override { return m_hsh; }
    // With true the counter advances and the new value is returned; with false it is only read.
    // clear() starts it again from 0, while clean() leaves it alone.
    int32_t seq(bool next) override;
    // The command counters live in the queues, one for each channel, apart from the pack counter
    // behind seq().
    int32_t cmdServer(bool next) override { return m_queues.cmdServer(next); }
    int32_t cmdProxy(bool next) override { return m_queues.cmdProxy(next); }
    // None and an empty text are different answers: clear() resets this to none, while an empty
    // text is a location in its own right.
    const std::optional<std::string>& location() const { return m_location; }

    // ---- Host table (BVSessionEndpoints: host names without scheme; the deployment's default
    // hosts, if any, until the locator answer fills them)
    const std::string& getUrlAuth() const { return m_endpoints.hostAuth(); }
    // May be empty while the host is not known. serviceHostBase() then gives none for its word,
    // and isServiceUrl() skips it.
    const std::string& getUrlCgi() const { return m_endpoints.hostCgi(); }
    const std::string& getUrlImg() const { return m_endpoints.hostImg(); }
    const std::string& getUrlPs() const { return m_endpoints.hostPs(); }
    const std::string& getUrlSingle() const { return m_endpoints.hostSingle(); }
    const std::string& getUrlNodejs() const { return m_endpoints.hostNodejs(); }

    // ---- Proxy choice (BVSessionEndpoints)
    std::string proxyUrlHttp() const { return m_endpoints.proxyUrlHttp(); }
    // info() needs both this and proxyUrlHttp() to be non-empty before it describes the session.
    std::string proxyUrlSock() const { return m_endpoints.proxyUrlSock(); }
    int32_t proxySelect() { return m_endpoints.proxySelect(); }
    // Passes on the given pair of addresses; the overload without arguments leaves the choice to
    // the endpoints.
    int32_t proxySelect(const std::string& http, const std::string& sock)
    {
        return m_endpoints.proxySelect(http, sock);
    }
    int32_t proxySelectNotCurrent() { return m_endpoints.proxySelectNotCurrent(); }
    const std::vector<std::string>& proxyListHttp() const { return m_endpoints.proxyListHttp(); }
    const std::vector<std::string>& proxyListSock() const { return m_endpoints.proxyListSock(); }
    int32_t proxyId() const { return m_endpoints.proxyId(); }

    // ---- Addresses (BVSession.cpp)
    std::string urlAward(int32_t aid) const;
    std::string urlGift(int32_t gid) const;
    // Builds the address for the key it is given, with no check for a signed-in user;
    // photoUrlUpload() without arguments makes that check and uses the session's own key.
    std::string getDefaultPhotoUrlUpload(const std::string& key) const;
    std::string getDefaultPhotoUrlDel(const std::string& key, const std::string& images) const;
    std::optional<std::string> photoUrlUpload() const;
    std::string photoUrlUpload(const std::string& key) const;
    // None without a signed-in user. The images text goes into the query as given, so pass it in
    // the form the query needs.
    std::optional<std::string> photoUrlDel(const std::string& images) const;
    std::string photoUrlDel(const std::string& key, const std::string& images) const;
    const std::string& urlUpdate() const { return m_endpoints.urlUpdate(); }

    // ---- Session description for a hosting page (BVSession.cpp)
    Common::BVDataPtr info() const;
    // None whenever info() gives null; otherwise the whole document as one URL-encoded text.
    std::optional<std::string> infoUrlParam() const;
    // Adds the context to the root element as an attribute before encoding, so the reader finds it
    // inside the document and not beside it.
    std::optional<std::string> infoUrlParam(const std::string& context) const;

    // ---- Sending (BVSession.cpp; the queues are BVSessionQueues)
    bool sendServer(const std::string& path, const Common::BVDataPtr& data, const Common::BVObjectPtr& receiver,
                    const Common::BVAction& method);
    // The overload without a type fills in "cmd_cts" and comes through here. The request is built
    // first and then passed to the last overload, where the socket is checked.
    bool sendServer(const std::string& type, const std::string& path, const Common::BVDataPtr& data,
                    const Common::BVObjectPtr& receiver, const Common::BVAction& method);
    // False for a null request, for no socket and for a socket that is not connected. Nothing is
    // queued then and no answer will follow, so the caller has to deal with the failure at once.
    bool sendServer(const BVSessionRequestPtr& request);
    bool sendProxy(const std::string& path, const Common::BVDataPtr& data, const Common::BVObjectPtr& receiver,
                   const Common::BVAction& method, bool websocket);
    // The shorter overload fills in "cmd_ctp". That type stays even with websocket true, when the
    // request travels through the server queue.
    bool sendProxy(const std::string& type, const std::string& path, const Common::BVDataPtr& data,
                   const Common::BVObjectPtr& receiver, const Common::BVAction& method, bool websocket);
    // The websocket flag picks the queue: true for the server queue, false for the proxy queue.
    // The result is false only for a null request, so true says nothing about a connection.
    bool sendProxy(const BVSessionRequestPtr& request, bool websocket);
    bool nextServerSend() { return m_queues.nextServerSend(); }
    bool nextProxySend() { return m_queues.nextProxySend(); }

    // ---- Plain HTTP sends (BVSessionPools: pooled; the answer must be read inside the callback)
    bool httpSend(const std::string& url, const Common::BVCallbackPtr& cb)
    {
        // A null element takes the place of the data, so this overload and the next go through the
        // same call of the pools.
        return m_pools.httpSend(url, Common::BVDataPtr(), cb);
    }
    bool httpSend(const std::string& url, const Common::BVDataPtr& data, const Common::BVCallbackPtr& cb)
    {
        return m_pools.httpSend(url, data, cb);
    }
    bool httpSend(const std::string& url, const std::optional<std::string>& text, const Common::BVCallbackPtr& cb,
                  bool json)
    {
        return m_pools.httpSend(url, text, cb, json);
    }
    void onHttpRecv(const Common::BVEventPtr& event) { m_pools.httpAnswer(event); }

    // ---- Receiving (BVSessionQueues, packReceive in BVSession.cpp; commands are routed by
    // BVSessionCommands)
    // Every request of a pack the socket has just read, as it is read.
    bool packReceive(const std::shared_ptr<BVSessionPack>& pack) override;
    // packReceive() calls m_queues.receive() itself, so a rule added only in this forward would
    // not reach the packs read from the socket.
    void onServerRecv(const BVSessionRequestPtr& request) { m_queues.receive(request); }
    void onServerMsg(const BVSessionRequestPtr& request) { m_queues.serverAnswer(request); }
    void onServerCmd(const BVSessionRequestPtr& request) { m_queues.serverCommand(request); }
    // Answers of the proxy channel arrive as events, while those of the server channel arrive as
    // requests already taken from a pack; hence the different argument.
    void onProxyRecv(const Common::BVEventPtr& event) { m_queues.proxyAnswer(event); }
    // `cleared` runs each time the session drops its requests unanswered (close, loss, a new
    // logon), so whoever waits for answers can let go of them.
    void requestsClearedListen(std::function<void()> cleared) { m_requestsCleared.push_back(std::move(cleared)); }

    // ---- Liveness (BVSessionLiveness.cpp)
    bool lost();
    // Ends the session as lost: the one place that reports eventLost.
    bool lost(int64_t error);
    // onUpdate() passes true when the ping time has run out in a pass that the queues call frozen;
    // in a normal pass it calls lost() instead.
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
    void onPong(const Common::BVEventPtr& event);

    // ---- Server commands (BVSessionCommands: one route each, run through one rule)
    void onPing(const Common::BVEventPtr& event) { m_commands.run("/lobby/ping", event); }
    // The path selects the route and the handler does nothing more, so what a command does is
    // changed in its route and not here.
    void onBan(const Common::BVEventPtr& event) { m_commands.run("/lobby/user_ban", event); }
    void onBlock(const Common::BVEventPtr& event) { m_commands.run("/lobby/user_block", event); }
    void onKill(const Common::BVEventPtr& event) { m_commands.run("/lobby/user_kill", event); }
    void onDrop(const Common::BVEventPtr& event) { m_commands.run("/lobby/lobby_drop", event); }
    void onTimeout(const Common::BVEventPtr& event) { m_commands.run("/lobby/lobby_timeout", event); }
    // The first part of the path differs between commands, as in /chat, /bankerfun and /gamer
    // beside /lobby, so the full path has to be written out in each handler.
    void onMessage(const Common::BVEventPtr& event) { m_commands.run("/chat/global_message", event); }
    void onLog(const Common::BVEventPtr& event) { m_commands.run("/lobby/tracklog", event); }
    void onBalanceUpdate(const Common::BVEventPtr& event) { m_commands.run("/bankerfun/balance_update", event); }
    void onStatusUpdate(const Common::BVEventPtr& event) { m_commands.run("/lobby/status", event); }
    void onRatingUpdate(const Common::BVEventPtr& event) { m_commands.run("/gamer/stat_rating_update", event); }
    void onTopUpdate(const Common::BVEventPtr& event) { m_commands.run("/gamer/top_update", event); }
    void onAvatarRefresh(const Common::BVEventPtr& event) { m_commands.run("/lobby/avatar_refresh", event); }

    // ---- Balance, profile, top stars and user pushes (BVSessionUser.cpp)
    bool balanceQuery();
    // The last known value, read without a request. clear() sets it to 0, so 0 can mean that
    // nobody is signed in as well as an empty account.
    int64_t balance() const { return m_balance; }
    int64_t balance(bool query);
    // The limit itself is not low: 4999 gives true and 5000 gives false. A cleared session has
    // balance 0 and so also reads as low.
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

    // ---- Endpoint chain (BVSessionEndpoints)
    bool globalConfigUpdate(const std::string& cfg, bool top) { return m_endpoints.globalConfigUpdate(cfg, top); }
    bool globalConfigSave() { return m_endpoints.globalConfigSave(); }
    int32_t globalFind(const std::string& url) const { return m_endpoints.globalFind(url); }
    int32_t locatorFind(const std::string& url) const { return m_endpoints.locatorFind(url); }
    std::optional<std::string> globalCurrent() const { return m_endpoints.globalCurrent(); }
    std::optional<std::string> locatorCurrent() const { return m_endpoints.locatorCurrent(); }
    // This and locatorUrl() are second names for globalCurrent() and locatorCurrent(). globalUrl()
    // with an argument is a separate operation of the endpoints with a bool result.
    std::optional<std::string> globalUrl() const { return globalCurrent(); }
    std::optional<std::string> locatorUrl() const { return locatorCurrent(); }
    bool globalUrl(const std::string& url) { return m_endpoints.globalUrl(url); }
    bool isGlobalExpire() const { return m_endpoints.isGlobalExpire(); }
    bool isLocatorExpire() const { return m_endpoints.isLocatorExpire(); }
    bool globalReconfig() { return m_endpoints.globalReconfig(); }
    bool locatorReconfig() { return m_endpoints.locatorReconfig(); }
    bool globalQuery() { return m_endpoints.globalQuery(); }
    void onGlobalQuery(const Common::BVEventPtr& event) { m_endpoints.globalAnswer(event); }
    bool locatorQuery() { return m_endpoints.locatorQuery(); }
    void onLocatorQuery(const Common::BVEventPtr& event) { m_endpoints.locatorAnswer(event); }
    bool locatorConfig(const Common::BVDataPtr& data) { return m_endpoints.locatorConfig(data); }
    bool global() { return m_endpoints.global(); }
    // Another name for locatorQuery(), whereas global() is an operation of its own beside
    // globalQuery().
    bool locator() { return locatorQuery(); }
    const std::vector<std::string>& globalList() const { return m_endpoints.globalList(); }
    const std::vector<std::string>& locatorList() const { return m_endpoints.locatorList(); }
    // May be null, so test it before use. The pointer shares the endpoints' own tree: clone it
    // before changing anything, as info() does.
    const Common::BVDataPtr& locatorData() const { return m_endpoints.locatorData(); }
    int64_t globalError() const { return m_endpoints.globalError(); }
    int64_t locatorError() const { return m_endpoints.locatorError(); }

    // ---- Logon (BVSessionLogon.cpp)
    bool logonGuest();
    bool logonQuick(const std::string& quick);
    bool logonGameCenter(const std::string& quick, const std::string& gcid);
    bool logonBrisvane(const std::string& login, const std::string& password);
    bool logonLast(const std::string& login, const std::string& password);
    bool logonSecret(const std::string& social, const std::string& token, const std::string& socid);
    bool logonExternal(const std::string& secret);
    // The parameters match what info() writes out: both proxy addresses, the user id, key, sid,
    // hsh and the locator element. Keep the two in step when a value is added to either.
    bool logonSession(const std::string& http, const std::string& sock, int32_t user, const std::string& key,
                      const std::string& sid, const std::string& hsh, const Common::BVDataPtr& locator);
    bool logonQuery(const Common::BVDataPtr& logon);
    void onLogonQuery(const Common::BVEventPtr& event);

    // ---- Account flows (BVSessionAccount.cpp)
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

    // ---- Session and socket steps, the machine's conditions (BVSessionSteps.cpp)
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

    // ---- Queue introspection (BVSessionQueues; diagnostics and tests)
    size_t serverWaitCount() const { return m_queues.serverWaitCount(); }
    size_t serverQueryCount() const { return m_queues.serverQueryCount(); }
    size_t serverTableCount() const { return m_queues.serverTableCount(); }
    size_t proxyWaitCount() const { return m_queues.proxyWaitCount(); }
    size_t proxyQueryCount() const { return m_queues.proxyQueryCount(); }
    size_t proxyTableCount() const { return m_queues.proxyTableCount(); }
    // Null while there is no socket. Hold a copy of the pointer, not this reference, across calls
    // that may drop the socket, as onUpdate() does.
    const std::shared_ptr<BVSocketPack>& socket() const { return m_socket; }

    // ---- Own profile (read by other subsystems; filled by the logon and profile answers)
    const std::string& version() const { return m_version; }
    // This and versionUpdate() are kept by the endpoints; version() is the session's own field,
    // which clear() does not reset.
    const std::string& versionClient() const { return m_endpoints.versionClient(); }
    const std::string& versionUpdate() const { return m_endpoints.versionUpdate(); }
    // From here to levelNextProgress() the values are emptied or zeroed by clear(). An empty text
    // or a 0 can therefore mean that nobody is signed in.
    const std::string& authdate() const { return m_authdate; }
    const std::string& authtime() const { return m_authtime; }
    const std::string& regdate() const { return m_regdate; }
    const std::string& regtime() const { return m_regtime; }
    const std::string& quick() const { return m_quick; }
    const std::string& gcid() const { return m_gcid; }
    const std::string& login() const { return m_login; }
    const std::string& password() const { return m_password; }
    const std::string& nick() const { return m_nick; }
    int32_t gender() const { return m_gender; }
    const std::string& birthday() const { return m_birthday; }
    int32_t language() const { return m_language; }
    int32_t country() const { return m_country; }
    int32_t avatar() const { return m_avatar; }
    const std::string& color() const { return m_color; }
    int32_t status() const { return m_status; }
    int32_t rating() const { return m_rating; }
    int32_t level() const { return m_level; }
    int32_t levelNext() const { return m_levelNext; }
    int32_t levelNextProgress() const { return m_levelNextProgress; }
    const std::string& localIp() const { return m_endpoints.localIp(); }
    // Not reset by clear(), unlike country(), so the last value can still be read after a session
    // has ended. The same holds for localCity() and localLanguage().
    int32_t localCountry() const { return m_localCountry; }
    int32_t localCity() const { return m_localCity; }
    int32_t localLanguage() const { return m_localLanguage; }
    const std::string& localGeo() const { return m_endpoints.localGeo(); }
    const std::string& localGui() const { return m_endpoints.localGui(); }
    // Sets the signed-in user's id without a logon (tests and tools).
    void idSet(int32_t user) { m_user = user; }

private:
    // The parts are the session's own: they read and write its state directly.
    friend class BVSessionCommands;
    friend class BVSessionEndpoints;
    friend class BVSessionPaths;
    friend class BVSessionPools;
    friend class BVSessionQueues;

    // ---- Helpers (BVSession.cpp)
    static std::string attr(const Common::BVDataPtr& node, const char* path);
    // A null event gives a null request, so an answer handler has one pointer to test.
    static BVSessionRequestPtr requestOf(const Common::BVEventPtr& event);
    // The session element of the identity (hsh, sid, key).
    Common::BVDataPtr identityNode() const;
    // The identity and the user id, as a request's data.
    Common::BVDataPtr identityPayload() const;
    // Keeps a device-bound value out of the log as it is, URL-encoded once and twice (the
    // device summary, itself encoded, goes out encoded again).
    static void secretRegister(const std::string& value);
    // The device code, at every use: the application may load or make it after the session
    // was created.
    void secretsRegister() const;
    // Null when no path runs, when the path has no context and when the context is not a BVData.
    Common::BVDataPtr pathContextData() const;
    // An empty text when no path runs.
    std::string pathName() const;
    // Drops the pending requests, resets the ping and sleep times, advances m_cleanSerial and
    // calls the listeners. The identity and the pack counter stay as they are; clear() is the full
    // wipe and calls this near its end.
    void clean();
    // Works in a fixed order: events, stop(), the fields, clean(), and m_open last. A new field
    // that belongs to one user must be reset there too, or its value would carry over into the
    // next logon.
    void clear();
    // Null data is replaced by the session itself. Note that eventSend() takes data before error,
    // the reverse of the order here.
    void send(const std::string& event, int64_t error = 0, const Common::BVObjectPtr& data = nullptr);
    void track(const std::string& category, const std::string& action, int64_t error);
    BVSessionRequestPtr makeRequest(const std::string& type, const std::string& path, const Common::BVDataPtr& data,
                                    const Common::BVObjectPtr& receiver, const Common::BVAction& method)
    {
        return m_queues.makeRequest(type, path, data, receiver, method);
    }

    // ---- Socket (BVSessionSteps.cpp)
    void socketDrop();

    // ---- Logon (BVSessionLogon.cpp)
    Common::BVDataPtr sessionNode() const;
    bool logonTakeOver(const Common::BVDataPtr& ok, const BVSessionRequestPtr& request, bool registration);
    std::string locationOf(const Common::BVDataPtr& ok) const;

    // ---- Account flows (BVSessionAccount.cpp)
    bool linkQuery(const std::string& file, const std::string& quick, const std::optional<std::string>& gcid,
                   const Common::BVAction& answer);

    // ---- Profile and pushes (BVSessionUser.cpp)
    // The data model's own user; none before logon.
    Models::BVMUserPtr ownUser() const;
    // The own user's profile values from a logon or profile answer's "user" element.
    void ownUserFill(const Common::BVDataPtr& user);
    void balancePush(const Common::BVDataPtr& cmd);
    void statusPush(const Common::BVDataPtr& cmd);
    void avatarPush(const Common::BVDataPtr& cmd);

    // ---- Liveness (BVSessionLiveness.cpp)
    void ping(const Common::BVDataPtr& cmd);
    void logRequest(const Common::BVDataPtr& cmd);

    std::shared_ptr<BVSessionHost> m_host;
    // Declared before the parts, so it exists when their constructors run and is destroyed after
    // them.
    Common::BVStateMachine2Ptr m_state;
    // The parts take the session by reference while it is still being built. The fields declared
    // below them are not initialised at that point, so a part's constructor may keep the reference
    // but must not read those fields.
    BVSessionPaths m_paths{*this};
    BVSessionEndpoints m_endpoints{*this};
    BVSessionPools m_pools{*this};
    BVSessionQueues m_queues{*this};
    BVSessionCommands m_commands{*this};

    // Identity and own profile
    int32_t m_user = 0;
    // The signature routine takes a key of exactly 128 characters and a sid of exactly eight.
    // clear() empties both, and neither fits the routine again until new values are set.
    std::string m_key;
    std::string m_sid;
    std::string m_hsh;
    int64_t m_balance = 0;
    std::string m_version;
    bool m_guest = false;
    std::string m_authdate, m_authtime, m_regdate, m_regtime;
    // These belong to one user, and clear() empties all six.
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
    // Written by the locator and the logon and profile answers alike.
    int32_t m_localCountry = 0, m_localCity = 0, m_localLanguage = 0;

    // Session state
    bool m_open = false;
    // The first flag that clear() takes back, before its events go out; m_open is the last.
    bool m_valid = false;
    // The limit is in the units of the now passed to onUpdate() and is compared with a strict
    // greater-than. clean() sets the time back to 0.
    int64_t m_pingTime = 0, m_pingTimeout = 120000;
    // A time below 1 means that no sleep is recorded; isExpire() is then false for an open session
    // with a user. clean() resets the time, so dropping the requests also ends the measuring of a
    // sleep.
    int64_t m_sleepTime = 0, m_sleepTimeout = 120000;
    // clear() zeroes the send and receive values but leaves the wait and the period as they are.
    int64_t m_queryWait = 0, m_querySend = 0, m_queryRecv = 0, m_queryPeriod = 0;
    // The number last given out by seq(true), or 0 before the first pack.
    int32_t m_seq = 0;
    std::shared_ptr<BVSocketPack> m_socket;
    std::optional<std::string> m_location; // handed out once, by the ready step
    // Listeners are only added, and clean() walks a copy, so one registered from inside a callback
    // is first called at the next clean(). They stay as long as the session does and must not
    // capture by plain reference an object that can go sooner.
    std::vector<std::function<void()>> m_requestsCleared;
    // Example: onUpdate() starts with 4, a handler's clean() makes it 5, and both the pack loop
    // and the update pass stop at their next comparison.
    uint64_t m_cleanSerial = 0;            // advances with every clean(): a pass in progress stops
    bool m_losing = false;                 // lost() is running: a nested loss is the same one
};

} // namespace BV::Modules
