#include "app/BVApplicationEntry.h"

#include "app/BVApplication.h"
#include "app/BVConfig.h"
#include "app/BVGameCenter.h"
#include "app/BVSocial.h"
#include "app/BVTracker.h"
#include "app/BVVRoot.h"
#include "lobby/entry/BVEntryTemplates.h"
#include "session/BVSession.h"
#include "ui/navigation/BVVNavigator.h"
#include "ui/templates/BVVPrefabStorage.h"
#include "ui/templates/BVVStandardTemplates.h"

#include "core/BVCallback.h"
#include "core/BVEvent.h"
#include "core/BVObject.h"

namespace BV::Modules {

namespace {
std::shared_ptr<BVApplication> application() { return BVApplication::app(); }

// A tracker callback that hands its result to `done`; the receiver lives in the handler.
Common::BVCallbackPtr sent(Views::BVEntryHost::Sent done)
{
    auto receiver = std::make_shared<Common::BVObject>("BVApplicationEntrySent");
    return Common::BVCallback::bvCallback(
        receiver, Common::BVAction::fn([receiver, done](const Common::BVEventPtr& e) {
            done(e ? e->m_error : 1, BVTracker::guidOf(e));
        }));
}
} // namespace

void BVApplicationEntry::install()
{
    BVEntryHost::setCurrent(std::make_shared<BVApplicationEntry>());
    auto storage = Views::BVVPrefabStorage::getInstance();
    if (!storage) {
        storage = std::make_shared<Views::BVVPrefabStorage>();
        Views::BVVPrefabStorage::setInstance(storage);
    }
    // The common layouts, bars, waits, windows and pickers first: the screens take their layout from them.
    Views::BVVStandardTemplates::fill(*storage);
    Lobby::BVEntryTemplates::fill(*storage);
}

std::shared_ptr<BVSession> BVApplicationEntry::session() const
{
    auto app = application();
    return app ? app->session() : nullptr;
}

bool BVApplicationEntry::isOpen() const
{
    auto app = application();
    return app && app->isOpen();
}

std::string BVApplicationEntry::platform() const
{
    auto app = application();
    return app ? app->platform() : std::string();
}

bool BVApplicationEntry::isWeb() const
{
    auto app = application();
    return app && app->isWeb();
}

std::string BVApplicationEntry::targetName() const
{
    auto app = application();
    return app ? app->targetName() : std::string();
}

std::string BVApplicationEntry::versionText() const
{
    auto app = application();
    auto nav = app ? app->navigator() : nullptr;
    return nav ? nav->version() : std::string();
}

bool BVApplicationEntry::rotationAllowed() const
{
    auto* r = BVApplication::root();
    return r && r->m_rotation;
}

void BVApplicationEntry::detectSafeArea()
{
    if (auto* r = BVApplication::root())
        r->onDetectSafeArea();
}

void BVApplicationEntry::rotate(int32_t layout)
{
    if (auto* r = BVApplication::root())
        r->onRotateTouch(layout);
}

std::string BVApplicationEntry::defaultScene() const
{
    auto app = application();
    auto nav = app ? app->navigator() : nullptr;
    if (nav && !nav->defaultScene().empty())
        return nav->defaultScene();
    return Config::BVConfig::startScene(targetName());
}

void BVApplicationEntry::setSocial()
{
    if (auto app = application())
        app->setSocial();
}

std::string BVApplicationEntry::deviceCode() const
{
    auto app = application();
    return app ? app->code() : std::string();
}

std::string BVApplicationEntry::gcId() const
{
    auto app = application();
    return app ? app->gcId() : std::string();
}

bool BVApplicationEntry::gameServicesInit() const
{
    auto app = application();
    return app && app->gameCenter() && app->gameCenter()->isInit();
}

void BVApplicationEntry::gameServicesSkipNext()
{
    if (auto app = application(); app && app->gameCenter())
        app->gameCenter()->m_skip = true;
}

std::optional<std::string> BVApplicationEntry::currentGame() const
{
    auto app = application();
    auto nav = app ? app->navigator() : nullptr;
    return nav ? nav->isGameRoom() : std::nullopt;
}

std::string BVApplicationEntry::helpSuffix(const std::string& handle) const
{
    return Config::BVConfig::targetBySupportedGame(Config::BVConfig::gameId(handle));
}

bool BVApplicationEntry::isLast() const
{
    auto app = application();
    return app && app->isLast();
}

Views::BVEntryHost::LastAccount BVApplicationEntry::last() const
{
    LastAccount a;
    auto app = application();
    auto* l = app ? app->lastAccount() : nullptr;
    if (!l)
        return a;
    a.id = l->lastId();
    a.login = l->lastLogin().value_or("");
    a.password = l->lastPassword().value_or("");
    a.nick = l->lastNick().value_or("");
    a.avatar = l->lastAvatar().value_or("");
    a.date = l->lastDate().value_or("");
    return a;
}

void BVApplicationEntry::authVK()
{
    if (auto app = application(); app && app->social())
        app->social()->authVK();
}

void BVApplicationEntry::authFB()
{
    if (auto app = application(); app && app->social())
        app->social()->authFB();
}

std::string BVApplicationEntry::tokenVK() const
{
    auto app = application();
    return app && app->social() ? app->social()->tokenVK() : std::string();
}

std::string BVApplicationEntry::idVK() const
{
    auto app = application();
    return app && app->social() ? app->social()->idVK() : std::string();
}

std::string BVApplicationEntry::tokenFB() const
{
    auto app = application();
    return app && app->social() ? app->social()->tokenFB() : std::string();
}

std::string BVApplicationEntry::idFB() const
{
    auto app = application();
    return app && app->social() ? app->social()->idFB() : std::string();
}

void BVApplicationEntry::sendLogToSupport(const std::string& lines, Sent done)
{
    auto app = application();
    if (!app || !app->tracker()) {
        done(1, {});
        return;
    }
    app->tracker()->sendLogToSupport(lines, sent(std::move(done)));
}

void BVApplicationEntry::sendComplaintToSupport(const std::string& email, const std::string& guid,
                                                const std::string& message, int64_t uid, Sent done)
{
    auto app = application();
    if (!app || !app->tracker()) {
        done(1, {});
        return;
    }
    app->tracker()->sendComplaintToSupport(email, guid, message, uid, sent(std::move(done)));
}

void BVApplicationEntry::sendProblemToSupport(const std::string& email, const std::string& guid,
                                              const std::string& message, Sent done)
{
    auto app = application();
    if (!app || !app->tracker()) {
        done(1, {});
        return;
    }
    app->tracker()->sendProblemToSupport(email, guid, message, sent(std::move(done)));
}

std::optional<std::string> BVApplicationEntry::projectUpdateUrl() const
{
    auto app = application();
    if (!app || app->projectUpdateUrl().empty())
        return std::nullopt;
    return app->projectUpdateUrl();
}

bool BVApplicationEntry::openUrl(const std::string& url)
{
    // This build has no system browser: the address is only logged.
    if (auto app = application())
        app->logMsg("open url " + url);
    return false;
}

} // namespace BV::Modules
