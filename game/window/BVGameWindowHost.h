#pragma once
// BVGameWindowHost: what the game window reads from the application above it: the key suffix
// of a game's help text and the sizes of the screen's cutouts (they choose the bar templates).
// One per client (a runtime slot); unset hooks read as "no help text" and "no cutout".

#include <functional>
#include <memory>
#include <string>

namespace BV::Game {

struct BVGameWindowHost {
    std::function<std::string(const std::string& handle)> helpTarget;
    std::function<float()> horizontalCutout;
    std::function<float()> verticalCutout;

    static std::shared_ptr<BVGameWindowHost> current();
    static void install(std::shared_ptr<BVGameWindowHost> host);
};

} // namespace BV::Game
