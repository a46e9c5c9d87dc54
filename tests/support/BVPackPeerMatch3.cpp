#include "tests/support/BVPackPeerMatch3.h"

#include "core/BVData.h"
#include "tests/support/BVPeerNet.h"

#include <chrono>
#include <condition_variable>
#include <map>
#include <set>
#include <thread>

namespace BV::Test {

struct BVPackPeerMatch3::State {
    mutable std::mutex lock;
    std::condition_variable changed;
    std::vector<Request> requests;
    std::vector<std::string> violations;
    std::map<std::string, Responder> responders;
    std::set<std::string> held;
};

namespace {

const char* const kHandles[] = {"slots_m3goldbag", "slots_m3goldbag2", "slots_m3dragon"};

std::string defaultReply(const std::string& act)
{
    if (act == "step")
        return "<data ok=\"1\"/>";
    if (act == "start")
        return "<data><info board=\"\"/></data>";
    return "<data/>";
}

} // namespace

std::string BVPackPeerMatch3::Request::line() const
{
    std::string out;
    for (const auto& [name, value] : attrs)
        out += (out.empty() ? "" : " ") + name + "=" + value;
    return out;
}

std::string BVPackPeerMatch3::Request::names() const
{
    std::string out;
    for (const auto& a : attrs)
        out += (out.empty() ? "" : ",") + a.first;
    return out;
}

std::string BVPackPeerMatch3::Request::attr(const std::string& name) const
{
    for (const auto& [n, value] : attrs)
        if (n == name)
            return value;
    return {};
}

BVPackPeerMatch3::BVPackPeerMatch3() : m_peer(BVPeerNet::tlsPeer()), m_state(std::make_shared<State>())
{
    m_on = m_peer.get();
    serve("/*");
}

BVPackPeerMatch3::BVPackPeerMatch3(BVPeer& host) : m_on(&host), m_state(std::make_shared<State>())
{
    for (const char* h : kHandles)
        serve("/" + std::string(h) + "/");
}

void BVPackPeerMatch3::violation(const std::string& what)
{
    std::lock_guard<std::mutex> guard(m_state->lock);
    m_state->violations.push_back(what);
    m_state->changed.notify_all();
}

void BVPackPeerMatch3::serve(const std::string& path)
{
    std::weak_ptr<State> weak = m_state;
    m_on->handle(path, [weak](const BVPeer::Request& r) {
        auto state = weak.lock();
        if (!state)
            return BVPeer::Answer::of(503, "");
        std::lock_guard<std::mutex> guard(state->lock);
        Request req;
        for (const char* h : kHandles)
            if (r.path == "/" + std::string(h) + "/")
                req.handle = h;
        auto data = Common::BVData::bvDataFromString(r.body);
        auto user = data ? data->node("user") : nullptr;
        if (req.handle.empty() || r.method != "POST" || !data || !data->isName("data") || data->nodeCount() != 1 ||
            !user) {
            state->violations.push_back(r.method + " " + r.path + " " + r.body);
            state->changed.notify_all();
            return BVPeer::Answer::of(404, "not found");
        }
        for (int32_t i = 0; i < user->attrCount(); ++i)
            req.attrs.emplace_back(user->attrName(i), user->attrValue(i).value_or(""));
        req.act = req.attr("act");
        if (req.act == "finish" && req.attr("escape") == "1")
            req.act = "escape";
        req.body = r.body;
        req.contentType = r.header("Content-Type").value_or("");
        auto it = state->responders.find(req.act);
        std::string reply = it != state->responders.end() ? it->second(req) : defaultReply(req.act);
        state->requests.push_back(req);
        state->changed.notify_all();
        BVPeer::Answer a = BVPeer::Answer::of(200, reply);
        a.hold = state->held.count(req.act) > 0;
        return a;
    });
}

BVPackPeerMatch3::~BVPackPeerMatch3()
{
    if (m_peer)
        m_peer->stop();
}

std::string BVPackPeerMatch3::host() const
{
    return "127.0.0.1:" + std::to_string(m_on->port());
}

void BVPackPeerMatch3::respond(const std::string& act, Responder responder)
{
    std::lock_guard<std::mutex> guard(m_state->lock);
    m_state->responders[act] = std::move(responder);
}

void BVPackPeerMatch3::hold(const std::string& act)
{
    std::lock_guard<std::mutex> guard(m_state->lock);
    m_state->held.insert(act);
}

void BVPackPeerMatch3::release()
{
    {
        std::lock_guard<std::mutex> guard(m_state->lock);
        m_state->held.clear();
    }
    m_on->release();
}

std::vector<BVPackPeerMatch3::Request> BVPackPeerMatch3::requests() const
{
    std::lock_guard<std::mutex> guard(m_state->lock);
    return m_state->requests;
}

std::vector<BVPackPeerMatch3::Request> BVPackPeerMatch3::requests(const std::string& act) const
{
    std::vector<Request> out;
    for (const Request& r : requests())
        if (r.act == act)
            out.push_back(r);
    return out;
}

std::vector<std::string> BVPackPeerMatch3::violations() const
{
    std::lock_guard<std::mutex> guard(m_state->lock);
    return m_state->violations;
}

bool BVPackPeerMatch3::waitRequests(size_t count, int64_t timeoutMs) const
{
    std::unique_lock<std::mutex> guard(m_state->lock);
    return m_state->changed.wait_for(guard, std::chrono::milliseconds(timeoutMs),
                                     [&] { return m_state->requests.size() >= count; });
}

} // namespace BV::Test
