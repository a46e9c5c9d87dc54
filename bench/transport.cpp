// Pack round trips on loopback through the client transport (pack built and sent by the
// socket, answer read back into a pack and handed to a callback on the main thread), beside a
// bare Beast WebSocket client doing the same exchange with the same peer in the same run, and
// the platform WebSocket client alone (io thread hand-over, no bus, no packs) to show where the
// time goes. The last line gives the transport's rate as a share of the bare one (goal: 0.5).
#include "core/BVClock.h"
#include "core/BVEventManager.h"
#include "core/BVRuntime.h"
#include "platform/net/BVNetService.h"
#include "platform/net/BVNetWebSocket.h"
#include "session/BVPackOwner.h"
#include "session/BVSessionPack.h"
#include "session/BVSocketPack.h"
#include "tests/peer/BVPeer.h"
#include "tests/support/BVTestPackOwner.h"

#include "bench/BVRatioReporter.h"

#include <benchmark/benchmark.h>
#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

using namespace BV::Modules;
using BV::Test::BVPeer;

namespace {

// Builds an answer carrying the request's command id. The search for the id starts at the cmd_cts
// element; if there is none, the inner find gives npos, the outer one then finds nothing, and the
// id becomes 0.
std::string answerFrame(const std::string& request)
{
    auto at = request.find("id=\"", request.find("<cmd_cts"));
    // at + 4 skips the four characters id=" and the next quote ends the value, so id="17" gives
    // 17.
    std::string id = at == std::string::npos ? "0" : request.substr(at + 4, request.find('"', at + 4) - at - 4);
    std::string text = "<pack len=\"00000000\" seq=\"00000001\" hsh=\"00000000\" sgn=\"0000000000000000\">"
                       "<msg_stc id=\"" + id + "\" path=\"/bench/echo\"><ok v=\"1\"/></msg_stc></pack>";
    // The len value starts after 11 characters and holds 8 zeros, which are overwritten in place.
    // For id 1 the text is 137 characters; the closing zero byte is added afterwards and is not
    // counted.
    text.replace(11, 8, BVSessionPack::pad8(static_cast<int64_t>(text.size())));
    // Appending the literal "\0" would add nothing, since it reads as an empty C string; a string
    // of one zero character does add the byte.
    return text + std::string(1, '\0');
}

// The static peer is built and given its handler once, at the first call, so the benchmarks share
// one peer and one port.
BVPeer& peer()
{
    static BVPeer p;
    static bool scripted = [] {
        p.wsHandler([](size_t, const std::string& msg) { return std::vector<std::string>{answerFrame(msg)}; });
        return true;
    }();
    (void)scripted;
    return p;
}

using Owner = BV::Test::BVTestPackOwner;

// Blocking calls on this one thread: a write and the read of its answer make an iteration, and the
// answer is not parsed.
void BM_BareBeastEcho(benchmark::State& state)
{
    namespace beast = boost::beast;
    namespace asio = boost::asio;
    asio::io_context ioc;
    asio::ip::tcp::resolver resolver(ioc);
    beast::websocket::stream<asio::ip::tcp::socket> ws(ioc);
    auto port = std::to_string(peer().port());
    asio::connect(ws.next_layer(), resolver.resolve("127.0.0.1", port));
    ws.handshake("127.0.0.1:" + port, "/bench");
    ws.binary(true);
    std::string request = "<pack len=\"00000000\" seq=\"00000001\" hsh=\"00000000\" sgn=\"0000000000000000\">"
                          "<cmd_cts id=\"1\" path=\"/bench/echo\"/></pack>";
    request.push_back('\0');
    beast::flat_buffer buffer;
    for (auto _ : state) {
        ws.write(asio::buffer(request));
        // A Beast read appends to the buffer, which would otherwise grow by one answer per
        // iteration.
        buffer.clear();
        ws.read(buffer);
        benchmark::DoNotOptimize(buffer.size());
    }
    ws.close(beast::websocket::close_code::normal);
    state.SetItemsProcessed(state.iterations());
    state.counters["round_trips_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                             benchmark::Counter::kIsRate);
}

// The platform WebSocket client alone: the io thread hands each answer over with a condition
// variable, no bus, no packs.
void BM_PlatformRoundTrip(benchmark::State& state)
{
    BV::Common::BVRuntime runtime;
    runtime.log().max = 100;
    auto service = BV::Platform::BVNetService::create(&runtime);
    // Guards answers, open and failure, which the handlers change on the io thread while this
    // thread waits on them.
    std::mutex m;
    std::condition_variable cv;
    int64_t answers = 0;
    bool open = false;
    BV::Platform::BVNetWebSocket::Handlers h;
    h.onOpen = [&] {
        std::lock_guard<std::mutex> l(m);
        open = true;
        cv.notify_all();
    };
    std::string failure;
    h.onError = [&](BV::Platform::BVNetError, const std::string& text) {
        std::lock_guard<std::mutex> l(m);
        // A non-empty failure is what ends the waits below, so an error that comes without text is
        // given one.
        failure = text.empty() ? "failed" : text;
        cv.notify_all();
    };
    h.onMessage = [&](std::string, bool) {
        std::lock_guard<std::mutex> l(m);
        ++answers;
        cv.notify_all();
    };
    auto ws = BV::Platform::BVNetWebSocket::open(service, peer().wsUrl("/bench"), h);
    {
        std::unique_lock<std::mutex> l(m);
        // Waiting for either outcome keeps a failed connection from blocking here for good.
        cv.wait(l, [&] { return open || !failure.empty(); });
    }
    if (!failure.empty()) {
        state.SkipWithError(failure.c_str());
        return;
    }
    std::string request = "<pack len=\"00000000\" seq=\"00000001\" hsh=\"00000000\" sgn=\"0000000000000000\">"
                          "<cmd_cts id=\"1\" path=\"/bench/echo\"/></pack>";
    request.push_back('\0');
    for (auto _ : state) {
        int64_t want;
        {
            std::lock_guard<std::mutex> l(m);
            // The target is fixed before the send, because the answer may arrive before the wait
            // begins; the predicate then holds at once and no wake-up is missed.
            want = answers + 1;
        }
        ws->send(request);
        std::unique_lock<std::mutex> l(m);
        cv.wait(l, [&] { return answers >= want || !failure.empty(); });
    }
    state.counters["round_trips_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                             benchmark::Counter::kIsRate);
    ws->close();
    service->shutdown();
}

// Sending, receiving and reading the packs are driven from this thread by the frame loop, so the
// time of a round trip includes building the pack and the frames run until its answer appears.
void BM_TransportRoundTrip(benchmark::State& state)
{
    auto clock = std::make_shared<BV::Common::BVManualClock>();
    BV::Common::BVRuntime runtime(clock);
    BV::Common::BVRuntime::Scope scope(runtime);
    runtime.log().max = 100;
    // Only the presence of the variable counts; its value is not read.
    if (std::getenv("BV_BENCH_NOLOG"))
        runtime.log().enabled = false;
    auto bus = std::make_shared<BV::Common::BVEventManager>();
    bus->create();
    bus->start(15);
    auto owner = std::make_shared<Owner>();
    auto socket = std::make_shared<BVSocketPack>(owner);
    socket->create();
    // Each call moves the clock 16 ms, however little real time has passed, before the bus and the
    // socket do their work.
    auto frame = [&] {
        clock->advance(16);
        bus->update();
        socket->update();
    };
    socket->connect(peer().wsUrl("/bench"));
    while (!socket->isConnected() || !socket->isConnect())
        frame();
    int64_t answered = 0;
    // isMsg adds 1 or 0, so a request of another kind does not count as the answer.
    auto onAnswer = [&](const BVSessionRequestPtr& r) { answered += r->isMsg(); };
    for (auto _ : state) {
        auto pack = BVSessionPack::bvPack(owner);
        pack->requestAdd(BVSessionRequest::bvRequest("cmd_cts", "/bench/echo"));
        socket->send(pack);
        // Here the target can be read after the send, unlike in BM_PlatformRoundTrip: answered
        // changes only in the loop below, on this same thread.
        int64_t want = answered + 1;
        while (answered < want) {
            // A frame loop that leaves the core to the network threads while it waits.
            std::this_thread::yield();
            frame();
            while (socket->hasMessages()) {
                auto in = socket->receive();
                for (int32_t i = 0; i < in->requestCount(); ++i)
                    onAnswer(in->request(i));
            }
        }
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["round_trips_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                             benchmark::Counter::kIsRate);
    // The socket goes first, then the bus, then the runtime's network service, all while the
    // runtime and its scope still exist.
    socket->destroy();
    bus->destroy();
    BV::Platform::BVNetService::release(runtime);
}

} // namespace

// Each exchange waits on other threads, which this thread's CPU time would leave out; with real
// time the rates are round trips per second of wall time.
BENCHMARK(BM_BareBeastEcho)->UseRealTime()->MinTime(1.0);
BENCHMARK(BM_PlatformRoundTrip)->UseRealTime()->MinTime(1.0);
BENCHMARK(BM_TransportRoundTrip)->UseRealTime()->MinTime(1.0);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    BV::Bench::BVRatioReporter reporter("round_trips_per_s");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double bare = reporter.median("BM_BareBeastEcho"), transport = reporter.median("BM_TransportRoundTrip");
    // Both medians must be above zero, which also guards the division. A transport rate of 12000
    // against a bare 20000 prints 0.60.
    if (bare > 0 && transport > 0)
        std::printf("transport/bare round trips: %.0f / %.0f per s = %.2f (medians; goal >= 0.50)\n", transport, bare,
                    transport / bare);
    benchmark::Shutdown();
    // Stops the shared peer once the benchmarks are over; if none of them used it, this call is
    // the one that builds it.
    peer().stop();
    return 0;
}
