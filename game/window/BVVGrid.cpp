/*
 * Builds the settings rows and runs the better-table button as a small state machine over one bus
 * event, eventFindNewTable. startButton hides the button and waits for onAppear to show it;
 * findNewTable then swaps the handler to onCountdown, which ticks m_time down to zero and makes
 * the button pressable again. The search itself is left to the m_goToBetterTable callback, and
 * stopButton ends either phase.
 */
#include "game/window/BVVGrid.h"

#include "core/BVEvent.h"
#include "game/window/BVVGridCell.h"
#include "platform/scene/BVControls.h"
#include "platform/scene/BVGraphics.h"

namespace BV::Game {

void BVVGridCellDouble::setCaption(const std::string& cap1, const std::string& cap2)
{
    if (Caption1)
        Caption1->setText(cap1);
    if (Caption2)
        Caption2->setText(cap2);
}

void BVVGridCell::setCaption(const std::string& cap)
{
    if (Caption)
        Caption->setText(cap);
}

void BVVGridCell::setValue(const std::string& val)
{
    if (Value)
        Value->setText(val);
}

BVVGrid::~BVVGrid() = default;

void BVVGrid::onStart()
{
    m_data.clear();
    showButton(false, false, localizable("game.game_better_table", "Find a better table"));
}

void BVVGrid::showButton(bool shown, bool pressable, const std::string& text)
{
    if (m_findTableButton) {
        if (auto n = m_findTableButton->node())
            n->setActive(shown);
        m_findTableButton->setInteractable(pressable);
    }
    if (m_findTableText)
        m_findTableText->setText(text);
}

void BVVGrid::addField(const std::string& caption1, const std::string& caption2)
{
    // The row index is taken before the captions are stored, two strings per row: with 4 strings
    // held this is row 2, which with two templates uses template 0 again. The captions are kept
    // even when no row can be built.
    const size_t row = m_data.size() / 2;
    m_data.push_back(caption1);
    m_data.push_back(caption2);
    if (!m_infoPlace || m_rowTemplates.empty())
        return;
    const auto& tmpl = m_rowTemplates[row % m_rowTemplates.size()];
    auto n = tmpl ? tmpl->build() : nullptr;
    if (!n)
        return;
    m_infoPlace->addChild(n);
    if (auto cell = n->component<BVVGridCellDouble>())
        cell->setCaption(caption1, caption2);
}

// Also disarms the button, so startButton has to be called again after a refill.
void BVVGrid::clear()
{
    stopButton();
    if (!m_infoPlace)
        return;
    auto buttonNode = m_findTableButton ? m_findTableButton->node() : nullptr;
    auto buttonParent = buttonNode ? buttonNode->parent() : nullptr;
    std::vector<Platform::BVNodePtr> rows;
    // The button may sit among the rows, directly or inside a wrapper node, so both are spared.
    // Rows are gathered first so that nothing is destroyed while the children are being walked.
    for (const auto& c : m_infoPlace->children())
        if (c != buttonNode && c != buttonParent)
            rows.push_back(c);
    for (const auto& r : rows)
        r->destroy();
    m_data.clear();
}

void BVVGrid::stopButton()
{
    eventUnsignAll();
    eventUnscheduleAll();
    if (m_findTableButton)
        if (auto n = m_findTableButton->node())
            n->setActive(false);
}

void BVVGrid::startButton()
{
    eventUnsignAll();
    eventSign(eventFindNewTable, &BVVGrid::onAppear);
    eventSchedule(eventFindNewTable, 1, 0, appearDelay);
    if (m_findTableButton)
        if (auto n = m_findTableButton->node())
            n->setActive(false);
}

void BVVGrid::onAppear(const Common::BVEventPtr&)
{
    eventUnsignAll();
    eventUnscheduleAll();
    showButton(true, true, localizable("game.game_better_table", "Find a better table"));
}

void BVVGrid::searchText(int32_t seconds)
{
    if (m_findTableText)
        m_findTableText->setText(localizable("game.game_better_search", "Searching ") + std::to_string(seconds));
}

void BVVGrid::search()
{
    if (m_goToBetterTable)
        m_goToBetterTable();
}

void BVVGrid::findNewTable()
{
    // The waiting phase uses the same event, so its handler and timer must go first, or a tick
    // would also reach onAppear and end the countdown.
    eventUnsignAll();
    eventUnscheduleAll();
    eventSign(eventFindNewTable, &BVVGrid::onCountdown);
    eventSchedule(eventFindNewTable, searchSeconds, searchTick, searchTick);
    m_time = searchSeconds;
    searchText(m_time);
    if (m_findTableButton)
        m_findTableButton->setInteractable(false);
    // Called last, so the callback meets a countdown that is already fully set up.
    search();
}

void BVVGrid::onCountdown(const Common::BVEventPtr&)
{
    const int32_t n = --m_time;
    if (n <= 0) {
        m_time = 0;
        eventUnsignAll();
        eventUnscheduleAll();
        showButton(true, true, localizable("game.game_better_table", "Find a better table"));
        return;
    }
    searchText(n);
    // n is the seconds left, so 20 means 10 s after the press; the first search was made by
    // findNewTable.
    if (n == 20 || n == 10)
        search();
}

} // namespace BV::Game
