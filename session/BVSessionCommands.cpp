#include "session/BVSessionCommands.h"

#include "core/BVCallback.h"
#include "core/BVEvent.h"
#include "session/BVSession.h"
#include "session/BVSessionRequest.h"

namespace BV::Modules {

using Common::BVAction;
using Common::BVCallback;
using Common::BVDataPtr;
using Common::BVEventPtr;

struct BVSessionCommands::Route {
    const char* path;
    // Acts only in an open session with no path running.
    bool guarded;
    // Logged before it acts; none for commands that log themselves.
    const char* log;
    const char* color;
    // A command that reports an error (or comes without one) loses the session.
    bool lostOnError;
    void (*act)(BVSession& session, const BVDataPtr& cmd);
    // What else a loss by this command ends.
    void (*afterLost)(BVSession& session);
};

const BVSessionCommands::Route* BVSessionCommands::routeOf(const std::string& path)
{
    using S = BVSession;
    static const Route routes[] = {
        {"/bankerfun/balance_update", true, "balance update notification", nullptr, true,
         [](S& s, const BVDataPtr& cmd) { s.balancePush(cmd); }, nullptr},
        {"/lobby/status", true, "status update notification", nullptr, true,
         [](S& s, const BVDataPtr& cmd) { s.statusPush(cmd); }, nullptr},
        {"/gamer/stat_rating_update", true, "rating update notification", nullptr, true,
         [](S& s, const BVDataPtr&) { s.send(S::eventRatingUpdate, 0); }, nullptr},
        {"/gamer/top_update", false, nullptr, nullptr, true, nullptr, nullptr},
        {"/lobby/ping", false, nullptr, nullptr, false, [](S& s, const BVDataPtr& cmd) { s.ping(cmd); }, nullptr},
        {"/lobby/avatar_refresh", true, "avatar refresh notification", "blue", true,
         [](S& s, const BVDataPtr& cmd) { s.avatarPush(cmd); }, nullptr},
        {"/lobby/changeavatar", true, "avatar refresh notification", "blue", true,
         [](S& s, const BVDataPtr& cmd) { s.avatarPush(cmd); }, nullptr},
        {"/lobby/user_ban", true, "user ban/unban notification", nullptr, true,
         [](S& s, const BVDataPtr&) { s.ban(); }, nullptr},
        {"/lobby/user_block", true, "user block/unblock notification", nullptr, true,
         [](S& s, const BVDataPtr&) { s.block(); }, nullptr},
        {"/lobby/user_kill", true, "user kill notification", nullptr, true, [](S& s, const BVDataPtr&) { s.kill(); },
         nullptr},
        {"/lobby/lobby_drop", true, "user drop notification", nullptr, true, [](S& s, const BVDataPtr&) { s.drop(); },
         [](S& s) { s.m_host->webBridgeSessionEnded(); }},
        {"/lobby/lobby_timeout", true, "user timeout notification", nullptr, true,
         [](S& s, const BVDataPtr&) { s.timeout(false); }, nullptr},
        {"/lobby/tracklog", false, nullptr, nullptr, false, [](S& s, const BVDataPtr& cmd) { s.logRequest(cmd); },
         nullptr},
        {"/chat/global_message", true, "global message notification", nullptr, true,
         [](S& s, const BVDataPtr& cmd) { s.message(cmd); }, nullptr},
    };
    for (const auto& r : routes)
        if (path == r.path)
            return &r;
    return nullptr;
}

void BVSessionCommands::route(const BVSessionRequestPtr& command)
{
    command->cb(nullptr);
    const Route* route = routeOf(command->path());
    if (!route)
        return;
    auto session = m_session.weak_from_this().lock();
    command->cb(BVCallback::bvCallback(session, session,
                                       BVAction::fn([this, route](const BVEventPtr& e) { run(*route, e); })));
}

void BVSessionCommands::run(const std::string& path, const BVEventPtr& event)
{
    if (const Route* route = routeOf(path))
        run(*route, event);
}

void BVSessionCommands::run(const Route& route, const BVEventPtr& event)
{
    auto& s = m_session;
    if (route.guarded && !(s.isActive() && !s.machine()->pathIsRun()))
        return;
    if (route.log) {
        if (route.color)
            s.logMsg(route.log, route.color);
        else
            s.logMsg(route.log);
    }
    auto command = BVSession::requestOf(event);
    if (route.lostOnError && (!command || command->isError())) {
        s.lost(BVSession::errorLost);
        if (route.afterLost)
            route.afterLost(s);
        return;
    }
    if (route.act)
        route.act(s, command ? command->cmd() : nullptr);
}

} // namespace BV::Modules
