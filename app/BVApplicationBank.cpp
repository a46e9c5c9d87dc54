/*
 * Lets the bank ask the application for what it needs without depending on it directly. The host
 * object locks a weak pointer to the application anew in each call that needs it, so a call made
 * after the application has gone gets null, zero, false or an empty string, or does nothing.
 * BVApplicationBase installs the host before it makes the bank, fills the bank's templates at the
 * end of its creation, and removes the host at the start of its destruction.
 */
#include "app/BVApplicationBank.h"

#include "app/BVApplication.h"
#include "app/BVConfig.h"
#include "app/BVTracker.h"
#include "app/BVWebBridge.h"
#include "bank/BVBank.h"
#include "bank/BVBankHost.h"
#include "bank/BVBankTemplates.h"
#include "news/games/BVBonusRules.h"
#include "platform/device/BVPlatform.h"
#include "session/BVSession.h"
#include "ui/templates/BVVPrefabStorage.h"

namespace BV::Modules {

namespace {

class BVApplicationBankHost : public Bank::BVBankHost {
public:
    explicit BVApplicationBankHost(std::weak_ptr<BVApplication> app) : m_app(std::move(app)) {}

    std::shared_ptr<BVSession> session() const override
    {
        auto a = m_app.lock();
        return a ? a->session() : nullptr;
    }
    std::shared_ptr<Bank::BVBank> bank() const override
    {
        // Null until BVApplicationBase::onCreate has stored the bank in its field; that happens
        // before the bank's create() runs, so the bank can already find itself here during its own
        // creation.
        auto a = m_app.lock();
        return a ? a->bank() : nullptr;
    }
    // The device the host presents (the application notes its platform word only when it
    // starts, after the bank is made).
    Platform platform() const override
    {
        // The device's word is matched first, as a whole string. With no current device the word
        // is empty, matches nothing, and the application's own platform string decides further
        // down.
        auto device = ::BV::Platform::BVPlatform::current();
        const std::string kind = device ? device->facts().platform : std::string();
        if (kind == "Android")
            return Platform::android;
        if (kind == "IPhonePlayer")
            return Platform::ios;
        if (kind == "OSXPlayer")
            return Platform::macos;
        if (kind == "WindowsPlayer")
            return Platform::windows;
        if (kind == "WebGLPlayer")
            return Platform::web;
        // An editor counts as development whatever system it runs on: "OSXEditor" gives
        // development, while "OSXPlayer" has already given macos above.
        if (kind == "OSXEditor" || kind == "WindowsEditor")
            return Platform::development;
        if (kind == "WSAPlayerARM")
            return Platform::windowsArm;
        // Reached only when the device's word matched nothing, so the application has to be alive
        // from here on.
        auto a = m_app.lock();
        if (!a)
            return Platform::none;
        const std::string& p = a->platform();
        if (p == BVApplication::platformAnd)
            return Platform::android;
        if (p == BVApplication::platformIos)
            return Platform::ios;
        if (p == BVApplication::platformOsx)
            return Platform::macos;
        if (p == BVApplication::platformWeb)
            return Platform::web;
        if (p == BVApplication::platformWin)
            return Platform::windows;
        return Platform::none;
    }
    bool platformIsHuawei() const override
    {
        auto a = m_app.lock();
        return a && a->platformIsHuawei();
    }
    std::string deviceSummary() const override
    {
        auto a = m_app.lock();
        return a ? a->system(true, false) : std::string();
    }
    int32_t launchCount() const override
    {
        auto a = m_app.lock();
        return a ? a->launchCount() : 0;
    }
    std::string advertisingId() const override
    {
        auto a = m_app.lock();
        return a ? Config::BVConfig::yandexId(a->targetName()) : std::string();
    }
    void trackEvent(const std::string& category, const std::string& action, const std::string& info,
                    int64_t error) override
    {
        auto a = m_app.lock();
        // An event is dropped silently when the application is gone or has no tracker, so the bank
        // can report without checking first.
        if (a && a->tracker())
            a->tracker()->trackEvent(category, action, info, error);
    }
    void trackBuy(const std::string& category, const std::string& action, const std::string& tr,
                  const std::string& name, const std::string& purchase, const std::string& currency,
                  const std::string& cash, const std::string& amount, int64_t error) override
    {
        auto a = m_app.lock();
        if (a && a->tracker())
            a->tracker()->trackBuy(category, action, tr, name, purchase, currency, cash, amount, error);
    }
    bool isBonusGameScreen(const std::string& screen) const override
    {
        // A fixed rule about the screen name, so this answer needs no live application.
        return Bonus::BVBonusRules::isBonusScreen(screen);
    }
    void jsCall(const std::string& param) override
    {
        auto a = m_app.lock();
        if (a && a->webBridge())
            a->webBridge()->jsCall(param);
    }

private:
    // Weak because a strong pointer would let whoever holds the host keep the application alive as
    // well.
    std::weak_ptr<BVApplication> m_app;
};

} // namespace

// Has to run before the bank is created, so that the bank's create() can already ask the host.
void installBankHost(const std::shared_ptr<BVApplication>& app)
{
    Bank::BVBankHost::setCurrent(std::make_shared<BVApplicationBankHost>(app));
}

void installBankViews()
{
    // Without a prefab storage this does nothing and the bank's templates are not filled.
    if (auto storage = Views::BVVPrefabStorage::getInstance())
        Bank::BVBankTemplates::fill(*storage);
}

// Called before the bank's destroy(), which therefore can't count on a current host.
void uninstallBankHost() { Bank::BVBankHost::setCurrent(nullptr); }

} // namespace BV::Modules
