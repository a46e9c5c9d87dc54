/*
 * Turns questions about users, awards, gifts, photos, searches and tops into events: a valid
 * cached model is announced at once, other questions wait in a queue until the next update cycle
 * sends them to the server. Entry points fill the containers of m_p, onUpdate() drains them
 * through serve(), and the handler named in each request takes the answer. User queues are driven
 * by the kKinds table, while locations, searches, presents, tops and the award and gift ids build
 * their own requests. A pending mark lasts from queueing (for tops, from sending) until it is
 * erased, and keeps one question from going out twice. m_p exists only between onCreate() and
 * onDestroy(), so the methods that need it first check that it is there.
 */
#include "model/cache/BVStorage.h"

#include "core/BVCommon.h"
#include "core/BVData.h"
#include "core/BVEvent.h"
#include "model/cache/BVGameHandles.h"
#include "model/cache/BVStorageKinds.h"
#include "model/cache/BVStoragePending.h"
#include "model/users/BVMAward.h"
#include "model/users/BVMFindUser.h"
#include "model/users/BVMGift.h"
#include "model/users/BVMTop.h"
#include "model/users/BVMUser.h"
#include "model/users/BVMUserAward.h"
#include "model/users/BVMUserGift.h"
#include "model/users/BVMUserPhoto.h"
#include "model/users/BVModelCache.h"

#include <algorithm>
#include <limits>

#if defined(__GLIBC__)
#include <malloc.h> // malloc_trim
#endif

namespace BV::Models {

using Common::BVAction;
using Common::BVCommon;
using Common::BVData;
using Common::BVDataPtr;
using Q = BVStorage::Queue;

namespace {

// Does nothing where the C library is not glibc, so callers need no platform check of their own.
void giveBackMemory()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace

namespace {

// One row per queue of users, read by userEntry(), sendUser() and serveUsers(): the data that must
// be valid, the event to send, then the request's path, child node, attribute for the asking
// user's id, whether a game attribute is added, trace label and handler. The location and present
// rows serve only the first two: serveLocations() and servePresents() write their own requests, so
// a path changed here must be changed there too.
const BVStorageKind kKinds[] = {
    {Q::queueShort, BVMUser::dataShort, &BVMUser::eventShort, "/user/info/short", "user", "id", false, "short",
     &BVStorage::onQueryUserShort},
    {Q::queueMinimal, BVMUser::dataMinimal, &BVMUser::eventMinimal, "/user/info/list", "user", "id", false, "minimal",
     &BVStorage::onQueryUserMinimal},
    {Q::queueCommon, BVMUser::dataCommon, &BVMUser::eventCommon, "/user/info/common", "user", "id", false, "common",
     &BVStorage::onQueryUserCommon},
    {Q::queueStat, BVMUser::dataStatList, &BVMUser::eventStat, "/user/info/stat", "user", "id", false, "stat",
     &BVStorage::onQueryUserStat},
    {Q::queueGameStat, BVMUser::dataGameStatList, &BVMUser::eventGameStat, "/user/info/game/stat", "user", "id", true,
     "game stat", &BVStorage::onQueryUserGameStat},
    {Q::queueGamePersonal, BVMUser::dataGamePersonal, &BVMUser::eventGamePersonal, "/user/info/game/personal", "user",
     "id", true, "game personal", &BVStorage::onQueryUserGamePersonal},
    {Q::queueHistory, BVMUser::dataHistory, &BVMUser::eventHistory, "/user/info/game", "user", "id", true, "history",
     &BVStorage::onQueryUserHistory},
    {Q::queueLocation, BVMUser::dataLocation, &BVMUser::eventLocation, "/lobby/user_find", "user", "id", false,
     "location", &BVStorage::onQueryUserLocation},
    {Q::queuePersonal, BVMUser::dataPersonal, &BVMUser::eventPersonal, "/user/info/personal", "user", "id", false,
     "personal", &BVStorage::onQueryUserPersonal},
    {Q::queuePhotoList, BVMUser::dataPhotoList, &BVMUser::eventPhotoList, "/user/photo/list", "users", "user", false,
     "photo list", &BVStorage::onQueryUserPhotoList},
    {Q::queueAwardList, BVMUser::dataAwardList, &BVMUser::eventAwardList, "/user/award/list", "users", "user", false,
     "award list", &BVStorage::onQueryUserAwardList},
    {Q::queueAwardStat, BVMUser::dataAwardStat, &BVMUser::eventAwardStat, "/user/award/stat", "users", "user", false,
     "award stat", &BVStorage::onQueryUserAwardStat},
    {Q::queueGiftList, BVMUser::dataGiftList, &BVMUser::eventGiftList, "/user/gift/list", "users", "user", false,
     "gift list", &BVStorage::onQueryUserGiftList},
    {Q::queueGiftStat, BVMUser::dataGiftStat, &BVMUser::eventGiftStat, "/user/gift/stat", "users", "user", false,
     "gift stat", &BVStorage::onQueryUserGiftStat},
    {Q::queuePresentList, BVMUser::dataPresentList, &BVMUser::eventPresentList, "/gift/list", "gifts", "user", false,
     "present list", &BVStorage::onPresentListEnd},
};

// Ids keep their order and any repeats: {7, 12, 30} gives "7,12,30", a single id has no comma, and
// an empty list gives an empty string.
std::string joinIds(const std::vector<int32_t>& ids)
{
    std::string out;
    for (int32_t id : ids) {
        if (!out.empty())
            out += ',';
        out += std::to_string(id);
    }
    return out;
}

} // namespace

// Null for the queues without a row: searches, tops and the four award and gift info queues.
// userEntry(), sendUser() and serveUsers() use the result unchecked, so they may be called only
// with a queue that has a row in kKinds; a new user queue needs its row before its entry point.
const BVStorageKind* storageKind(Q q)
{
    for (const auto& k : kKinds)
        if (k.queue == q)
            return &k;
    return nullptr;
}

// m_p stays null here; until onCreate() makes it, entry points return without queueing.
BVStorage::BVStorage(std::shared_ptr<IBVStorageHost> host) : BVObjectUpdate("BVStorage"), m_host(std::move(host)) {}

// Defined here and not in the header because destroying m_p needs the full definition of Pending,
// which the header only declares.
BVStorage::~BVStorage() = default;

// 0 stands for no host, and me() turns any id below 1 into null.
int32_t BVStorage::ownId() const
{
    auto h = host();
    return h ? h->userId() : 0;
}

// ---------------------------------------------------------------- lookups and registration

BVMUserPtr BVStorage::me() const
{
    const int32_t id = ownId();
    return id < 1 ? nullptr : BVMUser::bvUser(id);
}

BVMUserPtr BVStorage::user(int32_t id) const
{
    return id < 1 ? nullptr : BVMUser::bvUser(id);
}

BVMUserPtr BVStorage::userFind(int32_t id) const { return BVModelCache::current()->userFind(id); }
BVMUserPtr BVStorage::userAdd(const BVMUserPtr& u) { return BVModelCache::current()->userAdd(u); }

// Looks in the cache before making a new award, so repeated calls for one id share the cached
// object. The other find-or-make methods below follow the same pattern; ids below 1 and empty keys
// give null and create nothing.
BVMAwardPtr BVStorage::award(int32_t id)
{
    if (id < 1)
        return nullptr;
    if (auto found = awardFind(id))
        return found;
    return awardAdd(BVMAward::bvAward(id));
}

BVMAwardPtr BVStorage::awardFind(int32_t id) const { return BVModelCache::current()->awardFind(id); }
BVMAwardPtr BVStorage::awardAdd(const BVMAwardPtr& a) { return BVModelCache::current()->awardAdd(a); }

// The user argument is ignored: a gift is looked up and made by its id alone.
BVMGiftPtr BVStorage::gift(int32_t id, const BVMUserPtr&)
{
    if (id < 1)
        return nullptr;
    if (auto found = giftFind(id))
        return found;
    return giftAdd(BVMGift::bvGift(id));
}

BVMGiftPtr BVStorage::giftFind(int32_t id) const { return BVModelCache::current()->giftFind(id); }
BVMGiftPtr BVStorage::giftAdd(const BVMGiftPtr& g) { return BVModelCache::current()->giftAdd(g); }

// The user matters only when the award is made now; for an award already cached, `u` is ignored
// and the object comes back as it is.
BVMUserAwardPtr BVStorage::userAward(int32_t id, const BVMUserPtr& u)
{
    if (id < 1)
        return nullptr;
    if (auto found = userAwardFind(id))
        return found;
    return userAwardAdd(BVMUserAward::bvAward(id, u));
}

BVMUserAwardPtr BVStorage::userAwardFind(int32_t id) const { return BVModelCache::current()->userAwardFind(id); }
BVMUserAwardPtr BVStorage::userAwardAdd(const BVMUserAwardPtr& a) { return BVModelCache::current()->userAwardAdd(a); }

// Takes the award out of its recipient's list and then announces the list, in that order so that a
// listener reads it without the award. An unknown id, or an award without a recipient, changes
// nothing and sends no event.
void BVStorage::userAwardDel(int32_t id)
{
    auto award = id < 1 ? nullptr : userAwardFind(id);
    if (!award)
        return;
    if (auto to = award->userTo()) {
        to->awardDel(award);
        eventSend(to->eventAwardList(), to, 0);
    }
}

BVMUserGiftPtr BVStorage::userGift(int32_t id, const BVMUserPtr& u)
{
    if (id < 1)
        return nullptr;
    if (auto found = userGiftFind(id))
        return found;
    return userGiftAdd(BVMUserGift::bvGift(id, u));
}

BVMUserGiftPtr BVStorage::userGiftFind(int32_t id) const { return BVModelCache::current()->userGiftFind(id); }
BVMUserGiftPtr BVStorage::userGiftAdd(const BVMUserGiftPtr& g) { return BVModelCache::current()->userGiftAdd(g); }

// Same rule as userAwardDel(), for the recipient's gift list.
void BVStorage::userGiftDel(int32_t id)
{
    auto gift = id < 1 ? nullptr : userGiftFind(id);
    if (!gift)
        return;
    if (auto to = gift->userTo()) {
        to->giftDel(gift);
        eventSend(to->eventGiftList(), to, 0);
    }
}

BVMUserPhotoPtr BVStorage::userPhoto(int32_t id, const BVMUserPtr& u)
{
    if (id < 1)
        return nullptr;
    if (auto found = userPhotoFind(id))
        return found;
    return userPhotoAdd(BVMUserPhoto::bvPhoto(id, u));
}

BVMUserPhotoPtr BVStorage::userPhotoFind(int32_t id) const { return BVModelCache::current()->userPhotoFind(id); }
BVMUserPhotoPtr BVStorage::userPhotoAdd(const BVMUserPhotoPtr& p) { return BVModelCache::current()->userPhotoAdd(p); }

// The key is the identity of a search: equal criteria give the same key and so the same object,
// with its earlier result.
BVMFindUserPtr BVStorage::find(const std::string& key)
{
    if (key.empty())
        return nullptr;
    if (auto found = findFind(key))
        return found;
    return findAdd(BVMFindUser::bvFind(key));
}

BVMFindUserPtr BVStorage::findFind(const std::string& key) const { return BVModelCache::current()->findFind(key); }
BVMFindUserPtr BVStorage::findAdd(const BVMFindUserPtr& f) { return BVModelCache::current()->findAdd(f); }

BVMTopPtr BVStorage::top(const std::string& name)
{
    if (name.empty())
        return nullptr;
    if (auto found = topFind(name))
        return found;
    return topAdd(BVMTop::bvTop(name));
}

BVMTopPtr BVStorage::topFind(const std::string& name) const { return BVModelCache::current()->topFind(name); }
BVMTopPtr BVStorage::topAdd(const BVMTopPtr& t) { return BVModelCache::current()->topAdd(t); }

// Searches only the presents held in m_p, not the gift cache, and sends no request; null before
// create and after destroy.
BVMGiftPtr BVStorage::presentFind(int32_t id) const
{
    if (!m_p)
        return nullptr;
    auto it = m_p->presentsById.find(id);
    return it != m_p->presentsById.end() ? it->second : nullptr;
}

// The text must match the stored key exactly.
BVMGiftPtr BVStorage::presentFind(const std::string& text) const
{
    if (!m_p)
        return nullptr;
    auto it = m_p->presentsByText.find(text);
    return it != m_p->presentsByText.end() ? it->second : nullptr;
}

std::vector<std::string> BVStorage::games() { return BVGameHandles::games(); }

// Entries sit in different containers by queue: searches and tops have their own lists, the info
// queues hold plain ids, and the rest hold users. A new queue of ids must be added to this switch
// and to the one in serve(), or it is counted and served as a queue of users.
size_t BVStorage::queued(Queue q) const
{
    if (!m_p)
        return 0;
    switch (q) {
    case queueFind: return m_p->finds.size();
    case queueTop: return m_p->tops.size();
    case queueAward:
    case queueAwardInfo:
    case queueGift:
    case queueGiftInfo: return m_p->ids[q].size();
    default: return m_p->users[q].size();
    }
}

// Counts questions still queued as well as those sent, since users and searches are marked when
// they are queued. Tops are marked only when sent, and the entry points of the award and gift info
// queues set no mark.
size_t BVStorage::pending(Queue q) const
{
    if (!m_p)
        return 0;
    switch (q) {
    case queueFind: return m_p->findMarks.size();
    case queueTop: return m_p->topMarks.size();
    default: return m_p->marks[q].size();
    }
}

// ---------------------------------------------------------------- entry points

void BVStorage::sendUser(const BVMUserPtr& u, Queue q, int64_t error)
{
    // The queue's own event goes first, then the user's general update event, both with the same
    // error, so a listener to either one learns of a failure too.
    const auto* kind = storageKind(q);
    eventSend((u.get()->*kind->event)(), u, error);
    eventSend(u->eventUpdate(), u, error);
}

// Common path of the user entry points: announce valid data at once, otherwise mark and queue the
// user. For example, userShort(7) called twice before a cycle marks and queues 7 the first time
// and returns at the mark the second time, so the request lists 7 once.
void BVStorage::userEntry(Queue q, int32_t userId)
{
    // An id below 1 names no user: there is nothing to ask or to announce.
    if (!m_p || userId < 1)
        return;
    const auto* kind = storageKind(q);
    auto u = BVMUser::bvUser(userId);
    // For the award and gift lists the valid flag is not enough: the list itself must be present,
    // or listeners would be told of a list that is not there.
    bool fresh = u->isValid(kind->data);
    if (q == queueAwardList)
        fresh = fresh && u->awardList().has_value();
    else if (q == queueGiftList)
        fresh = fresh && u->giftList().has_value();
    if (fresh) {
        sendUser(u, q, 0);
        return;
    }
    auto& marks = m_p->marks[q];
    // The mark outlives the queue entry: after the request is sent the queue is empty, and only
    // the mark shows that an answer is still awaited.
    if (marks.count(userId))
        return;
    // Mark and queue entry are set together; requestsCleared() relies on this to tell waiting
    // users from those already sent.
    marks[userId] = u;
    m_p->users[q].push_back(u);
}

void BVStorage::userShort(int32_t id) { userEntry(queueShort, id); }
void BVStorage::userMinimal(int32_t id) { userEntry(queueMinimal, id); }
void BVStorage::userCommon(int32_t id) { userEntry(queueCommon, id); }
void BVStorage::userStat(int32_t id) { userEntry(queueStat, id); }
void BVStorage::userGameStat(int32_t id) { userEntry(queueGameStat, id); }
void BVStorage::userGamePersonal(int32_t id) { userEntry(queueGamePersonal, id); }
void BVStorage::userHistory(int32_t id) { userEntry(queueHistory, id); }
void BVStorage::userLocation(int32_t id) { userEntry(queueLocation, id); }
void BVStorage::userPersonal(int32_t id) { userEntry(queuePersonal, id); }
void BVStorage::userPhotoList(int32_t id) { userEntry(queuePhotoList, id); }
void BVStorage::userAwardList(int32_t id) { userEntry(queueAwardList, id); }
void BVStorage::userAwardStat(int32_t id) { userEntry(queueAwardStat, id); }
void BVStorage::userGiftList(int32_t id) { userEntry(queueGiftList, id); }
void BVStorage::userGiftStat(int32_t id) { userEntry(queueGiftStat, id); }
void BVStorage::presentList(int32_t id) { userEntry(queuePresentList, id); }

void BVStorage::findUser(const std::string& nick, int32_t gender, bool online, int32_t country, int32_t countryGeo)
{
    if (!m_p)
        return;
    // All the criteria go into the key, so a change of any one of them, such as the online flag,
    // makes a different search with its own mark and result.
    const std::string key = BVMFindUser::makeKey(nick, gender, online, country, countryGeo);
    // The search is made from its key, so its nick goes out in the key's encoded form.
    auto search = find(key);
    if (!search)
        return;
    if (search->isValid()) {
        eventSend(search->eventFindUser(), search, 0);
        return;
    }
    if (m_p->findMarks.count(key))
        return;
    m_p->findMarks[key] = search;
    m_p->finds.push_back(search);
}

void BVStorage::topInfo(const std::string& name)
{
    // An empty name yields no top and ends here.
    auto t = m_p ? top(name) : nullptr;
    if (!t)
        return;
    if (t->isValid()) {
        eventSend(t->eventInfoName(), t, 0);
        // While the request for the wins is out, its event is held back: the rating part may
        // already be valid when the wins are not there yet.
        if (!m_p->topWinsOut.count(name))
            eventSend(t->eventInfoWinName(), t, 0);
        return;
    }
    // No mark is checked here, so a name may be queued several times; serveTops() drops the
    // repeats.
    m_p->tops.push_back(name);
}

void BVStorage::awardInfo(int32_t index)
{
    // Unlike the other info entry points, this one creates the award when it is not cached, so an
    // award object exists before its answer arrives.
    auto a = m_p ? award(index) : nullptr;
    if (!a)
        return;
    if (a->skipQuery()) {
        eventSend(a->eventInfoName(), a, 0);
        return;
    }
    m_p->ids[queueAward].push_back(index);
}

void BVStorage::userAwardInfo(int32_t index)
{
    if (!m_p || index < 1)
        return;
    // Only a lookup: making a user award takes its user, which the index alone does not give. An
    // unknown award is therefore queued by its number.
    auto a = userAwardFind(index);
    if (a && a->skipQuery()) {
        eventSend(a->eventInfoName(), a, 0);
        return;
    }
    m_p->ids[queueAwardInfo].push_back(index);
}

void BVStorage::giftInfo(int32_t index)
{
    if (!m_p || index < 1)
        return;
    // A gift missing from the cache is not created here; its id is queued all the same.
    auto g = giftFind(index);
    if (g && g->skipQuery()) {
        eventSend(g->eventInfoName(), g, 0);
        return;
    }
    m_p->ids[queueGift].push_back(index);
}

void BVStorage::userGiftInfo(int32_t index)
{
    if (!m_p || index < 1)
        return;
    auto g = userGiftFind(index);
    if (g && g->skipQuery()) {
        eventSend(g->eventInfoName(), g, 0);
        return;
    }
    m_p->ids[queueGiftInfo].push_back(index);
}

void BVStorage::userPhotoInfo(int32_t index)
{
    if (!m_p || index < 1)
        return;
    auto p = userPhotoFind(index);
    if (p && p->skipQuery()) {
        eventSend(p->eventInfoName(), p, 0);
        return;
    }
    // Photo details skip the queues: each call that finds no ready photo sends its own request at
    // once, with a single id in "about" instead of a joined list.
    auto data = BVData::bvData("data");
    auto photos = data->nodeAdd("photos");
    photos->attrAddInt("user", BVModelCache::ownUserId());
    photos->attrAddInt("about", index);
    sendProxy("/user/photo/info", data, BVAction::of(&BVStorage::onUserPhotoInfoEnd));
}

// ---------------------------------------------------------------- the cycle

void BVStorage::trace(const std::string& label, const BVDataPtr& data) const
{
    logMsg(label + " " + data->toString());
}

// Without a host the request is dropped and the caller is not told. The handler is passed together
// with this object, on which it is to be called.
void BVStorage::sendProxy(const std::string& path, const BVDataPtr& data, const BVAction& handler)
{
    if (auto h = host())
        h->sendProxy(path, data, self(), handler);
}

void BVStorage::onUpdate(int64_t now)
{
    if (!isCreate() || !m_p)
        return;
    // Queues are served in the order of the Queue enum, so moving an enumerator changes the order
    // in which requests leave.
    for (int32_t q = 0; q < queueCount; ++q)
        serve(static_cast<Queue>(q));
    auto cache = BVModelCache::current();
    releaseUsers(*cache, now);
    // Only the users with a loaded picture can have one that expires.
    auto& avatars = cache->avatarsLoaded();
    // The entries are weak references, so a user may be gone by now. An entry is dropped when its
    // user no longer exists or has no loaded picture; erase() returns the next position, which
    // keeps the loop valid.
    for (auto it = avatars.begin(); it != avatars.end();) {
        auto u = it->second.lock();
        if (u && u->isExpire(BVMUser::dataAvatarImage, now))
            u->avatarExpire();
        if (!u || u->updated(BVMUser::dataAvatarImage) <= 0)
            it = avatars.erase(it);
        else
            ++it;
    }
}

void BVStorage::releaseUsers(BVModelCache& cache, int64_t now)
{
    // A walk over every user is not for each frame: one starts once a period, or at once when
    // the table has doubled since the last walk (a push of many new ids), and goes a slice a
    // cycle, so that a room of tens of thousands of players costs no frame more than another.
    // The slice grows with the table: a fixed one took a cycle per thousand users, so a flood
    // of ids (600,000 in a few pushes) was walked for minutes and held all the while.
    auto& p = *m_p;
    // An empty releaseFrom means that no walk is under way; a set one is the id where the next
    // slice begins, and then the start conditions are skipped.
    if (!p.releaseFrom) {
        const size_t size = cache.users().size();
        // With 3000 users kept by the last walk, 6000 start a new one early; with 200 kept, the
        // floor of 1024 applies instead of 400. Otherwise the walk waits for the period to pass.
        if (now - p.releasedAt < kReleasePeriodMs && size < std::max<size_t>(2 * p.usersKept, kReleaseAtLeast))
            return;
        // The lowest possible id, so that the first slice begins before every user in the table.
        p.releaseFrom = std::numeric_limits<int32_t>::min();
        p.releasedInWalk = 0;
    }
    // For 600,000 users the slice is 600000 / 8 + 1 = 75,001, and eight of them cover the table;
    // the added 1 makes up for the remainder lost in the division. For 5000 users the quotient
    // gives 626, so the minimum of 1024 is used.
    const size_t slice = std::max(kReleaseSlice, cache.users().size() / kReleaseCycles + 1);
    std::optional<int32_t> next;
    // The count adds up over the slices, so the log line and the threshold for giving memory back
    // apply to the whole walk.
    p.releasedInWalk += cache.userRelease(ownId(), *p.releaseFrom, slice, next);
    // Storing an empty `next` ends the walk; a set one makes the next cycle go on from there.
    p.releaseFrom = next;
    if (next)
        return;
    // The period runs from the end of a walk, and the size left after it becomes the base for the
    // doubling test.
    p.releasedAt = now;
    p.usersKept = cache.users().size();
    if (p.releasedInWalk)
        logMsg("released " + std::to_string(p.releasedInWalk) + " users nothing refers to");
    // The allocator keeps what was freed for the next allocations; after a release of this
    // size (tens of megabytes) hand the free pages back, or the client stays at its peak size.
    if (p.releasedInWalk >= kGiveBackAtLeast)
        giveBackMemory();
}

void BVStorage::serve(Queue q)
{
    // Without this check each cycle would send requests with an empty "about" list for idle
    // queues.
    if (queued(q) == 0)
        return;
    switch (q) {
    case queueLocation: serveLocations(); break;
    case queueFind: serveFinds(); break;
    case queuePresentList: servePresents(); break;
    case queueTop: serveTops(); break;
    case queueAward:
    case queueAwardInfo:
    case queueGift:
    case queueGiftInfo: serveIds(q); break;
    default: serveUsers(q); break;
    }
}

// Sends a whole queue as one request. Users 3 and 8 waiting in queueGameStat become a "user" node
// with the client's own id in "id", "0" in "game" and "3,8" in "about".
void BVStorage::serveUsers(Queue q)
{
    const auto* kind = storageKind(q);
    std::vector<int32_t> ids;
    for (const auto& u : m_p->users[q])
        ids.push_back(u->id());
    // Only the queue is emptied; the marks stay, so asking for these users again adds nothing
    // while the answer is awaited.
    m_p->users[q].clear();
    auto data = BVData::bvData("data");
    auto child = data->nodeAdd(kind->child);
    // This attribute names who is asking; the users asked about go in "about".
    child->attrAddInt(kind->own, ownId());
    if (kind->game)
        child->attrAddStr("game", "0");
    child->attrAddStr("about", joinIds(ids));
    trace(kind->label, data);
    sendProxy(kind->path, data, BVAction::of(kind->handler));
}

void BVStorage::serveIds(Queue q)
{
    static const struct {
        Queue q;
        const char* path;
        const char* child;
        void (BVStorage::*handler)(const Common::BVEventPtr&);
    } kIds[] = {
        {queueAward, "/award/info", "awards", &BVStorage::onAwardInfoEnd},
        {queueAwardInfo, "/user/award/info", "awards", &BVStorage::onUserAwardInfoEnd},
        {queueGift, "/gift/info", "gifts", &BVStorage::onGiftInfoEnd},
        {queueGiftInfo, "/user/gift/info", "gifts", &BVStorage::onUserGiftInfoEnd},
    };
    // A queue matches one row at most; a queue without a row sends nothing and keeps its ids.
    for (const auto& k : kIds) {
        if (k.q != q)
            continue;
        auto data = BVData::bvData("data");
        auto child = data->nodeAdd(k.child);
        child->attrAddInt("user", BVModelCache::ownUserId());
        // The ids must be joined before the queue is cleared on the next line.
        child->attrAddStr("about", joinIds(m_p->ids[q]));
        m_p->ids[q].clear();
        sendProxy(k.path, data, BVAction::of(k.handler));
    }
}

void BVStorage::serveLocations()
{
    // The list is moved out first, so a question queued while these requests are being sent goes
    // into the member list for the next cycle and does not disturb the loop. The clear() that
    // follows is needed because a moved-from vector has no guaranteed content. serveFinds() and
    // servePresents() do the same.
    auto queue = std::move(m_p->users[queueLocation]);
    m_p->users[queueLocation].clear();
    for (const auto& u : queue) {
        auto data = BVData::bvData("data");
        data->nodeAdd("user")->attrAddInt("id", u->id());
        trace("location", data);
        auto h = host();
        // A refused request never gets an answer: without releasing the mark this user's
        // location could not be asked again.
        if (!h || !h->sendServer("/lobby/user_find", data, self(), BVAction::of(&BVStorage::onQueryUserLocation)))
            m_p->marks[queueLocation].erase(u->id());
    }
}

void BVStorage::serveFinds()
{
    auto queue = std::move(m_p->finds);
    m_p->finds.clear();
    auto h = host();
    for (const auto& f : queue) {
        auto data = BVData::bvData("data");
        auto child = data->nodeAdd("user");
        child->attrAddStr("fq", f->key());
        child->attrAddStr("nick", f->m_nick);
        // Gender and the two countries are filters only from 1 up; lower values are sent as an
        // empty string, so 0 becomes "" and 2 becomes "2".
        child->attrAddStr("gender", f->m_gender < 1 ? std::string() : std::to_string(f->m_gender));
        child->attrAddStr("presence", f->m_online ? "1" : "");
        child->attrAddStr("city", "");
        child->attrAddStr("country", f->m_country < 1 ? std::string() : std::to_string(f->m_country));
        child->attrAddStr("place_country", f->m_countryGeo < 1 ? std::string() : std::to_string(f->m_countryGeo));
        // The trace shows the search without the session key.
        trace("find", data);
        child->attrAddStr("key", h ? h->sessionKey() : std::string());
        sendProxy("/user/find", data, BVAction::of(&BVStorage::onQueryFindUser));
    }
}

void BVStorage::servePresents()
{
    auto queue = std::move(m_p->users[queuePresentList]);
    m_p->users[queuePresentList].clear();
    auto h = host();
    for (const auto& u : queue) {
        auto data = BVData::bvData("data");
        auto child = data->nodeAdd("gifts");
        // Here "user" carries the id of the user asked about, not the client's own id as in
        // serveUsers(), which is why each user needs a separate request.
        child->attrAddInt("user", u->id());
        child->attrAddStr("project", h ? h->projectId() : std::string());
        sendProxy("/gift/list", data, BVAction::of(&BVStorage::onPresentListEnd));
    }
}

void BVStorage::serveTops()
{
    while (!m_p->tops.empty()) {
        // A copy is needed: the erase on the next line destroys the front element.
        const std::string name = m_p->tops.front();
        m_p->tops.erase(m_p->tops.begin());
        auto t = top(name);
        if (!t)
            continue;
        // The top may have become valid since it was queued, for instance through the answer to an
        // earlier request; then its events are enough and no request is sent.
        if (t->isValid()) {
            eventDelay(t->eventInfoName(), t, 0);
            if (!m_p->topWinsOut.count(name))
                eventDelay(t->eventInfoWinName(), t, 0);
            continue;
        }
        // Repeats end here: a name queued three times is marked and sent at its first turn, and
        // the other two are skipped.
        if (m_p->topMarks.count(name))
            continue;
        m_p->topMarks[name] = t;
        auto data = BVData::bvData("data");
        auto child = data->nodeAdd("top");
        child->attrAddStr("name", name);
        child->attrAddStr("type", "fun");
        // Two names have a single list each. Any other name needs two requests, one for the rating
        // and one for the wins, each with its own handler.
        if (name == "top_rich") {
            sendProxy("/top/userrich", data, BVAction::of(&BVStorage::onTopInfoEnd));
        } else if (name == "top_100") {
            sendProxy("/top/userrate", data, BVAction::of(&BVStorage::onTopInfoEnd));
        } else {
            sendProxy("/top/userrategame", data, BVAction::of(&BVStorage::onTopInfoEnd));
            sendProxy("/top/userwingame", data, BVAction::of(&BVStorage::onTopInfo2End));
            // Remembers that the wins are still awaited, so that topInfo() and the check above
            // leave out the event for them even when the top is already valid.
            m_p->topWinsOut.insert(name);
        }
    }
}

// Does nothing once the cache is destroyed, when there are no marks left to erase.
void BVStorage::unmark(Queue q, int32_t id)
{
    if (m_p)
        m_p->marks[q].erase(id);
}

void BVStorage::requestsCleared()
{
    if (!m_p)
        return;
    // What is still in a queue has not reached the session and keeps its mark; the rest was
    // out and will never be answered.
    for (int32_t q = 0; q < queueCount; ++q) {
        auto& marks = m_p->marks[q];
        const auto& queue = m_p->users[q];
        // With marks for 4 and 9 and only 9 still queued, 4 is released and 9 keeps its mark; if 9
        // lost it too, a further question would queue that user a second time.
        for (auto it = marks.begin(); it != marks.end();) {
            const bool queued =
                std::any_of(queue.begin(), queue.end(), [&](const BVMUserPtr& u) { return u->id() == it->first; });
            it = queued ? std::next(it) : marks.erase(it);
        }
    }
    // The same rule for searches, compared by key.
    for (auto it = m_p->findMarks.begin(); it != m_p->findMarks.end();) {
        const bool queued = std::any_of(m_p->finds.begin(), m_p->finds.end(),
                                        [&](const BVMFindUserPtr& f) { return f->key() == it->first; });
        it = queued ? std::next(it) : m_p->findMarks.erase(it);
    }
    // Tops are marked only when their request is sent, so no waiting name loses anything here and
    // both sets can be emptied whole.
    m_p->topMarks.clear();
    m_p->topWinsOut.clear();
    logMsg("session requests cleared: pending marks released");
}

// ---------------------------------------------------------------- life cycle

bool BVStorage::onCreate()
{
    logMsg("create...");
    // Made before start(), so that the queues exist by the time the first update cycle runs.
    m_p = std::make_unique<Pending>();
    if (!start(100, 50)) {
        logMsg("create failed");
        return false;
    }
    if (auto h = host()) {
        // The host keeps this callback while the cache owns the host; a strong pointer in it would
        // form a cycle in which neither is ever freed. After the cache is gone the lock fails and
        // the call does nothing.
        std::weak_ptr<BVStorage> weak = std::static_pointer_cast<BVStorage>(self());
        h->onRequestsCleared([weak] {
            if (auto s = weak.lock())
                s->requestsCleared();
        });
    }
    logMsg("create ok");
    return true;
}

bool BVStorage::onStart()
{
    logMsg("start...");
    logMsg("start ok");
    return true;
}

// Queues and marks are left as they are; only onDestroy() discards them.
void BVStorage::onStop()
{
    logMsg("stop...");
    logMsg("stop ok");
}

void BVStorage::onDestroy()
{
    logMsg("destroy...");
    // Updates are stopped and event subscriptions and schedules removed before the state goes, so
    // that no cycle or event handler works on half-cleared data.
    stop();
    eventUnsignAll();
    eventUnscheduleAll();
    // From here on the entry points find no m_p and return. The queues and marks go before the
    // cache is emptied, since they hold references to its objects.
    m_p.reset();
    BVModelCache::current()->clear();
    logMsg("destroy ok");
}

} // namespace BV::Models
