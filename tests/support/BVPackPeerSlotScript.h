#pragma once
// BVPackPeerSlotScript: the script server of the script-family slot machines on loopback over
// TLS (the test CA's certificate), at "/" + handle + "/" for the shipped machines. Each POST
// body is read as a "data" tree with one "user" child; the request is recorded with its
// attributes in the order they came, and answered by the responder of its act ("info", "spin",
// "freespin", "jackpot"), or by a plain default reply; a held act answers late or never.
// Bodies that are no such tree, and other paths, are refused and counted as violations.
// It has a TLS peer of its own, or serves the given handles on a shared host (the game node's).
// Safe from any thread; responders run on the peer's io thread under its lock.

#include "tests/peer/BVPeer.h"

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace BV::Test {

class BVPackPeerSlotScript {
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

    BVPackPeerSlotScript();
    BVPackPeerSlotScript(BVPeer& host, std::vector<std::string> handles);
    ~BVPackPeerSlotScript();

    BVPeer& peer() { return *m_on; }
    // What a locator names as the node host: "127.0.0.1:PORT".
    std::string host() const;

    void respond(const std::string& act, Responder responder);
    // Holds the replies of an act until release().
    void hold(const std::string& act);
    void release();

    std::vector<Request> requests() const;
    std::vector<Request> requests(const std::string& act) const;
    std::vector<std::string> violations() const;
    bool waitRequests(size_t count, int64_t timeoutMs = 5000) const;

    struct State;

private:
    void serve(const std::string& path);

    std::unique_ptr<BVPeer> m_peer;
    BVPeer* m_on = nullptr;
    std::shared_ptr<State> m_state;
};

} // namespace BV::Test
