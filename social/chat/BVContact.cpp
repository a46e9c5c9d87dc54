/*
 * Keeps the signed-in user's presence, contact list and private messages in step with the server.
 * open() binds the module to one user, online() asks for presence, onOnline() follows up with
 * info(), and onInfo() fills the contact map that user() searches. Requests leave through
 * sendServer() and come back in the handler passed along with them, while the handlers for server
 * pushes take their data through pushed(). post() hands the outcome and its error code to
 * listeners, and successful ones normally pass messageToHistory() first. A set m_user means open,
 * and m_online gates both sending and pushes.
 */
#include "social/chat/BVContact.h"

#include "core/BVCommon.h"
#include "core/BVEvent.h"
#include "core/BVRuntime.h"
#include "model/users/BVMUser.h"
#include "model/users/BVMUserAward.h"
#include "model/users/BVMUserGift.h"
#include "model/users/BVModelCache.h"
#include "session/BVSession.h"
#include "session/BVSessionHost.h"
#include "session/BVSessionRequest.h"
#include "social/BVSocialLink.h"
#include "social/BVSocialText.h"
#include "ui/media/sound/ISounds.h"

namespace BV::Social {

using Common::BVCommon;
using Common::BVData;
using Common::BVDataPtr;
using Common::BVEventPtr;
using Models::BVMUser;
using Models::BVMUserPtr;
using M = BVContactMessage;

namespace {

// The class-wide part of the module: its instance and the clock of the last sleep.
struct BVContactSlot {
    BVContactPtr contact;
    int64_t sleep = 0;
};

// Asks the current runtime for the slot and supplies an empty one for the first use, so contact(),
// install() and the sleep clock all work on the same object.
std::shared_ptr<BVContactSlot> slot()
{
    return Common::BVRuntime::current().slotOr<BVContactSlot>([] { return std::make_shared<BVContactSlot>(); });
}

struct PushPath {
    const char* path;
    void (BVContact::*handler)(const BVEventPtr&);
};
// pushesSign() walks this table both to sign and to unsign, so one entry here is enough to hook up
// a further push path in both directions.
const PushPath kPushes[] = {{"/contact/online", &BVContact::onPushOnline},
                            {"/contact/offline", &BVContact::onPushOffline},
                            {"/contact/add", &BVContact::onPushAdd},
                            {"/contact/change", &BVContact::onPushChange},
                            {"/contact/del", &BVContact::onPushDel},
                            {"/contact/message", &BVContact::onPushMessage},
                            {"/contact/broadcast", &BVContact::onPushBroadcast},
                            {"/contact/message_award", &BVContact::onPushAward},
                            {"/contact/message_gift", &BVContact::onPushGift}};

bool startsWith(const std::string& s, std::string_view p)
{
    return s.size() >= p.size() && s.compare(0, p.size(), p) == 0;
}

} // namespace

BVContact::BVContact() : BVObjectUpdate("BVContact") {}

BVContact::~BVContact() = default;

BVContactPtr BVContact::contact()
{
    auto s = slot();
    if (!s->contact) {
        // The slot is filled before create() runs, so a call to contact() made during creation
        // would find this instance instead of making a second one.
        s->contact = std::make_shared<BVContact>();
        s->contact->create();
    }
    return s->contact;
}

// Only stores the pointer: create() is not called here, unlike in contact(), and a module already
// in the slot is not closed first. With a null pointer the next contact() makes a fresh instance.
void BVContact::install(const BVContactPtr& c)
{
    slot()->contact = c;
}

// Words outside the four below, including an absent one passed as an empty word, become
// relationNobody, so callers need no separate check of the server's text.
int32_t BVContact::relationInt(const std::string& word)
{
    if (word == "friend")
        return relationFriend;
    if (word == "enemy")
        return relationEnemy;
    if (word == "neutral")
        return relationNeutral;
    if (word == "ignore")
        return relationIgnore;
    return relationNobody;
}

// The inverse of relationInt() for its four words. relationSelf has no word of its own: 3 gives
// "friend" and comes back as 3, but 1 gives "nobody" and comes back as 0.
std::string BVContact::relationStr(int32_t relation)
{
    switch (relation) {
    case relationNeutral: return "neutral";
    case relationFriend: return "friend";
    case relationEnemy: return "enemy";
    case relationIgnore: return "ignore";
    default: return "nobody";
    }
}

bool BVContact::onCreate()
{
    logMsg("create...");
    logMsg("create ok");
    return true;
}

void BVContact::onDestroy()
{
    logMsg("destroy...");
    close();
    logMsg("destroy ok");
}

bool BVContact::onStart()
{
    logMsg("start...");
    logMsg("start ok");
    return true;
}

void BVContact::onStop()
{
    logMsg("stop...");
    logMsg("stop ok");
}

// ---- Opening and presence

int32_t BVContact::ownId() const
{
    // Id 0 stands for no user at all, which is why isOpen() can test for it and open() refuses it.
    return m_user ? m_user->id() : 0;
}

bool BVContact::isOpen() const
{
    return ownId() != 0;
}

bool BVContact::isOnline(int32_t uid) const
{
    return m_online && uid == ownId();
}

// The name depends on the own id, for example "/e/contact/42" for user 42, so it is only
// meaningful to listeners while the module is open.
std::string BVContact::eventName() const
{
    return "/e/contact/" + std::to_string(ownId());
}

// Empties the containers only. Marks already set on the user objects, such as ignore, online or
// relation, are not undone, and the single-user pointers are left for the caller to reset.
void BVContact::resetMaps()
{
    m_receiveUser.clear();
    m_receiveAward.clear();
    m_receiveGift.clear();
    m_historyUser.clear();
    m_usersContact.clear();
    m_usersIgnore.clear();
    m_awards.clear();
    m_gifts.clear();
    m_ignoreOnly.clear();
}

// Refuses while a user is still open, so the session events below are not signed twice. Changing
// the user therefore goes through close() or reopen().
bool BVContact::open(int32_t uid)
{
    if (isOpen() || uid == 0)
        return false;
    m_user = BVMUser::bvUser(uid);
    m_userCurrent.reset();
    m_userComplaint.reset();
    m_online = m_info = m_infoRun = false;
    resetMaps();
    m_historyLength = kHistoryLength;
    eventSign("/event/session/sleep", &BVContact::onSessionSleep);
    eventSign("/event/session/disconnect", &BVContact::onSessionSleep);
    eventSign("/event/session/wake", &BVContact::onSessionWake);
    eventSign("/event/session/reconnect", &BVContact::onSessionWake);
    eventSign("/event/session/open", &BVContact::onSessionOpen);
    eventSign("/event/session/close", &BVContact::onSessionClose);
    eventSign("/event/session/lost", &BVContact::onSessionClose);
    eventSign("/event/session/shutdown", &BVContact::onSessionClose);
    return true;
}

// For the user already open, this only moves presence towards `asked` and returns true without
// waiting for the server. For another id it closes first and then opens, and with `asked` the
// result also depends on online().
bool BVContact::reopen(int32_t uid, bool asked)
{
    if (isOpen() && uid == ownId()) {
        if (m_online && !asked)
            offline();
        else if (!m_online && asked)
            online();
        return true;
    }
    close();
    bool opened = open(uid);
    return asked ? opened && online() : opened;
}

bool BVContact::close()
{
    // Posted before the reset below because eventName() needs the own id; once m_user is gone the
    // message would go out under id 0. This tells local listeners only, no request is sent to the
    // server.
    if (m_online)
        post(M::message(std::to_string(ownId()), M::typeOffline, "", m_user, nullptr, "", M::contextNone), 0);
    if (isOpen()) {
        m_user.reset();
        m_userCurrent.reset();
        m_userComplaint.reset();
        m_lastMessageFrom.reset();
        m_online = m_info = m_infoRun = false;
        resetMaps();
        eventUnsignAll();
        eventUnscheduleAll();
    }
    m_online = false;
    return true;
}

// False when the client has no session; otherwise the session's own result. The answer handler
// must be a member of this class, since it is bound together with self().
bool BVContact::sendServer(const std::string& path, const BVDataPtr& data, void (BVContact::*answer)(const BVEventPtr&))
{
    auto session = BVSocialLink::current()->session();
    return session && session->sendServer(path, data, self(), Common::BVAction::of(answer));
}

// The stat event name comes from m_user, so the module has to be open for that part; without a
// user only the table is handled.
void BVContact::pushesSign(bool on)
{
    for (const auto& p : kPushes) {
        if (on)
            eventSign(p.path, p.handler);
        else
            eventUnsign(p.path, p.handler);
    }
    if (m_user) {
        if (on)
            eventSign(m_user->eventStat(), &BVContact::onUserStat);
        else
            eventUnsign(m_user->eventStat(), &BVContact::onUserStat);
    }
}

void BVContact::post(const BVContactMessagePtr& m, int64_t error)
{
    eventSend(eventName(), m, error);
}

// Looks in the answer first and falls back to the command that was sent, since an answer may carry
// no contact node. The id check drops late answers: if user 5 asked and the module has since been
// reopened for user 8, a node with id 5 gives null.
BVDataPtr BVContact::answered(const BVEventPtr& e) const
{
    auto answer = answerOf(e);
    auto cmd = commandOf(e);
    BVDataPtr n = answer ? answer->node("contact") : nullptr;
    if (!n && cmd)
        n = cmd->node("contact");
    if (!n || n->attrInt("id") != ownId())
        return nullptr;
    return n;
}

// True means that the module was ready to ask, not that it is online: m_online changes only when
// onOnline() receives the answer. Pushes are signed before the request, but pushed() discards what
// arrives until then.
bool BVContact::online()
{
    if (!isOpen() || m_online)
        return false;
    pushesSign(true);
    // Also forgets the ignore map, which info() reads back from storage once the server has
    // confirmed presence.
    resetMaps();
    logMsg("contact online: " + std::to_string(ownId()));
    auto data = BVData::bvData("data");
    data->nodeAdd("contact")->attrAdd("id", std::to_string(ownId()));
    sendServer("/contact/online", data, &BVContact::onOnline);
    return true;
}

void BVContact::onOnline(const BVEventPtr& e)
{
    auto cmd = commandOf(e);
    if (!isOpen() || m_online || !cmd || cmd->attrInt("contact.id") != ownId())
        return;
    const int64_t error = eventError(e);
    auto m = M::message(std::to_string(ownId()), M::typeOnline, cmd->attrStr("contact.guid").value_or(""), m_user,
                        nullptr, "", M::contextNone);
    if (error == 0) {
        // History and state change only on success, while the post below is made for a failure as
        // well so that listeners learn the error.
        messageToHistory(m);
        m_online = true;
        m_info = false;
    }
    post(m, error);
    // Called without looking at the error, because info() refuses by itself as long as m_online is
    // false.
    info();
    notifyRequest();
}

// Asks for the contact list once per online period. A request already under way counts as success
// and sends nothing more; once the list is in, m_info makes further calls return false.
bool BVContact::info()
{
    if (!isOpen() || !m_online || m_info)
        return false;
    if (m_infoRun)
        return true;
    m_infoRun = true;
    // The ignore list has to be in memory before the answer comes, because onInfo() goes through
    // it to clear histories and notify marks.
    ignoreLoad();
    logMsg("contact info: " + std::to_string(ownId()));
    auto data = BVData::bvData("data");
    data->nodeAdd("contact")->attrAdd("id", std::to_string(ownId()));
    sendServer("/contact/obtain", data, &BVContact::onInfo);
    return true;
}

void BVContact::onInfo(const BVEventPtr& e)
{
    // Cleared before the checks, so that a failed or foreign answer does not leave info()
    // believing that a request is still running.
    m_infoRun = false;
    if (!isOpen() || !m_online)
        return;
    auto n = answered(e);
    if (!n)
        return;
    const int64_t error = eventError(e);
    m_usersContact.clear();
    m_userCurrent.reset();
    auto m = M::message(std::to_string(ownId()), M::typeInfo, n->attrStr("guid").value_or(""), m_user, nullptr, "",
                        M::contextNone);
    if (error == 0) {
        messageToHistory(m);
        m_online = m_info = true;
        m_user->setRelation(relationSelf);
        BVMUserPtr firstFriend, firstNeutral;
        const std::pair<const char*, int32_t> groups[] = {
            {"friends", relationFriend}, {"neutrals", relationNeutral}, {"enemies", relationEnemy}};
        // The groups are read in this order, so an id listed in two of them ends with the relation
        // of the later one.
        for (const auto& [name, relation] : groups) {
            auto list = n->node(name);
            for (int32_t i = 0; list && i < list->nodeCount(); ++i) {
                auto c = list->node(i);
                int32_t uid = c ? c->attrInt("user") : 0;
                // Skips missing entries and the own user, whose relationSelf would otherwise be
                // overwritten by a contact relation.
                if (uid == 0 || uid == ownId())
                    continue;
                auto u = BVMUser::bvUser(uid);
                const bool present = c->attrStr("state").value_or("") == "online";
                u->setOnline(present);
                u->setRelation(relation);
                m_usersContact[uid] = u;
                // A user the server lists is a real contact, so lifting an ignore later must not
                // take them out of the map.
                m_ignoreOnly.erase(uid);
                historyEnsure(uid);
                if (present && relation == relationFriend && !firstFriend)
                    firstFriend = u;
                if (present && relation == relationNeutral && !firstNeutral)
                    firstNeutral = u;
            }
        }
        // Prefers the first online friend, then the first online neutral, and otherwise leaves no
        // current user. With friend 7 offline, friend 9 online and neutral 4 online, the choice is
        // 9; enemies are not considered.
        m_userCurrent = firstFriend ? firstFriend : firstNeutral;
        // Ignored users get an empty history whether or not the server listed them, and a pending
        // notify mark is dropped.
        for (const auto& [uid, u] : m_usersIgnore) {
            historyNew(uid);
            u->setNotify(false);
        }
    }
    post(m, error);
}

// m_online stays set until onOffline() sees a successful answer, so a failed request leaves the
// module online.
bool BVContact::offline()
{
    if (!isOpen() || !m_online)
        return false;
    logMsg("contact offline: " + std::to_string(ownId()));
    auto data = BVData::bvData("data");
    data->nodeAdd("contact")->attrAdd("id", std::to_string(ownId()));
    sendServer("/contact/offline", data, &BVContact::onOffline);
    return true;
}

void BVContact::onOffline(const BVEventPtr& e)
{
    if (!isOpen() || !m_online)
        return;
    auto n = answered(e);
    if (!n)
        return;
    const int64_t error = eventError(e);
    auto m = M::message(std::to_string(ownId()), M::typeOffline, n->attrStr("guid").value_or(""), m_user, nullptr,
                        "", M::contextNone);
    if (error == 0) {
        messageToHistory(m);
        eventUnsignAll();
        m_online = m_info = false;
    }
    post(m, error);
}

// ---- Users and messages

BVMUserPtr BVContact::user(int32_t uid) const
{
    // Looks at the own user, then the contacts, then the ignored users. Null means the id is in
    // none of them, and handlers use that to drop events about strangers.
    if (uid == 0)
        return nullptr;
    if (uid == ownId())
        return m_user;
    if (auto it = m_usersContact.find(uid); it != m_usersContact.end())
        return it->second;
    if (auto it = m_usersIgnore.find(uid); it != m_usersIgnore.end())
        return it->second;
    return nullptr;
}

// Takes the message out of the map, so a second call for the same user gives null until another
// message arrives.
BVContactMessagePtr BVContact::receive(const BVMUserPtr& u)
{
    if (!u)
        return nullptr;
    auto it = m_receiveUser.find(u->id());
    if (it == m_receiveUser.end())
        return nullptr;
    auto m = it->second;
    m_receiveUser.erase(it);
    return m;
}

// Only peeks: the entry stays in the map. The map is ordered by user id, so this is the message of
// the lowest id, not the oldest one.
BVContactMessagePtr BVContact::receive() const
{
    return m_receiveUser.empty() ? nullptr : m_receiveUser.begin()->second;
}

bool BVContact::hasMessages() const
{
    return hasMessagesCt() > 0;
}

// Counts senders rather than messages, because m_receiveUser keeps just the latest message of
// each. Three new messages from one user and one from another give 2.
int32_t BVContact::hasMessagesCt() const
{
    if (!isOpen() || !m_online)
        return 0;
    int32_t n = 0;
    for (const auto& [uid, m] : m_receiveUser)
        if (m && (m->m_new == 1 || m->m_new == -1))
            ++n;
    return n;
}

// Leaves an existing history as it is, in contrast to historyNew(), which empties it.
void BVContact::historyEnsure(int32_t uid)
{
    m_historyUser.try_emplace(uid);
}

// Keeps a choice already made, so an incoming message or a new contact does not switch the current
// user.
void BVContact::setCurrentWhenNone(const BVMUserPtr& u)
{
    if (!m_userCurrent)
        m_userCurrent = u;
}

// Files a message under the other party's id: the receiver for an own message, the sender for an
// incoming one. Incoming gifts, awards and user messages are also kept as waiting to be received,
// each with its sound. A message without a sender has no owner and only reaches the log.
void BVContact::messageToHistory(const BVContactMessagePtr& message)
{
    if (!message)
        return;
    auto sounds = BVSocialLink::current()->sounds();
    const bool fromMe = message->m_sender && message->m_sender->id() == ownId();
    int32_t owner = 0;
    if (fromMe) {
        // An own message without a receiver belongs to no conversation and ends here, before the
        // log line.
        if (!message->m_receiver)
            return;
        owner = message->m_receiver->id();
        historyEnsure(owner);
        if (message->m_type == M::typeUserAward)
            owner = 0; // only the log line
    } else if (message->m_sender) {
        if (message->m_type == M::typeUserGift && message->m_gift) {
            // Gifts and awards are keyed by their own id and user messages by sender, so a repeat
            // replaces the earlier entry instead of adding one.
            m_receiveGift[message->m_gift->id()] = message;
            if (sounds)
                sounds->playGift(0.0f, 1.0f);
        } else if (message->m_type == M::typeUserAward && message->m_award) {
            m_receiveAward[message->m_award->id()] = message;
            if (sounds)
                sounds->playAchievement(0.0f, 1.0f);
        } else if (message->m_type == M::typeUserMessage) {
            m_receiveUser[message->m_sender->id()] = message;
            if (sounds && (message->m_new == 1 || message->m_new == -1))
                sounds->playMessage(0.0f, 1.0f);
        }
        owner = message->m_sender->id();
        historyEnsure(owner);
    }
    if (owner != 0) {
        auto& list = m_historyUser[owner];
        list.push_back(message);
        // Drops the oldest entries first. With the default length of 50, the 51st message pushes
        // out the first.
        while (list.size() > static_cast<size_t>(m_historyLength))
            list.pop_front();
    }
    logMsg("#MESSAGE_TAG_BEGIN#" + message->toXmlLog() + "#MESSAGE_TAG_END#");
}

// ---- Ignore file

std::string BVContact::ignorePath() const
{
    // One store entry per own user, for example "contact.user.42.ignore", so the module must be
    // open before the list is loaded or saved.
    return "contact.user." + std::to_string(ownId()) + ".ignore";
}

// Adds to the map rather than replacing it, and keeps the first entry when an id repeats. Empty
// parts and ids that read as 0 are skipped, so "12,,15" gives users 12 and 15. With no session,
// host or stored text nothing changes.
void BVContact::ignoreLoad()
{
    auto session = BVSocialLink::current()->session();
    auto host = session ? session->host() : nullptr;
    auto text = host ? host->readString(ignorePath()) : std::nullopt;
    if (!text)
        return;
    for (const auto& part : BVCommon::stringToArray(*text, ",")) {
        if (part.empty())
            continue;
        int32_t uid = BVCommon::stringToInt(part);
        if (uid == 0)
            continue;
        auto u = BVMUser::bvUser(uid);
        u->setIgnore(true);
        m_usersIgnore.try_emplace(uid, u);
    }
}

// Writes the whole list each time, in ascending id order, such as "12,15". A failure is only
// logged: the ignore marks in memory stay in force.
void BVContact::ignoreSave()
{
    std::string text;
    for (const auto& [uid, u] : m_usersIgnore)
        text += (text.empty() ? "" : ",") + std::to_string(uid);
    auto session = BVSocialLink::current()->session();
    auto host = session ? session->host() : nullptr;
    if (!host || !host->writeString(ignorePath(), text))
        logErr("ignore list not saved");
}

// ---- Sending

bool BVContact::send(const BVContactMessagePtr& message)
{
    // Contact changes and user messages go to the server and finish in onSend(), ignores are
    // settled here without a request, and awards and gifts are passed to buy(). Unknown types give
    // false.
    if (!isOpen() || !m_online || !message)
        return false;
    // The caller's message object is modified: it gets the own user as sender, and its text may
    // come back shorter.
    message->m_sender = m_user;
    // Cut before urlEncode() is applied, since cutting encoded text could split an escape
    // sequence.
    message->m_text = cutUtf16(message->m_text);
    auto receiver = message->m_receiver;
    const std::string to = std::to_string(receiver ? receiver->id() : 0);
    const std::string me = std::to_string(ownId());
    auto data = BVData::bvData("data");
    auto c = data->nodeAdd("contact");
    switch (message->m_type) {
    // Only the request is sent here. The contact maps stay untouched until the server's add,
    // change or delete push arrives.
    case M::typeUserContactAdd:
    case M::typeUserContactChange:
    case M::typeUserContactDel: {
        c->attrAdd("id", me);
        c->attrAdd("user", to);
        c->attrAdd("type", relationStr(message->m_relation));
        const char* path = message->m_type == M::typeUserContactAdd      ? "/contact/add"
                           : message->m_type == M::typeUserContactChange ? "/contact/change"
                                                                          : "/contact/del";
        const char* word = message->m_type == M::typeUserContactAdd      ? "add "
                           : message->m_type == M::typeUserContactChange ? "change "
                                                                          : "del ";
        const char* link = message->m_type == M::typeUserContactAdd      ? " to contact: "
                           : message->m_type == M::typeUserContactChange ? " for contact: "
                                                                          : " from contact: ";
        logMsg(word + to + link + me);
        sendServer(path, data, &BVContact::onSend);
        return true;
    }
    case M::typeUserMessage:
        c->attrAdd("id", me);
        c->attrAdd("user", to);
        c->attrAdd("message", BVCommon::urlEncode(message->m_text));
        c->attrAdd("context", BVCommon::urlEncode(message->m_context));
        logMsg("send to " + to + " contact: " + me);
        sendServer("/contact/send", data, &BVContact::onSend);
        return true;
    case M::typeUserAward:
    case M::typeUserGift:
        return buy(message);
    case M::typeUserIgnoreAdd: {
        if (!receiver || receiver->id() == ownId())
            return false;
        const int32_t uid = receiver->id();
        // Remembered before the map is changed, because the insert below would make every ignored
        // user look like an old contact.
        const bool wasContact = m_usersContact.count(uid) > 0;
        if (!wasContact) {
            m_usersContact[uid] = receiver;
            m_ignoreOnly.insert(uid);
        }
        // Empties the conversation first, so what remains is the notice of the ignore, preceded by
        // the contact-added notice if the user was not a contact before.
        historyNew(uid);
        m_usersIgnore.try_emplace(uid, receiver);
        receiver->setIgnore(true);
        // Saved after the map is updated, because ignoreSave() writes what m_usersIgnore holds at
        // that moment.
        ignoreSave();
        if (!wasContact) {
            auto added = M::message(to, M::typeUserContactAdd, "", m_user, receiver, "", M::contextNone);
            messageToHistory(added);
            post(added, 0);
        }
        auto m = M::message(to, M::typeUserIgnoreAdd, "", m_user, receiver, "", M::contextNone);
        m->m_ignore = true;
        messageToHistory(m);
        post(m, 0);
        return true;
    }
    case M::typeUserIgnoreDel: {
        if (!receiver)
            return false;
        const int32_t uid = receiver->id();
        m_usersIgnore.erase(uid);
        receiver->setIgnore(false);
        ignoreSave();
        // erase() returns 1 only for a user who became a contact through the ignore; that user
        // leaves the contacts again and listeners get a delete notice. A real contact stays and
        // just starts with an empty history.
        if (m_ignoreOnly.erase(uid) > 0) {
            m_usersContact.erase(uid);
            m_historyUser.erase(uid);
            receiver->setRelation(relationNobody);
            post(M::message(to, M::typeUserContactDel, "", m_user, receiver, "", M::contextNone), 0);
        } else {
            historyNew(uid);
        }
        auto m = M::message(to, M::typeUserIgnoreDel, "", m_user, receiver, "", M::contextNone);
        messageToHistory(m);
        post(m, 0);
        return true;
    }
    default:
        return false;
    }
}

void BVContact::onSend(const BVEventPtr& e)
{
    if (!isOpen() || !m_online)
        return;
    auto n = answered(e);
    if (!n)
        return;
    // An answer about a user in neither the contacts nor the ignore list is dropped without a
    // post.
    auto other = user(n->attrInt("user"));
    if (!other)
        return;
    const int64_t error = eventError(e);
    // Rebuilt from the answer or its command, since the message passed to send() is not kept. This
    // is the point where a sent text enters the history, filed under the other user.
    auto m = M::message(std::to_string(other->id()), M::typeSend, n->attrStr("guid").value_or(""), m_user, other,
                        BVCommon::urlDecode(n->attrStr("message").value_or("")),
                        BVCommon::urlDecode(n->attrStr("context").value_or("")));
    m->m_relation = relationInt(n->attrStr("type").value_or(""));
    if (error == 0)
        messageToHistory(m);
    post(m, error);
}

// ---- Pushes

BVDataPtr BVContact::pushed(const BVEventPtr& e) const
{
    // One gate for the push handlers here: a null result means there is nothing to do, so they
    // need not test the open and online state themselves.
    auto r = requestOf(e);
    if (!r || r->isMsg() || !isOpen() || !m_online)
        return nullptr;
    auto cmd = r->cmd();
    return cmd ? cmd->node("contact") : nullptr;
}

void BVContact::onPushOnline(const BVEventPtr& e)
{
    auto n = pushed(e);
    auto u = n ? user(n->attrInt("user")) : nullptr;
    if (!u)
        return;
    u->setOnline(true);
    const int64_t error = eventError(e);
    auto m = M::message(std::to_string(u->id()), M::typeUserOnline, n->attrStr("guid").value_or(""), u, m_user, "",
                        M::contextNone);
    if (error == 0)
        messageToHistory(m);
    post(m, error);
}

void BVContact::onPushOffline(const BVEventPtr& e)
{
    auto n = pushed(e);
    auto u = n ? user(n->attrInt("user")) : nullptr;
    if (!u)
        return;
    u->setOnline(false);
    const int64_t error = eventError(e);
    auto m = M::message(std::to_string(u->id()), M::typeUserOffline, n->attrStr("guid").value_or(""), u, m_user,
                        "", M::contextNone);
    if (error == 0)
        messageToHistory(m);
    post(m, error);
}

void BVContact::onPushAdd(const BVEventPtr& e)
{
    auto n = pushed(e);
    int32_t uid = n ? n->attrInt("user") : 0;
    if (uid == 0 || uid == ownId())
        return;
    const int32_t relation = relationInt(n->attrStr("type").value_or(""));
    const bool present = n->attrStr("state").value_or("") == "online";
    auto known = user(uid);
    // An ignore is kept as no relation with the ignore mark.
    const bool same = relation == relationIgnore ? known && known->ignore() && known->relation() == relationNobody &&
                                                       m_usersContact.count(uid) > 0
                                                 : known && known->relation() == relation;
    // An add that would change nothing ends here without a post. A known friend pushed as "friend"
    // is dropped, while a neutral pushed as "friend" goes on and takes the new relation.
    if (same)
        return;
    auto u = known ? known : BVMUser::bvUser(uid);
    m_usersContact[uid] = u;
    m_ignoreOnly.erase(uid);
    historyEnsure(uid);
    if (relation == relationIgnore) {
        u->setRelation(relationNobody);
        u->setIgnore(true);
    } else {
        u->setRelation(relation);
    }
    u->setOnline(present);
    const int64_t error = eventError(e);
    auto m = M::message(std::to_string(uid), M::typeUserContactAdd, n->attrStr("guid").value_or(""), u, m_user, "",
                        M::contextNone);
    // The message carries the relation as pushed, so listeners still see relationIgnore although
    // the user object holds relationNobody with the ignore mark.
    m->m_relation = relation;
    if (error == 0)
        messageToHistory(m);
    setCurrentWhenNone(u);
    post(m, error);
}

void BVContact::onPushChange(const BVEventPtr& e)
{
    auto n = pushed(e);
    auto u = n ? user(n->attrInt("user")) : nullptr;
    // The own user is refused because m_user has to keep relationSelf.
    if (!u || u == m_user)
        return;
    const int32_t relation = relationInt(n->attrStr("type").value_or(""));
    u->setRelation(relation);
    u->setOnline(n->attrStr("state").value_or("") == "online");
    const int64_t error = eventError(e);
    auto m = M::message(std::to_string(u->id()), M::typeUserContactChange, n->attrStr("guid").value_or(""), u, m_user,
                        "", M::contextNone);
    m->m_relation = relation;
    if (error == 0)
        messageToHistory(m);
    post(m, error);
}

void BVContact::onPushDel(const BVEventPtr& e)
{
    auto n = pushed(e);
    auto u = n ? user(n->attrInt("user")) : nullptr;
    if (!u || u == m_user)
        return;
    // Removes the contact and the conversation but leaves m_usersIgnore alone, so user() still
    // finds someone who is ignored.
    m_usersContact.erase(u->id());
    m_historyUser.erase(u->id());
    m_ignoreOnly.erase(u->id());
    u->setRelation(relationNobody);
    auto m = M::message(std::to_string(u->id()), M::typeUserContactDel, n->attrStr("guid").value_or(""), u, m_user,
                        "", M::contextNone);
    m->m_relation = relationInt(n->attrStr("type").value_or(""));
    // Posted without messageToHistory(), which would create the history entry just erased again.
    post(m, eventError(e));
}

// Common path for direct messages and broadcasts. A broadcast is always addressed to the own user
// and takes neither date nor new mark from the node; a direct message names both parties, and each
// must be known to user().
void BVContact::privateMessage(const BVDataPtr& n, int64_t error, bool broadcast)
{
    auto from = user(n->attrInt("userFrom"));
    auto to = broadcast ? m_user : user(n->attrInt("userTo"));
    if (!from || !to)
        return;
    // Messages from ignored users vanish here, before any mark, sound, history entry or post.
    if (from->ignore())
        return;
    if (broadcast)
        from->setNotify(true);
    std::string text = stripLang(BVCommon::urlDecode(n->attrStr("message").value_or("")));
    // Texts that start with one of these prefixes and have something after it are not shown as
    // messages. "camera_detect::1" is dropped, while the bare "camera_detect::" passes as ordinary
    // text.
    for (std::string_view hidden : {"camera_detect::", "video_session::"})
        if (startsWith(text, hidden) && text.size() > hidden.size())
            return;
    const bool fromMe = from == m_user;
    // The message id is that of the other party in both directions: with own id 5, a message from
    // 5 to 9 and one from 9 to 5 both carry "9".
    auto m = M::message(std::to_string(fromMe ? to->id() : from->id()), M::typeUserMessage,
                        n->attrStr("guid").value_or(""), from, to, text,
                        BVCommon::urlDecode(n->attrStr("context").value_or("")));
    if (!broadcast) {
        m->m_date = n->attrStr("message_date").value_or("");
        // A missing mark becomes -1, which counts as new just like 1: it sets the notify mark,
        // plays the sound and is counted by hasMessagesCt(). Other values, such as 0, do none of
        // that.
        m->m_new = n->isAttr("message_new") ? n->attrInt("message_new") : -1;
    }
    if (m->m_new == 1 || m->m_new == -1)
        from->setNotify(true);
    if (error == 0) {
        m_lastMessageFrom = from;
        setCurrentWhenNone(from);
        messageToHistory(m);
    }
    post(m, error);
}

void BVContact::onPushMessage(const BVEventPtr& e)
{
    if (auto n = pushed(e))
        privateMessage(n, eventError(e), false);
}

void BVContact::onPushBroadcast(const BVEventPtr& e)
{
    if (auto n = pushed(e))
        privateMessage(n, eventError(e), true);
}

// ---- Session events

void BVContact::onSessionSleep(const BVEventPtr&)
{
    slot()->sleep = BVCommon::now();
}

void BVContact::onSessionWake(const BVEventPtr&)
{
    // Makes the next info() ask the server again. m_infoRun has to go too: if an answer was lost
    // during the sleep, info() would keep returning true without sending anything.
    m_info = m_infoRun = false;
}

void BVContact::onSessionOpen(const BVEventPtr&)
{
    // Does nothing unless the module is online and still lacks its contact list, because info()
    // checks both.
    info();
}

void BVContact::onSessionClose(const BVEventPtr& e)
{
    // Only an event without an error closes the module. With an error code the user, maps and
    // histories stay in place.
    if (e && e->m_error == 0)
        close();
}

} // namespace BV::Social
