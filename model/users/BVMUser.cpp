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

constexpr int64_t kLife = 300000;
constexpr int64_t kLifeLocation = 10000;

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
    if (dataType == dataAvatarImage)
        BVModelCache::current()->avatarLoaded(selfUser());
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
    if (!isMe())
        return; // another user's values stay in the cache only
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

void BVMUser::setEnterFirst(std::optional<std::string> v) { stamp(dataEnterFirst); m_enterFirst = std::move(v); }

void BVMUser::setEnterLast(std::optional<std::string> v)
{
    stamp(dataEnterLast);
    m_enterLast = std::move(v);
    saveAccount(pathLast, m_enterLast);
}

void BVMUser::setLogin(std::optional<std::string> v)
{
    stamp(dataLogin);
    m_login = std::move(v);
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
    saveAccount(pathNick, m_nick);
}

void BVMUser::setColor(std::optional<std::string> v) { stamp(dataColor); m_color = std::move(v); }

void BVMUser::setAvatar(int32_t v)
{
    stamp(dataAvatar);
    if (v != m_avatar || !isValid(dataAvatarImage))
        avatarExpire();
    m_avatar = v;
    logMsg("avatar is changing user id=" + std::to_string(id()));
    avatarUrls();
}

void BVMUser::setRelation(int32_t v) { stamp(dataRelation); m_relation = v; }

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

void BVMUser::setNotify(bool v) { stamp(dataNotify); m_notify = v; }

void BVMUser::setStatus(int32_t v)
{
    stamp(dataStatus);
    m_status = v;
    m_statusName = localizable(statusKey(v));
}

void BVMUser::setOnline(bool v) { stamp(dataOnline); m_online = v; }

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

void BVMUser::setBirthday(std::optional<std::string> v) { stamp(dataBirthday); m_birthday = std::move(v); }

void BVMUser::setLanguage(int32_t v) { stamp(dataLanguage); m_language = v; }

void BVMUser::setLanguageGeo(int32_t v) { stamp(dataLanguageGeo); m_languageGeo = v; }

void BVMUser::setCountry(int32_t v) { stamp(dataCountry); m_country = v; }

void BVMUser::setCountryGeo(int32_t v) { stamp(dataCountryGeo); m_countryGeo = v; }

void BVMUser::setCityGeo(int32_t v) { stamp(dataCityGeo); m_cityGeo = v; }

void BVMUser::setProjectReg(int32_t v) { stamp(dataProjectReg); m_projectReg = v; }

void BVMUser::setProjectAuth(int32_t v) { stamp(dataProjectAuth); m_projectAuth = v; }

void BVMUser::setAwardCount(int32_t v) { stamp(dataAwardCount); m_awardCount = countOrZero(*this, v, "award"); }

void BVMUser::setGameCount(int32_t v) { stamp(dataGameCount); m_gameCount = countOrZero(*this, v, "game"); }

void BVMUser::setGiftCount(int32_t v) { stamp(dataGiftCount); m_giftCount = countOrZero(*this, v, "gift"); }

void BVMUser::setPhotoCount(int32_t v) { stamp(dataPhotoCount); m_photoCount = countOrZero(*this, v, "photo"); }

void BVMUser::setStatCount(int32_t v) { stamp(dataStatCount); m_statCount = countOrZero(*this, v, "statistics"); }

void BVMUser::setName(std::optional<std::string> v) { stamp(dataName); m_name = std::move(v); }

void BVMUser::setCity(std::optional<std::string> v) { stamp(dataCity); m_city = std::move(v); }

void BVMUser::setHobby(std::optional<std::string> v) { stamp(dataHobby); m_hobby = std::move(v); }

void BVMUser::setCredo(std::optional<std::string> v) { stamp(dataCredo); m_credo = std::move(v); }

void BVMUser::setMeet(std::optional<std::string> v) { stamp(dataMeet); m_meet = std::move(v); }

void BVMUser::setLocation(std::optional<std::string> v) { stamp(dataLocation); m_location = std::move(v); }

} // namespace BV::Models
