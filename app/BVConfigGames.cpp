// The game table: handles, ids, help keys, the editions that carry each game and its kind, read
// from the rows the games and the slot machines declare in their folders.

#include "app/BVConfig.h"

#include "core/BVGameRows.h"
#include "game/framework/BVGames.h"

#include <optional>

namespace BV::Config {

namespace {

// Which editions carry a game; see isImplementedGame and isGameSupportedByTarget.
using Rule = Common::BVGameEditions;
using Kind = Common::BVGameKind;

struct Game {
    int32_t id;
    std::string_view handle;
    std::string_view help;
    Rule rule;
    std::string_view word; // for Rule::word
    Kind kind;
    bool draw;
    bool surrender;
};

std::optional<Game> fromRow(const Common::BVGameRow* row)
{
    if (!row || !row->listed)
        return std::nullopt;
    return Game{row->id, row->handle, row->help, row->editions, row->word, row->kind, row->draw, row->surrender};
}

std::optional<Game> byHandle(std::string_view handle)
{
    return fromRow(Common::gameRow(handle));
}

std::optional<Game> byId(int32_t id)
{
    for (const auto& row : Common::gameRows())
        if (row.listed && row.id == id)
            return fromRow(&row);
    return std::nullopt;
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
    const auto row = byHandle(handle);
    return row ? row->kind : Kind::standard;
}

} // namespace

int32_t BVConfig::gameId(std::string_view handle)
{
    const auto row = byHandle(handle);
    return row ? row->id : 0;
}

std::string BVConfig::handle(int32_t gameId)
{
    const auto row = byId(gameId);
    return row ? std::string(row->handle) : std::string();
}

std::string BVConfig::targetBySupportedGame(int32_t gid)
{
    const auto row = byId(gid);
    return row ? std::string(row->help) : std::string();
}

bool BVConfig::isGameSupportedByTarget(int32_t gid, std::string_view target, bool isWeb)
{
    if (gid < 1)
        return false;
    const auto row = byId(gid);
    if (!row)
        return false;
    // Both project-name columns carry the same words, so the Android one decides for either.
    const std::string project = projectNameByTarget(target, false);
    const bool everyGame = containsAllGames(project);
    const bool clubOnWeb = isWeb && contains(project, "club");
    switch (row->rule) {
    case Rule::word:
        return everyGame || contains(project, "club") || contains(project, row->word);
    case Rule::casino:
    case Rule::slots:
        return everyGame || clubOnWeb || contains(project, "slots");
    case Rule::match1:
    case Rule::match2:
    case Rule::match3:
        return everyGame || contains(project, "match") || clubOnWeb || contains(project, "slots");
    case Rule::none:
        return false;
    }
    return false;
}

bool BVConfig::isImplementedGame(std::string_view name, std::optional<std::string_view> target, bool isPc)
{
    const auto row = byHandle(name);
    if (!row || row->rule == Rule::none)
        return false;
    if (!target)
        return true;
    const std::string_view t = *target;
    const bool everyGame = containsAllGames(t);
    const bool clubOnPc = isPc && contains(t, "club");
    switch (row->rule) {
    case Rule::word:
        return everyGame || contains(t, "club") || contains(t, row->word);
    case Rule::casino:
        return everyGame || contains(t, "slots");
    case Rule::match1:
        return everyGame || contains(t, "slots") || contains(t, "match3");
    case Rule::match2:
        return everyGame || contains(t, "match3") || clubOnPc || contains(t, "slots");
    case Rule::match3:
    case Rule::slots:
        return everyGame || clubOnPc || contains(t, "slots");
    case Rule::none:
        return false;
    }
    return false;
}

bool BVConfig::isDrawAvailableGame(std::string_view name)
{
    const auto row = byHandle(name);
    return row && row->draw;
}

bool BVConfig::isSurrenderAvailableGame(std::string_view name)
{
    const auto row = byHandle(name);
    return row && row->surrender;
}

bool BVConfig::isExternalGame(std::string_view name)
{
    return kindOf(name) == Kind::external;
}

bool BVConfig::isCasinoGame(std::string_view name)
{
    return kindOf(name) == Kind::casino;
}

bool BVConfig::isSlotGame(std::string_view name)
{
    return kindOf(name) == Kind::slot;
}

bool BVConfig::isTunnelGame(std::string_view name)
{
    return kindOf(name) == Kind::slot;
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
