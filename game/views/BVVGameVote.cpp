/*
 * Asks the table's questions and turns the answers into calls on the table view. Captions come
 * from the kind's keys in onAwake; onStart writes them to the labels and builds the header from
 * the game's state. The countdown ends in the same button handlers, so a time-out acts like a
 * press.
 */
#include "game/views/BVVGameVote.h"

#include "game/views/BVVGame.h"
#include "game/views/BVVSelf.h"

#include "game/framework/BVAGame.h"
#include "game/framework/BVMGame.h"
#include "game/framework/BVMGameConvention.h"
#include "game/framework/IBVGameHost.h"

#include "ui/media/sound/ISounds.h"

namespace BV::Game {

namespace {

void text(const std::shared_ptr<Platform::BVLabel>& l, const std::string& t)
{
    if (l)
        l->setText(t);
}

// Hides the question first, then acts on its table view.
template <class F>
void answer(BVVGameVote* vote, F&& f)
{
    auto keep = selfOf(vote);
    // The table view is fetched before hiding, so the action does not depend on the owner link
    // outlasting hideModal().
    auto game = vote->owner();
    vote->hideModal();
    if (game)
        f(*game);
}

} // namespace

// The caption is stored as well as shown: if the label is not there yet, onStart writes the stored
// text to it later.
void BVVGameVote::setButtonOkCaption(const std::string& t)
{
    m_buttonOkCaption = t;
    text(buttonOkLabel, t);
}

void BVVGameVote::setButtonCancelCaption(const std::string& t)
{
    m_buttonCancelCaption = t;
    text(buttonCancelLabel, t);
}

void BVVGameVote::setHeaderCaption(const std::string& t)
{
    m_headerCaption = t;
    text(headerLabel, t);
}

void BVVGameVote::setTitleCaption(const std::string& t)
{
    m_titleCaption = t;
    text(titleLabel, t);
}

void BVVGameVote::setTimerCaption(const std::string& t)
{
    m_timerCaption = t;
    text(timerLabel, t);
}

void BVVGameVote::onAwake()
{
    BVVGameModal::onAwake();
    auto k = keys();
    setButtonOkCaption(localizable("game.game_yes", "Yes"));
    setButtonCancelCaption(localizable(k.cancel, "Exit"));
    setTitleCaption(localizable(k.title, ""));
}

void BVVGameVote::onStart()
{
    BVVGameModal::onStart();
    text(headerLabel, m_headerCaption);
    text(titleLabel, m_titleCaption);
    // An empty timer caption leaves the label's own text standing, whereas the other captions
    // overwrite theirs even when empty.
    if (!m_timerCaption.empty())
        text(timerLabel, m_timerCaption);
    text(buttonCancelLabel, m_buttonCancelCaption);
    text(buttonOkLabel, m_buttonOkCaption);
    // The header: the game's name, a space, the bet, then the header text with no separator.
    auto game = owner();
    auto* controller = game ? game->adapterHelper() : nullptr;
    auto model = game ? game->model() : nullptr;
    std::string header = localizable("games." + (controller ? controller->gameHandle() : std::string()), "") + " ";
    if (model && model->m_convention)
        header += model->m_convention->betToString();
    header += localizable(keys().header, "");
    // This replaces a header caption set before onStart, so a caller's own header has to be set
    // afterwards.
    setHeaderCaption(header);
}

// ---- Begin a game

void BVVGameVoteBegin::onStart()
{
    BVVGameVote::onStart();
    if (auto s = IBVGameHost::current()->sounds())
        s->playGameOffer(0.0f, 1.0f);
    auto game = owner();
    auto model = game ? game->model() : nullptr;
    if (!m_grid || !model || !model->m_convention)
        return;
    auto fields = model->m_convention->displayableFields2();
    // The fields are a flat run of caption, value pairs, and an odd last caption gets an empty
    // value: five entries give i = 0, 2, 4 and so three lines.
    for (size_t i = 0; i < fields.size(); i += 2)
        m_grid->addField(fields[i], i + 1 < fields.size() ? fields[i + 1] : std::string());
}

void BVVGameVoteBegin::onButtonOk()
{
    answer(this, [](BVVGame& g) { g.gameAccept(); });
}

void BVVGameVoteBegin::onButtonCancel()
{
    // Also reached through the default onTimer, so an unanswered begin question drops the game.
    answer(this, [](BVVGame& g) { g.gameDrop(); });
}

// ---- Begin a round

void BVVGameVoteRound::onButtonOk()
{
    answer(this, [](BVVGame& g) { g.gameRoundAccept(); });
}

void BVVGameVoteRound::onButtonCancel()
{
    answer(this, [](BVVGame& g) { g.exit(); });
}

// ---- Draws, exit, surrender

void BVVGameVoteDraw::onButtonOk()
{
    answer(this, [](BVVGame& g) { g.gameVotingDraw(); });
}

void BVVGameVoteDrawAccept::onButtonOk()
{
    answer(this, [](BVVGame& g) { g.gameDrawAccept(); });
}

void BVVGameVoteDrawAccept::onButtonCancel()
{
    answer(this, [](BVVGame& g) { g.gameDrawDecline(); });
}

void BVVGameVoteExit::onButtonOk()
{
    answer(this, [](BVVGame& g) { g.gameDrop(); });
}

void BVVGameVoteExit::onButtonCancel()
{
    // The back key and the time-out end here too, so leaving the exit question unanswered declines
    // it.
    answer(this, [](BVVGame& g) { g.decline(); });
}

void BVVGameVoteSurrender::onButtonOk()
{
    answer(this, [](BVVGame& g) { g.gameVotingSurrender(); });
}

} // namespace BV::Game
