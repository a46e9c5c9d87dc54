#pragma once
// The chat and contact side of the game service, as the scripted peers play it.
// BVChatRelay keeps the rooms with their members and passwords, and per user the presence and
// the contact list (relation words by user); a request of one user gives its answer and the
// pushes it causes, addressed by user id. BVChatHub joins the peers of several clients (one
// user each) to one relay and routes each push to its user's peer. serveChat() hooks a peer's
// "/chat/", "/contact/" and purchase paths to a hub; servePromotion() answers "/promotion.php"
// on the peer's authentication host (TLS), the cgi host the locator names.
// The relay is not thread-safe; the hub serialises it under its lock.

#include "tests/support/BVPackPeer.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace BV::Test {

class BVChatRelay {
public:
    static constexpr int32_t kNotMember = 4001;
    static constexpr int32_t kBadPassword = 4002;
    static constexpr int32_t kBadRequest = 4003;

    struct Push {
        int32_t user = 0;
        std::string path;
        std::string payload;
    };
    struct Reply {
        int32_t error = 0;
        std::string inner;
        std::vector<Push> pushes;
    };

    // A room that asks for a password (others are made on first entry).
    void room(const std::string& name, const std::string& password) { m_rooms[name].password = password; }
    // `owner`'s list holds `other` as "friend", "neutral", "enemy" or "ignore".
    void contact(int32_t owner, int32_t other, const std::string& relation) { m_users[owner].contacts[other] = relation; }
    void online(int32_t user, bool on) { m_users[user].online = on; }
    // `user` sits in the room as if it had entered (a member the service plays itself).
    void join(const std::string& room, int32_t user) { m_rooms[room].members.insert(user); }
    std::vector<int32_t> members(const std::string& room) const;
    size_t requestCount() const { return m_requests; }

    // `element` is the request element as received (its children carry the payload).
    Reply request(int32_t user, const std::string& path, const std::string& element);

private:
    struct Room {
        std::string password;
        std::set<int32_t> members;
    };
    struct User {
        bool online = false;
        std::map<int32_t, std::string> contacts;
    };
    Reply chat(int32_t user, const std::string& path, const std::string& element);
    Reply contacts(int32_t user, const std::string& path, const std::string& element);
    std::vector<int32_t> watchers(int32_t user) const;

    std::map<std::string, Room> m_rooms;
    std::map<int32_t, User> m_users;
    int64_t m_guid = 0;
    size_t m_requests = 0;
};

struct BVChatHub {
    std::mutex mutex;
    BVChatRelay relay;
    std::map<int32_t, BVPackPeer*> peers;
};

// Serves the relay's paths on `peer` for the signed-in user `uid`.
void serveChat(BVPackPeer& peer, const std::shared_ptr<BVChatHub>& hub, int32_t uid);

// The promotion endpoint: what it was asked, and the ids it skips or refuses when asked to
// grant awards (the others it adds).
struct BVPromotionScript {
    std::mutex mutex;
    std::vector<std::string> bodies;
    std::set<std::string> skip;
    std::set<std::string> refuse;
    std::string lists = "<awards/><gifts/>";
};
void servePromotion(BVPackPeer& peer, const std::shared_ptr<BVPromotionScript>& script);

} // namespace BV::Test
