#pragma once
// BVBankShelf: what the bank screen and the bank modal share: the sort key of an offer, the
// cell factory that fills their ItemsPlace, the press rule and the result box. The owner keeps
// the shelf; the cells it makes hold the owner's press handler, which holds the owner weakly.

#include "bank/BVBankList.h"
#include "bank/BVVBankCell.h"

#include "platform/scene/BVNode.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace BV::Modules::Bank {

class BVBank;

// The component of type T on a node held weakly, while both live.
template <class T>
std::shared_ptr<T> componentOf(const std::weak_ptr<Platform::BVNode>& weak)
{
    auto n = weak.lock();
    return n ? n->component<T>() : nullptr;
}

class BVBankShelf {
public:
    enum class Owner { screen, modal };

    // Template names of the cells.
    static constexpr const char* kFree = "BVVBankCellFree";
    static constexpr const char* kFreeBonus = "BVVBankCellFreeBonus";
    static constexpr const char* kFreeDaily = "BVVBankCellFreeDaily";
    static constexpr const char* kFreeVideo = "BVVBankCellFreeVideo";
    static constexpr const char* kRate = "BVVBankCellRate";
    static constexpr const char* kWall = "BVVBankCellWall";
    static constexpr const char* kBuy = "BVVBankCellBuy";
    static constexpr const char* kExternal = "BVVBankCellExternal";
    static constexpr const char* kExternalStatus = "BVVBankCellExternalStatus";
    static constexpr const char* kProgress = "BVVBankCellProgress";
    static constexpr const char* kProgressPill = "BVVBankCellProgressPill";
    static constexpr const char* kExchange = "BVVBankCellExchange";
    static constexpr const char* kActivity = "BVVBankCellActivity";

    static int32_t sortKey(const BVMBuy& offer, Owner owner);
    static void sort(std::vector<BVMBuyPtr>& offers, Owner owner);
    // Whether the offer gets a cell in that owner and mode, and which template and kind.
    struct Choice {
        const char* templateName = nullptr;
        BVVBankCellType kind = BVVBankCellType::BVVBankBuyCell;
    };
    static std::optional<Choice> choose(const BVMBuy& offer, Owner owner, int32_t mode);
    // A cell for the offer appended to `place`; none when it gets no cell.
    static Platform::BVNodePtr createItem(const BVMBuyPtr& offer, Owner owner, int32_t mode,
                                          const Platform::BVNodePtr& place, BVVBankCell::onCellPress press);
    // Removes and destroys every cell of `place`.
    static void clear(const Platform::BVNodePtr& place);
    // The result box of an exchange or points order.
    static void resultBox(const BVMBuyPtr& selected, bool failed);
    static bool payable(const BVMBuy& offer)
    {
        return offer.m_defaultSystem == "create" || offer.m_defaultSystem == "multiple";
    }
};

} // namespace BV::Modules::Bank

namespace BV::Views {
class BVVModalYesNo;
}

namespace BV::Modules::Bank {
// Sizes a message box's frame, never beyond the box's own rectangle (a phone is narrower
// than the frame sizes the bank asks for).
void frameSize(const std::shared_ptr<Views::BVVModalYesNo>& box, float width, float height);
} // namespace BV::Modules::Bank
