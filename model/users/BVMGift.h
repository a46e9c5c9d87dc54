#pragma once
// BVMGift: one gift of the catalogue with its sale terms, one object per id in the client's
// BVModelCache, and the fixed table that sorts gift ids into the present groups.

#include "core/BVMObject.h"
#include "model/users/BVModelTypes.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace BV::Models {

class IBVStorage;

class BVMGift : public Common::BVMObject {
public:
    static constexpr int64_t kLife = 300000;
    static constexpr int32_t kGroupCount = 223;

    BVMGift();
    explicit BVMGift(int32_t id);

    static BVMGiftPtr gift();
    static BVMGiftPtr bvGift(int32_t gid);

    bool skipQuery() const;
    void setUpdate();
    std::string eventInfoName() const { return "/gift/info/" + std::to_string(id()); }

    // The group of every gift id below 223.
    static const std::array<int32_t, kGroupCount>& m_groups();
    // The group of a gift id; 0 for ids outside the table.
    static int32_t group(int32_t id);

    std::weak_ptr<IBVStorage> m_storage;
    std::string m_name;
    std::string m_desc;
    std::string m_icon;
    double m_weight = 0;
    int32_t m_order = 0;
    int64_t m_lastUpdate = -1;
    int32_t m_avlUser = 0;
    int32_t m_avlFrom = 0;
    int32_t m_avlTill = 0;
    int32_t m_exsFrom = 0;
    int32_t m_exsTill = 0;
    int32_t m_unit = 0;
    int32_t m_unitPrice = 0;
    int32_t m_unitMin = 0;
    int32_t m_unitMax = 0;
    int32_t m_unitDef = 1;
};

} // namespace BV::Models
