#pragma once
// BVMBilliardsConvention: the options of a pool or snooker table: two seats, three time
// controls, the options "swapsides", "cursor" and "safety" (the server's to apply), declared as
// rows, and the cue's strength limits "min,max", one pair per game time: a text that follows
// the time when a table names none, so it is read beside the rows. BVMBilliardsContext keeps
// the board element of a table's context message.

#include "game/conventions/BVMOptionsConvention.h"
#include "game/framework/BVMGameContext.h"

#include <cstdint>
#include <string>
#include <vector>

namespace BV::Game::Billiards {

class BVMBilliardsConvention : public BVMOptionsConvention {
public:
    explicit BVMBilliardsConvention(std::string name);

    // The rows: the fixed team attributes, then "swapsides", "cursor", "safety" and "custom".
    // Quick-play presets: "s20"/"ss20", "s60"/"ss60", "s180"/"ss180" pick the times; any key
    // sets the "safety" and "swapsides" filters.
    static const BVOptions& options();

    // The rows, then the strength limits: the table's own, else those of its game time.
    bool loadConvention(const BVDataPtr& data) override;
    // The rows' defaults, the longest time and its strength limits.
    void useDefault() override;
    // The presets, then both sides' values in the "swapsides" filter.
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
