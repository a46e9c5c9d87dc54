/*
 * Turns HTTP posts into recorded script requests and answers them. The route handler checks the
 * body, files the request under an act, asks the responder for a reply, then records the request
 * and wakes the waiting test. Handlers and the public methods meet in one shared State behind one
 * lock. Holding is marked by act, but held answers are let go on the host, by path or all at once.
 */
#include "tests/support/BVPackPeerScript.h"

#include "core/BVData.h"
#include "tests/support/BVPeerNet.h"

#include <chrono>
#include <condition_variable>
#include <map>
#include <set>

namespace BV::Test {

// Kept apart from the server object so that a route on a shared host can find out that the server
// has gone instead of reaching into a destroyed object.
struct BVPackPeerScript::State {
    mutable std::mutex lock;
    std::condition_variable changed;
    std::vector<Request> requests;
    std::vector<std::string> violations;
    std::map<std::string, Responder> responders;
    std::set<std::string> held;
    Script script;
};

std::string BVPackPeerScript::Request::line() const
{
    std::string out;
    for (const auto& [name, value] : attrs)
        out += (out.empty() ? "" : " ") + name + "=" + value;
    return out;
}

std::string BVPackPeerScript::Request::names() const
{
    std::string out;
    for (const auto& a : attrs)
        out += (out.empty() ? "" : ",") + a.first;
    return out;
}

std::string BVPackPeerScript::Request::attr(const std::string& name) const
{
    // The first match wins when a name is repeated, and an absent name reads as empty.
    for (const auto& [n, value] : attrs)
        if (n == name)
            return value;
    return {};
}

BVPackPeerScript::BVPackPeerScript(Script script)
    : m_peer(BVPeerNet::tlsPeer()), m_on(m_peer.get()), m_state(std::make_shared<State>())
{
    m_state->script = std::move(script);
    // The wildcard brings stray paths to the handler too, where they become violations. On a
    // shared host only the handles' paths are taken, so other routes there are left alone.
    serve("/*");
}

BVPackPeerScript::BVPackPeerScript(BVPeer& host, Script script) : m_on(&host), m_state(std::make_shared<State>())
{
    m_state->script = std::move(script);
    for (const auto& h : m_state->script.handles)
        serve("/" + h + "/");
}

void BVPackPeerScript::violation(const std::string& what)
{
    std::lock_guard<std::mutex> guard(m_state->lock);
    m_state->violations.push_back(what);
    m_state->changed.notify_all();
}

void BVPackPeerScript::serve(const std::string& path)
{
    // A weak pointer keeps the route from prolonging the state's life; locking it in the handler
    // keeps the state alive for that one request.
    std::weak_ptr<State> weak = m_state;
    m_on->handle(path, [weak](const BVPeer::Request& r) {
        auto state = weak.lock();
        if (!state)
            return BVPeer::Answer::of(503, "");
        // This mutex is not recursive and stays locked while the responder runs, so a responder
        // that calls requests() or respond() on this server would lock it twice.
        std::lock_guard<std::mutex> guard(state->lock);
        Request req;
        for (const auto& h : state->script.handles)
            if (r.path == "/" + h + "/")
                req.handle = h;
        auto data = Common::BVData::bvDataFromString(r.body);
        auto user = data ? data->node("user") : nullptr;
        // An unknown path leaves the handle empty and is refused here. The null check on data has
        // to come before its name and child count are read.
        if (req.handle.empty() || r.method != "POST" || !data || !data->isName("data") || data->nodeCount() != 1 ||
            !user) {
            state->violations.push_back(r.method + " " + r.path + " " + r.body);
            state->changed.notify_all();
            return BVPeer::Answer::of(404, "not found");
        }
        for (int32_t i = 0; i < user->attrCount(); ++i)
            req.attrs.emplace_back(user->attrName(i), user->attrValue(i).value_or(""));
        req.act = req.attr("act");
        // fileAs may rename the act, so it runs before the responder and hold lookups. The body
        // and content type are filled in afterwards and are still empty when it is called.
        if (state->script.fileAs)
            state->script.fileAs(req);
        req.body = r.body;
        req.contentType = r.header("Content-Type").value_or("");
        auto it = state->responders.find(req.act);
        std::string reply = it != state->responders.end() ? it->second(req)
                            : state->script.defaultReply ? state->script.defaultReply(req.act)
                                                         : std::string("<data/>");
        // A held request is recorded like the others, so a test can wait for it to arrive before
        // calling release().
        state->requests.push_back(req);
        state->changed.notify_all();
        BVPeer::Answer a = BVPeer::Answer::of(200, reply);
        a.hold = state->held.count(req.act) > 0;
        return a;
    });
}

BVPackPeerScript::~BVPackPeerScript()
{
    // A shared host outlives this object: its routes answer 503 once the state has gone.
    if (m_peer)
        m_peer->stop();
}

std::string BVPackPeerScript::host() const
{
    return "127.0.0.1:" + std::to_string(m_on->port());
}

void BVPackPeerScript::respond(const std::string& act, Responder responder)
{
    std::lock_guard<std::mutex> guard(m_state->lock);
    m_state->responders[act] = std::move(responder);
}

void BVPackPeerScript::hold(const std::string& act)
{
    std::lock_guard<std::mutex> guard(m_state->lock);
    m_state->held.insert(act);
}

void BVPackPeerScript::release()
{
    {
        // The marks are cleared before the host lets go, so a request arriving in between is not
        // held with nobody left to release it.
        std::lock_guard<std::mutex> guard(m_state->lock);
        m_state->held.clear();
    }
    if (m_peer || m_state->script.releaseWholeHost) {
        m_on->release();
        return;
    }
    for (const auto& h : m_state->script.handles)
        m_on->release("/" + h + "/");
}

std::vector<BVPackPeerScript::Request> BVPackPeerScript::requests() const
{
    std::lock_guard<std::mutex> guard(m_state->lock);
    return m_state->requests;
}

std::vector<BVPackPeerScript::Request> BVPackPeerScript::requests(const std::string& act) const
{
    std::vector<Request> out;
    for (const Request& r : requests())
        if (r.act == act)
            out.push_back(r);
    return out;
}

std::vector<std::string> BVPackPeerScript::violations() const
{
    std::lock_guard<std::mutex> guard(m_state->lock);
    return m_state->violations;
}

bool BVPackPeerScript::waitRequests(size_t count, int64_t timeoutMs) const
{
    std::unique_lock<std::mutex> guard(m_state->lock);
    // Counts recorded requests of all acts, not violations. It returns at once if enough have
    // already come, and false when the time runs out first.
    return m_state->changed.wait_for(guard, std::chrono::milliseconds(timeoutMs),
                                     [&] { return m_state->requests.size() >= count; });
}

} // namespace BV::Test
