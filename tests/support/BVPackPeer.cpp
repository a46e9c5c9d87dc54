#include "tests/support/BVPackPeer.h"

#include "core/BVCommon.h"
#include "core/BVData.h"
#include "tests/support/BVPeerNet.h"

#include <chrono>
#include <condition_variable>
#include <map>
#include <set>
#include <thread>

namespace BV::Test {

using Common::BVCommon;
using Common::BVData;
using Common::BVDataPtr;

namespace {

std::string pad8(size_t v)
{
    std::string s = std::to_string(v);
    return std::string(s.size() < 8 ? 8 - s.size() : 0, '0') + s;
}

std::string attrText(const BVDataPtr& node, const char* name)
{
    return node ? node->attrStr(name).value_or("") : std::string();
}

} // namespace

struct BVPackPeer::Impl {
    mutable std::mutex mutex;
    std::condition_variable cv;
    std::map<std::string, Responder> responders;
    std::set<std::string> held;
    std::vector<Command> commands;
    size_t packs = 0;
    bool record = true;
    std::optional<std::string> locator;
    std::optional<std::string> global;
    size_t locatorCount = 0;
    size_t globalCount = 0;
    std::string authHost; // "127.0.0.1:port" of the TLS peer, empty when none
    BVPeer* peer = nullptr;

    std::optional<std::string> answerOf(const Command& c)
    {
        Responder r;
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (record)
                commands.push_back(c);
            if (held.count(c.path)) {
                cv.notify_all();
                return std::nullopt;
            }
            auto it = responders.find(c.path);
            if (it != responders.end())
                r = it->second;
        }
        cv.notify_all();
        if (r)
            return r(c);
        return defaultAnswer(c);
    }

    static std::optional<std::string> defaultAnswer(const Command& c)
    {
        if (c.path == "/session/user/logon" || c.path == "/session/user/register") {
            // A proxy-kind answer with the logon's "ok" element inside it, not wrapped again.
            bool guest = c.text.find("action=\"logon_guest\"") != std::string::npos;
            std::string kind = answerKind(c.kind);
            return "<" + kind + " id=\"" + std::to_string(c.id) + "\" path=\"" + c.path + "\">" +
                   logonOk(kDefaultLocation, guest) + "</" + kind + ">";
        }
        if (c.path == "/gamer/top_stars")
            return ok(c, "<games><game id=\"1\" stars=\"3\"/><game id=\"2\" stars=\"1\"/></games>");
        if (c.path == "/bankerfun/balance_get")
            return ok(c, "<user balance=\"" + codedBalance(kBalance) + "\"/>");
        return ok(c);
    }

    Command parse(const BVDataPtr& e, size_t pack, bool http)
    {
        Command c;
        c.kind = e->name();
        c.id = e->attrInt("id");
        c.path = attrText(e, "path");
        c.text = e->toString();
        c.pack = pack;
        c.http = http;
        if (auto user = e->node("user"))
            for (int32_t i = 0; i < user->attrCount(); ++i)
                c.attrs.emplace_back(user->attrName(i), user->attrValue(i).value_or(""));
        return c;
    }

    std::vector<std::string> onWs(const std::string& message)
    {
        std::string text = message;
        while (!text.empty() && text.back() == '\0')
            text.pop_back();
        auto doc = BVData::bvDataFromString(text);
        if (!doc || !doc->isName("pack"))
            return {};
        size_t pack;
        {
            std::lock_guard<std::mutex> lock(mutex);
            pack = packs++;
        }
        std::string answers;
        for (int32_t i = 0; i < doc->nodeCount(); ++i) {
            auto c = parse(doc->node(i), pack, false);
            if (auto a = answerOf(c))
                answers += *a;
        }
        if (answers.empty())
            return {};
        return {frame(answers)};
    }

    BVPeer::Answer onProxy(const BVPeer::Request& request)
    {
        auto e = BVData::bvDataFromString(request.body);
        BVPeer::Answer answer;
        if (!e) {
            answer.status = 400;
            answer.body = "bad request";
            return answer;
        }
        size_t pack;
        {
            std::lock_guard<std::mutex> lock(mutex);
            pack = packs++;
        }
        auto a = answerOf(parse(e, pack, true));
        // A held command keeps its HTTP exchange open (peer().release("/proxy") ends it).
        answer.hold = !a;
        answer.body = a.value_or("");
        answer.headers.emplace_back("Content-Type", "text/xml");
        return answer;
    }
};

const std::string& BVPackPeer::key()
{
    static const std::string s_key = [] {
        std::string k;
        const char* alphabet = "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789";
        for (int i = 0; i < 128; ++i)
            k += alphabet[(i * 7 + 3) % 57];
        return k;
    }();
    return s_key;
}

BVPackPeer::BVPackPeer() : BVPackPeer(0) {}

BVPackPeer::BVPackPeer(uint16_t port) : m_peer(std::make_unique<BVPeer>(BVPeer::Options{false, {}, port})), m_impl(std::make_shared<Impl>())
{
    m_impl->peer = m_peer.get();
    std::weak_ptr<Impl> weak = m_impl;
    // The global document and the locator: the scripted body, else the default one.
    auto scripted = [this, weak](const char* path, size_t Impl::*count, std::optional<std::string> Impl::*body,
                                 std::string (BVPackPeer::*fallback)() const) {
        m_peer->handle(path, [this, weak, count, body, fallback](const BVPeer::Request&) {
            BVPeer::Answer a;
            auto impl = weak.lock();
            if (!impl)
                return a;
            std::optional<std::string> text;
            {
                std::lock_guard<std::mutex> lock(impl->mutex);
                ++((*impl).*count);
                text = (*impl).*body;
            }
            impl->cv.notify_all();
            a.body = text ? *text : (this->*fallback)();
            return a;
        });
    };
    scripted("/global", &Impl::globalCount, &Impl::global, &BVPackPeer::globalDocument);
    scripted("/locator", &Impl::locatorCount, &Impl::locator, &BVPackPeer::locatorOk);
    m_peer->handle("/proxy", [weak](const BVPeer::Request& r) {
        auto impl = weak.lock();
        return impl ? impl->onProxy(r) : BVPeer::Answer{};
    });
    m_peer->wsHandler([weak](size_t, const std::string& message) {
        auto impl = weak.lock();
        return impl ? impl->onWs(message) : std::vector<std::string>{};
    });
}

BVPackPeer::~BVPackPeer()
{
    if (m_auth)
        m_auth->stop();
    m_peer->stop();
}

BVPeer& BVPackPeer::authPeer()
{
    if (!m_auth) {
        m_auth = BVPeerNet::tlsPeer();
        std::lock_guard<std::mutex> lock(m_impl->mutex);
        m_impl->authHost = "127.0.0.1:" + std::to_string(m_auth->port());
    }
    return *m_auth;
}

std::string BVPackPeer::globalUrl() const { return m_peer->httpUrl("/global"); }
std::string BVPackPeer::locatorUrl() const { return m_peer->httpUrl("/locator"); }
std::string BVPackPeer::proxyHttp() const { return m_peer->httpUrl("/proxy"); }
std::string BVPackPeer::proxySock() const { return m_peer->wsUrl("/ws"); }

std::string BVPackPeer::globalDocument() const
{
    return "<d><gs><g u=\"" + BVCommon::urlEncode(globalUrl()) + "\"/></gs><ls><l u=\"" +
           BVCommon::urlEncode(locatorUrl()) + "\"/></ls></d>";
}

void BVPackPeer::locatorBody(std::optional<std::string> body)
{
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    m_impl->locator = std::move(body);
}

void BVPackPeer::globalBody(std::optional<std::string> body)
{
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    m_impl->global = std::move(body);
}

size_t BVPackPeer::locatorCount() const
{
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    return m_impl->locatorCount;
}

size_t BVPackPeer::globalCount() const
{
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    return m_impl->globalCount;
}

std::string BVPackPeer::locatorOk() const
{
    std::string auth;
    {
        std::lock_guard<std::mutex> lock(m_impl->mutex);
        auth = m_impl->authHost;
    }
    std::string self = "127.0.0.1:" + std::to_string(m_peer->port());
    if (auth.empty())
        auth = self;
    return "<ok><client version=\"1.0\" ip=\"127.0.0.1\" country=\"7\" city=\"12\" language=\"2\" geo=\"yes\" gui=\"de\"/>"
           "<config><version v=\"1.1\" content=\"https://example.invalid/app\"/>"
           "<show announce=\"no\" emergency=\"no\" announce_period=\"60\"/>"
           "<connect><proxy cgi=\"" + proxyHttp() + "\" sock=\"" + proxySock() + "\"/></connect>"
           "<urls auth=\"" + auth + "\" cgi=\"" + auth + "\" img=\"" + self + "\" ps=\"" + self + "\" single=\"" + self +
           "\" nodejs=\"" + self + "\"/></config></ok>";
}

void BVPackPeer::respond(const std::string& path, Responder responder)
{
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    m_impl->responders[path] = std::move(responder);
}

void BVPackPeer::holdPath(const std::string& path)
{
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    m_impl->held.insert(path);
}

void BVPackPeer::record(bool keep)
{
    {
        std::lock_guard<std::mutex> lock(m_impl->mutex);
        m_impl->record = keep;
    }
    m_peer->record(keep);
}

void BVPackPeer::answerPath(const std::string& path)
{
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    m_impl->held.erase(path);
}

std::vector<BVPackPeer::Command> BVPackPeer::commands() const
{
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    return m_impl->commands;
}

std::vector<BVPackPeer::Command> BVPackPeer::commands(const std::string& path) const
{
    std::vector<Command> out;
    for (auto& c : commands())
        if (c.path == path)
            out.push_back(c);
    return out;
}

bool BVPackPeer::waitCommand(const std::string& path, size_t count, int64_t timeoutMs) const
{
    std::unique_lock<std::mutex> lock(m_impl->mutex);
    return m_impl->cv.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] {
        size_t n = 0;
        for (auto& c : m_impl->commands)
            if (c.path == path)
                ++n;
        return n >= count;
    });
}

size_t BVPackPeer::packCount() const
{
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    return m_impl->packs;
}

bool BVPackPeer::sendRaw(const std::string& bytes)
{
    size_t count = m_peer->wsCount();
    if (count == 0)
        return false;
    return m_peer->wsSend(count - 1, bytes, true);
}

bool BVPackPeer::send(const std::string& elements)
{
    return sendRaw(frame(elements));
}

bool BVPackPeer::push(const std::string& path, const std::string& payload, std::optional<int32_t> id)
{
    std::string element = "<cmd_stc";
    if (id)
        element += " id=\"" + std::to_string(*id) + "\"";
    element += " path=\"" + path + "\">" + payload + "</cmd_stc>";
    return send(element);
}

std::string BVPackPeer::frame(const std::string& elements, int32_t seq)
{
    std::string head = "<pack len=\"00000000\" seq=\"" + pad8(static_cast<size_t>(seq)) +
                       "\" hsh=\"00000000\" sgn=\"0000000000000000\">";
    std::string text = head + elements + "</pack>";
    text.replace(11, 8, pad8(text.size()));
    return text + std::string(1, '\0');
}

std::string BVPackPeer::answerKind(const std::string& kind)
{
    if (kind == "cmd_ctr")
        return "msg_rtc";
    if (kind == "cmd_ctp")
        return "msg_ptc";
    return "msg_stc";
}

std::string BVPackPeer::ok(const Command& c, const std::string& inner)
{
    std::string kind = answerKind(c.kind);
    std::string head = "<" + kind + " id=\"" + std::to_string(c.id) + "\" path=\"" + c.path + "\">";
    if (kind == "msg_stc")
        return head + inner + "</" + kind + ">";
    return head + "<ok>" + inner + "</ok></" + kind + ">";
}

std::string BVPackPeer::error(const Command& c, int32_t code)
{
    std::string kind = answerKind(c.kind);
    return "<" + kind + " id=\"" + std::to_string(c.id) + "\" path=\"" + c.path + "\"><error code=\"" +
           std::to_string(code) + "\"/></" + kind + ">";
}

std::string BVPackPeer::codedBalance(int64_t balance)
{
    return BVCommon::urlEncode(BVCommon::xorEncode(std::to_string(balance), key()));
}

std::string BVPackPeer::logonOk(const std::string& location, bool guest)
{
    std::string user = "<user id=\"" + std::to_string(kUser) + "\" balance=\"" + codedBalance(kBalance) +
                       "\" register=\"2020-01-02 10:11:12\" gender=\"1\" language=\"2\" country=\"7\" avatar=\"3\""
                       " status=\"1\" rating=\"250\" birthday=\"2000-01-01\" color=\"FF0000\""
                       " place_language=\"2\" place_country=\"7\" place_city=\"12\"";
    if (!guest)
        user += " login=\"" + BVCommon::urlEncode("player") + "\" password=\"" + BVCommon::urlEncode("Pa55word!") +
                "\" nick=\"" + BVCommon::urlEncode("Player One") + "\"";
    user += "/>";
    return "<ok><project version=\"2.0\"/><session hsh=\"" + std::string(kHsh) + "\" sid=\"" + kSid + "\" key=\"" +
           key() + "\"/>" + user + location + "</ok>";
}

} // namespace BV::Test
