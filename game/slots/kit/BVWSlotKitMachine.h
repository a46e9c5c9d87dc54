#pragma once
// BVWSlotKitMachine: the machine root view a slot table opens to until its family's machine
// exists: the machine's name, the balance and a Leave button that drops the table. It keeps
// the spin state and the balance view a machine keeps, and logs the table data it is handed.
// Main thread only.

#include "game/slots/kit/BVVSlotTemplate.h"

#include "platform/scene/BVTemplate.h"

#include <memory>

namespace BV::Game::Slots {

class BVVSlotBalance;

class BVWSlotKitMachine : public BVWSlotBase {
public:
    static constexpr const char* templateName = "BVWSlotKitMachine";

    BVWSlotKitMachine() : BVWSlotBase("BVWSlotKitMachine") {}
    static Platform::BVTemplatePtr registerTemplate();

    void initTemplate(BVVSlotTemplate* slotTemplate) override;
    void onExit();

    std::shared_ptr<Platform::BVLabel> m_title;
    std::shared_ptr<Platform::BVButton> m_leave;
    std::shared_ptr<BVVSlotBalance> m_balance;
    // The table data this machine was handed, as written.
    std::string m_context;

protected:
    void onRetire() override;

private:
    void onContext(const Common::BVEventPtr& e);
    void onSessionBalance(const Common::BVEventPtr& e);
    void writeBalance();
    BVVSlotTemplate* m_template = nullptr;
};

} // namespace BV::Game::Slots
