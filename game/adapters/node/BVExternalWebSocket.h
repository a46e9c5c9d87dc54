#pragma once
// BVExternalWebSocket: the game node's side of one platform WebSocket client (wss only, the
// certificate chain and host verified by the platform). It is the session's WebSocket with the
// node's events: "/event/external/socket/connect" (0 or 1), "/event/external/socket/disconnect"
// (the error) and "/event/external/socket/read" (<frame size="N"/>) for each message. Events of
// a connection that was closed or replaced in the meantime are dropped. A server's close with
// code 1000 is a clean end. No frame text reaches the log or the bus: frames carry the session
// key.

#include "session/BVWebSocket.h"

namespace BV::Game {

class BVExternalWebSocket : public Modules::BVWebSocket {
public:
    static constexpr const char* eventConnect = "/event/external/socket/connect";
    static constexpr const char* eventDisconnect = "/event/external/socket/disconnect";
    static constexpr const char* eventRead = "/event/external/socket/read";

    BVExternalWebSocket();
};

} // namespace BV::Game
