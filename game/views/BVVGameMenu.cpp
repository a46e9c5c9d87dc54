/*
 * Fills in the menu's texts and carries its button touches to the table view, and also implements
 * the texts of BVVGameMessage. The touch handlers go through act, which hides the menu and then
 * calls the table view, its controller or the controller's window.
 */
#include "game/views/BVVGameMenu.h"

#include "game/views/BVVGame.h"
#include "game/views/BVVGameMessage.h"
#include "game/views/BVVSelf.h"

#include "game/framework/BVAGame.h"
#include "game/framework/IBVVGameWindow.h"

namespace BV::Game {

namespace {

// Labels are optional, so a layout may leave one out.
void text(const std::shared_ptr<Platform::BVLabel>& l, const std::string& t)
{
    if (l)
        l->setText(t);
}

} // namespace

// ---- The menu

void BVVGameMenu::onAwake()
{
    BVVGameModal::onAwake();
    text(TitleLabel, "");
    text(TableInfoButtonLabel, localizable("game.game_table", ""));
    text(ProfileButtonLabel, localizable("game.game_profile", ""));
    text(OptionsButtonLabel, localizable("game.game_better_table", ""));
    text(HelpButtonLabel, localizable("game.game_help", ""));
    text(SurrenderButtonLabel, localizable("game.game_surrender", ""));
    text(DrawButtonLabel, localizable("game.game_draw", ""));
    text(WatchButtonLabel, localizable("game.game_watch", ""));
    text(ExitButtonLabel, localizable("game.game_exit", ""));
}

void BVVGameMenu::onStart()
{
    BVVGameModal::onStart();
    // The owner is held weakly and may be gone. Without it or its controller the texts from
    // onAwake stay; otherwise a localized "Table" at table 12 becomes "Table 12".
    auto game = owner();
    auto* controller = game ? game->adapterHelper() : nullptr;
    if (!controller)
        return;
    text(TitleLabel, localizable("games." + controller->gameHandle(), ""));
    text(TableInfoButtonLabel,
         localizable("game.game_table", "") + " " + std::to_string(controller->gameTable()));
}

namespace {

// Every button hides the menu first; the action then reaches the table view and its window.
template <class F>
void act(BVVGameMenu* menu, F&& f)
{
    // Hiding retires the menu, so it is kept alive until the action is done. The owner is fetched
    // before the hide and held by a strong pointer for the same span.
    auto keep = selfOf(menu);
    auto game = menu->owner();
    menu->hideModal();
    if (game)
        f(*game);
}

// Null when the table has no controller, so callers test the result.
IBVVGameWindowPtr windowOf(BVVGame& g) { return g.adapterHelper() ? g.adapterHelper()->window() : nullptr; }

} // namespace

void BVVGameMenu::onButtonTableInfoTouch()
{
    act(this, [](BVVGame& g) {
        if (auto w = windowOf(g))
            w->goToTableInfo();
    });
}

void BVVGameMenu::onButtonProfileTouch()
{
    act(this, [](BVVGame& g) {
        if (auto w = windowOf(g))
            w->goToProfile();
    });
}

void BVVGameMenu::onButtonOptionsTouch()
{
    act(this, [](BVVGame& g) {
        if (g.adapterHelper())
            g.adapterHelper()->goToBetterTable();
    });
}

void BVVGameMenu::onButtonHelpTouch()
{
    act(this, [](BVVGame& g) {
        if (auto w = windowOf(g))
            w->goToInfo();
    });
}

void BVVGameMenu::onButtonSurrenderTouch()
{
    act(this, [](BVVGame& g) { g.modalVotingSurrender(); });
}

void BVVGameMenu::onButtonDrawTouch()
{
    act(this, [](BVVGame& g) { g.modalVotingDraw(); });
}

void BVVGameMenu::onButtonWatchTouch()
{
    act(this, [](BVVGame& g) { g.gameWatcherEnter(); });
}

void BVVGameMenu::onButtonExitTouch()
{
    act(this, [](BVVGame& g) { g.exit(); });
}

// ---- The message

void BVVGameMessage::onStart()
{
    BVVGameModal::onStart();
    // Applies captions that were set while the labels were still null. The setters store the text
    // first, so a caption given early is not lost.
    setMessage(m_messageCaption);
    setTitle(m_titleCaption);
}

void BVVGameMessage::setTitle(const std::string& t)
{
    m_titleCaption = t;
    text(titleLabel, t);
}

void BVVGameMessage::setMessage(const std::string& t)
{
    m_messageCaption = t;
    text(messageLabel, t);
}

} // namespace BV::Game
