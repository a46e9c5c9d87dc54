#include "game/adapters/node/BVExternalWebSocket.h"

namespace BV::Game {

BVExternalWebSocket::BVExternalWebSocket()
    : BVWebSocket("BVExternalWebSocket", [] {
          Settings s;
          s.eventConnect = eventConnect;
          s.eventDisconnect = eventDisconnect;
          s.eventRead = eventRead;
          // The node is handed the session key: only over TLS, whatever host it is.
          s.wssOnly = true;
          s.normalCloseIsClean = true;
          s.secretFrames = true;
          s.colour = "blue";
          return s;
      }())
{
}

} // namespace BV::Game
