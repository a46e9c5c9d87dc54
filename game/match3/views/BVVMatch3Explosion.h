#pragma once
// BVVMatch3Explosion: the blast of a fired bomb. Its animation calls destroy at its end, which
// tells the field (onDestroy) before the view goes.

#include "ui/view/BVVObject.h"

namespace BV::Game::Match3 {

class BVVMatch3Explosion : public Views::BVVObject {
public:
    BVVMatch3Explosion() : BVVObject("BVVMatch3Explosion") {}
    void onStart() override;
    void destroy();
    Callback onDestroy;

private:
    bool m_done = false;
};

} // namespace BV::Game::Match3
