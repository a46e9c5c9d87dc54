/*
 * Fills the tables that end a game and a round, and picks the buttons under them. start() stores
 * the results and the nicks and must come before onStart(), which writes the rows; with no results
 * stored, every seat would read as a player who left. Both tables share fillResultRows(), which
 * sorts the rows and leaves the text of each row to a callback. update() chooses the buttons from
 * the join type, the seats taken and the offer, so it can run again while the rows stay as
 * written. The touch handlers hide the modal first and then pass the choice to the owning game.
 */
#include "game/views/BVVGameResult.h"

#include "game/views/BVVGame.h"
#include "game/views/BVVSelf.h"

#include "game/framework/BVAGame.h"
#include "game/framework/BVMGame.h"
#include "game/framework/BVMGameConvention.h"
#include "game/framework/BVMGameResult.h"
#include "game/framework/BVMGameRoundResult.h"
#include "game/framework/IBVGameHost.h"
#include "game/framework/IBVVGameWindow.h"

#include "model/users/BVMUser.h"
#include "platform/scene/BVLayout.h"
#include "ui/media/sound/ISounds.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <numeric>

namespace BV::Game {

using Platform::BVColor;
using Platform::BVLabel;

// Returns indices into `numbers`, not the numbers themselves, so a caller can look up the other
// values of the same result. {5, 9, 5} gives {1, 0, 2}: the 9 comes first, and the stable sort
// keeps the two fives in their recorded order. An empty input gives an empty order.
std::vector<int32_t> resultOrder(const std::vector<int32_t>& numbers)
{
    std::vector<int32_t> order(numbers.size());
    std::iota(order.begin(), order.end(), 0);
    // The comparison must stay strict: with >= two equal numbers would each come before the other,
    // which the standard sorts don't allow.
    std::stable_sort(order.begin(), order.end(), [&](int32_t a, int32_t b) { return numbers[a] > numbers[b]; });
    return order;
}

std::string twoDecimals(double value, bool sign)
{
    char buf[48];
    // snprintf cuts the text to the buffer, so an enormous value loses its tail instead of writing
    // past the end. The sign flag only adds "+"; a minus comes from the format itself.
    std::snprintf(buf, sizeof buf, sign && value >= 0.0 ? "+%.2f" : "%.2f", value);
    return buf;
}

namespace {

// The three setters below accept a null control and do nothing, so a template may leave out a
// label or a button without the callers checking.
void text(const std::shared_ptr<BVLabel>& l, const std::string& t)
{
    if (l)
        l->setText(t);
}

void colour(const std::shared_ptr<BVLabel>& l, BVColor c)
{
    if (l)
        l->setColor(c);
}

void showButton(const std::shared_ptr<Platform::BVButton>& b, bool on)
{
    if (auto n = b ? b->node() : nullptr)
        n->setActive(on);
}

// Reads the button's own flag, not whether its parents are visible. onTimer() relies on this,
// since the modal is hidden by the time it asks.
bool shown(const std::shared_ptr<Platform::BVButton>& b)
{
    auto n = b ? b->node() : nullptr;
    return n && n->activeSelf();
}

struct TableFacts {
    int32_t seats = 0;
    int32_t seated = 0;
    int32_t joinType = 0;
    bool gameRun = false;
    int32_t me = 0;
    int32_t gameId = 0;
};

// Takes one snapshot of the table for a single decision; call it again after the table may have
// changed. Without a game only `me` is filled, and the zero seats then hide every row.
TableFacts factsOf(const std::shared_ptr<BVVGame>& game)
{
    TableFacts f;
    f.me = IBVGameHost::current()->userId();
    if (!game)
        return f;
    if (auto m = game->model())
        f.seats = m->placeCount();
    f.seated = static_cast<int32_t>(game->m_players.size());
    if (auto* c = game->adapterHelper()) {
        f.joinType = c->m_joinType;
        f.gameRun = c->isGameRun();
        f.gameId = c->gameId();
    }
    return f;
}

// A row's nick, colours and flag: colour B for my row, A for the others'; "-" for a user who
// never sat at the table.
template <class Row>
void nickOf(Row& row, const Models::BVMUserPtr& user, const std::map<int32_t, std::string>& nicks,
            const std::map<int32_t, int32_t>& flags, int32_t me, BVColor a, BVColor b)
{
    // A null user gets id 0, and the test of `user` below keeps an entry stored under 0 from being
    // used for it.
    int32_t id = user ? user->id() : 0;
    auto it = nicks.find(id);
    if (user && it != nicks.end()) {
        // Both colours are written on each fill, so a row doesn't keep the colour of whoever stood
        // in it before.
        BVColor c = id == me ? b : a;
        colour(row.Nick, c);
        colour(row.Pos, c);
        text(row.Nick, it->second);
        if (row.Flag) {
            row.Flag->setActive(true);
            // A user without a flag entry still shows the mark, with an empty label.
            auto f = flags.find(id);
            text(row.FlagLabel, f == flags.end() ? std::string() : std::to_string(f->second));
        }
    } else {
        text(row.Nick, "-");
        colour(row.Nick, a);
        colour(row.Pos, a);
        if (row.Flag)
            row.Flag->setActive(false);
    }
}

// The rows of a result table: those past the table's seats are blanked and hidden; a seat past
// the results left the game (its cells, in order: "-", `leave`, "-", blank); the
// others are `fill(row, r)` with r in the order of `numbers`, highest first.
template <class Row, size_t N, class Fill>
void fillResultRows(std::array<Row, N>& rows, const TableFacts& f, const std::vector<int32_t>& numbers,
                    const std::array<std::shared_ptr<BVLabel> Row::*, 4>& cells, const std::string& leave, Fill fill)
{
    // The colour is read before the loop because the rows are recoloured as they are filled, row 0
    // first.
    const BVColor a = rows[0].Nick ? rows[0].Nick->color() : BVColor{1, 1, 1, 1};
    const auto count = static_cast<int32_t>(numbers.size());
    const auto order = resultOrder(numbers);
    // With 4 seats, 3 results and 6 rows, rows 0 to 2 are filled, row 3 shows `leave`, and rows 4
    // and 5 are hidden.
    for (int32_t k = 0; k < static_cast<int32_t>(N); ++k) {
        auto& row = rows[k];
        if (row.row)
            row.row->setActive(k < f.seats);
        // The seats are tested before the results, so a result that falls past the last seat isn't
        // shown.
        if (k >= f.seats) {
            text(row.Nick, "");
            for (auto cell : cells)
                text(row.*cell, "");
            if (row.Flag)
                row.Flag->setActive(false);
            continue;
        }
        if (k >= count) {
            text(row.Nick, "-");
            colour(row.Nick, a);
            colour(row.Pos, a);
            text(row.*cells[0], "-");
            text(row.*cells[1], leave);
            text(row.*cells[2], "-");
            text(row.*cells[3], "");
            continue;
        }
        // k is the place on screen and order[k] the index in the results. For the numbers {0, 500,
        // 200} the top row gets result 1. The index is in range because k < count here.
        fill(row, order[k]);
    }
}

} // namespace

// ---- Game result

void BVVGameResult::onCreate()
{
    BVVGameModal::onCreate();
    eventSign("/event/session/balance/update", &BVVGameResult::onBalance);
}

void BVVGameResult::onAwake()
{
    BVVGameModal::onAwake();
    text(PlayerLabel, localizable("game.game_results_player", ""));
    text(WinLabel, localizable("game.game_results_win", ""));
    text(RatingLabel, localizable("game.game_results_rating", ""));
}

void BVVGameResult::start(const BVMGameResultPtr& results, const std::map<int32_t, std::string>& exiters,
                          const std::map<int32_t, int32_t>& flags)
{
    m_results = results;
    m_exiters = exiters;
    m_exiterFlags = flags;
    // The cut goes by recorded position and is made before sorting: of 8 results, those at index 6
    // and 7 are left out whatever their winnings.
    if (m_results && m_results->count() > rows)
        logErr("result of " + std::to_string(m_results->count()) + " rows: only the first " + std::to_string(rows) +
               " are shown");
}

void BVVGameResult::onStart()
{
    BVVGameModal::onStart();
    if (auto s = IBVGameHost::current()->sounds())
        s->playGameEnd(0.0f, 1.0f);
    text(GameResultsLabel, localizable("game.game_results_title", ""));
    auto game = owner();
    auto model = game ? game->model() : nullptr;
    // A missing game, model or convention counts as not enough money. The flag must be set before
    // update(), which picks the buttons by it.
    m_notEnoughMoney = !(model && model->m_convention && model->m_convention->checkBalance());
    update(m_offer);
    fillRows();
    if (m_results && !m_results->m_points.empty())
        text(PointsLabel, localizable("game.game_results_points", ""));
    else
        foldPoints();
}

// A game without points gives their column to the nicks.
void BVVGameResult::foldPoints()
{
    auto fold = [](const std::shared_ptr<BVLabel>& points, const std::shared_ptr<BVLabel>& into) {
        auto p = points ? points->node() : nullptr;
        auto n = into ? into->node() : nullptr;
        // A points cell already hidden is skipped, so folding twice doesn't widen the nick twice.
        if (!p || !n || !p->activeSelf())
            return;
        // Hiding a cell also removes one gap of the row's layout, so the nick takes that too: a
        // nick of 100, points of 50 and a spacing of 5 give 155. Without a layout group there is
        // no gap to add.
        const float spacing = p->parent() && p->parent()->component<Platform::BVLayoutGroup>()
                                  ? p->parent()->component<Platform::BVLayoutGroup>()->spacing
                                  : 0.0f;
        const auto size = n->transform().sizeDelta();
        n->transform().setSizeDelta({size.x + p->transform().sizeDelta().x + spacing, size.y});
        p->setActive(false);
    };
    fold(PointsLabel, PlayerLabel);
    for (auto& row : Player)
        fold(row.Points, row.Nick);
}

void BVVGameResult::fillRows()
{
    auto f = factsOf(owner());
    // The labels of rows 0 and 1 carry the palette: the others' colour and mine. Both are read
    // before any row is filled, as filling may give either label the other colour.
    BVColor a = Player[0].Nick ? Player[0].Nick->color() : BVColor{1, 1, 1, 1};
    BVColor b = Player[1].Nick ? Player[1].Nick->color() : a;
    std::vector<int32_t> cashes;
    int32_t count = m_results ? std::min(m_results->count(), rows) : 0;
    for (int32_t i = 0; i < count; ++i)
        cashes.push_back(m_results->cash(i));
    using Row = std::remove_reference_t<decltype(Player[0])>;
    // The order of the cells decides what a player who left shows: "-" in GameResult, the leave
    // text in CashWin, "-" in RatingFinal and a blank RatingChange.
    fillResultRows(Player, f, cashes, {&Row::GameResult, &Row::CashWin, &Row::RatingFinal, &Row::RatingChange},
                   localizable("game.game_result_leave", ""), [&](Row& row, int32_t r) {
        nickOf(row, m_results->user(r), m_exiters, m_exiterFlags, f.me, a, b);
        // Points are optional for each result. Testing the value itself keeps a real 0 on screen,
        // while a missing one is blank.
        const auto points = m_results->points(r);
        text(row.Points, points ? std::to_string(*points) : std::string());
        if (!m_results->m_isIntermediate) {
            // Cash is divided by 100 for display, so 1250 reads "12.50". A rating going from 1500
            // to 1510.25 shows "+10.25" as its change.
            text(row.GameResult, twoDecimals(m_results->cash(r) / 100.0));
            text(row.CashWin, localizable(m_results->localizedResult(r), ""));
            text(row.RatingChange, twoDecimals(m_results->rateAfter(r) - m_results->rateBefore(r), true));
            text(row.RatingFinal, twoDecimals(m_results->rateAfter(r)));
        } else {
            // In an intermediate result, cash below 1 is shown as still playing and anything above
            // as a win. The ratings aren't read here.
            bool none = m_results->cash(r) < 1;
            text(row.GameResult, none ? "-" : twoDecimals(m_results->cash(r) / 100.0));
            text(row.CashWin, localizable(none ? "game.game_result_playing" : "game.game_result_win", ""));
            text(row.RatingFinal, "-");
            text(row.RatingChange, "");
        }
    });
}

void BVVGameResult::caption(const std::shared_ptr<BVLabel>& l, const std::string& key)
{
    text(l, localizable(key, ""));
}

void BVVGameResult::update(bool offered)
{
    // Only a change of the offer shows the modal again from here. Callers that just want the
    // buttons redrawn, such as onStart() and onBalance(), pass m_offer back and don't trigger it.
    if (offered != m_offer)
        showModal(0.1, 10);
    auto f = factsOf(owner());
    // This stays true once the table has been seen with seats and players unequal, even after it
    // fills up. Case 4 then says "play" instead of "again".
    if (f.seated != f.seats)
        m_joiner = true;
    m_offer = offered;
    bool P = f.joinType == BVAGame::playerType;
    bool F = f.seated == f.seats;
    bool E = m_notEnoughMoney;
    auto spectate = [&](const std::string& key) {
        caption(spectateButton1Label, key);
        caption(spectateButton2Label, key);
    };
    auto again = [&](const std::string& key) {
        caption(playAgainButton1Label, key);
        caption(playAgainButton2Label, key);
    };
    auto exitCaption = [&](const std::string& key) {
        caption(exitButton1Label, key);
        caption(exitButton2Label, key);
    };
    auto allAgain = [&](const std::string& key) {
        again(key);
        caption(playAgainButton3Label, key);
    };
    // The first matching branch wins, so the order is part of the rules: an intermediate result
    // comes before the money, and the money before seats and offers.
    if (m_results && m_results->m_isIntermediate) {
        m_case = 1;
        spectate(E ? "game.game_topup" : "game.game_watch");
        again("game.game_close_button");
        activeButtons(spectateButton, playAgainButton);
    } else if (E && P) {
        m_case = 2;
        spectate("game.game_topup");
        exitCaption("game.game_exit_button");
        activeButtons(spectateButton, exitButton);
    } else if (E) {
        m_case = 3;
        spectate("game.game_topup");
        again("game.game_close");
        activeButtons(spectateButton, playAgainButton);
    } else if (P && F && m_offer) {
        m_case = 4;
        // Remembered for case 6: if a player had an offer at a full table and someone then leaves,
        // the choice falls to case 6, which offers only one button, and not to case 7 with its
        // watch button.
        m_wasOffer = true;
        again(m_joiner ? "game.game_play" : "game.game_again");
        exitCaption("game.game_exit_button");
        activeButtons(playAgainButton, exitButton);
    } else if (P && F) {
        m_case = 5;
        showModal(0.1, 10);
        // With an empty top slot the lone third button is used, so its caption has to be set along
        // with the other two.
        allAgain("game.game_close");
        activeButtons(none, playAgainButton);
    } else if (P && m_wasOffer) {
        m_case = 6;
        allAgain("game.game_close");
        activeButtons(none, playAgainButton);
    } else if (P) {
        m_case = 7;
        spectate("game.game_watch");
        again("game.game_close_button");
        activeButtons(spectateButton, playAgainButton);
    } else if (F) {
        m_case = 8;
        allAgain("game.game_close");
        activeButtons(none, playAgainButton);
    } else {
        m_case = 9;
        spectate("game.game_join");
        again("game.game_close");
        activeButtons(spectateButton, playAgainButton);
    }
}

// Expects the captions to be set already, because the third button copies its text from the
// second.
void BVVGameResult::activeButtons(ButtonsType top, ButtonsType bottom)
{
    // Everything is switched off first, so nothing from the previous case stays visible.
    for (auto& b : {exitButton1, spectateButton1, playAgainButton1, exitButton2, spectateButton2, playAgainButton2,
                    playAgainButton3})
        showButton(b, false);
    showButton(spectateButton1, top == spectateButton);
    showButton(playAgainButton1, top == playAgainButton);
    showButton(exitButton1, top == exitButton);
    // An empty top slot takes no line: its row goes, so the bottom one sits under the rows.
    if (auto b = exitButton1 ? exitButton1->node() : nullptr)
        if (auto row = b->parent())
            if (auto slot = row->parent(); slot && slot != node())
                slot->setActive(top != none);
    showButton(spectateButton2, bottom == spectateButton);
    showButton(exitButton2, bottom == exitButton);
    // The bottom "play again" has two forms: the second button when the top slot is filled, the
    // third when it stands alone.
    if (bottom == playAgainButton) {
        if (top != none) {
            showButton(playAgainButton2, true);
        } else {
            showButton(playAgainButton3, true);
            if (playAgainButton3Label && playAgainButton2Label)
                playAgainButton3Label->setText(playAgainButton2Label->text());
        }
    }
}

// A player's press accepts the next game whatever caption the button carries, unless a game is
// already running. For a watcher it only closes the modal.
void BVVGameResult::onButtonPlayAgainTouch()
{
    auto keep = selfOf(this);
    // The owner is fetched before hideModal(), so the steps after it don't depend on what hiding
    // does to the modal.
    auto game = owner();
    hideModal();
    auto f = factsOf(game);
    if (game && f.joinType != BVAGame::watcherType && !f.gameRun)
        game->gameAccept();
}

void BVVGameResult::onButtonSpectateTouch()
{
    auto keep = selfOf(this);
    auto game = owner();
    hideModal();
    if (!game)
        return;
    // Tested first, as in update(), so a button captioned as a top-up leads to the bank. Otherwise
    // the join type decides: a watcher asks for a place, anyone else goes over to watching.
    if (m_notEnoughMoney) {
        if (auto* c = game->adapterHelper())
            if (auto w = c->window())
                w->goToBank();
    } else if (factsOf(game).joinType == BVAGame::watcherType) {
        game->gamePlayerEnterToPlace(-1);
    } else {
        game->gameWatcherEnter();
    }
}

void BVVGameResult::onButtonExitTouch()
{
    auto keep = selfOf(this);
    auto game = owner();
    hideModal();
    if (game)
        game->gameDrop();
}

// Cases 2 and 4 are the ones that show an exit button, so a player who lets an offer run out drops
// the game just as if they had pressed exit. In the other cases the time-out sends nothing.
void BVVGameResult::onTimer()
{
    // The modal is already hidden; an exit on screen makes the time-out an exit.
    if (shown(exitButton1) || shown(exitButton2))
        if (auto game = owner())
            game->gameDrop();
}

void BVVGameResult::onBalance(const Common::BVEventPtr&)
{
    auto game = owner();
    auto model = game ? game->model() : nullptr;
    // The event can only lift the shortage; a balance that drops while the modal is open doesn't
    // set the flag. The buttons are then chosen again with the same offer.
    if (model && model->m_convention && model->m_convention->checkBalance()) {
        m_notEnoughMoney = false;
        update(m_offer);
    }
}

// ---- Round result

void BVVGameRoundResult::onAwake()
{
    BVVGameModal::onAwake();
    text(RoundResultsLabel, localizable("game.game_round_end_title", ""));
    text(PlayerLabel, localizable("game.game_results_player", ""));
    text(RoundLabel, localizable("game.game_results_round", ""));
    text(GameLabel, localizable("game.game_results_game", ""));
}

void BVVGameRoundResult::start(const BVMGameRoundResultPtr& results, const std::map<int32_t, std::string>& exiters,
                               const std::map<int32_t, int32_t>& flags)
{
    m_results = results;
    m_exiters = exiters;
    m_exiterFlags = flags;
    if (m_results && m_results->count() > rows)
        logErr("round result of " + std::to_string(m_results->count()) + " rows: only the first " +
               std::to_string(rows) + " are shown");
}

// The rows are written once here, while update() may run again later for the buttons alone.
void BVVGameRoundResult::onStart()
{
    BVVGameModal::onStart();
    update(m_offer);
    fillRows();
}

void BVVGameRoundResult::fillRows()
{
    auto f = factsOf(owner());
    BVColor a = Player[0].Nick ? Player[0].Nick->color() : BVColor{1, 1, 1, 1};
    BVColor b = Player[1].Nick ? Player[1].Nick->color() : a;
    std::vector<int32_t> scores;
    int32_t count = m_results ? std::min(m_results->count(), rows) : 0;
    for (int32_t i = 0; i < count; ++i)
        scores.push_back(m_results->roundScore(i));
    using Row = std::remove_reference_t<decltype(Player[0])>;
    // Rows are ordered by the score of this round, not by the game score, so the leader of the
    // game may stand lower in the table.
    fillResultRows(Player, f, scores, {&Row::RoundResult, &Row::RoundScore, &Row::GameScore, &Row::GameResult},
                   localizable("game.game_result_leave", ""), [&](Row& row, int32_t r) {
        nickOf(row, m_results->user(r), m_exiters, m_exiterFlags, f.me, a, b);
        text(row.RoundScore, std::to_string(m_results->roundScore(r)));
        text(row.RoundResult, localizable(m_results->roundResult(r), ""));
        text(row.GameScore, std::to_string(m_results->gameScore(r)));
        text(row.GameResult, localizable(m_results->gameResult(r), ""));
    });
}

void BVVGameRoundResult::update(bool offered)
{
    // The sound plays on every call with an offer, not just when the offer changes.
    if (offered)
        if (auto s = IBVGameHost::current()->sounds())
            s->playGameBegin(0.0f, 1.0f);
    m_offer = offered;
    text(continueButtonLabel, localizable("game.game_continue_button", ""));
    text(exitButtonLabel, localizable("game.game_exit_button", ""));
    text(closeButtonLabel, localizable("game.game_close", ""));
    // A player gets exit, plus continue once the round is offered; everyone else gets only close.
    // Exit and close are therefore never on screen together.
    bool P = factsOf(owner()).joinType == BVAGame::playerType;
    showButton(continueButton, offered && P);
    showButton(exitButton, P);
    showButton(closeButton, !P);
}

void BVVGameRoundResult::onButtonContinueTouch()
{
    auto keep = selfOf(this);
    auto game = owner();
    hideModal();
    if (game)
        game->gameRoundAccept();
}

// Leaves through exit(), where the game result's exit button uses gameDrop().
void BVVGameRoundResult::onButtonExitTouch()
{
    auto keep = selfOf(this);
    auto game = owner();
    hideModal();
    if (game)
        game->exit();
}

// Silence counts as consent here, unlike an offer in the game result: a player's time-out accepts
// the next round, and a watcher's does nothing.
void BVVGameRoundResult::onTimer()
{
    if (factsOf(owner()).joinType == BVAGame::playerType)
        if (auto game = owner())
            game->gameRoundAccept();
}

} // namespace BV::Game
