/*
 * Turns session packs into socket messages and received bytes back into packs. bind() sends a bind
 * request and holds the state at stateBind until the answer arrives in onReceive; after that,
 * received packs go to the owner or wait in m_packs. send() looks at the socket and not at the
 * state, which is what lets the bind request out.
 */
#include "session/BVSocketPack.h"

#include "core/BVEvent.h"
#include "core/BVLogFilter.h"
#include "core/BVText.h"
#include "session/BVPackConfig.h"

namespace BV::Modules {

BVSocketPack::BVSocketPack(std::weak_ptr<BVPackOwner> owner)
    : BVSocketBasePack("BVSocketPack"), m_owner(std::move(owner)), m_reader(BVPackConfig::get().maxPackBytes)
{
}

bool BVSocketPack::send(const BVSessionPackPtr& pack)
{
    if (!pack || !isConnect())
        return false;
    std::map<std::string, std::string> fields;
    std::string bytes;
    if (!pack->toSocket(fields, bytes))
        return false;
    m_request = bytes;
    auto data = std::make_shared<BVSocketData>();
    data->loadBytes(bytes);
    // Written before its log lines are made: the pack is on its way meanwhile.
    m_socket->write(data);
    logMsg("pack sent: " + std::to_string(Common::BVText::utf16Length(bytes)) + "b", "yellow");
    logMsg("pack sent:" + Common::BVLogFilter::redactPack(bytes));
    return true;
}

BVSessionPackPtr BVSocketPack::receive()
{
    if (m_packs.empty())
        return nullptr;
    auto p = std::move(m_packs.front());
    m_packs.pop_front();
    return p;
}

bool BVSocketPack::bind()
{
    logMsg("bind...");
    // Set before sending, so that onReceive looks for the bind answer instead of handing elements
    // on as packs.
    m_state = stateBind;
    bool sent = false;
    if (auto owner = m_owner.lock()) {
        auto pack = std::make_shared<BVSessionPack>(owner, 0);
        auto request = BVSessionRequest::bvRequest("cmd_ctp", "/session/user/bind");
        pack->requestAdd(request);
        request->setId(0);
        sent = send(pack);
    }
    if (sent)
        return true;
    logErr("bind failed");
    m_state = stateLost;
    m_error = errorUnknown;
    eventSend(eventConnect, nullptr, 1);
    close();
    return false;
}

void BVSocketPack::onBind()
{
    logMsg("bind ok");
    logMsg("connection ready");
    m_state = stateConnect;
    m_error = errorNone;
    eventSend(eventConnect, nullptr, 0);
}

void BVSocketPack::onConnect(const Common::BVEventPtr& event)
{
    if (!ours(event))
        return;
    if (!event->isError()) {
        // A pack cut off with the last connection must not be joined to the first bytes of this
        // one. A failed connect leaves both untouched.
        m_reader.clear();
        m_packs.clear();
    }
    connected(event, 1);
}

void BVSocketPack::onReceive(const std::string& bytes)
{
    std::vector<Common::BVDataPtr> elements;
    if (m_reader.feed(bytes, elements) != BVPackReader::Result::ok) {
        // Whatever complete packs came before the fault are dropped with the connection.
        logErr(m_reader.why());
        m_reader.clear();
        // Puts the state at stateLost, which also ends the read loop in onUpdate.
        lost();
        return;
    }
    for (const auto& e : elements) {
        // The state is looked at again for each element: when the bind answer comes first in a
        // batch, the elements behind it are already handled as packs. Elements other than the
        // answer are skipped while binding.
        if (m_state == stateBind) {
            for (int32_t i = 0; i < e->nodeCount(); ++i) {
                auto n = e->node(i);
                if (n->isName("msg_ptc") && n->attrStr("path") == "/session/user/bind") {
                    onBind();
                    break;
                }
            }
        } else if (m_state == stateConnect) {
            auto owner = m_owner.lock();
            if (!owner) {
                logErr("pack dropped: the socket has no session");
                continue;
            }
            auto pack = BVSessionPack::bvPack(owner, e);
            if (pack && !owner->packReceive(pack))
                m_packs.push_back(std::move(pack));
        }
    }
}

} // namespace BV::Modules
