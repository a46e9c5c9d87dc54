/*
 * Classifies the device screen, sets up the canvas for it and runs the application's life cycle
 * from the scene's callbacks. sceneUpdate starts the root when needed, then passes on the frame,
 * the Escape key, the support key chord and the back arrow. start, the end of a rotation and a
 * changed window size all go through applyCanvas, which publishes type, screen class, orientation
 * and scale to the views. These facts must therefore be set before applyCanvas, and applyCanvas
 * must run before the application is started. The running root is found through a registry slot
 * that start claims and stop or the destructor clears.
 */
#include "app/BVVRoot.h"

#include "app/BVApplication.h"
#include "app/BVApplicationRegistry.h"
#include "app/BVConfig.h"
#include "app/BVTracker.h"
#include "social/BVSocialLink.h"

#include "platform/device/BVPlatform.h"
#include "platform/device/BVScreen.h"
#include "platform/scene/BVScene.h"
#include "ui/media/sound/BVAbstractSoundPlayer.h"
#include "ui/media/sound/BVVSoundPlayer.h"
#include "platform/scene/BVCanvas.h"
#include "ui/modals/BVVModalManager.h"
#include "ui/modals/BVVModalYesNo.h"
#include "ui/navigation/BVVLayoutScaling.h"
#include "ui/navigation/BVVNavigator.h"
#include "ui/navigation/BVVSceneBase.h"
#include "ui/style/BVVKit.h"
#include "platform/scene/BVControls.h"
#include "ui/templates/BVVDevice.h"

#include "core/BVCallback.h"
#include "core/BVCommon.h"
#include "core/BVEvent.h"
#include "core/BVEventManager.h"
#include "core/BVRuntime.h"

#include <algorithm>
#include <cmath>

namespace BV::Modules {

using Common::BVCommon;
using Platform::BVKey;

namespace {

// Receives the root's callbacks and stands for the root as an event sender.
class BVVRootReceiver : public Common::BVObject {
public:
    // Callbacks are bound to this shared object and not to the root, which is not held by a shared
    // pointer here. One that arrives after the root is gone finds a null m_root and does nothing.
    explicit BVVRootReceiver(BVVRoot* root) : BVObject("BVVRoot"), m_root(root) {}
    void onSentLog(const Common::BVEventPtr& e)
    {
        if (m_root)
            m_root->onSentLog(e);
    }
    BVVRoot* m_root;
};

// The order must stay ascending, because scaleFor stops at the first candidate that does not fit.
constexpr int32_t kScaleCandidates[] = {1, 2, 3, 4, 6, 8};

// The event system's selection counts as text being edited when it is an input field.
bool isEditingInputField(const Platform::BVNodePtr& selected)
{
    if (!selected)
        return false;
    // A disabled or hidden input field does not count, so Escape then goes to the application
    // instead of just clearing the selection.
    for (const auto& c : selected->components())
        if (c->typeName() == "BVInputField" && c->isActiveAndEnabled())
            return true;
    return false;
}

} // namespace

BVVRoot::BVVRoot() : BVComponent("BVVRoot"), m_receiver(std::make_shared<BVVRootReceiver>(this)) {}

BVVRoot::~BVVRoot()
{
    // The back pointer is cleared first, since callbacks still under way may keep the receiver
    // alive longer than the root.
    static_cast<BVVRootReceiver*>(m_receiver.get())->m_root = nullptr;
    // The slot is looked up by the runtime remembered in start, as another runtime may be current
    // by now. A root that has already stopped, or whose slot names another root, leaves the
    // registry alone.
    auto* slot = BVApplicationRegistry::find(m_runtime);
    if (slot && slot->root == this) {
        slot->root = nullptr;
        BVApplicationRegistry::release(m_runtime);
    }
}

BVVRoot* BVVRoot::current()
{
    auto* slot = BVApplicationRegistry::peek();
    return slot ? slot->root : nullptr;
}

void BVVRoot::log(const std::string& text) const
{
    BVCommon::log(std::string("BVVRoot"), text);
}

void BVVRoot::console(const std::string& text) const
{
    // The console hook is optional; without one the text is dropped.
    if (m_platform.console)
        m_platform.console(text);
}

// ---- Screen facts

std::shared_ptr<Platform::BVScreen> BVVRoot::deviceScreen() const
{
    auto platform = Platform::BVPlatform::current();
    return platform ? platform->screen() : nullptr;
}

bool BVVRoot::isMobilePlatform() const
{
    auto platform = Platform::BVPlatform::current();
    // Without a platform the device counts as mobile. As dpi() is then 0, classify makes it a
    // phone.
    return !platform || platform->profile().mobile;
}

float BVVRoot::dpi() const
{
    auto s = deviceScreen();
    return s ? s->dpi() : 0.0f;
}

int32_t BVVRoot::width() const
{
    auto s = deviceScreen();
    // Without a screen the size is 0, which makes start() refuse and keeps sceneUpdate from
    // following the window size.
    return s ? s->width() : 0;
}

int32_t BVVRoot::height() const
{
    auto s = deviceScreen();
    return s ? s->height() : 0;
}

std::string BVVRoot::typeName(BVTType type)
{
    switch (type) {
    case BVTTypePhone:
        return "BVTTypePhone";
    case BVTTypePad:
        return "BVTTypePad";
    case BVTTypePc:
        return "BVTTypePc";
    default:
        return "BVTTypeUnknown";
    }
}

std::string BVVRoot::screenName(BVTScreen screen)
{
    switch (screen) {
    case BVTScreenOrdinary:
        return "BVTScreenOrdinary";
    case BVTScreenWide:
        return "BVTScreenWide";
    case BVTScreenLong:
        return "BVTScreenLong";
    default:
        return "BVTScreenUnknown";
    }
}

std::string BVVRoot::orientationName(BVTOrientation orientation)
{
    switch (orientation) {
    case BVTOrientationUniversal:
        return "BVTOrientationUniversal";
    case BVTOrientationLandscape:
        return "BVTOrientationLandscape";
    case BVTOrientationPortrait:
        return "BVTOrientationPortrait";
    default:
        return "BVTOrientationUnknown";
    }
}

// ---- Classification and scale

namespace {
bool padByDiagonal(int32_t width, int32_t height, float dpi)
{
    double w = width;
    double h = height;
    // The diagonal in inches decides. 1536 by 2048 at 264 dpi has a diagonal of 2560 pixels, about
    // 9.7 inches, and is a pad; 1080 by 1920 at 400 dpi has about 5.5 inches and is not. The dpi
    // must be above 0, which both callers check first. Doubles keep the squares from overflowing.
    return std::sqrt(w * w + h * h) / static_cast<double>(dpi) >= 6.9;
}

BVVRoot::BVTScreen screenClass(int32_t width, int32_t height, BVVRoot::BVTScreen otherwise)
{
    float w = static_cast<float>(width);
    float h = static_cast<float>(height);
    // 1080 by 1920 has a ratio of 1.78 and is long, 1920 by 1080 is wide. 1024 by 768, and a ratio
    // of exactly 1.5, get the fallback: classify passes the ordinary class, rotateEnd the class
    // the screen had before.
    if (h / w > 1.5f)
        return BVVRoot::BVTScreenLong;
    if (w / h > 1.5f)
        return BVVRoot::BVTScreenWide;
    return otherwise;
}
} // namespace

BVVRoot::Classification BVVRoot::classify(int32_t width, int32_t height, float dpi, bool mobile, bool editor)
{
    Classification c;
    // The editor leaves the type unknown, so applyCanvas keeps the scaler's reference size and
    // scaleFor uses its default minimum. A desktop window is judged by shape alone: wider than
    // high is a pad, anything else a phone. The PC type is not chosen here.
    if (editor)
        c.type = BVTTypeUnknown;
    else if (mobile)
        c.type = dpi > 0.0f && padByDiagonal(width, height, dpi) ? BVTTypePad : BVTTypePhone;
    else
        c.type = width > height ? BVTTypePad : BVTTypePhone;
    c.screen = screenClass(width, height, BVTScreenOrdinary);
    float w = static_cast<float>(width);
    float h = static_cast<float>(height);
    // A square screen counts as landscape, since both ratios are 1.
    c.orientation = h / w <= w / h ? BVTOrientationLandscape : BVTOrientationPortrait;
    // The scale depends on the three values above, so it has to be worked out last.
    c.scale = scaleFor(width, height, c.type, c.screen, c.orientation);
    return c;
}

float BVVRoot::scaleFor(int32_t width, int32_t height, BVTType type, BVTScreen screen, BVTOrientation orientation)
{
    // The minimum is the smallest logical size the interface may be scaled down to. This portrait
    // pair stands for an unknown type and for portrait screens that are not wide.
    int32_t minWidth = 576;
    int32_t minHeight = 1024;
    if (type != BVTTypeUnknown) {
        if (screen == BVTScreenWide) {
            // Wide screens take the small portrait minimum, not the landscape one, so they
            // reach the higher scales (and the sharper pictures) at smaller sizes.
            minWidth = 320;
            minHeight = 480;
        } else if (orientation == BVTOrientationLandscape) {
            minWidth = 1024;
            minHeight = 576;
        }
    }
    int32_t scale = 1;
    for (int32_t k : kScaleCandidates) {
        // The largest whole factor that still leaves the minimum size wins. A wide 1920 by 1080
        // gives 960 by 540 at 2, which fits 320 by 480, but a height of only 360 at 3, so the
        // scale is 2. A portrait 1080 by 1920 has a height of 960 at 2, below 1024, and stays at
        // 1. A screen smaller than the minimum also gets 1.
        if (height / k < minHeight || width / k < minWidth)
            break;
        scale = k;
    }
    return static_cast<float>(scale);
}

// ---- Engine entry points

void BVVRoot::sceneAwake()
{
    m_platform.runInBackground = true;
    m_platform.targetFrameRate = -1;
}

void BVVRoot::sceneUpdate()
{
    // A start that fails for want of a screen size leaves no current root, so the next frame tries
    // again. With m_touchToStart set, the root waits for onCreateTouch.
    if (!m_touchToStart && !current()) {
        log("root try to start");
        start();
        log("root started");
        return;
    }
    // A desktop window that changed size is a screen of a new size: the canvas follows it, so
    // the screens lay themselves out again (the screen watcher tells them).
    if (scene() && m_type != BVTTypeUnknown && width() > 0 && height() > 0 &&
        (width() != m_appliedWidth || height() != m_appliedHeight))
        applyCanvas();
    auto app = BVApplication::app();
    // While the application is missing, inactive or not yet created, Escape, the support chord and
    // the back arrow are skipped along with the update.
    if (!app || !app->isActive() || !app->isCreate())
        return;
    app->update();

    if (auto* sc = scene()) {
        auto& input = sc->input();
        if (input.getKeyDown(BVKey::Escape)) {
            // The first Escape only leaves the text field; the next one reaches the application as
            // an event. The receiver is the sender because the bus takes a shared object.
            if (isEditingInputField(input.selected())) {
                input.setSelected(nullptr);
            } else if (auto* bus = Common::BVEventManager::manager()) {
                bus->eventSend(m_receiver, BVApplication::eventEscape, nullptr, 0);
            }
        }
        supportChord();
    }
    followBackArrow();
}

namespace {

// The screen's back arrow: the first shown node of the bars' names with a button that takes
// presses; none when the screen has none.
Platform::BVNodePtr backArrowUnder(const Platform::BVNodePtr& from)
{
    // A hidden start node ends the search at once, and hidden branches are skipped below, so a
    // covered bar does not supply the arrow.
    if (!from || !from->activeInHierarchy())
        return nullptr;
    for (const auto& c : from->children()) {
        if (!c->activeInHierarchy())
            continue;
        // A node with the right name but without a button that takes presses is no hit; the search
        // goes on among its children and then its siblings.
        if (c->name() == "BackButton" || c->name() == "backButton")
            if (auto b = c->component<Platform::BVButton>(); b && b->isInteractable())
                return c;
        if (auto deeper = backArrowUnder(c))
            return deeper;
    }
    return nullptr;
}

bool under(const Platform::BVNodePtr& n, const Platform::BVNodePtr& top)
{
    // The walk starts at the node itself, so a node counts as being under itself.
    for (auto p = n; p; p = p->parent())
        if (p == top)
            return true;
    return false;
}

} // namespace

void BVVRoot::followBackArrow()
{
    // A modal on top covers the back arrow of the screen below it. While that modal answers the
    // back action, a button of the root lies over the arrow's place, above the modals, and sends
    // the same event as the Escape key.
    auto canvas = node();
    auto app = BVApplication::app();
    auto modals = app ? app->modalmanager() : nullptr;
    auto nav = app ? app->navigator() : nullptr;
    auto* top = nav && nav->sceneCount() > 0 ? nav->LastSceneInStack() : nullptr;
    auto screen = top ? top->node() : nullptr;
    Platform::BVNodePtr arrow;
    auto topModal = modals && modals->modalCount() > 0 ? modals->modalGet(modals->modalCount() - 1) : nullptr;
    if (canvas && ModalPlace && screen && topModal && topModal->answersBack()) {
        // The arrow found last time is tried first, which saves a walk through the node tree in
        // each frame. It is held weakly and must still be shown, take presses and belong to the
        // top screen.
        arrow = m_backArrow.lock();
        auto b = arrow ? arrow->component<Platform::BVButton>() : nullptr;
        if (!b || !b->isInteractable() || !arrow->activeInHierarchy() || !under(arrow, screen)) {
            // A screen without an arrow is looked through again only now and then.
            arrow = nullptr;
            // After a search without result the next 10 calls only count down, and the one after
            // them searches again.
            if (m_backArrowWait > 0)
                --m_backArrowWait;
            else if (!(arrow = backArrowUnder(screen)))
                m_backArrowWait = 10;
        }
    } else {
        // The wait is cleared as soon as the conditions end, so the next modal gets its search at
        // once.
        m_backArrowWait = 0;
    }
    m_backArrow = arrow;
    if (!arrow) {
        // The button is only hidden, to be used again for the next arrow.
        if (m_backPass)
            m_backPass->setActive(false);
        return;
    }
    if (!m_backPass) {
        m_backPass = canvas->addChild("BackPass");
        // Anchors and pivot lie in the canvas's corner (0, 0), so the position set below is simply
        // the distance from that corner.
        m_backPass->transform().setAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
        m_backPass->transform().setPivot({0.0f, 0.0f});
        auto press = Views::Kit::button(m_backPass, Views::Kit::ButtonKind::Flat);
        // The button's handler holds the receiver weakly and does not capture the root, so a press
        // after the root is gone does nothing.
        std::weak_ptr<Common::BVObject> receiver = m_receiver;
        press->onClick.add([receiver] {
            auto r = receiver.lock();
            if (auto* bus = Common::BVEventManager::manager(); bus && r)
                bus->eventSend(r, BVApplication::eventEscape, nullptr, 0);
        });
    }
    // Just over the modals, under the touch block of a screen change.
    const int32_t above = ModalPlace->siblingIndex() + 1;
    // Moving a node up takes it out of the list first, which shifts those above it down by one.
    // With the modals at 5 and the button at 2, above is 6 but the button must go to 5, as the
    // modals drop to 4. Coming from 9 it goes straight to 6. The indexes compare only if
    // ModalPlace is a direct child of the canvas node.
    if (m_backPass->siblingIndex() != above)
        m_backPass->setSiblingIndex(above > m_backPass->siblingIndex() ? above - 1 : above);
    const auto world = canvas->worldRect();
    const auto scale = canvas->lossyScale();
    const auto r = arrow->worldRect();
    // World units become canvas units: at a scale of 2 an arrow 40 from the canvas corner and 100
    // wide gives position 20 and width 50. With a scale of 0 the division is skipped and the last
    // placement stays.
    if (scale.x > 0.0f && scale.y > 0.0f) {
        m_backPass->transform().setAnchoredPosition({(r.x - world.x) / scale.x, (r.y - world.y) / scale.y});
        m_backPass->transform().setSizeDelta({r.width / scale.x, r.height / scale.y});
    }
    m_backPass->setActive(true);
}

void BVVRoot::sceneDestroy()
{
    // A root that is not the running one must not stop the application of the one that is.
    if (current() == this)
        stop();
}

void BVVRoot::supportChord()
{
    // The scene is used without a check, so this may only be called when there is one, as
    // sceneUpdate does.
    auto& input = scene()->input();
    const BVKey keys[] = {BVKey::Insert, BVKey::RightControl, BVKey::End, BVKey::F12};
    bool anyDown = std::any_of(std::begin(keys), std::end(keys), [&](BVKey k) { return input.getKeyDown(k); });
    bool allHeld = std::all_of(std::begin(keys), std::end(keys), [&](BVKey k) { return input.getKey(k); });
    // All four keys must be held and one of them must have gone down in this very frame. The chord
    // therefore fires once, with the last key, and not in each frame while the keys stay down.
    if (!anyDown || !allHeld)
        return;
    console("system_log");
    auto app = BVApplication::app();
    // The answer comes later through the receiver, which drops it if the root has gone by then.
    if (auto tracker = app ? app->tracker() : nullptr)
        tracker->sendLogToSupport("all", Common::BVCallback::bvCallback(
                                             m_receiver, Common::BVAction::of(&BVVRootReceiver::onSentLog)));
}

void BVVRoot::onSentLog(const Common::BVEventPtr& e)
{
    auto app = BVApplication::app();
    auto manager = app ? app->modalmanager() : nullptr;
    // Without an application or its modal manager the outcome of the upload is not shown. A null
    // event is shown as a failure.
    if (!manager)
        return;
    if (auto modal = manager->modalShow<Views::BVVModalYesNo>(nullptr, true))
        modal->setLabes("Log sent to suport", "ok", "ok", e && e->isOk() ? "success" : "fail");
}

void BVVRoot::onApplicationPause(bool paused)
{
    auto app = BVApplication::app();
    if (!app)
        return;
    if (paused)
        app->sleep();
    else
        app->wake();
}

std::optional<std::string> BVVRoot::onGUI() const
{
    auto& log = Common::BVRuntime::current().log();
    // No value means that the log is not to be drawn, which differs from an empty text, a log that
    // is shown but has no entries.
    if (!log.screen)
        return std::nullopt;
    return log.screenText;
}

// ---- Start and stop

// The views choose their variants by the same facts the canvas follows.
void BVVRoot::publishDevice() const
{
    Views::BVVDevice d;
    // An unknown or universal value leaves the default of BVVDevice in place. stop() uses this to
    // take the device facts back after it has reset its own.
    switch (m_type) {
    case BVTTypePhone: d.type = Views::BVVDevice::Type::Phone; break;
    case BVTTypePad: d.type = Views::BVVDevice::Type::Pad; break;
    case BVTTypePc: d.type = Views::BVVDevice::Type::Pc; break;
    default: break;
    }
    switch (m_screen) {
    case BVTScreenOrdinary: d.screen = Views::BVVDevice::Screen::Ordinary; break;
    case BVTScreenWide: d.screen = Views::BVVDevice::Screen::Wide; break;
    case BVTScreenLong: d.screen = Views::BVVDevice::Screen::Long; break;
    default: break;
    }
    switch (m_orientation) {
    case BVTOrientationPortrait: d.orientation = Views::BVVDevice::Orientation::Portrait; break;
    case BVTOrientationLandscape: d.orientation = Views::BVVDevice::Orientation::Landscape; break;
    default: break;
    }
    Views::BVVDevice::setCurrent(d);
}

void BVVRoot::applyCanvas()
{
    // The device facts go out before the canvas gets its size, because the new size makes the
    // screens lay themselves out, and they choose their variants by these facts.
    publishDevice();
    // With an unknown type there is no matching reference size, so the scaler keeps the values it
    // has.
    if (m_type != BVTTypeUnknown) {
        bool land = m_orientation == BVTOrientationLandscape;
        Config::BVConfig::Reference ref;
        switch (m_type) {
        case BVTTypePad:
            ref = land ? Config::BVConfig::padLandByTarget(m_targetName) : Config::BVConfig::padPortByTarget(m_targetName);
            break;
        case BVTTypePc:
            ref = land ? Config::BVConfig::pcLandByTarget(m_targetName) : Config::BVConfig::pcPortByTarget(m_targetName);
            break;
        default:
            ref = land ? Config::BVConfig::phoneLandByTarget(m_targetName)
                       : Config::BVConfig::phonePortByTarget(m_targetName);
            break;
        }
        m_scaler.referenceWidth = static_cast<float>(ref.x);
        m_scaler.referenceHeight = static_cast<float>(ref.y);
        m_scaler.match = ref.z;
    }
    // The scale is computed again from the current size, but type, screen class and orientation
    // stay as start or a rotation set them.
    m_scale = scaleFor(width(), height(), m_type, m_screen, m_orientation);
    m_scaler.scaleFactor = m_scale;
    // sceneUpdate compares the screen with this size. If it were not stored, a resized window
    // would have its canvas applied again in each frame.
    m_appliedWidth = width();
    m_appliedHeight = height();
    if (auto* sc = scene()) {
        // The canvas runs in constant pixel size: UI units are pixels divided by the scale.
        sc->setSize(widthLogical(), heightLogical());
        sc->input().setDragThreshold(
            static_cast<int32_t>(std::ceil(m_scale * static_cast<float>(startPixelDragThreshold))));
    }
    // Copied before publishScaling, which hands these values to the layouts; onDetectSafeArea also
    // measures with them.
    m_widthReferenceDefault = m_scaler.referenceWidth;
    m_heightReferenceDefault = m_scaler.referenceHeight;
    publishScaling();
}

// The layouts scale the interface through the canvas scaler on the root's node and fall back
// to the reference size chosen here.
void BVVRoot::publishScaling()
{
    auto scaling = Views::BVVLayoutScaling::current();
    scaling->m_widthReferenceDefault = m_widthReferenceDefault;
    scaling->m_heightReferenceDefault = m_heightReferenceDefault;
    scaling->m_cutoutHorizontal = horizontalCutout;
    scaling->m_cutoutVertical = verticalCutout;
    auto n = node();
    // Without a node the layouts still have the reference size and the cutouts; only the scaler
    // stays as it was.
    if (!n)
        return;
    auto canvas = n->component<Platform::BVCanvasScaler>();
    // The scaler component is added once and then updated, so repeated calls do not pile up
    // components.
    if (!canvas)
        canvas = n->addComponent<Platform::BVCanvasScaler>();
    canvas->referenceResolution = {m_scaler.referenceWidth, m_scaler.referenceHeight};
    canvas->match = m_scaler.match;
    scaling->m_scaler = canvas;
}

void BVVRoot::start()
{
    WriteDebug("!!!!!!!!!!!!!!!");
    if (current())
        return;
    log("starting...");
    int32_t w = width();
    int32_t h = height();
    if (w < 1 && h < 1) {
        log("start failed - bad conditions to launch");
        return;
    }

    // From here current() returns this root, so sceneUpdate does not start again and code run
    // while the application is being made can find it. The runtime is remembered so that stop and
    // the destructor reach the same slot.
    BVApplicationRegistry::current().root = this;
    m_runtime = &Common::BVRuntime::current();
    m_scalerTaken = true;
    m_orientation = BVTOrientationUniversal;
    m_type = BVTTypeUnknown;
    m_screen = BVTScreenOrdinary;
    if (auto* sc = scene()) {
        sc->input().setMultiTouch(false);
        startPixelDragThreshold = sc->input().dragThreshold();
    }
    cameraStart();

    Classification c = classify(w, h, dpi(), isMobilePlatform(), m_platform.editor);
    m_type = c.type;
    m_screen = c.screen;
    m_orientation = c.orientation;
    if (auto screen = deviceScreen()) {
        Platform::BVAutoRotation flags;
        bool land = m_orientation == BVTOrientationLandscape;
        // Both directions of the chosen orientation stay allowed, so the device may be turned
        // upside down but not from landscape to portrait.
        flags.landscapeLeft = land;
        flags.landscapeRight = land;
        flags.portrait = !land;
        flags.portraitUpsideDown = !land;
        screen->setAutoRotation(flags);
    }
    // The views read the device facts and the scaling when they are built, so the canvas has to be
    // ready before the application is created.
    applyCanvas();
    log("start ok");

    auto app = BVApplication::appCreate(m_targetName);
    // If creating or starting the application fails, the root stays registered and no sound player
    // is set. sceneUpdate then makes no new attempt and returns early unless an application is
    // active and created.
    if (!app || !app->create() || !app->start(1))
        return;
    app->wake();
    app->open();

    std::shared_ptr<Views::BVVSoundPlayer> player = Sounds ? Sounds->component<Views::BVVSoundPlayer>() : nullptr;
    if (player) {
        player->createFor(m_targetName);
        m_sounds = player;
    } else {
        // Without a player on the Sounds node a plain base player takes its place, so the
        // application has a player object in either case.
        m_sounds = std::make_shared<Views::BVAbstractSoundPlayer>();
    }
    app->setSounds(m_sounds);
    // The social link was installed while the application was made, before its player was:
    // without this the profile's sound switch reaches no player and changes nothing.
    if (auto link = Social::BVSocialLink::current(); link && !link->sounds())
        link->m_sounds = m_sounds;
}

void BVVRoot::stop()
{
    if (!current() || !BVApplication::app())
        return;
    log("stoping...");
    // The application goes first, while the root is still registered, so that its teardown can
    // still reach the root through current().
    BVApplication::appDestroy();
    // The unknown type also keeps sceneUpdate from following the window size after the stop.
    m_type = BVTTypeUnknown;
    m_screen = BVTScreenUnknown;
    m_orientation = BVTOrientationUnknown;
    publishDevice();
    m_scale = 1.0f;
    startPixelDragThreshold = 10;
    m_scalerTaken = false;
    m_sounds.reset();
    cameraStop();
    // Clearing the slot makes current() null again, which allows a later start.
    if (auto* slot = BVApplicationRegistry::find(m_runtime); slot && slot->root == this)
        slot->root = nullptr;
    log("stoped ok");
}

void BVVRoot::onCreateTouch()
{
    WriteDebug("!");
    if (!BVApplication::app()) {
        WriteDebug("!!!!");
        start();
    }
}

void BVVRoot::onDestroyTouch()
{
    if (BVApplication::app())
        stop();
}

// ---- Rotation

void BVVRoot::onRotateTouch()
{
    if (BVApplication::app())
        rotateBegin();
}

void BVVRoot::onRotateTouch(int32_t layout)
{
    if (!BVApplication::app())
        return;
    // The layout is kept, so a later call without an argument uses it again. 0 steps through the
    // variants, 1 is pad landscape, 2 phone landscape and 3 phone portrait; another value keeps
    // type and orientation.
    m_rotationLayout = layout;
    rotateBegin();
}

void BVVRoot::rotateBegin()
{
    log("rotate...");
    if (auto* sc = scene())
        startPixelDragThreshold = sc->input().dragThreshold();
    switch (m_rotationLayout) {
    case 0:
        // On a desktop outside the editor the steps are phone portrait, phone landscape, pad
        // landscape and back to phone portrait. A mobile device takes the pad step only if its
        // diagonal is that of a pad; a smaller one switches between the two phone orientations.
        if (m_orientation == BVTOrientationPortrait) {
            m_orientation = BVTOrientationLandscape;
        } else if (m_type == BVTTypePad) {
            m_type = BVTTypePhone;
            m_orientation = BVTOrientationPortrait;
        } else if (m_platform.editor) {
        } else if (isMobilePlatform()) {
            if (dpi() > 0.0f && padByDiagonal(width(), height(), dpi())) {
                m_type = BVTTypePad;
                m_orientation = BVTOrientationLandscape;
            } else {
                m_type = BVTTypePhone;
                m_orientation = BVTOrientationPortrait;
            }
        } else {
            m_type = BVTTypePad;
            m_orientation = BVTOrientationLandscape;
        }
        break;
    case 1:
        m_type = BVTTypePad;
        m_orientation = BVTOrientationLandscape;
        break;
    case 2:
        m_type = BVTTypePhone;
        m_orientation = BVTOrientationLandscape;
        break;
    case 3:
        m_type = BVTTypePhone;
        m_orientation = BVTOrientationPortrait;
        break;
    default:
        break;
    }
    if (auto screen = deviceScreen())
        screen->setOrientation(m_orientation == BVTOrientationLandscape
                                              ? Platform::BVScreenOrientation::LandscapeLeft
                                              : Platform::BVScreenOrientation::Portrait);
    if (auto* sc = scene()) {
        // rotateEnd reads the screen size, so it waits for the end of the frame in which the
        // orientation was requested. The function holds the bare root pointer, hence the look at
        // the receiver before it is used.
        std::weak_ptr<Common::BVObject> alive = m_receiver;
        sc->atEndOfFrame([this, alive] {
            if (alive.lock())
                rotateEnd();
        });
    } else {
        rotateEnd();
    }
}

void BVVRoot::rotateEnd()
{
    // Only the screen class is read from the new size; type and orientation are the ones
    // rotateBegin chose. A size near square keeps the class it had.
    m_screen = screenClass(width(), height(), m_screen);
    applyCanvas();
    log("rotate ok");
    console("m_type=" + typeName(m_type));
    if (auto app = BVApplication::app()) {
        // The restart comes after applyCanvas, so the application starts again with the new device
        // facts and scale.
        app->stop();
        app->start(1);
    }
}

// ---- Cutouts, touch blocking, debug text

void BVVRoot::onDetectSafeArea()
{
    float inset = 0.0f;
    bool fromCutout = false;
    if (auto screen = deviceScreen()) {
        auto cutouts = screen->cutouts();
        if (!cutouts.empty()) {
            // The last cutout reported is the one used, by its shorter side: 200 by 80 gives an
            // inset of 80. One with a shorter side under 10 is ignored, and the inset then comes
            // from the safe area.
            const auto& last = cutouts.back();
            float side = std::min(last.width, last.height);
            if (side >= 10.0f) {
                inset = side;
                fromCutout = true;
            }
        }
        if (!fromCutout) {
            auto safe = screen->safeArea();
            float minSide = std::min(safe.width, safe.height);
            // The larger offset of the safe area is converted to reference units by the shorter
            // sides. An offset of 60 in an area 720 wide and 1500 high, with a reference of 576 by
            // 1024, gives 60 * 576 / 720 = 48. The test keeps an empty area from dividing by 0.
            if (minSide > 0.0f)
                inset = std::max(safe.x, safe.y) * std::min(m_widthReferenceDefault, m_heightReferenceDefault) /
                        minSide;
        }
    }
    if (m_testCutout)
        inset = 100.0f;
    // Without an inset nothing is touched, so margins and cutout values of an earlier call stay.
    if (!(inset > 0.0f))
        return;
    bool land = m_orientation == BVTOrientationLandscape;
    for (const auto& node : {MainWindow, ModalPlace}) {
        if (!node)
            continue;
        auto& t = node->transform();
        // The inset is taken from both ends, left and right in landscape, bottom and top in
        // portrait, which keeps the content centred. An inset of 48 makes a window 96 units
        // smaller in that direction.
        t.setOffsetMin(land ? Platform::BVVector2{inset, 0.0f} : Platform::BVVector2{0.0f, inset});
        t.setOffsetMax(land ? Platform::BVVector2{-inset, 0.0f} : Platform::BVVector2{0.0f, -inset});
    }
    horizontalCutout = land ? inset : 0.0f;
    verticalCutout = land ? 0.0f : inset;
    // The layouts get the values at once; the stored copies serve publishScaling the next time the
    // canvas is applied.
    auto scaling = Views::BVVLayoutScaling::current();
    scaling->m_cutoutHorizontal = horizontalCutout;
    scaling->m_cutoutVertical = verticalCutout;
}

void BVVRoot::blockSceneTouch(bool block)
{
    if (BlockInterface)
        BlockInterface->setActive(block);
}

void BVVRoot::showCutouts()
{
    // Static, so it acts on the running root; without one, or without the Cutouts node, nothing
    // happens.
    if (auto* r = current(); r && r->Cutouts)
        r->Cutouts->setActive(true);
}

void BVVRoot::hideCutouts()
{
    if (auto* r = current(); r && r->Cutouts)
        r->Cutouts->setActive(false);
}

void BVVRoot::WriteDebug(const std::string& logm)
{
    m_debugText += logm + "\n";
    // The text may grow to 2000 bytes and is then cut to its last 1000, so the copying is needed
    // only now and then. 1990 bytes plus a line of 20 and its line end make 2011, of which the
    // last 1000 stay; the first line left may be a partial one.
    if (m_debugText.size() > 2000)
        m_debugText = m_debugText.substr(m_debugText.size() - 1000);
}

} // namespace BV::Modules
