#pragma once
// BVVMatch3Boosters: the row of six booster toggles beside the machines' match-3 board. A kind
// is offered while the player holds some and the machine's coin number is at least the kind's
// number; the field asks which kind is chosen on each board click and reports its use, and the
// extra step is applied here at once. The counts are the engine's. Main thread only.

#include "ui/view/BVVObject.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

namespace BV::Platform {
class BVImageGraphic;
}
namespace BV::Game::Slots {
class BVGameToggle;
}

namespace BV::Slot::Match3 {

class BVWMatch3;

class BVVMatch3Boosters : public Views::BVVObject {
public:
    static constexpr int32_t kKinds = 6;

    BVVMatch3Boosters() : BVVObject("BVVMatch3Boosters") {}

    // Kind k (1 cell delete, 2 line, 3 bomb, 4 lightning, 5 swap with any, 6 extra step) at k - 1.
    std::array<std::shared_ptr<Game::Slots::BVGameToggle>, kKinds> m_toggles{};
    std::array<std::shared_ptr<Platform::BVImageGraphic>, kKinds> m_icons{};
    std::weak_ptr<BVWMatch3> m_match3;
    // The machine's current coin number, counted from 1.
    std::function<int32_t()> m_coin;

    // The first kind switched on, 0 for none or while the panel is not shown.
    int32_t toggleOn() const;
    void boosterUse(int32_t kind);
    void onToggleChanged();
    // Reads the counts and the coin number again.
    void refresh();

private:
    void onCreate() override;
    int32_t count(int32_t kind) const;
    void set(int32_t kind, int32_t n, bool offered);
    bool m_inUse = false;
};

} // namespace BV::Slot::Match3
