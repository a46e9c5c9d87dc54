#pragma once
// The game window's client: a complete client of the durak edition signed in against the
// scripted game service on loopback: the lobby's rooms, the lobby's table requests with their
// join bookkeeping, and three tables of "durak2_podkidnoy" in room 1 (7 and 8 open, 9 private)
// whose handshakes are refused to a client that has not joined them. The edition carries the
// game's controller, not its views. Every wait is bounded in real time, as the network works
// on its own thread, and paced by it (BVClockPace).

#include "tests/app/test_shell_client.h"
#include "tests/support/BVPackPeer.h"
#include "tests/support/BVPackPeerLobby.h"
#include "tests/support/BVPackPeerTable.h"
#include "tests/support/BVPackPeerTableJoin.h"
#include "tests/support/BVClockPace.h"
#include "tests/support/BVTempDir.h"

#include "game/adapters/BVAdapterCore.h"
#include "game/window/BVSGame.h"
#include "game/window/BVVGameWindow.h"
#include "ui/navigation/BVNavigatorBase.h"
#include "ui/navigation/BVVSceneBase.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace BV::Test {

class GameWindowClient {
public:
    static constexpr const char* kHandle = "durak2_podkidnoy";
    static constexpr const char* kRoom = "/durak2_podkidnoy/1";
    // The private table's password as the client sends it (url-encoded).
    static constexpr const char* kKey = "Secret%2342";

    GameWindowClient();
    // The same client on another device (the default is phone-portrait).
    explicit GameWindowClient(const Platform::BVDeviceProfile& profile);
    // The same client whose resources (a copy of the repository's) also hold the asset list
    // "xml/assets" that `assetList` writes for the service.
    explicit GameWindowClient(const std::function<std::string(BVPackPeer&)>& assetList);
    ~GameWindowClient();

    BVPackPeer service;
    BVPackPeerLobby lobby{service};
    BVPackPeerTableJoin joins{service};
    std::vector<std::unique_ptr<BVPackPeerTable>> tables;
    BVTempDir resources; // the copy, when the client has one
    ShellClient client{"durak"};

    const Platform::BVDeviceProfile& profile() const { return m_profile; }

    static std::string tablePath(int32_t id) { return std::string(kRoom) + "/" + std::to_string(id); }

    // Frames until pred holds (under the client's runtime); false after the bound.
    bool until(const std::function<bool()>& pred, int64_t wallMs = 15000);
    // Frames for about `ms` of the client's clock (the network gets a moment each frame).
    void run(int64_t ms);
    // Each wait (until, run, signIn) keeps the client's clock within BVClockPace's lead of the
    // real time since the service last sent a frame, so a starved service is not timed out by a
    // clock that ran away.
    BVClockPace pace();
    // Frames until the client is at rest: every request it sent answered (so all of it has
    // reached the service) and no wait over the screen.
    bool atRest(int64_t wallMs = 15000);
    bool signIn();

    Views::BVNavigatorBase* nav();
    Views::BVVSceneBase* top();
    std::string topName();
    std::vector<std::string> stack();
    Game::BVSGame* game();
    std::shared_ptr<Game::BVVGameWindow> window();
    std::shared_ptr<Game::BVAdapterCore> adapter();
    bool seated();
    // The error code the error screen on top shows, or 0.
    int64_t errorOnTop();

    // Opens the game screen with a context, as a room or the navigator does.
    void open(const Common::BVObjectPtr& context);
    // A table of the room with the user's wishes.
    static std::shared_ptr<Models::BVMTable> table(int32_t id, bool quick = false, bool watch = false);
    size_t sent(const std::string& path) const { return service.commands(path).size(); }

private:
    Platform::BVDeviceProfile m_profile = Platform::BVDeviceProfile::phonePortrait();
    void setUp();
    std::filesystem::path resourcesWith(const std::string& assetList);
};

} // namespace BV::Test
