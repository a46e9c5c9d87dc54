#pragma once
// The template storage (screen and modal templates by lower-cased name with the three special
// screens) and the game descriptions the game registry (BVVGameStorage) holds. Look-ups go to
// the client's current storage (BVVCurrent). BVGame makes a game's controller by class name
// through the client's controller table (BVGameFactory). Main thread only.

#include "platform/scene/BVComponent.h"
#include "platform/scene/BVTemplate.h"

#include "core/BVObject.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace BV::Views {

class BVVPrefabStorage : public Platform::BVComponent {
public:
    BVVPrefabStorage() : BVComponent("BVVPrefabStorage") {}
    Platform::BVTemplatePtr sceneAppLoad, sceneNotFound, sceneDownloading;
    std::vector<Platform::BVTemplatePtr> scenes, modals;
    std::optional<std::map<std::string, Platform::BVTemplatePtr>> m_scenes, m_modals;

    void create();
    Platform::BVTemplatePtr scene(const std::string& name) const;
    Platform::BVTemplatePtr modal(const std::string& name) const;

    static void setInstance(const std::shared_ptr<BVVPrefabStorage>& s);
    static std::shared_ptr<BVVPrefabStorage> getInstance();
};

class BVGameDescription : public Platform::BVComponent {
public:
    BVGameDescription() : BVComponent("BVGameDescription") {}
    explicit BVGameDescription(std::string typeName) : BVComponent(std::move(typeName)) {}
    std::string gameName;
    bool isOffline = false, isCasinoGame = false, isSlotGame = false;
    std::string serverVersion, clientVersion;
    // The kit picture the lobby shows for the game where it has one of its own ("" for none).
    std::string lobbyPicture;
    Platform::BVTemplatePtr GameWindow, GameView, GameConventionView, GameQuickConventionView;
};

// The client's table from controller class name to constructor (filled by the game areas).
class BVGameFactory {
public:
    using Make = std::function<Common::BVObjectPtr()>;
    static BVGameFactory& current();
    // `isController`: the class is a game controller (only those are handed out as one).
    void add(const std::string& className, Make make, bool isController = true);
    // A new object, or null for an unknown name; `isController` tells its kind.
    Common::BVObjectPtr make(const std::string& className, bool* isController) const;

    std::string m_lastType;

private:
    struct Entry {
        Make make;
        bool isController = true;
    };
    std::map<std::string, Entry> m_entries;
};

class BVGame : public BVGameDescription {
public:
    BVGame() : BVGameDescription("BVGame") {}
    std::string m_gameAdapterName;
    std::string m_aiAdapterName;
    // The class resolved last (its name), per client.
    static std::string g_type() { return BVGameFactory::current().m_lastType; }

    Common::BVObjectPtr getNewGameAdapter() const;
    Common::BVObjectPtr getNewAiAdapter() const;
};

} // namespace BV::Views
