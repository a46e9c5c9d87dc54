#pragma once
// BVSessionRequest: one request, answer or server command element of the pack protocol:
// kind, id (the object's id; its text keys the session's id tables), path, the command and
// answer trees, the error, the completion callback, times and the completion flag.
// Handlers get it as their event's data and read isError, error and msg. Main thread only.

#include "core/BVCallback.h"
#include "core/BVData.h"
#include "core/BVMObject.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace BV::Modules {

class BVSessionRequest;
using BVSessionRequestPtr = std::shared_ptr<BVSessionRequest>;

class BVSessionRequest : public Common::BVMObject {
public:
    BVSessionRequest();
    BVSessionRequest(int32_t id, const std::string& name, const std::string& path, const std::string& text);

    // ---- Requests to send: the command element is `name` with id and path, then cmd's children.
    static BVSessionRequestPtr bvRequest(const std::string& name, const std::string& path);
    static BVSessionRequestPtr bvRequest(const std::string& name, const std::string& path, const Common::BVDataPtr& cmd);
    // With an answer given, complete at once.
    static BVSessionRequestPtr bvRequest(const std::string& name, const std::string& path, const Common::BVDataPtr& cmd,
                                         const Common::BVDataPtr& msg);
    // Text form: kept in m_cmdStr only.
    static BVSessionRequestPtr bvRequest(const std::string& name, const std::string& path, const std::string& text);
    // ---- A received element. Null for a null element (logged).
    static BVSessionRequestPtr bvRequest(const Common::BVDataPtr& data);
    static BVSessionRequestPtr bvRequest(int32_t id, const Common::BVDataPtr& data);

    void onIndexChange() override;

    // ---- Answer
    bool msgSet(const Common::BVDataPtr& msg);
    Common::BVDataPtr msg() const;
    Common::BVDataPtr msg(bool justget) const;
    bool isError() const { return m_error != 0; }
    bool isOk() const { return m_error == 0; }
    int32_t error() const { return m_error; }
    void error(int32_t value) { m_error = value; }
    int64_t timeout(int64_t now) const { return m_timeCmd < 1 ? 0 : now - m_timeCmd; }

    // ---- Accessors
    const Common::BVCallbackPtr& cb() const { return m_cb; }
    void cb(const Common::BVCallbackPtr& callback) { m_cb = callback; }
    bool complete() const { return m_complete; }
    void complete(bool value) { m_complete = value; }
    const std::string& name() const { return m_name; }
    const std::string& path() const { return m_path; }
    const Common::BVDataPtr& cmd() const { return m_cmd; }
    const std::string& cmdStr() const { return m_cmdStr; }
    const std::string& msgStr() const { return m_msgStr; }
    void cmdStrSet(const std::string& text) { m_cmdStr = text; }
    void msgStrSet(const std::string& text) { m_msgStr = text; }
    void cmdSet(const Common::BVDataPtr& cmd);

    // ---- Kinds
    bool isCmd() const;
    bool isMsg() const;
    bool isServer() const;
    bool isProxy() const;
    bool isScript() const { return m_name == "data"; }

    int64_t m_timeCmd = 0; // sent (or received, for commands)
    int64_t m_timeMsg = 0; // answered

private:
    static Common::BVDataPtr element(const std::string& name, const std::optional<std::string>& id,
                                     const std::optional<std::string>& path, const Common::BVDataPtr& children);

    Common::BVCallbackPtr m_cb;
    int32_t m_error = 0;
    std::string m_name;
    std::string m_path;
    Common::BVDataPtr m_cmd;
    Common::BVDataPtr m_msg;
    std::string m_cmdStr;
    std::string m_msgStr;
    bool m_complete = false;
};

} // namespace BV::Modules
