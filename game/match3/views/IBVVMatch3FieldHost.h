#pragma once
// IBVVMatch3FieldHost: what a field view takes from the match-3 window that holds it: the
// engine, the table's controller, the boosters panel and the sounds. The window implements it
// on its own node (a field finds it among its parents) or hands it over with hostSet; tests
// stand in for the window with a small host of their own. Main thread only.

#include <cstdint>
#include <string>

namespace BV::Game::Match3 {

class BVWMatch3;
class BVMMatch3Model;
class IBVAMatch3;

class IBVVMatch3FieldHost {
public:
    virtual ~IBVVMatch3FieldHost() = default;

    virtual BVWMatch3* match3Window() = 0;
    // The window's engine; nullptr while it has none.
    virtual BVMMatch3Model* match3Model() = 0;
    // The table's controller; nullptr while none is attached.
    virtual IBVAMatch3* match3Controller() = 0;
    // The booster switched on (1 cell delete … 6 extra move), 0 for none or no panel.
    virtual int32_t boosterOn() { return 0; }
    virtual void boosterUse(int32_t) {}
    // The player's swap and cell delete: the tables play them on the engine at once, the
    // machines also send them to the game server as a turn.
    virtual bool swapBalls(BVMMatch3Model& engine, int32_t fx, int32_t fy, int32_t sx, int32_t sy);
    virtual void cellDel(BVMMatch3Model& engine, int32_t x, int32_t y);
    // "swap", "unswap", "fall", "fallLong", "fallEnd", "fallAll".
    virtual void playSound(const std::string&) {}
};

} // namespace BV::Game::Match3
