/*
 * Turns a list of keys and texts into wheel rows, and the wheel's row numbers back into (text,
 * key) reports. Items and start may come in either order: the later one runs fill(), which adds
 * the rows, subscribes to the wheel once and places it on the selected key. m_elems and
 * m_elemsList grow together, so one row number fits both.
 */
#include "ui/pickers/BVVSinglePicker.h"

#include <algorithm>
#include <set>

namespace BV::Views {

void BVVSinglePicker::onStart()
{
    BVVPickerBase::onStart();
    if (m_elemsList)
        fill();
}

void BVVSinglePicker::setItems(const Items& items)
{
    if (m_elemsList)
        return; // a picker shows one list; another list needs a new picker
    std::set<std::string> seen;
    m_elemsList.emplace();
    for (auto& [key, text] : items) {
        // Skipped before either list grows, so row numbers count kept items: keys a, b, a, c put c
        // at row 2.
        if (!seen.insert(key).second) {
            logErr("setItems: key '" + key + "' given twice, the first kept");
            continue;
        }
        m_elems.emplace_back(key, text);
        m_elemsList->push_back(key);
    }
    if (isStarted())
        fill();
}

void BVVSinglePicker::selectedItem(const std::optional<std::string>& key)
{
    m_selectedItem = key;
    if (isStarted() && m_elemsList)
        preselect();
}

void BVVSinglePicker::fill()
{
    for (auto& [key, text] : m_elems)
        addRow(place, CellHolderPrefab, CellPrefab, key, text);
    if (picker && !m_bound) {
        m_bound = true;
        // The wheel's signals hold a weak token, so one that fires after this picker is gone does
        // nothing.
        auto self = token();
        picker->onItemChanged().add([self](int32_t n) {
            if (auto s = self.lock())
                static_cast<BVVSinglePicker*>(*s)->onPickerItemChanged(n);
        });
        picker->onItemStop().add([self](int32_t n) {
            if (auto s = self.lock())
                static_cast<BVVSinglePicker*>(*s)->onPickerItemStop(n);
        });
    }
    preselect();
}

void BVVSinglePicker::preselect()
{
    if (!picker || !m_elemsList)
        return;
    // No selection, or a key that is not in the list, falls back to row 0.
    int32_t row = 0;
    if (m_selectedItem) {
        auto it = std::find(m_elemsList->begin(), m_elemsList->end(), *m_selectedItem);
        if (it != m_elemsList->end())
            row = static_cast<int32_t>(it - m_elemsList->begin());
    }
    picker->SetElementImmediate(row);
}

void BVVSinglePicker::report(Handlers& h, int32_t n)
{
    // The wheel counts its content's children, not this list, so a row number without an item is
    // dropped.
    if (!m_elemsList || n < 0 || n >= static_cast<int32_t>(m_elemsList->size()))
        return;
    auto& [key, text] = m_elems[static_cast<size_t>(n)];
    h(text, key);
}

void BVVSinglePicker::onPickerItemChanged(int32_t n) { report(onSelectItem, n); }
void BVVSinglePicker::onPickerItemStop(int32_t n) { report(onSelectStopItem, n); }

} // namespace BV::Views
