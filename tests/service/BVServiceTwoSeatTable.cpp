/*
 * Carries the commands of a two-player table to answerReady() and answerTurn() and their text
 * back. With its own BVPackPeerTable, serve() answers one client and the other seat is a bot;
 * built from a path alone, request() takes either player's commands and returns what each seat
 * hears. Both work under m_mutex, and settings() reads the times that timer() and users() write.
 */
#include "tests/service/BVServiceTwoSeatTable.h"

#include <algorithm>
#include <utility>

namespace BV::Test {

BVServiceTwoSeatTable::BVServiceTwoSeatTable(BVPackPeer& service, BVPackPeerTableJoin& joins, const std::string& handle,
                                         int32_t gameId, int32_t other, const std::string& convention)
    : m_convention(convention), m_bot(true)
{
    BVPackPeerTable::Config k;
    k.handle = handle;
    k.room = 1;
    k.id = 1;
    k.gameId = gameId;
    k.places = 2;
    k.players = {{other, 1}};
    k.convention = m_convention;
    // The order matters: m_client is the index of the client's id in this list.
    m_uids = {other, k.self};
    m_client = 1;
    // The callback holds this object's address, so the object must not move while the table lives.
    // It locks m_rejoinMutex, not m_mutex, so a rejoin need not wait for a turn being answered.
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
}

BVServiceTwoSeatTable::BVServiceTwoSeatTable(const std::string& tablePath, std::vector<int32_t> players,
                                         const std::string& convention)
    : m_base(tablePath), m_convention(convention), m_uids(std::move(players))
{
    // A shorter list is filled up with 0 and a longer one cut. m_table stays null here, so code
    // that uses it must check first.
    m_uids.resize(2, 0);
}

void BVServiceTwoSeatTable::serve(BVPackPeer& service)
{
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
        // A refusal sends the error alone and drops the text of answerTurn().
        return refused ? BVPackPeer::error(c, 400) : BVPackPeer::ok(c) + out;
    });
}

BVTableScript::Reply BVServiceTwoSeatTable::request(int32_t user, const std::string& suffix, const std::string& text)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    Reply r;
    std::string heard;
    if (std::find(m_uids.begin(), m_uids.end(), user) == m_uids.end()) {
        r.error = 400; // not seated at this table
    } else if (suffix == "/game_ready") {
        // A repeated ready counts once, so the game starts when both seats have asked. The list is
        // then emptied, and the next game waits for both again.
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

void BVServiceTwoSeatTable::configure(uint32_t seed, const std::string& convention)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_seed = seed;
    reseed(seed);
    m_convention = convention;
    if (!m_table)
        return;
    // settings() prefers the table's convention to m_convention, so without this step the old one
    // would come back.
    auto k = m_table->config();
    k.convention = convention;
    m_table->setConfig(k);
}

// Searches depth first, starting with the node itself, and gives null when no turn is found.
Common::BVDataPtr BVServiceTwoSeatTable::turnOf(const Common::BVDataPtr& cmd)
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

bool BVServiceTwoSeatTable::wordTrue(const std::optional<std::string>& v)
{
    return v && (*v == "1" || *v == "true" || *v == "yes");
}

Common::BVDataPtr BVServiceTwoSeatTable::settings()
{
    if (m_table)
        m_convention = m_table->config().convention.value_or(m_convention);
    auto convention = Common::BVData::bvDataFromString(m_convention);
    // An unreadable convention is replaced by a bare node, so the reads below have something to
    // work on.
    if (!convention)
        convention = Common::BVData::bvData("convention");
    // Times of 0 or less become 1 second.
    m_turnSeconds = std::max(1, convention->attrInt("turntime"));
    m_gameSeconds = std::max(1, convention->attrInt("roundtime"));
    return convention;
}

void BVServiceTwoSeatTable::rejoinWith(bool running, std::map<int32_t, std::string> userChildren,
                                     std::string gameChildren, std::string after)
{
    if (!m_table)
        return;
    // Changing a copy of the whole config keeps its other fields, the rejoin callback among them.
    // When no round is running, the children are left cleared and the rejoin state goes back to
    // its default.
    auto k = m_table->config();
    Rejoin r;
    k.userChildren.clear();
    k.gameChildren.clear();
    if (running) {
        r.state = "round_run";
        k.userChildren = std::move(userChildren);
        k.gameChildren = std::move(gameChildren);
        r.after = std::move(after);
    }
    m_table->setConfig(k);
    std::lock_guard<std::mutex> lock(m_rejoinMutex);
    m_rejoin = r;
}

std::string BVServiceTwoSeatTable::command(const std::string& suffix, const std::string& payload) const
{
    return "<cmd_stc path=\"" + m_base + suffix + "\">" + payload + "</cmd_stc>";
}

std::string BVServiceTwoSeatTable::timer() const
{
    return "<timer turntime=\"" + std::to_string(m_turnSeconds) + "\" roundtime=\"" + std::to_string(m_gameSeconds) +
           "\"/>";
}

// Only the mover's element carries the turn; an id that is not seated leaves it out altogether.
std::string BVServiceTwoSeatTable::users(int32_t mover, const std::string& turn) const
{
    std::string out;
    for (int32_t uid : m_uids)
        out += "<user id=\"" + std::to_string(uid) + "\">" + timer() + (uid == mover ? turn : std::string()) +
               "</user>";
    return out;
}

} // namespace BV::Test
