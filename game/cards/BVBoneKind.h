#pragma once
// BVBoneKind: what the shared piece templates need to know about domino bones.
//
// Wire text: the two pip digits "ab" of a double-six bone ("36", "05", "00"); one character
// is the internal id itself ("0" face down, "1" a placeholder). Internally a bone is ab + 11,
// whose tens and units are the pips plus one. Two-character texts must be two digits 0 to 6:
// anything else names no bone (read by number it would pass for a real bone).

#include "game/cards/BVBoneViews.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace BV::Game::Cards::Bone {

class BVMBone;
class BVMBoneContainer;
class BVMBoneCollection;
class BVMBoneSet;

struct BVBoneKind {
    using Piece = BVMBone;
    using Container = BVMBoneContainer;
    using Collection = BVMBoneCollection;
    using Set = BVMBoneSet;
    using View = IBVVBone;
    using CollectionView = IBVVBoneCollection;
    using DeckView = IBVVBoneDeck;
    using SetView = IBVVBoneSet;

    static constexpr const char* kName = "bone";
    // boneAt answers a placeholder as it is.
    static constexpr bool kAtShowsGap = true;
    static constexpr int32_t kMaxPips = 6;

    // The internal id of a wire text, or none when the text names no bone.
    static std::optional<int32_t> wireId(std::string_view text);
    // The wire text of an internal id ("36" for 47, "0" for 0).
    static std::string wireText(int32_t id);
    // 0 to 9 (the one-character ids) or a double-six bone.
    static bool isValidId(int32_t id);

    static std::shared_ptr<BVMBone> make(int32_t id);
    static std::shared_ptr<BVMBone> makeFaceDown();
    static std::shared_ptr<BVMBone> makeGap();
    static std::shared_ptr<BVMBoneSet> makeSet();
    static std::shared_ptr<BVMBone> readEntry(std::string_view entry);
    // bonesUse: one character is the id itself; two digits are their number + 11, a bone's id
    // or "47", the face-down bone's 58; anything else no bone.
    static constexpr int32_t kFaceDownUseId = 58;
    static std::optional<int32_t> useEntry(std::string_view entry);
    // The collection's bonesFind: any entry by number + 11.
    static int32_t findEntry(std::string_view entry);
    // bonesAnyFind and the batch's find: internal ids.
    static int32_t anyFindEntry(std::string_view entry);
    // "ShuffleDeck" values are wire texts, both written and read.
    static std::string nodeText(const BVMBone& bone);
    static std::shared_ptr<BVMBone> readNode(const std::optional<std::string>& text);
    static void notifyReturn(IBVVBoneDeck& view, const std::shared_ptr<BVMBone>& bone) { view.onReturnBone(bone); }
    static void notifyDraw(IBVVBoneDeck& view, const std::shared_ptr<BVMBone>& bone) { view.onDrawBone(bone); }
    static void notifyArrival(IBVVBoneCollection& view, const std::shared_ptr<BVMBone>& bone, int32_t position,
                              float delay)
    {
        view.onBoneWithoutView(bone, position, delay);
    }
};

} // namespace BV::Game::Cards::Bone
