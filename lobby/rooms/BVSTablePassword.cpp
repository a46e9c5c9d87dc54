/*
 * Carries the typed text into the table model and then opens the game scene with that same table
 * object. OnBVSceneCreate() takes the table from the scene's context, and the edit and enter
 * handlers go through BVTablePassword::set() before any navigation, so the join finds the entry
 * already in the model. m_table is the switch for all of this: while it is null those handlers
 * return at once, and only the road to the bank still works.
 */
#include "lobby/rooms/BVSTablePassword.h"

#include "lobby/rooms/BVTablePassword.h"
#include "model/tables/BVMTable.h"
#include "platform/scene/BVControls.h"
#include "platform/scene/BVGraphics.h"
#include "ui/navigation/BVNavigatorBase.h"

namespace BV::Lobby {

void BVSTablePassword::showPart(const std::string& name, bool on)
{
    if (auto part = find<Platform::BVComponent>(name))
        if (auto n = part->node())
            n->setActive(on);
}

std::string BVSTablePassword::entry() const
{
    auto field = find<Platform::BVInputField>("PasswordInputField");
    return field ? field->text() : std::string();
}

void BVSTablePassword::OnBVSceneCreate()
{
    setCaption(localizable("enter.titlePassword", "Error"));
    if (auto field = find<Platform::BVInputField>("PasswordInputField"))
        field->setText("");
    showPart("ZombiePicture", false);
    showPart("ZombieLabel", false);
    for (const char* name : {"TextLabel", "PasswordPlaceHolder"})
        if (auto label = find<Platform::BVLabel>(name))
            label->setText(localizable("tablepassword.enterpassword", ""));
    // A missing context or one of another type gives null here, which leaves the entry handlers
    // idle.
    m_table = std::dynamic_pointer_cast<Models::BVMTable>(context());
}

void BVSTablePassword::onPasswordEditChange(const std::string& text)
{
    if (m_table)
        BVTablePassword::set(*m_table, text);
}

void BVSTablePassword::onPasswordEditEnd(const std::string& text)
{
    if (!m_table)
        return;
    BVTablePassword::set(*m_table, text);
    // Finishing the entry starts the join, as the button would.
    if (navigator())
        navigator()->gotoScene("BVSGame", m_table);
}

void BVSTablePassword::onEnterTouch()
{
    if (!m_table)
        return;
    // The field is read again, so the button works from the text now shown; without a field the
    // entry is empty and set() removes the stored one.
    BVTablePassword::set(*m_table, entry());
    if (navigator())
        navigator()->gotoScene("BVSGame", m_table);
}

void BVSTablePassword::onTopUpTouch()
{
    if (navigator())
        navigator()->gotoScene("BVSBank");
}

void BVSTablePassword::zombie()
{
    // Clearing the table first makes a late edit callback harmless: it can neither store a
    // password nor open the game.
    m_table = nullptr;
    showPart("PasswordInputField", false);
    showPart("JoinButton", false);
    showPart("TextLabel", false);
    showPart("ZombiePicture", true);
    showPart("ZombieLabel", true);
    if (auto label = find<Platform::BVLabel>("ZombieLabel"))
        label->setText(localizable("tablepassword.textDestroy", ""));
    if (auto field = find<Platform::BVInputField>("PasswordInputField"))
        field->setInteractable(false);
}

} // namespace BV::Lobby
