#pragma once
// BVMMatch3Convention: the table settings of a match-3 table. The player chooses nothing: one
// seat, one chip of 100, one bet, no clocks; the wire form adds the fixed team attributes.

#include "game/framework/BVMGameContext.h"
#include "game/framework/BVMGameConvention.h"

#include <string>
#include <utility>
#include <vector>

namespace BV::Game::Match3 {

class BVMMatch3Convention : public BVMGameConvention {
public:
    explicit BVMMatch3Convention(std::string handle);

    bool loadConvention(const BVDataPtr& data) override { return BVMGameConvention::loadConvention(data); }
    void useDefault() override { BVMGameConvention::useDefault(); }
    // Never with the filter: a match-3 table is not searched for.
    BVDataPtr saveConvention(bool filter) override;
    std::vector<std::pair<std::string, std::string>> displayableFields() override { return {}; }
};

// The table context of a match-3 table: the framework's, with nothing of its own.
class BVMMatch3Context : public BVMGameContext {
public:
    BVMMatch3Context() : BVMGameContext("BVMMatch3Context") {}
    BVMMatch3Context(const BVMTablePtr& table, const BVDataPtr& data) : BVMGameContext(table, data, "BVMMatch3Context") {}
    void doLoad(const BVMTablePtr&, const BVDataPtr&) override {}
};

} // namespace BV::Game::Match3
