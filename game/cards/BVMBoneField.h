#pragma once
// BVMBoneField: the chain of bones on the table; BVMBoneHand: the bones a seat holds, kept
// in arrival order.

#include "game/cards/BVMBoneCollection.h"

namespace BV::Game::Cards::Bone {

class BVMBoneField : public BVMBoneCollection {
public:
    explicit BVMBoneField(const char* className = "BVMBoneField") : BVMBoneCollection(className) {}

    static std::shared_ptr<BVMBoneField> field();
    static std::shared_ptr<BVMBoneField> field(std::optional<std::string_view> bones);
};

class BVMBoneHand : public BVMBoneCollection {
public:
    explicit BVMBoneHand(const char* className = "BVMBoneHand") : BVMBoneCollection(className) {}

    static std::shared_ptr<BVMBoneHand> hand();
    static std::shared_ptr<BVMBoneHand> hand(std::optional<std::string_view> bones);

    // Bones stay in arrival order.
    void sortPieces() override {}

    // Not an order: both (2,5),(3,1) and (3,1),(2,5) answer true. Never sort with it.
    static bool compare(const BVMBone& first, const BVMBone& second);

    bool m_change = false;
};

} // namespace BV::Game::Cards::Bone
