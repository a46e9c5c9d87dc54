/*
 * Indexes the sprites of m_collections in two levels, by lower-cased collection and sprite name,
 * and answers lookups from that index alone. So create() must run before the first lookup, and
 * again after m_collections changes.
 */
#include "ui/templates/BVVSpriteStorage.h"

#include "ui/templates/BVVCurrent.h"
#include "ui/view/BVVObject.h"

#include "core/BVRuntime.h"

namespace BV::Views {

BVVCurrent& BVVCurrent::get()
{
    return *Common::BVRuntime::current().slotOr<BVVCurrent>([] { return std::make_shared<BVVCurrent>(); });
}

BVVSpriteStorage::SpriteMap BVVSpriteStorage::mapOf(const BVVSpriteCollection& c)
{
    SpriteMap m;
    // Names differing only in case share a key and the last sprite wins: "Star" then "STAR" leaves
    // "star" holding the second.
    for (auto& s : c.m_sprites)
        if (s)
            m[BVVObject::lower(s->name)] = s;
    return m;
}

void BVVSpriteStorage::create()
{
    m_sprites.emplace();
    // Collections with matching lower-cased names are not merged; the later map replaces the
    // earlier one whole.
    for (auto& c : m_collections)
        if (c)
            (*m_sprites)[BVVObject::lower(c->m_name)] = mapOf(*c);
}

Platform::BVSpritePtr BVVSpriteStorage::getSprite(const std::string& collection, const std::string& name) const
{
    // An index not yet built gives null, just like an unknown name.
    if (!m_sprites)
        return nullptr;
    auto c = m_sprites->find(BVVObject::lower(collection));
    if (c == m_sprites->end())
        return nullptr;
    auto s = c->second.find(BVVObject::lower(name));
    return s == c->second.end() ? nullptr : s->second;
}

void BVVSpriteStorage::setInstance(const std::shared_ptr<BVVSpriteStorage>& storage)
{
    BVVCurrent::get().sprites = storage;
}

std::shared_ptr<BVVSpriteStorage> BVVSpriteStorage::getInstance()
{
    return BVVCurrent::get().sprites;
}

Platform::BVSpritePtr BVVSpriteStorage::sprite(const std::string& collection, const std::string& name)
{
    auto s = getInstance();
    return s ? s->getSprite(collection, name) : nullptr;
}

} // namespace BV::Views
