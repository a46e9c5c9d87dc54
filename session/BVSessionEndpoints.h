#pragma once
// BVSessionEndpoints: the endpoint chain of a session: the global document (its address
// lists, the built-in copy and the one cached in the data folder), the locator step and its
// answer (proxies, the service's host table, versions, announcements, the client's facts),
// and the choice of a proxy.
//
// Owned by its BVSession and living exactly as long; main thread only. Its steps are
// conditions of the session's machine; their HTTP answers come back through the session.

#include "core/BVData.h"
#include "core/BVHandler.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace BV::Common {
class BVCallback;
class BVStateMachine2;
using BVCallbackPtr = std::shared_ptr<BVCallback>;
}

namespace BV::Modules {

class BVSession;

class BVSessionEndpoints {
public:
    // What a deployment gives the client: read from the shipped resource "xml/deployment",
    //   <deployment>
    //     <global url="https://cfg.example/locator.xml"/>   any number, in order
    //     <locator url="https://loc.example/locator.php"/>  any number, in order
    //     <update url="https://www.example/app"/>
    //     <hosts auth="auth.example" cgi="cgi.example" img="img.example" ps="ps.example"/>
    //   </deployment>
    // Every entry is checked before use; a refused one is logged and skipped. This build ships
    // none: without one, only a cached global document in the data folder points the client
    // at its servers.
    struct Deployment {
        std::vector<std::string> globals;  // global-document addresses, each ending in "/locator.xml"
        std::vector<std::string> locators; // locator addresses, each ending in "/locator.php"
        std::string urlUpdate;
        std::string hostAuth, hostCgi, hostImg, hostPs; // the host table until the locator answers
    };
    static constexpr const char* deploymentResource = "xml/deployment";
    // Reads the deployment from the client's resources; says in the log what is missing.
    void deploymentLoad();
    const Deployment& deployment() const { return m_deployment; }
    // The built-in global document built from the deployment's addresses.
    std::string globalConfigBuiltIn() const;

    explicit BVSessionEndpoints(BVSession& session);

    // ---- Global document
    bool globalConfigUpdate(const std::string& cfg, bool top);
    bool globalConfigSave();
    // The cached copy, or else the built-in one.
    void globalLoad();
    int32_t globalFind(const std::string& url) const;
    int32_t locatorFind(const std::string& url) const;
    std::optional<std::string> globalCurrent() const;
    std::optional<std::string> locatorCurrent() const;
    bool globalUrl(const std::string& url);
    bool isGlobalExpire() const;
    bool isLocatorExpire() const;
    bool globalReconfig();
    bool locatorReconfig();
    const std::vector<std::string>& globalList() const { return m_globalUrl; }
    const std::vector<std::string>& locatorList() const { return m_locatorUrl; }
    int64_t globalError() const { return m_globalError; }
    int64_t locatorError() const { return m_locatorError; }

    // ---- The global and locator steps
    // The global path, from a closed session with no path running.
    bool global();
    bool globalQuery();
    void globalAnswer(const Common::BVEventPtr& event);
    bool locatorQuery();
    void locatorAnswer(const Common::BVEventPtr& event);
    // Takes over a locator answer's "ok" element.
    bool locatorConfig(const Common::BVDataPtr& data);
    const Common::BVDataPtr& locatorData() const { return m_locatorData; }
    // The next locator step asks again.
    void locatorExpire() { m_locatorTime = 0; }

    // ---- Proxy choice
    std::string proxyUrlHttp() const;
    std::string proxyUrlSock() const;
    std::string proxyPostUrl() const;
    int32_t proxySelect();
    int32_t proxySelect(const std::string& http, const std::string& sock);
    int32_t proxySelectNotCurrent();
    bool isProxySelect() const;
    const std::vector<std::string>& proxyListHttp() const { return m_proxyUrlHttp; }
    const std::vector<std::string>& proxyListSock() const { return m_proxyUrlSock; }
    int32_t proxyId() const { return m_proxyId; }

    // ---- What the locator answer told (host names without scheme; the deployment's, or
    // empty, until then)
    const std::string& hostAuth() const { return m_hostAuth; }
    const std::string& hostCgi() const { return m_hostCgi; }
    const std::string& hostImg() const { return m_hostImg; }
    const std::string& hostPs() const { return m_hostPs; }
    const std::string& hostSingle() const { return m_hostSingle; }
    const std::string& hostNodejs() const { return m_hostNodejs; }
    bool isEmergency() const { return m_emergencyShow; }
    bool isAnnounce() const { return m_announceShow; }
    int64_t announcePeriod() const { return m_announcePeriod; }
    const std::string& urlUpdate() const { return m_urlUpdate; }
    const std::string& versionClient() const { return m_versionClient; }
    const std::string& versionUpdate() const { return m_versionUpdate; }
    const std::string& localIp() const { return m_localIp; }
    const std::string& localGeo() const { return m_localGeo; }
    const std::string& localGui() const { return m_localGui; }

private:
    Common::BVStateMachine2& machine() const;
    // A callback of the session's answer handler.
    Common::BVCallbackPtr answerTo(const Common::BVAction& action) const;
    bool addressAccepted(const std::string& url, bool socket) const;
    // One entry of the deployment resource, checked; false when refused.
    bool deploymentEntry(const Common::BVDataPtr& entry);
    static bool hostAccepted(const std::string& host);
    void locatorStaleReset();
    void locatorComplete();
    Common::BVDataPtr locatorRequestTree() const;

    BVSession& m_session;
    int32_t m_proxyId = -1;
    std::vector<std::string> m_proxyUrlHttp, m_proxyUrlSock;
    std::vector<std::string> m_globalUrl;
    int64_t m_globalTime = 0, m_globalTimeout = 30000, m_globalError = 0;
    std::vector<std::string> m_locatorUrl;
    int64_t m_locatorTime = 0, m_locatorTimeout = 30000, m_locatorError = 0;
    Common::BVDataPtr m_locatorData;
    bool m_announceShow = false;
    int64_t m_announcePeriod = 0;
    bool m_emergencyShow = false;
    Deployment m_deployment;
    std::string m_globalConfig; // the built-in global document (replaced by globalUrl(url))
    std::string m_hostAuth, m_hostCgi, m_hostImg, m_hostPs, m_hostSingle, m_hostNodejs;
    std::string m_urlUpdate;
    std::string m_versionClient, m_versionUpdate;
    std::string m_localIp = "0.0.0.0";
    std::string m_localGeo, m_localGui;
};

} // namespace BV::Modules
