// The data tree's XML text: reading and writing typical packs, beside the bare expat pass over
// the same bytes (a parser with empty callbacks) in the same run. Prints the ratios at the end.
#include "core/BVData.h"
#include "core/BVRuntime.h"

#include <benchmark/benchmark.h>
#include <expat.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace BV::Common;

namespace {

// Deterministic packs shaped like the server's: a frame, an answer, tables with places and
// URL-encoded free texts, a few nodes with text.
struct Rng {
    // The start value is fixed, so a generator left as it is repeats the same sequence each time;
    // makePack mixes its seed into this state to get a sequence of its own.
    uint64_t s = 0x9E3779B97F4A7C15ull;
    // Returns a value from 0 to n - 1, and n must not be zero because it is a divisor. The state
    // steps by unsigned multiplication, whose overflow is defined to wrap at 2^64. The shift by 33
    // keeps the upper 31 bits, since the low bits of such a generator repeat with short periods.
    uint32_t next(uint32_t n)
    {
        s = s * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<uint32_t>((s >> 33) % n);
    }
};

// The count is in characters, not bytes: a Cyrillic letter takes 6 bytes here, a space 3 and a
// Latin letter 1, so 10 characters average about 47 bytes. Nothing it emits needs XML escaping,
// which lets makePack put the result straight into attributes and element text.
std::string encoded(Rng& r, int32_t chars)
{
    static const char* cyr[] = {"%D0%90", "%D0%B1", "%D0%B2", "%D0%B5", "%D0%B8", "%D0%BE", "%D1%82", "%D1%8F"};
    std::string s;
    for (int32_t i = 0; i < chars; ++i) {
        uint32_t k = r.next(12);
        if (k < 8)
            s += cyr[k];
        else if (k < 10)
            s += "%20";
        else
            s += static_cast<char>('a' + r.next(26));
    }
    return s;
}

// Builds one well-formed document of roughly the target size. The target is a guide and not a
// limit: elements are added whole, so that tags stay balanced, and the closing tags come on top.
std::string makePack(size_t target, uint64_t seed)
{
    Rng r;
    r.s ^= seed;
    std::string s = "<pack sid=\"S" + std::to_string(r.next(1'000'000)) + "\" n=\"" + std::to_string(r.next(100000)) +
                    "\" t=\"" + std::to_string(63'800'000'000'000ll + r.next(1'000'000)) + "\"><answer id=\"" +
                    std::to_string(r.next(1000)) + "\" path=\"/lobby/table/list\" err=\"0\">";
    // The size is checked only before an element is added. With a target of 300 and 259 bytes
    // written, 299 is still below 300, so one more whole message or table follows and the pack
    // ends past its target.
    while (s.size() + 40 < target) {
        if (r.next(6) == 0) {
            s += "<msg from=\"" + std::to_string(r.next(9'000'000)) + "\" kind=\"" + std::to_string(r.next(5)) +
                 "\">" + encoded(r, 6 + r.next(20)) + "</msg>";
            continue;
        }
        // The bet is a multiple of 100, from 100 * (1 + 0) = 100 to 100 * (1 + 499) = 50000.
        s += "<table id=\"" + std::to_string(r.next(100000)) + "\" game=\"durak\" room=\"" +
             std::to_string(r.next(20)) + "\" bet=\"" + std::to_string(100 * (1 + r.next(500))) + "\" name=\"" +
             encoded(r, 4 + r.next(10)) + "\" flags=\"" + std::to_string(r.next(64)) + "\">";
        uint32_t places = 2 + r.next(3);
        for (uint32_t p = 0; p < places; ++p)
            s += "<place n=\"" + std::to_string(p) + "\" user=\"" + std::to_string(r.next(9'000'000)) +
                 "\" nick=\"" + encoded(r, 3 + r.next(8)) + "\" ready=\"" + std::to_string(r.next(2)) + "\"/>";
        s += "</table>";
    }
    s += "</answer></pack>";
    return s;
}

const std::vector<size_t> kSizes = {300, 2048, 16384, 65536};

// Builds 16 packs on the first call for a size and keeps them for the rest of the program, so the
// three benchmarks work on identical bytes and their rates can be divided by each other. The
// returned reference stays valid when other sizes are added, because a std::map does not move its
// elements.
const std::vector<std::string>& packsOf(size_t size)
{
    static std::map<size_t, std::vector<std::string>> cache;
    auto& v = cache[size];
    if (v.empty())
        for (uint64_t i = 0; i < 16; ++i)
            v.push_back(makePack(size, i * 7919 + size));
    return v;
}

// The mixed corpus: mostly small packs, some medium, a few large, as a session sees them.
const std::vector<std::string>& corpus()
{
    static std::vector<std::string> v;
    if (v.empty()) {
        Rng r;
        for (uint64_t i = 0; i < 200; ++i) {
            uint32_t k = r.next(100);
            // Of 100 draws about 70 give 200 to 999 bytes, 22 give 1024 to 8023, 7 give 8192 to
            // 32191, and one gives 65536. The comparisons run in order, so each limit is the
            // running sum of the shares before it.
            size_t size = k < 70 ? 200 + r.next(800) : k < 92 ? 1024 + r.next(7000) : k < 99 ? 8192 + r.next(24000)
                                                                                             : 65536;
            v.push_back(makePack(size, i));
        }
    }
    return v;
}

const std::vector<std::string>& packs(int64_t arg)
{
    return arg == 0 ? corpus() : packsOf(static_cast<size_t>(arg));
}

int64_t totalBytes(const std::vector<std::string>& v)
{
    int64_t n = 0;
    for (const auto& s : v)
        n += static_cast<int64_t>(s.size());
    return n;
}

void XMLCALL noStart(void*, const XML_Char*, const XML_Char**) {}
void XMLCALL noEnd(void*, const XML_Char*) {}
void XMLCALL noText(void*, const XML_Char*, int) {}

void ExpatBare(benchmark::State& state)
{
    const auto& v = packs(state.range(0));
    for (auto _ : state) {
        for (const auto& s : v) {
            // A parser that has taken its final buffer can't start another document without a
            // reset, so each pack gets a new one. Creating and freeing it is therefore part of the
            // measured time.
            XML_Parser p = XML_ParserCreate("UTF-8");
            XML_SetElementHandler(p, noStart, noEnd);
            XML_SetCharacterDataHandler(p, noText);
            auto st = XML_Parse(p, s.data(), static_cast<int>(s.size()), XML_TRUE);
            benchmark::DoNotOptimize(st);
            XML_ParserFree(p);
        }
    }
    state.SetBytesProcessed(state.iterations() * totalBytes(v));
}

void DataParse(benchmark::State& state)
{
    BVRuntime runtime;
    BVRuntime::Scope scope(runtime);
    const auto& v = packs(state.range(0));
    for (auto _ : state) {
        for (const auto& s : v) {
            auto d = BVData::bvDataFromString(s);
            // This marks the run as failed but does not leave the function; the remaining packs of
            // this pass are still parsed. RatioReporter drops failed runs, so the size then gets
            // no line in the ratio table.
            if (!d)
                state.SkipWithError("pack did not parse");
            benchmark::DoNotOptimize(d);
        }
    }
    state.SetBytesProcessed(state.iterations() * totalBytes(v));
}

void DataWrite(benchmark::State& state)
{
    BVRuntime runtime;
    BVRuntime::Scope scope(runtime);
    const auto& v = packs(state.range(0));
    // The trees are built before the timed loop, so only toString is measured.
    std::vector<BVDataPtr> trees;
    for (const auto& s : v)
        trees.push_back(BVData::bvDataFromString(s));
    for (auto _ : state) {
        for (const auto& t : trees) {
            std::string s = t->toString();
            benchmark::DoNotOptimize(s);
        }
    }
    // The rate uses the size of the source packs, not of the text written, so that write and parse
    // rates refer to the same amount of data.
    state.SetBytesProcessed(state.iterations() * totalBytes(v));
}

void sizes(benchmark::internal::Benchmark* b)
{
    // The argument becomes part of the benchmark's name, such as "DataParse/0", and printRatios
    // rebuilds these names to find the rates.
    b->Arg(0); // 0: the mixed corpus
    for (size_t s : kSizes)
        b->Arg(static_cast<int64_t>(s));
}

BENCHMARK(ExpatBare)->Apply(sizes);
BENCHMARK(DataParse)->Apply(sizes);
BENCHMARK(DataWrite)->Apply(sizes);

// Keeps each run's rate to print the ratios after the usual table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& run : runs) {
            // Aggregate rows such as mean or median are left out, as are failed runs; a later run
            // with the same name replaces the earlier rate.
            if (run.run_type != Run::RT_Iteration || run.error_occurred)
                continue;
            auto it = run.counters.find("bytes_per_second");
            if (it != run.counters.end())
                m_rate[run.benchmark_name()] = it->second.value;
        }
    }

    void printRatios() const
    {
        std::printf("\n%-8s %12s %12s %12s %14s %14s\n", "packs", "expat MB/s", "parse MB/s", "write MB/s",
                    "expat/parse", "write/parse");
        std::vector<int64_t> args = {0};
        for (size_t s : kSizes)
            args.push_back(static_cast<int64_t>(s));
        for (int64_t a : args) {
            std::string suffix = "/" + std::to_string(a);
            double bare = rate("ExpatBare" + suffix), parse = rate("DataParse" + suffix),
                   write = rate("DataWrite" + suffix);
            // A line needs all three rates. When a command-line filter leaves one benchmark out,
            // its rate is 0 and the size is skipped, which also avoids dividing by zero.
            if (bare <= 0 || parse <= 0 || write <= 0)
                continue;
            // Rates are in millions of bytes a second. With expat at 300 and parse at 150 the
            // first ratio is 2.00x: the tree takes twice as long as the bare pass.
            std::printf("%-8s %12.1f %12.1f %12.1f %13.2fx %13.2fx\n", a == 0 ? "corpus" : std::to_string(a).c_str(),
                        bare / 1e6, parse / 1e6, write / 1e6, bare / parse, write / parse);
        }
        std::printf("goal: expat/parse at most 2.5x; write/parse above 1x\n");
    }

private:
    double rate(const std::string& name) const
    {
        auto it = m_rate.find(name);
        return it == m_rate.end() ? 0 : it->second;
    }
    std::map<std::string, double> m_rate;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // Initialize has already removed the flags it knows, so whatever is left is a mistyped or
    // foreign argument and ends the program before anything runs.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios();
    benchmark::Shutdown();
    return 0;
}
