// The match-3 field's frames against the 16.7 ms budget of 60 frames a second (goal: each under
// 5 % of a frame): the frame in which the player's move is computed by the engine and queued
// whole by the field, and the costliest frame of that move's playback, for the deepest move
// found on seeded 7 × 7 boards (a cascade of five levels or more with a lightning and a bomb
// where the seeds give one). The frames go at 16 ms of the manual clock.
#include "game/match3/engine/BVMMatch3Model.h"
#include "game/match3/exchange/BVEM.h"
#include "game/match3/exchange/MState.h"
#include "game/match3/views/BVVMatch3Field.h"
#include "game/match3/views/BVVMatch3FieldCorner.h"
#include "game/match3/views/BVVMatch3FieldTemplates.h"
#include "game/match3/views/IBVVMatch3FieldHost.h"
#include "game/match3/exchange/IBVAMatch3.h"

#include "core/BVClock.h"
#include "core/BVEvent.h"
#include "core/BVEventManager.h"
#include "core/BVRuntime.h"
#include "platform/files/BVResourceDir.h"
#include "platform/scene/BVNode.h"
#include "platform/scene/BVScene.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <random>

using namespace BV::Game::Match3;
namespace Common = BV::Common;
namespace Platform = BV::Platform;

namespace {

// Searches seeded boards once for a demanding move, then replays that same move on freshly built
// tables and times single frames. The search result is a shared static, so both benchmarks and the
// summary line describe one position. A table joins a copy of that position's engine model to the
// field view: a swap goes in through the field, and the engine's events come back through the
// model's sink and are sent on as application events. Playback is stepped by hand until the
// end-of-turn event arrives. Table construction stays outside the measured time.
constexpr double kFrameSeconds = 1.0 / 60.0;

// Draws below 36 give the values 1 to 4, and the last four draws pick a special: 5 gives 1 + 5 % 4
// = 2, while 37 gives specials[1] = 202. The bound 36 and the modulus 40 must move together with
// the size of specials, or the index leaves the array.
std::vector<int32_t> seededRing(std::mt19937& rng)
{
    static constexpr int32_t specials[] = {101, 202, 303, 904};
    std::vector<int32_t> ring;
    for (int32_t i = 0; i < 150; ++i) {
        const uint32_t r = rng() % 40;
        ring.push_back(r < 36 ? static_cast<int32_t>(1 + r % 4) : specials[r - 36]);
    }
    return ring;
}

// The model is kept as it stood before the swap, so the move can be played again; the other fields
// record what a trial run of it produced.
struct Position {
    BVMMatch3Model model;
    Swap swap;
    int32_t levels = 0;
    bool lightning = false;
    bool bomb = false;
};

// Tries each cell with its neighbours at x + 1 and y + 1, which covers every adjacent pair once.
// At coordinate 6 the neighbour is 7, off the board; nothing here filters it, so such swaps are
// left for the engine call to refuse.
Position deepest()
{
    Position best;
    for (uint32_t seed = 1; seed <= 400; ++seed) {
        std::mt19937 rng(seed);
        BVMMatch3Model m;
        m.initBaseParam(7, 7, 4, 5);
        m.initParam(1.0f, 5, 0, std::nullopt, seededRing(rng), std::nullopt);
        m.initBoard();
        for (int32_t x = 0; x < 7; ++x)
            for (int32_t y = 0; y < 7; ++y)
                for (const Swap s : {Swap{x, y, x + 1, y}, Swap{x, y, x, y + 1}}) {
                    // The swap changes the model it is played on, so it runs on a copy: m stays
                    // intact for the next candidate and p keeps the board before the move.
                    BVMMatch3Model trial = m;
                    Position p{m, s};
                    trial.sinkSet([&p](const BVMMatch3Event& e) {
                        if (!e.snapshot)
                            return;
                        // One move can send several snapshots, so the depth is a running maximum
                        // and the two flags, once set, stay set.
                        p.levels = std::max(p.levels, e.snapshot->level());
                        for (const auto& c : e.snapshot->combinations()) {
                            p.lightning = p.lightning || c.isTypeLightning();
                            p.bomb = p.bomb || c.isTypeBomb();
                        }
                    });
                    if (!trial.swapBallsWithDifficulty(s.fx, s.fy, s.sx, s.sy))
                        continue;
                    // The bonus of 100 puts a move with both a lightning and a bomb first: three
                    // levels with both score 103 and beat eight levels with only one. Equal scores
                    // keep the earlier find.
                    auto score = [](const Position& q) { return q.levels + (q.lightning && q.bomb ? 100 : 0); };
                    if (score(p) > score(best))
                        best = p;
                }
        // Checked only after a whole board is tried, so a better move on the same board still
        // wins. Without such a move the search runs through all 400 seeds and returns the best
        // score seen.
        if (best.levels >= 5 && best.lightning && best.bomb)
            break;
    }
    return best;
}

const Position& position()
{
    static const Position p = deepest();
    return p;
}

// Gives the field its model and nothing else; the window and the controller are null here.
class Host : public IBVVMatch3FieldHost {
public:
    BVMMatch3Model* model = nullptr;
    BVWMatch3* match3Window() override { return nullptr; }
    BVMMatch3Model* match3Model() override { return model; }
    IBVAMatch3* match3Controller() override { return nullptr; }
};

// Latches the end of the turn for the playback loop, and also serves as the sender of the engine's
// events. The flag is never reset, so each move needs a new table.
class Ends : public BV::Views::BVVObject {
public:
    Ends() : BVVObject("Ends") {}
    bool ended = false;
    void on(const Common::BVEventPtr&) { ended = true; }
};

// Member order matters: the clock exists before the runtime that takes it, and the scope opens
// before the bus, scene and views are made and closes after they are gone. The host and the sink
// point into this object, so it must stay where it was built.
struct Table {
    std::shared_ptr<Common::BVManualClock> clock = std::make_shared<Common::BVManualClock>();
    Common::BVRuntime runtime{clock};
    Common::BVRuntime::Scope scope{runtime};
    std::shared_ptr<Common::BVEventManager> bus = std::make_shared<Common::BVEventManager>();
    Platform::BVScene scene;
    BVMMatch3Model model = position().model;
    Host host;
    std::shared_ptr<BVVMatch3FieldCorner> field;
    std::shared_ptr<Ends> ends;

    Table()
    {
        bus->create();
        bus->start(1);
        runtime.setResources(std::make_shared<Platform::BVResourceDir>(std::string(BV_SOURCE_DIR) + "/resources"));
        scene.setSize(1080.0f, 1920.0f);
        host.model = &model;
        auto n = BVVMatch3FieldTemplates::fieldCornerTemplate()->build();
        scene.root()->addChild(n);
        field = n->component<BVVMatch3FieldCorner>();
        field->hostSet(&host);
        ends = scene.root()->addComponent<Ends>();
        ends->eventSign(BVEM::eAnimTurnEnd, &Ends::on);
        // A snapshot takes precedence over a number, and an event with neither is sent with null
        // data.
        model.sinkSet([this](const BVMMatch3Event& e) {
            Common::BVObjectPtr data;
            if (e.snapshot)
                data = BVMatch3Value::ofStage(*e.snapshot);
            else if (e.value)
                data = BVMatch3Value::ofNumber(*e.value);
            ends->eventSend(e.name, data);
        });
        frame();
        field->initField();
        field->fillBoard();
        frame();
        frame();
        MState::waitSet();
    }
    ~Table()
    {
        // The sink captures this table and uses ends, which is destroyed before model, so it is
        // detached first.
        model.sinkSet(nullptr);
        bus->destroy();
    }
    // The clock moves before the scene runs, so the frame sees the new time. Playback therefore
    // advances 16 ms a frame however long the frame really takes.
    void frame()
    {
        clock->advance(16);
        scene.frame();
    }
};

double seconds(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b)
{
    return std::chrono::duration<double>(b - a).count();
}

void play(benchmark::State& state, bool playback)
{
    const Position& p = position();
    double worst = 0.0;
    for (auto _ : state) {
        // A table laid with the position's board, waiting for the move.
        Table t;
        auto a = std::chrono::steady_clock::now();
        t.field->swapCells(p.swap.fx, p.swap.fy, p.swap.sx, p.swap.sy);
        t.frame();
        auto b = std::chrono::steady_clock::now();
        double moveFrame = seconds(a, b);
        double costliest = 0.0;
        // The limit of 2000 frames is 32 seconds of manual time, which keeps a turn that never
        // ends from hanging the run.
        for (int32_t i = 0; i < 2000 && !t.ends->ended; ++i) {
            auto c = std::chrono::steady_clock::now();
            t.frame();
            costliest = std::max(costliest, seconds(c, std::chrono::steady_clock::now()));
        }
        if (!t.ends->ended)
            state.SkipWithError("the move never ended");
        double v = playback ? costliest : moveFrame;
        worst = std::max(worst, v);
        state.SetIterationTime(v);
    }
    state.counters["levels"] = p.levels;
    // A fraction, not a percentage: a worst frame of 833 us gives 0.05, which is the 5 % goal.
    state.counters["of_frame_worst"] = worst / kFrameSeconds;
}

void BM_Match3MoveFrame(benchmark::State& state) { play(state, false); }
void BM_Match3CostliestPlaybackFrame(benchmark::State& state) { play(state, true); }

} // namespace

// Manual time makes the library report the value set in play() rather than the whole iteration,
// which also builds a table and plays the move to its end. The fixed count bounds that unmeasured
// work.
BENCHMARK(BM_Match3MoveFrame)->UseManualTime()->Iterations(40)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Match3CostliestPlaybackFrame)->UseManualTime()->Iterations(40)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    const Position& p = position();
    std::printf("move: %d levels, lightning %s, bomb %s\n", p.levels, p.lightning ? "yes" : "no", p.bomb ? "yes" : "no");
    benchmark::RunSpecifiedBenchmarks();
    std::printf("budget: a frame of %.1f ms; goal: each under 5 %% of it (%.0f us)\n", kFrameSeconds * 1e3,
                kFrameSeconds * 0.05 * 1e6);
    benchmark::Shutdown();
    return 0;
}
