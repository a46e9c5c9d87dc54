/*
 * Computes the profile's texts, orders, totals and button states from plain values, keeping
 * nothing between calls, so they may come in any order. Several texts carry a small markup of bold
 * tags and entities: playersText escapes the nicks and then adds its own tags, and shown later
 * reads that markup back into plain text and a bold flag. The two therefore have to agree on the
 * same tags and entities.
 */
#include "social/profiles/BVProfileRules.h"

#include "core/BVNumberFormat.h"
#include "core/BVNumberText.h"
#include "model/users/BVMUser.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace BV::Social::Profiles {

namespace {

using Models::BVMUser;
// The contact message types the relation buttons send.
constexpr int32_t kContactAdd = 5, kContactChange = 6;

const Common::BVNumberFormat& invariant()
{
    static const Common::BVNumberFormat f;
    return f;
}

std::string fixed(double v, int decimals)
{
    return Common::BVNumberText::formatFixed(v, 17, decimals, invariant());
}

// Casting a double outside the int64 range is undefined, so such values are held at the limits:
// 1e19 gives the largest int64, -2.7 gives -2, and NaN, which fails every comparison, gives 0.
int64_t truncated(double v)
{
    if (std::isnan(v))
        return 0;
    const double t = std::trunc(v);
    // The largest int64 has no exact double and rounds up to 2^63, so the test must be >= for 2^63
    // itself to be caught.
    if (t >= static_cast<double>(std::numeric_limits<int64_t>::max()))
        return std::numeric_limits<int64_t>::max();
    if (t <= static_cast<double>(std::numeric_limits<int64_t>::min()))
        return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(t);
}

} // namespace

std::string BVProfileRules::nickShown(const std::string& nick)
{
    // Working byte by byte is right for UTF-8 too, since "#" never occurs inside a multi-byte
    // character. A nick of "#" alone comes out empty.
    std::string out;
    out.reserve(nick.size());
    for (char c : nick)
        if (c != '#')
            out += c;
    return out;
}

std::string BVProfileRules::levelText(const std::string& l1, int32_t level, int32_t progress, const std::string& l2,
                                      int32_t next)
{
    return l1 + std::to_string(level) + " (" + std::to_string(progress) + "%" + l2 + std::to_string(next) + ")";
}

std::string BVProfileRules::registerText(const std::string& prefix, const std::string& dateTime, bool shortForm)
{
    // Without a blank, find gives npos and substr takes the whole text, so a date with no time
    // passes unchanged.
    const std::string date = dateTime.substr(0, dateTime.find(' '));
    return shortForm ? date : prefix + " " + date;
}

int32_t BVProfileRules::nextGender(int32_t gender)
{
    return gender >= 1 && gender < 3 ? gender + 1 : 1;
}

float BVProfileRules::rowAlpha(int32_t index)
{
    return index % 2 != 0 ? 0.1f : 0.0f;
}

std::string BVProfileRules::profitText(int32_t bet, int32_t win)
{
    // Widened before subtracting: a win of 2000000000 against a bet of -2000000000 would overflow
    // 32 bits.
    const int64_t p = static_cast<int64_t>(win) - bet;
    if (p >= 1)
        return "<b>+" + std::to_string(p) + "</b>";
    if (p == 0)
        return "+0";
    return std::to_string(p);
}

std::string BVProfileRules::rateText(double rate)
{
    return fixed(rate, 2);
}

std::string BVProfileRules::rateChangeText(double before, double after)
{
    // The sign is judged before rounding, so a rise of 0.004 is still bold although it reads
    // +0.00.
    const double r = after - before;
    if (r > 0)
        return "<b>+" + fixed(r, 2) + "</b>";
    if (r == 0)
        return "+" + fixed(0, 2);
    return fixed(r, 2);
}

std::string BVProfileRules::oneDecimal(double value)
{
    return fixed(value, 1);
}

std::string BVProfileRules::whole(double value)
{
    return std::to_string(truncated(value));
}

std::string BVProfileRules::escapeMarkup(const std::string& text)
{
    // A single pass, so the "&" of an entity just written is not escaped again: "<&" becomes
    // "&lt;&amp;".
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        default: out += c;
        }
    }
    return out;
}

BVProfileRules::Shown BVProfileRules::shown(const std::string& markup)
{
    Shown out;
    // Each step consumes a tag, an entity or one byte, and what an entity yields is not read
    // again, so "&amp;lt;" shows as "&lt;". Other tags stay as text. Near the end compare simply
    // sees a shorter piece and fails to match.
    for (size_t i = 0; i < markup.size();) {
        if (markup.compare(i, 3, "<b>") == 0) {
            out.bold = true;
            i += 3;
        } else if (markup.compare(i, 4, "</b>") == 0) {
            i += 4;
        } else if (markup.compare(i, 5, "&amp;") == 0) {
            out.text += '&';
            i += 5;
        } else if (markup.compare(i, 4, "&lt;") == 0) {
            out.text += '<';
            i += 4;
        } else if (markup.compare(i, 4, "&gt;") == 0) {
            out.text += '>';
            i += 4;
        } else {
            out.text += markup[i++];
        }
    }
    return out;
}

std::string BVProfileRules::playersText(const std::vector<Player>& players)
{
    std::string out;
    for (size_t i = 0; i < players.size(); ++i) {
        if (i)
            out += ", ";
        // Escaped before the tags go round it: a winner "a<b" and a loser "c" give "<b>a&lt;b</b>,
        // c".
        const std::string nick = escapeMarkup(players[i].nick);
        out += players[i].winner ? "<b>" + nick + "</b>" : nick;
    }
    return out;
}

std::vector<int32_t> BVProfileRules::orderedGames(const std::map<int32_t, Models::BVMUserStatPtr>& stats)
{
    std::vector<std::pair<int32_t, int64_t>> games;
    // A missing entry counts as -1 and so falls behind a game with no plays. The map runs by
    // ascending id, so equal counts stay in id order: 10 plays for id 3, 12 for id 5 and nothing
    // for id 7 give 5, 3, 7.
    for (const auto& [id, stat] : stats)
        games.emplace_back(id, stat ? int64_t(stat->m_win) + stat->m_draw + stat->m_lose : -1);
    std::stable_sort(games.begin(), games.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    std::vector<int32_t> out;
    for (const auto& g : games)
        out.push_back(g.first);
    return out;
}

std::vector<Models::BVMUserHistoryAltPtr>
BVProfileRules::byOpponent(const Models::BVMUserHistory& history, int32_t shownId,
                           const std::function<bool(const Models::BVMUserGame&)>& keep)
{
    std::vector<Models::BVMUserHistoryAltPtr> out;
    // The map finds an opponent's totals by id while the list keeps the order of first appearance;
    // both point at the same object, so a count made through one shows in the other.
    std::map<int32_t, Models::BVMUserHistoryAltPtr> seen;
    for (const auto& game : history.m_games) {
        // An empty keep passes all games. A game with two opponents counts in full for each of
        // them.
        if (!game || (keep && !keep(*game)))
            continue;
        for (const auto& ref : game->m_users) {
            auto user = ref.lock();
            if (!user || user->id() == shownId)
                continue;
            auto& alt = seen[user->id()];
            if (!alt) {
                alt = Models::BVMUserHistoryAlt::bvHistory(user);
                out.push_back(alt);
            }
            if (game->m_result == Models::BVMUserHistoryAlt::resultWin)
                ++alt->m_win;
            else if (game->m_result == Models::BVMUserHistoryAlt::resultDraw)
                ++alt->m_draw;
            else
                ++alt->m_lose;
            // A bet of 100 with a win of 190 and a rating going from 1500 to 1502 adds 90 to the
            // money and 2 to the rating of this opponent.
            alt->m_profit += static_cast<double>(game->m_win) - game->m_bet;
            alt->m_rate += game->m_rate_after - game->m_rate_before;
        }
    }
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a->m_profit > b->m_profit; });
    return out;
}

int32_t BVProfileRules::preselect(const std::vector<std::string>& optionHandles, const std::string& roomHandle)
{
    // Returns before the search, where an option with an empty handle would match.
    if (roomHandle.empty())
        return 0;
    // Counting down finds the last duplicate: "a" in {a, b, a} gives 2. Testing before the
    // decrement keeps the unsigned index from wrapping.
    for (size_t i = optionHandles.size(); i-- > 0;)
        if (optionHandles[i] == roomHandle)
            return static_cast<int32_t>(i);
    return 0;
}

bool BVProfileRules::playable(const std::string& location, bool gameOpen, const BVProfileGames& games)
{
    std::vector<std::string> parts;
    size_t from = 0;
    while (true) {
        // Empty parts count as parts: "x.7.t1" and "x..t1" both have three, "x.7" has two.
        const size_t dot = location.find('.', from);
        parts.push_back(location.substr(from, dot == std::string::npos ? std::string::npos : dot - from));
        if (dot == std::string::npos)
            break;
        from = dot + 1;
    }
    if (parts.size() != 3 || parts[2].size() < 2 || gameOpen)
        return false;
    const std::string& handle = parts[0];
    // Without an included function nothing is playable; without a tunnel function no game is ruled
    // out as a slot machine.
    return games.included && games.included(handle) && !(games.tunnel && games.tunnel(handle));
}

BVProfileRules::RelationButtons BVProfileRules::relationButtons(int32_t relation, bool ignored)
{
    RelationButtons b;
    const bool me = relation == BVMUser::relationMe;
    b.relationOn = !me;
    b.friendActive = relation == BVMUser::relationFriend;
    b.enemyActive = relation == BVMUser::relationEnemy;
    // Flags not set here stay false. On myself the ban button is visible but off; an ignored user
    // can only be unbanned, though the friend and enemy buttons stay usable. Exactly one of ban
    // and unban is shown in each case.
    if (me) {
        b.banShown = true;
        b.unbanOn = true;
    } else if (ignored) {
        b.unbanOn = b.unbanShown = true;
    } else {
        b.removeOn = relation != BVMUser::relationNobody;
        b.messageOn = true;
        b.banOn = b.banShown = true;
    }
    return b;
}

BVProfileRules::RelationAction BVProfileRules::friendAction(int32_t relation)
{
    // Someone not yet in the contacts has to be added; anyone else is changed. Pressing again on a
    // friend goes back to neutral, and an enemy turns into a friend in one step.
    if (relation == BVMUser::relationNobody)
        return {kContactAdd, BVMUser::relationFriend};
    return {kContactChange, relation == BVMUser::relationFriend ? BVMUser::relationNeutral : BVMUser::relationFriend};
}

BVProfileRules::RelationAction BVProfileRules::enemyAction(int32_t relation)
{
    if (relation == BVMUser::relationNobody)
        return {kContactAdd, BVMUser::relationEnemy};
    return {kContactChange, relation == BVMUser::relationEnemy ? BVMUser::relationNeutral : BVMUser::relationEnemy};
}

std::optional<std::string> BVProfileRules::builderToken(const Common::BVDataPtr& answer)
{
    if (!answer || answer->name() != "ok")
        return std::nullopt;
    auto token = answer->attrStr("token");
    if (!token || token->empty())
        return std::nullopt;
    return token;
}

std::optional<std::string> BVProfileRules::deletionUrl(const std::string& pathDelete, const std::string& key)
{
    static const std::string scheme = "https://";
    // An address that already has a query or a fragment is refused, because "?key=" is appended at
    // the very end.
    if (pathDelete.compare(0, scheme.size(), scheme) != 0 || pathDelete.find_first_of("?#") != std::string::npos)
        return std::nullopt;
    const size_t slash = pathDelete.find('/', scheme.size());
    if (slash == std::string::npos || slash == scheme.size())
        return std::nullopt;
    static const std::string tail = "/delete/";
    // The length test keeps the subtraction below from wrapping and stops the tail from reaching
    // into the host. With a one-letter host the slash is at 9, so the shortest setting accepted
    // has 17 characters.
    if (pathDelete.size() < slash + tail.size() ||
        pathDelete.compare(pathDelete.size() - tail.size(), tail.size(), tail) != 0)
        return std::nullopt;
    return pathDelete + "?key=" + key;
}

std::string BVProfileRules::withoutQuery(const std::string& url)
{
    // The key that deletionUrl appends sits in the query, so the cut keeps it out of the log.
    return url.substr(0, url.find('?'));
}

} // namespace BV::Social::Profiles
