#pragma once
// BVSessionCommands: the routes of the server's commands (pushes, kicks, the ping and the
// log request): the handler each path gets, run through one rule for all of them: a guarded
// command acts only in an open session with no path running, and a failed one loses it.
//
// Owned by its BVSession and living exactly as long; main thread only. The callbacks it
// hands out have the session as receiver, so none runs once the session is gone.

#include "core/BVHandler.h"

#include <memory>
#include <string>

namespace BV::Modules {

class BVSession;
class BVSessionRequest;
using BVSessionRequestPtr = std::shared_ptr<BVSessionRequest>;

class BVSessionCommands {
public:
    explicit BVSessionCommands(BVSession& session) : m_session(session) {}

    // Gives a received command its route's callback (none for a path without a route).
    void route(const BVSessionRequestPtr& command);
    // Runs the route of `path` for a command event (its data the command).
    void run(const std::string& path, const Common::BVEventPtr& event);

private:
    struct Route;
    static const Route* routeOf(const std::string& path);
    void run(const Route& route, const Common::BVEventPtr& event);

    BVSession& m_session;
};

} // namespace BV::Modules
