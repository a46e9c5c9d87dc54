#pragma once
// The checkers games' registration with the client, in one place: the handles they play, the
// controller, and each handle's description (controller class, table view, create screen).

#include <string>
#include <vector>

namespace BV::Views {
class BVGame;
}

namespace BV::Game::Shashki {

// "shashki", "poddavki", "ugolki", in the order the host lists them.
const std::vector<std::string>& shashkiHandles();
// The controller in the running client's registry.
void registerShashki();
// One handle's description (its name and versions already set): the controller, the table
// view, the create screen (the corners game has its own) and the quick-play screen.
void describeShashki(const std::string& handle, Views::BVGame& description);

} // namespace BV::Game::Shashki
