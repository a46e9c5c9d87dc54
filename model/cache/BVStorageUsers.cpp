// The request cache's user replies: each answer fills the users it lists by its kind and
// announces them; asked users the answer leaves out get error 1, a failed request gives every
// asked user its code. Marks are always removed before the events go out.

#include "core/BVCommon.h"
#include "core/BVData.h"
#include "core/BVEvent.h"
#include "model/cache/BVStorage.h"
#include "model/cache/BVStorageKinds.h"
#include "model/cache/BVStorageNodes.h"
#include "model/cache/BVStoragePending.h"
#include "model/users/BVMUser.h"
#include "model/users/BVMUserAward.h"
#include "model/users/BVMUserAwardStat.h"
#include "model/users/BVMUserGameStat.h"
#include "model/users/BVMUserGift.h"
#include "model/users/BVMUserHistory.h"
#include "model/users/BVMUserPhoto.h"
#include "model/users/BVMUserStat.h"
#include "model/cache/BVGameHandles.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace BV::Models {

using Common::BVCommon;
using Common::BVDataPtr;
using Common::BVEventPtr;

namespace {

// Keeps an absent attribute apart from an empty one: absent gives no value, empty gives a decoded
// empty text. The setters receive that difference.
std::optional<std::string> decoded(const BVDataPtr& node, const char* attr)
{
    auto v = node->attrStr(attr);
    if (!v)
        return std::nullopt;
    return BVCommon::urlDecode(*v);
}

int32_t truncated(double v)
{
    // Must be tested first: every comparison with NaN is false, so it would pass both limits below
    // and reach the cast.
    if (std::isnan(v))
        return 0;
    if (v >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (v <= static_cast<double>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

// Nothing is filtered here. Ids below 1 and duplicates stay in the result, and userReply skips the
// invalid ones.
std::vector<int32_t> idsOf(const std::optional<std::string>& list)
{
    std::vector<int32_t> ids;
    if (!list || list->empty())
        return ids;
    for (const auto& piece : BVCommon::stringToArray(*list, ","))
        ids.push_back(BVCommon::stringToInt(piece));
    return ids;
}

// The game ids of the handle table, in its order, without the handles that have none. Made
// once: every statistics answer walks them for each of its users.
const std::vector<int32_t>& handleGameIds()
{
    // Filled by the first call and never again, so the handle table has to be complete by then.
    // The reference handed out stays valid for the rest of the run.
    static const std::vector<int32_t> ids = [] {
        std::vector<int32_t> out;
        for (const auto& handle : BVGameHandles::games())
            if (const int32_t g = BVGameHandles::gameId(handle); g != 0)
                out.push_back(g);
        return out;
    }();
    return ids;
}

} // namespace

// The common path of the user replies. `fill` copies one answer element into its user, and the
// mark and the event follow. With "5,8" asked and 5 and 9 answered, 5 and 9 are filled and sent
// with 0, then 8 is sent with 1. With `gameSuffix` the element ids carry a part after a colon that
// is cut off.
void BVStorage::userReply(Queue q, const BVEventPtr& e,
                          const std::function<void(const BVMUserPtr&, const BVDataPtr&)>& fill, bool gameSuffix)
{
    if (!m_p || !e)
        return;
    // The queue must be a user queue: storageKind gives null for the others, and the result is
    // used without a check.
    const auto* kind = storageKind(q);
    auto h = host();
    const BVDataPtr cmd = h ? h->requestData(e) : nullptr;
    // The attribute depends on the kind's child, "user.about" or "users.about". Without a host or
    // a request the list is empty, and nobody can be told of a failure.
    const auto asked = idsOf(cmd ? cmd->attrStr(std::string(kind->child) + ".about") : std::nullopt);
    const int64_t error = e->m_error;
    // Any code but 0 counts, negative ones too. Nothing is filled, so the users keep their former
    // data.
    if (error != 0) {
        logMsg(std::string(kind->label) + " query failed, error = " + std::to_string(error));
        for (int32_t id : asked) {
            if (id < 1)
                continue;
            unmark(q, id);
            sendUser(BVMUser::bvUser(id), q, error);
        }
        return;
    }
    // Starts as all valid asked users and shrinks as they are answered; what remains at the end
    // was left out.
    std::vector<BVMUserPtr> left;
    for (int32_t id : asked)
        if (id >= 1)
            left.push_back(BVMUser::bvUser(id));
    const BVDataPtr answer = h ? h->answerData(e) : nullptr;
    eachChild(answer ? answer->node("users") : nullptr, [&](int32_t, const BVDataPtr& element) {
        std::string text = element->attrStr("id").value_or("");
        // "123:7" becomes "123". Without a colon find gives npos, and substr then keeps the whole
        // text.
        if (gameSuffix)
            text = text.substr(0, text.find(':'));
        const int32_t id = BVCommon::stringToInt(text);
        // An element that names no user fills nothing; the asked user it may have meant is
        // answered with 1 below.
        if (id < 1) {
            logMsg(std::string(kind->label) + " answer element without a user id");
            return;
        }
        auto u = BVMUser::bvUser(id);
        // The data has to be in place before the event below, because listeners read it from the
        // user.
        fill(u, element);
        // Compares pointers, not ids, so it depends on bvUser giving the same object for the same
        // id each time.
        auto it = std::find(left.begin(), left.end(), u);
        if (it != left.end())
            left.erase(it);
        // Done for every user in the answer, including one that was not in the asked list.
        unmark(q, id);
        sendUser(u, q, 0);
    });
    // An answer without a "users" node ends here with everyone, since the walk above had nothing
    // to visit.
    for (const auto& u : left) {
        unmark(q, u->id());
        sendUser(u, q, 1);
    }
}

void BVStorage::onQueryUserShort(const BVEventPtr& e)
{
    userReply(queueShort, e, [](const BVMUserPtr& u, const BVDataPtr& d) {
        // Only the nick needs decoding here, and a missing one is passed on as no value.
        u->setNick(decoded(d, "nick"));
        u->setAwardCount(d->attrInt("award_count"));
        u->setGiftCount(d->attrInt("gift_count"));
        u->setPhotoCount(d->attrInt("photo_count"));
        u->setGameCount(d->attrInt("game_count"));
        u->setStatCount(d->attrInt("stat_count"));
        // Set only when an element was really read. A failed request or a user left out of the
        // answer does not change it.
        u->firstShortLoaded = true;
    });
}

void BVStorage::onQueryUserMinimal(const BVEventPtr& e)
{
    userReply(queueMinimal, e, [](const BVMUserPtr& u, const BVDataPtr& d) {
        u->setNick(decoded(d, "nick"));
        u->setAvatar(d->attrInt("avatar"));
        u->setCountry(d->attrInt("country"));
        u->setCountryGeo(d->attrInt("place_country"));
        u->setProjectAuth(d->attrInt("auth_project"));
        // Taken as sent, like the color below; the nick is the only text here that arrives
        // url-encoded.
        u->setBirthday(d->attrStr("birthday"));
        u->setGender(d->attrInt("gender"));
        u->setStatus(d->attrInt("status"));
        u->setOnline(d->attrBool("online"));
        // The answer gives a fraction while the user keeps a whole number, so 1499.9 is stored as
        // 1499.
        u->setRating(truncated(d->attrDouble("rating")));
        u->setLanguage(d->attrInt("language"));
        u->setLanguageGeo(d->attrInt("place_language"));
        u->setColor(d->attrStr("color"));
        u->firstMinimalLoaded = true;
    });
}

void BVStorage::onQueryUserCommon(const BVEventPtr& e)
{
    auto h = host();
    // Read once per reply and captured by value for all its users. Without a host the English city
    // name is used.
    const bool ru = h && h->isLanguage("ru");
    userReply(queueCommon, e, [ru](const BVMUserPtr& u, const BVDataPtr& d) {
        u->setNick(decoded(d, "nick"));
        u->setAvatar(d->attrInt("avatar"));
        u->setBirthday(d->attrStr("birthday"));
        u->setGender(d->attrInt("gender"));
        u->setStatus(d->attrInt("status"));
        u->setOnline(d->attrBool("online"));
        // This answer names the figure "rate_fun", the minimal one "rating". Both go through the
        // same setter, so the later answer decides.
        u->setRating(truncated(d->attrDouble("rate_fun")));
        u->setCountry(d->attrInt("country"));
        u->setCountryGeo(d->attrInt("place_country"));
        u->setLanguage(d->attrInt("language"));
        u->setLanguageGeo(d->attrInt("place_language"));
        u->setColor(d->attrStr("color"));
        u->setProjectReg(d->attrInt("reg_project"));
        u->setProjectAuth(d->attrInt("auth_project"));
        u->setEnterFirst(d->attrStr("register"));
        u->setEnterLast(d->attrStr("last_enter"));
        u->setCityGeo(d->attrInt("place_city"));
        // Only the name in the current language is kept. After a change of language the other one
        // has to come with a new answer.
        u->setCityGeoName(decoded(d, ru ? "place_city_ru" : "place_city_en"));
        u->firstCommonLoaded = true;
    });
}

void BVStorage::onQueryUserPersonal(const BVEventPtr& e)
{
    userReply(queuePersonal, e, [](const BVMUserPtr& u, const BVDataPtr& d) {
        u->setName(decoded(d, "name"));
        // The city is filled from the attribute called "address".
        u->setCity(decoded(d, "address"));
        u->setHobby(decoded(d, "hobby"));
        u->setCredo(decoded(d, "credo"));
        u->setMeet(decoded(d, "meet"));
        u->firstPersonalLoaded = true;
    });
}

void BVStorage::onQueryUserStat(const BVEventPtr& e)
{
    userReply(queueStat, e, [](const BVMUserPtr& u, const BVDataPtr& d) {
        const int32_t id = u->id();
        const bool me = u->isMe();
        // The own user's records are updated where they are: no fresh list for it.
        std::map<int32_t, BVMUserStatPtr> list;
        // Another user starts with a fresh record for every game of the table, so a game missing
        // from the answer still has a record and no old figures survive. The hint at the end only
        // saves search time.
        if (!me)
            for (const int32_t g : handleGameIds())
                list.emplace_hint(list.end(), g, BVMUserStat::bvStat(id, g));
        eachChild(d->node("games"), [&](int32_t, const BVDataPtr& game) {
            const int32_t g = game->attrInt("id");
            // Another user's list already holds a fresh record for each of the build's games.
            BVMUserStatPtr record;
            // The own user's record is the live one, so writing to it changes what other holders
            // see. For another user a prepared record is taken, and one is made on the spot for a
            // game outside the table.
            if (me)
                record = u->stat(g);
            else if (auto it = list.find(g); it != list.end())
                record = it->second;
            else
                record = BVMUserStat::bvStat(id, g);
            // The own user's lookup has no record for an id below 1: nothing to update.
            if (!record)
                return;
            record->m_rate = game->attrDouble("rate");
            record->m_exp = game->attrDouble("exp");
            record->m_profit = game->attrDouble("profit");
            record->m_win = game->attrInt("win");
            record->m_draw = game->attrInt("draw");
            record->m_lose = game->attrInt("loss");
            // For another user this adds the games that the table did not have. For the own user
            // the map is dropped at the end.
            list[g] = record;
        });
        // The former list is replaced in one step, after all the games have been read.
        if (!me)
            u->setStatList(std::move(list));
    });
}

void BVStorage::onQueryUserGameStat(const BVEventPtr& e)
{
    userReply(queueGameStat, e, [](const BVMUserPtr& u, const BVDataPtr& d) {
        // Emptied first, because gameAdd below adds to what is there and a repeated answer would
        // otherwise pile up on the old entries.
        u->gamesClean();
        eachChild(d->node("opponents"), [&](int32_t, const BVDataPtr& o) {
            const int32_t oid = o->attrInt("id");
            // An opponent id below 1 gives an element with a null opponent, not a skipped one.
            auto opponent = oid < 1 ? nullptr : BVMUser::bvUser(oid);
            auto element = BVMUserGameStatElement::bvGameStat(opponent, o->attrInt("game_id"));
            element->m_score = o->attrDouble("score");
            element->m_scoreUser = o->attrDouble("score_user");
            element->m_gameCount = o->attrInt("game_count");
            element->m_power = o->attrInt("power");
            element->m_powerUser = o->attrInt("power_user");
            element->m_balance = o->attrLong("balance");
            const std::string last = o->attrStr("last").value_or("");
            // Keeps only the part before the first blank, the day without the time. Text without a
            // blank is kept whole.
            element->setLastGame(last.substr(0, last.find(' ')));
            // The records are by opponent and the elements by game: opponent 8 met in games 1 and
            // 3 gives two elements added to the record of 8.
            if (auto record = u->userGame(oid))
                record->gameAdd(element);
        });
        // Called once after the last element, and also when the answer lists no opponents.
        u->gameStatUpdate();
    });
}

void BVStorage::onQueryUserGamePersonal(const BVEventPtr& e)
{
    // Accepted but not kept: the kind stays stale, so every request goes to the server.
    userReply(queueGamePersonal, e, [](const BVMUserPtr&, const BVDataPtr&) {});
}

void BVStorage::onQueryUserHistory(const BVEventPtr& e)
{
    auto h = host();
    // This runs before userReply makes its own checks, so the event has to be tested here too.
    const BVDataPtr cmd = h && e ? h->requestData(e) : nullptr;
    // The game comes from the request, and every history of this answer is filed under it. Without
    // a request it is 0.
    const int32_t g = cmd ? cmd->attrInt("user.game") : 0;
    userReply(queueHistory, e, [g](const BVMUserPtr& u, const BVDataPtr& d) {
        const int32_t uid = u->id();
        auto history = BVMUserHistory::bvHistory(uid, g);
        eachChild(d->node("games"), [&](int32_t, const BVDataPtr& gameNode) {
            // Each node makes a new game in a history made for this answer. The history reaches
            // the user only at the end, once it is filled.
            auto game = std::make_shared<BVMUserGame>();
            game->m_history = history;
            game->m_logId = gameNode->attrStr("log_id").value_or("");
            game->m_gameId = gameNode->attrInt("id");
            eachChild(gameNode, [&](int32_t, const BVDataPtr& player) {
                const int32_t p = player->attrInt("id");
                // The dates, stakes, rates and result are told from this user's side, so they are
                // read from his own entry among the players. If he is not listed, they keep their
                // initial values.
                if (p == uid) {
                    const std::string start = player->attrStr("start_time").value_or("");
                    // Splits at blanks: "day time zone" gives "day" as the date and "time" as the
                    // time. Without a blank the whole text is the date and the time is not set.
                    const auto blank = start.find(' ');
                    game->m_date = start.substr(0, blank);
                    if (blank != std::string::npos) {
                        const auto rest = start.substr(blank + 1);
                        game->m_time = rest.substr(0, rest.find(' '));
                    }
                    // Whole-number division, so the remainder is lost: 250 becomes 2 and -250
                    // becomes -2. The win below is treated the same way.
                    game->m_bet = player->attrInt("bet") / 100;
                    game->m_win = player->attrInt("win") / 100;
                    game->m_rate_after = player->attrDouble("rate_after");
                    game->m_rate_before = player->attrDouble("rate_before");
                    game->m_result = player->attrInt("result");
                }
                // A player without a valid id is added as null, which keeps the number and order
                // of players. Readers of m_users and m_winners must allow for null.
                auto who = p < 1 ? nullptr : BVMUser::bvUser(p);
                game->m_users.push_back(who);
                if (player->attrInt("result") == 1)
                    game->m_winners.push_back(who);
            });
            history->m_games.push_back(game);
        });
        // Works on a copy and replaces just the entry of this game, so the histories of the user's
        // other games survive.
        auto list = u->historyList();
        list[g] = history;
        u->setHistoryList(std::move(list));
    }, true);
}

void BVStorage::onQueryUserPhotoList(const BVEventPtr& e)
{
    userReply(queuePhotoList, e, [](const BVMUserPtr& u, const BVDataPtr& d) {
        std::vector<BVMUserPhotoPtr> list;
        eachChild(d->node("photos"), [&](int32_t, const BVDataPtr& p) {
            // Ids that make no photo are skipped, so the list never holds null.
            if (auto photo = BVMUserPhoto::bvPhoto(p->attrInt("id"), u))
                list.push_back(photo);
        });
        // The list is replaced as a whole; an answer without photos empties it.
        u->setPhotoList(std::move(list));
    });
}

void BVStorage::onQueryUserAwardList(const BVEventPtr& e)
{
    userReply(queueAwardList, e, [](const BVMUserPtr& u, const BVDataPtr& d) {
        std::vector<BVMUserAwardPtr> list;
        eachChild(d->node("awards"), [&](int32_t, const BVDataPtr& a) {
            // Only the id is read from the child. The award belongs to the answered user, and ids
            // that make none are skipped.
            if (auto award = BVMUserAward::bvAward(a->attrInt("id"), u, true))
                list.push_back(award);
        });
        u->setAwardList(std::move(list));
    });
}

void BVStorage::onQueryUserAwardStat(const BVEventPtr& e)
{
    userReply(queueAwardStat, e, [](const BVMUserPtr& u, const BVDataPtr& d) {
        // The same order as for the games: clear, add one by one, then update once. Without the
        // clearing, awards of an earlier answer would be added to.
        u->awardsClean();
        eachChild(d->node("awards"), [&](int32_t, const BVDataPtr& a) {
            auto element = BVMUserAwardStatElement::bvAward(a->attrInt("id"), u);
            // Must come before the lookup below, which sorts the award by the game id this call
            // reads.
            element->awardFromData(a);
            if (auto stat = u->userAward(element->m_gameId))
                stat->awardAdd(element);
        });
        u->awardStatUpdate();
    });
}

void BVStorage::onQueryUserGiftList(const BVEventPtr& e)
{
    userReply(queueGiftList, e, [](const BVMUserPtr& u, const BVDataPtr& d) {
        std::vector<BVMUserGiftPtr> list;
        eachChild(d->node("gifts"), [&](int32_t, const BVDataPtr& g) {
            // As with photos and awards, null results are left out and the finished list replaces
            // the old one.
            if (auto gift = BVMUserGift::bvGift(g->attrInt("id"), u))
                list.push_back(gift);
        });
        u->setGiftList(std::move(list));
    });
}

void BVStorage::onQueryUserGiftStat(const BVEventPtr& e)
{
    userReply(queueGiftStat, e, [](const BVMUserPtr& u, const BVDataPtr& d) {
        u->giftsClean();
        eachChild(d->node("gifts"), [&](int32_t, const BVDataPtr& g) {
            auto element = BVMUserGiftStatElement::bvGift(g->attrInt("id"), u);
            // Fills the element first, because from() below decides which of the user's gift
            // records it is added to.
            element->giftFromData(g);
            if (auto stat = u->userGift(element->from()))
                stat->giftAdd(element);
        });
        u->giftStatUpdate();
    });
}

// Does not go through userReply: the request names one user in "user.id", and the answer is a
// single location node instead of a list of users.
void BVStorage::onQueryUserLocation(const BVEventPtr& e)
{
    if (!m_p || !e)
        return;
    auto h = host();
    const BVDataPtr cmd = h ? h->requestData(e) : nullptr;
    const int32_t id = cmd ? cmd->attrInt("user.id") : 0;
    if (id < 1)
        return;
    auto u = BVMUser::bvUser(id);
    const BVDataPtr answer = h ? h->answerData(e) : nullptr;
    const BVDataPtr location = answer ? answer->node("user.location") : nullptr;
    const int64_t error = e->m_error;
    // Two cases share this branch: a failed request, and a successful answer that holds no
    // location.
    if (error != 0 || !location) {
        logMsg("location query failed, error = " + std::to_string(error));
        unmark(queueLocation, id);
        // A failure is no answer: the location keeps its old value and stamp, so the next
        // request asks again. An answer without a location does say "nowhere".
        if (error == 0)
            u->setLocation(std::string());
        // An answer without a location is sent with code 0, so listeners take the empty location
        // as a valid result.
        sendUser(u, queueLocation, error);
        return;
    }
    // Each part is decoded on its own before joining, and a missing one stays empty, so both dots
    // are there even then: handle "a" and table "5" without a room give "a..5".
    u->setLocation(BVCommon::urlDecode(location->attrStr("handle").value_or("")) + "." +
                   BVCommon::urlDecode(location->attrStr("room").value_or("")) + "." +
                   BVCommon::urlDecode(location->attrStr("table").value_or("")));
    // As in userReply, the value is stored and the mark removed before the event goes out.
    unmark(queueLocation, id);
    sendUser(u, queueLocation, 0);
}

} // namespace BV::Models
