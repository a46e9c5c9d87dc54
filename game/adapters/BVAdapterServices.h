#pragma once
// BVAdapterServices: what the adapters need of the layers above them, installed once per
// client by the application (or a test): the server session, the game kind checks of the
// edition's game table and the controller maker of the game registry. One per client
// (a runtime slot); main thread only.

#include "game/adapters/IBVAdapterController.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace BV::Modules {
class BVSession;
}

namespace BV::Platform {
class BVNetService;
}

namespace BV::Game {


struct BVAdapterServices {
    using Check = std::function<bool(std::string_view handle)>;

    std::weak_ptr<Modules::BVSession> session;
    Check isIncludedGame;
    Check isOfflineGame;
    Check isExternalGame;
    Check isCasinoGame;
    Check isSlotGame;
    // A new controller for the handle, or none.
    std::function<IBVAdapterControllerPtr(const std::string& handle)> createGame;
    // The error screen with its code, shown by the application's navigator ("BVSError").
    std::function<void(const std::string& scene, int64_t code)> showError;
    // The application's language ("ru", "en", ...).
    std::function<std::string()> language;
    // The network the game node is reached through (none: the client's).
    std::shared_ptr<Platform::BVNetService> nodeNetwork;
    // The game node's HTTP endpoint of the developer test command (https only; empty: none).
    std::string nodeHttpAddress;

    // A record whose controllers come from the game registry (BVGames) through the bridge to
    // the controller base; the session and the kind checks are the caller's to fill in.
    static std::shared_ptr<BVAdapterServices> withRegistry();
    // This client's services (an empty record until installed).
    static std::shared_ptr<BVAdapterServices> current();
    static void install(std::shared_ptr<BVAdapterServices> services);
    static bool check(const Check& c, std::string_view handle) { return c && c(handle); }
};

} // namespace BV::Game
