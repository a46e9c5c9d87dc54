#pragma once
// BVMAward: one award of the catalogue (name, description, picture, weight), one object per
// id in the client's BVModelCache.

#include "core/BVMObject.h"
#include "model/users/BVModelTypes.h"

#include <cstdint>
#include <memory>
#include <string>

namespace BV::Models {

class IBVStorage;

class BVMAward : public Common::BVMObject {
public:
    static constexpr int64_t kLife = 30000;

    BVMAward();
    explicit BVMAward(int32_t id);

    static BVMAwardPtr award();
    static BVMAwardPtr bvAward(int32_t aid);

    bool skipQuery() const;
    std::string eventInfoName() const { return "/award/info/" + std::to_string(id()); }

    std::weak_ptr<IBVStorage> m_storage;
    std::string m_name;
    std::string m_desc;
    std::string m_icon;
    double m_weight = 0;
    int64_t m_lastUpdate = 0;
};

} // namespace BV::Models
