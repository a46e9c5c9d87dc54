#include "tests/support/BVPackPeerSlotScript.h"

#include "core/BVData.h"
#include "tests/support/BVPeerNet.h"

#include <chrono>
#include <condition_variable>
#include <map>
#include <set>
#include <thread>

namespace BV::Test {

struct BVPackPeerSlotScript::State {
    mutable std::mutex lock;
    std::condition_variable changed;
    std::vector<Request> requests;
    std::vector<std::string> violations;
    std::map<std::string, Responder> responders;
    std::set<std::string> held;
    std::vector<std::string> handles;
};

namespace {

const char* const kHandles[] = {"slots_meadow", "slots_orchard"};

std::string defaultReply(const std::string& act)
{
    if (act == "info")
        return "<data><info state=\"spin\" freeround=\"0\" allround=\"0\" winround=\"0\" multiplicator=\"1\"/></data>";
    if (act == "jackpot")
        return "<data><info jackpot_lite=\"0\" jackpot_mega=\"0\"/></data>";
    return "<data/>";
}

} // namespace

std::string BVPackPeerSlotScript::Request::line() const
{
    std::string out;
    for (const auto& [name, value] : attrs)
        out += (out.empty() ? "" : " ") + name + "=" + value;
    return out;
}

std::string BVPackPeerSlotScript::Request::names() const
{
    std::string out;
    for (const auto& a : attrs)
        out += (out.empty() ? "" : ",") + a.first;
    return out;
}

std::string BVPackPeerSlotScript::Request::attr(const std::string& name) const
{
    for (const auto& [n, value] : attrs)
        if (n == name)
            return value;
    return {};
}

BVPackPeerSlotScript::BVPackPeerSlotScript() : m_peer(BVPeerNet::tlsPeer()), m_on(m_peer.get()), m_state(std::make_shared<State>())
{
    m_state->handles.assign(std::begin(kHandles), std::end(kHandles));
    serve("/*");
}

BVPackPeerSlotScript::BVPackPeerSlotScript(BVPeer& host, std::vector<std::string> handles)
    : m_on(&host), m_state(std::make_shared<State>())
{
    m_state->handles = std::move(handles);
    for (const auto& h : m_state->handles)
        serve("/" + h + "/");
}

void BVPackPeerSlotScript::serve(const std::string& path)
{
    std::weak_ptr<State> weak = m_state;
    m_on->handle(path, [weak](const BVPeer::Request& r) {
        auto state = weak.lock();
        if (!state)
            return BVPeer::Answer::of(503, "");
        std::lock_guard<std::mutex> guard(state->lock);
        Request req;
        for (const auto& h : state->handles)
            if (r.path == "/" + h + "/")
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

BVPackPeerSlotScript::~BVPackPeerSlotScript()
{
    // A shared host outlives this object: its routes answer 503 once the state has gone.
    if (m_peer)
        m_peer->stop();
}

std::string BVPackPeerSlotScript::host() const
{
    return "127.0.0.1:" + std::to_string(m_on->port());
}

void BVPackPeerSlotScript::respond(const std::string& act, Responder responder)
{
    std::lock_guard<std::mutex> guard(m_state->lock);
    m_state->responders[act] = std::move(responder);
}

void BVPackPeerSlotScript::hold(const std::string& act)
{
    std::lock_guard<std::mutex> guard(m_state->lock);
    m_state->held.insert(act);
}

void BVPackPeerSlotScript::release()
{
    {
        std::lock_guard<std::mutex> guard(m_state->lock);
        m_state->held.clear();
    }
    if (m_peer) {
        m_peer->release();
        return;
    }
    for (const auto& h : m_state->handles)
        m_on->release("/" + h + "/");
}

std::vector<BVPackPeerSlotScript::Request> BVPackPeerSlotScript::requests() const
{
    std::lock_guard<std::mutex> guard(m_state->lock);
    return m_state->requests;
}

std::vector<BVPackPeerSlotScript::Request> BVPackPeerSlotScript::requests(const std::string& act) const
{
    std::vector<Request> out;
    for (const Request& r : requests())
        if (r.act == act)
            out.push_back(r);
    return out;
}

std::vector<std::string> BVPackPeerSlotScript::violations() const
{
    std::lock_guard<std::mutex> guard(m_state->lock);
    return m_state->violations;
}

bool BVPackPeerSlotScript::waitRequests(size_t count, int64_t timeoutMs) const
{
    std::unique_lock<std::mutex> guard(m_state->lock);
    return m_state->changed.wait_for(guard, std::chrono::milliseconds(timeoutMs),
                                     [&] { return m_state->requests.size() >= count; });
}

} // namespace BV::Test
