#pragma once
// BVVGameChatModal: the side panel of a table: the table's chat, the contact list, the game's
// tops and competition and the table's information, on tabs switched by selectors. The chat,
// contacts, tops and competition contents come from the chat and profile areas through the
// IBVVGameChatPane seam: the calling client's filler (setFiller) builds them into the chat and
// contacts pages when the panel wakes, another area's (addFiller) its own pages after it. The
// panel only switches tabs and pages. Closing retires it.

#include "ui/modals/BVVModal.h"

#include "platform/scene/BVControls.h"
#include "platform/scene/BVGraphics.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace BV::Game {

class BVVGameChatRoom;

// A pane of the panel filled by another area (chat, contacts, tops): what the panel tells it.
class IBVVGameChatPane {
public:
    virtual ~IBVVGameChatPane() = default;
    // The pane shows inside a table's panel.
    virtual void setGameMode(bool on) = 0;
    // For the chat: the table's game id and room.
    virtual void connect(int32_t gameId, const std::shared_ptr<BVVGameChatRoom>& room) {}
    // For the contacts: whether its game pane is on screen, open it, refresh it.
    virtual void setGameShown(bool shown) {}
    virtual void contactOpen() {}
    virtual void contactUpdate(bool force) {}
};

// A tab switch: its value text and its toggle.
struct BVVSelection {
    std::string value;
    std::shared_ptr<Platform::BVToggle> toggle;
};

class BVVGameChatModal : public Views::BVVModal {
public:
    static constexpr const char* ClassName = "BVVGameChatModal";
    BVVGameChatModal() : BVVModal(ClassName) {}

    void onAwake() override;
    void onStart() override;

    bool isSwitchToChat() const;
    bool isSwitchToContacts() const;
    void switchToChat();
    void switchToContacts();
    void switchToTop();
    void showTopTab();
    void showTop2Tab();
    void showCompetitionTopTab();
    void showCompetitionProgressTab();
    void showTableInfoTab();
    void switchToChatUpdate();
    void onCloseTouch();
    // The tab drawn as the one on (0 chat, 1 table, 2 contacts), -1 for none.
    int32_t markedTab() const;
    // The back key closes the panel, as its close button does.
    void onHardBackButtonPress() override { onCloseTouch(); }

    // Builds the chat and contacts panes once (the client's filler; none: the panel has none).
    void fillPanes();
    using Filler = std::function<void(BVVGameChatModal&)>;
    static void setFiller(Filler filler);
    // Another area's filler (the tops), run after the client's; one per area, null removes it.
    static void addFiller(const std::string& area, Filler filler);

    std::shared_ptr<IBVVGameChatPane> m_chat, m_contacts;
    // The page each tab shows (chat, information, contacts); the filler puts its views in them.
    Platform::BVNodePtr chatPage, infoPage, contactsPage;
    std::shared_ptr<Platform::BVLabel> m_header1, m_header2, m_header3;
    std::vector<BVVSelection> m_sels;
    Platform::BVNodePtr m_chatNotification, m_contactNotification;
    std::shared_ptr<IBVVGameChatPane> Competition, Top, Top2;
    Platform::BVNodePtr tableInfoTab, competitionTab, topTab, top2Tab;
    Platform::BVNodePtr tableInfoSelection, competitionTopSelection, competitionProgressSelection, topSelection,
        top2Selection;
    // Where the table's information panel goes; none when the panel has none.
    Platform::BVNodePtr tableInfoPlace;
    // What switchToTop does when the panel has no top page (the application sends it to the tops screen).
    std::function<void()> onNoTopPage;

private:
    void showPage(const Platform::BVNodePtr& page, const Platform::BVNodePtr& marker);
    void switchOn(const std::string& value);
    void showTabPages();
    void markTabs(int32_t shown);
    bool m_filled = false;
};

} // namespace BV::Game
