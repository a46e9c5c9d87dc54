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

class BVVSlotFreegame : public Views::BVVTimed {
public:
    BVVSlotFreegame() : BVVTimed("BVVSlotFreegame") {}

    void hidePopup();

    std::weak_ptr<BVWSlot> m_slot;
    std::shared_ptr<BVMSlotModel> m_model;
    std::shared_ptr<Platform::BVLabel> m_txtFreespinCurrent, m_txtFreespinAll, m_txtMulti, m_txtWin;
    // A part of the template the panel stands in for: hidden while the panel shows.
    Platform::BVNodePtr m_covered;

    void _setShow(bool b) override;

protected:
    void onCreate() override;
    void onRetire() override;

private:
    void onFreespinFirst(const Common::BVEventPtr&);
    void onFreespinResult(const Common::BVEventPtr&);
    void onAnimPassive(const Common::BVEventPtr&);
    void onFeatureWin(const Common::BVEventPtr&);
    void write(int32_t current);
};

} // namespace BV::Game::Slots
