#pragma once
// BVStorage: the request cache. It answers the models' and views' queries from the cached
// models while they are fresh, otherwise queues the id with a pending mark, and each update
// cycle sends one request per queue (one per entry for locations, searches, presents and tops)
// through the session; the reply handlers fill the models and send the per-object events,
// always after the marks are cleared, so a listener may query again from its handler.
//
// Owned by the application, created right after the session and destroyed before it; it owns
// its host, which holds the session weakly. The
// cached objects live in the client's BVModelCache (emptied on destroy); queues and marks hold
// references to them only. Main thread only. Requests hold the cache weakly: an answer that
// comes after destroy is dropped. When the session drops its requests unanswered, the marks of
// what was out are released so those ids can be asked again.

#include "core/BVObjectUpdate.h"
#include "model/cache/IBVStorageHost.h"
#include "model/users/BVModelTypes.h"
#include "model/users/IBVStorage.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace BV::Models {

class BVModelCache;

class BVStorage : public Common::BVObjectUpdate, public IBVStorage {
public:
    explicit BVStorage(std::shared_ptr<IBVStorageHost> host);
    ~BVStorage() override;

    // ---- Lookups and registration
    BVMUserPtr me() const;
    BVMUserPtr user(int32_t id) const;
    BVMUserPtr userFind(int32_t id) const;
    BVMUserPtr userAdd(const BVMUserPtr& u);
    BVMAwardPtr award(int32_t id);
    BVMAwardPtr awardFind(int32_t id) const;
    BVMAwardPtr awardAdd(const BVMAwardPtr& a);
    BVMGiftPtr gift(int32_t id, const BVMUserPtr& u = nullptr);
    BVMGiftPtr giftFind(int32_t id) const;
    BVMGiftPtr giftAdd(const BVMGiftPtr& g);
    BVMUserAwardPtr userAward(int32_t id, const BVMUserPtr& u);
    BVMUserAwardPtr userAwardFind(int32_t id) const;
    BVMUserAwardPtr userAwardAdd(const BVMUserAwardPtr& a);
    void userAwardDel(int32_t id) override;
    BVMUserGiftPtr userGift(int32_t id, const BVMUserPtr& u);
    BVMUserGiftPtr userGiftFind(int32_t id) const;
    BVMUserGiftPtr userGiftAdd(const BVMUserGiftPtr& g);
    void userGiftDel(int32_t id) override;
    BVMUserPhotoPtr userPhoto(int32_t id, const BVMUserPtr& u);
    BVMUserPhotoPtr userPhotoFind(int32_t id) const;
    BVMUserPhotoPtr userPhotoAdd(const BVMUserPhotoPtr& p);
    BVMUserPhotoPtr userPhoto(int32_t index) const { return userPhotoFind(index); }
    BVMFindUserPtr find(const std::string& key);
    BVMFindUserPtr findFind(const std::string& key) const;
    BVMFindUserPtr findAdd(const BVMFindUserPtr& f);
    BVMTopPtr top(const std::string& name);
    BVMTopPtr topFind(const std::string& name) const;
    BVMTopPtr topAdd(const BVMTopPtr& t);
    BVMGiftPtr presentFind(int32_t id) const;
    BVMGiftPtr presentFind(const std::string& text) const;
    static std::vector<std::string> games();

    // ---- Entry points for users
    void userShort(int32_t userId) override;
    void userMinimal(int32_t userId) override;
    void userCommon(int32_t userId) override;
    void userStat(int32_t userId) override;
    void userGameStat(int32_t userId) override;
    void userGamePersonal(int32_t userId) override;
    void userHistory(int32_t userId) override;
    void userLocation(int32_t userId) override;
    void userPersonal(int32_t userId) override;
    void userPhotoList(int32_t userId) override;
    void userAwardList(int32_t userId) override;
    void userAwardStat(int32_t userId) override;
    void userGiftList(int32_t userId) override;
    void userGiftStat(int32_t userId) override;
    void presentList(int32_t userId);

    // ---- Other entry points
    void findUser(const std::string& nick, int32_t gender, bool online, int32_t country, int32_t countryGeo);
    void topInfo(const std::string& name) override;
    void awardInfo(int32_t index);
    void userAwardInfo(int32_t index) override;
    void giftInfo(int32_t index);
    void userGiftInfo(int32_t index) override;
    void userPhotoInfo(int32_t index);

    // ---- Reply handlers (the session's answer event; data = the request)
    void onQueryUserShort(const Common::BVEventPtr& e);
    void onQueryUserMinimal(const Common::BVEventPtr& e);
    void onQueryUserCommon(const Common::BVEventPtr& e);
    void onQueryUserStat(const Common::BVEventPtr& e);
    void onQueryUserGameStat(const Common::BVEventPtr& e);
    void onQueryUserGamePersonal(const Common::BVEventPtr& e);
    void onQueryUserHistory(const Common::BVEventPtr& e);
    void onQueryUserLocation(const Common::BVEventPtr& e);
    void onQueryUserPersonal(const Common::BVEventPtr& e);
    void onQueryUserPhotoList(const Common::BVEventPtr& e);
    void onQueryFindUser(const Common::BVEventPtr& e);
    void onAwardInfoEnd(const Common::BVEventPtr& e);
    void onQueryUserAwardList(const Common::BVEventPtr& e);
    void onUserAwardInfoEnd(const Common::BVEventPtr& e);
    void onQueryUserAwardStat(const Common::BVEventPtr& e);
    void onGiftInfoEnd(const Common::BVEventPtr& e);
    void onQueryUserGiftList(const Common::BVEventPtr& e);
    void onUserGiftInfoEnd(const Common::BVEventPtr& e);
    void onQueryUserGiftStat(const Common::BVEventPtr& e);
    void onPresentListEnd(const Common::BVEventPtr& e);
    void onTopInfoEnd(const Common::BVEventPtr& e);
    void onTopInfo2End(const Common::BVEventPtr& e);
    void onUserPhotoInfoEnd(const Common::BVEventPtr& e);

    // ---- Life cycle
    bool onCreate() override;
    void onDestroy() override;
    bool onStart() override;
    void onStop() override;
    void onUpdate(int64_t now) override;

    // The queues in the order the cycle serves them.
    enum Queue : int32_t {
        queueShort, queueMinimal, queueCommon, queueStat, queueGameStat, queueGamePersonal, queueHistory,
        queueLocation, queuePersonal, queuePhotoList, queueFind, queueAward, queueAwardList, queueAwardInfo,
        queueAwardStat, queueGift, queueGiftList, queueGiftInfo, queueGiftStat, queuePresentList, queueTop,
        queueCount
    };
    // What waits in a queue and what is marked pending (tests and the benchmark).
    size_t queued(Queue q) const;
    size_t pending(Queue q) const;

    // Users nothing refers to are released once in this period (or when the cache doubled,
    // and was at least kReleaseAtLeast users), by a walk of at least kReleaseSlice users a
    // cycle that is through the whole table in kReleaseCycles cycles at most.
    static constexpr int64_t kReleasePeriodMs = 10000;
    static constexpr size_t kReleaseAtLeast = 1024;
    static constexpr size_t kReleaseSlice = 1024;
    static constexpr size_t kReleaseCycles = 8;
    // A release of at least this many users gives the freed memory back to the system.
    static constexpr size_t kGiveBackAtLeast = 10000;

private:
    void releaseUsers(BVModelCache& cache, int64_t now);
    // The request and the answer of a reply; none once the cache or its host is gone.
    struct Reply {
        Common::BVDataPtr cmd, answer;
    };
    std::optional<Reply> reply(const Common::BVEventPtr& e) const;
    // The top a top reply asked for, by the request's name; null for an unknown one.
    std::pair<std::string, BVMTopPtr> topOf(const Common::BVDataPtr& cmd);
    // The rows of a top answer, each user's figure read from the attribute `figure`; `each`
    // sees every named user with the figure.
    std::vector<BVMTopUserPtr> topRows(const std::string& name, const BVMTopPtr& t, const Common::BVDataPtr& answer,
                                       const char* figure, const std::function<void(const BVMUserPtr&, double)>& each);
    template <class Find, class Make>
    void detailReply(const Common::BVEventPtr& e, const char* kind, const char* eventPrefix, Find find, Make make);
    struct Pending;
    void userEntry(Queue q, int32_t userId);
    void serve(Queue q);
    void serveUsers(Queue q);
    void serveIds(Queue q);
    void serveLocations();
    void serveFinds();
    void servePresents();
    void serveTops();
    void trace(const std::string& label, const Common::BVDataPtr& data) const;
    void sendUser(const BVMUserPtr& u, Queue q, int64_t error);
    void sendProxy(const std::string& path, const Common::BVDataPtr& data, const Common::BVAction& handler);
    // The common rule of the batched user replies; `fill` fills one answered user element.
    // History elements name their user as "id:game".
    void userReply(Queue q, const Common::BVEventPtr& e,
                   const std::function<void(const BVMUserPtr&, const Common::BVDataPtr&)>& fill,
                   bool gameSuffix = false);
    void unmark(Queue q, int32_t id);
    void requestsCleared();
    int32_t ownId() const;
    const std::shared_ptr<IBVStorageHost>& host() const { return m_host; }

    std::shared_ptr<IBVStorageHost> m_host;
    std::unique_ptr<Pending> m_p;
};

using BVStoragePtr = std::shared_ptr<BVStorage>;

} // namespace BV::Models
