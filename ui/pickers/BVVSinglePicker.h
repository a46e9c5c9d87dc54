#pragma once
// BVVSinglePicker: one wheel over a fixed list of items (key and display text) given once;
// reports (text, key) of the row that passes under the line and of the row it rests on.
// Main thread only.

#include "ui/pickers/BVVPickerBase.h"
#include "ui/pickers/Picker.h"

#include "platform/scene/BVSignal.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace BV::Views {

class BVVSinglePicker : public BVVPickerBase {
public:
    // Item key and display text, in the order the rows show them.
    using Items = std::vector<std::pair<std::string, std::string>>;
    using Handlers = Platform::BVSignal<const std::string&, const std::string&>;

    static constexpr const char* ClassName = "BVVSinglePicker";
    explicit BVVSinglePicker(const char* className = ClassName) : BVVPickerBase(className) {}

    std::shared_ptr<Picker> picker;
    Platform::BVNodePtr place;
    Platform::BVTemplatePtr CellHolderPrefab, CellPrefab;
    Handlers onSelectItem, onSelectStopItem;

    void onStart() override;
    void setItems(const Items& items);
    const std::optional<std::string>& selectedItem() const { return m_selectedItem; }
    void selectedItem(const std::optional<std::string>& key);

    void onPickerItemChanged(int32_t n);
    void onPickerItemStop(int32_t n);

private:
    void fill();
    void preselect();
    void report(Handlers& h, int32_t n);

    Items m_elems;
    std::optional<std::vector<std::string>> m_elemsList;
    std::optional<std::string> m_selectedItem;
    bool m_bound = false;
};

} // namespace BV::Views
