/*
 * Brings one bundle to its storage, either at once from a cached file or by a chain of HTTP
 * requests in which each answer triggers the next. Bytes gather in the body until the listed size
 * is reached, and cached and downloaded bytes pass the same check. Failures share one attempt
 * counter for the whole transfer, not one for each range. Both outcomes end in a single call to
 * the owner, while a cancelled request ends silently.
 */
#include "ui/media/assets/BVBundleRequest.h"

#include "ui/media/assets/BVAssetStorage.h"

#include "common/http/BVHttpString.h"

#include "platform/device/BVPlatform.h"
#include "platform/files/BVDataFolder.h"
#include "platform/net/BVNetHttpResponse.h"

#include "core/BVCallback.h"
#include "core/BVData.h"
#include "core/BVEvent.h"

#include <algorithm>
#include <charconv>

namespace BV::Views {

namespace {

// Null when there is no current platform; callers then go on without a cache.
std::shared_ptr<Platform::BVDataFolder> folder()
{
    auto p = Platform::BVPlatform::current();
    return p ? p->dataFolder() : nullptr;
}

} // namespace

BVBundleRequest::BVBundleRequest(const std::shared_ptr<BVAssetStorage>& owner, std::string bundle, int32_t version,
                                 std::string location, std::optional<int64_t> size, Pairs pairs, bool module)
    : BVObject("BVBundleRequest"), m_bundle(std::move(bundle)), m_version(version), m_location(std::move(location)),
      m_size(size), m_pairs(std::move(pairs)), m_module(module), m_owner(owner)
{
}

BVBundleRequest::~BVBundleRequest()
{
    if (m_http)
        m_http->destroy();
}

// Version 3 of "intro" gives "bundles/intro_3", so a new version never picks up the file of an
// older one.
std::string BVBundleRequest::cachePath(const std::string& bundle, int32_t version)
{
    return std::string(BVAssetStorage::kCacheFolder) + "/" + bundle + "_" + std::to_string(version);
}

// Slashes are not among the allowed characters, so a name stays a single path element. "." and
// ".." consist of allowed characters and need their own test.
bool BVBundleRequest::isPlainName(const std::string& name)
{
    if (name.empty() || name == "." || name == "..")
        return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
               c == '.';
    });
}

double BVBundleRequest::progress() const
{
    if (m_done)
        return 1.0;
    // Without a listed size there is nothing to measure against, so progress stays 0 until the
    // request is done.
    if (!m_size || *m_size <= 0)
        return 0.0;
    // Capped because the body can hold more bytes than the list gives until the check refuses it.
    return std::min(1.0, static_cast<double>(m_body.size()) / static_cast<double>(*m_size));
}

// With a good cached copy the owner is called before this returns, and no HTTP object is made;
// that is why other methods test it for null.
void BVBundleRequest::start()
{
    auto f = folder();
    std::string path = cachePath(m_bundle, m_version);
    if (f && f->fileExists(path)) {
        auto bytes = f->read(path);
        Common::BVDataPtr doc;
        std::string why = bytes ? check(std::string(bytes->begin(), bytes->end()), doc) : "unreadable";
        if (why.empty()) {
            finish(doc, {});
            return;
        }
        logErr("cached bundle " + path + " dropped: " + why);
        f->remove(path);
    }
    m_http = std::make_shared<Common::Http::BVHttpString>();
    m_http->create();
    requestRange();
}

void BVBundleRequest::cancel()
{
    if (m_http)
        m_http->clean();
    // Makes a late answer stop at the top of onRange; the owner is not told.
    m_done = true;
}

void BVBundleRequest::requestRange()
{
    m_http->clean();
    if (m_size && *m_size > 0) {
        int64_t from = static_cast<int64_t>(m_body.size());
        // Both ends of an HTTP range are inclusive, hence the -1. With a listed size of 40000 and
        // 32768 bytes held, the request is "bytes=32768-39999".
        int64_t to = std::min(*m_size, from + kRangeBytes) - 1;
        m_http->headerAdd("Range", "bytes=" + std::to_string(from) + "-" + std::to_string(to));
    }
    m_http->query(m_location, Common::BVCallback::bvCallback(self(), Common::BVAction::of(&BVBundleRequest::onRange)));
}

void BVBundleRequest::onRange(const Common::BVEventPtr& e)
{
    if (m_done || !e || !m_http || e->m_data.get() != m_http.get())
        return;
    if (e->isError()) {
        // The body is kept here, so the next attempt resumes at the same offset. The failures
        // further down clear it and start again from byte 0.
        retryOrFail("transfer failed (" + std::to_string(e->m_error) + ")");
        return;
    }
    std::string part = m_http->responseString();
    if (m_http->code() == 206 && m_size) {
        // The file's whole length comes with each range; a file of another size than the
        // list gives is refused before more of it is fetched.
        auto range = m_http->responser() ? m_http->responser()->header("Content-Range") : std::nullopt;
        size_t slash = range ? range->rfind('/') : std::string::npos;
        // Stays -1 when the header is missing or ends in "*", and the comparison is then skipped.
        // "bytes 0-16383/40000" gives 40000.
        int64_t total = -1;
        if (slash != std::string::npos) {
            const char* b = range->data() + slash + 1;
            std::from_chars(b, range->data() + range->size(), total);
        }
        if (total >= 0 && total != *m_size) {
            m_body.clear();
            retryOrFail("size " + std::to_string(total) + " is not the listed " + std::to_string(*m_size));
            return;
        }
    }
    if (m_http->code() == 206)
        m_body += part;
    else
        m_body = part; // the server sent the whole file
    // An empty part must not ask again, as the offset would not move and the requests would repeat
    // without end. It falls through to the check, which refuses the short body.
    if (m_size && static_cast<int64_t>(m_body.size()) < *m_size && m_http->code() == 206 && !part.empty()) {
        requestRange();
        return;
    }
    Common::BVDataPtr doc;
    std::string why = check(m_body, doc);
    if (!why.empty()) {
        m_body.clear();
        retryOrFail(why);
        return;
    }
    if (auto f = folder(); !f || !f->write(cachePath(m_bundle, m_version), m_body))
        logErr("bundle " + m_bundle + " not cached"); // it is still used for this run
    finish(doc, {});
}

// The document is set only when everything matches. The version is compared as text, so "07" does
// not match 7.
std::string BVBundleRequest::check(const std::string& bytes, Common::BVDataPtr& doc) const
{
    if (m_size && static_cast<int64_t>(bytes.size()) != *m_size)
        return "size " + std::to_string(bytes.size()) + " is not the listed " + std::to_string(*m_size);
    auto d = Common::BVData::bvData();
    if (!d->fromString(bytes))
        return "not a bundle document";
    if (d->attrStr("name").value_or("") != m_bundle)
        return "bundle name " + d->attrStr("name").value_or("(none)") + " is not " + m_bundle;
    if (d->attrStr("version").value_or("") != std::to_string(m_version))
        return "bundle version " + d->attrStr("version").value_or("(none)") + " is not " + std::to_string(m_version);
    doc = d;
    return {};
}

void BVBundleRequest::retryOrFail(const std::string& why)
{
    // With two retries a bundle gets three attempts in total, and the log numbers the repeats 2
    // and 3.
    if (m_attempts < BVAssetStorage::kRetries) {
        ++m_attempts;
        logErr("bundle " + m_bundle + ": " + why + ", attempt " + std::to_string(m_attempts + 1));
        requestRange();
        return;
    }
    logErr("bundle " + m_bundle + ": " + why + ", giving up");
    finish(nullptr, why);
}

void BVBundleRequest::finish(const Common::BVDataPtr& doc, const std::string& error)
{
    m_done = true;
    // Holds the request through the callback, even if the owner drops its own reference there.
    auto self1 = std::static_pointer_cast<BVBundleRequest>(self());
    if (auto owner = m_owner.lock())
        owner->onBundle(self1, doc, error);
}

} // namespace BV::Views
