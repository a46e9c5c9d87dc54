/*
 * Keeps toggle options findable by position and by value, for a group with one choice and for a
 * group with several. Each option registers itself in sceneAwake, which fills the dictionary of
 * values; lookups by position read m_toggles, which registration leaves alone. Selecting goes
 * through the option's toggle. The single group reads its choice back from the toggles, while the
 * multi-group keeps a list of active options that check() brings in line with them.
 */
#include "ui/view/BVVSelectable.h"

#include "platform/scene/BVNode.h"

#include <algorithm>

namespace BV::Views {

namespace {

void addByValue(std::map<std::string, BVVSelectionPtr>& dict, const BVVSelectionPtr& s)
{
    // An option without a value takes its index as text, so index 2 is found under "2". m_index
    // must be set before registration.
    if (s->m_value.empty())
        s->m_value = std::to_string(s->m_index);
    dict.emplace(s->m_value, s); // a value already present keeps its first option
}

// Any index out of range gives null, including the -1 that selectedIndex returns for no choice.
BVVSelectionPtr at(const std::vector<BVVSelectionPtr>& v, int32_t i)
{
    return i >= 0 && i < static_cast<int32_t>(v.size()) ? v[static_cast<size_t>(i)] : nullptr;
}

BVVSelectionPtr byValue(const std::map<std::string, BVVSelectionPtr>& d, const std::string& value)
{
    auto it = d.find(value);
    return it == d.end() ? nullptr : it->second;
}

} // namespace

// ---- Option

std::shared_ptr<BVVSelection> BVVSelection::self() const
{
    // Gets an owning pointer to the option by way of its node; without a node the result is null,
    // which registerSelection and check ignore.
    auto n = node();
    return n ? n->component<BVVSelection>() : nullptr;
}

void BVVSelection::setText(const std::optional<std::string>& t)
{
    // Kept so that sceneAwake can apply it again. No value empties the label now but makes
    // sceneAwake leave the label alone, whereas an empty string is applied there too.
    m_textStr = t;
    if (m_text)
        m_text->setText(t.value_or(""));
}

void BVVSelection::check()
{
    if (auto g = m_group.lock())
        g->check(self());
}

void BVVSelection::sceneAwake()
{
    if (m_text && m_textStr)
        m_text->setText(*m_textStr);
    auto me = self();
    // The toggle's group need not be a BVVSelectableGroup; the cast then gives null and only
    // m_group is told. An option with both groups registers in both.
    if (m_toggle)
        if (auto g = std::dynamic_pointer_cast<BVVSelectableGroup>(m_toggle->group()))
            g->registerSelection(me);
    if (auto mg = m_group.lock())
        mg->registerSelection(me);
}

// ---- Radio group

void BVVSelectableGroup::registerSelection(const BVVSelectionPtr& s)
{
    if (!s)
        return;
    addByValue(m_toggleDictionary, s);
}

BVVSelectionPtr BVVSelectableGroup::getSelectable(int32_t i) const { return at(m_toggles, i); }

BVVSelectionPtr BVVSelectableGroup::getSelectable(const std::string& value) const
{
    return byValue(m_toggleDictionary, value);
}

// Maps the first toggle that is on to its option. A toggle that is on but belongs to no option in
// m_toggles is passed over and the search goes on.
BVVSelectionPtr BVVSelectableGroup::selected() const
{
    for (auto& t : toggles())
        if (t->isOn())
            for (auto& s : m_toggles)
                if (s->m_toggle == t)
                    return s;
    return nullptr;
}

std::string BVVSelectableGroup::selectedValue() const
{
    auto s = selected();
    return s ? s->m_value : std::string();
}

int32_t BVVSelectableGroup::selectedIndex() const
{
    auto s = selected();
    return s ? s->m_index : -1;
}

void BVVSelectableGroup::setSelected(int32_t i)
{
    if (auto s = getSelectable(i); s && s->m_toggle)
        s->m_toggle->setIsOn(true);
}

void BVVSelectableGroup::setSelected(const std::string& value)
{
    if (auto s = getSelectable(value); s && s->m_toggle)
        s->m_toggle->setIsOn(true);
}

void BVVSelectableGroup::setText(const std::string& text, int32_t i)
{
    if (auto s = getSelectable(i))
        s->setText(text);
}

void BVVSelectableGroup::setText(const std::string& text, const std::string& value)
{
    if (auto s = getSelectable(value))
        s->setText(text);
}

void BVVSelectableGroup::setInteractable(bool on)
{
    for (auto& s : m_toggles)
        s->setInteractable(on);
}

void BVVSelectableGroup::onPageSelect(bool)
{
    // Pages and options are paired by position, so differing counts change nothing.
    if (m_pages.empty() || m_pages.size() != m_toggles.size())
        return;
    std::string value = selectedValue();
    for (size_t i = 0; i < m_pages.size(); ++i) {
        auto& page = m_pages[i];
        if (!page)
            continue;
        // The value is compared with the page's position as text, so this works for options whose
        // values are "0", "1" and so on, as registration gives them when they have none.
        bool selectedPage = std::to_string(i) == value;
        if (auto mask = page->component<Platform::BVRectMask>())
            mask->setEnabled(!selectedPage);
        // Each page not selected moves to the front of its siblings, which leaves the selected one
        // behind them. Pages 0, 1, 2, 3 under one parent with 2 selected end up as 3, 1, 0, 2.
        if (!selectedPage)
            page->setSiblingIndex(0);
    }
}

// ---- Multi-group

void BVVSelectableMultiGroup::registerSelection(const BVVSelectionPtr& s)
{
    if (!s)
        return;
    if (!m_activeToggles)
        m_activeToggles.emplace();
    // An option that is already on when it registers enters the active list here.
    check(s);
    addByValue(m_toggleDictionary, s);
}

// Brings the list in line with the toggle's present state, so repeated calls do no harm. The list
// keeps the order in which options were switched on, not their positions.
void BVVSelectableMultiGroup::check(const BVVSelectionPtr& s)
{
    if (!s || !s->m_toggle)
        return;
    if (!m_activeToggles)
        m_activeToggles.emplace();
    auto& active = *m_activeToggles;
    auto it = std::find(active.begin(), active.end(), s);
    if (s->m_toggle->isOn() && it == active.end())
        active.push_back(s);
    else if (!s->m_toggle->isOn() && it != active.end())
        active.erase(it);
    // With one active option allowSwitchOff becomes false, with two or more it becomes true. An
    // empty list leaves it unchanged.
    if (!active.empty())
        if (auto g = active.front()->m_toggle->group())
            g->allowSwitchOff = active.size() != 1;
}

// Returns a copy, so a caller can change toggles while walking through it.
std::vector<BVVSelectionPtr> BVVSelectableMultiGroup::selected() const
{
    return m_activeToggles.value_or(std::vector<BVVSelectionPtr>{});
}

std::vector<std::string> BVVSelectableMultiGroup::selectedValues() const
{
    std::vector<std::string> out;
    for (auto& s : selected())
        out.push_back(s->m_value);
    return out;
}

BVVSelectionPtr BVVSelectableMultiGroup::getSelectable(int32_t i) const { return at(m_toggles, i); }

BVVSelectionPtr BVVSelectableMultiGroup::getSelectable(const std::string& value) const
{
    return byValue(m_toggleDictionary, value);
}

void BVVSelectableMultiGroup::setText(const std::string& text, int32_t i)
{
    if (auto s = getSelectable(i))
        s->setText(text);
}

void BVVSelectableMultiGroup::setText(const std::string& text, const std::string& value)
{
    if (auto s = getSelectable(value))
        s->setText(text);
}

void BVVSelectableMultiGroup::setInteractable(bool on)
{
    for (auto& s : m_toggles)
        s->setInteractable(on);
}

void BVVSelectableMultiGroup::setSelected(int32_t i)
{
    if (auto s = getSelectable(i); s && s->m_toggle)
        s->m_toggle->setIsOn(true);
}

// Switches the named options on and leaves the others as they are, unlike the overload that takes
// a list. Spaces are not trimmed: "1, 3" looks for "1" and " 3". Unknown values are skipped.
void BVVSelectableMultiGroup::setSelected(const std::string& commaSeparated)
{
    size_t pos = 0;
    while (pos <= commaSeparated.size()) {
        size_t end = commaSeparated.find(',', pos);
        if (end == std::string::npos)
            end = commaSeparated.size();
        if (auto s = getSelectable(commaSeparated.substr(pos, end - pos)); s && s->m_toggle)
            s->m_toggle->setIsOn(true);
        // Steps past the comma. For "1,3" the pieces start at 0 and 2, and position 4 is beyond
        // the size of 3 and ends the loop.
        pos = end + 1;
    }
}

void BVVSelectableMultiGroup::setSelected(const std::vector<std::string>& values)
{
    // Switching on comes before switching off. Going from "a" to "b", the new option is on before
    // the old one goes, so the group does not pass through a state with nothing selected.
    for (auto& v : values)
        if (auto s = getSelectable(v); s && s->m_toggle)
            s->m_toggle->setIsOn(true);
    // Covers registered options only; an empty list of values asks each of them to switch off.
    for (auto& [value, s] : m_toggleDictionary)
        if (std::find(values.begin(), values.end(), value) == values.end() && s->m_toggle)
            s->m_toggle->setIsOn(false);
}

} // namespace BV::Views
