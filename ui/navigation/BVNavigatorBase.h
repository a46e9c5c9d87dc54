#pragma once
// BVNavigatorBase: the client's screen navigator: the stack of screen layouts, the sliding
// transitions between them and the touch block while one runs. One per client: it sits in a
// slot of the client's runtime. It is a component on the screen place's node and owns the
// screens on its stack; subclasses resolve screen names to templates. Main thread only.
//
// Timer: once started (start(period, delay)), its owner's update() steps the transitions at
// most once per period by the clock time since the previous step, and the touch block goes
// to the root through onTouchBlock. A navigator never started steps on each scene frame by the
// frame's elapsed time. destroy() stops it, drops its screens and subscriptions and frees the
// client's slot.

#include "ui/navigation/BVVAnim.h"
#include "ui/view/BVVObject.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace BV::Views {

class BVVLayout;
class BVVSceneBase;
class BVWindowBase;

class BVNavigatorBase : public BVVObject {
public:
    explicit BVNavigatorBase(const char* className = "BVNavigatorBase") : BVVObject(className) {}
    ~BVNavigatorBase() override;

    static constexpr const char* eventInitTry = "/event/navigator/init/try";
    static constexpr const char* eventInit = "/event/navigator/init";
    static constexpr const char* eventNavigation = "/event/navigator/navigation";
    static constexpr const char* eventNavbar = "/event/navigator/navbar";

    // Adds the navigator to `place` and makes it the client's navigator; null, with an error
    // logged, when the client already has one.
    template <class T = BVNavigatorBase, class... Args>
    static std::shared_ptr<T> install(const Platform::BVNodePtr& place, Args&&... args)
    {
        if (!canInstall(place))
            return nullptr;
        auto nav = place->addComponent<T>(std::forward<Args>(args)...);
        nav->registerSelf();
        return nav;
    }
    static BVNavigatorBase* navigator();
    static bool canInstall(const Platform::BVNodePtr& place);

    Platform::BVNodePtr scenePlace() const { return node(); }
    float AnimDuration = 0.3f;
    bool m_disableAnimations = false;
    // The screen asked for while its download runs, with its context and resolution mode; one
    // request at a time, a later one replaces it.
    std::string pendingScene;
    Common::BVObjectPtr pendingContext;
    int pendingMethod = 0;

    // Screen template for a name; `method` 1 animated push, 2 push without animation, 3 silent.
    virtual Platform::BVTemplatePtr SceneNomByName(const std::string& name, const Common::BVObjectPtr& context,
                                                   int method);

    // Window template for a name; the base has none.
    virtual Platform::BVTemplatePtr windowByName(const std::string& name, const Common::BVObjectPtr& context);

    // ---- Window stack: one live window; the stack holds templates.
    std::shared_ptr<BVWindowBase> loadWindow(const Platform::BVTemplatePtr& tmpl, const Common::BVObjectPtr& context);
    void windowPush(const std::string& name, const Common::BVObjectPtr& context = nullptr);
    void windowPush(const Platform::BVTemplatePtr& tmpl, const Common::BVObjectPtr& context);
    void windowPop();
    void windowPopTo(const std::string& name, const Common::BVObjectPtr& context = nullptr);
    const std::shared_ptr<BVWindowBase>& lastWindow() const { return m_currentWindow; }
    size_t windowCount() const { return m_windows.size(); }

    // ---- Screen stack
    std::shared_ptr<BVVLayout> gotoScene(const std::string& name, const Common::BVObjectPtr& context = nullptr);
    std::shared_ptr<BVVLayout> gotoSceneNoAnim(const std::string& name, const Common::BVObjectPtr& context = nullptr);
    // The storage's downloading screen, without context.
    std::shared_ptr<BVVLayout> gotoSceneDownloading();
    std::shared_ptr<BVVLayout> sceneBack(bool noanim);
    void UntBackSceneEvent() { sceneBack(false); }
    void scenePopTo(const std::vector<std::string>& names);
    void scenePopToAndPush(const std::vector<std::string>& names, const std::string& name,
                           const Common::BVObjectPtr& context = nullptr);

    BVVSceneBase* LastSceneInStack() const;
    BVVSceneBase* PrevSceneInStack() const;
    bool isLastScene() const;
    bool isLastSceneInStack(const BVVSceneBase* scene) const;
    int32_t sceneCount() const { return static_cast<int32_t>(m_layouts.size()); }
    bool canDoBack() const { return !isLastScene(); }
    bool canPressBack() const { return m_animations.empty() && !(isBackButtonLock && isBackButtonLock()); }
    // The application's back-button lock; unset reads as unlocked.
    std::function<bool()> isBackButtonLock;
    bool noAnimPlaying() const { return m_animations.empty(); }
    // Set by every update that finds a transition running; touches are refused meanwhile.
    bool touchBlocked() const { return m_touchBlocked; }
    const std::vector<std::shared_ptr<BVVLayout>>& layouts() const { return m_layouts; }
    size_t animationCount() const { return m_animations.size(); }

    // ---- Internal steps
    BVVSceneBase* loadScene(const Platform::BVTemplatePtr& tmpl, const Common::BVObjectPtr& context);
    BVVSceneBase* loadAndPush(const Platform::BVTemplatePtr& tmpl, const Common::BVObjectPtr& context);
    std::shared_ptr<BVVLayout> gotoSceneInternal(const Platform::BVTemplatePtr& tmpl, BVVAnimKind showAnim,
                                                 BVVAnimKind hideAnim, float length,
                                                 const Common::BVObjectPtr& context);
    std::shared_ptr<BVVLayout> gotoSceneNoAnimInternal(const Platform::BVTemplatePtr& tmpl,
                                                       const Common::BVObjectPtr& context);
    std::shared_ptr<BVVLayout> gotoSceneSilentInternal(const Platform::BVTemplatePtr& tmpl,
                                                       const Common::BVObjectPtr& context);
    std::shared_ptr<BVVLayout> backSceneInternal(BVVAnimKind showAnim, BVVAnimKind hideAnim, float length);
    std::shared_ptr<BVVLayout> backSceneNoAnimInternal();
    std::shared_ptr<BVVLayout> backSceneSilentInternal();
    void clearSceneFromAnim(const std::shared_ptr<BVVLayout>& layout);
    void onAnimShowEnd(int i);
    void onAnimHideEnd(int i);
    void onAnimHideAndDestroyEnd(int i);

    // Steps the running transitions by `dt` seconds (the frame's elapsed time).
    void onUpdate(float dt);
    // Destroys every screen, top first, without hide or close.
    void onStop();

    // ---- Timer life cycle (see the header comment)
    bool start(int64_t period, int64_t delay);
    void stop();
    void update();
    bool isRun() const { return m_timeStart > 0; }
    // Stops, destroys the screens, drops subscriptions and schedules, frees the slot.
    virtual void destroy();
    bool isDestroy() const { return m_destroyed; }
    // The subclass's start work after the timer is armed; false fails the start.
    virtual bool onNavigatorStart() { return true; }
    // Told every change of the touch block (the root swallows touches while it is set).
    std::function<void(bool)> onTouchBlock;

    void sceneUpdate() override;

private:
    enum class Fin { Show, Hide, HideAndDestroy };
    void registerSelf();
    void setTouchBlock(bool on);
    void startAnim(const std::shared_ptr<BVVLayout>& layout, BVVAnimKind kind, float length, Fin fin);
    // The transition at `i` and its layout, or nulls.
    std::pair<std::shared_ptr<BVVAnimBase>, std::shared_ptr<BVVLayout>> animAt(int i) const;
    void dropAnim(const std::shared_ptr<BVVAnimBase>& anim);
    bool templateHasScene(const Platform::BVTemplatePtr& tmpl) const;
    // templateHasScene, with the invalid-stack error when it has none.
    bool sceneTemplate(const Platform::BVTemplatePtr& tmpl);
    // Ends the transition at `i` with its screen's show end (or hide end); its layout, or null.
    std::shared_ptr<BVVLayout> endAnim(int i, bool shown);
    // The first half of a back step: the top screen off the stack, or null (and the error)
    // when there is nothing under it.
    std::shared_ptr<BVVLayout> popTop();
    // The screen now on top, switched on and out of any transition; null on a broken stack.
    std::shared_ptr<BVVLayout> revealTop();
    static void destroyView(const std::shared_ptr<BVVLayout>& layout);

    std::vector<std::shared_ptr<BVVLayout>> m_layouts;
    std::vector<std::shared_ptr<BVVAnimBase>> m_animations;
    bool m_touchBlocked = false;
    void closeCurrentWindow();
    void showWindow(const Common::BVObjectPtr& context);
    // Makes the loaded window the current one, shows it and lifts the touch block.
    void showLoaded(const std::shared_ptr<BVWindowBase>& window, const Common::BVObjectPtr& context);
    void dropTopWindow();
    std::vector<Platform::BVTemplatePtr> m_windows;
    std::map<std::string, Common::BVObjectPtr> m_windowContexts;
    std::shared_ptr<BVWindowBase> m_currentWindow;
    int64_t m_timePeriod = 0;
    int64_t m_timeStart = 0;
    int64_t m_timeLastStep = 0;
    bool m_stepped = false;
    bool m_destroyed = false;
};

} // namespace BV::Views
