/*
 * Builds and runs a quick-play screen from the description in m_screen: a described group becomes
 * a title with toggles, and its rule turns the selected values into one model setting. The titles,
 * groups and alternatives are lists parallel to m_screen.groups, filled by build and read by the
 * other methods through the same index. onCreate picks the alternative that fits the key, and
 * onStart shows the stored filters and then resolves them into settings. Marker values are taken
 * out of the filters while the screen is in use and put back by onJoin before saving.
 */
#include "game/conventions/BVVOptionsQuickConvention.h"

#include "game/conventions/BVMOptionsConvention.h"
#include "ui/style/BVVStyle.h"
#include "ui/view/BVVSelectable.h"

#include <algorithm>

namespace BV::Game {

namespace CK = ConventionKit;
namespace Page = ConventionPage;

Platform::BVTemplatePtr BVVOptionsQuickConvention::registerPage(const char* name, Platform::BVNodePtr (*build)())
{
    return Page::registerOnce(name, build);
}

std::vector<CK::Option> BVVOptionsQuickConvention::choicesOf(const BVQuickGroup& g) const
{
    switch (g.of) {
    case BVQuickGroup::Of::Places: return m_screen.seats;
    case BVQuickGroup::Of::Times: return Page::quickTimes();
    case BVQuickGroup::Of::Row: break;
    }
    // An attribute that names no row gives an empty list, so its group is built without toggles.
    const auto* r = m_screen.options().row(g.attr);
    return r ? Page::choicesOf(*r) : std::vector<CK::Option>{};
}

namespace {
std::vector<CK::Option> only(const std::vector<CK::Option>& all, const std::vector<std::string>& values)
{
    // The result follows the order of values, not of all: {a, b, c} with values {c, a} gives {c,
    // a}. alternativeTexts relies on this to address toggles by position, so a value should name
    // exactly one choice; a missing or doubled one shifts those after it.
    std::vector<CK::Option> out;
    for (const auto& v : values)
        for (const auto& o : all)
            if (o.value == v)
                out.push_back(o);
    return out;
}

void wrapTexts(const std::shared_ptr<Views::BVVSelectableMultiGroup>& group)
{
    for (const auto& option : group->m_toggles)
        if (option->m_text) {
            option->m_text->setFontSize(Views::Style::textSmall);
            option->m_text->setOverflow(Platform::BVLabel::Overflow::Wrap);
        }
}
} // namespace

void BVVOptionsQuickConvention::build(BVVOptionsQuickConvention& s, const CK::Frame& f)
{
    // Held weakly because the callbacks below are given to toggles on this page; a strong pointer
    // there could keep the page alive through its own children.
    std::weak_ptr<Platform::BVNode> root = f.root;
    for (size_t i = 0; i < s.m_screen.groups.size(); ++i) {
        const auto& g = s.m_screen.groups[i];
        // The index is captured by value and the on/off flag is ignored, since onGroupChange reads
        // the whole selection.
        auto change = [root, i](bool) {
            if (auto n = root.lock())
                if (auto screen = CK::screenOf<BVVOptionsQuickConvention>(n))
                    screen->onGroupChange(i);
        };
        s.m_titles.push_back(CK::title(f.content, g.node + "Title"));
        // Added even for a group without alternatives, so that the index stays in step with the
        // other lists.
        s.m_alternatives.emplace_back();
        if (g.alternatives.empty()) {
            s.m_groups.push_back(CK::multi(f.content, g.node, s.choicesOf(g), change));
            if (g.wrapped)
                wrapTexts(s.m_groups.back());
            continue;
        }
        const auto all = s.choicesOf(g);
        for (const auto& a : g.alternatives) {
            s.m_alternatives.back().push_back(CK::multi(f.content, a.node, only(all, a.values), change));
            if (g.wrapped)
                wrapTexts(s.m_alternatives.back().back());
        }
        // The first alternative stands in for the group until onCreate knows the key.
        s.m_groups.push_back(s.m_alternatives.back().front());
    }
}

void BVVOptionsQuickConvention::onAwake()
{
    const auto& options = m_screen.options();
    for (size_t i = 0; i < m_screen.groups.size() && i < m_groups.size(); ++i) {
        const auto& g = m_screen.groups[i];
        auto title = i < m_titles.size() ? m_titles[i] : nullptr;
        if (g.of == BVQuickGroup::Of::Places) {
            Page::setText(title, localizable("game.game_convention_players", "Players"));
        } else if (g.of == BVQuickGroup::Of::Times) {
            Page::setText(title, localizable("nardi.nardi_convention_time", "Time"));
        } else if (const auto* r = options.row(g.attr)) {
            // The row's texts go to the current group first. The alternatives are then written one
            // by one, because the same choice can stand at a different position in each.
            Page::rowTexts(*this, *r, title, m_groups[i]);
            for (size_t a = 0; a < g.alternatives.size() && i < m_alternatives.size(); ++a)
                alternativeTexts(*r, g.alternatives[a], a < m_alternatives[i].size() ? m_alternatives[i][a] : nullptr);
        }
    }
}

void BVVOptionsQuickConvention::alternativeTexts(const BVOptionRow& r, const BVQuickAlternative& a,
                                                 const std::shared_ptr<Views::BVVSelectableMultiGroup>& group) const
{
    if (!group)
        return;
    // The index j is the toggle's position within this alternative. A choice without a key keeps
    // the text it was built with.
    for (size_t j = 0; j < a.values.size(); ++j)
        for (const auto& c : r.choices)
            if (c.value == a.values[j] && !c.key.empty())
                group->setText(localizable(c.key, c.text), static_cast<int32_t>(j));
}

void BVVOptionsQuickConvention::onCreate()
{
    // Must run first: it sets m_key, which picks the alternatives, and loads the filters from
    // which the markers are removed.
    BVVGameQuickConvention::onCreate();
    // The key picks the alternative shown: the first naming it, else the first naming none.
    for (size_t i = 0; i < m_screen.groups.size() && i < m_alternatives.size() && i < m_groups.size(); ++i) {
        const auto& alternatives = m_screen.groups[i].alternatives;
        if (alternatives.empty() || m_alternatives[i].size() != alternatives.size())
            continue;
        // The list size stands for "not found yet" and ends both searches once a match is made.
        // With key lists {a}, {} and {b}, the key b picks index 2 and the key x picks index 1.
        size_t pick = alternatives.size();
        for (size_t a = 0; a < alternatives.size() && pick == alternatives.size(); ++a) {
            const auto& keys = alternatives[a].keys;
            if (std::find(keys.begin(), keys.end(), m_key) != keys.end())
                pick = a;
        }
        for (size_t a = 0; a < alternatives.size() && pick == alternatives.size(); ++a)
            if (alternatives[a].keys.empty())
                pick = a;
        // Reached when no alternative names the key and none has an empty key list; the first one
        // is then used.
        if (pick == alternatives.size())
            pick = 0;
        // From here on the group's index leads to the picked toggles, so onStart and onGroupChange
        // need not know about alternatives.
        m_groups[i] = m_alternatives[i][pick];
        for (size_t a = 0; a < alternatives.size(); ++a)
            if (a != pick)
                Page::show({m_alternatives[i][a]}, false);
    }
    if (!m_model)
        return;
    // Edits the model's filter in place and removes all copies of the marker, so it is not taken
    // for one of the user's values when the group is shown.
    for (const auto& g : m_screen.groups)
        if (!g.marker.empty())
            if (auto* values = m_model->filter(g.attr))
                values->erase(std::remove(values->begin(), values->end(), g.marker), values->end());
}

void BVVOptionsQuickConvention::onJoin()
{
    if (!m_model)
        return;
    for (const auto& g : m_screen.groups) {
        if (g.marker.empty())
            continue;
        auto* values = m_model->filter(g.attr);
        // Works on a copy, so a filter the model does not have yet becomes a list holding only the
        // marker.
        std::vector<std::string> marked = values ? *values : std::vector<std::string>{};
        marked.push_back(g.marker);
        m_model->setFilter(g.attr, marked);
    }
    // Saving comes last, because the markers must already be in the filters when the settings are
    // written.
    onCreateTouch();
}

bool BVVOptionsQuickConvention::fixedRow(const BVQuickGroup& g) const
{
    auto* model = dynamic_cast<BVMOptionsConvention*>(m_model.get());
    // Places, times and models of another type give no row, so they count as open to choice.
    const auto* r = model && g.of == BVQuickGroup::Of::Row ? model->row(g.attr) : nullptr;
    return r && r->type == BVOptionType::Local;
}

void BVVOptionsQuickConvention::onStart()
{
    BVVGameQuickConvention::onStart();
    if (!m_model)
        return;
    auto* model = dynamic_cast<BVMOptionsConvention*>(m_model.get());
    for (size_t i = 0; i < m_screen.groups.size() && i < m_groups.size(); ++i) {
        const auto& g = m_screen.groups[i];
        const auto& multi = m_groups[i];
        if (!fixedRow(g)) {
            // These names must match the ones onGroupChange stores under, or a saved choice would
            // not be shown again.
            preset(multi, g.of == BVQuickGroup::Of::Places ? "places"
                          : g.of == BVQuickGroup::Of::Times ? "times"
                                                            : g.attr.c_str());
            continue;
        }
        // Nothing to choose: the group shows the value the game always plays with.
        if (!multi)
            continue;
        // Used without a null test because fixedRow is true only when this same cast has succeeded
        // and the row exists.
        const auto* r = model->row(g.attr);
        // Holds off onGroupChange while the selection is set from code.
        m_presetting = true;
        // The toggle is found by the number as text: a default of 2 selects "2", and a row without
        // a default selects "0".
        multi->setSelected(std::vector<std::string>{std::to_string(r->byDefault.value_or(0))});
        m_presetting = false;
        for (auto& option : multi->m_toggles)
            if (option)
                option->setInteractable(false);
    }
    // Settled for the whole screen before the first group is resolved, so the conditions see the
    // model as loaded and not half updated. A hidden group is not resolved, so its stored filter
    // does not change the model at start.
    std::vector<bool> hidden(m_screen.groups.size(), false);
    for (size_t i = 0; i < m_screen.groups.size(); ++i) {
        const auto& g = m_screen.groups[i];
        hidden[i] = g.hiddenWhen && g.hiddenWhen(*m_model, m_key);
        if (hidden[i] && i < m_groups.size())
            Page::show({i < m_titles.size() ? m_titles[i] : nullptr, m_groups[i]}, false);
    }
    auto resolve = [&](size_t i) {
        if (!hidden[i])
            onGroupChange(i);
    };
    // Without an explicit order the groups are resolved as listed. The order matters when groups
    // write the same setting, as the later one wins, or when a preference depends on a setting
    // written earlier.
    if (m_screen.resolveOrder.empty()) {
        for (size_t i = 0; i < m_screen.groups.size(); ++i)
            resolve(i);
        return;
    }
    // Groups the order does not name are left unresolved at start: {B, A} over groups A, B and C
    // runs B, then A, and C waits for a user change.
    for (const auto& node : m_screen.resolveOrder)
        for (size_t i = 0; i < m_screen.groups.size(); ++i)
            if (m_screen.groups[i].node == node)
                resolve(i);
}

int32_t BVVOptionsQuickConvention::preferOf(const BVQuickGroup& g) const
{
    // A function, when given, takes precedence over the fixed number and can depend on the model
    // and the key.
    return g.preferFor && m_model ? g.preferFor(*m_model, m_key) : g.prefer;
}

void BVVOptionsQuickConvention::onGroupChange(size_t index)
{
    if (!m_model || m_presetting || index >= m_groups.size() || index >= m_screen.groups.size() || !m_groups[index])
        return;
    const auto& g = m_screen.groups[index];
    const auto& multi = m_groups[index];
    switch (g.of) {
    case BVQuickGroup::Of::Places:
        // The filter is stored in either case; the place count changes only when the rule yields a
        // number.
        if (auto n = BVQuickRules::number(store(multi, "places"), g.number, m_key))
            m_model->m_placeCount = *n;
        return;
    case BVQuickGroup::Of::Times: applyTimes(store(multi, "times"), preferOf(g) != 0); return;
    case BVQuickGroup::Of::Row: break;
    }
    auto* model = dynamic_cast<BVMOptionsConvention*>(m_model.get());
    const auto* r = model ? model->row(g.attr) : nullptr;
    // Tested before store, so a row that does not travel or has no setter gets neither a filter
    // nor a value.
    if (!r || !r->travels() || !r->set)
        return;
    const auto values = store(multi, g.attr.c_str());
    std::optional<int32_t> value;
    switch (g.rule) {
    case BVQuickGroup::Rule::Number: value = BVQuickRules::number(values, g.number, m_key); break;
    case BVQuickGroup::Rule::Flag:
        // Three outcomes: no answer keeps the setting, true takes the row's onCode and false takes
        // its offCode. The first test asks whether there is an answer, not whether it is true.
        if (auto on = BVQuickRules::flag(values, g.onValue, preferOf(g) != 0))
            value = *on ? r->onCode : r->offCode;
        break;
    case BVQuickGroup::Rule::Preferred: value = BVQuickRules::preferred(values, preferOf(g)); break;
    }
    // When the rule gives no value, the filter stored above has changed but the setting keeps its
    // earlier value.
    if (value)
        r->set(*model, *value);
}

} // namespace BV::Game
