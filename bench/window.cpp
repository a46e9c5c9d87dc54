// One drawn frame of a busy screen in the desktop window, against the 16.7 ms frame budget:
// 2,000 nodes (labels, pictures, pictures still loading) on a phone profile. The baseline is
// the scene's own draw list of the same scene, which the window walks every frame. Needs a
// display (run under xvfb-run); without one it reports why and measures nothing.

#include "platform/device/BVDeviceProfile.h"
#include "platform/image/BVTexture.h"
#include "platform/scene/BVGraphics.h"
#include "platform/scene/BVScene.h"
#include "platform/window/BVWindow.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

namespace {

using namespace BV::Platform;

constexpr int kNodes = 2000;
constexpr double kBudgetMs = 1000.0 / 60.0;

// Rows of cells on a 1080 x 2340 canvas: every third cell a label, every third a picture with
// pixels, every third a picture not loaded yet (drawn as a named patch).
void fill(BVScene& scene)
{
    scene.setSize(1080.0f, 2340.0f);
    auto texture = std::make_shared<BVTexture>(64, 64, 0xFF3080C0u);
    auto loaded = BVSprite::named("card_back", 64.0f, 64.0f);
    loaded->texture = texture;
    auto list = scene.root()->addChild("List");
    list->transform().setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    list->transform().setSizeDelta({0.0f, 0.0f});
    const int perRow = 20;
    for (int i = 0; i < kNodes; ++i) {
        auto n = list->addChild("Cell" + std::to_string(i));
        n->transform().setAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
        n->transform().setPivot({0.0f, 0.0f});
        n->transform().setSizeDelta({52.0f, 22.0f});
        n->transform().setAnchoredPosition({static_cast<float>(i % perRow) * 54.0f,
                                            static_cast<float>(i / perRow) * 23.0f});
        switch (i % 3) {
        case 0: {
            auto l = n->addComponent<BVLabel>("Player " + std::to_string(i % 97));
            l->setFontSize(12.0f);
            break;
        }
        case 1: n->addComponent<BVImageGraphic>()->setSprite(loaded); break;
        default: n->addComponent<BVImageGraphic>()->setSprite(BVSprite::named("avatar_" + std::to_string(i % 13))); break;
        }
    }
    scene.frame();
}

void BM_DrawList2000(benchmark::State& state)
{
    BVScene scene;
    fill(scene);
    for (auto _ : state)
        benchmark::DoNotOptimize(scene.drawList());
}
BENCHMARK(BM_DrawList2000)->Unit(benchmark::kMillisecond);

void BM_WindowFrame2000(benchmark::State& state)
{
    BVScene scene;
    fill(scene);
    BVWindow window(scene, BVDeviceProfile::phonePortrait());
    std::string error;
    if (!window.open("bench", error)) {
        state.SkipWithError(("no window: " + error).c_str());
        return;
    }
    window.draw(); // the first frame makes the text and picture textures
    double total = 0.0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        window.draw();
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }
    double perFrame = state.iterations() ? total / static_cast<double>(state.iterations()) : 0.0;
    state.counters["ms_per_frame"] = perFrame;
    state.counters["of_budget"] = perFrame / kBudgetMs;
    state.SetLabel(window.rendererName() + " " + std::to_string(window.pixelWidth()) + "x" +
                   std::to_string(window.pixelHeight()));
}
BENCHMARK(BM_WindowFrame2000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
