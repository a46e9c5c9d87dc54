#pragma once
// What the tops views ask of their client beyond the social link: the device's orientation,
// the edition's target name and whether it plays a game, read from the client's lobby source
// and navigator (sensible answers without them).

#include <cstdint>
#include <string>

namespace BV::Social {

class BVTopsHost {
public:
    static bool isPortrait();
    static std::string targetName();
    static bool isImplementedGame(const std::string& handle);
    static int32_t gameId(const std::string& handle);
};

} // namespace BV::Social
