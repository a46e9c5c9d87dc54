// The awards and gifts of the contact module: announcing what others give the user,
// confirming what was shown, asking for the awards earned, and buying for others.

#include "core/BVCallback.h"
#include "core/BVCommon.h"
#include "core/BVEvent.h"
#include "common/http/BVHttpData.h"
#include "model/users/BVMUser.h"
#include "model/users/BVMUserAward.h"
#include "model/users/BVMUserGift.h"
#include "model/users/BVMUserStat.h"
#include "session/BVSession.h"
#include "session/BVSessionRequest.h"
#include "social/BVSocialLink.h"
#include "social/BVSocialText.h"
#include "social/chat/BVContact.h"

namespace BV::Social {

using Common::BVCommon;
using Common::BVData;
using Common::BVDataPtr;
using Common::BVEventPtr;
using Models::BVMUserPtr;
using M = BVContactMessage;

namespace {

// Joins ids with commas for an "ids" attribute: "94" and "133" become "94,133", and an empty list
// gives an empty string. The comma depends on whether anything has been written yet, not on the
// position, so an empty first id leaves no leading comma.
std::string joined(const std::vector<std::string>& ids)
{
    std::string s;
    for (const auto& id : ids)
        s += (s.empty() ? "" : ",") + id;
    return s;
}

// The promotion endpoint's answer tree; null when it failed in any way.
BVDataPtr promotionAnswer(const BVEventPtr& e, int64_t& error)
{
    // A null result comes with a non-zero error in each case: a missing event gives 1, the event's
    // own error is kept, a missing tree gives 1, and a positive error inside the tree replaces the
    // 0. Callers can therefore log the error first and afterwards test the tree alone.
    error = e ? e->m_error : 1;
    auto http = e ? e->dataAs<Common::Http::BVHttpData>() : nullptr;
    auto root = error == 0 && http ? http->responseData() : nullptr;
    if (error == 0 && !root)
        error = 1;
    if (root && root->error() > 0)
        error = root->error();
    return error == 0 ? root : nullptr;
}

} // namespace

bool BVContact::hasAwards() const
{
    // Pending awards count only while the module is open and online, the same two conditions
    // notifyPost() needs before it can confirm them. hasGifts() follows the same rule for gifts.
    return isOpen() && m_online && !m_receiveAward.empty();
}

bool BVContact::hasGifts() const
{
    return isOpen() && m_online && !m_receiveGift.empty();
}

// Lists the id of each award the totals entitle the user to, not just the highest one. With 120
// wins and level 2 the result is "93", "90", "89", "92" for the wins, then "133" and "134" for the
// levels. Fewer than 3 wins at level 0 give an empty list.
std::vector<std::string> BVContact::awardCandidates(int32_t wins, int32_t level)
{
    std::vector<std::string> ids;
    const std::pair<int32_t, const char*> thresholds[] = {{1000, "94"}, {500, "91"}, {100, "93"},
                                                          {50, "90"},   {10, "89"},  {3, "92"}};
    for (const auto& [at, id] : thresholds)
        if (wins >= at)
            ids.emplace_back(id);
    // Levels count from 1, so level 1 maps to id 133. Lower levels stay in the list because a
    // level may have been reached without its award having been asked for.
    for (int32_t l = 1; l <= level; ++l)
        ids.push_back(std::to_string(132 + l));
    return ids;
}

// ---- Pushes of received awards and gifts

void BVContact::onPushAward(const BVEventPtr& e)
{
    // The push carries only the id of the award record. The record itself is fetched with
    // queryInfo(), and onAwardInfo() carries on when it arrives.
    auto n = pushed(e);
    if (!n)
        return;
    // Only a known sender on the ignore list stops the award. An unknown sender passes here,
    // unlike in onPushGift(), and the loaded record is checked for its users later.
    if (auto from = user(n->attrInt("userFrom")); from && from->ignore())
        return;
    int32_t id = n->attrInt("message");
    if (id == 0) {
        logErr("award push without a record");
        return;
    }
    auto award = Models::BVMUserAward::bvAward(id, m_user);
    // Subscribed before the query goes out, so that the answer cannot come before there is a
    // handler for it.
    eventSign(award->eventInfoName(), &BVContact::onAwardInfo);
    award->queryInfo();
}

void BVContact::onPushGift(const BVEventPtr& e)
{
    auto n = pushed(e);
    if (!n)
        return;
    if (n->attrInt("message_new") == 0 && n->isAttr("message_new") && n->isAttr("message_date")) {
        std::string date = n->attrStr("message_date").value_or("");
        date = date.substr(0, date.find(' '));
        if (date != BVCommon::nowDateTime())
            return;
    }
    auto from = user(n->attrInt("userFrom"));
    // A gift needs a sender that user() can resolve, so a null sender ends the handling just as an
    // ignored one does.
    if (!from || from->ignore())
        return;
    int32_t id = n->attrInt("message");
    if (id == 0) {
        logErr("gift push without a record");
        return;
    }
    auto gift = Models::BVMUserGift::bvGift(id, m_user);
    eventSign(gift->eventInfoName(), &BVContact::onGiftInfo);
    gift->queryInfo();
}

void BVContact::onAwardInfo(const BVEventPtr& e)
{
    auto award = e ? e->dataAs<Models::BVMUserAward>() : nullptr;
    if (!award)
        return;
    // The subscription serves one answer. It is dropped before the users are checked, so a record
    // that lacks its sender or receiver does not leave a handler behind.
    eventUnsign(award->eventInfoName(), &BVContact::onAwardInfo);
    if (!award->userFrom() || !award->userTo())
        return;
    announceAward(award);
}

void BVContact::onGiftInfo(const BVEventPtr& e)
{
    auto gift = e ? e->dataAs<Models::BVMUserGift>() : nullptr;
    if (!gift)
        return;
    eventUnsign(gift->eventInfoName(), &BVContact::onGiftInfo);
    if (!gift->userFrom() || !gift->userTo())
        return;
    announceGift(gift);
}

void BVContact::onUserAward(const BVEventPtr& e)
{
    // Here the record comes inside the command itself, so it is announced directly, without the
    // queryInfo() round trip that a push needs.
    auto r = requestOf(e);
    auto cmd = r ? r->cmd() : nullptr;
    auto award = cmd ? Models::BVMUserAward::awardFromData(cmd->node("award")) : nullptr;
    if (award && m_online)
        announceAward(award);
}

void BVContact::onUserGift(const BVEventPtr& e)
{
    auto r = requestOf(e);
    auto cmd = r ? r->cmd() : nullptr;
    auto gift = cmd ? Models::BVMUserGift::giftFromData(cmd->node("gift")) : nullptr;
    if (gift && m_online)
        announceGift(gift);
}

void BVContact::onUserGift(const Models::BVMUserGiftPtr& gift)
{
    if (gift)
        announceGift(gift);
}

// Credits the award to its receiver and, when somebody else gave it, turns it into a message for
// the history and the event.
void BVContact::announceAward(const Models::BVMUserAwardPtr& award)
{
    if (!isOpen() || !m_online)
        return;
    // Recorded ahead of the sender checks below, so the id is kept even when no message follows.
    m_awards.insert(std::to_string(award->id()));
    auto from = award->userFrom();
    auto to = award->userTo();
    if (to)
        to->awardAdd(award, 0, true);
    // By now the receiver has the award. What stops here is only the message: there is none for a
    // missing sender, an ignored one, or the own user.
    if (!from || from->ignore() || from->id() == ownId())
        return;
    from->setNotify(true);
    auto other = from->id() == ownId() ? to : from;
    auto m = M::message(std::to_string(other ? other->id() : 0), M::typeUserAward, "", from, to,
                        stripLang(award->m_info), M::contextNone);
    m->m_award = award;
    m->m_new = 1;
    m_lastMessageFrom = from;
    setCurrentWhenNone(from);
    messageToHistory(m);
    post(m, 0);
}

// Works like announceAward(), but handles each gift id once and also announces gifts the own user
// sends to others.
void BVContact::announceGift(const Models::BVMUserGiftPtr& gift)
{
    if (!isOpen() || !m_online)
        return;
    // The same gift can arrive by push, inside a command, or through the overload that takes a
    // gift. insert() reports whether the id is new, and a repeat ends here before giftAdd() or a
    // second message.
    if (!m_gifts.insert(std::to_string(gift->id())).second)
        return;
    auto from = gift->userFrom();
    auto to = gift->userTo();
    if (to)
        to->giftAdd(gift, 0, true);
    // A gift from the own user to somebody else passes. Only one that the user gave to himself is
    // left without a message.
    if (!from || from->ignore() || (from->id() == ownId() && to && to->id() == ownId()))
        return;
    from->setNotify(true);
    // The room is named after the other person, whichever way the gift went: one sent to user 42
    // and one received from user 42 both land in room "42". If that person is missing the room is
    // "0".
    auto other = from->id() == ownId() ? to : from;
    auto m = M::message(std::to_string(other ? other->id() : 0), M::typeUserGift, "", from, to,
                        stripLang(gift->m_info), M::contextNone);
    m->m_gift = gift;
    m->m_new = 1;
    m_lastMessageFrom = from;
    setCurrentWhenNone(from);
    // Stored before it is posted, so a listener that looks into the history on the event finds the
    // message there. The gift and the new mark are set earlier for the same reason.
    messageToHistory(m);
    post(m, 0);
}

// ---- Award grants

void BVContact::onUserStat(const BVEventPtr&)
{
    if (!m_user)
        return;
    int32_t wins = 0;
    bool changed = false;
    for (auto& [game, stat] : m_user->statList())
        if (stat) {
            // Wins add up over all games, including those whose statistics did not change, because
            // the award thresholds apply to the total.
            wins += stat->m_win;
            changed = changed || stat->m_change;
        }
    if (!changed)
        return;
    // The marks are cleared before asking, so the next statistics event without a new change
    // returns early and sends no request.
    for (auto& [game, stat] : m_user->statList())
        if (stat)
            stat->m_change = false;
    notifyAddAwards(awardCandidates(wins, m_user->level()));
}

// Sends one "notify" command to the promotion endpoint and names the member function that receives
// the answer. The command and the session key are attributes; the optional child element carries
// the ids. False means that nothing was sent because the session is missing or the module is
// closed or offline, or else it is what httpSend() returned.
bool BVContact::notifyPost(const std::string& cm, const char* child, const std::vector<std::string>& ids,
                           void (BVContact::*answer)(const BVEventPtr&))
{
    auto session = BVSocialLink::current()->session();
    if (!session || !isOpen() || !m_online)
        return false;
    auto data = BVData::bvData("data");
    auto notify = data->nodeAdd("notify");
    notify->attrAdd("cm", cm);
    notify->attrAdd("key", session->key());
    if (child)
        notify->nodeAdd(child)->attrAdd("ids", joined(ids));
    const std::string url = "https://" + session->getUrlCgi() + "/promotion.php";
    return session->httpSend(url, data, Common::BVCallback::bvCallback(self(), Common::BVAction::of(answer)));
}

bool BVContact::notifyRequest()
{
    return notifyPost("list_mobile", nullptr, {}, &BVContact::onNotifyList);
}

bool BVContact::notifyAddAwards(const std::vector<std::string>& list)
{
    std::vector<std::string> ask;
    // Ids already in m_awards are not asked for again. With candidates "93", "90" and "89" and
    // "89" known, the request carries "93,90". When nothing is left the method returns false
    // without a request.
    for (const auto& id : list)
        if (!m_awards.count(id))
            ask.push_back(id);
    if (ask.empty())
        return false;
    return notifyPost("add_award", "award", ask, &BVContact::onNotifyAdd);
}

bool BVContact::notifyApproveAwards()
{
    std::vector<std::string> ids;
    // The pending records are keyed by id, so the keys alone make up the confirmation. If none are
    // pending, the overload below returns false.
    for (const auto& [id, m] : m_receiveAward)
        ids.push_back(std::to_string(id));
    return notifyApproveAwards(ids);
}

bool BVContact::notifyApproveAwards(const std::vector<std::string>& list)
{
    if (list.empty())
        return false;
    // Awards and gifts are confirmed with the same command; the name of the child element tells
    // them apart.
    return notifyPost("add_approve_mobile", "award", list, &BVContact::onNotifyApproveAwards);
}

bool BVContact::notifyApproveGifts()
{
    std::vector<std::string> ids;
    for (const auto& [id, m] : m_receiveGift)
        ids.push_back(std::to_string(id));
    return notifyApproveGifts(ids);
}

bool BVContact::notifyApproveGifts(const std::vector<std::string>& list)
{
    if (list.empty())
        return false;
    return notifyPost("add_approve_mobile", "gift", list, &BVContact::onNotifyApproveGifts);
}

void BVContact::onNotifyList(const BVEventPtr& e)
{
    int64_t error = 0;
    auto root = promotionAnswer(e, error);
    logMsg("contacts: notify error= " + std::to_string(error));
    if (!root)
        return;
    for (const auto& [path, award] : {std::pair{"notify.awards", true}, std::pair{"notify.gifts", false}}) {
        auto list = root->node(path);
        // A list absent from the answer is null and simply skips the loop, so awards may come
        // without gifts and the reverse.
        for (int32_t i = 0; list && i < list->nodeCount(); ++i) {
            if (award)
                Models::BVMUserAward::awardFromData(list->node(i));
            else
                Models::BVMUserGift::giftFromData(list->node(i));
        }
    }
}

// Takes in the server's verdict on the ids that notifyAddAwards() sent, as three comma-separated
// lists.
void BVContact::onNotifyAdd(const BVEventPtr& e)
{
    int64_t error = 0;
    auto root = promotionAnswer(e, error);
    logMsg("add awards error= " + std::to_string(error));
    if (!root)
        return;
    std::map<std::string, std::vector<std::string>> lists;
    for (const char* name : {"add", "skip", "error"}) {
        std::string text = root->attrStr(std::string("notify.awards.") + name).value_or("");
        if (text.empty())
            continue;
        logMsg(std::string("awards ") + name + "='" + text + "' " + std::to_string(text.size()));
        for (auto& id : BVCommon::stringToArray(text, ","))
            if (!id.empty())
                lists[name].push_back(id);
    }
    // Both granted and skipped ids count as settled and are not asked for again. Ids under "error"
    // were only logged above, so a later notifyAddAwards() can include them once more.
    for (const char* name : {"skip", "add"})
        for (const auto& id : lists[name])
            m_awards.insert(id);
}

void BVContact::onNotifyApproveAwards(const BVEventPtr& e)
{
    logMsg("aprove awards error=" + std::to_string(e ? e->m_error : 1));
    m_receiveAward.clear();
}

void BVContact::onNotifyApproveGifts(const BVEventPtr& e)
{
    logMsg("aprove gifts error=" + std::to_string(e ? e->m_error : 1));
    m_receiveGift.clear();
}

// ---- Purchases

bool BVContact::buy(const BVContactMessagePtr& message)
{
    auto session = BVSocialLink::current()->session();
    auto receiver = message->m_receiver;
    const bool award = message->m_type == M::typeUserAward;
    // The type decides which record must be present: typeUserAward needs m_award, and any other
    // type is treated as a gift and needs m_gift. Without a session, a receiver or that record
    // nothing is sent.
    if (!session || !receiver || (award ? !message->m_award : !message->m_gift))
        return false;
    auto data = BVData::bvData("data");
    auto n = data->nodeAdd(award ? "award" : "gift");
    n->attrAdd(award ? "award" : "gift", std::to_string(award ? message->m_award->id() : message->m_gift->id()));
    n->attrAdd("period", std::to_string(message->m_period));
    n->attrAdd("user_from", std::to_string(ownId()));
    n->attrAdd("user_to", std::to_string(receiver->id()));
    // The user's own words are encoded before they become an attribute value.
    n->attrAdd("info", BVCommon::urlEncode(message->m_text));
    logMsg(std::string(award ? "send award to " : "send gift to ") + std::to_string(receiver->id()) +
           " contact: " + std::to_string(ownId()));
    return session->sendProxy(award ? "/award/buy" : "/gift/buy", data, self(), Common::BVAction::of(&BVContact::onSend),
                              true);
}

void BVContact::onPurchase(const BVEventPtr& e)
{
    onSend(e);
}

} // namespace BV::Social
