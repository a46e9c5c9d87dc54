#pragma once
// BVSessionPaths: the table of the session machine "BVSession.machine": its states, the
// script of every path, the session step each condition starts, and what the begin and end
// of each path report.
//
// Owned by its BVSession and living exactly as long; main thread only. Its handlers are
// signed on the bus with the session as receiver, so none runs once the session is gone.

#include "core/BVHandler.h"

namespace BV::Modules {

class BVSession;

class BVSessionPaths {
public:
    explicit BVSessionPaths(BVSession& session) : m_session(session) {}

    // States, conditions and paths; once, at construction of the session.
    void define();
    // The condition and path handlers; at creation of the session.
    void sign();
    // One line of the machine's log: state, path, next state and the event.
    void log(const Common::BVEventPtr& event) const;
    // At the end of a path that timed out: the requests its step still waited for.
    void timedOut(const Common::BVEventPtr& event) const;

private:
    BVSession& m_session;
};

} // namespace BV::Modules
