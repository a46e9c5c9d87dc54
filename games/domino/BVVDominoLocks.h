#pragma once
// BVVDominoLocks: what the own seat's view shows of the lock of "domino_osel", apart from the
// drawing: which of the coloured buttons (yellow: lock off, red: lock on, green: only during the
// blink) and the nick label are shown, which bones of the hand show their lock icon, and the
// attention blink of 12 steps of 210 ms on the bus. The seat view owns one and draws its state;
// the table view hands it the button touches. Main thread only.

#include "core/BVObject.h"
#include "games/domino/IBVVDomino.h"

#include <functional>
#include <memory>
#include <set>
#include <string>

namespace BV::Game::Domino {

class BVMDomino;

namespace Place {

class BVMDominoPlaceMy;

class BVVDominoLocks : public BV::Common::BVObject, public IBVVDominoPlaceMy {
public:
    static constexpr const char* kAnimateEvent = "event/domino/animate_locks";
    static constexpr int32_t kSteps = 12;
    static constexpr int64_t kStepMs = 210;

    BVVDominoLocks() : BVObject("BVVDominoLocks") {}
    ~BVVDominoLocks() override;

    // The seat view started: the titles for the table's game, every button hidden, then the
    // buttons restored from the seat model while a game runs.
    void start(BVMDominoPlaceMy* seat, const std::string& handle, bool gameRuns);
    void stop();

    // ---- IBVVDominoPlaceMy
    void setLock(bool lck, bool lckShow) override;
    void setLockShow(bool lck, bool lckShow) override;
    void locksAnimate() override;

    void locksStop();
    void onLocksAnimate(const BV::Common::BVEventPtr& event);
    void highlightLocks();
    void unhighlightLocks();

    // ---- Touches, as the table view hands them on
    void onButtonYellowTouch(BVMDomino& model);
    void onButtonGreenTouch(BVMDomino& model);
    void onButtonRedTouch(BVMDomino& model);

    // Called after every change of what is shown (the drawing view follows).
    std::function<void()> m_onChange;

    bool isLockIcon(const Bone::BVMBonePtr& bone) const { return bone && m_lockIcons.count(bone) > 0; }

    int32_t m_animCount = 0;
    bool m_yellow = false;
    bool m_red = false;
    bool m_green = false;
    bool m_white = false;
    bool m_nick = true;
    std::string m_titleEmpty;
    std::string m_titleYellow;
    std::string m_titleRed;
    std::string m_titleGreen;

private:
    void showOnly(bool yellow, bool red, bool green);
    // After a lock change: the nick only without a lock button, the icons with the red one.
    void settle();
    void changed();
    BVMDominoPlaceMy* m_seat = nullptr;
    std::set<Bone::BVMBonePtr> m_lockIcons;
};

} // namespace Place
} // namespace BV::Game::Domino
