#pragma once
// BVGameEntry: what a game folder hands the client about itself (its one install entry): the
// handles it plays, its controllers and templates, and the description of each handle (controller
// class, table view, create and quick-play screens). installGames() puts a list of entries into the
// running client: the controllers into its registry, the descriptions into its game storage.
// Main thread only; the entries are plain values that hold no client.

#include <functional>
#include <string>
#include <vector>

namespace BV::Views {
class BVGame;
} // namespace BV::Views

namespace BV::Game {

struct BVGameEntry {
    // The wire handles, in the order the host lists them.
    std::vector<std::string> handles;
    // Registers the game's controller classes in the running client's registry.
    std::function<void()> registerControllers;
    // Registers the templates the descriptions share, once per client before they are made.
    std::function<void()> registerTemplates;
    // Fills one handle's description; the name and the version texts are already set.
    std::function<void(const std::string& handle, Views::BVGame& description)> describe;
};

// The handles of the entries, in order.
std::vector<std::string> gameHandles(const std::vector<BVGameEntry>& entries);

// Registers every entry's controllers in the running client; then, unless the client already has a
// game storage (an edition may bring its own), makes one with every handle's description.
void installGames(const std::vector<BVGameEntry>& entries);

} // namespace BV::Game
