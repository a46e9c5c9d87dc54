#pragma once
// Small views that frame the screens: the themed background, the account-project icon, the
// edition banner, the window-size notifier, popup sizing, a list section header, the height
// tween of list rows, the seat-place marker and the loader. What they need of the
// application (theme sprites, project icons, the build-target name) comes through
// BVVFrameHost, which the application fills while it runs. Main thread only.

#include "ui/view/BVVObject.h"
#include "ui/view/BVVSmall.h"

#include "platform/scene/BVComponent.h"
#include "platform/scene/BVGraphics.h"
#include "platform/scene/BVSprite.h"
#include "platform/scene/BVTween.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace BV::Views {

struct BVVFrameHost {
    std::function<Platform::BVSpritePtr()> themeColorSprite, themeArtSprite, themeBackSprite;
    std::function<std::string(int32_t pid)> projectIcon;
    // The root view's build-target name; unset while no root runs.
    std::function<std::optional<std::string>()> targetName;
    static BVVFrameHost& current();
};

class BVVLayoutPrefHeightTween {
public:
    // Starts the kit's height tween on the view from its preferred height to `target`; a
    // duration of 0 or less applies the target at once and leaves the tween off.
    static std::shared_ptr<Platform::BVTween> Begin(const Platform::BVNodePtr& view, float duration, float target);
    static float value(const Platform::BVTween& t);
    static void setValue(Platform::BVTween& t, float height);
    static void SetStartToCurrentValue(Platform::BVTween& t);
    static void SetEndToCurrentValue(Platform::BVTween& t);
    static void SetCurrentValueToStart(Platform::BVTween& t);
    static void SetCurrentValueToEnd(Platform::BVTween& t);
};

class BVVBackground : public BVVObject {
public:
    static constexpr const char* eventThemeChange = "/event/application/theme_change";
    BVVBackground() : BVVObject("BVVBackground") {}

    std::shared_ptr<Platform::BVImageGraphic> m_color, m_back, m_art;
    bool m_useThemeColorGlobal = false, m_useThemeColorGlobalStatusbar = false, m_useThemeColorGlobalNavbar = false,
         m_useThemeColorGlobalToolbar = false, m_useThemeColorGlobalBackground = false;

    void onStart() override;
    void setTheme();

private:
    void onThemeChange(const Common::BVEventPtr& e);
};

class BVVProject : public BVVObject {
public:
    BVVProject() : BVVObject("BVVProject") {}
    explicit BVVProject(const char* className) : BVVObject(className) {}
    std::shared_ptr<Platform::BVImageGraphic> m_tex, m_back;
    virtual void setProject(int32_t pid);

protected:
    // The project's icon from "projects", and the fallback "ui_project_icon_none" of "unknown".
    Platform::BVSpritePtr icon(int32_t pid) const;
    static Platform::BVSpritePtr noneIcon();
};

class BVVProjectBG : public BVVProject {
public:
    BVVProjectBG() : BVVProject("BVVProjectBG") {}
    Platform::BVNodePtr BG;
    void setProject(int32_t pid) override;
};

class BVVBanner : public BVVObject {
public:
    BVVBanner() : BVVObject("BVVBanner") {}
    std::vector<Platform::BVSpritePtr> m_sprites;
    std::shared_ptr<Platform::BVImageGraphic> m_image;
    void onAwake() override;
};

class BVVWindowChange : public Platform::BVComponent {
public:
    BVVWindowChange() : BVComponent("BVVWindowChange") {}
    OnWindowResize windowResizeEvent;
    // The client's last woken notifier, if it still lives.
    static std::shared_ptr<BVVWindowChange> instance();
    void sceneAwake() override;
    // The rectangle's size is compared each layout pass.
    void sceneLayout() override;

private:
    Platform::BVVector2 m_size{-1.0f, -1.0f};
};

class BasePopupLayout : public Platform::BVComponent {
public:
    BasePopupLayout() : BVComponent("BasePopupLayout") {}
    explicit BasePopupLayout(std::string typeName) : BVComponent(std::move(typeName)) {}
    float desiredWithd = 0, desiredHeight = 0, xMargins = 0, yMargins = 0;
    Platform::BVNodePtr notification;
    void sceneStart() override;
    void sceneUpdate() override;
};

class NotificationLayout : public BasePopupLayout {
public:
    NotificationLayout() : BasePopupLayout("NotificationLayout") {}
};

class BVVListSection : public BVVObject {
public:
    BVVListSection() : BVVObject("BVVListSection") {}
    Platform::BVNodePtr subItemsPlace;
    std::shared_ptr<Platform::BVLabel> Caption;
    void setCaption(const std::string& text);
};

class BVVTemplate : public Platform::BVComponent {
public:
    BVVTemplate() : BVComponent("BVVTemplate") {}
    std::string context;
    // The seat marker "Place" + seat under `root`, and its template context in capitals.
    static std::shared_ptr<BVVTemplate> place(const Platform::BVNodePtr& root, int32_t seat);
    std::string upperContext() const;
};

class BVVLoader : public BVVObject {
public:
    BVVLoader() : BVVObject("BVVLoader") {}
};

} // namespace BV::Views
