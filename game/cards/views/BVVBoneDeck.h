#pragma once
// BVVBoneDeck: the stock (boneyard) of a domino game. Its look is one of seven states by the
// number of bones left: "empty", or one of the template's pictures "Widow", "Widow1" ...
// "Widow5"; drawing, returning and placing bones are the piece stock's (BVVPieceDeck).
// Main thread only.

#include "game/cards/views/BVVBoneCollection.h"
#include "game/cards/views/BVVPieceDeck.h"

#include "game/cards/BVMBoneDeck.h"

#include <string>

namespace BV::Game::Cards::Bone {

class BVVBoneDeck : public BVVPieceDeck<BVVBoneViewKind> {
public:
    BVVBoneDeck() : BVVPieceDeck("BVVBoneDeck") {}

    static std::shared_ptr<BVVBoneDeck> deck(const std::shared_ptr<BVMBoneDeck>& model, const Platform::BVNodePtr& game,
                                             const std::string& templateName);

    void onStart() override;
    void setImage() override;
    // The state that n bones left show.
    static const char* stateFor(int32_t n);
    const std::string& state() const { return m_state; }

    void onReturnBone(const std::shared_ptr<BVMBone>& bone) override { returnPiece(bone); }
    void onDrawBone(const std::shared_ptr<BVMBone>& bone) override { drawPiece(bone); }
    void placeBone(const std::shared_ptr<IBVVBone>& bone, int32_t) override { placeInto(bone); }
    void onDestroyBone(Views::BVVObject* bone) { onDestroyInStock(bone); }

private:
    void stateChange(const std::string& state);
    std::string m_state;
};

} // namespace BV::Game::Cards::Bone
