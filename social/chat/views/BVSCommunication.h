#pragma once
// BVSCommunication: the screen of four tabs: the common room, the contacts with their private
// messages, the user search and the report form. The first tab follows what the screen is
// opened for (a pending complaint, a user, "bugreport", "find") and what is unread. The chat
// view stays bound to room "1" until the screen is destroyed; the contacts view follows the
// contact module only while its tab is the shown one.

#include "platform/scene/BVGraphics.h"
#include "platform/scene/BVTemplate.h"
#include "ui/navigation/BVVSceneBase.h"

#include <memory>

namespace BV::Views {
class BVVBugReport;
}

namespace BV::Social {

class BVVChat;
class BVVContacts;

class BVSCommunication : public Views::BVVSceneBase {
public:
    static constexpr const char* sceneName = "BVSCommunication";
    // The user search view's template, as the search area registers it (either name).
    static constexpr const char* findTemplateName = "BVVUserFind";
    static constexpr const char* findTemplateOther = "BVSUserSearch";
    BVSCommunication() : BVVSceneBase("BVSCommunication") {}

    void onWake() override;
    void OnBVSceneCreate() override;
    void OnBVSceneOpen() override;
    void OnBVSceneClose() override {}
    void OnBVSceneDestroy() override;
    void onNavbarMessageButtonPress() override;

    void chatTabPress();
    void contactTabPress();
    void findTabPress();
    void reportTabPress();
    // The shown tab: 0 chat, 1 contacts, 2 search, 3 report, -1 as the template shows.
    int32_t shownTab() const { return m_shown; }

    Platform::BVTemplatePtr chatViewTemplate, contactViewTemplate, findViewTemplate, reportViewTemplate;
    Platform::BVNodePtr chatViewPlace, contactViewPlace, findViewPlace, reportViewPlace;
    Platform::BVNodePtr chatTab, contactTab, findTab, reportTab;
    Platform::BVNodePtr chatSelection, contactSelection, findSelection, reportSelection;
    std::shared_ptr<Platform::BVLabel> chatLabel, contactLabel, findLabel, reportLabel, headerLabel;

    std::shared_ptr<BVVChat> m_chatView;
    std::shared_ptr<BVVContacts> m_contactView;
    std::shared_ptr<Views::BVVBugReport> m_reportView;

private:
    void showTab(int32_t tab);
    int32_t m_shown = -1;
};

} // namespace BV::Social
