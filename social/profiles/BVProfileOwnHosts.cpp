/*
 * Hosts the signed-in user's own profile, as a screen and as a modal, on the shared tab object.
 * Both fill the tabs with the own user model, then link the content's counters to the tabs, set
 * the captions, open the content and press the profile tab. After a purchase each asks the tabs
 * for a new present view, again with a callback guarded by the host's weak token.
 */
#include "social/profiles/BVProfileOwnHosts.h"

#include "model/users/BVMUser.h"
#include "social/presents/BVVUserAwardList.h"
#include "social/profiles/BVVMiniProfile.h"
#include "ui/modals/BVVModalManager.h"
#include "ui/navigation/BVNavigatorBase.h"
#include "ui/navigation/BVVLayout.h"

namespace BV::Social::Profiles {

namespace {

Views::BVVSceneBase* topScene()
{
    auto* nav = Views::BVNavigatorBase::navigator();
    return nav ? nav->LastSceneInStack() : nullptr;
}

// The own profile's counters switch the host's gift and award tabs too.
void counterTabs(BVProfileTabs& tabs)
{
    // fill links the counters of BVVMiniProfileUser only, so BVVMiniProfile gets its links here.
    // Any other content, or none, is left as it is.
    auto own = std::dynamic_pointer_cast<BVVMiniProfile>(tabs.m_content);
    if (!own)
        return;
    BVProfileTabs* self = &tabs; // the host holds its tabs for the content's life
    if (own->giftButton)
        own->giftButton->onClick.add([self] { self->giftTabPress(); });
    if (own->awardButton)
        own->awardButton->onClick.add([self] { self->awardTabPress(); });
}

} // namespace

std::function<void(const Models::BVMUserGiftPtr&)> BVSProfile::buyFin()
{
    std::weak_ptr<BVVObject*> guard = token();
    return [guard](const Models::BVMUserGiftPtr& gift) {
        if (auto g = guard.lock(); g && *g)
            static_cast<BVSProfile*>(*g)->onBuyFin(gift);
    };
}

void BVSProfile::OnBVSceneCreate()
{
    disableProfileButton();
    setCaption(localizable("profile.title_profile", "Profile"));
    m_tabs.fill(Models::BVMUser::bvMe(), this, layout(), buyFin());
    // Must follow fill, which creates the content whose buttons are linked; before it there would
    // be nothing to cast.
    counterTabs(m_tabs);
    m_tabs.captions(*this);
    openSideContacts(m_contacts, nullptr);
}

void BVSProfile::OnBVSceneOpen()
{
    help("Status");
    if (m_tabs.m_content)
        m_tabs.m_content->open();
    m_tabs.profileTabPress();
}

void BVSProfile::OnBVSceneClose()
{
    if (m_tabs.m_content)
        m_tabs.m_content->close();
}

void BVSProfile::OnBVSceneDestroy()
{
    if (m_tabs.m_content)
        m_tabs.m_content->destroyContent();
}

void BVSProfile::onScreen(float, float)
{
    if (m_tabs.m_award)
        m_tabs.m_award->onScreen();
}

// buyFin() makes a new guarded callback for the list that replaces the used one.
void BVSProfile::onBuyFin(const Models::BVMUserGiftPtr&) { m_tabs.onBuyFin(Models::BVMUser::bvMe(), this, buyFin()); }

void BVVModalProfile::onStart()
{
    BVVModal::onStart();
    // Skips the fill when startProfile has already run, so the views are not built twice.
    if (!m_started)
        startProfile();
}

void BVVModalProfile::startProfile()
{
    m_started = true;
    // fill hands this flag to the content, so it has to be set first.
    m_tabs.modal = true;
    auto* scene = topScene();
    std::weak_ptr<BVVObject*> guard = token();
    // With no navigator or no open scene, both scene and layout are passed as null.
    m_tabs.fill(Models::BVMUser::bvMe(), scene, scene ? scene->layout() : nullptr,
                [guard](const Models::BVMUserGiftPtr& gift) {
                    if (auto g = guard.lock(); g && *g)
                        static_cast<BVVModalProfile*>(*g)->onBuyFin(gift);
                });
    counterTabs(m_tabs);
    if (m_title)
        m_title->setText(localizable("profile.title_profile"));
    m_tabs.captions(*this);
    if (m_tabs.m_content)
        m_tabs.m_content->open();
    m_tabs.profileTabPress();
}

void BVVModalProfile::onBuyFin(const Models::BVMUserGiftPtr&)
{
    std::weak_ptr<BVVObject*> guard = token();
    // The user is the own model again, so unlike the user-info modal nothing is read from the
    // context.
    m_tabs.onBuyFin(Models::BVMUser::bvMe(), topScene(), [guard](const Models::BVMUserGiftPtr& gift) {
        if (auto g = guard.lock(); g && *g)
            static_cast<BVVModalProfile*>(*g)->onBuyFin(gift);
    });
}

void BVVModalProfile::onClosePress()
{
    if (auto m = Views::BVVModalManager::manager())
        m->modalHide(ClassName);
}

void BVVModalProfile::onRetire()
{
    // The content goes while the modal is still whole, then the base class retires it.
    if (m_tabs.m_content)
        m_tabs.m_content->destroyContent();
    BVVModal::onRetire();
}

void showOwnProfile()
{
    auto m = Views::BVVModalManager::manager();
    auto modal = m ? m->modalShow<BVVModalProfile>(nullptr, true) : nullptr;
    // An open modal that is shown again is refilled here, since its onStart fills it only once.
    if (modal)
        modal->startProfile();
}

} // namespace BV::Social::Profiles
