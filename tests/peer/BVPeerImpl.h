#pragma once
// Inside of BVPeer, for the peer's own .cpp files only (Boost.Asio and Beast). The HTTP and
// WebSocket sessions are templates over the stream (BVPeerSessions.h); their plain and TLS
// forms are built in units of their own (BVPeerServePlain.cpp, BVPeerServeTls.cpp), so that
// no unit of the peer is a long compile.

#include "tests/peer/BVPeer.h"

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/string_body.hpp>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace BV::Test {

namespace detail {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = boost::beast::http;
using tcp = boost::asio::ip::tcp;
using PlainStream = beast::tcp_stream;

class PeerConn {
public:
    virtual ~PeerConn() = default;
    virtual void kill() = 0; // io thread
};

class PeerWs {
public:
    virtual ~PeerWs() = default;
    virtual void send(std::string bytes, bool binary) = 0;
    virtual void close(int32_t code, std::string reason) = 0;
    virtual void drop() = 0;
};

} // namespace detail

struct BVPeer::Impl : std::enable_shared_from_this<BVPeer::Impl> {
    using PlainStream = detail::PlainStream;
    using PeerConn = detail::PeerConn;
    using PeerWs = detail::PeerWs;

    explicit Impl(Options o) : options(std::move(o)) {}

    Options options;
    boost::asio::io_context ioc{1};
    std::optional<boost::asio::executor_work_guard<boost::asio::io_context::executor_type>> guard;
    boost::asio::ssl::context tls{boost::asio::ssl::context::tls_server};
    boost::asio::ip::tcp::acceptor acceptor{ioc};
    std::thread thread;
    uint16_t port = 0;

    mutable std::mutex mutex;
    mutable std::condition_variable cv;
    std::map<std::string, Handler> routes;
    std::vector<Request> requests;
    struct Held {
        std::string path;
        std::function<void()> resume;
    };
    std::vector<Held> held;
    int32_t connectStatus = 200;
    WsHandler wsHandler;
    bool echo = false;
    bool wsRefused = false;
    bool wsDeaf = false;
    bool record = true;
    std::vector<WsConn> ws;
    std::vector<std::weak_ptr<PeerWs>> wsLinks;
    std::vector<std::weak_ptr<PeerConn>> conns;
    size_t accepts = 0;
    bool stopped = false;

    void start();
    void stop();
    void accept();
    void greet(PlainStream stream);

    void track(const std::shared_ptr<PeerConn>& c)
    {
        std::lock_guard<std::mutex> lock(mutex);
        std::erase_if(conns, [](const auto& w) { return w.expired(); });
        conns.push_back(c);
    }

    template <class Pred>
    bool waitFor(int64_t ms, Pred pred) const
    {
        std::unique_lock<std::mutex> lock(mutex);
        return cv.wait_for(lock, std::chrono::milliseconds(ms), pred);
    }
};

namespace detail {

BVPeer::Request toRequest(const http::request<http::string_body>& req);

// Serve one accepted connection (its first bytes not yet read) over plain HTTP or over TLS.
void servePlain(std::shared_ptr<BVPeer::Impl> peer, PlainStream stream);
void serveTls(std::shared_ptr<BVPeer::Impl> peer, PlainStream stream);

} // namespace detail
} // namespace BV::Test
