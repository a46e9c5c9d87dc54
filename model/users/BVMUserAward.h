#pragma once
// BVMUserAward: one award a user received: the catalogue award, receiver and sender, the
// ownership period. One object per id in the client's BVModelCache; answers fill it again.

#include "core/BVData.h"
#include "model/users/BVMUserReceived.h"

namespace BV::Models {

class BVMUserAward : public BVMUserReceived {
public:
    BVMUserAward();
    BVMUserAward(int32_t id, const BVMUserPtr& user);

    static BVMUserAwardPtr award();
    static BVMUserAwardPtr award(int32_t aid);
    static BVMUserAwardPtr bvAward(int32_t id, const BVMUserPtr& user);
    static BVMUserAwardPtr bvAward(int32_t id, const BVMUserPtr& user, bool list);
    // Fills the cached record of the node's id; none (logged) for a node without an id.
    static BVMUserAwardPtr awardFromData(const Common::BVDataPtr& node);

    // Setting either user stamps the last update.
    void setUserTo(const BVMUserPtr& user);
    void setUserFrom(const BVMUserPtr& user);

    std::string eventInfoName() const { return "/user/info/award_info/" + std::to_string(id()); }
    void queryInfo();
    void queryDelete();
    void onDelete(const Common::BVEventPtr& answer);

    BVMAwardPtr m_award;

protected:
    bool hasCatalogue() const override { return m_award != nullptr; }
};

} // namespace BV::Models
