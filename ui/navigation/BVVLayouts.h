#pragma once
// The concrete layouts: BVVLayoutClear (no bars, reference size 1 by 1), BVVLayoutNavbar (a
// navigation bar, an optional status bar and an optional in-place wait over the screen's
// content; the screen's bar commands go to its bar) and BVVLayoutNavbarToolbar (adds a tool
// bar). Bars and the wait view are made once at construction and live with the layout.
// Main thread only.

#include "ui/navigation/BVVLayout.h"
#include "ui/navigation/BVVLayoutBars.h"

#include <memory>
#include <string>

namespace BV::Views {

class BVVWait;

class BVVLayoutClear : public BVVLayout {
public:
    BVVLayoutClear() : BVVLayout("BVVLayoutClear") {}
    float widthReference() const override { return 1.0f; }
    float heightReference() const override { return 1.0f; }
};

class BVVLayoutNavbar : public BVVLayout {
public:
    explicit BVVLayoutNavbar(const char* className = "BVVLayoutNavbar") : BVVLayout(className) {}

    Platform::BVNodePtr navbarPlace;
    Platform::BVNodePtr m_statusbarPlace;
    Platform::BVNodePtr m_waitPlace;
    Platform::BVNodePtr navBar; // the node made from the bar's template
    Platform::BVTemplatePtr navbarType, navbarTypeAlt;
    Platform::BVNodePtr m_statusBar;
    Platform::BVTemplatePtr m_statusbarType;
    std::shared_ptr<BVVWait> m_waitView;
    Platform::BVTemplatePtr m_waitType;

    void onConstruct() override;
    void sceneOpen() override;
    void sceneClose() override;
    void waitShow(const std::string& label) override;
    void waitHide() override;
    bool isWait() const override;
    void setCaption(const std::string& text) override;
    void hideBackButton() override;
    void enableBackButton() override;
    void disableBackButton() override;
    void enableRotateButton() override;
    void disableRotateButton() override;
    void hideRotateButton() override;
    void hideAwardButton() override;
    void hideGiftButton() override;
    void hideMessageButton() override;
    void hideOptionButton() override;
    void showBackButton() override;
    void showRotateButton() override;
    void showAwardButton() override;
    void showGiftButton() override;
    void showMessageButton() override;
    void showOptionButton() override;
    void disableBankButton() override;
    void disableInfoButton() override;
    void disableProfileButton() override;
    void disableContactsButton() override;
    void enableBankButton() override;
    void enableInfoButton() override;
    void enableProfileButton() override;
    void enableContactsButton() override;

    IBVVNavBar* bar() const { return m_bar.get(); }
    IBVVNavBarLobby* lobbyBar() const { return m_lobbyBar.get(); }

protected:
    // A copy of `t` under `place`, or null (logged) when either is missing or the copy fails.
    Platform::BVNodePtr make(const Platform::BVTemplatePtr& t, const Platform::BVNodePtr& place, const char* what);

private:
    template <class F>
    void lobby(F f)
    {
        if (m_lobbyBar)
            f(*m_lobbyBar);
    }
    std::shared_ptr<IBVVNavBar> m_bar;
    std::shared_ptr<IBVVNavBarLobby> m_lobbyBar;
};

class BVVLayoutNavbarToolbar : public BVVLayoutNavbar {
public:
    BVVLayoutNavbarToolbar() : BVVLayoutNavbar("BVVLayoutNavbarToolbar") {}

    Platform::BVNodePtr toolbarPlace;
    Platform::BVNodePtr toolBar;
    Platform::BVTemplatePtr toolbarType, toolbarTypeAlt;

    void onConstruct() override;
    void sceneOpen() override;
    void disableBankButton() override;

    IBVVToolBarLobby* lobbyToolBar() const { return m_lobbyTool.get(); }

private:
    std::shared_ptr<IBVVToolBarLobby> m_lobbyTool;
};

} // namespace BV::Views
