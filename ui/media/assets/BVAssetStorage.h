#pragma once
// BVAssetStorage: knows which screens, games, modules and sprite packs the installed client
// lacks, and fetches them as asset bundles from the content server into a cache in the data
// folder ("bundles/NAME_VERSION"). It reads the asset list resource "xml/assets", hands it
// to the default pack as its availability tables, fetches the bundle list that tells which
// bundle version (and size) belongs to which application version, and on request downloads
// a bundle, checks it against that list, loads its module and registers its content.
// Completion, failure and sizes travel as events on the client's bus.
//
// Owned by the application (created among its first services, started with 50 ms after
// 500 ms, updated from its main loop). Downloads run on the network's threads; their
// completions reach this object on the main thread through the HTTP wrapper, and stop once
// it is destroyed. Main thread only.

#include "platform/image/BVTexture.h"
#include "platform/scene/BVNode.h"
#include "platform/scene/BVTemplate.h"

#include "core/BVData.h"
#include "core/BVObjectUpdate.h"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace BV::Views {

class BVModule;
class BVBundleRequest;

class BVAssetStorage : public Common::BVObjectUpdate {
public:
    static constexpr const char* eventInitTry = "event/assetstorage/init/try";
    static constexpr const char* eventInit = "event/assetstorage/init";
    static constexpr const char* eventLoad = "event/assetstorage/load";
    static constexpr const char* eventSize = "event/assetstorage/size";
    static constexpr const char* eventProgress = "event/assetstorage/progress";
    static constexpr const char* kAssetList = "xml/assets";
    static constexpr const char* kCacheFolder = "bundles";
    // Further attempts of a failed bundle transfer before the failure is reported.
    static constexpr int32_t kRetries = 2;

    // One loaded entry: a module, a view template or a picture.
    struct Asset {
        Platform::BVNodePtr node; // keeps a module's node (and so the module) alive
        std::shared_ptr<BVModule> module;
        Platform::BVTemplatePtr prefab;
        std::shared_ptr<Platform::BVTexture> image;
    };
    using Pairs = std::vector<std::pair<std::string, std::string>>;

    BVAssetStorage();
    ~BVAssetStorage() override;

    bool onCreate() override;
    void onDestroy() override;
    bool onStart() override;
    void onUpdate(int64_t now) override;

    // ---- Interfaces
    virtual bool init();
    bool isDlc() const { return m_dlc; }
    const std::optional<std::string>& progress() const { return m_progress; }
    virtual bool hasAvailableAsset(const std::string& name, const std::string& type);
    void downloadScene(const std::string& scene);
    void downloadModule(const std::string& name);
    void downloadGame(const std::string& name);
    void downloadSpritePack(const std::string& bundle);
    void downloadAssetBundle(const std::string& bundle);
    bool hasCachedScene(const std::string& scene);
    bool hasCachedModule(const std::string& name);
    bool hasCachedGame(const std::string& name);
    bool hasCachedSpritePack(const std::string& bundle);
    void getSizeScene(const std::string& scene);
    void getSizeModule(const std::string& name);
    void getSizeGame(const std::string& name);
    void getSizeSpritePack(const std::string& bundle);
    int32_t bundleVersion(const std::string& bundle) const;
    const Asset* getAsset(const std::string& name) const;
    std::shared_ptr<Platform::BVTexture> getImage(const std::string& name) const;
    Platform::BVTemplatePtr getPrefab(const std::string& name) const;

    // ---- Helpers others may use
    // Dotted integer versions: "2.10" comes after "2.9"; missing parts count as 0. Answers
    // -1, 0 or 1; an unreadable text reads as version 0.
    static int32_t compareVersions(const std::string& a, const std::string& b);
    // base + "/android/" + bundle + "_" + version.
    std::string bundleLocation(const std::string& bundle, int32_t version) const;
    // The bundle's size in bytes that the bundle list gives for that version; none if none.
    std::optional<int64_t> bundleSize(const std::string& bundle, int32_t version) const;

    // Set by the application: where the start looks for the default pack (the root view's
    // node) and the edition's version text that picks bundle versions.
    Platform::BVNodePtr m_packRoot;
    std::string m_appVersion;

    // ---- Fields
    std::optional<std::string> m_progress;
    bool m_dlc = false;
    std::shared_ptr<BVBundleRequest> m_request;
    std::optional<std::string> m_bundlesUrl;
    std::optional<std::string> m_bundlesXMLUrl;
    Common::BVDataPtr m_bundles;
    std::map<std::string, Asset> m_assets;
    Common::BVDataPtr m_assetDictionary;
    std::deque<std::string> m_downloadQueue;

private:
    friend class BVBundleRequest;

    void loadData(const Common::BVDataPtr& doc);
    void loadBundles();
    void onLoadBundles(const Common::BVEventPtr& e);
    void sendInit(int64_t error);
    std::string bundleOf(const std::string& name, const std::string& type);
    Pairs pairsOf(const std::string& bundle) const;
    bool hasCached(const std::string& bundle);
    void getSize(const std::string& bundle);
    void startDownload(const std::string& bundle, Pairs pairs, bool module);
    // A finished transfer, checked; the bundle document on success, else the error text.
    void onBundle(const std::shared_ptr<BVBundleRequest>& request, const Common::BVDataPtr& bundle,
                  const std::string& error);
    bool loadModule(const std::string& bundle, const Common::BVData& doc, const Pairs& pairs);
    bool loadSingles(const Common::BVData& doc, const Pairs& pairs);
    void onSize(const Common::BVEventPtr& e);
    void sendText(const char* name, const std::string& text, int64_t error, bool delayed);

    std::vector<std::shared_ptr<BVBundleRequest>> m_running;
    // The bundle list and size queries in flight.
    std::vector<std::shared_ptr<Common::BVObject>> m_queries;
};

} // namespace BV::Views
