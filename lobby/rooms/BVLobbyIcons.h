#pragma once
// The lobby's own "icons" sprite collection: the picture of every category, game and room cell,
// by the name the cells look up (the icon's file name, with the orientation letter the lobby
// tree adds). The application's own collection of that name, when it has one, wins.

#include "platform/scene/BVSprite.h"

#include <memory>
#include <string>

namespace BV::Views {
class BVVSpriteStorage;
}

namespace BV::Lobby {

struct BVLobbyIcons {
    // The kit picture for an icon name ("cardsh", "durak2_podkidnoyv", "icon_phone"); empty when none.
    static std::string kitName(const std::string& iconName);
    // Adds the collection to the current sprite storage unless it holds one already.
    static void install();
    // The current sprite storage with its collections' map, made when there is none, for the
    // lobby's own collections to join.
    static std::shared_ptr<Views::BVVSpriteStorage> storage();
};

} // namespace BV::Lobby
