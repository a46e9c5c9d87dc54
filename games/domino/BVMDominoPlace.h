#pragma once
// The seat models of a domino table. Every seat holds a bone hand; another player's hand turns
// every bone it receives face down, the own hand keeps them face up and knows which bones the
// offer lets the user touch (active) and which are shaded. The own seat also holds the lock of
// "domino_osel": on or off, and whether its buttons are shown. Main thread only.

#include "games/domino/IBVVDomino.h"
#include "game/cards/BVMBoneField.h"

#include <memory>
#include <set>

namespace BV::Game::Domino {

class BVMDomino;

namespace Place {

class BVMDominoPlaceBase : public BVMGamePlace {
public:
    BVMDominoPlaceBase(int32_t id, const BVMPlacePtr& place, const BVMUserPtr& user, const char* className);

    bool onCreate() override;
    void onGameBegin(bool begin) override;
    void onRoundBegin(bool begin) override;
    void onGameEnd() override;
    void onRoundEnd() override;
    void onClear() override;

    virtual bool isOwn() const = 0;
    BVMDomino* domino() const;
    // The ids of the real bones of the hand, in order.
    std::vector<int32_t> handIds() const;

    std::shared_ptr<Bone::BVMBoneHand> m_hand;
};

class BVMDominoPlace : public BVMDominoPlaceBase {
public:
    BVMDominoPlace() : BVMDominoPlaceBase(0, nullptr, nullptr, "BVMDominoPlace") {}
    BVMDominoPlace(int32_t id, const BVMPlacePtr& place, const BVMUserPtr& user)
        : BVMDominoPlaceBase(id, place, user, "BVMDominoPlace")
    {
    }
    bool isOwn() const override { return false; }
};

class BVMDominoPlaceMy : public BVMDominoPlaceBase {
public:
    BVMDominoPlaceMy(int32_t id, const BVMPlacePtr& place, const BVMUserPtr& user)
        : BVMDominoPlaceBase(id, place, user, "BVMDominoPlaceMy")
    {
    }
    bool isOwn() const override { return true; }

    bool onCreate() override;
    void onSetView(const IBVVGamePlacePtr& view) override;
    void onGameEnd() override;
    void onClear() override;

    // ---- The lock
    bool isLock() const { return m_lock; }
    void setLock(bool lck);
    void setLockShow(bool show);
    // The buttons as the state says, without the blink.
    void locks();

    // ---- The hand's touch state (the view follows after `delay` seconds)
    // Every bone (bones none) or the listed ones; with `modify` the others get the opposite.
    void handActive(const BVBones* bones, bool value, bool modify = false, float delay = 0.0f);
    void handShadowed(const BVBones* bones, bool value, bool modify = false, float delay = 0.0f);
    bool isActive(const Bone::BVMBonePtr& bone) const { return bone && m_active.count(bone) > 0; }
    bool isShadowed(const Bone::BVMBonePtr& bone) const { return bone && m_shadowed.count(bone) > 0; }
    // The round score: the pip sum of the hand.
    void scoreHand();

    bool m_lock = false;
    bool m_lockShow = false;
    std::weak_ptr<IBVVDominoPlaceMy> m_placeDomino;
    // The hand view's touch and shade drawing, when a view draws the hand.
    std::weak_ptr<IBVVDominoHand> m_handDomino;

private:
    void mark(std::set<Bone::BVMBonePtr>& marks, const BVBones* bones, bool value, bool modify);
    std::shared_ptr<IBVVDominoHand> handView() const;
    std::set<Bone::BVMBonePtr> m_active;
    std::set<Bone::BVMBonePtr> m_shadowed;
};

} // namespace Place
} // namespace BV::Game::Domino
