#include "model/users/BVMUserAwardStat.h"

#include "core/BVCommon.h"
#include "model/users/BVMAward.h"
#include "model/users/BVMGift.h"
#include "model/users/BVMUser.h"
#include "model/users/BVModelCache.h"
#include "model/users/BVModelDate.h"
#include "model/users/BVModelOrder.h"

#include <algorithm>

namespace BV::Models {

using Common::BVDataPtr;
using Order::largerFirst;

namespace {

void setDate(int64_t& field, std::string_view text)
{
    if (auto date = BVModelDate::parse(text))
        field = *date;
}

int32_t countOf(const BVDataPtr& node, const char* what)
{
    const int32_t count = node->attrInt("count");
    if (count < 0) {
        Common::BVCommon::log(what, "negative count read as 0");
        return 0;
    }
    return count;
}

// Sorted by Compare, equal entries in their order.
template <class List, class Cmp>
void sortBy(List& list, Cmp cmp)
{
    std::stable_sort(list.begin(), list.end(), [&cmp](const auto& a, const auto& b) { return cmp(a, b) < 0; });
}

// The order of the statistics and of their kinds: the heaviest (by `weight`, as the caller
// reads it), then the most, then the latest first.
template <class T>
int32_t heaviestFirst(double weightA, double weightB, const T& a, const T& b)
{
    if (int32_t c = largerFirst(weightA, weightB))
        return c;
    if (int32_t c = largerFirst(a.m_count, b.m_count))
        return c;
    return largerFirst(a.m_lastOwnFrom, b.m_lastOwnFrom);
}

// A statistic without kinds.
template <class Stat>
void clearTotals(Stat& stat)
{
    stat.m_count = 0;
    stat.m_weight = 0;
    stat.m_lastOwnFrom = BVModelDate::kSmallest;
}

// A statistic takes a kind of `catalogue`: the counts add up, the weight is the heaviest
// kind's, the date the latest.
template <class Stat, class Element, class Catalogue>
void addKind(Stat& stat, std::vector<std::shared_ptr<Element>>& kinds, const std::shared_ptr<Element>& element,
             const Catalogue& catalogue)
{
    kinds.push_back(element);
    stat.m_count += element->m_count;
    if (catalogue && catalogue->m_weight > stat.m_weight)
        stat.m_weight = catalogue->m_weight;
    stat.m_lastOwnFrom = std::max(stat.m_lastOwnFrom, element->m_lastOwnFrom);
}

} // namespace

// ---------------------------------------------------------------- award elements

BVMUserAwardStatElement::BVMUserAwardStatElement() : BVMObject("BVMUserAwardStatElement") {}

BVMUserAwardStatElement::BVMUserAwardStatElement(int32_t id, const BVMUserPtr& user)
    : BVMObject("BVMUserAwardStatElement", id), m_storage(BVModelCache::current()->storageRef()),
      m_award(BVMAward::bvAward(id)), m_userTo(user)
{
}

BVMUserAwardStatElementPtr BVMUserAwardStatElement::award()
{
    return std::make_shared<BVMUserAwardStatElement>();
}

BVMUserAwardStatElementPtr BVMUserAwardStatElement::bvAward(int32_t id, const BVMUserPtr& user)
{
    return std::make_shared<BVMUserAwardStatElement>(id, user);
}

BVMUserAwardStatElement& BVMUserAwardStatElement::awardFromData(const BVDataPtr& node)
{
    if (!node)
        return *this;
    if (m_award)
        m_award->m_weight = node->attrDouble("weight");
    m_gameId = node->attrInt("game_id");
    m_count = countOf(node, "BVMUserAwardStatElement");
    setLastOwnFrom(BVModelDate::beforeBlank(node->attrStr("last").value_or("")));
    return *this;
}

std::string BVMUserAwardStatElement::lastOwnFrom() const
{
    return BVModelDate::text(m_lastOwnFrom);
}

void BVMUserAwardStatElement::setLastOwnFrom(std::string_view text)
{
    setDate(m_lastOwnFrom, text);
}

int32_t BVMUserAwardStatElement::Compare(const BVMUserAwardStatElementPtr& a, const BVMUserAwardStatElementPtr& b)
{
    return heaviestFirst(a->m_award ? a->m_award->m_weight : 0.0, b->m_award ? b->m_award->m_weight : 0.0, *a, *b);
}

// ---------------------------------------------------------------- award groups

BVMUserAwardStat::BVMUserAwardStat() : BVMObject("BVMUserAwardStat"), m_storage(BVModelCache::current()->storageRef())
{
}

BVMUserAwardStat::BVMUserAwardStat(const BVMUserPtr& userTo, int32_t gameId)
    : BVMObject("BVMUserAwardStat", gameId), m_storage(BVModelCache::current()->storageRef()), m_userTo(userTo),
      m_gameId(gameId)
{
}

BVMUserAwardStatPtr BVMUserAwardStat::bvAward(const BVMUserPtr& userTo, int32_t gameId)
{
    if (userTo)
        if (auto found = userTo->userAwardFind(gameId))
            return found;
    return std::make_shared<BVMUserAwardStat>(userTo, gameId);
}

BVMUserAwardStatPtr BVMUserAwardStat::gift()
{
    return std::make_shared<BVMUserAwardStat>();
}

void BVMUserAwardStat::clear()
{
    m_awards.clear();
    clearTotals(*this);
}

void BVMUserAwardStat::awardAdd(const BVMUserAwardStatElementPtr& element)
{
    if (!element)
        return;
    addKind(*this, m_awards, element, element->m_award);
}

void BVMUserAwardStat::awardsAdded()
{
    sortBy(m_awards, &BVMUserAwardStatElement::Compare);
}

std::string BVMUserAwardStat::lastOwnFrom() const
{
    return BVModelDate::text(m_lastOwnFrom);
}

void BVMUserAwardStat::setLastOwnFrom(std::string_view text)
{
    setDate(m_lastOwnFrom, text);
}

int32_t BVMUserAwardStat::Compare(const BVMUserAwardStatPtr& a, const BVMUserAwardStatPtr& b)
{
    return heaviestFirst(a->m_weight, b->m_weight, *a, *b);
}

// ---------------------------------------------------------------- gift elements

BVMUserGiftStatElement::BVMUserGiftStatElement() : BVMObject("BVMUserGiftStatElement") {}

BVMUserGiftStatElement::BVMUserGiftStatElement(int32_t id, const BVMUserPtr& user)
    : BVMObject("BVMUserGiftStatElement", id), m_storage(BVModelCache::current()->storageRef()),
      m_gift(BVMGift::bvGift(id)), m_userTo(user)
{
}

BVMUserGiftStatElementPtr BVMUserGiftStatElement::gift()
{
    return std::make_shared<BVMUserGiftStatElement>();
}

BVMUserGiftStatElementPtr BVMUserGiftStatElement::bvGift(int32_t id, const BVMUserPtr& user)
{
    return std::make_shared<BVMUserGiftStatElement>(id, user);
}

BVMUserGiftStatElement& BVMUserGiftStatElement::giftFromData(const BVDataPtr& node)
{
    if (!node)
        return *this;
    const int32_t from = node->attrInt("user_id");
    m_userFrom = from < 1 ? nullptr : BVMUser::bvUser(from);
    if (m_gift)
        m_gift->m_weight = node->attrDouble("weight");
    m_count = countOf(node, "BVMUserGiftStatElement");
    setLastOwnFrom(BVModelDate::beforeBlank(node->attrStr("last").value_or("")));
    return *this;
}

int32_t BVMUserGiftStatElement::from() const
{
    auto user = m_userFrom.lock();
    return user ? user->id() : 0;
}

std::string BVMUserGiftStatElement::lastOwnFrom() const
{
    return BVModelDate::text(m_lastOwnFrom);
}

void BVMUserGiftStatElement::setLastOwnFrom(std::string_view text)
{
    setDate(m_lastOwnFrom, text);
}

int32_t BVMUserGiftStatElement::Compare(const BVMUserGiftStatElementPtr& a, const BVMUserGiftStatElementPtr& b)
{
    return heaviestFirst(a->m_gift ? a->m_gift->m_weight : 0.0, b->m_gift ? b->m_gift->m_weight : 0.0, *a, *b);
}

// ---------------------------------------------------------------- gift groups

BVMUserGiftStat::BVMUserGiftStat() : BVMObject("BVMUserGiftStat"), m_storage(BVModelCache::current()->storageRef())
{
}

BVMUserGiftStat::BVMUserGiftStat(const BVMUserPtr& userTo, int32_t userFrom)
    : BVMObject("BVMUserGiftStat", userFrom), m_storage(BVModelCache::current()->storageRef()), m_userTo(userTo),
      m_userFrom(userFrom < 1 ? nullptr : BVMUser::bvUser(userFrom))
{
}

BVMUserGiftStatPtr BVMUserGiftStat::bvGift(const BVMUserPtr& userTo, int32_t userFrom)
{
    if (userTo)
        if (auto found = userTo->userGiftFind(userFrom))
            return found;
    return std::make_shared<BVMUserGiftStat>(userTo, userFrom);
}

BVMUserGiftStatPtr BVMUserGiftStat::gift()
{
    return std::make_shared<BVMUserGiftStat>();
}

void BVMUserGiftStat::clear()
{
    m_gifts.clear();
    clearTotals(*this);
}

void BVMUserGiftStat::giftAdd(const BVMUserGiftStatElementPtr& element)
{
    if (!element)
        return;
    addKind(*this, m_gifts, element, element->m_gift);
}

void BVMUserGiftStat::giftsAdded()
{
    sortBy(m_gifts, &BVMUserGiftStatElement::Compare);
}

std::string BVMUserGiftStat::lastOwnFrom() const
{
    return BVModelDate::text(m_lastOwnFrom);
}

void BVMUserGiftStat::setLastOwnFrom(std::string_view text)
{
    setDate(m_lastOwnFrom, text);
}

int32_t BVMUserGiftStat::Compare(const BVMUserGiftStatPtr& a, const BVMUserGiftStatPtr& b)
{
    return heaviestFirst(a->m_weight, b->m_weight, *a, *b);
}

} // namespace BV::Models
