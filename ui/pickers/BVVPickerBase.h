#pragma once
// BVVPickerBase: the base of the picker modals: created on wake, a first-frame hook, and a
// close (close button, back key) that hides every open picker at once through the modal
// manager that made it. BVVPicker2Buttons / BVVPicker4Buttons: pickers of a few buttons whose touches call
// the owner's handlers and leave the picker open. Main thread only.

#include "ui/modals/BVVModal.h"

#include "core/BVObject.h"
#include "platform/scene/BVGraphics.h"

#include <functional>
#include <memory>
#include <string>

namespace BV::Views {

// One row of a wheel: the item key and its display text.
struct BVVPickerItem : Common::BVObject {
    BVVPickerItem(std::string k, std::string t) : BVObject("BVVPickerItem"), key(std::move(k)), text(std::move(t)) {}
    std::string key;
    std::string text;
};

class BVVPickerBase : public BVVModal {
public:
    static constexpr const char* ClassName = "BVVPickerBase";
    explicit BVVPickerBase(const char* className = ClassName) : BVVModal(className) {}

    void onAwake() override;
    void sceneUpdate() override;
    void onFrame();
    void onHardBackButtonPress() override;
    virtual void onFirstUpdate() {}
    virtual void close();
    void onClosePress() { close(); }
    void destroy() {}

protected:
    // One wheel row under `place`: a cell holder copied from `holder` that makes its cell from
    // `cell` once visible; a plain row node when the template gives no holder.
    static void addRow(const Platform::BVNodePtr& place, const Platform::BVTemplatePtr& holder,
                       const Platform::BVTemplatePtr& cell, const std::string& key, const std::string& text);

    bool m_firstUpdate = false;
};

class BVVPicker2Buttons : public BVVPickerBase {
public:
    using OnButtonTouch = std::function<void()>;
    static constexpr const char* ClassName = "BVVPicker2Buttons";
    explicit BVVPicker2Buttons(const char* className = ClassName) : BVVPickerBase(className) {}

    OnButtonTouch onButton1TouchDelegat, onButton2TouchDelegat;
    std::shared_ptr<Platform::BVLabel> Button1Label, Button2Label;

    void setButton1Label(const std::string& s) { setLabel(Button1Label, s); }
    void setButton2Label(const std::string& s) { setLabel(Button2Label, s); }
    void onButton1Touch() { call(onButton1TouchDelegat); }
    void onButton2Touch() { call(onButton2TouchDelegat); }

protected:
    static void setLabel(const std::shared_ptr<Platform::BVLabel>& l, const std::string& s);
    static void call(const OnButtonTouch& fn)
    {
        if (fn)
            fn();
    }
};

class BVVPicker4Buttons : public BVVPicker2Buttons {
public:
    static constexpr const char* ClassName = "BVVPicker4Buttons";
    explicit BVVPicker4Buttons(const char* className = ClassName) : BVVPicker2Buttons(className) {}

    OnButtonTouch onButton3TouchDelegat, onButton4TouchDelegat;
    std::shared_ptr<Platform::BVLabel> Button3Label, Button4Label;

    void setButton3Label(const std::string& s) { setLabel(Button3Label, s); }
    void setButton4Label(const std::string& s) { setLabel(Button4Label, s); }
    void onButton3Touch() { call(onButton3TouchDelegat); }
    void onButton4Touch() { call(onButton4TouchDelegat); }
};

} // namespace BV::Views
