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

std::string cards(int32_t suit, int32_t from, int32_t to)
{
    std::string out;
    for (int32_t v = from; v <= to; ++v)
        out += (out.empty() ? "" : ",") + std::to_string((suit - 1) * 13 + v - 1);
    return out;
}
} // namespace

BVServicePref::BVServicePref(BVPackPeer& service, BVPackPeerTableJoin& joins) : BVServicePref(service)
{
    m_table->admitOnly(joins.admission());
    joins.addTable(m_table->path());
}

BVServicePref::BVServicePref(BVPackPeer& service)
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
    m_script = std::make_unique<BVPackPeerCentralized>(*m_table, std::vector<int32_t>{kLeft, k.self, kRight});
    m_script->hand(kLeft, cards(1, 7, 14) + "," + cards(2, 7, 8));
    m_script->hand(k.self, cards(2, 9, 14) + "," + cards(3, 7, 10));
    m_script->hand(kRight, cards(3, 11, 14) + "," + cards(4, 7, 12));
    m_script->seat(kLeft).flag("firsthand", true);
    const std::string base = m_table->path();
    auto* script = m_script.get();
    auto mutex = std::make_shared<std::mutex>();
    // The client is ready at its seat: the answer, then the game, the deal, the first bid and
    // the offer to the client, in one frame.
    service.respond(base + "/game_ready", [base, script, mutex, self = k.self](const BVPackPeer::Command& c)
                                              -> std::optional<std::string> {
        std::lock_guard<std::mutex> lock(*mutex);
        std::string out = BVPackPeer::ok(c);
        out += command(base + "/game_offer", "");
        out += command(base + "/game_begin", "");
        out += command(base + "/round_begin", script->dealPayload());
        script->turnTo({kLeft});
        out += command(base + "/turn_make", script->movePayload(kLeft, {{"gamestate", "1"}, {"set", "1"}}));
        script->seat(kLeft).set("oldanswer", "1");
        script->turnTo({self});
        out += command(base + "/turn_offer",
                       script->offerPayload(self, {{"gamestate", "1"}, {"min_order", "2"}, {"lockmin", "1"}}));
        return out;
    });
}

} // namespace BV::Test
