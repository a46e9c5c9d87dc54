/*
 * Fills a profile view for another user from a model that answers asynchronously, and sends the
 * relation changes its buttons ask for. onAwake sets neutral captions and disables buttons,
 * onCreate subscribes to the model's events, and open starts the queries; the handlers then write
 * labels and enable buttons as the answers arrive. The shared state is m_user: handlers take the
 * values they show from it and use the event itself for errors or to identify a sender. Relation
 * presses go out as contact messages, and setRelation redraws the buttons from the model when a
 * contact event from this user arrives.
 */
#include "social/profiles/BVVMiniProfileUser.h"

#include "common/http/BVImage.h"
#include "core/BVCommon.h"
#include "core/BVEvent.h"
#include "model/users/BVMUser.h"
#include "model/users/BVMUserAwardStat.h"
#include "ui/navigation/BVVLayout.h"
#include "social/chat/BVContact.h"
#include "social/chat/BVContactMessage.h"
#include "social/presents/BVVUserAwardList.h"
#include "social/views/BVVUserParts.h"
#include "ui/modals/BVVModalManager.h"
#include "ui/navigation/BVNavigatorBase.h"
#include "ui/navigation/BVVNavigator.h"
#include "ui/templates/BVVSpriteStorage.h"

namespace BV::Social::Profiles {

namespace {

// Message types for relationSend. Friend and enemy presses don't use these: their types come from
// BVProfileRules together with the target relation.
constexpr int32_t kIgnoreAdd = 8, kIgnoreDel = 9, kContactAdd = 5, kContactDel = 7;

// Needs a non-null avatar and user. An image that is missing, or is not a BVImage, fails the cast
// and clears the avatar instead of leaving the previous picture.
void showImage(const std::shared_ptr<BVVAvatar>& avatar, const Models::BVMUserPtr& user)
{
    auto image = std::dynamic_pointer_cast<Common::Http::BVImage>(user->avatarImage());
    avatar->setImage(image ? image->image() : nullptr);
}

} // namespace

void buttonState(const std::shared_ptr<Platform::BVButton>& b, bool interactable, std::optional<bool> shown)
{
    if (!b)
        return;
    b->setInteractable(interactable);
    // Without a value the node's visibility stays as it was, so a caller can change just the
    // interactable state. With one, setActive is called only on a real change.
    if (shown)
        if (auto n = b->node(); n && n->activeSelf() != *shown)
            n->setActive(*shown);
}

void BVVMiniProfileUser::onAwake()
{
    BVVBaseProfile::onAwake();
    // m_open is set once onUserCommon has written the profile; the placeholder texts below would
    // overwrite what it showed.
    if (m_open)
        return;
    buttonState(giftButton, false);
    buttonState(awardButton, false);
    for (const auto& l : {giftButtonLabel, giftButtonLabelExt, awardButtonLabel, awardButtonLabelExt})
        text(l, "");
    // The counters read as words from the start: a user whose short profile is already known
    // brings no new short-profile event to fill them.
    counters();
    text(playTogetherButtonLabel, localizable("profile.profile_pass", "Nick"));
    if (playTogetherButtonIcon)
        playTogetherButtonIcon->setColor({1, 1, 1, 0.5f});
    // Stays disabled, with its icon half transparent, until onUserLocation finds a location that
    // can be joined.
    buttonState(playTogetherButton, false);
    text(achievesLabel, localizable("profile.profile_achieves", "Nick"));
    text(achievesNoLabel, localizable("profile.profile_noachieves2", "Nick"));
    // Hidden as well as disabled: which of these apply depends on the relation, and setRelation
    // brings them in once the common data is known.
    for (const auto& b : {FriendButton, EnemyButton, RemoveButton, banButton, unbanButton, complaintButton})
        buttonState(b, false, false);
    text(FriendButtonLabel, localizable("userinfo.relation_to_friend", "Add friend"));
    text(EnemyButtonLabel, localizable("userinfo.relation_to_enemy", "Add enemy"));
    text(RemoveButtonLabel, localizable("userinfo.relation_remove", "Remove"));
    text(banButtonLabel, localizable("userinfo.relation_to_ban", "Ignore"));
    text(unbanButtonLabel, localizable("userinfo.relation_to_unban", "Forgive"));
    text(complaintButtonLabel, localizable("userinfo.relation_complaint", "complaint"));
    text(messageButtonLabel, localizable("userinfo.relation_message", "Message"));
    text(nickLabel, "");
    text(genderLabel, Common::BVCommon::genderWithUnknownById("3"));
    for (const auto& l : {countryLabel, languageLabel, locCountryLabel, registerDateLabel, ratingLabel, statusLabel,
                          onlineLabel, historyEmptyLabel})
        text(l, "");
    captions();
    bindButtons();
    bindDropdowns();
}

void BVVMiniProfileUser::bindButtons()
{
    // The handlers hold a weak token instead of this, so a button that outlives the view, or is
    // pressed after the token has expired, does nothing. A handler that captured this directly
    // would call into a destroyed object.
    std::weak_ptr<BVVObject*> guard = token();
    auto on = [guard](const std::shared_ptr<Platform::BVButton>& b, void (BVVMiniProfileUser::*f)()) {
        if (b)
            b->onClick.add([guard, f] {
                if (auto g = guard.lock(); g && *g)
                    (static_cast<BVVMiniProfileUser*>(*g)->*f)();
            });
    };
    on(playTogetherButton, &BVVMiniProfileUser::onPassTouch);
    on(FriendButton, &BVVMiniProfileUser::onAddFriendTouch);
    on(EnemyButton, &BVVMiniProfileUser::onAddEnemyTouch);
    on(RemoveButton, &BVVMiniProfileUser::onRemoveTouch);
    on(messageButton, &BVVMiniProfileUser::onMessageTouch);
    on(banButton, &BVVMiniProfileUser::onBanTouch);
    on(unbanButton, &BVVMiniProfileUser::onUnbanTouch);
    on(complaintButton, &BVVMiniProfileUser::onComplaintTouch);
}

void BVVMiniProfileUser::onCreate()
{
    BVVBaseProfile::onCreate();
    // Takes down wait modals that are already up before this view shows its own. The loop ends
    // when none is shown or when modalWaitHide returns zero or less; the second condition keeps it
    // from spinning on a wait that can't be hidden.
    if (auto m = Views::BVVModalManager::manager())
        while (m->isModalWaitShow() && m->modalWaitHide(true) > 0) {
        }
    // Ended by waitHideAll in onUserCommon, which runs for a failed answer too.
    waitShow();
    if (!m_user)
        return;
    // The answers to the queries in load arrive through these events, so a new query there needs
    // its event signed here to have any effect on the view.
    eventSign(m_user->eventShort(), &BVVMiniProfileUser::onUserShort);
    eventSign(m_user->eventCommon(), &BVVMiniProfileUser::onUserCommon);
    eventSign(m_user->eventGamePersonal(), &BVVMiniProfileUser::onUserGamePersonal);
    eventSign(m_user->eventAwardStat(), &BVVMiniProfileUser::onUserAwardStat);
    eventSign(m_user->eventGiftStat(), &BVVMiniProfileUser::onUserGiftStat);
    eventSign(m_user->eventLocation(), &BVVMiniProfileUser::onUserLocation);
    subscribeStatistics();
    // Contact events are not tied to one user, so onContact filters them by sender.
    eventSign(BVContact::contact()->eventName(), &BVVMiniProfileUser::onContact);
}

void BVVMiniProfileUser::open()
{
    BVVBaseProfile::open();
    load();
}

void BVVMiniProfileUser::load()
{
    if (!m_user)
        return;
    // The queries are independent: each answer fills its own part of the view, and handlers must
    // not count on the order in which they arrive.
    m_user->queryShort();
    m_user->queryCommon();
    m_user->queryGamePersonal();
    m_user->queryAwardStat();
    m_user->queryLocation();
}

// Works without a user, showing zeros. The short labels carry the bare number and the Ext labels
// the caption followed by it, so a count of 12 gives "12" in one and the gifts caption plus "12"
// in the other.
void BVVMiniProfileUser::counters()
{
    const std::string gifts = std::to_string(m_user ? m_user->giftCount() : 0);
    const std::string awards = std::to_string(m_user ? m_user->awardCount() : 0);
    text(giftButtonLabel, gifts);
    text(giftButtonLabelExt, localizable("profile.profile_gifts") + gifts);
    text(awardButtonLabel, awards);
    text(awardButtonLabelExt, localizable("profile.profile_awards") + awards);
}

void BVVMiniProfileUser::onUserShort(const Common::BVEventPtr& e)
{
    if (e && e->isError()) {
        showError();
        return;
    }
    // The counts are read again from the model, since onAwake may have written them before this
    // answer was in. The two buttons become usable only after a successful answer.
    counters();
    buttonState(giftButton, true);
    buttonState(awardButton, true);
}

void BVVMiniProfileUser::onUserCommon(const Common::BVEventPtr& e)
{
    // Comes before the error check so that a failed query doesn't leave the wait indicator on
    // screen.
    waitHideAll();
    if (e && e->isError()) {
        showError();
        return;
    }
    // From here on a later onAwake leaves the shown profile alone.
    m_open = true;
    text(nickLabel, BVProfileRules::nickShown(m_user->nick().value_or("")));
    text(registerDateLabel, BVProfileRules::registerText(localizable("profile.profile_register", ""),
                                                         m_user->enterFirst().value_or(""), registerDateShort));
    text(genderLabel, Common::BVCommon::genderWithUnknownById(std::to_string(m_user->gender())));
    text(countryLabel, Common::BVCommon::countryById(m_user->country()));
    text(languageLabel, Common::BVCommon::languageById(m_user->language()));
    text(locCountryLabel, Common::BVCommon::countryById(m_user->countryGeo()));
    text(ratingLabel, BVProfileRules::levelText(localizable("profile.profile_level1", "Level "), m_user->level(),
                                                m_user->levelNextProgress(),
                                                localizable("profile.profile_level2", " of Level "),
                                                m_user->levelNext()));
    // The last entry time is appended only for a user who is offline; an unknown time leaves just
    // the caption.
    text(onlineLabel, m_user->online()
                          ? localizable("profile.profile_online", "Online")
                          : localizable("profile.profile_last_enter", "Was Online") + m_user->enterLast().value_or(""));
    m_avatarId = m_user->avatar();
    m_genderId = m_user->gender();
    if (m_avatar) {
        // An image the model already holds is shown at once. Otherwise the event is signed before
        // the download is started, so that even an immediate answer finds its handler, and the
        // indicator runs in the meantime.
        if (m_user->avatarImage()) {
            showImage(m_avatar, m_user);
        } else {
            eventSign(m_user->eventAvatarDownloaded(), &BVVMiniProfileUser::onAvatarDownload);
            m_avatar->showIndicator();
            m_user->avatarDownload(true);
        }
    }
    setStatus();
    setRelation();
}

void BVVMiniProfileUser::onAvatarDownload(const Common::BVEventPtr& e)
{
    // Unsigned on the first answer, good or bad, so a later download of the same user's avatar
    // doesn't reach this view unless onUserCommon signs it again.
    eventUnsign(m_user->eventAvatarDownloaded(), &BVVMiniProfileUser::onAvatarDownload);
    if (!m_avatar)
        return;
    if (e && !e->isError() && m_user->avatarImage())
        showImage(m_avatar, m_user);
    else
        m_avatar->setImage(nullptr);
}

void BVVMiniProfileUser::setStatus() { showStatus(statusLabel, statusImage); }

// Redraws the whole relation block from the model, so it can be called again after a change
// without knowing what changed. Which buttons are usable or visible is decided by
// BVProfileRules::relationButtons; this method only applies the result.
void BVVMiniProfileUser::setRelation()
{
    if (!m_relation || !m_user)
        return;
    const int32_t r = m_user->relation();
    const bool ignored = m_user->ignore();
    // Being ignored takes precedence over the relation in the caption: relation 3 reads
    // "relation.r3", but the same user when ignored reads "relation.r5".
    text(relationLabel, ignored ? localizable("relation.r5", "") : localizable("relation.r" + std::to_string(r), ""));
    m_relation->setRelation(r, ignored);
    const auto b = BVProfileRules::relationButtons(r, ignored);
    // Complaint, friend and enemy share one flag and are shown even when disabled; passing true
    // also undoes the hiding done in onAwake.
    buttonState(complaintButton, b.relationOn, true);
    buttonState(FriendButton, b.relationOn, true);
    buttonState(EnemyButton, b.relationOn, true);
    text(FriendButtonLabel, b.friendActive ? localizable("relation.r3", "Add friend")
                                           : localizable("userinfo.relation_to_friend", "Add friend"));
    active(friendActive, b.friendActive);
    active(friendInactive, !b.friendActive);
    text(EnemyButtonLabel, b.enemyActive ? localizable("relation.r4", "Add enemy")
                                         : localizable("userinfo.relation_to_enemy", "Add enemy"));
    active(enemyActive, b.enemyActive);
    active(enemyInactive, !b.enemyActive);
    buttonState(RemoveButton, b.removeOn, true);
    buttonState(messageButton, b.messageOn, true);
    // Unlike the buttons above, this pair has visibility of its own, so that ignore and forgive
    // can replace one another.
    buttonState(banButton, b.banOn, b.banShown);
    buttonState(unbanButton, b.unbanOn, b.unbanShown);
}

void BVVMiniProfileUser::onContact(const Common::BVEventPtr& e)
{
    auto m = e ? e->dataAs<BVContactMessage>() : nullptr;
    // Compared by id, not by pointer, as the message may carry another object for the same user.
    // Messages from other users leave the view as it is.
    if (m && m->m_sender && m_user && m->m_sender->id() == m_user->id())
        setRelation();
}

// Builds a message from the current user to the shown one and hands it to the contact service. It
// does not touch the view; the buttons follow through onContact or the caller. Does nothing
// without a contact service or a shown user.
void BVVMiniProfileUser::relationSend(int32_t type, int32_t relation, std::optional<bool> ignore)
{
    auto contact = BVContact::contact();
    auto me = Models::BVMUser::bvMe();
    if (!contact || !m_user)
        return;
    auto m = BVContactMessage::message(std::to_string(m_user->id()), type, "", me, m_user, "", "");
    m->m_relation = relation;
    // With no value the message keeps its own default for the ignore flag, which is what the
    // friend, enemy, remove and message presses rely on.
    if (ignore)
        m->m_ignore = *ignore;
    contact->send(m);
}

void BVVMiniProfileUser::onAddFriendTouch()
{
    // The same button can mean different things depending on the present relation, so both the
    // message type and the relation to ask for come from the rules.
    const auto a = BVProfileRules::friendAction(m_user->relation());
    relationSend(a.type, a.relation, {});
}

void BVVMiniProfileUser::onAddEnemyTouch()
{
    const auto a = BVProfileRules::enemyAction(m_user->relation());
    relationSend(a.type, a.relation, {});
}

// Sends the present relation along with the delete type; the type is what tells this message
// apart.
void BVVMiniProfileUser::onRemoveTouch() { relationSend(kContactDel, m_user->relation(), {}); }

void BVVMiniProfileUser::onBanTouch()
{
    relationSend(kIgnoreAdd, m_user->relation(), true);
    // Passes the button's present interactable state back, so only the visibility changes. The two
    // calls use opposite conditions: with ignore() true the ignore button is hidden and forgive is
    // shown.
    buttonState(banButton, banButton && banButton->interactable(), !m_user->ignore());
    buttonState(unbanButton, unbanButton && unbanButton->interactable(), m_user->ignore());
}

void BVVMiniProfileUser::onUnbanTouch()
{
    relationSend(kIgnoreDel, m_user->relation(), false);
    buttonState(banButton, banButton && banButton->interactable(), !m_user->ignore());
    buttonState(unbanButton, unbanButton && unbanButton->interactable(), m_user->ignore());
}

void BVVMiniProfileUser::hideModalUserInfo()
{
    if (auto m = Views::BVVModalManager::manager())
        m->modalHide("BVVModalUserInfo");
}

void BVVMiniProfileUser::onMessageTouch()
{
    // A user with no relation yet is first added as a neutral contact, before the communication
    // scene opens for them.
    if (m_user->isNobody())
        relationSend(kContactAdd, Models::BVMUser::relationNeutral, {});
    // Copied before the modal is hidden, because hiding it may end this view; the code after that
    // reads no members.
    auto user = m_user;
    hideModalUserInfo();
    if (auto* nav = Views::BVNavigatorBase::navigator())
        nav->gotoScene("BVSCommunication", user);
}

void BVVMiniProfileUser::onComplaintTouch()
{
    // The scene is opened without a user argument here, so the user complained about is left in
    // the contact service, and this has to happen before gotoScene.
    if (auto contact = BVContact::contact())
        contact->m_userComplaint = m_user;
    hideModalUserInfo();
    if (auto* nav = Views::BVNavigatorBase::navigator())
        nav->gotoScene("BVSCommunication");
}

void BVVMiniProfileUser::onUserLocation(const Common::BVEventPtr& e)
{
    if (e && e->isError()) {
        showError();
        return;
    }
    m_location = m_user->location().value_or("");
    logMsg("user location " + m_location);
    bool gameOpen = false;
    // With no navigator, or one of another type, the view counts as not being in a game.
    if (auto* nav = dynamic_cast<Views::BVVNavigator*>(Views::BVNavigatorBase::navigator()))
        gameOpen = nav->isGame();
    // Kept for onPassTouch, which checks it again on the press. The decision combines the
    // location, whether a game is open here and the known games.
    m_playable = BVProfileRules::playable(m_location, gameOpen, games);
    buttonState(playTogetherButton, m_playable);
    if (m_playable && playTogetherButtonIcon) {
        // The handle is the part before the first dot: "abc.12" gives "abc". Without a dot find
        // returns npos and the whole location is taken. If no id lookup is set, the icon id falls
        // back to 0.
        const std::string handle = m_location.substr(0, m_location.find('.'));
        playTogetherButtonIcon->setColor({1, 1, 1, 1});
        playTogetherButtonIcon->setSprite(Views::BVVSpriteStorage::sprite(
            "gameicon", "ui_game_icon_small_" + std::to_string(games.id ? games.id(handle) : 0)));
    }
}

void BVVMiniProfileUser::onPassTouch()
{
    if (!m_playable)
        return;
    // The user's own location is changed before the jump, whichever of the two routes below
    // performs it.
    if (auto me = Models::BVMUser::bvMe())
        me->setLocation(std::string("showTableInfo"));
    // A handler set by the owner replaces the navigator entirely; the two are not both run.
    if (passToLocation) {
        passToLocation(m_location);
        return;
    }
    if (auto* nav = dynamic_cast<Views::BVVNavigator*>(Views::BVNavigatorBase::navigator()))
        nav->passToLocation(m_location);
}

void BVVMiniProfileUser::onUserAwardStat(const Common::BVEventPtr& e)
{
    if (e && e->isError()) {
        showError();
        return;
    }
    // The built cells are kept in m_achievesCell, and achievesNoLabel is passed along for the case
    // of nothing to show.
    showAchieves(achievesPlace, achievesTemplates, m_achievesCell, achievesNoLabel);
}

// A successful answer changes nothing here: the gift count on the buttons is written by counters,
// from onUserShort.
void BVVMiniProfileUser::onUserGiftStat(const Common::BVEventPtr& e)
{
    if (e && e->isError())
        showError();
}

void BVVMiniProfileUser::onUserGamePersonal(const Common::BVEventPtr& e)
{
    if (e && e->isError())
        showError();
}

} // namespace BV::Social::Profiles
