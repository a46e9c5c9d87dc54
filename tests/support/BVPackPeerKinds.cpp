#include "tests/support/BVPackPeerKinds.h"

#include <string>

namespace BV::Test {

namespace {

std::string seatedUser(int32_t pid, const std::string& inner = {})
{
    return "<user id=\"" + std::to_string(BVPackPeer::kUser) + "\" places=\"" + std::to_string(pid) + "\"><place id=\"" +
           std::to_string(pid) + "\">" + inner + "<timer turntime=\"30\" roundtime=\"300\"/></place></user>";
}

BVPackPeerTable::Config kindTable(const std::string& handle, int32_t places)
{
    BVPackPeerTable::Config k;
    k.handle = handle;
    k.room = BVPackPeerKinds::kRoom;
    k.id = BVPackPeerKinds::kTable;
    k.places = places;
    k.convention = "<convention bet=\"100\" private=\"0\" places=\"" + std::to_string(places) +
                   "\" turntime=\"30\" roundtime=\"300\"/>";
    return k;
}

// The player sits on the first place, is offered a turn once ready, and every move he makes
// is played back to him and offered again.
void serveTurns(BVPackPeer& service, const BVPackPeerTable& table)
{
    const std::string path = table.path();
    auto offer = [path] {
        return "<cmd_stc path=\"" + path + "/turn_offer\"><users>" + seatedUser(1) + "</users></cmd_stc>";
    };
    service.respond(path + "/game_ready", [offer](const BVPackPeer::Command& c) -> std::optional<std::string> {
        return BVPackPeer::ok(c) + offer();
    });
    service.respond(path + "/turn_make", [offer, path](const BVPackPeer::Command& c) -> std::optional<std::string> {
        return BVPackPeer::ok(c) + "<cmd_stc path=\"" + path + "/turn_make\">" + seatedUser(1, "<turn/>") +
               "</cmd_stc>" + offer();
    });
}

} // namespace

BVPackPeerKinds::BVPackPeerKinds(BVPackPeer& service) : m_node(std::make_unique<BVPackPeerNode>())
{
    for (auto [handle, places] : {std::pair<const char*, int32_t>{"pokers_texas", 9}, {"slots_alaska", 1}}) {
        m_tables.push_back(std::make_unique<BVPackPeerTable>(service, kindTable(handle, places)));
        serveTurns(service, *m_tables.back());
    }
    m_tables.push_back(std::make_unique<BVPackPeerTable>(service, kindTable("yahtzee", 2)));
    const std::string dice = m_tables.back()->path();
    // The main server begins a round as soon as the player is ready; the node then runs it.
    service.respond(dice + "/game_ready", [dice](const BVPackPeer::Command& c) -> std::optional<std::string> {
        return BVPackPeer::ok(c) + "<cmd_stc path=\"" + dice + "/game_begin\"/><cmd_stc path=\"" + dice +
               "/round_begin\"><users/><game state=\"round_run\"><external log_id=\"1\"/></game></cmd_stc>";
    });
    const std::string mine = "<places><place id=\"1\" user_id=\"" + std::to_string(BVPackPeer::kUser) +
                             "\"><timer turntime=\"30\" roundtime=\"300\"/></place></places>";
    m_node->follow("/game_join", [dice, mine](const BVPackPeerNode::Command&) {
        return BVPackPeerNode::command(dice + "/game_begin") + BVPackPeerNode::command(dice + "/round_begin", mine) +
               BVPackPeerNode::command(dice + "/turn_offer", mine);
    });
    m_node->follow("/turn_make", [dice, mine](const BVPackPeerNode::Command&) {
        return BVPackPeerNode::command(dice + "/turn_make", "<places><place id=\"1\" user_id=\"" +
                                                                std::to_string(BVPackPeer::kUser) +
                                                                "\"><turn/></place></places>") +
               BVPackPeerNode::command(dice + "/turn_offer", mine);
    });
    // The locator names the node.
    std::string body = service.locatorOk();
    const std::string from = "nodejs=\"", self = "127.0.0.1:" + std::to_string(service.peer().port());
    if (auto at = body.find(from + self); at != std::string::npos)
        body.replace(at, from.size() + self.size(), from + m_node->host());
    service.locatorBody(body);
}

BVPackPeerKinds::~BVPackPeerKinds() = default;

} // namespace BV::Test
