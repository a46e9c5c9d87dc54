#include "tests/service/BVServiceSlots.h"

#include "model/cache/BVGameHandles.h"

namespace BV::Test {

namespace {
// The "bet" attribute of the turn the client wrote, or "0".
std::string betOf(const std::string& text)
{
    const std::string key = " bet=\"";
    auto at = text.find(key);
    if (at == std::string::npos)
        return "0";
    at += key.size();
    const auto end = text.find('"', at);
    const std::string bet = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
    for (char c : bet)
        if (c < '0' || c > '9')
            return "0";
    return bet.empty() ? "0" : bet;
}
} // namespace

bool BVServiceSlots::serves(const std::string& handle)
{
    return handle == "slots_paradise" || handle == "slots_m3xmas";
}

BVServiceSlots::BVServiceSlots(BVPackPeer& service, BVPackPeerTableJoin& joins, const std::string& handle)
{
    BVPackPeerTable::Config k;
    k.handle = handle;
    k.room = 1;
    k.id = 1;
    k.gameId = Models::BVGameHandles::gameId(handle);
    k.places = 1;
    k.turnTime = 0;
    k.gameTime = 0;
    k.convention = R"(<convention places="1" chcn="1" chpr="100" bet="100" turntime="0" roundtime="0"/>)";
    m_self = k.self;
    m_table = std::make_unique<BVPackPeerTable>(service, k);
    m_table->admitOnly(joins.admission());
    joins.addTable(m_table->path());
    m_base = m_table->path();
    service.respond(m_base + "/game_ready", [this](const BVPackPeer::Command& c) -> std::optional<std::string> {
        std::lock_guard<std::mutex> lock(m_mutex);
        return BVPackPeer::ok(c) + offer();
    });
    service.respond(m_base + "/turn_make", [this](const BVPackPeer::Command& c) -> std::optional<std::string> {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (c.text.find("<turn") == std::string::npos)
            return BVPackPeer::error(c, 7);
        ++m_turns;
        const std::string id = std::to_string(m_self);
        const std::string done = "<user id=\"" + id + "\" places=\"1\"><place id=\"1\"><turn bet=\"" + betOf(c.text) +
                                 "\" win=\"0\" n=\"" + std::to_string(m_turns) + "\"/></place></user>";
        return BVPackPeer::ok(c) + command("/turn_make", done) + offer();
    });
}

std::string BVServiceSlots::command(const std::string& suffix, const std::string& payload) const
{
    return "<cmd_stc path=\"" + m_base + suffix + "\">" + payload + "</cmd_stc>";
}

std::string BVServiceSlots::offer() const
{
    return command("/turn_offer", "<users><user id=\"" + std::to_string(m_self) +
                                      "\" places=\"1\"><place id=\"1\"><turn/></place></user></users>");
}

} // namespace BV::Test
