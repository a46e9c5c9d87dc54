// The game table: handles, ids, help keys, the editions that carry each game and its kind.

#include "app/BVConfig.h"

#include "game/framework/BVGames.h"

#include <array>

namespace BV::Config {

namespace {

// Which editions carry a game; see isImplementedGame and isGameSupportedByTarget.
enum class Rule { Word, Casino, M1, M2, M3, S, None };
enum class Kind { Standard, External, Casino, Slot };

struct Game {
    int32_t id;
    std::string_view handle;
    std::string_view help;
    Rule rule;
    std::string_view word; // for Rule::Word
    Kind kind;
    bool draw;
    bool surrender;
};

constexpr bool Y = true;
constexpr bool N = false;

constexpr std::array<Game, 55> kGames{{
    {1, "debertz", "debertz", Rule::Word, "debertz", Kind::Standard, N, N},
    {2, "yahtzee", "yahtzee", Rule::Word, "yahtzee", Kind::External, Y, Y},
    {3, "devatka", "devatka", Rule::Word, "devatka", Kind::Standard, N, N},
    {4, "thousand", "tysacha", Rule::Word, "tysacha", Kind::Standard, N, N},
    {5, "preference", "pref", Rule::Word, "pref", Kind::Standard, N, N},
    {6, "nardik", "nardik", Rule::Word, "nardi", Kind::Standard, N, Y},
    {7, "nardid", "nardid", Rule::Word, "nardi", Kind::Standard, N, Y},
    {8, "shashki", "shashki", Rule::Word, "shashki", Kind::Standard, Y, Y},
    {9, "shahmati", "shahmati", Rule::Word, "shahmati", Kind::Standard, Y, Y},
    {13, "poddavki", "poddavki", Rule::Word, "shashki", Kind::Standard, Y, Y},
    {16, "joker", "joker", Rule::Word, "joker", Kind::Standard, N, N},
    {19, "domino_kozel", "domino_kozel", Rule::Word, "domino", Kind::Standard, N, N},
    {22, "domino_osel", "domino_osel", Rule::Word, "domino", Kind::Standard, N, N},
    {39, "ugolki", "ugolki", Rule::Word, "shashki", Kind::Standard, Y, Y},
    {48, "roulette_europe", "roulette_europe", Rule::Casino, "", Kind::Casino, N, N},
    {54, "blackjack_sixdeck", "blackjack_sixdeck", Rule::Casino, "", Kind::Casino, N, N},
    {60, "piramida_amer", "pyramid", Rule::None, "", Kind::Standard, N, Y},
    {67, "pokers_texas", "poker", Rule::Word, "poker", Kind::Casino, N, N},
    {68, "pool_8", "pool_8", Rule::Word, "pool", Kind::Standard, N, Y},
    {69, "pool_9", "pool_9", Rule::None, "", Kind::Standard, N, Y},
    {70, "snooker", "snooker", Rule::Word, "snooker", Kind::Standard, Y, Y},
    {72, "slots_m3goldbag", "match3", Rule::M1, "", Kind::Slot, N, N},
    {73, "slots_z3ivazuru", "match3", Rule::S, "", Kind::Slot, N, N},
    {75, "slots_maya", "slots", Rule::S, "", Kind::Slot, N, N},
    {76, "slots_m3goldbag2", "match3", Rule::M2, "", Kind::Slot, N, N},
    {81, "slots_m3dragon", "match3", Rule::M3, "", Kind::Slot, N, N},
    {89, "slots_treasuryfind", "slots", Rule::S, "", Kind::Slot, N, N},
    {92, "slots_aztecs", "slots", Rule::S, "", Kind::Slot, N, N},
    {93, "slots_alaska", "slots", Rule::S, "", Kind::Slot, N, N},
    {97, "durak2_teams", "durak_teams", Rule::Word, "durak", Kind::Standard, N, N},
    {98, "durak2_podkidnoy", "durak_podkidnoy", Rule::Word, "durak", Kind::Standard, N, N},
    {99, "durak2_perevodnoy", "durak_perevodnoy", Rule::Word, "durak", Kind::Standard, N, N},
    {100, "durak2_dozavala", "durak_dozavala", Rule::Word, "durak", Kind::Standard, N, N},
    {103, "bkozel2", "bura", Rule::Word, "bura", Kind::Standard, N, N},
    {104, "bura", "bura", Rule::Word, "bura", Kind::Standard, N, N},
    {107, "durak2_teams_p", "durak_teams_p", Rule::Word, "durak", Kind::Standard, N, N},
    {110, "slots_pirates", "slots", Rule::S, "", Kind::Slot, N, N},
    {111, "slots_kingocean", "slots", Rule::S, "", Kind::Slot, N, N},
    {112, "slots_sphinx", "slots", Rule::S, "", Kind::Slot, N, N},
    {113, "slots_wd", "slots", Rule::S, "", Kind::Slot, N, N},
    {114, "slots_gnomes", "slots", Rule::S, "", Kind::Slot, N, N},
    {115, "slots_mystery", "slots", Rule::S, "", Kind::Slot, N, N},
    {116, "slots_piracyattack", "slots", Rule::S, "", Kind::Slot, N, N},
    {117, "slots_gusar", "slots", Rule::S, "", Kind::Slot, N, N},
    {118, "slots_bogatyrs", "", Rule::None, "", Kind::Standard, N, N},
    {119, "domino_classical", "domino_classical", Rule::Word, "domino", Kind::Standard, N, N},
    {121, "slots_viking", "", Rule::None, "", Kind::Standard, N, N},
    {122, "slots_snowqueen", "slots", Rule::S, "", Kind::Slot, N, N},
    {123, "slots_paradise", "slots", Rule::S, "", Kind::Slot, N, N},
    {124, "slots_m3modern", "slots", Rule::S, "", Kind::Slot, N, N},
    {125, "slots_m3xmas", "slots", Rule::S, "", Kind::Slot, N, N},
    {126, "slots_m3elixir", "slots", Rule::S, "", Kind::Slot, N, N},
    {127, "slots_cleo", "slots", Rule::S, "", Kind::Slot, N, N},
    {128, "slots_m3forest", "slots", Rule::S, "", Kind::Slot, N, N},
    {129, "slots_m3roridu", "slots", Rule::S, "", Kind::Slot, N, N},
}};

const Game* byHandle(std::string_view handle)
{
    if (handle.empty())
        return nullptr;
    for (const auto& row : kGames)
        if (row.handle == handle)
            return &row;
    return nullptr;
}

const Game* byId(int32_t id)
{
    for (const auto& row : kGames)
        if (row.id == id)
            return &row;
    return nullptr;
}

bool contains(std::string_view text, std::string_view word)
{
    return text.find(word) != std::string_view::npos;
}

// An edition family whose targets carry every game; none unless the build names its word.
bool containsAllGames(std::string_view text)
{
    const auto settings = BVConfig::settings();
    return !settings->allGamesWord.empty() && contains(text, settings->allGamesWord);
}

Kind kindOf(std::string_view handle)
{
    const Game* row = byHandle(handle);
    return row ? row->kind : Kind::Standard;
}

} // namespace

int32_t BVConfig::gameId(std::string_view handle)
{
    const Game* row = byHandle(handle);
    return row ? row->id : 0;
}

std::string BVConfig::handle(int32_t gameId)
{
    const Game* row = byId(gameId);
    return row ? std::string(row->handle) : std::string();
}

std::string BVConfig::targetBySupportedGame(int32_t gid)
{
    const Game* row = byId(gid);
    return row ? std::string(row->help) : std::string();
}

bool BVConfig::isGameSupportedByTarget(int32_t gid, std::string_view target, bool isWeb)
{
    if (gid < 1)
        return false;
    const Game* row = byId(gid);
    if (!row)
        return false;
    // Both project-name columns carry the same words, so the Android one decides for either.
    const std::string project = projectNameByTarget(target, false);
    const bool everyGame = containsAllGames(project);
    const bool clubOnWeb = isWeb && contains(project, "club");
    switch (row->rule) {
    case Rule::Word:
        return everyGame || contains(project, "club") || contains(project, row->word);
    case Rule::Casino:
    case Rule::S:
        return everyGame || clubOnWeb || contains(project, "slots");
    case Rule::M1:
    case Rule::M2:
    case Rule::M3:
        return everyGame || contains(project, "match") || clubOnWeb || contains(project, "slots");
    case Rule::None:
        return false;
    }
    return false;
}

bool BVConfig::isImplementedGame(std::string_view name, std::optional<std::string_view> target, bool isPc)
{
    const Game* row = byHandle(name);
    if (!row || row->rule == Rule::None)
        return false;
    if (!target)
        return true;
    const std::string_view t = *target;
    const bool everyGame = containsAllGames(t);
    const bool clubOnPc = isPc && contains(t, "club");
    switch (row->rule) {
    case Rule::Word:
        return everyGame || contains(t, "club") || contains(t, row->word);
    case Rule::Casino:
        return everyGame || contains(t, "slots");
    case Rule::M1:
        return everyGame || contains(t, "slots") || contains(t, "match3");
    case Rule::M2:
        return everyGame || contains(t, "match3") || clubOnPc || contains(t, "slots");
    case Rule::M3:
    case Rule::S:
        return everyGame || clubOnPc || contains(t, "slots");
    case Rule::None:
        return false;
    }
    return false;
}

bool BVConfig::isDrawAvailableGame(std::string_view name)
{
    const Game* row = byHandle(name);
    return row && row->draw;
}

bool BVConfig::isSurrenderAvailableGame(std::string_view name)
{
    const Game* row = byHandle(name);
    return row && row->surrender;
}

bool BVConfig::isExternalGame(std::string_view name)
{
    return kindOf(name) == Kind::External;
}

bool BVConfig::isCasinoGame(std::string_view name)
{
    return kindOf(name) == Kind::Casino;
}

bool BVConfig::isSlotGame(std::string_view name)
{
    return kindOf(name) == Kind::Slot;
}

bool BVConfig::isTunnelGame(std::string_view name)
{
    return kindOf(name) == Kind::Slot;
}

bool BVConfig::isOfflineGame(std::string_view)
{
    return false;
}

bool BVConfig::isIncludedGame(std::string_view name)
{
    return !name.empty() && ::BV::Game::BVGames::isIncludedGame(std::string(name));
}

} // namespace BV::Config
