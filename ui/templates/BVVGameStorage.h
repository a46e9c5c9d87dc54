#pragma once
// BVVGameStorage: the game registry, the client's game descriptions by lower-cased game handle.
// Look-ups go to the client's current storage (BVVCurrent). Main thread only.

#include "ui/templates/BVVPrefabStorage.h"

#include "platform/scene/BVComponent.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace BV::Views {

class BVVGameStorage : public Platform::BVComponent {
public:
    BVVGameStorage() : BVComponent("BVVGameStorage") {}
    std::vector<std::shared_ptr<BVGameDescription>> games;
    std::optional<std::map<std::string, std::shared_ptr<BVGameDescription>>> m_games;

    void create();
    static bool isIncludedGame(const std::string& name);
    static std::shared_ptr<BVGameDescription> getGameDescription(const std::string& name);
    // The game's server and client version texts, "1.0" for a game without them: what the
    // room screen announces and the game window sends alike.
    static std::string serverVersionOf(const std::string& name);
    static std::string clientVersionOf(const std::string& name);
    static void setInstance(const std::shared_ptr<BVVGameStorage>& s);
    static std::shared_ptr<BVVGameStorage> getInstance();
};

} // namespace BV::Views
