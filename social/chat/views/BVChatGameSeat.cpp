#include "social/chat/views/BVChatGameSeat.h"

#include "game/window/BVVGameChat.h"
#include "platform/scene/BVNode.h"
#include "platform/scene/BVTemplate.h"
#include "social/chat/BVChat.h"
#include "social/chat/views/BVChatTemplates.h"
#include "social/chat/views/BVVChat.h"
#include "social/chat/views/BVVContacts.h"

namespace BV::Social {

void BVChatGameSeat::install()
{
    BVChatTemplates::registerAll();
    Game::BVVGameChat::setConnector([](Game::BVVGameChat& modal) {
        auto& lib = Platform::BVTemplateLibrary::current();
        if (modal.m_chatGame)
            if (auto t = lib.get(BVChatTemplates::chatView))
                if (auto n = t->build()) {
                    auto chat = n->component<BVVChat>();
                    chat->m_chatGame = true;
                    modal.m_chatGame->addChild(n);
                    if (modal.m_roomId > 0) {
                        auto room = BVChat::bvChat();
                        if (room->open(modal.m_roomId))
                            chat->chatConnect(room);
                    }
                }
        if (modal.m_contactGame)
            if (auto t = lib.get(BVChatTemplates::contactsView))
                if (auto n = t->build()) {
                    auto contacts = n->component<BVVContacts>();
                    contacts->m_contactGame = true;
                    contacts->m_contactGameIsShow = modal.m_contactGameIsShow;
                    modal.m_contactGame->addChild(n);
                    contacts->contactOpen(nullptr);
                    contacts->contactUpdate(false);
                }
    });
}

} // namespace BV::Social
