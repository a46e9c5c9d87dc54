/*
 * Plays the server side of a two-seat board game with dice, in a long and a short variant, and
 * answers each player action with the command text to send. A round runs from the deal through a
 * one-die duel for the first turn, then through turns of offer, roll, single steps and commit,
 * until a side finishes or a double is dropped. Each open offer is kept by seat in the shared
 * state, and answerTurn accepts an action only if it fits that offer. The methods call one another
 * directly and join their text, so a service-played seat acts at once and one reply can hold
 * several results, or even the next deal. Settings are read in answerReady, which has to run
 * before the first round.
 */
#include "tests/service/BVServiceNardi.h"

#include "tests/service/BVServiceGameEnd.h"

#include "core/BVData.h"

#include <algorithm>
#include <charconv>
#include <utility>

namespace BV::Test {

using namespace NardiRules;

namespace {

// Every value other than kWhite, 0 included, gives kWhite, so pass a real side.
int32_t otherSide(int32_t side) { return side == kWhite ? kBlack : kWhite; }

// A whole number attribute; none when absent or not a number.
std::optional<int32_t> number(const Common::BVDataPtr& turn, const char* name)
{
    auto v = turn->attrStr(name);
    if (!v)
        return std::nullopt;
    int32_t n = 0;
    // The end check makes the whole text count: "12x" parses as 12 but stops at the x and gives
    // none. A value too large for 32 bits sets ec and gives none as well.
    auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), n);
    if (v->empty() || ec != std::errc() || end != v->data() + v->size())
        return std::nullopt;
    return n;
}

} // namespace

std::string BVServiceNardi::defaultConvention(const std::string& handle)
{
    // The creator (the service's player) takes black: the client plays white.
    std::string out = R"(<convention bet="100" private="0" places="2" turntime="20" roundtime="600" insurance="0" )"
                      R"(team_size="1" teams="" color="2" swapsides="0")";
    // Each variant gets only the keys answerReady reads for it: mars for the long game, maxscore
    // and upstake for the short one.
    out += isLongHandle(handle) ? R"( mars="0")" : R"( maxscore="1" upstake="1" type="1")";
    return out + "/>";
}

BVServiceNardi::BVServiceNardi(BVPackPeer& service, BVPackPeerTableJoin& joins, const std::string& handle,
                               Creator creator)
    : BVServiceBoardTable(service, joins, isLongHandle(handle) ? "nardid" : "nardik", isLongHandle(handle) ? 7 : 6,
                          kOther, defaultConvention(handle), creator),
      m_long(isLongHandle(handle))
{
}

void BVServiceNardi::restart()
{
    // The board given to startFrom is not part of this state, so it survives a restart.
    m_state = State{};
    m_offerText.clear();
    m_duel.clear();
    m_rolled.clear();
    m_cubeOwner = 0;
}

BVServiceNardi::BVServiceNardi(const std::string& handle, const std::string& tablePath, std::vector<int32_t> players)
    : BVServiceBoardTable(tablePath, std::move(players), defaultConvention(handle)), m_long(isLongHandle(handle))
{
}

void BVServiceNardi::startFrom(const Board& board)
{
    // The board is picked up by the next beginRound and by every one after it; a round already
    // running keeps its own.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_start = board;
}

BVServiceNardi::State BVServiceNardi::state() const
{
    // Returns a copy taken under the lock, so the caller's snapshot does not change as play goes
    // on.
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_state;
}

// ---- Wire

std::string BVServiceNardi::boardNode() const
{
    std::string out = "<board white=\"" + piles(m_state.board, kWhite) + "\" black=\"" +
                      piles(m_state.board, kBlack) + "\"";
    if (!m_long)
        out += " stake=\"" + std::to_string(m_state.stake) + "\"";
    return out + "/>";
}

// A seat has at most one open offer: a new one replaces both its kind and its text. The kind is
// what answerTurn checks and may differ from what is sent, as "brick" and "roll" both go out as
// brick="1".
std::string BVServiceNardi::offer(int32_t uid, const std::string& kind, const std::string& attrs)
{
    m_state.offers[uid] = kind;
    auto text = command("/turn_offer", "<user id=\"" + std::to_string(uid) + "\">" + timer(uid) + "<turn " + attrs +
                                           "/></user>");
    m_offerText[uid] = text;
    return text;
}

std::string BVServiceNardi::result(int32_t uid, const std::string& attrs)
{
    ++m_state.results;
    return command("/turn_make", users(uid, "<turn " + attrs + "/>"));
}

// ---- The game

std::string BVServiceNardi::answerReady()
{
    m_settings = readSettings();
    const auto& convention = m_settings.convention;
    startBanks();
    m_mars = m_long && wordTrue(convention->attrStr("mars"));
    m_dave = !m_long && wordTrue(convention->attrStr("upstake"));
    // The target is held between 1 and 7, so a maxscore of 0 plays to 1 and one of 12 plays to 7.
    // The long game's target is a single point.
    m_maxScore = m_long ? 1 : std::clamp(convention->attrInt("maxscore"), 1, 7);
    ++m_state.games;
    m_state.rounds = 0;
    m_state.gameEnded = false;
    m_state.result.clear();
    m_state.scores.clear();
    for (int32_t uid : m_uids)
        m_state.scores[uid] = 0;
    std::string out = command("/game_offer", "") + command("/game_begin", "");
    return out + beginRound();
}

std::string BVServiceNardi::beginRound()
{
    // Read before the counter goes up, so the first round asks for its colour with 0. It is also
    // set before the deal text, which states each seat's colour.
    m_state.clientColor = clientColorFor(m_settings, m_state.rounds);
    ++m_state.rounds;
    m_state.board = m_start ? *m_start : startBoard(m_long);
    m_state.toMove = 0;
    m_state.moves = 0;
    m_state.stake = 1;
    m_state.plays.clear();
    m_state.played.clear();
    m_state.offers.clear();
    m_offerText.clear();
    // 0 means nobody owns the cube yet, so either side may double.
    m_cubeOwner = 0;
    m_dice1 = m_dice2 = 0;
    m_rolled.clear();
    std::string deal = "<users>";
    for (int32_t uid : m_uids)
        deal += "<user id=\"" + std::to_string(uid) + "\">" + timer(uid) + "<game color=\"" +
                std::to_string(colorOf(uid)) + "\" score=\"" + std::to_string(m_state.scores[uid]) + "\"/></user>";
    deal += "</users><game state=\"round_run\">" + boardNode() + "</game>";
    std::string out = command("/round_begin", deal);
    return out + duelOffers();
}

// Both seats throw one die; the service's player at once.
std::string BVServiceNardi::duelOffers()
{
    // Clearing the dice here lets a tie run the duel again from nothing. When one seat is the
    // service's, its die is thrown while the other seat's offer stays open, and the duel waits for
    // that answer.
    m_duel.clear();
    std::string out;
    for (int32_t uid : m_uids)
        if (!isBot(uid))
            out += offer(uid, "firstbrick", "firstbrick=\"1\"");
    for (int32_t uid : m_uids)
        if (isBot(uid)) {
            out += offer(uid, "firstbrick", "firstbrick=\"1\"");
            out += duelRoll(uid);
        }
    return out;
}

std::string BVServiceNardi::duelRoll(int32_t uid)
{
    m_state.offers.erase(uid);
    m_offerText.erase(uid);
    // Each seat's die comes from its own sequence: two seats that answer at once in either
    // order throw the same values.
    const int32_t value = seatDie(uid);
    m_duel[uid] = value;
    // The first die is only stored and reported; the second one decides.
    if (m_duel.size() < m_uids.size())
        return result(uid, "firstbrick=\"" + std::to_string(value) + "\"");
    const int32_t other = m_duel[otherUid(uid)];
    // Equal dice, say 4 and 4, settle nothing: the result carries retry and both seats are offered
    // a new throw.
    if (other == value) {
        ++m_state.retries;
        std::string out = result(uid, "firstbrick=\"" + std::to_string(value) + "\" retry=\"1\"");
        return out + duelOffers();
    }
    const int32_t winner = value > other ? uid : otherUid(uid);
    // Emptied before the turn starts, because rejoinSeat reports any die still held here.
    m_duel.clear();
    m_state.toMove = colorOf(winner);
    std::string out = result(uid, "firstbrick=\"" + std::to_string(value) + "\"");
    return out + startTurn();
}

// Doubling needs the short game with upstake on, a stake below the limit, and a cube that is free
// or already owned by this side.
bool BVServiceNardi::mayDouble(int32_t side) const
{
    return m_dave && m_state.stake < kMaxStake && (m_cubeOwner == 0 || m_cubeOwner == side);
}

std::string BVServiceNardi::startTurn()
{
    const int32_t side = m_state.toMove;
    const int32_t uid = uidOf(side);
    // Zero dice mean that the turn has not been rolled, which keeps rejoinSeat from reporting the
    // previous turn's throw.
    m_dice1 = m_dice2 = 0;
    if (!isBot(uid))
        return offerRoll(uid, mayDouble(side));
    // The service's player doubles now and then while it may.
    if (mayDouble(side) && chance(4)) {
        std::string out = offer(uid, "brick", "brick=\"1\" stake=\"" + std::to_string(m_state.stake) + "\"");
        return out + doubled(uid);
    }
    std::string out = offer(uid, "brick", "brick=\"1\"");
    // The service's turn runs through roll and commit into the next startTurn without waiting, so
    // this text can reach as far as the other seat's offer or the end of the round.
    return out + roll();
}

// The kind sets what may be answered: "brick" can be rolled or doubled, while "roll" can only be
// rolled.
std::string BVServiceNardi::offerRoll(int32_t uid, bool mayDoubleNow)
{
    if (mayDoubleNow)
        return offer(uid, "brick", "brick=\"1\" stake=\"" + std::to_string(m_state.stake) + "\"");
    // A roll that may not double: nothing to choose.
    return offer(uid, "roll", "brick=\"1\"");
}

std::string BVServiceNardi::roll()
{
    const int32_t side = m_state.toMove;
    const int32_t uid = uidOf(side);
    m_state.offers.erase(uid);
    m_offerText.erase(uid);
    m_dice1 = die();
    m_dice2 = die();
    // Read before the flag is set: legalPlays is told whether this is the side's first roll of the
    // round.
    const bool first = !m_rolled[side];
    m_rolled[side] = true;
    m_state.plays = legalPlays(m_state.board, m_long, side, m_dice1, m_dice2, first);
    m_state.played.clear();
    // Kept so that a rollback can restore the board as it stood before any step of this roll.
    m_turnStart = m_state.board;
    // Both dice travel as one two-digit number: 3 and 5 are sent as 35.
    auto out = result(uid, "brick=\"" + std::to_string(m_dice1 * 10 + m_dice2) + "\"");
    if (!isBot(uid))
        return out + offerSteps();
    // Picks one whole play at random. The list must hold at least one entry, even an empty play,
    // since size() - 1 wraps around at zero.
    const auto& play = m_state.plays[std::uniform_int_distribution<size_t>(0, m_state.plays.size() - 1)(m_random)];
    for (const auto& s : play)
        applyStep(m_state.board, m_long, side, s);
    // commit takes the move's text and its hits from here, so the play must be stored first.
    m_state.played = play;
    return out + commit();
}

// The next single steps of the roll's plays, or that none is left.
std::string BVServiceNardi::offerSteps()
{
    const int32_t uid = uidOf(m_state.toMove);
    std::vector<Play> tails;
    // Keeps the plays that begin with the steps already made and cuts that part off: after one
    // step of a two-step play, a tail of one step is left.
    for (const auto& p : continuing(m_state.plays, m_state.played))
        if (p.size() > m_state.played.size())
            tails.emplace_back(p.begin() + static_cast<std::ptrdiff_t>(m_state.played.size()), p.end());
    // Reached both when the roll allows no step and when all its steps are made; the seat then
    // commits or rolls back.
    if (tails.empty())
        return offer(uid, "nostep", "nostep=\"1\"");
    return offer(uid, "step", "step=\"" + stepList(tails, m_long) + "\"");
}

// The mover's whole move to the table, then the round's end or the other side's turn.
std::string BVServiceNardi::commit()
{
    const int32_t side = m_state.toMove;
    const int32_t uid = uidOf(side);
    // The board already holds the steps, applied one by one in answerTurn or all together in roll;
    // this only reports them and passes the turn.
    m_state.offers.erase(uid);
    m_offerText.erase(uid);
    ++m_state.moves;
    // Hits are counted at commit, so steps that were taken back never count.
    for (const auto& s : m_state.played)
        m_state.hits += s.hit ? 1 : 0;
    std::string attrs = "set=\"" + setText(m_state.played) + "\"";
    if (!m_long)
        attrs += " del=\"" + delText(m_state.played) + "\"";
    auto out = result(uid, attrs);
    m_state.plays.clear();
    m_state.played.clear();
    // Only the side that has just moved is checked, and this comes before the turn passes on.
    if (finished(m_state.board, side))
        return out + endRound(side, winPoints(m_state.board, m_long, side, m_mars, m_state.stake));
    m_state.toMove = otherSide(side);
    return out + startTurn();
}

// The seat doubles: the other is asked to take or drop.
std::string BVServiceNardi::doubled(int32_t uid)
{
    m_state.offers.erase(uid);
    m_offerText.erase(uid);
    ++m_state.doubles;
    auto out = result(uid, "upstake=\"1\"");
    const int32_t other = otherUid(uid);
    // Only the offer shows the doubled value: at a stake of 2 it asks for 4, while the stake
    // itself stays 2 until the answer.
    out += offer(other, "upstake", "upstake=\"" + std::to_string(m_state.stake * 2) + "\"");
    if (isBot(other))
        out += answerDouble(other, chance(4) ? 0 : 1); // takes three in four
    return out;
}

std::string BVServiceNardi::answerDouble(int32_t uid, int32_t answer)
{
    m_state.offers.erase(uid);
    m_offerText.erase(uid);
    const int32_t doubler = otherUid(uid);
    // A drop gives the doubler the stake as it was before the double: with 2 on the table and 4
    // offered, the doubler wins 2.
    if (answer == 0) {
        ++m_state.drops;
        auto out = result(uid, "upstake=\"0\" upstakeanswer=\"0\" value=\"" + std::to_string(m_state.stake) + "\"");
        return out + endRound(colorOf(doubler), m_state.stake);
    }
    // Taken (the third answer too): the stake doubles and the cube is the taker's.
    m_state.stake *= 2;
    // With the cube now the taker's, the doubler cannot double again until it changes hands, hence
    // the plain roll offered below.
    m_cubeOwner = colorOf(uid);
    auto out = result(uid, "upstake=\"" + std::to_string(answer) + "\" upstakeanswer=\"1\" value=\"" +
                               std::to_string(m_state.stake) + "\"");
    // The turn never left the doubler, so toMove still names the side that roll plays for.
    if (isBot(doubler)) {
        out += offer(doubler, "brick", "brick=\"1\"");
        return out + roll();
    }
    return out + offerRoll(doubler, false);
}

std::string BVServiceNardi::answerTurn(int32_t user, const std::string& text, bool& refused)
{
    // Set first so that every early or unmatched path counts as refused; only an accepted action
    // clears it at the end.
    refused = true;
    auto turn = turnOf(Common::BVData::bvDataFromString(text));
    const auto it = m_state.offers.find(user);
    // No open offer, or a finished game, gives an empty kind, which matches none of the branches
    // below.
    const std::string kind = it == m_state.offers.end() || m_state.gameEnded ? "" : it->second;
    std::string out;
    bool done = false;
    if (!turn || kind.empty()) {
    } else if (kind == "firstbrick" && number(turn, "firstbrick") == 1) {
        out = duelRoll(user);
        done = true;
    } else if ((kind == "brick" || kind == "roll") && number(turn, "brick") == 1) {
        out = roll();
        // The right to double is checked again here, not just the kind of the offer.
        done = true;
    } else if (kind == "brick" && number(turn, "upstake") == 1 && mayDouble(colorOf(user))) {
        out = doubled(user);
        done = true;
    } else if (kind == "upstake" && number(turn, "upstake") && *number(turn, "upstake") >= 0 &&
               *number(turn, "upstake") <= 2) {
        out = answerDouble(user, *number(turn, "upstake"));
        done = true;
    } else if ((kind == "step" || kind == "nostep") && number(turn, "rollback") == 1) {
        // A take-back of no steps (the confirm window's cancel when nothing could be played)
        // takes nothing back and offers the same again.
        ++m_state.rollbacks;
        // The text is built from the played steps, so it has to come before they are cleared.
        const std::string back = rollbackText(m_state.played, m_long);
        // The whole turn is undone, not just the last step. The roll's plays stay as they were, so
        // offerSteps offers the same choices again without a new throw.
        m_state.board = m_turnStart;
        m_state.played.clear();
        out = result(user, "rollback=\"" + back + "\"");
        out += offerSteps();
        done = true;
    } else if (kind == "nostep" && number(turn, "commit") == 1) {
        out = commit();
        done = true;
    } else if (kind == "step" && number(turn, "begin") && number(turn, "end")) {
        const Step wanted{*number(turn, "begin"), *number(turn, "end")};
        const size_t at = m_state.played.size();
        // A step is accepted only as the next one of a play that begins with the steps already
        // made, so a step that fits the dice but no full play is refused.
        for (const auto& p : continuing(m_state.plays, m_state.played))
            if (p.size() > at && p[at].same(wanted)) {
                // The listed step is applied, not the requested one, which is built from the two
                // points alone; commit later reads the listed step's hit mark.
                const Step s = p[at];
                applyStep(m_state.board, m_long, m_state.toMove, s);
                m_state.played.push_back(s);
                out = result(user, "step=\"" + std::to_string(s.from) + "," + std::to_string(s.to) + "\"");
                out += offerSteps();
                done = true;
                // Several plays can share this step, and it must be applied only once.
                break;
            }
    }
    if (!done) {
        // A refusal changes nothing but this count; the offer stays open and can be answered
        // again.
        ++m_state.refused;
        return {};
    }
    refused = false;
    return out;
}

// The round's points to the winner; the game ends once a seat has the match's points.
std::string BVServiceNardi::endRound(int32_t winner, int32_t points)
{
    const int32_t winnerUid = uidOf(winner);
    m_state.scores[winnerUid] += points;
    m_state.offers.clear();
    m_offerText.clear();
    m_state.plays.clear();
    m_state.played.clear();
    std::string round = "<users>";
    for (int32_t uid : m_uids)
        round += "<user id=\"" + std::to_string(uid) + "\">" + timer(uid) + "<game score=\"" +
                 std::to_string(m_state.scores[uid]) + "\" scoreraund=\"" +
                 std::to_string(uid == winnerUid ? points : 0) + "\"/></user>";
    auto out = command("/round_end", round + "</users>");
    // Below the target, the next deal follows in the same text. With a target of 3, a seat on 1
    // that wins 2 ends the game, while one that wins 1 plays on.
    if (m_state.scores[winnerUid] < m_maxScore)
        return out + beginRound();
    m_state.gameEnded = true;
    // With no side to move, rejoinSeat leaves out the dice.
    m_state.toMove = 0;
    m_state.result = winnerUid == clientUid() ? "win" : "lose";
    printResult(gameEndUsers(m_uids, winnerUid));
    return out + command("/game_end", gameEndUsers(m_uids, winnerUid));
}

// Ends the whole game at once, whatever the score: neither seat gains points, both show 0 for the
// round, and no new round is dealt.
std::string BVServiceNardi::surrender(int32_t uid)
{
    const int32_t winnerUid = otherUid(uid);
    m_state.offers.clear();
    m_offerText.clear();
    m_state.plays.clear();
    m_state.played.clear();
    std::string round = "<users>";
    for (int32_t uid : m_uids)
        round += "<user id=\"" + std::to_string(uid) + "\">" + timer(uid) + "<game score=\"" +
                 std::to_string(m_state.scores[uid]) + "\" scoreraund=\"0\"/></user>";
    m_state.gameEnded = true;
    m_state.toMove = 0;
    m_state.result = winnerUid == clientUid() ? "win" : "lose";
    printResult(gameEndUsers(m_uids, winnerUid, "surrender_offer"));
    return command("/round_end", round + "</users>") +
           command("/game_end", gameEndUsers(m_uids, winnerUid, "surrender_offer"));
}

// What a seat that comes back is told: its colour and score, its first-roll die, the dice of
// its turn.
std::string BVServiceNardi::rejoinSeat(int32_t uid) const
{
    // Looked up with find because the method is const; a seat without an entry is told 0.
    const auto score = m_state.scores.find(uid);
    std::string game = "<game color=\"" + std::to_string(colorOf(uid)) + "\" score=\"" +
                       std::to_string(score == m_state.scores.end() ? 0 : score->second) + "\"";
    if (auto d = m_duel.find(uid); d != m_duel.end())
        game += " firstbrick=\"" + std::to_string(d->second) + "\"";
    // Only the side to move gets dice, and only after its roll. toMove is tested first because 0
    // is no side to look up.
    if (m_state.toMove != 0 && uid == uidOf(m_state.toMove) && m_dice1 > 0)
        game += " brick=\"" + std::to_string(m_dice1 * 10 + m_dice2) + "\"";
    return game + "/>";
}

// The client's open offer as it was sent.
std::string BVServiceNardi::offerText() const
{
    // The stored text is repeated whole, so its timer is the one written when the offer was made.
    // With no open offer the answer is empty.
    auto open = m_offerText.find(clientUid());
    return open == m_offerText.end() ? std::string() : open->second;
}

} // namespace BV::Test
