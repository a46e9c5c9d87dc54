// Each game's server commands against the 16.7 ms frame budget: a seated table takes its
// recorded deal (the seed scripts of the game-command fuzz target: the table's context, the
// round's begin with the deal, offers and moves) through the standard adapter and the game's
// controller, once with the game's own table view on a scene (a frame drawn after every
// command) and once with a quiet view, the bare controller's baseline. budget_percent is one
// command's share of a frame.
#include "core/BVClock.h"
#include "core/BVEventManager.h"
#include "core/BVRuntime.h"
#include "game/framework/IBVGameHost.h"
#include "game/views/BVVGame.h"
#include "game/views/BVVGameTemplates.h"
#include "model/users/BVModelCache.h"
#include "model/users/IBVModelHost.h"
#include "platform/files/BVResourceDir.h"
#include "platform/scene/BVScene.h"
#include "platform/scene/BVTemplate.h"
#include "tests/support/BVGameCommandScript.h"
#include "ui/media/sound/ISounds.h"
#include "ui/modals/BVVModalManager.h"
#include "ui/templates/BVVPrefabStorage.h"
#include "ui/templates/BVVStandardTemplates.h"

#include "games/bura/BVABura.h"
#include "games/bura/BVVBuraView.h"
#include "games/debertz/BVADebertz.h"
#include "games/debertz/views/BVVDebertz.h"
#include "games/devatka/BVADevatka.h"
#include "games/devatka/views/BVVDevatka.h"
#include "games/domino/BVADomino.h"
#include "games/domino/views/BVVDomino.h"
#include "games/durak/BVADurak.h"
#include "games/durak/BVVDurakView.h"
#include "games/joker/BVAJoker.h"
#include "games/joker/views/BVVJoker.h"
#include "games/preference/BVAPref.h"
#include "games/preference/views/BVVPref.h"
#include "games/thousand/BVATysacha.h"
#include "games/thousand/views/BVVTysacha.h"

#include "game/cards/views/BVVBoneSet.h"
#include "game/cards/views/BVVBoneSpriteStorage.h"
#include "game/cards/views/BVVCardSet.h"
#include "game/cards/views/BVVCardSpriteStorage.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>

using namespace BV;

namespace {

constexpr double kFrameBudgetNs = 16.7e6;
constexpr int32_t kSelf = 77;

struct ModelHost : Models::IBVModelHost {
    int32_t userId() const override { return kSelf; }
};

struct GameHost : Game::IBVGameHost {
    int32_t userId() const override { return kSelf; }
    int64_t balance() const override { return 1000000; }
    std::shared_ptr<Views::ISounds> sounds() const override { return nullptr; }
};

struct Kind {
    const char* handle;
    const char* script; // under fuzz/corpus/game_commands
    std::function<Game::BVAGamePtr()> controller;
    std::function<Platform::BVTemplatePtr()> view;
};

Platform::BVTemplatePtr durakView()
{
    Game::Durak::BVVDurakView::registerTemplate();
    return Game::BVVGameTemplates::registerGameView(Game::Durak::BVVDurakView::templateName);
}

Platform::BVTemplatePtr buraView()
{
    Game::Bura::BVVBuraView::registerTemplate();
    return Game::BVVGameTemplates::registerGameView(Game::Bura::BVVBuraView::templateName);
}

const Kind kKinds[] = {
    {"preference", "preference_bid", [] { return std::make_shared<Game::Pref::BVAPref>(); },
     [] { return Game::Pref::BVVPref::registerTemplate(); }},
    {"thousand", "thousand_bidding", [] { return std::make_shared<Game::Tysacha::BVATysacha>(); },
     [] { return Game::Tysacha::BVVTysacha::registerTemplate(); }},
    {"joker", "joker_deal_bid_trick", [] { return std::make_shared<Game::Joker::BVAJoker>(); },
     [] { return Game::Joker::BVVJoker::registerTemplate(); }},
    {"debertz", "debertz_deal", [] { return std::make_shared<Game::Debertz::BVADebertz>(); },
     [] { return Game::Debertz::BVVDebertz::registerTemplate(); }},
    {"devatka", "devatka_deal", [] { return std::make_shared<Game::Devatka::BVADevatka>(); },
     [] { return Game::Devatka::BVVDevatka::registerTemplate(); }},
    {"domino_classical", "domino_classical_deal", [] { return std::make_shared<Game::Domino::BVADomino>(); },
     [] { return Game::Domino::BVVDomino::registerTemplate(); }},
    {"domino_osel", "domino_osel_deal", [] { return std::make_shared<Game::Domino::BVADomino>(); },
     [] { return Game::Domino::BVVDomino::registerTemplate(); }},
    {"domino_kozel", "domino_kozel_deal", [] { return std::make_shared<Game::Domino::BVADomino>(); },
     [] { return Game::Domino::BVVDomino::registerTemplate(); }},
    {"durak2_podkidnoy", "durak_context", [] { return std::make_shared<Game::Durak::BVADurak>(); }, durakView},
    {"bura", "bura_context", [] { return std::make_shared<Game::Bura::BVABura>(); }, buraView},
};

// A seed script without its first byte (the fuzz target's choice of game).
std::string script(const char* name)
{
    std::ifstream in(std::string(BV_SOURCE_DIR) + "/fuzz/corpus/game_commands/" + name, std::ios::binary);
    std::string s((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return s.empty() ? s : s.substr(1);
}

// The client's pieces a table view stands on: clock, bus, scene, templates, modals, the card
// and bone pictures.
struct Client {
    std::shared_ptr<Common::BVManualClock> clock = std::make_shared<Common::BVManualClock>();
    Common::BVRuntime runtime{clock};
    Common::BVRuntime::Scope scope{runtime};
    std::shared_ptr<Common::BVEventManager> bus = std::make_shared<Common::BVEventManager>();
    Platform::BVScene scene;
    std::shared_ptr<Views::BVVPrefabStorage> prefabs = std::make_shared<Views::BVVPrefabStorage>();
    std::shared_ptr<Views::BVVModalManager> modals;
    std::shared_ptr<ModelHost> modelHost = std::make_shared<ModelHost>();
    std::shared_ptr<GameHost> gameHost = std::make_shared<GameHost>();
    Platform::BVNodePtr gamePlace, cards, bones;

    Client()
    {
        runtime.log().enabled = false;
        runtime.setResources(std::make_shared<Platform::BVResourceDir>(std::string(BV_SOURCE_DIR) + "/resources"));
        bus->create();
        bus->start(15);
        scene.setSize(1080, 1920);
        Models::BVModelCache::current()->hostSet(modelHost);
        Game::IBVGameHost::install(gameHost);
        Views::BVVStandardTemplates::fill(*prefabs);
        Views::BVVPrefabStorage::setInstance(prefabs);
        gamePlace = place("Game");
        modals = std::make_shared<Views::BVVModalManager>(place("ModalPlace"));
        modals->create();
        cards = Game::Cards::Card::BVVCardSpriteStorage::standard();
        Game::Cards::Card::BVVCardSet::install();
        bones = Game::Cards::Bone::BVVBoneSpriteStorage::standard();
        Game::Cards::Bone::BVVBoneSet::install();
    }
    ~Client()
    {
        if (!modals->isDestroy())
            modals->destroy();
        Game::IBVGameHost::install(nullptr);
        Views::BVVPrefabStorage::setInstance(nullptr);
        bus->destroy();
    }
    Platform::BVNodePtr place(const char* name)
    {
        auto n = scene.root()->addChild(name);
        n->transform().setAnchors({0, 0}, {1, 1});
        n->transform().setSizeDelta({0, 0});
        return n;
    }
    void frame()
    {
        clock->advance(16);
        bus->update();
        scene.frame();
    }
};

void steps(benchmark::State& state, const Kind& kind, bool views)
{
    Client client;
    const std::string lines = script(kind.script);
    if (lines.empty()) {
        state.SkipWithError("no script");
        return;
    }
    auto window = std::make_shared<Test::BVScriptWindow>();
    if (views)
        window->load = [&client, &kind]() -> Game::IBVVGamePtr {
            auto n = kind.view()->build();
            client.gamePlace->addChild(n);
            return n->component<Game::BVVGame>();
        };
    int64_t commands = 0;
    double ns = 0;
    for (auto _ : state) {
        Test::BVGameCommandScript table(kind.handle, kind.controller, kSelf, window);
        std::string_view rest = lines;
        const auto start = std::chrono::steady_clock::now();
        while (!rest.empty() && table.alive()) {
            const size_t end = std::min(rest.find('\n'), rest.size());
            commands += table.line(rest.substr(0, end)) ? 1 : 0;
            rest.remove_prefix(std::min(end + 1, rest.size()));
            if (views)
                client.frame();
        }
        ns += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
        state.PauseTiming();
        for (auto& n : client.gamePlace->children())
            n->destroy();
        client.scene.frame();
        state.ResumeTiming();
    }
    if (commands > 0)
        state.counters["budget_percent"] = 100.0 * ns / static_cast<double>(commands) / kFrameBudgetNs;
    state.counters["commands"] = static_cast<double>(commands) / static_cast<double>(state.iterations());
}

void registerAll()
{
    for (const auto& k : kKinds) {
        benchmark::RegisterBenchmark((std::string("GameSteps/") + k.handle + "/views").c_str(),
                                     [&k](benchmark::State& s) { steps(s, k, true); });
        benchmark::RegisterBenchmark((std::string("GameSteps/") + k.handle + "/bare").c_str(),
                                     [&k](benchmark::State& s) { steps(s, k, false); });
    }
}

} // namespace

int main(int argc, char** argv)
{
    registerAll();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
