/*
 * Builds the views behind a profile's tabs from templates, keeps at most one page active, and
 * drives them from a screen and from a modal. A host calls fill with a user, sets the captions,
 * then opens the content and presses the profile tab. A purchase comes back through the host's
 * onBuyFin to the tabs, which swap in a fresh present view carrying a new callback. Those
 * callbacks hold the host by a weak token, so a purchase that ends after the host is gone does
 * nothing.
 */
#include "social/profiles/BVProfileHosts.h"

#include "core/BVEvent.h"
#include "model/users/BVMUser.h"
#include "platform/scene/BVScene.h"
#include "social/chat/views/BVVContacts.h"
#include "social/presents/BVPresentScreens.h"
#include "social/presents/BVVPhotoAlbum.h"
#include "social/presents/BVVUserAwardList.h"
#include "social/presents/BVVUserPresentList.h"
#include "social/profiles/BVVBaseProfile.h"
#include "social/profiles/BVVMiniProfileUser.h"
#include "social/profiles/BVProfileOwnHosts.h"
#include "social/profiles/BVProfilePhotoTab.h"
#include "social/profiles/BVVProfileRightPanel.h"
#include "ui/modals/BVVModalManager.h"
#include "ui/navigation/BVNavigatorBase.h"
#include "ui/navigation/BVVLayout.h"

namespace BV::Social::Profiles {

namespace {

// A missing node is skipped, so a template may lack a tab or a mark; a node already in the wanted
// state is not touched.
void active(const Platform::BVNodePtr& n, bool on)
{
    if (n && n->activeSelf() != on)
        n->setActive(on);
}

// Out of its place now, destroyed once the frame is over (a callback may be running inside it).
void retireNode(const Platform::BVNodePtr& n)
{
    if (!n)
        return;
    n->setActive(false);
    // Read before the node leaves its parent, because a detached node may no longer report its
    // scene.
    auto* scene = n->scene();
    n->setParent(nullptr);
    // The lambda's copy of the pointer keeps the node alive until the frame ends, even after the
    // caller drops its own.
    if (scene)
        scene->atEndOfFrame([n] { n->destroy(); });
    else
        n->destroy();
}

} // namespace

// The content tears itself down first, while its nodes are still in place; the nodes go next and
// the pointers last.
void BVProfileTabs::clear()
{
    if (m_content)
        m_content->destroyContent();
    // Not from inside these views' callbacks: they go at once.
    for (const auto& place : {infoPlace, giftPlace, awardPlace, photoPlace})
        if (place)
            while (!place->children().empty()) {
                // The local copy keeps the node alive once it is detached, and detaching takes it
                // off the child list, so the loop moves on to the next one.
                auto n = place->children().back();
                n->setActive(false);
                n->setParent(nullptr);
                n->destroy();
            }
    m_content = nullptr;
    m_list = nullptr;
    m_award = nullptr;
}

void BVProfileTabs::makePresentView(const Models::BVMUserPtr& user, Views::BVVSceneBase* scene,
                                    const std::function<void(const Models::BVMUserGiftPtr&)>& onBuyFin)
{
    // Without a place, a template or the list component, m_list ends up null and the gift page
    // stays empty; the other tabs still work.
    auto n = giftPlace && giftTemplate ? giftTemplate->build() : nullptr;
    m_list = n ? n->component<BVVUserPresentList>() : nullptr;
    if (!m_list)
        return;
    // The node is in its place and the callback is set before setUser, so whatever that call
    // starts finds both ready.
    giftPlace->addChild(n);
    m_list->onGiftPresented = onBuyFin;
    m_list->setUser(user, scene);
}

void BVProfileTabs::fill(const Models::BVMUserPtr& user, Views::BVVSceneBase* scene, const std::shared_ptr<Views::BVVLayout>& layout,
                         const std::function<void(const Models::BVMUserGiftPtr&)>& onBuyFin)
{
    clear();
    auto n = infoPlace && infoTemplate ? infoTemplate->build() : nullptr;
    m_content = n ? n->component<BVVBaseProfile>() : nullptr;
    if (m_content) {
        // The user is set before the node joins the tree, and the layout and modal flag before
        // create, which can then rely on all three.
        m_content->m_user = user;
        std::weak_ptr<BVVBaseProfile> content = m_content;
        infoPlace->addChild(n);
        m_content->m_layout = layout;
        m_content->m_modal = modal;
        m_content->create();
        if (auto other = std::dynamic_pointer_cast<BVVMiniProfileUser>(m_content)) {
            // The counters switch the host's tabs too.
            BVProfileTabs* self = this; // the host holds its tabs for the content's life
            if (other->giftButton)
                other->giftButton->onClick.add([self] { self->giftTabPress(); });
            if (other->awardButton)
                other->awardButton->onClick.add([self] { self->awardTabPress(); });
        }
    }
    // A null user and the signed-in one both resolve to the own model here, for awards, presents
    // and photos. The content above gets `user` as passed, so it may hold null.
    const auto shown = user && !user->isMe() ? user : Models::BVMUser::bvMe();
    if (auto a = awardPlace && awardTemplate ? awardTemplate->build() : nullptr) {
        m_award = a->component<BVVUserAwardList>();
        if (m_award) {
            awardPlace->addChild(a);
            // Only looking at one's own awards clears the notification, and only when there is a
            // scene to clear it on.
            if (scene && shown && shown->isMe())
                scene->turnOffAwardNotification();
            m_award->setUser(shown, scene);
        }
    }
    makePresentView(shown, scene, onBuyFin);
    if (auto p = photoPlace && photoTemplate ? photoTemplate->build() : nullptr) {
        photoPlace->addChild(p);
        // The modal album is tried first and takes no layout; the other album also needs the
        // host's.
        if (auto modalAlbum = p->component<BVVModalUserPhoto>())
            modalAlbum->sceneCreate(shown);
        else if (auto album = p->component<BVVUserPhoto>())
            album->sceneCreate(shown, layout);
        BVProfilePhotoTab::ownButtons(p);
    }
}

void BVProfileTabs::captions(const Views::BVVObject& host)
{
    const std::pair<std::shared_ptr<Platform::BVLabel>, const char*> keys[] = {
        {profileLabel, "profile.tab_profile"}, {giftLabel, "profile.tab_gift"}, {awardLabel, "profile.tab_award"},
        {statLabel, "profile.tab_stat"},       {historyLabel, "profile.tab_history"},
        {photoLabel, "profile.tab_photo"}};
    for (const auto& [l, key] : keys)
        if (l)
            l->setText(host.localizable(key, "Profile"));
}

void BVProfileTabs::show(int32_t tab)
{
    // Statistics and history live inside the profile page, so they share it and differ by mark.
    // With tab 3 (tabStat), profileTab is active, statSelection is on and profileSelection is off.
    const bool onProfile = tab == tabProfile || tab == tabStat || tab == tabHistory;
    active(profileTab, onProfile);
    active(giftTab, tab == tabGift);
    active(awardTab, tab == tabAward);
    active(photoTab, tab == tabPhoto);
    active(photoSelection, tab == tabPhoto);
    active(profileSelection, tab == tabProfile);
    active(giftSelection, tab == tabGift);
    active(awardSelection, tab == tabAward);
    active(statSelection, tab == tabStat);
    active(historySelection, tab == tabHistory);
}

void BVProfileTabs::profileTabPress()
{
    // The host's page is switched first, then the content turns to its own profile part; with no
    // content only the page and mark change.
    show(tabProfile);
    if (m_content)
        m_content->profileTabPress();
}

void BVProfileTabs::giftTabPress() { show(tabGift); }
void BVProfileTabs::awardTabPress() { show(tabAward); }
void BVProfileTabs::photoTabPress() { show(tabPhoto); }

void BVProfileTabs::statTabPress()
{
    show(tabStat);
    if (m_content)
        m_content->statTabPress();
}

void BVProfileTabs::historyTabPress()
{
    show(tabHistory);
    if (m_content)
        m_content->historyTabPress();
}

void BVProfileTabs::giftPresentTabPress()
{
    // The cast yields null for a plain present list or none at all, and the press is then ignored.
    if (auto panel = std::dynamic_pointer_cast<BVVUserGiftPresent>(m_list))
        panel->presentsTabPress();
}

void BVProfileTabs::onBuyFin(const Models::BVMUserPtr& user, Views::BVVSceneBase* scene,
                             const std::function<void(const Models::BVMUserGiftPtr&)>& again)
{
    // The purchase callback belongs to this very list, so its node is destroyed at the end of the
    // frame and not at once as in clear().
    if (m_list)
        retireNode(m_list->node());
    m_list = nullptr;
    const auto shown = user ? user : Models::BVMUser::bvMe();
    // The new list gets `again`, so a second purchase takes the same path as the first.
    makePresentView(shown, scene, again);
    giftPresentTabPress();
    // Runs even if no present view could be built, as the statistics belong to the user. The
    // expiry comes before the query.
    if (shown) {
        shown->giftExpire();
        shown->queryGiftStat();
    }
}

// ---- The user-info screen

std::function<void(const Models::BVMUserGiftPtr&)> BVSUserInfo::buyFin()
{
    // Both checks are needed: the token may have expired, or the pointer it holds may have been
    // reset to null.
    std::weak_ptr<BVVObject*> guard = token();
    return [guard](const Models::BVMUserGiftPtr& gift) {
        if (auto g = guard.lock(); g && *g)
            static_cast<BVSUserInfo*>(*g)->onBuyFin(gift);
    };
}

void BVSUserInfo::OnBVSceneCreate()
{
    auto user = std::dynamic_pointer_cast<Models::BVMUser>(context());
    if (user)
        setCaption(user->nick().value_or(""));
    m_tabs.fill(user, this, layout(), buyFin());
    m_tabs.captions(*this);
    // On the own profile, or with no user as context, the side panel opens on no contact.
    openSideContacts(m_contacts, user && !user->isMe() ? user : nullptr);
}

void BVSUserInfo::OnBVSceneOpen()
{
    help("Status");
    if (m_tabs.m_content)
        m_tabs.m_content->open();
    // Each opening returns to the profile tab, whichever was showing when the screen closed.
    m_tabs.profileTabPress();
}

void BVSUserInfo::OnBVSceneClose()
{
    if (m_tabs.m_content)
        m_tabs.m_content->close();
}

void BVSUserInfo::OnBVSceneDestroy()
{
    if (m_tabs.m_content)
        m_tabs.m_content->destroyContent();
}

void BVSUserInfo::onScreen(float, float)
{
    if (m_tabs.m_award)
        m_tabs.m_award->onScreen();
}

void BVSUserInfo::onBuyFin(const Models::BVMUserGiftPtr&)
{
    m_tabs.onBuyFin(std::dynamic_pointer_cast<Models::BVMUser>(context()), this, buyFin());
}

// ---- The user-info modal

namespace {
Views::BVVSceneBase* topScene()
{
    auto* nav = Views::BVNavigatorBase::navigator();
    return nav ? nav->LastSceneInStack() : nullptr;
}
} // namespace

void BVVModalUserInfo::onStart()
{
    BVVModal::onStart();
    // If startProfile already ran, filling again from the context would rebuild all the views.
    // With no user in the context the modal stays empty until startProfile is called.
    if (m_started)
        return;
    if (auto user = std::dynamic_pointer_cast<Models::BVMUser>(context()))
        startProfile(user);
}

void BVVModalUserInfo::startProfile(const Models::BVMUserPtr& user)
{
    m_started = true;
    // onBuyFin later reads the user back from the context, so it must follow each refill.
    context(user);
    // Set before fill, which copies the flag into the content it makes.
    m_tabs.modal = true;
    auto* scene = topScene();
    std::weak_ptr<BVVObject*> guard = token();
    m_tabs.fill(user, scene, scene ? scene->layout() : nullptr, [guard](const Models::BVMUserGiftPtr& gift) {
        if (auto g = guard.lock(); g && *g)
            static_cast<BVVModalUserInfo*>(*g)->onBuyFin(gift);
    });
    // A reused modal leaves the former user's events before m_shown changes; afterwards that user
    // could no longer be reached to unsign.
    if (m_shown) {
        eventUnsign(m_shown->eventShort(), &BVVModalUserInfo::onUserNick);
        eventUnsign(m_shown->eventCommon(), &BVVModalUserInfo::onUserNick);
    }
    m_shown = user;
    if (m_title)
        m_title->setText(user ? user->nick().value_or("") : std::string());
    if (user) {
        eventSign(user->eventShort(), &BVVModalUserInfo::onUserNick);
        eventSign(user->eventCommon(), &BVVModalUserInfo::onUserNick);
    }
    m_tabs.captions(*this);
    if (m_tabs.m_content)
        m_tabs.m_content->open();
    m_tabs.profileTabPress();
}

void BVVModalUserInfo::onUserNick(const Common::BVEventPtr& e)
{
    // An error event keeps the present title, while a null event counts as an ordinary update.
    if (m_title && m_shown && !(e && e->isError()))
        m_title->setText(m_shown->nick().value_or(""));
}

void BVVModalUserInfo::onBuyFin(const Models::BVMUserGiftPtr&)
{
    std::weak_ptr<BVVObject*> guard = token();
    // The top scene is looked up again, as it may have changed since the modal was filled.
    m_tabs.onBuyFin(std::dynamic_pointer_cast<Models::BVMUser>(context()), topScene(),
                    [guard](const Models::BVMUserGiftPtr& gift) {
                        if (auto g = guard.lock(); g && *g)
                            static_cast<BVVModalUserInfo*>(*g)->onBuyFin(gift);
                    });
}

void BVVModalUserInfo::onClosePress()
{
    if (auto m = Views::BVVModalManager::manager())
        m->modalHide(ClassName);
}

void BVVModalUserInfo::onRetire()
{
    // The content is torn down before the base class retires the modal.
    if (m_tabs.m_content)
        m_tabs.m_content->destroyContent();
    BVVModal::onRetire();
}

void openSideContacts(const std::shared_ptr<BVVProfileRightPanel>& panel, const Models::BVMUserPtr& user)
{
    if (!panel || !panel->m_contacts)
        return;
    panel->m_contacts->contactOpen(user);
    panel->m_contacts->contactUpdate(false);
}

void showUserInfo(const Models::BVMUserPtr& user)
{
    auto m = Views::BVVModalManager::manager();
    auto modal = m ? m->modalShow<BVVModalUserInfo>(nullptr, true) : nullptr;
    // Called explicitly because a reused modal has already started, and its onStart would not take
    // the new user.
    if (modal)
        modal->startProfile(user);
}

void installUserInfo()
{
    // With `self` set the passed user is ignored and the own profile modal opens.
    setUserInfoOpener([](const Models::BVMUserPtr& user, bool self) {
        if (self)
            showOwnProfile();
        else
            showUserInfo(user);
    });
}

} // namespace BV::Social::Profiles
