/*
 * Turns bar button presses into navigator events and lets other code hide, lock or relabel the
 * bar's buttons. Back goes out as a navbar event and rotate as a navigation event, each carrying
 * the navigatorText of its word. The lobby bar also pulls counts and flags from the shared
 * BVVBarsHost: the repeating update event, the scene opening and the show and hide calls for
 * gifts, awards and messages lead to showNotification, which redraws from the host's current
 * answers and the bar's own flags. Locking the bank button is passed on to the lobby tool bar as
 * well.
 */
#include "ui/bars/BVVNavBars.h"

#include "ui/bars/BVVBarsHost.h"
#include "ui/navigation/BVNavigatorBase.h"
#include "ui/navigation/BVVNavigator.h"

#include "core/BVCommon.h"

namespace BV::Views {

// ---- Base

void BVVNavBarBase::setActive(const std::shared_ptr<Platform::BVButton>& b, bool on)
{
    // A null button or one without a node is skipped, so a bar may lack the button.
    if (auto n = b ? b->node() : nullptr)
        n->setActive(on);
}

void BVVNavBarBase::setInteractable(const std::shared_ptr<Platform::BVButton>& b, bool on)
{
    if (b)
        b->setInteractable(on);
}

void BVVNavBarBase::navigation(const std::string& word) { eventSend(BVNavigatorBase::eventNavigation, navigatorText(word), 0); }
void BVVNavBarBase::navbar(const std::string& word) { eventSend(BVNavigatorBase::eventNavbar, navigatorText(word), 0); }

void BVVNavBarBase::hideBackButton() { setActive(backButton, false); }
void BVVNavBarBase::showBackButton() { setActive(backButton, true); }
void BVVNavBarBase::hideRotateButton() { setActive(rotateButton, false); }
void BVVNavBarBase::showRotateButton() { setActive(rotateButton, true); }
void BVVNavBarBase::disableRotateButton() { setInteractable(rotateButton, false); }
void BVVNavBarBase::enableRotateButton() { setInteractable(rotateButton, true); }

void BVVNavBarBase::disableBackButton()
{
    if (!backButton)
        return;
    backButton->setInteractable(false);
    // The icon is a separate field, so its half opacity is set here and undone in
    // enableBackButton.
    if (backButtonIcon)
        backButtonIcon->setColor({1.0f, 1.0f, 1.0f, 0.5f});
}

void BVVNavBarBase::enableBackButton()
{
    if (!backButton)
        return;
    backButton->setInteractable(true);
    if (backButtonIcon)
        backButtonIcon->setColor({1.0f, 1.0f, 1.0f, 1.0f});
}

void BVVNavBarBase::setCaption(const std::string& text)
{
    if (caption)
        caption->setText(text);
}

void BVVNavBarBase::onBackButtonPress() { navbar("back"); }
void BVVNavBarBase::onRotateButtonPress() { navigation("rotate"); }

// ---- Lobby

void BVVNavBarLobby::onStart()
{
    BVVNavBarBase::onStart();
    eventSign(eventNavbarUpdate, &BVVNavBarLobby::onNavbarUpdate);
    // One schedule for every bar of the client: the first bar makes it, it is never removed.
    eventScheduleGlobal(eventNavbarUpdate, 0, 550, 275);
    // The permission is read once, at start; an unset entry counts as false and locks the button.
    if (rotateButton)
        rotateButton->setInteractable(BVVBarsHost::ask(BVVBarsHost::current()->rotationAllowed, false));
}

void BVVNavBarLobby::onNavbarUpdate(const Common::BVEventPtr&)
{
    auto n = node();
    // A bar hidden itself or through a parent skips the timed update; sceneOpen refreshes without
    // this test.
    if (!n || !n->activeInHierarchy())
        return;
    if (!BVVBarsHost::ask(BVVBarsHost::current()->contactOpen, false))
        return;
    showNotification();
}

void BVVNavBarLobby::onInfoButtonPress()
{
    navigation("info");
    eventSend(eventGameInfo, navigatorText("info"), 0);
}

void BVVNavBarLobby::sceneOpen()
{
    showNotification();
    if (auto tool = findBar<IBVVToolBarLobby>(node()))
        tool->onRefresh();
}

void BVVNavBarLobby::hideGiftButton()
{
    // The flag outlasts this call, so later timed updates keep the gift button hidden until
    // showGiftButton sets it again.
    m_giftsButtonActive = false;
    showNotification();
}

void BVVNavBarLobby::showGiftButton()
{
    m_giftsButtonActive = true;
    showNotification();
}

void BVVNavBarLobby::hideAwardButton()
{
    m_awardsButtonActive = false;
    showNotification();
}

void BVVNavBarLobby::showAwardButton()
{
    m_awardsButtonActive = true;
    showNotification();
}

void BVVNavBarLobby::hideMessageButton()
{
    // Without contactsButton the flag stays as it was, so this call does not hide
    // contactsButtonSimple on such a bar.
    if (!contactsButton)
        return;
    m_contactsButtonActive = false;
    showNotification();
}

void BVVNavBarLobby::showMessageButton()
{
    if (!contactsButton)
        return;
    m_contactsButtonActive = true;
    showNotification();
}

void BVVNavBarLobby::disableMessageButton()
{
    setInteractable(contactsButton, false);
    setInteractable(contactsButtonSimple, false);
}

void BVVNavBarLobby::enableMessageButton()
{
    setInteractable(contactsButton, true);
    setInteractable(contactsButtonSimple, true);
}

void BVVNavBarLobby::disableBankButton()
{
    setInteractable(bankButton, false);
    if (auto tool = findBar<IBVVToolBarLobby>(node()))
        tool->disableBankButton();
}

void BVVNavBarLobby::enableBankButton()
{
    setInteractable(bankButton, true);
    if (auto tool = findBar<IBVVToolBarLobby>(node()))
        tool->enableBankButton();
}

void BVVNavBarLobby::turnOnMessageNotification()
{
    // The request is dropped while the button is locked; otherwise the flag waits for the next
    // showNotification, as nothing is redrawn here.
    if (contactsButton && contactsButton->interactable())
        m_needMailNotify = true;
}

void BVVNavBarLobby::SetCash(int64_t amount)
{
    // A negative amount blanks the text, while 0 is still formatted and shown.
    if (cashText)
        cashText->setText(amount < 0 ? std::string() : Common::BVCommon::moneyFormatted(amount));
}

void BVVNavBarLobby::showNotification()
{
    auto host = BVVBarsHost::current();
    using H = BVVBarsHost;
    // Private and in-game messages share one number: 3 and 2 show as 5.
    if (mailText)
        mailText->setText(std::to_string(H::ask(host->messagesCount, 0) + H::ask(host->gameMessages, 0)));
    if (awardText)
        awardText->setText(std::to_string(H::ask(host->awardsCount, 0)));
    if (giftText)
        giftText->setText(std::to_string(H::ask(host->giftsCount, 0)));
    // All four go dark first, so a button lit by an earlier pass cannot stay beside the one chosen
    // below.
    for (auto& b : {awardsButton, GiftsButton, contactsButton, contactsButtonSimple})
        setActive(b, false);
    bool shown = false;
    // One notice at most wins, in the order awards, gifts, messages: with both awards and gifts
    // waiting and wanted, just the awards button lights.
    if (m_needAwardNotify && H::ask(host->hasAwards, false) && m_awardsButtonActive) {
        setActive(awardsButton, true);
        // A bar without this button leaves shown false, which lets the plain contacts button
        // appear below.
        shown = awardsButton != nullptr;
    } else if (m_needGiftNotify && H::ask(host->hasGifts, false) && m_giftsButtonActive) {
        setActive(GiftsButton, true);
        shown = GiftsButton != nullptr;
    } else if (m_needMailNotify && (H::ask(host->hasMessages, false) || H::ask(host->gameMessages, 0) != 0) &&
               m_contactsButtonActive && contactsButton) {
        setActive(contactsButton, true);
        shown = true;
    }
    // With no notice lit, the plain contacts button takes the place, unless hideMessageButton has
    // cleared its flag.
    if (!shown && m_contactsButtonActive && contactsButtonSimple) {
        setActive(contactsButtonSimple, true);
        contactsButtonSimple->setInteractable(true);
    }
}

// ---- Game and album

void BVVNavBarGame::onInfoButtonPress() { eventSend(eventGameInfo, navigatorText("info"), 0); }

void BVVNavBarAlbum::showOptionButton()
{
    setInteractable(addButton, true);
    setInteractable(delButton, true);
    // Download stays locked in both option states; add and delete alone change between them.
    setInteractable(downloadButton, false);
}

void BVVNavBarAlbum::hideOptionButton()
{
    setInteractable(addButton, false);
    setInteractable(delButton, false);
    setInteractable(downloadButton, false);
}

} // namespace BV::Views
