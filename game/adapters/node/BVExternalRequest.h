#pragma once
// BVExternalRequest: one request element of the game node's packs with its bookkeeping: id,
// kind, path, the command and answer trees, error code, callback and times. The connection
// shares it between its queues and the receiver until it is handed out. Main thread only.

#include "core/BVData.h"
#include "core/BVMObject.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace BV::Game {

class BVExternalRequest;
using BVExternalRequestPtr = std::shared_ptr<BVExternalRequest>;

class BVExternalRequest : public Common::BVMObject {
public:
    BVExternalRequest();

    // A request of kind `name` to `path`, carrying the children of `cmd` (none when null).
    static BVExternalRequestPtr bvRequest(const std::string& name, const std::string& path,
                                          const Common::BVDataPtr& cmd = nullptr);
    // The same, complete at once with the answer `msg`.
    static BVExternalRequestPtr bvRequest(const std::string& name, const std::string& path, const Common::BVDataPtr& cmd,
                                          const Common::BVDataPtr& msg);
    // Only name, path and a free text.
    static BVExternalRequestPtr bvRequestText(const std::string& name, const std::string& path, const std::string& text);
    // A request read from a received element; none for none.
    static BVExternalRequestPtr bvRequest(const Common::BVDataPtr& node);

    // The id is the object id (setId); the trees' "id" attributes follow it.
    void onIndexChange() override;

    // ---- Accessors
    const std::string& name() const { return m_name; }
    const std::string& path() const { return m_path; }
    const Common::BVDataPtr& cmd() const { return m_cmd; }
    const Common::BVDataPtr& msg() const { return m_msg; }
    const std::string& cmdStr() const { return m_cmdStr; }
    const std::string& msgStr() const { return m_msgStr; }
    int32_t error() const { return m_error; }
    void error(int32_t code) { m_error = code; }
    bool complete() const { return m_complete; }
    void complete(bool flag) { m_complete = flag; }
    const Common::BVCallbackPtr& cb() const { return m_cb; }
    // Also makes this request the callback's data.
    void cb(const Common::BVCallbackPtr& callback);
    bool cmdStrSet(std::string text);
    bool msgStrSet(std::string text);
    // Id, name and path from the attributes of `cmd`, kept as the command tree.
    bool cmdSet(const Common::BVDataPtr& cmd);
    // An answer: an "error" element, or an element whose "error" child sets the error.
    bool msgSet(const Common::BVDataPtr& msg);
    // Age of the request at `now`; 0 before it was sent.
    int64_t timeout(int64_t now) const { return m_timeCmd < 1 ? 0 : now - m_timeCmd; }

    // ---- Kinds
    bool isCmd() const;
    bool isMsg() const;
    bool isServer() const;
    bool isScript() const { return m_name == "data"; }
    bool isError() const { return m_error != 0; }
    bool isOk() const { return m_error == 0; }

    int64_t m_timeCmd = 0;
    int64_t m_timeMsg = 0;

private:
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

} // namespace BV::Game
