#include "tests/service/BVServicePref.h"

#include <mutex>
#include <string>

namespace BV::Test {

namespace {
constexpr int32_t kLeft = 1002;
constexpr int32_t kRight = 1003;

std::string command(const std::string& path, const std::string& payload)
{
    return "<cmd_stc path=\"" + path + "\">" + payload + "</cmd_stc>";
}

} // namespace

BVServicePref::BVServicePref(BVPackPeer& service, BVPackPeerTableJoin& joins, uint32_t seed) : BVServicePref(service, seed)
{
    m_table->admitOnly(joins.admission());
    joins.addTable(m_table->path());
}

BVServicePref::BVServicePref(BVPackPeer& service, uint32_t seed)
{
    BVPackPeerTable::Config k;
    k.handle = "preference";
    k.room = 1;
    k.id = 1;
    k.gameId = 5;
    k.places = 3;
    k.turnTime = 20;
    k.gameTime = 300;
    k.players = {{kLeft, 1}, {kRight, 3}};
    k.convention = R"(<convention bet="10000" places="3" chcn="500" chpr="20" turntime="20" roundtime="300" )"
                   R"(typegame="1" maxbullet="10" progress="0" exitpass="1" vist10="1" slidepass="1" )"
                   R"(passpassvist="1" firstlucid="1" typevist="1"/>)";
    m_table = std::make_unique<BVPackPeerTable>(service, k);
    m_deal = std::make_unique<BVServicePrefDeal>(*m_table, std::vector<int32_t>{kLeft, k.self, kRight}, k.self, seed);
    const std::string base = m_table->path();
    auto* deal = m_deal.get();
    auto mutex = m_mutex;
    // The client is ready at its seat: the answer, then the game, the deal, the first bid and
    // the offer to the client, in one frame.
    service.respond(base + "/game_ready", [base, deal, mutex](const BVPackPeer::Command& c) -> std::optional<std::string> {
        std::lock_guard<std::mutex> lock(*mutex);
        std::string out = BVPackPeer::ok(c);
        out += command(base + "/game_offer", "");
        out += command(base + "/game_begin", "");
        return out + deal->start();
    });
    // Each record of the client: the answer, then what the deal does next, in one frame.
    service.respond(base + "/turn_make", [deal, mutex](const BVPackPeer::Command& c) -> std::optional<std::string> {
        std::lock_guard<std::mutex> lock(*mutex);
        auto next = deal->answer(c.text);
        return next ? BVPackPeer::ok(c) + *next : BVPackPeer::error(c, BVServicePrefDeal::kRefused);
    });
}

} // namespace BV::Test
