// Each game's server commands against the 16.7 ms frame budget: a seated table takes its
// recorded deal (the seed scripts of the game-command fuzz target: the table's context, the
// round's begin with the deal, offers and moves) through the standard adapter and the game's
// controller, once with the game's own table view on a scene (a frame drawn after every
// command) and once with a quiet view, the bare controller's baseline. budget_percent is one
// command's share of a frame.
#include "bench/BVBenchClient.h"
#include "game/views/BVVGame.h"
#include "game/views/BVVGameTemplates.h"
#include "platform/scene/BVTemplate.h"
#include "tests/support/BVGameCommandScript.h"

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

// The budget in nanoseconds, the unit in which steps sums its time.
constexpr double kFrameBudgetNs = 16.7e6;
// The user id given to both the client and the command script; the two must agree on who the local
// player is.
constexpr int32_t kSelf = 77;

// One row for each measured game. The handle goes to the command script and into the benchmark's
// name. Controller and view are factories and not objects, because a pass through the script
// starts with a new table.
struct Kind {
    const char* handle;
    const char* script; // under fuzz/corpus/game_commands
    std::function<Game::BVAGamePtr()> controller;
    std::function<Platform::BVTemplatePtr()> view;
};

// The view's own template is registered first, since registerGameView is then given only its name.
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

// The benchmarks registered in registerAll keep references to these rows, so the array has to stay
// alive until they have run. The three domino rows share a controller and a view and differ only
// in handle and script.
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
    // Binary mode keeps the bytes as stored, so line ends are not translated. A file that can't be
    // opened reads as an empty string, which steps reports as an error.
    std::ifstream in(std::string(BV_SOURCE_DIR) + "/fuzz/corpus/game_commands/" + name, std::ios::binary);
    std::string s((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The test for empty is needed because substr(1) throws on an empty string. A file of one byte
    // passes it and also gives an empty script.
    return s.empty() ? s : s.substr(1);
}

// The client's pieces a table view stands on, with the card and bone pictures.
struct Client : Bench::ViewClient {
    Platform::BVNodePtr cards, bones;

    Client() : ViewClient(kSelf)
    {
        cards = Game::Cards::Card::BVVCardSpriteStorage::standard();
        Game::Cards::Card::BVVCardSet::install();
        bones = Game::Cards::Bone::BVVBoneSpriteStorage::standard();
        Game::Cards::Bone::BVVBoneSet::install();
    }
};

// Plays the whole script once per iteration and keeps its own clock beside the library's. That
// clock starts after the table is constructed and stops before the place is cleared, so
// budget_percent covers only the commands, with their frames when views are on. The library's own
// time also includes constructing and destroying the table.
void steps(benchmark::State& state, const Kind& kind, bool views)
{
    Client client;
    const std::string lines = script(kind.script);
    if (lines.empty()) {
        state.SkipWithError("no script");
        return;
    }
    auto window = std::make_shared<Test::BVScriptWindow>();
    // Without views the load callback stays unset, which makes this the quiet baseline. The
    // callback captures the client by reference; the window is declared after the client and so is
    // released before it.
    if (views)
        window->load = [&client, &kind]() -> Game::IBVVGamePtr {
            auto n = kind.view()->build();
            client.gamePlace->addChild(n);
            return n->component<Game::BVVGame>();
        };
    int64_t commands = 0;
    double ns = 0;
    for (auto _ : state) {
        // A new table for each pass, so the script meets the same starting state; the window is
        // shared by all passes.
        Test::BVGameCommandScript table(kind.handle, kind.controller, kSelf, window);
        std::string_view rest = lines;
        const auto start = std::chrono::steady_clock::now();
        while (!rest.empty() && table.alive()) {
            // The last line may lack a newline: find then returns npos and the minimum cuts it to
            // the rest. For "ab\ncd" the first turn takes "ab" and removes 3 characters, the
            // second takes "cd" and removes 2, which ends the loop.
            const size_t end = std::min(rest.find('\n'), rest.size());
            // Only lines for which the script returns true count as commands, yet with views a
            // frame is drawn after any line. The time of uncounted lines is thus spread over the
            // counted ones.
            commands += table.line(rest.substr(0, end)) ? 1 : 0;
            rest.remove_prefix(std::min(end + 1, rest.size()));
            if (views)
                client.frame();
        }
        ns += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
        state.PauseTiming();
        // The place is emptied while the table still exists, because the table is destroyed only
        // at the end of the iteration. The pause keeps this out of the library's time.
        client.clearGame();
        state.ResumeTiming();
    }
    // For example, 20 commands in 33.4 ms take 1.67 ms each, which is 10 percent of a frame. If no
    // command was counted the figure is left out instead of dividing by zero.
    if (commands > 0)
        state.counters["budget_percent"] = 100.0 * ns / static_cast<double>(commands) / kFrameBudgetNs;
    state.counters["commands"] = static_cast<double>(commands) / static_cast<double>(state.iterations());
}

void registerAll()
{
    for (const auto& k : kKinds) {
        // The lambda captures the row by reference, and k itself refers to an element of kKinds,
        // so it remains valid after this loop ends.
        benchmark::RegisterBenchmark((std::string("GameSteps/") + k.handle + "/views").c_str(),
                                     [&k](benchmark::State& s) { steps(s, k, true); });
        benchmark::RegisterBenchmark((std::string("GameSteps/") + k.handle + "/bare").c_str(),
                                     [&k](benchmark::State& s) { steps(s, k, false); });
    }
}

} // namespace

int main(int argc, char** argv)
{
    // Registration has to come before the run, which selects from the benchmarks known by then.
    registerAll();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
