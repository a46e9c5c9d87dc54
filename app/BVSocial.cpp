/*
 * Runs VK sign-in on top of the platform SDK. initSocial() takes the SDK into use and installs its
 * handlers, authVK() either reuses the kept token or starts an SDK login, and both ways end in
 * vkSdkLoggedIn(), which updates the kept token. m_isGlobalAuth links the two: authVK() sets it,
 * and vkSdkLoggedIn() reports the outcome as events only while it is set. onCreate() has to run
 * before initSocial() when the SDK comes from the platform, and initSocial() before authVK().
 */
#include "app/BVSocial.h"

#include "app/BVApplication.h"
#include "app/BVConfig.h"

#include "core/BVCommon.h"
#include "platform/device/BVPlatform.h"

#include <array>

namespace BV::Modules {

using Common::BVCommon;

BVSocial::BVSocial() : BVObject("BVSocial"), m_fromApplication(true) {}

BVSocial::BVSocial(Setup setup) : BVObject("BVSocial"), m_setup(std::move(setup)) {}

bool BVSocial::onCreate()
{
    if (m_fromApplication) {
        if (auto platform = Platform::BVPlatform::current())
            m_setup.sdk = platform->social();
    }
    return true;
}

std::string BVSocial::projectName() const
{
    if (!m_fromApplication)
        return m_setup.projectName;
    auto app = BVApplication::app();
    return app ? app->projectName() : std::string();
}

// The Huawei check comes first, so such a device gives "hua" whatever platform() returns. Without
// an application the word is empty.
std::string BVSocial::platformWord() const
{
    if (!m_fromApplication)
        return m_setup.platform;
    auto app = BVApplication::app();
    if (!app)
        return {};
    return app->platformIsHuawei() ? std::string("hua") : app->platform();
}

void BVSocial::onDestroy()
{
    // The SDK outlives the adapter; its handlers must not call into a destroyed one.
    if (m_vkApi) {
        m_vkApi->setOnLoggedIn(nullptr);
        m_vkApi->setOnAccessDenied(nullptr);
    }
    m_vkApi.reset();
}

bool BVSocial::isAvailable(std::string_view projectName)
{
    static constexpr std::array<std::string_view, 20> kWords{
        "test", "club", "bv",   "cards", "bridge", "bura",     "debertz", "devatka", "domino", "durak",
        "joker", "nardi", "poker", "pool", "pref", "shahmati", "shashki", "slot",    "snooker", "tysacha"};
    // A case-sensitive substring match: "mydurak" is accepted through "durak", while "Durak" and
    // an empty name are not.
    for (auto word : kWords)
        if (projectName.find(word) != std::string_view::npos)
            return true;
    return false;
}

void BVSocial::report(const char* network, int64_t error)
{
    // One reference serves both events, so the adapter stays alive even if a listener of the first
    // event lets go of it.
    auto me = self();
    eventSend(eventSocialAuth, me, error);
    eventSend(network, me, error);
}

// Returns false only when the SDK is missing or unavailable. A project without social sign-in also
// gives true, but leaves m_vkApi null.
bool BVSocial::initSocial()
{
    logMsg("initSocial...");
    if (!hasSocial()) {
        logMsg("initSocial failed");
        return true;
    }
    if (!m_setup.sdk || !m_setup.sdk->isAvailable())
        return false;
    m_vkApi = m_setup.sdk;
    m_vkApi->setAppId(Config::BVConfig::vkID(projectName(), platformWord()));

    // The SDK notifies on the main thread, so no hand-over is needed; only the adapter's life.
    std::weak_ptr<BVSocial> weak = std::static_pointer_cast<BVSocial>(self());
    m_vkApi->setOnLoggedIn([weak] {
        auto me = weak.lock();
        if (me && !me->isDestroy())
            me->vkSdkLoggedIn();
    });
    m_vkApi->setOnAccessDenied([weak] {
        auto me = weak.lock();
        if (me && !me->isDestroy())
            me->onAccessDenied();
    });

    if (m_vkApi->isLoggedIn()) {
        auto token = m_vkApi->currentToken();
        // An expired token is not taken up, so the next authVK() goes through a new login instead.
        if (token && !token->isExpired(BVCommon::now())) {
            vkToken = token;
            BVCommon::logSecret(token->accessToken);
        }
    }
    logMsg("initSocial ok");
    return true;
}

void BVSocial::onAccessDenied()
{
    logWrn("VK access denied");
    report(eventSocialAuthVK, 1);
}

void BVSocial::authVK()
{
    if (!hasSocial()) {
        report(eventSocialAuthVK, 1);
        return;
    }
    if (!m_vkApi) {
        // Without the SDK (or before initSocial) there is no VK sign-in; say so rather than
        // leave the logon screen waiting.
        logErr("authVK failed - no social SDK");
        report(eventSocialAuthVK, 1);
        return;
    }
    // Set before either branch, because vkSdkLoggedIn() may run right here and reads the flag to
    // decide whether to report.
    m_isGlobalAuth = true;
    if (vkToken)
        vkSdkLoggedIn();
    else
        m_vkApi->login();
}

void BVSocial::vkSdkLoggedIn()
{
    logMsg("VK LOGGED IN");
    if (!m_vkApi)
        return;
    if (!m_vkApi->isLoggedIn()) {
        logMsg("VK LOGGED IN failed");
        if (m_isGlobalAuth) {
            m_isGlobalAuth = false;
            report(eventSocialAuthVK, 1);
        }
    }
    auto current = m_vkApi->currentToken();
    // Only a renewal is checked for remaining time; a first sign-in has no vkToken yet and passes.
    // With a token kept and 90 seconds left on the SDK's one, 90 < 120 starts another login.
    // m_isGlobalAuth is left as it is, so a waiting caller gets its report from the later
    // notification.
    if (vkToken && (!current || current->secondsLeft(BVCommon::now()) < renewSeconds)) {
        m_vkApi->login();
        return;
    }
    vkToken = current;
    if (current)
        BVCommon::logSecret(current->accessToken);
    if (m_isGlobalAuth) {
        // Cleared before the report, so a listener that starts a new sign-in from the event does
        // not lose its flag.
        m_isGlobalAuth = false;
        report(eventSocialAuthVK, current ? 0 : 1);
    } else {
        shareVK();
    }
    m_vkApi->setRevoke(false);
    logMsg("VK token received, user id '" + idVK() + "'");
}

void BVSocial::authFB()
{
    if (!hasSocial()) {
        report(eventSocialAuthFB, 1);
        return;
    }
    m_isGlobalAuth = false;
}

void BVSocial::authOK()
{
    if (!hasSocial()) {
        report(eventSocialAuthOK, 1);
        return;
    }
    m_isGlobalAuth = true;
}

std::string BVSocial::tokenVK() const
{
    return vkToken ? vkToken->accessToken : std::string();
}

std::string BVSocial::idVK() const
{
    return vkToken ? vkToken->userId : std::string();
}

bool BVSocial::isAuthVK() const
{
    // Stricter than tokenVK() and idVK(), which return the kept values even after the token has
    // expired.
    return vkToken && !vkToken->isExpired(BVCommon::now());
}

void BVSocial::exitVK()
{
    // The kept token goes first, so the user counts as signed out even when there is no SDK to log
    // out from.
    vkToken.reset();
    if (!m_vkApi)
        return;
    if (m_vkApi->isLoggedIn())
        m_vkApi->logout();
    // Stays set until vkSdkLoggedIn() takes up the next token and turns it off again.
    m_vkApi->setRevoke(true);
}

void BVSocial::exit()
{
    if (hasSocial())
        exitVK();
}

void BVSocial::shareVK()
{
    if (hasSocial() && m_vkApi && !m_vkApi->isLoggedIn())
        m_isGlobalAuth = false;
}

} // namespace BV::Modules
