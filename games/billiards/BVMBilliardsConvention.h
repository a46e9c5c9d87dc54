#pragma once
// BVMBilliardsConvention: the options of a pool or snooker table: two seats, three time
// controls, the options "swapsides", "cursor" and "safety" (the server's to apply) and the cue's
// strength limits "min,max", one pair per game time. BVMBilliardsContext keeps the board element
// of a table's context message.

#include "game/framework/BVMGameContext.h"
#include "game/framework/BVMGameConvention.h"

#include <cstdint>
#include <string>
#include <vector>

namespace BV::Game::Billiards {

class BVMBilliardsConvention : public BVMGameConvention {
public:
    explicit BVMBilliardsConvention(std::string name);

    bool loadConvention(const BVDataPtr& data) override;
    BVDataPtr saveConvention(bool filter) override;
    void useDefault() override;
    // Quick-play presets: "s20"/"ss20", "s60"/"ss60", "s180"/"ss180"; any other key sets only
    // the "safety" and "swapsides" filters.
    void useDefault(const std::string& key) override;

    int32_t strengthMin() const;
    int32_t strengthMax() const;

    bool m_swapSides = true;
    int32_t m_cursor = 1;
    int32_t m_safety = 0;
    std::string m_custom;
    std::vector<std::string> m_customList;
};

class BVMBilliardsContext : public BVMGameContext {
public:
    BVMBilliardsContext();
    BVMBilliardsContext(const BVMTablePtr& table, const BVDataPtr& data);

    void doLoad(const BVMTablePtr& table, const BVDataPtr& data) override;

    BVDataPtr m_dataBilliards;
};

} // namespace BV::Game::Billiards
