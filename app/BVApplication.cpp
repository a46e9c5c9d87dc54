#include "app/BVApplication.h"

#include "app/BVApplicationRegistry.h"
#include "app/BVApplicationUpdator.h"
#include "app/BVConfig.h"
#include "app/BVDeviceIdentity.h"
#include "app/BVGameCenter.h"
#include "app/BVLocalizator.h"
#include "app/BVWebBridge.h"
#include "app/editions/BVApplicationEditions.h"
#include "app/placeholders/BVAssetStorage.h"
#include "app/BVSocial.h"
#include "app/BVTracker.h"

#include "platform/device/BVPlatform.h"
#include "platform/device/BVScreen.h"
#include "platform/files/BVDataFolder.h"
#include "platform/net/BVNetService.h"
#include "common/http/BVImage.h"

#include "core/BVCommon.h"
#include "core/BVEvent.h"
#include "core/BVEventManager.h"
#include "core/BVRuntime.h"
#include "core/BVStateMachine2.h"

#include <charconv>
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

// A float in the shortest form that reads back the same, without a fraction when integral.
std::string numberText(float value)
{
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof(buf), value);
    return res.ec == std::errc() ? std::string(buf, res.ptr) : std::string("0");
}

int32_t clampError(int64_t error)
{
    if (error > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if (error < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(error);
}

std::string orientationWord(Platform::BVScreenOrientation o)
{
    switch (o) {
    case Platform::BVScreenOrientation::Portrait:
        return "Portrait";
    case Platform::BVScreenOrientation::PortraitUpsideDown:
        return "PortraitUpsideDown";
    case Platform::BVScreenOrientation::LandscapeLeft:
        return "LandscapeLeft";
    case Platform::BVScreenOrientation::LandscapeRight:
        return "LandscapeRight";
    case Platform::BVScreenOrientation::AutoRotation:
        return "AutoRotation";
    default:
        return "Unknown";
    }
}

// The application's root, else the client's current one (queries outside a root answer
// the unknown values).
BVVRoot* currentRoot()
{
    auto* slot = BVApplicationRegistry::peek();
    if (!slot)
        return nullptr;
    return slot->applicationRoot ? slot->applicationRoot : slot->root;
}

} // namespace

// ---- Construction and the client's single instance

BVApplication::BVApplication(const char* className) : BVObjectUpdate(className)
{
    auto& slot = BVApplicationRegistry::current();
    if (slot.application || slot.applicationRootSet) {
        // The client has its application already; this one will refuse its creation.
        logErr("application already exists");
        return;
    }
    slot.application = this;
    slot.applicationRootSet = true;
    slot.applicationRoot = BVVRoot::current();
    m_runtime = &Common::BVRuntime::current();
    m_single = true;
}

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
    try {
        app = BVApplicationEditions::make(className);
    } catch (...) {
        app.reset();
    }
    if (!app || !app->m_single) {
        appLog("constructing failed - can't create app");
        return nullptr;
    }
    BVApplicationRegistry::current().applicationHold = app;
    return app;
}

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
    if (slot.application == app.get()) {
        slot.application = nullptr;
        slot.applicationRoot = nullptr;
        slot.applicationRootSet = false;
    }
    slot.applicationHold.reset();
    appLog("destroyed ok");
    // The last reference may go here; the slot is released by the destructor.
}

std::shared_ptr<BVApplication> BVApplication::app()
{
    auto* slot = BVApplicationRegistry::peek();
    if (!slot || !slot->application)
        return nullptr;
    return std::static_pointer_cast<BVApplication>(slot->application->weak_from_this().lock());
}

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
    if (!m_single || slot.application != this || slot.applicationRoot != BVVRoot::current()) {
        logMsg("application alredy created");
        return false;
    }
    // Pictures scale to this client's device class.
    std::weak_ptr<BVApplication> weak = std::static_pointer_cast<BVApplication>(shared_from_this());
    Common::Http::BVImage::screenClassSet(*m_runtime, [weak] {
        auto app = weak.lock();
        return app ? Common::Http::BVImage::ScreenClass{app->isPad(), app->scale()} : Common::Http::BVImage::ScreenClass{};
    });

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
    eventSign(Services::AssetStorage::eventInit, &BVApplication::onEventAssetStorage);

    m_webBridge = BVWebBridge::webBridge();
    logMsg(m_webBridge ? "WebBridge created" : "WebBridge is not supported");

    m_localizator = newLocalizator();
    if (!m_localizator || !m_localizator->create()) {
        logMsg("localizator failed");
        return false;
    }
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

    m_last = std::make_unique<BVLastAccount>(uniqueName());
    m_last->lastLoad();
    return true;
}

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
    eventUnsignAll();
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
    if (auto* slot = BVApplicationRegistry::find(m_runtime); slot && slot->application == this) {
        slot->application = nullptr;
        slot->applicationRoot = nullptr;
        slot->applicationRootSet = false;
    }
    BVObjectUpdate::onDestroy();
}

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
    m_teardown = true;
    onDestroy();
    eventUnscheduleAll();
    m_timeDestroy = BVCommon::now();
}

// ---- Open and close

bool BVApplication::open()
{
    if (!m_state || !m_state->stateIsCurrent(m_stClose) || m_state->pathIsRun())
        return false;
    return m_state->pathBegin(m_ptOpen, self());
}

void BVApplication::close()
{
    if (!m_state)
        return;
    m_state->pathFail(1);
    m_state->pathBegin(m_ptClose, self());
}

bool BVApplication::isOpen() const
{
    return m_state && m_state->stateIsCurrent(m_stOpen);
}

std::string BVApplication::stateLine(const std::string& handler, const BVEventPtr& e) const
{
    auto text = [](const std::optional<std::string>& s) { return s.value_or(""); };
    return handler + " STATEMACHINE(" + text(m_state ? m_state->stateCurrent() : std::nullopt) + ")--(" +
           text(m_state ? m_state->pathCurrent() : std::nullopt) + ")--(" +
           text(m_state ? m_state->stateNext() : std::nullopt) + ")-> " + (e ? e->m_name : std::string());
}

void BVApplication::conditionAtOnce(const char* condition)
{
    if (m_state && m_state->conditionIsRun(condition) && m_state->conditionWork(condition))
        m_state->conditionDone(condition);
}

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
    if (!m_state->conditionIsRun(m_ctInitAssetStorage) || !m_state->conditionWork(m_ctInitAssetStorage))
        return;
    if (m_assets)
        m_assets->init();
}

void BVApplication::onEventAssetStorage(const BVEventPtr& e)
{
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
    if (m_gameCenter && (m_gameCenter->isAuthOk() || m_gameCenter->isAuthError()))
        m_state->conditionDone(m_ctInitGameCenter);
}

void BVApplication::onGameCenterAuth(const BVEventPtr& e)
{
    if (m_state && m_state->conditionIsWork(m_ctInitGameCenter))
        m_state->conditionDone(m_ctInitGameCenter);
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
    if (m_projectName.empty() || m_projectId.empty()) {
        logErr("invalid project name or project id");
        return false;
    }
    m_projectUpdateUrl = "market://details?id=" + bundleId();

    establishIdentity();

    const std::string blue = "blue";
    logMsg("target: " + target, blue);
    logMsg("version: " + m_version, blue);
    logMsg("project: " + m_projectName + "/" + m_projectId, blue);
    logMsg("code: " + m_code, blue);
    logMsg("partner: " + m_partner, blue);
    logMsg("device: " + m_device, blue);
    logMsg("os: " + m_os, blue);
    logMsg("cpu: " + m_cpu, blue);
    logMsg("gpu: " + m_gpu, blue);
    logMsg("language: " + languageSystem() + "/" + languageDefault(), blue);
    logMsg("platform: " + std::string(isPhone() ? "phone" : isPad() ? "pad" : isPc() ? "pc" : "unknown"), blue);
    logMsg("orientation: " +
               std::string(isUniversal() ? "universal" : isPortrait() ? "portrait" : isLandscape() ? "landscape" : ""),
           blue);
    logMsg("quality: " + std::string(isLD() ? "lo" : isSD() ? "sd" : "hd"), blue);
    logMsg("screen: " + std::string(isLong() ? "long" : isWide() ? "wide" : "ordinary") + " " + numberText(width()) +
               "x" + numberText(height()) + " dpi " + std::to_string(dpi()),
           blue);

    m_lockBackButton = false;
    m_manager->start(15);
    m_updator->start(500, 500);
    m_assets->start(50, 500);
    m_active = true;

    m_social->initSocial();
    m_gameCenter->initGameCenter();

    eventSign(eventEscape, &BVApplication::onEventEscape);
    return true;
}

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
    bool doublePress = now - m_timeButtonHardBackPress <= 499 && m_timeButtonHardBackDoublePress == 0;
    m_timeButtonHardBackDoublePress = doublePress ? now : 0;
    m_timeButtonHardBackPress = now;
    onEscape(true, doublePress);
}

void BVApplication::wake()
{
    logMsg("wake...");
    if (m_sleepDisable)
        return;
    // The HTTP client keeps no response cache, so there is none to clear.
    m_active = true;
    resume();
    onWake();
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

bool BVApplication::sound()
{
    readUser();
    return m_sound;
}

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
    identity.establish(m_device, m_os, m_cpu, m_gpu, platform ? platform->facts().uniqueDeviceId : std::string());
    m_unique = identity.unique();
    m_code = identity.code();
    m_hash = identity.hash();
}

// ---- Device and screen queries

BVVRoot::BVTType BVApplication::type() const
{
    auto* r = currentRoot();
    return r ? r->type() : BVVRoot::BVTTypeUnknown;
}

BVVRoot::BVTScreen BVApplication::screen() const
{
    auto* r = currentRoot();
    return r ? r->screen() : BVVRoot::BVTScreenUnknown;
}

BVVRoot::BVTOrientation BVApplication::orientation() const
{
    auto* r = currentRoot();
    return r ? r->orientation() : BVVRoot::BVTOrientationUnknown;
}

float BVApplication::scale() const
{
    auto* r = currentRoot();
    return r ? r->scale() : BVVRoot::BVTScaleUnknown;
}

float BVApplication::width() const
{
    auto* r = currentRoot();
    return r ? r->widthLogical() : BVVRoot::BVTWidthUnknown;
}

float BVApplication::height() const
{
    auto* r = currentRoot();
    return r ? r->heightLogical() : BVVRoot::BVTHeightUnknown;
}

int32_t BVApplication::dpi() const
{
    auto* r = currentRoot();
    float d = r ? r->dpi() : 0.0f;
    if (!(d > 0.0f))
        return 0;
    if (d >= static_cast<float>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(d);
}

std::string BVApplication::targetName() const
{
    auto* r = currentRoot();
    return r ? r->m_targetName : std::string();
}

std::string BVApplication::bundleId() const
{
    auto platform = Platform::BVPlatform::current();
    if (platform && !platform->applicationId().empty())
        return platform->applicationId();
    return BVConfig::bundleIdByTarget(targetName(), m_platform.empty() ? platformAnd : m_platform);
}

bool BVApplication::platformIsHuawei() const
{
    return m_platform == platformAnd && bundleId().find("huawei") != std::string::npos;
}

bool BVApplication::isWeb() const
{
    return m_webBridge && m_webBridge->isWeb();
}

bool BVApplication::isTest() const
{
    return isWeb() ? m_webBridge->isTest() : true;
}

bool BVApplication::isEmulator() const
{
    return m_device.find("Desktop") != std::string::npos || m_os.find("OS X") != std::string::npos ||
           m_os.find("Windows") != std::string::npos;
}

std::string BVApplication::companyPrefix() const
{
    // Reverse-domain prefixes of the operator's application identifiers, by project.
    if (m_projectId == "46")
        return "net.client.ios";
    if (m_projectId == "47")
        return "net.client.nardi";
    return "net.client";
}

std::string BVApplication::language() const
{
    return BVLocalizator::language();
}

std::string BVApplication::languageSystem() const
{
    return BVLocalizator::languageSystem();
}

std::string BVApplication::languageDefault() const
{
    return BVLocalizator::languageDefault();
}

std::string BVApplication::locale() const
{
    return BVLocalizator::locale();
}

void BVApplication::describeDevice()
{
    auto* r = root();
    auto platform = Platform::BVPlatform::current();
    Platform::BVDeviceFacts facts = platform ? platform->facts() : Platform::BVDeviceFacts{};
    float dpiValue = r ? r->dpi() : 0.0f;
    int32_t w = r ? r->width() : 0;
    int32_t h = r ? r->height() : 0;
    std::string orientationName = "Unknown";
    if (platform && platform->screen())
        orientationName = orientationWord(platform->screen()->currentOrientation());

    m_friend = "";
    m_device = "[" + facts.deviceKind + "].[" + facts.model + "].[" + facts.deviceName + "].[" + facts.platform +
               "].[" + facts.systemLanguage + "].[" + numberText(dpiValue) + " DPP]";
    m_os = "[" + facts.osFamily + "].[" + facts.osDescription + "]";
    m_cpu = "[" + facts.processorType + "].[" + std::to_string(facts.processorCount) + " CORES].[" +
            std::to_string(facts.processorFrequencyMhz) + " GHZ].[" + std::to_string(facts.memoryMb) + " MB]";
    m_gpu = "[" + facts.graphicsName + "].[" + facts.graphicsInterface + "].[" +
            std::to_string(facts.graphicsDeviceId) + "].[" + facts.graphicsVendor + "].[" +
            std::to_string(facts.graphicsVendorId) + "].[" + facts.graphicsVersion + "].[" +
            (facts.graphicsMultiThreaded ? "true" : "false") + "].[" + std::to_string(facts.shaderLevel) + "].[" +
            std::to_string(facts.maxCubemapSize) + "].[" + std::to_string(facts.maxTextureSize) + "].[" +
            std::to_string(facts.renderTargetCount) + "].[" + std::to_string(facts.graphicsMemoryMb) + " MB]";
    m_display = "[" + std::to_string(w) + "x" + std::to_string(h) + "d" + numberText(dpiValue) + "." +
                orientationName + "]";
    m_info = "deviceModel=[" + facts.model + "],deviceName=[" + facts.deviceName + "],deviceType=[" +
             facts.deviceKind + "],operatingSystem=[" + facts.osDescription + "],processorCount=[" +
             std::to_string(facts.processorCount) + "],systemMemorySize=[" + std::to_string(facts.memoryMb) +
             "],graphicsDeviceName=[" + facts.graphicsName + "],screenWidth=[" + std::to_string(w) +
             "],screenHeight=[" + std::to_string(h) + "],screenDpi=[" + numberText(dpiValue) + "],";
}

std::string BVApplication::local() const
{
    return "[" + localIP() + "].[" + localCountry() + "].[" + localCity() + "].[" + localLanguage() + "]";
}

std::string BVApplication::system(bool encode, bool json) const
{
    std::string languageText = languageSystem() + "/" + languageDefault() + "," + locale();
    std::string sizeText = numberText(width()) + "x" + numberText(height());
    std::string text;
    if (!json) {
        text = "[" + m_projectName + "," + m_projectId + "].[" + targetName() + "," + m_version + "].[" + m_code +
               "].[" + m_partner + "].[" + m_platform + "," + languageText + "].[" + m_device + "].[" + m_os +
               "].[" + m_cpu + "].[" + m_gpu + "].[" + sizeText + "," + std::to_string(dpi()) + "]";
    } else {
        const std::pair<const char*, std::string> members[] = {
            {"project_code", m_projectName}, {"project_id", m_projectId},
            {"target_name", targetName()},   {"version", m_version},
            {"device_id", m_code},           {"partner", m_partner},
            {"platform", m_platform},        {"language", languageText},
            {"screen_size", sizeText},       {"screen_dpi", std::to_string(dpi())},
            {"device", m_device},            {"os", m_os},
            {"cpu", m_cpu},                  {"gpu", m_gpu},
        };
        text = "{";
        bool first = true;
        for (const auto& [name, value] : members) {
            if (!first)
                text += ",";
            first = false;
            text += "\"" + std::string(name) + "\": \"" + value + "\"";
        }
        text += "}";
    }
    return encode ? BVCommon::urlEncode(text) : text;
}

std::string BVApplication::description() const
{
    return "project: [" + m_projectName + "(" + m_projectId + ")].[target '" + targetName() + "'].[ver " +
           m_version + "]\n" + "platform: [" + m_platform + "].[language '" + languageSystem() + "/" +
           languageDefault() + "']\n" + "screen: [" + numberText(width()) + "x" + numberText(height()) + "].[dpi " +
           std::to_string(dpi()) + "]\n" + "device: " + m_device + "\n" + "system: " + m_os + "\n" + "cpu: " +
           m_cpu + "\n" + "gpu: " + m_gpu + "\n";
}

// ---- Resource paths

void BVApplication::loadPathParts() const
{
    auto& slot = BVApplicationRegistry::current();
    if (slot.pathToImgReady)
        return;
    slot.pathToImgPart1 = isPad() ? "tablet" : "phone";
    slot.pathToImgPart2 = "sd";
    slot.pathToImgPart3 = isPad() ? "_tab" : "";
    slot.pathToImgReady = true;
}

namespace {
std::string atlas(const BVApplicationRegistry::Slot& s, const std::string& kind, const std::string& suffix = "")
{
    return "Skins/" + s.pathToImgPart1 + "/" + s.pathToImgPart2 + "/atlas/" + kind + s.pathToImgPart2 + suffix +
           "_atlas" + s.pathToImgPart3;
}
} // namespace

std::string BVApplication::getPathToAtlas() const
{
    loadPathParts();
    return atlas(BVApplicationRegistry::current(), "common_");
}

std::string BVApplication::getPathToAtlas2() const
{
    loadPathParts();
    return atlas(BVApplicationRegistry::current(), "common2_");
}

std::string BVApplication::getPathToAtlas3() const
{
    loadPathParts();
    return atlas(BVApplicationRegistry::current(), "common3_");
}

std::string BVApplication::getPathToNardiAtlas() const
{
    loadPathParts();
    return atlas(BVApplicationRegistry::current(), "nardi_");
}

std::string BVApplication::getPathToRusDeckAtlas() const
{
    loadPathParts();
    return atlas(BVApplicationRegistry::current(), "rus_deck_");
}

std::string BVApplication::getPathToGameAtlas() const
{
    loadPathParts();
    return atlas(BVApplicationRegistry::current(), "game_");
}

std::string BVApplication::getPathToBgAtlas() const
{
    loadPathParts();
    return atlas(BVApplicationRegistry::current(), "common_", "_bg");
}

std::string BVApplication::getPathToSliceAtlas() const
{
    loadPathParts();
    return atlas(BVApplicationRegistry::current(), "common_slice_");
}

std::string BVApplication::getPathToImg(const std::string& name) const
{
    loadPathParts();
    auto& s = BVApplicationRegistry::current();
    return "Skins/" + s.pathToImgPart1 + "/" + s.pathToImgPart2 + "/img/" + name;
}

std::string BVApplication::getPathToUniImg(const std::string& name) const
{
    return "Skins/tablet/sd/img/" + name;
}

std::string BVApplication::getPathToProjectsImg(const std::string& name) const
{
    return getPathToImg("projects/" + name);
}

std::string BVApplication::getPathToFlag(const std::string& name) const
{
    return getPathToImg("flags/" + name);
}

std::string BVApplication::getPathToPrefab(const std::string& name) const
{
    if (isPhone() || isPad())
        return std::string("Prefab/") + (isPhone() ? "phone/" : "tablet/") + (isLong() ? "long/" : "wide/") + name;
    if (isPc())
        return "Prefab/phone/long/" + name;
    return "Prefab/" + name;
}

} // namespace BV::Modules
