#pragma once
// BVSLobby: the lobby screen, the bottom of the stack after the logon: each time it is
// created it rebuilds the client's lobby tree from the navigator resource (BVLobbySource)
// and shows the root as a category screen; on its first start it may leave at once for an
// instant game, the first-launch greeting or the update offer. Those pushes, and the
// low-balance screen met while the tree is built, go out on the bus's next update, never
// inside the push that is creating the lobby. Main thread only.

#include "core/BVData.h"
#include "lobby/rooms/BVLobbyTree.h"
#include "lobby/rooms/BVSCategory.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace BV::Lobby {

// What the lobby is built from: the application installs it (one per client).
struct BVLobbySource {
    Common::BVDataPtr navigator; // the parsed navigator resource
    Common::BVDataPtr apps;      // the other-applications list, or none
    BVLobbyTreeSettings settings;
    int32_t launchCount = 0;
    bool versionUpToDate = true;
    std::string updateUrl;
    // Where the application's own pictures live: the web page's target path when it runs in
    // one, else next to the application's absolute address.
    std::string webTargetPath;
    std::string absoluteUrl;
    // One of the service's games that some edition plays (the application's game table).
    std::function<bool(const std::string& handle)> isImplementedGame;
    // The asset storage can fetch this game's bundle.
    std::function<bool(const std::string& handle)> canDownloadGame;
    // The asset storage's game bundles: in its cache, its size asked for (answered by
    // "event/assetstorage/size"), its download started (ended by "event/assetstorage/load").
    std::function<bool(const std::string& handle)> hasCachedGame;
    std::function<void(const std::string& handle)> getSizeGame;
    std::function<void(const std::string& handle)> downloadGame;
    // A desktop device (it downloads without asking); a game that runs without a room.
    std::function<bool()> isPc;
    std::function<bool(const std::string& handle)> isTunnelGame;
    // Opens an outside address in a window of the web bridge with these captions.
    std::function<void(const std::string& url, const std::string& title, const std::string& yes,
                       const std::string& no)>
        openWebWindow;
    // The application's social-network flag (set by that logon).
    std::function<bool()> isSocial;
    // The hosting page's "parent" target, and the bridge call that shows a target from the
    // current one with the session's description: the new target's id, or none.
    std::string webParentTarget;
    std::function<std::optional<std::string>(const std::string& target, const std::string& info)> showWebTarget;
    // Ends the application.
    std::function<void()> quit;
    // A casino game (its tables may have a single seat).
    std::function<bool(const std::string& handle)> isCasinoGame;

    static std::shared_ptr<BVLobbySource> current();
    static void install(std::shared_ptr<BVLobbySource> source);
};

class BVSLobby : public BVSCategory {
public:
    static constexpr const char* sceneName = "BVSLobby";

    BVSLobby() : BVSCategory("BVSLobby") {}
    explicit BVSLobby(const char* className) : BVSCategory(className) {}

    // The root of the client's lobby tree, or none.
    static Models::BVMCategoryPtr lobby();

    void OnBVSceneCreate() override;
    void OnBVSceneOpen() override;
    void onNavbarBackButtonPress() override;

    // After the update offer's yes the application ends this long after opening the address.
    static constexpr int64_t kQuitDelayMs = 1000;
    // Opens the update address and ends the application kQuitDelayMs later; the end does not
    // depend on this screen living that long.
    static void updateAndQuit(const std::string& url);

    // The instant-tunnel category found while building the tree, or none.
    Models::BVMCategoryPtr m_cat;

private:
    bool m_started = false;
};

// BVSQuick: the lobby laid out as rows: each quick-play entry and each ordinary category
// takes a row of its own (the cell and two empty ones); rooms have no cell; the settings,
// bank and bug report categories get one special cell.
class BVSQuick : public BVSLobby {
public:
    static constexpr const char* sceneName = "BVSQuick";
    BVSQuick() : BVSLobby("BVSQuick") {}
    void updateCells() override;
};

} // namespace BV::Lobby
