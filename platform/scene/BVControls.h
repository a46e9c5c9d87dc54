#pragma once
// Controls: pointer events and the components that take them: button, toggle and toggle
// group, slider, input field. The probe (and later the window's input) delivers pointer
// events to the handlers on a node; controls fire their signals on the main thread.

#include "platform/scene/BVComponent.h"
#include "platform/scene/BVGeometry.h"
#include "platform/scene/BVSignal.h"
#include "platform/scene/BVSprite.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace BV::Platform {

struct BVPointerEvent {
    enum class Button : int32_t { Left = 0, Right = 1, Middle = 2 };
    Button button = Button::Left;
    BVVector2 position;   // screen units
    BVVector2 pressPosition;
    BVVector2 delta;      // since the previous drag event
    bool dragging = false;
};

// Mixed into components that take pointer events; every hook is optional.
class BVPointerHandler {
public:
    virtual ~BVPointerHandler() = default;
    virtual void onPointerDown(const BVPointerEvent&) {}
    virtual void onPointerUp(const BVPointerEvent&) {}
    virtual void onPointerClick(const BVPointerEvent&) {}
    // Drags go to the first drag handler on the pressed node or above it.
    virtual bool handlesDrag() const { return false; }
    virtual void onBeginDrag(const BVPointerEvent&) {}
    virtual void onDrag(const BVPointerEvent&) {}
    virtual void onEndDrag(const BVPointerEvent&) {}
    // The pointer came over the node or left it (a mouse; a touch has no hover).
    virtual void onPointerEnter(const BVPointerEvent&) {}
    virtual void onPointerExit(const BVPointerEvent&) {}
    // The pointer moved while over the node (pressed or not).
    virtual void onPointerMove(const BVPointerEvent&) {}
    // A drag ended over this node (the dragged node's handler gets onEndDrag as before).
    virtual void onDrop(const BVPointerEvent&) {}
};

class BVSelectable : public BVComponent, public BVPointerHandler {
public:
    explicit BVSelectable(std::string typeName) : BVComponent(std::move(typeName)) {}
    bool interactable() const { return m_interactable; }
    virtual void setInteractable(bool on) { m_interactable = on; }
    // Enabled, interactable and not under a canvas group that blocks interaction.
    bool isInteractable() const;
    bool isPressed() const { return m_pressed; }
    void onPointerDown(const BVPointerEvent&) override { m_pressed = isInteractable(); }
    void onPointerUp(const BVPointerEvent&) override { m_pressed = false; }

private:
    bool m_interactable = true;
    bool m_pressed = false;
};

class BVButton : public BVSelectable {
public:
    BVButton() : BVSelectable("BVButton") {}
    explicit BVButton(std::string typeName) : BVSelectable(std::move(typeName)) {}
    BVSignal<> onClick;
    void onPointerClick(const BVPointerEvent& e) override;
    // What a click does: fires onClick when interactable.
    void press();
    // The sprites a button swaps to by state; none keeps its image's own sprite.
    struct SpriteState {
        BVSpritePtr highlighted, pressed, selected, disabled;
    };
    const SpriteState& spriteState() const { return m_spriteState; }
    void setSpriteState(SpriteState state) { m_spriteState = std::move(state); }

private:
    SpriteState m_spriteState;
};

class BVToggleGroup;

class BVToggle : public BVSelectable {
public:
    BVToggle() : BVSelectable("BVToggle") {}
    bool isOn() const { return m_isOn; }
    // Sets the state; the group switches the others off; fires onValueChanged on a change.
    void setIsOn(bool on);
    // Sets the state without firing onValueChanged (nor touching the group).
    void setIsOnWithoutNotify(bool on) { m_isOn = on; }
    std::shared_ptr<BVToggleGroup> group() const { return m_group.lock(); }
    void setGroup(const std::shared_ptr<BVToggleGroup>& group);
    BVSignal<bool> onValueChanged;
    void onPointerClick(const BVPointerEvent& e) override;
    void sceneDestroy() override;

private:
    bool m_isOn = false;
    std::weak_ptr<BVToggleGroup> m_group;
};

// Keeps at most one of its toggles on; with allowSwitchOff clear the last one stays on.
class BVToggleGroup : public BVComponent {
public:
    BVToggleGroup() : BVComponent("BVToggleGroup") {}
    explicit BVToggleGroup(std::string typeName) : BVComponent(std::move(typeName)) {}
    bool allowSwitchOff = false;
    void registerToggle(const std::shared_ptr<BVToggle>& t);
    void unregisterToggle(const BVToggle* t);
    // Switches every other toggle off.
    void notifyToggleOn(const BVToggle* t);
    bool anyTogglesOn() const;
    std::vector<std::shared_ptr<BVToggle>> toggles() const;
    std::vector<std::shared_ptr<BVToggle>> activeToggles() const;

private:
    std::vector<std::weak_ptr<BVToggle>> m_toggles;
};

// A value between minValue and maxValue set by dragging along the slider's width.
class BVSlider : public BVSelectable {
public:
    BVSlider() : BVSelectable("BVSlider") {}
    float minValue = 0.0f;
    float maxValue = 1.0f;
    // Values round to the nearest whole number within the bounds (a drag keeps its own
    // unrounded position, so slow drags still move the knob).
    bool wholeNumbers = false;
    float value() const { return m_value; }
    void setValue(float v);
    BVSignal<float> onValueChanged;
    // Bound by templates: the raw press and release of the slider.
    BVSignal<const BVPointerEvent&> onDown;
    BVSignal<const BVPointerEvent&> onUp;
    void onPointerDown(const BVPointerEvent& e) override;
    void onPointerUp(const BVPointerEvent& e) override;
    bool handlesDrag() const override { return true; }
    void onBeginDrag(const BVPointerEvent&) override { m_dragValue = m_value; }
    void onDrag(const BVPointerEvent& e) override;

private:
    float m_value = 0.0f;
    float m_dragValue = 0.0f;
};

class BVInputField : public BVSelectable {
public:
    BVInputField() : BVSelectable("BVInputField") {}
    const std::string& text() const { return m_text; }
    void setText(std::string text);
    int32_t characterLimit = 0; // 0: none; counted in code points
    // A password field shows one bullet per code point in place of its text.
    bool password = false;
    std::string shownText() const;
    BVSignal<const std::string&> onValueChanged;
    BVSignal<const std::string&> onEndEdit;
    // What typing does: appends (within the limit), then ends the edit.
    void type(const std::string& text);
    // Appends (within the limit) and leaves the edit open, as each key of a keyboard does.
    void append(const std::string& text);

private:
    std::string m_text;
};

} // namespace BV::Platform
