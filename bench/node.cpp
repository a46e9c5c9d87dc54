// The game node's frame reader: 1 MiB of node frames, cut into messages at random places,
// reassembled into packs and their requests, beside the bare expat pass over the same packs.
#include "core/BVRuntime.h"
#include "game/adapters/node/BVExternalConnection.h"
#include "game/adapters/node/BVExternalSocketPack.h"

#include "bench/BVRatioReporter.h"

#include <benchmark/benchmark.h>
#include <expat.h>

#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using BV::Common::BVRuntime;

// Builds one deterministic stream of framed XML packs and measures two ways of reading it. The
// bare pass gives each pack straight to expat with empty handlers, while the reassembly pass feeds
// the same stream, cut at arbitrary points, to the socket pack and drains whatever becomes
// complete. Packs and messages are built once, on first use, and shared. Both benchmarks count the
// same bytes, so the ratio of their rates printed at the end is a direct comparison of time.
constexpr size_t kTotal = 1 << 20;

// The length covers the whole pack, tags included. It is written over eight placeholder zeros at
// offset 11, just past the opening quote of len, so filling it in does not change the size it
// states: an empty inner text gives 43 characters and len="00000043". Both numbers must fit in
// eight digits, since a longer one would wrap the unsigned padding count.
std::string framed(const std::string& inner, int32_t seq)
{
    std::string s = std::to_string(seq);
    std::string text = "<pack len=\"00000000\" seq=\"" + std::string(8 - s.size(), '0') + s + "\">" + inner + "</pack>";
    std::string len = std::to_string(text.size());
    text.replace(11, 8, std::string(8 - len.size(), '0') + len);
    return text;
}

// Packs of the node's game traffic: offers of turns with places, moves, pings.
const std::vector<std::string>& packs()
{
    static const std::vector<std::string> v = [] {
        std::vector<std::string> out;
        std::mt19937 rng(7);
        size_t total = 0;
        // Stops at the first pack that reaches kTotal, so the stream may run slightly over it. The
        // extra byte for each pack is the zero that messages() puts after it.
        for (int32_t seq = 1; total < kTotal; ++seq) {
            std::string inner;
            switch (rng() % 3) {
            case 0:
                inner = "<cmd_stc id=\"" + std::to_string(seq) + "\" path=\"/table/yahtzee/5/turn_offer\"><places>";
                for (int p = 1; p <= 4; ++p)
                    inner += "<place id=\"" + std::to_string(p) + "\" user_id=\"" + std::to_string(1000 + p) +
                             "\"><timer turntime=\"30\" roundtime=\"300\"/></place>";
                inner += "</places></cmd_stc>";
                break;
            case 1:
                inner = "<cmd_stc id=\"" + std::to_string(seq) +
                        "\" path=\"/table/yahtzee/5/turn_make\"><places><place id=\"2\" user_id=\"1002\"><turn dice=\"1,3,3,5,6\" "
                        "keep=\"0,1,1,0,0\" score=\"fives\"/></place></places></cmd_stc>";
                break;
            default:
                inner = "<cmd_stc id=\"" + std::to_string(seq) +
                        "\" path=\"/table/yahtzee/5/ping\"><timer value=\"63900000000000\"/></cmd_stc>";
                break;
            }
            out.push_back(framed(inner, seq));
            total += out.back().size() + 1;
        }
        return out;
    }();
    return v;
}

// The same bytes as the node sends them, cut into messages of 1 to 4096 bytes.
const std::vector<std::string>& messages()
{
    static const std::vector<std::string> v = [] {
        std::string stream;
        // The zero byte is added as a one-character string because a plain "\0" literal would
        // append nothing.
        for (const auto& p : packs())
            stream += p + std::string(1, '\0');
        std::vector<std::string> out;
        std::mt19937 rng(11);
        for (size_t at = 0; at < stream.size();) {
            // The cuts ignore pack borders, so a message may hold part of a pack, several packs,
            // or the end of one and the start of the next. At the end of the stream substr returns
            // just what is left.
            size_t n = 1 + rng() % 4096;
            out.push_back(stream.substr(at, n));
            at += n;
        }
        return out;
    }();
    return v;
}

// Counts the separators as well, so it equals the size of the stream that messages() cuts up.
int64_t totalBytes()
{
    int64_t n = 0;
    for (const auto& p : packs())
        n += static_cast<int64_t>(p.size()) + 1;
    return n;
}

// Empty handlers are still registered, so expat does the work of reporting elements and text while
// nothing is done with the result.
void XMLCALL noStart(void*, const XML_Char*, const XML_Char**) {}
void XMLCALL noEnd(void*, const XML_Char*) {}
void XMLCALL noText(void*, const XML_Char*, int) {}

void ExpatBare(benchmark::State& state)
{
    const auto& v = packs();
    for (auto _ : state) {
        for (const auto& s : v) {
            // Each pack is a complete document with its own root element, and XML_TRUE marks its
            // end, so every pack gets a new parser.
            XML_Parser p = XML_ParserCreate("UTF-8");
            XML_SetElementHandler(p, noStart, noEnd);
            XML_SetCharacterDataHandler(p, noText);
            auto st = XML_Parse(p, s.data(), static_cast<int>(s.size()), XML_TRUE);
            benchmark::DoNotOptimize(st);
            XML_ParserFree(p);
        }
    }
    state.SetBytesProcessed(state.iterations() * totalBytes());
}

// Each iteration starts with a new socket pack, so no partial frame or state carries over from the
// last one; the connection is shared by all iterations.
void NodeReassembly(benchmark::State& state)
{
    BVRuntime runtime;
    BVRuntime::Scope scope(runtime);
    runtime.log().max = 16;
    const auto& v = messages();
    auto connection = std::make_shared<BV::Game::BVExternalConnection>("yahtzee");
    for (auto _ : state) {
        auto pack = std::make_shared<BV::Game::BVExternalSocketPack>();
        pack->connect(connection, "wss://"); // refused: only the reader runs
        // The refused connect does not bring the pack to this state, so it is set by hand before
        // the first message is taken.
        pack->stateSet(BV::Game::BVExternalSocketPack::stateConnect);
        size_t n = 0;
        for (const auto& m : v) {
            if (!pack->take(m))
                state.SkipWithError("a frame did not read");
            // Drained after every message, since one message can complete several packs or none.
            // The summed request count gives the loop a result that the compiler cannot discard.
            while (pack->hasMessages()) {
                auto p = pack->receive();
                n += static_cast<size_t>(p->requestCount());
            }
        }
        benchmark::DoNotOptimize(n);
    }
    state.SetBytesProcessed(state.iterations() * totalBytes());
}

BENCHMARK(ExpatBare)->Unit(benchmark::kMillisecond);
BENCHMARK(NodeReassembly)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    BV::Bench::BVRatioReporter reporter("bytes_per_second");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The names must match the registered functions, and the reporter's counter is the one that
    // SetBytesProcessed produces. A rate of 200 MB/s for expat and 170 for reassembly would print
    // 0.85. The line is printed only when both medians are positive, which also keeps the division
    // valid.
    const double bare = reporter.median("ExpatBare"), node = reporter.median("NodeReassembly");
    if (bare > 0 && node > 0)
        std::printf("\nexpat %.1f MB/s, reassembly %.1f MB/s, reassembly/expat %.2f (medians; goal: at least 0.80)\n",
                    bare / 1e6, node / 1e6, node / bare);
    benchmark::Shutdown();
    return 0;
}
