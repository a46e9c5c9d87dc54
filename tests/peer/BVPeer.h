#pragma once
// BVPeer: a scripted HTTP and WebSocket server for tests, on 127.0.0.1 and a free port,
// plain or over TLS. A test tells it what to answer to which path, when to hold an answer
// until released, when to drop a connection, and what to send, close or drop on a
// WebSocket; it records what it received. It also plays an HTTP proxy: a CONNECT request
// is recorded, answered and the tunnel then served by the peer itself.
// All operations are safe from any thread; the peer runs its own io thread.

#include "tests/peer/BVPeerTls.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace BV::Test {

class BVPeer {
public:
    using Headers = std::vector<std::pair<std::string, std::string>>;

    struct Options {
        bool tls = false;
        BVPeerCert cert;  // server certificate and key when tls
        uint16_t port = 0; // 0: a free port
    };

    struct Request {
        std::string method;
        std::string target; // path and query
        std::string path;
        Headers headers;
        std::string body;
        // First value of a header, names compared without case.
        std::optional<std::string> header(const std::string& name) const;
        size_t headerCount(const std::string& name) const;
    };

    struct Answer {
        int32_t status = 200;
        Headers headers;
        std::string body;
        bool hold = false; // keep it until release(path)
        bool drop = false; // close the connection instead of answering
        static Answer of(int32_t status, std::string body)
        {
            Answer a;
            a.status = status;
            a.body = std::move(body);
            return a;
        }
    };
    using Handler = std::function<Answer(const Request&)>;

    // Called on the peer's thread for each WebSocket message; the results go back as binary frames.
    using WsHandler = std::function<std::vector<std::string>(size_t conn, const std::string& message)>;

    struct WsConn {
        std::vector<std::string> messages;
        int32_t pings = 0;
        bool open = false;
        bool ended = false;
        int32_t closeCode = -1; // the client's close code, -1 when none arrived
        std::string path;
    };

    BVPeer();
    explicit BVPeer(Options options);
    ~BVPeer();
    BVPeer(const BVPeer&) = delete;
    BVPeer& operator=(const BVPeer&) = delete;

    uint16_t port() const;
    // "http://127.0.0.1:PORT" + path (https, ws, wss likewise, chosen by tls).
    std::string httpUrl(const std::string& path = "/") const;
    std::string wsUrl(const std::string& path = "/") const;
    void stop();

    // ---- HTTP script. Paths without query; unscripted paths answer 404 "not found". A path
    // that ends in "*" answers every path that begins with what precedes it (an exact path
    // first, else the longest such prefix).
    void answer(const std::string& path, Answer answer);
    void handle(const std::string& path, Handler handler);
    // Sends the held answers of a path (all paths when empty).
    void release(const std::string& path = {});
    size_t heldCount() const;
    bool waitHeld(size_t count, int64_t timeoutMs) const;
    std::vector<Request> requests() const;
    bool waitRequests(size_t count, int64_t timeoutMs) const;
    // A CONNECT answer other than 200 makes the tunnel fail.
    void connectStatus(int32_t status);

    // ---- WebSocket script. Upgrades are accepted on every path that has no HTTP script.
    void wsHandler(WsHandler handler);
    void wsEcho(bool echo);
    // While set, upgrades are answered 503 and the connection stays plain HTTP.
    void wsRefuse(bool refuse);
    // While set, new connections are accepted but never read: no message is recorded and no
    // ping answered, as from a server that hung with its socket open.
    void wsDeaf(bool deaf);
    size_t wsCount() const;
    bool waitWsCount(size_t count, int64_t timeoutMs) const;
    WsConn ws(size_t conn) const;
    bool waitWsMessages(size_t conn, size_t count, int64_t timeoutMs) const;
    bool waitWsPings(size_t conn, int32_t count, int64_t timeoutMs) const;
    bool waitWsEnded(size_t conn, int64_t timeoutMs) const;
    bool wsSend(size_t conn, std::string bytes, bool binary = true);
    bool wsClose(size_t conn, int32_t code, const std::string& reason = {});
    bool wsDrop(size_t conn);

    // While off, HTTP requests and WebSocket messages are no longer kept (long runs).
    void record(bool keep);

    // Connections accepted so far (TCP).
    size_t acceptCount() const;

    struct Impl;

private:
    std::shared_ptr<Impl> m_impl;
};

} // namespace BV::Test
