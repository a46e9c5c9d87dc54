/*
 * Takes a bug report from typing to its result. onStart shows the entry state with the kept text,
 * send() uploads the log, onSentLog puts the log's guid into a complaint or a problem report, and
 * onSentReport shows how it ended. Widgets are looked up by name at each use, and one the layout
 * lacks is skipped. The text lives in a slot of the runtime, not in the form, so it outlasts the
 * form; a report that goes through clears it.
 */
#include "ui/screens/BVBugReportForm.h"

#include "ui/screens/BVEntryHost.h"
#include "ui/screens/BVContextTextCode.h"
#include "platform/scene/BVControls.h"
#include "platform/scene/BVGraphics.h"
#include "ui/navigation/BVNavigatorBase.h"
#include "ui/view/BVVObject.h"

#include "core/BVRuntime.h"
#include "core/BVText.h"

namespace BV::Views {

namespace {
struct BVBugReportKept {
    std::string screen, view;
};
// One slot holds both texts and is made on first use. Forms keep references into it, so the slot's
// object must not be replaced while a form lives.
BVBugReportKept& kept()
{
    return *Common::BVRuntime::current().slotOr<BVBugReportKept>([] { return std::make_shared<BVBugReportKept>(); });
}
// Searches depth first below `from`, which is not itself tested: where a name occurs twice, the
// one in the earlier branch wins, even if it lies deeper.
Platform::BVNodePtr findNode(const Platform::BVNodePtr& from, const std::string& name)
{
    if (!from)
        return nullptr;
    for (auto& c : from->children()) {
        if (c->name() == name)
            return c;
        if (auto n = findNode(c, name))
            return n;
    }
    return nullptr;
}
// Without an installed host a temporary default one answers; its uploads call back at once with
// error 1, so the form ends in its failed state.
std::shared_ptr<BVEntryHost> entryHost()
{
    auto h = BVEntryHost::current();
    return h ? h : std::make_shared<BVEntryHost>();
}
void showError(int64_t code)
{
    // Without a navigator there is no error screen, but the form still shows its own failed state
    // through result().
    if (auto* nav = Views::BVNavigatorBase::navigator())
        nav->gotoScene("BVSError", BVContextCode::make(code));
}
} // namespace

std::string& BVBugReportForm::keptScreen() { return kept().screen; }
std::string& BVBugReportForm::keptView() { return kept().view; }

Platform::BVNodePtr BVBugReportForm::part(const std::string& name) const { return findNode(m_owner.node(), name); }

void BVBugReportForm::text(const std::string& name, const std::string& key)
{
    if (auto n = part(name))
        if (auto l = n->component<Platform::BVLabel>())
            l->setText(m_owner.localizable(key, "Error"));
}

void BVBugReportForm::show(const std::string& name, bool on)
{
    if (auto n = part(name))
        n->setActive(on);
}

std::string BVBugReportForm::input(const std::string& name) const
{
    auto n = part(name);
    auto f = n ? n->component<Platform::BVInputField>() : nullptr;
    return f ? f->text() : std::string();
}

void BVBugReportForm::header()
{
    if (m_complaintUser) {
        show("m_reportIcon", false);
        show("m_complaintIcon", true);
        std::string h = m_owner.localizable("bugreport.complaint1", "Error") + m_complaintUser->nick +
                        m_owner.localizable("bugreport.complaint2", "Error");
        if (auto n = part("m_header"))
            if (auto l = n->component<Platform::BVLabel>())
                l->setText(h);
    } else {
        show("m_reportIcon", true);
        show("m_complaintIcon", false);
        text("m_header", "bugreport.header");
    }
}

void BVBugReportForm::updateSend()
{
    if (!m_sendRule)
        return;
    // The length counts UTF-16 units: 5 leave the button off, 6 turn it on, and a character
    // outside the basic plane, such as most emoji, counts as 2.
    if (auto n = part("m_send"))
        if (auto b = n->component<Platform::BVButton>())
            b->setInteractable(Common::BVText::utf16Length(m_kept) > 5);
}

// Also serves as close(): it restores the footer and exit texts that result() may have replaced,
// and keeps the complaint user and the kept text as they are.
void BVBugReportForm::onStart()
{
    show("m_before", true);
    show("m_after", false);
    header();
    text("m_footer", "bugreport.footer");
    text("m_descriptionText", "bugreport.description");
    text("m_emailText", "bugreport.email");
    text("m_sendText", "bugreport.send");
    text("m_exitText", "bugreport.exit");
    if (auto n = part("m_description"))
        if (auto f = n->component<Platform::BVInputField>())
            f->setText(m_kept);
    updateSend();
}

void BVBugReportForm::complaint(BVComplaintUser user)
{
    m_complaintUser = std::move(user);
    // Drawn again at once, since the user may be named after onStart has already shown the plain
    // header.
    header();
}

void BVBugReportForm::onEdit(const std::string& text)
{
    m_kept = text;
    updateSend();
}

std::function<void(int64_t, const std::string&)>
BVBugReportForm::guarded(std::function<void(BVBugReportForm&, int64_t, const std::string&)> fn)
{
    // The raw pointer is used only after the token proves the form alive. m_alive is the token's
    // one lasting owner, so it must not be shared with anything that outlives the form.
    std::weak_ptr<int> alive = m_alive;
    BVBugReportForm* self = this;
    return [alive, self, fn](int64_t error, const std::string& guid) {
        if (alive.lock())
            fn(*self, error, guid);
    };
}

void BVBugReportForm::send()
{
    entryHost()->sendLogToSupport("all", guarded([](BVBugReportForm& f, int64_t e, const std::string& g) {
        f.onSentLog(e, g);
    }));
}

// After a success the footer and exit texts stay as onStart set them; a failure replaces them with
// the failure text and the offer to repeat.
void BVBugReportForm::result(bool failed)
{
    show("m_before", false);
    show("m_after", true);
    if (failed) {
        text("m_footer", "bugreport.fail");
        text("m_exitText", "bugreport.repeat");
    }
}

void BVBugReportForm::onSentLog(int64_t error, const std::string& guid)
{
    // A failed log ends the attempt before any report goes out; the complaint user and the text
    // stay for another try.
    if (error != 0) {
        showError(error);
        result(true);
        m_owner.logMsg("log sent error, error is " + std::to_string(error));
        return;
    }
    m_owner.logMsg("log sent ok, guid is " + guid);
    // The email and the description are read now, not in send(), so edits made while the log was
    // uploading go into the report.
    const std::string email = input("m_email");
    if (m_complaintUser) {
        entryHost()->sendComplaintToSupport(email, guid, m_kept, m_complaintUser->id,
                                            guarded([](BVBugReportForm& f, int64_t e, const std::string& g) {
                                                f.onSentReport(true, e, g);
                                            }));
    } else {
        entryHost()->sendProblemToSupport(email, guid, m_kept,
                                          guarded([](BVBugReportForm& f, int64_t e, const std::string& g) {
                                              f.onSentReport(false, e, g);
                                          }));
    }
}

void BVBugReportForm::onSentReport(bool complaint, int64_t error, const std::string& guid)
{
    result(error != 0);
    m_complaintUser.reset();
    const std::string kind = complaint ? "complaint" : "problem";
    if (error != 0) {
        showError(error);
        m_owner.logMsg(kind + " sent error, error is " + std::to_string(error));
        return;
    }
    // Reached only on success; after an error the description remains and the next onStart puts it
    // back into the field.
    m_kept.clear();
    m_owner.logMsg(kind + " sent ok, guid is " + guid);
}

} // namespace BV::Views
