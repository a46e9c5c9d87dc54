/*
 * Indexes the `games` list and answers the static look-ups from the storage last given to
 * setInstance(); with none set, no game is found.
 */
#include "ui/templates/BVVGameStorage.h"

#include "ui/templates/BVVCurrent.h"
#include "ui/view/BVVObject.h"

namespace BV::Views {

void BVVGameStorage::create()
{
    // Starting from an empty table also drops entries that modules merged in, so this has to run
    // before any merge.
    m_games.emplace();
    for (auto& g : games)
        if (g)
            (*m_games)[BVVObject::lower(g->gameName)] = g;
}

// `name` is looked up as given while the keys are lower-cased: "Chess" misses the entry "chess".
bool BVVGameStorage::isIncludedGame(const std::string& name)
{
    auto s = getInstance();
    return s && s->m_games && s->m_games->count(name) > 0;
}

std::shared_ptr<BVGameDescription> BVVGameStorage::getGameDescription(const std::string& name)
{
    auto s = getInstance();
    if (!s || !s->m_games)
        return nullptr;
    auto it = s->m_games->find(name);
    return it == s->m_games->end() ? nullptr : it->second;
}

namespace {
// Stands in for an unregistered game as well as an empty version text.
constexpr const char* kNoVersion = "1.0";
} // namespace

std::string BVVGameStorage::serverVersionOf(const std::string& name)
{
    auto game = getGameDescription(name);
    return game && !game->serverVersion.empty() ? game->serverVersion : kNoVersion;
}

std::string BVVGameStorage::clientVersionOf(const std::string& name)
{
    auto game = getGameDescription(name);
    return game && !game->clientVersion.empty() ? game->clientVersion : kNoVersion;
}

void BVVGameStorage::setInstance(const std::shared_ptr<BVVGameStorage>& s) { BVVCurrent::get().games = s; }
std::shared_ptr<BVVGameStorage> BVVGameStorage::getInstance() { return BVVCurrent::get().games; }

} // namespace BV::Views
