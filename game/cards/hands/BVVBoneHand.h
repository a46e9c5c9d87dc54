#pragma once
// The domino hand views, the card hands' family on bones: BVVBoneHand (the base), BVVBoneHandLine
// (rows centred on the hand), BVVBoneHandFan (another player's bones around the avatar),
// BVVBoneHandActive and BVVBoneHandActiveClick (the local player's hand; the click variant
// marks the selected bone with its blue glow instead of enlarging it, and drags as the card
// click hand does). Main thread only.

#include "game/cards/hands/BVVPieceHand.h"

#include "game/cards/views/BVVBoneCollection.h"

#include "game/cards/BVMBoneField.h"

namespace BV::Game::Cards::Bone {

class BVVBoneHand : public BVVPieceHand<BVVBoneViewKind> {
public:
    explicit BVVBoneHand(const char* className = "BVVBoneHand") : BVVPieceHand(className) {}

    void placeBone(const std::shared_ptr<IBVVBone>& bone, int32_t position) override { handPlace(true); }
    void removeBone(const std::shared_ptr<IBVVBone>& bone) override { handRemove(bone); }
    // The hand re-reads its model, which makes the views it lacks.
    void onBoneWithoutView(const std::shared_ptr<BVMBone>&, int32_t, float delay) override
    {
        handPlace(true);
        handDisplay(delay);
    }
    void displayBones(float delay) override { handDisplay(delay); }
    void restore() override { handRestore(); }
    void destroy() override { handDestroy(); }
    virtual List placeBones(const List& list) { return list; }
    List layoutPieces(const List& list) final { return placeBones(list); }
};

class BVVBoneHandLine : public BVVPieceHandLine<BVVBoneViewKind, BVVBoneHand> {
public:
    static constexpr int32_t HandMaxBonesInRow = 18;
    static constexpr float kBoneGap = 4.0f;
    explicit BVVBoneHandLine(const char* className = "BVVBoneHandLine") : BVVPieceHandLine(className) {}

    static std::shared_ptr<BVVBoneHandLine> hand(const std::shared_ptr<BVMBoneHand>& model,
                                                 const Platform::BVNodePtr& game, const Platform::BVNodePtr& seat,
                                                 const std::string& templateName,
                                                 const BVVLayoutOptions& options = {});

    List placeBones(const List& list) override { return lineLayout(list); }
    // Sizes the bone spot so that n bones stand side by side inside the hand's area: the look's
    // size where they fit, smaller on a narrow table (down to half of it, where the row starts to
    // overlap instead).
    void fitSpot(int32_t n);

    int32_t& m_nextBoneInRowPosition = m_nextCardInRowPosition;

private:
    Platform::BVVector2 m_lookSize{};
};

class BVVBoneHandFan : public BVVBoneHand {
public:
    BVVBoneHandFan() : BVVBoneHand("BVVBoneHandFan") {}

    static std::shared_ptr<BVVBoneHandFan> handFan(const std::shared_ptr<BVMBoneHand>& model,
                                                   const Platform::BVNodePtr& game, const Platform::BVNodePtr& seat,
                                                   const std::string& fanPlace = {});

    List placeBones(const List& list) override { return fanLayout<BVVBoneViewKind>(*this, list, 2.2); }
};

class BVVBoneHandActive : public BVVPieceHandActive<BVVBoneViewKind, BVVBoneHandLine> {
public:
    explicit BVVBoneHandActive(const char* className = "BVVBoneHandActive") : BVVPieceHandActive(className) {}

    static std::shared_ptr<BVVBoneHandActive> handActive(const std::shared_ptr<BVMBoneHand>& model,
                                                         const Platform::BVNodePtr& game,
                                                         const Platform::BVNodePtr& seat,
                                                         const std::string& templateName,
                                                         const BVVLayoutOptions& options = {});

    // My own hand keeps every bone whole: on a narrow table the bones shrink rather than
    // overlap.
    List placeBones(const List& list) override
    {
        fitSpot(static_cast<int32_t>(list.size()));
        return activeLayout(list);
    }
    void destroy() override;

    std::vector<ViewPtr>& m_availBones = m_avail;
    ViewPtr& m_currentBone = m_current;
};

class BVVBoneHandActiveClick : public BVVPieceHandClick<BVVBoneViewKind, BVVBoneHandActive> {
public:
    BVVBoneHandActiveClick() : BVVPieceHandClick("BVVBoneHandActiveClick") {}

    static std::shared_ptr<BVVBoneHandActiveClick> handActive(const std::shared_ptr<BVMBoneHand>& model,
                                                              const Platform::BVNodePtr& game,
                                                              const Platform::BVNodePtr& seat,
                                                              const std::string& templateName,
                                                              const BVVLayoutOptions& options = {});

    ViewPtr& m_selectedBone = m_selected;
};

} // namespace BV::Game::Cards::Bone
