#include "session/BVSessionRequest.h"

#include "core/BVCommon.h"

namespace BV::Modules {

using Common::BVData;
using Common::BVDataPtr;

BVSessionRequest::BVSessionRequest() : BVMObject("BVSessionRequest") {}

BVSessionRequest::BVSessionRequest(int32_t id, const std::string& name, const std::string& path,
                                   const std::string& text)
    : BVMObject("BVSessionRequest", id), m_name(name), m_path(path), m_cmdStr(text)
{
}

BVDataPtr BVSessionRequest::element(const std::string& name, const std::optional<std::string>& id,
                                    const std::optional<std::string>& path, const BVDataPtr& children)
{
    auto e = BVData::bvData(name);
    if (id)
        e->attrAdd("id", *id);
    if (path)
        e->attrAdd("path", *path);
    if (children)
        for (int32_t i = 0; i < children->nodeCount(); ++i)
            e->nodeAdd(children->node(i));
    return e;
}

BVSessionRequestPtr BVSessionRequest::bvRequest(const std::string& name, const std::string& path)
{
    return bvRequest(name, path, BVDataPtr());
}

BVSessionRequestPtr BVSessionRequest::bvRequest(const std::string& name, const std::string& path, const BVDataPtr& cmd)
{
    auto r = std::make_shared<BVSessionRequest>();
    r->m_name = name;
    r->m_path = path;
    r->m_cmd = element(name, std::string("0"), path, cmd);
    return r;
}

BVSessionRequestPtr BVSessionRequest::bvRequest(const std::string& name, const std::string& path, const BVDataPtr& cmd,
                                                const BVDataPtr& msg)
{
    auto r = bvRequest(name, path, cmd);
    if (msg) {
        r->m_msg = msg;
        r->m_complete = true;
        if (int32_t e = msg->error(); e != 0)
            r->m_error = e;
    }
    return r;
}

BVSessionRequestPtr BVSessionRequest::bvRequest(const std::string& name, const std::string& path,
                                                const std::string& text)
{
    return std::make_shared<BVSessionRequest>(0, name, path, text);
}

BVSessionRequestPtr BVSessionRequest::bvRequest(const BVDataPtr& data)
{
    if (!data) {
        Common::BVCommon::log(std::string("BVSessionRequest"), std::string("BVSessionRequest has no data"),
                              std::string("red"));
        return nullptr;
    }
    auto r = std::make_shared<BVSessionRequest>();
    r->m_error = data->attrInt("error");
    r->m_name = data->name();
    r->m_path = data->attrStr("path").value_or("");
    auto id = data->attrStr("id");
    if (id)
        r->BVMObject::setId(Common::BVCommon::stringToInt(*id));
    if (r->isCmd()) {
        r->m_cmd = element(r->m_name, id, data->attrStr("path"), data);
    } else {
        if (r->m_error == 0 && data->isName("error"))
            r->m_error = data->error();
        r->m_msg = element(r->m_name, id, data->attrStr("path"), nullptr);
        if (r->m_error != 0)
            r->m_msg->attrAdd("error", r->m_error);
        for (int32_t i = 0; i < data->nodeCount(); ++i)
            r->m_msg->nodeAdd(data->node(i));
    }
    return r;
}

BVSessionRequestPtr BVSessionRequest::bvRequest(int32_t id, const BVDataPtr& data)
{
    auto r = bvRequest(data);
    if (r)
        r->setId(id);
    return r;
}

void BVSessionRequest::onIndexChange()
{
    std::string text = std::to_string(id());
    for (const auto& e : {m_cmd, m_msg}) {
        if (!e)
            continue;
        if (!e->attrSet("id", text))
            e->attrAdd("id", text);
    }
}

bool BVSessionRequest::msgSet(const BVDataPtr& msg)
{
    m_msg = msg;
    m_error = 0;
    if (!msg)
        return true;
    if (msg->isName("error") && msg->attrInt("code") != 0) {
        m_error = msg->attrInt("code");
    } else if (auto err = msg->node("error")) {
        int32_t code = err->attrInt("code");
        m_error = code != 0 ? code : 1;
    }
    return true;
}

BVDataPtr BVSessionRequest::msg() const
{
    if (isProxy() && m_error == 0 && m_cmd)
        return m_msg ? m_msg->node("ok") : nullptr;
    return m_msg;
}

BVDataPtr BVSessionRequest::msg(bool justget) const
{
    return justget ? m_msg : msg();
}

void BVSessionRequest::cmdSet(const BVDataPtr& cmd)
{
    if (!cmd)
        return;
    m_name = cmd->attrStr("name").value_or("");
    m_path = cmd->attrStr("path").value_or("");
    m_cmd = cmd;
    setId(cmd->attrInt("id"));
}

bool BVSessionRequest::isCmd() const
{
    return m_name.rfind("cmd", 0) == 0 || m_name == "data";
}

bool BVSessionRequest::isMsg() const
{
    return m_name.rfind("msg", 0) == 0 || m_name == "ok" || m_name == "error";
}

bool BVSessionRequest::isServer() const
{
    return m_name == "cmd_cts" || m_name == "cmd_stc" || m_name == "msg_cts" || m_name == "msg_stc";
}

bool BVSessionRequest::isProxy() const
{
    return m_name == "cmd_ctr" || m_name == "cmd_ctp" || m_name == "msg_ptc" || m_name == "msg_rtc";
}

} // namespace BV::Modules
