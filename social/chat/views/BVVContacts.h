#pragma once
// BVVContacts: the contacts of the signed-in user (friends, neutral, enemies, ignored; online
// first) and the conversation with the chosen one: private messages, awards, gifts and
// competition results, at most 50 lines, an input with send, smile and gift buttons and a
// delete-contact button. It shows what the contact module holds and reports on its event and
// sends through it. It follows the module from contactOpen to contactClose (or retirement).
// The gift panel has a seat here (IBVVContactsGiftPanel), filled by the presents area.
// Main thread only.
//
// BVVContactsMessage shows one line; BVVContactsUserCell in a BVVContactsUserCellHolder
// shows one contact with a selection highlight and a new-message mark.

#include "social/chat/BVContact.h"
#include "social/chat/views/BVVChat.h"
#include "social/views/BVVUser.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

namespace BV::Social {

class BVVContacts;

// The gift panel of a contacts view: told when the view wakes, starts and changes contact.
class IBVVContactsGiftPanel {
public:
    virtual ~IBVVContactsGiftPanel() = default;
    virtual void prepare(BVVContacts& view) {}
    virtual void start(BVVContacts& view) {}
    virtual void setGiftUser(BVVContacts& view) {}

    using Maker = std::function<std::shared_ptr<IBVVContactsGiftPanel>()>;
    // The calling client's maker; none: the views have no gift panel.
    static void setMaker(Maker maker);
    static std::shared_ptr<IBVVContactsGiftPanel> make();
};

class BVVContactsMessage;

// What an award or gift line shows of its award or gift: the calling client's maker builds the
// item's view into the line's place and sets the line's m_award or m_gift; none: the text alone.
using BVVContactsLineItem =
    std::function<void(BVVContactsMessage& line, const Platform::BVNodePtr& place, bool award)>;
void setContactsLineItem(BVVContactsLineItem maker);
// Builds the item into a line being made (nothing without a maker).
void makeContactsLineItem(BVVContactsMessage& line, const Platform::BVNodePtr& place, bool award);


class BVVContactsMessage : public BVVMessageLine<BVContactMessage> {
public:
    BVVContactsMessage() : BVVMessageLine("BVVContactsMessage") {}

    void setMessage(const BVContactMessagePtr& message);

    // The gift and award lines' item views, shown by their owners' areas.
    std::function<void(const Models::BVMUserGiftPtr&)> m_gift;
    std::function<void(const Models::BVMUserAwardPtr&)> m_award;
};

// The two marks of a contact cell and of a contact badge.
struct BVVContactsMarks {
    Platform::BVNodePtr HighlightSelection;
    Platform::BVNodePtr Notification; // shown while "Notify" is on
    bool notify = false;
    void highlight(bool on)
    {
        if (HighlightSelection)
            HighlightSelection->setActive(on);
    }
    void setNotify(bool on)
    {
        notify = on;
        if (Notification)
            Notification->setActive(on);
    }
};

class BVVContactsUserCell : public BVVChatUserCell {
public:
    BVVContactsUserCell() : BVVChatUserCell("BVVContactsUserCell") {}
    void turnOnHighlightSelection() { m_marks.highlight(true); }
    void turnOffHighlightSelection() { m_marks.highlight(false); }
    void turnOnNotification() { m_marks.setNotify(true); }
    void turnOffNotification() { m_marks.setNotify(false); }
    BVVContactsMarks m_marks;
};

class BVVContactsUser : public BVVUser {
public:
    void turnOnHighlightSelection() { m_marks.highlight(true); }
    void turnOffHighlightSelection() { m_marks.highlight(false); }
    void turnOnNotification() { m_marks.setNotify(true); }
    void turnOffNotification() { m_marks.setNotify(false); }
    BVVContactsMarks m_marks;
};

class BVVContactsUserCellHolder : public BVVChatUserCellHolder {
public:
    BVVContactsUserCellHolder() : BVVChatUserCellHolder("BVVContactsUserCellHolder") {}
    void turnOnHighlightSelection() { mark(needTurnOnHighlightSelection, true); }
    void turnOffHighlightSelection() { mark(needTurnOnHighlightSelection, false); }
    void turnOnNotification() { mark(needTurnOnNotification, true); }
    void turnOffNotification() { mark(needTurnOnNotification, false); }
    void onSetItem(Common::BVObjectPtr context) override;
    Models::BVMUserPtr user() const;

    bool needTurnOnHighlightSelection = false;
    bool needTurnOnNotification = false;

private:
    void mark(bool& flag, bool on);
};

class BVVContacts : public BVVTalkView {
public:
    static constexpr size_t kLines = 50;
    static constexpr size_t kHistoryLook = 100;
    BVVContacts() : BVVTalkView("BVVContacts") {}

    void onAwake() override;
    void onStart() override;
    void onRetire() override;
    virtual void setGiftUser();

    void contactOpen(const Models::BVMUserPtr& user = nullptr);
    void contactClose();
    void contactUpdate(bool force);
    void userCurrent(const Models::BVMUserPtr& user);

    // ---- Lists
    void addUsers();
    std::shared_ptr<BVVContactsUserCellHolder> addUser(const Models::BVMUserPtr& user);
    void delUser(const Models::BVMUserPtr& user);
    void clearUsers();
    void addMessages();
    bool addMessage(const BVContactMessagePtr& message);
    void delMessage(const BVContactMessagePtr& message, const std::shared_ptr<BVVContactsMessage>& view);
    void clearMessages();
    std::shared_ptr<BVVContactsUserCellHolder> contactUserCell(const Models::BVMUserPtr& user);
    std::shared_ptr<BVVContactsMessage> m_instantiateMessage(const Platform::BVTemplatePtr& tmpl,
                                                             const BVContactMessagePtr& message);

    void onContactEvent(const Common::BVEventPtr& e);
    void onUserUpdate(const Common::BVEventPtr& e);

    // ---- Input and presses
    void onTextEditEnd(const std::string& text);
    void onTextEditEnd();
    void validateInput(const std::string& text);
    void onTextAddSmile(const std::string& code);
    void onUserShortPress(const Models::BVMUserPtr& user);
    void onUserLongPress(const Models::BVMUserPtr& user);
    void onUserShortPress1(const BVContactMessagePtr& message);
    void onUserShortPress2(const BVContactMessagePtr& message);
    void onDeleteContactPress();
    void doDeleteContact();

    // The user whose incoming lines count as read (none while hidden in a game's modal).
    Models::BVMUserPtr partner() const;
    // The link a system line opens, when it is one this view may open.
    static std::optional<std::string> systemLink(const BVContactMessagePtr& message);

    // ---- Editor data
    std::shared_ptr<Platform::BVLabel> m_giftCaption;
    std::shared_ptr<Platform::BVButton> m_sendButton, m_giftButton, m_smileButton;
    Platform::BVNodePtr m_panelGifts, m_deleteButton;
    Platform::BVTemplatePtr m_contactsUserMessageToAllCell, m_contactsMyMessageToAllCell, m_contactsGiftMessageToAllCell,
        m_contactsMyGiftMessageToAllCell, m_contactsAwardMessageToAllCell, m_contactsCompetitionMessageCell;

    bool m_contactGame = false;
    bool m_contactGameIsShow = true;
    float m_alphaOffline = 0.4f;
    BVContactPtr m_contact;
    Models::BVMUserPtr m_userCurrent;
    Models::BVMUserPtr m_userShow;
    std::map<Models::BVMUserPtr, std::shared_ptr<BVVContactsUserCellHolder>> m_users;
    std::deque<std::pair<BVContactMessagePtr, std::shared_ptr<BVVContactsMessage>>> m_messages;
    std::shared_ptr<IBVVContactsGiftPanel> m_giftPanel;

private:
    void notice(const Models::BVMUserPtr& sender);
    void toTop(const Models::BVMUserPtr& user);
    void interactable();
    void captions(bool started);
    void scrollToBottom();
    bool isPartnerOrCurrent(const Models::BVMUserPtr& u) const;

    bool m_following = false;
    std::string m_followedUser;
};

} // namespace BV::Social
