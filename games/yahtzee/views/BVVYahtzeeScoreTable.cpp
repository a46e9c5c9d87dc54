/*
 * Sets up the category rows and keeps the names and game totals current. onCreate gives each row
 * its category, creates it and hides the columns of seats the table lacks. Later events rewrite
 * the totals from the seats' m_scoreGame; nothing is added up here. Names are read again on each
 * of those events and on every scene update.
 */
#include "games/yahtzee/views/BVVYahtzeeScoreTable.h"

#include "core/BVEvent.h"
#include "games/yahtzee/BVAYahtzee.h"
#include "games/yahtzee/BVMYahtzee.h"
#include "games/yahtzee/views/BVVYahtzeeCombination.h"
#include "game/framework/BVMGameUser.h"
#include "model/tables/BVMPlace.h"
#include "model/users/BVMUser.h"
#include "platform/scene/BVControls.h"
#include "platform/scene/BVGraphics.h"

namespace BV::Game::Yahtzee {

void BVVYahtzeeScoreTable::onCreate()
{
    auto model = std::dynamic_pointer_cast<BVMYahtzee>(context());
    m_yahtzee = model;
    for (size_t i = 0; i < m_combinations.size() && i < BVMYahtzee::COMBINATIONS.size(); ++i) {
        if (!m_combinations[i])
            continue;
        // The category goes in before create(), since the row builds its title from it.
        m_combinations[i]->m_category = std::string(BVMYahtzee::COMBINATIONS[i]);
        m_combinations[i]->create(model);
    }
    // The columns of seats the table does not have stay empty.
    const int32_t seats = model ? model->placeCount() : 0;
    // With two seats, index 2 is hidden; without a model seats is 0 and every column goes. The
    // choose buttons are not in these lists because each row hides its own on reset.
    auto hideAbove = [seats](auto& list) {
        for (int32_t i = seats; i < static_cast<int32_t>(list.size()); ++i)
            if (list[i] && list[i]->node())
                list[i]->node()->setActive(false);
    };
    for (auto& row : m_combinations)
        if (row) {
            hideAbove(row->m_textScore);
            hideAbove(row->m_backEffects);
        }
    hideAbove(m_textScoreTotal);
    // Headings run three per column group, so i % 3 is the seat's index: at two seats, entries 2
    // and 5 are hidden.
    for (size_t i = 0; i < m_textHeadings.size(); ++i)
        if (auto& h = m_textHeadings[i]; h && h->node() && static_cast<int32_t>(i) % 3 >= seats)
            h->node()->setActive(false);
    showHeadings();
    if (m_textScoreTitle)
        m_textScoreTitle->setText(localizable("yahtzee.game.total", "Total"));
    for (auto& t : m_textScoreTotal)
        if (t)
            t->setText("");
    eventSign(BVEY::eRoundBegin, &BVVYahtzeeScoreTable::onRoundBegin);
    eventSign(BVEY::eContext, &BVVYahtzeeScoreTable::onContext);
    eventSign(BVEY::eTurnMakeCategoryMy, &BVVYahtzeeScoreTable::onTurnMakeCategoryMy);
    eventSign(BVEY::eTurnMakeCategoryOther, &BVVYahtzeeScoreTable::onTurnMakeCategoryOther);
}

void BVVYahtzeeScoreTable::showHeadings()
{
    auto model = m_yahtzee.lock();
    if (!model)
        return;
    for (size_t i = 0; i < m_textHeadings.size(); ++i) {
        auto& h = m_textHeadings[i];
        if (!h)
            continue;
        // Entries 0 and 3 both give seat 1. A missing seat, user or nick at any link leaves the
        // heading empty until a later call finds the name.
        auto seat = model->placeById(static_cast<int32_t>(i % 3) + 1);
        auto gu = seat ? seat->m_user : nullptr;
        auto user = gu ? gu->m_user : nullptr;
        const std::string nick = user ? user->nick().value_or("") : "";
        // This runs on every scene update, so the label is touched only when the name has changed.
        if (h->text() != nick)
            h->setText(nick);
    }
}

void BVVYahtzeeScoreTable::onRoundBegin(const Common::BVEventPtr&)
{
    showHeadings();
    for (auto& t : m_textScoreTotal)
        if (t)
            t->setText("0");
}

void BVVYahtzeeScoreTable::onContext(const Common::BVEventPtr&)
{
    auto model = m_yahtzee.lock();
    if (!model)
        return;
    showHeadings();
    // Bounded by the label list as well as the seat count, as the two need not be equal.
    for (int32_t id = 1; id <= model->placeCount() && id <= static_cast<int32_t>(m_textScoreTotal.size()); ++id)
        if (auto seat = model->placeById(id); seat && m_textScoreTotal[id - 1])
            m_textScoreTotal[id - 1]->setText(std::to_string(seat->m_scoreGame));
}

void BVVYahtzeeScoreTable::showTotal(const Common::BVEventPtr& e)
{
    showHeadings();
    auto seat = e->dataAs<BVMGamePlace>();
    // An event without a placed seat gives id 0, which the range test below rejects before seat is
    // used.
    const int32_t id = seat && seat->m_place ? seat->m_place->id() : 0;
    if (id >= 1 && id <= static_cast<int32_t>(m_textScoreTotal.size()) && m_textScoreTotal[id - 1])
        m_textScoreTotal[id - 1]->setText(std::to_string(seat->m_scoreGame));
}

void BVVYahtzeeScoreTable::onTurnMakeCategoryMy(const Common::BVEventPtr& e)
{
    showTotal(e);
}

void BVVYahtzeeScoreTable::onTurnMakeCategoryOther(const Common::BVEventPtr& e)
{
    showTotal(e);
}

// Each group flips its own state, so the two trade places only when exactly one of them is
// showing.
void BVVYahtzeeScoreTable::changeActive()
{
    for (auto& n : {m_columnLeftGO, m_columnRightGO})
        if (n)
            n->setActive(!n->activeSelf());
}

} // namespace BV::Game::Yahtzee
