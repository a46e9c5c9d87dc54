#pragma once
// BVMBoneSet: a batch of bones moved together as one animated group (see BVMPieceSet).
// Its bonesFind reads internal ids.

#include "game/cards/BVMBoneContainer.h"
#include "game/cards/BVMPieceSet.h"

namespace BV::Game::Cards::Bone {

class BVMBoneSet : public BVMPieceSet<BVBoneKind, BVMBoneContainer> {
public:
    explicit BVMBoneSet(const char* className = "BVMBoneSet") : BVMPieceSet(className) {}

    static std::shared_ptr<BVMBoneSet> set();
    static std::shared_ptr<BVMBoneSet> set(std::optional<std::string_view> bones);

    BVMBonePtr boneFind(int32_t cid) const { return pieceFind(cid); }
    std::shared_ptr<BVMBoneSet> bonesFind(std::optional<std::string_view> bones) const { return piecesFind(bones); }
};

} // namespace BV::Game::Cards::Bone
