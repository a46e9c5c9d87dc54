#pragma once
// Award and gift statistics: a user's received awards grouped by game (BVMUserAwardStat with
// one BVMUserAwardStatElement per catalogue award) and received gifts grouped by sender
// (BVMUserGiftStat with one BVMUserGiftStatElement per catalogue gift), with the display
// orders. Compare gives a negative number when its first argument comes first, 0 on a tie.

#include "core/BVData.h"
#include "core/BVMObject.h"
#include "model/users/BVModelTypes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace BV::Models {

class IBVStorage;

class BVMUserAwardStatElement : public Common::BVMObject {
public:
    BVMUserAwardStatElement();
    BVMUserAwardStatElement(int32_t id, const BVMUserPtr& user);
    static BVMUserAwardStatElementPtr award();
    static BVMUserAwardStatElementPtr bvAward(int32_t id, const BVMUserPtr& user);

    // Reads an award statistics entry; the weight goes to the shared catalogue award.
    BVMUserAwardStatElement& awardFromData(const Common::BVDataPtr& node);
    int32_t game() const { return m_gameId; }
    std::string lastOwnFrom() const;
    void setLastOwnFrom(std::string_view text);
    static int32_t Compare(const BVMUserAwardStatElementPtr& a, const BVMUserAwardStatElementPtr& b);

    std::weak_ptr<IBVStorage> m_storage;
    BVMAwardPtr m_award;
    BVMUserRef m_userTo;
    int32_t m_gameId = 0;
    int32_t m_count = 0;
    int64_t m_lastOwnFrom = 0;
};

class BVMUserAwardStat : public Common::BVMObject {
public:
    BVMUserAwardStat();
    BVMUserAwardStat(const BVMUserPtr& userTo, int32_t gameId);
    static BVMUserAwardStatPtr bvAward(const BVMUserPtr& userTo, int32_t gameId);
    static BVMUserAwardStatPtr gift();

    void clear();
    void awardAdd(const BVMUserAwardStatElementPtr& element);
    void awardsAdded();
    std::string lastOwnFrom() const;
    void setLastOwnFrom(std::string_view text);
    static int32_t Compare(const BVMUserAwardStatPtr& a, const BVMUserAwardStatPtr& b);

    std::weak_ptr<IBVStorage> m_storage;
    std::vector<BVMUserAwardStatElementPtr> m_awards;
    BVMUserRef m_userTo;
    int32_t m_gameId = 0;
    int32_t m_count = 0;
    double m_weight = 0;
    int64_t m_lastOwnFrom = 0;
};

class BVMUserGiftStatElement : public Common::BVMObject {
public:
    BVMUserGiftStatElement();
    BVMUserGiftStatElement(int32_t id, const BVMUserPtr& user);
    static BVMUserGiftStatElementPtr gift();
    static BVMUserGiftStatElementPtr bvGift(int32_t id, const BVMUserPtr& user);

    BVMUserGiftStatElement& giftFromData(const Common::BVDataPtr& node);
    // The sender's id; 0 without a sender.
    int32_t from() const;
    std::string lastOwnFrom() const;
    void setLastOwnFrom(std::string_view text);
    static int32_t Compare(const BVMUserGiftStatElementPtr& a, const BVMUserGiftStatElementPtr& b);

    std::weak_ptr<IBVStorage> m_storage;
    BVMGiftPtr m_gift;
    BVMUserRef m_userTo;
    BVMUserRef m_userFrom;
    int32_t m_count = 0;
    int64_t m_lastOwnFrom = 0;
};

class BVMUserGiftStat : public Common::BVMObject {
public:
    BVMUserGiftStat();
    BVMUserGiftStat(const BVMUserPtr& userTo, int32_t userFrom);
    static BVMUserGiftStatPtr bvGift(const BVMUserPtr& userTo, int32_t userFrom);
    static BVMUserGiftStatPtr gift();

    void clear();
    void giftAdd(const BVMUserGiftStatElementPtr& element);
    void giftsAdded();
    std::string lastOwnFrom() const;
    void setLastOwnFrom(std::string_view text);
    static int32_t Compare(const BVMUserGiftStatPtr& a, const BVMUserGiftStatPtr& b);

    std::weak_ptr<IBVStorage> m_storage;
    std::vector<BVMUserGiftStatElementPtr> m_gifts;
    BVMUserRef m_userTo;
    BVMUserRef m_userFrom;
    int32_t m_count = 0;
    double m_weight = 0;
    int64_t m_lastOwnFrom = 0;
};

} // namespace BV::Models
