#pragma once
// BVVNavigator: the application's navigator. It reads the navigator resource "xml/navigator"
// at start (device and edition node, default and lobby screen, targets, the other
// applications), resolves screen names to templates (starting a download and showing the
// downloading screen for a screen or game that is not installed, resuming the request when
// it ends), turns session events into screens and hands a server location over to the lobby,
// a room or a game.
//
// What it needs of the areas above the views (edition, configuration, asset storage, lobby
// tree, sounds, contacts) comes through the hooks below, which the application fills; an
// unset hook answers "no". Main thread only; every handler runs from the bus.

#include "ui/navigation/BVNavigatorBase.h"

#include "core/BVData.h"

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>

namespace BV::Views {

class BVVNavigator : public BVNavigatorBase {
public:
    static constexpr const char* resourcePath = "xml/navigator";

    explicit BVVNavigator(const char* className = "BVVNavigator");

    // ---- What the application supplies
    struct Host {
        std::string targetName;                       // the edition's build-target name
        std::string version;                          // the edition's version text
        std::function<std::string()> startScene;      // the edition's first screen after the splash
        std::function<bool(const std::string&)> isIncludedGame;
        std::function<bool(const std::string&)> isTunnelGame;
        std::function<bool(const std::string&)> isImplementedGame; // one of the service's games an edition plays
        std::function<bool(const std::string&)> isCasinoOrSlotGame;
        std::function<bool()> isDlc;                  // the asset storage reads from the web
        // An available asset of that kind ("scene", "game") and name; its download.
        std::function<bool(const std::string& kind, const std::string& name)> hasAsset;
        std::function<void(const std::string& kind, const std::string& name)> download;
        // The lobby tree's room "/handle/room" with its intention cleared, or null.
        std::function<Common::BVObjectPtr(const std::string& path)> roomByPath;
        // New room and table models for another user's table.
        std::function<Common::BVObjectPtr(const std::string& handle, int32_t room)> newRoom;
        std::function<Common::BVObjectPtr(const std::string& handle, int32_t room, int32_t table)> newTable;
        // The game handle of a context (a table model), or none.
        std::function<std::optional<std::string>(const Common::BVObjectPtr&)> contextHandle;
        // The handle of a room or game screen's model, or none.
        std::function<std::optional<std::string>(BVVSceneBase* screen)> screenHandle;
        std::function<Common::BVObjectPtr()> ownUser;
        std::function<bool()> ownHasAwards, ownHasGifts;
        std::function<void()> receiveAwards, receiveGifts;
        std::function<void()> playBalancePlus;
        std::function<void()> showExitConfirmation;
    } host;

    // ---- Life cycle
    // Subscribes the routing handlers; true (the subscriptions cannot fail).
    virtual bool createNavigator();
    bool onNavigatorStart() override;
    bool init();
    void loadData(const Common::BVDataPtr& data);
    void onInit(const Common::BVEventPtr& e);

    // ---- Resource
    const Common::BVDataPtr& data() const { return m_data; }
    const Common::BVDataPtr& dataOther() const { return m_dataOther; }
    void dataOtherSet(const Common::BVDataPtr& d) { m_dataOther = d; }
    std::string target(const std::string& name) const;
    std::string targetPath(const std::string& name) const;
    const std::string& defaultScene() const { return m_defaultScene; }
    const std::string& lobbyScene() const { return m_lobbyScene; }
    const std::string& version() const { return m_version; }
    const std::string& versionShort() const { return m_versionShort; }
    // The edition's version and the texts made of it ("v." + version + build + date); the
    // application knows it only once it starts, after the navigator's init.
    void setVersion(const std::string& version);
    static bool isWaitModal() { return false; }

    // ---- Screens
    std::shared_ptr<BVVLayout> gotoDefaultScene();
    Platform::BVTemplatePtr SceneNomByName(const std::string& name, const Common::BVObjectPtr& context,
                                           int method) override;
    void onSceneAssetLoad(const Common::BVEventPtr& e);

    // ---- Routing
    void location(const std::string& path);
    void passToLocation(const std::string& path);
    bool isGame() const;
    std::optional<std::string> isGameRoom() const;
    void onHardBackButtonPress();
    void onDoubleHardBackButtonPress();

    // The screens a location may open: the resource's screens and the ones routing names.
    bool isRoutable(const std::string& screen) const;

private:
    void onSessionEvent(const Common::BVEventPtr& e);
    void onNavigation(const Common::BVEventPtr& e);
    void onNavbar(const Common::BVEventPtr& e);
    void sessionCreate(const Common::BVEventPtr& e);
    void waitShow(const char* label);
    void waitHide();
    BVVSceneBase* top() const;
    std::string topName() const;
    bool resolves(const std::string& name);
    void startDownload(const std::string& kind, const std::string& asset, const std::string& name,
                       const Common::BVObjectPtr& context, int method);
    void fatal(const char* log, const std::vector<std::string>& list, const char* context);
    void untilLobbyOrQuick();

    std::string m_defaultScene;
    std::string m_lobbyScene = "BVSLobby";
    Common::BVDataPtr m_data;
    Common::BVDataPtr m_dataOther;
    std::string m_version = "unknown";
    std::string m_versionShort = "unknown";
    std::map<std::string, std::string> m_targets;
    std::map<std::string, std::string> m_targetPaths;
    std::map<std::string, std::string> m_targetLocations;
    std::set<std::string> m_routable; // lower-cased

    bool m_waitingForAsset = false;
};

// A text or code handed to a screen as its context (a location, a text key, an error code).
Common::BVObjectPtr navigatorText(const std::string& text);
Common::BVObjectPtr navigatorCode(int64_t code);

} // namespace BV::Views
