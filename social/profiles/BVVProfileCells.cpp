/*
 * Fills the table rows of the profile's statistics and history from their records, and drops those
 * records when a row retires. A setter stores the record, tints the row by its index and writes
 * the labels through helpers that tolerate missing template parts; numbers and marked-up texts are
 * formatted by BVProfileRules. Rows that name a game also look up its icon and shift their texts
 * to the edge when there is none. BVVHistoryCell is the one with a second stage: setHistory asks
 * for the players' data, and onUsers rewrites the player list as answers arrive.
 */
#include "social/profiles/BVVProfileCells.h"

#include "core/BVCommon.h"
#include "core/BVEvent.h"
#include "model/users/BVMUser.h"
#include "social/views/BVVUser.h"
#include "ui/style/BVVStyle.h"
#include "ui/templates/BVVSpriteStorage.h"

namespace BV::Social::Profiles {

namespace {

constexpr float kIconRoom = 56.0f; // the row templates' texts start past the icon

// Row templates may leave out a column, so a missing label is skipped.
void text(const std::shared_ptr<Platform::BVLabel>& l, const std::string& v)
{
    if (l)
        l->setText(v);
}

// Rows alternate, the first one tinted; the background keeps its colour.
void tint(const std::shared_ptr<Platform::BVImageGraphic>& back, int32_t index)
{
    if (!back)
        return;
    auto c = back->color();
    // Only the alpha is replaced, so calling this again on the same row doesn't build up.
    c.a = BVProfileRules::rowAlpha(index);
    back->setColor(c);
}

// A marked-up text on a plain label: the bold part is drawn in the emphasis colour.
void marked(const std::shared_ptr<Platform::BVLabel>& l, const std::string& markup)
{
    if (!l)
        return;
    // The label takes one colour for its whole text, so a bold part anywhere turns the entire
    // label gold.
    auto s = BVProfileRules::shown(markup);
    l->setText(s.text);
    l->setColor(s.bold ? Views::Style::gold : Views::Style::text);
}

// The game's name, shown whether or not its icon ships: without one a row would not say its game.
std::string gameName(const Views::BVVObject& row, const BVProfileGames* games, int32_t gameId)
{
    // An unset lookup and an unknown id both give an empty handle and end as "Unknown game". The
    // same text is the fallback for a handle that has no translation.
    const std::string handle = games && games->handle ? games->handle(gameId) : std::string();
    const std::string unknown = row.localizable("games.UnknownGame", "Unknown game");
    return handle.empty() ? unknown : row.localizable("games." + handle, unknown);
}

// Without its icon a row's texts start at its edge: the icon's empty place left the last
// columns no room on a narrow screen.
void iconRoom(const std::shared_ptr<Platform::BVImageGraphic>& icon, bool shown,
              std::initializer_list<std::shared_ptr<Platform::BVLabel>> inParts)
{
    if (icon && icon->node())
        icon->node()->setActive(shown);
    // Applied even when the template has no icon at all: gameIcon then returns false, and the
    // texts start at the normal gap.
    const float left = shown ? kIconRoom : Views::Style::gap;
    for (const auto& l : inParts)
        if (auto part = l && l->node() ? l->node()->parent() : nullptr) {
            // The label's parent is what moves, so each listed label needs a parent of its own
            // column. Only the left offset changes; the vertical one is kept, and nothing is set
            // when the value is already right.
            auto& t = part->transform();
            if (t.offsetMin().x != left)
                t.setOffsetMin({left, t.offsetMin().y});
        }
}

} // namespace

bool gameIcon(const std::shared_ptr<Platform::BVImageGraphic>& image, int32_t gameId)
{
    if (!image)
        return false;
    auto sprite = Views::BVVSpriteStorage::sprite("gameicon", "ui_game_icon_small_" + std::to_string(gameId));
    image->setSprite(sprite);
    image->setColor(sprite ? Platform::BVColor{1, 1, 1, 1} : Platform::BVColor{1, 1, 1, 0});
    // The setters pass this on to iconRoom, which hides the icon and gives its space to the texts.
    return sprite != nullptr;
}

void BVVStatCell::setStat(const Models::BVMUserStatPtr& stat, int32_t index)
{
    m_stat = stat;
    tint(m_back, index);
    if (!stat) {
        if (m_game)
            m_game->setSprite(nullptr);
        for (const auto& l : {m_win, m_draw, m_lose, m_rate})
            text(l, "-");
        return;
    }
    // gameIcon runs first as an argument, so the sprite is set before its room is decided.
    iconRoom(m_game, gameIcon(m_game, stat->m_gameId), {m_name});
    text(m_name, gameName(*this, games, stat->m_gameId));
    text(m_win, std::to_string(stat->m_win));
    text(m_draw, std::to_string(stat->m_draw));
    text(m_lose, std::to_string(stat->m_lose));
    text(m_rate, BVProfileRules::whole(stat->m_rate));
}

// Releases the row's reference to its record before the base retires.
void BVVStatCell::onRetire()
{
    m_stat = nullptr;
    BVVObject::onRetire();
}

// Shows the totals for one game if the record has them, otherwise the totals over all games with
// this opponent. For a gameId of 4, an entry under 4 in m_games is used; with no such entry, the
// record's own sums appear.
void BVVGameStatCell::setStat(const Models::BVMUserGameStatPtr& stat, int32_t index, int32_t gameId)
{
    m_stat = stat;
    // Cleared first, so a row that is set again can't keep the element of an earlier game.
    m_statGame = nullptr;
    tint(m_back, index);
    if (stat) {
        auto it = stat->m_games.find(gameId);
        if (it != stat->m_games.end())
            m_statGame = it->second;
    }
    if (m_user && stat)
        m_user->setUser(stat->m_userWith.lock(), false);
    text(m_place, std::to_string(index) + ".");
    // Both sources go through this one function, so their columns can't differ in format.
    // scoreUser goes to the win column and score to the lose column.
    auto put = [&](double scoreUser, double score, int32_t power, int32_t count, int64_t balance) {
        text(m_win, BVProfileRules::oneDecimal(scoreUser));
        text(m_lose, BVProfileRules::oneDecimal(score));
        text(m_power, std::to_string(power) + "%");
        text(m_games, std::to_string(count));
        text(m_rate, Common::BVCommon::moneyFormatted4(balance));
    };
    if (m_statGame)
        put(m_statGame->m_scoreUser, m_statGame->m_score, m_statGame->m_power, m_statGame->m_gameCount,
            m_statGame->m_balance);
    else if (stat)
        put(stat->m_scoreUser, stat->m_score, stat->m_power, stat->m_gameCount, stat->m_balance);
}

void BVVGameStatCell::onRetire()
{
    m_stat = nullptr;
    m_statGame = nullptr;
    BVVObject::onRetire();
}

void BVVHistoryAltCell::setStat(const Models::BVMUserHistoryAltPtr& stat, int32_t index)
{
    m_stat = stat;
    tint(m_back, index);
    // Set before the null check, so that a row without a record also clears its user.
    if (m_user)
        m_user->setUser(stat ? stat->m_user.lock() : nullptr, false);
    if (!stat)
        return;
    text(m_place, std::to_string(index) + ".");
    text(m_profit, BVProfileRules::whole(stat->m_profit));
    text(m_win, std::to_string(stat->m_win));
    text(m_draw, std::to_string(stat->m_draw));
    text(m_lose, std::to_string(stat->m_lose));
    text(m_rate, BVProfileRules::whole(stat->m_rate));
}

void BVVHistoryAltCell::onRetire()
{
    m_stat = nullptr;
    BVVObject::onRetire();
}

void BVVHistoryCell::setHistory(const Models::BVMUserGamePtr& game, int32_t index)
{
    m_history = game;
    tint(m_back, index);
    if (!game) {
        if (m_game)
            m_game->setSprite(nullptr);
        return;
    }
    iconRoom(m_game, gameIcon(m_game, game->m_gameId), {m_date, m_name});
    text(m_name, gameName(*this, games, game->m_gameId));
    text(m_date, game->m_date);
    text(m_time, game->m_time);
    text(m_bet, std::to_string(game->m_bet));
    // The marked-up form is kept in the member, while the label receives the plain text and a
    // colour from marked.
    m_winText = BVProfileRules::profitText(game->m_bet, game->m_win);
    marked(m_win, m_winText);
    text(m_rate, BVProfileRules::rateText(game->m_rate_after));
    m_rateWinText = BVProfileRules::rateChangeText(game->m_rate_before, game->m_rate_after);
    marked(m_rateWin, m_rateWinText);
    // Players are weak references, and those already gone are skipped. The event is signed before
    // the query because a player already known can answer at once, and that answer would otherwise
    // be lost.
    for (const auto& ref : game->m_users) {
        if (auto u = ref.lock()) {
            eventSign(u->eventMinimal(), &BVVHistoryCell::onUsers);
            u->queryMinimal();
        }
    }
}

// Runs once per answering player and rebuilds the full list from the record each time, so the
// order of the answers doesn't matter. A player whose nick isn't known yet takes part with an
// empty one until a later call fills it in.
void BVVHistoryCell::onUsers(const Common::BVEventPtr& e)
{
    // Unsigns just the event that arrived; the other players' events must stay signed. A null
    // event still rebuilds the list.
    if (e)
        eventUnsign(e->m_name, &BVVHistoryCell::onUsers);
    if (!m_history)
        return;
    std::vector<BVProfileRules::Player> players;
    for (const auto& ref : m_history->m_users) {
        auto u = ref.lock();
        if (!u)
            continue;
        bool winner = false;
        // Winners are matched by object identity. As u is not null here, a winner reference that
        // has expired matches nobody.
        for (const auto& w : m_history->m_winners)
            winner = winner || w.lock() == u;
        players.push_back({u->nick().value_or(""), winner});
    }
    m_playersText = BVProfileRules::playersText(players);
    // Only the plain form is shown and the bold flag is not used, as it would colour every
    // player's name; m_playersText keeps the marks.
    text(m_players, BVProfileRules::shown(m_playersText).text);
}

void BVVHistoryCell::onStart()
{
    BVVObject::onStart();
    // Players known when the row was made were given to the label before its first frame,
    // and a window did not draw them until they were given again.
    if (m_players && !m_players->text().empty()) {
        // Copied before the label is cleared, since the clearing would lose the text.
        const std::string shown = m_players->text();
        m_players->setText("");
        m_players->setText(shown);
    }
}

void BVVHistoryCell::onRetire()
{
    m_history = nullptr;
    // Players may outlive the row, so answers still pending have to be cut off here.
    eventUnsignAll();
    BVVObject::onRetire();
}

} // namespace BV::Social::Profiles
