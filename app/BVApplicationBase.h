#pragma once
// BVApplicationBase: the module level of the application. It creates, owns, drives and
// destroys the seven module services behind the application's getters (session, request
// cache, contact list, bank, news feed, modal manager, navigator), runs their main loop (the
// request cache at most every 400 ms, the session at most every 500 ms), reacts to the
// session opening and closing, routes the device back key, keeps the per-user sound and
// option files and the launch counter, and offers the theme names.
//
// Services are created in that order and destroyed in reverse; each is reached only through
// its getter, which is empty before creation and after destruction. Once the session exists
// the data model's host (BVApplicationModelHost) is installed in the client's model cache;
// it goes with the session. Every edition class derives from this one. Main thread only.

#include "app/BVApplication.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace BV::Modules {

class BVApplicationModelHost;

class BVApplicationBase : public BVApplication {
public:
    static constexpr const char* uiThemeColorDefault = "ui_theme_color_default";
    static constexpr const char* uiThemeArtDefault = "ui_theme_art_3";
    static constexpr const char* uiThemeGradientDefault = "ui_theme_gradient_3";
    static constexpr const char* eventThemeChange = "/event/application/theme_change";
    static constexpr const char* eventSessionOpen = "/event/session/open";
    static constexpr const char* eventSessionClose = "/event/session/close";

    explicit BVApplicationBase(const char* className);
    ~BVApplicationBase() override;

    // ---- Life cycle
    bool onCreate() override;
    bool onStart() override;
    void onUpdate(int64_t now) override;
    void onStop() override;
    void onDestroy() override;

    // ---- Back key
    void onEscape(bool buttonHardBackPress, bool buttonHardBackDoublePress) override;

    // ---- Per-user settings
    void readUser() override;
    void saveUser() override;
    bool option() override;
    void setOption(bool o) override;

    // ---- Services
    std::shared_ptr<Services::Storage> storage() const override { return m_storage; }
    std::shared_ptr<Services::Contact> contact() const override { return m_contact; }
    std::shared_ptr<Services::Session> session() const override { return m_session; }
    std::shared_ptr<Services::Bank> bank() const override { return m_bank; }
    std::shared_ptr<Services::News> news() const override { return m_news; }
    std::shared_ptr<Services::Navigator> navigator() const override { return m_navigator; }
    std::shared_ptr<Services::ModalManager> modalmanager() const override { return m_modalmanager; }
    virtual void onEvent(const Common::BVObjectPtr& o) {}

    // ---- Session reactions (each also goes to the run command's console)
    void onSessionOpen(const Common::BVEventPtr& e);
    void onSessionClose(const Common::BVEventPtr& e);

    // ---- Themes (the calling client's)
    static void setTheme(const std::string& color, const std::string& art);
    static void setThemeColor(const std::string& color);
    static void setThemeArt(const std::string& art);
    static void setThemeGradient(const std::string& gradient);
    static void setThemeColorForUser(const std::string& color, int32_t userId);
    static void setThemeArtForUser(const std::string& art, int32_t userId);
    static void setThemeGradientForUser(const std::string& gradient, int32_t userId);
    static std::optional<std::string> themeColor();
    static std::optional<std::string> themeArt();
    // The theme sprites; the sprite storage is not part of this build yet, so none.
    static Common::BVObjectPtr themeColorSprite() { return nullptr; }
    static Common::BVObjectPtr themeArtSprite() { return nullptr; }
    static Common::BVObjectPtr themeBackSprite() { return nullptr; }

    // The launch-counter file of a user with this application version.
    std::string launchCountPath(int32_t userId) const;

protected:
    // ---- Seams: how each module service is made (its subsystem replaces the placeholder)
    virtual std::shared_ptr<Services::Session> newSession();
    virtual std::shared_ptr<Services::Storage> newStorage();
    virtual std::shared_ptr<Services::Contact> newContact();
    virtual std::shared_ptr<Services::Bank> newBank();
    virtual std::shared_ptr<Services::News> newNews();
    virtual std::shared_ptr<Services::ModalManager> newModalManager(const Platform::BVNodePtr& place);
    virtual std::shared_ptr<Services::Navigator> newNavigator(const Platform::BVNodePtr& place);
    void wireModalManager();
    void wireNavigator();

private:
    int32_t userId() const;
    // The run command's line for a session event; the session's own log says why it came.
    void onSessionReport(const Common::BVEventPtr& e);

    std::shared_ptr<Services::Storage> m_storage;
    std::shared_ptr<Services::Contact> m_contact;
    std::shared_ptr<Services::Session> m_session;
    std::shared_ptr<BVApplicationModelHost> m_modelHost; // the model cache holds it weakly
    std::shared_ptr<Services::Bank> m_bank;
    std::shared_ptr<Services::News> m_news;
    std::shared_ptr<Services::Navigator> m_navigator;
    std::shared_ptr<Services::ModalManager> m_modalmanager;
    // When the request cache and the session were last updated, and how often they are.
    int64_t m_prevTimeForStorage = 0;
    int64_t m_prevTimeForSession = 0;
    int64_t m_deltaTimeForStorage = 400;
    int64_t m_deltaTimeForSession = 500;
};

} // namespace BV::Modules
