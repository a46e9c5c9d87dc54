#include "ui/bars/BVVToolBars.h"

#include "ui/bars/BVVBarsHost.h"
#include "ui/bars/BVVNavBars.h"
#include "ui/navigation/BVNavigatorBase.h"
#include "ui/navigation/BVVNavigator.h"
#include "ui/templates/BVVSpriteStorage.h"

#include "core/BVCommon.h"
#include "core/BVEvent.h"
#include "core/BVMObject.h"

namespace BV::Views {

namespace {
void setText(const std::shared_ptr<Platform::BVLabel>& l, const std::string& s)
{
    if (l)
        l->setText(s);
}
} // namespace

void BVVToolBarLobby::navigation(const std::string& word)
{
    eventSend(BVNavigatorBase::eventNavigation, navigatorText(word), 0);
}

void BVVToolBarLobby::onBankButtonPress()
{
    if (!m_bankDisabled)
        navigation("bank");
}

void BVVToolBarLobby::onRichButtonPress()
{
    if (!m_bankDisabled)
        navigation("bank");
}

void BVVToolBarLobby::onStatusButtonPress()
{
    if (!m_bankDisabled)
        navigation("status");
}

void BVVToolBarLobby::onAwake()
{
    BVVToolBarBase::onAwake();
    SetNickname("");
    SetCash(-1);
    SetRating("", "");
    m_balanceFromGame = false;
    setText(statusText, "");
    setText(buttonText, localizable("bank.buttonBuy"));
}

void BVVToolBarLobby::sceneEnable()
{
    BVVToolBarBase::sceneEnable();
    if (!BVVBarsHost::ask(BVVBarsHost::current()->signedIn, false))
        return;
    fill();
    eventSign(eventBalanceUpdate, &BVVToolBarLobby::onBalance);
    eventSign(eventBalanceGameStart, &BVVToolBarLobby::onBalanceGameStart);
    eventSign(eventBalanceGameEnd, &BVVToolBarLobby::onBalanceGameEnd);
    eventSign(eventBalanceGame, &BVVToolBarLobby::onBalanceGame);
    eventSign(eventRatingUpdate, &BVVToolBarLobby::onRating);
    eventSign(eventStatusUpdate, &BVVToolBarLobby::onStatus);
    eventSign(eventProfileSave, &BVVToolBarLobby::onUpdateInfo);
    eventSign(eventProfileUpdate, &BVVToolBarLobby::onUpdateInfo);
}

void BVVToolBarLobby::sceneDisable()
{
    eventUnsignAll();
    BVVToolBarBase::sceneDisable();
}

void BVVToolBarLobby::fill()
{
    auto host = BVVBarsHost::current();
    SetNickname(BVVBarsHost::ask(host->nickname));
    SetRating(localizable("profile.profile_level1"), std::to_string(BVVBarsHost::ask(host->level, 0)));
    onRefresh();
}

void BVVToolBarLobby::onRefresh()
{
    SetStatus();
    SetCash(BVVBarsHost::ask(BVVBarsHost::current()->balance, int64_t(0)));
}

void BVVToolBarLobby::onUpdateInfo(const Common::BVEventPtr& e)
{
    logErr("onUpdate " + (e ? e->m_name : std::string()), "red");
    fill();
}

void BVVToolBarLobby::onBalance(const Common::BVEventPtr&)
{
    if (!m_balanceFromGame)
        SetCash(BVVBarsHost::ask(BVVBarsHost::current()->balance, int64_t(0)));
}

void BVVToolBarLobby::onBalanceGame(const Common::BVEventPtr& e)
{
    auto v = e ? e->dataAs<Common::BVMObject>() : nullptr;
    int64_t amount = -1;
    if (v)
        amount = v->key().empty() ? v->id() : Common::BVCommon::stringToLong(v->key());
    // -1 stands for the session's balance.
    if (amount == -1)
        amount = BVVBarsHost::ask(BVVBarsHost::current()->balance, int64_t(0));
    SetCash(amount);
}

void BVVToolBarLobby::onRating(const Common::BVEventPtr&)
{
    SetRating(localizable("profile.profile_level1"), std::to_string(BVVBarsHost::ask(BVVBarsHost::current()->level, 0)));
}

void BVVToolBarLobby::disableBankButton()
{
    for (auto& b : {bankButton, bankButton2})
        if (b)
            b->setInteractable(false);
    m_bankDisabled = true;
}

void BVVToolBarLobby::enableBankButton()
{
    for (auto& b : {bankButton, bankButton2})
        if (b)
            b->setInteractable(true);
    m_bankDisabled = false;
}

std::string BVVToolBarLobby::GetNickname() const { return nickText ? nickText->text() : std::string(); }
void BVVToolBarLobby::SetNickname(const std::string& text) { setText(nickText, text); }
std::string BVVToolBarLobby::GetCash() const { return cashText ? cashText->text() : std::string(); }

void BVVToolBarLobby::SetCash(int64_t amount)
{
    if (!cashText)
        return;
    cashText->setText(amount < 0 ? std::string() : Common::BVCommon::moneyFormatted(amount));
    auto* bar = m_myNavbar ? dynamic_cast<BVVNavBarLobby*>(m_myNavbar) : nullptr;
    if (!bar) {
        // No bar given by the layout: the first lobby bar among the views.
        auto top = node();
        while (top && top->parent())
            top = top->parent();
        auto found = top ? top->componentInChildren<BVVNavBarLobby>(true) : nullptr;
        bar = found.get();
    }
    if (bar)
        bar->SetCash(amount);
}

void BVVToolBarLobby::SetRating(const std::string& r, const std::string& a)
{
    if (ratingText2) {
        ratingText2->setText(a);
        setText(ratingText, r);
    } else {
        setText(ratingText, r + a);
    }
}

void BVVToolBarLobby::SetStatus()
{
    using Status = BVVBarsHost::Status;
    auto host = BVVBarsHost::current();
    setText(statusText, BVVBarsHost::ask(host->statusName));
    auto status = BVVBarsHost::ask(host->status, Status::None);
    static const char* const kSuffix[] = {"", "_ordinary", "_club", "_vip", "_priviledge", "_vip_gold",
                                          "_vip_platinum"};
    const std::string suffix = kSuffix[static_cast<int>(status)];
    // No status: no sprite and fully transparent.
    auto show = [&](const std::shared_ptr<Platform::BVImageGraphic>& image, const std::string& collection,
                    const std::string& name) {
        if (!image)
            return;
        bool none = status == Status::None;
        image->setSprite(none ? nullptr : BVVSpriteStorage::sprite(collection, name));
        image->setAlpha(none ? 0.0f : 1.0f);
    };
    show(statusImage, "statusTable", "table_icon_status" + suffix);
    if (!statusFrame)
        return;
    if (m_statusPrefix.size() > 1)
        show(statusFrame, "status_" + m_statusPrefix, m_statusPrefix + suffix);
    else
        show(statusFrame, "statusFrames", "ui_navbar_icon_status" + suffix);
}

} // namespace BV::Views
