// One frame of a busy screen against the 16.7 ms frame budget: 2,000 nodes, 300 running
// tweens started through views, and a list of 500 lazy cells that keeps scrolling.
#include "ui/view/BVVObject.h"
#include "ui/view/BVVScrollCell.h"

#include "platform/scene/BVCanvas.h"
#include "platform/scene/BVGraphics.h"
#include "platform/scene/BVLayout.h"
#include "platform/scene/BVScene.h"
#include "platform/scene/BVScrollView.h"

#include "core/BVClock.h"
#include "core/BVEventManager.h"
#include "core/BVRuntime.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

using namespace BV::Platform;
using namespace BV::Views;

namespace {

constexpr double kFrameBudgetNs = 16.7e6;

// Counts the node itself and everything below it, so a leaf gives 1 and a parent of two leaves
// gives 3.
int32_t countNodes(const BVNode& n)
{
    int32_t c = 1;
    for (auto& k : n.children())
        c += countNodes(*k);
    return c;
}

// The whole screen with its clock and bus. Members are destroyed in reverse order after the
// destructor body, so the bus is shut down while the scene and the runtime still exist.
struct Screen {
    std::shared_ptr<BV::Common::BVManualClock> clock = std::make_shared<BV::Common::BVManualClock>();
    BV::Common::BVRuntime runtime{clock};
    BV::Common::BVRuntime::Scope scope{runtime};
    std::shared_ptr<BV::Common::BVEventManager> bus = std::make_shared<BV::Common::BVEventManager>();
    BVScene scene;
    BVNodePtr content;
    std::vector<std::shared_ptr<BVVObject>> movers;
    std::shared_ptr<BVScrollView> scroll;
    // Total taken at the end of the constructor; step does not update it, so cells made by later
    // scrolling are not in it.
    int32_t nodes = 0;
    int64_t frame = 0;

    Screen()
    {
        bus->create();
        bus->start(15);
        scene.setSize(1080, 1920);
        auto canvas = scene.root()->addChild("Canvas");
        canvas->transform().setAnchors({0, 0}, {1, 1});
        canvas->transform().setSizeDelta({0, 0});
        canvas->addComponent<BVCanvas>();

        // The list: 500 holders of 80 units in a 1000 x 1200 viewport, each cell a few nodes.
        auto viewport = canvas->addChild("List");
        viewport->transform().setSizeDelta({1000, 1200});
        viewport->addComponent<BVRectMask>();
        scroll = viewport->addComponent<BVScrollView>();
        scroll->horizontal = false;
        // step sets the content's position itself, so the scroll view is left without limits or
        // inertia that could move it elsewhere.
        scroll->movementType = BVScrollView::Movement::Unrestricted;
        scroll->inertia = false;
        content = viewport->addChild("Content");
        content->transform().setAnchors({0, 1}, {1, 1});
        content->transform().setPivot({0.5f, 1});
        content->transform().setSizeDelta({0, 0});
        content->addComponent<BVLayoutGroup>();
        scroll->content = content;
        // Each cell is three nodes: the cell with its image, a name label and an icon. The 500
        // holders share this one template.
        auto cell = BVTemplate::make("Cell", [] {
            auto n = BVNode::make("Cell");
            n->transform().setAnchors({0, 0}, {1, 1});
            n->transform().setSizeDelta({0, 0});
            n->addComponent<BVVScrollCell>();
            n->addComponent<BVImageGraphic>();
            n->addChild("Name")->addComponent<BVLabel>("A player name");
            n->addChild("Icon")->addComponent<BVImageGraphic>();
            return n;
        });
        for (int i = 0; i < 500; ++i) {
            // Built outside the scene, as a template would be, then placed.
            auto h = BVNode::make("Holder" + std::to_string(i));
            h->transform().setSizeDelta({1000, 80});
            auto holder = h->addComponent<BVVScrollCellHolder>();
            holder->CullListner = h->addComponent<BVImageGraphic>();
            // The prefab is in place before doSetItem is called and before the holder joins the
            // content.
            holder->Prefab = cell;
            holder->doSetItem(nullptr);
            content->addChild(h);
        }

        // 300 views that keep moving, each with a few decorated children.
        auto table = canvas->addChild("Table");
        // A chip is three nodes with its shadow and value, so the table adds 900 nodes below
        // itself.
        for (int i = 0; i < 300; ++i) {
            auto n = table->addChild("Chip" + std::to_string(i));
            n->transform().setSizeDelta({40, 40});
            n->addComponent<BVImageGraphic>();
            n->addChild("Shadow")->addComponent<BVImageGraphic>();
            n->addChild("Value")->addComponent<BVLabel>("100");
            movers.push_back(n->addComponent<BVVObject>());
        }
        // Settle (cells for the visible rows), then static decoration up to 2,000 nodes.
        step();
        step();
        auto deco = canvas->addChild("Decoration");
        // Counted after the two steps, so the cells they made are included and the decoration only
        // fills the gap: with 1,700 nodes counted, 300 are added, and with 2,000 or more, none.
        nodes = countNodes(*scene.root());
        for (int i = 0; nodes < 2000; ++i, ++nodes)
            deco->addChild("D" + std::to_string(i))->addComponent<BVImageGraphic>();
        // Targets spread over 20 columns 50 units apart, from 0 to 950, all at height 500: view 47
        // goes to 7 * 50 = 350.
        for (size_t i = 0; i < movers.size(); ++i)
            movers[i]->moveTo(static_cast<float>(i % 20) * 50.0f, 500.0f, 1000.0f, 0.0f, 3);
        nodes = countNodes(*scene.root());
    }
    ~Screen() { bus->destroy(); }

    // One frame: the clock moves first so the bus and the scene work with the new time, and the
    // list is placed before the scene runs, so the frame handles the new position.
    void step()
    {
        clock->advance(16);
        // The list scrolls up and down through its rows, so cells keep appearing.
        float y = static_cast<float>((frame * 40) % 36000);
        // 40 units a frame cover 36000 in 900 frames, and every second span runs backwards. Frame
        // 100 gives 4000; frame 1000 also gives 4000 before the flip and 32000 after it. Frame 899
        // is at 35960 and frame 900 at 36000, so the turn has no jump. With 500 rows of 80 units,
        // 36000 still leaves rows to fill the 1200 viewport.
        if ((frame / 900) % 2 == 1)
            y = 36000.0f - y;
        content->transform().setAnchoredPosition({0, y});
        ++frame;
        bus->update();
        scene.frame();
    }
};

// The screen is built ahead of the loop, so only step is timed, and the scroll goes on from the
// two frames the constructor ran.
void BM_ViewsFrame(benchmark::State& state)
{
    Screen screen;
    double total = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        screen.step();
        total += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count();
        ++frames;
    }
    // Counted after the last frame, so the tweens counter shows how many views were still moving
    // then and whether the load lasted through the run.
    int32_t running = 0;
    for (auto& m : screen.movers)
        if (auto t = BVTween::of(m->node(), BVTween::Kind::Position); t && t->isRunning())
            ++running;
    state.counters["nodes"] = screen.nodes;
    int32_t cells = 0;
    for (auto& h : screen.content->children())
        if (auto holder = h->component<BVVScrollCellHolder>(); holder && holder->getCell())
            ++cells;
    state.counters["cells"] = cells; // made while scrolling, never destroyed
    state.counters["tweens"] = running;
    // Mean step time as a share of the frame: 3.34 ms gives 20. Without a frame the result is 0
    // and nothing is divided.
    state.counters["budget_pct"] = frames ? total / static_cast<double>(frames) / kFrameBudgetNs * 100.0 : 0.0;
}
BENCHMARK(BM_ViewsFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
