#include "tests/support/BVPackPeerMatch3.h"

#include <string>

namespace BV::Test {

namespace {

std::string defaultReply(const std::string& act)
{
    if (act == "step")
        return "<data ok=\"1\"/>";
    if (act == "start")
        return "<data><info board=\"\"/></data>";
    return "<data/>";
}

BVPackPeerScript::Script match3Script()
{
    BVPackPeerScript::Script s;
    s.handles = {"slots_m3goldbag", "slots_m3goldbag2", "slots_m3dragon"};
    s.defaultReply = defaultReply;
    s.fileAs = [](BVPackPeerScript::Request& req) {
        if (req.act == "finish" && req.attr("escape") == "1")
            req.act = "escape";
    };
    s.releaseWholeHost = true;
    return s;
}

} // namespace

BVPackPeerMatch3::BVPackPeerMatch3() : BVPackPeerScript(match3Script()) {}

BVPackPeerMatch3::BVPackPeerMatch3(BVPeer& host) : BVPackPeerScript(host, match3Script()) {}

} // namespace BV::Test
