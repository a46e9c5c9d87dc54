#pragma once
// The game registry of a client: the description of each game handle (BVGame, held by
// BVVGameStorage) and the client's table from controller class name to constructor
// (BVGameFactory), through which a description makes its game's controller. Main thread only.

#include "platform/scene/BVComponent.h"
#include "platform/scene/BVTemplate.h"

#include "core/BVObject.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace BV::Views {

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
