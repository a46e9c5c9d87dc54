// Stopping a client's network service right after it was handed a long list of fetches to one
// host (a news feed of thousands of items, each fetching its text): the sends and the stop, on
// loopback against a peer that holds every answer. The stop should cost the same per fetch
// whatever their number: compare the time per fetch of the three sizes.
#include "platform/net/BVNetHttpClient.h"
#include "platform/net/BVNetService.h"
#include "tests/peer/BVPeer.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

using namespace BV::Platform;
using BV::Test::BVPeer;

namespace {

void BM_FetchesThenStop(benchmark::State& state)
{
    BVPeer peer;
    BVPeer::Answer held;
    held.hold = true;
    peer.answer("/hold", held);
    const auto count = static_cast<size_t>(state.range(0));
    double ns = 0;
    for (auto _ : state) {
        BVNetSettings settings;
        settings.systemTrust = false;
        auto service = BVNetService::create(nullptr, settings);
        auto t0 = std::chrono::steady_clock::now();
        std::vector<std::shared_ptr<BVNetHttpClient>> calls;
        calls.reserve(count);
        for (size_t i = 0; i < count; ++i) {
            BVNetHttpRequest request;
            request.url = peer.httpUrl("/hold");
            calls.push_back(BVNetHttpClient::send(service, request, [](auto, auto, const auto&) {}));
        }
        service->shutdown();
        ns += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count();
        state.PauseTiming();
        calls.clear();
        service.reset();
        peer.release();
        state.ResumeTiming();
    }
    state.counters["us_per_fetch"] = ns / static_cast<double>(state.iterations()) / static_cast<double>(count) / 1e3;
    state.counters["stop_ms"] = ns / static_cast<double>(state.iterations()) / 1e6;
}
BENCHMARK(BM_FetchesThenStop)->Arg(250)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
