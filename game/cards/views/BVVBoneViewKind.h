#pragma once
// What the piece view templates need to know of domino bones: the classes of each role and the
// property families of the bone collection views (three coloured glows where a card has one).

#include "game/cards/BVBoneViews.h"
#include "platform/scene/BVTemplate.h"

#include <cstdint>
#include <memory>

namespace BV::Game::Cards::Bone {

class BVMBone;
class BVMBoneSet;
class BVMBoneCollection;
class BVVBone;
class BVVBoneCollection;
class BVVBoneDeck;

struct BVVBoneViewKind {
    using Model = BVMBone;
    using IView = IBVVBone;
    using ICollection = IBVVBoneCollection;
    using View = BVVBone;
    using Collection = BVVBoneCollection;
    using Set = BVMBoneSet;
    using ModelCollection = BVMBoneCollection;
    using IDeck = IBVVBoneDeck;
    using Deck = BVVBoneDeck;
    using ISetView = IBVVBoneSet;
    static constexpr const char* kDrawPrefix = "drawBoneDeck_";
    static constexpr const char* kPlacePrefix = "placeBoneDeck_";
    static constexpr bool kScaleDelayedDraw = false;

    enum Family : int32_t { Active = 0, HighlightedBlue, HighlightedRed, HighlightedGreen, Shadowed, Disclosed, Freezed };
    static const char* prefix(int32_t family, bool withSet);
    static bool overridable(int32_t family)
    {
        return family == HighlightedBlue || family == HighlightedRed || family == HighlightedGreen;
    }
    static void apply(BVVBone& view, int32_t family, bool value);
    static std::shared_ptr<BVMBoneSet> emptySet();
    static void moveView(const std::shared_ptr<IBVVBone>& view, const std::shared_ptr<IBVVBoneCollection>& from,
                         const std::shared_ptr<IBVVBoneCollection>& to, int32_t position, float delay);
    static void drawBack(BVVBone& view);
    static void glowsOff(BVVBone& view);
    static void notifyDraw(BVVBoneDeck& deck, const std::shared_ptr<BVMBone>& bone);
    static Platform::BVTemplatePtr defaultPattern();
};

} // namespace BV::Game::Cards::Bone
