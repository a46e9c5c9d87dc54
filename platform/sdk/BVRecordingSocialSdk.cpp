/*
 * Keeps the sign-in state as one optional token: logged in means that the token is present.
 * signIn() fills it, logout() empties it, and login() changes only the counter and the log. The
 * calls of the SDK interface are logged, while the test-side signIn() and denyAccess() are not.
 */
#include "platform/sdk/BVRecordingSocialSdk.h"

namespace BV::Platform {

bool BVRecordingSocialSdk::isAvailable()
{
    m_calls.push_back("isAvailable");
    return m_available;
}

void BVRecordingSocialSdk::setAppId(int32_t appId)
{
    m_calls.push_back("setAppId " + std::to_string(appId));
    m_appId = appId;
}

void BVRecordingSocialSdk::setRevoke(bool revoke)
{
    m_calls.push_back(revoke ? "setRevoke 1" : "setRevoke 0");
    m_revoke = revoke;
}

bool BVRecordingSocialSdk::isLoggedIn()
{
    m_calls.push_back("isLoggedIn");
    return m_token.has_value();
}

std::optional<BVSocialToken> BVRecordingSocialSdk::currentToken()
{
    m_calls.push_back("currentToken");
    return m_token;
}

void BVRecordingSocialSdk::login()
{
    m_calls.push_back("login");
    ++m_logins;
}

void BVRecordingSocialSdk::logout()
{
    m_calls.push_back("logout");
    // Neither notification handler runs on a logout.
    m_token.reset();
}

void BVRecordingSocialSdk::setOnLoggedIn(std::function<void()> handler)
{
    m_calls.push_back("setOnLoggedIn");
    m_onLoggedIn = std::move(handler);
}

void BVRecordingSocialSdk::setOnAccessDenied(std::function<void()> handler)
{
    m_calls.push_back("setOnAccessDenied");
    m_onAccessDenied = std::move(handler);
}

void BVRecordingSocialSdk::signIn(const BVSocialToken& token)
{
    // Stored before the notification, so a handler that asks for currentToken() already gets the
    // new one.
    m_token = token;
    if (m_onLoggedIn)
        m_onLoggedIn();
}

void BVRecordingSocialSdk::denyAccess()
{
    if (m_onAccessDenied)
        m_onAccessDenied();
}

} // namespace BV::Platform
