/*
 * Answers the data model's questions by locking the weakly held application on each call and
 * asking it, or its session, at that moment. Nothing is cached, so an answer follows the current
 * session, and a missing application or session yields a neutral value such as 0 or an empty text.
 * The GETs are the one thing with state: each lives in m_gets from its start until its answer
 * arrives or the host is destroyed.
 */
#include "app/BVApplicationModelHost.h"

#include "app/BVApplication.h"

#include "common/http/BVHttpString.h"
#include "common/http/BVImage.h"
#include "core/BVCallback.h"
#include "core/BVEvent.h"
#include "session/BVSession.h"

#include <algorithm>

namespace BV::Modules {

using Common::BVAction;
using Common::BVCallback;
using Common::BVEventPtr;
using Common::Http::BVHttpString;

BVApplicationModelHost::~BVApplicationModelHost()
{
    for (const auto& get : m_gets)
        get->http->destroy();
}

std::shared_ptr<BVSession> BVApplicationModelHost::session() const
{
    auto app = m_app.lock();
    return app ? app->session() : nullptr;
}

int32_t BVApplicationModelHost::userId() const
{
    auto s = session();
    // 0 stands for no session.
    return s ? s->id() : 0;
}

std::string BVApplicationModelHost::imageHost() const
{
    auto s = session();
    return s ? s->getUrlImg() : std::string();
}

std::string BVApplicationModelHost::newsHost() const
{
    // The news feed and its items are served by the image host.
    return imageHost();
}

bool BVApplicationModelHost::isPhone() const
{
    auto app = m_app.lock();
    // Without an application the device counts as a phone.
    return app ? app->isPhone() : true;
}

std::string BVApplicationModelHost::appVersion() const
{
    auto app = m_app.lock();
    return app ? app->version() : std::string();
}

std::string BVApplicationModelHost::sessionKey() const
{
    auto s = session();
    return s ? s->key() : std::string();
}

void BVApplicationModelHost::lastImageSave(const Common::BVObjectPtr& image)
{
    auto app = m_app.lock();
    auto picture = std::dynamic_pointer_cast<Common::Http::BVImage>(image);
    // Nothing is saved when the application, its last account or a BVImage behind the object is
    // missing.
    if (app && app->lastAccount() && picture)
        app->lastAccount()->lastImageSave(picture->image());
}

bool BVApplicationModelHost::sendProxy(const std::string& path, const Common::BVDataPtr& data,
                                       const Common::BVObjectPtr& receiver, const BVAction& handler)
{
    auto s = session();
    return s && s->sendProxy(path, data, receiver, handler, true);
}

bool BVApplicationModelHost::httpGet(const std::string& url, HttpDone done)
{
    // On false nothing was started and done is never called, so the caller has to handle that case
    // itself.
    if (url.empty() || !done)
        return false;
    auto get = std::make_shared<Get>();
    get->http = std::make_shared<BVHttpString>();
    get->http->create();
    get->done = std::move(done);
    // Listed before the query starts, because the callback's weak pointer can only be locked while
    // the list owns the request.
    m_gets.push_back(get);
    // Only this host's list owns the request, so the callback holds it weakly: once the host
    // is gone the request is too, and the list is never reached.
    std::weak_ptr<Get> weak = get;
    auto* gets = &m_gets;
    get->http->queryStr(url, BVCallback::bvCallback(BVAction::fn([weak, gets](const BVEventPtr& e) {
        auto taken = weak.lock();
        if (!taken)
            return;
        // The local taken keeps the request alive after it leaves the list.
        gets->erase(std::remove(gets->begin(), gets->end(), taken), gets->end());
        std::string error;
        if (!e || e->m_error != 0) {
            error = taken->http->failure();
            // An error without a text still gives a non-empty message: code 5 becomes "error 5", a
            // null event "error -1".
            if (error.empty())
                error = "error " + std::to_string(e ? e->m_error : -1);
        }
        const std::string body = error.empty() ? taken->http->responseString() : std::string();
        auto done = std::move(taken->done);
        taken->http->destroy();
        // Called last, from locals only, so done may start another GET or drop the host.
        done(error, body);
    }), nullptr));
    return true;
}

} // namespace BV::Modules
