#pragma once
// The sound object's editor data as the start scene carries it: headless sources for the
// player and one storage template per sound family holding that family's clips (every
// clip the player asks for). The templates are registered in the client's template library
// under "BVV<Family>SoundStorage".

#include <memory>

namespace BV::Views {

class BVVSoundPlayer;

class BVSoundScene {
public:
    static void equip(BVVSoundPlayer& player);
};

} // namespace BV::Views
