/*
 * Fills the own-profile page from the session's user model and sends edits back. onAwake puts
 * every control into a neutral state and binds it, onCreate subscribes to the model and session
 * events, and load requests the profile, whose answer in onProfileLoad fills the widgets and opens
 * the way for saving. From then on an edit updates a widget or a stored id and calls save, which
 * gathers both into one request. Avatar work runs beside this as request and answer pairs, with
 * subscriptions that are mostly signed just before a request and dropped in its answer. The flags
 * m_filling, m_canSave, m_sleep and m_needSave decide when a save may go out.
 */
#include "social/profiles/BVVMiniProfile.h"

#include "platform/scene/BVScene.h"

#include "common/http/BVHttpData.h"
#include "common/http/BVImage.h"
#include "core/BVCommon.h"
#include "core/BVEvent.h"
#include "core/BVRuntime.h"
#include "ui/screens/BVEntryHost.h"
#include "ui/screens/BVContextTextCode.h"
#include "model/users/BVMUser.h"
#include "model/users/BVMUserAwardStat.h"
#include "platform/device/BVUrlOpener.h"
#include "session/BVSession.h"
#include "social/BVSocialLink.h"
#include "social/presents/BVVUserAwardList.h"
#include "social/views/BVVUserParts.h"
#include "ui/media/camera/BVMedia.h"
#include "ui/media/sound/ISounds.h"
#include "ui/modals/BVVModalManager.h"
#include "ui/modals/BVVModalYesNo.h"
#include "ui/navigation/BVNavigatorBase.h"
#include "ui/navigation/BVVLayout.h"
#include "ui/navigation/BVVNavigator.h"
#include "session/BVSessionHost.h"
#include "ui/templates/BVVSpriteStorage.h"

#include <algorithm>

namespace BV::Social::Profiles {

using Modules::BVSession;

namespace {

// List sizes, so the valid ids run from 0 to one less: genders 0 to 3, languages 0 to 4, countries
// 0 to 193. The position in a list is also the id that gets saved.
constexpr int32_t kGenders = 4, kLanguages = 5, kCountries = 194;

std::shared_ptr<Views::BVVModalManager> modals() { return Views::BVVModalManager::manager(); }

// Looked up afresh on each call and null while there is no social link, so callers test the result
// before using it.
std::shared_ptr<BVSession> session()
{
    auto link = BVSocialLink::current();
    return link ? link->session() : nullptr;
}

// Takes down waits that may have piled up from several requests. The loop also stops when
// modalWaitHide reports nothing more than zero, so it cannot spin on a wait that stays shown.
void removeWaits()
{
    if (auto m = modals())
        while (m->isModalWaitShow() && m->modalWaitHide(true) > 0) {
        }
}

void waitOverlay()
{
    if (auto m = modals())
        m->modalWaitShow("wait.Waiting");
}

void interactable(const std::shared_ptr<Platform::BVButton>& b, bool on)
{
    if (b)
        b->setInteractable(on);
}

} // namespace

// The first call without a host in the runtime slot puts an empty one there, so the reference is
// usable even if the application lent nothing. Its callbacks may then be unset and need a test
// before a call.
BVOwnProfileHost& BVOwnProfileHost::current()
{
    return *Common::BVRuntime::current().slotOr<BVOwnProfileHost>([] { return std::make_shared<BVOwnProfileHost>(); });
}

// ---- Creation

void BVVMiniProfile::fillDropdown(Dropdown& d, const std::vector<Option>& options, int32_t selected)
{
    d.options = options;
    selectOption(d, selected);
}

// Clamps the index into the list before showing it: with 5 languages, 7 selects entry 4 and -1
// selects entry 0. An empty list leaves the selection, label and icon as they were. It changes
// only the display; the stored ids are set by the callers.
void BVVMiniProfile::selectOption(Dropdown& d, int32_t index)
{
    if (d.options.empty())
        return;
    d.selected = std::clamp(index, 0, static_cast<int32_t>(d.options.size()) - 1);
    const auto& o = d.options[static_cast<size_t>(d.selected)];
    text(d.label, o.text);
    if (d.icon)
        d.icon->setSprite(Views::BVVSpriteStorage::sprite(o.handle, o.icon));
}

void BVVMiniProfile::onAwake()
{
    BVVBaseProfile::onAwake();
    // Once a profile has been filled in, another awake must not blank the fields or bind the
    // handlers a second time.
    if (m_open)
        return;
    m_achievesCell.clear();
    text(loginLabel, "");
    if (passwordInput) {
        passwordInput->password = true;
        passwordInput->setText("");
    }
    text(passwordPlaceHolder, localizable("profile.profile_password", "Password"));
    // These four stay disabled until onUserShort arrives without an error.
    for (const auto& b : {takeButton, albumButton, giftButton, awardButton})
        interactable(b, false);
    for (const auto& l : {giftButtonLabel, giftButtonLabelExt, awardButtonLabel, awardButtonLabelExt})
        text(l, "");
    // The counters read as words from the start: my short profile, once known, brings no new
    // short-profile event to fill them.
    counters();
    text(deleteAccountLabel, localizable("profile.profile_delete_title", ""));
    text(takeButtonLabelExt, localizable("profile.profile_take1", "Nick"));
    text(uploadButtonLabelExt, localizable("profile.profile_upload", "Nick"));
    text(achievesLabel, localizable("profile.profile_achieves", "Nick"));
    text(achievesNoLabel, localizable("profile.profile_noachieves", "Nick"));
    text(qrcodeLabel, localizable("profile.profile_qrcode", "Nick"));
    if (nickInput) {
        nickInput->setText("");
        text(nickPlaceHolder, localizable("profile.profile_nick", "Nick"));
    } else {
        text(nickLabel, "");
    }
    for (const auto& l : {registerDateLabel, ratingLabel, LevelLabelCurrent, LevelLabelNext, LevelLabelDesc,
                          statusLabel, historyEmptyLabel, countryGeoLabel})
        text(l, "");
    // Without a list in the template the gender is a plain label and icon, which start at id 3.
    if (!genderDropdown.present()) {
        showGender(3);
    } else {
        std::vector<Option> g;
        for (int32_t i = 0; i < kGenders; ++i)
            g.push_back({Common::BVCommon::genderWithUnknownById(std::to_string(i)), "g" + std::to_string(i), "gender"});
        // The starting selections here and below are placeholders for display: m_genderId,
        // m_languageId and m_countryId are not touched until the profile arrives.
        fillDropdown(genderDropdown, g, 2);
    }
    if (languageDropdown.present()) {
        std::vector<Option> l;
        for (int32_t i = 0; i < kLanguages; ++i)
            l.push_back({Common::BVCommon::languageById(i), "", ""});
        fillDropdown(languageDropdown, l, 2);
    } else {
        text(languageLabel, "");
    }
    if (countryDropdown.present()) {
        std::vector<Option> c;
        for (int32_t i = 0; i < kCountries; ++i)
            c.push_back({Common::BVCommon::countryById(i), "c" + std::to_string(i), "flagIcons"});
        fillDropdown(countryDropdown, c, 0);
    } else {
        text(countryLabel, "");
    }
    text(soundButtonLabel, localizable("profile.profile_sound", "Sound"));
    showSound();
    rotateShown(false);
    captions();
    // Binding comes after the texts and lists are set, so the resets above cannot reach this
    // page's own edit handlers.
    bindDropdowns();
    bindControls();
}

void BVVMiniProfile::bindControls()
{
    // The handlers hold a weak token in place of this. A click that comes after the page is gone
    // finds the token expired or its pointer null and does nothing.
    std::weak_ptr<BVVObject*> guard = token();
    // Wraps a function on the page as a handler that accepts any event arguments and drops them,
    // so the same wrapper fits both clicks and end-of-edit events.
    auto call = [guard](auto f) {
        return [guard, f](auto&&...) {
            if (auto g = guard.lock(); g && *g)
                f(static_cast<BVVMiniProfile*>(*g));
        };
    };
    auto on = [&](const std::shared_ptr<Platform::BVButton>& b, void (BVVMiniProfile::*f)()) {
        if (b)
            b->onClick.add(call([f](BVVMiniProfile* p) { (p->*f)(); }));
    };
    on(rotateButton, &BVVMiniProfile::onRotateTouch);
    on(takeButton, &BVVMiniProfile::take);
    // Bound separately since upload takes an argument, which the member pointer type used by the
    // on helper does not allow.
    if (albumButton)
        albumButton->onClick.add(call([](BVVMiniProfile* p) { p->upload(0); }));
    on(builderButton, &BVVMiniProfile::onBuildAvatarTouch);
    on(giftButton, &BVVMiniProfile::onGiftTouch);
    on(awardButton, &BVVMiniProfile::onAwardTouch);
    on(soundButton, &BVVMiniProfile::onSoundSwitch);
    on(deleteButton, &BVVMiniProfile::deleteAccount);
    on(genderButton, &BVVMiniProfile::onGenderTouch);
    if (nickInput)
        nickInput->onEndEdit.add(call([](BVVMiniProfile* p) { p->onNickEnd(); }));
    if (passwordInput)
        passwordInput->onEndEdit.add(call([](BVVMiniProfile* p) { p->onPasswordEnd(); }));
    // A click on a list steps to its next entry and wraps at the end: with 4 genders, selected 3
    // gives (3 + 1) % 4 = 0. The raw pointer dd is read only inside the guarded call, after the
    // page is known to exist. The empty test also keeps the modulo from dividing by zero.
    auto stepper = [&](Dropdown& d, void (BVVMiniProfile::*f)(int32_t)) {
        Dropdown* dd = &d; // a member: lives as long as the content
        if (d.button)
            d.button->onClick.add(call([dd, f](BVVMiniProfile* p) {
                if (dd->options.empty())
                    return;
                (p->*f)((dd->selected + 1) % static_cast<int32_t>(dd->options.size()));
            }));
    };
    stepper(genderDropdown, &BVVMiniProfile::onGenderChange);
    stepper(languageDropdown, &BVVMiniProfile::onLanguageChange);
    stepper(countryDropdown, &BVVMiniProfile::onCountryChange);
}

void BVVMiniProfile::onCreate()
{
    BVVBaseProfile::onCreate();
    removeWaits();
    waitShow();
    eventSign(eventFileOpenAvatar, &BVVMiniProfile::onFileOpenAvatar);
    // The model's events can be signed only when there is a user; the session events below do not
    // depend on one.
    if (m_user) {
        eventSign(m_user->eventShort(), &BVVMiniProfile::onUserShort);
        eventSign(m_user->eventCommon(), &BVVMiniProfile::onUserCommon);
        eventSign(m_user->eventGamePersonal(), &BVVMiniProfile::onUserErrorOnly);
        eventSign(m_user->eventAwardStat(), &BVVMiniProfile::onUserAwardStat);
        eventSign(m_user->eventGiftStat(), &BVVMiniProfile::onUserErrorOnly);
        subscribeStatistics();
    }
    eventSign(BVSession::eventProfileLoad, &BVVMiniProfile::onProfileLoad);
    eventSign(BVSession::eventProfileSave, &BVVMiniProfile::onProfileSave);
    eventSign(eventAvatarChange, &BVVMiniProfile::onAvatarChange);
    eventSign(BVSession::eventAvatarRefresh, &BVVMiniProfile::onAvatarRefresh);
    // Sleep and disconnect both hold saves back, and wake, restore and reconnect all release them
    // through onWake.
    eventSign(BVSession::eventSleep, &BVVMiniProfile::onSleep);
    eventSign(BVSession::eventDisconnect, &BVVMiniProfile::onSleep);
    eventSign(BVSession::eventWake, &BVVMiniProfile::onWake);
    eventSign(BVSession::eventRestore, &BVVMiniProfile::onWake);
    eventSign(BVSession::eventReconnect, &BVVMiniProfile::onWake);
}

void BVVMiniProfile::load()
{
    // No guest logon here: a profile page never signs anyone in.
    auto s = session();
    if (!s || !s->profileLoad())
        logMsg("profile load not sent");
}

// ---- Fill

void BVVMiniProfile::showGender(int32_t id)
{
    text(genderLabel, Common::BVCommon::genderWithUnknownById(std::to_string(id)));
    if (genderIcon)
        genderIcon->setSprite(Views::BVVSpriteStorage::sprite("gender", "g" + std::to_string(id)));
}

// Copies the loaded model into the widgets and the stored ids, then asks for the remaining parts
// of the profile. A failed load returns before m_canSave is set, so a page that was never filled
// cannot overwrite the account with blank values.
void BVVMiniProfile::onProfileLoad(const Common::BVEventPtr& e)
{
    waitHideAll();
    if (e && e->isError()) {
        showError();
        return;
    }
    if (!m_user)
        return;
    // Setting the input texts below may fire their end-of-edit handlers. While this flag is up
    // those handlers do not save, which matters on a reload, when m_canSave is already true.
    m_filling = true;
    m_open = true;
    text(loginLabel, m_user->login().value_or(""));
    if (passwordInput)
        passwordInput->setText(m_user->password().value_or(""));
    const std::string nick = BVProfileRules::nickShown(m_user->nick().value_or(""));
    if (nickInput)
        nickInput->setText(nick);
    else
        text(nickLabel, nick);
    text(registerDateLabel, BVProfileRules::registerText(localizable("profile.profile_register", ""),
                                                         m_user->enterFirst().value_or(""), registerDateShort));
    // The two forms treat an id out of range differently: for -1 the list clamps to entry 0, while
    // the label falls back to 3.
    if (genderDropdown.present())
        selectOption(genderDropdown, m_user->gender());
    else
        showGender(m_user->gender() >= 0 && m_user->gender() < kGenders ? m_user->gender() : 3);
    if (languageDropdown.present())
        selectOption(languageDropdown, m_user->language());
    else
        text(languageLabel, Common::BVCommon::languageById(m_user->language()));
    if (countryDropdown.present()) {
        selectOption(countryDropdown, m_user->country());
    } else {
        text(countryLabel, Common::BVCommon::countryById(m_user->country()));
        if (m_flag)
            m_flag->setFlag(m_user->country());
    }
    // The ids keep the model's values and not the clamped list positions, so saving a new nick
    // sends back the gender, country and language as they were loaded.
    m_genderId = m_user->gender();
    m_countryId = m_user->country();
    m_languageId = m_user->language();
    text(countryGeoLabel, Common::BVCommon::countryById(m_user->countryGeo()));
    const std::string l1 = localizable("profile.profile_level1", "Level ");
    text(ratingLabel, BVProfileRules::levelText(l1, m_user->level(), m_user->levelNextProgress(),
                                                localizable("profile.profile_level2", " of Level "),
                                                m_user->levelNext()));
    text(LevelLabelCurrent, std::to_string(m_user->level()));
    text(LevelLabelNext, std::to_string(m_user->levelNext()));
    text(LevelLabelDesc, l1);
    // The progress is a percentage and the bar takes a fraction: 45 fills 0.45 of it, and values
    // outside 0 to 100 are held at the ends.
    if (LevelLabelProgress)
        LevelLabelProgress->setFillAmount(std::clamp(m_user->levelNextProgress() / 100.0f, 0.0f, 1.0f));
    m_avatarId = m_user->avatar();
    // A picture already in the model is shown at once. Otherwise the turn button stays hidden
    // until the download answers, since there is nothing to turn yet.
    if (m_avatar && m_user->avatarImage()) {
        showAvatar();
        rotateShown(m_avatarId == 0);
    } else {
        rotateShown(false);
        downloadAvatar();
    }
    if (m_flag)
        m_flag->setFlag(m_user->countryGeo());
    setStatus();
    // The answers come back through the handlers signed in onCreate, so each part of the page
    // fills in on its own and a failure in one does not hold up the others.
    m_user->queryShort();
    m_user->queryCommon();
    m_user->queryGamePersonal();
    m_user->queryAwardStat();
    m_user->queryGiftStat();
    const auto& host = BVOwnProfileHost::current();
    std::string version = host.versionShort ? host.versionShort() : std::string();
    // The navigator's version is used only if the host gives no callback or its callback returns
    // an empty string.
    if (version.empty())
        if (auto* nav = dynamic_cast<Views::BVVNavigator*>(Views::BVNavigatorBase::navigator()))
            version = nav->versionShort();
    text(versionLabel, localizable("profile.version", "") + " " + version);
    text(deleteAccountLabel, localizable("profile.profile_delete_title", ""));
    captions();
    // Edits count from here on. Both flags change only after the last widget is written, so
    // nothing set during the fill is taken for a user's edit.
    m_filling = false;
    m_canSave = true;
}

void BVVMiniProfile::setStatus() { showStatus(statusLabel, statusImage); }

// Without a user both counts read 0. With 3 gifts the short label shows "3" and the extended one
// shows the localized caption followed by 3.
void BVVMiniProfile::counters()
{
    const std::string gifts = std::to_string(m_user ? m_user->giftCount() : 0);
    const std::string awards = std::to_string(m_user ? m_user->awardCount() : 0);
    text(giftButtonLabel, gifts);
    text(giftButtonLabelExt, localizable("profile.profile_gifts") + gifts);
    text(awardButtonLabel, awards);
    text(awardButtonLabelExt, localizable("profile.profile_awards") + awards);
}

void BVVMiniProfile::onUserShort(const Common::BVEventPtr& e)
{
    if (e && e->isError()) {
        showError();
        return;
    }
    counters();
    for (const auto& b : {takeButton, albumButton, giftButton, awardButton})
        interactable(b, true);
}

void BVVMiniProfile::onUserCommon(const Common::BVEventPtr& e)
{
    if (e && e->isError())
        showError();
}

// For queries whose successful answer needs no redraw here: only a failure is shown.
void BVVMiniProfile::onUserErrorOnly(const Common::BVEventPtr& e)
{
    if (e && e->isError())
        showError();
}

void BVVMiniProfile::onUserAwardStat(const Common::BVEventPtr& e)
{
    if (e && e->isError()) {
        showError();
        return;
    }
    showAchieves(achievesPlace, achievesTemplates, m_achievesCell, achievesNoLabel);
}

// ---- Saving

void BVVMiniProfile::save()
{
    // Only the wish to save is kept while asleep, not the values. They are read when onWake calls
    // save again, so several edits made during one sleep go out as a single save with the latest
    // contents.
    if (m_sleep) {
        m_needSave = true;
        return;
    }
    // A widget the template lacks reads as empty, and an empty login, password or nick ends the
    // save with no request and no message. The texts come from the widgets, so what is sent is
    // what the user sees.
    const std::string login = loginLabel ? loginLabel->text() : std::string();
    const std::string password = passwordInput ? passwordInput->text() : std::string();
    const std::string nick = nickInput ? nickInput->text() : std::string();
    if (login.empty() || password.empty() || nick.empty() || !m_user)
        return;
    waitOverlay();
    auto s = session();
    // The birthday has no control on this page and is passed through from the model unchanged.
    if (!s || !s->profileSave(login, password, nick, m_genderId, m_user->birthday(), m_languageId, m_countryId,
                              m_avatarId, std::nullopt)) {
        // The request did not go out, so the overlay is taken down here and not left to
        // onProfileSave.
        if (auto m = modals())
            m->modalWaitHide(false);
        showError(kErrorSave);
    }
}

void BVVMiniProfile::onProfileSave(const Common::BVEventPtr& e)
{
    removeWaits();
    m_needSave = false;
    if (e && e->isError())
        showError(kErrorSave);
}

void BVVMiniProfile::onPasswordEnd()
{
    if (m_canSave && !m_filling)
        save();
}

void BVVMiniProfile::onNickEnd()
{
    if (m_canSave && !m_filling)
        save();
}

// Saves at once in spite of its name; no button is switched. The gender, language and country
// handlers call it after storing their new id, because save reads the stored ids and would
// otherwise send the old value.
void BVVMiniProfile::checkSaveButtonOnOff()
{
    if (m_canSave && !m_filling)
        save();
}

void BVVMiniProfile::onGenderChange(int32_t index)
{
    selectOption(genderDropdown, index);
    m_genderId = index;
    checkSaveButtonOnOff();
}

void BVVMiniProfile::onLanguageChange(int32_t index)
{
    selectOption(languageDropdown, index);
    m_languageId = index;
    checkSaveButtonOnOff();
}

void BVVMiniProfile::onCountryChange(int32_t index)
{
    selectOption(countryDropdown, index);
    m_countryId = index;
    checkSaveButtonOnOff();
}

// For templates with a gender button: each touch moves to the id that nextGender gives, starting
// from the stored id and not from the label.
void BVVMiniProfile::onGenderTouch()
{
    m_genderId = BVProfileRules::nextGender(m_genderId);
    showGender(m_genderId);
    checkSaveButtonOnOff();
}

void BVVMiniProfile::onSleep(const Common::BVEventPtr&) { m_sleep = true; }

// Ends the hold on saving. A wake that carries an error sends nothing and leaves m_needSave set,
// so the held edit waits for the next good wake.
void BVVMiniProfile::onWake(const Common::BVEventPtr& e)
{
    m_sleep = false;
    if (e && e->isError())
        return;
    if (m_needSave) {
        m_needSave = false; // the answer clears it too; a second wake must not save again
        save();
    }
    // The avatar is fetched again only if a profile was filled in before; until then onProfileLoad
    // takes care of it.
    if (m_open)
        downloadAvatar();
}

// ---- Sound, navigation

void BVVMiniProfile::showSound()
{
    auto link = BVSocialLink::current();
    auto sounds = link ? link->sounds() : nullptr;
    const bool on = sounds && sounds->isOn();
    active(soundButtonOn, on);
    active(soundButtonOff, !on);
}

void BVVMiniProfile::onSoundSwitch()
{
    auto link = BVSocialLink::current();
    // The icons are redrawn from the service's own state afterwards, so they show what it reports
    // and not what the touch asked for.
    if (auto sounds = link ? link->sounds() : nullptr)
        sounds->soundSwitch(!sounds->isOn());
    text(soundButtonLabel, localizable("profile.profile_sound", "Sound"));
    showSound();
}

// ---- Account deletion

void BVVMiniProfile::deleteAccount()
{
    auto m = modals();
    auto q = m ? m->modalShow<Views::BVVModalYesNo>(nullptr, true) : nullptr;
    if (!q)
        return;
    q->setLabes(localizable("profile.profile_delete_title", "Delete "), localizable("profile.profile_delete_yes", "Yes"),
                localizable("profile.profile_delete_no", "No"), localizable("profile.profile_delete", "Really delete?"));
    if (q->frame)
        if (auto n = q->frame->node())
            n->transform().setSizeDelta({900.0f, 600.0f});
    // The dialog may outlive the page, so its delegate holds the weak token too.
    std::weak_ptr<BVVObject*> guard = token();
    q->onYesPressDelegate = [guard] {
        if (auto g = guard.lock(); g && *g)
            static_cast<BVVMiniProfile*>(*g)->doDeleteAccount();
    };
}

// Takes the host's deletion address, or builds one from the session's authentication host, and
// sends nothing unless deletionUrl accepts it. Both log lines go through withoutQuery to keep the
// key out of the log.
void BVVMiniProfile::doDeleteAccount()
{
    auto s = session();
    if (!s)
        return;
    std::string path = BVOwnProfileHost::current().pathDelete;
    if (path.empty() && !s->getUrlAuth().empty())
        path = "https://" + s->getUrlAuth() + "/user/delete/";
    // Only to the authentication service over https: the key rides in the query.
    auto url = BVProfileRules::deletionUrl(path, s->key());
    if (!url) {
        logErr("account deletion address refused: " + BVProfileRules::withoutQuery(path), "red");
        return;
    }
    logMsg("account deletion " + BVProfileRules::withoutQuery(*url));
    std::weak_ptr<BVVObject*> guard = token();
    auto cb = Common::BVCallback::bvCallback(Common::BVAction::fn([guard](const Common::BVEventPtr& ev) {
                                                 if (auto g = guard.lock(); g && *g)
                                                     static_cast<BVVMiniProfile*>(*g)->onDeleteAccount(ev);
                                             }),
                                             nullptr);
    // The overlay appears only when the request was sent, since onDeleteAccount is what removes
    // it.
    if (s->httpSend(*url, cb))
        waitOverlay();
}

// An answer without a transport error is not enough: the account counts as deleted only if the
// root of the answer is named "ok". Any other root, or none, is logged and the application keeps
// running.
void BVVMiniProfile::onDeleteAccount(const Common::BVEventPtr& e)
{
    removeWaits();
    auto http = e ? e->dataAs<Common::Http::BVHttpData>() : nullptr;
    if (!e || e->isError() || !http) {
        logMsg("onDeleteAccount error");
        return;
    }
    auto root = http->responseData();
    if (root && root->isName("ok")) {
        logMsg("account deleted");
        // Copied out of the host, so the deferred call holds its own function and not a reference
        // into the runtime slot.
        const auto restart = BVOwnProfileHost::current().restart;
        if (!restart)
            return;
        // The restart destroys the application, this view and the session delivering this
        // answer: it runs once the frame is over, not inside their calls.
        auto n = node();
        if (auto* scene = n ? n->scene() : nullptr)
            scene->atEndOfFrame(restart);
        else
            restart();
        return;
    }
    logErr("account deletion not confirmed: " + (root ? root->name() : std::string("no answer")), "red");
}

// ---- Avatar

void BVVMiniProfile::rotateShown(bool on)
{
    if (rotateButton)
        if (auto n = rotateButton->node(); n && n->activeSelf() != on)
            n->setActive(on);
}

// Draws whatever the model holds now; a missing picture, or one that is not a BVImage, clears the
// avatar view.
void BVVMiniProfile::showAvatar()
{
    if (!m_avatar || !m_user)
        return;
    auto image = std::dynamic_pointer_cast<Common::Http::BVImage>(m_user->avatarImage());
    m_avatar->setImage(image ? image->image() : nullptr);
}

void BVVMiniProfile::downloadAvatar()
{
    if (!m_user)
        return;
    // Signed before the request, so an answer delivered straight away is still heard.
    // onAvatarDownloaded drops the subscription again.
    eventSign(m_user->eventAvatarDownloaded(), &BVVMiniProfile::onAvatarDownloaded);
    if (m_avatar)
        m_avatar->showIndicator();
    m_user->avatarDownload(true);
}

// Listens to the camera only for the length of one pick. pickEnd must follow on every outcome, or
// a picture taken later for another purpose would be uploaded as the avatar.
void BVVMiniProfile::pickBegin()
{
    eventSign(Views::BVMedia::eventCameraTake, &BVVMiniProfile::onImagePicked);
    eventSign(Views::BVMedia::eventCameraClose, &BVVMiniProfile::onImageNotPicked);
    if (const auto& skip = BVOwnProfileHost::current().skipGameServices)
        skip();
    else if (auto entry = Views::BVEntryHost::current())
        entry->gameServicesSkipNext();
}

void BVVMiniProfile::pickEnd()
{
    eventUnsign(Views::BVMedia::eventCameraTake, &BVVMiniProfile::onImagePicked);
    eventUnsign(Views::BVMedia::eventCameraClose, &BVVMiniProfile::onImageNotPicked);
}

void BVVMiniProfile::take()
{
    const auto& host = BVOwnProfileHost::current();
    // Leaves before pickBegin, so the builder path signs no camera events that would then have to
    // be dropped.
    if (host.builderInsteadOfCamera && host.builderInsteadOfCamera()) {
        onBuildAvatarTouch();
        return;
    }
    pickBegin();
    Views::BVMedia::takePhoto();
}

void BVVMiniProfile::upload(int32_t dimension)
{
    pickBegin();
    Views::BVMedia::uploadPhoto(nullptr, dimension);
}

// Wraps the texture in a new image and uploads it. The overlay stays up until onAvatarUploaded
// removes it.
void BVVMiniProfile::uploadPicture(const std::shared_ptr<Platform::BVTexture>& texture)
{
    if (!m_user)
        return;
    auto image = Common::Http::BVImage::imageEmpty();
    image->imageSet(texture);
    waitOverlay();
    eventSign(m_user->eventAvatarUploaded(), &BVVMiniProfile::onAvatarUploaded);
    m_user->avatarUpload(image);
}

void BVVMiniProfile::onImagePicked(const Common::BVEventPtr& e)
{
    auto picture = e ? e->dataAs<Views::BVMediaPicture>() : nullptr;
    // The picture is taken out of the event first, then the subscriptions end whether or not there
    // was one.
    pickEnd();
    if (picture && picture->texture) {
        rotateShown(true);
        // The event holds its texture as const while the image wants a mutable one, hence the
        // cast.
        uploadPicture(std::const_pointer_cast<Platform::BVTexture>(picture->texture));
    } else {
        rotateShown(false);
    }
}

void BVVMiniProfile::onImageNotPicked(const Common::BVEventPtr&)
{
    rotateShown(false);
    pickEnd();
}

// Accepts two kinds of event data: a BVImage with a picture wins, then a BVMediaPicture with a
// texture. With neither, nothing is uploaded and the turn button is hidden. pickEnd also closes a
// pick that was still open.
void BVVMiniProfile::onFileOpenAvatar(const Common::BVEventPtr& e)
{
    auto image = e ? e->dataAs<Common::Http::BVImage>() : nullptr;
    auto picture = e ? e->dataAs<Views::BVMediaPicture>() : nullptr;
    std::shared_ptr<Platform::BVTexture> texture =
        image && image->image() ? image->image()
        : picture && picture->texture ? std::const_pointer_cast<Platform::BVTexture>(picture->texture)
                                      : nullptr;
    logMsg(texture ? "avatar file opened with a picture" : "avatar file opened without a picture");
    pickEnd();
    rotateShown(texture != nullptr);
    if (texture)
        uploadPicture(texture);
}

void BVVMiniProfile::onAvatarUploaded(const Common::BVEventPtr& e)
{
    // An answer without an event is logged as 1 and handled as a failure below.
    logMsg("avatar upload result " + std::to_string(e ? e->m_error : 1));
    removeWaits();
    if (m_user)
        eventUnsign(m_user->eventAvatarUploaded(), &BVVMiniProfile::onAvatarUploaded);
    if (e && !e->isError())
        return;
    if (m_user)
        eventSign(m_user->eventAvatarDownloaded(), &BVVMiniProfile::onAvatarDownloaded);
    if (m_avatar)
        m_avatar->showIndicator();
    showError(kErrorUpload);
}

// One answer per request: both outcomes drop the subscription, and downloadAvatar signs it again.
// The turn button appears only for avatar id 0; a failure clears the view.
void BVVMiniProfile::onAvatarDownloaded(const Common::BVEventPtr& e)
{
    if (m_avatar && m_user) {
        if (e && !e->isError() && m_user->avatarImage()) {
            showAvatar();
            eventUnsign(m_user->eventAvatarDownloaded(), &BVVMiniProfile::onAvatarDownloaded);
            rotateShown(m_user->avatar() == 0);
            return;
        }
        m_avatar->setImage(nullptr);
    }
    if (m_user)
        eventUnsign(m_user->eventAvatarDownloaded(), &BVVMiniProfile::onAvatarDownloaded);
}

// Turns the model's own image object, not a copy, so showAvatar draws the turned picture at once
// and the same object is then uploaded.
void BVVMiniProfile::onRotateTouch()
{
    auto image = m_user ? std::dynamic_pointer_cast<Common::Http::BVImage>(m_user->avatarImage()) : nullptr;
    if (!image || !image->image())
        return;
    image->rotate();
    showAvatar();
    rotateShown(true);
    waitOverlay();
    eventSign(m_user->eventAvatarUploaded(), &BVVMiniProfile::onAvatarUploaded);
    m_user->avatarUpload(image);
}

// First of two steps: asks the service for a builder token. The session key goes in the request
// data, not in the address, and onBuildAvatarToken opens the builder with the answer.
void BVVMiniProfile::onBuildAvatarTouch()
{
    auto s = session();
    if (!s || s->getUrlCgi().empty())
        return;
    auto data = Common::BVData::bvData("data");
    auto user = data->nodeAdd("user");
    user->attrAddStr("cm", "create");
    user->attrAddStr("recipient", "img");
    user->attrAddStr("key", s->key());
    std::weak_ptr<BVVObject*> guard = token();
    auto cb = Common::BVCallback::bvCallback(Common::BVAction::fn([guard](const Common::BVEventPtr& ev) {
                                                 if (auto g = guard.lock(); g && *g)
                                                     static_cast<BVVMiniProfile*>(*g)->onBuildAvatarToken(ev);
                                             }),
                                             nullptr);
    s->httpSend("https://" + s->getUrlCgi() + "/v3_token.php", data, cb);
}

void BVVMiniProfile::onBuildAvatarToken(const Common::BVEventPtr& e)
{
    // A missing event, an error or data of another type all end as an empty token, so the one test
    // below covers every failure.
    auto http = e && !e->isError() ? e->dataAs<Common::Http::BVHttpData>() : nullptr;
    auto token = http ? BVProfileRules::builderToken(http->responseData()) : std::nullopt;
    auto s = session();
    if (!token || !s || s->getUrlImg().empty()) {
        logMsg("create build-avatar token failed");
        return;
    }
    logMsg("build-avatar token created");
    const auto& host = BVOwnProfileHost::current();
    // The language comes from the host callback, then from the session's host, and is "en" if both
    // leave it empty.
    std::string lang = host.languageCode ? host.languageCode() : std::string();
    if (lang.empty() && s->host())
        lang = s->host()->interfaceLanguage();
    if (lang.empty())
        lang = "en";
    // Through the address opener, which logs it without its query: the token stays out of the log.
    Platform::BVUrlOpener::open("https://" + s->getUrlImg() + "/avatar.php?token=" + *token +
                                "&lang=" + lang + "&nologo=1");
}

void BVVMiniProfile::onAvatarRefresh(const Common::BVEventPtr& e)
{
    logMsg("avatar refresh notice");
    if (e && e->isError())
        return;
    // save sends m_avatarId, so it has to follow the model; with an old id the next nick edit
    // would send the previous avatar back.
    if (m_user)
        m_avatarId = m_user->avatar();
    // Hidden while the new picture is on its way; onAvatarDownloaded decides whether it returns.
    rotateShown(false);
    downloadAvatar();
}

// Updates only the id used by save and removes the waits; it starts no download, unlike
// onAvatarRefresh.
void BVVMiniProfile::onAvatarChange(const Common::BVEventPtr& e)
{
    removeWaits();
    if (e && e->isError()) {
        showError();
        return;
    }
    if (m_user)
        m_avatarId = m_user->avatar();
}

} // namespace BV::Social::Profiles
