#pragma once
// BVApplicationStorageHost: the request cache's view of its client: the session's user, key,
// requests and clean-ups, the application's project id and the interface language. It holds
// the session weakly (the application owns both); main thread.

#include "model/cache/IBVStorageHost.h"

#include <functional>
#include <memory>
#include <string>

namespace BV::Modules {

class BVSession;

class BVApplicationStorageHost : public Models::IBVStorageHost {
public:
    // `projectId` answers the application's project id when asked.
    BVApplicationStorageHost(std::weak_ptr<BVSession> session, std::function<std::string()> projectId);

    int32_t userId() const override;
    std::string sessionKey() const override;
    std::string projectId() const override;
    bool isLanguage(const std::string& code) const override;
    bool sendProxy(const std::string& path, const Common::BVDataPtr& data, const Common::BVObjectPtr& receiver,
                   const Common::BVAction& handler) override;
    bool sendServer(const std::string& path, const Common::BVDataPtr& data, const Common::BVObjectPtr& receiver,
                    const Common::BVAction& handler) override;
    Common::BVDataPtr requestData(const Common::BVEventPtr& answer) const override;
    Common::BVDataPtr answerData(const Common::BVEventPtr& answer) const override;
    void onRequestsCleared(std::function<void()> cleared) override;

private:
    std::weak_ptr<BVSession> m_session;
    std::function<std::string()> m_projectId;
};

} // namespace BV::Modules
