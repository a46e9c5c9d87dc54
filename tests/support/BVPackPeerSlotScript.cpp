/*
 * Sets up the common script server for slot machines by supplying their handles and the replies of
 * an idle machine.
 */
#include "tests/support/BVPackPeerSlotScript.h"

#include <utility>

namespace BV::Test {

namespace {

const char* const kHandles[] = {"slots_meadow", "slots_orchard"};

std::string defaultReply(const std::string& act)
{
    // These replies apply until a test scripts the act: a machine ready to spin with no free
    // rounds, and empty jackpots. Acts not named here get an empty data element.
    if (act == "info")
        return "<data><info state=\"spin\" freeround=\"0\" allround=\"0\" winround=\"0\" multiplicator=\"1\"/></data>";
    if (act == "jackpot")
        return "<data><info jackpot_lite=\"0\" jackpot_mega=\"0\"/></data>";
    return "<data/>";
}

BVPackPeerScript::Script slotScript(std::vector<std::string> handles)
{
    BVPackPeerScript::Script s;
    s.handles = std::move(handles);
    s.defaultReply = defaultReply;
    return s;
}

} // namespace

BVPackPeerSlotScript::BVPackPeerSlotScript()
    : BVPackPeerScript(slotScript(std::vector<std::string>(std::begin(kHandles), std::end(kHandles))))
{
}

BVPackPeerSlotScript::BVPackPeerSlotScript(BVPeer& host, std::vector<std::string> handles)
    : BVPackPeerScript(host, slotScript(std::move(handles)))
{
}

} // namespace BV::Test
