#pragma once
// BVMBuy: one offer of the bank, filled by the bank's list readers.

#include "core/BVData.h"
#include "core/BVMObject.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace BV::Models {

class BVMBuy : public Common::BVMObject {
public:
    BVMBuy() : BVMObject("BVMBuy") {}

    // The product name for usage tracking: the product id, else the kind of free offer.
    std::string purchase() const;

    std::string m_icon;
    std::string m_productId;
    std::string m_title;
    std::string m_group;
    int32_t m_order = 0;
    std::string m_description;
    std::string m_currency;
    double m_price = 0;
    int32_t m_amount = 0;
    int32_t m_amountAI = 0;
    int32_t m_amountBonus = 0;
    std::string m_amountStatus;
    int32_t m_amountStatusPeriod = 0;
    int32_t m_amountStatusPoints = 0;
    int32_t m_profit = 0;
    int32_t m_progress = 0;
    std::string m_progressLabel;
    bool m_available = false;
    int32_t m_availableCount = 0;
    int32_t m_type = 0;
    int32_t m_begin = 0;
    int32_t m_end = 0;
    int32_t m_bonusId = 0;
    Common::BVDataPtr m_info;
    std::shared_ptr<BVMBuy> m_progressModel;
    std::string m_theme;
    std::string m_actionType;
    std::string m_url;
    int32_t m_total = 0;
    int32_t m_current = 0;
    std::vector<int32_t> m_mask;
    int32_t m_lifetime = 0;
    std::map<int32_t, std::string> m_steps;
    std::map<std::string, std::string> m_icons;
    std::map<std::string, std::string> m_api;
    // Payment system id -> its bonus, in the order the list named them: the order placed for an
    // offer goes to the last one, so a sorted map would pick the wrong system.
    std::vector<std::pair<std::string, std::string>> m_systems;
    std::string m_defaultSystem;
};

} // namespace BV::Models
