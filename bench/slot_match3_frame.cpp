// The machines' match-3 window: one frame of its field animating a turn, against the 16.7 ms
// budget of 60 frames a second (goal: under 5 % of a frame). A bonus opens on a 7 x 7 board,
// a move the board has is swapped, the server's answer is put on the bus, and every frame of
// the turn's playback is timed until its end: the mean and the costliest frame are reported.
// The frames go at 16 ms of the manual clock. Once on the plain field, once on the corner field,
// whose pitch is measured on its laid-out board.
#include "core/BVClock.h"
#include "core/BVData.h"
#include "core/BVEvent.h"
#include "core/BVEventManager.h"
#include "core/BVRuntime.h"
#include "game/slots/kit/BVES.h"
#include "game/slots/server/match3/BVMMatch3Model.h"
#include "game/slots/server/match3/BVMMatch3Moves.h"
#include "game/slots/server/match3/BVMatch3Events.h"
#include "game/slots/server/match3/BVWMatch3.h"
#include "game/slots/server/match3/MState.h"
#include "game/match3/views/BVVMatch3Field.h"
#include "platform/files/BVResourceDir.h"
#include "platform/scene/BVNode.h"
#include "platform/scene/BVScene.h"
#include "ui/view/BVVObject.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

namespace Common = BV::Common;
namespace Platform = BV::Platform;
using BV::Slot::Match3::BVEM;
using BV::Slot::Match3::BVWMatch3;

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

// The 240 extra colours come from a formula, so every run plays the same cells. Each group of six
// holds the colours 1 to 6 once and starts one higher than the group before: i = 0 to 5 gives
// 1,6,5,4,3,2 and i = 6 to 11 gives 2,1,6,5,4,3. The width and height must agree with the seven
// rows of seven in the board.
std::string info()
{
    std::string colours;
    for (int32_t i = 0; i < 240; ++i)
        colours += (i ? "," : "") + std::to_string(1 + (i * 5 + i / 6) % 6);
    return "<info width=\"7\" height=\"7\" colors=\"6\" start_coins=\"10\" step=\"3\" steps=\"3\" score=\"0\" "
           "index_color=\"0\" doublewin=\"0\" board=\"3,2,4,6,1,1,5;1,3,5,1,5,2,1;1,4,4,1,2,1,5;4,1,5,2,6,6,5;"
           "1,5,5,4,1,2,1;5,2,3,4,2,5,1;5,3,5,6,2,1,5\" cached_colors=\"" +
           colours + "\"/>";
}

// Hears the end of the turn's playback, and is also the object through which turnFrames sends the
// server's answer. The flag is never put back, so one object serves one turn.
class Ends : public BV::Views::BVVObject {
public:
    Ends() : BVVObject("Ends") {}
    bool ended = false;
    void on(const Common::BVEventPtr&) { ended = true; }
};

// Members are destroyed in reverse order, after the destructor's body has retired the window and
// closed the bus, so the scene goes while the runtime scope and the clock still stand.
struct Table {
    std::shared_ptr<Common::BVManualClock> clock = std::make_shared<Common::BVManualClock>();
    Common::BVRuntime runtime{clock};
    Common::BVRuntime::Scope scope{runtime};
    std::shared_ptr<Common::BVEventManager> bus = std::make_shared<Common::BVEventManager>();
    Platform::BVScene scene;
    std::shared_ptr<BV::Slot::Match3::BVMMatch3Model> model = std::make_shared<BV::Slot::Match3::BVMMatch3Model>();
    std::shared_ptr<BVWMatch3> window;
    std::shared_ptr<Ends> ends;

    explicit Table(BVWMatch3::FieldKind kind)
    {
        bus->create();
        bus->start(1);
        runtime.setResources(std::make_shared<Platform::BVResourceDir>(std::string(BV_SOURCE_DIR) + "/resources"));
        scene.setSize(390.0f, 844.0f);
        model->create();
        ends = scene.root()->addComponent<Ends>();
        ends->eventSign(BVEM::eAnimTurnEnd, &Ends::on);
        window = BVWMatch3::build(scene.root(), kind);
        window->m_model = model;
        static_cast<BV::Slot::Slots::IBVSlotMatch3Window&>(*window).create(nullptr);
        // The answer sent in turnFrames carries the same id.
        model->bonusIdSet(19);
        window->initMatch3(nullptr);
        model->initFromInfo(Common::BVData::bvDataFromString(info()));
        // Three frames, 48 ms of game time, pass before a move is looked for, and their cost stays
        // out of the timed ones.
        for (int32_t i = 0; i < 3; ++i)
            frame();
    }
    ~Table()
    {
        window->retire(true);
        model->destroy();
        bus->destroy();
    }
    // The clock moves first, so the scene runs at the new time. The bus is updated after the scene
    // within the same call, so its work counts in the timed frame too.
    void frame()
    {
        clock->advance(16);
        scene.frame();
        bus->update();
    }
};

double seconds(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b)
{
    return std::chrono::duration<double>(b - a).count();
}

// Each iteration builds a fresh table, plays one turn and reports only its costliest frame as the
// iteration's time; building the table and finding the move are not measured.
void turnFrames(benchmark::State& state, BVWMatch3::FieldKind kind)
{
    double worst = 0.0, sum = 0.0;
    int32_t at = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        Table t(kind);
        auto move = BV::Slot::Match3::BVMMatch3Moves::possibleMoves(t.model->engine(), false);
        if (!move) {
            state.SkipWithError("the board has no move");
            break;
        }
        t.window->m_field->swapCells(move->fx, move->fy, move->sx, move->sy);
        t.ends->eventSend(BV::Game::Slots::BVES::eBonusTurnMake,
                          Common::BVData::bvDataFromString(
                              "<bonus id=\"19\"><turn index_color=\"9\" score=\"3\" step=\"2\"/></bonus>"));
        double costliest = 0.0;
        // The cap of 2000 frames, 32 s of game time, keeps a turn whose end is never heard from
        // hanging the run.
        for (int32_t i = 0; i < 2000 && !t.ends->ended; ++i) {
            auto a = std::chrono::steady_clock::now();
            t.frame();
            const double s = seconds(a, std::chrono::steady_clock::now());
            // This comparison must come before the maximum is updated; afterwards s could never be
            // the greater.
            if (s > costliest)
                at = i;
            costliest = std::max(costliest, s);
            sum += s;
            ++frames;
        }
        if (!t.ends->ended)
            state.SkipWithError("the turn never ended");
        worst = std::max(worst, costliest);
        state.SetIterationTime(costliest);
    }
    state.counters["costliest_at"] = at;
    state.counters["frames"] = static_cast<double>(frames);
    // The mean is over the frames of all turns, and 0 when none was played. Shares are fractions
    // of a frame: a mean of 0.5 ms gives 0.03.
    state.counters["mean_of_frame"] = frames ? sum / static_cast<double>(frames) / kFrameSeconds : 0.0;
    state.counters["worst_of_frame"] = worst / kFrameSeconds;
}

void BM_SlotMatch3TurnFrame(benchmark::State& state) { turnFrames(state, BVWMatch3::FieldKind::Plain); }
void BM_SlotMatch3TurnFrameCorner(benchmark::State& state) { turnFrames(state, BVWMatch3::FieldKind::Corner); }

} // namespace

// The count is fixed because the library would otherwise choose it from the reported time, which
// is one frame, while each iteration really costs a table and a whole turn.
BENCHMARK(BM_SlotMatch3TurnFrame)->UseManualTime()->Iterations(20)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SlotMatch3TurnFrameCorner)->UseManualTime()->Iterations(20)->Unit(benchmark::kMicrosecond);

// Written out in place of BENCHMARK_MAIN so that the budget line (16.7 ms and 833 us) follows the
// results.
int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    std::printf("budget: a frame of %.1f ms; goal: each under 5 %% of it (%.0f us)\n", kFrameSeconds * 1e3,
                kFrameSeconds * 0.05 * 1e6);
    benchmark::Shutdown();
    return 0;
}
