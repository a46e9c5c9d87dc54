#include "app/BVApplicationGameHost.h"

#include "app/BVApplication.h"
#include "app/BVConfig.h"
#include "app/BVTracker.h"
#include "game/adapters/BVAdapterServices.h"
#include "game/framework/IBVGameHost.h"
#include "game/views/BVVGame.h"
#include "game/cards/views/BVVCardSet.h"
#include "game/cards/views/BVVCardSpriteStorage.h"
#include "game/window/BVGameWindowHost.h"
#include "app/BVVRoot.h"
#include "session/BVSession.h"
#include "ui/media/sound/ISounds.h"
#include "ui/modals/BVVModalManager.h"
#include "ui/navigation/BVNavigatorBase.h"
#include "ui/navigation/BVVNavigator.h"

namespace BV::Modules {

namespace {

class BVApplicationGameHost : public Game::IBVGameHost {
public:
    explicit BVApplicationGameHost(std::weak_ptr<BVApplication> app) : m_app(std::move(app)) {}

    int64_t balance() const override
    {
        auto app = m_app.lock();
        auto session = app ? app->session() : nullptr;
        return session ? session->balance() : 0;
    }
    void modalWaitHide(bool all) override
    {
        if (auto manager = Views::BVVModalManager::manager())
            manager->modalWaitHide(all);
    }
    void sceneBack(bool animated) override
    {
        if (auto* nav = Views::BVNavigatorBase::navigator())
            nav->sceneBack(!animated);
    }
    void trackEvent(const std::string& category, const std::string& action, const std::string& info,
                    int64_t error) override
    {
        auto app = m_app.lock();
        if (app && app->tracker())
            app->tracker()->trackEvent(category, action, info, error);
    }

    std::shared_ptr<Views::ISounds> sounds() const override
    {
        auto app = m_app.lock();
        return app ? app->sounds() : nullptr;
    }

private:
    std::weak_ptr<BVApplication> m_app;
};

} // namespace

// The card pictures the tables draw with, and the card views made for the models' cards.
static Platform::BVNodePtr& cardSprites()
{
    static Platform::BVNodePtr node;
    return node;
}

void installGameRules()
{
    auto& rules = Game::BVVGameRules::current();
    rules.isDrawAvailableGame = [](const std::string& h) { return Config::BVConfig::isDrawAvailableGame(h); };
    rules.isSurrenderAvailableGame = [](const std::string& h) {
        return Config::BVConfig::isSurrenderAvailableGame(h);
    };
}

void installGameServices(const std::shared_ptr<BVApplication>& app)
{
    installGameRules();
    cardSprites() = Game::Cards::Card::BVVCardSpriteStorage::standard();
    Game::Cards::Card::BVVCardSet::install();
    Game::IBVGameHost::install(std::make_shared<BVApplicationGameHost>(app));
    auto services = Game::BVAdapterServices::withRegistry();
    services->session = app ? app->session() : nullptr;
    services->isIncludedGame = [](std::string_view h) { return Config::BVConfig::isIncludedGame(h); };
    services->isOfflineGame = [](std::string_view h) { return Config::BVConfig::isOfflineGame(h); };
    services->isExternalGame = [](std::string_view h) { return Config::BVConfig::isExternalGame(h); };
    services->isCasinoGame = [](std::string_view h) { return Config::BVConfig::isCasinoGame(h); };
    services->isSlotGame = [](std::string_view h) { return Config::BVConfig::isSlotGame(h); };
    std::weak_ptr<BVApplication> weak = app;
    services->language = [weak] {
        auto a = weak.lock();
        return a ? a->language() : std::string();
    };
    services->showError = [weak](const std::string& scene, int64_t code) {
        if (auto a = weak.lock())
            if (auto nav = a->navigator())
                nav->gotoScene(scene, Views::navigatorCode(code));
    };
    Game::BVAdapterServices::install(std::move(services));
    auto window = std::make_shared<Game::BVGameWindowHost>();
    window->helpTarget = [](const std::string& h) {
        return Config::BVConfig::targetBySupportedGame(Config::BVConfig::gameId(h));
    };
    window->horizontalCutout = [] { return BVApplication::root() ? BVApplication::root()->horizontalCutout : 0.0f; };
    window->verticalCutout = [] { return BVApplication::root() ? BVApplication::root()->verticalCutout : 0.0f; };
    Game::BVGameWindowHost::install(std::move(window));
}

void uninstallGameServices()
{
    Game::BVVGameRules::current() = {};
    cardSprites().reset();
    Game::BVAdapterServices::install(nullptr);
    Game::BVGameWindowHost::install(nullptr);
    Game::IBVGameHost::install(nullptr);
}

} // namespace BV::Modules
