#pragma once
// BVVRoot: the one component of the start scene through which the engine enters the
// client. On its first frame it classifies the device and screen, fixes the UI scale and
// builds the edition's application; on every later frame it drives the application, turns
// the back key into the "escape" event and watches for the support key chord; pause and
// resume become the application's sleep and wake.
//
// One root per client (current() reads the calling client's); it owns nothing of the
// application but starts and stops it (BVApplication::appCreate / appDestroy). The host
// fills the scene references and the platform facilities before the first frame and keeps
// them alive while the scene lives. Main thread only.

#include "platform/device/BVLifecycle.h"
#include "platform/media/BVMediaViews.h"
#include "platform/scene/BVComponent.h"
#include "platform/scene/BVNode.h"

#include "core/BVObject.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace BV::Common {
class BVRuntime;
}

namespace BV::Platform {
class BVImageGraphic;
class BVScene;
class BVScreen;
class BVPlatform;
} // namespace BV::Platform

namespace BV::Views {
class ISounds;
}

namespace BV::Modules {


// What the engine offers the root beyond the scene tree and the client's platform
// (Platform::BVPlatform::current(): device, screen, folders, secrets).
struct BVVRootPlatform {
    Platform::BVScene* scene = nullptr;
    bool editor = false; // the engine's editor (classification stays unknown)
    // The platform console (diagnostics beside the log); null: nowhere.
    std::function<void(const std::string&)> console;
    // Asks the platform to end the application.
    std::function<void()> quit;
    bool keepScreenOn = false;  // set while the application runs
    bool runInBackground = false;
    int32_t targetFrameRate = 0;
};

class BVVRoot : public Platform::BVComponent, public Platform::BVPauseListener {
public:
    enum BVTType : int32_t { BVTTypeUnknown = 0, BVTTypePhone = 1, BVTTypePad = 2, BVTTypePc = 3 };
    enum BVTScreen : int32_t { BVTScreenUnknown = 0, BVTScreenOrdinary = 1, BVTScreenWide = 2, BVTScreenLong = 3 };
    enum BVTOrientation : int32_t {
        BVTOrientationUnknown = 0,
        BVTOrientationUniversal = 1,
        BVTOrientationLandscape = 2,
        BVTOrientationPortrait = 3
    };
    enum BVTLanguage : int32_t { BVTLanguageUnknown = 0, BVTLanguageRu = 1, BVTLanguageEn = 2, BVTLanguageEs = 3 };

    static constexpr float BVTScaleUnknown = 1.0f;
    static constexpr float BVTWidthUnknown = 0.0f;
    static constexpr float BVTHeightUnknown = 0.0f;

    // The canvas of the root: reference resolution, width/height match and scale factor.
    struct Scaler {
        float referenceWidth = 2048.0f;
        float referenceHeight = 1152.0f;
        float match = 0.0f;
        float scaleFactor = 1.0f;
    };

    // What the start works out from the screen (see classify()).
    struct Classification {
        BVTType type = BVTTypeUnknown;
        BVTScreen screen = BVTScreenOrdinary;
        BVTOrientation orientation = BVTOrientationUniversal;
        float scale = 1.0f;
    };

    BVVRoot();
    ~BVVRoot() override;

    // The calling client's started root; null before start and after stop.
    static BVVRoot* current();

    // ---- Engine entry points
    void sceneAwake() override;
    void sceneUpdate() override;
    // The scene going away stops a running application first.
    void sceneDestroy() override;
    void onApplicationPause(bool paused) override;
    // The immediate-mode pass: the on-screen log text, or none while that switch is off.
    std::optional<std::string> onGUI() const;

    // ---- Life cycle and control
    void start();
    void stop();
    void onCreateTouch();
    void onDestroyTouch();
    void onRotateTouch();
    void onRotateTouch(int32_t layout);
    void onDetectSafeArea();
    void blockSceneTouch(bool block);
    static void showCutouts();
    static void hideCutouts();
    void WriteDebug(const std::string& logm);
    // Renders a copy of `obj` into a sizeX x sizeY picture through CameraRenderer's camera;
    // after the frame `destination` shows it as a sprite and `destination2` as it is.
    void texturizeObject(const Platform::BVNodePtr& obj, int32_t sizeX, int32_t sizeY,
                         const std::shared_ptr<Platform::BVImageGraphic>& destination,
                         const std::shared_ptr<Platform::BVRawImage>& destination2);
    void onSentLog(const Common::BVEventPtr& e);

    // ---- Queries
    BVTType type() const { return m_type; }
    bool isPhone() const { return m_type == BVTTypePhone; }
    bool isPad() const { return m_type == BVTTypePad; }
    bool isPc() const { return m_type == BVTTypePc; }
    BVTScreen screen() const { return m_screen; }
    bool isOrdinary() const { return m_screen == BVTScreenOrdinary; }
    bool isWide() const { return m_screen == BVTScreenWide; }
    bool isLong() const { return m_screen == BVTScreenLong; }
    BVTOrientation orientation() const { return m_orientation; }
    bool isUniversal() const { return m_orientation == BVTOrientationUniversal; }
    bool isLandscape() const { return m_orientation == BVTOrientationLandscape; }
    bool isPortrait() const { return m_orientation == BVTOrientationPortrait; }
    float scale() const { return m_scale; }
    bool isLD() const { return m_scale <= 1.0f; }
    bool isSD() const { return m_scale > 1.0f && m_scale <= 2.0f; }
    bool isHD() const { return m_scale > 2.0f; }
    float dpi() const;
    int32_t width() const;
    int32_t height() const;
    float widthLogical() const { return static_cast<float>(width()) / m_scale; }
    float heightLogical() const { return static_cast<float>(height()) / m_scale; }
    const Scaler& scaler() const { return m_scaler; }
    float widthReferenceDefault() const { return m_widthReferenceDefault; }
    float heightReferenceDefault() const { return m_heightReferenceDefault; }
    const std::string& debugText() const { return m_debugText; }

    // The start's classification of a W x H pixel screen. A pure function of the screen's
    // facts, so every device class can be checked without a scene or a device.
    static Classification classify(int32_t width, int32_t height, float dpi, bool mobile, bool editor);
    // The UI scale for a screen of that class.
    static float scaleFor(int32_t width, int32_t height, BVTType type, BVTScreen screen, BVTOrientation orientation);
    static std::string typeName(BVTType type);
    static std::string screenName(BVTScreen screen);
    static std::string orientationName(BVTOrientation orientation);

    // ---- Scene references and switches (set with the scene)
    std::string m_targetName;
    bool m_touchToStart = false;
    bool m_rotation = false;
    int32_t m_rotationLayout = 0;
    bool m_testCutout = false;
    Platform::BVNodePtr Sounds;
    Platform::BVNodePtr NavigatorPlace;
    Platform::BVNodePtr ModalPlace;
    Platform::BVNodePtr MainWindow;
    Platform::BVNodePtr BlockInterface;
    Platform::BVNodePtr Cutouts;
    Platform::BVNodePtr DebugTextField;
    Platform::BVNodePtr CameraRenderer;                 // its first child takes the copies
    std::shared_ptr<Platform::BVSceneCamera> m_camera; // the camera views attach to
    BVVRootPlatform m_platform;

    // ---- Computed by the root
    BVTType m_type = BVTTypeUnknown;
    BVTScreen m_screen = BVTScreenUnknown;
    BVTOrientation m_orientation = BVTOrientationUnknown;
    float m_scale = 1.0f;
    Scaler m_scaler;
    bool m_scalerTaken = false;
    float m_widthReferenceDefault = 0.0f;
    float m_heightReferenceDefault = 0.0f;
    int32_t startPixelDragThreshold = 10;
    float verticalCutout = 0.0f;
    float horizontalCutout = 0.0f;
    std::shared_ptr<Views::ISounds> m_sounds;
    Platform::BVVector3 cameralastposition;

private:
    void applyCanvas();
    // The camera and media parts of start and stop.
    void cameraStart();
    void cameraStop();
    void publishScaling();
    void publishDevice() const;
    void rotateBegin();
    void rotateEnd();
    void supportChord();
    // While a modal is open its scrim lies over the screen's bar: a press where the bar's back
    // arrow is drawn goes the back key's road then (the top modal answers it, as on Escape).
    void followBackArrow();
    void log(const std::string& text) const;
    void console(const std::string& text) const;
    Platform::BVScene* scene() const { return m_platform.scene; }
    std::shared_ptr<Platform::BVScreen> deviceScreen() const;
    bool isMobilePlatform() const;

    std::string m_debugText;
    // The screen's pixels when the canvas was last applied: a desktop window's resize shows
    // as a change of these.
    int32_t m_appliedWidth = 0;
    int32_t m_appliedHeight = 0;
    const Common::BVRuntime* m_runtime = nullptr; // the client this root started for
    // Receives onSentLog while the root lives (the root itself is not a BVObject).
    std::shared_ptr<Common::BVObject> m_receiver;
    // The press area over the back arrow while a modal is open, and the arrow it lies over.
    Platform::BVNodePtr m_backPass;
    std::weak_ptr<Platform::BVNode> m_backArrow;
    int32_t m_backArrowWait = 0; // frames before a screen without an arrow is looked through again
};

} // namespace BV::Modules
