#pragma once
// The bug report as a screen (the navigation word "bugreport") and as a view (the report tab
// of the communication screen); both run BVBugReportForm. Only the view holds back its send
// button until the description has more than 5 characters.

#include "ui/screens/BVBugReportForm.h"
#include "ui/screens/BVSEntryBase.h"

namespace BV::Views {

class BVSBugReport : public BVSEntryBase {
public:
    BVSBugReport() : BVSEntryBase("BVSBugReport") {}
    void OnBVSceneCreate() override { captionText("bugreport.title", "Report a problem"); }
    void onStart() override { m_form.onStart(); }
    void complaint(BVComplaintUser user) { m_form.complaint(std::move(user)); }
    void onEdit(const std::string& text) { m_form.onEdit(text); }
    void send() { m_form.send(); }
    void close() { m_form.close(); }
    BVBugReportForm& form() { return m_form; }

private:
    BVBugReportForm m_form{*this, BVBugReportForm::keptScreen(), false};
};

class BVVBugReport : public Views::BVVObject {
public:
    BVVBugReport() : BVVObject("BVVBugReport") {}
    void onStart() override { m_form.onStart(); }
    void complaint(BVComplaintUser user) { m_form.complaint(std::move(user)); }
    void onEdit(const std::string& text) { m_form.onEdit(text); }
    void send() { m_form.send(); }
    void close() { m_form.close(); }
    BVBugReportForm& form() { return m_form; }

private:
    BVBugReportForm m_form{*this, BVBugReportForm::keptView(), true};
};

} // namespace BV::Views
