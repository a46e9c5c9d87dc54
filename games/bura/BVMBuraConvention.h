#pragma once
// BVMBuraConvention: the options of a Bura table on top of the common ones: the variant (forced
// from the handle), the first-leader rule, the penalty limit, face-down play and win by bura.
// The display lists give text keys; the screens look them up.

#include "game/framework/BVMGameConvention.h"

#include <optional>

namespace BV::Game::Bura {

class BVMBuraConvention : public BV::Game::BVMGameConvention {
public:
    explicit BVMBuraConvention(std::string name);
    // 1 for "bkozel2"/"bkozel2_offline", 2 for "bura"/"bura_offline", none for any other handle.
    static std::optional<int32_t> gameTypeOf(const std::string& handle);

    bool loadConvention(const BVDataPtr& data) override;
    void useDefault() override;
    BVDataPtr saveConvention(bool filter) override;
    std::vector<std::pair<std::string, std::string>> displayableFields() override;
    std::vector<std::string> displayableFields2() override;
    void useDefault(const std::string& key) override;
    BVDataPtr saveConditions() override;

    int32_t m_gameType = 1;
    int32_t m_rules = 1;
    int32_t m_maxScore = 1;
    int32_t m_facedown = 1;
    int32_t m_winbura = 1;
};

} // namespace BV::Game::Bura
