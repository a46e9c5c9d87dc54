#pragma once
// BVVMatch3Line: the sweep of a fired line gem. Its animation calls destroy at its end, which
// tells the field (onDestroy) before the view goes.

#include "ui/view/BVVObject.h"

namespace BV::Game::Match3 {

class BVVMatch3Line : public Views::BVVObject {
public:
    BVVMatch3Line() : BVVObject("BVVMatch3Line") {}
    void onStart() override;
    void destroy();
    Callback onDestroy;

private:
    bool m_done = false;
};

} // namespace BV::Game::Match3
