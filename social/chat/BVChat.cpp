/*
 * Takes a room through open, enter, leave and close and turns its answers and pushes into
 * messages. Opening only sets the name and subscribes to session events; a successful enter answer
 * sets m_enter, fills the member list and subscribes to the pushes, and until then sends and
 * pushes are refused. m_name is both the open flag and the key that answers and pushes are matched
 * against. Successful outcomes are recorded by messageToHistory and then posted, while failed ones
 * are posted with their error and leave no trace in the histories.
 */
#include "social/chat/BVChat.h"

#include "core/BVCommon.h"
#include "core/BVData.h"
#include "core/BVEvent.h"
#include "core/BVRuntime.h"
#include "model/tables/BVMRoom.h"
#include "model/users/BVMUser.h"
#include "model/users/BVModelCache.h"
#include "session/BVSession.h"
#include "session/BVSessionHost.h"
#include "session/BVSessionRequest.h"
#include "social/BVSocialLink.h"
#include "social/BVSocialText.h"

#include <charconv>

namespace BV::Social {

using Common::BVCommon;
using Common::BVData;
using Common::BVDataPtr;
using Common::BVEventPtr;
using Models::BVMUser;

namespace {

// Paired by position with the handlers in pushesSign: a change of order or length here must be
// made there too, or pushes reach the wrong handler.
constexpr const char* kPushes[] = {"/chat/user_add",     "/chat/user_del",     "/chat/room_message", "/chat/room_gift",
                                   "/chat/user_message", "/chat/user_gift",    "/chat/room_del"};

// to_chars ignores the locale and gives the shortest digits that read back to the same value, so
// 2.5 becomes "2.5" and 3.0 becomes "3". It writes no terminator, so the end comes from r.ptr.
std::string realText(double v)
{
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

std::string replaceAll(std::string s, const std::string& from, const std::string& to)
{
    // The search resumes behind the inserted text, so a replacement that itself contains the
    // placeholder is not expanded again and the loop ends.
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
    return s;
}

std::string language()
{
    auto session = BVSocialLink::current()->session();
    // The link holds the session weakly, so it may be gone; that, a missing host and an empty code
    // all fall back to "en".
    std::string code = session && session->host() ? session->host()->interfaceLanguage() : std::string();
    return code.empty() ? "en" : code;
}

} // namespace

std::shared_ptr<BVChatHistory> BVChatHistory::current()
{
    return Common::BVRuntime::current().slotOr<BVChatHistory>([] { return std::make_shared<BVChatHistory>(); });
}

BVChat::BVChat() : BVObject("BVChat")
{
    BVChatHistory::current();
}

BVChatPtr BVChat::bvChat()
{
    auto c = std::make_shared<BVChat>();
    c->create();
    return c;
}

// Only opens the room: the caller still has to call enter, and can subscribe to eventName() before
// doing so.
BVChatPtr BVChat::chat(const std::string& name, const std::string& password)
{
    auto c = bvChat();
    c->open(name, password);
    return c;
}

bool BVChat::onCreate()
{
    return BVObject::onCreate();
}

void BVChat::onDestroy()
{
    close();
}

// ---- Opening and closing

bool BVChat::open(const std::string& name, const std::string& password)
{
    // An open object is tied to its room: another name is refused until close, while the same name
    // passes and resets the password and flags.
    if (!m_name.empty() && m_name != name)
        return false;
    m_name = name;
    m_password = password;
    m_enter = m_info = m_infoRun = false;
    m_historyLength = kHistoryLength;
    eventSign("/event/session/sleep", &BVChat::onSessionSleep);
    eventSign("/event/session/disconnect", &BVChat::onSessionSleep);
    eventSign("/event/session/wake", &BVChat::onSessionWake);
    eventSign("/event/session/reconnect", &BVChat::onSessionWake);
    eventSign("/event/session/open", &BVChat::onSessionOpen);
    eventSign("/event/session/close", &BVChat::onSessionClose);
    eventSign("/event/session/shutdown", &BVChat::onSessionClose);
    return true;
}

bool BVChat::open(int32_t roomId)
{
    return open(std::to_string(roomId), "");
}

// Local teardown only: no leave request goes out. The class-wide history is kept, so a later entry
// can show the room's earlier messages again.
bool BVChat::close()
{
    m_enter = m_info = m_infoRun = false;
    m_name.clear();
    m_password.clear();
    m_history.clear();
    m_receive.clear();
    m_users.clear();
    eventUnsignAll();
    eventUnscheduleAll();
    return true;
}

// The unique id keeps two objects on the same room apart. The name is part of the event, so
// listeners need it after open, and it changes once close clears m_name.
std::string BVChat::eventName() const
{
    return "/event/chat/" + m_name + "/" + std::to_string(uniqueId());
}

std::string BVChat::eventName(const std::string& name) const
{
    return eventName() + "/" + name;
}

// ---- Requests

bool BVChat::sendServer(const std::string& path, const BVDataPtr& data, void (BVChat::*answer)(const BVEventPtr&))
{
    auto session = BVSocialLink::current()->session();
    return session && session->sendServer(path, data, self(), Common::BVAction::of(answer));
}

// True means the request passed the local checks, not that the room was entered; the outcome
// arrives later through onEnter and its post. The same holds for the other requests.
bool BVChat::enter()
{
    if (!isOpen() || m_enter)
        return false;
    // Emptied before the request because onEnter appends the shared history to m_history; earlier
    // lines left here would show twice after a second entry.
    m_users.clear();
    m_receive.clear();
    m_history.clear();
    logMsg("enter '" + m_name + "'");
    auto data = BVData::bvData("data");
    auto room = data->nodeAdd("room");
    room->attrAdd("id", m_name);
    room->attrAdd("password", BVCommon::urlEncode(m_password));
    room->attrAdd("user_id", std::to_string(Models::BVModelCache::ownUserId()));
    sendServer("/chat/user_add", data, &BVChat::onEnter);
    return true;
}

bool BVChat::info()
{
    if (!m_enter)
        return false;
    // A request already under way counts as accepted, details already loaded as refused. Since
    // onEnter sets m_info as well, an entered room gets past both checks only after onSessionWake
    // has cleared the flags.
    if (m_infoRun)
        return true;
    if (m_info)
        return false;
    m_infoRun = true;
    logMsg("info '" + m_name + "'");
    auto data = BVData::bvData("data");
    data->nodeAdd("room")->attrAdd("id", m_name);
    sendServer("/chat/room_info", data, &BVChat::onInfo);
    return true;
}

bool BVChat::leave()
{
    if (!m_enter)
        return false;
    logMsg("leave '" + m_name + "'");
    auto data = BVData::bvData("data");
    auto room = data->nodeAdd("room");
    room->attrAdd("id", m_name);
    room->attrAdd("user_id", std::to_string(Models::BVModelCache::ownUserId()));
    sendServer("/chat/user_del", data, &BVChat::onLeave);
    return true;
}

bool BVChat::send(const BVChatMessagePtr& message)
{
    if (!m_enter || !message)
        return false;
    // The own user must be in the member list, which the enter answer or a later push fills. The
    // member object replaces whatever sender the caller had set.
    auto me = user(Models::BVModelCache::ownUserId());
    if (!me)
        return false;
    message->m_sender = me;
    // The cut comes before the encoding, so the limit counts the user's own characters and no
    // escape sequence is split; the prefix and the escapes come on top of it. "Hi" from an English
    // client goes out as "_lang=en_Hi".
    const std::string text = "_lang=" + language() + "_" + BVCommon::urlEncode(cutUtf16(message->m_text));
    auto data = BVData::bvData("data");
    auto m = data->nodeAdd("message");
    m->attrAdd("room_id", m_name);
    m->attrAdd("user_from_id", std::to_string(me->id()));
    std::string path;
    switch (message->m_type) {
    case BVChatMessage::typeRoomMessage:
        path = "/chat/room_message";
        m->attrAdd("personal", "0");
        break;
    case BVChatMessage::typeRoomGift:
        path = "/chat/room_gift";
        m->attrAdd("personal", "0");
        m->attrAdd("gift_id", std::to_string(message->m_gift));
        break;
    case BVChatMessage::typeUserMessage:
        // Personal messages travel on the personal-gift path with `personal` 0, as the server
        // takes them.
        path = "/chat/user_gift";
        m->attrAdd("user_to_id", std::to_string(message->m_receiver ? message->m_receiver->id() : 0));
        m->attrAdd("personal", "0");
        m->attrAdd("gift_id", std::to_string(message->m_gift));
        break;
    // Other types, typeUserGift among them, are refused here, before anything is sent.
    default:
        return false;
    }
    m->attrAdd("text", text);
    logMsg(message->m_type == BVChatMessage::typeRoomGift ? "send gift to room '" + m_name + "'"
                                                          : "send to room '" + m_name + "'");
    sendServer(path, data, &BVChat::onSend);
    return true;
}

// ---- Messages and members

BVChatMessagePtr BVChat::receive()
{
    // Takes the oldest message out of m_receive only; m_history keeps it. Null means either that
    // nothing waits or that the room is not entered, so check isEnter() to tell them apart.
    if (!m_enter || m_receive.empty())
        return nullptr;
    auto m = m_receive.front();
    m_receive.pop_front();
    return m;
}

Models::BVMUserPtr BVChat::user(int32_t id) const
{
    auto it = m_users.find(id);
    return it == m_users.end() ? nullptr : it->second;
}

// Clears the shared lists of all rooms, but an open room keeps its own m_history until its next
// enter or close.
void BVChat::historyClear()
{
    BVChatHistory::current()->rooms.clear();
}

void BVChat::trim(BVChatList& list) const
{
    // A negative cap means no limit and 0 keeps nothing. With a cap of 3, a list of 5 loses its
    // two oldest. Setting a cap does not trim by itself; it takes effect with the next message or
    // entry.
    if (m_historyLength < 0)
        return;
    while (list.size() > static_cast<size_t>(m_historyLength))
        list.pop_front();
}

void BVChat::messageToHistory(const BVChatMessagePtr& message)
{
    if (!message)
        return;
    // The three lists share one message object, so a later change to it shows in each. The shared
    // list is trimmed with this object's cap, so a small cap here also shortens what later entries
    // can show.
    auto& room = BVChatHistory::current()->rooms[m_name];
    for (BVChatList* list : {&m_receive, &m_history, &room}) {
        list->push_back(message);
        trim(*list);
    }
    logMsg("#MESSAGE_TAG_BEGIN#" + message->toXmlLog() + "#MESSAGE_TAG_END#");
}

void BVChat::post(const BVChatMessagePtr& m, int64_t error)
{
    eventSend(eventName(), m, error);
}

// ---- Answers

void BVChat::fillUsers(const BVDataPtr& answer)
{
    auto users = answer ? answer->node("room.users") : nullptr;
    // Only adds or replaces, never removes, so a caller that wants a fresh list clears m_users
    // first. Entries without an id or with id 0 are skipped, which keeps 0 free to mean "no user".
    for (int32_t i = 0; users && i < users->nodeCount(); ++i) {
        auto u = users->node(i);
        if (!u || !u->isAttr("id"))
            continue;
        int32_t id = u->attrInt("id");
        if (id != 0)
            m_users[id] = BVMUser::bvUser(id);
    }
}

void BVChat::onEnter(const BVEventPtr& e)
{
    auto cmd = commandOf(e);
    // The event carries the request's own element, so its room id tells an answer for this room
    // from a late one for a name since closed. Once entered, a second answer is dropped.
    if (!isOpen() || m_enter || !cmd || cmd->attrStr("room.id").value_or("") != m_name)
        return;
    const int64_t error = eventError(e);
    auto& rooms = BVChatHistory::current()->rooms;
    // The room's earlier messages are copied before messageToHistory runs. That keeps the list
    // oldest first; copied afterwards, they would already include the new enter message and it
    // would appear twice.
    if (auto it = rooms.find(m_name); it != rooms.end())
        m_history.insert(m_history.end(), it->second.begin(), it->second.end());
    else
        rooms[m_name];
    trim(m_history);
    auto m = BVChatMessage::bvMessage(m_name, BVChatMessage::typeEnter, "", BVMUser::bvMe(), nullptr, "", 0);
    if (error == 0) {
        messageToHistory(m);
        // State, members and push subscriptions are all in place before the post below, so a
        // listener that reacts to the enter message can send or read the members.
        m_enter = m_info = true;
        fillUsers(answerOf(e));
        pushesSign(true);
    }
    post(m, error);
}

void BVChat::onInfo(const BVEventPtr& e)
{
    // Cleared before any check, so an answer that is dropped or failed does not block the next
    // info request.
    m_infoRun = false;
    auto cmd = commandOf(e);
    if (!isOpen() || !m_enter || !cmd || cmd->attrStr("room.id").value_or("") != m_name)
        return;
    const int64_t error = eventError(e);
    // fillUsers only adds, so without this, members missing from the new answer would linger.
    m_users.clear();
    auto m = BVChatMessage::bvMessage(m_name, BVChatMessage::typeInfo, "");
    if (error == 0) {
        messageToHistory(m);
        m_enter = m_info = true;
        fillUsers(answerOf(e));
    }
    post(m, error);
}

void BVChat::onLeave(const BVEventPtr& e)
{
    auto cmd = commandOf(e);
    if (!isOpen() || !cmd || cmd->attrStr("room.id").value_or("") != m_name)
        return;
    // The leaving member is found by the id that the request carried; if it is not in the list,
    // the answer ends here without a post.
    auto member = user(cmd->attrInt("room.user_id"));
    if (!member)
        return;
    const int64_t error = eventError(e);
    auto m = BVChatMessage::bvMessage(m_name, BVChatMessage::typeLeave, "", member, nullptr, "", 0);
    // A refused leave changes nothing: the room stays entered, its pushes keep coming and only the
    // error is posted.
    if (error == 0) {
        messageToHistory(m);
        pushesSign(false);
        m_enter = m_info = false;
    }
    post(m, error);
}

void BVChat::onSend(const BVEventPtr& e)
{
    auto cmd = commandOf(e);
    if (!isOpen() || !cmd || cmd->attrStr("message.room_id").value_or("") != m_name)
        return;
    auto from = user(cmd->attrInt("message.user_from_id"));
    // Both ends must be members and id 0 is never in the list, so only a send to a known receiver
    // yields a message here.
    auto to = user(cmd->attrInt("message.user_to_id"));
    if (!from || !to)
        return;
    const int64_t error = eventError(e);
    std::string text;
    std::optional<std::string> path;
    // The text is read back from the request, undoing the encoding and language prefix that send
    // added. A path found on the way is not used.
    readText(cmd->attrStr("message.text").value_or(""), text, path);
    auto m = BVChatMessage::bvMessage(m_name, BVChatMessage::typeSend, "", from, to, text, 0);
    if (error == 0)
        messageToHistory(m);
    post(m, error);
}

// ---- Pushes

void BVChat::pushesSign(bool on)
{
    using Handler = void (BVChat::*)(const BVEventPtr&);
    const Handler handlers[] = {&BVChat::onUserAdd,     &BVChat::onUserDel,  &BVChat::onRoomMessage, &BVChat::onRoomGift,
                                &BVChat::onUserMessage, &BVChat::onUserGift, &BVChat::onRoomDel};
    for (size_t i = 0; i < std::size(kPushes); ++i) {
        if (on)
            eventSign(kPushes[i], handlers[i]);
        else
            eventUnsign(kPushes[i], handlers[i]);
    }
}

BVDataPtr BVChat::pushFor(const BVEventPtr& e, const char* node) const
{
    auto r = requestOf(e);
    // Answers are left to the handlers given with their requests; a push brings its content in the
    // command element.
    if (!r || r->isMsg() || !m_enter)
        return nullptr;
    auto cmd = r->cmd();
    auto n = cmd ? cmd->node(node) : nullptr;
    if (!n)
        return nullptr;
    // A room element names itself in "id". In user and message elements the room stands in
    // "room_id", since a user's "id" is the member's own.
    const char* roomAttr = std::string_view(node) == "room" ? "id" : "room_id";
    if (n->attrStr(roomAttr).value_or("") != m_name)
        return nullptr;
    return n;
}

void BVChat::readText(const std::string& raw, std::string& text, std::optional<std::string>& path) const
{
    std::string decoded = BVCommon::urlDecode(raw);
    text = stripLang(decoded);
    path.reset();
    // Only a decoded text that begins with "<data>" and goes on after it is tried as an
    // invitation. What send writes starts with "_lang=", so markup typed by a user stays plain
    // text.
    if (decoded.size() < 7 || decoded.compare(0, 6, "_lang=") == 0 || decoded.compare(0, 6, "<data>") != 0)
        return;
    auto tree = BVData::bvData("data");
    // text already holds the decoded string and path is empty, so an invitation that does not
    // parse is shown as an ordinary message.
    if (!tree->fromString(decoded)) {
        logMsg("invitation does not parse");
        return;
    }
    auto handle = tree->attrStr("invite.handle").value_or("");
    auto room = tree->attrStr("invite.room").value_or("");
    auto model = std::make_shared<Models::BVMRoom>("/" + handle + "/" + room);
    std::string format = localizable("chat.invite", "{0}: {1}, {2}");
    format = replaceAll(format, "{0}", model->m_name);
    format = replaceAll(format, "{1}", tree->attrStr("invite.count").value_or(""));
    // The attribute is in hundredths: 250 is shown as "2.5" and 300 as "3".
    format = replaceAll(format, "{2}", realText(tree->attrDouble("invite.bet") / 100.0));
    // The format may spell a line break as a backslash and an "n"; here it becomes a real one.
    text = replaceAll(format, "\\n", "\n");
    path = "/" + handle + "/" + room + "/" + tree->attrStr("invite.id").value_or("");
}

void BVChat::onUserAdd(const BVEventPtr& e)
{
    auto n = pushFor(e, "user");
    if (!n)
        return;
    int32_t id = n->attrInt("id");
    // A member already listed ends here, so a repeated push neither replaces the user object nor
    // posts a second message.
    if (id == 0 || user(id))
        return;
    auto u = BVMUser::bvUser(id);
    m_users[id] = u;
    const int64_t error = eventError(e);
    auto m = BVChatMessage::bvMessage(m_name, BVChatMessage::typeUserAdd, "", u, nullptr, "", 0);
    if (error == 0)
        messageToHistory(m);
    post(m, error);
}

void BVChat::onUserDel(const BVEventPtr& e)
{
    auto n = pushFor(e, "user");
    auto u = n ? user(n->attrInt("id")) : nullptr;
    if (!u)
        return;
    // u was looked up before the erase and shares ownership, so the member can still be named in
    // the message.
    m_users.erase(u->id());
    const int64_t error = eventError(e);
    auto m = BVChatMessage::bvMessage(m_name, BVChatMessage::typeUserDel, "", u, nullptr, "", 0);
    if (error == 0)
        messageToHistory(m);
    post(m, error);
}

// The common path of the four message pushes. A sender who is not in the member list is dropped
// without a post, and so is a personal push whose receiver is not; for room pushes the receiver
// stays null.
void BVChat::pushMessage(const BVEventPtr& e, int32_t type, bool personal, bool gift)
{
    auto n = pushFor(e, "message");
    auto from = n ? user(n->attrInt("user_from_id")) : nullptr;
    if (!from)
        return;
    // An ignored sender's words vanish without a trace.
    if (from->ignore())
        return;
    Models::BVMUserPtr to;
    if (personal) {
        to = user(n->attrInt("user_to_id"));
        if (!to)
            return;
    }
    std::string text;
    std::optional<std::string> path;
    readText(n->attrStr("text").value_or(""), text, path);
    // Only a room message may carry an invitation; the other types keep the readable text but lose
    // the path.
    if (type != BVChatMessage::typeRoomMessage)
        path.reset();
    const int64_t error = eventError(e);
    // An invitation keeps the type of a room message, so a set m_path is what tells it from
    // ordinary text.
    auto m = path ? BVChatMessage::bvMessage(m_name, type, "", from, to, text, 0, path)
                  : BVChatMessage::bvMessage(m_name, type, "", from, to, text, gift ? n->attrInt("gift") : 0);
    if (error == 0)
        messageToHistory(m);
    post(m, error);
}

void BVChat::onRoomMessage(const BVEventPtr& e)
{
    pushMessage(e, BVChatMessage::typeRoomMessage, false, false);
}

void BVChat::onRoomGift(const BVEventPtr& e)
{
    pushMessage(e, BVChatMessage::typeRoomGift, false, true);
}

void BVChat::onUserMessage(const BVEventPtr& e)
{
    pushMessage(e, BVChatMessage::typeUserMessage, true, false);
}

void BVChat::onUserGift(const BVEventPtr& e)
{
    pushMessage(e, BVChatMessage::typeUserGift, true, true);
}

void BVChat::onRoomDel(const BVEventPtr& e)
{
    if (!pushFor(e, "room"))
        return;
    const int64_t error = eventError(e);
    auto m = BVChatMessage::bvMessage(m_name, BVChatMessage::typeRoomDel, "");
    if (error == 0) {
        messageToHistory(m);
        pushesSign(false);
        // m_name is kept, so the object is still open on the room and enter may be called again.
        m_enter = m_info = false;
    }
    post(m, error);
}

// ---- Session events

void BVChat::onSessionSleep(const BVEventPtr&)
{
    // Holds the moment the sleep or disconnect was reported, not a duration; 0 means none since
    // the last wake.
    m_sleep = BVCommon::now();
}

void BVChat::onSessionWake(const BVEventPtr&)
{
    m_sleep = 0;
    // Members may have changed meanwhile, so info is allowed again, even if an earlier request
    // never got its answer. m_enter stays set: a wake does not enter the room anew.
    m_info = m_infoRun = false;
}

void BVChat::onSessionClose(const BVEventPtr& e)
{
    // Only a session closed without an error ends the room. After a failure the name, members and
    // subscriptions stay, so a later reconnect event still finds them.
    if (e && e->m_error == 0)
        close();
}

} // namespace BV::Social
