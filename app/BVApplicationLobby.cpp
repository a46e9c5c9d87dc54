#include "app/BVApplicationLobby.h"

#include "app/BVApplication.h"
#include "app/BVConfig.h"
#include "app/BVVRoot.h"
#include "core/BVEvent.h"
#include "core/BVRuntime.h"
#include "game/window/BVGameWindowTemplates.h"
#include "session/BVLobbySessionLink.h"
#include "lobby/rooms/BVLobbyTemplates.h"
#include "lobby/rooms/BVSLobby.h"
#include "news/BVVNews.h"
#include "news/games/BVBonusScreens.h"
#include "platform/device/BVPlatform.h"
#include "platform/web/BVWebWindow.h"
#include "session/BVSession.h"
#include "social/chat/views/BVChatGameSeat.h"
#include "social/chat/views/BVContactBarsSeat.h"
#include "social/chat/views/BVChatTemplates.h"
#include "social/presents/BVContactsGiftSeat.h"
#include "social/presents/BVPresentTemplates.h"
#include "social/tops/BVTopsTemplates.h"
#include "social/views/BVSocialTemplates.h"
#include "app/BVApplicationProfiles.h"
#include "social/profiles/BVProfileHosts.h"
#include "social/profiles/BVProfileTemplates.h"
#include "social/profiles/BVVMiniProfile.h"
#include "ui/media/assets/BVAssetStorage.h"
#include "ui/navigation/BVVNavigator.h"
#include "ui/templates/BVVDevice.h"
#include "ui/templates/BVVPrefabStorage.h"

namespace BV::Modules {

namespace {

// Fills the lobby's source whenever the navigator has (re)read its resource.
class LobbySourceKeeper : public Common::BVObject {
public:
    explicit LobbySourceKeeper(std::weak_ptr<BVApplication> app) : BVObject("LobbySourceKeeper"), m_app(std::move(app)) {}

    void refresh()
    {
        auto app = m_app.lock();
        if (!app)
            return;
        auto source = std::make_shared<Lobby::BVLobbySource>();
        auto* nav = dynamic_cast<Views::BVVNavigator*>(Views::BVNavigatorBase::navigator());
        source->navigator = nav ? nav->data() : nullptr;
        source->apps = nav ? nav->dataOther() : nullptr;
        const auto device = Views::BVVDevice::current();
        source->settings.targetName = app->targetName();
        source->settings.phone = !device.isPad();
        source->settings.landscape = device.isLandscape();
        source->launchCount = app->launchCount();
        source->isImplementedGame = [](const std::string& handle) {
            return Config::BVConfig::isImplementedGame(handle, std::nullopt, false);
        };
        std::weak_ptr<BVApplication> weak = app;
        // A game's bundle comes through the application's asset storage.
        auto assets = [weak] {
            auto a = weak.lock();
            return a ? a->assets() : nullptr;
        };
        source->canDownloadGame = [assets](const std::string& h) {
            auto s = assets();
            return s && s->hasAvailableAsset(h, "game");
        };
        source->hasCachedGame = [assets](const std::string& h) {
            auto s = assets();
            return s && s->hasCachedGame(h);
        };
        source->getSizeGame = [assets](const std::string& h) {
            if (auto s = assets())
                s->getSizeGame(h);
        };
        source->downloadGame = [assets](const std::string& h) {
            if (auto s = assets())
                s->downloadGame(h);
        };
        source->isPc = [weak] {
            auto a = weak.lock();
            return a && a->isPc();
        };
        source->isTunnelGame = [](const std::string& h) { return Config::BVConfig::isTunnelGame(h); };
        source->isSocial = [weak] {
            auto a = weak.lock();
            return a && a->isSocial();
        };
        source->isCasinoGame = [](const std::string& handle) { return Config::BVConfig::isCasinoGame(handle); };
        source->quit = [] {
            if (auto* r = BVApplication::root(); r && r->m_platform.quit)
                r->m_platform.quit();
        };
        // Not a web page: no parent target to show.
        source->showWebTarget = [](const std::string&, const std::string&) { return std::optional<std::string>(); };
        // The bridge's window is the platform's (the bridge itself is a web build's).
        source->openWebWindow = [](const std::string& url, const std::string& title, const std::string& yes,
                                   const std::string& no) { Platform::BVWebWindow::open(url, title, yes, no); };
        Lobby::BVLobbySource::install(std::move(source));
    }
    void onNavigatorInit(const Common::BVEventPtr&) { refresh(); }

private:
    std::weak_ptr<BVApplication> m_app;
};

struct KeeperSlot {
    std::shared_ptr<LobbySourceKeeper> keeper;
};

} // namespace

namespace {

void installOwnProfile(const std::shared_ptr<BVApplication>& app)
{
    auto& own = Social::Profiles::BVOwnProfileHost::current();
    std::weak_ptr<BVApplication> weak = app;
    own.builderInsteadOfCamera = [weak] {
        auto device = ::BV::Platform::BVPlatform::current();
        const std::string kind = device ? device->facts().platform : std::string();
        auto a = weak.lock();
        return (a && a->isWeb()) || kind == "OSXPlayer" || kind == "WindowsPlayer";
    };
    own.restart = [] {
        if (auto* root = BVVRoot::current()) {
            root->onDestroyTouch();
            root->onCreateTouch();
        }
    };
}

} // namespace

void installLobbyServices(const std::shared_ptr<BVApplication>& app)
{
    Modules::BVLobbySessionLink::install(std::make_shared<Modules::BVLobbySessionLinkImpl>(app ? app->session() : nullptr));
    auto keeper = std::make_shared<LobbySourceKeeper>(app);
    keeper->create();
    keeper->eventSign(Views::BVNavigatorBase::eventInit, &LobbySourceKeeper::onNavigatorInit);
    keeper->refresh();
    Social::BVSocialTemplates::registerAll(); // the badge the lobby's pages build their players from
    if (auto storage = Views::BVVPrefabStorage::getInstance()) {
        Lobby::BVLobbyTemplates::fill(*storage);
        Social::BVTopsTemplates::fill(*storage); // the tops screens and the room's panels
        Bonus::BVBonusScreens::fill(*storage, app ? app->session() : nullptr);
        News::BVVNews::registerTemplates();
        Social::BVPresentTemplates::fill(*storage);
        Social::Profiles::BVProfileTemplates::fill(*storage, profileGames(app ? app->targetName() : std::string()));
        Game::BVGameWindowTemplates::fill(*storage);
        Social::BVChatTemplates::fill(*storage); // the chat, contacts and communication screens
    }
    Social::BVChatGameSeat::install();
    Social::BVContactBarsSeat::install(); // the bar's notice buttons read the contact module
    Social::BVContactsGiftSeat::install(); // the contacts view's gift panel
    Social::Profiles::installUserInfo();    // a long press on a contact opens the user-info modal
    installOwnProfile(app);                 // what the own profile needs of the application
    Common::BVRuntime::current().slotOr<KeeperSlot>([] { return std::make_shared<KeeperSlot>(); })->keeper = keeper;
}

void uninstallLobbyServices()
{
    auto slot = Common::BVRuntime::current().slotOr<KeeperSlot>([] { return std::make_shared<KeeperSlot>(); });
    if (slot->keeper) {
        slot->keeper->destroy();
        slot->keeper = nullptr;
    }
    Lobby::BVLobbySource::install(nullptr);
    Modules::BVLobbySessionLink::install(nullptr);
}

} // namespace BV::Modules
