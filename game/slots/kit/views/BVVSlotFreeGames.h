#pragma once
// BVVSlotFreegame: the free-game panel: the current free game, how many there are, the
// multiplier and what the free games have won. It opens at the first free game (or a free-game
// result), writes the win at each passive display, and closes when the free games' result is
// shown. Main thread only; its delayed calls go with it.

#include "platform/scene/BVGraphics.h"
#include "ui/view/BVVTimed.h"

#include <memory>

namespace BV::Game::Slots {

class BVMSlotModel;
class BVWSlot;

// The panel as both machine families have it; each reads its own machine through the hooks.
class BVVSlotFreegameBase : public Views::BVVTimed {
public:
    void hidePopup();

    std::shared_ptr<Platform::BVLabel> m_txtFreespinCurrent, m_txtFreespinAll, m_txtMulti, m_txtWin;
    // A part of the template the panel stands in for: hidden while the panel shows.
    Platform::BVNodePtr m_covered;

    void _setShow(bool b) override;

protected:
    explicit BVVSlotFreegameBase(const char* className) : BVVTimed(className) {}
    void onCreate() override;
    void onRetire() override;

    // ---- The machine, as each family has it
    virtual bool hasModel() const = 0;
    virtual int32_t freeroundAll() const = 0;
    virtual int32_t freeround() const = 0;
    virtual int32_t multiplicator() const = 0;
    virtual int64_t freeroundWin() const = 0;
    // The first free round was just offered; the free rounds just ended.
    virtual bool isFirstRound() const = 0;
    virtual bool isBetAfterRound() const = 0;

private:
    void onFreespinFirst(const Common::BVEventPtr&);
    void onFreespinResult(const Common::BVEventPtr&);
    void onAnimPassive(const Common::BVEventPtr&);
    void onFeatureWin(const Common::BVEventPtr&);
    void write(int32_t current);
};

class BVVSlotFreegame : public BVVSlotFreegameBase {
public:
    BVVSlotFreegame() : BVVSlotFreegameBase("BVVSlotFreegame") {}

    std::weak_ptr<BVWSlot> m_slot;
    std::shared_ptr<BVMSlotModel> m_model;

protected:
    void onCreate() override;
    bool hasModel() const override { return m_model != nullptr; }
    int32_t freeroundAll() const override;
    int32_t freeround() const override;
    int32_t multiplicator() const override;
    int64_t freeroundWin() const override;
    bool isFirstRound() const override;
    bool isBetAfterRound() const override;
};

} // namespace BV::Game::Slots
