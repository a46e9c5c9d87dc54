#include "tests/service/BVServiceShashki.h"

#include "core/BVData.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <limits>
#include <utility>

namespace BV::Test {

using namespace Shashki;

namespace {
constexpr int32_t kGameLimit = 400; // no game outlasts this many moves: a drawn game

int32_t otherSide(int32_t side)
{
    return side == kWhite ? kBlack : kWhite;
}

int32_t gameIdOf(Variant v)
{
    return v == Variant::Giveaway ? 13 : v == Variant::Corners ? 39 : 8;
}

std::string handleOf(Variant v)
{
    return v == Variant::Giveaway ? "poddavki" : v == Variant::Corners ? "ugolki" : "shashki";
}

// The `turn` element of a record, wherever the command holds it.
Common::BVDataPtr turnOf(const Common::BVDataPtr& cmd)
{
    if (!cmd)
        return nullptr;
    if (cmd->isName("turn"))
        return cmd;
    for (int32_t i = 0; i < cmd->nodeCount(); ++i)
        if (auto t = turnOf(cmd->node(i)))
            return t;
    return nullptr;
}

bool wordTrue(const std::optional<std::string>& v)
{
    return v && (*v == "1" || *v == "true" || *v == "yes");
}

int64_t steadyMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// How well a corners move serves its side: nearer to a cell of the other side's home that none
// of its own pieces holds yet, and, as the lesser aim, deeper toward the far corner (so pieces
// in the home make room for those still coming).
int32_t advance(const Board& board, const Move& m, int32_t side, int32_t layout)
{
    const auto target = homeOf(otherSide(side), layout);
    auto score = [&](const Board& b, int32_t cell) {
        int32_t nearest = 64;
        for (int32_t t : target)
            if (t == cell || sideOf(b[static_cast<size_t>(t)]) != side)
                nearest = std::min(nearest, std::abs(t / 8 - cell / 8) + std::abs(t % 8 - cell % 8));
        const int32_t row = cell / 8, column = cell % 8;
        const int32_t depth = side == kWhite ? (7 - row) + column : row + (7 - column);
        return -16 * nearest + depth;
    };
    Board after = board;
    applyMove(after, m);
    return score(after, m.cells.back()) - score(board, m.cells.front());
}

size_t sideIndex(int32_t side)
{
    return side == kWhite ? 0 : 1;
}

// The table's listing tells the clocks of its convention, so the seats' clocks start from them.
void clocksOf(BVPackPeerTable::Config& k, const std::string& convention)
{
    if (auto c = Common::BVData::bvDataFromString(convention)) {
        k.turnTime = std::max(1, c->attrInt("turntime"));
        k.gameTime = std::max(1, c->attrInt("roundtime"));
    }
}
} // namespace

std::string BVServiceShashki::defaultConvention(const std::string& handle)
{
    // The creator (the service's player) takes black, so the client plays white and moves first.
    const bool russian = variantOf(handle) == Variant::Russian;
    std::string out = std::string(R"(<convention bet="100" private="0" places="2" turntime=")") +
                      (russian ? "5" : "20") + R"(" roundtime=")" + (russian ? "600" : "60") +
                      R"(" insurance="0" team_size="1" teams="" color="2" swapsides="0")";
    if (variantOf(handle) == Variant::Corners)
        out += R"( config="1" house="0")";
    return out + "/>";
}

BVServiceShashki::BVServiceShashki(BVPackPeer& service, BVPackPeerTableJoin& joins, const std::string& handle)
    : m_variant(variantOf(handle)), m_convention(defaultConvention(handleOf(m_variant))), m_random(m_seed)
{
    BVPackPeerTable::Config k;
    k.handle = handleOf(m_variant);
    k.room = 1;
    k.id = 1;
    k.gameId = gameIdOf(m_variant);
    k.places = 2;
    k.players = {{kOther, 1}};
    k.convention = m_convention;
    clocksOf(k, m_convention);
    m_uids = {kOther, k.self};
    m_client = 1;
    m_bot = true;
    k.rejoin = [this] {
        BVPackPeerTable::Config::Rejoin r;
        std::lock_guard<std::mutex> lock(m_rejoinMutex);
        r.state = m_rejoin.state;
        r.after = m_rejoin.after;
        return r;
    };
    m_table = std::make_unique<BVPackPeerTable>(service, k);
    m_table->admitOnly(joins.admission());
    joins.addTable(m_table->path());
    m_base = m_table->path();
    service.respond(m_base + "/game_ready", [this](const BVPackPeer::Command& c) -> std::optional<std::string> {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto out = answerReady();
        publish();
        return BVPackPeer::ok(c) + out;
    });
    service.respond(m_base + "/turn_make", [this](const BVPackPeer::Command& c) -> std::optional<std::string> {
        std::lock_guard<std::mutex> lock(m_mutex);
        bool refused = false;
        auto out = answerTurn(clientUid(), c.text, refused);
        publish();
        return refused ? BVPackPeer::error(c, 400) : BVPackPeer::ok(c) + out;
    });
    m_now = steadyMs;
    m_service = &service;
    m_clock = std::thread([this] { clockLoop(); });
}

BVServiceShashki::BVServiceShashki(const std::string& handle, const std::string& tablePath, std::vector<int32_t> players)
    : m_variant(variantOf(handle)), m_base(tablePath), m_convention(defaultConvention(handleOf(m_variant))),
      m_uids(std::move(players)), m_random(m_seed)
{
    m_uids.resize(2, 0);
}

BVServiceShashki::~BVServiceShashki()
{
    m_stopping = true;
    if (m_clock.joinable())
        m_clock.join();
}

void BVServiceShashki::setClock(std::function<int64_t()> now)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_now = std::move(now);
}

void BVServiceShashki::clockLoop()
{
    while (!m_stopping) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        tick();
    }
}

void BVServiceShashki::tick()
{
    std::string out;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_service || !m_state.offered || !pastTime())
            return;
        m_state.timedOut = true;
        out = endGame(otherSide(m_state.toMove));
        publish();
    }
    m_service->send(out);
}

bool BVServiceShashki::pastTime() const
{
    const int64_t allowed = 1000 * static_cast<int64_t>(m_turnSeconds) + m_bank[sideIndex(m_state.toMove)];
    return m_service && m_state.offered && now() - m_offerAt >= allowed;
}

void BVServiceShashki::charge(int32_t side)
{
    if (!m_service)
        return;
    const int64_t over = now() - m_offerAt - 1000 * static_cast<int64_t>(m_turnSeconds);
    auto& bank = m_bank[sideIndex(side)];
    if (over > 0)
        bank = std::max<int64_t>(0, bank - over);
}

BVTableScript::Reply BVServiceShashki::request(int32_t user, const std::string& suffix, const std::string& text)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    Reply r;
    std::string heard;
    if (std::find(m_uids.begin(), m_uids.end(), user) == m_uids.end()) {
        r.error = 400; // not seated at this table
    } else if (suffix == "/game_ready") {
        if (std::find(m_ready.begin(), m_ready.end(), user) == m_ready.end())
            m_ready.push_back(user);
        if (m_ready.size() == m_uids.size()) {
            m_ready.clear();
            heard = answerReady();
        }
    } else if (suffix == "/turn_make") {
        bool refused = false;
        heard = answerTurn(user, text, refused);
        r.error = refused ? 400 : 0;
    } else {
        r.error = 400;
    }
    for (int32_t uid : m_uids)
        r.heard[uid] = heard;
    return r;
}

void BVServiceShashki::configure(uint32_t seed, const std::string& convention)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_seed = seed;
    m_random.seed(seed);
    m_convention = convention;
    if (!m_table)
        return;
    auto k = m_table->config();
    k.convention = convention;
    clocksOf(k, convention);
    m_table->setConfig(k);
}

void BVServiceShashki::startFrom(const Board& board)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_start = board;
}

BVServiceShashki::State BVServiceShashki::state() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto s = m_state;
    s.clientGameMs = m_bank[sideIndex(s.clientColor)];
    return s;
}

std::string BVServiceShashki::command(const std::string& suffix, const std::string& payload) const
{
    return "<cmd_stc path=\"" + m_base + suffix + "\">" + payload + "</cmd_stc>";
}

// A seat's clock: the turn time of a move and the game time its side has left.
std::string BVServiceShashki::timer(int32_t uid) const
{
    const int64_t game = m_bank[sideIndex(colorOf(uid))] / 1000;
    return "<timer turntime=\"" + std::to_string(m_turnSeconds) + "\" roundtime=\"" + std::to_string(game) + "\"/>";
}

// Both seats in seat order, the mover's node with its turn.
std::string BVServiceShashki::users(int32_t mover, const std::string& turn) const
{
    std::string out;
    for (int32_t uid : m_uids)
        out += "<user id=\"" + std::to_string(uid) + "\">" + timer(uid) + (uid == mover ? turn : std::string()) +
               "</user>";
    return out;
}

// The position as the client reads it: one `chip` per colour on the board, its cells listed.
std::string BVServiceShashki::boardNode() const
{
    std::string out = "<board>";
    for (int32_t color : {kWhite, kBlack, kWhiteKing, kBlackKing}) {
        std::vector<int32_t> cells;
        for (int32_t cell = 0; cell < 64; ++cell)
            if (m_state.board[static_cast<size_t>(cell)] == color)
                cells.push_back(cell);
        if (!cells.empty())
            out += "<chip set=\"" + joined(cells) + "\" color=\"" + std::to_string(color) + "\"/>";
    }
    return out + "</board>";
}

std::string BVServiceShashki::answerReady()
{
    // The table's settings as they stand (a creator's choice, when one applied it).
    if (m_table)
        m_convention = m_table->config().convention.value_or(m_convention);
    auto convention = Common::BVData::bvDataFromString(m_convention);
    if (!convention)
        convention = Common::BVData::bvData("convention");
    // The creator's colour is read as the client reads it: 1 is white, anything else black.
    const int32_t creator = convention->attrInt("color") == kWhite ? kWhite : kBlack;
    const bool swap = wordTrue(convention->attrStr("swapsides"));
    const int32_t layout = convention->attrInt("config");
    m_layout = layout >= 1 && layout <= 3 ? layout : 1;
    m_turnSeconds = std::max(1, convention->attrInt("turntime"));
    m_gameSeconds = std::max(1, convention->attrInt("roundtime"));
    m_house = m_variant == Variant::Corners ? std::max(0, convention->attrInt("house")) : 0;
    int32_t client = otherSide(creator);
    if (swap && m_state.games % 2 == 1)
        client = otherSide(client);
    ++m_state.games;
    m_state.clientColor = client;
    m_state.board = m_start ? *m_start : startBoard(m_variant, m_layout);
    m_state.toMove = kWhite;
    m_state.plies = 0;
    m_state.offered = false;
    m_state.offer.clear();
    m_state.gameEnded = false;
    m_state.result.clear();
    m_state.timedOut = false;
    m_quiet = 0;
    m_bank[0] = m_bank[1] = 1000 * static_cast<int64_t>(m_gameSeconds);
    std::string deal = "<users>";
    for (int32_t uid : m_uids)
        deal += "<user id=\"" + std::to_string(uid) + "\">" + timer(uid) + "<game color=\"" +
                std::to_string(colorOf(uid)) + "\"/></user>";
    deal += "</users><game state=\"round_run\">" + boardNode() + "</game>";
    return command("/game_offer", "") + command("/game_begin", "") + command("/round_begin", deal) + afterMove();
}

// The move on the board and its relay to the table; the other side is to move next.
std::string BVServiceShashki::play(int32_t side, const Move& move)
{
    const int32_t piece = m_state.board[static_cast<size_t>(move.cells.front())];
    const bool man = piece == kWhite || piece == kBlack;
    m_quiet = !move.beat.empty() || man ? 0 : m_quiet + 1;
    applyMove(m_state.board, move);
    ++m_state.plies;
    m_state.toMove = otherSide(side);
    std::string turn = "<turn set=\"" + joined(move.cells) + "\"";
    if (!move.beat.empty())
        turn += " beat=\"" + joined(move.beat) + "\"";
    if (move.crowned)
        turn += " damka=\"1\"";
    return command("/turn_make", users(uidOf(side), turn + "/>"));
}

// From a move on: the game's end, or the service's moves up to the client's next offer.
std::string BVServiceShashki::afterMove()
{
    std::string out;
    while (true) {
        const int32_t side = m_state.toMove;
        const int32_t last = otherSide(side);
        if (m_variant == Variant::Corners && m_state.plies > 0 && cornerFilled(m_state.board, last, m_layout))
            return out + endGame(last);
        if (m_variant == Variant::Corners && m_house > 0 && m_state.plies == 2 * m_house) {
            const bool white = stillHome(m_state.board, kWhite, m_layout);
            const bool black = stillHome(m_state.board, kBlack, m_layout);
            if (white || black)
                return out + endGame(white && black ? 0 : white ? kBlack : kWhite);
        }
        const auto moves = legalMoves(m_state.board, m_variant, side);
        if (moves.empty()) {
            // Checkers: the side that cannot move loses (wins at giveaway); corners: drawn.
            if (m_variant == Variant::Corners)
                return out + endGame(0);
            return out + endGame(m_variant == Variant::Giveaway ? side : last);
        }
        const bool drawn = m_variant == Variant::Corners ? m_state.plies >= kCornersLimit
                                                         : m_quiet >= kQuietLimit || m_state.plies >= kGameLimit;
        if (drawn)
            return out + endGame(0);
        if (!m_bot || uidOf(side) != creatorUid()) {
            m_state.offer = moves;
            return out + offerClient();
        }
        // Corners: among the moves that serve best (random steps would rarely fill the corner,
        // and every game would run to the draw bound).
        std::vector<Move> choice = moves;
        if (m_variant == Variant::Corners) {
            int32_t best = std::numeric_limits<int32_t>::min();
            for (const auto& m : moves)
                best = std::max(best, advance(m_state.board, m, side, m_layout));
            choice.clear();
            for (const auto& m : moves)
                if (advance(m_state.board, m, side, m_layout) == best)
                    choice.push_back(m);
        }
        std::uniform_int_distribution<size_t> pick(0, choice.size() - 1);
        out += command("/turn_offer", "<user id=\"" + std::to_string(creatorUid()) + "\">" + timer(creatorUid()) + "</user>");
        out += play(side, choice[pick(m_random)]);
    }
}

std::string BVServiceShashki::offerClient()
{
    m_state.offered = true;
    m_offerAt = now();
    return offerText();
}

// The client's offer: one `step` per group of paths. Checkers: the path before its last jump
// as `begin`, the cells the last step may land on as `end`, one captured cell per jump as
// `del`. Corners: the piece's cell, then its neighbours and its jumps' landings as two groups.
std::string BVServiceShashki::offerText() const
{
    struct Step {
        std::string begin, del;
        std::vector<int32_t> ends, far;
    };
    std::vector<Step> steps;
    for (const auto& m : m_state.offer) {
        Step s;
        if (m_variant == Variant::Corners)
            s.begin = std::to_string(m.cells.front());
        else {
            s.begin = joined(std::vector<int32_t>(m.cells.begin(), m.cells.end() - 1));
            s.del = joined(m.beat);
        }
        auto it = std::find_if(steps.begin(), steps.end(),
                               [&](const Step& x) { return x.begin == s.begin && x.del == s.del; });
        if (it == steps.end())
            it = steps.insert(steps.end(), s);
        const int32_t a = m.cells.front(), b = m.cells.back();
        const bool neighbour = m.cells.size() == 2 && (std::abs(a - b) == 8 || (std::abs(a - b) == 1 && a / 8 == b / 8));
        auto& target = m_variant == Variant::Corners && !neighbour ? it->far : it->ends;
        if (std::find(target.begin(), target.end(), b) == target.end())
            target.push_back(m.cells.back());
    }
    std::string out = "<user id=\"" + std::to_string(uidOf(m_state.toMove)) + "\">" + timer(uidOf(m_state.toMove));
    for (const auto& s : steps) {
        std::string end = joined(s.ends);
        if (!s.far.empty())
            end += (end.empty() ? "" : ";") + joined(s.far);
        out += "<step begin=\"" + s.begin + "\" end=\"" + end + "\"";
        if (!s.del.empty())
            out += " del=\"" + s.del + "\"";
        out += "/>";
    }
    return command("/turn_offer", out + "</user>");
}

std::string BVServiceShashki::answerTurn(int32_t user, const std::string& text, bool& refused)
{
    refused = true;
    auto turn = turnOf(Common::BVData::bvDataFromString(text));
    const Move* chosen = nullptr;
    if (m_state.offered && turn && user == uidOf(m_state.toMove)) {
        std::vector<int32_t> cells, begin, end;
        if (m_variant == Variant::Corners) {
            if (cellsOf(turn->attrStr("begin").value_or(""), begin) && begin.size() == 1 &&
                cellsOf(turn->attrStr("end").value_or(""), end) && end.size() == 1)
                for (const auto& m : m_state.offer)
                    if (m.cells.front() == begin[0] && m.cells.back() == end[0])
                        chosen = &m;
        } else if (cellsOf(turn->attrStr("set").value_or(""), cells)) {
            for (const auto& m : m_state.offer)
                if (m.cells == cells)
                    chosen = &m;
        }
    }
    if (!chosen) {
        ++m_state.refused;
        return {};
    }
    refused = false;
    // A record that comes after the mover's time has gone loses on time, as the clock would.
    if (pastTime()) {
        m_state.timedOut = true;
        return endGame(otherSide(m_state.toMove));
    }
    charge(m_state.toMove);
    const Move move = *chosen;
    m_state.offered = false;
    m_state.offer.clear();
    auto out = play(m_state.toMove, move);
    return out + afterMove();
}

// The round's end and the game's result: the winning side (0: a drawn game).
std::string BVServiceShashki::endGame(int32_t winner)
{
    m_state.offered = false;
    m_state.offer.clear();
    m_state.gameEnded = true;
    m_state.result = winner == 0 ? "draw" : winner == m_state.clientColor ? "win" : "lose";
    std::string round = "<users>", results = "<users>";
    for (int32_t uid : m_uids) {
        const int32_t side = colorOf(uid);
        const std::string word = winner == 0 ? "draw" : side == winner ? "win" : "lose";
        round += "<user id=\"" + std::to_string(uid) + "\">" + timer(uid) + "<game score=\"" +
                 (word == "win" ? "1" : "0") + "\"/></user>";
        results += "<user id=\"" + std::to_string(uid) + "\"><result result=\"" + word + "\" cash=\"" +
                   (word == "win" ? "90" : word == "draw" ? "0" : "-100") + "\" rate_before=\"1500\" rate_after=\"" +
                   (word == "win" ? "1512" : word == "draw" ? "1500" : "1488") + "\"/></user>";
    }
    return command("/round_end", round + "</users>") + command("/game_end", results + "</users>");
}

// What a client that comes back is told: the seats' colours, the board, the offer it had.
void BVServiceShashki::publish()
{
    if (!m_table)
        return;
    auto k = m_table->config();
    const bool running = m_state.games > 0 && !m_state.gameEnded;
    Rejoin r;
    k.userChildren.clear();
    k.gameChildren.clear();
    if (running) {
        r.state = "round_run";
        for (int32_t uid : m_uids)
            k.userChildren[uid] = "<game color=\"" + std::to_string(colorOf(uid)) + "\"/>";
        k.gameChildren = boardNode();
        if (m_state.offered)
            r.after = offerText();
    }
    m_table->setConfig(k);
    std::lock_guard<std::mutex> lock(m_rejoinMutex);
    m_rejoin = r;
}

} // namespace BV::Test
