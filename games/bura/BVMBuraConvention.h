#pragma once
// BVMBuraConvention: the options of a Bura table on top of the common ones: the variant (forced
// from the handle), the first-leader rule, the penalty limit, face-down play and win by bura.
// They are declared as rows, read strictly. The display lists give text keys; the screens look
// them up.

#include "game/conventions/BVMOptionsConvention.h"

#include <optional>

namespace BV::Game::Bura {

class BVMBuraConvention : public BV::Game::BVMOptionsConvention {
public:
    explicit BVMBuraConvention(std::string name);
    // The rows; "custom" sends the limit, face-down and win-by-bura values joined. Quick-play
    // presets: "p3" three seats, any other key two; "pts6" and "pts12" those limits, any other 2.
    static const BVOptions& options();
    // 1 for "bkozel2"/"bkozel2_offline", 2 for "bura"/"bura_offline", none for any other handle.
    static std::optional<int32_t> gameTypeOf(const std::string& handle);

    bool loadConvention(const BVDataPtr& data) override;
    void useDefault() override;
    std::vector<std::pair<std::string, std::string>> displayableFields() override;
    std::vector<std::string> displayableFields2() override;
    void useDefault(const std::string& key) override;

    int32_t m_gameType = 1;
    int32_t m_rules = 1;
    int32_t m_maxScore = 1;
    int32_t m_facedown = 1;
    int32_t m_winbura = 1;
};

} // namespace BV::Game::Bura
