/*
 * Loads packs of screens, games and sprites and publishes their content in the storages held by
 * BVVCurrent. The default pack's awake() has to come first, as it installs those storages and
 * starts the availability tables empty. create() then checks the device filter, lets load() index
 * the module's own storages and sub-modules, and merges the result unless the module is the
 * default pack. Later, unpackAsset() publishes content by asset name and type, or brings a
 * prepared sub-module copy to life. config() records which bundle holds which asset, for
 * hasAvailableAsset() and assetName() to answer from.
 */
#include "ui/templates/BVModule.h"

#include "ui/templates/BVVCurrent.h"
#include "ui/templates/BVVDevice.h"
#include "ui/view/BVVObject.h"

#include "platform/scene/BVNode.h"
#include "platform/scene/BVScene.h"

#include "core/BVCommon.h"
#include "core/BVData.h"
#include "ui/templates/BVVGameStorage.h"

namespace BV::Views {

namespace {

std::string lower(const std::string& s)
{
    return BVVObject::lower(s);
}

void logPack(const std::string& text)
{
    Common::BVCommon::log(std::string("BVModule"), text);
}

// A table not yet made and an unlisted asset both give an empty string, so callers need no check
// of their own.
std::string bundleOf(const std::optional<std::map<std::string, std::string>>& table, const std::string& name)
{
    if (!table)
        return {};
    auto it = table->find(name);
    return it == table->end() ? std::string() : it->second;
}

bool hasBundle(const std::optional<std::map<std::string, std::string>>& table, const std::string& bundle)
{
    if (!table)
        return false;
    for (auto& [asset, b] : *table)
        if (b == bundle)
            return true;
    return false;
}

} // namespace

// ---- Asset pack

std::shared_ptr<BVAssetPack> BVAssetPack::defaultPack()
{
    return BVVCurrent::get().defaultPack;
}

std::shared_ptr<BVAssetPack> BVAssetPack::findPack(const Platform::BVNodePtr& root)
{
    return root ? root->componentInChildren<BVAssetPack>(true) : nullptr;
}

// Searches the node's components for the shared pointer that already owns this object, so that
// awake() can store it without starting a second ownership count. A pack on no node gives null.
// The cast holds because the address compared equal to `this`.
std::shared_ptr<BVAssetPack> BVAssetPack::self() const
{
    auto n = node();
    if (!n)
        return nullptr;
    for (auto& c : n->components())
        if (c.get() == this)
            return std::static_pointer_cast<BVAssetPack>(c);
    return nullptr;
}

// An empty `m_specific` passes on every device. While the device type is still Unknown, a filter
// containing any of the three words stops here, so BVVDevice has to be set before such packs are
// created.
void BVAssetPack::create()
{
    BVVDevice d = BVVDevice::current();
    // Substring tests in this order: a filter naming two classes is never satisfied.
    if ((m_specific.find("phone") != std::string::npos && !d.isPhone()) ||
        (m_specific.find("pad") != std::string::npos && !d.isPad()) ||
        (m_specific.find("pc") != std::string::npos && !d.isPc()))
        return;
    load();
    if (!m_isDefaultPack)
        unpackAllAssets();
}

// Each child is a bundle and its attribute names are the assets in it. An asset listed under two
// bundles keeps the later one.
void BVAssetPack::config(const Common::BVData& data)
{
    for (int32_t i = 0; i < data.nodeCount(); ++i) {
        auto child = data.node(i);
        for (int32_t a = 0; child && a < child->attrCount(); ++a)
            m_availableAssets[child->attrName(a)] = child->name();
    }
}

bool BVAssetPack::hasAvailableAsset(const std::string& name, const std::string&)
{
    return m_availableAssets.count(name) > 0;
}

std::string BVAssetPack::assetName(const std::string& name, const std::string&)
{
    auto it = m_availableAssets.find(name);
    return it == m_availableAssets.end() ? std::string() : it->second;
}

// ---- Module

void BVModule::awake()
{
    if (!m_isDefaultPack)
        return;
    // emplace() drops whatever a table held, so config() has to run after awake() or its entries
    // are lost.
    m_availableGames.emplace();
    m_availableScenes.emplace();
    m_availableModals.emplace();
    m_availableSprites.emplace();
    m_availableModules.emplace();
    BVVPrefabStorage::setInstance(m_prefabStorage);
    BVVSpriteStorage::setInstance(m_spriteStorage);
    BVVGameStorage::setInstance(m_gameStorage);
    BVVCurrent::get().defaultPack = self();
}

void BVModule::load()
{
    // The module's own storages are indexed before its sub-modules: create() of the game and
    // template storages empties their tables, which in the default pack would wipe what the
    // sub-modules had merged in.
    if (m_gameStorage)
        m_gameStorage->create();
    if (m_prefabStorage)
        m_prefabStorage->create();
    if (m_spriteStorage)
        m_spriteStorage->create();
    m_modules.emplace();
    for (auto& sub : modules) {
        if (!sub)
            continue;
        // Unless its device filter stops it, a sub-module merges its content right here. In the
        // default pack its entries replace those of the same name; under another module the
        // parent's unpackAllAssets() runs afterwards, so the parent's entries win.
        sub->create();
        if (m_isDefaultPack)
            continue;
        auto subNode = sub->node();
        if (!subNode)
            continue;
        // The copy is the sub-module built again from its template.
        auto t = subNode->sourceTemplate();
        auto copy = t ? t->build() : nullptr;
        auto copyModule = copy ? copy->component<BVModule>() : nullptr;
        if (!copyModule) {
            logPack("sub-module " + subNode->name() + " has no template to copy");
            continue;
        }
        m_moduleNodes.push_back(copy);
        (*m_modules)[lower(subNode->name())] = copyModule;
    }
}

// The attribute's value chooses the table. A bundle "cards" with BVPokerDescription="Game" gives
// m_availableGames["bvpokerdescription"] = "cards"; the other types keep the asset's spelling.
// Unknown or missing types are skipped, and a repeated asset keeps the last bundle.
void BVModule::config(const Common::BVData& data)
{
    for (int32_t i = 0; i < data.nodeCount(); ++i) {
        auto bundle = data.node(i);
        if (!bundle)
            continue;
        for (int32_t a = 0; a < bundle->attrCount(); ++a) {
            const std::string& asset = bundle->attrName(a);
            std::string type = bundle->attrValue(a).value_or("");
            std::optional<std::map<std::string, std::string>>* table = nullptr;
            std::string key = asset;
            if (type == "Sprite")
                table = &m_availableSprites;
            else if (type == "Game") {
                table = &m_availableGames;
                key = lower(asset);
            } else if (type == "Scene")
                table = &m_availableScenes;
            else if (type == "Modal")
                table = &m_availableModals;
            else if (type == "Module")
                table = &m_availableModules;
            if (!table)
                continue;
            if (!*table)
                table->emplace();
            (**table)[key] = bundle->name();
        }
    }
}

bool BVModule::hasAvailableAsset(const std::string& name, const std::string& type)
{
    std::string t = lower(type);
    if (t == "game") {
        if (hasBundle(m_availableGames, name))
            return true;
        // Rebuilds the key under which config() files a game's description: "Texas_Holdem" becomes
        // "bvtexasholdemdescription".
        std::string key = "bv";
        for (char c : lower(name))
            if (c != '_')
                key += c;
        key += "description";
        return m_availableGames && m_availableGames->count(key) > 0;
    }
    const std::optional<std::map<std::string, std::string>>* table = nullptr;
    if (t == "sprite")
        table = &m_availableSprites;
    else if (t == "scene")
        table = &m_availableScenes;
    else if (t == "modal")
        table = &m_availableModals;
    else if (t == "module")
        table = &m_availableModules;
    return table && *table && (*table)->count(name) > 0;
}

std::string BVModule::assetName(const std::string& name, const std::string& type)
{
    std::string t = lower(type);
    if (t == "game")
        return hasBundle(m_availableGames, name) ? name : bundleOf(m_availableGames, name);
    if (t == "sprite")
        return bundleOf(m_availableSprites, name);
    if (t == "scene")
        return bundleOf(m_availableScenes, name);
    if (t == "modal")
        return bundleOf(m_availableModals, name);
    if (t == "module")
        return bundleOf(m_availableModules, name);
    return {};
}

// The type must have its exact spelling here, unlike in the look-ups above, which lower-case it:
// "game" does nothing.
void BVModule::unpackAsset(const std::string& asset, const std::string& type)
{
    auto& cur = BVVCurrent::get();
    if (type == "Scene" || type == "Modal") {
        bool scene = type == "Scene";
        auto t = m_prefabStorage ? (scene ? m_prefabStorage->scene(asset) : m_prefabStorage->modal(asset)) : nullptr;
        if (!t || !cur.prefabs)
            return;
        auto& table = scene ? cur.prefabs->m_scenes : cur.prefabs->m_modals;
        if (!table)
            table.emplace();
        (*table)[lower(t->name())] = t;
    } else if (type == "Game") {
        if (!m_gameStorage || !cur.games)
            return;
        if (!cur.games->m_games)
            cur.games->m_games.emplace();
        // The asset is matched against the description's node name, but the entry is filed under
        // `gameName` in lower case, the key the game look-ups use.
        for (auto& g : m_gameStorage->games)
            if (g && g->node() && g->node()->name() == asset)
                (*cur.games->m_games)[lower(g->gameName)] = g;
    } else if (type == "Module") {
        if (!m_modules)
            return;
        auto it = m_modules->find(lower(asset));
        if (it == m_modules->end() || !it->second)
            return;
        auto n = node();
        auto* scene = n ? n->scene() : nullptr;
        // The copy is hung under the scene's "Modules" node before create() runs. With no such
        // node it is still created, just not placed.
        auto place = scene ? scene->find("Modules") : nullptr;
        if (place && it->second->node())
            place->addChild(it->second->node());
        it->second->create();
    } else if (type == "Sprite") {
        if (!m_spriteStorage || !cur.sprites)
            return;
        if (!cur.sprites->m_sprites)
            cur.sprites->m_sprites.emplace();
        // `asset` is not consulted: each collection whose name is not yet present is added, and
        // one already there is kept, whereas unpackAllAssets() replaces it.
        for (auto& c : m_spriteStorage->m_collections)
            if (c && !cur.sprites->m_sprites->count(lower(c->m_name)))
                (*cur.sprites->m_sprites)[lower(c->m_name)] = BVVSpriteStorage::mapOf(*c);
    }
}

void BVModule::unpackAllAssets()
{
    auto& cur = BVVCurrent::get();
    if (m_prefabStorage && cur.prefabs && cur.prefabs != m_prefabStorage) {
        if (m_prefabStorage->sceneAppLoad)
            cur.prefabs->sceneAppLoad = m_prefabStorage->sceneAppLoad;
        if (m_prefabStorage->sceneNotFound)
            cur.prefabs->sceneNotFound = m_prefabStorage->sceneNotFound;
        if (m_prefabStorage->sceneDownloading)
            cur.prefabs->sceneDownloading = m_prefabStorage->sceneDownloading;
        if (!cur.prefabs->m_scenes)
            cur.prefabs->m_scenes.emplace();
        if (!cur.prefabs->m_modals)
            cur.prefabs->m_modals.emplace();
        if (m_prefabStorage->m_scenes)
            for (auto& [k, t] : *m_prefabStorage->m_scenes)
                (*cur.prefabs->m_scenes)[lower(t->name())] = t;
        if (m_prefabStorage->m_modals)
            for (auto& [k, t] : *m_prefabStorage->m_modals)
                (*cur.prefabs->m_modals)[lower(t->name())] = t;
    }
    if (m_gameStorage && cur.games && cur.games != m_gameStorage && m_gameStorage->m_games) {
        if (!cur.games->m_games)
            cur.games->m_games.emplace();
        for (auto& [k, g] : *m_gameStorage->m_games)
            (*cur.games->m_games)[lower(g->gameName)] = g;
    }
    // The storage must not be merged into itself: erase() would destroy the very entry being
    // walked, along with the `name` that refers into it.
    if (m_spriteStorage && cur.sprites && cur.sprites != m_spriteStorage && m_spriteStorage->m_sprites) {
        if (!cur.sprites->m_sprites)
            cur.sprites->m_sprites.emplace();
        for (auto& [name, sprites] : *m_spriteStorage->m_sprites) {
            cur.sprites->m_sprites->erase(name);
            (*cur.sprites->m_sprites)[name] = sprites;
        }
    }
}

} // namespace BV::Views
