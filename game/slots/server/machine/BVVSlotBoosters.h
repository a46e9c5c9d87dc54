#pragma once
// BVVSlotBoosters: the booster bar of a server-family machine with a match-3 bonus: six icons
// with the number of each booster the player holds for the match-3 game. Held boosters show
// white with their count, those the current coin opens but none held black with the glow
// material, the rest black. A shown combination that earned a booster pulses its icon (shrink,
// grow, settle) and then writes the new count. BVVSlotHero: the mascots' base, which takes the
// machine from its creation context; BVVSlotHeroGhost idles, plays during a spin and laughs at
// every third loss in a row on paid spins outside autoplay. Main thread only.

#include "game/slots/script/BVMSlotModel.h"
#include "game/slots/server/model/BVMSlotModel.h"
#include "ui/view/BVVObject.h"

#include "platform/engine/BVAnimator.h"
#include "platform/scene/BVControls.h"
#include "platform/scene/BVGraphics.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace BV::Slot::Slots {

class BVWSlot;
class IBVSlotMatch3Model;

class BVVSlotBoosters : public Views::BVVObject {
public:
    BVVSlotBoosters() : BVVObject("BVVSlotBoosters") {}

    using Icon = std::shared_ptr<Platform::BVImageGraphic>;
    using Text = std::shared_ptr<Platform::BVLabel>;
    using Material = std::vector<Platform::BVImageGraphic::Param>;

    // ---- Asset fields, by booster kind 1..6
    Icon m_cellDel, m_line, m_bomb, m_lightning, m_cellAny, m_steps;
    Text m_txtCellDel, m_txtLine, m_txtBomb, m_txtLightning, m_txtCellAny, m_txtSteps;
    Material m_glow;
    // Kept when set, else the nearest machine above.
    std::weak_ptr<BVWSlot> m_slot;

    static constexpr float kRestScale = 0.43f;

    Icon icon(int32_t kind) const;
    Text text(int32_t kind) const;
    void boosterSet();
    // The gain pulse of a combination that carries a booster (kinds outside 1..6: nothing).
    void boosterAdd(const Game::Slots::BVMSlotSpinResultComb& comb);

protected:
    void onCreate() override;
    void onRetire() override;

private:
    std::shared_ptr<Views::BVVObject> iconView(int32_t kind) const;
    std::shared_ptr<IBVSlotMatch3Model> m_match3Model;
};

class BVVSlotHero : public Views::BVVObject {
public:
    explicit BVVSlotHero(const char* className = "BVVSlotHero") : BVVObject(className) {}
    // Weak: the machine holds its mascot.
    std::weak_ptr<BVWSlot> m_slot;

protected:
    void onCreate() override;
};

class BVVSlotHeroGhost : public BVVSlotHero {
public:
    BVVSlotHeroGhost() : BVVSlotHero("BVVSlotHeroGhost") {}

    std::shared_ptr<Platform::BVAnimator> m_animator;
    int32_t m_id = 0; // 1 idle, 2 spin, 3 laugh: the state last played
    BVMSlotModelPtr m_model;
    BVMSlotSpinResultPtr m_result;

    void playIdle();
    void playSpin();
    void playLaugh();
    void playRandom() {}

    void sceneAwake() override;

protected:
    void onCreate() override;
    void onRetire() override;
};

} // namespace BV::Slot::Slots
