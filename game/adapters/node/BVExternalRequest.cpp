#include "game/adapters/node/BVExternalRequest.h"

#include "core/BVCallback.h"

namespace BV::Game {

using Common::BVData;
using Common::BVDataPtr;

namespace {

// A new element `name` with "id" and "path" (when given), then the children of `from`.
BVDataPtr element(const std::string& name, int32_t id, const std::optional<std::string>& path, const BVDataPtr& from)
{
    auto e = BVData::bvData(name);
    e->attrAddInt("id", id);
    if (path)
        e->attrAddStr("path", path);
    for (int32_t i = 0; from && i < from->nodeCount(); ++i)
        e->nodeAdd(from->node(i));
    return e;
}

void stampId(const BVDataPtr& tree, int32_t id)
{
    if (tree && !tree->attrSet("id", id))
        tree->attrAddInt("id", id);
}

} // namespace

BVExternalRequest::BVExternalRequest() : BVMObject("BVExternalRequest") {}

void BVExternalRequest::onIndexChange()
{
    stampId(m_cmd, id());
    stampId(m_msg, id());
}

BVExternalRequestPtr BVExternalRequest::bvRequest(const std::string& name, const std::string& path, const BVDataPtr& cmd)
{
    auto r = std::make_shared<BVExternalRequest>();
    r->m_name = name;
    r->m_path = path;
    r->m_cmd = element(name, 0, path, cmd);
    return r;
}

BVExternalRequestPtr BVExternalRequest::bvRequest(const std::string& name, const std::string& path, const BVDataPtr& cmd,
                                                  const BVDataPtr& msg)
{
    auto r = bvRequest(name, path, cmd);
    if (msg) {
        r->m_msg = msg;
        r->m_complete = true;
        if (r->m_error == 0 && msg->isName("error") && msg->isError())
            r->m_error = msg->error();
    }
    return r;
}

BVExternalRequestPtr BVExternalRequest::bvRequestText(const std::string& name, const std::string& path,
                                                      const std::string& text)
{
    auto r = std::make_shared<BVExternalRequest>();
    r->m_name = name;
    r->m_path = path;
    r->m_cmdStr = text;
    return r;
}

BVExternalRequestPtr BVExternalRequest::bvRequest(const BVDataPtr& node)
{
    if (!node)
        return nullptr;
    auto r = std::make_shared<BVExternalRequest>();
    r->m_error = node->attrInt("error");
    r->m_name = node->name();
    r->m_path = node->attrStr("path").value_or("");
    if (node->isAttr("id"))
        r->setId(node->attrInt("id"));
    // The received element itself becomes the tree: it already has the name, the path and
    // the children, and frames are read far more often than they are written.
    if (r->isCmd()) {
        r->m_cmd = node;
    } else {
        if (r->m_error == 0 && node->isName("error") && node->isError())
            r->m_error = node->error();
        r->m_msg = node;
        if (!node->attrSet("error", r->m_error))
            node->attrAddInt("error", r->m_error);
    }
    stampId(node, r->id());
    return r;
}

void BVExternalRequest::cb(const Common::BVCallbackPtr& callback)
{
    // The request reaches its handler as the completion event's data; the callback keeps no
    // hold on it, or a request never answered would keep itself and its callback alive.
    m_cb = callback;
}

bool BVExternalRequest::cmdStrSet(std::string text)
{
    m_cmdStr = std::move(text);
    return true;
}

bool BVExternalRequest::msgStrSet(std::string text)
{
    m_msgStr = std::move(text);
    return true;
}

bool BVExternalRequest::cmdSet(const BVDataPtr& cmd)
{
    m_cmd = cmd;
    if (cmd) {
        m_name = cmd->attrStr("name").value_or("");
        m_path = cmd->attrStr("path").value_or("");
        setId(cmd->attrInt("id"));
    }
    return true;
}

bool BVExternalRequest::msgSet(const BVDataPtr& msg)
{
    if (!msg)
        return true;
    if (msg->isName("error")) {
        m_error = msg->attrInt("code");
        if (m_error != 0) {
            m_msg = msg;
            return true;
        }
    } else {
        m_error = 0;
    }
    // An error child reports the failure; one without a code still fails.
    for (int32_t i = 0; i < msg->nodeCount(); ++i) {
        auto child = msg->node(i);
        if (child->isName("error")) {
            m_error = child->isAttr("code") ? child->attrInt("code") : 1;
            break;
        }
    }
    m_msg = msg;
    return true;
}

bool BVExternalRequest::isCmd() const
{
    return m_name.rfind("cmd", 0) == 0 || m_name == "data";
}

bool BVExternalRequest::isMsg() const
{
    return m_name.rfind("msg", 0) == 0 || m_name == "ok" || m_name == "error";
}

bool BVExternalRequest::isServer() const
{
    return m_name == "cmd_cts" || m_name == "cmd_stc" || m_name == "msg_cts" || m_name == "msg_stc";
}

} // namespace BV::Game
