#pragma once
// IBVStorageHost: what the request cache needs of the client around it: the signed-in user
// and the session key, the project id and interface language, the session's two request
// kinds, and a word when the session has dropped every request it held. The application
// implements it over its session (held weakly); the cache owns it. Main thread.

#include "core/BVData.h"
#include "core/BVEvent.h"
#include "core/BVHandler.h"

#include <cstdint>
#include <functional>
#include <string>

namespace BV::Models {

class IBVStorageHost {
public:
    virtual ~IBVStorageHost() = default;

    // The signed-in user's id; 0 before logon.
    virtual int32_t userId() const = 0;
    // The session key for the user search; never logged.
    virtual std::string sessionKey() const = 0;
    virtual std::string projectId() const = 0;
    virtual bool isLanguage(const std::string& code) const = 0;

    // A client-to-proxy command over the socket; the handler runs once with the answer.
    virtual bool sendProxy(const std::string& path, const Common::BVDataPtr& data, const Common::BVObjectPtr& receiver,
                           const Common::BVAction& handler) = 0;
    // A client-to-server command; false (nothing queued) without a connected socket.
    virtual bool sendServer(const std::string& path, const Common::BVDataPtr& data, const Common::BVObjectPtr& receiver,
                            const Common::BVAction& handler) = 0;
    // The answer event's request: the data as it was handed over, and the answer (for a proxy
    // command answered without error its "ok" child); none when the event carries no request.
    virtual Common::BVDataPtr requestData(const Common::BVEventPtr& answer) const = 0;
    virtual Common::BVDataPtr answerData(const Common::BVEventPtr& answer) const = 0;
    // `cleared` runs each time the session empties its request tables without answering them.
    virtual void onRequestsCleared(std::function<void()> cleared) = 0;
};

} // namespace BV::Models
