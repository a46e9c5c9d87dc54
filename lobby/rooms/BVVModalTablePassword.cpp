/*
 * Takes the password for a private table while it is typed. Each edit writes the field's text into
 * m_table, so when join is pressed the table already carries the password and the opener's
 * delegate receives just the table. Join and cancel both call their delegate, if one is bound,
 * before the window closes.
 */
#include "lobby/rooms/BVVModalTablePassword.h"

#include "lobby/rooms/BVTablePassword.h"
#include "model/tables/BVMTable.h"
#include "ui/modals/BVVModalManager.h"

namespace BV::Lobby {

namespace {

void setText(const std::shared_ptr<Platform::BVLabel>& label, const std::string& text)
{
    if (label)
        label->setText(text);
}

} // namespace

void BVVModalTablePassword::onAwake()
{
    BVVModal::onAwake();
    if (PasswordInputField)
        PasswordInputField->setText("");
    setText(titleLabel, localizable("quick.Password_title", ""));
    setText(PasswordPlaceHolder, localizable("quick.Password_enter", ""));
    setText(joinButtonLabel, localizable("quick.Password_join", ""));
    setText(cancelButtonLabel, localizable("quick.Password_cancel", ""));
}

void BVVModalTablePassword::onStart()
{
    BVVModal::onStart();
    // A table marked for watching replaces the join caption set in onAwake; without a table that
    // caption stays.
    if (m_table)
        setText(joinButtonLabel, localizable(m_table->m_wantToWatch ? "quick.Password_watch" : "quick.Password_join", ""));
}

void BVVModalTablePassword::onPasswordEditChange()
{
    if (m_table && PasswordInputField)
        BVTablePassword::set(*m_table, PasswordInputField->text());
}

void BVVModalTablePassword::onPasswordEditEnd()
{
    onPasswordEditChange();
}

// With no modal manager to hide the window, it retires itself, so it closes either way.
void BVVModalTablePassword::closeAll()
{
    if (auto m = modalManager())
        m->modalHide<BVVModalTablePassword>(true);
    else
        retire(true);
}

void BVVModalTablePassword::onJoinPress()
{
    // Held before closing: closing retires this window and may drop the last reference.
    auto join = onJoinPressDelegate;
    auto table = m_table;
    if (join)
        join(table);
    closeAll();
}

void BVVModalTablePassword::onCancelPress()
{
    // The copy keeps the callable alive while it runs, even if the call rebinds the window's own
    // delegate.
    auto cancel = onCancelPressDeledate;
    if (cancel)
        cancel();
    closeAll();
}

} // namespace BV::Lobby
