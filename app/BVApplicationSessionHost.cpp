/*
 * Connects the session to the rest of the client: it forwards questions and orders to the
 * application, its tracker, its navigator and its last account, and reaches local files, the
 * system language and the credential store through static calls. The application is looked up on
 * each call, and orders are dropped quietly when it or the service they need is absent. The push
 * object is the only thing created here; it appears with pushStart and is destroyed with the host.
 * Until then the token and referral queries report nothing.
 */
#include "app/BVApplicationSessionHost.h"

#include "app/BVApplication.h"
#include "app/BVLastAccount.h"
#include "app/BVLocalizator.h"
#include "app/BVPush.h"
#include "app/BVTracker.h"

#include "platform/credentials/BVCredentialStore.h"
#include "platform/device/BVPlatform.h"

#include "core/BVCommon.h"
#include "model/users/BVMUser.h"
#include "model/users/BVModelAddress.h"
#include "session/BVSession.h"
#include "ui/navigation/BVVNavigator.h"

namespace BV::Modules {

using Common::BVCommon;

// The locator's list of the other applications replaces the navigator resource's.
void BVApplicationSessionHost::navigatorApps(const Common::BVDataPtr& apps)
{
    auto a = app();
    // The navigator is asked for only when there is an application, and it may itself be null.
    if (auto nav = a ? a->navigator() : nullptr)
        nav->dataOtherSet(apps);
}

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
    // The underscore is there because friend is a C++ keyword.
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
    // The same default as in the model host: no application means phone.
    return a ? a->isPhone() : true;
}

std::optional<std::string> BVApplicationSessionHost::readString(const std::string& path)
{
    // A static call, so files can be read and written even when there is no application.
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
    // The four facts are handed over together or not at all.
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
    // Goes to the localizator directly and so needs no application.
    BVLocalizator::languageSystemSet(language);
}

BVApplicationSessionHost::~BVApplicationSessionHost()
{
    // Null when pushStart never ran or signPush gave nothing.
    if (m_push)
        m_push->destroy();
}

std::shared_ptr<BVTracker> BVApplicationSessionHost::tracker() const
{
    auto a = app();
    // The trackers' calls below all pass through here, so one null check in each covers both a
    // missing application and a missing tracker.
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
    // Repeated calls keep the first push object; if signPush returned null, the next call tries
    // again.
    if (!m_push)
        m_push = BVPush::signPush();
}

std::optional<std::string> BVApplicationSessionHost::pushToken() const
{
    // Not started and started without a token look the same to the caller, who therefore never
    // receives an empty token.
    if (!m_push || m_push->token().empty())
        return std::nullopt;
    return m_push->token();
}

std::string BVApplicationSessionHost::pushReferral() const
{
    // Unlike the token, a missing referral is an empty text.
    return m_push ? m_push->refUrl() : std::string();
}

void BVApplicationSessionHost::lastRemember(const Models::BVMUser& user)
{
    auto a = app();
    BVLastAccount* last = a ? a->lastAccount() : nullptr;
    if (!last)
        return;
    // The own user's model keeps its login, nick and password items itself; only another
    // account (the entry screen's lookup) has them written here.
    const bool items = !user.isMe();
    // The check must come before the new id is written below: it compares against the remembered
    // account, whose leftovers are cleared when a different user takes its place. For the same
    // user the record is updated in place.
    if (!last->isLast(user.id()))
        last->lastClear(items);
    last->lastId(user.id());
    last->lastLogin(user.login());
    last->lastPassword(user.password());
    last->lastNick(user.nick());
    // The record takes the full address of the big avatar picture, built from the user's id and
    // avatar, not the bare avatar value.
    last->lastAvatar(Models::BVModelAddress::urlAvatarBig(user.id(), user.avatar()));
    last->lastDate(user.enterLast());
    // Saving comes last so that it covers every value set above; it gets the same flag as the
    // clearing, so both treat the login, nick and password items alike.
    last->lastSave(items);
}

bool BVApplicationSessionHost::protectedWrite(const std::string& name, const std::string& value)
{
    auto platform = Platform::BVPlatform::current();
    auto store = platform ? platform->credentials() : nullptr;
    // False covers a missing platform, a missing store and a failed write alike, so the caller
    // cannot tell them apart.
    return store && store->set(name, value);
}

} // namespace BV::Modules
