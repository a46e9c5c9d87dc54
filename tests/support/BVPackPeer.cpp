/*
 * Plays the game service for client tests: it serves the global document, the locator, an HTTP
 * proxy and a WebSocket from scripted or default answers, and checks the stamps of each pack the
 * client sends. A pack goes through the stamp check, is parsed into commands, and each command is
 * recorded and then held, scripted or answered by default. Handlers and test calls meet in one
 * Impl behind one mutex, and its condition variable wakes the waiting calls. Identities in
 * outgoing text are learned before it is sent, so later packs signed with them pass. Violations
 * not taken by the test are reported by the destructor.
 */
#include "tests/support/BVPackPeer.h"

#include "core/BVCommon.h"
#include "core/BVData.h"
#include "session/BVSessionPack.h"
#include "tests/support/BVPeerNet.h"

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <condition_variable>
#include <iostream>
#include <map>
#include <set>
#include <thread>
#include <tuple>
#include <utility>

namespace BV::Test {

using Common::BVCommon;
using Common::BVData;
using Common::BVDataPtr;

namespace {

std::string pad8(size_t v)
{
    // Pads on the left and never cuts: 42 gives "00000042", a number of nine digits stays nine
    // digits long.
    std::string s = std::to_string(v);
    return std::string(s.size() < 8 ? 8 - s.size() : 0, '0') + s;
}

std::string attrText(const BVDataPtr& node, const char* name)
{
    // A null node and a missing attribute both read as "", which the digit checks then refuse.
    return node ? node->attrStr(name).value_or("") : std::string();
}

bool eightDigits(const std::string& s)
{
    // Callers run this before std::stoll, which throws on text that is no number; eight plain
    // digits also rule out a sign and cannot overflow.
    return s.size() == 8 && s.find_first_not_of("0123456789") == std::string::npos;
}

// The session identity a pack is stamped with: none before a logon, else what a logon
// answer handed out.
struct Identity {
    std::string hsh, sid, key;
    bool operator<(const Identity& o) const
    {
        // All three fields take part, so two sessions with the same hsh but another sid or key
        // stay two entries in the set.
        return std::tie(hsh, sid, key) < std::tie(o.hsh, o.sid, o.key);
    }
    // The proxy takes an hsh of 8 letters or digits; anything else goes as eight zeros.
    std::string hshStamp() const
    {
        bool plain = hsh.size() == 8;
        // The cast matters: std::isalnum is undefined for a negative char. An empty hsh already
        // failed on its size, so a pack before a logon is stamped with zeros too.
        for (char c : hsh)
            plain = plain && std::isalnum(static_cast<unsigned char>(c));
        return plain ? hsh : std::string("00000000");
    }
};

// Value of attribute `name` inside one element's tag text, or "".
std::string tagAttr(const std::string& tag, const std::string& name)
{
    for (size_t at = tag.find(name + "=\""); at != std::string::npos; at = tag.find(name + "=\"", at + 1)) {
        // Takes whole names only: a search for "id" also hits the tail of "sid", where the
        // character before is no space, and moves on.
        if (at > 0 && tag[at - 1] != ' ')
            continue;
        // Steps over the name, the equals sign and the opening quote: a "sid" found at 9 has its
        // value from 14.
        size_t begin = at + name.size() + 2;
        size_t end = tag.find('"', begin);
        return end == std::string::npos ? std::string() : tag.substr(begin, end - begin);
    }
    return {};
}

std::string clipped(const std::string& text)
{
    return text.size() > 160 ? text.substr(0, 160) + "..." : text;
}

} // namespace

// State shared by the peer's handlers and the test's calls. The mutex is not recursive, so it is
// released before a responder, learn() or violation() runs: each of those may take it again.
struct BVPackPeer::Impl {
    mutable std::mutex mutex;
    std::condition_variable cv;
    std::map<std::string, Responder> responders;
    // Paths whose commands are recorded but get no answer. A hold wins over a responder set for
    // the same path.
    std::set<std::string> held;
    std::vector<Command> waiting; // held WebSocket commands not yet answered
    std::vector<Command> commands;
    // Packs of both transports that could be parsed, badly stamped ones included. Its value before
    // the increment becomes the number of the pack in its commands.
    size_t packs = 0;
    bool record = true;
    // Scripted bodies; nullopt means the default document, while an empty string is served as an
    // empty body.
    std::optional<std::string> locator;
    std::optional<std::string> global;
    size_t locatorCount = 0;
    size_t globalCount = 0;
    std::string authHost; // "127.0.0.1:port" of the TLS peer, empty when none
    BVPeer* peer = nullptr;

    // ---- Stamp check of what the client sends
    // Identities a pack may be signed with: none, the default logon's (also what a test hands
    // the client directly), and every one the peer's answers handed out since.
    std::set<Identity> identities{Identity{}, Identity{kHsh, kSid, key()}};
    // The highest seq seen on each connection. A connection not listed counts as -1, so that its
    // first pack may be numbered 0.
    std::map<size_t, int64_t> lastSeq; // per WebSocket connection
    std::vector<std::string> violations;

    // Call it without the mutex held: it locks for itself, then wakes waitViolations().
    void violation(const std::string& why, const std::string& text)
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            violations.push_back(why + ": " + clipped(text));
        }
        cv.notify_all();
    }

    // Learns the identities in text the peer sends: each "session" element's hsh, sid and key.
    void learn(const std::string& text)
    {
        for (size_t at = text.find("<session"); at != std::string::npos; at = text.find("<session", at + 1)) {
            // The name is eight characters long with its bracket; the one after it tells a session
            // element from a longer name that starts the same way.
            char next = at + 8 < text.size() ? text[at + 8] : '\0';
            if (next != ' ' && next != '/' && next != '>')
                continue;
            // With no closing bracket the count is huge and substr stops at the end of the text.
            std::string tag = text.substr(at, text.find('>', at) - at);
            std::lock_guard<std::mutex> lock(mutex);
            identities.insert(Identity{tagAttr(tag, "hsh"), tagAttr(tag, "sid"), tagAttr(tag, "key")});
        }
    }

    // The length is counted here, from the bytes that came; the signature routine is the
    // deployment's (the client's BVPackConfig), fed with that length.
    std::optional<std::string> stampFault(const std::string& len, const std::string& seq, const std::string& hsh,
                                          const std::string& sgn, size_t size)
    {
        // Gives the first fault found, nullopt for a good stamp. The order counts: digits are
        // checked before each std::stoll. A len of 00000120 on 118 bytes is reported with both
        // numbers.
        if (!eightDigits(len))
            return "len is not 8 digits";
        if (std::stoll(len) != static_cast<int64_t>(size))
            return "len " + len + " but the pack has " + std::to_string(size) + " bytes";
        if (!eightDigits(seq))
            return "seq is not 8 digits";
        // Works on a copy, so the signatures are computed without keeping the other threads off
        // the lock.
        std::set<Identity> known;
        {
            std::lock_guard<std::mutex> lock(mutex);
            known = identities;
        }
        bool hshKnown = false;
        // Several identities can share one stamp, as all without a plain hsh go as zeros. A
        // signature that does not match therefore only moves on to the next identity; the verdict
        // falls after the last.
        for (const auto& id : known) {
            if (hsh != id.hshStamp())
                continue;
            hshKnown = true;
            if (sgn == Modules::BVSessionPack::signMake(static_cast<int64_t>(size), std::stoll(seq), id.sid, id.key))
                return std::nullopt;
        }
        // Tells a session the client was never given from a known one that signed wrongly.
        if (!hshKnown)
            return "hsh " + hsh + " was never handed out";
        return "sgn " + sgn + " does not sign len " + pad8(size) + " and seq " + seq;
    }

    // A WebSocket pack: the fixed head the proxy reads, the stamps, and a sequence that only
    // grows on a connection (the bind pack that opens one is numbered 0).
    void checkWs(size_t conn, const std::string& text, const BVDataPtr& doc)
    {
        // Compares the raw text, since the parsed document no longer shows the order of the
        // attributes. These 11 characters put the len digits at offset 11, where frame() writes
        // them too.
        if (text.compare(0, 11, "<pack len=\"") != 0) {
            violation("pack does not open with <pack len=\"", text);
            return;
        }
        const std::string seq = attrText(doc, "seq");
        if (auto fault = stampFault(attrText(doc, "len"), seq, attrText(doc, "hsh"), attrText(doc, "sgn"), text.size())) {
            violation(*fault, text);
            return;
        }
        // stampFault() has passed, so seq is eight digits and converts.
        const int64_t n = std::stoll(seq);
        const bool bind = doc->nodeCount() == 1 && attrText(doc->node(0), "path") == "/session/user/bind";
        int64_t last;
        {
            // Read and update share one lock. Only a higher number is stored: after 5, a late 3 is
            // a violation and leaves 5 in place, so a following 6 passes.
            std::lock_guard<std::mutex> lock(mutex);
            auto it = lastSeq.find(conn);
            last = it == lastSeq.end() ? -1 : it->second;
            if (n > last)
                lastSeq[conn] = n;
        }
        // In the second case n is above 0 and not above last, so last is at least 1 and the cast
        // never meets the -1 of a new connection.
        if (n == 0 && !bind)
            violation("seq 0 on a pack that is not the bind", text);
        else if (n != 0 && n <= last)
            violation("seq " + seq + " after seq " + pad8(static_cast<size_t>(last)) + " on the connection", text);
    }

    // An HTTP pack: the stamps travel as headers.
    void checkHttp(const BVPeer::Request& request)
    {
        // A missing header reads as "" and fails as not being 8 digits.
        auto header = [&](const char* name) { return request.header(name).value_or(""); };
        // No growth is checked here, as HTTP exchanges have no connection number to count on; seq
        // only has to be 1 or more.
        const std::string seq = header("x-tovkpackseq");
        if (auto fault = stampFault(header("x-tovkpacklen"), seq, header("x-tovkpackhsh"), header("x-tovkpacksgn"),
                                    request.body.size()))
            violation("http " + *fault, request.body);
        else if (std::stoll(seq) < 1)
            violation("http seq 0", request.body);
    }

    // The one way from a command to its answer for both transports. Returns nullopt when the path
    // is held or the responder itself gives none.
    std::optional<std::string> answerOf(const Command& c)
    {
        Responder r;
        {
            std::lock_guard<std::mutex> lock(mutex);
            // Recorded before the hold is looked at, so waitCommand() also sees held commands.
            if (record)
                commands.push_back(c);
            if (held.count(c.path)) {
                // Only WebSocket commands queue for answerHeld(); a held HTTP command is kept open
                // by its own exchange.
                if (!c.http)
                    waiting.push_back(c);
                cv.notify_all();
                return std::nullopt;
            }
            auto it = responders.find(c.path);
            // The responder is copied and called after the lock is gone, so it may call methods of
            // this peer that lock, such as commands() or push().
            if (it != responders.end())
                r = it->second;
        }
        cv.notify_all();
        auto answer = r ? r(c) : defaultAnswer(c);
        // Learned before the answer leaves, or the client could sign with a new identity that the
        // check does not know yet.
        if (answer)
            learn(*answer);
        return answer;
    }

    // Answers for paths without a responder. A path not named here gets an empty ok, so a test
    // scripts only what it cares about.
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

    // The text is the parsed element written out again, not a slice of the message. Only
    // attributes of a "user" child are collected; without one the list stays empty.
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

    std::vector<std::string> onWs(size_t conn, const std::string& message)
    {
        std::string text = message;
        // A closing zero byte ends a message, as in frame(), and is not part of the length the
        // pack states.
        while (!text.empty() && text.back() == '\0')
            text.pop_back();
        auto doc = BVData::bvDataFromString(text);
        if (!doc || !doc->isName("pack")) {
            violation("frame is not a pack", text);
            return {};
        }
        // A faulty stamp is noted but the commands are still answered, so the test runs on and
        // fails through the violation.
        checkWs(conn, text, doc);
        size_t pack;
        {
            std::lock_guard<std::mutex> lock(mutex);
            pack = packs++;
        }
        // Answers to one pack go back in one pack, in the order of the commands. Of three commands
        // with the second held, the first and third are answered together.
        std::string answers;
        for (int32_t i = 0; i < doc->nodeCount(); ++i) {
            auto c = parse(doc->node(i), pack, false);
            if (auto a = answerOf(c))
                answers += *a;
        }
        // With everything held, nothing is sent, not even an empty pack.
        if (answers.empty())
            return {};
        return {frame(answers)};
    }

    // The body is one bare command, not a pack around several. It counts as a pack of its own.
    BVPeer::Answer onProxy(const BVPeer::Request& request)
    {
        auto e = BVData::bvDataFromString(request.body);
        BVPeer::Answer answer;
        if (!e) {
            violation("http pack is not xml", request.body);
            answer.status = 400;
            answer.body = "bad request";
            return answer;
        }
        checkHttp(request);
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
        // 7 and 57 share no factor, so the walk meets all 57 characters before it repeats. The key
        // is the same in each run, which lets the stamps be checked.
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
    // The handlers are stored in the peer, so they hold the state weakly; one that finds it gone
    // returns an empty answer.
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
                // Every fetch counts, scripted or not. The fallback runs after the lock is
                // released, because locatorOk() takes the same mutex.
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
    m_peer->wsHandler([weak](size_t conn, const std::string& message) {
        auto impl = weak.lock();
        return impl ? impl->onWs(conn, message) : std::vector<std::string>{};
    });
}

BVPackPeer::~BVPackPeer()
{
    // Stopped before the list is read: a pack handled later would be missing from the report.
    if (m_auth)
        m_auth->stop();
    m_peer->stop();
    // A client that stamps a pack wrongly fails the test that ran it, even when every answer
    // it got was what the test wanted.
    auto left = violations();
    if (left.empty())
        return;
    std::string list;
    for (const auto& v : left)
        list += "\n  " + v;
    // Outside a running test, as in a standalone program, there is no test to fail, so the list
    // goes to the error stream.
    if (::testing::UnitTest::GetInstance()->current_test_info())
        ADD_FAILURE() << "the game service peer received " << left.size() << " badly stamped pack(s):" << list;
    else
        std::cerr << "bv_service_peer: " << left.size() << " badly stamped pack(s):" << list << std::endl;
}

std::vector<std::string> BVPackPeer::violations() const
{
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    return m_impl->violations;
}

std::vector<std::string> BVPackPeer::takeViolations()
{
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    // Empties the list, so a test that provokes bad stamps takes them here and the destructor
    // finds nothing to report.
    return std::exchange(m_impl->violations, {});
}

bool BVPackPeer::waitViolations(size_t count, int64_t timeoutMs) const
{
    std::unique_lock<std::mutex> lock(m_impl->mutex);
    return m_impl->cv.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                               [&] { return m_impl->violations.size() >= count; });
}

BVPeer& BVPackPeer::authPeer()
{
    // Made on first use. From then on locatorOk() names its host for auth and cgi, so ask for it
    // before the client fetches the locator.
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
    // nullopt brings the default document back.
    m_impl->locator = std::move(body);
}

std::string BVPackPeer::locatorAnswer() const
{
    {
        // Same choice as the /locator handler, without counting a fetch. The lock ends before
        // locatorOk(), which locks again.
        std::lock_guard<std::mutex> lock(m_impl->mutex);
        if (m_impl->locator)
            return *m_impl->locator;
    }
    return locatorOk();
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
    // Without a TLS peer, auth and cgi point at the plain peer like the other hosts.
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
    // Replaces an earlier responder for the path; an empty one brings the default answer back.
    m_impl->responders[path] = std::move(responder);
}

void BVPackPeer::holdPath(const std::string& path)
{
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    m_impl->held.insert(path);
}

// Lifts the hold and answers the waiting WebSocket commands in the order they came: by the given
// responder, else the scripted one, else the default. Returns how many answers were sent.
size_t BVPackPeer::answerHeld(const std::string& path, Responder responder)
{
    std::vector<Command> due;
    Responder scripted;
    {
        std::lock_guard<std::mutex> lock(m_impl->mutex);
        // Lifted under the same lock that collects the queue: a command arriving meanwhile is
        // either collected here or answered directly.
        m_impl->held.erase(path);
        auto& w = m_impl->waiting;
        for (auto it = w.begin(); it != w.end();)
            if (it->path == path) {
                due.push_back(std::move(*it));
                it = w.erase(it);
            } else {
                ++it;
            }
        if (!responder) {
            auto it = m_impl->responders.find(path);
            if (it != m_impl->responders.end())
                scripted = it->second;
        }
    }
    size_t sent = 0;
    for (const auto& c : due) {
        auto a = responder ? responder(c) : scripted ? scripted(c) : Impl::defaultAnswer(c);
        // Each answer travels in a pack of its own, and send() learns its identities. A command
        // without an answer, or whose sending failed, is not queued again.
        if (a && send(*a))
            ++sent;
    }
    return sent;
}

void BVPackPeer::record(bool keep)
{
    {
        std::lock_guard<std::mutex> lock(m_impl->mutex);
        // Turning it off keeps what is recorded but adds nothing, so waitCommand() no longer sees
        // new commands.
        m_impl->record = keep;
    }
    m_peer->record(keep);
}

void BVPackPeer::answerPath(const std::string& path)
{
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    // Frees later commands only; those already waiting stay queued until answerHeld().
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
    // commands() does the locking; taking the mutex here as well would deadlock.
    for (auto& c : commands())
        if (c.path == path)
            out.push_back(c);
    return out;
}

bool BVPackPeer::waitCommand(const std::string& path, size_t count, int64_t timeoutMs) const
{
    std::unique_lock<std::mutex> lock(m_impl->mutex);
    return m_impl->cv.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] {
        // Counts from the start of the record, not from this call: with one earlier command, a
        // count of 2 needs just one more.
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
    m_impl->learn(bytes);
    size_t count = m_peer->wsCount();
    if (count == 0)
        return false;
    // Goes to the connection opened last: of three, the one numbered 2. The bytes are sent as
    // given, so a test can send a malformed frame.
    return m_peer->wsSend(count - 1, bytes, true);
}

bool BVPackPeer::send(const std::string& elements)
{
    return sendRaw(frame(elements));
}

bool BVPackPeer::push(const std::string& path, const std::string& payload, std::optional<int32_t> id)
{
    std::string element = "<cmd_stc";
    // Without an id the attribute is left out altogether.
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
    // Works because the eight zeros are replaced by eight digits, so the length stated stays true.
    // With no elements the text is 81 bytes and len becomes 00000081; the closing zero byte is
    // added after and not counted.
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
    // This kind carries its content directly; the other two wrap it in an ok element.
    if (kind == "msg_stc")
        return head + inner + "</" + kind + ">";
    return head + "<ok>" + inner + "</ok></" + kind + ">";
}

std::string BVPackPeer::error(const Command& c, int32_t code)
{
    std::string kind = answerKind(c.kind);
    // The casino tables' answers name the error by id, the others by code: both are written.
    const std::string n = std::to_string(code);
    return "<" + kind + " id=\"" + std::to_string(c.id) + "\" path=\"" + c.path + "\"><error code=\"" + n +
           "\" id=\"" + n + "\"/></" + kind + ">";
}

std::string BVPackPeer::codedBalance(int64_t balance)
{
    // URL encoding comes last, since the XOR can yield bytes that may not stand in an attribute.
    // The client can read it only with key(), the one logonOk() hands out.
    return BVCommon::urlEncode(BVCommon::xorEncode(std::to_string(balance), key()));
}

std::string BVPackPeer::logonOk(const std::string& location, bool guest)
{
    std::string user = "<user id=\"" + std::to_string(kUser) + "\" balance=\"" + codedBalance(kBalance) +
                       "\" register=\"2020-01-02 10:11:12\" gender=\"1\" language=\"2\" country=\"7\" avatar=\"3\""
                       " status=\"1\" rating=\"250\" birthday=\"2000-01-01\" color=\"FF0000\""
                       " place_language=\"2\" place_country=\"7\" place_city=\"12\"";
    // A guest gets no login, password or nick. The location is appended as ready XML.
    if (!guest)
        user += " login=\"" + BVCommon::urlEncode("player") + "\" password=\"" + BVCommon::urlEncode("Pa55word!") +
                "\" nick=\"" + BVCommon::urlEncode("Player One") + "\"";
    user += "/>";
    return "<ok><project version=\"2.0\"/><session hsh=\"" + std::string(kHsh) + "\" sid=\"" + kSid + "\" key=\"" +
           key() + "\"/>" + user + location + "</ok>";
}

} // namespace BV::Test
