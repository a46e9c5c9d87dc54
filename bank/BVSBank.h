#pragma once
// BVSBank: the bank screen. It asks the bank service for the offer list when it opens and after
// every order result, shows one cell per offer in sort order in its grid, and routes a press to
// the bank's order or to the bonus game's screen. Mode 0 shows every offer, 1 ("buy") all but
// the exchanges, 2 ("change") the exchanges only. Its subscriptions end when it closes.

#include "bank/BVBankList.h"

#include "ui/screens/BVSEntryBase.h"

#include <memory>
#include <utility>
#include <vector>

namespace BV::Platform {
class BVGridLayoutGroup;
}

namespace BV::Modules::Bank {

class BVBank;

class BVSBank : public Views::BVSEntryBase {
public:
    static constexpr const char* sceneName = "BVSBank";
    BVSBank() : BVSEntryBase("BVSBank") {}

    void OnBVSceneCreate() override;
    void OnBVSceneOpen() override;
    void OnBVSceneClose() override;
    void onScreen(float screenWidth, float screenHeight) override;
    void onToolbarBankButtonPress() override {}
    void onNavbarBankButtonPress() override {}

    Platform::BVNodePtr createItemCvs(const BVMBuyPtr& offer);
    void OnCellPressCvs(const BVMBuyPtr& offer);
    void onBankLoad(const Common::BVEventPtr& event);
    void onBankGetPointsOk(const Common::BVEventPtr& event);

    int32_t m_bankType = 0;
    std::shared_ptr<Platform::BVGridLayoutGroup> GridLayOutGroup;
    std::pair<float, float> grid{3.0f, 1.0f};
    Platform::BVNodePtr ItemsPlace;
    std::shared_ptr<BVBank> m_bank;
    BVMBuyPtr m_selectedCell;
    std::vector<BVMBuyPtr> m_buys;
};

} // namespace BV::Modules::Bank
