#pragma once
// The server machines' message box, free-game panel and big-win show, on the views both machine
// families share. The message box adds the bonus game's win on the machines that announce it;
// the big win names its amount as a plain number and plays this family's big-win sound. Each
// finds its machine as the nearest machine above it (or the one set on it). The autoplay glow,
// the mascots and the reel video are the shared views themselves (BVVSlotMascotServer.h).
// Main thread only; their delayed calls go with them.

#include "game/slots/kit/views/BVVSlotBigWin.h"
#include "game/slots/kit/views/BVVSlotFreeGames.h"
#include "game/slots/kit/views/BVVSlotPopup.h"
#include "game/slots/server/model/BVMSlotModel.h"

#include <memory>
#include <string>

namespace BV::Slot::Slots {

class BVWSlot;

class BVVSlotPopup : public Game::Slots::BVVSlotPopupBase {
public:
    BVVSlotPopup() : BVVSlotPopupBase("BVVSlotPopup") {}

    std::weak_ptr<BVWSlot> m_slot;
    BVMSlotModelPtr m_model;

protected:
    void onCreate() override;
    void onRetire() override;
    void linesShow(bool on) override;
    bool hasModel() const override { return m_model != nullptr; }
    int64_t freeroundAll() const override { return m_model ? m_model->freeroundAll() : 0; }
    int64_t multiplicator() const override { return m_model ? m_model->multiplicator() : 0; }
    int64_t freeroundWin() const override { return m_model ? m_model->freeroundWin() : 0; }
    std::string handle() const override { return m_model ? m_model->handle() : std::string(); }

private:
    void onBonusWin(const Common::BVEventPtr& e);
};

class BVVSlotFreegame : public Game::Slots::BVVSlotFreegameBase {
public:
    BVVSlotFreegame() : BVVSlotFreegameBase("BVVSlotFreegame") {}

    std::weak_ptr<BVWSlot> m_slot;
    BVMSlotModelPtr m_model;

protected:
    void onCreate() override;
    bool hasModel() const override { return m_model != nullptr; }
    int32_t freeroundAll() const override { return m_model ? m_model->freeroundAll() : 0; }
    int32_t freeround() const override { return m_model ? m_model->freeround() : 0; }
    int32_t multiplicator() const override { return m_model ? m_model->multiplicator() : 0; }
    int64_t freeroundWin() const override { return m_model ? m_model->freeroundWin() : 0; }
    bool isFirstRound() const override { return m_model && m_model->isActionFirstRound(); }
    bool isBetAfterRound() const override { return m_model && m_model->isActionBetAfterRound(); }
};

class BVVSlotBigwin : public Game::Slots::BVVSlotBigwin {
public:
    // The machine: the creation context when it is one (itself or boxed weakly).
    std::weak_ptr<BVWSlot> m_slot;

protected:
    void onCreate() override;
    void playSound() override;
    std::string winText(int64_t win) const override;
};

// The nearest machine above `n`.
std::shared_ptr<BVWSlot> machineAbove(const Platform::BVNodePtr& n);

} // namespace BV::Slot::Slots
