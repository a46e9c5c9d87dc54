#pragma once
// A signed-in session client whose model host fetches plain GETs for real, and a scripted
// service whose image host is its TLS peer, serving the news of project "51" in "en".

#include "common/http/BVHttpString.h"
#include "core/BVCallback.h"
#include "core/BVEvent.h"
#include "model/users/BVModelCache.h"
#include "news/BVNews.h"
#include "session/BVSession.h"
#include "tests/session/test_session_fixture.h"
#include "tests/support/BVPackPeerNews.h"

#include <memory>
#include <string>
#include <vector>

namespace BV::Test {

class BVNewsModelHost : public BVTestModelHost {
public:
    std::string newsHost() const override { return imageHost(); }
    bool httpGet(const std::string& url, HttpDone done) override
    {
        auto http = std::make_shared<Common::Http::BVHttpString>();
        http->create();
        m_gets.push_back(http);
        std::weak_ptr<Common::Http::BVHttpString> weak = http;
        http->queryStr(url, Common::BVCallback::bvCallback(Common::BVAction::fn([weak, done](const Common::BVEventPtr& e) {
            auto h = weak.lock();
            if (!h)
                return;
            done(e && e->isOk() ? std::string() : "failed", e && e->isOk() ? h->responseString() : std::string());
        }), nullptr));
        return true;
    }
    std::vector<std::shared_ptr<Common::Http::BVHttpString>> m_gets;
};

struct BVNewsService {
    explicit BVNewsService(BVPackPeer& peer) : img(peer.authPeer())
    {
        // The image host is the TLS peer, as a deployment's is an https host.
        std::string locator = peer.locatorOk();
        const std::string self = "img=\"127.0.0.1:" + std::to_string(peer.peer().port()) + "\"";
        locator.replace(locator.find(self), self.size(), "img=\"127.0.0.1:" + std::to_string(img.port()) + "\"");
        peer.locatorBody(locator);
    }
    BVPeer& img;
};

} // namespace BV::Test
