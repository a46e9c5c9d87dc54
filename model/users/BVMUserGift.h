#pragma once
// BVMUserGift: one gift a user received, the twin of BVMUserAward. Setting the users does not
// stamp the record; now() does (the request cache calls it for each gift of a detail answer).

#include "core/BVData.h"
#include "model/users/BVMUserReceived.h"

namespace BV::Models {

class BVMUserGift : public BVMUserReceived {
public:
    BVMUserGift();
    BVMUserGift(int32_t id, const BVMUserPtr& user);

    static BVMUserGiftPtr gift();
    static BVMUserGiftPtr gift(int32_t gid);
    // The cached gift of that id, else a new one cached (not put in the user's list).
    static BVMUserGiftPtr bvGift(int32_t id, const BVMUserPtr& user);
    static BVMUserGiftPtr giftFromData(const Common::BVDataPtr& node);

    void setUserTo(const BVMUserPtr& user) { storeUserTo(user); }
    void setUserFrom(const BVMUserPtr& user) { storeUserFrom(user); }
    void now();

    std::string eventInfoName() const { return "/user/info/gift_info/" + std::to_string(id()); }
    void queryInfo();
    void queryDelete();
    void onDelete(const Common::BVEventPtr& answer);

    BVMGiftPtr m_gift;

protected:
    bool hasCatalogue() const override { return m_gift != nullptr; }
};

} // namespace BV::Models
