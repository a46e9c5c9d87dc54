#pragma once
// BVSessionPools: the session's HTTP clients: a pool for plain requests (text and data), a
// pool for proxy-channel packs, and the one client of the last-account lookup.
//
// Owned by its BVSession and living exactly as long; main thread only. Answers come back to
// the session, which it holds as the callbacks' receiver, so none arrives once it is gone; a
// client in flight when the pools are cleaned is cancelled and its answer found in no list.

#include "core/BVData.h"
#include "core/BVHandler.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>

namespace BV::Common {
class BVCallback;
using BVCallbackPtr = std::shared_ptr<BVCallback>;
}

namespace BV::Common::Http {
class BVHttp;
}

namespace BV::Modules {

class BVHttpPack;
class BVSession;
class BVSessionPack;

class BVSessionPools {
public:
    explicit BVSessionPools(BVSession& session) : m_session(session) {}

    void create();
    void destroy();
    // Cancels what is in flight and takes the clients back.
    void clean();

    // ---- Plain requests (the answer must be read inside the callback)
    bool httpSend(const std::string& url, const Common::BVDataPtr& data, const Common::BVCallbackPtr& cb);
    bool httpSend(const std::string& url, const std::optional<std::string>& text, const Common::BVCallbackPtr& cb,
                  bool json);
    void httpAnswer(const Common::BVEventPtr& event);
    // The address of a plain request that has waited longer than `timeout`, if any.
    std::optional<std::string> httpTimedOut(int64_t timeout, int64_t now) const;

    // ---- Proxy channel
    void proxySend(const std::string& url, const std::shared_ptr<BVSessionPack>& pack, const Common::BVAction& answer);
    // Takes back the client that answered; false when it is none of ours.
    bool proxyRelease(const Common::BVEventPtr& event);

    // ---- Last-account lookup
    void lastSend(const std::string& url, const std::shared_ptr<BVSessionPack>& pack, const Common::BVAction& answer);
    // Lets go of the lookup's pack once its answer is in.
    void lastRelease(const Common::BVEventPtr& event);

private:
    using HttpPtr = std::shared_ptr<Common::Http::BVHttp>;
    using HttpPackPtr = std::shared_ptr<BVHttpPack>;

    Common::BVCallbackPtr answerTo(const Common::BVAction& action) const;

    BVSession& m_session;
    std::deque<HttpPtr> m_buzyHttp, m_freeHttp;
    std::deque<HttpPackPtr> m_buzyProxy, m_freeProxy;
    HttpPackPtr m_lastHttp; // the last-account lookup, outside the pools
};

} // namespace BV::Modules
