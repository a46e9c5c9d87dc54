/*
 * Builds the award, gift, present and photo screens and ties each to a user. On creation the first
 * three make their view from a template, attach it to the screen's place and only then call
 * setUser; the photo screen starts an album it already holds. Callbacks handed to views and
 * pickers carry the screen's weak token, so they do nothing once the screen is gone. A screen that
 * lacks its view or place logs an error and stops there.
 */
#include "social/presents/BVPresentScreens.h"

#include "core/BVEvent.h"
#include "platform/scene/BVScene.h"
#include "core/BVMObject.h"
#include "model/users/BVMUser.h"
#include "social/presents/BVPresentViews.h"
#include "social/presents/BVVPhotoAlbum.h"
#include "social/presents/BVVUserAwardList.h"
#include "social/presents/BVVUserGiftList.h"
#include "social/presents/BVVUserPresentList.h"
#include "ui/modals/BVVModalManager.h"
#include "ui/navigation/BVNavigatorBase.h"
#include "ui/pickers/BVVPickerBase.h"

namespace BV::Social {

Models::BVMUserPtr contextUser(const Common::BVObjectPtr& context)
{
    // The cast gives null for no context and for one of another type, and both fall back to the
    // own user. A context that is the own user is also swapped for the object Presents::me()
    // returns.
    auto user = std::dynamic_pointer_cast<Models::BVMUser>(context);
    return user && !user->isMe() ? user : Presents::me();
}

void BVSUserAward::OnBVSceneCreate()
{
    hideAwardButton();
    setCaption(localizable("awards.titleAward", "User Awards"));
    auto n = m_listTemplate ? m_listTemplate->build() : nullptr;
    m_list = n ? n->component<BVVUserAwardList>() : nullptr;
    if (!m_list || !UserAwardPlace) {
        logErr("no award list");
        return;
    }
    UserAwardPlace->addChild(n);
    auto user = contextUser(context());
    // Opening one's own list turns the award notification off; looking at someone else's leaves it
    // as it is.
    if (user && user->isMe())
        turnOffAwardNotification();
    m_list->setUser(user, this);
}

void BVSUserAward::onScreen(float, float)
{
    if (m_list)
        m_list->onScreen();
}

void BVSUserGift::OnBVSceneCreate()
{
    hideGiftButton();
    setCaption(localizable("gifts.titleGift", "User Gifts"));
    auto n = m_listTemplate ? m_listTemplate->build() : nullptr;
    m_list = n ? n->component<BVVUserGiftList>() : nullptr;
    if (!m_list || !UserGiftPlace) {
        logErr("no gift list");
        return;
    }
    UserGiftPlace->addChild(n);
    // The user is settled before the notification is touched, since only the own list may turn it
    // off.
    auto user = contextUser(context());
    if (user && user->isMe())
        turnOffGiftNotification();
    m_list->setUser(user, this);
}

void BVSUserPresent::OnBVSceneCreate()
{
    setCaption(localizable("gifts.titlePresent", "Buy gift"));
    makeView();
}

void BVSUserPresent::makeView()
{
    auto n = m_viewTemplate ? m_viewTemplate->build() : nullptr;
    m_view = n ? n->component<BVVUserPresentList>() : nullptr;
    if (!m_view || !UserPresentPlace) {
        logErr("no present view");
        return;
    }
    UserPresentPlace->addChild(n);
    std::weak_ptr<BVVObject*> guard = token();
    // A strong pointer to the screen here would close a ring, as the screen holds the view and the
    // view holds this callback.
    m_view->onGiftPresented = [guard](const Models::BVMUserGiftPtr& gift) {
        auto g = guard.lock();
        if (g && *g)
            static_cast<BVSUserPresent*>(*g)->onBuyFin(gift);
    };
    auto user = std::dynamic_pointer_cast<Models::BVMUser>(context());
    m_view->setUser(user ? user : Presents::me(), this);
}

// After a purchase the whole view is replaced by a newly built one for the same context instead of
// being reset, so nothing held in the old view carries over.
void BVSUserPresent::onBuyFin(const Models::BVMUserGiftPtr&)
{
    if (auto old = m_view ? m_view->node() : nullptr) {
        // The callback runs inside the old view: it goes once this frame is over.
        old->setActive(false);
        old->setParent(nullptr);
        // The scene is taken from the place because the old node has just been detached. The
        // lambda's copy of the pointer keeps the node alive until it is destroyed.
        if (auto* scene = UserPresentPlace ? UserPresentPlace->scene() : nullptr)
            scene->atEndOfFrame([old] { old->destroy(); });
        else
            old->destroy();
    }
    m_view = nullptr;
    makeView();
}

void BVSUserPhoto::OnBVSceneCreate()
{
    auto user = contextUser(context());
    eventSign(Views::BVNavigatorBase::eventNavbar, &BVSUserPhoto::onNavbar);
    if (user && user->isMe())
        showOptionButton();
    else
        hideOptionButton();
    if (!m_album) {
        logErr("no album");
        return;
    }
    std::weak_ptr<BVVObject*> guard = token();
    // Set before start(), so that a caption the album sets while starting already reaches the
    // screen.
    m_album->setCaption = [guard](const std::string& text) {
        auto g = guard.lock();
        if (g && *g)
            static_cast<BVSUserPhoto*>(*g)->setCaption(text);
    };
    m_album->start(user, BVVPhotoAlbum::Kind::screen, layout());
}

void BVSUserPhoto::onNavbar(const Common::BVEventPtr& e)
{
    // Navbar commands count only for the own album; an event without data of the expected type is
    // ignored.
    auto v = e ? e->dataAs<Common::BVMObject>() : nullptr;
    if (!v || !m_album || !m_album->own())
        return;
    if (v->key() == "albumAdd")
        add();
    else if (v->key() == "albumDel")
        del();
}

void BVSUserPhoto::add()
{
    if (m_album)
        m_album->add();
}

void BVSUserPhoto::del()
{
    if (m_album)
        m_album->del();
}

void BVSUserPhoto::take()
{
    if (auto m = Presents::modals())
        m->modalHideAll();
    if (m_album && m_album->skipGameServices)
        m_album->skipGameServices();
}

void BVSUserPhoto::save()
{
    if (auto m = Presents::modals())
        m->modalHideAll();
    if (auto* nav = navigator())
        nav->gotoScene("BVSNotAvailable");
}

void BVSUserPhoto::onNavbarOption1ButtonPress()
{
    auto m = Presents::modals();
    // Ownership is checked again here, although the option button is hidden on other users'
    // albums.
    if (!m || !m_album || !m_album->own())
        return;
    std::weak_ptr<BVVObject*> guard = token();
    // Turns a member function into a callback without arguments. The guard is checked when the
    // callback runs, not when the picker is made, since the screen may be gone by then.
    auto call = [guard](void (BVSUserPhoto::*action)()) {
        return [guard, action] {
            auto g = guard.lock();
            if (g && *g)
                (static_cast<BVSUserPhoto*>(*g)->*action)();
        };
    };
    auto picker = m->Button4PickerShow(call(&BVSUserPhoto::take), call(&BVSUserPhoto::add), call(&BVSUserPhoto::del),
                                       call(&BVSUserPhoto::save));
    if (!picker)
        return;
    picker->setButton1Label(localizable("profile.profile_album_add", "take photo"));
    picker->setButton2Label(localizable("profile.profile_album_take", "select from album"));
    picker->setButton3Label(localizable("profile.profile_album_del", "select from album"));
    picker->setButton4Label(localizable("profile.profile_album_save", "select from album"));
}

} // namespace BV::Social
