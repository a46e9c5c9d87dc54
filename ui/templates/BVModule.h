#pragma once
// Packs and modules: a module owns a template storage, a game storage and a sprite storage
// and may list sub-modules. The default pack (on the root view's node or below it) makes its
// storages the client's current ones when it wakes; every other module merges its content
// into them, whole when loaded with the default pack, asset by asset when a bundle arrives.
// The availability tables (asset name to bundle) live in the default pack. Main thread only.

#include "ui/templates/BVVPrefabStorage.h"
#include "ui/templates/BVVGameStorage.h"
#include "ui/templates/BVVSpriteStorage.h"

#include "platform/scene/BVComponent.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace BV::Common {
class BVData;
}

namespace BV::Views {

class BVAssetPack : public Platform::BVComponent {
public:
    BVAssetPack() : BVComponent("BVAssetPack") {}
    explicit BVAssetPack(std::string typeName) : BVComponent(std::move(typeName)) {}

    static std::shared_ptr<BVAssetPack> defaultPack();
    // The first pack on `root` or below it, depth first.
    static std::shared_ptr<BVAssetPack> findPack(const Platform::BVNodePtr& root);

    bool m_isDefaultPack = false;
    std::string m_specific;
    std::map<std::string, std::string> m_availableAssets;

    virtual void create();
    virtual void config(const Common::BVData& data);
    virtual bool hasAvailableAsset(const std::string& name, const std::string& type);
    virtual std::string assetName(const std::string& name, const std::string& type);
    virtual void awake() {}
    virtual void load() {}
    virtual void unpackAsset(const std::string& asset, const std::string& type) {}
    virtual void unpackAllAssets() {}

protected:
    std::shared_ptr<BVAssetPack> self() const;
};

class BVModule : public BVAssetPack {
public:
    BVModule() : BVAssetPack("BVModule") {}
    explicit BVModule(std::string typeName) : BVAssetPack(std::move(typeName)) {}

    std::shared_ptr<BVVPrefabStorage> m_prefabStorage;
    std::shared_ptr<BVVGameStorage> m_gameStorage;
    std::shared_ptr<BVVSpriteStorage> m_spriteStorage;
    std::vector<std::shared_ptr<BVModule>> modules;
    std::optional<std::map<std::string, std::shared_ptr<BVModule>>> m_modules;
    // The copies' nodes: a node owns its components, so the module keeps them until placed.
    std::vector<Platform::BVNodePtr> m_moduleNodes;
    std::optional<std::map<std::string, std::string>> m_availableGames, m_availableScenes, m_availableModals,
        m_availableSprites, m_availableModules;

    void config(const Common::BVData& data) override;
    bool hasAvailableAsset(const std::string& name, const std::string& type) override;
    std::string assetName(const std::string& name, const std::string& type) override;
    void awake() override;
    void load() override;
    void unpackAsset(const std::string& asset, const std::string& type) override;
    void unpackAllAssets() override;
};

} // namespace BV::Views
