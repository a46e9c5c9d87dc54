#pragma once
// BVASlotTemplate: the controller of every slot table. It makes the slot model and loads the
// game view, reads the table's settings and context in the slot kinds, and otherwise keeps the
// slot base's behaviour: the machine and the table meet only through the four relay events.
// Main thread only.

#include "game/framework/BVGameCentralizedSlot.h"

namespace BV::Game::Slots {

class BVMSlotTemplate;

class BVASlotTemplate : public BVGameCentralizedSlot {
public:
    static constexpr const char* kClassName = "BVASlotTemplate";

    BVASlotTemplate() : BVGameCentralizedSlot(kClassName) {}
    static void registerController();

    std::shared_ptr<BVMSlotTemplate> slotModel() const;

    bool onCreate() override;
    void onDestroy() override { BVGameCentralizedSlot::onDestroy(); }
    void onAnalyseTableData(const BVDataPtr& data) override { BVGameCentralizedSlot::onAnalyseTableData(data); }
    int32_t onIntention(int32_t intention) override { return BVGameCentralizedSlot::onIntention(intention); }
    BVMGameConventionPtr onConventionReceive(const BVDataPtr& data) override;
    BVMGameContextPtr onContextReceive(const BVDataPtr& data) override;
};

} // namespace BV::Game::Slots
