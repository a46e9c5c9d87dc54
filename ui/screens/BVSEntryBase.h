#pragma once
// BVSEntryBase: what the screens of the entry road share: their template fields found by
// node name (a field a template leaves out is skipped), localized labels, the bar buttons of
// their layout, pushes by name and the application through BVEntryHost.

#include "ui/screens/BVEntryHost.h"
#include "ui/navigation/BVVSceneBase.h"

#include "platform/scene/BVNode.h"

#include <memory>
#include <string>

namespace BV::Platform {
class BVLabel;
class BVButton;
class BVInputField;
} // namespace BV::Platform

namespace BV::Views {
class BVVSwitch;
}

namespace BV::Views {

class BVSEntryBase : public Views::BVVSceneBase {
public:
    explicit BVSEntryBase(const char* className) : BVVSceneBase(className) {}

    // ---- Template fields
    Platform::BVNodePtr field(const std::string& name) const;
    std::shared_ptr<Platform::BVLabel> label(const std::string& name) const;
    std::shared_ptr<Platform::BVButton> button(const std::string& name) const;
    std::shared_ptr<Platform::BVInputField> input(const std::string& name) const;
    std::shared_ptr<Views::BVVSwitch> switchOf(const std::string& name) const;
    // Sets the label's localized text; false when the template has no such label.
    bool setLabel(const std::string& name, const std::string& key, const std::string& fallback);
    void setText(const std::string& name, const std::string& text);
    void setVisible(const std::string& name, bool visible);
    bool isVisible(const std::string& name) const;
    void setInteractable(const std::string& name, bool on);
    bool isInteractable(const std::string& name) const;
    // The Tab key went down this frame; the input focus moves to the named field.
    bool tabPressed() const;
    void focusInput(const std::string& name);

    // ---- Bar buttons (the base forwards each to the layout)
    // What the bar's rotate button does: the navigation word "rotate".
    void pressRotateButton();
    // Back shown when the navigator can go back, hidden otherwise.
    void backChoice();
    void captionText(const std::string& key, const std::string& fallback);

    // ---- Navigation
    void pushScene(const std::string& name, const Common::BVObjectPtr& context = nullptr);
    void pushSceneNoAnim(const std::string& name, const Common::BVObjectPtr& context = nullptr);
    void goBack();
    bool canDoBack() const;
    bool canPressBack() const;

    // ---- Application
    static std::shared_ptr<BVEntryHost> host();
    static std::shared_ptr<Modules::BVSession> session();
    static void modalWaitHideAll();

    // The help buttons of every entry screen.
    void onInfoButtonPress() { pushScene("BVSHelp"); }
    void onNavbarInfoButtonPress() override { pushScene("BVSHelp"); }
    void onToolbarInfoButtonPress() override { pushScene("BVSHelp"); }
};

} // namespace BV::Views
