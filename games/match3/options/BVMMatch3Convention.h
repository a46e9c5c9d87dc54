#pragma once
// BVMMatch3Convention: the table settings of a match-3 table, the slot tables' fixed ones: one
// seat, one chip of 100, one bet, no clocks; the wire form adds the fixed team attributes.

#include "game/framework/BVMGameContext.h"
#include "game/slots/kit/BVMSlotTemplate.h"

#include <string>
#include <utility>

namespace BV::Game::Match3 {

class BVMMatch3Convention : public Slots::Convention::BVMSlotTemplateConvention {
public:
    explicit BVMMatch3Convention(std::string handle)
        : BVMSlotTemplateConvention(std::move(handle), "BVMMatch3Convention")
    {
    }
};

// The table context of a match-3 table: the framework's, with nothing of its own.
class BVMMatch3Context : public BVMGameContext {
public:
    BVMMatch3Context() : BVMGameContext("BVMMatch3Context") {}
    BVMMatch3Context(const BVMTablePtr& table, const BVDataPtr& data) : BVMGameContext(table, data, "BVMMatch3Context") {}
    void doLoad(const BVMTablePtr&, const BVDataPtr&) override {}
};

} // namespace BV::Game::Match3
