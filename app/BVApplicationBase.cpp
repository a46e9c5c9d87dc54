/*
 * Builds the application's module services in an order where later ones use earlier ones, joins
 * them with callbacks, drives them from the main loop and takes them down. Control runs through
 * onCreate, onStart, repeated onUpdate, onStop and onDestroy, and a failed step in the first two
 * ends that stage with false. Callbacks that need the application hold it weakly and look up its
 * services at call time, so they also work with services made after the wiring. Session events
 * signed in onStart drive the launch counter and the contact list. Settings and theme names are
 * kept as small text files under userData, while the chosen theme itself lives in the registry's
 * slot.
 */
#include "app/BVApplicationBase.h"
#include "app/BVApplicationGameHost.h"
#include "app/BVApplicationLobby.h"
#include "app/BVApplicationModelHost.h"

#include "app/BVApplicationRegistry.h"
#include "app/BVApplicationSessionHost.h"
#include "app/BVApplicationBank.h"
#include "bank/BVBank.h"
#include "news/BVNews.h"
#include "social/BVSocialLink.h"
#include "social/chat/BVContact.h"
#include "app/BVApplicationStorageHost.h"
#include "model/cache/BVStorage.h"
#include "app/BVTracker.h"
#include "app/BVApplicationEntry.h"
#include "app/BVConfig.h"
#include "app/BVVRoot.h"
#include "common/http/BVImage.h"
#include "ui/media/assets/BVAssetStorage.h"
#include "game/window/BVSGame.h"
#include "model/tables/BVMRoom.h"
#include "model/tables/BVMTable.h"
#include "model/users/BVMUser.h"
#include "ui/bars/BVVBarsHost.h"
#include "ui/modals/BVVModalExit.h"
#include "ui/modals/BVVModalManager.h"
#include "ui/navigation/BVVNavigator.h"
#include "ui/navigation/BVVSceneBase.h"

#include "core/BVCommon.h"
#include "core/BVData.h"
#include "core/BVEvent.h"
#include "core/BVMObject.h"
#include "model/users/BVModelCache.h"
#include "session/BVSession.h"

#include <algorithm>
#include <limits>

namespace BV::Modules {

using Common::BVCommon;
using Common::BVEventPtr;

namespace {

// The session events the run command shows besides open and close: what a person watching a
// run wants to see of the connection's life (sign-in, loss and recovery, sleep, the server
// ending it) and the location the server told.
constexpr const char* kSessionReported[] = {
    BVSession::eventLost,        BVSession::eventLogon,    BVSession::eventSleep,      BVSession::eventWake,
    BVSession::eventExpire,      BVSession::eventRestore,  BVSession::eventDisconnect, BVSession::eventReconnect,
    BVSession::eventUserTimeout, BVSession::eventUserBan,  BVSession::eventBlock,      BVSession::eventUserKill,
    BVSession::eventUserDrop,    BVSession::eventLocation,
};

} // namespace

BVApplicationBase::BVApplicationBase(const char* className) : BVApplication(className) {}

BVApplicationBase::~BVApplicationBase() = default;

// ---- Seams

std::shared_ptr<BVApplication::Services::Session> BVApplicationBase::newSession()
{
    // shared_from_this() needs an application already owned by a shared_ptr, so this and the other
    // seams that use it can't be called from a constructor.
    auto self = std::static_pointer_cast<BVApplication>(shared_from_this());
    return std::make_shared<Services::Session>(std::make_shared<BVApplicationSessionHost>(self));
}

std::shared_ptr<BVApplication::Services::Storage> BVApplicationBase::newStorage()
{
    // The callback holds the application weakly because the application owns the storage: a strong
    // capture kept by the host would close a cycle and neither would be freed. The host is also
    // given m_session, so the session must be made first.
    std::weak_ptr<BVApplication> app = std::static_pointer_cast<BVApplication>(shared_from_this());
    auto host = std::make_shared<BVApplicationStorageHost>(m_session, [app] {
        auto a = app.lock();
        return a ? a->projectId() : std::string();
    });
    auto storage = std::make_shared<Services::Storage>(host);
    // The models reach the request cache through their client's table from now on.
    Models::BVModelCache::current()->storageSet(storage);
    return storage;
}

std::shared_ptr<BVApplication::Services::Contact> BVApplicationBase::newContact()
{
    return std::make_shared<Services::Contact>();
}

std::shared_ptr<BVApplication::Services::Bank> BVApplicationBase::newBank()
{
    return std::make_shared<Services::Bank>();
}

std::shared_ptr<BVApplication::Services::News> BVApplicationBase::newNews()
{
    // The project and the language are read at each fetch; the service outlives no application.
    std::weak_ptr<Common::BVObject> weak = weak_from_this();
    // Turns a reader of one application field into a callback without parameters. The weak pointer
    // is to the base object, hence the cast, and an expired application gives null there and so an
    // empty string.
    auto read = [weak](auto field) {
        return [weak, field] {
            auto app = std::dynamic_pointer_cast<BVApplicationBase>(weak.lock());
            return app ? field(*app) : std::string();
        };
    };
    return std::make_shared<Services::News>(read([](const BVApplicationBase& a) { return a.projectId(); }),
                                            read([](const BVApplicationBase& a) { return a.language(); }));
}

std::shared_ptr<BVApplication::Services::ModalManager>
BVApplicationBase::newModalManager(const Platform::BVNodePtr& place)
{
    return std::make_shared<Services::ModalManager>(place);
}

// Made through BVNavigatorBase::install rather than make_shared as in the other seams, and
// onCreate then calls createNavigator() on the result, not create().
std::shared_ptr<BVApplication::Services::Navigator> BVApplicationBase::newNavigator(const Platform::BVNodePtr& place)
{
    return Views::BVNavigatorBase::install<Services::Navigator>(place);
}

// What the modal manager and the navigator ask of the application. The hooks hold the
// application weakly: they may outlive it on a view that is torn down later.
void BVApplicationBase::wireModalManager()
{
    // m_modalmanager is used unchecked, so this may run only after the manager has been created. A
    // strong capture in these hooks would make the application and its own manager keep each other
    // alive.
    std::weak_ptr<BVApplicationBase> self = std::static_pointer_cast<BVApplicationBase>(shared_from_this());
    m_modalmanager->onBackButtonLock = [self](bool on) {
        if (auto app = self.lock())
            on ? app->lockBackButton() : app->unlockBackButton();
    };
    m_modalmanager->onSessionShutdown = [self] {
        if (auto app = self.lock(); app && app->m_session)
            app->m_session->shutdown();
    };
    // The navigator doesn't exist yet when this hook is set, so it is looked up at each call. The
    // copied shared pointer keeps it alive for the length of the call, and the scene count is
    // tested before the top scene is asked for.
    m_modalmanager->onDisableBackButton = [self] {
        auto app = self.lock();
        auto nav = app ? app->m_navigator : nullptr;
        if (nav && nav->sceneCount() > 0)
            if (auto* top = nav->LastSceneInStack())
                top->disableBackButton();
    };
}

void BVApplicationBase::wireNavigator()
{
    // Needs m_navigator to be set, and overwrites the navigator's own host record through the
    // reference below.
    std::weak_ptr<BVApplicationBase> self = std::static_pointer_cast<BVApplicationBase>(shared_from_this());
    // The root is fetched at each call, so the hook captures nothing and does nothing while there
    // is no root.
    m_navigator->onTouchBlock = [](bool block) {
        if (auto* r = root())
            r->blockSceneTouch(block);
    };
    m_navigator->isBackButtonLock = [self] {
        auto app = self.lock();
        return app && app->isBackButtonLock();
    };
    auto& host = m_navigator->host;
    host.targetName = targetName();
    host.version = version();
    // Captures its own copy of the target name, so it needs no live application and doesn't follow
    // a later change of the name.
    host.startScene = [target = host.targetName] { return Config::BVConfig::startScene(target); };
    host.isTunnelGame = [](const std::string& h) { return Config::BVConfig::isTunnelGame(h); };
    host.isImplementedGame = [](const std::string& h) {
        return Config::BVConfig::isImplementedGame(h, std::nullopt, false);
    };
    host.isCasinoOrSlotGame = [](const std::string& h) {
        return Config::BVConfig::isCasinoGame(h) || Config::BVConfig::isSlotGame(h);
    };
    host.isDlc = [self] {
        auto app = self.lock();
        return app && app->assets() && app->assets()->isDlc();
    };
    // The modal manager is older than the navigator and is destroyed after it, but the hook still
    // checks both pointers, and the request is ignored if either is gone.
    host.showExitConfirmation = [self] {
        if (auto app = self.lock(); app && app->m_modalmanager)
            app->m_modalmanager->modalShow<Views::BVVModalExit>(nullptr, true);
    };
    host.contextHandle = [](const Common::BVObjectPtr& context) -> std::optional<std::string> {
        if (auto table = std::dynamic_pointer_cast<Models::BVMTable>(context))
            return table->handle();
        return std::nullopt;
    };
    // A game screen's table or a room screen's room: what isGameRoom() answers for the tops and
    // profiles opened over them.
    host.screenHandle = [](Views::BVVSceneBase* screen) -> std::optional<std::string> {
        // Three sources are tried in order: the game screen's own table, a room as context, a
        // table as context. An empty handle counts as no answer and falls through, so a game
        // screen whose table has no handle yet can still answer with its room's handle. A null
        // screen passes every test and ends in nullopt.
        if (auto* game = dynamic_cast<Game::BVSGame*>(screen); game && game->table() && !game->table()->handle().empty())
            return game->table()->handle();
        auto context = screen ? screen->context() : nullptr;
        if (auto room = std::dynamic_pointer_cast<Models::BVMRoom>(context); room && !room->m_handle.empty())
            return room->m_handle;
        if (auto table = std::dynamic_pointer_cast<Models::BVMTable>(context); table && !table->handle().empty())
            return table->handle();
        return std::nullopt;
    };
    // The room's key is the handle and the number joined by a dot: handle "chess" and room 3 give
    // "chess.3".
    host.newRoom = [](const std::string& handle, int32_t room) -> Common::BVObjectPtr {
        return std::make_shared<Models::BVMRoom>(handle + "." + std::to_string(room));
    };
    host.newTable = [](const std::string& handle, int32_t room, int32_t table) -> Common::BVObjectPtr {
        return std::make_shared<Models::BVMTable>(handle, room, table);
    };
    host.ownUser = [] { return std::static_pointer_cast<Common::BVObject>(Models::BVMUser::bvMe()); };
    host.ownHasAwards = [] {
        auto me = Models::BVMUser::bvMe();
        return me && me->awardList() && !me->awardList()->empty();
    };
    host.ownHasGifts = [] {
        auto me = Models::BVMUser::bvMe();
        return me && me->giftList() && !me->giftList()->empty();
    };

    // What the bars read: the session's sign-in and balance, the root's rotation switch.
    auto bars = Views::BVVBarsHost::current();
    // The bars host is a current object that the application doesn't own, so these callbacks may
    // be called without an application or a user. Each reader then gives a neutral value such as
    // false, 0 or an empty string.
    bars->signedIn = [self] {
        auto app = self.lock();
        return app && app->m_session && app->m_session->isLogon();
    };
    bars->balance = [self] {
        auto app = self.lock();
        return app && app->m_session ? app->m_session->balance() : int64_t(0);
    };
    bars->nickname = [] {
        auto me = Models::BVMUser::bvMe();
        return me ? me->nick().value_or("") : std::string();
    };
    bars->level = [] {
        auto me = Models::BVMUser::bvMe();
        return me ? me->level() : 0;
    };
    bars->statusName = [] {
        auto me = Models::BVMUser::bvMe();
        return me ? me->statusName() : std::string();
    };
    // The first test that holds wins, so the order decides for a user who would pass several. None
    // stands both for no user and for a user who passes no test.
    bars->status = [] {
        using S = Views::BVVBarsHost::Status;
        auto me = Models::BVMUser::bvMe();
        if (!me)
            return S::None;
        if (me->isStatusOrdinary())
            return S::Ordinary;
        if (me->isStatusClub())
            return S::Club;
        if (me->isStatusVip())
            return S::Vip;
        if (me->isStatusPriveledge())
            return S::Privilege;
        if (me->isStatusGold())
            return S::Gold;
        return me->isStatusPlatinum() ? S::Platinum : S::None;
    };
    bars->rotationAllowed = [] {
        auto* r = root();
        return r && r->m_rotation;
    };
    // The tool bar's stars, flag and avatar.
    using Models::BVMUser;
    // Wraps a reader of the own user so that the user is looked up at each call and `none` is
    // returned when there isn't one. The parameter pack lets one helper serve both plain readers
    // and those that take a game number: without a user, rate(5) gives 0.0. The type of `none`
    // should match the reader's result, since both are branches of one conditional.
    auto meOr = [](auto f, auto none) {
        return [f, none](auto... a) {
            auto me = BVMUser::bvMe();
            return me ? f(*me, a...) : none;
        };
    };
    bars->levelStar = meOr([](BVMUser& u) { return u.levelStar(); }, 0);
    bars->rating = meOr([](BVMUser& u) { return u.rating(); }, 0);
    bars->country = meOr([](BVMUser& u) { return u.country(); }, 0);
    bars->rateStar = meOr([](BVMUser& u, int32_t g) { return u.rateStar(g); }, 0);
    bars->rate = meOr([](BVMUser& u, int32_t g) { return u.rate(g); }, 0.0);
    // An avatar that isn't a BVImage is treated like a missing one and gives a null picture.
    bars->avatarPicture = [] {
        auto me = BVMUser::bvMe();
        auto image = me ? std::dynamic_pointer_cast<Common::Http::BVImage>(me->avatarImage()) : nullptr;
        return image ? std::shared_ptr<const Platform::BVTexture>(image->image()) : nullptr;
    };
    bars->avatarDownload = [] {
        if (auto me = BVMUser::bvMe())
            me->avatarDownload();
    };
    bars->eventAvatarDownloaded = meOr([](BVMUser& u) { return u.eventAvatarDownloaded(); }, std::string());
    bars->eventAvatarUploaded = meOr([](BVMUser& u) { return u.eventAvatarUploaded(); }, std::string());
    bars->eventMinimal = meOr([](BVMUser& u) { return u.eventMinimal(); }, std::string());
    // Gives 0 when no game room is open as well as when the application or the navigator is gone.
    bars->currentGameId = [self] {
        auto app = self.lock();
        auto handle = app && app->m_navigator ? app->m_navigator->isGameRoom() : std::nullopt;
        return handle ? Config::BVConfig::gameId(*handle) : 0;
    };
}

// ---- Life cycle

bool BVApplicationBase::onCreate()
{
    if (!BVApplication::onCreate())
        return false;

    // Each service goes to its field before its creation runs, so a failure leaves it for
    // onDestroy to take down.
    m_session = newSession();
    if (!m_session || !m_session->create()) {
        logMsg("create session failed");
        return false;
    }
    // The field must hold the model host before hostSet is called: the cache keeps only a weak
    // pointer, so a host passed as a temporary would be gone at once.
    m_modelHost = std::make_shared<BVApplicationModelHost>(std::static_pointer_cast<BVApplication>(shared_from_this()));
    Models::BVModelCache::current()->hostSet(m_modelHost);
    installGameServices(std::static_pointer_cast<BVApplication>(shared_from_this()));
    // newStorage() hands m_session to the storage host, which is why the session is created before
    // this step.
    m_storage = newStorage();
    if (!m_storage || !m_storage->create()) {
        logMsg("create storage failed");
        return false;
    }
    m_contact = newContact();
    if (!m_contact || !m_contact->create()) {
        logMsg("create contact failed");
        return false;
    }
    Social::BVSocialLink::install(m_session, sounds());
    Social::BVContact::install(m_contact);
    // Goes in ahead of newBank() so that the bank can reach the session through the host while it
    // is being created.
    installBankHost(std::static_pointer_cast<BVApplication>(shared_from_this()));
    m_bank = newBank();
    if (!m_bank || !m_bank->create()) {
        logMsg("create bank failed");
        return false;
    }
    m_news = newNews();
    if (!m_news || !m_news->create()) {
        logMsg("create news failed");
        return false;
    }
    // Without a root the manager and the navigator are still made, each with a null place.
    auto* r = root();
    m_modalmanager = newModalManager(r ? r->ModalPlace : nullptr);
    if (!m_modalmanager || !m_modalmanager->create()) {
        logMsg("create modalmanager failed");
        return false;
    }
    // The hooks are set after create() has succeeded, so whatever the manager does inside create()
    // runs without them. The navigator below is wired in the same way.
    wireModalManager();
    m_navigator = newNavigator(r ? r->NavigatorPlace : nullptr);
    if (!m_navigator || !m_navigator->createNavigator()) {
        logMsg("create navigator failed");
        return false;
    }
    wireNavigator();
    BVApplicationEntry::install();
    installLobbyServices(std::static_pointer_cast<BVApplication>(shared_from_this()));
    installBankViews();
    return true;
}

bool BVApplicationBase::onStart()
{
    if (!BVApplication::onStart())
        return false;
    // wireNavigator() has already given a version; it is passed again so that the navigator starts
    // with the value as it stands after the base class's start.
    if (m_navigator)
        m_navigator->setVersion(version());
    if (auto t = tracker())
        t->trackInstall();
    if (!m_navigator || !m_navigator->start(5, 0)) {
        logMsg("start navigator failed");
        return false;
    }
    // Signed last, so a start that fails earlier leaves no handler registered.
    eventSign(eventSessionOpen, &BVApplicationBase::onSessionOpen);
    eventSign(eventSessionClose, &BVApplicationBase::onSessionClose);
    // Open and close are not in this list because their own handlers call onSessionReport; adding
    // them would print each of them twice.
    for (const char* name : kSessionReported)
        eventSign(name, &BVApplicationBase::onSessionReport);
    return true;
}

void BVApplicationBase::onUpdate(int64_t now)
{
    // Outside the active, created state nothing runs, not even the base class's update.
    if (!isActive() || !isCreate())
        return;
    BVApplication::onUpdate(now);
    if (m_contact)
        m_contact->update();
    // The stamp takes the time of the actual run, so a late pass moves the schedule instead of
    // causing a burst of catch-up runs. With a run at 1000, a pass at 1399 is skipped and one at
    // 1400 runs; if the next pass comes only at 2500, there is one run, and the following one is
    // due at 2900.
    if (now - m_prevTimeForStorage >= m_deltaTimeForStorage) {
        m_prevTimeForStorage = now;
        if (m_storage)
            m_storage->update();
    }
    // Has its own stamp and interval, so it may run in a pass where the storage doesn't, and the
    // other way round.
    if (now - m_prevTimeForSession >= m_deltaTimeForSession) {
        m_prevTimeForSession = now;
        if (m_session)
            m_session->update();
    }
    // The screens are updated on each pass and after the session, so they can already show what
    // the session changed in the same pass.
    if (m_navigator)
        m_navigator->update();
    if (m_modalmanager)
        m_modalmanager->update();
}

void BVApplicationBase::onStop()
{
    if (m_navigator)
        m_navigator->stop();
    // The session stops while the handlers are still signed, so a close event delivered during
    // this call still reaches onSessionClose and closes the contact list.
    if (m_session)
        m_session->stop();
    eventUnsign(eventSessionOpen, &BVApplicationBase::onSessionOpen);
    eventUnsign(eventSessionClose, &BVApplicationBase::onSessionClose);
    // Walks the same array as onStart, which keeps each signed name paired with its removal; a
    // name added to the array needs no change here.
    for (const char* name : kSessionReported)
        eventUnsign(name, &BVApplicationBase::onSessionReport);
    BVApplication::onStop();
}

void BVApplicationBase::onDestroy()
{
    // Takes the field by reference and accepts an empty one, so it also works after an onCreate
    // that stopped half-way. The field stays set while destroy() runs and is emptied afterwards,
    // so the getter still answers during the service's own teardown.
    auto destroyObject = [](auto& service) {
        if (service)
            service->destroy();
        service.reset();
    };
    uninstallLobbyServices();
    uninstallBankHost();
    uninstallGameServices();
    // The navigator and the modal manager go first, while the services their hooks ask for still
    // exist. The session goes last because the storage host was given it.
    destroyObject(m_navigator);
    destroyObject(m_modalmanager);
    destroyObject(m_bank);
    destroyObject(m_news);
    destroyObject(m_contact);
    destroyObject(m_storage);
    destroyObject(m_session);
    // Drops the application's own reference to the model host, which the cache holds only weakly,
    // so it outlasts the session's teardown.
    m_modelHost.reset();
    BVApplication::onDestroy();
}

// ---- Back key

void BVApplicationBase::onEscape(bool buttonHardBackPress, bool buttonHardBackDoublePress)
{
    using BackKey = Views::BVVModalManager::BackKey;
    // The modal manager gets the key before the navigator. Quit leaves the application, Navigator
    // passes the key on, and any other answer means that the key goes no further. Without a modal
    // manager the navigator takes it directly.
    auto key = m_modalmanager ? m_modalmanager->hardBackButtonPress(buttonHardBackDoublePress) : BackKey::Navigator;
    if (key == BackKey::Quit) {
        logMsg("application exit");
        auto* r = root();
        // The platform's quit hook may be unset; the key then ends here without reaching the
        // navigator.
        if (r && r->m_platform.quit)
            r->m_platform.quit();
        return;
    }
    if (key != BackKey::Navigator || !m_navigator)
        return;
    // A double press is settled before the check for a screen to go back to, so it has the same
    // effect at any depth.
    if (buttonHardBackDoublePress) {
        m_navigator->onDoubleHardBackButtonPress();
        return;
    }
    // With a screen to go back to, the top screen takes the key; at the root (nothing below
    // but the splash screen) a single press asks whether to leave, as a double press does, so
    // a desktop's Escape is never a dead key.
    if (m_navigator->canDoBack())
        m_navigator->onHardBackButtonPress();
    else
        m_navigator->onDoubleHardBackButtonPress();
}

// ---- Session reactions

std::string BVApplicationBase::launchCountPath(int32_t userId) const
{
    // The version is joined to "userData" without a slash, so each version has its own folder and
    // its own count: version "1.2" and user 7 give "userData1.2/7/launchCount".
    return "userData" + version() + "/" + std::to_string(userId) + "/launchCount";
}

void BVApplicationBase::onSessionReport(const BVEventPtr& e)
{
    if (!e)
        return;
    // The location event carries its news in the attached object, so the object's key is printed
    // instead of the error number. An object of another type, or none, leaves only the name and a
    // space.
    if (e->m_name == BVSession::eventLocation) {
        auto location = e->dataAs<Common::BVMObject>();
        runLine(e->m_name + " " + (location ? location->key() : std::string()));
        return;
    }
    runLine(e->m_name + " (error " + std::to_string(e->m_error) + ")");
}

void BVApplicationBase::onSessionOpen(const BVEventPtr& e)
{
    // Reported before the error check, so a failed open is still shown even though nothing else
    // happens for it.
    onSessionReport(e);
    if (!e || e->isError())
        return;
    int32_t uid = userId();
    std::string path = launchCountPath(uid);
    // With no file this is the user's first open and the count stays 1; a file holding 7 gives 8.
    // Each successful session open adds one, so a session opened twice in one run counts twice.
    int32_t count = 1;
    if (auto text = readString(path)) {
        int32_t kept = BVCommon::stringToInt(*text);
        // A corrupt or huge counter must not overflow.
        count = kept < std::numeric_limits<int32_t>::max() ? kept + 1 : kept;
    }
    // Kept in the application as well as in the file, so the bank host's launchCount() can answer
    // without reading the file.
    launchCount(count);
    writeString(path, std::to_string(count));
    if (m_contact) {
        m_contact->reopen(uid, true);
        m_contact->info();
    }
}

void BVApplicationBase::onSessionClose(const BVEventPtr& e)
{
    onSessionReport(e);
    // Unlike the open handler, this acts even on an event that carries an error: the contact list
    // closes whatever the reason.
    if (m_contact)
        m_contact->close();
}

// ---- Per-user settings

int32_t BVApplicationBase::userId() const
{
    // Without a session the id is 0, so settings are then read from and written to the files of
    // "user0".
    return m_session ? m_session->id() : 0;
}

void BVApplicationBase::readUser()
{
    // The files hold the switches inverted: 1 means off and any other number means on. A held
    // value of true is saved as "0" and read back as true, because 0 is not 1.
    std::string base = "userData/user" + std::to_string(userId());
    soundHeld(BVCommon::stringToInt(readString(base + "/sound")) != 1);
    optionHeld(BVCommon::stringToInt(readString(base + "/option")) != 1);
}

// Writes both files from the held values, so setOption() also rewrites the sound file with
// whatever sound value is held at that moment.
void BVApplicationBase::saveUser()
{
    std::string base = "userData/user" + std::to_string(userId());
    writeString(base + "/sound", soundHeld() ? "0" : "1");
    writeString(base + "/option", optionHeld() ? "0" : "1");
}

bool BVApplicationBase::option()
{
    // Read from the files at each call, so the answer follows a change of user. The call also
    // replaces the held sound value.
    readUser();
    return optionHeld();
}

void BVApplicationBase::setOption(bool o)
{
    optionHeld(o);
    saveUser();
}

// ---- Themes

namespace {
// The comparison is exact, so a name that differs only in case isn't found.
bool listed(const std::vector<std::string>& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

void themeChanged()
{
    // The setters are static and may run with no current application; the event is then simply not
    // sent.
    auto app = BVApplication::app();
    if (app)
        app->eventSend(BVApplicationBase::eventThemeChange, app, 0);
}
} // namespace

void BVApplicationBase::setThemeColor(const std::string& color)
{
    auto& slot = BVApplicationRegistry::current();
    // A name outside the slot's list is replaced by the default, and an empty list makes every
    // request fall back to it. The slot is changed before the event goes out, so a listener that
    // calls themeColor() sees the new name. The event is sent even when the name is the same as
    // before.
    slot.baseColor = listed(slot.baseColors, color) ? color : std::string(uiThemeColorDefault);
    themeChanged();
    writeString("userData/themeColor", *slot.baseColor);
}

void BVApplicationBase::setThemeArt(const std::string& art)
{
    auto& slot = BVApplicationRegistry::current();
    slot.baseArt = listed(slot.baseArts, art) ? art : std::string(uiThemeArtDefault);
    themeChanged();
    writeString("userData/themeArt", *slot.baseArt);
}

void BVApplicationBase::setThemeGradient(const std::string& gradient)
{
    auto& slot = BVApplicationRegistry::current();
    // Only the slot changes here: no event is sent and no file is written, so the gradient lasts
    // no longer than the slot.
    slot.baseGradient = listed(slot.baseGradients, gradient) ? gradient : std::string(uiThemeGradientDefault);
}

void BVApplicationBase::setTheme(const std::string& color, const std::string& art)
{
    // Sends two events, one for each setter. A listener to the first sees the new colour together
    // with the previous art.
    setThemeColor(color);
    setThemeArt(art);
}

void BVApplicationBase::setThemeColorForUser(const std::string& color, int32_t userId)
{
    setThemeColor(color);
    // Saves the name that setThemeColor() settled on, not the one asked for, so an unlisted colour
    // puts the default's name in the user's file. The shared themeColor file has been written as
    // well by then.
    writeString("userData/user" + std::to_string(userId) + "/themeColor",
                BVApplicationRegistry::current().baseColor.value_or(""));
}

void BVApplicationBase::setThemeArtForUser(const std::string& art, int32_t userId)
{
    setThemeArt(art);
    writeString("userData/user" + std::to_string(userId) + "/themeArt",
                BVApplicationRegistry::current().baseArt.value_or(""));
}

void BVApplicationBase::setThemeGradientForUser(const std::string& gradient, int32_t userId)
{
    setThemeGradient(gradient);
}

std::optional<std::string> BVApplicationBase::themeColor()
{
    // peek() may give null, so a missing slot and a slot with no colour chosen both read as
    // nullopt.
    auto* slot = BVApplicationRegistry::peek();
    return slot ? slot->baseColor : std::nullopt;
}

std::optional<std::string> BVApplicationBase::themeArt()
{
    auto* slot = BVApplicationRegistry::peek();
    return slot ? slot->baseArt : std::nullopt;
}

} // namespace BV::Modules
