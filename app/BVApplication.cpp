/*
 * Carries one client's application object through its whole life: claiming the client's registry
 * slot, creating the services, starting, opening, closing, sleeping and being torn down. The slot
 * filled by the constructor is what app() and root() read, and it is emptied again during
 * destruction. Opening and closing are paths of a state machine: its conditions arrive as bus
 * events, the handlers here begin the work, and the services' result events mark the conditions
 * done or failed. Start must come after creation, because it uses the services that creation made.
 * The m_active flag, switched by start, stop, sleep and wake, decides whether a frame update
 * drives the services.
 */
#include "app/BVApplication.h"

#include "app/BVApplicationRegistry.h"
#include "app/BVApplicationUpdator.h"
#include "app/BVConfig.h"
#include "app/BVDeviceIdentity.h"
#include "app/BVGameCenter.h"
#include "app/BVLocalizator.h"
#include "app/BVWebBridge.h"
#include "app/editions/BVApplicationEditions.h"
#include "ui/media/assets/BVAssetStorage.h"
#include "app/BVSocial.h"
#include "app/BVTracker.h"
#include "app/BVVRoot.h"

#include "platform/device/BVPlatform.h"
#include "platform/files/BVDataFolder.h"
#include "platform/net/BVNetService.h"
#include "common/http/BVImage.h"

#include "core/BVCommon.h"
#include "core/BVEvent.h"
#include "core/BVEventManager.h"
#include "core/BVRuntime.h"
#include "core/BVStateMachine2.h"

#include <limits>

namespace BV::Modules {

using Common::BVAction;
using Common::BVCommon;
using Common::BVEventPtr;
using Config::BVConfig;

namespace {

const char* kLogName = "BVApplication";

void appLog(const std::string& text)
{
    BVCommon::log(std::string(kLogName), text);
}

// Saturates instead of casting. A plain cast of 4294967296 to 32 bits gives 0, the value
// conditionReport() takes for success; clamped, it becomes 2147483647 and stays an error.
int32_t clampError(int64_t error)
{
    if (error > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if (error < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(error);
}

} // namespace

// ---- Construction and the client's single instance

BVApplication::BVApplication(const char* className) : BVObjectUpdate(className)
{
    auto& slot = BVApplicationRegistry::current();
    // The flag is tested besides the pointer because the stored root may itself be null, so a null
    // root does not mean that the slot is free.
    if (slot.application || slot.applicationRootSet) {
        // The client has its application already; this one will refuse its creation.
        logErr("application already exists");
        return;
    }
    slot.application = this;
    slot.applicationRootSet = true;
    slot.applicationRoot = BVVRoot::current();
    m_runtime = &Common::BVRuntime::current();
    // Marks the object that won the slot. A refused object keeps false here and a null m_runtime,
    // which is how appCreate(), onCreate() and the destructor tell it apart.
    m_single = true;
}

// Only the object that claimed the slot gives it back. The lookup goes by the remembered runtime,
// so it does not depend on which client is current, and the pointer comparison keeps it from
// clearing a slot that holds another application.
BVApplication::~BVApplication()
{
    if (!m_single)
        return;
    auto* slot = BVApplicationRegistry::find(m_runtime);
    if (slot && slot->application == this) {
        slot->application = nullptr;
        slot->applicationRoot = nullptr;
        slot->applicationRootSet = false;
    }
    BVApplicationRegistry::release(m_runtime);
}

// Returns a pointer only for a newly made application. An existing application, an absent target
// name, an unknown class or a failed construction all give null, with the reason in the log; use
// app() to reach an existing one. Neither create() nor start() is called here.
std::shared_ptr<BVApplication> BVApplication::appCreate(const std::optional<std::string>& targetName)
{
    appLog("constructing...");
    if (auto* existing = BVApplicationRegistry::peek(); existing && existing->application) {
        appLog("constructed ok - alredy constructed");
        return nullptr;
    }
    if (!targetName) {
        appLog("target name is null");
        return nullptr;
    }
    std::string className = BVConfig::application(*targetName);
    if (!BVApplicationEditions::isKnown(className)) {
        appLog("constructing failed - app type undefined for target '" + *targetName + "', full name '" +
               className + "'");
        return nullptr;
    }
    std::shared_ptr<BVApplication> app;
    // An exception from the edition's construction is turned into the ordinary failure below, so
    // the caller sees null and not the exception.
    try {
        app = BVApplicationEditions::make(className);
    } catch (...) {
        app.reset();
    }
    // An object can be built and still have lost the slot. It is then dropped on return, and its
    // destructor leaves the slot alone.
    if (!app || !app->m_single) {
        appLog("constructing failed - can't create app");
        return nullptr;
    }
    // The registry holds a strong reference, so the application outlives the caller's pointer
    // until appDestroy() drops it.
    BVApplicationRegistry::current().applicationHold = app;
    return app;
}

// The local pointer keeps the object alive while stop() and destroy() run on it and while the
// registry's own reference is dropped. Calling this again without an application only logs.
void BVApplication::appDestroy()
{
    appLog("destroying...");
    auto app = BVApplication::app();
    if (!app) {
        appLog("destroyed ok - alredy destroyed");
        return;
    }
    app->stop();
    app->destroy();
    auto& slot = BVApplicationRegistry::current();
    // Normally onDestroy() has emptied the slot by now. This covers an application that never got
    // as far as making its bus, for which destroy() returns without calling onDestroy().
    if (slot.application == app.get()) {
        slot.application = nullptr;
        slot.applicationRoot = nullptr;
        slot.applicationRootSet = false;
    }
    slot.applicationHold.reset();
    appLog("destroyed ok");
    // The last reference may go here; the slot is released by the destructor.
}

// The slot stores a raw pointer, and ownership is obtained through the object's weak reference.
// The result is therefore null while the constructor still runs and once the last owner has gone,
// even if the slot is still filled.
std::shared_ptr<BVApplication> BVApplication::app()
{
    auto* slot = BVApplicationRegistry::peek();
    if (!slot || !slot->application)
        return nullptr;
    return std::static_pointer_cast<BVApplication>(slot->application->weak_from_this().lock());
}

// Gives the root that was current when the application was constructed, not the one current now;
// null before construction and after destruction.
BVVRoot* BVApplication::root()
{
    auto* slot = BVApplicationRegistry::peek();
    return slot ? slot->applicationRoot : nullptr;
}

bool BVApplication::isLogs()
{
    return Common::BVRuntime::current().log().enabled;
}

void BVApplication::setLogs(bool logs)
{
    Common::BVRuntime::current().log().enabled = logs;
}

// ---- Seams

std::shared_ptr<Common::BVEventManager> BVApplication::newEventManager()
{
    return std::make_shared<Common::BVEventManager>();
}

std::shared_ptr<BVApplicationUpdator> BVApplication::newUpdator()
{
    return std::make_shared<BVApplicationUpdator>();
}

std::shared_ptr<BVApplication::Services::AssetStorage> BVApplication::newAssetStorage()
{
    return std::make_shared<Services::AssetStorage>();
}

std::shared_ptr<BVLocalizator> BVApplication::newLocalizator()
{
    auto platform = Platform::BVPlatform::current();
    return std::make_shared<BVLocalizator>(platform ? platform->facts().systemLanguage : std::string());
}

std::shared_ptr<BVGameCenter> BVApplication::newGameCenter()
{
    return std::make_shared<BVGameCenter>();
}

std::shared_ptr<BVApplication::Services::Social> BVApplication::newSocial()
{
    return std::make_shared<Services::Social>();
}

std::shared_ptr<BVApplication::Services::Tracker> BVApplication::newTracker()
{
    return std::make_shared<Services::Tracker>();
}

// ---- Creation

bool BVApplication::onCreate()
{
    auto& slot = BVApplicationRegistry::current();
    // The object must still hold the slot, and the current root must be the one it was constructed
    // under. As onDestroy() empties the slot, a destroyed application cannot be created a second
    // time.
    if (!m_single || slot.application != this || slot.applicationRoot != BVVRoot::current()) {
        logMsg("application alredy created");
        return false;
    }
    // Pictures scale to this client's device class.
    std::weak_ptr<BVApplication> weak = std::static_pointer_cast<BVApplication>(shared_from_this());
    // The callback holds only a weak reference, so registering it does not keep the application
    // alive; once the application is gone it answers with a default screen class.
    Common::Http::BVImage::screenClassSet(*m_runtime, [weak] {
        auto app = weak.lock();
        return app ? Common::Http::BVImage::ScreenClass{app->isPad(), app->scale()} : Common::Http::BVImage::ScreenClass{};
    });

    // The bus comes first because the state machine's timers live on it. From here on a failed
    // step returns at once and leaves the earlier services in their members, where destroy() finds
    // them.
    m_manager = newEventManager();
    if (!m_manager || !m_manager->isSingle() || !m_manager->create()) {
        logMsg("create event manager failed");
        return false;
    }

    initMachine();

    m_updator = newUpdator();
    if (!m_updator || !m_updator->create()) {
        logMsg("create app updator failed");
        return false;
    }

    m_assets = newAssetStorage();
    if (!m_assets || !m_assets->create()) {
        logMsg("Asset storage failed");
        return false;
    }
    // Signed at creation, long before the open path calls init() on the storage, so the result
    // event always has a handler waiting.
    eventSign(Services::AssetStorage::eventInit, &BVApplication::onEventAssetStorage);

    // A null bridge does not fail creation, and the bridge's condition in the open path completes
    // without looking at this pointer.
    m_webBridge = BVWebBridge::webBridge();
    logMsg(m_webBridge ? "WebBridge created" : "WebBridge is not supported");

    m_localizator = newLocalizator();
    if (!m_localizator || !m_localizator->create()) {
        logMsg("localizator failed");
        return false;
    }
    // The localizer asks the storage at the time of each call instead of receiving a fixed answer.
    // The weak reference avoids prolonging the storage's life; after its destruction the answer is
    // false.
    std::weak_ptr<Services::AssetStorage> assets = m_assets;
    m_localizator->dlcModeSet([assets] {
        auto a = assets.lock();
        return a && a->isDlc();
    });
    eventSign(BVLocalizator::eventInit, &BVApplication::onEventLocalizator);

    m_gameCenter = newGameCenter();
    if (!m_gameCenter || !m_gameCenter->create()) {
        logMsg("create gamecenter failed");
        return false;
    }

    m_social = newSocial();
    if (!m_social || !m_social->create()) {
        logMsg("create social failed");
        return false;
    }

    m_tracker = newTracker();
    if (!m_tracker || !m_tracker->create()) {
        logMsg("create tracker failed");
        return false;
    }

    // onDestroy() does not reset this object, so lastAccount() stays valid until the application
    // itself is freed.
    m_last = std::make_unique<BVLastAccount>(uniqueName());
    m_last->lastLoad();
    return true;
}

// Builds the machine in the closed state with one path in each direction between closed and open.
// The path strings in the header name the conditions, and the table below binds each of them to
// its handler, so the two must be kept in step.
void BVApplication::initMachine()
{
    m_state.reset();
    m_state = std::make_shared<Common::BVStateMachine2>("BVApplication.Open");
    m_state->stateDefault(m_stClose);
    m_state->stateNew(m_stOpen);
    m_state->defaultTimeout(conditionTimeoutDefault);

    struct Step {
        const char* condition;
        void (BVApplication::*handler)(const BVEventPtr&);
    };
    // A condition added to m_psOpen or m_psClose needs a row here; otherwise no handler is signed
    // for its event and nothing in this class marks it done.
    const Step steps[] = {
        {m_ctInitAssetStorage, &BVApplication::onEventInitAssetStorage},
        {m_ctInitLocalizator, &BVApplication::onEventInitLocalizator},
        {m_ctInitWebBridge, &BVApplication::onEventInitWebBridge},
        {m_ctInitGameCenter, &BVApplication::onEventInitGameCenter},
        {m_ctInitGooglePlay, &BVApplication::onEventInitGooglePlay},
        {m_ctInitSocial, &BVApplication::onEventInitSocial},
        {m_ctInitTracker, &BVApplication::onEventInitTracker},
        {m_ctShutdown, &BVApplication::onEventShutdown},
    };
    for (const auto& step : steps) {
        m_state->conditionNew(step.condition);
        if (auto name = m_state->conditionEvent(step.condition))
            eventSign(*name, step.handler);
    }

    auto me = self();
    m_state->pathNew(m_ptOpen, std::string(m_psOpen), std::string(), std::string(), me,
                     BVAction::of(&BVApplication::onEventOpenBegin), me, BVAction::of(&BVApplication::onEventOpenEnd),
                     openPathTimeout);
    m_state->pathAdd(m_ptOpen, m_stClose, m_stOpen);
    m_state->pathNew(m_ptClose, std::string(m_psClose), std::string(), std::string(), me,
                     BVAction::of(&BVApplication::onEventCloseBegin), me,
                     BVAction::of(&BVApplication::onEventCloseEnd), closePathTimeout);
    m_state->pathAdd(m_ptClose, m_stOpen, m_stClose);
}

// ---- Destruction

void BVApplication::onDestroy()
{
    // Unsigning comes first, so events raised while the services go down no longer reach handlers
    // that use those services.
    eventUnsignAll();
    // Accepts a null service, which lets the same sequence clean up a creation that stopped
    // halfway. Resetting the pointer makes a second pass harmless.
    auto destroyObject = [](auto& service) {
        if (service)
            service->destroy();
        service.reset();
    };
    destroyObject(m_tracker);
    destroyObject(m_social);
    destroyObject(m_gameCenter);
    destroyObject(m_localizator);
    destroyObject(m_assets);
    m_webBridge = nullptr;
    destroyObject(m_updator);
    // The machine's timers live on the bus: drop it before the bus goes.
    m_state.reset();
    destroyObject(m_manager);
    // The client's connections end with it: this joins its network thread.
    if (m_runtime)
        Platform::BVNetService::release(*m_runtime);
    // The slot stays filled until the services are gone, so they can still find the application
    // and its root while being destroyed.
    if (auto* slot = BVApplicationRegistry::find(m_runtime); slot && slot->application == this) {
        slot->application = nullptr;
        slot->applicationRoot = nullptr;
        slot->applicationRootSet = false;
    }
    BVObjectUpdate::onDestroy();
}

// Handles both a fully created application and a half-created one. After a completed teardown
// m_manager is null, so a further call returns without doing anything.
void BVApplication::destroy()
{
    if (isCreate()) {
        BVObjectUpdate::destroy();
        return;
    }
    // A failed creation keeps what it made so far; destroying the application still
    // destroys those services (once).
    if (m_teardown || !m_manager)
        return;
    // Set before onDestroy(), so a nested call to destroy() from one of the services returns at
    // once.
    m_teardown = true;
    onDestroy();
    // The base destroy() is not called on this branch, so scheduled events and the time of
    // destruction are dealt with here.
    eventUnscheduleAll();
    m_timeDestroy = BVCommon::now();
}

// ---- Open and close

bool BVApplication::open()
{
    // Starts only from the closed state with no path in progress. A true result means that the
    // path has begun, not that the application is open; the outcome arrives later as eventOpen.
    if (!m_state || !m_state->stateIsCurrent(m_stClose) || m_state->pathIsRun())
        return false;
    return m_state->pathBegin(m_ptOpen, self());
}

void BVApplication::close()
{
    if (!m_state)
        return;
    // Ends a path still in progress with error 1, so closing during an opening makes that opening
    // fail before the close path begins.
    m_state->pathFail(1);
    m_state->pathBegin(m_ptClose, self());
}

bool BVApplication::isOpen() const
{
    return m_state && m_state->stateIsCurrent(m_stOpen);
}

// With current state stClose, path ptOpen and next state stOpen, the line reads "handler
// STATEMACHINE(stClose)--(ptOpen)--(stOpen)-> event". Without a machine, or where a name is
// absent, the parentheses stay empty.
std::string BVApplication::stateLine(const std::string& handler, const BVEventPtr& e) const
{
    auto text = [](const std::optional<std::string>& s) { return s.value_or(""); };
    return handler + " STATEMACHINE(" + text(m_state ? m_state->stateCurrent() : std::nullopt) + ")--(" +
           text(m_state ? m_state->pathCurrent() : std::nullopt) + ")--(" +
           text(m_state ? m_state->stateNext() : std::nullopt) + ")-> " + (e ? e->m_name : std::string());
}

// For steps with nothing to wait for: takes the condition through work to done in a single call. A
// condition that is not running is left untouched.
void BVApplication::conditionAtOnce(const char* condition)
{
    if (m_state && m_state->conditionIsRun(condition) && m_state->conditionWork(condition))
        m_state->conditionDone(condition);
}

// A result counts only while its condition is in work, so one that arrives after a timeout or
// outside an open path is ignored. Zero completes the condition; anything else fails it and keeps
// its sign.
void BVApplication::conditionReport(const char* condition, int64_t error)
{
    if (!m_state || !m_state->conditionIsWork(condition))
        return;
    if (error == 0)
        m_state->conditionDone(condition);
    else
        m_state->conditionFail(condition, clampError(error));
}

void BVApplication::onEventInitAssetStorage(const BVEventPtr& e)
{
    logMsg(stateLine("onEventInitAssetStorage", e));
    // The condition is put in work before init() is called. In the other order, a result delivered
    // during init() would be dropped by conditionReport().
    if (!m_state->conditionIsRun(m_ctInitAssetStorage) || !m_state->conditionWork(m_ctInitAssetStorage))
        return;
    if (m_assets)
        m_assets->init();
}

void BVApplication::onEventAssetStorage(const BVEventPtr& e)
{
    // A null event is reported as error 1, never as success.
    conditionReport(m_ctInitAssetStorage, e ? e->m_error : 1);
}

void BVApplication::onEventInitLocalizator(const BVEventPtr& e)
{
    logMsg(stateLine("onEventInitLocalizator", e));
    if (!m_state->conditionIsRun(m_ctInitLocalizator) || !m_state->conditionWork(m_ctInitLocalizator))
        return;
    if (m_localizator)
        m_localizator->init();
}

void BVApplication::onEventLocalizator(const BVEventPtr& e)
{
    conditionReport(m_ctInitLocalizator, e ? e->m_error : 1);
}

void BVApplication::onEventInitWebBridge(const BVEventPtr& e)
{
    logMsg(stateLine("onEventInitWebBridge", e));
    conditionAtOnce(m_ctInitWebBridge);
}

void BVApplication::onEventInitGameCenter(const BVEventPtr& e)
{
    logMsg(stateLine("onEventInitGameCenter", e));
    if (!m_state->conditionIsRun(m_ctInitGameCenter) || !m_state->conditionWork(m_ctInitGameCenter))
        return;
    // Sign-in may have been settled before the path got here, and a failed sign-in completes the
    // step just as a successful one does. If it is still undecided, the condition stays in work
    // for onGameCenterAuth().
    if (m_gameCenter && (m_gameCenter->isAuthOk() || m_gameCenter->isAuthError()))
        m_state->conditionDone(m_ctInitGameCenter);
}

void BVApplication::onGameCenterAuth(const BVEventPtr& e)
{
    if (m_state && m_state->conditionIsWork(m_ctInitGameCenter))
        m_state->conditionDone(m_ctInitGameCenter);
    // Handles one answer for each signing; wake() signs it again.
    eventUnsign(BVGameCenter::eventGameCenterAuth, &BVApplication::onGameCenterAuth);
}

void BVApplication::onEventInitGooglePlay(const BVEventPtr& e)
{
    logMsg(stateLine("onEventInitGooglePlay", e));
    conditionAtOnce(m_ctInitGooglePlay);
}

void BVApplication::onEventInitSocial(const BVEventPtr& e)
{
    logMsg(stateLine("onEventInitSocial", e));
    conditionAtOnce(m_ctInitSocial);
}

void BVApplication::onEventInitTracker(const BVEventPtr& e)
{
    logMsg(stateLine("onEventInitTracker", e));
    conditionAtOnce(m_ctInitTracker);
}

void BVApplication::onEventShutdown(const BVEventPtr& e)
{
    logMsg(stateLine("onEventShutdown", e));
    conditionAtOnce(m_ctShutdown);
}

void BVApplication::onEventOpenBegin(const BVEventPtr& e)
{
    if (m_state && m_state->pathIsRun(m_ptOpen))
        eventSend(eventOpenTry, self(), 0);
}

void BVApplication::onEventOpenEnd(const BVEventPtr& e)
{
    // Gathers what the machine remembers of the failure. If ctInitLocalizator failed with error 7,
    // "ctInitLocalizator - failed, 7 - error, " is appended.
    std::string line = stateLine("onEventOpenEnd", e) + " ";
    if (m_state) {
        if (auto failed = m_state->historyConditionFailed())
            line += *failed + " - failed, ";
        if (int64_t error = m_state->historyConditionError(); error != 0)
            line += std::to_string(error) + " - error, ";
        if (auto timeout = m_state->historyConditionTimeout())
            line += *timeout + " - timeout ";
    }
    logMsg(line);
    // Reported only once no path is running, so a listener that reacts by calling open() is not
    // refused for that reason. The event carries the path's error, 0 for success.
    if (m_state && !m_state->pathIsRun())
        eventDelay(eventOpen, self(), e ? e->m_error : 0);
}

void BVApplication::onEventCloseBegin(const BVEventPtr& e)
{
    if (m_state && m_state->pathIsRun(m_ptClose))
        eventSend(eventCloseTry, self(), 0);
}

void BVApplication::onEventCloseEnd(const BVEventPtr& e)
{
    if (e && e->isError())
        eventSend(eventClose, nullptr, e->m_error);
}

// ---- Start, update, stop

bool BVApplication::onStart()
{
    if (!BVObjectUpdate::onStart())
        return false;
    auto* r = root();
    // Each start discards the folder left by earlier runs.
    if (auto folder = dataFolder(); folder && folder->folderExists("avatars"))
        folder->removeFolder("avatars");
    if (r)
        r->m_platform.keepScreenOn = true;

    describeDevice();

    std::string target = targetName();
    m_platform = platformAnd;
    m_version = BVConfig::versionByTarget(target);
    m_projectName = BVConfig::projectNameByTarget(target, platformIsHuawei());
    m_projectId = BVConfig::projectIdByTarget(target, platformIsHuawei());
    m_code = "";
    m_partner = "";
    // Both values are required. Returning here comes before any service is started and before
    // m_active is set, so onUpdate() would do nothing but flush the log.
    if (m_projectName.empty() || m_projectId.empty()) {
        logErr("invalid project name or project id");
        return false;
    }
    m_projectUpdateUrl = "market://details?id=" + bundleId();

    // Must follow the device description, whose texts go into the identity, and the clearing of
    // m_code above, which would otherwise erase the code set by this call.
    establishIdentity();

    logStartFacts(target);

    m_lockBackButton = false;
    m_manager->start(15);
    m_updator->start(500, 500);
    // Version and pack root are handed over before start(), so the storage has them from its first
    // moment. Without a current root, m_packRoot keeps its value.
    m_assets->m_appVersion = m_version;
    if (auto* root = BVVRoot::current())
        m_assets->m_packRoot = root->node();
    m_assets->start(50, 500);
    m_active = true;

    // Social sign-in and game services begin here and not in the open path. The path's social step
    // completes at once, without waiting for the outcome of this call.
    m_social->initSocial();
    m_gameCenter->initGameCenter();

    eventSign(eventEscape, &BVApplication::onEventEscape);
    return true;
}

// While inactive, the updator, bus and storage stand still, but the log is flushed on each call.
void BVApplication::onUpdate(int64_t now)
{
    if (m_active && isCreate()) {
        if (m_updator)
            m_updator->update();
        if (m_manager)
            m_manager->update();
        if (m_assets)
            m_assets->update();
    }
    BVCommon::logFlush();
}

// Stops in the reverse of the starting order, with the bus last. The null checks matter because
// appDestroy() calls stop() without asking whether creation succeeded.
void BVApplication::onStop()
{
    eventUnsign(eventEscape, &BVApplication::onEventEscape);
    m_active = false;
    if (m_assets)
        m_assets->stop();
    if (m_updator)
        m_updator->stop();
    if (m_manager)
        m_manager->stop();
    logMsg("stop ok");
}

// ---- Back key, sleep and wake

void BVApplication::escape(const BVEventPtr& e)
{
    int64_t now = BVCommon::now();
    // For presses at 10000, 10300 and 10600 after a pause, the second is a double press. The third
    // is also within 499 ms, but the recorded double press rules it out, so three quick presses
    // count as one double. A gap of exactly 500 ms is too long. Both times must be read before
    // they are overwritten below.
    bool doublePress = now - m_timeButtonHardBackPress <= 499 && m_timeButtonHardBackDoublePress == 0;
    m_timeButtonHardBackDoublePress = doublePress ? now : 0;
    m_timeButtonHardBackPress = now;
    onEscape(true, doublePress);
}

void BVApplication::wake()
{
    logMsg("wake...");
    // The same switch guards sleep(), so change it only while awake: set during sleep, it would
    // make wake() return here and leave m_active false.
    if (m_sleepDisable)
        return;
    // Waking clears nothing: the HTTP client keeps no response cache that could hold answers
    // from before the sleep.
    m_active = true;
    resume();
    onWake();
    // Signed before the game services wake, so a sign-in answer they raise on waking is heard.
    eventSign(BVGameCenter::eventGameCenterAuth, &BVApplication::onGameCenterAuth);
    if (m_gameCenter)
        m_gameCenter->wake();
    eventSend(eventWake, self(), 0);
    logMsg("wake ok");
}

void BVApplication::sleep()
{
    if (m_sleepDisable)
        return;
    logMsg("sleep...");
    if (m_tracker)
        m_tracker->trackShutdown();
    // Sent while the application still counts as active; once m_active is false, onUpdate() no
    // longer drives the bus.
    eventSend(eventSleep, self(), 0);
    m_active = false;
    onSleep();
    pause();
    if (m_gameCenter)
        m_gameCenter->sleep();
    logMsg("sleep ok");
}

// ---- Switches

std::string BVApplication::gcId() const
{
    return m_gameCenter && m_gameCenter->isInit() ? m_gameCenter->playerId() : std::string();
}

// Runs the edition's readUser() before each answer. An override must store its value through
// soundHeld(), since calling sound() from it would recurse without end.
bool BVApplication::sound()
{
    readUser();
    return m_sound;
}

// The field is set before saveUser() runs, so the edition's hook can save the new value from
// soundHeld().
void BVApplication::setSound(bool r)
{
    m_sound = r;
    saveUser();
}

// ---- Data folder helpers

std::shared_ptr<Platform::BVDataFolder> BVApplication::dataFolder()
{
    auto platform = Platform::BVPlatform::current();
    return platform ? platform->dataFolder() : nullptr;
}

std::optional<std::string> BVApplication::readString(const std::string& path)
{
    return BVDeviceIdentity::readString(path);
}

bool BVApplication::writeString(const std::string& path, const std::string& data)
{
    return BVDeviceIdentity::writeString(path, data);
}

std::string BVApplication::md5hash(const std::string& input, int32_t outputLength)
{
    return BVDeviceIdentity::md5hash(input, outputLength);
}

// ---- Identity and the remembered account

void BVApplication::establishIdentity()
{
    BVDeviceIdentity identity(uniqueName());
    auto platform = Platform::BVPlatform::current();
    // The identity object lives only for this call; its three results are copied into members,
    // which the getters return from then on. Without a platform the device id is passed as an
    // empty string.
    identity.establish(m_device, m_os, m_cpu, m_gpu, platform ? platform->facts().uniqueDeviceId : std::string());
    m_unique = identity.unique();
    m_code = identity.code();
    m_hash = identity.hash();
}

} // namespace BV::Modules
