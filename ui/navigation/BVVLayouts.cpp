/*
 * Builds the bars and the wait view around a screen from templates, and passes the screen's
 * caption and button calls on to them. onConstruct makes the parts and looks up their interfaces
 * once; later calls work through those pointers, and the bar and wait calls skip a missing part.
 * The in-place wait has no flag: it is the active state of the content place and the wait place.
 * The tool bar layout adds its bar after the base has built the rest.
 */
#include "ui/navigation/BVVLayouts.h"

#include "ui/navigation/BVVLayoutScaling.h"
#include "ui/navigation/BVVWait.h"

namespace BV::Views {

namespace {
constexpr float kCutoutAlt = 10.0f;
}

Platform::BVNodePtr BVVLayoutNavbar::make(const Platform::BVTemplatePtr& t, const Platform::BVNodePtr& place,
                                          const char* what)
{
    // A part without a template is optional and gives null silently; a template without a place,
    // or one that builds nothing, is logged as well.
    if (!t)
        return nullptr;
    auto n = place ? t->build() : nullptr;
    if (!n) {
        logErr(std::string("construct: no ") + what + (place ? "" : " place"));
        return nullptr;
    }
    place->addChild(n);
    return n;
}

void BVVLayoutNavbar::onConstruct()
{
    BVVLayout::onConstruct();
    auto root = BVVLayoutScaling::current();
    // Strictly above the limit in either direction: insets 10 and 0 keep the normal bar, 0 and 11
    // ask for the alternative, which is used only if its template is set.
    bool cutout = root->m_cutoutHorizontal > kCutoutAlt || root->m_cutoutVertical > kCutoutAlt;
    navBar = make(cutout && navbarTypeAlt ? navbarTypeAlt : navbarType, navbarPlace, "navigation bar");
    // Both lookups search the same node. A bare bar fills m_bar alone; a lobby bar is found by
    // both, since its interface derives from IBVVNavBar.
    m_bar = findBar<IBVVNavBar>(navBar);
    m_lobbyBar = findBar<IBVVNavBarLobby>(navBar);
    m_statusBar = make(m_statusbarType, m_statusbarPlace, "status bar");
    if (auto w = make(m_waitType, m_waitPlace, "wait view")) {
        m_waitView = w->component<BVVWait>();
        if (!m_waitView)
            logErr("construct: the wait template has no wait view");
    }
    // Starts with the content on and the wait place off, whatever active state the template left
    // them in.
    waitHide();
}

void BVVLayoutNavbar::sceneOpen()
{
    if (m_bar)
        m_bar->sceneOpen();
}

void BVVLayoutNavbar::sceneClose()
{
    if (m_bar)
        m_bar->sceneClose();
}

void BVVLayoutNavbar::waitShow(const std::string& label)
{
    if (!m_waitView)
        return;
    if (auto c = mainContentPlace())
        c->setActive(false);
    // Set before the place goes active, so the wait view already has the new text when it appears.
    m_waitView->m_label = label;
    if (m_waitPlace)
        m_waitPlace->setActive(true);
}

void BVVLayoutNavbar::waitHide()
{
    if (!m_waitView)
        return;
    if (auto c = mainContentPlace())
        c->setActive(true);
    if (m_waitPlace)
        m_waitPlace->setActive(false);
}

bool BVVLayoutNavbar::isWait() const
{
    if (!m_waitView)
        return false;
    auto c = mainContentPlace();
    // Active content means no wait even if the wait place is on; a missing content place leaves
    // the answer to the wait place.
    if (c && c->activeSelf())
        return false;
    return m_waitPlace && m_waitPlace->activeSelf();
}

void BVVLayoutNavbar::setCaption(const std::string& text)
{
    if (m_bar)
        m_bar->setCaption(text);
}

#define BV_BAR_ANY(op)                                                                                                 \
    void BVVLayoutNavbar::op()                                                                                         \
    {                                                                                                                  \
        if (m_bar)                                                                                                     \
            m_bar->op();                                                                                               \
    }
// The bar's operation is named separately because the contacts buttons map to the bar's message
// button.
#define BV_BAR_LOBBY(op, barOp)                                                                                        \
    void BVVLayoutNavbar::op()                                                                                         \
    {                                                                                                                  \
        lobby([](IBVVNavBarLobby& b) { b.barOp(); });                                                                  \
    }

BV_BAR_ANY(hideBackButton)
BV_BAR_ANY(enableBackButton)
BV_BAR_ANY(disableBackButton)
BV_BAR_ANY(hideRotateButton)
BV_BAR_ANY(enableRotateButton)
BV_BAR_ANY(disableRotateButton)
BV_BAR_LOBBY(showBackButton, showBackButton)
BV_BAR_LOBBY(showRotateButton, showRotateButton)
BV_BAR_LOBBY(hideAwardButton, hideAwardButton)
BV_BAR_LOBBY(hideGiftButton, hideGiftButton)
BV_BAR_LOBBY(hideMessageButton, hideMessageButton)
BV_BAR_LOBBY(hideOptionButton, hideOptionButton)
BV_BAR_LOBBY(showAwardButton, showAwardButton)
BV_BAR_LOBBY(showGiftButton, showGiftButton)
BV_BAR_LOBBY(showMessageButton, showMessageButton)
BV_BAR_LOBBY(showOptionButton, showOptionButton)
BV_BAR_LOBBY(disableBankButton, disableBankButton)
BV_BAR_LOBBY(disableInfoButton, disableInfoButton)
BV_BAR_LOBBY(disableProfileButton, disableProfileButton)
BV_BAR_LOBBY(disableContactsButton, disableMessageButton)
BV_BAR_LOBBY(enableBankButton, enableBankButton)
BV_BAR_LOBBY(enableInfoButton, enableInfoButton)
BV_BAR_LOBBY(enableProfileButton, enableProfileButton)
BV_BAR_LOBBY(enableContactsButton, enableMessageButton)

#undef BV_BAR_ANY
#undef BV_BAR_LOBBY

void BVVLayoutNavbarToolbar::onConstruct()
{
    BVVLayoutNavbar::onConstruct();
    // Only the vertical inset counts here: with 20 horizontal and 0 vertical, the navigation bar
    // may take its alternative while the tool bar stays normal.
    bool cutout = BVVLayoutScaling::current()->m_cutoutVertical > kCutoutAlt;
    toolBar = make(cutout && toolbarTypeAlt ? toolbarTypeAlt : toolbarType, toolbarPlace, "tool bar");
    m_lobbyTool = findBar<IBVVToolBarLobby>(toolBar);
}

void BVVLayoutNavbarToolbar::sceneOpen()
{
    BVVLayoutNavbar::sceneOpen();
    if (!m_lobbyTool)
        return;
    // The navigation bar must be handed over before onRefresh, which reads from it.
    m_lobbyTool->setMyNavbar(lobbyBar());
    m_lobbyTool->onRefresh();
}

void BVVLayoutNavbarToolbar::disableBankButton()
{
    BVVLayoutNavbar::disableBankButton();
    if (m_lobbyTool)
        m_lobbyTool->disableBankButton();
}

} // namespace BV::Views
