#pragma once
// BVVSidesQuickConvention: the quick-play screen of a two-sided board game (chess, checkers):
// the colours the user accepts, swapping colours between rounds or not, and the clocks, each a
// group of which several options may be on; the switched-on values are the model's quick-play
// filters and resolve the table's colour, exchange and times. A game's screen derives from it
// for its model, its texts and its own groups. Main thread only.

#include "game/conventions/BVConventionKit.h"
#include "game/conventions/BVVGameQuickConvention.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace BV::Game {

class BVVSidesQuickConvention : public BVVGameQuickConvention {
public:
    explicit BVVSidesQuickConvention(const char* className) : BVVGameQuickConvention(className) {}

    // "color": "1" and "2" (the first the other side's white, shown as black).
    static const std::vector<ConventionKit::Option>& colours();
    // "swapsides": "0" off, "1" on.
    static const std::vector<ConventionKit::Option>& swaps();
    // "times": 3 min + 3 s, 10 min + 5 s, 30 min + 5 s.
    static const std::vector<ConventionKit::Option>& times();

    void onColorChange(bool on);
    void onSwapChange(bool on);
    void onTimeChange(bool on);

    std::shared_ptr<Platform::BVLabel> m_timeTitle, m_colorTitle, m_swapTitle;
    std::shared_ptr<Views::BVVSelectableMultiGroup> m_timeSelectable, m_colorSelectable, m_swapSelectable;
    bool m_preferColor = false;
    bool m_preferSwap = true;
    bool m_preferQuick = true;

protected:
    void onCreate() override;
    // The texts of the three groups, under the game's key prefix ("shahmati", "shashki").
    void sidesTexts(const std::string& game);
    // The model's fields the groups write.
    virtual void setColor(int32_t color) = 0;
    virtual void setColorChange(bool on) = 0;
    // Whether the game has the clocks to choose (Russian checkers and chess).
    virtual bool hasTimes() const { return true; }
};

} // namespace BV::Game
