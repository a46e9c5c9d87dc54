#pragma once
// BVHttpPack: a BVHttp that carries one-request pack over the proxy's HTTP channel: the
// request element as the body of a POST, the pack stamps as headers; the answer element
// (or the HTTP failure) becomes the request's answer and error.

#include "common/http/BVHttp.h"
#include "session/BVSessionPack.h"

namespace BV::Modules {

class BVHttpPack : public Common::Http::BVHttp {
public:
    BVHttpPack() : Common::Http::BVHttp("BVHttpPack") {}

    const BVSessionPackPtr& pack() const { return m_pack; }
    // Nothing is sent (and cb never runs) when the pack has no HTTP form.
    bool queryPack(const std::string& url, const BVSessionPackPtr& pack, const Common::BVCallbackPtr& cb);

    void clean() override;

protected:
    void onResponseVeryFail() override;
    void onResponseFail(const Platform::BVNetHttpRequest& request, const Platform::BVNetHttpResponse& response) override;
    void onResponseOk(const Platform::BVNetHttpRequest& request, const Platform::BVNetHttpResponse& response) override;

private:
    // Calls the completion once with the request as data and its error as code.
    void complete();

    BVSessionPackPtr m_pack;
};

} // namespace BV::Modules
