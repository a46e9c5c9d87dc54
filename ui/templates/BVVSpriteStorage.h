#pragma once
// Sprite collections and the sprite storage: views look sprites up by collection name and
// sprite name, in any letter case, through the client's current storage (a slot of its
// runtime, set by the default module). Main thread only.

#include "platform/scene/BVComponent.h"
#include "platform/scene/BVSprite.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace BV::Views {

class BVVSpriteCollection : public Platform::BVComponent {
public:
    BVVSpriteCollection() : BVComponent("BVVSpriteCollection") {}
    std::vector<Platform::BVSpritePtr> m_sprites;
    std::string m_name;
    std::string m_tags;
};

class BVVSpriteStorage : public Platform::BVComponent {
public:
    using SpriteMap = std::map<std::string, Platform::BVSpritePtr>;
    BVVSpriteStorage() : BVComponent("BVVSpriteStorage") {}

    std::vector<std::shared_ptr<BVVSpriteCollection>> m_collections;
    std::optional<std::map<std::string, SpriteMap>> m_sprites;

    void create();
    Platform::BVSpritePtr getSprite(const std::string& collection, const std::string& name) const;
    static SpriteMap mapOf(const BVVSpriteCollection& c);

    static void setInstance(const std::shared_ptr<BVVSpriteStorage>& storage);
    static std::shared_ptr<BVVSpriteStorage> getInstance();
    // getSprite on the current storage; none without one.
    static Platform::BVSpritePtr sprite(const std::string& collection, const std::string& name);
};

} // namespace BV::Views
