#pragma once
// BVVBankCell: the base of the bank's offer cells. A cell shows one offer (BVMBuy) of the list
// that its owner (the bank screen or modal) made it for, finds its texts and images in its
// template by name (a view the template leaves out is skipped), and hands a press back to the
// owner through onCellPressDelegate. Countdown cells subscribe to the bus and schedule their
// tick under a name of their own; destroying the cell ends both. Main thread only.

#include "bank/BVBankList.h"

#include "ui/view/BVVObject.h"

#include <functional>
#include <memory>
#include <string>

namespace BV::Modules::Bank {

enum class BVVBankCellType : int32_t {
    BVVBankBuyCell = 0,
    BVVBankExternalCell = 1,
    BVVBankStatusCell = 2,
    BVVBankExternalStatusCell = 3,
    BVVBankBonusCell = 4,
    BVVBankActionCell = 5,
    BVVBankFreeCell = 6,
    BVVBankFreeBonusCell = 7,
    BVVBankFreeDailyCell = 8,
    BVVBankRateCell = 9,
    BVVBankWallCell = 10,
    BVVBankProgressCell = 11,
    BVVBankExchangeCell = 12,
    BVVBankFreeVideoCell = 13,
    BVVBankActivityCell = 14,
};

class BVVBankCell : public Views::BVVObject {
public:
    using onCellPress = std::function<void(const BVMBuyPtr&)>;

    explicit BVVBankCell(const char* className = "BVVBankCell") : BVVObject(className) {}

    virtual void setModel(const Common::BVObjectPtr& model);
    virtual void onPress();
    const BVMBuyPtr& model() const { return m_model; }
    // Drops every subscription and schedule of the cell.
    void stop();
    // One countdown step (the tick, and in the timer bonus a balance change as well).
    virtual void onTimer(const Common::BVEventPtr&) {}
    void sceneDestroy() override;

    bool m_usesIconForPts = false;
    BVVBankCellType m_type = BVVBankCellType::BVVBankBuyCell;
    onCellPress onCellPressDelegate;

protected:
    // ---- Template views by name
    Platform::BVNodePtr view(const std::string& name) const;
    void text(const std::string& name, const std::string& value);
    std::string textOf(const std::string& name) const;
    void show(const std::string& name, bool visible);
    // An amount in hundredths as `pattern` shows it, and the points word unless icons show it.
    std::string points(int64_t hundredths, const std::string& pattern) const;
    int64_t balance() const;
    int64_t infoLong(const char* name) const;
    // Starts the per-second tick of `onTimer`.
    void countdown();
    std::string countdownName() const;
    void yesNo(const std::string& title, const std::string& description, float width, float height,
               const std::string& yes, const std::string& no, std::function<void()> onYes);

    BVMBuyPtr m_model;
};

} // namespace BV::Modules::Bank
