/*
 * Finds, downloads and unpacks asset bundles and keeps the loaded assets by name. init() reads the
 * asset list from the resources and, when that names the addresses, fetches the bundle list that
 * gives versions and sizes. A download starts a BVBundleRequest and comes back in onBundle(),
 * which unpacks a module or single assets and reports by event. A game whose modules are not
 * loaded yet waits in m_downloadQueue and is tried again once a module has been unpacked.
 * m_queries and m_running hold the work in flight until it answers or onDestroy() drops it.
 */
#include "ui/media/assets/BVAssetStorage.h"

#include "ui/media/assets/BVBundleRequest.h"
#include "ui/modals/BVVModal.h"
#include "ui/templates/BVModule.h"

#include "common/http/BVHttpData.h"
#include "common/http/BVHttpString.h"

#include "platform/device/BVPlatform.h"
#include "platform/files/BVDataFolder.h"
#include "platform/image/BVImageCodec.h"
#include "platform/net/BVNetHttpResponse.h"
#include "platform/scene/BVTemplate.h"

#include "core/BVCallback.h"
#include "core/BVCommon.h"
#include "core/BVEvent.h"

#include <charconv>
#include <filesystem>
#include <cmath>

namespace BV::Views {

using Common::BVData;
using Common::BVDataPtr;
using Common::BVEventPtr;

namespace {

std::shared_ptr<Platform::BVDataFolder> folder()
{
    auto p = Platform::BVPlatform::current();
    return p ? p->dataFolder() : nullptr;
}

// "2.10" -> {2, 10}; none when any part is not a plain non-negative integer.
std::optional<std::vector<int64_t>> dotted(const std::string& text)
{
    if (text.empty())
        return std::nullopt;
    std::vector<int64_t> parts;
    size_t pos = 0;
    for (;;) {
        // A comma separates parts just as a dot does, so "2,10" reads the same as "2.10".
        size_t end = text.find_first_of(".,", pos);
        std::string_view part(text.data() + pos, (end == std::string::npos ? text.size() : end) - pos);
        int64_t v = 0;
        auto r = std::from_chars(part.data(), part.data() + part.size(), v);
        // One bad part rejects the whole text: an empty one as in "2..1" or "2.", letters after
        // the digits, a negative number, or a value too large for 64 bits.
        if (part.empty() || r.ec != std::errc() || r.ptr != part.data() + part.size() || v < 0)
            return std::nullopt;
        parts.push_back(v);
        if (end == std::string::npos)
            return parts;
        pos = end + 1;
    }
}

std::shared_ptr<BVVModalText> text(const std::string& t)
{
    // Events carry an object as their data, so plain text is wrapped before it is sent.
    return BVVModalText::make(t);
}

} // namespace

BVAssetStorage::BVAssetStorage() : BVObjectUpdate("BVAssetStorage") {}

BVAssetStorage::~BVAssetStorage() = default;

bool BVAssetStorage::onCreate()
{
    logMsg("create");
    return true;
}

void BVAssetStorage::onDestroy()
{
    // Requests are cancelled before the list lets go of them. Should an answer still come in,
    // onBundle() stops at its isCreate() check.
    for (auto& r : m_running)
        r->cancel();
    m_running.clear();
    m_queries.clear();
    m_request.reset();
    logMsg("destroy");
}

bool BVAssetStorage::onStart()
{
    if (auto pack = BVAssetPack::findPack(m_packRoot))
        pack->awake();
    // A new start forgets the loaded assets and the waiting games, so asset pointers taken earlier
    // from getAsset() are no longer valid.
    m_assets.clear();
    m_downloadQueue.clear();
    if (auto pack = BVAssetPack::defaultPack())
        pack->create();
    return true;
}

// ---- Versions

int32_t BVAssetStorage::compareVersions(const std::string& a, const std::string& b)
{
    // Text that does not parse counts as version 0. Parts are compared as numbers, so "2.10" is
    // above "2.9", and missing parts count as 0, so "1" equals "1.0".
    auto va = dotted(a).value_or(std::vector<int64_t>{0});
    auto vb = dotted(b).value_or(std::vector<int64_t>{0});
    size_t n = std::max(va.size(), vb.size());
    for (size_t i = 0; i < n; ++i) {
        int64_t x = i < va.size() ? va[i] : 0;
        int64_t y = i < vb.size() ? vb[i] : 0;
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

int32_t BVAssetStorage::bundleVersion(const std::string& bundle) const
{
    auto android = m_bundles ? m_bundles->node("android") : nullptr;
    // Until the bundle list is loaded each bundle has version 0, and that number is then used in
    // locations and cache paths too.
    if (!android)
        return 0;
    const std::string& app = m_appVersion;
    // The nearest lower version seen so far; an entry must be above version 0 to count.
    std::string best = "0";
    int32_t result = 0;
    for (int32_t i = 0; i < android->nodeCount(); ++i) {
        auto entry = android->node(i);
        if (!entry)
            continue;
        std::string v = entry->attrStr("v").value_or("");
        // An entry for exactly this app version wins at once. Otherwise the nearest lower one
        // counts: for app 3.0 and entries 2.0 with 5, 2.5 with 7 and 4.0 with 9, the answer is 7.
        if (v == app && entry->isAttr(bundle))
            return entry->attrInt(bundle);
        if (compareVersions(app, v) > 0 && compareVersions(v, best) > 0) {
            // An entry that does not name the bundle leaves the result alone but still moves
            // `best` on. With 2.0 giving 5 and then 2.5 silent, 5 stands.
            if (entry->isAttr(bundle))
                result = entry->attrInt(bundle);
            best = v;
        }
    }
    return result;
}

std::optional<int64_t> BVAssetStorage::bundleSize(const std::string& bundle, int32_t version) const
{
    auto sizes = m_bundles ? m_bundles->node("sizes") : nullptr;
    // Sizes are listed per version, under keys such as "cards_3" for version 3 of "cards".
    std::string key = bundle + "_" + std::to_string(version);
    if (!sizes || !sizes->isAttr(key))
        return std::nullopt;
    int64_t n = sizes->attrLong(key);
    // A size of zero or less counts as unknown, which makes getSize() ask the server instead.
    return n > 0 ? std::optional<int64_t>(n) : std::nullopt;
}

std::string BVAssetStorage::bundleLocation(const std::string& bundle, int32_t version) const
{
    return m_bundlesUrl.value_or("") + "/android/" + bundle + "_" + std::to_string(version);
}

// ---- Initialisation

bool BVAssetStorage::init()
{
    logMsg("BVAssetStorage init try...");
    // The outcome is told by eventInit and not by the return value, which is true on every path.
    // Without an asset list or without both addresses eventInit follows at once with error 0;
    // otherwise it waits for onLoadBundles().
    eventSend(eventInitTry, self(), 0);
    logMsg("fromResource...");
    auto doc = BVData::bvDataFromResource(kAssetList);
    if (!doc) {
        logMsg("init failed but it's ok");
        sendInit(0);
        return true;
    }
    loadData(doc);
    if (m_bundlesUrl && m_bundlesXMLUrl) {
        loadBundles();
    } else {
        logMsg("BVAssetStorage init ok, no bundle-urls found");
        sendInit(0);
    }
    return true;
}

void BVAssetStorage::sendInit(int64_t error)
{
    eventSend(eventInit, self(), error);
}

void BVAssetStorage::loadData(const BVDataPtr& doc)
{
    m_assetDictionary = doc;
    if (auto pack = BVAssetPack::defaultPack())
        pack->config(*doc);
    // An address that the list lacks leaves its field without a value, which is what init() and
    // getSize() test for.
    m_bundlesUrl = doc->attrStr("bundles_url");
    m_bundlesXMLUrl = doc->attrStr("bundles_xml_url");
    logMsg("data loaded");
}

void BVAssetStorage::loadBundles()
{
    auto http = std::make_shared<Common::Http::BVHttpData>();
    http->create();
    // Kept here so that the query lives on after this method returns; onLoadBundles() takes it out
    // again.
    m_queries.push_back(http);
    // The random word makes the address different each time, so a cache on the way does not answer
    // with an old list. The address is read without a check, since init() has made sure it is
    // there.
    std::string url = *m_bundlesXMLUrl + "?" + Common::BVCommon::getRndWord(8);
    http->headerAddStandart();
    http->query(url, Common::BVCallback::bvCallback(self(), Common::BVAction::of(&BVAssetStorage::onLoadBundles)));
}

void BVAssetStorage::onLoadBundles(const BVEventPtr& e)
{
    if (!e)
        return;
    auto http = std::dynamic_pointer_cast<Common::Http::BVHttpData>(e->m_data);
    int64_t error = e->m_error;
    if (error != 0) {
        logErr("load bundles is not ok");
    } else {
        auto doc = http ? http->responseData() : nullptr;
        // A document counts as the bundle list only if it has an "android" node. Anything else is
        // reported as error 1, and a list loaded earlier stays in use.
        if (doc && doc->isNode("android")) {
            m_bundles = doc;
            logMsg("BVAssetStorage init ok, bundles xml loaded");
        } else {
            error = 1;
            logErr("load bundles.xml failed");
        }
    }
    // Done on success and failure alike, or finished queries would pile up until onDestroy().
    std::erase(m_queries, std::static_pointer_cast<Common::BVObject>(http));
    sendInit(error);
}

// ---- Availability and names

bool BVAssetStorage::hasAvailableAsset(const std::string& name, const std::string& type)
{
    auto pack = BVAssetPack::defaultPack();
    return pack && pack->hasAvailableAsset(name, type);
}

std::string BVAssetStorage::bundleOf(const std::string& name, const std::string& type)
{
    auto pack = BVAssetPack::defaultPack();
    // An empty answer means that there is no default pack to ask; the download methods treat an
    // empty name as nothing to load.
    return pack ? pack->assetName(name, type) : std::string();
}

BVAssetStorage::Pairs BVAssetStorage::pairsOf(const std::string& bundle) const
{
    Pairs pairs;
    auto element = m_assetDictionary && !bundle.empty() ? m_assetDictionary->node(bundle) : nullptr;
    // Each attribute of the bundle's element is one asset, the name being the asset and the value
    // its type: ace="Sprite" gives the pair {"ace", "Sprite"}. A bundle that is not in the list
    // gives no pairs.
    for (int32_t i = 0; element && i < element->attrCount(); ++i)
        pairs.emplace_back(element->attrName(i), element->attrValue(i).value_or(""));
    return pairs;
}

// ---- Downloads

void BVAssetStorage::downloadScene(const std::string& scene)
{
    std::string bundle = bundleOf(scene, "scene");
    // A scene without a bundle in the asset list ends here with no eventLoad, so a caller must not
    // count on an answer.
    if (!m_assetDictionary || bundle.empty() || !m_assetDictionary->isNode(bundle))
        return;
    startDownload(bundle, pairsOf(bundle), true);
}

void BVAssetStorage::downloadModule(const std::string& name)
{
    std::string bundle = bundleOf(name, "module");
    if (!m_assetDictionary || bundle.empty() || !m_assetDictionary->isNode(bundle))
        return;
    startDownload(bundle, pairsOf(bundle), true);
}

void BVAssetStorage::downloadGame(const std::string& name)
{
    std::string bundle = bundleOf(name, "game");
    auto element = m_assetDictionary && !bundle.empty() ? m_assetDictionary->node(bundle) : nullptr;
    if (!element)
        return;
    if (auto deps = element->node("dependencies")) {
        for (int32_t i = 0; i < deps->attrCount(); ++i) {
            const std::string& module = deps->attrName(i);
            // A loaded module is found under its bundle name plus "Module", the key that
            // loadModule() stores it by.
            if (!m_assets.count(bundleOf(module, "module") + "Module")) {
                // Only the first missing module is fetched, and the game goes back into the queue.
                // With modules A and B missing, A is loaded, the game is retried and asks for B,
                // is retried again and then starts its own bundle.
                m_downloadQueue.push_back(name);
                downloadModule(module);
                return;
            }
        }
    }
    startDownload(bundle, pairsOf(bundle), true);
}

void BVAssetStorage::downloadSpritePack(const std::string& bundle)
{
    // A sprite pack is loaded as a module with itself as its single asset, so its bundle has to
    // name a "Module" template like any other module.
    startDownload(bundle, {{bundle, "Sprite"}}, true);
}

void BVAssetStorage::downloadAssetBundle(const std::string& bundle)
{
    // Loaded as single assets: each one is stored under its own name, and no module is built.
    startDownload(bundle, pairsOf(bundle), false);
}

void BVAssetStorage::startDownload(const std::string& bundle, Pairs pairs, bool module)
{
    m_progress = "0";
    // The name becomes part of a web address and of a cache file path, so one that is not plain is
    // refused before either is formed.
    if (!BVBundleRequest::isPlainName(bundle)) {
        logErr("bundle name refused: " + bundle);
        sendText(eventLoad, "bad bundle name", 1, false);
        return;
    }
    int32_t v = bundleVersion(bundle);
    std::string location = bundleLocation(bundle, v);
    logMsg(std::string(module ? "DownloadAndCacheModule path=" : "DownloadAndCacheAsset path=") + location +
           (module ? " version=" : "  version=") + std::to_string(v));
    auto request = std::make_shared<BVBundleRequest>(std::static_pointer_cast<BVAssetStorage>(self()), bundle, v,
                                                     location, bundleSize(bundle, v), std::move(pairs), module);
    // m_request is only the newest download, the one whose progress onUpdate() logs. An earlier
    // one that is still running stays alive through m_running.
    m_request = request;
    m_running.push_back(request);
    // Started last, so that the request is already recorded if it should answer from within
    // start().
    request->start();
}

void BVAssetStorage::onBundle(const std::shared_ptr<BVBundleRequest>& request, const BVDataPtr& doc,
                              const std::string& error)
{
    std::erase(m_running, request);
    // After destruction the answer is dropped without an event.
    if (!isCreate())
        return;
    // A failed transfer has ended too: left as the running request, its progress would be
    // logged at every update for the rest of the run.
    if (m_request == request)
        m_request.reset();
    if (!doc) {
        sendText(eventLoad, error, 1, false);
        return;
    }
    bool ok = request->m_module ? loadModule(request->m_bundle, *doc, request->m_pairs)
                                : loadSingles(*doc, request->m_pairs);
    if (!ok) {
        sendText(eventLoad, "bundle " + request->m_bundle + " holds no usable content", 1, false);
        return;
    }
    // Single assets are reported at once and do not touch the queue of waiting games.
    if (!request->m_module) {
        sendText(eventLoad, request->m_bundle, 0, false);
        return;
    }
    // With a game waiting, the module that just arrived gets no eventLoad of its own; the retry
    // leads to the next report.
    if (!m_downloadQueue.empty()) {
        std::string next = m_downloadQueue.front();
        // Taken out before the retry, because downloadGame() puts the name back at the end when
        // another module is still missing.
        m_downloadQueue.pop_front();
        downloadGame(next);
        return;
    }
    sendText(eventLoad, request->m_bundle, 0, true);
}

// A bundle names its module template (bundle + "Module"): the client carries every
// template as code, so a bundle only unlocks what is already built in and never brings
// code of its own.
bool BVAssetStorage::loadModule(const std::string& bundle, const BVData& doc, const Pairs& pairs)
{
    std::string name = bundle + "Module";
    if (doc.attrStr("module").value_or("") != name) {
        logErr("bundle " + bundle + " has no object " + name);
        return false;
    }
    auto tmpl = Platform::BVTemplateLibrary::current().get(name);
    auto node = tmpl ? tmpl->build() : nullptr;
    auto module = node ? node->componentInChildren<BVModule>(true) : nullptr;
    if (!module) {
        logErr("module " + name + " is not known to this client");
        return false;
    }
    module->load();
    // The node is stored beside the module so that the built tree stays alive with it. The entry
    // is made under the full name, "cardsModule" for bundle "cards".
    m_assets[name] = Asset{node, module, nullptr, nullptr};
    for (auto& [asset, type] : pairs)
        module->unpackAsset(asset, type);
    return true;
}

bool BVAssetStorage::loadSingles(const BVData& doc, const Pairs& pairs)
{
    // An asset that fails is logged and skipped, and the result is still true. After a successful
    // event getAsset() can therefore give null for some of the names.
    for (auto& [asset, type] : pairs) {
        if (!BVBundleRequest::isPlainName(asset))
            continue;
        auto element = doc.node(asset);
        Asset entry;
        // A picture carried in the bundle is preferred; the built-in template of the same name is
        // looked up only when there is no "png" attribute.
        if (auto png = element ? element->attrStr("png") : std::nullopt) {
            auto bytes = Common::BVCommon::stringBase64ToBytes(*png);
            auto picture = bytes ? Platform::BVImageCodec::decode(*bytes) : std::nullopt;
            if (!picture) {
                logErr("picture " + asset + " of the bundle does not decode");
                continue;
            }
            entry.image = std::make_shared<Platform::BVTexture>(std::move(*picture));
        } else if (auto tmpl = Platform::BVTemplateLibrary::current().get(asset)) {
            entry.prefab = tmpl;
        } else {
            logErr("asset " + asset + " is not in the bundle");
            continue;
        }
        // An asset loaded earlier under the same name is replaced.
        m_assets[asset] = std::move(entry);
    }
    return true;
}

void BVAssetStorage::sendText(const char* name, const std::string& t, int64_t error, bool delayed)
{
    if (delayed)
        eventDelay(name, text(t), error);
    else
        eventSend(name, text(t), error);
}

// ---- Cache and sizes

bool BVAssetStorage::hasCached(const std::string& bundle)
{
    if (!BVBundleRequest::isPlainName(bundle))
        return false;
    auto f = folder();
    if (!f)
        return false;
    // The version meant for this app is tried first, which spares a walk through the folder.
    if (f->fileExists(BVBundleRequest::cachePath(bundle, bundleVersion(bundle))))
        return true;
    // Any cached version of the bundle counts, as the bundle cache answers by bare name too.
    std::error_code ec;
    auto dir = f->resolve(kCacheFolder);
    // A missing folder means that nothing is cached. The error_code form reports this without
    // throwing.
    if (!dir || !std::filesystem::is_directory(*dir, ec))
        return false;
    for (auto& entry : std::filesystem::directory_iterator(*dir, ec)) {
        std::string file = entry.path().filename().string();
        // The rest after the underscore must be digits, and at least one. For "cards", the file
        // "cards_12" counts, while "cards_" and "cards_big_3", which belongs to another bundle, do
        // not.
        if (file.size() > bundle.size() + 1 && file.compare(0, bundle.size() + 1, bundle + "_") == 0 &&
            file.find_first_not_of("0123456789", bundle.size() + 1) == std::string::npos)
            return true;
    }
    return false;
}

bool BVAssetStorage::hasCachedScene(const std::string& scene)
{
    return hasCached(bundleOf(scene, "scene"));
}

bool BVAssetStorage::hasCachedModule(const std::string& name)
{
    return hasCached(bundleOf(name, "module"));
}

bool BVAssetStorage::hasCachedGame(const std::string& name)
{
    return hasCached(bundleOf(name, "game"));
}

bool BVAssetStorage::hasCachedSpritePack(const std::string& bundle)
{
    return hasCached(bundle);
}

void BVAssetStorage::getSizeScene(const std::string& scene)
{
    getSize(bundleOf(scene, "scene"));
}

void BVAssetStorage::getSizeModule(const std::string& name)
{
    getSize(bundleOf(name, "module"));
}

void BVAssetStorage::getSizeGame(const std::string& name)
{
    getSize(bundleOf(name, "game"));
}

void BVAssetStorage::getSizeSpritePack(const std::string& bundle)
{
    getSize(bundle);
}

// The bundle list gives the size; without it the file itself is asked for its length
// (the platform's HTTP client has no HEAD request).
void BVAssetStorage::getSize(const std::string& bundle)
{
    int32_t v = bundleVersion(bundle);
    // A size from the list is still sent with a delay, so the event does not arrive inside the
    // caller's own getSize() call.
    if (auto size = BVBundleRequest::isPlainName(bundle) ? bundleSize(bundle, v) : std::nullopt) {
        sendText(eventSize, std::to_string(*size), 0, true);
        return;
    }
    if (!BVBundleRequest::isPlainName(bundle) || !m_bundlesUrl) {
        sendText(eventSize, "", 0, true);
        return;
    }
    auto http = std::make_shared<Common::Http::BVHttpString>();
    http->create();
    // Held until onSize() removes it, as with the bundle list query.
    m_queries.push_back(http);
    http->query(bundleLocation(bundle, v),
                Common::BVCallback::bvCallback(self(), Common::BVAction::of(&BVAssetStorage::onSize)));
}

void BVAssetStorage::onSize(const BVEventPtr& e)
{
    if (!e)
        return;
    auto http = std::dynamic_pointer_cast<Common::Http::BVHttp>(e->m_data);
    // Stays empty when the query failed or the answer had no Content-Length header. The event goes
    // out with error 0 even then, so a receiver has to look at the text.
    std::string size;
    if (!e->isError() && http && http->responser())
        size = http->responser()->header("Content-Length").value_or("");
    std::erase(m_queries, std::static_pointer_cast<Common::BVObject>(http));
    sendText(eventSize, size, 0, true);
}

// ---- Loaded assets

const BVAssetStorage::Asset* BVAssetStorage::getAsset(const std::string& name) const
{
    auto it = m_assets.find(name);
    // The pointer leads into m_assets and must not be kept across a reload of the asset or a new
    // onStart().
    return it == m_assets.end() ? nullptr : &it->second;
}

std::shared_ptr<Platform::BVTexture> BVAssetStorage::getImage(const std::string& name) const
{
    auto* a = getAsset(name);
    // Null both for an unknown name and for an asset that was loaded as a template; getPrefab() is
    // the counterpart for those.
    return a ? a->image : nullptr;
}

Platform::BVTemplatePtr BVAssetStorage::getPrefab(const std::string& name) const
{
    auto* a = getAsset(name);
    return a ? a->prefab : nullptr;
}

// ---- Progress

void BVAssetStorage::onUpdate(int64_t)
{
    // No download is running, or the newest one has ended and onBundle() has cleared it.
    if (!m_request)
        return;
    // The fraction is rounded down to whole percent: 0.347 becomes 34.
    auto p = static_cast<int64_t>(std::floor(m_request->progress() * 100.0));
    std::string previous = m_progress.value_or("");
    m_progress = std::to_string(p);
    // Logs when the first digit changes, to keep the log short: 34 after 31 is silent, 40 after 39
    // is logged. At 0 each update logs, since the previous text is then still "0".
    if (previous.empty() || previous == "0" || previous[0] != (*m_progress)[0])
        logMsg("download " + *m_progress + "%", "green");
}

} // namespace BV::Views
