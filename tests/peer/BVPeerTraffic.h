#pragma once
// What the scripted peers of this process have sent: the WebSocket frames written to their
// clients, counted as each write completes on a peer's io thread. A test's waiting loop reads it
// to tell a service at work from one that has gone quiet (a loaded machine starving its threads).

#include <cstdint>

namespace BV::Test {

uint64_t peerFramesWritten();

namespace detail {
void countPeerFrameWritten();
} // namespace detail

} // namespace BV::Test
