/*
 * Plays the server's side of a billiards table for a client under test, and the opponent's moves
 * too. BilliardsGame holds the rules and the table; the methods here turn its state into command
 * text and the client's requests into its calls. answerReady() racks a game, answerTurn() takes a
 * move, and shot() or placed() reports it. Both then hand over to afterTurn(), which offers the
 * next turn and lets the bot play until the client must move or the game ends. With pacing on, the
 * bot's move waits for tick(). The state is shared under m_mutex: print(), startWith(), state(),
 * pace() and tick() lock it, the other methods take no lock.
 */
#include "tests/service/BVServiceBilliards.h"

#include "core/BVData.h"
#include "model/cache/BVGameHandles.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <utility>

namespace BV::Test {

using namespace Billiards;

namespace {

// A number exactly as written (the records carry plain decimals), else none.
std::optional<double> strictNumber(const std::optional<std::string>& text)
{
    if (!text || text->empty() || text->size() > 64)
        return std::nullopt;
    // strtod sets errno on a range error but never clears it, so an old value would make a good
    // number fail below.
    errno = 0;
    char* end = nullptr;
    const double v = std::strtod(text->c_str(), &end);
    // The end must be the end of the whole string, so "1.5x" gives none. strtod also reads "inf"
    // and "nan", which isfinite turns away.
    if (errno != 0 || end != text->c_str() + text->size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

// At most nine characters are read, so the largest value is 999999999, which fits an int32_t
// without an overflow check. A minus sign passes: callers check the range themselves.
std::optional<int32_t> strictInt(const std::optional<std::string>& text)
{
    if (!text || text->empty() || text->size() > 9)
        return std::nullopt;
    char* end = nullptr;
    const long v = std::strtol(text->c_str(), &end, 10);
    if (end != text->c_str() + text->size())
        return std::nullopt;
    return static_cast<int32_t>(v);
}

std::string decimal12(double v)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.12f", v);
    return buf;
}

// Ids separated by commas, with none at either end: 3, 7, 12 gives "3,7,12", an empty list an
// empty string.
std::string joined(const std::vector<int32_t>& ids)
{
    std::string out;
    for (int32_t id : ids)
        out += (out.empty() ? "" : ",") + std::to_string(id);
    return out;
}

} // namespace

std::string BVServiceBilliards::defaultConvention(const std::string& handle)
{
    // The creator (the service's player) takes the second colour: the client breaks.
    return std::string(R"(<convention bet="100" private="0" places="2" turntime="60" roundtime="900" color="2" )") +
           R"(swapsides="1" cursor="1")" + (handle == "snooker" ? R"( safety="0" custom="6,100")" : "") + "/>";
}

BVServiceBilliards::BVServiceBilliards(BVPackPeer& service, BVPackPeerTableJoin& joins, const std::string& handle,
                                       Creator creator)
    : BVServiceBoardTable(service, joins, handle, Models::BVGameHandles::gameId(handle), kOther,
                          defaultConvention(handle), creator),
      m_game(handle)
{
}

// A table known only by its path and players, with no peer passed in. The convention and the game
// come from the same handle, so both fit the same kind of table.
BVServiceBilliards::BVServiceBilliards(const std::string& handle, const std::string& tablePath,
                                       std::vector<int32_t> players)
    : BVServiceBoardTable(tablePath, std::move(players), defaultConvention(handle)), m_game(handle)
{
}

void BVServiceBilliards::print(bool on)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_print = on;
}

// Takes no lock, because tick() reaches it through botPlays() with m_mutex already held, and a
// std::mutex must not be locked twice by one thread.
void BVServiceBilliards::say(const std::string& line) const
{
    if (m_print)
        std::cout << "service: " << m_base << " " << line << std::endl;
}

// The function is kept and runs on each game racked from now on, not on one already running. An
// empty function ends that.
void BVServiceBilliards::startWith(std::function<void(BilliardsGame&)> setUp)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_setUp = std::move(setUp);
}

// A copy made under the lock, so a test reads one consistent moment even while a request is being
// answered on another thread.
BVServiceBilliards::State BVServiceBilliards::state() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    State s;
    s.handle = m_game.table.kind().handle;
    s.balls = m_game.table.balls();
    // Before the first game nobody is to move, which reads as user 0.
    s.toMoveUid = m_games > 0 ? uidOf(m_game.toMove) : 0;
    s.inHand = m_game.inHand;
    s.ballOn = m_game.ballOn;
    s.targets = m_game.targets();
    s.freeBall = m_game.freeBall;
    s.open = m_game.open;
    s.maxBreak = m_game.maxBreak();
    s.visit = m_game.visit;
    for (int32_t side : {1, 2}) {
        const int32_t uid = uidOf(side);
        s.score[uid] = m_game.score[side];
        s.pocketed[uid] = m_game.pocketedOf(side);
        s.group[uid] = m_game.group[side];
    }
    s.games = m_games;
    s.shots = m_game.shots;
    s.placements = m_placements;
    s.fouls = m_fouls;
    s.refused = m_refused;
    s.freeBallAnswers = m_freeBallAnswers;
    s.offered = clientOffered();
    s.gameEnded = m_ended;
    s.timedOut = m_timedOut;
    s.result = m_result;
    s.lastTimeline = m_lastTimeline;
    s.lastMoverUid = m_lastMover;
    return s;
}

std::string BVServiceBilliards::boardNode() const
{
    return "<board data=\"" + m_game.table.layout() + "\" break=\"" + std::to_string(m_game.maxBreak()) + "\"/>";
}

std::string BVServiceBilliards::info(int32_t uid) const
{
    const int32_t side = colorOf(uid);
    std::string out = "<info score=\"" + std::to_string(m_game.score[side]) + "\"";
    const auto balls = m_game.pocketedOf(side);
    // A group shows once it has a ball (the client reads "" as one ball numbered 0).
    if (!balls.empty())
        out += std::string(m_game.group[side] == 1 ? " solids=\"" : " stripes=\"") + joined(balls) + "\"";
    return out + "/>";
}

std::string BVServiceBilliards::rejoinSeat(int32_t uid) const
{
    return BVServiceBoardTable::rejoinSeat(uid) + info(uid);
}

// The offer for the side to move. A cue ball in hand asks for a placement and names no ball;
// otherwise the cue ball's id asks for a shot, and answerTurn() checks the reply against the same
// two cases.
std::string BVServiceBilliards::offerText() const
{
    const int32_t uid = uidOf(m_game.toMove);
    std::string turn = "<turn";
    if (m_game.inHand)
        turn += " cue_ball_in_hand=\"" + std::to_string(m_game.inHand) + "\"";
    else
        turn += " id=\"" + std::to_string(m_game.table.kind().cueBall) + "\"";
    if (m_game.snookerGame()) {
        turn += " ball_on=\"" + std::to_string(m_game.ballOn) + "\"";
        if (m_game.freeBall)
            turn += " snooker_after_foul=\"1\"";
    }
    turn += "/>";
    return command("/turn_offer", "<user id=\"" + std::to_string(uid) + "\">" + timer(uid) + info(uid) + turn + "</user>");
}

// Each user gets their clock and score, but only the mover's element carries the turn and the
// extra nodes. Call it after the game has taken the move, since info() reads the score as it
// stands now.
std::string BVServiceBilliards::result(int32_t moverSide, const std::string& turn, const std::string& extra) const
{
    const int32_t mover = uidOf(moverSide);
    std::string out;
    for (int32_t uid : m_uids) {
        out += "<user id=\"" + std::to_string(uid) + "\">" + timer(uid) + info(uid);
        if (uid == mover)
            out += turn + extra;
        out += "</user>";
    }
    return command("/turn_make", out);
}

std::string BVServiceBilliards::answerReady()
{
    const auto settings = readSettings();
    // Taken before the counter goes up: the first game passes 0, the second 1.
    m_clientColor = clientColorFor(settings, m_games);
    ++m_games;
    m_ended = false;
    m_offered = false;
    m_botDue = -1;
    m_lastShotSeconds = 0;
    m_timedOut = false;
    m_result.clear();
    m_game.newGame(1);
    // Runs after newGame(), which would otherwise undo the set-up, and before the deal is written,
    // so the client is dealt the changed table.
    if (m_setUp)
        m_setUp(m_game);
    startBanks();
    say("game " + std::to_string(m_games) + " racked, " + std::to_string(uidOf(1)) + " breaks");
    // The deal is written in its own statement, before afterTurn(), which may let the bot play at
    // once and move the balls.
    std::string out = command("/game_offer", "") + command("/game_begin", "") + command("/round_begin", dealText());
    return out + afterTurn();
}

std::string BVServiceBilliards::placed(int32_t side)
{
    const auto& cue = m_game.table.ball(m_game.table.kind().cueBall);
    ++m_placements;
    m_lastMover = uidOf(side);
    say("cue ball placed by " + std::to_string(uidOf(side)) + " at " + decimal3(cue.x) + "," + decimal3(cue.y));
    const std::string turn = "<turn><cue_ball data=\"" + std::to_string(cue.id) + "," + decimal3(cue.x) + "," +
                             decimal3(cue.y) + "\"/></turn>";
    return result(side, turn, "");
}

// Plays the stroke in the game first, then reports it, so scores and spotted balls are those after
// the shot. The angle goes back as the text it came in, not as a number formatted again. If the
// shot ends the game, the end follows the result in the same answer.
std::string BVServiceBilliards::shot(int32_t side, const Shot& s, const std::string& angleText)
{
    ShotRun run;
    const auto o = m_game.shoot(s, run);
    m_lastTimeline = run.timeline;
    m_lastShotSeconds = run.seconds;
    m_lastMover = uidOf(side);
    // The timeline travels in pieces, joined again by the client.
    std::string collision = "<collision";
    // A timeline of two and a half pieces becomes data0, data1 and a shorter data2; an empty one
    // gives no data attribute.
    for (size_t at = 0, n = 0; at < run.timeline.size(); at += kPiece, ++n)
        collision += " data" + std::to_string(n) + "=\"" + run.timeline.substr(at, kPiece) + "\"";
    collision += ">";
    if (o.foul) {
        ++m_fouls;
        collision += "<fault reason=\"" + std::to_string(o.foul) + "\" data=\"" + std::to_string(o.penalty) +
                     "\" snooker=\"" + (o.snooker ? "1" : "0") + "\"/>";
    }
    collision += "</collision>";
    const std::string turn = "<turn>" + collision + "<cue data=\"" + angleText + "," + std::to_string(s.velocity) +
                             "\"/></turn>";
    std::string extra;
    if (m_game.snookerGame()) {
        extra += "<break count=\"" + std::to_string(m_game.maxBreak()) + "\"/>";
        if (!o.spotted.empty()) {
            std::string colors;
            for (int32_t id : o.spotted) {
                const auto& b = m_game.table.ball(id);
                colors += (colors.empty() ? "" : ",") + std::to_string(id) + "," + decimal3(b.x) + "," + decimal3(b.y);
            }
            extra += "<spotting colors=\"" + colors + "\"/>";
        }
    } else {
        extra += std::string("<table open=\"") + (m_game.open ? "1" : "0") + "\"/>";
    }
    say("shot " + std::to_string(m_game.shots) + " by " + std::to_string(uidOf(side)) + ": first " +
        std::to_string(run.firstHit) + ", potted " + (run.potted.empty() ? "none" : joined(run.potted)) +
        (run.cuePotted ? ", cue ball potted" : "") + ", foul " + std::to_string(o.foul) + ", score " +
        std::to_string(m_game.score[1]) + ":" + std::to_string(m_game.score[2]));
    std::string out = result(side, turn, extra);
    if (o.gameOver)
        out += endGame(o.winner);
    return out;
}

// Offers turns until the client has to answer one. A bot that pots and stays at the table goes
// round the loop again, and so does one that has just placed the cue ball and still has to shoot.
// Once endGame() has set m_ended, nothing is offered.
std::string BVServiceBilliards::afterTurn()
{
    std::string out;
    while (!m_ended) {
        const int32_t side = m_game.toMove;
        out += offerText();
        if (!botMoves(side)) {
            m_offered = true;
            startTurn();
            return out;
        }
        m_offered = false;
        // The bot's offer goes out now and its move later, from tick(). After a shot of 4.5
        // seconds the move is due in 7500 ms; with the seconds then cleared, a shot that follows a
        // placement waits only 3000 ms.
        if (m_pace) {
            // After a shot, its replay, the stroke before it and the showing's end; a moment otherwise.
            m_botDue = now() + static_cast<int64_t>((m_lastShotSeconds + 3.0) * 1000);
            m_lastShotSeconds = 0;
            return out;
        }
        out += botPlays(side);
    }
    return out;
}

// Makes one move only: with the ball in hand it places it, and the shot comes with the next offer.
// If the game refuses the chosen spot, it tries one at nine tenths of the width and half the
// height.
std::string BVServiceBilliards::botPlays(int32_t side)
{
    if (m_game.inHand) {
        const auto [x, y] = placementSpot(m_game.table, m_game.inHand, m_random);
        if (!m_game.place(x, y))
            m_game.place(0.9 * m_game.table.kind().width, m_game.table.kind().height / 2);
        return placed(side);
    }
    const auto s = aimAt(m_game.table, m_game.targets(), m_random);
    return shot(side, s, decimal12(s.angleDegrees));
}

void BVServiceBilliards::pace(bool on)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_pace = on;
}

// Plays the bot's waiting move once its time has come, and returns false while there is nothing to
// do. The due time is cleared first, since afterTurn() may set a new one for the bot's next move.
bool BVServiceBilliards::tick()
{
    std::string out;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_peer || m_botDue < 0 || now() < m_botDue || !gameRunning() || !botMoves(m_game.toMove))
            return false;
        m_botDue = -1;
        out = botPlays(m_game.toMove);
        out += afterTurn();
        publish();
    }
    // The text is built under the lock, but sent after it is released.
    return m_peer->send(out);
}

// Handles three kinds of answer: to a free ball, a placement, or a shot. `refused` starts true and
// is cleared only where an answer is accepted. A refusal returns an empty string and leaves the
// offer standing, so the user may answer again.
std::string BVServiceBilliards::answerTurn(int32_t user, const std::string& text, bool& refused)
{
    refused = true;
    auto turn = turnOf(Common::BVData::bvDataFromString(text));
    const int32_t side = m_game.toMove;
    auto refuse = [&](const std::string& why) {
        ++m_refused;
        say("refused " + std::to_string(user) + ": " + why);
        return std::string();
    };
    if (!gameRunning() || !m_offered || !turn || user != uidOf(side))
        return refuse("no offer stands for this user");
    if (turn->isAttr("free_ball")) {
        // No ball is nominated: the shot is played as offered.
        if (!m_game.freeBall || turn->attrStr("free_ball").value_or("") != "0")
            return refuse("no free ball to answer");
        ++m_freeBallAnswers;
        m_game.freeBall = false;
        refused = false;
        // The answer took the client's offer: the shot is offered again, without the free ball.
        startTurn();
        return offerText();
    }
    // Either coordinate alone marks a placement, which is then refused because the other one does
    // not read.
    if (turn->isAttr("x") || turn->isAttr("y")) {
        const auto x = strictNumber(turn->attrStr("x")), y = strictNumber(turn->attrStr("y"));
        if (!x || !y || !m_game.inHand)
            return refuse("no placement expected, or its numbers do not read");
        if (!m_game.place(round3(*x), round3(*y)))
            return refuse("the cue ball may not stand there");
        refused = false;
        // A record that comes after the mover's time has gone loses on time, as the clock would.
        if (!chargeTime(side))
            return timeLost(side);
        m_offered = false;
        std::string out = placed(side); // before the offers that follow it
        return out + afterTurn();
    }
    const auto id = strictInt(turn->attrStr("id"));
    const auto velocity = strictInt(turn->attrStr("velocity"));
    const auto angle = strictNumber(turn->attrStr("angle"));
    // Speeds from 0 to 500 are taken, both ends included. With the cue ball in hand a shot is
    // refused: it has to be placed first.
    if (m_game.inHand || !id || *id != m_game.table.kind().cueBall || !velocity || *velocity < 0 || *velocity > 500 ||
        !angle)
        return refuse("not a shot the offer asks for");
    refused = false;
    if (!chargeTime(side))
        return timeLost(side);
    m_offered = false;
    // Kept apart from afterTurn(), as C++ does not fix which operand of + runs first, and the next
    // offer must follow from this shot.
    std::string out = shot(side, Shot{*angle, *velocity}, *turn->attrStr("angle"));
    return out + afterTurn();
}

std::string BVServiceBilliards::timeLost(int32_t side)
{
    m_timedOut = true;
    say("time over for " + std::to_string(uidOf(side)));
    return endGame(Billiards::BilliardsGame::other(side));
}

std::string BVServiceBilliards::surrender(int32_t uid)
{
    say("given up by " + std::to_string(uid));
    return endGame(Billiards::BilliardsGame::other(colorOf(uid)), "surrender_offer");
}

// The bot agrees when it is level or behind: at 20 to the client's 30 it accepts, at 31 to 30 it
// does not.
bool BVServiceBilliards::botTakesDraw() const
{
    return m_game.score[Billiards::BilliardsGame::other(m_clientColor)] <= m_game.score[m_clientColor];
}

// Closes the game for whoever calls: winner 0 is a draw, otherwise the winning side. Clearing
// m_offered makes answerTurn() refuse moves that come later.
std::string BVServiceBilliards::endGame(int32_t winner, const std::string& loserReason)
{
    m_ended = true;
    m_offered = false;
    // Told from the client's view: with the client on side 2, winner 1 gives "lose".
    m_result = winner == 0 ? "draw" : winner == m_clientColor ? "win" : "lose";
    say("game " + std::to_string(m_games) + " over: " + (winner == 0 ? "drawn" : std::to_string(uidOf(winner)) + " wins") +
        " " + std::to_string(m_game.score[1]) + ":" + std::to_string(m_game.score[2]));
    return endText(winner, loserReason);
}

} // namespace BV::Test
