#pragma once
// BVBundleRequest: one bundle, from the cache in the data folder or else from its location
// on the content server. A transfer with a known size goes in ranges, so that its progress
// is real; a failed range is asked again a bounded number of times. What arrives is checked
// against the size and version the bundle list gives, and only then cached and handed to
// the asset storage. A cached copy that fails the check is dropped and fetched again.
// Holds its storage weakly: a destroyed storage is never called back. Main thread only.

#include "core/BVData.h"
#include "core/BVObject.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace BV::Common::Http {
class BVHttpString;
}

namespace BV::Views {

class BVAssetStorage;

class BVBundleRequest : public Common::BVObject {
public:
    static constexpr int64_t kRangeBytes = 16 * 1024;

    using Pairs = std::vector<std::pair<std::string, std::string>>;

    BVBundleRequest(const std::shared_ptr<BVAssetStorage>& owner, std::string bundle, int32_t version,
                    std::string location, std::optional<int64_t> size, Pairs pairs, bool module);
    ~BVBundleRequest() override;

    // From the cache when a sound copy is there, else over the network.
    void start();
    void cancel();
    // 0 to 1.
    double progress() const;
    bool isDone() const { return m_done; }

    // The cache file of a bundle version, relative to the data folder.
    static std::string cachePath(const std::string& bundle, int32_t version);
    // Bundle and asset names that may name files and templates.
    static bool isPlainName(const std::string& name);

    const std::string m_bundle;
    const int32_t m_version;
    const std::string m_location;
    const std::optional<int64_t> m_size;
    const Pairs m_pairs;
    const bool m_module;

private:
    void requestRange();
    void onRange(const Common::BVEventPtr& e);
    // The whole bundle's bytes: checked, parsed; an error text when they fail.
    std::string check(const std::string& bytes, Common::BVDataPtr& doc) const;
    void retryOrFail(const std::string& why);
    void finish(const Common::BVDataPtr& doc, const std::string& error);

    std::weak_ptr<BVAssetStorage> m_owner;
    std::shared_ptr<Common::Http::BVHttpString> m_http;
    std::string m_body;
    int32_t m_attempts = 0;
    bool m_done = false;
};

} // namespace BV::Views
