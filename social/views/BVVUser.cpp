/*
 * Binds a badge to one user model and redraws its parts as that model's events arrive. setUser
 * drops the old subscriptions, hides the parts, subscribes to the new user and then either draws
 * at once or asks for the minimal profile, in which case onUserMinimal does the drawing later. The
 * avatar picture and the ratings have events of their own and can change without a full redraw.
 * The opener of the profile modals is kept per runtime, apart from the badges, and info2 goes
 * through it.
 */
#include "social/views/BVVUser.h"

#include "model/users/BVMUser.h"
#include "model/users/BVModelCache.h"
#include "social/chat/BVContact.h"
#include "social/chat/BVContactMessage.h"
#include "social/views/BVVUserParts.h"
#include "ui/media/frame/BVVFrameViews.h"
#include "ui/navigation/BVNavigatorBase.h"
#include "ui/templates/BVVSpriteStorage.h"

#include "common/http/BVImage.h"
#include "core/BVEvent.h"
#include "core/BVRuntime.h"

namespace BV::Social {

using Common::BVEventPtr;
using Models::BVMUser;
using Models::BVMUserPtr;

namespace {
// Lives in a slot of the current runtime, so clients running side by side each have their own
// opener.
struct UserInfoSlot {
    BVVUserInfoOpener opener;
};
std::shared_ptr<UserInfoSlot> userInfoSlot()
{
    return Common::BVRuntime::current().slotOr<UserInfoSlot>([] { return std::make_shared<UserInfoSlot>(); });
}
} // namespace

void setUserInfoOpener(BVVUserInfoOpener opener) { userInfoSlot()->opener = std::move(opener); }

bool openUserInfo(const Models::BVMUserPtr& user, bool self)
{
    auto& open = userInfoSlot()->opener;
    if (!open || !user)
        return false;
    open(user, self);
    return true;
}

namespace {

void setShown(const Platform::BVNodePtr& n, bool on)
{
    if (n)
        n->setActive(on);
}

template <class V>
void showView(const std::shared_ptr<V>& v, bool on)
{
    if (v && v->node())
        v->node()->setActive(on);
}

void showLabel(const std::shared_ptr<Platform::BVLabel>& l, bool on)
{
    if (l && l->node())
        l->node()->setActive(on);
}

// The channel belongs to the own user, not to the user shown: with own id 7 it is "/e/contact/7"
// for every badge. onContactMessage therefore has to pick out the messages of its own user.
std::string contactEvent()
{
    return "/e/contact/" + std::to_string(Models::BVModelCache::ownUserId());
}

} // namespace

void BVVUser::onAwake()
{
    BVVObject::onAwake();
}

// A user set before the start is kept; the context is looked at only when none is bound.
void BVVUser::onStart()
{
    BVVObject::onStart();
    // A badge made for a list item carries its user as the context.
    if (!m_user)
        if (auto u = std::dynamic_pointer_cast<BVMUser>(context()))
            setUser(u, true);
}

void BVVUser::onRetire()
{
    setUser(nullptr, true);
    BVVObject::onRetire();
}

// Hides the spinner too, but leaves the status icon alone: setUser and reset clear that one
// through its sprite and alpha.
void BVVUser::hideParts()
{
    setShown(m_load, false);
    showView(m_avatar, false);
    showView(m_flag, false);
    showLabel(m_nick, false);
    showLabel(m_ratingLabel, false);
    showView(m_project, false);
    showView(m_rating, false);
    showView(m_rating2, false);
    if (m_relation)
        m_relation->setRelation(-1, false);
    setShown(infoButton, false);
    setShown(touchButton, false);
}

// Clears the look only. The user stays bound and the subscriptions stay alive, so a later event of
// that user can draw the badge again.
void BVVUser::reset()
{
    hideParts();
    showView(m_relation, false);
    if (m_status) {
        m_status->setSprite(nullptr);
        m_status->setColor({1.0f, 1.0f, 1.0f, 0.0f});
    }
}

// Without `brut`, a user with the id already bound changes nothing: a badge showing user 7 that is
// given another object with id 7 keeps its old model and does not redraw. With `brut` the binding
// is always done afresh. A null user leaves the badge unbound, with its parts hidden.
void BVVUser::setUser(const BVMUserPtr& user, bool brut)
{
    if (!brut && (user == m_user || (user && m_user && user->id() == m_user->id())))
        return;
    // Drops every subscription, the one to relation presses included, so each binding has to sign
    // all of them again below.
    eventUnsignAll();
    m_user = user;
    hideParts();
    // Must follow hideParts, which hides the spinner as well.
    setShown(m_load, true);
    if (m_status) {
        m_status->setSprite(nullptr);
        m_status->setColor({1.0f, 1.0f, 1.0f, 0.0f});
    }
    if (!user) {
        setShown(m_load, false);
        if (m_avatar)
            m_avatar->setImage(nullptr);
        return;
    }
    // The event name is the same for all badges, so presses on other badges' marks arrive here
    // too; onRelationPress sorts them out by the sender.
    eventSign(BVVRelation::eventRelationPress, &BVVUser::onRelationPress);
    eventSign(user->eventMinimal(), &BVVUser::onUserMinimal);
    eventSign(user->eventStat(), &BVVUser::onUserRating);
    eventSign(user->eventRating(), &BVVUser::onUserRating);
    eventSign(contactEvent(), &BVVUser::onContactMessage);
    eventSign(user->eventAvatarDownloaded(), &BVVUser::onAvatar);
    if (m_nick)
        m_nick->setText("");
    if (m_ratingLabel)
        m_ratingLabel->setText("");
    // Until the profile arrives the badge shows only the spinner. The subscriptions are made
    // before the query so that its answer finds the badge listening.
    if (!user->isValid(BVMUser::dataMinimal)) {
        user->queryMinimal();
        return;
    }
    askAvatar();
    fill_view();
}

void BVVUser::askAvatar()
{
    if (!m_avatar || !m_user)
        return;
    // The indicator stays until onAvatar sets a picture or clears it.
    m_avatar->showIndicator();
    m_user->avatarDownload(false);
}

void BVVUser::fill_view()
{
    if (!m_user)
        return;
    if (m_nick)
        m_nick->setText(m_user->nick().value_or(""));
    setShown(m_load, false);
    showView(m_avatar, true);
    showView(m_flag, true);
    showView(m_project, true);
    showView(m_rating, true);
    showView(m_rating2, true);
    showLabel(m_nick, true);
    showLabel(m_ratingLabel, true);
    showView(m_relation, true);
    if (m_relation)
        m_relation->setRelation(m_user->relation(), m_user->ignore());
    setShown(infoButton, true);
    setShown(touchButton, true);
    if (m_project)
        m_project->setProject(m_user->projectAuth());
    // Comes after the project view was shown and filled, because setStatus hides that view again
    // when the user has a status icon.
    if (m_status)
        setStatus();
    if (m_flag)
        m_flag->setFlag(m_user->countryGeo());
    drawRatings();
    eventSend(m_user->eventPostUpdate());
}

// Needs a bound user; both callers check for one. With a game id the stars and rate are those of
// that game, otherwise the user's overall ones. A level of -1 tells the rating view to draw stars,
// so with a game the level is passed on only if m_rating has a level element. The game's label
// drops the fraction: a rate of 1520.9 reads "1520".
void BVVUser::drawRatings()
{
    if (m_gameId != 0) {
        const int32_t stars = m_user->rateStar(m_gameId);
        const double rate = m_user->rate(m_gameId);
        if (m_rating)
            m_rating->setRating(stars, rate, m_rating->m_level ? m_user->level() : -1);
        if (m_rating2)
            m_rating2->setRating(stars, rate, -1);
        if (m_ratingLabel)
            m_ratingLabel->setText(std::to_string(static_cast<int64_t>(rate)));
    } else {
        const int32_t stars = m_user->levelStar();
        for (const auto& r : {m_rating, m_rating2})
            if (r)
                r->setRating(stars, m_user->rating(), m_user->level());
        if (m_ratingLabel)
            m_ratingLabel->setText(std::to_string(m_user->rating()));
    }
}

void BVVUser::setStatus()
{
    if (!m_status || !m_user)
        return;
    m_status->setPreserveAspect(true);
    const char* name = nullptr;
    // The first match wins, so a user who is both club and VIP gets the club icon.
    if (!m_user->isStatusOrdinary()) {
        if (m_user->isStatusClub())
            name = "ui_navbar_icon_status_club";
        else if (m_user->isStatusVip())
            name = "ui_navbar_icon_status_vip";
        else if (m_user->isStatusPriveledge())
            name = "ui_navbar_icon_status_priviledge";
        else if (m_user->isStatusGold())
            name = "ui_navbar_icon_status_vip_gold";
        else if (m_user->isStatusPlatinum())
            name = "ui_navbar_icon_status_vip_platinum";
    }
    // With no icon to show, the image is made transparent and the project view stays as fill_view
    // left it.
    if (!name) {
        m_status->setSprite(nullptr);
        m_status->setColor({1.0f, 1.0f, 1.0f, 0.0f});
        return;
    }
    m_status->setSprite(Views::BVVSpriteStorage::sprite(m_statusStar ? "statuses" : "statusStars", name));
    m_status->setColor({1.0f, 1.0f, 1.0f, 1.0f});
    // A badge shows a status icon or the project icon, never both.
    showView(m_project, false);
}

// ---- Presses

void BVVUser::info()
{
    auto* nav = Views::BVNavigatorBase::navigator();
    if (!nav || !m_user || m_userInfoScreen.empty())
        return;
    nav->gotoScene(m_userInfoScreen, m_user);
}

void BVVUser::info2()
{
    if (m_user)
        openUserInfo(m_user, m_user->isMe());
}

// The callback gets whatever is bound, so it must accept a null user; the same holds for the long
// press and the avatar touch.
void BVVUser::shortPress()
{
    if (onUserButtonShortPressDelegate)
        onUserButtonShortPressDelegate(m_user);
}

void BVVUser::longPress()
{
    if (onUserButtonLongPressDelegate)
        onUserButtonLongPressDelegate(m_user);
}

void BVVUser::m_onAvatarButtonTouch()
{
    if (onUserAvatarButtonTouch)
        onUserAvatarButtonTouch(m_user);
}

// Takes the place of a delegate given to setAvatarButtonDelegate, and is replaced by one given
// later, since both use the avatar's single callback.
void BVVUser::setAvatarButtonDelegateUser(OnUserButtonTouchDelegate d)
{
    onUserAvatarButtonTouch = std::move(d);
    std::weak_ptr<BVVObject*> guard = token();
    // The avatar view keeps this callback and is shared, so it may outlive the badge. The weak
    // token turns a touch after the badge is gone into nothing, where a captured `this` would
    // dangle.
    setAvatarButtonDelegate([guard] {
        auto g = guard.lock();
        if (g && *g)
            static_cast<BVVUser*>(*g)->m_onAvatarButtonTouch();
    });
}

void BVVUser::setAvatarButtonDelegate(std::function<void()> d)
{
    m_avatarButtonDelegate = std::move(d);
    if (m_avatar)
        m_avatar->onAvatarButtonTouch = m_avatarButtonDelegate;
}

void BVVUser::setTouchButtonSprites(const std::string& normal, const std::string& hover, const std::string& pressed,
                                    const std::string& disabled)
{
    if (!touchButton)
        return;
    // An empty name gives no sprite: the normal image then keeps its present one, while the state
    // concerned is set to none.
    auto sprite = [](const std::string& name) {
        return name.empty() ? nullptr : Views::BVVSpriteStorage::sprite("kit", name);
    };
    if (auto image = touchButton->component<Platform::BVImageGraphic>())
        if (auto s = sprite(normal))
            image->setSprite(s);
    if (auto button = touchButton->component<Platform::BVButton>())
        button->setSpriteState({sprite(hover), sprite(pressed), nullptr, sprite(disabled)});
    touchButton->setActive(true);
}

void BVVUser::showBG(bool on)
{
    if (m_avatar)
        m_avatar->setBGVisible(on);
}

// The avatar is shown in either case; `on` switches only its button.
void BVVUser::turnOnButton(bool on)
{
    showView(m_avatar, true);
    if (m_avatar)
        m_avatar->showButton(on);
}

// ---- Events

void BVVUser::onUserMinimal(const BVEventPtr& e)
{
    if (!m_user)
        return;
    // On a failure the spinner goes as well, and the badge stays blank until it is bound again or
    // another event draws it.
    if (e && e->m_error >= 1) {
        hideParts();
        return;
    }
    if (m_avatar)
        eventSign(m_user->eventAvatarDownloaded(), &BVVUser::onAvatar);
    askAvatar();
    fill_view();
}

// Serves both the statistics and the rating event. A failure hides only the ratings and the
// spinner; nick, avatar and the rest stay.
void BVVUser::onUserRating(const BVEventPtr& e)
{
    if (!m_user)
        return;
    if (e && e->m_error >= 1) {
        setShown(m_load, false);
        showLabel(m_ratingLabel, false);
        showView(m_rating, false);
        showView(m_rating2, false);
        return;
    }
    showLabel(m_ratingLabel, true);
    showView(m_rating, true);
    showView(m_rating2, true);
    drawRatings();
    eventSend(m_user->eventPostUpdate());
}

void BVVUser::onContactMessage(const BVEventPtr& e)
{
    auto m = e ? e->dataAs<BVContactMessage>() : nullptr;
    // The sender is compared by pointer, so the message must hold the same model object as the
    // badge, not merely one with an equal id.
    if (!m_user || !m_relation || !m || m->m_sender != m_user)
        return;
    m_relation->setRelation(m_user->relation(), m_user->ignore());
}

void BVVUser::onRelationPress(const BVEventPtr& e)
{
    // Only this badge's own mark asks for its long press.
    if (!m_relation || BVVObject::senderView(e) != m_relation.get())
        return;
    longPress();
}

void BVVUser::onAvatar(const BVEventPtr& e)
{
    if (!m_avatar || !m_user)
        return;
    // Any non-zero code counts as a failure here, while the profile and rating handlers react only
    // to codes from 1 up.
    if (e && e->m_error != 0) {
        m_avatar->setImage(nullptr);
        return;
    }
    auto image = std::dynamic_pointer_cast<Common::Http::BVImage>(m_user->avatarImage());
    m_avatar->setImage(image ? image->image() : nullptr);
}

} // namespace BV::Social
