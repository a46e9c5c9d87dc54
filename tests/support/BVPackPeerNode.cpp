#include "tests/support/BVPackPeerNode.h"

#include "tests/support/BVPeerNet.h"

#include <chrono>
#include <condition_variable>
#include <regex>
#include <thread>

namespace BV::Test {

namespace {

std::string stamp(size_t value)
{
    std::string s = std::to_string(value);
    return std::string(8 - std::min<size_t>(8, s.size()), '0') + s;
}

bool endsWith(const std::string& text, const std::string& suffix)
{
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

} // namespace

struct BVPackPeerNode::State {
    mutable std::mutex lock;
    mutable std::condition_variable changed;
    std::map<std::string, Responder> responders;
    std::map<std::string, Follower> followers;
    std::vector<Command> commands;
    std::vector<std::string> violations;
    std::map<int32_t, Command> held;
    std::map<size_t, std::string> buffers;
    std::map<size_t, bool> keyed;
    std::optional<std::string> key;
    size_t seq = 0;

    std::string frame(const std::string& elements, size_t conn)
    {
        std::string attrs = " seq=\"" + stamp(++seq) + "\"";
        if (key && !keyed[conn]) {
            keyed[conn] = true;
            attrs += " key=\"" + *key + "\"";
        }
        std::string text = "<pack len=\"00000000\"" + attrs + ">" + elements + "</pack>";
        text.replace(11, 8, stamp(text.size()));
        return text + std::string(1, '\0');
    }

    static std::string answerOf(const Command& c, const std::string& children, int32_t error)
    {
        std::string e = "<msg_stc id=\"" + std::to_string(c.id) + "\" path=\"" + c.path + "\"";
        if (error != 0)
            return e + "><error code=\"" + std::to_string(error) + "\"/>" + children + "</msg_stc>";
        return e + ">" + children + "</msg_stc>";
    }

    // The client's frames on one connection, checked as the node checks them; the requests
    // they carry, in order. Under the lock.
    std::vector<Command> take(size_t conn, const std::string& message)
    {
        std::vector<Command> out;
        std::string& buf = buffers[conn];
        buf += message;
        static const std::regex request(R"re(<cmd_cts id="(\d+)" path="([^"]*)"(/>|>))re");
        for (;;) {
            while (!buf.empty() && buf.front() == '\0')
                buf.erase(0, 1);
            if (buf.size() < 22)
                break;
            if (buf.compare(0, 11, "<pack len=\"") != 0) {
                violations.push_back("no pack at " + buf.substr(0, 22));
                buf.clear();
                break;
            }
            const size_t len = std::stoul(buf.substr(11, 8));
            if (buf.size() < len)
                break;
            std::string text = buf.substr(0, len);
            buf.erase(0, len);
            if (text.size() < 7 || text.compare(text.size() - 7, 7, "</pack>") != 0)
                violations.push_back("pack length does not end the pack: " + text);
            for (std::sregex_iterator it(text.begin(), text.end(), request), end; it != end; ++it) {
                Command c;
                c.id = std::stoi((*it)[1]);
                c.path = (*it)[2];
                const size_t from = static_cast<size_t>(it->position());
                const size_t head = from + static_cast<size_t>(it->length());
                const size_t close = text.find("</cmd_cts>", head);
                const size_t stop = (*it)[3] == "/>" || close == std::string::npos ? head : close + 10;
                c.text = text.substr(from, stop - from);
                c.conn = conn;
                commands.push_back(c);
                out.push_back(c);
            }
        }
        changed.notify_all();
        return out;
    }

    Responder responderOf(const std::string& path) const
    {
        Responder responder;
        for (const auto& [suffix, r] : responders)
            if (endsWith(path, suffix))
                responder = r;
        return responder;
    }
};

BVPackPeerNode::BVPackPeerNode() : m_peer(BVPeerNet::tlsPeer()), m_state(std::make_shared<State>())
{
    std::weak_ptr<State> weak = m_state;
    m_peer->wsHandler([weak](size_t conn, const std::string& message) -> std::vector<std::string> {
        auto s = weak.lock();
        if (!s)
            return {};
        std::lock_guard<std::mutex> lock(s->lock);
        std::vector<std::string> out;
        for (const auto& c : s->take(conn, message)) {
            auto responder = s->responderOf(c.path);
            auto children = responder ? responder(c) : std::optional<std::string>(std::string());
            if (!children) {
                s->held[c.id] = c;
                continue;
            }
            std::string extra;
            for (const auto& [suffix, f] : s->followers)
                if (endsWith(c.path, suffix))
                    extra = f(c);
            out.push_back(s->frame(State::answerOf(c, *children, 0) + extra, conn));
        }
        return out;
    });
}

BVPackPeerNode::~BVPackPeerNode()
{
    m_peer->stop();
}

std::string BVPackPeerNode::url(const std::string& handle) const
{
    return m_peer->wsUrl("/" + handle + "/");
}

std::string BVPackPeerNode::host() const
{
    return "127.0.0.1:" + std::to_string(m_peer->port());
}

void BVPackPeerNode::respond(const std::string& suffix, Responder responder)
{
    std::lock_guard<std::mutex> lock(m_state->lock);
    m_state->responders[suffix] = std::move(responder);
}

void BVPackPeerNode::follow(const std::string& suffix, Follower follower)
{
    std::lock_guard<std::mutex> lock(m_state->lock);
    m_state->followers[suffix] = std::move(follower);
}

std::string BVPackPeerNode::command(const std::string& path, const std::string& children)
{
    return "<cmd_stc path=\"" + path + "\">" + children + "</cmd_stc>";
}

void BVPackPeerNode::hold(const std::string& suffix)
{
    respond(suffix, [](const Command&) { return std::optional<std::string>(); });
}

void BVPackPeerNode::key(std::optional<std::string> key)
{
    std::lock_guard<std::mutex> lock(m_state->lock);
    m_state->key = std::move(key);
}

std::vector<BVPackPeerNode::Command> BVPackPeerNode::commands() const
{
    std::lock_guard<std::mutex> lock(m_state->lock);
    return m_state->commands;
}

std::vector<BVPackPeerNode::Command> BVPackPeerNode::commands(const std::string& suffix) const
{
    std::vector<Command> out;
    for (auto& c : commands())
        if (endsWith(c.path, suffix))
            out.push_back(c);
    return out;
}

std::vector<std::string> BVPackPeerNode::violations() const
{
    std::lock_guard<std::mutex> lock(m_state->lock);
    return m_state->violations;
}

bool BVPackPeerNode::waitCommands(const std::string& suffix, size_t count, int64_t timeoutMs) const
{
    std::unique_lock<std::mutex> lock(m_state->lock);
    return m_state->changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] {
        size_t n = 0;
        for (const auto& c : m_state->commands)
            n += endsWith(c.path, suffix);
        return n >= count;
    });
}

bool BVPackPeerNode::answer(int32_t id, const std::string& children, int32_t error)
{
    std::string bytes;
    size_t conn = 0;
    {
        std::lock_guard<std::mutex> lock(m_state->lock);
        auto it = m_state->held.find(id);
        if (it == m_state->held.end())
            return false;
        conn = it->second.conn;
        bytes = m_state->frame(State::answerOf(it->second, children, error), conn);
        m_state->held.erase(it);
    }
    return m_peer->wsSend(conn, std::move(bytes));
}

bool BVPackPeerNode::push(size_t conn, const std::string& path, const std::string& children)
{
    std::string bytes;
    {
        std::lock_guard<std::mutex> lock(m_state->lock);
        bytes = m_state->frame(command(path, children), conn);
    }
    return m_peer->wsSend(conn, std::move(bytes));
}

bool BVPackPeerNode::raw(size_t conn, std::string bytes)
{
    return m_peer->wsSend(conn, std::move(bytes));
}

std::string BVPackPeerNode::frame(const std::string& elements)
{
    std::lock_guard<std::mutex> lock(m_state->lock);
    return m_state->frame(elements, 0);
}

} // namespace BV::Test
