/*
 * Answers chat, contact, purchase and promotion requests by reading their XML and building reply
 * strings. request() hands each one to chat() or contacts(), which update the rooms or users and
 * return an error or an answer together with the pushes, sending nothing themselves. serveChat()
 * does the sending and holds the hub's lock over both the relay call and the routing, so its
 * requests are handled one at a time. servePromotion() shares none of that state and works from
 * its script under the script's own lock.
 */
#include "tests/support/BVPackPeerChat.h"

#include "core/BVCommon.h"
#include "core/BVData.h"

namespace BV::Test {

using Common::BVCommon;
using Common::BVData;

namespace {

// A null root and a missing attribute both give an empty string, so callers cannot tell them from
// an empty value.
std::string attr(const Common::BVDataPtr& root, const char* path)
{
    return root ? root->attrStr(path).value_or("") : std::string();
}

// Adds the quotes only; the value must already be fit to stand in an attribute.
std::string q(const std::string& s)
{
    return "\"" + s + "\"";
}

} // namespace

std::vector<int32_t> BVChatRelay::members(const std::string& room) const
{
    // Looks the room up with find(), so asking about an unknown room does not create it. The ids
    // come out in ascending order, as the set holds them.
    auto it = m_rooms.find(room);
    return it == m_rooms.end() ? std::vector<int32_t>{} : std::vector<int32_t>(it->second.members.begin(), it->second.members.end());
}

BVChatRelay::Reply BVChatRelay::request(int32_t user, const std::string& path, const std::string& element)
{
    // Refused requests count too.
    ++m_requests;
    if (path.rfind("/chat/", 0) == 0)
        return chat(user, path, element);
    return contacts(user, path, element);
}

BVChatRelay::Reply BVChatRelay::chat(int32_t user, const std::string& path, const std::string& element)
{
    Reply r;
    auto e = BVData::bvDataFromString(element);
    // These three paths name the room in a "room" element; the others name it in the message.
    const std::string roomId = path == "/chat/user_add" || path == "/chat/user_del" || path == "/chat/room_info"
                                   ? attr(e, "room.id")
                                   : attr(e, "message.room_id");
    if (!e || roomId.empty()) {
        r.error = kBadRequest;
        return r;
    }
    auto usersOf = [&](const Room& room) {
        std::string s = "<room id=" + q(roomId) + "><users>";
        for (int32_t m : room.members)
            s += "<user id=\"" + std::to_string(m) + "\"/>";
        return s + "</users></room>";
    };
    // Queues the push for the members as they are at the call, so changing the set before or after
    // it decides who hears. Passing 0 as `except` is meant to leave nobody out.
    auto toAll = [&](const Room& room, const std::string& p, const std::string& payload, int32_t except) {
        for (int32_t m : room.members)
            if (m != except)
                r.pushes.push_back({m, p, payload});
    };
    // Entry is handled before the membership check below, as a newcomer is not a member yet.
    if (path == "/chat/user_add") {
        // Creates an unknown room with an empty password, which only an empty password in the
        // request matches.
        auto& room = m_rooms[roomId];
        if (BVCommon::urlDecode(attr(e, "room.password")) != room.password) {
            r.error = kBadPassword;
            return r;
        }
        // insert() reports true only for a newcomer: someone entering again gets the user list,
        // but the others are not told twice.
        if (room.members.insert(user).second)
            toAll(room, "/chat/user_add", "<user room_id=" + q(roomId) + " id=\"" + std::to_string(user) + "\"/>", user);
        r.inner = usersOf(room);
        return r;
    }
    auto it = m_rooms.find(roomId);
    // From here on the room must exist and the sender must be in it.
    if (it == m_rooms.end() || !it->second.members.count(user)) {
        r.error = kNotMember;
        return r;
    }
    auto& room = it->second;
    if (path == "/chat/room_info") {
        r.inner = usersOf(room);
    } else if (path == "/chat/user_del") {
        // Erased before the push, so the one who leaves is not notified. The room stays with its
        // password even when its last member has gone.
        room.members.erase(user);
        toAll(room, "/chat/user_del", "<user room_id=" + q(roomId) + " id=\"" + std::to_string(user) + "\"/>", 0);
    } else if (path == "/chat/room_message" || path == "/chat/room_gift") {
        std::string payload = "<message room_id=" + q(roomId) + " user_from_id=\"" + std::to_string(user) +
                              "\" text=" + q(attr(e, "message.text"));
        if (path == "/chat/room_gift")
            payload += " gift=" + q(attr(e, "message.gift_id"));
        // Nobody is left out, so the sender receives its own line back as a push.
        toAll(room, path, payload + "/>", 0);
    } else if (path == "/chat/user_gift") {
        // A personal line: a personal message without a gift, a personal gift with one.
        int32_t to = e->attrInt("message.user_to_id");
        // The receiver must sit in the same room, not merely exist.
        if (!room.members.count(to)) {
            r.error = kNotMember;
            return r;
        }
        const std::string gift = attr(e, "message.gift_id");
        // A gift id of "0" means no gift: it goes out as "/chat/user_message" without a gift
        // attribute, while "17" goes out as "/chat/user_gift" with gift="17".
        const bool isGift = !gift.empty() && gift != "0";
        std::string payload = "<message room_id=" + q(roomId) + " user_from_id=\"" + std::to_string(user) +
                              "\" user_to_id=\"" + std::to_string(to) + "\" text=" + q(attr(e, "message.text"));
        if (isGift)
            payload += " gift=" + q(gift);
        payload += "/>";
        const std::string p = isGift ? "/chat/user_gift" : "/chat/user_message";
        r.pushes.push_back({to, p, payload});
        // The sender gets a copy, except when writing to itself, where the push above has already
        // reached it.
        if (to != user)
            r.pushes.push_back({user, p, payload});
    } else {
        r.error = kBadRequest;
    }
    return r;
}

std::vector<int32_t> BVChatRelay::watchers(int32_t user) const
{
    std::vector<int32_t> out;
    // Looks through the other users' lists, not the user's own. The relation word does not matter,
    // so someone who holds the user as "ignore" is told as well.
    for (const auto& [id, u] : m_users)
        if (id != user && u.online && u.contacts.count(user))
            out.push_back(id);
    return out;
}

BVChatRelay::Reply BVChatRelay::contacts(int32_t user, const std::string& path, const std::string& element)
{
    Reply r;
    auto e = BVData::bvDataFromString(element);
    // Both the name of the element the request must carry and, for purchases, the prefix of the
    // attribute paths read below. Any path that is not a purchase counts as "contact".
    const std::string kind = path == "/award/buy" ? "award" : path == "/gift/buy" ? "gift" : "contact";
    if (!e || !e->node(kind)) {
        r.error = kBadRequest;
        return r;
    }
    const std::string me = std::to_string(user);
    // The server speaks only for the signed-in user.
    if (kind == "contact" && e->attrInt("contact.id") != user) {
        r.error = kBadRequest;
        return r;
    }
    // Creates the user's record on its first accepted request. Other users are looked up with
    // find(), which adds none.
    auto& self = m_users[user];
    // The answer and the pushes of one request share this number. A request refused further down
    // has already used one up.
    const std::string guid = std::to_string(++m_guid);
    if (path == "/contact/online" || path == "/contact/offline") {
        const bool on = path == "/contact/online";
        self.online = on;
        r.inner = "<contact id=" + q(me) + " guid=" + q(guid) + "/>";
        // Watchers are told on each such request, even when the state was already the same.
        for (int32_t w : watchers(user))
            r.pushes.push_back({w, path, "<contact guid=" + q(guid) + " user=" + q(me) + "/>"});
    } else if (path == "/contact/obtain") {
        // Friends, neutrals and enemies, in that order. A contact with another relation, such as
        // "ignore", falls into no group and is missing from the answer.
        std::string groups[3];
        for (const auto& [other, relation] : self.contacts) {
            auto it = m_users.find(other);
            // A contact the relay has no record of counts as offline.
            const bool on = it != m_users.end() && it->second.online;
            const std::string row = "<contact user=\"" + std::to_string(other) + "\" state=" + q(on ? "online" : "offline") + "/>";
            if (relation == "friend")
                groups[0] += row;
            else if (relation == "neutral")
                groups[1] += row;
            else if (relation == "enemy")
                groups[2] += row;
        }
        r.inner = "<contact id=" + q(me) + " guid=" + q(guid) + "><friends>" + groups[0] + "</friends><neutrals>" +
                  groups[1] + "</neutrals><enemies>" + groups[2] + "</enemies></contact>";
    } else if (path == "/contact/add" || path == "/contact/change" || path == "/contact/del") {
        const int32_t other = e->attrInt("contact.user");
        const std::string type = attr(e, "contact.type");
        if (other == 0 || other == user) {
            r.error = kBadRequest;
            return r;
        }
        // Adding and changing do the same: the relation is created or overwritten. Deleting
        // someone who is not in the list still succeeds.
        if (path == "/contact/del")
            self.contacts.erase(other);
        else
            self.contacts[other] = type;
        auto it = m_users.find(other);
        const bool on = it != m_users.end() && it->second.online;
        r.inner = "<contact id=" + q(me) + " guid=" + q(guid) + " user=\"" + std::to_string(other) + "\" type=" + q(type) + "/>";
        // Only the requester is notified, with the contact's current state; the other user hears
        // nothing.
        r.pushes.push_back({user, path, "<contact id=" + q(me) + " guid=" + q(guid) + " user=\"" + std::to_string(other) +
                                            "\" type=" + q(type) + " state=" + q(on ? "online" : "offline") + "/>"});
    } else if (path == "/contact/send") {
        const int32_t other = e->attrInt("contact.user");
        if (other == 0) {
            r.error = kBadRequest;
            return r;
        }
        const std::string message = attr(e, "contact.message"), context = attr(e, "contact.context");
        r.inner = "<contact id=" + q(me) + " guid=" + q(guid) + " user=\"" + std::to_string(other) + "\" message=" +
                  q(message) + " context=" + q(context) + "/>";
        // Neither a contact entry nor presence is required. Both sides get the same text under
        // "/contact/message", not under the request's path.
        const std::string payload = "<contact guid=" + q(guid) + " userFrom=" + q(me) + " userTo=\"" +
                                    std::to_string(other) + "\" message=" + q(message) + " context=" + q(context) +
                                    " message_new=\"1\"/>";
        r.pushes.push_back({other, "/contact/message", payload});
        if (other != user)
            r.pushes.push_back({user, "/contact/message", payload});
    } else if (kind != "contact") {
        // The attribute paths follow the kind: a gift reads "gift.user_to", "gift.user_from",
        // "gift.info" and "gift.gift".
        const int32_t other = e->attrInt(kind + ".user_to");
        if (e->attrInt(kind + ".user_from") != user || other == 0) {
            r.error = kBadRequest;
            return r;
        }
        // The buyer's answer carries the info text, while the receiver's push carries the
        // attribute named after the kind. The buyer gets no push.
        r.inner = "<contact id=" + q(me) + " guid=" + q(guid) + " user=\"" + std::to_string(other) + "\" message=" +
                  q(attr(e, (kind + ".info").c_str())) + "/>";
        r.pushes.push_back({other, "/contact/message_" + kind,
                            "<contact guid=" + q(guid) + " userFrom=" + q(me) + " message=" +
                                q(attr(e, (kind + "." + kind).c_str())) + " message_new=\"1\"/>"});
    } else {
        r.error = kBadRequest;
    }
    return r;
}

void serveChat(BVPackPeer& peer, const std::shared_ptr<BVChatHub>& hub, int32_t uid)
{
    {
        std::lock_guard<std::mutex> lock(hub->mutex);
        // The hub keeps a bare pointer, so the peer must outlive the requests routed through this
        // hub. A second call with the same uid replaces the first peer.
        hub->peers[uid] = &peer;
    }
    for (const char* path : {"/chat/user_add", "/chat/user_del", "/chat/room_info", "/chat/room_message",
                             "/chat/room_gift", "/chat/user_gift", "/contact/online", "/contact/offline",
                             "/contact/obtain", "/contact/add", "/contact/change", "/contact/del", "/contact/send",
                             "/award/buy", "/gift/buy"})
        peer.respond(path, [hub, uid](const BVPackPeer::Command& c) -> std::optional<std::string> {
            // Held until the pushes are out, so those of two requests do not mix. push() must not
            // lock this mutex again on the same thread.
            std::lock_guard<std::mutex> lock(hub->mutex);
            auto reply = hub->relay.request(uid, c.path, c.text);
            // Pushes leave before the answer, as the server's one connection would carry them.
            for (const auto& p : reply.pushes)
                if (auto it = hub->peers.find(p.user); it != hub->peers.end())
                    it->second->push(p.path, p.payload);
            // A refused request has no pushes, as the relay sets its errors before adding any.
            // Pushes to users without a peer are dropped.
            return reply.error ? BVPackPeer::error(c, reply.error) : BVPackPeer::ok(c, reply.inner);
        });
}

void servePromotion(BVPackPeer& peer, const std::shared_ptr<BVPromotionScript>& script)
{
    peer.authPeer().handle("/promotion.php", [script](const BVPeer::Request& req) {
        std::lock_guard<std::mutex> lock(script->mutex);
        // Recorded before parsing, so a test also sees bodies that cannot be read.
        script->bodies.push_back(req.body);
        auto data = BVData::bvDataFromString(req.body);
        const std::string cm = attr(data, "notify.cm");
        std::string inner;
        if (cm == "list_mobile") {
            inner = script->lists;
        } else if (cm == "add_award") {
            std::string add, skip, refuse;
            for (const auto& id : BVCommon::stringToArray(attr(data, "notify.award.ids"), ",")) {
                // An id in both sets counts as skipped. With ids "3,5,8", skip {5} and refuse {8},
                // the answer has add="3", skip="5" and error="8".
                std::string& to = script->skip.count(id) ? skip : script->refuse.count(id) ? refuse : add;
                to += (to.empty() ? "" : ",") + id;
            }
            inner = "<awards add=" + q(add) + " skip=" + q(skip) + " error=" + q(refuse) + "/>";
        } else if (cm != "add_approve_mobile") {
            // An unknown or missing command is refused inside a normal 200 answer.
            // "add_approve_mobile" passes with an empty notify element.
            return BVPeer::Answer::of(200, "<error id=\"1\"/>");
        }
        return BVPeer::Answer::of(200, "<data><notify>" + inner + "</notify></data>");
    });
}

} // namespace BV::Test
