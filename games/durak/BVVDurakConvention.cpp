/*
 * Binds the deck, priority and neighbours-only groups to the Durak convention model. Texts come
 * from the model's option rows, the start copies the model's values into the groups, and each
 * group's change handler writes its selection back. A change of seats moves choices that no longer
 * fit to "1", then a delayed recheck opens or closes choices by seat count.
 */
#include "games/durak/BVVDurakConvention.h"

#include "games/durak/BVMDurakConvention.h"

#include "core/BVCommon.h"
#include "game/conventions/BVConventionPage.h"
#include "ui/view/BVVSelectable.h"

namespace BV::Game::Durak {

namespace {

using Convention::BVMDurakConvention;
using ConventionPage::lock;
using ConventionPage::setText;

const BVOptionRow& row(const char* attr)
{
    // attr must name an existing row: the lookup result is dereferenced without a check.
    return *BVMDurakConvention::options().row(attr);
}

// The option a group has on, to its row.
void take(BVMDurakConvention& model, const char* attr, const std::shared_ptr<Views::BVVSelectableGroup>& group)
{
    if (group)
        row(attr).set(model, Common::BVCommon::stringToInt(group->selectedValue()));
}

} // namespace

BVMGameConventionPtr BVVDurakConvention::makeModel(const std::string& handle)
{
    return std::make_shared<BVMDurakConvention>(handle);
}

void BVVDurakConvention::onAwake()
{
    ConventionPage::rowTexts(*this, row("deck"), m_gameTypeTitle, m_gameTypeSelectable);
    ConventionPage::rowTexts(*this, row("priority"), m_priorityTitle, m_prioritySelectable);
    ConventionPage::rowTexts(*this, row("addnearonly"), m_neighboursTitle, m_neighboursSelectable);
}

void BVVDurakConvention::onStart()
{
    BVVGameConvention::onStart();
    auto model = std::dynamic_pointer_cast<BVMDurakConvention>(m_model);
    if (!model)
        return;
    // A team table is 2 x 2: the model gets its four seats directly and the other seat counts are
    // closed. Without a seat group this step is skipped and m_teamFixed stays false.
    if (model->m_teamplay && m_placeCountSelectable) {
        model->m_placeCount = 4;
        setText(m_placeCountTitle, "2 x 2");
        m_placeCountSelectable->setSelected("4");
        lock(m_placeCountSelectable, {"2", "3", "5", "6"}, false);
        // Released: the group's later switches change nothing.
        m_teamFixed = true;
    }
    for (auto [group, attr] : {std::pair{m_gameTypeSelectable, "deck"}, std::pair{m_prioritySelectable, "priority"},
                               std::pair{m_neighboursSelectable, "addnearonly"}})
        if (group)
            group->setSelected(row(attr).wire(*model));
    // Called directly, without the delay, so the open choices match the model's seat count from
    // the start. The event is not read, so null will do.
    onRecheck(nullptr);
}

void BVVDurakConvention::onPlacesChangeDurak(bool)
{
    auto model = std::dynamic_pointer_cast<BVMDurakConvention>(m_model);
    if (!m_placeCountSelectable || !model || m_teamFixed)
        return;
    const int32_t seats = Common::BVCommon::stringToInt(m_placeCountSelectable->selectedValue());
    model->m_placeCount = seats;
    // Five seats with deck "2", or three seats with deck "3", fall back to deck "1"; four seats
    // keep either.
    if (m_gameTypeSelectable) {
        const std::string deck = m_gameTypeSelectable->selectedValue();
        if ((deck == "2" && seats > 4) || (deck == "3" && seats <= 3))
            m_gameTypeSelectable->setSelected("1");
    }
    if (m_neighboursSelectable && m_neighboursSelectable->selectedValue() == "2" && seats <= 3)
        m_neighboursSelectable->setSelected("1");
    const std::string recheck = uniqueEvent("recheck");
    eventSign(recheck, &BVVDurakConvention::onRecheck);
    // The pending recheck is dropped first, so a quick series of seat changes ends in one recheck.
    eventUnschedule(recheck);
    eventSchedule(recheck, 1, 1, kRecheckDelay);
}

void BVVDurakConvention::onRecheck(const Common::BVEventPtr&)
{
    if (!m_model)
        return;
    const int32_t seats = m_model->m_placeCount;
    // A true flag leaves the choice open: with four seats both "2" and "3" can be picked, with
    // three "3" is closed, with five "2" is.
    lock(m_gameTypeSelectable, {"2"}, seats < 5);
    lock(m_gameTypeSelectable, {"3"}, seats >= 4);
    lock(m_neighboursSelectable, {"2"}, seats >= 4);
}

void BVVDurakConvention::onGameTypeChange(bool)
{
    if (auto model = std::dynamic_pointer_cast<BVMDurakConvention>(m_model))
        take(*model, "deck", m_gameTypeSelectable);
}

void BVVDurakConvention::onPriorityChange(bool)
{
    if (auto model = std::dynamic_pointer_cast<BVMDurakConvention>(m_model))
        take(*model, "priority", m_prioritySelectable);
}

void BVVDurakConvention::onNeighboursChange(bool)
{
    if (auto model = std::dynamic_pointer_cast<BVMDurakConvention>(m_model))
        take(*model, "addnearonly", m_neighboursSelectable);
}

} // namespace BV::Game::Durak
