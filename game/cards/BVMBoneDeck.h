#pragma once
// BVMBoneDeck: the boneyard, with the 28 bones of the double-six set as its template
// (see BVMPieceDeck for refills and the shuffle).

#include "game/cards/BVMBoneCollection.h"
#include "game/cards/BVMPieceDeck.h"

namespace BV::Game::Cards::Bone {

class BVMBoneDeck : public BVMPieceDeck<BVBoneKind, BVMBoneCollection> {
public:
    explicit BVMBoneDeck(const char* className = "BVMBoneDeck") : BVMPieceDeck(className) {}

    // A stock with the 28-bone template, in the order 00, 01, ..., 06, 11, ..., 66.
    static std::shared_ptr<BVMBoneDeck> deck();
    static std::shared_ptr<BVMBoneDeck> deck(std::optional<std::string_view> bones);
};

} // namespace BV::Game::Cards::Bone
