/*
 * Builds the rebuy dialog's node tree in code and turns its two answers into calls on the seat or
 * the table. The template function creates the component and fills its label and button fields;
 * onAwake then puts localized text into those labels. Both answers close the dialog.
 */
#include "games/poker/views/BVVPokerRebuy.h"

#include "games/poker/BVMPokerPlace.h"

#include "game/views/BVVGame.h"
#include "game/views/BVVGameModalParts.h"

namespace BV::Game::Poker::Modal {

using namespace BV::Game::ModalParts;

namespace {

BVNodePtr rebuyTemplate()
{
    using M = BVVPokerRebuy;
    auto f = frame(M::ClassName);
    auto m = f.root->addComponent<M>();
    m->m_title = line(f.panel, "Title", Style::textTitle, Style::text);
    m->m_message = line(f.panel, "Message", Style::textBody, Style::text, 2);
    // Two buttons share the row: with a content width of 400, padding 20 and gap 10, each gets
    // (400 - 40 - 10) / 2 = 175.
    const float half = (Style::contentWidth - 2.0f * Style::padding - Style::gap) / 2.0f;
    auto buttons = row(f.panel, "Buttons");
    m->m_buttonRebuyLabel =
        button<M>(buttons, "Rebuy", half, Kit::ButtonKind::Primary, f.root, &M::onRebuy, &m->m_buttonRebuy);
    m->m_buttonExitLabel =
        button<M>(buttons, "Exit", half, Kit::ButtonKind::Secondary, f.root, &M::onExit, &m->m_buttonExit);
    m->timerLabel = line(f.panel, "Timer", Style::textSmall, Style::textMuted);
    return f.root;
}

} // namespace

Platform::BVTemplatePtr BVVPokerRebuy::registerTemplate()
{
    auto& lib = Platform::BVTemplateLibrary::current();
    if (auto t = lib.get(ClassName))
        return t;
    return lib.add(ClassName, rebuyTemplate);
}

void BVVPokerRebuy::onAwake()
{
    BVVGameModal::onAwake();
    setText(m_title, localizable("poker.poker_rebuy_title"));
    setText(m_message, localizable("poker.poker_rebuy_question"));
    setText(m_buttonRebuyLabel, localizable("poker.poker_rebuy"));
    setText(m_buttonExitLabel, localizable("poker.poker_rebuy_exit"));
}

void BVVPokerRebuy::onRebuy()
{
    // The cast gives null both for missing data and for a seat of another type; either case is
    // only logged, and the dialog still closes.
    if (auto* seat = dynamic_cast<Place::BVMPokerPlaceMy*>(m_data.get()))
        seat->turnSetCoins();
    else
        logErr("onRebuy: the modal has no seat to rebuy for");
    hideModal();
}

void BVVPokerRebuy::onExit()
{
    hideModal();
    // The table view may already be gone, in which case closing the dialog is all that happens.
    if (auto table = owner())
        table->gameDrop();
}

} // namespace BV::Game::Poker::Modal
