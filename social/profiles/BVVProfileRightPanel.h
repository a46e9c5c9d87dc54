#pragma once
// BVVProfileRightPanel: the chat view and the contacts view side by side under selectable tabs,
// carried by the profile screens when their templates have it. The option of value "0" is the
// chat tab, the option whose value is the option count minus one the contacts tab (with a
// single option both are the same). Main thread only.

#include "ui/view/BVVObject.h"
#include "ui/view/BVVSelectable.h"

#include <memory>

namespace BV::Social {
class BVVChat;
class BVVContacts;
} // namespace BV::Social

namespace BV::Social::Profiles {

class BVVProfileRightPanel : public Views::BVVObject {
public:
    BVVProfileRightPanel() : BVVObject("BVVProfileRightPanel") {}
    void onAwake() override;
    void onStart() override;

    bool isSwitchToChat() const;
    bool isSwitchToContacts() const;
    void switchToChat();
    void switchToContacts();
    void switchToChatUpdate();

    std::shared_ptr<BVVChat> m_chat;
    std::shared_ptr<BVVContacts> m_contacts;
    std::shared_ptr<Platform::BVLabel> m_header1, m_header2, m_header3;
    Platform::BVNodePtr m_chatNotification, m_contactNotification;
    // The tabs: the selectable options inside the panel.
    std::vector<Views::BVVSelectionPtr> m_options;

private:
    Views::BVVSelectionPtr option(const std::string& value) const;
    Views::BVVSelectionPtr chatOption() const { return option("0"); }
    Views::BVVSelectionPtr contactsOption() const;
};

} // namespace BV::Social::Profiles
