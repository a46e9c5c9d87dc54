#pragma once
// BVAdapterCreator: picks the adapter class for a table from its game handle.

#include <memory>
#include <string>

namespace BV::Game {

class BVAdapterCore;

// External, casino, slot, else standard, tested in that order; holds nothing. None for a
// game that runs without the server.
class BVAdapterCreator {
public:
    static std::shared_ptr<BVAdapterCore> adapter(const std::string& handle);
};

} // namespace BV::Game
