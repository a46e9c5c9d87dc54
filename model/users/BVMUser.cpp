#include "model/users/BVMUser.h"

#include "core/BVCommon.h"
#include "model/cache/BVGameHandles.h"
#include "model/users/BVModelCache.h"
#include "model/users/BVMUserAward.h"
#include "model/users/BVMUserAwardStat.h"
#include "model/users/BVMUserGameStat.h"
#include "model/users/BVMUserGift.h"
#include "model/users/BVMUserHistory.h"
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

namespace {

constexpr int64_t kLife = 300000;
constexpr int64_t kLifeLocation = 10000;

constexpr std::array<int32_t, 38> kLevels = [] {
    std::array<int32_t, 38> t{0, 30, 200, 500, 1000, 5000, 10000, 20000, 50000, 100000};
    for (int32_t l = 10; l <= 27; ++l)
        t[static_cast<size_t>(l)] = 150000 + (l - 10) * 50000;
    for (int32_t l = 28; l <= 37; ++l)
        t[static_cast<size_t>(l)] = 1200000 + (l - 28) * 200000;
    return t;
}();

bool isListKind(int32_t k)
{
    switch (k) {
    case BVMUser::dataAwardList:
    case BVMUser::dataAwardStat:
    case BVMUser::dataGiftList:
    case BVMUser::dataGiftStat:
    case BVMUser::dataLocation:
    case BVMUser::dataPhotoList:
    case BVMUser::dataPresentList:
    case BVMUser::dataPriseList:
    case BVMUser::dataStatList:
    case BVMUser::dataGameStatList:
    case BVMUser::dataHistory:
    case BVMUser::dataGamePersonal:
        return true;
    default:
        return false;
    }
}

bool isComposite(int32_t k)
{
    return k >= BVMUser::dataShort && k <= BVMUser::dataPersonal;
}

using M = BVMUser;
constexpr int32_t kShortMembers[] = {M::dataNick,      M::dataGameCount, M::dataStatCount,
                                     M::dataPhotoCount, M::dataGiftCount, M::dataAwardCount};
constexpr int32_t kMinimalMembers[] = {M::dataNick,     M::dataStatus,      M::dataAvatar,      M::dataGender,
                                       M::dataOnline,   M::dataBirthday,    M::dataColor,       M::dataCountry,
                                       M::dataCountryGeo, M::dataLanguage,  M::dataLanguageGeo, M::dataProjectAuth,
                                       M::dataRating};
// Relation is no member: the common reply never carries it (only the contact list sets it),
// so with it every non-contact's common profile would stay stale for ever.
constexpr int32_t kCommonMembers[] = {M::dataNick,       M::dataStatus,      M::dataAvatar,      M::dataGender,
                                      M::dataOnline,     M::dataBirthday,    M::dataCountry,     M::dataCountryGeo,
                                      M::dataCityGeo,    M::dataLanguage,    M::dataLanguageGeo, M::dataProjectAuth,
                                      M::dataRating,     M::dataEnterFirst,  M::dataEnterLast};
constexpr int32_t kPersonalMembers[] = {M::dataName, M::dataCity, M::dataHobby, M::dataCredo, M::dataMeet};

int32_t countOrZero(const BVMUser& user, int32_t v, const char* what)
{
    if (v >= 0)
        return v;
    user.logMsg(std::string("negative ") + what + " count read as 0");
    return 0;
}

template <class List, class T>
bool holds(const List& list, const T& item)
{
    return std::find(list.begin(), list.end(), item) != list.end();
}

template <class List>
size_t clampAt(const BVMUser& user, const List& list, int32_t i)
{
    if (i >= 0 && static_cast<size_t>(i) <= list.size())
        return static_cast<size_t>(i);
    user.logMsg("position " + std::to_string(i) + " outside the list");
    return i < 0 ? 0 : list.size();
}

template <class List, class Cmp>
void sortBy(List& list, Cmp cmp)
{
    std::stable_sort(list.begin(), list.end(), [&cmp](const auto& a, const auto& b) { return cmp(a, b) < 0; });
}

// Silver or gold thresholds "n:value;n:value" into a map; the first value of a number stays.
void thresholds(const std::optional<std::string>& text, std::map<int32_t, double>& into)
{
    if (!text)
        return;
    for (const auto& piece : BVCommon::stringToArray(*text, ";")) {
        const auto parts = BVCommon::stringToArray(piece, ":");
        if (parts.size() == 2)
            into.emplace(BVCommon::stringToInt(parts[0]), BVCommon::stringToDouble(parts[1]));
    }
}

} // namespace

// ---------------------------------------------------------------- construction and lookup

BVMUser::BVMUser(int32_t id) : BVMObject("BVMUser", id), m_storage(BVModelCache::current()->storageRef())
{
    const bool own = id >= 1 && id == BVModelCache::ownUserId();
    for (int32_t k = 1; k < dataCount; ++k) {
        m_update[k] = -1;
        m_life[k] = own ? 0 : kLife;
    }
    for (int32_t k : {dataAvatar, dataAvatarImage, dataPhotoCount, dataPhotoList, dataStatList, dataGameStatList,
                      dataHistory})
        m_life[k] = kLife;
    m_life[dataLocation] = own ? 0 : kLifeLocation;
    for (int32_t k : {dataLogin, dataShort, dataMinimal, dataCommon, dataPersonal}) {
        m_life[k] = 0;
        m_update[k] = 0;
    }
}

BVMUserPtr BVMUser::bvUser(int32_t id)
{
    auto cache = BVModelCache::current();
    if (auto found = cache->userFind(id))
        return found;
    return cache->userAdd(std::make_shared<BVMUser>(id));
}

BVMUserPtr BVMUser::bvMe()
{
    return bvUser(BVModelCache::ownUserId());
}

BVMUserPtr BVMUser::bvUser()
{
    return std::make_shared<BVMUser>(0);
}

BVMUserPtr BVMUser::selfUser()
{
    return std::static_pointer_cast<BVMUser>(self());
}

// ---------------------------------------------------------------- identity and freshness

bool BVMUser::isMe() const
{
    return id() >= 1 && id() == BVModelCache::ownUserId();
}

bool BVMUser::isSelf() const
{
    const int32_t own = BVModelCache::ownUserId();
    return own >= 1 && BVModelCache::current()->userFind(own).get() == this;
}

std::shared_ptr<IBVStorage> BVMUser::storage() const
{
    return m_storage.lock();
}

std::shared_ptr<IBVStorage> BVMUser::applicationStorage() const
{
    return BVModelCache::current()->storage();
}

int64_t BVMUser::life(int32_t dataType) const
{
    return dataType >= 0 && dataType < dataCount ? m_life[dataType] : 0;
}

int64_t BVMUser::updated(int32_t dataType) const
{
    return dataType >= 0 && dataType < dataCount ? m_update[dataType] : 0;
}

void BVMUser::stamp(int32_t dataType)
{
    m_update[dataType] = BVCommon::now();
}

bool BVMUser::isFirst(int32_t dataType) const
{
    return dataType >= 0 && dataType < dataCount && m_update[dataType] < 0;
}

bool BVMUser::isValid(int32_t dataType) const
{
    return isValid(dataType, BVCommon::now());
}

bool BVMUser::isValid(int32_t k, int64_t now) const
{
    if (k < 0 || k >= dataCount) {
        logMsg("freshness of unknown kind " + std::to_string(k));
        return false;
    }
    if (isComposite(k))
        return compositeValid(k, now);
    const int64_t u = m_update[k];
    const int64_t l = m_life[k];
    if (isListKind(k))
        return u + l >= now;
    return u >= 1 && (l < 0 || now < u + l);
}

bool BVMUser::compositeValid(int32_t k, int64_t now) const
{
    const bool loaded[] = {firstShortLoaded, firstMinimalLoaded, firstCommonLoaded, firstPersonalLoaded};
    if (!loaded[k - dataShort])
        return false;
    if (isSelf())
        return true;
    const std::span<const int32_t> members[] = {kShortMembers, kMinimalMembers, kCommonMembers, kPersonalMembers};
    for (int32_t m : members[k - dataShort])
        if (m_update[m] + m_life[m] < now)
            return false;
    return true;
}

bool BVMUser::isExpire(int32_t dataType) const
{
    return isExpire(dataType, BVCommon::now());
}

bool BVMUser::isExpire(int32_t dataType, int64_t now) const
{
    return isValid(dataType, now) == false && updated(dataType) > 0;
}

void BVMUser::avatarExpire()
{
    if (m_avatarImage) {
        m_avatarImage->destroy();
        m_avatarImage.reset();
    }
    m_update[dataAvatarImage] = 0;
}

void BVMUser::giftExpire()
{
    m_update[dataGiftStat] = 0;
}

// ---------------------------------------------------------------- queries

template <class Method>
void BVMUser::query(Method method)
{
    if (auto storage = applicationStorage())
        (storage.get()->*method)(id());
    else
        logErr("no request cache for user " + std::to_string(id()));
}

void BVMUser::queryShort() { query(&IBVStorage::userShort); }
void BVMUser::queryMinimal() { query(&IBVStorage::userMinimal); }
void BVMUser::queryCommon() { query(&IBVStorage::userCommon); }
void BVMUser::queryStat() { query(&IBVStorage::userStat); }
void BVMUser::queryGameStat() { query(&IBVStorage::userGameStat); }
void BVMUser::queryGamePersonal() { query(&IBVStorage::userGamePersonal); }
void BVMUser::queryHistory() { query(&IBVStorage::userHistory); }
void BVMUser::queryLocation() { query(&IBVStorage::userLocation); }
void BVMUser::queryAwards() { query(&IBVStorage::userAwardList); }
void BVMUser::queryAwardStat() { query(&IBVStorage::userAwardStat); }
void BVMUser::queryGifts() { query(&IBVStorage::userGiftList); }
void BVMUser::queryGiftStat() { query(&IBVStorage::userGiftStat); }
void BVMUser::queryAlbum() { query(&IBVStorage::userPhotoList); }

void BVMUser::sendOwn(const std::string& event)
{
    eventSend(event, self(), 0);
}

// ---------------------------------------------------------------- profile values

void BVMUser::saveAccount(const char* path, const std::optional<std::string>& value) const
{
    auto platform = Platform::BVPlatform::current();
    auto folder = platform ? platform->dataFolder() : nullptr;
    if (!folder || !folder->write(path, value.value_or("")))
        logErr(std::string("account save failed: ") + path);
}

void BVMUser::savePassword(const std::optional<std::string>& value) const
{
    auto platform = Platform::BVPlatform::current();
    auto store = platform ? platform->credentials() : nullptr;
    const bool ok = store && (value ? store->set(pathPassword, *value) : store->remove(pathPassword));
    if (!ok)
        logErr("account save failed: protected password");
}

void BVMUser::setEnterFirst(std::optional<std::string> v)
{
    stamp(dataEnterFirst);
    m_enterFirst = std::move(v);
}

void BVMUser::setEnterLast(std::optional<std::string> v)
{
    stamp(dataEnterLast);
    m_enterLast = std::move(v);
    if (isMe())
        saveAccount(pathLast, m_enterLast);
}

void BVMUser::setLogin(std::optional<std::string> v)
{
    stamp(dataLogin);
    m_login = std::move(v);
    if (isMe())
        saveAccount(pathLogin, m_login);
}

void BVMUser::setPassword(std::optional<std::string> v)
{
    stamp(dataPassword);
    BVCommon::logSecret(v);
    m_password = std::move(v);
    if (isMe())
        savePassword(m_password);
}

void BVMUser::setNick(std::optional<std::string> v)
{
    stamp(dataNick);
    m_nick = std::move(v);
    if (isMe())
        saveAccount(pathNick, m_nick);
}

void BVMUser::setColor(std::optional<std::string> v)
{
    stamp(dataColor);
    m_color = std::move(v);
}

void BVMUser::setAvatar(int32_t v)
{
    stamp(dataAvatar);
    if (v != m_avatar || !isValid(dataAvatarImage)) {
        if (m_avatarImage) {
            m_avatarImage->destroy();
            m_avatarImage.reset();
        }
        m_update[dataAvatarImage] = 0;
    }
    m_avatar = v;
    logMsg("avatar is changing user id=" + std::to_string(id()));
    avatarUrls();
}

void BVMUser::setRelation(int32_t v)
{
    stamp(dataRelation);
    m_relation = v;
}

int32_t BVMUser::relationWeighted() const
{
    if (m_relation == relationMe)
        return 4;
    if (m_relation == relationEnemy)
        return 1;
    return m_relation;
}

void BVMUser::setIgnore(bool v)
{
    m_ignore = v;
    if (v)
        logWrn("ignore");
}

void BVMUser::setNotify(bool v)
{
    stamp(dataNotify);
    m_notify = v;
}

void BVMUser::setStatus(int32_t v)
{
    stamp(dataStatus);
    m_status = v;
    m_statusName = localizable(statusKey(v));
}

void BVMUser::setOnline(bool v)
{
    stamp(dataOnline);
    m_online = v;
}

void BVMUser::setRating(int32_t v)
{
    stamp(dataRating);
    const int32_t old = m_rating;
    m_rating = v;
    m_level = m_levelNext = m_levelNextProgress = 0;
    for (int32_t j = levelMax; j >= 0; --j) {
        if (kLevels[static_cast<size_t>(j)] > v)
            continue;
        m_level = j;
        if (j < levelMax) {
            const int64_t low = kLevels[static_cast<size_t>(j)];
            const int64_t high = kLevels[static_cast<size_t>(j) + 1];
            m_levelNext = j + 1;
            m_levelNextProgress = static_cast<int32_t>(100 - ((high - v) * 100) / (high - low));
        } else {
            m_levelNext = levelMax;
        }
        break;
    }
    if (v != old)
        sendOwn(eventRating());
}

void BVMUser::setGender(int32_t v)
{
    stamp(dataGender);
    m_gender = v >= 1 && v <= 3 ? v : 3;
}

void BVMUser::setBirthday(std::optional<std::string> v)
{
    stamp(dataBirthday);
    m_birthday = std::move(v);
}

void BVMUser::setLanguage(int32_t v)
{
    stamp(dataLanguage);
    m_language = v;
}

void BVMUser::setLanguageGeo(int32_t v)
{
    stamp(dataLanguageGeo);
    m_languageGeo = v;
}

void BVMUser::setCountry(int32_t v)
{
    stamp(dataCountry);
    m_country = v;
}

void BVMUser::setCountryGeo(int32_t v)
{
    stamp(dataCountryGeo);
    m_countryGeo = v;
}

void BVMUser::setCityGeo(int32_t v)
{
    stamp(dataCityGeo);
    m_cityGeo = v;
}

void BVMUser::setProjectReg(int32_t v)
{
    stamp(dataProjectReg);
    m_projectReg = v;
}

void BVMUser::setProjectAuth(int32_t v)
{
    stamp(dataProjectAuth);
    m_projectAuth = v;
}

void BVMUser::setAwardCount(int32_t v)
{
    stamp(dataAwardCount);
    m_awardCount = countOrZero(*this, v, "award");
}

void BVMUser::setGameCount(int32_t v)
{
    stamp(dataGameCount);
    m_gameCount = countOrZero(*this, v, "game");
}

void BVMUser::setGiftCount(int32_t v)
{
    stamp(dataGiftCount);
    m_giftCount = countOrZero(*this, v, "gift");
}

void BVMUser::setPhotoCount(int32_t v)
{
    stamp(dataPhotoCount);
    m_photoCount = countOrZero(*this, v, "photo");
}

void BVMUser::setStatCount(int32_t v)
{
    stamp(dataStatCount);
    m_statCount = countOrZero(*this, v, "statistics");
}

void BVMUser::setName(std::optional<std::string> v)
{
    stamp(dataName);
    m_name = std::move(v);
}

void BVMUser::setCity(std::optional<std::string> v)
{
    stamp(dataCity);
    m_city = std::move(v);
}

void BVMUser::setHobby(std::optional<std::string> v)
{
    stamp(dataHobby);
    m_hobby = std::move(v);
}

void BVMUser::setCredo(std::optional<std::string> v)
{
    stamp(dataCredo);
    m_credo = std::move(v);
}

void BVMUser::setMeet(std::optional<std::string> v)
{
    stamp(dataMeet);
    m_meet = std::move(v);
}

void BVMUser::setLocation(std::optional<std::string> v)
{
    stamp(dataLocation);
    m_location = std::move(v);
}

// ---------------------------------------------------------------- statuses, levels, stars

int32_t BVMUser::statusIdFromName(const std::optional<std::string>& name)
{
    if (!name)
        return statusOrdinary;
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
    return level >= 0 && level <= levelMax ? kLevels[static_cast<size_t>(level)] : 0;
}

int32_t BVMUser::levelStar() const
{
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
    auto record = stat(gameId);
    return record ? record->m_rate : 0;
}

int32_t BVMUser::rateStar(int32_t gameId)
{
    if (gameId < 1 || BVModelCache::ownUserId() < 1)
        return 0;
    auto own = bvMe()->stat(gameId);
    const double r = rate(gameId);
    if (!own || own->m_silver.size() != 3 || own->m_gold.size() != 3)
        return 0;
    const auto at = [](const std::map<int32_t, double>& m, int32_t n) {
        auto it = m.find(n);
        return it == m.end() ? std::optional<double>() : std::optional<double>(it->second);
    };
    const auto s1 = at(own->m_silver, 1), s2 = at(own->m_silver, 2), s3 = at(own->m_silver, 3);
    const auto g1 = at(own->m_gold, 1), g2 = at(own->m_gold, 2), g3 = at(own->m_gold, 3);
    if (!s1 || !s2 || !s3 || !g1 || !g2 || !g3)
        return 0;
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
    award->setUserTo(selfUser());
    if (!m_awardList)
        m_awardList.emplace();
    if (holds(*m_awardList, award))
        return;
    m_awardList->insert(m_awardList->begin() + static_cast<std::ptrdiff_t>(clampAt(*this, *m_awardList, i)), award);
    setAwardCount(static_cast<int32_t>(m_awardList->size()));
    if (!list)
        sendOwn(eventAwardList());
}

void BVMUser::awardAdd(const BVMUserAwardPtr& award, bool list)
{
    awardAdd(award, m_awardList ? static_cast<int32_t>(m_awardList->size()) : 0, list);
}

void BVMUser::awardDel(const BVMUserAwardPtr& award)
{
    if (!m_awardList)
        return;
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
    if (m_update[dataAwardList] < 0)
        early = m_awardList;
    stamp(dataAwardList);
    mergeEarly(list, early);
    stamp(dataAwardList);
    m_awardList = std::move(list);
    setAwardCount(static_cast<int32_t>(m_awardList->size()));
}

std::string BVMUser::awards() const
{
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
    stamp(dataAwardStat);
    m_awardStat = std::move(stat);
}

void BVMUser::awardStatUpdate()
{
    stamp(dataAwardStat);
}

BVMUserAwardStatPtr BVMUser::userAward(int32_t id)
{
    if (id < 0)
        return nullptr;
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
    for (auto& [id, stat] : m_awardStat)
        if (stat)
            stat->clear();
}

std::vector<BVMUserAwardStatPtr> BVMUser::awardStats()
{
    std::vector<BVMUserAwardStatPtr> out;
    for (auto& [id, stat] : m_awardStat)
        if (stat && stat->m_count != 0) {
            stat->awardsAdded();
            out.push_back(stat);
        }
    sortBy(out, &BVMUserAwardStat::Compare);
    return out;
}

// ---------------------------------------------------------------- gifts

void BVMUser::giftAdd(const BVMUserGiftPtr& gift, int32_t at, bool list)
{
    if (!gift)
        return;
    gift->setUserTo(selfUser());
    if (!m_giftList)
        m_giftList.emplace();
    if (holds(*m_giftList, gift))
        return;
    m_giftList->insert(m_giftList->begin() + static_cast<std::ptrdiff_t>(clampAt(*this, *m_giftList, at)), gift);
    setGiftCount(static_cast<int32_t>(m_giftList->size()));
    if (!list)
        sendOwn(eventGiftList());
}

void BVMUser::giftDel(const BVMUserGiftPtr& gift)
{
    if (!m_giftList)
        return;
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
    if (id < 1)
        return nullptr;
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
    for (auto& [id, stat] : m_giftStat)
        if (stat)
            stat->clear();
}

std::vector<BVMUserGiftStatPtr> BVMUser::giftStats()
{
    std::vector<BVMUserGiftStatPtr> out;
    for (auto& [id, stat] : m_giftStat)
        if (stat && stat->m_count != 0) {
            stat->giftsAdded();
            out.push_back(stat);
        }
    sortBy(out, &BVMUserGiftStat::Compare);
    return out;
}

void BVMUser::setPresentList(std::vector<BVMGiftPtr> list)
{
    stamp(dataPresentList);
    m_presentList = std::move(list);
}

// ---------------------------------------------------------------- photos

BVMUserPhotoPtr BVMUser::photoAdd(const BVMUserPhotoPtr& photo, bool list)
{
    if (!photo)
        return photo;
    photo->setUser(selfUser());
    if (holds(m_photoList, photo))
        return photo;
    m_photoList.push_back(photo);
    setPhotoCount(static_cast<int32_t>(m_photoList.size()));
    if (!list)
        sendOwn(eventAlbumName());
    return photo;
}

BVMUserPhotoPtr BVMUser::photoAdd(const BVMUserPhotoPtr& photo, int32_t i)
{
    if (!photo)
        return photo;
    photo->setUser(selfUser());
    if (holds(m_photoList, photo))
        return photo;
    m_photoList.insert(m_photoList.begin() + static_cast<std::ptrdiff_t>(clampAt(*this, m_photoList, i)), photo);
    setPhotoCount(static_cast<int32_t>(m_photoList.size()));
    stamp(dataPhotoList);
    sendOwn(eventAlbumName());
    return photo;
}

BVMUserPhotoPtr BVMUser::photoDel(const BVMUserPhotoPtr& photo)
{
    auto it = std::find(m_photoList.begin(), m_photoList.end(), photo);
    if (photo && it != m_photoList.end()) {
        m_photoList.erase(it);
        setPhotoCount(static_cast<int32_t>(m_photoList.size()));
        stamp(dataPhotoList);
        sendOwn(eventAlbumName());
    }
    return photo;
}

BVMUserPhotoPtr BVMUser::photoDel(int32_t i)
{
    if (i < 0 || static_cast<size_t>(i) >= m_photoList.size())
        return nullptr;
    auto photo = m_photoList[static_cast<size_t>(i)];
    m_photoList.erase(m_photoList.begin() + i);
    setPhotoCount(static_cast<int32_t>(m_photoList.size()));
    stamp(dataPhotoList);
    sendOwn(eventAlbumName());
    return photo;
}

void BVMUser::setPhotoList(std::vector<BVMUserPhotoPtr> list)
{
    stamp(dataPhotoList);
    m_photoList = std::move(list);
    setPhotoCount(static_cast<int32_t>(m_photoList.size()));
}

// ---------------------------------------------------------------- per-game statistics

BVMUserStatPtr BVMUser::stat(int32_t gameId)
{
    if (gameId < 1)
        return nullptr;
    auto& slot = m_statList[gameId];
    if (!slot)
        slot = BVMUserStat::bvStat(id(), gameId);
    return slot;
}

void BVMUser::setStat(const BVDataPtr& games)
{
    std::map<int32_t, BVMUserStatPtr> list;
    for (const auto& handle : BVGameHandles::games())
        if (const int32_t game = BVGameHandles::gameId(handle))
            list[game] = BVMUserStat::bvStat(id(), game);
    const int32_t count = games ? games->nodeCount() : 0;
    if (!games)
        logMsg("statistics without games");
    for (int32_t i = 0; i < count; ++i) {
        auto node = games->node(i);
        const int32_t game = node->attrInt("game");
        if (game < 1) {
            logMsg("statistics of game " + node->attrStr("game").value_or("(none)") + " skipped");
            continue;
        }
        auto record = BVMUserStat::bvStat(id(), game);
        record->m_rate = node->attrDouble("fun");
        record->m_exp = node->attrDouble("exp");
        record->m_profit = node->attrDouble("profit");
        record->m_win = countOrZero(*this, node->attrInt("win"), "win");
        record->m_draw = countOrZero(*this, node->attrInt("draw"), "draw");
        record->m_lose = countOrZero(*this, node->attrInt("loss"), "loss");
        list[game] = record;
    }
    setStatList(std::move(list));
}

void BVMUser::setStatList(std::map<int32_t, BVMUserStatPtr> list)
{
    stamp(dataStatList);
    m_statList = std::move(list);
}

void BVMUser::setGameResult(int32_t gameId, int32_t gameResult, double gameRating)
{
    if (auto record = stat(gameId))
        record->update(gameResult, gameRating, 0);
    else
        logMsg("result of game " + std::to_string(gameId) + " ignored");
}

// ---------------------------------------------------------------- statistics against opponents

void BVMUser::setGameStatList(std::map<int32_t, BVMUserGameStatPtr> stat)
{
    stamp(dataGameStatList);
    m_gameStat = std::move(stat);
}

void BVMUser::gameStatUpdate()
{
    stamp(dataGameStatList);
}

BVMUserGameStatPtr BVMUser::userGame(int32_t id)
{
    if (id < 0)
        return nullptr;
    auto& slot = m_gameStat[id];
    if (!slot)
        slot = BVMUserGameStat::bvGame(selfUser(), id);
    return slot;
}

BVMUserGameStatPtr BVMUser::userGameFind(int32_t id) const
{
    auto it = m_gameStat.find(id);
    return it == m_gameStat.end() ? nullptr : it->second;
}

void BVMUser::gamesClean()
{
    for (auto& [id, stat] : m_gameStat)
        if (stat)
            stat->clear();
}

std::vector<BVMUserGameStatPtr> BVMUser::gameStats(int32_t gameid)
{
    std::vector<BVMUserGameStatPtr> out;
    for (auto& [id, stat] : m_gameStat)
        if (stat)
            out.push_back(stat);
    sortBy(out, [gameid](const BVMUserGameStatPtr& a, const BVMUserGameStatPtr& b) {
        return BVMUserGameStat::Compare(a, b, gameid);
    });
    return out;
}

// ---------------------------------------------------------------- histories

void BVMUser::setHistoryList(std::map<int32_t, BVMUserHistoryPtr> list)
{
    stamp(dataHistory);
    m_historyList = std::move(list);
}

BVMUserHistoryPtr BVMUser::history(int32_t gameId)
{
    auto& slot = m_historyList[gameId];
    if (!slot)
        slot = BVMUserHistory::bvHistory(id(), gameId);
    return slot;
}

void BVMUser::setGamePersonalList(std::map<int32_t, BVMUserHistoryPtr> list)
{
    stamp(dataGamePersonal);
    m_gamePersonalList = std::move(list);
}

} // namespace BV::Models
