#pragma once
// BVApplicationModelHost: what the data model reads from the client it runs in, answered by
// the client's application and its session: the signed-in user, the image host (which also
// serves the news items), the device class, proxy commands through the session and plain
// HTTP GETs through the HTTP wrappers. The application owns it and installs it in its
// client's BVModelCache once its session exists; it holds the application weakly, and a GET
// still running when it goes is dropped without its callback. Main thread.

#include "model/users/IBVModelHost.h"

#include <memory>
#include <vector>

namespace BV::Common::Http {
class BVHttpString;
}

namespace BV::Modules {

class BVApplication;
class BVSession;

class BVApplicationModelHost : public Models::IBVModelHost {
public:
    explicit BVApplicationModelHost(std::weak_ptr<BVApplication> app) : m_app(std::move(app)) {}
    ~BVApplicationModelHost() override;

    int32_t userId() const override;
    std::string imageHost() const override;
    std::string newsHost() const override;
    bool isPhone() const override;
    std::string appVersion() const override;
    std::string sessionKey() const override;
    void lastImageSave(const Common::BVObjectPtr& image) override;
    bool sendProxy(const std::string& path, const Common::BVDataPtr& data, const Common::BVObjectPtr& receiver,
                   const Common::BVAction& handler) override;
    bool httpGet(const std::string& url, HttpDone done) override;

private:
    std::shared_ptr<BVSession> session() const;

    struct Get {
        std::shared_ptr<Common::Http::BVHttpString> http;
        HttpDone done;
    };
    std::weak_ptr<BVApplication> m_app;
    std::vector<std::shared_ptr<Get>> m_gets;
};

} // namespace BV::Modules
