#pragma once
// BVGameCenter: the adapter for the platform's game services (player sign-in, id, name,
// photo). This build has no game-services platform behind it: every sign-in attempt ends
// with the failure event "/event/gamecenter/auth" (error 1), the adapter never becomes
// initialised and the player id stays empty. Never started: its timer does not run.
// Main thread only.

#include "core/BVObjectUpdate.h"

#include <optional>
#include <string>

namespace BV::Modules {

class BVGameCenter : public Common::BVObjectUpdate {
public:
    static constexpr const char* eventGameCenterAuth = "/event/gamecenter/auth";

    BVGameCenter() : BVObjectUpdate("BVGameCenter") {}

    bool initGameCenter();

    bool isAuthError() const;
    bool isAuthOk() const { return false; }
    bool isAuth() const { return false; }
    bool isInit() const { return false; }
    bool isAuthProcessing() const { return m_timer; }
    std::string playerId() const { return ""; }
    std::optional<std::string> name() const { return std::nullopt; }
    Common::BVObjectPtr photo() const { return nullptr; }

    void sleep();
    void wake();

    void OnPlayerConnected();
    void OnPlayerDisconnected();
    void onGameEvent(int32_t result, const std::string& eventName, const std::string& data);

    bool m_wasError = false;
    bool m_isSleep = false;
    bool m_timer = false;
    bool m_skip = false;
};

} // namespace BV::Modules
