// BVMUser: statuses, levels and stars, the awards and the gifts.

#include "model/users/BVMUser.h"

#include "core/BVCommon.h"
#include "model/cache/BVGameHandles.h"
#include "model/users/BVModelCache.h"
#include "model/users/BVMUserAward.h"
#include "model/users/BVMUserAwardStat.h"
#include "model/users/BVMUserGameStat.h"
#include "model/users/BVMUserGift.h"
#include "model/users/BVMUserHistory.h"
#include "model/users/BVMUserParts.h"
#include "model/users/BVMUserPhoto.h"
#include "model/users/BVMUserStat.h"
#include "model/users/IBVStorage.h"
#include "platform/credentials/BVCredentialStore.h"
#include "platform/device/BVPlatform.h"
#include "platform/files/BVDataFolder.h"

#include <algorithm>
#include <initializer_list>
#include <span>

namespace BV::Models {

using Common::BVCommon;
using Common::BVDataPtr;

using namespace BVMUserParts;

namespace {

// Silver or gold thresholds "n:value;n:value" into a map; the first value of a number stays.
void thresholds(const std::optional<std::string>& text, std::map<int32_t, double>& into)
{
    // An absent attribute leaves the map as it was.
    if (!text)
        return;
    for (const auto& piece : BVCommon::stringToArray(*text, ";")) {
        // "1:10;2:25" gives 1 -> 10 and 2 -> 25; a piece that does not split into exactly two
        // parts is passed over.
        const auto parts = BVCommon::stringToArray(piece, ":");
        if (parts.size() == 2)
            into.emplace(BVCommon::stringToInt(parts[0]), BVCommon::stringToDouble(parts[1]));
    }
}

} // namespace

// ---------------------------------------------------------------- statuses, levels, stars

int32_t BVMUser::statusIdFromName(const std::optional<std::string>& name)
{
    // An absent name and a name missing from the table both read as ordinary.
    if (!name)
        return statusOrdinary;
    // The match is exact and case-sensitive. Two spellings can share a status: "vip_gold" and
    // "gold" both give statusGold.
    static const std::pair<const char*, int32_t> names[] = {
        {"", statusNone},         {"ordinary", statusOrdinary}, {"preferred", statusPriveledge},
        {"vip", statusVip},       {"blocked", statusBlock},     {"club", statusClub},
        {"vip_eu", statusVipEu},  {"club_eu", statusClubEu},    {"vip_gold", statusGold},
        {"vip_platinum", statusPlatinum}, {"gold", statusGold}, {"platinum", statusPlatinum}};
    for (const auto& [text, status] : names)
        if (*name == text)
            return status;
    return statusOrdinary;
}

const char* BVMUser::statusKey(int32_t status)
{
    // The EU variants share the text key of their plain status, and any status without a case of
    // its own falls to the ordinary key.
    switch (status) {
    case statusPriveledge:
        return "user.status.priveledge";
    case statusVip:
    case statusVipEu:
        return "user.status.vip";
    case statusBlock:
        return "user.status.block";
    case statusClub:
    case statusClubEu:
        return "user.status.club";
    case statusGold:
        return "user.status.gold";
    case statusPlatinum:
        return "user.status.platinum";
    default:
        return "user.status.ordinary";
    }
}

int32_t BVMUser::levelThreshold(int32_t level)
{
    // The range check guards the array index, so levelMax must stay below the 38 entries of
    // kLevels. Level 12 gives 150000 + 2 * 50000 = 250000; a level out of range gives 0, the same
    // as level 0.
    return level >= 0 && level <= levelMax ? kLevels[static_cast<size_t>(level)] : 0;
}

int32_t BVMUser::levelStar() const
{
    // Tested from the top down, so the first bound reached decides: level 12 gives 5, level 7
    // gives 4, level 4 gives 3. Levels 1 and 2 are their own star, and anything lower gives 0.
    if (m_level >= 15)
        return 6;
    if (m_level >= 10)
        return 5;
    if (m_level >= 5)
        return 4;
    if (m_level >= 3)
        return 3;
    return m_level >= 1 ? m_level : 0;
}

double BVMUser::rate(int32_t gameId)
{
    // A game without a record counts as rate 0.
    auto record = stat(gameId);
    return record ? record->m_rate : 0;
}

int32_t BVMUser::rateStar(int32_t gameId)
{
    if (gameId < 1 || BVModelCache::ownUserId() < 1)
        return 0;
    // The thresholds come from the client's own user, while the rate is this user's. The own
    // record must therefore have been filled, as setStars() does, before anyone gets a star.
    auto own = bvMe()->stat(gameId);
    const double r = rate(gameId);
    if (!own || own->m_silver.size() != 3 || own->m_gold.size() != 3)
        return 0;
    // Uses find() so that a missing number reads as absent, not as a threshold of 0, and the map
    // stays unchanged. Three entries are not enough: they must be numbered 1, 2 and 3.
    const auto at = [](const std::map<int32_t, double>& m, int32_t n) {
        auto it = m.find(n);
        return it == m.end() ? std::optional<double>() : std::optional<double>(it->second);
    };
    const auto s1 = at(own->m_silver, 1), s2 = at(own->m_silver, 2), s3 = at(own->m_silver, 3);
    const auto g1 = at(own->m_gold, 1), g2 = at(own->m_gold, 2), g3 = at(own->m_gold, 3);
    if (!s1 || !s2 || !s3 || !g1 || !g2 || !g3)
        return 0;
    // Each range includes its lower bound and excludes its upper one. With silver 10, 20, 30 and
    // gold 40, 50, 60, a rate of 20 gives 2, 39 gives 3 and 60 gives 6.
    if (*s1 <= r && r < *s2)
        return 1;
    if (*s2 <= r && r < *s3)
        return 2;
    if (*s3 <= r && r < *g1)
        return 3;
    if (*g1 <= r && r < *g2)
        return 4;
    if (*g2 <= r && r < *g3)
        return 5;
    if (r >= *g3)
        return 6;
    // A rate below the first silver threshold ends here.
    return 0;
}

void BVMUser::setStars(const BVDataPtr& data)
{
    if (!data) {
        logMsg("stars without games");
        return;
    }
    for (int32_t i = 0; i < data->nodeCount(); ++i) {
        auto game = data->node(i);
        if (!game->isName("game"))
            continue;
        auto record = stat(game->attrInt("id"));
        if (!record) {
            logMsg("stars of game " + game->attrStr("id").value_or("(none)") + " skipped");
            continue;
        }
        // Thresholds are filled once: a record that has silver values keeps its gold and top too,
        // whatever a later answer says. With silver still empty, the next call tries again.
        if (!record->m_silver.empty())
            continue;
        thresholds(game->attrStr("silver"), record->m_silver);
        thresholds(game->attrStr("gold"), record->m_gold);
        record->m_top = game->attrStr("top").value_or("");
    }
}

// ---------------------------------------------------------------- awards

void BVMUser::awardAdd(const BVMUserAwardPtr& award, int32_t i, bool list)
{
    if (!award)
        return;
    // Set before the duplicate test, so an award already in the list gets this user as its
    // receiver as well.
    award->setUserTo(selfUser());
    if (!m_awardList)
        m_awardList.emplace();
    // Compares pointers, not ids; mergeEarly() is the place where ids are compared.
    if (holds(*m_awardList, award))
        return;
    // A negative position inserts at the head and one past the end appends; both are logged by
    // clampAt().
    m_awardList->insert(m_awardList->begin() + static_cast<std::ptrdiff_t>(clampAt(*this, *m_awardList, i)), award);
    setAwardCount(static_cast<int32_t>(m_awardList->size()));
    // With list true the award goes in without the list event.
    if (!list)
        sendOwn(eventAwardList());
}

void BVMUser::awardAdd(const BVMUserAwardPtr& award, bool list)
{
    // The current size is a valid insert position, so this appends.
    awardAdd(award, m_awardList ? static_cast<int32_t>(m_awardList->size()) : 0, list);
}

void BVMUser::awardDel(const BVMUserAwardPtr& award)
{
    if (!m_awardList)
        return;
    // Finds the same object, not an equal id. Removal updates the count but sends no event from
    // here.
    auto it = std::find(m_awardList->begin(), m_awardList->end(), award);
    if (it == m_awardList->end())
        return;
    m_awardList->erase(it);
    setAwardCount(static_cast<int32_t>(m_awardList->size()));
}

void BVMUser::setAwards(const BVDataPtr& node)
{
    if (!node) {
        logMsg("awards without a list");
        return;
    }
    // The new list is built completely before it replaces the held one; nodes that yield no award
    // are left out.
    std::vector<BVMUserAwardPtr> list;
    for (int32_t i = 0; i < node->nodeCount(); ++i)
        if (auto award = BVMUserAward::awardFromData(node->node(i)))
            list.push_back(award);
    setAwardList(std::move(list));
}

namespace {

// Records that arrived one by one before the first load stay, at the head, the last first.
template <class Ptr>
void mergeEarly(std::vector<Ptr>& loaded, const std::optional<std::vector<Ptr>>& early)
{
    // Example: early 5, 6 and loaded 6, 9 give 5, 6, 9, since 6 is already known by id. Early 5, 6
    // and loaded 9 give 6, 5, 9, because each goes in at the head.
    if (!early)
        return;
    for (const auto& r : *early) {
        const bool known = std::any_of(loaded.begin(), loaded.end(),
                                       [&r](const Ptr& l) { return l && r && l->id() == r->id(); });
        if (r && !known)
            loaded.insert(loaded.begin(), r);
    }
}

} // namespace

void BVMUser::setAwardList(std::vector<BVMUserAwardPtr> list)
{
    std::optional<std::vector<BVMUserAwardPtr>> early;
    // Only while the update stamp is still negative are the held awards carried over; later loads
    // replace the list outright. The test has to come before stamp(), which touches the same
    // entry.
    if (m_update[dataAwardList] < 0)
        early = m_awardList;
    stamp(dataAwardList);
    mergeEarly(list, early);
    stamp(dataAwardList);
    m_awardList = std::move(list);
    // Counted after the merge, so early awards are included and the count matches the list.
    setAwardCount(static_cast<int32_t>(m_awardList->size()));
}

std::string BVMUser::awards() const
{
    // Ids joined in list order, such as "3,8,12". A list never loaded and an empty one both give
    // an empty text.
    std::string out;
    if (!m_awardList)
        return out;
    for (const auto& a : *m_awardList) {
        if (!out.empty())
            out += ",";
        out += std::to_string(a->id());
    }
    return out;
}

void BVMUser::setAwardStat(std::map<int32_t, BVMUserAwardStatPtr> stat)
{
    // Replaces the whole map, so stats handed out earlier by userAward() may no longer be the ones
    // held here.
    stamp(dataAwardStat);
    m_awardStat = std::move(stat);
}

void BVMUser::awardStatUpdate()
{
    stamp(dataAwardStat);
}

BVMUserAwardStatPtr BVMUser::userAward(int32_t id)
{
    // Id 0 is accepted here, whereas userGift() starts at 1.
    if (id < 0)
        return nullptr;
    // The lookup creates an empty slot that is filled at once, so repeated calls for an id return
    // the same object. Use userAwardFind() to look without creating.
    auto& slot = m_awardStat[id];
    if (!slot)
        slot = BVMUserAwardStat::bvAward(selfUser(), id);
    return slot;
}

BVMUserAwardStatPtr BVMUser::userAwardFind(int32_t id) const
{
    auto it = m_awardStat.find(id);
    return it == m_awardStat.end() ? nullptr : it->second;
}

void BVMUser::awardsClean()
{
    // Clears the stats in place: the map keeps its entries, and pointers held elsewhere still
    // refer to the same objects.
    for (auto& [id, stat] : m_awardStat)
        if (stat)
            stat->clear();
}

std::vector<BVMUserAwardStatPtr> BVMUser::awardStats()
{
    std::vector<BVMUserAwardStatPtr> out;
    // Stats with a zero count stay out, which includes slots that userAward() made and nobody has
    // counted yet.
    for (auto& [id, stat] : m_awardStat)
        if (stat && stat->m_count != 0) {
            // Runs before the sort, so whatever it changes in the stat is settled when Compare
            // looks at it.
            stat->awardsAdded();
            out.push_back(stat);
        }
    // The sort is stable and the map runs by ascending id, so stats that compare equal stay in id
    // order.
    sortBy(out, &BVMUserAwardStat::Compare);
    return out;
}

// ---------------------------------------------------------------- gifts

void BVMUser::giftAdd(const BVMUserGiftPtr& gift, int32_t at, bool list)
{
    if (!gift)
        return;
    // As with awards, the receiver is set even when the gift turns out to be held already.
    gift->setUserTo(selfUser());
    if (!m_giftList)
        m_giftList.emplace();
    if (holds(*m_giftList, gift))
        return;
    // The same position rule as for awards: below 0 goes to the head, past the end goes last.
    m_giftList->insert(m_giftList->begin() + static_cast<std::ptrdiff_t>(clampAt(*this, *m_giftList, at)), gift);
    setGiftCount(static_cast<int32_t>(m_giftList->size()));
    if (!list)
        sendOwn(eventGiftList());
}

void BVMUser::giftDel(const BVMUserGiftPtr& gift)
{
    if (!m_giftList)
        return;
    // Matches the object itself; a gift not in the list leaves the count alone.
    auto it = std::find(m_giftList->begin(), m_giftList->end(), gift);
    if (it == m_giftList->end())
        return;
    m_giftList->erase(it);
    setGiftCount(static_cast<int32_t>(m_giftList->size()));
}

void BVMUser::setGifts(const BVDataPtr& node)
{
    if (!node) {
        logMsg("gifts without a list");
        return;
    }
    std::vector<BVMUserGiftPtr> list;
    for (int32_t i = 0; i < node->nodeCount(); ++i)
        if (auto gift = BVMUserGift::giftFromData(node->node(i)))
            list.push_back(gift);
    setGiftList(std::move(list));
}

void BVMUser::setGiftList(std::vector<BVMUserGiftPtr> list)
{
    std::optional<std::vector<BVMUserGiftPtr>> early;
    // Gifts added singly before the first load are saved for the merge; this must be read before
    // the stamp below.
    if (m_update[dataGiftList] < 0)
        early = m_giftList;
    stamp(dataGiftList);
    mergeEarly(list, early);
    stamp(dataGiftList);
    m_giftList = std::move(list);
    setGiftCount(static_cast<int32_t>(m_giftList->size()));
}

std::string BVMUser::gifts() const
{
    std::string out;
    if (!m_giftList)
        return out;
    for (const auto& g : *m_giftList) {
        if (!out.empty())
            out += ",";
        out += std::to_string(g->id());
    }
    return out;
}

void BVMUser::setGiftStat(std::map<int32_t, BVMUserGiftStatPtr> stat)
{
    stamp(dataGiftStat);
    m_giftStat = std::move(stat);
}

void BVMUser::giftStatUpdate()
{
    stamp(dataGiftStat);
}

BVMUserGiftStatPtr BVMUser::userGift(int32_t id)
{
    // Ids below 1 get no stat, so no slot is created for them.
    if (id < 1)
        return nullptr;
    // Creates the stat on first use and keeps it in the map for later calls.
    auto& slot = m_giftStat[id];
    if (!slot)
        slot = BVMUserGiftStat::bvGift(selfUser(), id);
    return slot;
}

BVMUserGiftStatPtr BVMUser::userGiftFind(int32_t id) const
{
    auto it = m_giftStat.find(id);
    return it == m_giftStat.end() ? nullptr : it->second;
}

void BVMUser::giftsClean()
{
    // Entries remain in the map; only their contents are cleared.
    for (auto& [id, stat] : m_giftStat)
        if (stat)
            stat->clear();
}

std::vector<BVMUserGiftStatPtr> BVMUser::giftStats()
{
    std::vector<BVMUserGiftStatPtr> out;
    for (auto& [id, stat] : m_giftStat)
        if (stat && stat->m_count != 0) {
            // Done for each listed stat ahead of sorting, as in awardStats().
            stat->giftsAdded();
            out.push_back(stat);
        }
    sortBy(out, &BVMUserGiftStat::Compare);
    return out;
}

void BVMUser::setPresentList(std::vector<BVMGiftPtr> list)
{
    // Replaces the whole list; unlike awards and gifts, nothing from before is merged in and no
    // count is set.
    stamp(dataPresentList);
    m_presentList = std::move(list);
}

} // namespace BV::Models
