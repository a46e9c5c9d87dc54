#pragma once
// BVVModalBank: the bank inside a running game, shown over the table as the single open
// instance; it starts itself when made (bankStart runs once, a second call does nothing). It lists the offers as the
// bank screen does, without activities, and hides with its close button. Its subscriptions
// end with it.

#include "bank/BVBankList.h"

#include "platform/scene/BVGraphics.h"
#include "ui/modals/BVVModal.h"

#include <memory>
#include <string>
#include <vector>

namespace BV::Modules::Bank {

class BVBank;

class BVVModalBank : public Views::BVVModal {
public:
    static constexpr const char* ClassName = "BVVModalBank";
    BVVModalBank() : BVVModal(ClassName) {}

    void onCreate() override { bankStart(); }
    void bankStart();
    void onNoPress();
    void onHardBackButtonPress() override { onNoPress(); }

    Platform::BVNodePtr createItemCvs(const BVMBuyPtr& offer);
    void OnCellPressCvs(const BVMBuyPtr& offer);
    void onBankLoad(const Common::BVEventPtr& event);
    void onBankGetPointsOk(const Common::BVEventPtr& event);

    Platform::BVNodePtr ItemsPlace;
    std::shared_ptr<BVBank> m_bank;
    BVMBuyPtr m_selectedCell;
    std::vector<BVMBuyPtr> m_buys;
    Platform::BVNodePtr m_wait;
    std::shared_ptr<Platform::BVLabel> m_title;
    std::shared_ptr<Platform::BVLabel> m_progress;

private:
    bool m_started = false;
};

} // namespace BV::Modules::Bank
