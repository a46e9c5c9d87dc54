#pragma once
// What the domino models ask of their views: the own seat's lock buttons, the own hand's
// touchable and shaded bones, and the line's blue marks of the last move. Each view is
// optional; the models keep the state the views draw.

#include "game/framework/BVGameCentralizedBase.h"
#include "game/framework/BVMGame.h"
#include "game/framework/BVMGameContext.h"
#include "game/framework/BVMGamePlace.h"
#include "game/framework/IBVVGame.h"
#include "game/framework/IBVVGamePlace.h"
#include "game/cards/BVMBone.h"

#include <memory>
#include <vector>

namespace BV::Game::Domino {

namespace Bone = BV::Game::Cards::Bone;
using BVBones = std::vector<Bone::BVMBonePtr>;

class IBVVDomino {
public:
    virtual ~IBVVDomino() = default;
    virtual void updateDomino() {}
    // The bones of the last move are marked blue, the others lose the mark.
    virtual void highlightLaid(const BVBones& bones) {}
};

namespace Place {

class IBVVDominoPlaceMy {
public:
    virtual ~IBVVDominoPlaceMy() = default;
    virtual void setLock(bool lck, bool lckShow) = 0;
    virtual void setLockShow(bool lck, bool lckShow) = 0;
    virtual void locksAnimate() = 0;
};

// The own hand view: `bones` none means every bone; with `modify` the others get the opposite.
class IBVVDominoHand {
public:
    virtual ~IBVVDominoHand() = default;
    virtual void bonesActive(const BVBones* bones, bool value, bool modify, float delay) = 0;
    virtual void bonesShadowed(const BVBones* bones, bool value, bool modify, float delay) = 0;
};

} // namespace Place
} // namespace BV::Game::Domino
