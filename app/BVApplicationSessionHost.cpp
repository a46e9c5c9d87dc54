#include "app/BVApplicationSessionHost.h"

#include "app/BVApplication.h"
#include "app/BVLastAccount.h"
#include "app/BVLocalizator.h"
#include "app/BVPush.h"
#include "app/BVTracker.h"

#include "platform/credentials/BVCredentialStore.h"
#include "platform/device/BVPlatform.h"

#include "core/BVCommon.h"
#include "session/BVSession.h"

#include <cstdio>

namespace BV::Modules {

using Common::BVCommon;

std::string BVApplicationSessionHost::deviceCode() const
{
    return ask([&](const BVApplication& a) { return a.code(); });
}

std::string BVApplicationSessionHost::deviceSummary() const
{
    return ask([&](const BVApplication& a) { return a.system(true, false); });
}

std::string BVApplicationSessionHost::partner() const
{
    return ask([&](const BVApplication& a) { return a.partner(); });
}

std::string BVApplicationSessionHost::friendText() const
{
    return ask([&](const BVApplication& a) { return a.friend_(); });
}

std::string BVApplicationSessionHost::projectId() const
{
    return ask([&](const BVApplication& a) { return a.projectId(); });
}

std::string BVApplicationSessionHost::projectName() const
{
    return ask([&](const BVApplication& a) { return a.projectName(); });
}

std::string BVApplicationSessionHost::version() const
{
    return ask([&](const BVApplication& a) { return a.version(); });
}

std::string BVApplicationSessionHost::interfaceLanguage() const
{
    return ask([&](const BVApplication& a) { return a.language(); });
}

std::string BVApplicationSessionHost::gcId() const
{
    return ask([&](const BVApplication& a) { return a.gcId(); });
}

bool BVApplicationSessionHost::isPhone() const
{
    auto a = app();
    return a ? a->isPhone() : true;
}

std::optional<std::string> BVApplicationSessionHost::readString(const std::string& path)
{
    return BVApplication::readString(path);
}

bool BVApplicationSessionHost::writeString(const std::string& path, const std::string& data)
{
    return BVApplication::writeString(path, data);
}

void BVApplicationSessionHost::localFacts(const std::string& ip, const std::string& country, const std::string& city,
                                          const std::string& language)
{
    auto a = app();
    if (!a)
        return;
    a->localIP(ip);
    a->localCountry(country);
    a->localCity(city);
    a->localLanguage(language);
}

void BVApplicationSessionHost::projectUpdateUrl(const std::string& url)
{
    if (auto a = app())
        a->projectUpdateUrl(url);
}

void BVApplicationSessionHost::interfaceLanguageSystemSet(const std::string& language)
{
    BVLocalizator::languageSystemSet(language);
}

BVApplicationSessionHost::~BVApplicationSessionHost()
{
    if (m_push)
        m_push->destroy();
}

std::shared_ptr<BVTracker> BVApplicationSessionHost::tracker() const
{
    auto a = app();
    return a ? a->tracker() : nullptr;
}

void BVApplicationSessionHost::trackConfigure(const Common::BVDataPtr& data)
{
    if (auto t = tracker())
        t->trackConfigure(data);
}

void BVApplicationSessionHost::supportConfigure(const Common::BVDataPtr& data)
{
    if (auto t = tracker())
        t->supportConfigure(data);
}

void BVApplicationSessionHost::trackInstall()
{
    if (auto t = tracker())
        t->trackInstall();
}

void BVApplicationSessionHost::trackLaunch()
{
    if (auto t = tracker())
        t->trackLaunch();
}

void BVApplicationSessionHost::trackEvent(const std::string& category, const std::string& action,
                                          const std::string& info, int64_t error)
{
    if (auto t = tracker())
        t->trackEvent(category, action, info, error);
}

void BVApplicationSessionHost::supportLogUpload(const std::string& mode)
{
    if (auto t = tracker())
        t->sendLogToSupport(mode, nullptr);
}

void BVApplicationSessionHost::pushStart()
{
    if (!m_push)
        m_push = BVPush::signPush();
}

std::optional<std::string> BVApplicationSessionHost::pushToken() const
{
    if (!m_push || m_push->token().empty())
        return std::nullopt;
    return m_push->token();
}

std::string BVApplicationSessionHost::pushReferral() const
{
    return m_push ? m_push->refUrl() : std::string();
}

void BVApplicationSessionHost::ownUserLogon(const BVSession& session, const Common::BVDataPtr&)
{
    m_imageHost = session.getUrlImg();
}

std::string BVApplicationSessionHost::avatarUrlBig(const std::string& imageHost, int32_t uid, int32_t avatar,
                                                   bool phone, const std::string& random)
{
    if (avatar != 0) {
        std::string a = std::to_string(avatar);
        return phone ? "https://" + imageHost + "/apple/avatar/iphone@2x/a" + a + "@2x~iphone.png?"
                     : "https://" + imageHost + "/apple/avatar/ipad@2x/a" + a + "@2x~ipad.png?";
    }
    int32_t id = uid < 0 ? 0 : uid;
    char d2[8];
    char d6[16];
    std::snprintf(d2, sizeof(d2), "%02d", id % 100);
    std::snprintf(d6, sizeof(d6), "%06d", id);
    return "https://" + imageHost + "/avatar_big/" + d2 + "/" + d6 + ".jpg?" + random;
}

void BVApplicationSessionHost::lastRemember(int32_t uid, const std::string& login, const std::string& password,
                                            const std::string& nick, int32_t avatar, const std::string& date)
{
    auto a = app();
    BVLastAccount* last = a ? a->lastAccount() : nullptr;
    if (!last)
        return;
    if (!last->isLast(uid))
        last->lastClear();
    last->lastId(uid);
    last->lastLogin(login);
    last->lastPassword(password);
    last->lastNick(nick);
    last->lastAvatar(m_imageHost.empty()
                         ? std::string()
                         : avatarUrlBig(m_imageHost, uid, avatar, a->isPhone(), BVCommon::getRndWord(8)));
    last->lastDate(date);
    last->lastSave();
}

bool BVApplicationSessionHost::protectedWrite(const std::string& name, const std::string& value)
{
    auto platform = Platform::BVPlatform::current();
    auto store = platform ? platform->credentials() : nullptr;
    return store && store->set(name, value);
}

} // namespace BV::Modules
