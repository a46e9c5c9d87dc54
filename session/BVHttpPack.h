#pragma once
// BVHttpPack: a BVHttp that carries one-request pack over the proxy's HTTP channel: the
// request element as the body of a POST, the pack stamps as headers; the answer element
// (or the HTTP failure) becomes the request's answer and error.

#include "session/BVHttp.h"
#include "session/BVSessionPack.h"

namespace BV::Common::Http {

class BVHttpPack : public BVHttp {
public:
    BVHttpPack() : BVHttp("BVHttpPack") {}

    const Modules::BVSessionPackPtr& pack() const { return m_pack; }
    // Nothing is sent (and cb never runs) when the pack has no HTTP form.
    bool queryPack(const std::string& url, const Modules::BVSessionPackPtr& pack, const BVCallbackPtr& cb);

    void cancel() override;
    void clean() override;

protected:
    void onRequest(const Platform::BVNetHttpRequest& request) override;
    void onResponseVeryFail() override;
    void onResponseFail(const Platform::BVNetHttpRequest& request, const Platform::BVNetHttpResponse& response) override;
    void onResponseOk(const Platform::BVNetHttpRequest& request, const Platform::BVNetHttpResponse& response) override;

private:
    // Calls the completion once with the request as data and its error as code.
    void complete();

    Modules::BVSessionPackPtr m_pack;
};

} // namespace BV::Common::Http
