#pragma once
// BVMBoneContainer: an ordered list of bones with placeholders and the comma list form.
// toString writes internal ids (47 for "36"), not the wire texts fromString reads.

#include "game/cards/BVMBone.h"
#include "game/cards/BVMPieceContainer.h"

namespace BV::Game::Cards::Bone {

class BVMBoneContainer : public BVMPieceContainer<BVBoneKind> {
public:
    explicit BVMBoneContainer(const char* className = "BVMBoneContainer") : BVMPieceContainer(className) {}

    static std::shared_ptr<BVMBoneContainer> container();
    static std::shared_ptr<BVMBoneContainer> container(std::optional<std::string_view> bones);

    const List& bones() const { return pieces(); }
    int32_t boneCount() const { return pieceCount(); }
    int32_t boneCountNoGap() const { return pieceCountNoGap(); }
    BVMBonePtr boneAt(int32_t i) const { return pieceAt(i); }
    BVMBonePtr boneFirst() const { return pieceFirst(); }
    BVMBonePtr boneLast() const { return pieceLast(); }
    int32_t bonePos(const BVMBonePtr& bone) const { return piecePos(bone); }
    void boneAdd(const BVMBonePtr& bone) { pieceAdd(bone); }
    void boneDel(const BVMBonePtr& bone) { pieceDel(bone); }
    void boneSet(const BVMBonePtr& bone, int32_t pos) { pieceSet(bone, pos); }
};

} // namespace BV::Game::Cards::Bone
