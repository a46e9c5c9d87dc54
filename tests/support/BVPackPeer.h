#pragma once
// BVPackPeer: the game service as a session test meets it, on top of a scripted BVPeer:
// the global document (GET /global), the locator (POST /locator), the proxy's HTTP pack
// channel (POST /proxy) and the WebSocket pack channel (/ws). Requests that arrive in packs
// are recorded pack by pack and answered by responders chosen by path; a responder may hold
// its answer, which the test then sends (in any order) with send() or answerHeld(). The peer
// also pushes server commands and raw frames. An optional TLS peer plays the authentication host.
// Every pack the client sends has its stamps checked as the proxy would: len against the
// bytes that came, seq growing on a connection, hsh and sgn against an identity the peer
// handed out (or none). A bad pack is still answered, but recorded, and the peer fails the
// running test when it is destroyed with violations left.
// All operations are safe from any thread; responders run on the peer's io thread.

#include "tests/peer/BVPeer.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace BV::Test {

class BVPackPeer {
public:
    // One request element the client sent.
    struct Command {
        std::string kind;
        int32_t id = 0;
        std::string path;
        std::string text;   // the element as received
        size_t pack = 0;    // number of the pack it came in (0, 1, ...); HTTP requests count as packs
        bool http = false;  // came over the HTTP pack channel
        std::vector<std::pair<std::string, std::string>> attrs; // attributes of its "user" child
    };
    // The answer element for a command, or none to hold it until answerHeld().
    using Responder = std::function<std::optional<std::string>(const Command&)>;

    // The identity the default logon answer hands out.
    static constexpr int32_t kUser = 77;
    static const std::string& key(); // 128 characters
    static constexpr const char* kSid = "S1d2E3f4";
    static constexpr const char* kHsh = "H9a8B7c6";
    static constexpr int64_t kBalance = 123456;

    BVPackPeer();
    // On a chosen port (0: a free one), plain only.
    explicit BVPackPeer(uint16_t port);
    ~BVPackPeer();
    BVPackPeer(const BVPackPeer&) = delete;
    BVPackPeer& operator=(const BVPackPeer&) = delete;

    BVPeer& peer() { return *m_peer; }
    // The TLS peer of the authentication host, made on first use.
    BVPeer& authPeer();

    std::string globalUrl() const;
    std::string locatorUrl() const;
    std::string proxyHttp() const;
    std::string proxySock() const;
    // The global document a deployment caches in the client's data folder.
    std::string globalDocument() const;

    // ---- Scripts of the endpoint chain
    // The locator's answer body (default: locatorOk()).
    void locatorBody(std::optional<std::string> body);
    // The body the locator answers now (the one set, else locatorOk()).
    std::string locatorAnswer() const;
    std::string locatorOk() const;
    void globalBody(std::optional<std::string> body);
    size_t locatorCount() const;
    size_t globalCount() const;

    // ---- Packs
    void respond(const std::string& path, Responder responder);
    void holdPath(const std::string& path);
    // Commands of the path are answered again (those held stay held).
    void answerPath(const std::string& path);
    // Answers the WebSocket commands of the path held so far, each once, by `responder` (else the
    // path's responder or the default answer), and answers the path's later ones at once.
    // Returns how many answers went out.
    size_t answerHeld(const std::string& path, Responder responder = {});
    // While off, commands are answered but not kept (long runs); packCount still counts.
    void record(bool keep);
    std::vector<Command> commands() const;
    std::vector<Command> commands(const std::string& path) const;
    bool waitCommand(const std::string& path, size_t count, int64_t timeoutMs) const;
    size_t packCount() const;
    // Sends an answer element (or any elements) in one frame to the last WebSocket.
    bool send(const std::string& elements);
    // Sends raw bytes as one binary message.
    bool sendRaw(const std::string& bytes);
    // A server command in a frame of its own.
    bool push(const std::string& path, const std::string& payload, std::optional<int32_t> id = std::nullopt);

    // ---- The request cache's paths (BVPackPeerUsers.cpp)
    // Answers the user, location, award, gift, present, photo, top and search paths from a
    // fixed population: user id -> the attributes of its user element (nick="..." ...). Each
    // batched answer lists the asked ids the population knows, in the order asked.
    void serveUsers(std::map<int32_t, std::string> users);
    // The ids of a command's about list ("5,9,12"), read from its first child.
    static std::vector<int32_t> aboutOf(const Command& c);

    // ---- Stamp check
    std::vector<std::string> violations() const;
    // Takes the recorded violations, for a test that sends bad packs on purpose.
    std::vector<std::string> takeViolations();
    bool waitViolations(size_t count, int64_t timeoutMs) const;

    // ---- Answer builders
    static std::string frame(const std::string& elements, int32_t seq = 1);
    static std::string answerKind(const std::string& kind);
    static std::string ok(const Command& c, const std::string& inner = {});
    static std::string error(const Command& c, int32_t code);
    static constexpr const char* kDefaultLocation = "<location handle=\"durak\" room=\"5\" table=\"9\"/>";
    static std::string logonOk(const std::string& location = kDefaultLocation, bool guest = false);
    static std::string codedBalance(int64_t balance);

    // ---- Entry road answers (BVPackPeerEntry.cpp)
    // "/session/user/last": the device's account, url-encoded as the server sends it.
    static Responder lastAccount(int32_t id, const std::string& login, const std::string& password,
                                 const std::string& nick);
    // Any path: the server's error answer with `code` (1001 to 1003 for a logon).
    static Responder refuse(int32_t code);
    // The authentication host's answer to the password reminder ("<ok/>" or an error element).
    void remindAnswer(int status, const std::string& body);

    struct Impl;

private:
    std::unique_ptr<BVPeer> m_peer;
    std::unique_ptr<BVPeer> m_auth;
    std::shared_ptr<Impl> m_impl;
};

} // namespace BV::Test
