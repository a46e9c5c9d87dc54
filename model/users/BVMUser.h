#pragma once
// BVMUser: the one model of a user for the whole run (BVModelCache keeps it): 51 data kinds,
// each with its own life time and last-update stamp so the request cache can tell whether the
// model answers from memory; the profile values and the values derived from them (status
// name, level, stars); the records the user owns; the per-user events and the queries that go
// to the request cache. Records point back at users weakly. Main thread of its client.

#include "core/BVData.h"
#include "core/BVMObject.h"
#include "model/users/BVModelTypes.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace BV::Models {

class IBVStorage;

class BVMUser : public Common::BVMObject {
public:
    // ---- Data kinds
    static constexpr int32_t dataAvatar = 1, dataAvatarImage = 2, dataAwardCount = 3, dataAwardList = 4,
                             dataAwardStat = 5, dataBirthday = 6, dataCity = 7, dataCityGeo = 8, dataCredo = 9,
                             dataColor = 10, dataCountry = 11, dataCountryGeo = 12, dataEnterFirst = 13,
                             dataEnterLast = 14, dataGameCount = 15, dataGameList = 16, dataGender = 17,
                             dataGiftCount = 18, dataGiftList = 19, dataGiftStat = 20, dataHobby = 21,
                             dataLanguage = 22, dataLanguageGeo = 23, dataLocation = 24, dataLogin = 25,
                             dataMeet = 26, dataName = 27, dataNick = 28, dataNotify = 29, dataOnline = 30,
                             dataPassword = 31, dataPhotoCount = 32, dataPhotoList = 33, dataPresentCount = 34,
                             dataPresentList = 35, dataPriseCount = 36, dataPriseList = 37, dataProjectAuth = 38,
                             dataProjectReg = 39, dataRating = 40, dataRelation = 41, dataStatCount = 42,
                             dataStatList = 43, dataGameStatList = 44, dataStatus = 45, dataShort = 46,
                             dataMinimal = 47, dataCommon = 48, dataPersonal = 49, dataHistory = 50,
                             dataGamePersonal = 51;
    static constexpr int32_t dataCount = 52;

    // ---- Relations and statuses
    static constexpr int32_t relationNobody = 0, relationMe = 1, relationNeutral = 2, relationFriend = 3,
                             relationEnemy = 4;
    static constexpr int32_t statusNone = 0, statusOrdinary = 1, statusPriveledge = 2, statusVip = 3,
                             statusBlock = 4, statusClub = 5, statusUnknown = 6, statusVipEu = 7, statusClubEu = 8,
                             statusGold = 9, statusPlatinum = 10;
    static constexpr int32_t levelMax = 37;

    // Where the own user's account values are kept (the password in the credential store).
    static constexpr const char* pathLast = "userData/last";
    static constexpr const char* pathLogin = "userData/login";
    static constexpr const char* pathNick = "userData/nick";
    static constexpr const char* pathPassword = "userData/password";

    // Life times and stamps as for the own user when the session's user is `id` right now.
    explicit BVMUser(int32_t id);

    // ---- Lookup (the client's BVModelCache)
    static BVMUserPtr bvUser(int32_t id);
    static BVMUserPtr bvMe();
    // A detached placeholder with id 0, not cached.
    static BVMUserPtr bvUser();

    // ---- Identity and freshness
    // The session's user right now (an id of 1 or more).
    bool isMe() const;
    // This very object is the cached own model.
    bool isSelf() const;
    bool isAdmin() const { return false; }
    std::shared_ptr<IBVStorage> storage() const;
    bool isFirst(int32_t dataType) const;
    bool isValid(int32_t dataType) const;
    bool isValid(int32_t dataType, int64_t now) const;
    bool isExpire(int32_t dataType) const;
    bool isExpire(int32_t dataType, int64_t now) const;
    int64_t life(int32_t dataType) const;
    int64_t updated(int32_t dataType) const;
    void avatarExpire();
    void giftExpire();

    bool firstShortLoaded = false;
    bool firstMinimalLoaded = false;
    bool firstCommonLoaded = false;
    bool firstPersonalLoaded = false;

    // ---- Events ("/event/user/..." + id)
    std::string eventUpdate() const { return named("/event/user/update/"); }
    std::string eventPostUpdate() const { return named("/event/user/post_update/"); }
    std::string eventShort() const { return named("/event/user/short/"); }
    std::string eventMinimal() const { return named("/event/user/minimal/"); }
    std::string eventCommon() const { return named("/event/user/common/"); }
    std::string eventPersonal() const { return named("/event/user/personal/"); }
    std::string eventLocation() const { return named("/event/user/location/"); }
    std::string eventStat() const { return named("/event/user/stat/"); }
    std::string eventGameStat() const { return named("/event/user/game/stat/"); }
    std::string eventGamePersonal() const { return named("/event/user/game/personal/"); }
    std::string eventHistory() const { return named("/event/user/game/history/"); }
    std::string eventAwardList() const { return named("/event/user/award/list/"); }
    std::string eventAwardStat() const { return named("/event/user/award/stat/"); }
    std::string eventGiftList() const { return named("/event/user/gift/list/"); }
    std::string eventGiftStat() const { return named("/event/user/gift/stat/"); }
    std::string eventPhotoList() const { return named("/event/user/photo/list/"); }
    std::string eventPresentList() const { return named("/event/user/present/list/"); }
    std::string eventRating() const { return named("/event/user/rating/"); }
    std::string eventAvatarDownloaded() const { return named("/event/user/avatar/downloaded/"); }
    std::string eventAvatarUploaded() const { return named("/event/user/avatar/uploaded/"); }
    // The album event, without a leading "/".
    std::string eventAlbumName() const { return named("user/info/photo_list/"); }

    // ---- Queries (answered through the request cache's events)
    void queryShort();
    void queryMinimal();
    void queryCommon();
    void queryStat();
    void queryGameStat();
    void queryGamePersonal();
    void queryHistory();
    void queryLocation();
    void queryAwards();
    void queryAwardStat();
    void queryGifts();
    void queryGiftStat();
    void queryAlbum();

    // ---- Profile values (each setter stamps its kind)
    const std::optional<std::string>& enterFirst() const { return m_enterFirst; }
    void setEnterFirst(std::optional<std::string> v);
    const std::optional<std::string>& enterLast() const { return m_enterLast; }
    void setEnterLast(std::optional<std::string> v);
    const std::optional<std::string>& login() const { return m_login; }
    void setLogin(std::optional<std::string> v);
    const std::optional<std::string>& password() const { return m_password; }
    void setPassword(std::optional<std::string> v);
    const std::optional<std::string>& nick() const { return m_nick; }
    void setNick(std::optional<std::string> v);
    const std::optional<std::string>& color() const { return m_color; }
    void setColor(std::optional<std::string> v);
    int32_t avatar() const { return m_avatar; }
    // Stamps the avatar; a new number or a stale picture drops the cached picture.
    void setAvatar(int32_t v);
    const Common::BVObjectPtr& avatarImage() const { return m_avatarImage; }
    const std::string& avatarUrlDownloadBig() const { return m_avatarUrlDownloadBig; }
    const std::string& avatarUrlDownloadSmall() const { return m_avatarUrlDownloadSmall; }
    const std::string& avatarUrlUpload() const { return m_avatarUrlUpload; }

    // ---- Avatar pictures (BVMUserAvatar.cpp): the picture is kept for five minutes
    // Sends eventAvatarDownloaded: at once for a fresh picture, else after a download of the
    // small picture (the big one when forced).
    void avatarDownload(bool force = false);
    // Own user only: uploads the picture of `image` (a BVImage) and sends eventAvatarUploaded.
    void avatarUpload(const Common::BVObjectPtr& image);
    void onAvatarDownload(const Common::BVEventPtr& event);
    void onAvatarUpload(const Common::BVEventPtr& event);
    int32_t relation() const { return m_relation; }
    void setRelation(int32_t v);
    int32_t relationWeighted() const;
    bool ignore() const { return m_ignore; }
    void setIgnore(bool v);
    bool notify() const { return m_notify; }
    void setNotify(bool v);
    int32_t status() const { return m_status; }
    void setStatus(int32_t v);
    const std::string& statusName() const { return m_statusName; }
    bool online() const { return m_online; }
    void setOnline(bool v);
    int32_t rating() const { return m_rating; }
    void setRating(int32_t v);
    int32_t level() const { return m_level; }
    int32_t levelNext() const { return m_levelNext; }
    int32_t levelNextProgress() const { return m_levelNextProgress; }
    int32_t gender() const { return m_gender; }
    void setGender(int32_t v);
    const std::optional<std::string>& birthday() const { return m_birthday; }
    void setBirthday(std::optional<std::string> v);
    int32_t language() const { return m_language; }
    void setLanguage(int32_t v);
    int32_t languageGeo() const { return m_languageGeo; }
    void setLanguageGeo(int32_t v);
    int32_t country() const { return m_country; }
    void setCountry(int32_t v);
    int32_t countryGeo() const { return m_countryGeo; }
    void setCountryGeo(int32_t v);
    int32_t cityGeo() const { return m_cityGeo; }
    void setCityGeo(int32_t v);
    const std::optional<std::string>& cityGeoName() const { return m_cityGeoName; }
    void setCityGeoName(std::optional<std::string> v) { m_cityGeoName = std::move(v); }
    int32_t projectReg() const { return m_projectReg; }
    void setProjectReg(int32_t v);
    int32_t projectAuth() const { return m_projectAuth; }
    void setProjectAuth(int32_t v);
    int32_t awardCount() const { return m_awardCount; }
    void setAwardCount(int32_t v);
    int32_t gameCount() const { return m_gameCount; }
    void setGameCount(int32_t v);
    int32_t giftCount() const { return m_giftCount; }
    void setGiftCount(int32_t v);
    int32_t photoCount() const { return m_photoCount; }
    void setPhotoCount(int32_t v);
    int32_t statCount() const { return m_statCount; }
    void setStatCount(int32_t v);
    const std::optional<std::string>& name() const { return m_name; }
    void setName(std::optional<std::string> v);
    const std::optional<std::string>& city() const { return m_city; }
    void setCity(std::optional<std::string> v);
    const std::optional<std::string>& hobby() const { return m_hobby; }
    void setHobby(std::optional<std::string> v);
    const std::optional<std::string>& credo() const { return m_credo; }
    void setCredo(std::optional<std::string> v);
    const std::optional<std::string>& meet() const { return m_meet; }
    void setMeet(std::optional<std::string> v);
    const std::optional<std::string>& location() const { return m_location; }
    void setLocation(std::optional<std::string> v);

    // ---- Statuses, levels and stars
    bool isStatusOrdinary() const { return m_status == 0 || m_status == 1; }
    bool isStatusPriveledge() const { return m_status == 2; }
    bool isStatusVip() const { return m_status == 3 || m_status == 7; }
    bool isStatusClub() const { return m_status == 5 || m_status == 8; }
    bool isStatusGold() const { return m_status == 9; }
    bool isStatusPlatinum() const { return m_status == 10; }
    static int32_t statusIdFromName(const std::optional<std::string>& name);
    static const char* statusKey(int32_t status);
    // The rating that opens a level (0 to 37).
    static int32_t levelThreshold(int32_t level);
    bool isNobody() const { return m_relation == relationNobody; }
    bool isNeutral() const { return m_relation == relationNeutral; }
    bool isFriend() const { return m_relation == relationFriend; }
    bool isEnemy() const { return m_relation == relationEnemy; }
    int32_t levelStar() const;
    double rate(int32_t gameId);
    int32_t rateStar(int32_t gameId);
    // The own user's star thresholds from the top-stars answer's "games" node.
    void setStars(const Common::BVDataPtr& data);

    // ---- Awards received
    void awardAdd(const BVMUserAwardPtr& award, int32_t i, bool list);
    void awardAdd(const BVMUserAwardPtr& award, bool list);
    void awardDel(const BVMUserAwardPtr& award);
    void setAwards(const Common::BVDataPtr& node);
    const std::optional<std::vector<BVMUserAwardPtr>>& awardList() const { return m_awardList; }
    void setAwardList(std::vector<BVMUserAwardPtr> list);
    std::string awards() const;
    std::map<int32_t, BVMUserAwardStatPtr>& awardStat() { return m_awardStat; }
    void setAwardStat(std::map<int32_t, BVMUserAwardStatPtr> stat);
    void awardStatUpdate();
    BVMUserAwardStatPtr userAward(int32_t id);
    BVMUserAwardStatPtr userAwardFind(int32_t id) const;
    void awardsClean();
    std::vector<BVMUserAwardStatPtr> awardStats();

    // ---- Gifts received
    void giftAdd(const BVMUserGiftPtr& gift, int32_t at, bool list);
    void giftDel(const BVMUserGiftPtr& gift);
    void setGifts(const Common::BVDataPtr& node);
    const std::optional<std::vector<BVMUserGiftPtr>>& giftList() const { return m_giftList; }
    void setGiftList(std::vector<BVMUserGiftPtr> list);
    std::string gifts() const;
    std::map<int32_t, BVMUserGiftStatPtr>& giftStat() { return m_giftStat; }
    void setGiftStat(std::map<int32_t, BVMUserGiftStatPtr> stat);
    void giftStatUpdate();
    BVMUserGiftStatPtr userGift(int32_t id);
    BVMUserGiftStatPtr userGiftFind(int32_t id) const;
    void giftsClean();
    std::vector<BVMUserGiftStatPtr> giftStats();

    // ---- Presents offered to this user
    const std::optional<std::vector<BVMGiftPtr>>& presentList() const { return m_presentList; }
    void setPresentList(std::vector<BVMGiftPtr> list);

    // ---- Photos
    BVMUserPhotoPtr photoAdd(const BVMUserPhotoPtr& photo, bool list);
    BVMUserPhotoPtr photoAdd(const BVMUserPhotoPtr& photo, int32_t i);
    BVMUserPhotoPtr photoDel(const BVMUserPhotoPtr& photo);
    BVMUserPhotoPtr photoDel(int32_t i);
    const std::vector<BVMUserPhotoPtr>& photoList() const { return m_photoList; }
    void setPhotoList(std::vector<BVMUserPhotoPtr> list);

    // ---- Per-game statistics
    BVMUserStatPtr stat(int32_t gameId);
    void setStat(const Common::BVDataPtr& games);
    std::map<int32_t, BVMUserStatPtr>& statList() { return m_statList; }
    void setStatList(std::map<int32_t, BVMUserStatPtr> list);
    void setGameResult(int32_t gameId, int32_t gameResult, double gameRating);

    // ---- Statistics against opponents
    std::map<int32_t, BVMUserGameStatPtr>& gameStatList() { return m_gameStat; }
    void setGameStatList(std::map<int32_t, BVMUserGameStatPtr> stat);
    void gameStatUpdate();
    BVMUserGameStatPtr userGame(int32_t id);
    BVMUserGameStatPtr userGameFind(int32_t id) const;
    void gamesClean();
    std::vector<BVMUserGameStatPtr> gameStats(int32_t gameid);

    // ---- Histories
    std::map<int32_t, BVMUserHistoryPtr>& historyList() { return m_historyList; }
    void setHistoryList(std::map<int32_t, BVMUserHistoryPtr> list);
    BVMUserHistoryPtr history(int32_t gameId);
    std::map<int32_t, BVMUserHistoryPtr>& gamePersonalList() { return m_gamePersonalList; }
    void setGamePersonalList(std::map<int32_t, BVMUserHistoryPtr> list);

private:
    std::string named(const char* prefix) const { return prefix + std::to_string(id()); }
    BVMUserPtr selfUser();
    void stamp(int32_t dataType);
    bool compositeValid(int32_t dataType, int64_t now) const;
    // The own user's account value to its file (or the credential store); failures logged.
    void saveAccount(const char* path, const std::optional<std::string>& value) const;
    void savePassword(const std::optional<std::string>& value) const;
    void sendOwn(const std::string& event);
    template <class Method>
    void query(Method method);

    // The queries go to the application's request cache of the moment.
    std::shared_ptr<IBVStorage> applicationStorage() const;

    // The three avatar addresses from the number and the id; the upload one without its key
    // for the log.
    void avatarUrls();
    std::string avatarUploadLogged() const;
    void settle(const Common::BVObjectPtr& image);
    void retire(const Common::BVObjectPtr& image);

    std::weak_ptr<IBVStorage> m_storage;
    std::array<int64_t, dataCount> m_life{};
    std::array<int64_t, dataCount> m_update{};

    std::optional<std::string> m_enterFirst;
    std::optional<std::string> m_enterLast;
    std::optional<std::string> m_login;
    std::optional<std::string> m_password;
    std::optional<std::string> m_nick;
    std::optional<std::string> m_color;
    int32_t m_avatar = 0;
    std::string m_avatarUrlDownloadBig;
    std::string m_avatarUrlDownloadSmall;
    std::string m_avatarUrlUpload;
    Common::BVObjectPtr m_avatarImage;
    // Downloads and uploads under way: each keeps its own picture until its answer.
    std::vector<Common::BVObjectPtr> m_avatarPending;
    Common::BVObjectPtr m_avatarRetired;
    int32_t m_relation = 0;
    bool m_ignore = false;
    bool m_notify = false;
    int32_t m_status = 0;
    std::string m_statusName;
    bool m_online = false;
    int32_t m_rating = 0;
    int32_t m_level = 0;
    int32_t m_levelNext = 0;
    int32_t m_levelNextProgress = 0;
    int32_t m_gender = 0;
    std::optional<std::string> m_birthday;
    int32_t m_language = 0;
    int32_t m_languageGeo = 0;
    int32_t m_country = 0;
    int32_t m_countryGeo = 0;
    int32_t m_cityGeo = 0;
    std::optional<std::string> m_cityGeoName;
    int32_t m_projectReg = 0;
    int32_t m_projectAuth = 0;
    int32_t m_awardCount = 0;
    int32_t m_gameCount = 0;
    int32_t m_giftCount = 0;
    int32_t m_photoCount = 0;
    int32_t m_statCount = 0;
    std::optional<std::string> m_name;
    std::optional<std::string> m_city;
    std::optional<std::string> m_hobby;
    std::optional<std::string> m_credo;
    std::optional<std::string> m_meet;
    std::optional<std::string> m_location;

    std::optional<std::vector<BVMUserAwardPtr>> m_awardList;
    std::map<int32_t, BVMUserAwardStatPtr> m_awardStat;
    std::optional<std::vector<BVMUserGiftPtr>> m_giftList;
    std::map<int32_t, BVMUserGiftStatPtr> m_giftStat;
    std::optional<std::vector<BVMGiftPtr>> m_presentList;
    std::vector<BVMUserPhotoPtr> m_photoList;
    std::map<int32_t, BVMUserStatPtr> m_statList;
    std::map<int32_t, BVMUserGameStatPtr> m_gameStat;
    std::map<int32_t, BVMUserHistoryPtr> m_historyList;
    std::map<int32_t, BVMUserHistoryPtr> m_gamePersonalList;
};

} // namespace BV::Models
