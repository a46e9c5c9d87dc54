#pragma once
// BVVBoneSet: the group view of a bone batch (see BVVPieceSet).

#include "game/cards/views/BVVBoneDeck.h"
#include "game/cards/views/BVVPieceSet.h"

namespace BV::Game::Cards::Bone {

class BVVBoneSet : public BVVPieceSet<BVVBoneViewKind> {
public:
    BVVBoneSet() : BVVPieceSet("BVVBoneSet") {}

    static std::shared_ptr<BVVBoneSet> set();
    static std::shared_ptr<BVVBoneSet> set(const std::shared_ptr<BVMBoneSet>& batch);
    // Makes the calling client's bone batches build their group views from this class.
    static void install();
};

} // namespace BV::Game::Cards::Bone
