#pragma once
// BVMDurakConvention: the options of a Durak table on top of the framework's: game type,
// neighbours-only throw-in, priority, quick game, the first-bout rule and the deck, declared as
// rows: their wire form in the "convention" element (the switches travel as 2 for on and 1 for
// off), the quick-play presets and search conditions, and the lines of the table information
// screens. The game type and team play follow the handle.

#include "game/conventions/BVMOptionsConvention.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace BV::Game::Durak::Convention {

class BVMDurakConvention : public BVMOptionsConvention {
public:
    explicit BVMDurakConvention(std::string name);

    // The rows. Every value reads strictly: an absent one as 0, a text that is no number
    // refuses the element.
    static const BVOptions& options();

    // The handle's fixed game type and team play; none for a handle that is not Durak's.
    static std::optional<std::pair<int32_t, bool>> handleRules(const std::string& handle);

    bool loadConvention(const BVDataPtr& data) override;
    void useDefault() override;
    using BVMOptionsConvention::useDefault;
    // "p2" two seats, any other key four; "deck24" and "deck52" their decks, any other the 36;
    // neighbours-only off; the game type and team play of the handle.
    void useDefault(const std::string& key) override;

    // "36", "24" or "52".
    std::string deckLabel() const;
    // The deck label with ",c", ",p" or ",n" for priority and neighbours-only.
    std::string custom() const;

    int32_t m_gameType = 1;
    bool m_addnearonly = false;
    bool m_priority = false;
    bool m_quick = false;
    int32_t m_rules = 1;
    int32_t m_deck = 1;
};

} // namespace BV::Game::Durak::Convention
