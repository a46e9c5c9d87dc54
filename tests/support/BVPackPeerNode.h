#pragma once
// BVPackPeerNode: the game node as the external adapter meets it: a WebSocket of its own on
// loopback over TLS (the test CA's certificate), speaking the node's frames: "pack" elements
// stamped with len and seq, each followed by a zero byte. Requests are recorded as they come
// and answered by responders chosen by path suffix (default: an empty answer); a responder
// may hold its answer, which the test then sends, in any order, with answer(). The node also
// pushes commands and raw bytes, and may hand out a key with its first pack.
// All operations are safe from any thread; responders and followers run on the peer's io
// thread under the node's lock, so they must not call the node themselves.

#include "tests/peer/BVPeer.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace BV::Test {

class BVPackPeerNode {
public:
    struct Command {
        int32_t id = 0;
        std::string path;
        std::string text; // the request element as received
        size_t conn = 0;
    };
    // The answer's children, or none to hold the answer until answer().
    using Responder = std::function<std::optional<std::string>(const Command&)>;

    BVPackPeerNode();
    ~BVPackPeerNode();

    BVPeer& peer() { return *m_peer; }
    // "wss://127.0.0.1:PORT/" + handle + "/".
    std::string url(const std::string& handle) const;
    // What a locator names as the node host: "127.0.0.1:PORT".
    std::string host() const;

    void respond(const std::string& suffix, Responder responder);
    // Server commands ("cmd_stc" elements) that go in the same pack after the answer.
    using Follower = std::function<std::string(const Command&)>;
    void follow(const std::string& suffix, Follower follower);
    // A "cmd_stc" element as the node writes it.
    static std::string command(const std::string& path, const std::string& children = {});
    void hold(const std::string& suffix);
    // The key the node's first pack on each connection carries (none: no key).
    void key(std::optional<std::string> key);

    std::vector<Command> commands() const;
    std::vector<Command> commands(const std::string& suffix) const;
    // Frames that broke the node's own checks (bad stamps, not XML).
    std::vector<std::string> violations() const;
    bool waitCommands(const std::string& suffix, size_t count, int64_t timeoutMs = 5000) const;

    // Sends the held answer to the request id (children as given), false when none is held.
    bool answer(int32_t id, const std::string& children = {}, int32_t error = 0);
    // A server command to the client on connection conn.
    bool push(size_t conn, const std::string& path, const std::string& children = {});
    bool raw(size_t conn, std::string bytes);
    // One framed pack holding `elements`, as the node writes it.
    std::string frame(const std::string& elements);

    struct State;

private:
    std::unique_ptr<BVPeer> m_peer;
    std::shared_ptr<State> m_state;
};

} // namespace BV::Test
