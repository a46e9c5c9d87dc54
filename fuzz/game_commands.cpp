// Each game's controller under the standard adapter over arbitrary table commands: the first
// byte picks the game, then every line is one command, "context <table .../>" (the table's
// context, after which the user enters as the adapter would seat or show it), "convention
// <convention .../>" or a command path and its payload ("/round_begin <users>...</users><game/>",
// "/turn_offer ...", "/turn_make ...", "/round_end ...", "/game_end ...", taken once a context
// came, as the adapter subscribes to them only then). Whatever arrives, the
// client must not crash: a missing or wrong node is logged and the table waits for the next one.
#include "tests/support/BVGameCommandScript.h"

#include "core/BVRuntime.h"
#include "games/backgammon/BVANardi.h"
#include "games/bura/BVABura.h"
#include "games/checkers/BVAShashki.h"
#include "games/chess/BVAShahmati.h"
#include "games/debertz/BVADebertz.h"
#include "games/devatka/BVADevatka.h"
#include "games/domino/BVADomino.h"
#include "games/durak/BVADurak.h"
#include "games/joker/BVAJoker.h"
#include "games/preference/BVAPref.h"
#include "games/thousand/BVATysacha.h"
#include "model/users/BVModelCache.h"
#include "model/users/IBVModelHost.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string_view>

using namespace BV::Common;
using namespace BV::Game;
using namespace BV::Models;

namespace {

constexpr int32_t kSelf = 77;

struct Host : IBVModelHost {
    int32_t userId() const override { return kSelf; }
};

struct Game {
    const char* handle;
    std::function<BVAGamePtr()> make;
};

const Game kGames[] = {
    {"joker", [] { return std::make_shared<Joker::BVAJoker>(); }},
    {"preference", [] { return std::make_shared<Pref::BVAPref>(); }},
    {"thousand", [] { return std::make_shared<Tysacha::BVATysacha>(); }},
    {"debertz", [] { return std::make_shared<Debertz::BVADebertz>(); }},
    {"devatka", [] { return std::make_shared<Devatka::BVADevatka>(); }},
    {"domino_classical", [] { return std::make_shared<Domino::BVADomino>(); }},
    {"domino_osel", [] { return std::make_shared<Domino::BVADomino>(); }},
    {"domino_kozel", [] { return std::make_shared<Domino::BVADomino>(); }},
    {"durak2_podkidnoy", [] { return std::make_shared<Durak::BVADurak>(); }},
    {"bura", [] { return std::make_shared<Bura::BVABura>(); }},
    // The board games come last, so that the seeds above keep their games.
    {"shashki", [] { return std::make_shared<Shashki::BVAShashki>(); }},
    {"poddavki", [] { return std::make_shared<Shashki::BVAShashki>(); }},
    {"ugolki", [] { return std::make_shared<Shashki::BVAShashki>(); }},
    {"shahmati", [] { return std::make_shared<Shahmati::BVAShahmati>(); }},
    {"nardid", [] { return std::make_shared<Nardi::BVANardi>(); }},
    {"nardik", [] { return std::make_shared<Nardi::BVANardi>(); }},
};
constexpr size_t kGameCount = sizeof(kGames) / sizeof(kGames[0]);

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    static BVRuntime runtime;
    BVRuntime::Scope scope(runtime);
    runtime.log().enabled = false;
    if (size < 1)
        return 0;
    static auto host = std::make_shared<Host>();
    BVModelCache::current()->hostSet(host);
    const Game& g = kGames[bytes[0] % kGameCount];
    BV::Test::BVGameCommandScript table(g.handle, g.make, kSelf);
    if (!table.created())
        std::abort();
    table.run(std::string_view(reinterpret_cast<const char*>(bytes + 1), size - 1));
    return 0;
}
