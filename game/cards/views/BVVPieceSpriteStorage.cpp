/*
 * Fills the client's sprite storage with a toolkit's pictures and answers sprite lookups from it.
 * load() makes sure a storage with a sprite map exists, then adds each listed kit picture under
 * its toolkit name. sprite() asks its own cache first, then the client's storage, and ends at the
 * fallback.
 */
#include "game/cards/views/BVVPieceSpriteStorage.h"

#include "ui/style/BVVKit.h"
#include "ui/templates/BVVSpriteStorage.h"
#include "ui/view/BVVObject.h"

#include "core/BVCommon.h"

namespace BV::Game::Cards {

namespace {

// A kit picture under the toolkit's sprite name.
Platform::BVSpritePtr renamed(const std::string& name, const std::string& picture)
{
    auto kit = Views::Kit::sprite(picture);
    // The copy takes the new name, so the sprite the kit handed out keeps its own.
    auto s = std::make_shared<Platform::BVSprite>(*kit);
    s->name = name;
    return s;
}

} // namespace

void BVVPieceSpriteStorage::load()
{
    auto storage = Views::BVVSpriteStorage::getInstance();
    if (!storage) {
        storage = std::make_shared<Views::BVVSpriteStorage>();
        storage->create();
        Views::BVVSpriteStorage::setInstance(storage);
    }
    // A storage that was already current may have no map yet, and the loop below dereferences it.
    if (!storage->m_sprites)
        storage->create();
    for (const auto& [collection, pictures] : m_pictures) {
        // Both keys are lower-cased, so names differing only in case share one entry and the later
        // picture wins.
        auto& map = (*storage->m_sprites)[Views::BVVObject::lower(collection)];
        for (const auto& [name, picture] : pictures)
            map[Views::BVVObject::lower(name)] = renamed(name, picture);
    }
}

Platform::BVSpritePtr BVVPieceSpriteStorage::sprite(const std::string& collection, const std::string& name)
{
    // Faces ask the same few names again and again: each is looked up once.
    std::string key = collection;
    // The separator keeps "ab" + "c" apart from "a" + "bc".
    key += '/';
    key += name;
    if (auto it = m_found.find(key); it != m_found.end())
        return it->second;
    if (auto s = Views::BVVSpriteStorage::sprite(collection, name)) {
        // Only hits are kept; a missing name is looked up again on each call, so a sprite loaded
        // later is still found.
        m_found.emplace(std::move(key), s);
        return s;
    }
    if (m_missing.insert(key).second)
        BV::Common::BVCommon::log(typeName(), "sprite \"" + name + "\" missing in \"" + collection + "\"",
                                  std::string("yellow"));
    return m_fallback;
}

Platform::BVTemplatePtr BVVPieceSpriteStorage::templateOf(const std::string& role) const
{
    auto it = m_templates.find(role);
    return it == m_templates.end() ? nullptr : it->second;
}

} // namespace BV::Game::Cards
