/*
 * Builds the quick-play pages of pool and snooker and copies what is picked there into a
 * BVMBilliardsConvention. A page builder creates the rows and binds them to the change handlers,
 * onAwake fills in their texts, and onStart presets the groups and then runs the handlers once, so
 * that the model follows the screen. A handler evaluates its whole group again, not just the
 * option that changed, and the page's preference flags go into that choice.
 */
#include "games/billiards/views/BVVBilliardsQuickConvention.h"

#include "games/billiards/BVMBilliardsConvention.h"

#include "game/conventions/BVConventionPage.h"
#include "game/conventions/BVQuickRules.h"
#include "ui/view/BVVSelectable.h"

namespace BV::Game::Billiards {

namespace {

namespace Page = ConventionPage;
namespace CK = ConventionKit;

// onAwake relabels these options by index, so a new order here must be repeated there: index 1,
// the value 60+20, gets the text for one minute.
const std::vector<CK::Option> kTimes{{"20+20", "20 s"}, {"60+20", "1 min"}, {"180+50", "3 min"}};

// The rows' first option is "yes": its value is the one that switches the rule on.
const BVOptionRow& row(const char* attr)
{
    // attr has to name an existing option row, because the result of the lookup is dereferenced
    // unchecked.
    return *BVMBilliardsConvention::options().row(attr);
}

// S is the concrete page, while the handlers are bound as members of the shared base, so both
// pages fill the same inherited fields.
template <class S>
void commonRows(S& s, const CK::Frame& f)
{
    using B = BVVBilliardsQuickConvention;
    s.m_timeSelectable = Page::multiRow<B>(f, "Time", s.m_timeTitle, kTimes, &B::onTimeChange);
    s.m_swapSelectable =
        Page::multiRow<B>(f, "Swap", s.m_swapTitle, Page::choicesOf(row("swapsides")), &B::onSwapChange);
}

Platform::BVNodePtr poolNode()
{
    using S = BVVPool8QuickConvention;
    return Page::quickPage<S>([](S& s, const CK::Frame& f) { commonRows(s, f); });
}

Platform::BVNodePtr snookerNode()
{
    using S = BVVSnookerQuickConvention;
    return Page::quickPage<S>([](S& s, const CK::Frame& f) {
        commonRows(s, f);
        s.m_safetySelectable = Page::multiRow<S>(f, "Safety", s.m_safetyTitle, Page::choicesOf(row("safety")),
                                                  &S::onSafetyChange);
    });
}

} // namespace

Platform::BVTemplatePtr BVVPool8QuickConvention::registerTemplate()
{
    return Page::registerOnce(templateName, poolNode);
}

Platform::BVTemplatePtr BVVSnookerQuickConvention::registerTemplate()
{
    return Page::registerOnce(templateName, snookerNode);
}

BVMGameConventionPtr BVVBilliardsQuickConvention::makeModel(const std::string& handle)
{
    return std::make_shared<BVMBilliardsConvention>(handle);
}

std::shared_ptr<BVMBilliardsConvention> BVVBilliardsQuickConvention::billiards() const
{
    // Null when m_model is unset or of another type; the handlers and onStart then leave early.
    return std::dynamic_pointer_cast<BVMBilliardsConvention>(m_model);
}

void BVVBilliardsQuickConvention::onAwake()
{
    Page::setText(m_timeTitle, localizable("nardi.nardi_convention_time", "Time"));
    if (m_timeSelectable) {
        m_timeSelectable->setText("20 " + localizable("time.sec", "s"), 0);
        m_timeSelectable->setText("1 " + localizable("time.min", "min"), 1);
        m_timeSelectable->setText("3 " + localizable("time.min", "min"), 2);
    }
    Page::rowTexts(*this, row("swapsides"), m_swapTitle, m_swapSelectable);
}

void BVVBilliardsQuickConvention::onCreate()
{
    BVVGameQuickConvention::onCreate();
    m_preferSwap = true;
    m_preferQuick = true;
}

void BVVBilliardsQuickConvention::onTimeChange(bool)
{
    auto model = billiards();
    // While m_presetting is set nothing reaches the model from here.
    if (!model || m_presetting || !m_timeSelectable)
        return;
    // An empty result leaves both time parts as they were; otherwise they change together.
    if (auto times = BVQuickRules::pairedTime(store(m_timeSelectable, "times"), m_preferQuick)) {
        model->m_timeGame = times->first;
        model->m_timeTurn = times->second;
    }
}

void BVVBilliardsQuickConvention::onSwapChange(bool)
{
    auto model = billiards();
    if (!model || m_presetting || !m_swapSelectable)
        return;
    const auto& r = row("swapsides");
    // True writes onCode, false writes offCode, and an empty result keeps the model's value.
    if (auto on = BVQuickRules::flag(store(m_swapSelectable, r.attr.c_str()), r.onCode, m_preferSwap))
        r.set(*model, *on ? r.onCode : r.offCode);
}

void BVVPool8QuickConvention::onStart()
{
    BVVGameQuickConvention::onStart();
    if (!billiards())
        return;
    // The presets come before the handlers, which read the groups. The handlers ignore their
    // argument, so true carries no meaning.
    preset(m_swapSelectable, "swapsides");
    preset(m_timeSelectable, "times");
    onSwapChange(true);
    onTimeChange(true);
}

void BVVSnookerQuickConvention::onAwake()
{
    BVVBilliardsQuickConvention::onAwake();
    Page::rowTexts(*this, row("safety"), m_safetyTitle, m_safetySelectable);
}

void BVVSnookerQuickConvention::onCreate()
{
    BVVBilliardsQuickConvention::onCreate();
    m_preferSafety = false;
}

void BVVSnookerQuickConvention::onStart()
{
    BVVGameQuickConvention::onStart();
    if (!billiards())
        return;
    preset(m_safetySelectable, "safety");
    preset(m_swapSelectable, "swapsides");
    preset(m_timeSelectable, "times");
    onSafetyChange(true);
    onSwapChange(true);
    onTimeChange(true);
}

void BVVSnookerQuickConvention::onSafetyChange(bool)
{
    auto model = billiards();
    if (!model || m_presetting || !m_safetySelectable)
        return;
    const auto& r = row("safety");
    if (auto safety = BVQuickRules::number(store(m_safetySelectable, r.attr.c_str()),
                                           {.firstTwo = true, .preferLarger = m_preferSafety}, m_key))
        r.set(*model, *safety);
}

} // namespace BV::Game::Billiards
