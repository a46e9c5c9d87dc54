#pragma once
// BVMBone: one domino bone. Its internal id is ab + 11 for the wire text "ab"; the halves'
// values are the pips plus one (0 for ids up to 10: face down, placeholder).

#include "game/cards/BVBoneKind.h"
#include "game/cards/BVMPiece.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace BV::Game::Cards::Bone {

class BVMBone;
using BVMBonePtr = std::shared_ptr<BVMBone>;

class BVMBone : public BVMPiece<BVBoneKind> {
public:
    explicit BVMBone(const char* className = "BVMBone") : BVMPiece(className) {}

    static BVMBonePtr bone();
    // One character: the id itself; otherwise the number + 11 (no check: see bones()).
    static BVMBonePtr bone(std::string_view cid);
    static BVMBonePtr gap();
    // One bone per entry; none: no bones. A list with a text that names no bone is logged
    // and gives no bones.
    static std::vector<BVMBonePtr> bones(std::optional<std::string_view> str);

    // Values from the id; ids up to 10 rewrite the placeholder flag (1 is a placeholder).
    void setId(int32_t id) override;
    int32_t value1() const { return m_value1; }
    int32_t value2() const { return m_value2; }

    // Placement options the game offers this turn, bit n = option n.
    int32_t m_possibleMoves = 0;
    // A double laid crosswise, from which further arms start.
    bool m_cross = false;
    bool m_lock = false;

private:
    int32_t m_value1 = 0;
    int32_t m_value2 = 0;
};

} // namespace BV::Game::Cards::Bone
