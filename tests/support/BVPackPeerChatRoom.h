#pragma once
// The common room "1" and a friend, as the local game service plays them: the room has a few
// members of its own, one of whom says a line with emoticons whenever say() is called (the
// service calls it every few seconds from its own thread); the user's contact list holds one
// online friend who answers every private message sent to it. Thread-safe through the hub.

#include "tests/support/BVPackPeerChat.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace BV::Test {

class BVChatRoomLife {
public:
    struct Config {
        std::string room = "1";
        std::vector<int32_t> members{101, 102, 103};
        int32_t talker = 101;
        int32_t friendId = 102;
    };
    // Seats the members, befriends `uid` with the friend and makes the friend answer.
    BVChatRoomLife(BVPackPeer& peer, std::shared_ptr<BVChatHub> hub, int32_t uid, Config config);
    ~BVChatRoomLife();

    // The talker says its next line to the room.
    void say();
    // say() every `periodMs` on a thread of its own until stop() or destruction.
    void start(int32_t periodMs);
    void stop();
    // The friend's answer to a text.
    static std::string answer(const std::string& text);
    // The talker's lines, said in turn.
    static const std::vector<std::string>& lines();

private:
    void deliver(const BVChatRelay::Reply& reply);

    BVPackPeer& m_peer;
    std::shared_ptr<BVChatHub> m_hub;
    int32_t m_uid;
    Config m_config;
    size_t m_next = 0;
    std::thread m_thread;
    std::mutex m_wait;
    std::condition_variable m_wake;
    bool m_stop = false;
};

} // namespace BV::Test
