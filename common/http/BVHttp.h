#pragma once
// BVHttp: one request of the platform HTTP client at a time: URL, header table, optional body
// (POST with a body, GET without). The client's completion comes on its io thread and is
// handed to the main thread through the client's mailbox, sorted into ok, fail (another
// status) or very fail (no response) and reported to one callback. Reused after clean(); a
// completion that belongs to an earlier query (cancelled, cleaned) is never taken for the
// current one. Main thread only; a destroyed request reports nothing.

#include "core/BVCallback.h"
#include "core/BVObjectUpdate.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace BV::Platform {
class BVNetHttpClient;
class BVNetService;
struct BVNetHttpRequest;
struct BVNetHttpResponse;
}

namespace BV::Common {
class BVMailbox;
}

namespace BV::Common::Http {

class BVHttp : public BVObjectUpdate {
public:
    static constexpr const char* eventCallback = "/event/http/callback";
    static constexpr const char* eventReqvSend = "/event/http/reqvsend";
    static constexpr const char* eventAnswReceive = "/event/http/answreceive";
    static constexpr int64_t kDefaultTimeout = 60000;
    static constexpr const char* kDefaultContentType = "text/xml";

    using Headers = std::map<std::string, std::string>;

    explicit BVHttp(const char* className = "BVHttp");
    ~BVHttp() override;

    // ---- Readers
    const std::string& url() const { return m_url; }
    const BVObjectPtr& context() const { return m_context; }
    const std::shared_ptr<Platform::BVNetHttpClient>& requester() const { return m_httpRequest; }
    const std::shared_ptr<Platform::BVNetHttpResponse>& responser() const { return m_httpResponse; }
    const std::optional<std::string>& request() const { return m_request; }
    // The request as the text wrappers name it: the body of the last query.
    const std::optional<std::string>& requestString() const { return m_request; }
    const std::optional<std::string>& response() const { return m_response; }
    bool isFinish() const { return m_finished; }
    bool isError() const { return m_error != 0; }
    int32_t error() const { return m_error; }
    int32_t code() const { return m_code; }
    int64_t timeout() const { return m_timeout; }
    const Headers& headers() const { return m_headers; }
    // Why the last query got no response ("" when it got one).
    const std::string& failure() const { return m_failure; }

    // ---- Body and limits. The request (the body: text or bytes) makes a POST; it is sent as
    // the "Content-Type" header when one is set, else as this type (text/xml until clean()).
    void contentTypeSet(std::string type) { m_contentType = std::move(type); }
    const std::string& contentType() const { return m_contentType; }
    // The whole exchange in milliseconds; below 1 the network service's limit.
    void timeoutSet(int64_t ms) { m_timeout = ms; }

    // ---- Headers (a name already in the table is refused and logged)
    bool headerAdd(const std::string& name, const std::string& value);
    bool headerAdd(const Headers& headers);
    void headerDel(const std::string& name);
    void headerClear() { m_headers.clear(); }
    // "X-Tovk" with the client identification value (and the JSON content type).
    bool headerAddStandart();
    bool headerAddJson();
    // The client identification value: 6 characters, one for the whole process, set with the
    // session's pack configuration.
    static std::string clientId();
    static void clientIdSet(std::string id);

    // ---- Queries
    void query(const std::string& url, const std::optional<std::string>& request, const BVCallbackPtr& cb,
               const BVCallbackPtr& cbEvent);
    void query(const std::string& url, const std::optional<std::string>& request, const BVCallbackPtr& cb);
    void query(const std::string& url, const std::optional<std::string>& request);
    void query(const std::string& url, const BVCallbackPtr& cb);
    void query(const std::string& url);
    void query();

    bool isTimeout(int64_t timeout, int64_t now) const;
    bool isTimeout(int64_t timeout) const;
    bool isTimeout() const;

    virtual void cancel();
    virtual void clean();
    void onDestroy() override;

    // The network service to send through (default: the client's).
    void service(std::shared_ptr<Platform::BVNetService> service) { m_service = std::move(service); }

    BVCallbackPtr m_cb;
    BVCallbackPtr m_cbEvent;
    BVObjectPtr m_context;
    bool m_cache = false;

protected:
    // As a query starts: a typed wrapper drops its last answer here.
    virtual void onQuery() {}
    virtual void onRequest(const Platform::BVNetHttpRequest& request);
    virtual void onResponseVeryFail();
    virtual void onResponseFail(const Platform::BVNetHttpRequest& request, const Platform::BVNetHttpResponse& response);
    virtual void onResponseOk(const Platform::BVNetHttpRequest& request, const Platform::BVNetHttpResponse& response);

    // The URL as logs may show it: no query, no session key.
    std::string logUrl() const;
    // Calls m_cb with the answer event (error m_error, sender and data this object).
    void callBack();

    std::shared_ptr<Platform::BVNetHttpClient> m_httpRequest;
    std::shared_ptr<Platform::BVNetHttpResponse> m_httpResponse;
    std::string m_url;
    std::optional<std::string> m_request;
    std::optional<std::string> m_response;
    bool m_finished = false;
    int32_t m_error = 0;
    int32_t m_code = 0;
    int64_t m_timeSend = 0;
    int64_t m_timeRecv = 0;
    int64_t m_timeout = kDefaultTimeout;
    Headers m_headers;
    std::string m_contentType = kDefaultContentType;
    std::string m_failure;

private:
    // Main thread: the completion of the query with this serial (null: no response, and why).
    void onArrival(uint64_t serial, std::shared_ptr<Platform::BVNetHttpResponse> response, const std::string& why);

    std::shared_ptr<Platform::BVNetHttpRequest> m_sent; // what the current query sent
    std::shared_ptr<Platform::BVNetService> m_service;
    std::shared_ptr<BVMailbox> m_mailbox; // the completions' way to the main thread
    uint64_t m_serial = 0;                // one per query; cancel and clean move it on
};

} // namespace BV::Common::Http
