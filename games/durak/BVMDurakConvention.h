#pragma once
// BVMDurakConvention: the options of a Durak table on top of the framework's: game type,
// neighbours-only throw-in, priority, quick game, the first-bout rule and the deck, with their
// wire form in the "convention" element, the quick-play presets and search conditions, and
// the lines of the table information screens. The game type and team play follow the handle.

#include "game/framework/BVMGameConvention.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace BV::Game::Durak::Convention {

class BVMDurakConvention : public BVMGameConvention {
public:
    explicit BVMDurakConvention(std::string name);

    // The handle's fixed game type and team play; none for a handle that is not Durak's.
    static std::optional<std::pair<int32_t, bool>> handleRules(const std::string& handle);

    bool loadConvention(const BVDataPtr& data) override;
    void useDefault() override;
    BVDataPtr saveConvention(bool filter) override;
    std::vector<std::pair<std::string, std::string>> displayableFields() override;
    std::vector<std::string> displayableFields2() override;
    void useDefault(const std::string& key) override;
    BVDataPtr saveConditions() override;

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
