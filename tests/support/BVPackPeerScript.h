#pragma once
// BVPackPeerScript: a game's script server on loopback over TLS (the test CA's certificate), at
// "/" + handle + "/" for the game's handles. Each POST body is read as a "data" tree with one
// "user" child; the request is recorded with its attributes in the order they came, and answered
// by the responder of its act, or by the game's plain default reply; a held act answers late or
// never. Bodies that are no such tree, and other paths, are refused and counted as violations.
// It runs on a TLS peer of its own, or on a shared host (the game node's), where it takes only
// its handles' paths. Safe from any thread; responders run on the peer's io thread under its lock.

#include "tests/peer/BVPeer.h"

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace BV::Test {

class BVPackPeerScript {
public:
    struct Request {
        std::string handle;
        std::string act;
        std::vector<std::pair<std::string, std::string>> attrs;
        std::string body;
        std::string contentType;
        // "name=value ..." in the order received.
        std::string line() const;
        std::string attr(const std::string& name) const;
        // The names only, joined by ",".
        std::string names() const;
    };
    // The reply body.
    using Responder = std::function<std::string(const Request&)>;

    // What a game's server does of its own: the reply of an act nobody scripted, and the act a
    // request is filed under (its "act" attribute unless the game says otherwise).
    struct Script {
        std::vector<std::string> handles;
        std::function<std::string(const std::string& act)> defaultReply;
        std::function<void(Request&)> fileAs;
        // On a shared host, release() lets go of every held answer there, not only this server's.
        bool releaseWholeHost = false;
    };

    BVPackPeerScript(const BVPackPeerScript&) = delete;
    BVPackPeerScript& operator=(const BVPackPeerScript&) = delete;
    virtual ~BVPackPeerScript();

    BVPeer& peer() { return *m_on; }
    // What a locator names as the node host: "127.0.0.1:PORT".
    std::string host() const;

    void respond(const std::string& act, Responder responder);
    // Holds the replies of an act until release().
    void hold(const std::string& act);
    void release();
    // A break of the protocol found outside a responder (responders must not call the peer).
    void violation(const std::string& what);

    std::vector<Request> requests() const;
    std::vector<Request> requests(const std::string& act) const;
    std::vector<std::string> violations() const;
    bool waitRequests(size_t count, int64_t timeoutMs = 5000) const;

    struct State;

protected:
    // On a TLS peer of its own.
    explicit BVPackPeerScript(Script script);
    // On `host` (a TLS peer that outlives this one).
    BVPackPeerScript(BVPeer& host, Script script);

private:
    void serve(const std::string& path);

    std::unique_ptr<BVPeer> m_peer;
    BVPeer* m_on = nullptr;
    std::shared_ptr<State> m_state;
};

} // namespace BV::Test
