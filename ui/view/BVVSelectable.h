#pragma once
// Selectable groups: options (BVVSelection, beside a toggle) carry an index and a value
// string; BVVSelectableGroup is a radio group (the toggle group keeps one on),
// BVVSelectableMultiGroup lets several be on but keeps the last one on. Options register by
// value as they wake; the first option of a value wins look-ups. Main thread only.

#include "ui/view/BVVObject.h"

#include "platform/scene/BVCanvas.h"
#include "platform/scene/BVControls.h"
#include "platform/scene/BVGraphics.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace BV::Views {

class BVVSelectableMultiGroup;

class BVVSelection : public Platform::BVComponent {
public:
    BVVSelection() : BVComponent("BVVSelection") {}
    int32_t m_index = 0;
    std::string m_value;
    std::shared_ptr<Platform::BVLabel> m_text;
    std::shared_ptr<Platform::BVToggle> m_toggle;
    std::optional<std::string> m_textStr;
    std::weak_ptr<BVVSelectableMultiGroup> m_group;

    const std::optional<std::string>& text() const { return m_textStr; }
    void setText(const std::optional<std::string>& t);
    bool interactable() const { return m_toggle && m_toggle->interactable(); }
    void setInteractable(bool on)
    {
        if (m_toggle)
            m_toggle->setInteractable(on);
    }
    // Reports the option's state to its multi-group (bound to the toggle's value change).
    void check();
    void sceneAwake() override;
    std::shared_ptr<BVVSelection> self() const;
};

using BVVSelectionPtr = std::shared_ptr<BVVSelection>;

class BVVSelectableGroup : public Platform::BVToggleGroup {
public:
    BVVSelectableGroup() : BVToggleGroup("BVVSelectableGroup") {}
    std::vector<BVVSelectionPtr> m_toggles;
    std::map<std::string, BVVSelectionPtr> m_toggleDictionary;
    std::vector<Platform::BVNodePtr> m_pages; // masked pages (a BVRectMask on each), one per option

    void registerSelection(const BVVSelectionPtr& s);
    BVVSelectionPtr getSelectable(int32_t i) const;
    BVVSelectionPtr getSelectable(const std::string& value) const;
    int32_t getSelectableCount() const { return static_cast<int32_t>(m_toggles.size()); }
    BVVSelectionPtr selected() const;
    std::string selectedValue() const;
    int32_t selectedIndex() const;
    void setSelected(int32_t i);
    void setSelected(const std::string& value);
    void setText(const std::string& text, int32_t i);
    void setText(const std::string& text, const std::string& value);
    void setInteractable(bool on);
    void onPageSelect(bool);
};

class BVVSelectableMultiGroup : public BVVObject {
public:
    BVVSelectableMultiGroup() : BVVObject("BVVSelectableMultiGroup") {}
    std::vector<BVVSelectionPtr> m_toggles;
    std::optional<std::vector<BVVSelectionPtr>> m_activeToggles;
    std::map<std::string, BVVSelectionPtr> m_toggleDictionary;

    void registerSelection(const BVVSelectionPtr& s);
    void check(const BVVSelectionPtr& s);
    std::vector<BVVSelectionPtr> selected() const;
    std::vector<std::string> selectedValues() const;
    BVVSelectionPtr getSelectable(int32_t i) const;
    BVVSelectionPtr getSelectable(const std::string& value) const;
    int32_t getSelectableCount() const { return static_cast<int32_t>(m_toggles.size()); }
    void setText(const std::string& text, int32_t i);
    void setText(const std::string& text, const std::string& value);
    void setInteractable(bool on);
    void setSelected(int32_t i);
    void setSelected(const std::string& commaSeparated);
    void setSelected(const std::vector<std::string>& values);
};

} // namespace BV::Views
