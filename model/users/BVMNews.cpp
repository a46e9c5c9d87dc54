#include "model/users/BVMNews.h"

#include "core/BVCommon.h"
#include "model/users/BVModelCache.h"
#include "model/users/IBVModelHost.h"
#include "platform/net/BVUrl.h"

#include <algorithm>
#include <cctype>

namespace BV::Models {

namespace {

std::string lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

} // namespace

bool BVMNews::isNewsUrl(const std::string& url)
{
    auto host = BVModelCache::current()->host();
    const std::string configured = host ? lower(host->newsHost()) : std::string();
    if (configured.empty())
        return false;
    auto parsed = Platform::BVUrl::parse(url);
    // A configured host may name its port ("host:port", as a locator answer can).
    return parsed && parsed->scheme == "https" && parsed->userInfo.empty() &&
           (parsed->host == configured || parsed->hostPort() == configured);
}

bool BVMNews::download()
{
    if (!isNewsUrl(m_path)) {
        logErr("news address refused " + Platform::BVUrl::forLog(m_path));
        return false;
    }
    auto host = BVModelCache::current()->host();
    std::weak_ptr<BVMNews> weak = std::static_pointer_cast<BVMNews>(self());
    const bool sent = host && host->httpGet(m_path, [weak](const std::string& error, const std::string& body) {
        auto news = weak.lock();
        if (!news || !error.empty())
            return;
        news->m_content = Common::BVCommon::urlDecode(body);
        if (auto cell = news->m_cell.lock())
            cell->update();
    });
    if (!sent)
        logErr("news download not sent");
    return sent;
}

} // namespace BV::Models
