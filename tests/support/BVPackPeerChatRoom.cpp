/*
 * Plays a few users in a hub's room: one speaks on a timer and one answers private messages. Their
 * words enter the relay as ordinary requests, so clients get the same pushes as for a real user.
 * The hub's mutex guards the relay and the line counter, and a second mutex guards the stop flag.
 * start() runs say() on a thread, which stop() ends and joins.
 */
#include "tests/support/BVPackPeerChatRoom.h"

#include "core/BVCommon.h"
#include "core/BVData.h"

#include <chrono>

namespace BV::Test {

using Common::BVCommon;

BVChatRoomLife::BVChatRoomLife(BVPackPeer& peer, std::shared_ptr<BVChatHub> hub, int32_t uid, Config config)
    : m_peer(peer), m_hub(std::move(hub)), m_uid(uid), m_config(std::move(config))
{
    {
        std::lock_guard<std::mutex> lock(m_hub->mutex);
        for (int32_t m : m_config.members) {
            // These calls set the relay's state directly and cause no pushes.
            m_hub->relay.join(m_config.room, m);
            m_hub->relay.online(m, true);
        }
        m_hub->relay.contact(m_uid, m_config.friendId, "friend");
        m_hub->relay.contact(m_config.friendId, m_uid, "friend");
    }
    // A private message to the friend is answered at once, after the relay has passed it on.
    const int32_t me = m_uid, friendId = m_config.friendId;
    // The handler captures copies instead of `this`, so it keeps the hub alive and does not depend
    // on this object's lifetime.
    auto hubRef = m_hub;
    m_peer.respond("/contact/send", [hubRef, me, friendId](const BVPackPeer::Command& c) -> std::optional<std::string> {
        std::lock_guard<std::mutex> lock(hubRef->mutex);
        auto reply = hubRef->relay.request(me, c.path, c.text);
        auto route = [&](const BVChatRelay::Reply& r) {
            for (const auto& p : r.pushes)
                if (auto it = hubRef->peers.find(p.user); it != hubRef->peers.end())
                    it->second->push(p.path, p.payload);
        };
        // Sent first, so the user sees its own message before the friend's answer.
        route(reply);
        auto e = Common::BVData::bvDataFromString(c.text);
        if (!reply.error && e && e->attrInt("contact.user") == friendId) {
            const std::string said = BVCommon::urlDecode(e->attrStr("contact.message").value_or(""));
            // The id must be the friend's, since the relay refuses a contact request whose id is
            // not the sender's. A decoded "hi" comes back as "Got it: hi :-)", encoded again.
            const std::string back = "<data><contact id=\"" + std::to_string(friendId) + "\" user=\"" + std::to_string(me) +
                                     "\" message=\"" + BVCommon::urlEncode(answer(said)) + "\" context=\"\"/></data>";
            route(hubRef->relay.request(friendId, "/contact/send", back));
        }
        return reply.error ? BVPackPeer::error(c, reply.error) : BVPackPeer::ok(c, reply.inner);
    });
}

BVChatRoomLife::~BVChatRoomLife() { stop(); }

const std::vector<std::string>& BVChatRoomLife::lines()
{
    static const std::vector<std::string> list = {
        "Hello everyone :-) (y)", "Who is up for a game? ;-)", "That was close :-( but fun =))",
        "Good luck at the tables (h) (F)", "Coffee break ~cf then back :-D",
    };
    return list;
}

std::string BVChatRoomLife::answer(const std::string& text)
{
    return "Got it: " + text + " :-)";
}

// Takes no lock itself: the caller must hold the hub's mutex.
void BVChatRoomLife::deliver(const BVChatRelay::Reply& reply)
{
    for (const auto& p : reply.pushes)
        if (auto it = m_hub->peers.find(p.user); it != m_hub->peers.end())
            it->second->push(p.path, p.payload);
}

void BVChatRoomLife::say()
{
    std::lock_guard<std::mutex> lock(m_hub->mutex);
    // Wraps around: with five lines, the sixth call says the first again.
    const std::string& line = lines()[m_next++ % lines().size()];
    const std::string element = "<data><message room_id=\"" + m_config.room + "\" user_from_id=\"" +
                                std::to_string(m_config.talker) + "\" personal=\"0\" text=\"_lang=en_" +
                                BVCommon::urlEncode(line) + "\"/></data>";
    deliver(m_hub->relay.request(m_config.talker, "/chat/room_message", element));
}

void BVChatRoomLife::start(int32_t periodMs)
{
    // Ends an earlier thread first, as assigning to a std::thread that is still joinable
    // terminates the program.
    stop();
    m_stop = false;
    m_thread = std::thread([this, periodMs] {
        std::unique_lock<std::mutex> lock(m_wait);
        // Each timeout says one line, so the first comes after a full period. A stop ends the wait
        // at once.
        while (!m_wake.wait_for(lock, std::chrono::milliseconds(periodMs), [this] { return m_stop; })) {
            // Released while speaking, so stop() can set the flag even if say() is waiting for the
            // hub.
            lock.unlock();
            say();
            lock.lock();
        }
    });
}

void BVChatRoomLife::stop()
{
    {
        // Under the lock the flag cannot change between the waiter's check and its sleep, which
        // would lose the wake-up.
        std::lock_guard<std::mutex> lock(m_wait);
        m_stop = true;
    }
    m_wake.notify_all();
    // Skipped when no thread runs, so stop() may be repeated. Do not call it holding the hub's
    // mutex: say() may be waiting for it, and the join would never return.
    if (m_thread.joinable())
        m_thread.join();
}

} // namespace BV::Test
