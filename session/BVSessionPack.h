#pragma once
// BVSessionPack: the requests that travel together, with the pack stamps. Its id is the
// pack's sequence number. Written once as the socket form (the "pack" element with fixed-width
// len, seq, hsh and sgn placeholders, so the length is known before the signature) or, for
// one request, as the HTTP form (the bare element, stamps as headers). Main thread only.

#include "core/BVData.h"
#include "core/BVMObject.h"
#include "session/BVPackOwner.h"
#include "session/BVSessionRequest.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace BV::Modules {

class BVSessionPack;
using BVSessionPackPtr = std::shared_ptr<BVSessionPack>;

class BVSessionPack : public Common::BVMObject {
public:
    using Headers = std::vector<std::pair<std::string, std::string>>;

    BVSessionPack(std::shared_ptr<BVPackOwner> session, int32_t id);
    BVSessionPack(std::shared_ptr<BVPackOwner> session, const Common::BVDataPtr& data);

    // A new pack of the session, numbered with its next sequence number. Null without a session.
    static BVSessionPackPtr bvPack(const std::shared_ptr<BVPackOwner>& session);
    // A received pack: id from "seq", each child a request. Null without a session or element.
    static BVSessionPackPtr bvPack(const std::shared_ptr<BVPackOwner>& session, const Common::BVDataPtr& data);

    // Appends; a command without an id takes the next id of its channel's counter.
    void requestAdd(const BVSessionRequestPtr& request);
    int32_t requestCount() const { return static_cast<int32_t>(m_request.size()); }
    BVSessionRequestPtr request() const { return m_request.empty() ? nullptr : m_request.front(); }
    BVSessionRequestPtr request(int32_t i) const;

    // The socket form (UTF-8 text, no terminator); fields gets len, seq, hsh and sgn.
    bool toSocket(std::map<std::string, std::string>& fields, std::string& bytes) const;
    // The HTTP form of a one-request pack: the body and the headers of the pack.
    bool toHttp(Headers& headers, std::string& bytes) const;

    static std::string signMake(const std::string& len, const std::string& seq, const std::string& sid,
                                const std::string& key);
    static std::string signMake(int64_t len, int64_t seq, const std::string& sid, const std::string& key);
    static bool signCheck(int64_t len, int64_t seq, const std::string& sid, const std::string& key,
                          const std::string& sign);
    // n as 8 zero-padded decimal digits.
    static std::string pad8(int64_t n);

    const std::shared_ptr<BVPackOwner>& session() const { return m_session; }

private:
    std::string hshStamp() const;

    std::shared_ptr<BVPackOwner> m_session;
    std::vector<BVSessionRequestPtr> m_request;
};

} // namespace BV::Modules
