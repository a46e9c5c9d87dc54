#pragma once
// BVMBoneCollection: a bone container with a view, id hiding, finds and the use family.
// bonesFind reads every entry as a wire number (+ 11); bonesAnyFind reads internal ids.

#include "game/cards/BVMBoneContainer.h"
#include "game/cards/BVMPieceCollection.h"

namespace BV::Game::Cards::Bone {

class BVMBoneCollection : public BVMPieceCollection<BVBoneKind, BVMBoneContainer> {
public:
    using SetPtr = std::shared_ptr<BVMBoneSet>;

    explicit BVMBoneCollection(const char* className = "BVMBoneCollection") : BVMPieceCollection(className) {}

    static std::shared_ptr<BVMBoneCollection> collection();
    static std::shared_ptr<BVMBoneCollection> collection(std::optional<std::string_view> bones);

    void sortBones() { sortPieces(); }
    BVMBonePtr boneFind(int32_t cid) const { return pieceFind(cid); }
    SetPtr bonesFind(std::optional<std::string_view> bones) const { return piecesFind(bones); }
    SetPtr bonesAnyFind(std::optional<std::string_view> bones) const { return piecesAnyFind(bones); }
    BVMBonePtr boneUse() const { return pieceUse(); }
    BVMBonePtr boneUse(int32_t cid) { return pieceUse(cid); }
    SetPtr bonesUse() const { return piecesUse(); }
    SetPtr bonesUse(std::optional<std::string_view> bones) { return piecesUse(bones); }
    SetPtr bonesUseCount(int32_t count) const { return piecesUseCount(count); }
};

} // namespace BV::Game::Cards::Bone
