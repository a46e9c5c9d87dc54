/*
 * Builds the two create-table pages and carries the choices between their widgets and the
 * BVMBilliardsConvention model. The node functions create the widgets and attach the change
 * handlers; onAwake then sets the row texts, onStart copies the model's swap and safety values
 * into the groups, and the handlers write later picks back. Time choices go through timeAt, where
 * one picker position indexes parallel lists of turn time, game time and strength range.
 */
#include "games/billiards/views/BVVBilliardsConvention.h"

#include "games/billiards/BVMBilliardsConvention.h"

#include "core/BVCommon.h"
#include "game/conventions/BVConventionPage.h"
#include "game/conventions/BVVConventionChoice.h"
#include "ui/view/BVVSelectable.h"

#include <algorithm>

namespace BV::Game::Billiards {

namespace {
namespace Page = ConventionPage;
namespace CK = ConventionKit;

// Option "1" on, "2" off, as the start step selects them (the rows' off is "0" on the wire;
// the screen's own values stay). Their texts are the rows'.
const std::vector<CK::Option> kYesNo{{"1", "Yes"}, {"2", "No"}};

// The found row is dereferenced unchecked, so attr has to be a name that options() holds.
const BVOptionRow& row(const char* attr)
{
    return *BVMBilliardsConvention::options().row(attr);
}

// Both dropdowns get the same handler, because one position chooses turn time and game time
// together. S is the concrete page, so each page can pass a handler of its own.
template <class S>
void bindTimes(S& s, const CK::Frame& f, void (S::*handler)(int32_t))
{
    for (const auto& d : {s.m_timeGameDropdown, s.m_timeTurnDropdown}) {
        if (!d)
            continue;
        // Handlers added earlier are dropped, so a pick runs the page's own handler and nothing
        // else.
        d->onChange.clear();
        d->onChange.add(CK::call<S>(f.root, handler));
    }
}

Platform::BVNodePtr poolNode()
{
    using S = BVVPool8Convention;
    return Page::createPage<S>({Page::Seats::Fixed, {}, Page::Times::Choice}, [](S& s, const CK::Frame& f) {
        // onSwapChange is inherited, so &S::onSwapChange is a pointer to a member of the base
        // class; the row therefore names BVVBilliardsConvention, while the safety row of snooker
        // names S.
        s.m_swapSidesSelectable =
            Page::radioRow<BVVBilliardsConvention>(f, "SwapSides", s.m_swapSidesTitle, kYesNo, &S::onSwapChange);
        bindTimes(s, f, &S::onTimeChangeBilliards);
    });
}

Platform::BVNodePtr snookerNode()
{
    using S = BVVSnookerConvention;
    return Page::createPage<S>({Page::Seats::Fixed, {}, Page::Times::Choice}, [](S& s, const CK::Frame& f) {
        s.m_swapSidesSelectable =
            Page::radioRow<BVVBilliardsConvention>(f, "SwapSides", s.m_swapSidesTitle, kYesNo, &S::onSwapChange);
        s.m_safetySelectable = Page::radioRow<S>(f, "Safety", s.m_safetyTitle, kYesNo, &S::onSafetyChange);
        s.m_strengthTitle = CK::title(f.content, "StrengthTitle");
        s.m_strength = CK::text(f.content, "Strength");
        bindTimes(s, f, &S::onTimeChangeSnooker);
    });
}

std::string twoDigits(int32_t v)
{
    // Pads to at least two digits: 7 gives "07", 65 stays "65", 100 keeps all three, and a
    // negative value counts as 0.
    v = std::max(v, 0);
    return (v < 10 ? "0" : "") + std::to_string(v);
}
// "03:00", "00:20".
std::string mmss(int32_t seconds)
{
    // 90 gives "01:30". Minutes do not roll over into hours, so 6000 gives "100:00".
    seconds = std::max(seconds, 0);
    return twoDigits(seconds / 60) + ":" + twoDigits(seconds % 60);
}

// "6,65" reads "6 - 65".
std::string rangeText(const std::string& custom)
{
    // Splits at the first comma; text without one, the empty text included, is returned unchanged.
    const size_t comma = custom.find(',');
    if (comma == std::string::npos)
        return custom;
    return custom.substr(0, comma) + " - " + custom.substr(comma + 1);
}
} // namespace

Platform::BVTemplatePtr BVVPool8Convention::convention() { return Page::registerOnce(templateName, poolNode); }

Platform::BVTemplatePtr BVVSnookerConvention::convention() { return Page::registerOnce(templateName, snookerNode); }

BVMGameConventionPtr BVVBilliardsConvention::makeModel(const std::string& handle)
{
    return std::make_shared<BVMBilliardsConvention>(handle);
}

std::shared_ptr<BVMBilliardsConvention> BVVBilliardsConvention::billiards() const
{
    // Null when there is no model or it is of another type, which is why the callers test the
    // result.
    return std::dynamic_pointer_cast<BVMBilliardsConvention>(m_model);
}

void BVVBilliardsConvention::onAwake()
{
    Page::rowTexts(*this, row("swapsides"), m_swapSidesTitle, m_swapSidesSelectable);
}

void BVVBilliardsConvention::onStart()
{
    BVVGameConvention::onStart();
    auto model = billiards();
    if (!model)
        return;
    // Off has to be sent as "2": kYesNo has no option "0".
    if (m_swapSidesSelectable)
        m_swapSidesSelectable->setSelected(model->m_swapSides ? "1" : "2");
}

void BVVBilliardsConvention::timeAt(int32_t p)
{
    auto model = billiards();
    // The position must fit both time lists; otherwise model and labels stay as they were.
    if (!model || p < 0 || p >= static_cast<int32_t>(model->m_timeTurnList.size()) ||
        p >= static_cast<int32_t>(model->m_timeGameList.size()))
        return;
    BVVGameConvention::onTimeChange(p);
    Page::setText(m_timeTurn, mmss(model->m_timeTurn));
    Page::setText(m_timeGame, mmss(model->m_timeGame));
    // The range list may be shorter than the time lists. With three times and two ranges, position
    // 2 changes the times but leaves m_custom at its former value.
    if (p < static_cast<int32_t>(model->m_customList.size()))
        model->m_custom = model->m_customList[static_cast<size_t>(p)];
}

void BVVBilliardsConvention::onSwapChange(bool)
{
    // The bool argument is ignored; the group's selected value decides.
    if (auto model = billiards(); model && m_swapSidesSelectable)
        model->m_swapSides = m_swapSidesSelectable->selectedValue() == "1";
}

void BVVSnookerConvention::onAwake()
{
    BVVBilliardsConvention::onAwake();
    Page::rowTexts(*this, row("safety"), m_safetyTitle, m_safetySelectable);
    Page::setText(m_strengthTitle, localizable("billiards.convention.strength", "Cue strength"));
}

void BVVSnookerConvention::onStart()
{
    BVVBilliardsConvention::onStart();
    auto model = billiards();
    if (!model)
        return;
    if (m_safetySelectable)
        m_safetySelectable->setSelected(model->m_safety == 1 ? "1" : "2");
    // Finds the picker position from the model's game time; the first match counts and an unknown
    // time falls back to position 0. Calling the handler directly fills the strength label before
    // the user has picked anything. With empty lists timeAt refuses position 0 and the label shows
    // the m_custom already there.
    const auto& games = model->m_timeGameList;
    auto at = std::find(games.begin(), games.end(), model->m_timeGame);
    onTimeChangeSnooker(at == games.end() ? 0 : static_cast<int32_t>(at - games.begin()));
}

void BVVSnookerConvention::onTimeChangeSnooker(int32_t p)
{
    // Has to run before the label is set, since it puts the range of entry p into m_custom.
    timeAt(p);
    if (auto model = billiards())
        Page::setText(m_strength, rangeText(model->m_custom));
}

void BVVSnookerConvention::onSafetyChange(bool)
{
    if (auto model = billiards(); model && m_safetySelectable)
        model->m_safety = m_safetySelectable->selectedValue() == "1" ? 1 : 0;
}

} // namespace BV::Game::Billiards
