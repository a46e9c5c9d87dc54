/*
 * Translates between the piece collection template, which speaks of pieces and family numbers, and
 * bone views, which override methods with bone names. Steps arrive at placePiece, removePiece and
 * displayPieces and go on to virtual bone methods that are empty here. Property changes start from
 * a named method that passes its family number to the base; for the three glows,
 * propertyOverridable leads back to a virtual method that a view may replace, and ruleOf does the
 * standard work.
 */
#pragma once
// BVVBoneCollection: the base of every view that shows a group of bone views (stock, table,
// hands): the bone names of the piece collection's steps and its seven property families.
// Main thread only.

#include "game/cards/views/BVVBone.h"
#include "game/cards/views/BVVPieceCollection.h"

#include "game/cards/BVMBoneCollection.h"
#include "game/cards/BVMBoneSet.h"

namespace BV::Game::Cards::Bone {

class BVVBoneCollection : public BVVPieceCollection<BVVBoneViewKind> {
public:
    using Kind = BVVBoneViewKind;
    explicit BVVBoneCollection(const char* className = "BVVBoneCollection") : BVVPieceCollection(className) {}

    // The empty bodies let a view override only the steps it needs; BVVBoneDeck, for one, replaces
    // placeBone.
    virtual void placeBone(const std::shared_ptr<IBVVBone>& bone, int32_t position) {}
    virtual void removeBone(const std::shared_ptr<IBVVBone>& bone) {}
    virtual void displayBones(float delay) {}
    virtual void displayBonesFrom(float delay) {}
    virtual void displayBonesTo(float delay) {}
    // Final, so that a derived view has one place to hook in: the bone-named method each of these
    // forwards to.
    void placePiece(const std::shared_ptr<IBVVBone>& bone, int32_t position) final { placeBone(bone, position); }
    void removePiece(const std::shared_ptr<IBVVBone>& bone) final { removeBone(bone); }
    void displayPieces(float delay) final { displayBones(delay); }
    void onDestroyBone(Views::BVVObject* bone) { onDestroyPiece(bone); }
    // The live list, not a copy. Its entries are weak, so lock each one and skip those whose view
    // is gone.
    std::vector<std::weak_ptr<BVVBone>>& bones() { return m_pieces; }
    Platform::BVNodePtr boneTemplate() const { return m_pieceTemplate.lock(); }

// Three overloads for a family: at once without a set, delayed without a set, and delayed with
// one. The fourth form, at once with a set, is written out below for each family, since only the
// glow ones are virtual.
#define BV_BONE_FAMILY(Name, family)                                                                             \
    void bonesProperty##Name(bool value) { property(family, nullptr, value, false); }                          \
    void bonesProperty##Name(bool value, float delay) { propertyDelayed(family, nullptr, value, false, delay); } \
    void bonesProperty##Name(const std::shared_ptr<BVMBoneSet>& set, bool value, bool modify, float delay)      \
    {                                                                                                          \
        propertyDelayed(family, set, value, modify, delay);                                                    \
    }
    BV_BONE_FAMILY(Active, Kind::Active)
    BV_BONE_FAMILY(HighlightedBlue, Kind::HighlightedBlue)
    BV_BONE_FAMILY(HighlightedRed, Kind::HighlightedRed)
    BV_BONE_FAMILY(HighlightedGreen, Kind::HighlightedGreen)
    BV_BONE_FAMILY(Shadowed, Kind::Shadowed)
    BV_BONE_FAMILY(Disclosed, Kind::Disclosed)
    BV_BONE_FAMILY(Freezed, Kind::Freezed)
#undef BV_BONE_FAMILY
    void bonesPropertyActive(const std::shared_ptr<BVMBoneSet>& set, bool value, bool modify)
    {
        property(Kind::Active, set, value, modify);
    }
    // The three glow families a derived view may replace (their delayed forms come here too).
    virtual void bonesPropertyHighlightedBlue(const std::shared_ptr<BVMBoneSet>& set, bool value, bool modify)
    {
        // An override can call this base version to keep the standard rule. Declaring the name in
        // a derived view hides the macro's overloads of it there, unless a using-declaration
        // brings them in.
        ruleOf(Kind::HighlightedBlue, set, value, modify);
    }
    virtual void bonesPropertyHighlightedRed(const std::shared_ptr<BVMBoneSet>& set, bool value, bool modify)
    {
        ruleOf(Kind::HighlightedRed, set, value, modify);
    }
    virtual void bonesPropertyHighlightedGreen(const std::shared_ptr<BVMBoneSet>& set, bool value, bool modify)
    {
        ruleOf(Kind::HighlightedGreen, set, value, modify);
    }
    void bonesPropertyShadowed(const std::shared_ptr<BVMBoneSet>& set, bool value, bool modify)
    {
        property(Kind::Shadowed, set, value, modify);
    }
    void bonesPropertyDisclosed(const std::shared_ptr<BVMBoneSet>& set, bool value, bool modify)
    {
        property(Kind::Disclosed, set, value, modify);
    }
    void bonesPropertyFreezed(const std::shared_ptr<BVMBoneSet>& set, bool value, bool modify)
    {
        property(Kind::Freezed, set, value, modify);
    }

protected:
    void propertyOverridable(int32_t family, const SetPtr& set, bool value, bool modify) final
    {
        // Expects only families for which BVVBoneViewKind::overridable is true. The last branch
        // takes whatever is left as green, so a fourth overridable family would need its own test
        // here.
        if (family == Kind::HighlightedBlue)
            bonesPropertyHighlightedBlue(set, value, modify);
        else if (family == Kind::HighlightedRed)
            bonesPropertyHighlightedRed(set, value, modify);
        else
            bonesPropertyHighlightedGreen(set, value, modify);
    }
};

} // namespace BV::Game::Cards::Bone
