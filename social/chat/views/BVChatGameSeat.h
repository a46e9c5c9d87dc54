#pragma once
// BVChatGameSeat: the chat area's part of a table, for the calling client: the table's chat
// room the game view keeps (BVChatTableRoom over a BVChat of the table's id), and the game
// view's side panel filled with a game chat on its chat page and a game contacts view on its
// contacts page. install() sets both seams of the game views; the room lives with the game
// view, the views with the panel (closing the panel does not leave the room).

#include "game/views/BVVGameChatRoom.h"
#include "social/chat/BVChat.h"

namespace BV::Social {

class BVChatTableRoom : public Game::BVVGameChatRoom {
public:
    void open(int32_t table) override;
    void enter() override;
    void info() override;
    void close() override;
    std::string eventName() const override;
    bool isOthersRoomMessage(const Common::BVObjectPtr& message) const override;

    bool gameMessages() const override;
    void setGameMessages(bool on) override;
    bool hasMessages() const override;
    bool hasGifts() const override;
    bool hasAwards() const override;

    const BVChatPtr& chat() const { return m_room; }

private:
    BVChatPtr m_room;
};

class BVChatGameSeat {
public:
    static void install();
};

} // namespace BV::Social
