#pragma once
// BVVBoneSpriteStorage: the domino toolkit's module: the view templates of the bone view and
// the stock, the fallback sprite boneBG and the sprite collection "bones" (a half with 0 to 6
// pips: "domino_a_0" for upper halves, "domino_0_b" for lower ones). The one created last in a
// client is current. Main thread only.

#include "game/cards/views/BVVPieceSpriteStorage.h"

#include <memory>

namespace BV::Game::Cards::Bone {

class BVVBoneSpriteStorage : public BVVPieceSpriteStorage {
public:
    BVVBoneSpriteStorage() : BVVPieceSpriteStorage("BVVBoneSpriteStorage") {}

    void create() override;
    static std::shared_ptr<BVVBoneSpriteStorage> current();
    // The client's own storage, on a node that the caller keeps.
    static Platform::BVNodePtr standard();

    static constexpr const char* kBone = "bone";
    static constexpr const char* kDeck = "deck";

    Platform::BVSpritePtr boneBG() const { return m_fallback; }
};

} // namespace BV::Game::Cards::Bone
