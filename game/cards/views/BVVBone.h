#pragma once
// BVVBone: the view of one domino bone: its back, or its two halves drawn from the "bones"
// sprites of the client's storage, one of three exclusive glows (blue, red, green), a lock
// icon, a disabled overlay, and the yellow and white slot markers; templated, it is a white
// ghost where a bone may be played. A frozen bone keeps its picture. Main thread only.

#include "game/cards/views/BVVBoneViewKind.h"
#include "game/cards/views/BVVPiece.h"

namespace BV::Game::Cards::Bone {

class BVVBone : public BVVPiece<BVVBoneViewKind> {
public:
    BVVBone() : BVVPiece("BVVBone") {}

    // A new bone view from `pattern` under `owner`, face down; none without a pattern.
    static std::shared_ptr<BVVBone> bone(const Platform::BVTemplatePtr& pattern, const Platform::BVNodePtr& owner);
    static std::shared_ptr<BVVBone> bone(const Platform::BVTemplatePtr& pattern, const Platform::BVNodePtr& owner,
                                         const std::shared_ptr<BVMBone>& model);
    static std::shared_ptr<BVVBone> make(const Platform::BVTemplatePtr& pattern, const Platform::BVNodePtr& owner,
                                         const std::shared_ptr<BVMBone>& model)
    {
        return bone(pattern, owner, model);
    }

    void onStart() override;

    bool templated() const override { return m_templated; }
    void setTemplated(bool templated) override;
    Platform::BVNodePtr lockImage() const { return partOf(node(), "Lock"); }

    bool highlightedBlue() const { return m_highlightedBlue; }
    bool highlightedRed() const { return m_highlightedRed; }
    bool highlightedGreen() const { return m_highlightedGreen; }
    void setHighlightedBlue(bool on) { glow(m_highlightedBlue, on, "ShineBlue", {"ShineRed", "ShineGreen"}); }
    void setHighlightedRed(bool on) { glow(m_highlightedRed, on, "ShineRed", {"ShineBlue", "ShineGreen"}); }
    void setHighlightedGreen(bool on) { glow(m_highlightedGreen, on, "ShineGreen", {"ShineBlue", "ShineRed"}); }

    void setBone(int32_t id);
    void setYellow() { markSlot("PlaceYellow"); }
    void setWhite() { markSlot("PlaceWhite"); }

protected:
    void redraw(int32_t id) override { setBone(id); }

private:
    void markSlot(const char* marker);
    bool m_templated = false;
    bool m_highlightedBlue = false;
    bool m_highlightedRed = false;
    bool m_highlightedGreen = false;
};

} // namespace BV::Game::Cards::Bone
