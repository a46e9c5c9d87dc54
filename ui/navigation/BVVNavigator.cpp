/*
 * Turns bus events, server locations and navigation-bar words into pushes and pops on the
 * inherited layout stack. createNavigator signs the handlers, while init reads the resource that
 * fills the target maps and the routable names, and then opens the splash screen. SceneNomByName
 * turns a screen name into a template; when an asset has to be fetched first it stores the request
 * in the pending fields and returns the downloading template, and onSceneAssetLoad finishes the
 * request. Routing decisions read the live stack through top() and topName(), so the order of
 * waits, pops and pushes within a handler matters.
 */
#include "ui/navigation/BVVNavigator.h"

#include "core/BVCallback.h"
#include "core/BVCommon.h"
#include "core/BVError.h"
#include "core/BVEvent.h"
#include "core/BVMObject.h"
#include "core/BVRuntime.h"
#include "ui/navigation/BVVLayout.h"
#include "ui/navigation/BVVSceneBase.h"
#include "ui/templates/BVVDevice.h"
#include "ui/templates/BVVPrefabStorage.h"

#include <algorithm>

namespace BV::Views {

namespace {

const char* const kAssetLoad = "event/assetstorage/load";

// The session events routed to the top screen or to screens (table of the routing rules).
const char* const kSessionRoutes[] = {
    "/event/session/create/try",     "/event/session/secret/try",  "/event/session/secret",
    "/event/session/balance/update2", "/event/session/location",   "/event/session/create",
    "/event/session/logout/try",     "/event/session/logout",      "/event/session/sleep/try",
    "/event/session/sleep",          "/event/session/wake/try",    "/event/session/wake",
    "/event/session/disconnect/try", "/event/session/disconnect",  "/event/session/reconnect/try",
    "/event/session/reconnect",      "/event/session/lost",        "/event/session/user/ban",
    "/event/session/block",          "/event/session/user/drop",   "/event/session/user/kill",
    "/event/session/user/timeout",   "/event/session/expire",      "/event/application/sleep",
    "/event/application/wake",
};

// Screens that routing itself opens; a location may name them besides the resource's.
const char* const kRoutedScreens[] = {"BVSError", "BVSUpdate",    "BVSEmergency", "BVSFatal",     "BVSLogonLast",
                                      "BVSEnter", "BVSLobby",     "BVSQuick",     "BVSRoom",      "BVSGame",
                                      "BVSTableInfo", "BVSUserAward", "BVSUserGift", "BVSProfile", "BVSRotate",
                                      "BVSBugReport"};

// Carries one text or one number as a screen's context. SceneNomByName recognises it by type and
// reads its key as a location path, so a model object derived from this class would never reach
// the contextHandle hook.
class BVVNavigatorValue : public Common::BVMObject {
public:
    explicit BVVNavigatorValue(std::string text) : BVMObject("BVVNavigatorValue", std::move(text)) {}
    explicit BVVNavigatorValue(int32_t code) : BVMObject("BVVNavigatorValue", code) {}
};

// Keeps empty pieces and returns at least one element, even for an empty string. "/chess/5/2"
// split at '/' gives "", "chess", "5", "2", which is why callers find the handle at index 1 and
// the room at index 2.
std::vector<std::string> split(const std::string& s, char sep)
{
    std::vector<std::string> out;
    size_t from = 0;
    for (;;) {
        size_t at = s.find(sep, from);
        out.push_back(s.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos)
            return out;
        from = at + 1;
    }
}

} // namespace

Common::BVObjectPtr navigatorText(const std::string& text) { return std::make_shared<BVVNavigatorValue>(text); }

// Codes arrive as 64-bit event errors but are stored in 32 bits. Clamping keeps the sign and stops
// wrap-around: 3000000000 becomes 2147483647 instead of a negative number.
Common::BVObjectPtr navigatorCode(int64_t code)
{
    return std::make_shared<BVVNavigatorValue>(static_cast<int32_t>(std::clamp<int64_t>(code, INT32_MIN, INT32_MAX)));
}

// The built-in screen names are routable before any resource is read; loadData adds the lobby,
// default and target screens later. Names are lower-cased here and in isRoutable, so the lookup
// ignores case.
BVVNavigator::BVVNavigator(const char* className) : BVNavigatorBase(className)
{
    for (const char* s : kRoutedScreens)
        m_routable.insert(lower(s));
}

// ---- Life cycle

bool BVVNavigator::createNavigator()
{
    // One handler serves the whole session table and branches on the event's name, so a new
    // session event needs both an entry in kSessionRoutes and a branch in onSessionEvent.
    logMsg("navigator create...");
    for (const char* name : kSessionRoutes)
        eventSign(name, &BVVNavigator::onSessionEvent);
    eventSign(eventNavigation, &BVVNavigator::onNavigation);
    eventSign(eventNavbar, &BVVNavigator::onNavbar);
    logMsg("navigator create ok");
    return true;
}

// With a web resource, true means only that loading has begun; the outcome follows as eventInit.
bool BVVNavigator::onNavigatorStart()
{
    if (!init()) {
        logMsg("navigator init failed");
        return false;
    }
    return true;
}

// Both texts are built anew, so a later call replaces the earlier result. Version "2.1" with build
// "345" and date "May" gives "v.2.1.345 - May" and the short form "2.1.345"; a text that cannot be
// loaded is left out together with its separator.
void BVVNavigator::setVersion(const std::string& version)
{
    // init passes host.version itself, so this can be a self-assignment, which leaves the string
    // unchanged.
    host.version = version;
    m_version = "v." + version;
    m_versionShort = version;
    if (auto& res = Common::BVRuntime::current().resources()) {
        if (auto build = res->loadText("version/build")) {
            m_version += "." + *build;
            m_versionShort += "." + *build;
        }
        if (auto date = res->loadText("version/date"))
            m_version += " - " + *date;
    }
}

// The built-in resource is loaded and reported before the return, while a web load returns true at
// once and is reported by onInit. A web load that cannot start and a built-in resource that
// loadData refuses both fall through to the failure at the end, so eventInit is sent there with
// error 1.
bool BVVNavigator::init()
{
    logMsg("init try...");
    eventSend(eventInitTry, nullptr, 0);
    setVersion(host.version);
    if (host.isDlc && host.isDlc()) {
        logMsg("fromWebResource...");
        auto tree = Common::BVData::bvData();
        // The load may finish after the navigator has been destroyed. The callback therefore tests
        // the token first and touches this only while it has not expired.
        auto cb = Common::BVCallback::bvCallback(
            Common::BVAction::fn([this, guard = token()](const Common::BVEventPtr& e) {
                if (!guard.expired())
                    onInit(e);
            }),
            nullptr);
        if (tree->fromWebResource(std::string(resourcePath) + ".xml", cb))
            return true;
    } else {
        logMsg("fromResource...");
        auto tree = Common::BVData::bvData();
        if (tree->fromResource(resourcePath)) {
            loadData(tree);
            if (m_data) {
                eventSend(eventInit, nullptr, 0);
                return true;
            }
        }
    }
    logMsg("init failed");
    eventSend(eventInit, nullptr, 1);
    return false;
}

// Starts from the event's own error, or 1 without an event. An event that reports success but
// carries no BVData, or data that loadData refuses, is changed to 1 so that listeners to eventInit
// do not take it for a usable resource.
void BVVNavigator::onInit(const Common::BVEventPtr& e)
{
    int64_t error = e ? e->m_error : 1;
    auto tree = e ? e->dataAs<Common::BVData>() : nullptr;
    if (e && e->isOk() && tree) {
        loadData(tree);
        if (m_data)
            logMsg("init ok");
        else
            error = 1;
    } else {
        if (e && e->isOk())
            error = 1;
        logMsg("init failed");
    }
    eventSend(eventInit, nullptr, error);
}

// Picks the data in two steps: the pad or phone node if the resource has it, otherwise the root,
// and inside that the node named after the edition, otherwise "universal". The result is reported
// through m_data, which the callers test afterwards.
void BVVNavigator::loadData(const Common::BVDataPtr& data)
{
    if (!data)
        return;
    auto device = BVVDevice::current();
    auto chosen = data;
    if (device.isPad() && data->isNode("pad"))
        chosen = data->node("pad");
    else if (device.isPhone() && data->isNode("phone"))
        chosen = data->node("phone");
    auto edition = !host.targetName.empty() ? chosen->node(host.targetName) : nullptr;
    if (!edition)
        edition = chosen->node("universal");
    if (!edition) {
        // A resource without the edition's node cannot route anything: refused, start fails.
        logErr("navigator resource has neither '" + host.targetName + "' nor 'universal'");
        // A null m_data is the only sign of refusal the callers get, so it must also replace data
        // kept from an earlier load.
        m_data = nullptr;
        return;
    }
    m_data = chosen;
    m_defaultScene = edition->attrStr("defaultScene").value_or("");
    m_lobbyScene = edition->attrStr("lobbyScene").value_or("BVSLobby");
    m_routable.insert(lower(m_lobbyScene));
    if (!m_defaultScene.empty())
        m_routable.insert(lower(m_defaultScene));
    // The loop below skips names and locations already present, so without clearing, a second load
    // would reject the very targets it is meant to refresh.
    m_targets.clear();
    m_targetPaths.clear();
    m_targetLocations.clear();
    if (auto targets = chosen->node("targets"))
        for (int32_t i = 0; i < targets->nodeCount(); ++i) {
            auto t = targets->node(i);
            auto name = t->attrStr("name").value_or("");
            auto location = t->attrStr("location");
            // The first entry with a given name or location wins. The name must not be empty,
            // whereas the location only has to be present.
            if (name.empty() || !location || m_targets.count(name) || m_targetLocations.count(*location)) {
                logErr("navigator target " + std::to_string(i) + " skipped: name or location missing or repeated");
                continue;
            }
            m_targets[name] = t->attrStr("target").value_or("");
            m_targetPaths[name] = t->attrStr("targetPath").value_or("");
            m_targetLocations[*location] = name;
            m_routable.insert(lower(m_targets[name]));
        }
    // Read from the root rather than from the chosen device node, so the other applications are
    // the same on pad and phone.
    m_dataOther = data->node("app");
    // Application start: the splash screen drives the rest.
    auto storage = BVVPrefabStorage::getInstance();
    // This happens inside loadData, so the splash screen is requested before init or onInit sends
    // the successful eventInit.
    gotoSceneNoAnimInternal(storage ? storage->sceneAppLoad : nullptr, nullptr);
}

// An unknown name and a target without that attribute both give an empty string.
std::string BVVNavigator::target(const std::string& name) const
{
    auto it = m_targets.find(name);
    return it != m_targets.end() ? it->second : std::string();
}

std::string BVVNavigator::targetPath(const std::string& name) const
{
    auto it = m_targetPaths.find(name);
    return it != m_targetPaths.end() ? it->second : std::string();
}

bool BVVNavigator::isRoutable(const std::string& screen) const { return m_routable.count(lower(screen)) > 0; }

// ---- Screens

std::shared_ptr<BVVLayout> BVVNavigator::gotoDefaultScene()
{
    // The resource's default screen has priority; the startScene hook is asked only when the
    // resource leaves it empty. With neither, nothing is opened and null is returned.
    std::string name = m_defaultScene;
    if (name.empty() && host.startScene)
        name = host.startScene();
    if (name.empty())
        return nullptr;
    return gotoScene(name);
}

// The load event is signed and the request stored before the hook is called, so an event sent from
// within that call already finds both. The flag keeps the handler signed only once: if B is
// requested while A is pending, the next load event continues with B.
void BVVNavigator::startDownload(const std::string& kind, const std::string& asset, const std::string& name,
                                 const Common::BVObjectPtr& context, int method)
{
    if (!m_waitingForAsset) {
        eventSign(kAssetLoad, &BVVNavigator::onSceneAssetLoad);
        m_waitingForAsset = true;
    }
    // One request at a time: a later one replaces it.
    pendingScene = name;
    pendingContext = context;
    pendingMethod = method;
    if (host.download)
        host.download(kind, asset);
}

// The method is kept with a download so that onSceneAssetLoad can repeat the request in the same
// way. It repeats 1 with gotoScene and 2 without animation; the 3 used here for silent pushes and
// the 0 used by resolves are not repeated. The result can be null, when the storage or the
// template to return is not set.
Platform::BVTemplatePtr BVVNavigator::SceneNomByName(const std::string& name, const Common::BVObjectPtr& context,
                                                     int method)
{
    auto storage = BVVPrefabStorage::getInstance();
    if (!storage)
        return nullptr;
    auto key = lower(name);
    if (storage->sceneNotFound && key == lower(storage->sceneNotFound->name()))
        return storage->sceneNotFound;
    if (storage->sceneAppLoad && key == lower(storage->sceneAppLoad->name()))
        return storage->sceneAppLoad;
    auto available = [&](const char* kind, const std::string& n) { return host.hasAsset && host.hasAsset(kind, n); };
    auto included = [&](const std::string& h) { return host.isIncludedGame && host.isIncludedGame(h); };
    // The game screen is shared by all games, so finding its template says nothing about one
    // game's asset. The handle is therefore checked before the template lookup. The text
    // "/chess/5/2" yields "chess"; any other context is passed to contextHandle. Without a handle,
    // or when the game is included or has no available asset, the name is resolved like any other
    // screen.
    if (key == "bvsgame") {
        std::optional<std::string> handle;
        if (auto v = std::dynamic_pointer_cast<BVVNavigatorValue>(context)) {
            auto parts = split(v->key(), '/');
            if (parts.size() > 2)
                handle = parts[1];
        } else if (host.contextHandle && context) {
            handle = host.contextHandle(context);
        }
        if (handle && !included(*handle) && available("game", *handle)) {
            logMsg("!!! downloadGame");
            startDownload("game", *handle, name, context, method);
            return storage->sceneDownloading;
        }
    }
    // A stored template wins over a downloadable asset. The storage is asked with the lower-cased
    // key, while the asset lookup below receives the name as the caller wrote it.
    if (auto t = storage->scene(key)) {
        logMsg("!!! module is on scene");
        return t;
    }
    if (available("scene", name)) {
        startDownload("scene", name, name, context, method);
        return storage->sceneDownloading;
    }
    return storage->sceneNotFound;
}

void BVVNavigator::onSceneAssetLoad(const Common::BVEventPtr&)
{
    // Unsigned and cleared before the screen is reopened, because reopening can start another
    // download, which must be able to sign the handler again.
    eventUnsign(kAssetLoad, &BVVNavigator::onSceneAssetLoad);
    m_waitingForAsset = false;
    // Local copies, since a download started while reopening overwrites the pending fields.
    auto name = pendingScene;
    auto context = pendingContext;
    // The silent step back takes the downloading screen off the stack before the wanted one is
    // pushed, so going back later does not lead to it.
    if (pendingMethod == 2) {
        backSceneSilentInternal();
        gotoSceneNoAnimInternal(SceneNomByName(name, context, 2), context);
    } else if (pendingMethod == 1) {
        backSceneSilentInternal();
        gotoScene(name, context);
    }
}

// ---- Routing

BVVSceneBase* BVVNavigator::top() const { return layouts().empty() ? nullptr : LastSceneInStack(); }

// Gives an empty string for an empty stack or a layout without a node, which matches none of the
// screen names it is compared with.
std::string BVVNavigator::topName() const
{
    auto& l = layouts();
    auto n = !l.empty() && l.back() ? l.back()->node() : nullptr;
    return n ? lower(n->name()) : std::string();
}

// The wait belongs to whichever layout is on top at the moment of the call, so waitHide has to run
// before another screen is pushed, as the session handlers do.
void BVVNavigator::waitShow(const char* label)
{
    if (!layouts().empty() && layouts().back())
        layouts().back()->waitShow(label);
}

void BVVNavigator::waitHide()
{
    if (!layouts().empty() && layouts().back())
        layouts().back()->waitHide();
}

// Asks through SceneNomByName, so a screen available only as an asset already has its download
// requested here. The downloading template counts as resolved, and the caller's following goto
// replaces the stored request with its own method and context.
bool BVVNavigator::resolves(const std::string& name)
{
    auto storage = BVVPrefabStorage::getInstance();
    auto t = SceneNomByName(name, nullptr, 0);
    return t && !(storage && t == storage->sceneNotFound);
}

void BVVNavigator::fatal(const char* log, const std::vector<std::string>& list, const char* context)
{
    logErr(log, "red");
    scenePopToAndPush(list, "BVSFatal", context ? navigatorText(context) : nullptr);
}

// Two codes have screens of their own and are tested first. Other values below 1 open nothing;
// positive ones end on the error screen, with the code adjusted when it is not a known error.
void BVVNavigator::sessionCreate(const Common::BVEventPtr& e)
{
    waitHide();
    int64_t error = e->m_error;
    if (error == 10008) {
        gotoScene("BVSUpdate");
        return;
    }
    if (error == 10007) {
        gotoScene("BVSEmergency");
        return;
    }
    if (error < 1)
        return;
    int64_t code = error;
    // An unknown error is replaced by a code chosen from the screen the logon was started on. The
    // order of the tests matters: "bvslogonlast" contains both "last" and "logon" and must get
    // 10016, not 10005.
    if (!Common::BVError::knownError(error)) {
        auto* s = top();
        auto n = s && s->node() ? lower(s->node()->name()) : std::string();
        auto has = [&](const char* w) { return n.find(w) != std::string::npos; };
        if (has("gamecenter") || has("google"))
            code = 10014;
        else if (has("last"))
            code = 10016;
        else if (has("social"))
            code = 10017;
        else if (has("register"))
            code = 10004;
        else if (has("logon"))
            code = 10005;
        else
            code = 1;
    }
    gotoScene("BVSError", navigatorCode(code));
}

void BVVNavigator::onSessionEvent(const Common::BVEventPtr& e)
{
    if (!e)
        return;
    const std::string& n = e->m_name;
    // Taken once, before any branch changes the stack. It is null when no screen is open, so each
    // branch that uses it checks it.
    auto* s = top();
    if (n == "/event/session/create/try" || n == "/event/session/secret/try") {
        waitShow("wait.SessionOpen");
    } else if (n == "/event/session/secret") {
        waitHide();
        if (e->m_error > 0)
            gotoScene("BVSError", navigatorCode(10017));
    } else if (n == "/event/session/balance/update2") {
        // The balance hook is skipped only when a game screen is on the stack and the handle found
        // belongs to a casino or slot game. A room without a game, or an unset hook, leaves the
        // flag false.
        bool casino = false;
        if (auto h = isGameRoom(); h && isGame())
            casino = host.isCasinoOrSlotGame && host.isCasinoOrSlotGame(*h);
        if (e->m_data && !casino && host.playBalancePlus)
            host.playBalancePlus();
    } else if (n == "/event/session/location") {
        // A missing payload becomes an empty path, which location() answers by keeping the current
        // screen.
        auto v = e->dataAs<Common::BVMObject>();
        location(v ? v->key() : std::string());
    } else if (n == "/event/session/create") {
        sessionCreate(e);
    } else if (n == "/event/session/logout/try") {
        waitShow("wait.Logout");
    } else if (n == "/event/session/logout") {
        waitHide();
        if (e->isOk()) {
            scenePopToAndPush({"BVSEnter"}, "BVSLogonLast");
        } else {
            logErr("logout - fatal", "red");
            scenePopToAndPush({"BVSEnter"}, "BVSFatal");
        }
    } else if (n == "/event/session/sleep/try" || n == "/event/session/sleep" || n == "/event/session/wake/try" ||
               n == "/event/session/wake") {
        // Sleep and wake events that carry an error are not passed on; the disconnect and
        // reconnect branches below forward theirs without looking at the error.
        if (!s || e->isError())
            return;
        if (n == "/event/session/sleep/try")
            s->sleepTry();
        else if (n == "/event/session/sleep")
            s->sleep();
        else if (n == "/event/session/wake/try")
            s->wakeTry();
        else
            s->wake();
    } else if (n == "/event/session/disconnect/try") {
        if (s)
            s->disconnectTry();
    } else if (n == "/event/session/disconnect") {
        if (s)
            s->disconnect();
    } else if (n == "/event/session/reconnect/try") {
        if (s)
            s->reconnectTry();
    } else if (n == "/event/session/reconnect") {
        if (s)
            s->reconnect();
    } else if (n == "/event/session/lost") {
        fatal("lost - fatal", {"BVSLogonLast", "BVSEnter"}, nullptr);
    } else if (n == "/event/session/user/ban") {
        gotoScene("BVSFatal", navigatorText("errors.errorBan"));
    } else if (n == "/event/session/block") {
        fatal("block - fatal", {"BVSLogonLast", "BVSEnter"}, "errors.errorBlock");
    } else if (n == "/event/session/user/drop") {
        fatal("drop - fatal", {"BVSLogonLast", "BVSEnter"}, "errors.errorDrop");
    } else if (n == "/event/session/user/kill") {
        fatal("kill - fatal", {"BVSLogonLast", "BVSEnter"}, "errors.errorKill");
    } else if (n == "/event/session/user/timeout") {
        fatal("timeout - fatal", {"BVSLogonLast", "BVSEnter"}, "errors.errorTimeout");
    } else if (n == "/event/session/expire") {
        logErr("expire - fatal", "red");
        scenePopToAndPush({"BVSEnter"}, "BVSLogonLast");
    } else if (n == "/event/application/sleep" || n == "/event/application/wake") {
        // A screen that is alone on the stack is not told about the application's sleep and wake.
        if (sceneCount() > 1 && s) {
            if (n == "/event/application/sleep")
                s->appSleep();
            else
                s->appWake();
        }
    }
}

// The payload's key is a command word; a missing payload gives an empty word, and unknown words do
// nothing.
void BVVNavigator::onNavigation(const Common::BVEventPtr& e)
{
    auto v = e ? e->dataAs<Common::BVMObject>() : nullptr;
    std::string word = v ? v->key() : std::string();
    auto* s = top();
    auto me = [&] { return host.ownUser ? host.ownUser() : nullptr; };
    if (word == "info") {
        if (s)
            s->infoButtonPress();
    } else if (word == "awards") {
        gotoScene("BVSUserAward", me());
    } else if (word == "awards2") {
        if (s)
            s->turnOffAwardNotification();
        // Receiving comes before the question whether the user has awards, so the answer can
        // already reflect it. The gifts branch keeps the same order.
        if (host.receiveAwards)
            host.receiveAwards();
        if (s && host.ownHasAwards && host.ownHasAwards())
            s->messageButtonPress();
    } else if (word == "gifts") {
        gotoScene("BVSUserGift", me());
    } else if (word == "gifts2") {
        if (s)
            s->turnOffGiftNotification();
        if (host.receiveGifts)
            host.receiveGifts();
        if (s && host.ownHasGifts && host.ownHasGifts())
            s->messageButtonPress();
    } else if (word == "bank" || word == "status") {
        if (s)
            s->bankButtonPress();
    } else if (word == "contact") {
        if (s)
            s->messageButtonPress();
    } else if (word == "profile") {
        gotoScene("bvsprofile");
    } else if (word == "profile2") {
        if (s)
            s->profileButtonPress();
    } else if (word == "rating") {
        if (s)
            s->topButtonPress();
    } else if (word == "rotate") {
        // The 2 passed here matches the push without animation, so a download needed for this
        // screen would resume in the same way.
        gotoSceneNoAnimInternal(SceneNomByName("bvsrotate", nullptr, 2), nullptr);
    } else if (word == "bugreport") {
        gotoScene("bvsbugreport");
    }
}

void BVVNavigator::onNavbar(const Common::BVEventPtr& e)
{
    auto v = e ? e->dataAs<Common::BVMObject>() : nullptr;
    if (v && v->key() == "back")
        if (auto* s = top())
            s->backButtonPress();
}

// Searches from the top down and pops silently to the nearest lobby or quick screen: lobby, room,
// game becomes lobby. Reaching "bvsapploadweb" first leaves the stack as it is, and if none of the
// three is found the lobby screen is opened on top.
void BVVNavigator::untilLobbyOrQuick()
{
    auto name = topName();
    if (name == "bvslobby" || name == "bvsquick")
        return;
    auto& l = layouts();
    for (size_t i = l.size(); i-- > 0;) {
        auto n = l[i] && l[i]->node() ? lower(l[i]->node()->name()) : std::string();
        if (n == "bvslobby" || n == "bvsquick") {
            // The count check keeps the last screen on the stack, so the loop ends even if the
            // name is never reached.
            while (sceneCount() > 1 && topName() != n)
                backSceneSilentInternal();
            return;
        }
        if (n == "bvsapploadweb")
            return;
    }
    gotoScene(m_lobbyScene);
}

// The number of pieces decides how deep the path leads. "BVSProfile" opens that screen, "/chess"
// stops at the lobby, "/chess/5" opens the room and "/chess/5/2" goes on to the game.
void BVVNavigator::location(const std::string& path)
{
    // No handle in the logon answer: the user stays where they are.
    if (path.empty()) {
        logMsg("location empty - screen kept");
        return;
    }
    auto parts = split(path, '/');
    if (parts.size() == 1) {
        // Only screens the resource or the routing names can be opened from outside.
        if (!isRoutable(path)) {
            logErr("location '" + path + "' refused: not a routed screen");
            return;
        }
        gotoScene(path);
        return;
    }
    untilLobbyOrQuick();
    if (parts.size() < 3)
        return;
    const std::string& handle = parts[1];
    // The lookup path is rebuilt from handle and room alone, so "/chess/5/2" asks for "/chess/5".
    // When no room is found, or the hook is unset, the user stays where untilLobbyOrQuick left
    // them.
    auto room = host.roomByPath ? host.roomByPath("/" + handle + "/" + parts[2]) : nullptr;
    if (!room)
        return;
    if (parts.size() == 3) {
        if (resolves("BVSRoom"))
            gotoScene("BVSRoom", room);
        return;
    }
    // The room is placed silently beneath the game, so the stack is the same as if the user had
    // entered through it. Tunnel games get no room screen, although the room must still have been
    // found above.
    if (!(host.isTunnelGame && host.isTunnelGame(handle)) && resolves("BVSRoom"))
        gotoSceneSilentInternal(SceneNomByName("BVSRoom", room, 3), room);
    // The whole path is the context, because SceneNomByName takes the game's handle from its
    // second piece.
    if (resolves("BVSGame"))
        gotoScene("BVSGame", navigatorText(path));
}

// Expects exactly three pieces: "chess.5.12" means handle "chess", room 5 and table 12. Anything
// else is refused before the stack is touched.
void BVVNavigator::passToLocation(const std::string& path)
{
    auto parts = split(path, '.');
    if (parts.size() != 3) {
        logErr("passToLocation '" + path + "' refused: not handle.room.table");
        return;
    }
    // Unlike untilLobbyOrQuick this opens no lobby; without one on the stack it pops down to the
    // last remaining screen and continues from there.
    while (sceneCount() > 1 && topName() != "bvslobby" && topName() != "bvsquick")
        backSceneSilentInternal();
    int32_t room = Common::BVCommon::stringToInt(parts[1]);
    int32_t table = Common::BVCommon::stringToInt(parts[2]);
    if (resolves("BVSRoom") && host.newRoom) {
        auto r = host.newRoom(parts[0], room);
        gotoSceneSilentInternal(SceneNomByName("BVSRoom", r, 3), r);
    }
    if (resolves("BVSTableInfo") && host.newTable)
        gotoScene("BVSTableInfo", host.newTable(parts[0], room, table));
}

// Looks at the whole stack, so a game covered by another screen still counts. The match on "Game"
// is case-sensitive and accepts it anywhere in the name.
bool BVVNavigator::isGame() const
{
    for (auto& l : layouts())
        if (auto* s = l ? l->scene() : nullptr)
            if (s->node() && s->node()->name().find("Game") != std::string::npos)
                return true;
    return false;
}

// Searches from the top down and returns the first handle the hook supplies. A room or game screen
// that yields none does not end the search, so one further down can still answer.
std::optional<std::string> BVVNavigator::isGameRoom() const
{
    auto& l = layouts();
    for (size_t i = l.size(); i-- > 0;) {
        auto* s = l[i] ? l[i]->scene() : nullptr;
        if (!s || !s->node())
            continue;
        auto& n = s->node()->name();
        if (n.find("Room") != std::string::npos || n.find("Game") != std::string::npos)
            if (host.screenHandle)
                if (auto h = host.screenHandle(s))
                    return h;
    }
    return std::nullopt;
}

// The press is dropped, not queued, while noAnimPlaying() is false, so a screen is not asked to go
// back in the middle of a transition.
void BVVNavigator::onHardBackButtonPress()
{
    if (!noAnimPlaying())
        return;
    if (auto* s = top())
        s->hardBackButtonPress();
}

void BVVNavigator::onDoubleHardBackButtonPress()
{
    if (host.showExitConfirmation)
        host.showExitConfirmation();
}

} // namespace BV::Views
