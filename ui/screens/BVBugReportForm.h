#pragma once
// BVBugReportForm: the bug report form's behaviour, shared by the screen BVSBugReport and the
// view BVVBugReport (the communication screen's report tab): the kept description, the log
// upload first, then the problem report or the complaint that refers to the log's guid. The
// log that goes up is the client's log archive, whose writer has already masked every secret.
// The form belongs to the view it is made for; upload callbacks hold the form through a token
// that dies with it, so they do nothing once it is gone.

#include "platform/scene/BVNode.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace BV::Views {
class BVVObject;
}

namespace BV::Views {

// Whom a complaint is about, as the report names them.
struct BVComplaintUser {
    int64_t id = 0;
    std::string nick;
};

class BVBugReportForm {
public:
    // `kept` is the class's kept description; `sendRule` the view class's more-than-5 rule.
    BVBugReportForm(Views::BVVObject& owner, std::string& kept, bool sendRule)
        : m_owner(owner), m_kept(kept), m_sendRule(sendRule)
    {
    }

    void onStart();
    void complaint(BVComplaintUser user);
    void onEdit(const std::string& text);
    void send();
    void close() { onStart(); }
    void onSentLog(int64_t error, const std::string& guid);
    void onSentReport(bool complaint, int64_t error, const std::string& guid);

    const std::optional<BVComplaintUser>& complaintUser() const { return m_complaintUser; }

    // The kept descriptions of the two classes (one per client).
    static std::string& keptScreen();
    static std::string& keptView();

private:
    Platform::BVNodePtr part(const std::string& name) const;
    void text(const std::string& name, const std::string& key);
    void show(const std::string& name, bool on);
    void header();
    void result(bool failed);
    std::string input(const std::string& name) const;
    void updateSend();
    // Calls `fn` on this form later only while the form lives.
    std::function<void(int64_t, const std::string&)> guarded(std::function<void(BVBugReportForm&, int64_t, const std::string&)> fn);

    Views::BVVObject& m_owner;
    std::string& m_kept;
    bool m_sendRule;
    std::optional<BVComplaintUser> m_complaintUser;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

} // namespace BV::Views
