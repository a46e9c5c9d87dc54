// The request cache's replies for single records (received and catalogue awards and gifts,
// photos), the presents offered to a user, user searches and tops.

#include "core/BVCommon.h"
#include "core/BVData.h"
#include "core/BVEvent.h"
#include "model/cache/BVGameHandles.h"
#include "model/cache/BVStorage.h"
#include "model/cache/BVStorageNodes.h"
#include "model/cache/BVStoragePending.h"
#include "model/users/BVMAward.h"
#include "model/users/BVMFindUser.h"
#include "model/users/BVMGift.h"
#include "model/users/BVMTop.h"
#include "model/users/BVMUser.h"
#include "model/users/BVMUserAward.h"
#include "model/users/BVMUserGift.h"
#include "model/users/BVMUserPhoto.h"
#include "model/users/BVMUserStat.h"

#include <algorithm>

namespace BV::Models {

using Common::BVCommon;
using Common::BVDataPtr;
using Common::BVEventPtr;

namespace {

// A missing request, a missing attribute and an empty list all give an empty vector, so the
// callers loop over the result without checks. The pieces stay text: "12,7" gives "12" and "7",
// and turning them into numbers is left to the caller.
std::vector<std::string> askedOf(const BVDataPtr& cmd, const char* path)
{
    auto list = cmd ? cmd->attrStr(path) : std::nullopt;
    if (!list || list->empty())
        return {};
    return BVCommon::stringToArray(*list, ",");
}

// Removes one occurrence at most, so an id that was asked twice and answered once stays in the
// list and is still told afterwards. The match is on text: id 7 finds "7" but not "07".
void dropFirst(std::vector<std::string>& asked, int32_t id)
{
    auto it = std::find(asked.begin(), asked.end(), std::to_string(id));
    if (it != asked.end())
        asked.erase(it);
}

} // namespace

// Holding a value means that the cache state, the event and the host were all there. The handlers
// below rely on this and use m_p and e without checking them again. The request and the answer
// inside may still be null, so each handler checks those itself.
std::optional<BVStorage::Reply> BVStorage::reply(const BVEventPtr& e) const
{
    auto h = host();
    if (!m_p || !e || !h)
        return std::nullopt;
    return Reply{h->requestData(e), h->answerData(e)};
}

// The name is returned along with the top because the marks in m_p are keyed by that text. The top
// itself may be null, and the callers give up then.
std::pair<std::string, BVMTopPtr> BVStorage::topOf(const BVDataPtr& cmd)
{
    std::string name = cmd ? cmd->attrStr("top.name").value_or("") : std::string();
    // The lookup has to come before the return below, which moves the name away.
    auto t = top(name);
    return {std::move(name), std::move(t)};
}

// A detail reply of received awards or gifts: every record the answer holds is announced, and
// every asked id it leaves out hears the code, by its cached record or else by name (its
// caller waits for that event).
template <class Find, class Make>
void BVStorage::detailReply(const BVEventPtr& e, const char* kind, const char* eventPrefix, Find find, Make make)
{
    auto r = reply(e);
    if (!r)
        return;
    // The attribute path is built from the kind: "awards" reads "awards.about".
    auto asked = askedOf(r->cmd, (std::string(kind) + ".about").c_str());
    const int64_t error = e->m_error;
    // Tells one asked id the code. A cached record is sent under its own event name. Without one
    // the name is built from the prefix and the id, such as "/user/info/award_info/12", and the
    // record sent is null, so listeners must expect that. Text that gives no record and no id of
    // at least 1 is passed over.
    auto tell = [&](const std::string& text, int64_t code) {
        const int32_t id = BVCommon::stringToInt(text);
        if (auto record = find(id))
            eventSend(record->eventInfoName(), record, code);
        else if (id >= 1)
            eventSend(eventPrefix + std::to_string(id), nullptr, code);
    };
    // A positive code goes to every asked id and the answer is not read. With zero or a negative
    // code the answer is still walked.
    if (error > 0) {
        for (const auto& text : asked)
            tell(text, error);
        return;
    }
    const BVDataPtr& answer = r->answer;
    eachChild(answer ? answer->node(kind) : nullptr, [&](int32_t, const BVDataPtr& child) {
        auto record = make(child);
        if (!record)
            return;
        // The answered id leaves the list here, otherwise the closing loop would announce it a
        // second time.
        dropFirst(asked, record->id());
        eventSend(record->eventInfoName(), record, 0);
    });
    // With "4,9" asked and only record 4 in the answer, 4 was sent above with code 0 and 9 is told
    // here. The code is the event's own, which can only be zero or negative at this point.
    for (const auto& text : asked)
        tell(text, error);
}

// ---------------------------------------------------------------- received awards and gifts

void BVStorage::onUserAwardInfoEnd(const BVEventPtr& e)
{
    detailReply(e, "awards", "/user/info/award_info/", [this](int32_t id) { return userAwardFind(id); },
                [](const BVDataPtr& child) { return BVMUserAward::awardFromData(child); });
}

void BVStorage::onUserGiftInfoEnd(const BVEventPtr& e)
{
    detailReply(e, "gifts", "/user/info/gift_info/", [this](int32_t id) { return userGiftFind(id); },
                [](const BVDataPtr& child) {
                    auto g = BVMUserGift::giftFromData(child);
                    // A child that makes no gift comes back as null. detailReply skips it without
                    // touching the asked list, so its id is still told at the end.
                    if (g)
                        g->now();
                    return g;
                });
}

// ---------------------------------------------------------------- catalogue gifts and awards

void BVStorage::onGiftInfoEnd(const BVEventPtr& e)
{
    auto r = reply(e);
    if (!r)
        return;
    auto asked = askedOf(r->cmd, "gifts.about");
    const int64_t error = e->m_error;
    if (error > 0) {
        // Unlike the received records, there is no event by bare name here: an id for which gift()
        // gives nothing is passed over.
        for (const auto& text : asked)
            if (auto g = gift(BVCommon::stringToInt(text)))
                eventSend(g->eventInfoName(), g, error);
        return;
    }
    const BVDataPtr& answer = r->answer;
    eachChild(answer ? answer->node("gifts") : nullptr, [&](int32_t, const BVDataPtr& child) {
        const int32_t id = child->attrInt("id");
        // A child without a valid id is ignored and strikes nothing off the asked list.
        if (id < 1)
            return;
        dropFirst(asked, id);
        // A known gift is updated in place, so whoever holds the record sees the new figures. Only
        // an unknown one is made and stored, under its number in presentsById; the text keys
        // belong to the present list reply.
        auto g = giftFind(id);
        if (!g) {
            g = BVMGift::bvGift(id);
            m_p->presentsById[id] = g;
        }
        g->m_avlFrom = child->attrInt("avl_from");
        g->m_avlUser = child->attrInt("avl_user");
        g->m_avlTill = child->attrInt("avl_till");
        g->m_exsFrom = child->attrInt("exs_from");
        g->m_exsTill = child->attrInt("exs_till");
        g->m_unit = child->attrInt("unit");
        g->m_unitDef = child->attrInt("unit_def");
        g->m_unitMax = child->attrInt("unit_max");
        g->m_unitMin = child->attrInt("unit_min");
        g->m_unitPrice = child->attrInt("unit_price");
        // Comes after the fields and before the event, so a listener finds the record complete and
        // already stamped.
        g->setUpdate();
        eventSend(g->eventInfoName(), g, 0);
    });
    // Asked gifts that the answer left out are still announced, with their old fields and a code
    // that is zero or negative.
    for (const auto& text : asked)
        if (auto g = gift(BVCommon::stringToInt(text)))
            eventSend(g->eventInfoName(), g, error);
}

void BVStorage::onAwardInfoEnd(const BVEventPtr& e)
{
    // The answer fills nothing, but every asked award is told, or its caller would wait for
    // good; the award stays stale, so a later call asks again.
    auto r = reply(e);
    if (!r)
        return;
    // Success and failure take the same path, because the event's code is passed on as it is.
    for (const auto& text : askedOf(r->cmd, "awards.about"))
        if (auto a = award(BVCommon::stringToInt(text)))
            eventSend(a->eventInfoName(), a, e->m_error);
}

// ---------------------------------------------------------------- presents

void BVStorage::onPresentListEnd(const BVEventPtr& e)
{
    auto r = reply(e);
    if (!r)
        return;
    const int32_t uid = r->cmd ? r->cmd->attrInt("gifts.user") : 0;
    // The request names a single user. With an id below 1 there is nobody to tell, but the answer
    // is still walked for its gifts.
    auto u = uid < 1 ? nullptr : BVMUser::bvUser(uid);
    const int64_t error = e->m_error;
    // Any code but 0 is a failure: a negative one must not store an empty list as fresh.
    if (error != 0) {
        logMsg("present list query failed, error = " + std::to_string(error));
        if (u) {
            // The mark goes before the event, so a listener that reacts to the event no longer
            // finds this user pending.
            unmark(queuePresentList, uid);
            eventSend(u->eventPresentList(), u, error);
        }
        return;
    }
    std::vector<BVMGiftPtr> list;
    const BVDataPtr& answer = r->answer;
    eachChild(answer ? answer->node("gifts") : nullptr, [&](int32_t i, const BVDataPtr& child) {
        const std::string text = child->attrStr("id").value_or("");
        // The text key is tried first. On a miss the gift is looked up by number and stored under
        // that number written out, so later lists find the same record. A child for which neither
        // lookup gives a gift is left out.
        auto g = presentFind(text);
        if (!g) {
            g = gift(child->attrInt("id"));
            if (!g)
                return;
            m_p->presentsByText[std::to_string(g->id())] = g;
        }
        // The order is the child's place in the answer, so skipped children leave gaps: if the
        // second of three is dropped, the others get 0 and 2. It is kept on the gift itself, which
        // means the latest list to hold that gift sets it.
        g->m_order = i;
        list.push_back(g);
    });
    // The gifts found above stay stored even when there is no user to give the list to.
    if (!u)
        return;
    unmark(queuePresentList, uid);
    u->setPresentList(std::move(list));
    eventSend(u->eventPresentList(), u, 0);
}

// ---------------------------------------------------------------- photos

void BVStorage::onUserPhotoInfoEnd(const BVEventPtr& e)
{
    auto r = reply(e);
    if (!r)
        return;
    const int32_t id = r->cmd ? r->cmd->attrInt("photos.about") : 0;
    // May be null for a photo that cannot be looked up; tell then falls back to the event name
    // built from the id, with a null record.
    auto asked = userPhoto(id);
    auto tell = [&](int64_t code) {
        if (asked)
            eventSend(asked->eventInfoName(), asked, code);
        else if (id >= 1)
            eventSend("/user/info/photo_info/" + std::to_string(id), nullptr, code);
    };
    if (e->m_error > 0) {
        tell(e->m_error);
        return;
    }
    const BVDataPtr& answer = r->answer;
    auto photo = BVMUserPhoto::photoFromData(answer ? answer->node("photos.photo") : nullptr);
    // An answer without a usable photo still tells the asked one, so its caller hears something
    // even when the code is 0.
    if (!photo) {
        tell(e->m_error);
        return;
    }
    // The owner receives the photo before the event, so a listener can already find it there.
    if (auto owner = photo->user())
        owner->photoAdd(photo, false);
    eventSend(photo->eventInfoName(), photo, 0);
}

// ---------------------------------------------------------------- user search

void BVStorage::onQueryFindUser(const BVEventPtr& e)
{
    auto r = reply(e);
    if (!r)
        return;
    // The search is found again by the query text the request carried. If there is none, nobody
    // can be told.
    auto search = find(r->cmd ? r->cmd->attrStr("user.fq").value_or("") : std::string());
    if (!search)
        return;
    const int64_t error = e->m_error;
    if (error != 0) {
        logMsg("user list query failed, error = " + std::to_string(error));
        // The mark is removed under the search's own key, not under the request's text. The search
        // keeps its former users on a failure.
        m_p->findMarks.erase(search->key());
        eventSend(search->eventFindUser(), search, error);
        return;
    }
    std::vector<BVMUserPtr> users;
    const BVDataPtr& answer = r->answer;
    eachChild(answer ? answer->node("users") : nullptr, [&](int32_t, const BVDataPtr& child) {
        // Entries without a valid id name nobody; the list keeps only users.
        const int32_t id = child->attrInt("id");
        if (id >= 1)
            users.push_back(BVMUser::bvUser(id));
    });
    m_p->findMarks.erase(search->key());
    // Replaces the whole result in the order of the answer. A successful answer without users
    // stores an empty list.
    search->setUsers(std::move(users));
    eventSend(search->eventFindUser(), search, 0);
}

// ---------------------------------------------------------------- tops

std::vector<BVMTopUserPtr> BVStorage::topRows(const std::string& name, const BVMTopPtr& t, const BVDataPtr& answer,
                                              const char* figure,
                                              const std::function<void(const BVMUserPtr&, double)>& each)
{
    logMsg("top '" + name + "':\n" + (answer ? answer->toString() : std::string()), "blue");
    std::vector<BVMTopUserPtr> rows;
    eachChild(answer ? answer->node("users") : nullptr, [&](int32_t, const BVDataPtr& child) {
        const int32_t id = child->attrInt("id");
        // A child without a valid id still gets a row, with a null user, so the top keeps all its
        // places. Code that reads the rows must allow for that.
        auto u = id < 1 ? nullptr : BVMUser::bvUser(id);
        const double value = child->attrDouble(figure);
        rows.push_back(BVMTopUser::bvTopUser(u, t, child->attrInt("top"), child->attrInt("move"), value));
        // The callback is optional, as the win reply passes none, and it is never called with a
        // null user.
        if (u && each)
            each(u, value);
    });
    return rows;
}

void BVStorage::onTopInfoEnd(const BVEventPtr& e)
{
    auto r = reply(e);
    if (!r)
        return;
    const auto asked = topOf(r->cmd);
    const std::string& name = asked.first;
    const BVMTopPtr& t = asked.second;
    if (!t)
        return;
    // This one top keeps its rows on the win side, though they arrive in the rate answer. Its
    // failure and its success therefore both use the win event.
    const bool rich = name == "top_rich";
    const int64_t error = e->m_error;
    if (error != 0) {
        m_p->topMarks.erase(name);
        eventSend(rich ? t->eventInfoWinName() : t->eventInfoName(), t, error);
        return;
    }
    // A result above 0 means that the top's name is a game handle, and its rates then also go into
    // that game's statistics of each listed user.
    const int32_t g = BVGameHandles::gameId(name);
    auto rows = topRows(name, t, r->answer, "rate", [&](const BVMUserPtr& u, double rate) {
        if (name == "top_100") {
            // The own user's rating is left alone here. For others the rate is clamped before the
            // cast, since converting a double outside the int32_t range is undefined: 3e9 becomes
            // 2147483647.
            if (!u->isMe())
                u->setRating(static_cast<int32_t>(std::clamp(rate, -2147483648.0, 2147483647.0)));
        } else if (g > 0) {
            if (auto record = u->stat(g))
                record->m_rate = rate;
        }
    });
    // Only the rate mark ends here. The name stays in topWinsOut until the win answer arrives.
    m_p->topMarks.erase(name);
    if (rich) {
        t->usersWinSet(std::move(rows));
        eventDelay(t->eventInfoWinName(), t, 0);
    } else {
        t->usersSet(std::move(rows));
        eventDelay(t->eventInfoName(), t, 0);
    }
}

void BVStorage::onTopInfo2End(const BVEventPtr& e)
{
    auto r = reply(e);
    if (!r)
        return;
    const auto asked = topOf(r->cmd);
    const std::string& name = asked.first;
    const BVMTopPtr& t = asked.second;
    if (!t)
        return;
    // Erased ahead of the error check, so a failed win answer ends the wait as well.
    m_p->topWinsOut.erase(name);
    // The mark belongs to the rate answer of the same top.
    if (e->m_error != 0) {
        eventSend(t->eventInfoWinName(), t, e->m_error);
        return;
    }
    // No callback is passed: the wins only make rows and change no user's rating or statistics.
    // After a failure the former win rows remain.
    t->usersWinSet(topRows(name, t, r->answer, "total_win", nullptr));
    eventDelay(t->eventInfoWinName(), t, 0);
}

} // namespace BV::Models
