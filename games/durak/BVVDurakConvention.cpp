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

} // namespace

BVMGameConventionPtr BVVDurakConvention::makeModel(const std::string& handle)
{
    return std::make_shared<BVMDurakConvention>(handle);
}

void BVVDurakConvention::onAwake()
{
    setText(m_gameTypeTitle, localizable("durak.durak_convention_gametype", "Deck"));
    setText(m_priorityTitle, localizable("durak.durak_convention_priority", "Throw in by turns"));
    setText(m_neighboursTitle, localizable("durak.durak_convention_neighbours", "Neighbours throw in"));
    if (m_prioritySelectable) {
        m_prioritySelectable->setText(localizable("durak.durak_convention_priority_on", "On"), 1);
        m_prioritySelectable->setText(localizable("durak.durak_convention_priority_off", "Off"), 0);
    }
    if (m_neighboursSelectable) {
        m_neighboursSelectable->setText(localizable("durak.durak_convention_neighbours_on", "Only"), 1);
        m_neighboursSelectable->setText(localizable("durak.durak_convention_neighbours_off", "All"), 0);
    }
}

void BVVDurakConvention::onStart()
{
    BVVGameConvention::onStart();
    auto model = std::dynamic_pointer_cast<BVMDurakConvention>(m_model);
    if (!model)
        return;
    if (model->m_teamplay && m_placeCountSelectable) {
        model->m_placeCount = 4;
        setText(m_placeCountTitle, "2 x 2");
        m_placeCountSelectable->setSelected("4");
        lock(m_placeCountSelectable, {"2", "3", "5", "6"}, false);
        // Released: the group's later switches change nothing.
        m_teamFixed = true;
    }
    if (m_gameTypeSelectable)
        m_gameTypeSelectable->setSelected(std::to_string(model->m_deck));
    if (m_prioritySelectable)
        m_prioritySelectable->setSelected(model->m_priority ? "2" : "1");
    if (m_neighboursSelectable)
        m_neighboursSelectable->setSelected(model->m_addnearonly ? "2" : "1");
    onRecheck(nullptr);
}

void BVVDurakConvention::onPlacesChangeDurak(bool)
{
    auto model = std::dynamic_pointer_cast<BVMDurakConvention>(m_model);
    if (!m_placeCountSelectable || !model || m_teamFixed)
        return;
    const int32_t seats = Common::BVCommon::stringToInt(m_placeCountSelectable->selectedValue());
    model->m_placeCount = seats;
    if (m_gameTypeSelectable) {
        const std::string deck = m_gameTypeSelectable->selectedValue();
        if ((deck == "2" && seats > 4) || (deck == "3" && seats <= 3))
            m_gameTypeSelectable->setSelected("1");
    }
    if (m_neighboursSelectable && m_neighboursSelectable->selectedValue() == "2" && seats <= 3)
        m_neighboursSelectable->setSelected("1");
    const std::string recheck = uniqueEvent("recheck");
    eventSign(recheck, &BVVDurakConvention::onRecheck);
    eventUnschedule(recheck);
    eventSchedule(recheck, 1, 1, kRecheckDelay);
}

void BVVDurakConvention::onRecheck(const Common::BVEventPtr&)
{
    if (!m_model)
        return;
    const int32_t seats = m_model->m_placeCount;
    lock(m_gameTypeSelectable, {"2"}, seats < 5);
    lock(m_gameTypeSelectable, {"3"}, seats >= 4);
    lock(m_neighboursSelectable, {"2"}, seats >= 4);
}

void BVVDurakConvention::onGameTypeChange(bool)
{
    if (auto model = std::dynamic_pointer_cast<BVMDurakConvention>(m_model); model && m_gameTypeSelectable)
        model->m_deck = Common::BVCommon::stringToInt(m_gameTypeSelectable->selectedValue());
}

void BVVDurakConvention::onPriorityChange(bool)
{
    if (auto model = std::dynamic_pointer_cast<BVMDurakConvention>(m_model); model && m_prioritySelectable)
        model->m_priority = m_prioritySelectable->selectedValue() == "2";
}

void BVVDurakConvention::onNeighboursChange(bool)
{
    if (auto model = std::dynamic_pointer_cast<BVMDurakConvention>(m_model); model && m_neighboursSelectable)
        model->m_addnearonly = m_neighboursSelectable->selectedValue() == "2";
}

} // namespace BV::Game::Durak
