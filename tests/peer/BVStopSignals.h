#pragma once
// BVStopSignals: for the peer's server executables. Made first in main, it blocks SIGINT and
// SIGTERM for the process's threads (the servers' io threads inherit the mask), so that
// wait() alone receives them and the server can stop cleanly.

#include <csignal>
#include <pthread.h>

namespace BV::Test {

class BVStopSignals {
public:
    BVStopSignals()
    {
        sigemptyset(&m_set);
        sigaddset(&m_set, SIGINT);
        sigaddset(&m_set, SIGTERM);
        pthread_sigmask(SIG_BLOCK, &m_set, nullptr);
    }
    // Returns the signal that arrived.
    int wait()
    {
        int sig = 0;
        sigwait(&m_set, &sig);
        return sig;
    }

private:
    sigset_t m_set;
};

} // namespace BV::Test
