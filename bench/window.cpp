// One drawn frame of a busy screen in the desktop window, against the 16.7 ms frame budget:
// 2,000 nodes (labels, pictures, pictures still loading) on a phone profile, and the busiest
// screen dressed with the kit: a room of 1,000 tables in its scrolled list with the table
// information panel open, the kit's SVG pictures cached as textures, both at rest and while
// the list scrolls. The baseline is the scene's own draw list of the same scene, which the
// window walks every frame. Needs a display
// (run under xvfb-run); without one it reports why and measures nothing.

#include "core/BVRuntime.h"
#include "platform/device/BVDeviceProfile.h"
#include "platform/files/BVResourceDir.h"
#include "platform/image/BVTexture.h"
#include "platform/scene/BVGraphics.h"
#include "platform/scene/BVScene.h"
#include "platform/scene/BVCanvas.h"
#include "platform/window/BVWindow.h"
#include "ui/style/BVVKit.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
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

// The window's frame, timed alone, with its share of the budget. `change` runs before each
// frame, untimed, with the scene's own frame (layout, culling) after it.
void timeFrames(benchmark::State& state, BVScene& scene, const std::function<void()>& change = {})
{
    BVWindow window(scene, BVDeviceProfile::phonePortrait());
    std::string error;
    if (!window.open("bench", error)) {
        state.SkipWithError(("no window: " + error).c_str());
        return;
    }
    window.draw(); // the first frame makes the text and picture textures
    double total = 0.0;
    for (auto _ : state) {
        if (change) {
            change();
            scene.frame();
        }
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
    timeFrames(state, scene);
}
BENCHMARK(BM_WindowFrame2000)->Unit(benchmark::kMillisecond);

// ---- The busiest screen, dressed with the kit: a room of 1,000 tables, the information panel open.
namespace Kit = BV::Views::Kit;
namespace Style = BV::Views::Style;
using BV::Views::Kit::ButtonKind;

constexpr int kTables = 1000;

BVNodePtr text(const BVNodePtr& parent, const std::string& name, const std::string& value, float size, BVColor colour,
               BVLabel::Alignment align = BVLabel::Alignment::MiddleLeft)
{
    auto n = parent->addChild(name);
    Kit::label(n, size, colour, align)->setText(value);
    return n;
}

BVNodePtr iconButton(const BVNodePtr& parent, const std::string& name, const char* icon)
{
    auto n = parent->addChild(name);
    Kit::button(n, ButtonKind::Flat);
    auto i = n->addChild("Icon");
    Kit::place(i, {0.5f, 0.5f}, {24.0f, 24.0f});
    Kit::image(i, icon, Style::text);
    return n;
}

void room(BVScene& scene)
{
    scene.setSize(360.0f, 780.0f); // the phone's 1080 x 2340 pixels at 3 pixels a unit
    auto root = scene.root()->addChild("Room");
    Kit::fill(root);
    Kit::backdrop(root, Style::background);
    // Navigation bar and the filters under it.
    auto nav = root->addChild("Navigation");
    Kit::topBand(nav, Style::barHeight);
    Kit::image(nav, Style::Sprite::bar, Style::bar);
    Kit::place(iconButton(nav, "Back", Style::Sprite::iconBack), {0.0f, 0.5f}, {Style::iconButton, Style::iconButton},
               {Style::gap, 0.0f});
    auto title = text(nav, "Title", "Дурак · Комната 3", Style::textHeading, Style::text, BVLabel::Alignment::MiddleCenter);
    Kit::fill(title, 64.0f, 0.0f, 64.0f, 0.0f);
    auto filters = root->addChild("Filters");
    Kit::topBand(filters, Style::buttonHeight, Style::barHeight + Style::gap, Style::padding);
    Kit::row(filters, Style::gap, 0.0f, false);
    for (const char* f : {"Все", "Свободные", "Ставка"}) {
        auto b = filters->addChild(std::string("Filter") + f);
        Kit::prefer(b, 104.0f, Style::buttonHeight);
        Kit::button(b, ButtonKind::Secondary);
        Kit::fill(text(b, "Label", f, Style::textBody, Style::text, BVLabel::Alignment::MiddleCenter), 8.0f, 0.0f, 8.0f, 0.0f);
    }
    // The list of tables: a masked viewport over a column of rows.
    auto view = root->addChild("Tables");
    Kit::fill(view, 0.0f, 0.0f, 0.0f, Style::barHeight + Style::buttonHeight + 2.0f * Style::gap);
    view->addComponent<BVRectMask>();
    auto content = view->addChild("Content");
    Kit::topBand(content, 0.0f);
    Kit::column(content, Style::gap, Style::padding, true);
    for (int i = 0; i < kTables; ++i) {
        auto row = content->addChild("Table" + std::to_string(i));
        Kit::prefer(row, -1.0f, Style::rowHeight);
        Kit::image(row, Style::Sprite::cell, Style::surface);
        auto name = text(row, "Name", "Стол " + std::to_string(i + 1) + " · Игрок_с_длинным_ником", Style::textBody,
                         Style::text);
        Kit::place(name, {0.0f, 1.0f}, {190.0f, 28.0f}, {Style::padding, -6.0f});
        auto bet = text(row, "Bet", std::to_string(100 * (i % 50 + 1)) + " ₽", Style::textSmall, Style::gold);
        Kit::place(bet, {0.0f, 0.0f}, {90.0f, 24.0f}, {Style::padding, 6.0f});
        for (int s = 0; s < 4; ++s) {
            auto seat = row->addChild("Seat" + std::to_string(s));
            Kit::place(seat, {0.0f, 0.0f}, {22.0f, 22.0f}, {110.0f + 26.0f * static_cast<float>(s), 7.0f});
            Kit::image(seat, s <= i % 4 ? Style::Sprite::seatTaken : Style::Sprite::seat, Style::textMuted);
        }
        Kit::place(iconButton(row, "Info", Style::Sprite::iconInfo), {1.0f, 0.5f}, {Style::iconButton, Style::iconButton},
                   {-Style::gap, 0.0f});
    }
    // The table information panel, open over a scrim.
    auto scrim = root->addChild("Scrim");
    Kit::fill(scrim);
    Kit::image(scrim, Style::Sprite::scrim, Style::scrim);
    auto panel = root->addChild("TableInfo");
    Kit::place(panel, {0.5f, 0.5f}, {328.0f, 460.0f});
    Kit::image(panel, Style::Sprite::panel, Style::surface);
    auto info = panel->addChild("Body");
    Kit::fill(info);
    Kit::column(info, Style::gap, Style::padding, false);
    auto heading = text(info, "Heading", "Стол 7", Style::textTitle, Style::text);
    Kit::prefer(heading, -1.0f, 36.0f);
    for (const char* line : {"Ставка: 500", "Игроков: 3 из 4", "Колода: 36 карт", "Подкидной, переводной", "Ход: 30 с",
                             "Создатель: Игрок_с_длинным_ником"}) {
        auto l = text(info, "Line", line, Style::textBody, Style::textMuted);
        Kit::prefer(l, -1.0f, 24.0f);
    }
    auto seats = info->addChild("Seats");
    Kit::prefer(seats, -1.0f, 64.0f);
    Kit::row(seats, Style::gap, 0.0f, false);
    for (int s = 0; s < 4; ++s) {
        auto a = seats->addChild("Player" + std::to_string(s));
        Kit::prefer(a, 64.0f, 64.0f);
        Kit::image(a, s < 3 ? Style::Sprite::avatar : Style::Sprite::seat);
    }
    for (auto [name, kind] : {std::pair{"Sit", ButtonKind::Primary}, std::pair{"Watch", ButtonKind::Secondary}}) {
        auto b = info->addChild(name);
        Kit::prefer(b, -1.0f, Style::buttonHeight);
        Kit::button(b, kind);
        Kit::fill(text(b, "Label", name == std::string("Sit") ? "Сесть за стол" : "Смотреть", Style::textBody,
                       Style::text, BVLabel::Alignment::MiddleCenter));
    }
    Kit::place(iconButton(panel, "Close", Style::Sprite::iconClose), {1.0f, 1.0f}, {Style::iconButton, Style::iconButton},
               {-4.0f, -4.0f});
    scene.frame();
}

// The kit's pictures come from the source tree's resources, as the host hands its folder over.
struct KitClient {
    BV::Common::BVRuntime runtime;
    BV::Common::BVRuntime::Scope scope{runtime};
    KitClient() { runtime.setResources(std::make_shared<BVResourceDir>(std::string(BV_SOURCE_DIR) + "/resources")); }
};

void BM_DrawListRoom1000(benchmark::State& state)
{
    KitClient client;
    BVScene scene;
    room(scene);
    for (auto _ : state)
        benchmark::DoNotOptimize(scene.drawList());
}
BENCHMARK(BM_DrawListRoom1000)->Unit(benchmark::kMillisecond);

void BM_WindowFrameRoom1000(benchmark::State& state)
{
    KitClient client;
    BVScene scene;
    room(scene);
    timeFrames(state, scene);
}
BENCHMARK(BM_WindowFrameRoom1000)->Unit(benchmark::kMillisecond);

// The same room while its list scrolls a unit a frame: most of the screen is drawn anew.
void BM_WindowFrameRoom1000Scrolling(benchmark::State& state)
{
    KitClient client;
    BVScene scene;
    room(scene);
    auto content = scene.find("Room/Tables/Content");
    float y = 0.0f;
    timeFrames(state, scene, [&] {
        y = y >= 400.0f ? 0.0f : y + 1.0f;
        auto at = content->transform().anchoredPosition();
        content->transform().setAnchoredPosition({at.x, y});
    });
}
BENCHMARK(BM_WindowFrameRoom1000Scrolling)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
