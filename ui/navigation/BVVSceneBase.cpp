/*
 * Drives one screen through its life cycle, with flags for created, opened, showing and hiding
 * deciding whether a step runs its hook. construct has to succeed first, because it stores the
 * navigator and the layout that later steps use. Creating and opening can start from the show
 * steps or from onAwake, and the flags let whichever comes first win. Button presses leave through
 * the navigator, while caption and bar changes go to the layout.
 */
#include "ui/navigation/BVVSceneBase.h"

#include "ui/navigation/BVNavigatorBase.h"
#include "ui/navigation/BVVLayout.h"
#include "ui/navigation/BVVNavigator.h"

#include "platform/scene/BVScene.h"

namespace BV::Views {

// Looks everything up before changing a member, so a failure leaves m_navigator null and the call
// can be made again. On success the layout goes under the navigator's scene place and this
// screen's node inside the layout's main content place.
bool BVVSceneBase::construct(BVNavigatorBase* navigator, const std::string& name, Common::BVObjectPtr context)
{
    if (m_navigator)
        return false;
    auto n = node();
    // Each lookup passes a null on to the next, so the one test of place covers a missing node,
    // template, layout component or content place.
    auto spec = n ? n->component<BVVSceneLayout>() : nullptr;
    auto layoutNode = spec && spec->m_layout ? spec->m_layout->build() : nullptr;
    auto layout = layoutNode ? layoutNode->component<BVVLayout>() : nullptr;
    auto place = layout ? layout->mainContentPlace() : nullptr;
    if (!navigator || !place) {
        logErr("construct '" + name + "': no layout with a main content place");
        return false;
    }
    logMsg("construct '" + name + "' " + std::to_string(uniqueId()));
    m_navigator = navigator;
    m_created = false;
    m_opened = false;
    n->setName(name + " scene");
    // The parameter hides the inherited function of the same name, so the call needs the class
    // name.
    BVVObject::context(std::move(context));
    m_layout = layout;
    layout->construct(this);
    layoutNode->setName(name);
    m_constructing = true;
    if (auto sp = navigator->scenePlace())
        sp->addChild(layoutNode);
    place->addChild(n);
    m_constructing = false;
    onConstruct();
    return true;
}

// Which view woke does not matter: the first of the two wakes fails the check, and the second
// creates and opens the screen.
void BVVSceneBase::onAwake(BVVObject*)
{
    if (!m_layout || m_created || m_constructing)
        return;
    if (m_layout->isAwake() && isAwake()) {
        BVSceneCreate();
        BVSceneOpen();
    }
}

// Closes the quote that the caller's text opens: "scene open '" on a screen constructed as "Shop"
// logs "scene open 'Shop scene'".
void BVVSceneBase::stepLog(const char* text)
{
    auto n = node();
    logMsg(std::string(text) + (n ? n->name() : std::string()) + "'", "blue");
}

// May come too early: without an awake view m_created stays unset, and a later step tries again.
void BVVSceneBase::BVSceneCreate()
{
    if (m_created || !isAwake())
        return;
    eventSign(eventScreen, &BVVSceneBase::onScreenEvent);
    m_created = true;
    stepLog("scene create '");
    OnBVSceneCreate();
}

void BVVSceneBase::BVSceneOpen()
{
    if (!m_created || m_opened)
        return;
    m_opened = true;
    stepLog("scene open '");
    // Reset on each opening ahead of the hook, so a text set in OnBVSceneOpen stays.
    m_help = "Help";
    OnBVSceneOpen();
    if (m_layout)
        m_layout->sceneOpen();
}

void BVVSceneBase::BVSceneShowBegin()
{
    BVSceneCreate();
    if (m_navigator && m_navigator->isLastSceneInStack(this)) {
        BVSceneOpen();
        m_showing = true;
        stepLog("scene show begin '");
        OnBVSceneShowBegin();
    }
}

void BVVSceneBase::BVSceneShowEnd()
{
    BVSceneCreate();
    if (!m_showing)
        return;
    // Catches up for a screen that was not awake at show begin, where create and open returned
    // early but m_showing was still set. Otherwise their guards stop both calls.
    if (m_navigator && m_navigator->isLastSceneInStack(this))
        BVSceneOpen();
    stepLog("scene show end '");
    OnBVSceneShowEnd();
    m_showing = false;
}

void BVVSceneBase::BVSceneHideBegin()
{
    if (m_hiding)
        return;
    m_hiding = true;
    stepLog("scene hide begin '");
    OnBVSceneHideBegin();
}

void BVVSceneBase::BVSceneHideEnd()
{
    stepLog("scene hide end '");
    if (!m_hiding)
        return;
    OnBVSceneHideEnd();
    m_hiding = false;
    BVSceneClose();
}

void BVVSceneBase::BVSceneClose()
{
    if (!m_created || !m_opened)
        return;
    m_opened = false;
    stepLog("scene close '");
    // Mirrors opening, where the hook runs before the layout. m_created stays set, so the screen
    // can open again without a second create.
    if (m_layout)
        m_layout->sceneClose();
    OnBVSceneClose();
}

void BVVSceneBase::BVSceneDestroy()
{
    if (!m_created)
        return;
    m_created = m_opened = m_showing = m_hiding = false;
    stepLog("scene destroy '");
    OnBVSceneDestroy();
    eventUnscheduleAll();
    eventUnsignAll();
    // The screen's node was placed inside the layout by construct, so the outer node is the one
    // destroyed.
    if (m_layout)
        if (auto ln = m_layout->node())
            ln->destroy();
}

BVVSceneBase* BVVSceneBase::prevScene() const { return m_navigator ? m_navigator->PrevSceneInStack() : nullptr; }

void BVVSceneBase::onHardBackButtonPress()
{
    if (m_navigator)
        m_navigator->sceneBack(false);
}

void BVVSceneBase::onNavbarBackButtonPress()
{
    if (m_navigator)
        m_navigator->sceneBack(false);
}

void BVVSceneBase::push(const char* name)
{
    if (m_navigator)
        m_navigator->gotoScene(name);
}

void BVVSceneBase::pushOwn(const char* name)
{
    // The screen base knows no user model: the application's navigator lends the own user.
    auto* n = dynamic_cast<BVVNavigator*>(m_navigator);
    // With another navigator type, or no ownUser function, the screen is still requested, with a
    // null user.
    if (m_navigator)
        m_navigator->gotoScene(name, n && n->host.ownUser ? n->host.ownUser() : nullptr);
}

void BVVSceneBase::setCaption(const std::string& text)
{
    if (m_layout)
        m_layout->setCaption(text);
}

// Before construct there is no layout, and the operation is dropped. shared_ptr has no ->*
// operator, hence the explicit dereference.
void BVVSceneBase::forward(void (BVVLayout::*op)())
{
    if (m_layout)
        ((*m_layout).*op)();
}

void BVVSceneBase::hideBackButton() { forward(&BVVLayout::hideBackButton); }
void BVVSceneBase::enableBackButton() { forward(&BVVLayout::enableBackButton); }
void BVVSceneBase::disableBackButton() { forward(&BVVLayout::disableBackButton); }
void BVVSceneBase::hideRotateButton() { forward(&BVVLayout::hideRotateButton); }
void BVVSceneBase::enableRotateButton() { forward(&BVVLayout::enableRotateButton); }
void BVVSceneBase::disableRotateButton() { forward(&BVVLayout::disableRotateButton); }
void BVVSceneBase::hideAwardButton() { forward(&BVVLayout::hideAwardButton); }
void BVVSceneBase::hideGiftButton() { forward(&BVVLayout::hideGiftButton); }
void BVVSceneBase::hideMessageButton() { forward(&BVVLayout::hideMessageButton); }
void BVVSceneBase::hideOptionButton() { forward(&BVVLayout::hideOptionButton); }
void BVVSceneBase::showBackButton() { forward(&BVVLayout::showBackButton); }
void BVVSceneBase::showRotateButton() { forward(&BVVLayout::showRotateButton); }
void BVVSceneBase::showAwardButton() { forward(&BVVLayout::showAwardButton); }
void BVVSceneBase::showGiftButton() { forward(&BVVLayout::showGiftButton); }
void BVVSceneBase::showMessageButton() { forward(&BVVLayout::showMessageButton); }
void BVVSceneBase::showOptionButton() { forward(&BVVLayout::showOptionButton); }
void BVVSceneBase::disableBankButton() { forward(&BVVLayout::disableBankButton); }
void BVVSceneBase::disableInfoButton() { forward(&BVVLayout::disableInfoButton); }
void BVVSceneBase::disableProfileButton() { forward(&BVVLayout::disableProfileButton); }
void BVVSceneBase::disableContactsButton() { forward(&BVVLayout::disableContactsButton); }
void BVVSceneBase::enableBankButton() { forward(&BVVLayout::enableBankButton); }
void BVVSceneBase::enableInfoButton() { forward(&BVVLayout::enableInfoButton); }
void BVVSceneBase::enableProfileButton() { forward(&BVVLayout::enableProfileButton); }
void BVVSceneBase::enableContactsButton() { forward(&BVVLayout::enableContactsButton); }

// Ignores the event's content and reads the size from the scene's root rectangle.
void BVVSceneBase::onScreenEvent(const Common::BVEventPtr&)
{
    auto n = node();
    auto s = n ? n->scene() : nullptr;
    auto r = s ? s->rootRect() : Platform::BVRect{};
    onScreen(r.width, r.height);
}

} // namespace BV::Views
