#pragma once
// The tool bars: BVVToolBarBase (the common base, nothing of its own), BVVStatusBar (a view a
// layout may place as its status bar) and BVVToolBarLobby, the strip with the signed-in
// user's nickname, level, status and money and the buttons to the profile, bank, help, rating
// and status screens. While active it follows the session's balance, rating, status and
// profile events; the money it shows is mirrored to its lobby navigation bar. The avatar,
// flag and rating-star views belong to the profile area and are not made here, nor the
// profile button's state sprites. Main thread
// only.

#include "ui/navigation/BVVLayoutBars.h"
#include "ui/view/BVVObject.h"

#include "platform/scene/BVControls.h"
#include "platform/scene/BVGraphics.h"

#include <cstdint>
#include <memory>
#include <string>

namespace BV::Views {

class BVVToolBarBase : public BVVObject {
public:
    explicit BVVToolBarBase(const char* className = "BVVToolBarBase") : BVVObject(className) {}
};

class BVVStatusBar : public BVVObject {
public:
    BVVStatusBar() : BVVObject("BVVStatusBar") {}
};

class BVVToolBarLobby : public BVVToolBarBase, public IBVVToolBarLobby {
public:
    static constexpr const char* eventBalanceUpdate = "/event/session/balance/update";
    static constexpr const char* eventBalanceGameStart = "BV_EVENT_BALANCE_GAME_START";
    static constexpr const char* eventBalanceGameEnd = "BV_EVENT_BALANCE_GAME_END";
    static constexpr const char* eventBalanceGame = "BV_EVENT_BALANCE_GAME";
    static constexpr const char* eventRatingUpdate = "/event/session/rating/update";
    static constexpr const char* eventStatusUpdate = "/event/session/status/update";
    static constexpr const char* eventProfileSave = "/event/session/profile/save";
    static constexpr const char* eventProfileUpdate = "/event/session/profile/update";

    BVVToolBarLobby() : BVVToolBarBase("BVVToolBarLobby") {}

    std::shared_ptr<Platform::BVLabel> nickText, cashText, statusText, ratingText, ratingText2, buttonText;
    std::shared_ptr<Platform::BVButton> profileButton, helpButton, bankButton, bankButton2, ratingButton, richButton,
        statusButton;
    bool m_bankDisabled = false;
    bool m_balanceFromGame = false;
    std::shared_ptr<Platform::BVImageGraphic> statusImage, statusFrame;
    std::string m_screenProfile;
    std::string m_statusPrefix; // selects the status frame's sprite family
    IBVVNavBarLobby* m_myNavbar = nullptr; // set by the layout; the layout owns both bars

    void onAwake() override;
    void sceneEnable() override;
    void sceneDisable() override;

    // ---- Presses
    virtual void onProfileButtonPress() { navigation(m_screenProfile); }
    virtual void onBankButtonPress();
    virtual void onInfoButtonPress() { navigation("info"); }
    virtual void onRatingButtonPress() { navigation("rating"); }
    virtual void onRichButtonPress();
    virtual void onStatusButtonPress();
    virtual void onUpdateInfo(const Common::BVEventPtr& e);

    // ---- IBVVToolBarLobby
    void setMyNavbar(IBVVNavBarLobby* navbar) override { m_myNavbar = navbar; }
    void onRefresh() override;
    void disableBankButton() override;
    void enableBankButton() override;

    std::string GetNickname() const;
    void SetNickname(const std::string& text);
    std::string GetCash() const;
    void SetCash(int64_t amount);
    void SetRating(const std::string& r, const std::string& a);
    void SetStatus();
    void SetMoneyRating(int64_t) {}

private:
    void navigation(const std::string& word);
    void fill();
    void onBalance(const Common::BVEventPtr& e);
    void onBalanceGameStart(const Common::BVEventPtr&) { m_balanceFromGame = true; }
    void onBalanceGameEnd(const Common::BVEventPtr&) { m_balanceFromGame = false; }
    void onBalanceGame(const Common::BVEventPtr& e);
    void onRating(const Common::BVEventPtr&);
    void onStatus(const Common::BVEventPtr&) { SetStatus(); }
};

} // namespace BV::Views
