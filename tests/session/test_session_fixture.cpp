/*
 * Builds and drives a complete session client inside one test process, with a manual clock next to
 * real network threads. The client's constructor wires runtime, net service, host, recorder and
 * session in a fixed order, and its destructor takes them down again. step() is the one place
 * where session time moves, and the waiting helpers repeat it until a predicate over the session,
 * the recorder or the peer holds. Calls that reach the bus, the log or the session from outside a
 * step first make the client's own runtime current with a Scope, because several clients may live
 * in one process.
 */
#include "tests/session/test_session_fixture.h"

#include "core/BVCommon.h"
#include "core/BVRuntime.h"
#include "model/users/BVMUser.h"
#include "model/users/BVModelCache.h"
#include "session/BVSocketPack.h"
#include "tests/support/BVPeerNet.h"

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <fstream>
#include <netinet/in.h>
#include <sstream>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace BV::Test {

namespace fs = std::filesystem;

// ---------------------------------------------------------------- host

// A folder made fresh for each host: a name built from the process id would meet a folder
// that an earlier, killed process of the same id left behind, and the session would read its
// cached global document.
BVTestSessionHost::BVTestSessionHost() : m_dir(m_folder.path()) {}

BVTestSessionHost::~BVTestSessionHost() = default;

namespace {

// Accepts only relative paths without a ".." component, so that host files stay below the
// temporary folder. Whole components are compared: "a..b" passes, while "a/../b" is refused
// although it would end up inside.
bool relativeInside(const std::string& path)
{
    fs::path p(path);
    if (path.empty() || p.is_absolute())
        return false;
    for (const auto& part : p)
        if (part == "..")
            return false;
    return true;
}

} // namespace

// A refused path and a file that cannot be opened both give nullopt; an empty file gives an empty
// string, so callers can tell the two apart.
std::optional<std::string> BVTestSessionHost::readString(const std::string& path)
{
    if (!relativeInside(path))
        return std::nullopt;
    std::ifstream in(m_dir / path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Writes to a neighbouring ".tmp" file and renames it over the target, so a reader finds either
// the old content or the new, not a half-written file.
bool BVTestSessionHost::writeString(const std::string& path, const std::string& data)
{
    if (!relativeInside(path))
        return false;
    fs::path target = m_dir / path;
    std::error_code ec;
    // The error code is not looked at here: if the folder could not be made, opening the temporary
    // file below fails and false is returned.
    fs::create_directories(target.parent_path(), ec);
    fs::path tmp = target;
    tmp += ".tmp";
    {
        // The enclosing block closes the stream before the rename, which flushes the buffered data
        // into the file first.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out)
            return false;
        out << data;
        if (!out)
            return false;
    }
    fs::rename(tmp, target, ec);
    return !ec;
}

void BVTestSessionHost::trackEvent(const std::string& category, const std::string& action, const std::string&,
                                   int64_t error)
{
    // The info text is dropped; category "a", action "b" and error 5 are kept as "a/b/5".
    m_tracks.push_back(category + "/" + action + "/" + std::to_string(error));
}

void BVTestSessionHost::lastRemember(const Models::BVMUser& user)
{
    const std::string login = user.login().value_or("");
    const std::string password = user.password().value_or("");
    const std::string nick = user.nick().value_or("");
    // A user lacking an id, login, password or nick clears what was remembered, so m_last is
    // either complete or empty and does not keep an older user.
    if (user.id() < 1 || login.empty() || password.empty() || nick.empty()) {
        m_last.reset();
        return;
    }
    m_last = Remembered{user.id(), login, password, nick, user.avatar()};
}

// The session is held weakly, so this host does not keep it alive; once the client has dropped it
// the answer is 0.
int32_t BVTestModelHost::userId() const
{
    auto s = m_session.lock();
    return s ? s->id() : 0;
}

std::string BVTestModelHost::imageHost() const
{
    auto s = m_session.lock();
    return s ? s->getUrlImg() : std::string();
}

bool BVTestSessionHost::protectedWrite(const std::string& name, const std::string& value)
{
    // A later value replaces the earlier one of the same name, so tests see the last write only.
    m_protected[name] = value;
    return true;
}

// ---------------------------------------------------------------- recorder

void BVEventRecorder::listen(const std::vector<std::string>& names)
{
    // One handler takes all the names, so m_items keeps a single order of arrival across different
    // events. Tests rely on it to check that one event came before another.
    for (const auto& n : names)
        eventSign(n, Common::BVAction::of(&BVEventRecorder::onEvent));
}

void BVEventRecorder::onEvent(const Common::BVEventPtr& e)
{
    // The time stamp comes from the client's clock and not from real time, so it can be used to
    // compute a target for stepTo().
    m_items.push_back({e->m_name, e->m_error, e->m_data, Common::BVCommon::now()});
}

std::vector<std::string> BVEventRecorder::names() const
{
    std::vector<std::string> out;
    for (const auto& i : m_items)
        out.push_back(i.name);
    return out;
}

// Searches from the newest item back and returns a copy. A caller that dereferences the result
// directly relies on the event having come.
std::optional<BVEventRecorder::Item> BVEventRecorder::last(const std::string& name) const
{
    for (auto it = m_items.rbegin(); it != m_items.rend(); ++it)
        if (it->name == name)
            return *it;
    return std::nullopt;
}

std::vector<int64_t> BVEventRecorder::times(const std::string& name) const
{
    std::vector<int64_t> out;
    for (const auto& i : m_items)
        if (i.name == name)
            out.push_back(i.at);
    return out;
}

size_t BVEventRecorder::count(const std::string& name) const
{
    size_t n = 0;
    for (const auto& i : m_items)
        if (i.name == name)
            ++n;
    return n;
}

// ---------------------------------------------------------------- client

const std::vector<std::string>& BVSessionClient::sessionEvents()
{
    using S = Modules::BVSession;
    // Built on the first call and then shared by all clients. An event missing from this list is
    // not recorded, so a check that it did not come would pass without proving anything.
    static const std::vector<std::string> s_events = {
        S::eventOpen, S::eventCreate, S::eventCreateTry, S::eventClose, S::eventShutdown, S::eventShutdownTry,
        S::eventLost, S::eventUserTimeout, S::eventUserBan, S::eventBlock, S::eventUserKill, S::eventUserDrop,
        S::eventMessage, S::eventLocation, S::eventSleep, S::eventSleepTry, S::eventWake, S::eventWakeTry,
        S::eventExpire, S::eventRestore, S::eventDisconnect, S::eventDisconnectTry, S::eventReconnect,
        S::eventReconnectTry, S::eventSocketConnect, S::eventSocketConnectTry, S::eventSocketReconnect,
        S::eventSocketReconnectTry, S::eventSocketDisconnect, S::eventSocketClose, S::eventGlobal, S::eventGlobalTry,
        S::eventLocator, S::eventLocatorTry, S::eventLast, S::eventLastTry, S::eventRemind, S::eventRemindTry,
        S::eventSecret, S::eventSecretTry, S::eventRegister, S::eventRegisterTry, S::eventLogon, S::eventLogonTry,
        "/event/session/logon/guest", "/event/session/logon/guest/try", "/event/session/logon/brisvane",
        "/event/session/logon/brisvane/try", "/event/session/logon/quick", "/event/session/logon/quick/try",
        "/event/session/logon/gamecenter", "/event/session/logon/gamecenter/try", "/event/session/logon/external",
        "/event/session/logon/external/try", "/event/session/logon/session", "/event/session/logon/session/try",
        "/event/session/logon/last", "/event/session/logon/last/try", S::eventLogout, S::eventLogoutTry,
        S::eventBalanceLoad, S::eventBalanceUpdate, S::eventBalanceUpdate2, S::eventProfileLoad,
        S::eventProfileUpdate, S::eventStatusUpdate, S::eventRatingUpdate, S::eventAvatarRefresh,
        S::eventBalanceLoadTry, S::eventProfileLoadTry, S::eventProfileSave, S::eventProfileSaveTry, S::eventQuery,
        S::eventQueryTry,
    };
    return s_events;
}

BVSessionClient::BVSessionClient(BVPackPeer* peer, bool writeGlobal) : BVSessionClient(peer, writeGlobal, BVPeerNet::quick())
{
}

BVSessionClient::BVSessionClient(BVPackPeer* peer, const Platform::BVNetSettings& settings)
    : BVSessionClient(peer, true, settings)
{
}

// The other constructors end here. The recorder listens before the session is created, so events
// sent during creation are caught, and the model host comes last because it points to the session.
BVSessionClient::BVSessionClient(BVPackPeer* peer, bool writeGlobal, const Platform::BVNetSettings& settings,
                                 const std::function<void(BVSessionClient&)>& beforeCreate)
{
    m_net = BVPeerNet::service(settings);
    Platform::BVNetService::install(m_rt.runtime(), m_net);
    m_host = std::make_shared<BVTestSessionHost>();
    // The document has to be in the host's folder before the session exists, as the session reads
    // it from there. A null peer has none to offer.
    if (peer && writeGlobal)
        m_host->writeString("app.global.config", peer->globalDocument());
    m_events = std::make_shared<BVEventRecorder>();
    m_events->create();
    m_events->listen(sessionEvents());
    // At this point the net service, host and recorder are ready for changes, but m_session is
    // still null.
    if (beforeCreate)
        beforeCreate(*this);
    m_session = std::make_shared<Modules::BVSession>(m_host);
    m_session->create();
    m_modelHost = std::make_shared<BVTestModelHost>();
    m_modelHost->m_session = m_session;
    // Makes this client's runtime the current one, so that the host is set on this client's model
    // cache.
    Common::BVRuntime::Scope scope(m_rt.runtime());
    Models::BVModelCache::current()->hostSet(m_modelHost);
}

// The session goes first, while the recorder and the net service it uses still exist; the service
// is shut down before the runtime lets go of it. m_marks exists only if readThrough() was used.
BVSessionClient::~BVSessionClient()
{
    Common::BVRuntime::Scope scope(m_rt.runtime());
    m_session->destroy();
    m_session.reset();
    m_events->destroy();
    if (m_marks)
        m_marks->destroy();
    m_net->shutdown();
    Platform::BVNetService::release(m_rt.runtime());
}

void BVSessionClient::step(int64_t ms)
{
    Common::BVRuntime::Scope scope(m_rt.runtime());
    // The clock and bus move first, so the session update sees the new time and the events
    // delivered in this pass.
    m_rt.tick(ms);
    m_session->update();
}

void BVSessionClient::stepTo(int64_t at)
{
    // Leaves a rest of 20 to 39 ms when at least 20 ms were asked for. With 50 ms to go: one step
    // of 20 leaves 30, the short step takes 10, and the final step of 20 lands exactly on the
    // target. A target that is not in the future does nothing.
    while (at - m_rt.now() >= 40)
        step(20);
    int64_t rest = at - m_rt.now();
    if (rest > 20)
        step(rest - 20); // shorter than the session's period: no pass
    if (at > m_rt.now())
        step(at - m_rt.now());
}

bool BVSessionClient::takeFrame()
{
    auto socket = m_session->socket();
    if (!socket)
        return false;
    // Waits up to about two seconds of real time while the manual clock stands still, so no
    // session timer can run out during the wait.
    for (int i = 0; i < 2000 && !socket->webSocket()->isRead(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Without a frame no step is run, so a failed call leaves the session's time untouched.
    if (!socket->webSocket()->isRead())
        return false;
    step(20);
    return true;
}

void BVSessionClient::appEvent(const std::string& name)
{
    Common::BVRuntime::Scope scope(m_rt.runtime());
    m_events->eventSend(name);
}

std::string BVSessionClient::log()
{
    Common::BVRuntime::Scope scope(m_rt.runtime());
    return Common::BVCommon::logHistory();
}

// The predicate is tested before the first step, so a condition that already holds costs no
// session time, and once more after the last. The default of 1000 steps moves the clock by at most
// 20,000 ms; a longer session timer needs more steps or more than one call.
bool BVSessionClient::pump(const std::function<bool()>& pred, int maxSteps)
{
    for (int i = 0; i < maxSteps; ++i) {
        if (pred())
            return true;
        // Network results arrive on the io thread; give them a moment before the next step.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        step();
    }
    return pred();
}

bool BVSessionClient::pumpConnects(const std::function<bool()>& pred, int maxSteps)
{
    // The socket is fetched anew on each call, because the session may replace it or have none
    // between attempts.
    auto connecting = [this] {
        auto socket = m_session->socket();
        return socket && socket->webSocket()->isConnecting();
    };
    // The global and locator queries go over HTTP: one sent in a pass holds the clock too,
    // until the net service has handed its outcome over, so that a loaded machine never turns
    // a refusal into a time-out of the manual clock.
    using S = Modules::BVSession;
    auto tries = [this] { return m_events->count(S::eventGlobalTry) + m_events->count(S::eventLocatorTry); };
    // Compares try events with result events: more tries than results means that a query of that
    // kind is still waiting for its outcome.
    auto outstanding = [this] {
        return m_events->count(S::eventGlobalTry) > m_events->count(S::eventGlobal) ||
               m_events->count(S::eventLocatorTry) > m_events->count(S::eventLocator);
    };
    for (int i = 0; i < maxSteps; ++i) {
        if (pred())
            return true;
        // A refusal on loopback takes far less than this; the bound only keeps a hang finite.
        for (int w = 0; w < 5000 && connecting(); ++w)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        // Both numbers are taken before the step. An outcome delivered during the step then
        // already counts towards handed + 1, and the wait below returns at once instead of missing
        // it.
        const uint64_t handed = m_net->httpDelivered();
        const size_t before = tries();
        step();
        // Waits only if this very step sent a query whose result event has not come yet. With 3
        // outcomes handed over before, it waits for the fourth, for at most 5000 ms.
        if (tries() > before && outstanding())
            m_net->waitHttpDelivered(handed + 1, 5000);
    }
    return pred();
}

bool BVSessionClient::readThrough(BVPackPeer& peer)
{
    static constexpr const char* kMark = "/test/read_through";
    {
        Common::BVRuntime::Scope scope(m_rt.runtime());
        // The marks get a recorder of their own, made on first use and kept, so they do not show
        // up among the session events a test inspects.
        if (!m_marks) {
            m_marks = std::make_shared<BVEventRecorder>();
            m_marks->create();
            m_marks->listen({kMark});
        }
    }
    // Counted before the push, so marks from earlier calls cannot satisfy the wait.
    size_t before = m_marks->count(kMark);
    if (!peer.push(kMark, ""))
        return false;
    return pump([&] { return m_marks->count(kMark) > before; });
}

bool BVSessionClient::roundTrip(BVPackPeer& peer)
{
    static constexpr const char* kPath = "/test/round_trip";
    auto counter = std::make_shared<BVAnswerCounter>();
    {
        Common::BVRuntime::Scope scope(m_rt.runtime());
        counter->create();
        if (!m_session->sendServer(kPath, Common::BVData::bvData("data"), counter,
                                   Common::BVAction::of(&BVAnswerCounter::onAnswer)))
            return false;
    }
    // pump() is called after the sending scope has closed, as each step sets its own. The shared
    // counter has to outlive the wait, because the answer is delivered to it.
    bool answered = pump([&] { return counter->m_calls > 0; });
    Common::BVRuntime::Scope scope(m_rt.runtime());
    counter->destroy();
    // An answer with an error also gives false, although the request did reach the peer.
    return answered && counter->m_error == 0;
}

// False means either that the session refused to start the sign-in or that it was not valid in
// time. A valid session may still have requests on their way; settle() waits for those.
bool BVSessionClient::signInGuest()
{
    Common::BVRuntime::Scope scope(m_rt.runtime());
    if (!m_session->logonGuest())
        return false;
    return pump([this] { return m_session->isValid(); });
}

bool BVSessionClient::settle()
{
    auto& s = *m_session;
    // The six counts cover both channels and must be zero in the same check, since one request may
    // be finished while another is still queued.
    return pump([&s] {
        return s.serverWaitCount() == 0 && s.serverQueryCount() == 0 && s.proxyWaitCount() == 0 &&
               s.proxyQueryCount() == 0 && s.serverTableCount() == 0 && s.proxyTableCount() == 0;
    });
}

bool BVSessionClient::sendHeld(BVPackPeer& peer, const std::string& path,
                               const std::shared_ptr<BVAnswerCounter>& counter)
{
    // The hold is set before the request leaves; otherwise the peer could answer it first.
    peer.holdPath(path);
    {
        Common::BVRuntime::Scope scope(m_rt.runtime());
        if (!m_session->sendServer(path, Common::BVData::bvData("data"), counter,
                                   Common::BVAction::of(&BVAnswerCounter::onAnswer)))
            return false;
    }
    // Any command on this path ends the wait, so the path has to be one the peer has not received
    // before. The counter is used as it comes: creating and destroying it is up to the caller.
    return pump([&] { return !peer.commands(path).empty(); });
}

// ---------------------------------------------------------------- refused port

BVRefusedPort::BVRefusedPort()
{
    m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (m_fd < 0)
        return;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port; getsockname() then tells which one it was.
    addr.sin_port = 0;
    socklen_t size = sizeof addr;
    // On failure the port stays 0, which callers check before using it. The descriptor is kept
    // even then, and the destructor closes it.
    if (::bind(m_fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&addr), &size) != 0)
        return;
    // The address holds the port in network byte order, while port() returns it in host order.
    m_port = ntohs(addr.sin_port);
}

BVRefusedPort::~BVRefusedPort()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

} // namespace BV::Test
