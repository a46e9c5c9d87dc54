/*
 * Connects a game table to the chat area: it wraps a chat as the table's room and fills the game's
 * side panel with a chat view and a contacts view. install() registers the templates and hands the
 * game views two callbacks, one that makes a room and one that fills a panel. The panes created
 * for the panel pass the game's calls on to the views through weak references. A room has no chat
 * until open() is called, and ChatPane::connect() does nothing before that.
 */
#include "social/chat/views/BVChatGameSeat.h"

#include "game/views/BVVGameChatModal.h"
#include "model/users/BVMUser.h"
#include "model/users/BVModelCache.h"
#include "platform/scene/BVNode.h"
#include "platform/scene/BVTemplate.h"
#include "social/chat/BVContact.h"
#include "social/chat/views/BVChatTemplates.h"
#include "social/chat/views/BVVChat.h"
#include "social/chat/views/BVVContacts.h"

namespace BV::Social {

// ---- The table's room

void BVChatTableRoom::open(int32_t table)
{
    // The chat object is made on first use and kept afterwards, so opening another table reuses
    // it.
    if (!m_room)
        m_room = BVChat::bvChat();
    m_room->open(table);
}

void BVChatTableRoom::enter()
{
    if (m_room)
        m_room->enter();
}

void BVChatTableRoom::info()
{
    if (m_room)
        m_room->info();
}

void BVChatTableRoom::close()
{
    if (!m_room)
        return;
    // The room is left before it is closed. m_room is kept, so eventName() still returns its name
    // afterwards and open() can be called again.
    m_room->leave();
    m_room->close();
}

// Empty until the first open(), so a caller should subscribe only after the room has been opened.
std::string BVChatTableRoom::eventName() const { return m_room ? m_room->eventName() : std::string(); }

bool BVChatTableRoom::isOthersRoomMessage(const Common::BVObjectPtr& message) const
{
    auto m = std::dynamic_pointer_cast<BVChatMessage>(message);
    // Messages without a sender and the user's own messages do not count as coming from others.
    return m && m->m_type == BVChatMessage::typeRoomMessage && m->m_sender &&
           m->m_sender->id() != Models::BVModelCache::ownUserId();
}

bool BVChatTableRoom::gameMessages() const
{
    // The setting lives in the contact module, not in the room, so it is the same for all tables.
    // Without a contact module it reads as off and setting it has no effect.
    auto c = BVContact::contact();
    return c && c->m_gameMessages;
}

void BVChatTableRoom::setGameMessages(bool on)
{
    if (auto c = BVContact::contact())
        c->m_gameMessages = on;
}

bool BVChatTableRoom::hasMessages() const
{
    auto c = BVContact::contact();
    return c && c->hasMessages();
}

bool BVChatTableRoom::hasGifts() const
{
    auto c = BVContact::contact();
    return c && c->hasGifts();
}

bool BVChatTableRoom::hasAwards() const
{
    auto c = BVContact::contact();
    return c && c->hasAwards();
}

// ---- The panel's panes

namespace {

// Passes the game's calls to the chat view. The reference is weak, so a pane that outlives its
// view does not keep it alive and its calls do nothing.
class ChatPane : public Game::IBVVGameChatPane {
public:
    explicit ChatPane(std::weak_ptr<BVVChat> view) : m_view(std::move(view)) {}
    void setGameMode(bool on) override
    {
        if (auto v = m_view.lock())
            v->m_chatGame = on;
    }
    void connect(int32_t gameId, const std::shared_ptr<Game::BVVGameChatRoom>& room) override
    {
        auto v = m_view.lock();
        // The game knows its room by the base type only. A room of another kind, or one not opened
        // yet, leaves the view unchanged.
        auto r = std::dynamic_pointer_cast<BVChatTableRoom>(room);
        if (!v || !r || !r->chat())
            return;
        // Game mode and game id are set before connecting, so that chatConnect() already runs with
        // them in place.
        v->m_chatGame = true;
        v->m_gameId = gameId;
        v->chatConnect(r->chat());
    }

private:
    std::weak_ptr<BVVChat> m_view;
};

class ContactsPane : public Game::IBVVGameChatPane {
public:
    explicit ContactsPane(std::weak_ptr<BVVContacts> view) : m_view(std::move(view)) {}
    void setGameMode(bool on) override
    {
        if (auto v = m_view.lock())
            v->m_contactGame = on;
    }
    void setGameShown(bool shown) override
    {
        if (auto v = m_view.lock())
            v->m_contactGameIsShow = shown;
    }
    void contactOpen() override
    {
        if (auto v = m_view.lock())
            v->contactOpen(nullptr);
    }
    void contactUpdate(bool force) override
    {
        if (auto v = m_view.lock())
            v->contactUpdate(force);
    }

private:
    std::weak_ptr<BVVContacts> m_view;
};

// Builds the named template and attaches it to the page only if it carries the wanted view. A
// missing page, template or component gives null and leaves the page as it was.
template <class View>
std::shared_ptr<View> buildInto(const Platform::BVNodePtr& page, const char* name)
{
    if (!page)
        return nullptr;
    auto t = Platform::BVTemplateLibrary::current().get(name);
    auto n = t ? t->build() : nullptr;
    auto view = n ? n->component<View>() : nullptr;
    if (view)
        page->addChild(n);
    return view;
}

} // namespace

void BVChatGameSeat::install()
{
    // The panel filler below builds views by template name, so the names must be registered first.
    BVChatTemplates::registerAll();
    Game::BVVGameChatRoom::setMaker([] { return std::make_shared<BVChatTableRoom>(); });
    Game::BVVGameChatModal::setFiller([](Game::BVVGameChatModal& panel) {
        if (auto chat = buildInto<BVVChat>(panel.chatPage, BVChatTemplates::chatView)) {
            chat->m_chatGame = true;
            panel.m_chat = std::make_shared<ChatPane>(chat);
        }
        if (auto contacts = buildInto<BVVContacts>(panel.contactsPage, BVChatTemplates::contactsView)) {
            contacts->m_contactGame = true;
            // The contacts start as not shown; the game reports a change through setGameShown().
            contacts->m_contactGameIsShow = false;
            panel.m_contacts = std::make_shared<ContactsPane>(contacts);
        }
    });
}

} // namespace BV::Social
