/*
 * Flattens game entries into one list of handles, and installs them: controllers register on every
 * call, while templates and game records are set up only when no game storage exists yet.
 */
#include "game/framework/BVGameEntry.h"

#include "ui/templates/BVVPrefabStorage.h"
#include "ui/templates/BVVGameStorage.h"

#include <memory>

namespace BV::Game {

// Entry order and duplicates are kept: {a, b} followed by {b} gives a, b, b.
std::vector<std::string> gameHandles(const std::vector<BVGameEntry>& entries)
{
    std::vector<std::string> out;
    for (const auto& e : entries)
        out.insert(out.end(), e.handles.begin(), e.handles.end());
    return out;
}

void installGames(const std::vector<BVGameEntry>& entries)
{
    for (const auto& e : entries)
        if (e.registerControllers)
            e.registerControllers();
    // A repeated call stops here, so new entries add no games to the existing storage.
    if (Views::BVVGameStorage::getInstance())
        return;
    auto storage = std::make_shared<Views::BVVGameStorage>();
    for (const auto& e : entries) {
        if (e.registerTemplates)
            e.registerTemplates();
        for (const auto& h : e.handles) {
            auto d = std::make_shared<Views::BVGame>();
            d->gameName = h;
            // The protocol versions every request about the game's rooms and tables announces.
            d->serverVersion = "1.0";
            d->clientVersion = "1.0";
            // Runs once per handle, with name and versions already filled in.
            if (e.describe)
                e.describe(h, *d);
            storage->games.push_back(d);
        }
    }
    // Published last, so the hooks above still find no instance.
    storage->create();
    Views::BVVGameStorage::setInstance(storage);
}

} // namespace BV::Game
